// Zilog Z180 CPU core.
//
// The Z80 instruction set comes from the Z80 core's shared definition (z80ops.h),
// instantiated here with the Z180's accessors: every logical address goes through the
// MMU page table, port accesses can reach the on-chip registers, and the ED space
// gains the Z180 additions. The execute loop, interrupt acceptance, the reload timers
// and the DMA channels are the Z180's own.
#include "z180.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "kivo.h"
#include "memory.h"
#include "state.h"

/***************************************************************************
    MODULE STATE
***************************************************************************/

static z180_context Z180;

int32_t z180_icount;
static uint32_t z180_ea;
static const uint8_t *z180_cycle_tables[6] =
{
	z180_cycles_op, z180_cycles_cb, z180_cycles_ed, z180_cycles_xy, z180_cycles_xycb, z180_cycles_ex
};

uint8_t z180_sz_table[256], z180_sz_bit_table[256], z180_szp_table[256];
uint8_t z180_inc_flag_table[256], z180_dec_flag_table[256];
// The two large tables are built once per process into static storage: nothing to
// allocate per run, and no pointer left dangling when a run's memory is freed.
static uint8_t z180_add_flags_storage[2 * 256 * 256], z180_subtract_flags_storage[2 * 256 * 256];
uint8_t *z180_add_flag_table, *z180_subtract_flag_table;

// Timer reference of the current execute call: the count of z180_icount at which the
// next 20-cycle timer step falls due.
static int32_t z180_timer_reference;

typedef void (*z80_handler)();

#define Z80_INLINE inline __attribute__((always_inline))
#define Z80_FLATTEN __attribute__((flatten))

#define rPC Z180.pc.w.l
#define rSP Z180.sp.w.l
#define rAF Z180.af.w.l
#define rBC Z180.bc.w.l
#define rDE Z180.de.w.l
#define rHL Z180.hl.w.l
#define rA Z180.af.b.h
#define rF Z180.af.b.l
#define rB Z180.bc.b.h
#define rC Z180.bc.b.l
#define rD Z180.de.b.h
#define rE Z180.de.b.l
#define rH Z180.hl.b.h
#define rL Z180.hl.b.l

constexpr uint8_t SF = Z80_SF, ZF = Z80_ZF, YF = Z80_YF, HF = Z80_HF, XF = Z80_XF, VF = Z80_VF, NF = Z80_NF, CF = Z80_CF;

static void z180_take_interrupt(int source);

/***************************************************************************
    MMU AND MEMORY ACCESS
***************************************************************************/

// Logical 16-bit address to physical 20-bit address.
static Z80_INLINE uint32_t z180_translate_address(uint32_t logical)
{
	return (Z180.mmu_base[(logical >> 12) & 15] | (logical & 0xfff)) & 0xfffff;
}

static void z180_mmu_remap()
{
	const unsigned ba = Z180.io_reg[Z180_CBAR] & 0x0f, ca = Z180.io_reg[Z180_CBAR] >> 4;
	for (unsigned page = 0; page < 16; page++)
	{
		uint32_t base = page;
		if (page >= ba)
			base += (page < ca) ? Z180.io_reg[Z180_BBR] : Z180.io_reg[Z180_CBR];
		Z180.mmu_base[page] = base << 12;
	}
}

static Z80_INLINE void z180_mmu_set_opbase() { memory_set_opbase(z180_translate_address(Z180.pc.w.l)); }
static Z80_INLINE void change_pc() { z180_mmu_set_opbase(); }

// Instruction bytes come from the opcode window at the translated address; an address
// outside the window (a remap or the end of a block) is read through the accessors.
static Z80_INLINE uint8_t z80_peek_opcode(uint16_t logical) { return opcode_read8(z180_translate_address(logical)); }

static Z80_INLINE uint8_t z80_fetch_opcode()
{
	const uint16_t pc = rPC;
	rPC = pc + 1;
	const uint32_t a = z180_translate_address(pc);
	if (a >= opcode_window_start && a <= opcode_window_end) [[likely]]
		return opcode_fetch_base[a & opcode_fetch_mask];
	return opcode_read8_refreshed(a);
}

static Z80_INLINE uint8_t z80_read_arg(uint16_t pc)
{
	const uint32_t a = z180_translate_address(pc);
	if (a >= opcode_window_start && a <= opcode_window_end) [[likely]]
		return operand_fetch_base[a & opcode_fetch_mask];
	return operand_read8_refreshed(a);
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

static Z80_INLINE uint8_t z80_read_byte(uint32_t address) { return program_read_byte_8(z180_translate_address(address)); }
static Z80_INLINE void z80_write_byte(uint32_t address, uint8_t data) { program_write_byte_8(z180_translate_address(address), data); }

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

/***************************************************************************
    ON-CHIP REGISTERS
***************************************************************************/

// A read of TCR or of a timer's counter toggles its pending flag; the second read
// clears the timer's interrupt flag.
static void z180_tif_flip(int t)
{
	if (Z180.tif_read_pending[t])
	{
		Z180.tif_read_pending[t] = 0;
		Z180.tif[t] = 0;
	}
	else
		Z180.tif_read_pending[t] = 1;
}

// The register number of an on-chip access, or above 0x3F when the port is external.
static uint32_t z180_io_register(uint32_t port)
{
	const uint32_t base = Z180.io_reg[Z180_IOCR] & 0xc0;
	return ((port & base) == base) ? port - base : port;
}

static uint8_t z180_io_read(uint32_t port)
{
	const uint8_t ext = io_read_byte_8(port);
	const uint32_t n = z180_io_register(port);
	if (n > 0x3f)
		return ext;
	uint8_t *reg = Z180.io_reg;
	switch (n)
	{
		case Z180_STAT0: return reg[n] | 0x02;
		case Z180_TMDR0L:
		case Z180_TMDR1L:
		{
			const int t = n == Z180_TMDR1L;
			if (!(reg[Z180_TCR] & (1 << t)))
			{
				Z180.tmdr_high_latch[t] = Z180.tmdr_count[t] >> 8;
				Z180.tmdr_high_latched |= 1 << t;
			}
			z180_tif_flip(t);
			return Z180.tmdr_count[t] & 0xff;
		}
		case Z180_TMDR0H:
		case Z180_TMDR1H:
		{
			const int t = n == Z180_TMDR1H;
			uint8_t v;
			if (Z180.tmdr_high_latched & (1 << t))
			{
				v = Z180.tmdr_high_latch[t];
				Z180.tmdr_high_latched &= ~(1 << t);
			}
			else
				v = Z180.tmdr_count[t] >> 8;
			z180_tif_flip(t);
			return v;
		}
		case Z180_TCR:
		{
			const uint8_t v = reg[n] | (Z180.tif[0] << 6) | (Z180.tif[1] << 7);
			z180_tif_flip(0);
			z180_tif_flip(1);
			return v;
		}
		case Z180_CMR: return reg[n] & 0x80;
		case Z180_SAR0B: case Z180_DAR0B: case Z180_MAR1B: case Z180_IAR1B: return reg[n] & 0x0f;
		case Z180_DSTAT: return reg[n] & 0xfd;
		case Z180_DMODE: return reg[n] & 0x3e;
		case Z180_IL: return reg[n] & 0xe0;
		case Z180_ITC: return reg[n] & 0xc7;
		case Z180_RCR: return reg[n] & 0xc3;
		default: return reg[n];
	}
}

// Bits a port write takes from the data (the rest are kept); 0xff stores the byte.
static constexpr std::array<uint8_t, 64> z180_write_masks = []
{
	std::array<uint8_t, 64> m {};
	for (auto &v : m)
		v = 0xff;
	m[Z180_STAT0] = 0x09; m[Z180_STAT1] = 0x0d; m[Z180_CNTR] = 0x7f; m[Z180_TCR] = 0x3f;
	m[Z180_ASEXT0] = 0xfd; m[Z180_ASEXT1] = 0xfd; m[Z180_CMR] = 0x80;
	m[Z180_SAR0B] = 0x0f; m[Z180_DAR0B] = 0x0f; m[Z180_MAR1B] = 0x0f; m[Z180_IAR1B] = 0x0f;
	m[Z180_DMODE] = 0x3e; m[Z180_IL] = 0xe0; m[Z180_ITC] = 0x87; m[Z180_RCR] = 0xc3;
	return m;
}();

static void z180_io_write(uint32_t port, uint8_t data)
{
	io_write_byte_8(port, data);
	const uint32_t n = z180_io_register(port);
	if (n > 0x3f)
		return;
	uint8_t &reg = Z180.io_reg[n];
	if (n == Z180_DSTAT)
	{
		reg = (data & 0xcc) | (reg & 0x33);
		if ((data & 0xa0) == 0x80 || (data & 0x50) == 0x40)
			reg |= 0x01;
		return;
	}
	const uint8_t mask = z180_write_masks[n];
	reg = (data & mask) | (reg & ~mask);
	switch (n)
	{
		case Z180_TMDR0L: case Z180_TMDR1L:
		{
			const int t = n == Z180_TMDR1L;
			Z180.tmdr_count[t] = (Z180.tmdr_count[t] & 0xff00) | data;
			break;
		}
		case Z180_TMDR0H: case Z180_TMDR1H:
		{
			const int t = n == Z180_TMDR1H;
			Z180.tmdr_count[t] = (Z180.tmdr_count[t] & 0x00ff) | (data << 8);
			break;
		}
		case Z180_CBR: case Z180_BBR: case Z180_CBAR:
			z180_mmu_remap();
			break;
	}
}

// A port of an I/O instruction: the on-chip block when bits 15-6 match IOCR's.
static uint8_t z80_in(uint32_t port)
{
	if (((port ^ Z180.io_reg[Z180_IOCR]) & 0xffc0) == 0)
		return z180_io_read(port);
	return io_read_byte_8(port);
}

static void z80_out(uint32_t port, uint8_t data)
{
	if (((port ^ Z180.io_reg[Z180_IOCR]) & 0xffc0) == 0)
		z180_io_write(port, data);
	else
		io_write_byte_8(port, data);
}

/***************************************************************************
    HALT, SLEEP AND IDLE LOOPS
***************************************************************************/

// HALT (PC already back on the opcode): burn the budget in 3-cycle steps.
static void z80_halt()
{
	Z180.halt = 1;
	const int32_t c = z180_icount;
	if (c > 0)
	{
		const int32_t k = (c + 2) / 3;
		z180_icount = c - 3 * k;
		Z180.r += uint8_t(k);
	}
}

// After JR e (old is the opcode's address): a jump to itself, or back onto a NOP/EI or
// an LD SP,nn just before it, uses up the slice in whole passes. JP nn has no shortcut.
static void z80_check_idle_loop(uint32_t old, uint8_t opcode)
{
	if (opcode != 0x18)
		return;
	const uint8_t *t = z180_cycle_tables[0];
	const int32_t c = z180_icount;
	const uint32_t o = old + 1;
	const uint32_t target = rPC;
	const int32_t t18 = t[0x18];
	if (target == o - 1)
	{
		if (c > 0 && t18 > 0)
		{
			const int32_t k = c / t18;
			z180_icount = c - k * t18;
			Z180.r += uint8_t(k);
		}
		return;
	}
	int32_t t0;
	if (o >= 2 && target == o - 2)
	{
		const uint8_t p = z80_peek_opcode(target);
		if (p != 0x00 && p != 0xfb)
			return;
		t0 = t[0x00];
	}
	else if (o >= 4 && target == o - 4)
	{
		if (z80_peek_opcode(target) != 0x31)
			return;
		t0 = t[0x31];
	}
	else
		return;
	const int32_t tt = t0 + t18;
	if (c - t0 > 0 && tt > 0)
	{
		const int32_t k = (c - t0) / tt;
		z180_icount = c - k * tt;
		Z180.r += uint8_t(2 * k);
	}
}

/***************************************************************************
    THE INSTRUCTION SET
***************************************************************************/

#define ZCTX Z180
#define ZICOUNT z180_icount
#define ZEA z180_ea
#define ZCYCLES z180_cycle_tables
#define ZFLAGS_sz z180_sz_table
#define ZFLAGS_sz_bit z180_sz_bit_table
#define ZFLAGS_szp z180_szp_table
#define ZFLAGS_inc z180_inc_flag_table
#define ZFLAGS_dec z180_dec_flag_table
#define ZFLAGS_add z180_add_flag_table
#define ZFLAGS_sub z180_subtract_flag_table
#define ZLOG_NAME "Z180"

// The ED opcodes the Z180 defines itself or leaves undefined where the Z80 has one:
// IN0, OUT0, TST in rows 0-3; MLT, TST n, TSTIO, SLP; OTIM to OTDMR; and the Z80's
// duplicate NEG/IM entries that the Z180 drops.
static constexpr bool zops_ed_own(int op)
{
	if (op < 0x40)
		return true;
	if (op >= 0x80 && op < 0xa0)
		return true;
	switch (op)
	{
		case 0x4c: case 0x5c: case 0x6c: case 0x7c: case 0x64: case 0x74: case 0x76:
			return true;
	}
	return false;
}

template<int OP> static void zops_ed_own_op();
constexpr bool zops_reti_restores_iff = false;
constexpr uint8_t zops_adc16_flags = SF;

// CP copies bits 5 and 3 of the difference, ADD rr clears them, RRCA takes them from
// the accumulator before the rotation.
constexpr bool zops_cp_yx_from_result = true;
constexpr bool zops_rrca_yx_from_old = true;
constexpr uint8_t zops_add16_flags = 0;

#include "cpu/z80/z80ops.h"

static Z80_INLINE void z180_tst(uint8_t v) { rF = z180_szp_table[rA & v] | HF; }

template<int OP> static void zops_ed_own_op()
{
	constexpr int y = (OP >> 3) & 7, z = OP & 7, p = y >> 1;
	if constexpr (OP < 0x40 && z == 0)
	{
		// IN0 r,(n); IN0 (n) reads and drops the value
		const uint8_t n = z80_fetch_arg();
		const uint8_t v = z80_in(n);
		if constexpr (y != 6)
			reg8<y>() = v;
		else
			(void)v;
	}
	else if constexpr (OP < 0x40 && z == 1)
	{
		const uint8_t n = z80_fetch_arg();
		if constexpr (y == 6)
			z80_out(n, 0);
		else
			z80_out(n, reg8<y>());
	}
	else if constexpr (OP < 0x40 && z == 4)
	{
		if constexpr (y == 6)
			z180_tst(z80_read_byte(rHL));
		else
			z180_tst(reg8<y>());
	}
	else if constexpr (OP == 0x4c || OP == 0x5c || OP == 0x6c || OP == 0x7c)
	{
		z80_pair &rr = reg16<p, false>();
		rr.w.l = uint16_t(rr.b.h * rr.b.l);
	}
	else if constexpr (OP == 0x64)
		z180_tst(z80_fetch_arg());
	else if constexpr (OP == 0x74)
	{
		const uint8_t n = z80_fetch_arg();
		rF = (rF & CF) | z180_szp_table[z80_in(rC) & n];
	}
	else if constexpr (OP == 0x76)
	{
		// SLP: sleep until an interrupt or NMI
		Z180.halt = 2;
		z180_icount = 0;
	}
	else if constexpr (OP == 0x83 || OP == 0x8b || OP == 0x93 || OP == 0x9b)
	{
		constexpr int step = (OP & 0x08) ? -1 : 1;
		rB--;
		const uint8_t v = z80_read_byte(rHL);
		z80_out(rC, v);
		rHL += step;
		rC += step;
		rF = rB ? NF : (NF | ZF);
		if constexpr (OP >= 0x90)
			if (rB)
			{
				rPC -= 2;
				z180_icount -= z180_cycle_tables[5][0xb3];
			}
	}
	else
		logerror("Z180 #%d ill. opcode $ed $%02x\n", cpu_getactivecpu(), OP);
}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

// Leaving HALT steps past the opcode; SLP already left PC after itself.
static Z80_INLINE void z180_leave_halt()
{
	if (Z180.halt == 1)
		rPC++;
	Z180.halt = 0;
}

// Source 0 INT0, 1 INT1, 2 INT2, 3 PRT0, 4 PRT1, 5 DMA0.
static Z80_FLATTEN void z180_take_interrupt(int source)
{
	Z180.prvpc.d = ~0u;
	z180_leave_halt();
	Z180.iff1 = Z180.iff2 = 0;

	const uint8_t *t0 = z180_cycle_tables[0];
	const uint8_t *tex = z180_cycle_tables[5];
	int32_t cost;
	if (source == 0)
	{
		const uint32_t vector = (Z180.daisy != nullptr) ? z80daisy_call_ack_device(Z180.daisy) : Z180.irq_callback(0);
		if (Z180.im == 2)
		{
			z80_push(rPC);
			Z180.pc.d = z80_read_word((Z180.i << 8) | (vector & 0xff));
			cost = t0[0xcd];
		}
		else if (Z180.im == 1)
		{
			z80_push(rPC);
			Z180.pc.d = 0x0038;
			cost = t0[0xff] - tex[0xff];
		}
		else
		{
			switch ((vector >> 16) & 0xff)
			{
				case 0xc3:
					Z180.pc.d = vector & 0xffff;
					cost = t0[0xc3] - tex[0xff];
					break;
				case 0xcd:
					z80_push(rPC);
					Z180.pc.d = vector & 0xffff;
					cost = t0[0xcd] - tex[0xff];
					break;
				default:
				{
					const unsigned rst = 0xc7 + (vector & 0x38);
					z80_push(rPC);
					Z180.pc.d = vector & 0x38;
					cost = t0[rst] - tex[rst];
					break;
				}
			}
		}
	}
	else
	{
		z80_push(rPC);
		const uint32_t address = (Z180.i << 8) + (((Z180.io_reg[Z180_IL] & 0xe0) + 2 * source - 2) & 0xff);
		Z180.pc.d = z80_read_word(address & 0xffff);
		cost = t0[0xcd];
	}
	z180_icount -= cost;
	z180_mmu_set_opbase();
}

static void z180_take_nmi()
{
	Z180.prvpc.d = ~0u;
	z180_leave_halt();
	Z180.io_reg[Z180_DSTAT] &= ~0x01;
	Z180.iff2 = Z180.iff1;
	Z180.iff1 = 0;
	z80_push(rPC);
	Z180.nmi_pending = 0;
	Z180.pc.d = 0x0066;
	z180_icount -= 11;
	z180_mmu_set_opbase();
}

static Z80_INLINE void z180_check_interrupts()
{
	for (int n = 0; n < 3; n++)
		if (Z180.irq_state[n] && Z180.iff1 && !Z180.after_ei)
			z180_take_interrupt(n);
}

/***************************************************************************
    TIMERS AND DMA
***************************************************************************/

// One count of both timers for every 20 cycles that have passed.
static void z180_prt_tick()
{
	while (z180_timer_reference - z180_icount >= 20)
	{
		const uint8_t tcr = Z180.io_reg[Z180_TCR];
		for (int t = 0; t < 2; t++)
			if (tcr & (1 << t))
			{
				uint16_t &count = Z180.tmdr_count[t];
				count--;
				if (count == 0)
				{
					const int rl = t ? Z180_RLDR1L : Z180_RLDR0L;
					count = Z180.io_reg[rl] | (Z180.io_reg[rl + 1] << 8);
					Z180.tif[t] = 1;
				}
			}
		for (int t = 0; t < 2; t++)
			if ((Z180.io_reg[Z180_TCR] & (0x10 << t)) && Z180.tif[t] && Z180.iff1 && !Z180.after_ei)
				z180_take_interrupt(3 + t);
		z180_timer_reference -= 20;
	}
}

static void z180_dma0()
{
	uint8_t *reg = Z180.io_reg;
	uint32_t s = reg[Z180_SAR0L] | (reg[Z180_SAR0H] << 8) | (reg[Z180_SAR0B] << 16);
	uint32_t d = reg[Z180_DAR0L] | (reg[Z180_DAR0H] << 8) | (reg[Z180_DAR0B] << 16);
	uint32_t c = reg[Z180_BCR0L] | (reg[Z180_BCR0H] << 8);
	if (c == 0)
	{
		reg[Z180_DSTAT] &= ~0x40;
		return;
	}
	const uint8_t mode = reg[Z180_DMODE] & 0x3c;
	int32_t allowance = (reg[Z180_DMODE] & 0x04) ? int32_t(c) : 1;
	while (allowance > 0)
	{
		if (c == 1)
			Z180.io_lines |= Z180_TEND0;
		const bool io_mode = mode == 0x0c || mode == 0x1c || mode == 0x30 || mode == 0x34;
		if (io_mode)
		{
			if (!(Z180.io_lines & Z180_DREQ0))
				break;
			if (mode == 0x0c || mode == 0x1c)
			{
				program_write_byte_8(d, z80_in(s));
				d += (mode == 0x0c) ? 1 : -1;
			}
			else
			{
				z80_out(d, program_read_byte_8(s));
				s += (mode == 0x30) ? 1 : -1;
			}
			if (reg[Z180_DCNTL] & 0x01)
			{
				Z180.io_lines &= ~Z180_DREQ0;
				allowance = 0;
			}
			else
				allowance -= 2;
		}
		else
		{
			const int src = (mode >> 2) & 3, dst = mode >> 4;
			if (src != 3 && dst != 3)
			{
				program_write_byte_8(d & 0xfffff, program_read_byte_8(s & 0xfffff));
				s += (src == 0) ? 1 : (src == 1) ? -1 : 0;
				d += (dst == 0) ? 1 : (dst == 1) ? -1 : 0;
			}
			allowance -= 2;
		}
		c--;
		z180_icount -= 6;
		if (z180_icount < 0)
			break;
	}
	reg[Z180_SAR0L] = s; reg[Z180_SAR0H] = s >> 8; reg[Z180_SAR0B] = (s >> 16) & 0x0f;
	reg[Z180_DAR0L] = d; reg[Z180_DAR0H] = d >> 8; reg[Z180_DAR0B] = (d >> 16) & 0x0f;
	reg[Z180_BCR0L] = c; reg[Z180_BCR0H] = c >> 8;
	if (c == 0)
	{
		reg[Z180_DSTAT] &= ~0x40;
		Z180.io_lines &= ~Z180_TEND0;
		if ((reg[Z180_DSTAT] & 0x04) && Z180.iff1)
			z180_take_interrupt(5);
	}
}

static void z180_dma1()
{
	if (!(Z180.io_lines & Z180_DREQ1))
		return;
	uint8_t *reg = Z180.io_reg;
	uint32_t m = reg[Z180_MAR1L] | (reg[Z180_MAR1H] << 8) | (reg[Z180_MAR1B] << 16);
	const uint32_t port = reg[Z180_IAR1L] | (reg[Z180_IAR1H] << 8);
	uint32_t c = reg[Z180_BCR1L] | (reg[Z180_BCR1H] << 8);
	if (c == 0)
	{
		reg[Z180_DSTAT] &= ~0x80;
		return;
	}
	if (c == 1)
		Z180.io_lines |= Z180_TEND1;
	const unsigned dir = reg[Z180_DCNTL] & 3;
	if (dir < 2)
		io_write_byte_8(port, program_read_byte_8(m & 0xfffff));
	else
		program_write_byte_8(m & 0xfffff, io_read_byte_8(port));
	m += (dir & 1) ? -1 : 1;
	if (reg[Z180_DCNTL] & 0x02)
		Z180.io_lines &= ~Z180_DREQ1;
	c--;
	reg[Z180_MAR1L] = m; reg[Z180_MAR1H] = m >> 8; reg[Z180_MAR1B] = (m >> 16) & 0x0f;
	reg[Z180_BCR1L] = c; reg[Z180_BCR1H] = c >> 8;
	z180_icount -= 6;
}

/***************************************************************************
    EXECUTION LOOP
***************************************************************************/

#define Z180_CASE(n) case (n): unprefixed<(n)>(); break;
#define Z180_CASE4(n) Z180_CASE(n) Z180_CASE((n) + 1) Z180_CASE((n) + 2) Z180_CASE((n) + 3)
#define Z180_CASE16(n) Z180_CASE4(n) Z180_CASE4((n) + 4) Z180_CASE4((n) + 8) Z180_CASE4((n) + 12)

static Z80_INLINE void z180_instruction()
{
	const int32_t start = z180_icount;
	Z180.prvpc.d = Z180.pc.d;
	Z180.r++;
	Z180.after_ei = 0;
	// a sleeping CPU (SLP) fetches nothing until an interrupt wakes it
	if (Z180.halt == 2) [[unlikely]]
	{
		Z180.r--;
		if (z180_icount > 0)
			z180_icount = 0;
		z180_icount--;
		return;
	}
	const uint8_t op = z80_fetch_opcode();
	z180_icount -= z180_cycle_tables[0][op];
	switch (op)
	{
		Z180_CASE16(0x00) Z180_CASE16(0x10) Z180_CASE16(0x20) Z180_CASE16(0x30)
		Z180_CASE16(0x40) Z180_CASE16(0x50) Z180_CASE16(0x60) Z180_CASE16(0x70)
		Z180_CASE16(0x80) Z180_CASE16(0x90) Z180_CASE16(0xa0) Z180_CASE16(0xb0)
		Z180_CASE16(0xc0) Z180_CASE16(0xd0) Z180_CASE16(0xe0) Z180_CASE16(0xf0)
	}
	// a replaced cycle table may price an instruction at 0: a slice always ends
	if (z180_icount == start)
		z180_icount--;
}

static Z80_INLINE bool z180_dme() { return Z180.io_reg[Z180_DSTAT] & 0x01; }

static Z80_FLATTEN int z180_execute(int cycles)
{
	z180_icount = cycles;
	z180_timer_reference = cycles + Z180.prt_phase;
	if (Z180.nmi_pending)
		z180_take_nmi();

	for (;;)
	{
		// dispatch
		if (z180_dme())
		{
			const uint8_t dstat = Z180.io_reg[Z180_DSTAT];
			if ((dstat & 0x40) && (Z180.io_reg[Z180_DMODE] & 0x04))
			{
				z180_dma0();
				z180_prt_tick();
				if (z180_icount <= 0)
					break;
			}
			else
			{
				// DMA loop
				bool leave = false;
				for (;;)
				{
					z180_check_interrupts();
					z180_instruction();
					z180_prt_tick();
					if (Z180.io_reg[Z180_DSTAT] & 0x40)
						z180_dma0();
					z180_prt_tick();
					z180_dma1();
					z180_prt_tick();
					if (!z180_dme())
					{
						leave = z180_icount <= 0;
						break;
					}
					if (z180_icount <= 0)
					{
						leave = true;
						break;
					}
				}
				if (leave)
					break;
			}
		}
		else if (z180_icount <= 0)
			break;

		// plain loop
		bool to_dispatch = false;
		do
		{
			z180_check_interrupts();
			z180_instruction();
			z180_prt_tick();
			if (z180_dme())
			{
				to_dispatch = true;
				break;
			}
		} while (z180_icount > 0);
		if (!to_dispatch)
			break;
	}

	Z180.prt_phase = uint8_t(z180_timer_reference - z180_icount);
	return cycles - z180_icount;
}

/***************************************************************************
    LIFECYCLE
***************************************************************************/

static void z180_build_flag_tables()
{
	if (z180_add_flag_table == nullptr || z180_subtract_flag_table == nullptr)
	{
		z180_add_flag_table = z180_add_flags_storage;
		z180_subtract_flag_table = z180_subtract_flags_storage;
		for (int c = 0; c < 2; c++)
			for (int o = 0; o < 256; o++)
				for (int r = 0; r < 256; r++)
				{
					const uint8_t base = r ? (r & (SF | YF | XF)) : ZF;
					const int index = c * 65536 + o * 256 + r;
					int v = (r - o - c) & 0xff;
					uint8_t f = base;
					if (c ? (r & 0x0f) <= (o & 0x0f) : (r & 0x0f) < (o & 0x0f)) f |= HF;
					if (c ? r <= o : r < o) f |= CF;
					if ((v ^ o ^ 0x80) & (v ^ r) & 0x80) f |= VF;
					z180_add_flag_table[index] = f;

					v = (o - r - c) & 0xff;
					f = base | NF;
					if (c ? (r & 0x0f) >= (o & 0x0f) : (r & 0x0f) > (o & 0x0f)) f |= HF;
					if (c ? r >= o : r > o) f |= CF;
					if ((v ^ o) & (o ^ r) & 0x80) f |= VF;
					z180_subtract_flag_table[index] = f;
				}
	}
	for (int v = 0; v < 256; v++)
	{
		const int ones = __builtin_popcount(v);
		z180_sz_table[v] = v ? (v & (SF | YF | XF)) : ZF;
		z180_sz_bit_table[v] = v ? z180_sz_table[v] : (ZF | VF);
		z180_szp_table[v] = z180_sz_table[v] | ((ones & 1) ? 0 : VF);
		z180_inc_flag_table[v] = z180_sz_table[v] | (v == 0x80 ? VF : 0) | ((v & 0x0f) == 0 ? HF : 0);
		z180_dec_flag_table[v] = z180_sz_table[v] | NF | (v == 0x7f ? VF : 0) | ((v & 0x0f) == 0x0f ? HF : 0);
	}
}

static void z180_postload()
{
	z180_mmu_remap();
	z180_mmu_set_opbase();
}

static void z180_init(int index, int clock, const void *config, cpu_irq_callback irqcallback)
{
	(void)clock;
	const z80_daisy_entry *daisy = static_cast<const z80_daisy_entry *>(config);
	if (daisy != nullptr)
	{
		const int bad = z80daisy_find_incomplete(daisy);
		if (bad >= 0)
			fatalerror("Z180 #%d: daisy chain entry %d lacks its irq_state, irq_ack or irq_reti function", index, bad);
	}
	Z180.daisy = daisy;
	Z180.irq_callback = irqcallback;

	static const struct { const char *name; z80_pair *pair; } pairs[] =
	{
		{ "Z180.AF.w.l", &Z180.af }, { "Z180.BC.w.l", &Z180.bc }, { "Z180.DE.w.l", &Z180.de },
		{ "Z180.HL.w.l", &Z180.hl }, { "Z180.IX.w.l", &Z180.ix }, { "Z180.IY.w.l", &Z180.iy },
		{ "Z180.PC.w.l", &Z180.pc }, { "Z180.SP.w.l", &Z180.sp }, { "Z180.AF2.w.l", &Z180.af2 },
		{ "Z180.BC2.w.l", &Z180.bc2 }, { "Z180.DE2.w.l", &Z180.de2 }, { "Z180.HL2.w.l", &Z180.hl2 }
	};
	static const struct { const char *name; uint8_t *byte; } bytes[] =
	{
		{ "Z180.R", &Z180.r }, { "Z180.R2", &Z180.r2 }, { "Z180.IFF1", &Z180.iff1 }, { "Z180.IFF2", &Z180.iff2 },
		{ "Z180.HALT", &Z180.halt }, { "Z180.IM", &Z180.im }, { "Z180.I", &Z180.i },
		{ "Z180.nmi_state", &Z180.nmi_state }, { "Z180.nmi_pending", &Z180.nmi_pending },
		{ "Z180.irq_state[0]", &Z180.irq_state[0] }, { "Z180.irq_state[1]", &Z180.irq_state[1] },
		{ "Z180.irq_state[2]", &Z180.irq_state[2] }, { "Z180.after_EI", &Z180.after_ei }
	};
	for (const auto &item : pairs)
		state_save_register_memory("z180", index, item.name, &item.pair->w.l, 2, 1);
	for (const auto &item : bytes)
		state_save_register_memory("z180", index, item.name, item.byte, 1, 1);
	// beyond the CPU registers: the on-chip registers, timers and lines, so that a
	// loaded state runs with its own mapping
	state_save_register_memory("z180", index, "Z180.io_reg", Z180.io_reg, 1, 64);
	state_save_register_memory("z180", index, "Z180.io_lines", &Z180.io_lines, 4, 1);
	state_save_register_memory("z180", index, "Z180.tmdr_count", Z180.tmdr_count, 2, 2);
	state_save_register_memory("z180", index, "Z180.tmdr_high_latch", Z180.tmdr_high_latch, 1, 2);
	state_save_register_memory("z180", index, "Z180.tmdr_high_latched", &Z180.tmdr_high_latched, 1, 1);
	state_save_register_memory("z180", index, "Z180.tif", Z180.tif, 1, 2);
	state_save_register_memory("z180", index, "Z180.tif_read_pending", Z180.tif_read_pending, 1, 2);
	state_save_register_memory("z180", index, "Z180.prt_phase", &Z180.prt_phase, 1, 1);
	state_save_register_limits(&Z180.halt, uint8_t(0), uint8_t(2));
	state_save_register_limits(&Z180.im, uint8_t(0), uint8_t(2));
	state_save_register_limits(&Z180.iff1, uint8_t(0), uint8_t(1));
	state_save_register_limits(&Z180.iff2, uint8_t(0), uint8_t(1));
	state_save_register_limits(&Z180.prt_phase, uint8_t(0), uint8_t(19));
	state_save_register_postload(z180_postload);
}

static void z180_reset()
{
	z180_build_flag_tables();

	const z80_daisy_entry *daisy = Z180.daisy;
	const cpu_irq_callback callback = Z180.irq_callback;
	memset(&Z180, 0, sizeof(Z180));
	Z180.daisy = daisy;
	Z180.irq_callback = callback;

	rF = ZF;
	Z180.ix.w.l = 0xffff;
	Z180.iy.w.l = 0xffff;
	Z180.tmdr_count[0] = Z180.tmdr_count[1] = 0xffff;

	uint8_t *reg = Z180.io_reg;
	reg[Z180_CNTLA0] = 0x10; reg[Z180_CNTLA1] = 0x10; reg[Z180_CNTLB0] = 0x07; reg[Z180_CNTLB1] = 0x07;
	reg[Z180_CNTR] = 0x07; reg[Z180_RLDR0L] = 0xff; reg[Z180_RLDR0H] = 0xff; reg[Z180_CMR] = 0x7f;
	reg[Z180_DSTAT] = 0x30; reg[Z180_ITC] = 0x01; reg[Z180_RCR] = 0xc0; reg[Z180_CBAR] = 0xf0;

	if (Z180.daisy != nullptr)
		z80daisy_reset(Z180.daisy);
	z180_mmu_remap();
	z180_mmu_set_opbase();
}

static void z180_burn(int cycles)
{
	if (cycles > 0)
	{
		const int32_t n = (cycles + 2) / 3;
		Z180.r += uint8_t(n);
		z180_icount -= 3 * n;
	}
}

static int z180_translate(int space, uint32_t *address)
{
	if (space == 0)
		*address = (*address & 0xfff) | Z180.mmu_base[(*address >> 12) & 15];
	return 1;
}

static void z180_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &Z180, sizeof(Z180));
}

static void z180_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&Z180, src, sizeof(Z180));
	// the page table follows from CBAR, BBR and CBR (a loaded state may have changed them)
	z180_mmu_remap();
	z180_mmu_set_opbase();
}

/***************************************************************************
    INFO AND SET-INFO
***************************************************************************/

CPU_TYPE_REGISTRATION(CPU_Z180, z180_get_info);

// The 16-bit register pairs of register numbers 1-12.
static z80_pair *z180_register_pair(int n)
{
	switch (n)
	{
		case Z180_PC: return &Z180.pc;
		case Z180_SP: return &Z180.sp;
		case Z180_AF: return &Z180.af;
		case Z180_BC: return &Z180.bc;
		case Z180_DE: return &Z180.de;
		case Z180_HL: return &Z180.hl;
		case Z180_IX: return &Z180.ix;
		case Z180_IY: return &Z180.iy;
		case Z180_AF2: return &Z180.af2;
		case Z180_BC2: return &Z180.bc2;
		case Z180_DE2: return &Z180.de2;
		case Z180_HL2: return &Z180.hl2;
	}
	return nullptr;
}

static uint8_t *z180_register_byte(int n)
{
	switch (n)
	{
		case Z180_I: return &Z180.i;
		case Z180_IM: return &Z180.im;
		case Z180_IFF1: return &Z180.iff1;
		case Z180_IFF2: return &Z180.iff2;
		case Z180_HALT: return &Z180.halt;
	}
	if (n >= Z180_IOREG && n < Z180_IOREG + 64)
		return &Z180.io_reg[n - Z180_IOREG];
	return nullptr;
}

void z180_set_info(uint32_t state, cpu_info_value *info)
{
	const int64_t value = info->i;
	if (state >= CPUINFO_PTR_Z180_CYCLE_TABLE && state <= CPUINFO_PTR_Z180_CYCLE_TABLE_LAST)
	{
		z180_cycle_tables[state - CPUINFO_PTR_Z180_CYCLE_TABLE] = static_cast<const uint8_t *>(info->p);
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + 0:
		case CPUINFO_INT_INPUT_STATE + 1:
		case CPUINFO_INT_INPUT_STATE + 2:
			Z180.irq_state[state - CPUINFO_INT_INPUT_STATE] = uint8_t(value);
			if (Z180.daisy != nullptr)
				Z180.irq_state[0] = z80daisy_update_irq_state(Z180.daisy);
			return;
		case CPUINFO_INT_INPUT_STATE + 32:
			if (Z180.nmi_state == 0 && value != 0)
				Z180.nmi_pending = 1;
			Z180.nmi_state = uint8_t(value);
			return;
		case CPUINFO_INT_SP: Z180.sp.d = uint16_t(value); return;
		case CPUINFO_INT_PC: Z180.pc.d = uint16_t(value); z180_mmu_set_opbase(); return;
		case CPUINFO_INT_REGISTER + Z180_R: Z180.r = uint8_t(value); Z180.r2 = uint8_t(value) & 0x80; return;
		case CPUINFO_INT_REGISTER + Z180_IOLINES:
			Z180.io_lines = (Z180.io_lines & ~0xff07u) | (uint32_t(value) & 0xff07u);
			return;
	}
	if (state >= CPUINFO_INT_REGISTER && state < CPUINFO_INT_REGISTER + Z180_IOLINES)
	{
		const int n = state - CPUINFO_INT_REGISTER;
		if (z80_pair *pair = z180_register_pair(n))
			pair->d = uint16_t(value);
		else if (uint8_t *byte = z180_register_byte(n))
		{
			*byte = uint8_t(value);
			const int k = n - Z180_IOREG;
			if (k == Z180_CBR || k == Z180_BBR || k == Z180_CBAR)
				z180_mmu_remap();
		}
	}
}

void z180_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_PTR_Z180_CYCLE_TABLE && state <= CPUINFO_PTR_Z180_CYCLE_TABLE_LAST)
	{
		info->p = const_cast<uint8_t *>(z180_cycle_tables[state - CPUINFO_PTR_Z180_CYCLE_TABLE]);
		return;
	}
	if (state >= CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + Z180_IOLINES)
	{
		const int n = state - CPUINFO_INT_REGISTER;
		if (const z80_pair *pair = z180_register_pair(n))
			info->i = pair->w.l;
		else if (const uint8_t *byte = z180_register_byte(n))
			info->i = *byte;
		else if (n == Z180_R)
			info->i = (Z180.r & 0x7f) | (Z180.r2 & 0x80);
		else if (n == Z180_IOLINES)
			info->i = Z180.io_lines;
		return;
	}
	if (state >= CPUINFO_STR_REGISTER && state < CPUINFO_STR_REGISTER + Z180_IOLINES)
	{
		static const char *const pair_names[] = { nullptr, "PC", "SP", "AF", "BC", "DE", "HL", "IX", "IY", "AF2", "BC2", "DE2", "HL2" };
		const int n = state - CPUINFO_STR_REGISTER;
		char *s = info->s;
		const size_t size = CPUINTRF_TEMP_STRING_SIZE;
		if (n >= Z180_PC && n <= Z180_HL2)
			snprintf(s, size, "%s:%04X", pair_names[n], z180_register_pair(n)->w.l);
		else switch (n)
		{
			case Z180_R: snprintf(s, size, "R   :%02X", (Z180.r & 0x7f) | (Z180.r2 & 0x80)); break;
			case Z180_I: snprintf(s, size, "I   :%02X", Z180.i); break;
			case Z180_IM: snprintf(s, size, "IM  :%X", Z180.im); break;
			case Z180_IFF1: snprintf(s, size, "IFF1:%X", Z180.iff1); break;
			case Z180_IFF2: snprintf(s, size, "IFF2:%X", Z180.iff2); break;
			case Z180_HALT: snprintf(s, size, "HALT:%X", Z180.halt); break;
			case Z180_IOREG + Z180_CCR: snprintf(s, size, "CCR :%02X", Z180.io_reg[Z180_CCR]); break;
			case Z180_IOREG + Z180_IL: snprintf(s, size, "IL  :%02X", Z180.io_reg[Z180_IL]); break;
			case Z180_IOREG + Z180_ITC: snprintf(s, size, "ITC :%02X", Z180.io_reg[Z180_ITC]); break;
			case Z180_IOREG + Z180_CBR: snprintf(s, size, "CBR :%02X", Z180.io_reg[Z180_CBR]); break;
			case Z180_IOREG + Z180_BBR: snprintf(s, size, "BBR :%02X", Z180.io_reg[Z180_BBR]); break;
			case Z180_IOREG + Z180_CBAR: snprintf(s, size, "CBAR:%02X", Z180.io_reg[Z180_CBAR]); break;
			case Z180_IOREG + Z180_OMCR: snprintf(s, size, "OMCR:%02X", Z180.io_reg[Z180_OMCR]); break;
			case Z180_IOREG + Z180_IOCR: snprintf(s, size, "IOCR:%02X", Z180.io_reg[Z180_IOCR]); break;
		}
		return;
	}

	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(z180_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 3; break;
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
		case CPUINFO_INT_ADDRBUS_WIDTH + 0: info->i = 20; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 1: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 2: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + 0:
		case CPUINFO_INT_ADDRBUS_SHIFT + 1:
		case CPUINFO_INT_ADDRBUS_SHIFT + 2: info->i = 0; break;

		case CPUINFO_INT_SP: info->i = Z180.sp.d; break;
		case CPUINFO_INT_PC: info->i = Z180.pc.d; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = Z180.prvpc.w.l; break;
		case CPUINFO_INT_INPUT_STATE + 0:
		case CPUINFO_INT_INPUT_STATE + 1:
		case CPUINFO_INT_INPUT_STATE + 2: info->i = Z180.irq_state[state - CPUINFO_INT_INPUT_STATE]; break;
		case CPUINFO_INT_INPUT_STATE + 32: info->i = Z180.nmi_state; break;

		case CPUINFO_PTR_SET_INFO: info->f = reinterpret_cast<genf *>(z180_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = reinterpret_cast<genf *>(z180_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = reinterpret_cast<genf *>(z180_set_context); break;
		case CPUINFO_PTR_INIT: info->f = reinterpret_cast<genf *>(z180_init); break;
		case CPUINFO_PTR_RESET: info->f = reinterpret_cast<genf *>(z180_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = reinterpret_cast<genf *>(z180_execute); break;
		case CPUINFO_PTR_BURN: info->f = reinterpret_cast<genf *>(z180_burn); break;
		case CPUINFO_PTR_TRANSLATE: info->f = reinterpret_cast<genf *>(z180_translate); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &z180_icount; break;

		case CPUINFO_STR_NAME: strcpy(info->s, "Z180"); break;
		case CPUINFO_STR_CORE_FAMILY: strcpy(info->s, "Zilog Z8x180"); break;
		case CPUINFO_STR_CORE_VERSION: strcpy(info->s, "0.3"); break;
		case CPUINFO_STR_CORE_FILE: strcpy(info->s, "src/emu/cpu/z180/z180.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: strcpy(info->s, "Z180 core of the kivo project"); break;
		case CPUINFO_STR_FLAGS:
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c%c%c%c%c%c%c%c",
			         (rF & SF) ? 'S' : '.', (rF & ZF) ? 'Z' : '.', (rF & YF) ? '5' : '.', (rF & HF) ? 'H' : '.',
			         (rF & XF) ? '3' : '.', (rF & VF) ? 'P' : '.', (rF & NF) ? 'N' : '.', (rF & CF) ? 'C' : '.');
			break;
	}
}
