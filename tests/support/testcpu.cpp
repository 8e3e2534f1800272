// The tests' CPU core: one implementation instantiated for two source files, each with
// its own live state, as two real cores from two files would have.
#include "testcpu.h"

#include <cstdio>
#include <cstring>

#include "cpuexec.h"
#include "memory.h"
#include "state.h"

namespace {

int exit_calls;

struct line_change
{
	uint8_t line;
	uint8_t state;
};

// The live state of one core; CPUs of the core take turns through context copies.
struct testcpu_regs
{
	uint32_t pc;
	uint32_t prevpc;
	uint8_t a;
	uint8_t irq_enable;
	uint8_t nmi_pending;
	uint8_t input_state[35];
	int32_t cpunum;
	int32_t clock;
	uint32_t irq_count;
	int32_t last_vector;
	int32_t last_irq_line;
	uint32_t resets;
	uint32_t line_log_count;
	line_change line_log[TESTCPU_LINE_LOG_SIZE];
	int32_t last_request;
	uint32_t executes;
	cpu_irq_callback irq_callback;
	const testcpu_config *config;
};

template <int Family>
struct testcpu_core
{
	static testcpu_regs regs;
	static int32_t icount;

	// Opcode bytes come from the configuration's program, or through the memory
	// system's opcode base when it gives none; operand bytes likewise.
	static uint8_t fetch_byte(bool opcode)
	{
		const testcpu_config *config = regs.config;
		if (config == nullptr)
			return TOP_NOP;
		if (config->program == nullptr)
		{
			uint8_t value = opcode ? opcode_read8(regs.pc) : operand_read8(regs.pc);
			regs.pc = (regs.pc + 1) & 0xffff;
			return value;
		}
		if (config->length == 0)
			return TOP_NOP;
		uint8_t value = config->program[regs.pc % config->length];
		regs.pc = (regs.pc + 1) % config->length;
		return value;
	}

	static uint8_t fetch() { return fetch_byte(false); }

	static void take_interrupt(int line)
	{
		regs.irq_enable = 0;
		regs.last_irq_line = line;
		regs.last_vector = (regs.irq_callback != nullptr) ? regs.irq_callback(line) : 0;
		regs.irq_count++;
	}

	// An interrupt costs one cycle; an asserted line is taken while interrupts are on,
	// the non-maskable line on its rising edge.
	static bool check_interrupts()
	{
		if (regs.nmi_pending)
		{
			regs.nmi_pending = 0;
			take_interrupt(32);
			return true;
		}
		if (regs.irq_enable)
			for (int line = 0; line < 32; line++)
				if (regs.input_state[line])
				{
					take_interrupt(line);
					return true;
				}
		return false;
	}

	static int execute(int cycles)
	{
		regs.last_request = cycles;
		regs.executes++;
		icount = cycles;
		while (icount > 0)
		{
			if (check_interrupts())
			{
				icount -= 1;
				continue;
			}

			regs.prevpc = regs.pc;
			int cost = 1;
			switch (fetch_byte(true))
			{
				case TOP_BURN:
					cost = fetch();
					if (cost == 0)
						cost = 1;
					break;
				case TOP_JMP:
				{
					uint32_t lo = fetch();
					uint32_t hi = fetch();
					regs.pc = lo | (hi << 8);
					break;
				}
				case TOP_SPIN:          cpu_spin(); break;
				case TOP_YIELD:         cpu_yield(); break;
				case TOP_SPINUNTIL_INT: cpu_spinuntil_int(); break;
				case TOP_HOOK:
				{
					uint8_t arg = fetch();
					if (regs.config != nullptr && regs.config->hook != nullptr)
						regs.config->hook(regs.cpunum, arg);
					break;
				}
				case TOP_EI:            regs.irq_enable = 1; break;
				case TOP_DI:            regs.irq_enable = 0; break;
				case TOP_INC:           regs.a++; break;
				default:                break;
			}
			icount -= cost;
		}
		return cycles - icount;
	}

	static void set_input_line(int line, int state)
	{
		if (line < 0 || line >= 35)
			return;
		if (line == 32 && state && !regs.input_state[32])
			regs.nmi_pending = 1;
		regs.input_state[line] = uint8_t(state);
		if (regs.line_log_count < TESTCPU_LINE_LOG_SIZE)
			regs.line_log[regs.line_log_count] = { uint8_t(line), uint8_t(state) };
		regs.line_log_count++;
	}

	static void set_info(uint32_t state, cpu_info_value *info)
	{
		if (state >= CPUINFO_INT_INPUT_STATE && state < CPUINFO_INT_INPUT_STATE + 35)
			set_input_line(int(state - CPUINFO_INT_INPUT_STATE), int(info->i));
		else if (state == CPUINFO_INT_PC)
			regs.pc = uint32_t(info->i);
		else if (state == CPUINFO_INT_REGISTER + TESTCPU_A)
			regs.a = uint8_t(info->i);
	}

	static void get_context(void *buffer)
	{
		memcpy(buffer, &regs, sizeof(regs));
	}

	static void set_context(void *buffer)
	{
		memcpy(&regs, buffer, sizeof(regs));
	}

	static void init(int index, int clock, const void *config, cpu_irq_callback irqcallback)
	{
		memset(&regs, 0, sizeof(regs));
		regs.cpunum = index;
		regs.clock = clock;
		regs.config = static_cast<const testcpu_config *>(config);
		regs.irq_callback = irqcallback;
		regs.last_irq_line = -1;

		const char *module = (Family == 0) ? "testcpu" : "testcpu_other";
		state_save_register_item(module, index, regs.pc);
		state_save_register_item(module, index, regs.a);
		state_save_register_item(module, index, regs.irq_enable);
		state_save_register_item_array(module, index, regs.input_state);
	}

	static void reset()
	{
		regs.pc = 0;
		regs.a = 0;
		regs.irq_enable = 1;
		regs.nmi_pending = 0;
		regs.resets++;
	}

	static void exit()
	{
		exit_calls++;
	}

	static uint32_t disassemble(char *buffer, uint32_t pc, const uint8_t *oprom, const uint8_t *opram)
	{
		(void)pc;
		(void)opram;
		snprintf(buffer, 16, "op %02X", oprom[0]);
		return 1;
	}

	static void get_info(uint32_t state, cpu_info_value *info)
	{
		if (state >= CPUINFO_INT_INPUT_STATE && state < CPUINFO_INT_INPUT_STATE + 35)
		{
			info->i = regs.input_state[state - CPUINFO_INT_INPUT_STATE];
			return;
		}
		if (state >= CPUINFO_INT_CPU_SPECIFIC && state < CPUINFO_INT_CPU_SPECIFIC + TESTCPU_LINE_LOG_SIZE)
		{
			const line_change &entry = regs.line_log[state - CPUINFO_INT_CPU_SPECIFIC];
			info->i = (entry.line << 8) | entry.state;
			return;
		}

		switch (state)
		{
			case CPUINFO_INT_CONTEXT_SIZE:              info->i = sizeof(regs); break;
			case CPUINFO_INT_INPUT_LINES:               info->i = 2; break;
			case CPUINFO_INT_DEFAULT_IRQ_VECTOR:        info->i = 0xff; break;
			case CPUINFO_INT_ENDIANNESS:                info->i = 0; break;
			case CPUINFO_INT_CLOCK_DIVIDER:             info->i = 1; break;
			case CPUINFO_INT_MIN_INSTRUCTION_BYTES:     info->i = 1; break;
			case CPUINFO_INT_MAX_INSTRUCTION_BYTES:     info->i = 3; break;
			case CPUINFO_INT_MIN_CYCLES:                info->i = 1; break;
			case CPUINFO_INT_MAX_CYCLES:                info->i = 255; break;
			case CPUINFO_INT_DATABUS_WIDTH + 0:         info->i = 8; break;
			case CPUINFO_INT_ADDRBUS_WIDTH + 0:         info->i = 16; break;
			case CPUINFO_INT_PC:                        info->i = regs.pc; break;
			case CPUINFO_INT_PREVIOUSPC:                info->i = regs.prevpc; break;

			case CPUINFO_INT_REGISTER + TESTCPU_A:              info->i = regs.a; break;
			case CPUINFO_INT_REGISTER + TESTCPU_IRQ_COUNT:      info->i = regs.irq_count; break;
			case CPUINFO_INT_REGISTER + TESTCPU_LAST_VECTOR:    info->i = regs.last_vector; break;
			case CPUINFO_INT_REGISTER + TESTCPU_LAST_IRQ_LINE:  info->i = regs.last_irq_line; break;
			case CPUINFO_INT_REGISTER + TESTCPU_RESETS:         info->i = regs.resets; break;
			case CPUINFO_INT_REGISTER + TESTCPU_LINE_LOG_COUNT: info->i = regs.line_log_count; break;
			case CPUINFO_INT_REGISTER + TESTCPU_CLOCK:          info->i = regs.clock; break;
			case CPUINFO_INT_REGISTER + TESTCPU_CPUNUM:         info->i = regs.cpunum; break;
			case CPUINFO_INT_REGISTER + TESTCPU_LAST_REQUEST:   info->i = regs.last_request; break;
			case CPUINFO_INT_REGISTER + TESTCPU_EXECUTES:       info->i = regs.executes; break;

			case CPUINFO_PTR_SET_INFO:                  info->f = reinterpret_cast<genf *>(set_info); break;
			case CPUINFO_PTR_GET_CONTEXT:               info->f = reinterpret_cast<genf *>(get_context); break;
			case CPUINFO_PTR_SET_CONTEXT:               info->f = reinterpret_cast<genf *>(set_context); break;
			case CPUINFO_PTR_INIT:                      info->f = reinterpret_cast<genf *>(init); break;
			case CPUINFO_PTR_RESET:                     info->f = reinterpret_cast<genf *>(reset); break;
			case CPUINFO_PTR_EXIT:                      info->f = reinterpret_cast<genf *>(exit); break;
			case CPUINFO_PTR_EXECUTE:                   info->f = reinterpret_cast<genf *>(execute); break;
			case CPUINFO_PTR_DISASSEMBLE:               info->f = reinterpret_cast<genf *>(disassemble); break;
			case CPUINFO_PTR_INSTRUCTION_COUNTER:       info->p = &icount; break;

			case CPUINFO_STR_NAME:                      info->s = const_cast<char *>(Family == 0 ? "TESTCPU" : "TESTCPU-OTHER"); break;
			case CPUINFO_STR_CORE_FAMILY:               info->s = const_cast<char *>("Test CPU"); break;
			case CPUINFO_STR_CORE_VERSION:              info->s = const_cast<char *>("1.0"); break;
			case CPUINFO_STR_CORE_FILE:                 info->s = const_cast<char *>(Family == 0 ? "tests/support/testcpu" : "tests/support/testcpu_other"); break;
			case CPUINFO_STR_CORE_CREDITS:              info->s = const_cast<char *>("The KIVO developers"); break;
			case CPUINFO_STR_FLAGS:                     snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c", regs.irq_enable ? 'I' : '.'); break;
		}
	}
};

template <int Family> testcpu_regs testcpu_core<Family>::regs;
template <int Family> int32_t testcpu_core<Family>::icount;

} // namespace

void testcpu_get_info(uint32_t state, cpu_info_value *info)
{
	testcpu_core<0>::get_info(state, info);
}

void testcpu_variant_get_info(uint32_t state, cpu_info_value *info)
{
	// a variant answers its own differences and passes the rest to its base core
	switch (state)
	{
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + 0:     info->i = -2; break;
		case CPUINFO_PTR_DISASSEMBLE:           info->f = nullptr; break;
		case CPUINFO_STR_NAME:                  info->s = const_cast<char *>("TESTCPU-VARIANT"); break;
		default:                                testcpu_get_info(state, info); break;
	}
}

void testcpu_other_get_info(uint32_t state, cpu_info_value *info)
{
	testcpu_core<1>::get_info(state, info);
}

void testcpu_attach()
{
	cpuintrf_set_type_info(TESTCPU, testcpu_get_info);
	cpuintrf_set_type_info(TESTCPU_VARIANT, testcpu_variant_get_info);
	cpuintrf_set_type_info(TESTCPU_OTHER, testcpu_other_get_info);
}

void testcpu_detach()
{
	cpuintrf_set_type_info(TESTCPU, nullptr);
	cpuintrf_set_type_info(TESTCPU_VARIANT, nullptr);
	cpuintrf_set_type_info(TESTCPU_OTHER, nullptr);
}

int testcpu_exit_count()
{
	return exit_calls;
}
