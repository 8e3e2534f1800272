// HuC6280 core frame: the live context, interrupt lines and their service, the execute
// loop with the timer step, reset, the memory mapper's translation hook, the timer and
// interrupt ports, the I/O buffer, save states and the info functions.
#include <cstdio>
#include <cstring>

#include "cpuint.h"
#include "h6280ops.h"
#include "kivo.h"
#include "state.h"

using namespace h6280ops;

h6280_context h6280ops::cpu;
int32_t h6280_icount;

namespace {

const char *const credits = "HuC6280 core\nmapping registers, timer, interrupt controller and block transfers";

// The timer's count-down after an expiry: whole periods are added until it is positive
// again (several may have passed after a long instruction). A period that is not
// positive (only a crafted save state holds one) counts as the shortest one.
void reload_timer()
{
	const int64_t period = cpu.timer_load > 0 ? cpu.timer_load : 1024;
	cpu.timer_value += (-cpu.timer_value / period + 1) * period;
}

void enter_interrupt(uint16_t vector)
{
	charge(7);
	cpu.p &= ~H6280_B;
	enter_vector(vector);
}

// The first source that is due is entered: NMI, timer, IRQ1, IRQ2.
void service_interrupts()
{
	if (cpu.nmi_state != 0)
	{
		cpu.nmi_state = 0;
		enter_interrupt(0xfffc);
	}
	else if (cpu.irq_state[H6280_IRQT] != 0 && !(cpu.irq_mask & 4))
		enter_interrupt(0xfffa);
	else if (cpu.irq_state[H6280_IRQ1] != 0 && !(cpu.irq_mask & 2))
	{
		enter_interrupt(0xfff8);
		if (cpu.irq_callback != nullptr)
			(*cpu.irq_callback)(H6280_IRQ1);
	}
	else if (cpu.irq_state[H6280_IRQ2] != 0 && !(cpu.irq_mask & 1))
	{
		enter_interrupt(0xfff6);
		if (cpu.irq_callback != nullptr)
			(*cpu.irq_callback)(H6280_IRQ2);
	}
}

void set_irq_line(int line, int state)
{
	if (line == LINE_NMI)
	{
		if (state == 1)
		{
			cpu.nmi_state = 1;
			check_irq_lines();
		}
		return;
	}
	if (line < 0 || line > 2)
		return;
	const uint8_t value = uint8_t(state);
	if (cpu.irq_state[line] == value)
		return;
	cpu.irq_state[line] = value;
	check_irq_lines();
}

}   // anonymous namespace

/***************************************************************************
    LIFE CYCLE AND EXECUTION
***************************************************************************/

void h6280_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	const char *const module = "h6280";
	state_save_register_memory(module, index, "h6280.ppc.w.l", &cpu.ppc.w.l, 2, 1);
	state_save_register_memory(module, index, "h6280.pc.w.l", &cpu.pc.w.l, 2, 1);
	state_save_register_memory(module, index, "h6280.sp.w.l", &cpu.sp.w.l, 2, 1);
	state_save_register_memory(module, index, "h6280.zp.w.l", &cpu.zp.w.l, 2, 1);
	state_save_register_memory(module, index, "h6280.ea.w.l", &cpu.ea.w.l, 2, 1);
	state_save_register_memory(module, index, "h6280.a", &cpu.a, 1, 1);
	state_save_register_memory(module, index, "h6280.x", &cpu.x, 1, 1);
	state_save_register_memory(module, index, "h6280.y", &cpu.y, 1, 1);
	state_save_register_memory(module, index, "h6280.p", &cpu.p, 1, 1);
	state_save_register_memory(module, index, "h6280.mmr", cpu.mmr, 1, 8);
	state_save_register_memory(module, index, "h6280.irq_mask", &cpu.irq_mask, 1, 1);
	state_save_register_memory(module, index, "h6280.timer_status", &cpu.timer_status, 1, 1);
	state_save_register_memory(module, index, "h6280.timer_ack", &cpu.timer_ack, 1, 1);
	state_save_register_memory(module, index, "h6280.clocks_per_cycle", &cpu.clocks_per_cycle, 1, 1);
	state_save_register_limits(&cpu.clocks_per_cycle, uint8_t(1), uint8_t(3));
	state_save_register_memory(module, index, "h6280.timer_value", &cpu.timer_value, 8, 1);
	state_save_register_memory(module, index, "h6280.timer_load", &cpu.timer_load, 8, 1);
	state_save_register_memory(module, index, "h6280.nmi_state", &cpu.nmi_state, 1, 1);
	state_save_register_memory(module, index, "h6280.irq_state[0]", &cpu.irq_state[0], 1, 1);
	state_save_register_memory(module, index, "h6280.irq_state[1]", &cpu.irq_state[1], 1, 1);
	state_save_register_memory(module, index, "h6280.irq_state[2]", &cpu.irq_state[2], 1, 1);
	state_save_register_memory(module, index, "h6280.irq_pending", &cpu.irq_pending, 1, 1);
	state_save_register_memory(module, index, "h6280.io_buffer", &cpu.io_buffer, 1, 1);
	cpu.irq_callback = irqcallback;
}

void h6280_reset()
{
	const cpu_irq_callback callback = cpu.irq_callback;
	memset(&cpu, 0, sizeof(cpu));
	cpu.irq_callback = callback;
	cpu.p = H6280_I | H6280_B;
	cpu.sp.d = 0x1ff;
	cpu.pc.b.l = read_vector(0xfffe);
	cpu.pc.b.h = read_vector(0xffff);
	set_opbase();
	cpu.clocks_per_cycle = 3;
	cpu.timer_load = 0x20000;
}

void h6280_exit()
{
}

int h6280_execute(int cycles)
{
	h6280_icount = cycles;
	if (cpu.irq_pending == 2)
		cpu.irq_pending = 1;
	do
	{
		if ((cpu.pc.w.l ^ cpu.ppc.w.l) & 0xe000)
			set_opbase();
		cpu.ppc.d = cpu.pc.d;
		const uint8_t op = opcode_read8(translate(cpu.pc.w.l));
		cpu.pc.w.l++;
		(*opcode_table[op])();

		if (cpu.irq_pending == 1)
		{
			if (!(cpu.p & H6280_I))
			{
				cpu.irq_pending = 0;
				service_interrupts();
			}
		}
		else if (cpu.irq_pending > 1)
			cpu.irq_pending--;

		if (cpu.timer_status != 0 && cpu.timer_value <= 0)
		{
			if (cpu.irq_pending == 0)
				cpu.irq_pending = 1;
			reload_timer();
			cpu.irq_state[H6280_IRQT] = 1;
		}
	} while (h6280_icount > 0);
	return cycles - h6280_icount;
}

void h6280_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &cpu, sizeof(cpu));
}

void h6280_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&cpu, src, sizeof(cpu));
	set_opbase();
}

/***************************************************************************
    MEMORY MAPPER, TIMER, INTERRUPT PORTS AND I/O BUFFER
***************************************************************************/

offs_t h6280_translate_address(uint32_t logical)
{
	return translate(logical & 0xffff);
}

int h6280_translate(int space, uint32_t *address)
{
	if (space == ADDRESS_SPACE_PROGRAM)
		*address = h6280_translate_address(*address);
	return 1;
}

WRITE8_HANDLER(H6280_timer_w)
{
	cpu.io_buffer = data;
	if (offset == 0)
		cpu.timer_load = cpu.timer_value = ((data & 0x7f) + 1) * 1024;
	else if (offset == 1)
	{
		if ((data & 1) && cpu.timer_status == 0)
			cpu.timer_value = cpu.timer_load;
		cpu.timer_status = data & 1;
	}
}

READ8_HANDLER(H6280_timer_r)
{
	(void)offset;
	return uint8_t(((cpu.timer_value / 1024) & 0x7f) | (cpu.io_buffer & 0x80));
}

WRITE8_HANDLER(H6280_irq_status_w)
{
	cpu.io_buffer = data;
	switch (offset & 3)
	{
		case 2:
			cpu.irq_mask = data & 7;
			check_irq_lines();
			break;
		case 3:
			if (cpu.irq_state[H6280_IRQT] != 0)
			{
				cpu.irq_state[H6280_IRQT] = 0;
				check_irq_lines();
			}
			break;
		default:
			break;
	}
}

READ8_HANDLER(H6280_irq_status_r)
{
	switch (offset & 3)
	{
		case 2:
			return uint8_t(cpu.irq_mask | (cpu.io_buffer & 0xf8));
		case 3:
		{
			const int status = (cpu.irq_state[H6280_IRQ2] ? 1 : 0) | (cpu.irq_state[H6280_IRQ1] ? 2 : 0) | (cpu.irq_state[H6280_IRQT] ? 4 : 0);
			return uint8_t(status | (cpu.io_buffer & 0xf8));
		}
		default:
			return cpu.io_buffer;
	}
}

void h6280io_set_buffer(uint8_t data)
{
	cpu.io_buffer = data;
}

uint8_t h6280io_get_buffer()
{
	return cpu.io_buffer;
}

/***************************************************************************
    INFO FUNCTIONS
***************************************************************************/

void h6280_set_info(uint32_t state, cpu_info_value *info)
{
	const uint8_t b = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + H6280_IRQ1:
		case CPUINFO_INT_REGISTER + H6280_IRQ1_STATE: set_irq_line(H6280_IRQ1, int32_t(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + H6280_IRQ2:
		case CPUINFO_INT_REGISTER + H6280_IRQ2_STATE: set_irq_line(H6280_IRQ2, int32_t(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + H6280_IRQT:
		case CPUINFO_INT_REGISTER + H6280_IRQT_STATE: set_irq_line(H6280_IRQT, int32_t(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI:
		case CPUINFO_INT_REGISTER + H6280_NMI_STATE: set_irq_line(LINE_NMI, int32_t(info->i)); break;

		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + H6280_S: cpu.sp.b.l = b; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + H6280_PC: cpu.pc.w.l = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + H6280_P: cpu.p = b; break;
		case CPUINFO_INT_REGISTER + H6280_A: cpu.a = b; break;
		case CPUINFO_INT_REGISTER + H6280_X: cpu.x = b; break;
		case CPUINFO_INT_REGISTER + H6280_Y: cpu.y = b; break;
		case CPUINFO_INT_REGISTER + H6280_IRQ_MASK: cpu.irq_mask = b; check_irq_lines(); break;
		case CPUINFO_INT_REGISTER + H6280_TIMER_STATE: cpu.timer_status = b; break;
		default: break;
	}
}

void h6280_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(h6280_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 3; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 7; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 17 + 6 * 65536; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 21; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 2; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_LOGADDR_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;

		case CPUINFO_INT_SP: info->i = cpu.sp.b.l; break;
		case CPUINFO_INT_PC: info->i = cpu.pc.d; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = cpu.ppc.d; break;
		case CPUINFO_INT_INPUT_STATE + H6280_IRQ1: info->i = cpu.irq_state[H6280_IRQ1]; break;
		case CPUINFO_INT_INPUT_STATE + H6280_IRQ2: info->i = cpu.irq_state[H6280_IRQ2]; break;
		case CPUINFO_INT_INPUT_STATE + H6280_IRQT: info->i = cpu.irq_state[H6280_IRQT]; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = cpu.nmi_state; break;
		case CPUINFO_INT_REGISTER + H6280_PC: info->i = cpu.pc.d; break;
		case CPUINFO_INT_REGISTER + H6280_S: info->i = cpu.sp.b.l; break;
		case CPUINFO_INT_REGISTER + H6280_P: info->i = cpu.p; break;
		case CPUINFO_INT_REGISTER + H6280_A: info->i = cpu.a; break;
		case CPUINFO_INT_REGISTER + H6280_X: info->i = cpu.x; break;
		case CPUINFO_INT_REGISTER + H6280_Y: info->i = cpu.y; break;
		case CPUINFO_INT_REGISTER + H6280_IRQ_MASK: info->i = cpu.irq_mask; break;
		case CPUINFO_INT_REGISTER + H6280_TIMER_STATE: info->i = cpu.timer_status; break;
		case CPUINFO_INT_REGISTER + H6280_NMI_STATE: info->i = cpu.nmi_state; break;
		case CPUINFO_INT_REGISTER + H6280_IRQ1_STATE: info->i = cpu.irq_state[H6280_IRQ1]; break;
		case CPUINFO_INT_REGISTER + H6280_IRQ2_STATE: info->i = cpu.irq_state[H6280_IRQ2]; break;
		case CPUINFO_INT_REGISTER + H6280_IRQT_STATE: info->i = cpu.irq_state[H6280_IRQT]; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(h6280_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(h6280_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(h6280_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(h6280_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(h6280_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(h6280_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(h6280_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_TRANSLATE: info->f = cpuinfo_fct(h6280_translate); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &h6280_icount; break;

		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "HuC6280", 0); break;
		case CPUINFO_STR_CORE_FAMILY: cpuinfo_set_text(info, "Hudsonsoft 6280", 0); break;
		case CPUINFO_STR_CORE_VERSION: cpuinfo_set_text(info, "1.11", 0); break;
		case CPUINFO_STR_CORE_FILE: cpuinfo_set_text(info, "src/emu/cpu/h6280/h6280.cpp", 0); break;
		case CPUINFO_STR_CORE_CREDITS: cpuinfo_set_text(info, credits, 0); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "NVRBDIZC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (cpu.p & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + H6280_PC: cpuinfo_set_text(info, "PC:%04X", unsigned(cpu.pc.d)); break;
		case CPUINFO_STR_REGISTER + H6280_S: cpuinfo_set_text(info, "S:%02X", unsigned(cpu.sp.b.l)); break;
		case CPUINFO_STR_REGISTER + H6280_P: cpuinfo_set_text(info, "P:%02X", unsigned(cpu.p)); break;
		case CPUINFO_STR_REGISTER + H6280_A: cpuinfo_set_text(info, "A:%02X", unsigned(cpu.a)); break;
		case CPUINFO_STR_REGISTER + H6280_X: cpuinfo_set_text(info, "X:%02X", unsigned(cpu.x)); break;
		case CPUINFO_STR_REGISTER + H6280_Y: cpuinfo_set_text(info, "Y:%02X", unsigned(cpu.y)); break;
		case CPUINFO_STR_REGISTER + H6280_IRQ_MASK: cpuinfo_set_text(info, "IM:%02X", unsigned(cpu.irq_mask)); break;
		case CPUINFO_STR_REGISTER + H6280_TIMER_STATE: cpuinfo_set_text(info, "TMR:%02X", unsigned(cpu.timer_status)); break;
		case CPUINFO_STR_REGISTER + H6280_NMI_STATE: cpuinfo_set_text(info, "NMI:%X", unsigned(cpu.nmi_state)); break;
		case CPUINFO_STR_REGISTER + H6280_IRQ1_STATE: cpuinfo_set_text(info, "IRQ1:%X", unsigned(cpu.irq_state[H6280_IRQ1])); break;
		case CPUINFO_STR_REGISTER + H6280_IRQ2_STATE: cpuinfo_set_text(info, "IRQ2:%X", unsigned(cpu.irq_state[H6280_IRQ2])); break;
		case CPUINFO_STR_REGISTER + H6280_IRQT_STATE: cpuinfo_set_text(info, "IRQT:%X", unsigned(cpu.irq_state[H6280_IRQT])); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_H6280, h6280_get_info);
