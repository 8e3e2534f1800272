// MCS-48 CPU core. The record of the running CPU is live in the core; the CPU
// interface swaps records between CPUs. The instructions it shares with the 8x41 come
// from mcs48ops.h; this file adds its ports, timer, interrupts and frame.
#include "i8039.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "mcs48ops.h"
#include "memory.h"
#include "state.h"

int32_t i8039_icount;

namespace {

i8039_context R;

const char credits[] = "MCS-48 core by the kivo developers";

using mcs48::AC_FLAG;
using mcs48::BS_FLAG;
using mcs48::C_FLAG;
using mcs48::F0_FLAG;

// Register and stack accesses stay inside RAM whatever SP and regPtr hold.
MEMORY_INLINE uint8_t &rn(int n) { return R.RAM[(R.regPtr + n) & 0x7F]; }
MEMORY_INLINE uint8_t &stack(int offset) { return R.RAM[8 + (offset & 15)]; }

void push(uint16_t r)
{
	stack(R.SP) = uint8_t(r);
	stack(R.SP + 1) = uint8_t((R.PSW & 0xF0) | ((r >> 8) & 0x0F));
	R.SP = (R.SP + 2) & 15;
	R.PSW = uint8_t((R.PSW & 0xF8) | (R.SP >> 1));
}

void set_pc(uint16_t pc)
{
	R.PC.w.l = pc;
	memory_set_opbase(pc);
}

int ext_irq()
{
	if (!R.xirq_en || R.irq_executing)
		return 0;
	push(R.PC.w.l);
	R.irq_executing = 1;
	set_pc(3);
	if (R.timerON)
		R.masterClock += 2;
	if (R.irq_callback)
		R.irq_callback(0);
	return 2;
}

void enter_timer_irq()
{
	push(R.PC.w.l);
	R.pending_irq &= uint8_t(~2);
	R.irq_executing = 2;
	set_pc(7);
	if (R.timerON)
		R.masterClock += 2;
}

int timer_irq()
{
	int cycles = 0;
	if (R.tirq_en && R.irq_executing == 0)
	{
		enter_timer_irq();
		cycles = 2;
	}
	else if (R.tirq_en && R.irq_executing == 1)
		R.pending_irq |= 2;
	R.t_flag = 1;
	return cycles;
}

void ret(bool restore)
{
	R.SP = (R.SP - 2) & 15;
	R.PSW = uint8_t((R.PSW & 0xF8) | (R.SP >> 1));
	const uint8_t high = stack(R.SP + 1);
	const uint16_t pc = uint16_t((high & 0x0F) << 8 | stack(R.SP));
	if (restore)
	{
		R.PSW = uint8_t((R.PSW & 0x0F) | (high & 0xF0));
		R.regPtr = (R.PSW & BS_FLAG) ? 24 : 0;
		R.irq_executing = 0;
	}
	set_pc(pc);
	if (!restore)
		return;
	if (R.irq_state == 1)
		R.irq_extra_cycles += uint8_t(ext_irq());
	else if (R.pending_irq & 2)
	{
		if (R.tirq_en)
		{
			enter_timer_irq();
			R.irq_extra_cycles += 2;
		}
		R.t_flag = 1;
	}
}

void log_opcode(const char *what)
{
	const uint16_t at = uint16_t(R.PC.w.l - 1);
	logerror("I8039:  PC = %04x,  %s opcode = %02x\n", at, what, program_read_byte_8(at));
}

struct core
{
	static MEMORY_INLINE uint8_t &A() { return R.A; }
	static MEMORY_INLINE uint8_t &PSW() { return R.PSW; }
	static MEMORY_INLINE uint16_t &PC() { return R.PC.w.l; }
	static MEMORY_INLINE uint8_t &T() { return R.timer; }
	static MEMORY_INLINE uint8_t reg(int n) { return rn(n); }
	static MEMORY_INLINE void set_reg(int n, uint8_t v) { rn(n) = v; }
	static MEMORY_INLINE uint8_t ind(int i) { return R.RAM[rn(i) & 0x7F]; }
	static MEMORY_INLINE void set_ind(int i, uint8_t v) { R.RAM[rn(i) & 0x7F] = v; }
	static MEMORY_INLINE uint8_t arg() { return operand_read8(R.PC.w.l++); }
	static MEMORY_INLINE uint8_t jmp_arg() { return opcode_read8(R.PC.w.l++); }
	static MEMORY_INLINE void push(uint16_t r) { ::push(r); }
	static MEMORY_INLINE uint16_t jmp_bank() { return R.irq_executing ? 0 : R.A11; }
	static MEMORY_INLINE uint16_t branch_page(uint16_t operand_address) { return operand_address & 0xF00; }
	static constexpr uint16_t table_page = 0xF00;
	static MEMORY_INLINE void set_psw(uint8_t v)
	{
		R.PSW = v;
		R.regPtr = (v & BS_FLAG) ? 24 : 0;
		R.SP = (v << 1) & 0x0E;
	}
	static MEMORY_INLINE void select_bank(int b)
	{
		R.PSW = uint8_t(b ? (R.PSW | BS_FLAG) : (R.PSW & ~BS_FLAG));
		R.regPtr = b ? 24 : 0;
	}
	static void jump(uint16_t target, uint8_t op)
	{
		set_pc(target);
		// a JMP of page 0 onto itself (or onto a NOP just before it) is an idle loop
		if (op == 0x04 && (target == R.PREVPC.w.l || (target == uint16_t(R.PREVPC.w.l - 1) && opcode_read8(target) == 0x00)))
		{
			if (i8039_icount > 0)
				i8039_icount = 0;
		}
	}
	static void other(uint8_t op);
};

void core::other(uint8_t op)
{
	switch (op)
	{
		case 0x02: io_write_byte_8(I8039_bus, R.A); break;                               // OUTL BUS,A
		case 0x05:                                                                       // EN I
			R.xirq_en = 1;
			if (R.irq_state == 1)
				R.irq_extra_cycles += uint8_t(ext_irq());
			break;
		case 0x08: R.A = io_read_byte_8(I8039_bus); break;                               // INS A,BUS
		case 0x09: R.A = io_read_byte_8(I8039_p1) & R.P1; break;                         // IN A,P1
		case 0x0A: R.A = io_read_byte_8(I8039_p2) & R.P2; break;                         // IN A,P2
		case 0x0C: case 0x0D: case 0x0E: case 0x0F: R.A = io_read_byte_8(I8039_p4 + (op & 3)); break;
		case 0x15: R.xirq_en = 0; break;                                                 // DIS I
		case 0x16:                                                                       // JTF
		{
			const bool taken = R.t_flag != 0;
			mcs48::cond_jump<core>(taken);
			if (taken)
				R.t_flag = 0;
			break;
		}
		case 0x25: R.tirq_en = 1; break;                                                 // EN TCNTI
		case 0x35: R.tirq_en = 0; R.pending_irq &= uint8_t(~2); break;                   // DIS TCNTI
		case 0x26: mcs48::cond_jump<core>(io_read_byte_8(I8039_t0) == 0); break;         // JNT0
		case 0x36: mcs48::cond_jump<core>(io_read_byte_8(I8039_t0) != 0); break;         // JT0
		case 0x46: mcs48::cond_jump<core>(io_read_byte_8(I8039_t1) == 0); break;         // JNT1
		case 0x56: mcs48::cond_jump<core>(io_read_byte_8(I8039_t1) != 0); break;         // JT1
		case 0x39: io_write_byte_8(I8039_p1, R.A); R.P1 = R.A; break;                    // OUTL P1,A
		case 0x3A: io_write_byte_8(I8039_p2, R.A); R.P2 = R.A; break;                    // OUTL P2,A
		case 0x3C: case 0x3D: case 0x3E: case 0x3F: io_write_byte_8(I8039_p4 + (op & 3), R.A); break;
		case 0x45:                                                                       // STRT CNT
			R.countON = 1;
			R.timerON = 0;
			R.Old_T1 = io_read_byte_8(I8039_t1);
			break;
		case 0x55: R.masterClock = 0; R.timerON = 1; R.countON = 0; break;               // STRT T
		case 0x65: R.timerON = 0; R.countON = 0; break;                                  // STOP TCNT
		case 0x57:                                                                       // DA A
			if ((R.A & 0x0F) > 9 || (R.PSW & AC_FLAG))
				R.A = uint8_t(R.A + 6);
			if ((R.A & 0xF0) > 0x90 || (R.PSW & C_FLAG))
			{
				R.A = uint8_t(R.A + 0x60);
				R.PSW |= C_FLAG;
			}
			else
				R.PSW &= uint8_t(~C_FLAG);
			break;
		case 0x75: log_opcode("Unimplemented"); break;                                   // ENT0 CLK
		case 0x76: mcs48::cond_jump<core>(R.f1 != 0); break;                             // JF1
		case 0x80: case 0x81: R.A = io_read_byte_8(rn(op & 1)); break;                   // MOVX A,@Ri
		case 0x90: case 0x91: io_write_byte_8(rn(op & 1), R.A); break;                   // MOVX @Ri,A
		case 0x83: ret(false); break;                                                    // RET
		case 0x93: ret(true); break;                                                     // RETR
		case 0x85: R.PSW &= uint8_t(~F0_FLAG); break;                                    // CLR F0
		case 0x95: R.PSW ^= F0_FLAG; break;                                              // CPL F0
		case 0xA5: R.f1 = 0; break;                                                      // CLR F1
		case 0xB5: R.f1 ^= 1; break;                                                     // CPL F1
		case 0x86: mcs48::cond_jump<core>(R.irq_state == 1); break;                      // JNI
		case 0xB6: mcs48::cond_jump<core>((R.PSW & F0_FLAG) != 0); break;                // JF0
		case 0x88: case 0x98:                                                            // ORL / ANL BUS,#data
		{
			const uint8_t v = io_read_byte_8(I8039_bus);
			const uint8_t d = arg();
			io_write_byte_8(I8039_bus, op == 0x88 ? (v | d) : (v & d));
			break;
		}
		case 0x89: R.P1 |= arg(); io_write_byte_8(I8039_p1, R.P1); break;                 // ORL P1,#data
		case 0x8A: R.P2 |= arg(); io_write_byte_8(I8039_p2, R.P2); break;
		case 0x99: R.P1 &= arg(); io_write_byte_8(I8039_p1, R.P1); break;                 // ANL P1,#data
		case 0x9A: R.P2 &= arg(); io_write_byte_8(I8039_p2, R.P2); break;
		case 0x8C: case 0x8D: case 0x8E: case 0x8F:                                      // ORLD Pp,A
		{
			const uint32_t port = I8039_p4 + (op & 3);
			io_write_byte_8(port, io_read_byte_8(port) | R.A);
			break;
		}
		case 0x9C: case 0x9D: case 0x9E: case 0x9F:                                      // ANLD Pp,A
		{
			const uint32_t port = I8039_p4 + (op & 3);
			io_write_byte_8(port, io_read_byte_8(port) & R.A);
			break;
		}
		case 0xE5: R.A11 = 0; break;                                                     // SEL MB0
		case 0xF5: R.A11 = 0x800; break;                                                 // SEL MB1
		default: log_opcode("Illegal"); break;
	}
}

MEMORY_INLINE void timer_tick()
{
	R.timer++;
	if (R.timer == 0)
		i8039_icount -= timer_irq();
}

int i8039_execute(int cycles)
{
	i8039_icount = cycles - R.irq_extra_cycles;
	R.irq_extra_cycles = 0;
	do
	{
		R.PREVPC.w.l = R.PC.w.l;
		const uint8_t op = opcode_read8(R.PC.w.l);
		R.PC.w.l++;
		const int n = mcs48::cycles[op];
		mcs48::execute<core>(op);
		// an undefined opcode costs nothing in the table, but a run of them must still end the slice
		i8039_icount -= n ? n : 1;
		if (R.countON)
		{
			for (int i = 0; i < n; i++)
			{
				const uint8_t t1 = io_read_byte_8(I8039_t1);
				if (t1 > R.Old_T1)
					timer_tick();
				R.Old_T1 = t1;
			}
		}
		if (R.timerON)
		{
			R.masterClock = uint8_t(R.masterClock + n);
			if (R.masterClock > 31)
			{
				R.masterClock -= 32;
				timer_tick();
			}
		}
	} while (i8039_icount > 0);
	i8039_icount -= R.irq_extra_cycles;
	R.irq_extra_cycles = 0;
	return cycles - i8039_icount;
}

void i8039_init(int index, int, const void *, cpu_irq_callback cb)
{
	// a new CPU starts from a clean record, not from what a CPU of an earlier machine left
	memset(&R, 0, sizeof(R));
	R.irq_callback = cb;
	const char *m = "i8039";
	state_save_register_memory(m, index, "R.PC.w.l", &R.PC.w.l, 2, 1);
	state_save_register_memory(m, index, "R.PREVPC.w.l", &R.PREVPC.w.l, 2, 1);
	state_save_register_memory(m, index, "R.A", &R.A, 1, 1);
	state_save_register_memory(m, index, "R.SP", &R.SP, 1, 1);
	state_save_register_memory(m, index, "R.PSW", &R.PSW, 1, 1);
	state_save_register_memory(m, index, "R.RAM", R.RAM, 1, 128);
	state_save_register_memory(m, index, "R.bus", &R.bus, 1, 1);
	state_save_register_memory(m, index, "R.f1", &R.f1, 1, 1);
	state_save_register_memory(m, index, "R.P1", &R.P1, 1, 1);
	state_save_register_memory(m, index, "R.P2", &R.P2, 1, 1);
	state_save_register_memory(m, index, "R.pending_irq", &R.pending_irq, 1, 1);
	state_save_register_memory(m, index, "R.irq_executing", &R.irq_executing, 1, 1);
	state_save_register_memory(m, index, "R.masterClock", &R.masterClock, 1, 1);
	state_save_register_memory(m, index, "R.regPtr", &R.regPtr, 1, 1);
	state_save_register_memory(m, index, "R.t_flag", &R.t_flag, 1, 1);
	state_save_register_memory(m, index, "R.timer", &R.timer, 1, 1);
	state_save_register_memory(m, index, "R.timerON", &R.timerON, 1, 1);
	state_save_register_memory(m, index, "R.countON", &R.countON, 1, 1);
	state_save_register_memory(m, index, "R.xirq_en", &R.xirq_en, 1, 1);
	state_save_register_memory(m, index, "R.tirq_en", &R.tirq_en, 1, 1);
	state_save_register_memory(m, index, "R.A11", &R.A11, 2, 1);
	state_save_register_memory(m, index, "R.irq_state", &R.irq_state, 1, 1);
	state_save_register_memory(m, index, "R.irq_extra_cycles", &R.irq_extra_cycles, 1, 1);
	state_save_register_memory(m, index, "R.Old_T1", &R.Old_T1, 1, 1);
}

void i8039_reset()
{
	R.PSW = 0x08;
	R.PC.w.l = 0;
	R.SP = 0;
	R.A = 0;
	memset(R.RAM, 0, sizeof(R.RAM));
	R.masterClock = 0;
	R.timerON = 1;
	R.bus = 0;
	R.irq_executing = 0;
	R.pending_irq = 0;
	R.A11 = 0;
	R.xirq_en = 0;
	R.tirq_en = 0;
	R.countON = 0;
	R.irq_extra_cycles = 0;
	R.P1 = 0xFF;
	R.P2 = 0xFF;
	R.regPtr = 0;
}

void i8039_exit() {}

void i8039_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &R, sizeof(R));
}

void i8039_set_context(void *src)
{
	if (src != nullptr)
	{
		memcpy(&R, src, sizeof(R));
		R.regPtr = (R.PSW & BS_FLAG) ? 24 : 0;
		R.SP = (R.PSW << 1) & 0x0E;
		memory_set_opbase(R.PC.w.l);
	}
	if (R.irq_state)
		R.irq_extra_cycles += uint8_t(ext_irq());
	if (R.timer == 0)
		R.irq_extra_cycles += uint8_t(timer_irq());
}

void i8039_set_info(uint32_t state, cpu_info_value *info)
{
	const uint8_t v = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + I8039_SP: R.SP = v & 0x0E; break;
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + I8039_PC: R.PC.w.l = uint16_t(info->i); break;
		case CPUINFO_INT_INPUT_STATE + 0:
			if (uint32_t(info->i))
			{
				R.irq_state = 1;
				R.irq_extra_cycles += uint8_t(ext_irq());
			}
			else
				R.irq_state = 0;
			break;
		case CPUINFO_INT_REGISTER + I8039_PSW: R.PSW = v; break;
		case CPUINFO_INT_REGISTER + I8039_A: R.A = v; break;
		case CPUINFO_INT_REGISTER + I8039_TC: R.timer = v; break;
		case CPUINFO_INT_REGISTER + I8039_P1: R.P1 = v; break;
		case CPUINFO_INT_REGISTER + I8039_P2: R.P2 = v; break;
		case CPUINFO_INT_REGISTER + I8039_R0: case CPUINFO_INT_REGISTER + I8039_R1:
		case CPUINFO_INT_REGISTER + I8039_R2: case CPUINFO_INT_REGISTER + I8039_R3:
		case CPUINFO_INT_REGISTER + I8039_R4: case CPUINFO_INT_REGISTER + I8039_R5:
		case CPUINFO_INT_REGISTER + I8039_R6: case CPUINFO_INT_REGISTER + I8039_R7:
			rn(int(state - (CPUINFO_INT_REGISTER + I8039_R0))) = v;
			break;
		default: break;
	}
}

}   // anonymous namespace

void i8039_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(i8039_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 15; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 3; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 12; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 9; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = R.SP; break;
		case CPUINFO_INT_PC: info->i = R.PC.w.l; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = R.PREVPC.w.l; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = R.irq_state == 1 ? 1 : 0; break;
		case CPUINFO_INT_REGISTER + I8039_PC: info->i = R.PC.w.l; break;
		case CPUINFO_INT_REGISTER + I8039_SP: info->i = R.SP; break;
		case CPUINFO_INT_REGISTER + I8039_PSW: info->i = R.PSW; break;
		case CPUINFO_INT_REGISTER + I8039_A: info->i = R.A; break;
		case CPUINFO_INT_REGISTER + I8039_TC: info->i = R.timer; break;
		case CPUINFO_INT_REGISTER + I8039_P1: info->i = R.P1; break;
		case CPUINFO_INT_REGISTER + I8039_P2: info->i = R.P2; break;
		case CPUINFO_INT_REGISTER + I8039_R0: case CPUINFO_INT_REGISTER + I8039_R1:
		case CPUINFO_INT_REGISTER + I8039_R2: case CPUINFO_INT_REGISTER + I8039_R3:
		case CPUINFO_INT_REGISTER + I8039_R4: case CPUINFO_INT_REGISTER + I8039_R5:
		case CPUINFO_INT_REGISTER + I8039_R6: case CPUINFO_INT_REGISTER + I8039_R7:
			info->i = rn(int(state - (CPUINFO_INT_REGISTER + I8039_R0)));
			break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(i8039_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(i8039_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(i8039_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(i8039_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(i8039_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(i8039_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(i8039_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &i8039_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("I8039"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Intel 8039"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.2"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/i8039/i8039.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s)
			{
				static const char names[] = "CAFB?421";
				for (int i = 0; i < 8; i++)
					info->s[i] = (R.PSW & (0x80 >> i)) ? names[i] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + I8039_PC: cpuinfo_set_text(info, "PC:%04X", R.PC.w.l); break;
		case CPUINFO_STR_REGISTER + I8039_SP: cpuinfo_set_text(info, "SP:%02X", R.SP); break;
		case CPUINFO_STR_REGISTER + I8039_PSW: cpuinfo_set_text(info, "PSW:%02X", R.PSW); break;
		case CPUINFO_STR_REGISTER + I8039_A: cpuinfo_set_text(info, "A:%02X", R.A); break;
		case CPUINFO_STR_REGISTER + I8039_TC: cpuinfo_set_text(info, "TC:%02X", R.timer); break;
		case CPUINFO_STR_REGISTER + I8039_P1: cpuinfo_set_text(info, "P1:%02X", R.P1); break;
		case CPUINFO_STR_REGISTER + I8039_P2: cpuinfo_set_text(info, "P2:%02X", R.P2); break;
		case CPUINFO_STR_REGISTER + I8039_R0: cpuinfo_set_text(info, "R0:%02X", rn(0)); break;
		case CPUINFO_STR_REGISTER + I8039_R1: cpuinfo_set_text(info, "R1:%02X", rn(1)); break;
		case CPUINFO_STR_REGISTER + I8039_R2: cpuinfo_set_text(info, "R2:%02X", rn(2)); break;
		case CPUINFO_STR_REGISTER + I8039_R3: cpuinfo_set_text(info, "R3:%02X", rn(3)); break;
		case CPUINFO_STR_REGISTER + I8039_R4: cpuinfo_set_text(info, "R4:%02X", rn(4)); break;
		case CPUINFO_STR_REGISTER + I8039_R5: cpuinfo_set_text(info, "R5:%02X", rn(5)); break;
		case CPUINFO_STR_REGISTER + I8039_R6: cpuinfo_set_text(info, "R6:%02X", rn(6)); break;
		case CPUINFO_STR_REGISTER + I8039_R7: cpuinfo_set_text(info, "R7:%02X", rn(7)); break;
		default: break;
	}
}

// The other three types differ only in their name.
#define MCS48_VARIANT(fn, text) \
	void fn(uint32_t state, cpu_info_value *info) \
	{ \
		if (state == CPUINFO_STR_NAME) \
			info->s = const_cast<char *>(text); \
		else \
			i8039_get_info(state, info); \
	}
MCS48_VARIANT(i8035_get_info, "I8035")
MCS48_VARIANT(i8048_get_info, "I8048")
MCS48_VARIANT(n7751_get_info, "N7751")

CPU_TYPE_REGISTRATION(CPU_I8035, i8035_get_info);
CPU_TYPE_REGISTRATION(CPU_I8039, i8039_get_info);
CPU_TYPE_REGISTRATION(CPU_I8048, i8048_get_info);
CPU_TYPE_REGISTRATION(CPU_N7751, n7751_get_info);
