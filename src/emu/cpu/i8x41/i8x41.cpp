// 8x41 UPI core. The record of the running CPU is live in the core; the CPU interface
// swaps records between CPUs. The instructions it shares with the MCS-48 come from the
// MCS-48 core's one definition (mcs48ops.h); this file adds the host interface, the
// handshake and expander ports, its timer and interrupts.
#include "i8x41.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "cpu/i8039/mcs48ops.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t i8x41_icount;

namespace {

i8x41_context U;

const char credits[] = "8x41 UPI core by the kivo developers";

constexpr uint32_t RAM_BASE = 0x800;
constexpr uint32_t MIN_REGION = 0x820;   // up to R7 of bank 1

enum : uint8_t { EN_IBF_IRQ = 0x01, EN_TIMER_IRQ = 0x02, EN_DMA = 0x04, EN_FLAGS = 0x08, EN_TIMER = 0x10, EN_COUNTER = 0x20 };
enum : uint8_t { CT_IBF_SERVICE = 0x01, CT_IBF_PENDING = 0x02, CT_TIMER_SERVICE = 0x04, CT_TIMER_PENDING = 0x08, CT_T1 = 0x10, CT_TFLAG = 0x20 };

// The MCS-48 cycle counts with the 8x41's own: its new instructions, a few changed
// counts and 1 cycle for every undefined opcode.
constexpr uint8_t undefined_ops[] = { 0x01, 0x06, 0x33, 0x63, 0x66, 0x73, 0x75, 0x80, 0x81, 0x82, 0x87, 0x91,
                                      0xA2, 0xA6, 0xB7, 0xC0, 0xC1, 0xC2, 0xC3, 0xE0, 0xE1, 0xE2, 0xF3 };
constexpr std::array<uint8_t, 256> cycle_table = [] {
	std::array<uint8_t, 256> t = mcs48::cycles;
	for (uint8_t op : undefined_ops)
		t[op] = 1;
	for (uint8_t op : { 0x0B, 0x38, 0x3B, 0x8B, 0x9B, 0xD6 })   // no-operation forms, JNIBF
		t[op] = 2;
	for (uint8_t op : { 0x02, 0x22, 0x90, 0x94, 0xD3 })         // OUT DBB, IN DBB, MOV STS, CALL 4xx, XRL #
		t[op] = 1;
	for (int op = 0xE8; op <= 0xEF; op++)                         // DJNZ
		t[op] = 1;
	for (int op = 0xF8; op <= 0xFF; op++)                         // MOV A,Rn
		t[op] = 2;
	return t;
}();

MEMORY_INLINE uint8_t bank_base() { return (U.psw & mcs48::BS_FLAG) ? 24 : 0; }

void push(uint16_t r)
{
	const uint8_t s = U.psw & 7;
	program_write_byte_8(RAM_BASE + 8 + 2 * s, uint8_t(r));
	program_write_byte_8(RAM_BASE + 9 + 2 * s, uint8_t((U.psw & 0xF0) | ((r >> 8) & 0x0F)));
	U.psw = uint8_t((U.psw & 0xF8) | ((s + 1) & 7));
}

void pop(bool restore)
{
	const uint8_t s = (U.psw - 1) & 7;
	U.psw = uint8_t((U.psw & 0xF8) | s);
	const uint8_t high = program_read_byte_8(RAM_BASE + 9 + 2 * s);
	const uint8_t low = program_read_byte_8(RAM_BASE + 8 + 2 * s);
	U.pc = uint16_t(((high << 8) & 0x700) | low);
	if (restore)
	{
		U.psw = uint8_t((U.psw & 0x0F) | (high & 0xF0));
		U.control &= uint8_t(~(CT_IBF_SERVICE | CT_TIMER_SERVICE));
	}
}

MEMORY_INLINE void write_p2_handshake() { io_write_byte_8(I8X41_p2, U.p2 & U.p2_hs); }

MEMORY_INLINE void timer_wrapped()
{
	U.control |= CT_TFLAG;
	if (U.enable & EN_TIMER_IRQ)
		U.control |= CT_TIMER_PENDING;
}

// Expander protocol: command and port number on the low nibble of port 2, then PROG.
void expander_write(uint8_t op, uint8_t command, uint8_t data)
{
	io_write_byte_8(I8X41_p2, uint8_t((U.p2 & 0xF0) | command | (op & 3)));
	io_write_byte_8(I8X41_ps, 0);
	io_write_byte_8(I8X41_p2, data & 0x0F);
	io_write_byte_8(I8X41_ps, 1);
}

void host_write(uint8_t data, bool command)
{
	U.dbbi = data;
	if (U.subtype == 8041)
		U.dbbo = data;
	if (command)
		U.state |= I8X41_IBF | I8X41_F1;
	else
		U.state = uint8_t((U.state & ~I8X41_F1) | I8X41_IBF);
	if (U.enable & EN_IBF_IRQ)
		U.control |= CT_IBF_PENDING;
	if (U.enable & EN_FLAGS)
	{
		U.p2_hs = uint8_t((U.p2_hs & ~0x30) | 0x20 | ((U.state & I8X41_OBF) ? 0x10 : 0));
		write_p2_handshake();
	}
}

uint8_t host_read_data()
{
	U.state &= uint8_t(~I8X41_OBF);
	if (U.enable & EN_FLAGS)
	{
		U.p2_hs = uint8_t((U.p2_hs & ~0x30) | ((U.state & I8X41_IBF) ? 0x20 : 0));
		write_p2_handshake();
	}
	return U.dbbo;
}

struct core
{
	static MEMORY_INLINE uint8_t &A() { return U.a; }
	static MEMORY_INLINE uint8_t &PSW() { return U.psw; }
	static MEMORY_INLINE uint16_t &PC() { return U.pc; }
	static MEMORY_INLINE uint8_t &T() { return U.timer; }
	static MEMORY_INLINE uint8_t reg(int n) { return U.ram ? U.ram[RAM_BASE + bank_base() + n] : 0; }
	static MEMORY_INLINE void set_reg(int n, uint8_t v)
	{
		if (U.ram)
			U.ram[RAM_BASE + bank_base() + n] = v;
	}
	static MEMORY_INLINE uint8_t ind(int i) { return program_read_byte_8(RAM_BASE + reg(i)); }
	static MEMORY_INLINE void set_ind(int i, uint8_t v) { program_write_byte_8(RAM_BASE + reg(i), v); }
	static MEMORY_INLINE uint8_t arg() { return operand_read8(U.pc++); }
	static MEMORY_INLINE uint8_t jmp_arg() { return opcode_read8(U.pc++); }
	static MEMORY_INLINE void push(uint16_t r) { ::push(r); }
	static MEMORY_INLINE uint16_t jmp_bank() { return 0; }
	// the page of the instruction after the two-byte jump
	static MEMORY_INLINE uint16_t branch_page(uint16_t operand_address) { return uint16_t(operand_address + 1) & 0x700; }
	static constexpr uint16_t table_page = 0x700;
	static MEMORY_INLINE void set_psw(uint8_t v) { U.psw = v; }
	static MEMORY_INLINE void select_bank(int b) { U.psw = uint8_t(b ? (U.psw | mcs48::BS_FLAG) : (U.psw & ~mcs48::BS_FLAG)); }
	static MEMORY_INLINE void jump(uint16_t target, uint8_t) { U.pc = target; }
	static void other(uint8_t op);
};

void core::other(uint8_t op)
{
	switch (op)
	{
		case 0x08: case 0x0B: case 0x38: case 0x3B: break;                               // no operation
		case 0x88: case 0x8B: case 0x98: case 0x9B: arg(); break;                        // no operation, 2 bytes
		case 0x02:                                                                       // OUT DBB,A
			U.dbbo = U.a;
			U.state |= I8X41_OBF;
			if (U.enable & EN_FLAGS)
			{
				U.p2_hs = uint8_t((U.p2_hs & ~0x30) | 0x10 | ((U.state & I8X41_IBF) ? 0x20 : 0));
				write_p2_handshake();
			}
			break;
		case 0x22:                                                                       // IN A,DBB
			if (U.irq_callback)
				U.irq_callback(0);
			U.state &= uint8_t(~I8X41_IBF);
			if (U.enable & EN_FLAGS)
			{
				U.p2_hs = uint8_t((U.p2_hs & ~0x30) | ((U.state & I8X41_OBF) ? 0x10 : 0));
				write_p2_handshake();
			}
			U.a = U.dbbi;
			break;
		case 0x90: U.state = uint8_t((U.state & 0x0F) | (U.a & 0xF0)); break;            // MOV STS,A
		case 0x05:                                                                       // EN I
			if (!(U.enable & EN_IBF_IRQ))
			{
				U.enable |= EN_IBF_IRQ;
				if (U.state & I8X41_IBF)
					U.control |= CT_IBF_PENDING;
			}
			break;
		case 0x15: U.enable &= uint8_t(~EN_IBF_IRQ); break;                              // DIS I
		case 0x25: U.enable |= EN_TIMER_IRQ; break;                                      // EN TCNTI
		case 0x35: U.enable &= uint8_t(~EN_TIMER_IRQ); break;                            // DIS TCNTI
		case 0x45: U.enable = uint8_t((U.enable | EN_COUNTER) & ~EN_TIMER); break;       // STRT CNT
		case 0x55: U.enable = uint8_t((U.enable | EN_TIMER) & ~EN_COUNTER); break;       // STRT T
		case 0x65: U.enable &= uint8_t(~(EN_TIMER | EN_COUNTER)); break;                 // STOP TCNT
		case 0xE5:                                                                       // EN DMA
			U.enable |= EN_DMA;
			U.p2_hs &= uint8_t(~0x40);
			write_p2_handshake();
			break;
		case 0xF5:                                                                       // EN FLAGS
			if (!(U.enable & EN_FLAGS))
			{
				U.enable |= EN_FLAGS;
				U.p2_hs = uint8_t((U.p2_hs & ~0x30) | ((U.state & I8X41_OBF) ? 0x10 : 0) | ((U.state & I8X41_IBF) ? 0x20 : 0));
				write_p2_handshake();
			}
			break;
		case 0x09: U.a = io_read_byte_8(I8X41_p1) & U.p1; break;                         // IN A,P1
		case 0x0A: U.a = io_read_byte_8(I8X41_p2) & U.p2; break;                         // IN A,P2
		case 0x39: io_write_byte_8(I8X41_p1, U.a); U.p1 = U.a; break;                    // OUTL P1,A
		case 0x3A: io_write_byte_8(I8X41_p2, U.a); U.p2 = U.a; break;                    // OUTL P2,A
		case 0x89: U.p1 |= arg(); io_write_byte_8(I8X41_p1, U.p1); break;                 // ORL P1,#data
		case 0x8A: U.p2 |= arg(); io_write_byte_8(I8X41_p2, U.p2); break;                 // ORL P2,#data
		case 0x99: U.p1 &= arg(); io_write_byte_8(I8X41_p1, U.p1); break;                 // ANL P1,#data
		case 0x9A: U.p2 &= arg(); write_p2_handshake(); break;                           // ANL P2,#data
		case 0x0C: case 0x0D: case 0x0E: case 0x0F:                                      // MOVD A,Pp
			io_write_byte_8(I8X41_p2, uint8_t((U.p2 & 0xF0) | (op & 3)));
			io_write_byte_8(I8X41_ps, 0);
			U.a = io_read_byte_8(I8X41_p2) & 0x0F;
			io_write_byte_8(I8X41_ps, 1);
			break;
		case 0x3C: case 0x3D: case 0x3E: case 0x3F: expander_write(op, 0x04, U.a); break; // MOVD Pp,A
		case 0x8C: case 0x8D: case 0x8E: case 0x8F: expander_write(op, 0x08, U.a); break; // ORLD Pp,A
		case 0x9C: case 0x9D: case 0x9E: case 0x9F: expander_write(op, 0x0C, U.a); break; // ANLD Pp,A
		case 0x16:                                                                       // JTF
		{
			const bool taken = (U.control & CT_TFLAG) != 0;
			U.control &= uint8_t(~CT_TFLAG);
			mcs48::cond_jump<core>(taken);
			break;
		}
		case 0x26: mcs48::cond_jump<core>(io_read_byte_8(I8X41_t0) == 0); break;         // JNT0
		case 0x36: mcs48::cond_jump<core>(io_read_byte_8(I8X41_t0) != 0); break;         // JT0
		case 0x46: case 0x56:                                                            // JNT1, JT1
			if (!(U.enable & EN_COUNTER))
				U.control = uint8_t((U.control & ~CT_T1) | (io_read_byte_8(I8X41_t1) ? CT_T1 : 0));
			mcs48::cond_jump<core>(((U.control & CT_T1) != 0) == (op == 0x56));
			break;
		case 0x57:                                                                       // DA A
		{
			uint8_t r = U.a;
			if ((U.psw & mcs48::AC_FLAG) || (r & 0x0F) > 9)
				r = uint8_t(r + 6);
			if ((U.psw & mcs48::C_FLAG) || (r & 0xF0) > 0x90)
				r = uint8_t(r + 0x60);
			U.psw = uint8_t((U.psw & ~mcs48::C_FLAG) | (r < U.a ? mcs48::C_FLAG : 0));
			U.a = r;
			break;
		}
		case 0x76: mcs48::cond_jump<core>((U.state & I8X41_F1) != 0); break;             // JF1
		case 0xB6: mcs48::cond_jump<core>((U.state & I8X41_F0) != 0); break;             // JF0
		case 0x86: mcs48::cond_jump<core>((U.state & I8X41_OBF) != 0); break;            // JOBF
		case 0xD6: mcs48::cond_jump<core>((U.state & I8X41_IBF) == 0); break;            // JNIBF
		case 0x85: U.psw &= uint8_t(~mcs48::F0_FLAG); U.state &= uint8_t(~I8X41_F0); break;   // CLR F0
		case 0x95: U.psw ^= mcs48::F0_FLAG; U.state ^= I8X41_F0; break;                  // CPL F0
		case 0xA5: U.state &= uint8_t(~I8X41_F1); break;                                 // CLR F1
		case 0xB5: U.state ^= I8X41_F1; break;                                           // CPL F1
		case 0x83: pop(false); break;                                                    // RET
		case 0x93: pop(true); break;                                                     // RETR
		default:
			logerror("i8x41 #%d: illegal opcode at 0x%03x: %02x\n", cpu_getactivecpu(), U.ppc, op);
			break;
	}
}

int i8x41_execute(int cycles)
{
	i8x41_icount = cycles;
	do
	{
		U.ppc = U.pc;
		const uint8_t op = opcode_read8(U.pc);
		U.pc++;
		const int n = cycle_table[op];
		i8x41_icount -= n;
		mcs48::execute<core>(op);

		if (U.enable & EN_COUNTER)
		{
			for (int i = 0; i < n; i++)
			{
				const bool was_high = (U.control & CT_T1) != 0;
				if (io_read_byte_8(I8X41_t1))
					U.control |= CT_T1;
				else
				{
					U.control &= uint8_t(~CT_T1);
					if (was_high && ++U.timer == 0)
						timer_wrapped();
				}
			}
		}
		if (U.enable & EN_TIMER)
		{
			U.prescaler = uint8_t(U.prescaler + n);
			if (U.prescaler > 31)
			{
				U.prescaler -= 32;
				if (++U.timer == 0)
					timer_wrapped();
			}
		}
		if ((U.control & (CT_IBF_PENDING | CT_TIMER_PENDING)) && !(U.control & (CT_IBF_SERVICE | CT_TIMER_SERVICE)))
		{
			if ((U.enable & EN_IBF_IRQ) && (U.control & CT_IBF_PENDING))
			{
				push(U.pc);
				U.control = uint8_t((U.control & ~CT_IBF_PENDING) | CT_IBF_SERVICE);
				i8x41_icount -= 2;
				U.pc = 3;
			}
			if (!(U.control & (CT_IBF_SERVICE | CT_TIMER_SERVICE)) && (U.enable & EN_TIMER_IRQ) && (U.control & CT_TIMER_PENDING))
			{
				push(U.pc);
				U.pc = 7;
				U.control = uint8_t((U.control & ~CT_TIMER_PENDING) | CT_TIMER_SERVICE);
				if (U.enable & EN_TIMER)
					U.prescaler = uint8_t(U.prescaler + 2);
				i8x41_icount -= 2;
			}
		}
	} while (i8x41_icount > 0);
	return cycles - i8x41_icount;
}

void i8x41_init(int index, int, const void *, cpu_irq_callback cb)
{
	memset(&U, 0, sizeof(U));
	U.irq_callback = cb;
	const char *m = "i8x41";
	state_save_register_memory(m, index, "i8x41.ppc", &U.ppc, 2, 1);
	state_save_register_memory(m, index, "i8x41.pc", &U.pc, 2, 1);
	state_save_register_memory(m, index, "i8x41.timer", &U.timer, 1, 1);
	state_save_register_memory(m, index, "i8x41.prescaler", &U.prescaler, 1, 1);
	state_save_register_memory(m, index, "i8x41.subtype", &U.subtype, 2, 1);
	state_save_register_memory(m, index, "i8x41.a", &U.a, 1, 1);
	state_save_register_memory(m, index, "i8x41.psw", &U.psw, 1, 1);
	state_save_register_memory(m, index, "i8x41.state", &U.state, 1, 1);
	state_save_register_memory(m, index, "i8x41.enable", &U.enable, 1, 1);
	state_save_register_memory(m, index, "i8x41.control", &U.control, 1, 1);
	state_save_register_memory(m, index, "i8x41.dbbi", &U.dbbi, 1, 1);
	state_save_register_memory(m, index, "i8x41.dbbo", &U.dbbo, 1, 1);
	state_save_register_memory(m, index, "i8x41.p1", &U.p1, 1, 1);
	state_save_register_memory(m, index, "i8x41.p2", &U.p2, 1, 1);
	state_save_register_memory(m, index, "i8x41.p2_hs", &U.p2_hs, 1, 1);
}

void i8x41_reset()
{
	const cpu_irq_callback cb = U.irq_callback;
	memset(&U, 0, sizeof(U));
	U.irq_callback = cb;
	U.subtype = 8041;
	U.enable = EN_IBF_IRQ | EN_TIMER_IRQ;
	U.dbbi = U.dbbo = 0xFF;
	U.p1 = U.p2 = U.p2_hs = 0xFF;
	// the registers live in the CPU's own region at 0x800: it must reach that far
	const int cpunum = cpu_getactivecpu();
	const int region = REGION_CPU1 + cpunum;
	uint8_t *base = memory_region_base(region);
	if (base == nullptr || memory_region_length(region) < MIN_REGION)
		fatalerror("i8x41 #%d: its memory region must hold the internal RAM at 0x800-0x%03X\n", cpunum, MIN_REGION - 1);
	U.ram = base;
}

void i8x41_exit() {}

void i8x41_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &U, sizeof(U));
}

void i8x41_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&U, src, sizeof(U));
}

void i8x41_set_info(uint32_t state, cpu_info_value *info)
{
	const uint8_t v = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + I8X41_PC: U.pc = uint16_t(info->i) & 0x7FF; break;
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + I8X41_SP: U.psw = uint8_t((U.psw & 0xF8) | (v & 7)); break;
		case CPUINFO_INT_REGISTER + I8X41_PSW: U.psw = v; break;
		case CPUINFO_INT_REGISTER + I8X41_T: U.timer = v; break;
		case CPUINFO_INT_REGISTER + I8X41_DATA: host_write(v, false); break;
		case CPUINFO_INT_REGISTER + I8X41_DATA_DASM:
		case CPUINFO_INT_REGISTER + I8X41_CMND_DASM:
			U.dbbi = v;
			if (U.subtype == 8041)
				U.dbbo = v;
			break;
		case CPUINFO_INT_REGISTER + I8X41_CMND: host_write(v, true); break;
		case CPUINFO_INT_REGISTER + I8X41_STAT:
			logerror("i8x41 #%d:%03x  Setting STAT DBBI to %02x\n", cpu_getactivecpu(), U.pc, v);
			U.state = v;
			break;
		case CPUINFO_INT_REGISTER + I8X41_A: U.a = v; break;
		case CPUINFO_INT_REGISTER + I8X41_R0: case CPUINFO_INT_REGISTER + I8X41_R1:
		case CPUINFO_INT_REGISTER + I8X41_R2: case CPUINFO_INT_REGISTER + I8X41_R3:
		case CPUINFO_INT_REGISTER + I8X41_R4: case CPUINFO_INT_REGISTER + I8X41_R5:
		case CPUINFO_INT_REGISTER + I8X41_R6: case CPUINFO_INT_REGISTER + I8X41_R7:
			core::set_reg(int(state - (CPUINFO_INT_REGISTER + I8X41_R0)), v);
			break;
		case CPUINFO_INT_INPUT_STATE + 0:
			if (uint32_t(info->i))
			{
				U.state |= I8X41_IBF;
				if (U.enable & EN_IBF_IRQ)
					U.control |= CT_IBF_PENDING;
			}
			else
				U.state &= uint8_t(~I8X41_IBF);
			break;
		case CPUINFO_INT_INPUT_STATE + 1:
			if (uint32_t(info->i))
				U.control |= CT_T1;
			else
			{
				if ((U.control & CT_T1) && (U.enable & EN_COUNTER))
				{
					if (++U.timer == 0)
						U.control |= CT_TFLAG | CT_TIMER_PENDING;
				}
				U.control &= uint8_t(~CT_T1);
			}
			break;
		default: break;
	}
}

}   // anonymous namespace

void i8x41_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(i8x41_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 15; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 2; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = U.psw & 7; break;
		case CPUINFO_INT_PC: info->i = U.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = U.ppc; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = (U.state & I8X41_IBF) ? 1 : 0; break;
		case CPUINFO_INT_INPUT_STATE + 1: info->i = (U.control & CT_T1) ? 1 : 0; break;
		case CPUINFO_INT_REGISTER + I8X41_PC: info->i = U.pc; break;
		case CPUINFO_INT_REGISTER + I8X41_SP: info->i = U.psw & 7; break;
		case CPUINFO_INT_REGISTER + I8X41_PSW: info->i = U.psw; break;
		case CPUINFO_INT_REGISTER + I8X41_T: info->i = U.timer; break;
		case CPUINFO_INT_REGISTER + I8X41_DATA: info->i = host_read_data(); break;
		case CPUINFO_INT_REGISTER + I8X41_DATA_DASM: info->i = U.dbbo; break;
		case CPUINFO_INT_REGISTER + I8X41_STAT:
			logerror("i8x41 #%d:%03x  Reading STAT %02x\n", cpu_getactivecpu(), U.pc, U.state);
			info->i = U.state;
			break;
		case CPUINFO_INT_REGISTER + I8X41_A: info->i = U.a; break;
		case CPUINFO_INT_REGISTER + I8X41_R0: case CPUINFO_INT_REGISTER + I8X41_R1:
		case CPUINFO_INT_REGISTER + I8X41_R2: case CPUINFO_INT_REGISTER + I8X41_R3:
		case CPUINFO_INT_REGISTER + I8X41_R4: case CPUINFO_INT_REGISTER + I8X41_R5:
		case CPUINFO_INT_REGISTER + I8X41_R6: case CPUINFO_INT_REGISTER + I8X41_R7:
			info->i = core::reg(int(state - (CPUINFO_INT_REGISTER + I8X41_R0)));
			break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(i8x41_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(i8x41_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(i8x41_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(i8x41_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(i8x41_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(i8x41_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(i8x41_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &i8x41_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("I8X41"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Intel 8x41"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("0.3"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/i8x41/i8x41.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s)
			{
				static const char names[] = "CA0B?sss";
				for (int i = 0; i < 8; i++)
					info->s[i] = (U.psw & (0x80 >> i)) ? names[i] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + I8X41_PC: cpuinfo_set_text(info, "PC:%04X", U.pc); break;
		case CPUINFO_STR_REGISTER + I8X41_SP: cpuinfo_set_text(info, "S:%X", U.psw & 7); break;
		case CPUINFO_STR_REGISTER + I8X41_PSW: cpuinfo_set_text(info, "PSW:%02X", U.psw); break;
		case CPUINFO_STR_REGISTER + I8X41_T:
			if (info->s)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "T:%02X.%02X", U.timer, U.prescaler & 0x1F);
			break;
		case CPUINFO_STR_REGISTER + I8X41_DATA_DASM: cpuinfo_set_text(info, "DBBI:%02X", U.dbbi); break;
		case CPUINFO_STR_REGISTER + I8X41_CMND_DASM: cpuinfo_set_text(info, "DBBO:%02X", U.dbbo); break;
		case CPUINFO_STR_REGISTER + I8X41_STAT: cpuinfo_set_text(info, "STAT:%02X", U.state); break;
		case CPUINFO_STR_REGISTER + I8X41_P1: cpuinfo_set_text(info, "P1:%02X", U.p1); break;
		case CPUINFO_STR_REGISTER + I8X41_P2: cpuinfo_set_text(info, "P2:%02X", U.p2); break;
		case CPUINFO_STR_REGISTER + I8X41_A: cpuinfo_set_text(info, "A:%02X", U.a); break;
		case CPUINFO_STR_REGISTER + I8X41_R0: case CPUINFO_STR_REGISTER + I8X41_R1:
		case CPUINFO_STR_REGISTER + I8X41_R2: case CPUINFO_STR_REGISTER + I8X41_R3:
		case CPUINFO_STR_REGISTER + I8X41_R4: case CPUINFO_STR_REGISTER + I8X41_R5:
		case CPUINFO_STR_REGISTER + I8X41_R6: case CPUINFO_STR_REGISTER + I8X41_R7:
			if (info->s)
			{
				const int n = int(state - (CPUINFO_STR_REGISTER + I8X41_R0));
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "R%d:%02X", n, core::reg(n));
			}
			break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_I8X41, i8x41_get_info);
