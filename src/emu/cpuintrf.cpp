// CPU interface: the type table, the per-type function tables built from the cores'
// info functions, the CPU instances of the running machine, context switching between
// CPUs that share one core's live state, and the accessor families.
#include "cpuintrf.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "kivo.h"
#include "mconfig.h"
#include "memory.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/cpuintrf";

static_assert(CPU_M68000 == 53 && CPU_M68010 == 55 && CPU_Z8000 == 73 && CPU_E132XSR == 128);
static_assert(CPU_PPC603 == 145 && CPU_COP410 == 157 && CPU_SC61860 == 169 && CPU_SSP1610 == 182);

constexpr int TEMP_STRING_POOL_ENTRIES = 16;

// One CPU of the running machine.
struct cpu_instance
{
	cpu_core_interface intf;
	int32_t cputype;
	int32_t family;          // lowest type number whose core comes from the same source file
	void *context;           // the CPU's state while it is not live in its core
};

// Type table: the dummy, then one row per core that registered itself (generated at
// build time from the CPU_TYPE_REGISTRATION lines, ended by type -1). Types without a
// row answer as the dummy.
extern const cpu_type_entry cpu_core_registry[];

// Info functions attached by hand (tests), taking the place of a registered row.
static cpu_get_info_func attached_type_info[CPU_TYPE_COUNT];

static cpu_core_interface cpuintrf[CPU_TYPE_COUNT];
static cpu_instance cpu[MAX_CPU];
static int cpu_total;
static int active_cpu_num = -1;
static int executing_cpu_num = -1;
static int context_stack[CPUINTRF_CONTEXT_STACK_SIZE];
static int context_stack_ptr;
static int family_holder[CPU_TYPE_COUNT];
static cpu_disassemble_func cpu_dasm_override[MAX_CPU];

static char temp_string_pool[TEMP_STRING_POOL_ENTRIES][CPUINTRF_TEMP_STRING_SIZE];
static int temp_string_pool_index;

/***************************************************************************
    CHECKS
***************************************************************************/

#define VERIFY_ACTIVECPU(name) \
	do { if (active_cpu_num < 0) fatalerror("Fatal error: %s (%s:%d)", name "() called with no active cpu!", SOURCE_FILE, __LINE__); } while (0)

#define VERIFY_CPUNUM(name) \
	do { if (cpunum < 0 || cpunum >= cpu_total) fatalerror("Fatal error: %s (%s:%d)", name "() called for invalid cpu num!", SOURCE_FILE, __LINE__); } while (0)

#define VERIFY_CPUTYPE(name) \
	do { if (uint32_t(cputype) >= uint32_t(CPU_TYPE_COUNT)) fatalerror("Fatal error: %s (%s:%d)", name "() called for invalid cpu type!", SOURCE_FILE, __LINE__); } while (0)

/***************************************************************************
    SET-UP
***************************************************************************/

char *cpuintrf_temp_str()
{
	char *result = temp_string_pool[temp_string_pool_index % TEMP_STRING_POOL_ENTRIES];
	temp_string_pool_index = (temp_string_pool_index + 1) % TEMP_STRING_POOL_ENTRIES;
	result[0] = 0;
	return result;
}

// The member of the info union an answer of each type travels in.
template<typename T> struct info_member;
template<> struct info_member<int64_t> { static int64_t &of(cpu_info_value &info) { return info.i; } };
template<> struct info_member<void *> { static void *&of(cpu_info_value &info) { return info.p; } };
template<> struct info_member<genf *> { static genf *&of(cpu_info_value &info) { return info.f; } };

// One question to an info function, the union cleared first. A string answer starts
// as a fresh temporary string the core may write into; none at all reads as "".
template<typename T>
static T ask(cpu_get_info_func get_info, uint32_t state)
{
	cpu_info_value info;
	info.i = 0;
	if constexpr (std::is_same_v<T, const char *>)
	{
		info.s = cpuintrf_temp_str();
		get_info(state, &info);
		return (info.s != nullptr) ? info.s : "";
	}
	else
	{
		get_info(state, &info);
		return info_member<T>::of(info);
	}
}

template<typename T>
static void tell(cpu_set_info_func set_info, uint32_t state, T data)
{
	cpu_info_value info;
	info.i = 0;
	info_member<T>::of(info) = data;
	set_info(state, &info);
}

static void build_interface(int cputype, cpu_get_info_func get_info)
{
	cpu_core_interface *intf = &cpuintrf[cputype];
	intf->get_info = get_info;
	intf->set_info = reinterpret_cast<cpu_set_info_func>(ask<genf *>(get_info, CPUINFO_PTR_SET_INFO));
	intf->get_context = reinterpret_cast<cpu_get_context_func>(ask<genf *>(get_info, CPUINFO_PTR_GET_CONTEXT));
	intf->set_context = reinterpret_cast<cpu_set_context_func>(ask<genf *>(get_info, CPUINFO_PTR_SET_CONTEXT));
	intf->init = reinterpret_cast<cpu_init_func>(ask<genf *>(get_info, CPUINFO_PTR_INIT));
	intf->reset = reinterpret_cast<cpu_reset_func>(ask<genf *>(get_info, CPUINFO_PTR_RESET));
	intf->exit = reinterpret_cast<cpu_exit_func>(ask<genf *>(get_info, CPUINFO_PTR_EXIT));
	intf->execute = reinterpret_cast<cpu_execute_func>(ask<genf *>(get_info, CPUINFO_PTR_EXECUTE));
	intf->burn = reinterpret_cast<cpu_burn_func>(ask<genf *>(get_info, CPUINFO_PTR_BURN));
	intf->disassemble = reinterpret_cast<cpu_disassemble_func>(ask<genf *>(get_info, CPUINFO_PTR_DISASSEMBLE));
	intf->translate = reinterpret_cast<cpu_translate_func>(ask<genf *>(get_info, CPUINFO_PTR_TRANSLATE));
	intf->context_size = int32_t(ask<int64_t>(get_info, CPUINFO_INT_CONTEXT_SIZE));
	intf->address_shift = int8_t(uint8_t(ask<int64_t>(get_info, CPUINFO_INT_ADDRBUS_SHIFT + 0)));
	intf->icount = nullptr;
}

void cpuintrf_set_type_info(int cputype, cpu_get_info_func get_info)
{
	if (cputype > 0 && cputype < CPU_TYPE_COUNT)
		attached_type_info[cputype] = get_info;
}

void cpuintrf_startup(running_machine *machine)
{
	memset(cpuintrf, 0, sizeof(cpuintrf));
	for (int &holder : family_holder)
		holder = -1;

	build_interface(CPU_DUMMY, dummy_cpu_info);
	for (const cpu_type_entry *row = cpu_core_registry; row->type >= 0; row++)
		build_interface(row->type, row->get_info);
	for (int cputype = 1; cputype < CPU_TYPE_COUNT; cputype++)
		if (attached_type_info[cputype] != nullptr)
			build_interface(cputype, attached_type_info[cputype]);

	// types without a core answer as the dummy
	for (int cputype = 1; cputype < CPU_TYPE_COUNT; cputype++)
		if (cpuintrf[cputype].get_info == nullptr)
			cpuintrf[cputype] = cpuintrf[CPU_DUMMY];

	memset(cpu, 0, sizeof(cpu));
	cpu_total = 0;
	memset(cpu_dasm_override, 0, sizeof(cpu_dasm_override));
	for (int &entry : context_stack)
		entry = -1;
	context_stack_ptr = 0;
	executing_cpu_num = -1;
	active_cpu_num = -1;

	if (machine == nullptr)
		return;

	const machine_config *config = machine->config;
	for (int cpunum = 0; cpunum < MAX_CPU; cpunum++)
	{
		int cputype = int(config->cpu[cpunum].type);
		if (cputype == CPU_DUMMY)
			break;
		VERIFY_CPUTYPE("cpuintrf_startup");

		cpu[cpunum].intf = cpuintrf[cputype];
		cpu[cpunum].cputype = cputype;

		// CPUs whose cores come from one source file share that file's live state
		char file[CPUINTRF_TEMP_STRING_SIZE];
		snprintf(file, sizeof(file), "%s", ask<const char *>(cpuintrf[cputype].get_info, CPUINFO_STR_CORE_FILE));
		cpu[cpunum].family = cputype;
		for (int j = 0; j < CPU_TYPE_COUNT; j++)
			if (strcmp(file, ask<const char *>(cpuintrf[j].get_info, CPUINFO_STR_CORE_FILE)) == 0)
			{
				cpu[cpunum].family = j;
				break;
			}

		cpu_total = cpunum + 1;
	}
}

int cpuintrf_start_cpu(int cpunum, int cputype, int clock, const void *config, cpu_irq_callback irqcallback)
{
	(void)cputype;
	VERIFY_CPUNUM("cpuintrf_start_cpu");
	cpu_instance *inst = &cpu[cpunum];

	size_t size = (inst->intf.context_size > 0) ? size_t(inst->intf.context_size) : 1;
	inst->context = restrack_malloc(size, SOURCE_FILE, __LINE__);
	memset(inst->context, 0, size);

	// the core initialises its live state, which becomes the CPU's initial context
	active_cpu_num = cpunum;
	inst->intf.init(cpunum, clock, config, irqcallback);
	inst->intf.get_context(inst->context);
	active_cpu_num = -1;

	cpu_info_value info;
	info.i = 0;
	inst->intf.get_info(CPUINFO_PTR_INSTRUCTION_COUNTER, &info);
	inst->intf.icount = static_cast<int32_t *>(info.p);

	// the live state belongs to nobody now
	family_holder[inst->family] = -1;
	return 0;
}

void cpuintrf_stop_cpu(int cpunum)
{
	VERIFY_CPUNUM("cpuintrf_stop_cpu");
	if (cpu[cpunum].intf.exit != nullptr)
	{
		cpuintrf_push_context(cpunum);
		cpu[cpunum].intf.exit();
		cpuintrf_pop_context();
	}
}

void cpuintrf_set_dasm_override(int cpunum, cpu_disassemble_func dasm_override)
{
	if (cpunum >= 0 && cpunum < MAX_CPU)
		cpu_dasm_override[cpunum] = dasm_override;
}

int cpu_getactivecpu()
{
	return active_cpu_num;
}

int cpu_getexecutingcpu()
{
	return executing_cpu_num;
}

int cpu_gettotalcpu()
{
	return cpu_total;
}

/***************************************************************************
    CONTEXT SWITCHING
***************************************************************************/

// Makes a CPU active; the live state of its family's core moves only when another
// CPU of the family held it.
static void set_active_cpu(int cpunum)
{
	if (cpunum == active_cpu_num || cpunum < 0)
	{
		active_cpu_num = cpunum;
		return;
	}

	cpu_instance *inst = &cpu[cpunum];
	int holder = family_holder[inst->family];
	if (holder != cpunum && holder != -1)
		cpu[holder].intf.get_context(cpu[holder].context);

	active_cpu_num = cpunum;
	memory_select_cpu_context(cpunum);

	if (holder != cpunum)
	{
		inst->intf.set_context(inst->context);
		family_holder[inst->family] = cpunum;
	}
}

void cpuintrf_push_context(int cpunum)
{
	if (context_stack_ptr >= CPUINTRF_CONTEXT_STACK_SIZE)
		fatalerror("Fatal error: %s (%s:%d)", "cpuintrf_push_context() context stack overflow!", SOURCE_FILE, __LINE__);
	context_stack[context_stack_ptr++] = active_cpu_num;
	set_active_cpu(cpunum);
}

void cpuintrf_pop_context()
{
	if (context_stack_ptr <= 0)
		fatalerror("Fatal error: %s (%s:%d)", "cpuintrf_pop_context() context stack underflow!", SOURCE_FILE, __LINE__);
	int cpunum = context_stack[--context_stack_ptr];
	context_stack[context_stack_ptr] = -1;
	set_active_cpu(cpunum);
}

/***************************************************************************
    INFORMATION BY TYPE, BY ACTIVE CPU AND BY CPU NUMBER
***************************************************************************/

// A CPU's own questions are asked with it active.
template<typename T>
static T ask_cpunum(int cpunum, uint32_t state)
{
	cpuintrf_push_context(cpunum);
	T result = ask<T>(cpu[cpunum].intf.get_info, state);
	cpuintrf_pop_context();
	return result;
}

template<typename T>
static void tell_cpunum(int cpunum, uint32_t state, T data)
{
	cpuintrf_push_context(cpunum);
	tell<T>(cpu[cpunum].intf.set_info, state, data);
	cpuintrf_pop_context();
}

#define CPU_INFO_GETTERS(_kind, _type) \
_type cputype_get_info_##_kind(int cputype, uint32_t state) \
{ \
	VERIFY_CPUTYPE("cputype_get_info_" #_kind); \
	return ask<_type>(cpuintrf[cputype].get_info, state); \
} \
_type activecpu_get_info_##_kind(uint32_t state) \
{ \
	VERIFY_ACTIVECPU("activecpu_get_info_" #_kind); \
	return ask<_type>(cpu[active_cpu_num].intf.get_info, state); \
} \
_type cpunum_get_info_##_kind(int cpunum, uint32_t state) \
{ \
	VERIFY_CPUNUM("cpunum_get_info_" #_kind); \
	return ask_cpunum<_type>(cpunum, state); \
}

#define CPU_INFO_SETTERS(_kind, _type) \
void activecpu_set_info_##_kind(uint32_t state, _type data) \
{ \
	VERIFY_ACTIVECPU("activecpu_set_info_" #_kind); \
	tell<_type>(cpu[active_cpu_num].intf.set_info, state, data); \
} \
void cpunum_set_info_##_kind(int cpunum, uint32_t state, _type data) \
{ \
	VERIFY_CPUNUM("cpunum_set_info_" #_kind); \
	tell_cpunum<_type>(cpunum, state, data); \
}

CPU_INFO_GETTERS(int, int64_t)
CPU_INFO_GETTERS(ptr, void *)
CPU_INFO_GETTERS(fct, genf *)
CPU_INFO_GETTERS(string, const char *)
CPU_INFO_SETTERS(int, int64_t)
CPU_INFO_SETTERS(ptr, void *)
CPU_INFO_SETTERS(fct, genf *)

/***************************************************************************
    THE ACTIVE CPU
***************************************************************************/

int32_t activecpu_get_icount()
{
	VERIFY_ACTIVECPU("activecpu_get_icount");
	return *cpu[active_cpu_num].intf.icount;
}

void activecpu_adjust_icount(int32_t delta)
{
	VERIFY_ACTIVECPU("activecpu_adjust_icount");
	*cpu[active_cpu_num].intf.icount += delta;
}

void activecpu_set_opbase(uint32_t address)
{
	VERIFY_ACTIVECPU("activecpu_set_opbase");
	memory_set_opbase(address);
}

// The active CPU's program counter as a byte address of its program space.
static uint32_t physical_pc_of_active()
{
	const cpu_core_interface *intf = &cpu[active_cpu_num].intf;
	uint32_t pc = uint32_t(ask<int64_t>(intf->get_info, CPUINFO_INT_PC));
	int shift = intf->address_shift;
	if (shift > 0)
		pc = (shift >= 32) ? 0 : (pc >> shift);
	else if (shift < 0)
		pc = (-shift >= 32) ? 0 : (pc << -shift);
	if (intf->translate != nullptr)
		intf->translate(0, &pc);
	return pc;
}

void activecpu_reset_banking()
{
	VERIFY_ACTIVECPU("activecpu_reset_banking");
	memory_set_opbase(physical_pc_of_active());
}

uint32_t activecpu_get_physical_pc_byte()
{
	VERIFY_ACTIVECPU("activecpu_get_physical_pc_byte");
	return physical_pc_of_active();
}

void activecpu_set_input_line(int irqline, int state)
{
	VERIFY_ACTIVECPU("activecpu_set_input_line");
	if (state != 100 && state != 101)
	{
		logerror("activecpu_set_input_line called when cpu_set_input_line should have been used!\n");
		return;
	}
	cpu_info_value info;
	info.i = state - 100;
	cpu[active_cpu_num].intf.set_info(CPUINFO_INT_INPUT_STATE + irqline, &info);
}

uint32_t activecpu_dasm(char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram)
{
	VERIFY_ACTIVECPU("activecpu_dasm");
	const cpu_instance *inst = &cpu[active_cpu_num];

	if (cpu_dasm_override[active_cpu_num] != nullptr)
	{
		uint32_t result = cpu_dasm_override[active_cpu_num](buffer, pc, oprom, opram);
		if (result != 0)
			return result;
	}

	if (inst->intf.disassemble != nullptr)
		return inst->intf.disassemble(buffer, pc, oprom, opram);

	// no disassembler: show the raw bytes of the shortest instruction
	switch (ask<int64_t>(inst->intf.get_info, CPUINFO_INT_MIN_INSTRUCTION_BYTES))
	{
		case 2:
			sprintf(buffer, "$%04X", (unsigned(oprom[0]) << 8) | oprom[1]);
			return 2;
		case 4:
			sprintf(buffer, "$%08X", (unsigned(oprom[0]) << 24) | (unsigned(oprom[1]) << 16) | (unsigned(oprom[2]) << 8) | oprom[3]);
			return 4;
		default:
			sprintf(buffer, "$%02X", oprom[0]);
			return 1;
	}
}

/***************************************************************************
    A NUMBERED CPU
***************************************************************************/

int cpunum_execute(int cpunum, int cycles)
{
	VERIFY_CPUNUM("cpunum_execute");
	cpuintrf_push_context(cpunum);
	executing_cpu_num = cpunum;
	memory_set_opbase(physical_pc_of_active());
	int ran = cpu[cpunum].intf.execute(cycles);
	executing_cpu_num = -1;
	cpuintrf_pop_context();
	return ran;
}

void cpunum_reset(int cpunum)
{
	VERIFY_CPUNUM("cpunum_reset");
	cpuintrf_push_context(cpunum);
	memory_set_opbase(0);
	cpu[cpunum].intf.reset();
	cpuintrf_pop_context();
}

uint8_t cpunum_read_byte(int cpunum, uint32_t address)
{
	VERIFY_CPUNUM("cpunum_read_byte");
	cpuintrf_push_context(cpunum);
	uint8_t result = active_address_space[ADDRESS_SPACE_PROGRAM].accessors->read_byte(address);
	cpuintrf_pop_context();
	return result;
}

void cpunum_write_byte(int cpunum, uint32_t address, uint8_t data)
{
	VERIFY_CPUNUM("cpunum_write_byte");
	cpuintrf_push_context(cpunum);
	active_address_space[ADDRESS_SPACE_PROGRAM].accessors->write_byte(address, data);
	cpuintrf_pop_context();
}

uint32_t cpunum_get_physical_pc_byte(int cpunum)
{
	VERIFY_CPUNUM("cpunum_get_physical_pc_byte");
	cpuintrf_push_context(cpunum);
	uint32_t result = physical_pc_of_active();
	cpuintrf_pop_context();
	return result;
}

void cpunum_set_opbase(int cpunum, uint32_t address)
{
	VERIFY_CPUNUM("cpunum_set_opbase");
	cpuintrf_push_context(cpunum);
	memory_set_opbase(address);
	cpuintrf_pop_context();
}

uint32_t cpunum_dasm(int cpunum, char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram)
{
	VERIFY_CPUNUM("cpunum_dasm");
	cpuintrf_push_context(cpunum);
	uint32_t result = activecpu_dasm(buffer, pc, oprom, opram);
	cpuintrf_pop_context();
	return result;
}

void *cpunum_get_context_ptr(int cpunum)
{
	VERIFY_CPUNUM("cpunum_get_context_ptr");
	return (family_holder[cpu[cpunum].family] == cpunum) ? nullptr : cpu[cpunum].context;
}

/***************************************************************************
    THE DUMMY CPU
***************************************************************************/

static int32_t dummy_icount;

static void dummy_set_info(uint32_t state, cpu_info_value *info)
{
	(void)state;
	(void)info;
}

static void dummy_get_context(void *buffer) { (void)buffer; }
static void dummy_set_context(void *buffer) { (void)buffer; }
static void dummy_init(int index, int clock, const void *config, cpu_irq_callback irqcallback)
{
	(void)index;
	(void)clock;
	(void)config;
	(void)irqcallback;
}
static void dummy_reset() {}
static void dummy_exit() {}
static int dummy_execute(int cycles) { return cycles; }

static uint32_t dummy_dasm(char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram)
{
	(void)pc;
	(void)oprom;
	(void)opram;
	strcpy(buffer, "???");
	return 1;
}

void dummy_cpu_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE:                  info->i = 4; break;
		case CPUINFO_INT_INPUT_LINES:                   info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR:            info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS:                    info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER:                 info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES:         info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES:         info->i = 1; break;
		case CPUINFO_INT_MIN_CYCLES:                    info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES:                    info->i = 1; break;

		case CPUINFO_INT_DATABUS_WIDTH + 0:             info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + 1:             info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + 2:             info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 0:             info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 1:             info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 2:             info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + 0:             info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + 1:             info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + 2:             info->i = 0; break;

		case CPUINFO_INT_SP:                            info->i = 0; break;
		case CPUINFO_INT_PC:                            info->i = 0; break;
		case CPUINFO_INT_PREVIOUSPC:                    info->i = 0; break;
		case CPUINFO_INT_INPUT_STATE + 0:               info->i = 0; break;

		case CPUINFO_PTR_SET_INFO:                      info->f = reinterpret_cast<genf *>(dummy_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT:                   info->f = reinterpret_cast<genf *>(dummy_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT:                   info->f = reinterpret_cast<genf *>(dummy_set_context); break;
		case CPUINFO_PTR_INIT:                          info->f = reinterpret_cast<genf *>(dummy_init); break;
		case CPUINFO_PTR_RESET:                         info->f = reinterpret_cast<genf *>(dummy_reset); break;
		case CPUINFO_PTR_EXIT:                          info->f = reinterpret_cast<genf *>(dummy_exit); break;
		case CPUINFO_PTR_EXECUTE:                       info->f = reinterpret_cast<genf *>(dummy_execute); break;
		case CPUINFO_PTR_BURN:                          info->f = nullptr; break;
		case CPUINFO_PTR_DISASSEMBLE:                   info->f = reinterpret_cast<genf *>(dummy_dasm); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER:           info->p = &dummy_icount; break;

		case CPUINFO_STR_NAME:                          info->s = const_cast<char *>(""); break;
		case CPUINFO_STR_CORE_FAMILY:                   info->s = const_cast<char *>("no CPU"); break;
		case CPUINFO_STR_CORE_VERSION:                  info->s = const_cast<char *>("0.0"); break;
		case CPUINFO_STR_CORE_FILE:                     info->s = const_cast<char *>("src/emu/cpuintrf"); break;
		case CPUINFO_STR_CORE_CREDITS:                  info->s = const_cast<char *>("The KIVO developers"); break;
		case CPUINFO_STR_FLAGS:                         info->s = const_cast<char *>("--"); break;
	}
}

void cpuinfo_set_text(cpu_info_value *info, const char *format, unsigned value)
{
	if (info->s != nullptr)
		snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, format, value);
}
