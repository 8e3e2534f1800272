// CPU interface: the only road from the core to the CPU cores. Every core answers
// numbered selectors through its info function; this module builds the per-type
// function tables, keeps one instance per CPU of the machine and switches the cores'
// live state between CPUs of one core by copying contexts.
#pragma once

#include <cstdint>

struct running_machine;

constexpr int CPU_TYPE_COUNT = 184;
constexpr int CPUINTRF_CONTEXT_STACK_SIZE = 4;
constexpr int CPUINTRF_TEMP_STRING_SIZE = 256;

// CPU type numbers; numbers without a name answer as the dummy.
enum cpu_type : int32_t
{
	CPU_DUMMY = 0, CPU_Z80, CPU_Z180, CPU_8080, CPU_8085A, CPU_M6502, CPU_M65C02, CPU_M65SC02,
	CPU_M6509 = 9, CPU_M6510, CPU_M6510T, CPU_M7501, CPU_M8502, CPU_N2A03, CPU_DECO16, CPU_M4510,
	CPU_H6280, CPU_I8086, CPU_I8088, CPU_I80186, CPU_I80188, CPU_I80286, CPU_V20, CPU_V25,
	CPU_V30, CPU_V33, CPU_V35, CPU_V60, CPU_V70, CPU_I8035, CPU_I8039, CPU_I8048,
	CPU_N7751, CPU_I8X41, CPU_I8051, CPU_I8052, CPU_I8751, CPU_I8752, CPU_M6800, CPU_M6801,
	CPU_M6802, CPU_M6803, CPU_M6808, CPU_HD63701, CPU_NSC8105, CPU_M6805, CPU_M68705, CPU_HD63705,
	CPU_HD6309, CPU_M6809, CPU_M6809E, CPU_KONAMI, CPU_M68000,
	CPU_M68010 = 55, CPU_M68EC020, CPU_M68020, CPU_M68040, CPU_T11, CPU_S2650, CPU_TMS34010, CPU_TMS34020,
	CPU_TMS9900 = 64,
	CPU_TMS9980 = 66,
	CPU_TMS9995 = 69,
	CPU_Z8000 = 73, CPU_TMS32010, CPU_TMS32025, CPU_TMS32026, CPU_TMS32031, CPU_TMS32032, CPU_TMS32051,
	CPU_CCPU, CPU_ADSP2100, CPU_ADSP2101, CPU_ADSP2104, CPU_ADSP2105, CPU_ADSP2115, CPU_ADSP2181,
	CPU_PSXCPU, CPU_ASAP, CPU_UPD7810, CPU_UPD7807, CPU_JAGUARGPU, CPU_JAGUARDSP,
	CPU_R3000BE, CPU_R3000LE, CPU_R4600BE, CPU_R4600LE, CPU_R4650BE, CPU_R4650LE, CPU_R4700BE, CPU_R4700LE,
	CPU_R5000BE, CPU_R5000LE, CPU_QED5271BE, CPU_QED5271LE, CPU_RM7000BE, CPU_RM7000LE,
	CPU_ARM, CPU_ARM7, CPU_SH2, CPU_SH4, CPU_DSP32C,
	CPU_PIC16C54, CPU_PIC16C55, CPU_PIC16C56, CPU_PIC16C57, CPU_PIC16C58, CPU_G65816, CPU_SPC700,
	CPU_E116T, CPU_E116XT, CPU_E116XS, CPU_E116XSR, CPU_E132N, CPU_E132T, CPU_E132XN, CPU_E132XT,
	CPU_E132XS, CPU_E132XSR, CPU_GMS30C2116, CPU_GMS30C2132, CPU_GMS30C2216, CPU_GMS30C2232,
	CPU_I386, CPU_I486, CPU_PENTIUM, CPU_MEDIAGX, CPU_I960, CPU_H83002, CPU_V810, CPU_M37702, CPU_M37710,
	CPU_PPC403, CPU_PPC601, CPU_PPC602, CPU_PPC603,
	CPU_MPC8240 = 147, CPU_SE3208, CPU_MC68HC11, CPU_ADSP21062, CPU_DSP56156, CPU_RSP,
	CPU_ALPHA8201, CPU_ALPHA8301, CPU_CDP1802, CPU_COP420, CPU_COP410,
	CPU_TMP90840 = 159, CPU_TMP90841, CPU_TMP91640, CPU_TMP91641, CPU_APEXC, CPU_CP1610, CPU_F8,
	CPU_LH5801, CPU_PDP1, CPU_SATURN, CPU_SC61860,
	CPU_Z80GB = 172, CPU_TMS7000, CPU_TMS7000_EXL, CPU_SM8500, CPU_V30MZ,
	CPU_MB8841, CPU_MB8842, CPU_MB8843, CPU_MB8844, CPU_MB86233, CPU_SSP1610
};

// Info selectors: integers from 0, pointers and functions from 0x10000, texts from 0x20000.
enum cpu_info_selector : uint32_t
{
	CPUINFO_INT_FIRST = 0x00000,

	CPUINFO_INT_CONTEXT_SIZE = CPUINFO_INT_FIRST,
	CPUINFO_INT_INPUT_LINES,
	CPUINFO_INT_OUTPUT_LINES,
	CPUINFO_INT_DEFAULT_IRQ_VECTOR,
	CPUINFO_INT_ENDIANNESS,                   // 0 little-endian, 1 big-endian
	CPUINFO_INT_CLOCK_DIVIDER,
	CPUINFO_INT_MIN_INSTRUCTION_BYTES,
	CPUINFO_INT_MAX_INSTRUCTION_BYTES,
	CPUINFO_INT_MIN_CYCLES,
	CPUINFO_INT_MAX_CYCLES,
	CPUINFO_INT_DATABUS_WIDTH = 10,           // + space number
	CPUINFO_INT_ADDRBUS_WIDTH = 13,           // + space number
	CPUINFO_INT_ADDRBUS_SHIFT = 16,           // + space number
	CPUINFO_INT_LOGADDR_WIDTH = 19,           // + space number
	CPUINFO_INT_PAGE_SHIFT = 22,              // + space number
	CPUINFO_INT_SP = 25,
	CPUINFO_INT_PC,
	CPUINFO_INT_PREVIOUSPC,
	CPUINFO_INT_INPUT_STATE = 28,             // + input line, 0-34
	CPUINFO_INT_OUTPUT_STATE = 63,            // + output line
	CPUINFO_INT_REGISTER = 95,                // + register number
	CPUINFO_INT_CPU_SPECIFIC = 0x08000,

	CPUINFO_PTR_FIRST = 0x10000,

	CPUINFO_PTR_SET_INFO = CPUINFO_PTR_FIRST,
	CPUINFO_PTR_GET_CONTEXT,
	CPUINFO_PTR_SET_CONTEXT,
	CPUINFO_PTR_INIT,
	CPUINFO_PTR_RESET,
	CPUINFO_PTR_EXIT,
	CPUINFO_PTR_EXECUTE,
	CPUINFO_PTR_BURN,
	CPUINFO_PTR_DISASSEMBLE,
	CPUINFO_PTR_TRANSLATE,
	CPUINFO_PTR_READ = 0x1000a,
	CPUINFO_PTR_READOP = 0x1000c,
	CPUINFO_PTR_INSTRUCTION_COUNTER = 0x1000e,
	CPUINFO_PTR_INTERNAL_MEMORY_MAP = 0x1000f, // + space number
	CPUINFO_PTR_CPU_SPECIFIC = 0x18000,

	CPUINFO_STR_FIRST = 0x20000,

	CPUINFO_STR_NAME = CPUINFO_STR_FIRST,
	CPUINFO_STR_CORE_FAMILY,
	CPUINFO_STR_CORE_VERSION,
	CPUINFO_STR_CORE_FILE,
	CPUINFO_STR_CORE_CREDITS,
	CPUINFO_STR_FLAGS,
	CPUINFO_STR_REGISTER                      // + register number
};

typedef void genf();

union cpu_info_value
{
	int64_t i;
	void *p;
	genf *f;
	char *s;
};

// Takes an input line number and gives the vector for the core to use.
typedef int (*cpu_irq_callback)(int irqline);

typedef void (*cpu_get_info_func)(uint32_t state, cpu_info_value *info);
typedef void (*cpu_set_info_func)(uint32_t state, cpu_info_value *info);
typedef void (*cpu_get_context_func)(void *buffer);
typedef void (*cpu_set_context_func)(void *buffer);
typedef void (*cpu_init_func)(int index, int clock, const void *config, cpu_irq_callback irqcallback);
typedef void (*cpu_reset_func)();
typedef void (*cpu_exit_func)();
typedef int (*cpu_execute_func)(int cycles);
typedef void (*cpu_burn_func)(int cycles);
typedef uint32_t (*cpu_disassemble_func)(char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram);
typedef int (*cpu_translate_func)(int space, uint32_t *address);

// An info function as a function type, for declarations of the cores' info functions.
using cpu_get_info_fn = void(uint32_t state, cpu_info_value *info);

// A core registers its info function for a type with one line at file scope,
//     CPU_TYPE_REGISTRATION(CPU_M6502, m6502_get_info);
// the build collects those lines into the type table (cpu_core_registry).
#define CPU_TYPE_REGISTRATION(type, get_info) \
	static_assert((type) > CPU_DUMMY && (type) < CPU_TYPE_COUNT, #get_info " registers an invalid CPU type")

// One row of the static type table.
struct cpu_type_entry
{
	int32_t type;
	cpu_get_info_func get_info;
};

// The functions of one core type.
struct cpu_core_interface
{
	cpu_get_info_func get_info;
	cpu_set_info_func set_info;
	cpu_get_context_func get_context;
	cpu_set_context_func set_context;
	cpu_init_func init;
	cpu_reset_func reset;
	cpu_exit_func exit;
	cpu_execute_func execute;
	cpu_burn_func burn;
	cpu_disassemble_func disassemble;
	cpu_translate_func translate;
	int32_t context_size;
	int8_t address_shift;                // program space
	int32_t *icount;                     // the core's cycle counter, counting down while it runs
};

/***************************************************************************
    SET-UP AND CPU LIFE CYCLE
***************************************************************************/

// Builds the interface table, and with a machine its CPU instances.
void cpuintrf_startup(running_machine *machine);
int cpuintrf_start_cpu(int cpunum, int cputype, int clock, const void *config, cpu_irq_callback irqcallback);
void cpuintrf_stop_cpu(int cpunum);
void cpuintrf_push_context(int cpunum);
void cpuintrf_pop_context();
char *cpuintrf_temp_str();
void cpuintrf_set_dasm_override(int cpunum, cpu_disassemble_func dasm_override);

// Stand-in until the cores are built: attaches an info function to a type number that
// has no row in the type table (the tests put their own core there this way). It takes
// effect at the next cpuintrf_startup; null detaches it.
void cpuintrf_set_type_info(int cputype, cpu_get_info_func get_info);

// Number of the active CPU, -1 when none is active.
int cpu_getactivecpu();
// Number of the CPU inside its execute call, -1 when none is.
int cpu_getexecutingcpu();
// Number of CPUs of the running machine.
int cpu_gettotalcpu();

/***************************************************************************
    INFORMATION BY TYPE, BY ACTIVE CPU AND BY CPU NUMBER
***************************************************************************/

int64_t cputype_get_info_int(int cputype, uint32_t state);
void *cputype_get_info_ptr(int cputype, uint32_t state);
// A core's function as the generic pointer its info function answers with.
template<typename F> inline genf *cpuinfo_fct(F *f) { return reinterpret_cast<genf *>(f); }
// Formats a register or flag text into the info value's string, when it has one.
void cpuinfo_set_text(cpu_info_value *info, const char *format, unsigned value);

genf *cputype_get_info_fct(int cputype, uint32_t state);
const char *cputype_get_info_string(int cputype, uint32_t state);

int64_t activecpu_get_info_int(uint32_t state);
void *activecpu_get_info_ptr(uint32_t state);
genf *activecpu_get_info_fct(uint32_t state);
const char *activecpu_get_info_string(uint32_t state);
void activecpu_set_info_int(uint32_t state, int64_t data);
void activecpu_set_info_ptr(uint32_t state, void *data);
void activecpu_set_info_fct(uint32_t state, genf *data);

int64_t cpunum_get_info_int(int cpunum, uint32_t state);
void *cpunum_get_info_ptr(int cpunum, uint32_t state);
genf *cpunum_get_info_fct(int cpunum, uint32_t state);
const char *cpunum_get_info_string(int cpunum, uint32_t state);
void cpunum_set_info_int(int cpunum, uint32_t state, int64_t data);
void cpunum_set_info_ptr(int cpunum, uint32_t state, void *data);
void cpunum_set_info_fct(int cpunum, uint32_t state, genf *data);

/***************************************************************************
    THE ACTIVE CPU
***************************************************************************/

int32_t activecpu_get_icount();
void activecpu_adjust_icount(int32_t delta);
void activecpu_set_opbase(uint32_t address);
void activecpu_reset_banking();
uint32_t activecpu_get_physical_pc_byte();
// Internal states CORE_LINE_CLEAR (100) and CORE_LINE_ASSERT (101) reach the core as 0 and 1.
void activecpu_set_input_line(int irqline, int state);
uint32_t activecpu_dasm(char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram);

/***************************************************************************
    A NUMBERED CPU
***************************************************************************/

int cpunum_execute(int cpunum, int cycles);
void cpunum_reset(int cpunum);
uint8_t cpunum_read_byte(int cpunum, uint32_t address);
void cpunum_write_byte(int cpunum, uint32_t address, uint8_t data);
uint32_t cpunum_get_physical_pc_byte(int cpunum);
void cpunum_set_opbase(int cpunum, uint32_t address);
uint32_t cpunum_dasm(int cpunum, char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram);
void *cpunum_get_context_ptr(int cpunum);

/***************************************************************************
    THE DUMMY CPU
***************************************************************************/

void dummy_cpu_info(uint32_t state, cpu_info_value *info);
