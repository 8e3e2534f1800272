// Zilog Z80 CPU core.
//
// One live context in module storage; the CPU interface copies contexts in and out
// when it switches between Z80s. Unprefixed opcodes are decoded by one switch inside
// the execution loop, generated from a single per-opcode definition; the CB, ED,
// DD/FD and DD CB/FD CB groups go through tables of handlers generated the same way.
// All 8-bit flag results come from lookup tables.
#include "z80.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kivo.h"
#include "memory.h"
#include "state.h"

/***************************************************************************
    MODULE STATE
***************************************************************************/

static z80_regs Z80;

int32_t z80_icount;
uint32_t z80_ea;
const uint8_t *z80_cycle_tables[Z80_TABLE_COUNT];

uint8_t z80_flags_sz[256];
uint8_t z80_flags_sz_bit[256];
uint8_t z80_flags_szp[256];
uint8_t z80_flags_inc[256];
uint8_t z80_flags_dec[256];
uint8_t *z80_flags_add;
uint8_t *z80_flags_sub;

typedef void (*z80_handler)();

#define Z80_INLINE inline __attribute__((always_inline))
// The loop and the handlers take the memory system's inline fast paths into their own
// bodies (the compiler would otherwise call them out of line).
#define Z80_FLATTEN __attribute__((flatten))

// Register views of the live context.
#define rPC Z80.pc.w.l
#define rSP Z80.sp.w.l
#define rAF Z80.af.w.l
#define rBC Z80.bc.w.l
#define rDE Z80.de.w.l
#define rHL Z80.hl.w.l
#define rA Z80.af.b.h
#define rF Z80.af.b.l
#define rB Z80.bc.b.h
#define rC Z80.bc.b.l
#define rD Z80.de.b.h
#define rE Z80.de.b.l
#define rH Z80.hl.b.h
#define rL Z80.hl.b.l

constexpr uint8_t SF = Z80_SF, ZF = Z80_ZF, YF = Z80_YF, HF = Z80_HF, XF = Z80_XF, VF = Z80_VF, NF = Z80_NF, CF = Z80_CF;

/***************************************************************************
    MEMORY ACCESS
***************************************************************************/

// Instruction bytes come from the opcode window; an address outside it is read
// through the program-space accessors instead of through a stale pointer.
static Z80_INLINE uint8_t z80_fetch_opcode()
{
	const uint16_t pc = rPC;
	rPC = pc + 1;
	if (pc >= opcode_window_start && pc <= opcode_window_end) [[likely]]
		return opcode_fetch_base[pc & opcode_fetch_mask];
	return opcode_read8_refreshed(pc);
}

static Z80_INLINE uint8_t z80_read_arg(uint16_t pc)
{
	if (pc >= opcode_window_start && pc <= opcode_window_end) [[likely]]
		return operand_fetch_base[pc & opcode_fetch_mask];
	return operand_read8_refreshed(pc);
}

static Z80_INLINE uint8_t z80_fetch_arg()
{
	const uint16_t pc = rPC;
	rPC = pc + 1;
	return z80_read_arg(pc);
}

static Z80_INLINE uint16_t z80_fetch_arg16()
{
	const uint16_t pc = rPC;
	rPC = pc + 2;
	const uint8_t lo = z80_read_arg(pc);
	return lo | (z80_read_arg(uint16_t(pc + 1)) << 8);
}

static Z80_INLINE uint8_t z80_read_byte(uint32_t address) { return program_read_byte_8(address); }
static Z80_INLINE void z80_write_byte(uint32_t address, uint8_t data) { program_write_byte_8(address, data); }

static Z80_INLINE uint16_t z80_read_word(uint32_t address)
{
	const uint8_t lo = z80_read_byte(address);
	return lo | (z80_read_byte((address + 1) & 0xffff) << 8);
}

static Z80_INLINE void z80_write_word(uint32_t address, uint16_t data)
{
	z80_write_byte(address, data & 0xff);
	z80_write_byte((address + 1) & 0xffff, data >> 8);
}

static Z80_INLINE void z80_push(uint16_t data)
{
	rSP -= 2;
	z80_write_word(rSP, data);
}

static Z80_INLINE uint16_t z80_pop()
{
	const uint16_t data = z80_read_word(rSP);
	rSP += 2;
	return data;
}

static Z80_INLINE uint8_t z80_in(uint16_t port) { return io_read_byte_8(port); }
static Z80_INLINE void z80_out(uint16_t port, uint8_t data) { io_write_byte_8(port, data); }

// PC may have left the current memory block: re-select the opcode window.
static Z80_INLINE void change_pc() { memory_set_opbase(Z80.pc.d); }

/***************************************************************************
    CYCLE SKIPPING
***************************************************************************/

// The CPU sits on HALT: consume the rest of the budget in whole 4-cycle steps.
static void z80_skip_halt_cycles(int32_t cycles)
{
	if (cycles > 0)
	{
		const int64_t n = (int64_t(cycles) + 3) / 4;
		Z80.r += uint8_t(n);
		z80_icount = int32_t(z80_icount - 4 * n);
	}
}

// n further passes through an idle loop of `opcodes` instructions costing `sum` cycles;
// the remainder stays in the budget. A replaced cycle table with a zero sum skips nothing.
static void z80_skip_loop_cycles(int32_t cycles, int opcodes, int32_t sum)
{
	if (cycles > 0 && sum > 0)
	{
		const int32_t n = cycles / sum;
		Z80.r += uint8_t(n * opcodes);
		z80_icount -= n * sum;
	}
}

// After JR e or JP nn from `old` (the opcode's address): a jump to itself, or back onto
// a NOP/EI or an LD SP,nn just before it, is an idle loop.
static void z80_check_idle_loop(uint32_t old, uint8_t opcode)
{
	if (Z80.irq_state)
		return;
	const uint8_t *t0 = z80_cycle_tables[Z80_TABLE_op];
	const uint32_t target = Z80.pc.d;
	if (target == old)
		z80_skip_loop_cycles(z80_icount, 1, t0[opcode]);
	else if (target == old - 1)
	{
		const uint8_t op = opcode_read8(target);
		if (op == 0x00 || op == 0xfb)
			z80_skip_loop_cycles(z80_icount - t0[0x00], 2, t0[0x00] + t0[opcode]);
	}
	else if (target == old - 3)
	{
		if (opcode_read8(target) == 0x31)
			z80_skip_loop_cycles(z80_icount - t0[0x31], 2, t0[0x31] + t0[opcode]);
	}
}

/***************************************************************************
    THE INSTRUCTION SET
***************************************************************************/

#define ZCTX Z80
#define ZICOUNT z80_icount
#define ZEA z80_ea
#define ZCYCLES z80_cycle_tables
#define ZFLAGS_sz z80_flags_sz
#define ZFLAGS_sz_bit z80_flags_sz_bit
#define ZFLAGS_szp z80_flags_szp
#define ZFLAGS_inc z80_flags_inc
#define ZFLAGS_dec z80_flags_dec
#define ZFLAGS_add z80_flags_add
#define ZFLAGS_sub z80_flags_sub
#define ZLOG_NAME "Z80"

static Z80_INLINE uint8_t z80_peek_opcode(uint16_t address) { return opcode_read8(address); }

// HALT: stay on the opcode; with the line clear, burn the budget at once.
static Z80_INLINE void z80_halt()
{
	Z80.halt = 1;
	if (!Z80.irq_state)
		z80_skip_halt_cycles(z80_icount);
}

// The Z80 defines no ED opcodes beyond the shared set.
static constexpr bool zops_ed_own(int) { return false; }
template<int OP> static void zops_ed_own_op() {}
constexpr bool zops_reti_restores_iff = true;
constexpr uint8_t zops_adc16_flags = SF | YF | XF;

constexpr bool zops_cp_yx_from_result = false;
constexpr bool zops_rrca_yx_from_old = false;
constexpr uint8_t zops_add16_flags = YF | XF;

#include "z80ops.h"

/***************************************************************************
    EXECUTION LOOP AND INTERRUPTS
***************************************************************************/

static Z80_FLATTEN void z80_take_interrupt()
{
	Z80.prvpc.d = ~0u;
	if (Z80.halt)
	{
		Z80.halt = 0;
		rPC++;
	}
	Z80.iff1 = Z80.iff2 = 0;

	// the acknowledged device sees the CPU with interrupts disabled, before the push
	const uint32_t vector = (Z80.daisy != nullptr) ? z80daisy_call_ack_device(Z80.daisy) : Z80.irq_callback(0);
	const uint8_t *t0 = z80_cycle_tables[Z80_TABLE_op];
	const uint8_t *tex = z80_cycle_tables[Z80_TABLE_ex];

	if (Z80.im == 2)
	{
		const uint32_t address = (Z80.i << 8) | (vector & 0xff);
		z80_push(rPC);
		rPC = z80_read_word(address);
		z80_icount -= t0[0xcd];
	}
	else if (Z80.im == 1)
	{
		z80_push(rPC);
		Z80.pc.d = 0x0038;
		z80_icount -= t0[0xff] + tex[0xff];
	}
	else
	{
		// mode 0: the instruction on the bus is a JP, a CALL or (any other byte) an RST
		switch ((vector >> 16) & 0xff)
		{
			case 0xc3:
				Z80.pc.d = vector & 0xffff;
				z80_icount -= t0[0xc3] + tex[0xff];
				break;
			case 0xcd:
				z80_push(rPC);
				Z80.pc.d = vector & 0xffff;
				z80_icount -= t0[0xcd] + tex[0xff];
				break;
			default:
			{
				const uint8_t rst = 0xc7 | (vector & 0x38);
				z80_push(rPC);
				Z80.pc.d = vector & 0x38;
				z80_icount -= t0[rst] + tex[rst];
				break;
			}
		}
	}
	change_pc();
}

static void z80_take_nmi()
{
	Z80.prvpc.d = ~0u;
	if (Z80.halt)
	{
		Z80.halt = 0;
		rPC++;
	}
	Z80.iff1 = 0;
	z80_push(rPC);
	Z80.pc.d = 0x0066;
	change_pc();
	Z80.nmi_pending = 0;
	z80_icount -= 11;
}

#define Z80_CASE(n) case (n): unprefixed<(n)>(); break;
#define Z80_CASE4(n) Z80_CASE(n) Z80_CASE((n) + 1) Z80_CASE((n) + 2) Z80_CASE((n) + 3)
#define Z80_CASE16(n) Z80_CASE4(n) Z80_CASE4((n) + 4) Z80_CASE4((n) + 8) Z80_CASE4((n) + 12)

static Z80_FLATTEN int z80_execute(int cycles)
{
	z80_icount = cycles;
	if (Z80.nmi_pending)
		z80_take_nmi();

	do
	{
		const int32_t start = z80_icount;
		if (Z80.irq_state && Z80.iff1 && !Z80.after_ei)
			z80_take_interrupt();

		Z80.r++;
		Z80.after_ei = 0;
		Z80.prvpc.d = Z80.pc.d;
		const uint8_t op = z80_fetch_opcode();
		z80_icount -= z80_cycle_tables[Z80_TABLE_op][op];
		switch (op)
		{
			Z80_CASE16(0x00) Z80_CASE16(0x10) Z80_CASE16(0x20) Z80_CASE16(0x30)
			Z80_CASE16(0x40) Z80_CASE16(0x50) Z80_CASE16(0x60) Z80_CASE16(0x70)
			Z80_CASE16(0x80) Z80_CASE16(0x90) Z80_CASE16(0xa0) Z80_CASE16(0xb0)
			Z80_CASE16(0xc0) Z80_CASE16(0xd0) Z80_CASE16(0xe0) Z80_CASE16(0xf0)
		}

		// a replaced cycle table may price an instruction at 0: every pass costs at
		// least one cycle, so a timeslice always ends
		if (z80_icount == start)
			z80_icount--;
	} while (z80_icount > 0);

	return cycles - z80_icount;
}

/***************************************************************************
    LIFECYCLE
***************************************************************************/

static void z80_build_flag_tables()
{
	if (z80_flags_add == nullptr || z80_flags_sub == nullptr)
	{
		free(z80_flags_add);
		free(z80_flags_sub);
		z80_flags_add = static_cast<uint8_t *>(malloc(2 * 256 * 256));
		z80_flags_sub = static_cast<uint8_t *>(malloc(2 * 256 * 256));
		if (z80_flags_add == nullptr || z80_flags_sub == nullptr)
			fatalerror("Z80: failed to allocate 2 * 128K flags arrays!!!");

		for (int oldval = 0; oldval < 256; oldval++)
			for (int newval = 0; newval < 256; newval++)
			{
				const int base = (newval ? (newval & SF) : ZF) | (newval & (YF | XF));
				uint8_t *add0 = &z80_flags_add[oldval * 256 + newval];
				uint8_t *add1 = add0 + 65536;
				uint8_t *sub0 = &z80_flags_sub[oldval * 256 + newval];
				uint8_t *sub1 = sub0 + 65536;

				// ADD: carry 0
				int val = newval - oldval;
				*add0 = base;
				if ((newval & 0x0f) < (oldval & 0x0f)) *add0 |= HF;
				if (newval < oldval) *add0 |= CF;
				if ((val ^ oldval ^ 0x80) & (val ^ newval) & 0x80) *add0 |= VF;

				// ADC with carry set
				val = newval - oldval - 1;
				*add1 = base;
				if ((newval & 0x0f) <= (oldval & 0x0f)) *add1 |= HF;
				if (newval <= oldval) *add1 |= CF;
				if ((val ^ oldval ^ 0x80) & (val ^ newval) & 0x80) *add1 |= VF;

				// SUB and CP: carry 0
				val = oldval - newval;
				*sub0 = NF | base;
				if ((newval & 0x0f) > (oldval & 0x0f)) *sub0 |= HF;
				if (newval > oldval) *sub0 |= CF;
				if ((val ^ oldval) & (oldval ^ newval) & 0x80) *sub0 |= VF;

				// SBC with carry set
				val = oldval - newval - 1;
				*sub1 = NF | base;
				if ((newval & 0x0f) >= (oldval & 0x0f)) *sub1 |= HF;
				if (newval >= oldval) *sub1 |= CF;
				if ((val ^ oldval) & (oldval ^ newval) & 0x80) *sub1 |= VF;
			}
	}

	for (int v = 0; v < 256; v++)
	{
		int ones = 0;
		for (int b = 0; b < 8; b++)
			ones += (v >> b) & 1;
		z80_flags_sz[v] = v ? (v & (SF | YF | XF)) : ZF;
		z80_flags_sz_bit[v] = v ? (v & (SF | YF | XF)) : (ZF | VF);
		z80_flags_szp[v] = z80_flags_sz[v] | ((ones & 1) ? 0 : VF);
		z80_flags_inc[v] = z80_flags_sz[v] | (v == 0x80 ? VF : 0) | ((v & 0x0f) == 0 ? HF : 0);
		z80_flags_dec[v] = z80_flags_sz[v] | NF | (v == 0x7f ? VF : 0) | ((v & 0x0f) == 0x0f ? HF : 0);
	}
}

static void z80_init(int index, int clock, const void *config, cpu_irq_callback irqcallback)
{
	(void)clock;
	const z80_daisy_entry *daisy = static_cast<const z80_daisy_entry *>(config);

	// a chain entry without its state, acknowledge or RETI function would be called through null
	if (daisy != nullptr)
	{
		const int bad = z80daisy_find_incomplete(daisy);
		if (bad >= 0)
			fatalerror("Z80 #%d: daisy chain entry %d lacks its irq_state, irq_ack or irq_reti function", index, bad);
	}

	z80_cycle_tables[Z80_TABLE_op] = z80_cycles_op;
	z80_cycle_tables[Z80_TABLE_cb] = z80_cycles_cb;
	z80_cycle_tables[Z80_TABLE_ed] = z80_cycles_ed;
	z80_cycle_tables[Z80_TABLE_xy] = z80_cycles_xy;
	z80_cycle_tables[Z80_TABLE_xycb] = z80_cycles_xycb;
	z80_cycle_tables[Z80_TABLE_ex] = z80_cycles_ex;

	z80_build_flag_tables();

	static const struct { const char *name; z80_pair *pair; } pairs[] =
	{
		{ "Z80.prvpc.w.l", &Z80.prvpc }, { "Z80.pc.w.l", &Z80.pc }, { "Z80.sp.w.l", &Z80.sp },
		{ "Z80.af.w.l", &Z80.af }, { "Z80.bc.w.l", &Z80.bc }, { "Z80.de.w.l", &Z80.de },
		{ "Z80.hl.w.l", &Z80.hl }, { "Z80.ix.w.l", &Z80.ix }, { "Z80.iy.w.l", &Z80.iy },
		{ "Z80.af2.w.l", &Z80.af2 }, { "Z80.bc2.w.l", &Z80.bc2 }, { "Z80.de2.w.l", &Z80.de2 },
		{ "Z80.hl2.w.l", &Z80.hl2 }
	};
	static const struct { const char *name; uint8_t *byte; } bytes[] =
	{
		{ "Z80.r", &Z80.r }, { "Z80.r2", &Z80.r2 }, { "Z80.iff1", &Z80.iff1 }, { "Z80.iff2", &Z80.iff2 },
		{ "Z80.halt", &Z80.halt }, { "Z80.im", &Z80.im }, { "Z80.i", &Z80.i },
		{ "Z80.nmi_state", &Z80.nmi_state }, { "Z80.nmi_pending", &Z80.nmi_pending },
		{ "Z80.irq_state", &Z80.irq_state }, { "Z80.after_ei", &Z80.after_ei }
	};
	for (const auto &item : pairs)
		state_save_register_memory("z80", index, item.name, &item.pair->w.l, 2, 1);
	for (const auto &item : bytes)
		state_save_register_memory("z80", index, item.name, item.byte, 1, 1);

	memset(&Z80, 0, sizeof(Z80));
	rF = ZF;
	Z80.daisy = daisy;
	Z80.irq_callback = irqcallback;
	Z80.ix.w.l = 0xffff;
	Z80.iy.w.l = 0xffff;
}

static void z80_reset()
{
	Z80.pc.w.l = 0;
	Z80.i = 0;
	Z80.r = 0;
	Z80.r2 = 0;
	Z80.nmi_state = 0;
	Z80.nmi_pending = 0;
	Z80.irq_state = 0;
	Z80.after_ei = 0;
	if (Z80.daisy != nullptr)
		z80daisy_reset(Z80.daisy);
	change_pc();
}

static void z80_exit()
{
	free(z80_flags_add);
	free(z80_flags_sub);
	z80_flags_add = nullptr;
	z80_flags_sub = nullptr;
}

static void z80_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &Z80, sizeof(Z80));
}

static void z80_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&Z80, src, sizeof(Z80));
	change_pc();
}

/***************************************************************************
    INFO AND SET-INFO
***************************************************************************/

CPU_TYPE_REGISTRATION(CPU_Z80, z80_get_info);

void z80_set_info(uint32_t state, cpu_info_value *info)
{
	const int64_t value = info->i;
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + 0:
			Z80.irq_state = uint8_t(value);
			if (Z80.daisy != nullptr)
				Z80.irq_state = z80daisy_update_irq_state(Z80.daisy);
			break;
		case CPUINFO_INT_INPUT_STATE + 32:
			// only a clear-to-asserted edge requests an NMI
			if (Z80.nmi_state == 0 && uint8_t(value) != 0)
				Z80.nmi_pending = 1;
			Z80.nmi_state = uint8_t(value);
			break;

		case CPUINFO_INT_PC: Z80.pc.w.l = uint16_t(value); change_pc(); break;
		case CPUINFO_INT_REGISTER + Z80_PC: Z80.pc.w.l = uint16_t(value); break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + Z80_SP: Z80.sp.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_A: rA = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_B: rB = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_C: rC = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_D: rD = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_E: rE = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_H: rH = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_L: rL = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_AF: Z80.af.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_BC: Z80.bc.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_DE: Z80.de.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_HL: Z80.hl.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IX: Z80.ix.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IY: Z80.iy.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_AF2: Z80.af2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_BC2: Z80.bc2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_DE2: Z80.de2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_HL2: Z80.hl2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_R: Z80.r = uint8_t(value); Z80.r2 = uint8_t(value) & 0x80; break;
		case CPUINFO_INT_REGISTER + Z80_I: Z80.i = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IM: Z80.im = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IFF1: Z80.iff1 = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IFF2: Z80.iff2 = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_HALT: Z80.halt = uint8_t(value); break;

		default:
			if (state >= CPUINFO_PTR_Z80_CYCLE_TABLE && state <= CPUINFO_PTR_Z80_CYCLE_TABLE_LAST)
				z80_cycle_tables[state - CPUINFO_PTR_Z80_CYCLE_TABLE] = static_cast<const uint8_t *>(info->p);
			break;
	}
}

void z80_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_PTR_Z80_CYCLE_TABLE && state <= CPUINFO_PTR_Z80_CYCLE_TABLE_LAST)
	{
		info->p = const_cast<uint8_t *>(z80_cycle_tables[state - CPUINFO_PTR_Z80_CYCLE_TABLE]);
		return;
	}

	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(z80_regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0xff; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + 0: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + 1: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + 2: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 0: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 1: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 2: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + 0:
		case CPUINFO_INT_ADDRBUS_SHIFT + 1:
		case CPUINFO_INT_ADDRBUS_SHIFT + 2: info->i = 0; break;

		case CPUINFO_INT_SP: info->i = Z80.sp.d; break;
		case CPUINFO_INT_PC: info->i = Z80.pc.d; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = Z80.prvpc.w.l; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = Z80.irq_state; break;
		case CPUINFO_INT_INPUT_STATE + 32: info->i = Z80.nmi_state; break;

		case CPUINFO_INT_REGISTER + Z80_PC: info->i = Z80.pc.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_SP: info->i = Z80.sp.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_A: info->i = rA; break;
		case CPUINFO_INT_REGISTER + Z80_B: info->i = rB; break;
		case CPUINFO_INT_REGISTER + Z80_C: info->i = rC; break;
		case CPUINFO_INT_REGISTER + Z80_D: info->i = rD; break;
		case CPUINFO_INT_REGISTER + Z80_E: info->i = rE; break;
		case CPUINFO_INT_REGISTER + Z80_H: info->i = rH; break;
		case CPUINFO_INT_REGISTER + Z80_L: info->i = rL; break;
		case CPUINFO_INT_REGISTER + Z80_AF: info->i = Z80.af.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_BC: info->i = Z80.bc.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_DE: info->i = Z80.de.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_HL: info->i = Z80.hl.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_IX: info->i = Z80.ix.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_IY: info->i = Z80.iy.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_AF2: info->i = Z80.af2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_BC2: info->i = Z80.bc2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_DE2: info->i = Z80.de2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_HL2: info->i = Z80.hl2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_R: info->i = (Z80.r & 0x7f) | (Z80.r2 & 0x80); break;
		case CPUINFO_INT_REGISTER + Z80_I: info->i = Z80.i; break;
		case CPUINFO_INT_REGISTER + Z80_IM: info->i = Z80.im; break;
		case CPUINFO_INT_REGISTER + Z80_IFF1: info->i = Z80.iff1; break;
		case CPUINFO_INT_REGISTER + Z80_IFF2: info->i = Z80.iff2; break;
		case CPUINFO_INT_REGISTER + Z80_HALT: info->i = Z80.halt; break;

		case CPUINFO_PTR_SET_INFO: info->f = reinterpret_cast<genf *>(z80_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = reinterpret_cast<genf *>(z80_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = reinterpret_cast<genf *>(z80_set_context); break;
		case CPUINFO_PTR_INIT: info->f = reinterpret_cast<genf *>(z80_init); break;
		case CPUINFO_PTR_RESET: info->f = reinterpret_cast<genf *>(z80_reset); break;
		case CPUINFO_PTR_EXIT: info->f = reinterpret_cast<genf *>(z80_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = reinterpret_cast<genf *>(z80_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &z80_icount; break;

		case CPUINFO_STR_NAME: strcpy(info->s, "Z80"); break;
		case CPUINFO_STR_CORE_FAMILY: strcpy(info->s, "Zilog Z80"); break;
		case CPUINFO_STR_CORE_VERSION: strcpy(info->s, "3.7"); break;
		case CPUINFO_STR_CORE_FILE: strcpy(info->s, "src/emu/cpu/z80/z80.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: strcpy(info->s, "Z80 core of the kivo project"); break;
		case CPUINFO_STR_FLAGS:
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c%c%c%c%c%c%c%c",
			         (rF & SF) ? 'S' : '.', (rF & ZF) ? 'Z' : '.', (rF & YF) ? '5' : '.', (rF & HF) ? 'H' : '.',
			         (rF & XF) ? '3' : '.', (rF & VF) ? 'P' : '.', (rF & NF) ? 'N' : '.', (rF & CF) ? 'C' : '.');
			break;

		case CPUINFO_STR_REGISTER + Z80_PC: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "PC:%04X", Z80.pc.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_SP: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "SP:%04X", Z80.sp.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_A: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~A:%02X", rA); break;
		case CPUINFO_STR_REGISTER + Z80_B: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~B:%02X", rB); break;
		case CPUINFO_STR_REGISTER + Z80_C: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~C:%02X", rC); break;
		case CPUINFO_STR_REGISTER + Z80_D: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~D:%02X", rD); break;
		case CPUINFO_STR_REGISTER + Z80_E: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~E:%02X", rE); break;
		case CPUINFO_STR_REGISTER + Z80_H: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~H:%02X", rH); break;
		case CPUINFO_STR_REGISTER + Z80_L: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~L:%02X", rL); break;
		case CPUINFO_STR_REGISTER + Z80_AF: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "AF:%04X", Z80.af.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_BC: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "BC:%04X", Z80.bc.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_DE: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "DE:%04X", Z80.de.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_HL: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "HL:%04X", Z80.hl.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_IX: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IX:%04X", Z80.ix.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_IY: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IY:%04X", Z80.iy.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_AF2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "AF2:%04X", Z80.af2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_BC2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "BC2:%04X", Z80.bc2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_DE2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "DE2:%04X", Z80.de2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_HL2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "HL2:%04X", Z80.hl2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_R: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "R:%02X", (Z80.r & 0x7f) | (Z80.r2 & 0x80)); break;
		case CPUINFO_STR_REGISTER + Z80_I: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "I:%02X", Z80.i); break;
		case CPUINFO_STR_REGISTER + Z80_IM: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IM:%X", Z80.im); break;
		case CPUINFO_STR_REGISTER + Z80_IFF1: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IFF1:%X", Z80.iff1); break;
		case CPUINFO_STR_REGISTER + Z80_IFF2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IFF2:%X", Z80.iff2); break;
		case CPUINFO_STR_REGISTER + Z80_HALT: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "HALT:%X", Z80.halt); break;
	}
}
