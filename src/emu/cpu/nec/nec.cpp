// NEC V-series CPU core. The record of the running CPU is live in the core; the CPU
// interface swaps records between CPUs. The instruction set is one template on the bus
// width (8-bit V20/V25, 16-bit V30/V33/V35); the timing column is a shift into packed
// cycle constants.
#include "nec.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t nec_icount;
int32_t v30mz_icount;

namespace {

// Bus shapes of the instruction set: the V20/V25 8-bit bus, the V30/V33/V35 16-bit bus
// and the V30MZ, whose 8-bit bus and own counts share the same handlers.
enum { BUS8 = 0, BUS16 = 1, MZ = 2 };

nec_context contexts[2];   // V-series, V30MZ

// Word register and segment register indices of the context.
enum { AW = 0, CW, DW, BW, SP, BP, IX, IY };
enum { DS1 = 0, PS, SS, DS0 };

// Module-level working state of the instruction being executed.
uint8_t parity_table[256];

enum { INT_IRQ = 1, NMI_IRQ = 2 };

// Longest chain of single steps run inside one instruction (a stack full of PSW images
// with BRK set would otherwise never end the instruction).
constexpr int MAX_STEP_CHAIN = 64;
// Longest chain of prefixes (and single-step triggers) run as one instruction.
constexpr int MAX_PREFIX_CHAIN = 0x10000;

const char credits[] = "NEC V-series core by the kivo developers";

void init_tables()
{
	for (int i = 0; i < 256; i++)
	{
		int c = 0;
		for (int b = i; b; b >>= 1)
			c += b & 1;
		parity_table[i] = (c & 1) ? 0 : 1;
	}
}

// The instruction set for one bus width.
template<int M> struct core
{
	// The context and working state: one set for the V-series, one for the V30MZ.
	static inline nec_context &I = contexts[M == MZ ? 1 : 0];
	static inline int chip_type;          // 16 V20/V25, 8 V30/V35, 0 V33
	static inline uint8_t seg_prefix;
	static inline uint32_t prefix_base;
	static inline uint32_t EA;
	static inline uint16_t EO;

	static MEMORY_INLINE int32_t &icount()
	{
		if constexpr (M == MZ)
			return v30mz_icount;
		else
			return nec_icount;
	}
	// Counts of the V20, V30 and V33 columns packed, and the V30MZ's own.
	static MEMORY_INLINE void clks(int a, int b, int c, int mz)
	{
		if constexpr (M == MZ)
			icount() -= mz;
		else
			icount() -= ((uint32_t(a) << 16 | uint32_t(b) << 8 | uint32_t(c)) >> chip_type) & 0x7F;
	}
	static MEMORY_INLINE void clk(int n, int mz) { icount() -= M == MZ ? mz : n; }

	static MEMORY_INLINE uint8_t &rb(int r) { return reinterpret_cast<uint8_t *>(I.regs_w)[r < 4 ? r * 2 : (r - 4) * 2 + 1]; }
	static MEMORY_INLINE uint16_t &rw(int r) { return I.regs_w[r]; }
	static MEMORY_INLINE uint8_t &AL() { return rb(0); }
	static MEMORY_INLINE uint8_t &AH() { return rb(4); }
	static MEMORY_INLINE uint8_t &CL() { return rb(1); }

	static MEMORY_INLINE uint32_t pc() { return (uint32_t(I.sregs[PS]) << 4) + I.ip; }
	static MEMORY_INLINE uint32_t logpc() { return pc() & 0xFFFFF; }

	static uint16_t compress_flags()
	{
		return uint16_t((I.CarryVal != 0) | (parity_table[I.ParityVal & 0xFF] << 2) | ((I.AuxVal != 0) << 4) |
			((I.ZeroVal == 0) << 6) | ((I.SignVal < 0) << 7) | (I.TF << 8) | (I.IF << 9) | (I.DF << 10) |
			((I.OverVal != 0) << 11) | (I.MF << 15));
	}

	static void expand_flags(uint16_t f)
	{
		I.CarryVal = f & 1;
		I.ParityVal = (f & 4) ? 0 : 1;
		I.AuxVal = f & 0x10;
		I.ZeroVal = (f & 0x40) ? 0 : 1;
		I.SignVal = (f & 0x80) ? -1 : 0;
		I.TF = (f >> 8) & 1;
		I.IF = (f >> 9) & 1;
		I.DF = (f >> 10) & 1;
		I.OverVal = f & 0x800;
		I.MF = (f >> 15) & 1;
	}

	static MEMORY_INLINE void change_pc() { memory_set_opbase(pc()); }

	static MEMORY_INLINE uint8_t fetch_op()
	{
		uint8_t v = opcode_read8(pc() & 0xFFFFF);
		I.ip++;
		return v;
	}
	static MEMORY_INLINE uint8_t fetch()
	{
		uint8_t v = operand_read8(pc() & 0xFFFFF);
		I.ip++;
		return v;
	}
	static MEMORY_INLINE uint16_t fetch_word()
	{
		uint16_t lo = fetch();
		return uint16_t(lo | fetch() << 8);
	}
	static MEMORY_INLINE uint16_t fetch_word_flat()
	{
		const uint32_t a = pc();
		uint16_t v = uint16_t(operand_read8(a & 0xFFFFF) | operand_read8((a + 1) & 0xFFFFF) << 8);
		I.ip += 2;
		return v;
	}

	static MEMORY_INLINE uint32_t default_base(int seg) { return seg_prefix ? prefix_base : uint32_t(I.sregs[seg]) << 4; }

	static void set_szp_byte(uint32_t r) { I.SignVal = I.ZeroVal = I.ParityVal = uint32_t(int32_t(int8_t(r))); }
	static void set_szp_word(uint32_t r) { I.SignVal = I.ZeroVal = I.ParityVal = uint32_t(int32_t(int16_t(r))); }

	static MEMORY_INLINE bool CF() { return I.CarryVal != 0; }
	static MEMORY_INLINE bool OF() { return I.OverVal != 0; }
	static MEMORY_INLINE bool ZF() { return I.ZeroVal == 0; }
	static MEMORY_INLINE bool SF() { return I.SignVal < 0; }
	static MEMORY_INLINE bool PF() { return parity_table[I.ParityVal & 0xFF] != 0; }

	template<bool W> static MEMORY_INLINE uint32_t add(uint32_t d, uint32_t s)
	{
		const uint32_t r = d + s;
		I.CarryVal = r & (W ? 0x10000 : 0x100);
		I.OverVal = (r ^ s) & (r ^ d) & (W ? 0x8000 : 0x80);
		I.AuxVal = (r ^ s ^ d) & 0x10;
		if (W) set_szp_word(r); else set_szp_byte(r);
		return r & (W ? 0xFFFF : 0xFF);
	}
	template<bool W> static MEMORY_INLINE uint32_t sub(uint32_t d, uint32_t s)
	{
		const uint32_t r = d - s;
		I.CarryVal = r & (W ? 0x10000 : 0x100);
		I.OverVal = (d ^ s) & (d ^ r) & (W ? 0x8000 : 0x80);
		I.AuxVal = (r ^ s ^ d) & 0x10;
		if (W) set_szp_word(r); else set_szp_byte(r);
		return r & (W ? 0xFFFF : 0xFF);
	}
	template<bool W> static MEMORY_INLINE uint32_t logic(uint32_t r)
	{
		I.CarryVal = I.OverVal = I.AuxVal = 0;
		if (W) set_szp_word(r); else set_szp_byte(r);
		return r;
	}

	// One of the eight ALU operations; returns the result (CMP's is not stored).
	template<bool W> static MEMORY_INLINE uint32_t alu(int op, uint32_t d, uint32_t s)
	{
		switch (op)
		{
			case 0: return add<W>(d, s);
			case 1: return logic<W>(d | s);
			case 2: return add<W>(d, s + (CF() ? 1 : 0));
			case 3: return sub<W>(d, s + (CF() ? 1 : 0));
			case 4: return logic<W>(d & s);
			case 5: return sub<W>(d, s);
			case 6: return logic<W>(d ^ s);
			default: sub<W>(d, s); return d;
		}
	}

	template<bool W> static MEMORY_INLINE uint32_t incdec(uint32_t v, bool dec)
	{
		const uint32_t mask = W ? 0xFFFF : 0xFF;
		const uint32_t r = (dec ? v - 1 : v + 1) & mask;
		const uint32_t edge = dec ? (W ? 0x8000 : 0x80) : (W ? 0x7FFF : 0x7F);
		I.OverVal = v == edge ? 1 : 0;
		I.AuxVal = (v ^ r) & 0x10;
		if (W) set_szp_word(r); else set_szp_byte(r);
		return r;
	}


	static MEMORY_INLINE uint8_t read_byte(uint32_t a) { return (M == BUS16) ? program_read_byte_16le(a) : program_read_byte_8(a); }
	static MEMORY_INLINE void write_byte(uint32_t a, uint8_t v) { if ((M == BUS16)) program_write_byte_16le(a, v); else program_write_byte_8(a, v); }
	static uint16_t read_word(uint32_t a)
	{
		if ((M == BUS16) && !(a & 1))
			return program_read_word_16le(a);
		uint16_t lo = read_byte(a);
		return uint16_t(lo | read_byte(a + 1) << 8);
	}
	static void write_word(uint32_t a, uint16_t v)
	{
		if ((M == BUS16) && !(a & 1))
		{
			program_write_word_16le(a, v);
			return;
		}
		write_byte(a, uint8_t(v));
		write_byte(a + 1, uint8_t(v >> 8));
	}
	static MEMORY_INLINE uint8_t read_port_byte(uint16_t p) { return (M == BUS16) ? io_read_byte_16le(p) : io_read_byte_8(p); }
	static MEMORY_INLINE void write_port_byte(uint16_t p, uint8_t v) { if ((M == BUS16)) io_write_byte_16le(p, v); else io_write_byte_8(p, v); }
	static uint16_t read_port_word(uint16_t p)
	{
		if ((M == BUS16) && !(p & 1))
			return io_read_word_16le(p);
		uint16_t lo = read_port_byte(p);
		return uint16_t(lo | read_port_byte(uint16_t(p + 1)) << 8);
	}
	static void write_port_word(uint16_t p, uint16_t v)
	{
		if ((M == BUS16) && !(p & 1))
		{
			io_write_word_16le(p, v);
			return;
		}
		write_port_byte(p, uint8_t(v));
		write_port_byte(uint16_t(p + 1), uint8_t(v >> 8));
	}

	static void push(uint16_t v)
	{
		I.regs_w[SP] -= 2;
		write_word((uint32_t(I.sregs[SS]) << 4) + I.regs_w[SP], v);
	}
	static uint16_t pop()
	{
		uint16_t v = read_word((uint32_t(I.sregs[SS]) << 4) + I.regs_w[SP]);
		I.regs_w[SP] += 2;
		return v;
	}

	// Effective address of a memory ModRM (below 0xC0).
	static uint32_t get_ea(uint8_t m)
	{
		const int mod = m >> 6, r = m & 7;
		uint16_t disp = 0;
		if (mod == 1)
			disp = uint16_t(int8_t(fetch()));
		else if (mod == 2 || (mod == 0 && r == 6))
			disp = fetch_word();
		uint16_t off;
		int seg = DS0;
		switch (r)
		{
			case 0: off = uint16_t(rw(BW) + rw(IX)); break;
			case 1: off = uint16_t(rw(BW) + rw(IY)); break;
			case 2: off = uint16_t(rw(BP) + rw(IX)); seg = SS; break;
			case 3: off = uint16_t(rw(BP) + rw(IY)); seg = SS; break;
			case 4: off = rw(IX); break;
			case 5: off = rw(IY); break;
			case 6: if (mod == 0) off = 0; else { off = rw(BP); seg = SS; } break;
			default: off = rw(BW); break;
		}
		EO = uint16_t(off + disp);
		EA = default_base(seg) + EO;
		return EA;
	}
	static MEMORY_INLINE uint8_t get_rm_byte(uint8_t m) { return m >= 0xC0 ? rb(m & 7) : read_byte(get_ea(m)); }
	static MEMORY_INLINE uint16_t get_rm_word(uint8_t m) { return m >= 0xC0 ? rw(m & 7) : read_word(get_ea(m)); }
	static MEMORY_INLINE void put_rm_byte(uint8_t m, uint8_t v) { if (m >= 0xC0) rb(m & 7) = v; else write_byte(EA, v); }
	static MEMORY_INLINE void put_rm_word(uint8_t m, uint16_t v) { if (m >= 0xC0) rw(m & 7) = v; else write_word(EA, v); }
	// Second word of a far pointer: the offset wraps inside the 64 KiB frame of EA.
	static uint16_t second_word() { return read_word((EA & 0xF0000) | ((EA + 2) & 0xFFFF)); }

	static void interrupt(int vector)
	{
		push(compress_flags());
		clks(12, 8, 3, 2);
		I.IF = I.TF = 0;
		if (vector == -1)
		{
			vector = I.irq_callback ? I.irq_callback(0) : 0xFF;
			I.irq_state = 0;
			I.pending_irq &= ~uint32_t(INT_IRQ);
		}
		const uint32_t v = uint32_t(vector) * 4;
		const uint16_t off = read_word(v);
		const uint16_t seg = read_word(v + 2);
		push(I.sregs[PS]);
		push(I.ip);
		I.sregs[PS] = seg;
		I.ip = off;
		change_pc();
	}

	// String step of opcode op (6C-6F, A4-A7, AA-AF).
	static void string_step(uint8_t op)
	{
		const int d = I.DF ? -1 : 1;
		const uint32_t dest = (uint32_t(I.sregs[DS1]) << 4) + rw(IY);
		const uint32_t src = default_base(DS0) + rw(IX);
		switch (op)
		{
			case 0x6C: write_byte(dest, read_port_byte(rw(DW))); rw(IY) += d; clk(8, 6); break;
			case 0x6D: write_word(dest, read_port_word(rw(DW))); rw(IY) += 2 * d; clks(18, 10, 8, 6); break;
			case 0x6E: write_port_byte(rw(DW), read_byte(src)); rw(IX) += d; clk(8, 7); break;
			case 0x6F: write_port_word(rw(DW), read_word(src)); rw(IX) += 2 * d; clks(18, 10, 8, 7); break;
			case 0xA4: write_byte(dest, read_byte(src)); rw(IY) += d; rw(IX) += d; clks(8, 8, 6, 5); break;
			case 0xA5: write_word(dest, read_word(src)); rw(IY) += 2 * d; rw(IX) += 2 * d; clks(16, 16, 10, 5); break;
			case 0xA6: { uint32_t s = read_byte(dest); sub<false>(read_byte(src), s); rw(IY) += d; rw(IX) += d; clks(14, 14, 14, 6); break; }
			case 0xA7: { uint32_t s = read_word(dest); sub<true>(read_word(src), s); rw(IY) += 2 * d; rw(IX) += 2 * d; clks(14, 14, 14, 6); break; }
			case 0xAA: write_byte(dest, AL()); rw(IY) += d; clks(4, 4, 3, 3); break;
			case 0xAB: write_word(dest, rw(AW)); rw(IY) += 2 * d; if (rw(IY) & 1) clks(8, 8, 5, 3); else clks(8, 4, 3, 3); break;
			case 0xAC: AL() = read_byte(src); rw(IX) += d; clks(4, 4, 3, 3); break;
			case 0xAD: rw(AW) = read_word(src); rw(IX) += 2 * d; if (rw(IX) & 1) clks(8, 8, 5, 3); else clks(8, 4, 3, 3); break;
			case 0xAE: sub<false>(AL(), read_byte(dest)); rw(IY) += d; clks(4, 4, 3, 4); break;
			default: sub<true>(rw(AW), read_word(dest)); rw(IY) += 2 * d; if (rw(IY) & 1) clks(8, 8, 5, 4); else clks(8, 4, 3, 4); break;
		}
	}
	static bool is_string(uint8_t op)
	{
		return (op >= 0x6C && op <= 0x6F) || (op >= 0xA4 && op <= 0xA7) || (op >= 0xAA && op <= 0xAF);
	}

	// Repeat prefix; returns the opcode to run as an ordinary instruction, or -1 when done.
	static int repeat(uint8_t prefix)
	{
		uint32_t c = rw(CW);
		uint8_t next = fetch_op();
		if (next == 0x26 || next == 0x2E || next == 0x36 || next == 0x3E)
		{
			seg_prefix = 1;
			prefix_base = uint32_t(I.sregs[(next >> 3) & 3]) << 4;
			next = fetch_op();
			clk(2, 2);
		}
		if (!is_string(next))
		{
			static const char *const names[4] = { "REPNC", "REPC", "REPNE", "REPE" };
			const int which = prefix == 0x64 ? 0 : prefix == 0x65 ? 1 : prefix == 0xF2 ? 2 : 3;
			logerror("%06x: %s invalid\n", logpc(), names[which]);
			return next;
		}
		clk(2, (prefix == 0xF2 || prefix == 0xF3) ? 3 : 2);
		if (c == 0)
			return -1;
		const bool compare = next == 0xA6 || next == 0xA7 || next == 0xAE || next == 0xAF;
		do
		{
			string_step(next);
			c--;
			bool go;
			switch (prefix)
			{
				case 0xF3: go = !compare || ZF(); break;
				case 0xF2: go = !compare || !ZF(); break;
				case 0x65: go = CF(); break;
				default: go = !CF(); break;
			}
			if (!go)
				break;
		} while (c != 0);
		rw(CW) = uint16_t(c);
		return -1;
	}

	static void alu_op(uint8_t op)
	{
		const int oper = (op >> 3) & 7;
		const bool cmp = oper == 7;
		switch (op & 7)
		{
			case 0:
			{
				const uint8_t m = fetch();
				const uint32_t s = rb((m >> 3) & 7);
				const uint32_t r = alu<false>(oper, get_rm_byte(m), s);
				if (!cmp) put_rm_byte(m, uint8_t(r));
				if (m >= 0xC0) clk(2, 1); else if (cmp) clks(11, 10, 6, 2); else clks(16, 13, 7, 3);
				break;
			}
			case 1:
			{
				const uint8_t m = fetch();
				const uint32_t s = rw((m >> 3) & 7);
				const uint32_t r = alu<true>(oper, get_rm_word(m), s);
				if (!cmp) put_rm_word(m, uint16_t(r));
				if (m >= 0xC0) clk(2, 1);
				else if (cmp) { if (EA & 1) clks(15, 15, 8, 2); else clks(15, 11, 6, 2); }
				else { if (EA & 1) clks(24, 24, 11, 3); else clks(24, 16, 7, 3); }
				break;
			}
			case 2:
			{
				const uint8_t m = fetch();
				const uint32_t s = get_rm_byte(m);
				uint8_t &d = rb((m >> 3) & 7);
				const uint32_t r = alu<false>(oper, d, s);
				if (!cmp) d = uint8_t(r);
				if (m >= 0xC0) clk(2, 1); else clks(11, 10, 6, 2);
				break;
			}
			case 3:
			{
				const uint8_t m = fetch();
				const uint32_t s = get_rm_word(m);
				uint16_t &d = rw((m >> 3) & 7);
				const uint32_t r = alu<true>(oper, d, s);
				if (!cmp) d = uint16_t(r);
				if (m >= 0xC0) clk(2, 1); else if (EA & 1) clks(15, 15, 8, 2); else clks(15, 11, 6, 2);
				break;
			}
			case 4:
			{
				const uint32_t r = alu<false>(oper, AL(), fetch());
				if (!cmp) AL() = uint8_t(r);
				clks(4, 4, 2, 1);
				break;
			}
			default:
			{
				const uint32_t r = alu<true>(oper, rw(AW), fetch_word());
				if (!cmp) rw(AW) = uint16_t(r);
				clks(4, 4, 2, 1);
				break;
			}
		}
	}

	static void group_imm(uint8_t op)
	{
		const uint8_t m = fetch();
		const int oper = (m >> 3) & 7;
		if (op == 0x80 || op == 0x82)
		{
			const uint32_t d = get_rm_byte(m);
			const uint32_t s = fetch();
			if (m >= 0xC0) clks(4, 4, 2, 1); else if (oper == 7) clks(13, 13, 6, 2); else clks(18, 18, 7, 3);
			const uint32_t r = alu<false>(oper, d, s);
			if (oper != 7) put_rm_byte(m, uint8_t(r));
		}
		else
		{
			const uint32_t d = get_rm_word(m);
			const uint32_t s = op == 0x81 ? fetch_word() : uint32_t(uint16_t(int8_t(fetch())));
			if (m >= 0xC0) clks(4, 4, 2, 1);
			else if (oper == 7) { if (EA & 1) clks(17, 17, 8, 2); else clks(17, 13, 6, 2); }
			else { if (EA & 1) clks(26, 26, 11, 3); else clks(26, 18, 7, 3); }
			const uint32_t r = alu<true>(oper, d, s);
			if (oper != 7) put_rm_word(m, uint16_t(r));
		}
	}

	// Shift and rotate groups C0, C1, D0-D3.
	template<bool W> static void shift(uint8_t op)
	{
		const uint8_t m = fetch();
		uint32_t v = W ? get_rm_word(m) : get_rm_byte(m);
		unsigned n;
		if (op == 0xC0 || op == 0xC1)
			n = fetch();
		else if (op >= 0xD2)
			n = CL();
		else
			n = 1;
		const bool one = op == 0xD0 || op == 0xD1;
		if (m >= 0xC0)
		{
			if (one) clks(6, 6, 2, 1); else clks(7, 7, 2, 3);
		}
		else if (one) { if (W) clks(24, 16, 7, 3); else clks(16, 16, 7, 3); }
		else { if (W) clks(27, 19, 6, 5); else clks(19, 19, 6, 5); }
		if (n == 0)
			return;
		const int oper = (m >> 3) & 7;
		if (oper == 6)
		{
			logerror("%06x: Undefined opcode 0x%02x 0x30 (SHLA)\n", logpc(), op);
			return;
		}
		const uint32_t w = W ? 16 : 8, msb = W ? 0x8000 : 0x80, mask = W ? 0xFFFF : 0xFF;
		const uint32_t old = v;
		switch (oper)
		{
			case 0:
			{
				uint32_t c = 0;
				for (unsigned i = 0; i < n; i++) { c = v & msb; v = ((v << 1) | (c ? 1 : 0)) & mask; }
				I.CarryVal = c;
				break;
			}
			case 1:
			{
				uint32_t c = 0;
				for (unsigned i = 0; i < n; i++) { c = v & 1; v = (v >> 1) | (c << (w - 1)); }
				I.CarryVal = c;
				break;
			}
			case 2:
			{
				uint32_t carry = I.CarryVal;
				for (unsigned i = 0; i < n; i++) { uint32_t t = (v << 1) | (carry ? 1 : 0); carry = t & (msb << 1); v = t & mask; }
				I.CarryVal = carry;
				break;
			}
			case 3:
			{
				uint32_t carry = I.CarryVal;
				for (unsigned i = 0; i < n; i++) { uint32_t t = v | (carry ? (1u << w) : 0); carry = t & 1; v = t >> 1; }
				I.CarryVal = carry;
				break;
			}
			case 4:
			{
				// bits shifted beyond the operand and its carry leave zero
				const uint32_t t = n > w ? 0 : v << n;
				I.CarryVal = t & (msb << 1);
				v = t & mask;
				break;
			}
			case 5:
			{
				const uint32_t u = n - 1 >= 32 ? 0 : v >> (n - 1);
				I.CarryVal = u & 1;
				v = u >> 1;
				break;
			}
			default:
			{
				const int32_t s = W ? int32_t(int16_t(v)) : int32_t(int8_t(v));
				const int32_t u = s >> (n - 1 > 31 ? 31 : n - 1);
				I.CarryVal = uint32_t(u) & 1;
				v = uint32_t(u >> 1) & mask;
				break;
			}
		}
		if (oper >= 4)
		{
			if (W) set_szp_word(v); else set_szp_byte(v);
			clk(int(n), int(n));
		}
		else if (!one)
			clk(int(n), 0);
		if (one)
			I.OverVal = oper == 7 ? 0 : (old ^ v) & msb;
		if (W) put_rm_word(m, uint16_t(v)); else put_rm_byte(m, uint8_t(v));
	}

	template<bool W> static void group_f6(void)
	{
		const uint8_t m = fetch();
		const uint32_t v = W ? get_rm_word(m) : get_rm_byte(m);
		const bool reg = m >= 0xC0;
		switch ((m >> 3) & 7)
		{
			case 0:
			{
				const uint32_t imm = W ? fetch_word_flat() : fetch();
				I.CarryVal = I.OverVal = 0;
				if (W) set_szp_word(v & imm); else set_szp_byte(v & imm);
				clk(reg ? 4 : 11, reg ? 1 : 2);
				break;
			}
			case 1:
				logerror(W ? "%06x: Undefined opcode 0xf7 0x08\n" : "%06x: Undefined opcode 0xf6 0x08\n", logpc());
				break;
			case 2:
				if (W) put_rm_word(m, uint16_t(~v)); else put_rm_byte(m, uint8_t(~v));
				clk(reg ? 2 : 16, reg ? 1 : 3);
				break;
			case 3:
			{
				const uint32_t r = (0 - v) & (W ? 0xFFFF : 0xFF);
				I.CarryVal = v != 0;
				if (W) { set_szp_word(r); put_rm_word(m, uint16_t(r)); } else { set_szp_byte(r); put_rm_byte(m, uint8_t(r)); }
				clk(reg ? 2 : 16, reg ? 1 : 3);
				break;
			}
			case 4:
				if (W)
				{
					const uint32_t p = uint32_t(rw(AW)) * v;
					rw(AW) = uint16_t(p);
					rw(DW) = uint16_t(p >> 16);
					I.CarryVal = I.OverVal = rw(DW) != 0;
				}
				else
				{
					rw(AW) = uint16_t(AL() * v);
					I.CarryVal = I.OverVal = AH() != 0;
				}
				clk(reg ? 30 : 36, reg ? 3 : 4);
				break;
			case 5:
				if (W)
				{
					const int32_t p = int32_t(int16_t(rw(AW))) * int32_t(int16_t(v));
					rw(AW) = uint16_t(p);
					rw(DW) = uint16_t(uint32_t(p) >> 16);
					I.CarryVal = I.OverVal = (p < -32768 || p > 32767);
				}
				else
				{
					const int32_t p = int32_t(int8_t(AL())) * int32_t(int8_t(v));
					rw(AW) = uint16_t(p);
					I.CarryVal = I.OverVal = (p < -128 || p > 127);
				}
				clk(reg ? 30 : 36, reg ? 3 : 4);
				break;
			case 6:
				if (v == 0)
				{
					interrupt(0);
					clk(reg ? 43 : 53, W ? (reg ? 23 : 24) : (reg ? 15 : 16));
					break;
				}
				if (W)
				{
					const uint32_t dd = (uint32_t(rw(DW)) << 16) | rw(AW);
					const uint32_t q = dd / v, r = dd % v;
					if (q > 0xFFFF) { interrupt(0); return; }
					rw(AW) = uint16_t(q); rw(DW) = uint16_t(r);
				}
				else
				{
					const uint32_t dd = rw(AW);
					const uint32_t q = dd / v, r = dd % v;
					if (q > 0xFF) { interrupt(0); return; }
					AL() = uint8_t(q); AH() = uint8_t(r);
				}
				clk(reg ? 43 : 53, W ? (reg ? 23 : 24) : (reg ? 15 : 16));
				break;
			default:
				if (v == 0)
				{
					interrupt(0);
					clk(reg ? 43 : 53, W ? (reg ? 24 : 25) : (reg ? 17 : 18));
					break;
				}
				if (W)
				{
					const int64_t dd = int32_t((uint32_t(rw(DW)) << 16) | rw(AW));
					const int64_t dv = int16_t(v);
					const int64_t q = dd / dv, r = dd - q * dv;
					if (q < -32768 || q > 32767) { interrupt(0); return; }
					rw(AW) = uint16_t(q); rw(DW) = uint16_t(r);
				}
				else
				{
					const int32_t dd = int16_t(rw(AW)), dv = int8_t(v);
					const int32_t q = dd / dv, r = dd - q * dv;
					if (q < -128 || q > 127) { interrupt(0); return; }
					AL() = uint8_t(q); AH() = uint8_t(r);
				}
				clk(reg ? 43 : 53, W ? (reg ? 24 : 25) : (reg ? 17 : 18));
				break;
		}
	}

	static void group_fe()
	{
		const uint8_t m = fetch();
		const uint32_t v = get_rm_byte(m);
		const int oper = (m >> 3) & 7;
		if (oper > 1)
		{
			logerror("%06x: FE Pre with unimplemented mod\n", logpc());
			return;
		}
		put_rm_byte(m, uint8_t(incdec<false>(v, oper == 1)));
		if (m >= 0xC0) clk(2, 1); else clks(16, 16, 7, 3);
	}

	static void group_ff()
	{
		const uint8_t m = fetch();
		const uint16_t v = get_rm_word(m);
		const bool reg = m >= 0xC0;
		switch ((m >> 3) & 7)
		{
			case 0: case 1:
				put_rm_word(m, uint16_t(incdec<true>(v, (m & 0x08) != 0)));
				if (reg) clk(2, 1); else clks(24, 16, 7, 3);
				break;
			case 2:
				push(I.ip);
				I.ip = v;
				change_pc();
				clk(reg ? 16 : 20, reg ? 5 : 6);
				break;
			case 3:
			{
				const uint16_t seg = second_word();
				const uint16_t old = I.sregs[PS];
				I.sregs[PS] = seg;
				push(old);
				push(I.ip);
				I.ip = v;
				change_pc();
				clk(reg ? 16 : 26, reg ? 5 : 12);
				break;
			}
			case 4:
				I.ip = v;
				change_pc();
				clk(13, reg ? 4 : 5);
				break;
			case 5:
				I.ip = v;
				I.sregs[PS] = second_word();
				change_pc();
				clk(15, 10);
				break;
			case 6:
				push(v);
				clk(4, 1);
				break;
			default:
				logerror("%06x: FF Pre with unimplemented mod\n", logpc());
				break;
		}
	}

	static void bcd_string(uint8_t op)
	{
		static const char *const names[3] = { "add4s", "sub4s", "cmp4s" };
		const int which = op == 0x20 ? 0 : op == 0x22 ? 1 : 2;
		if (seg_prefix)
			logerror("%06x: Warning: seg_prefix defined for %s\n", logpc(), names[which]);
		const unsigned n = (CL() + 1u) / 2;
		I.ZeroVal = 0;
		I.CarryVal = 0;
		const uint32_t sbase = default_base(DS0), dbase = uint32_t(I.sregs[DS1]) << 4;
		for (unsigned k = 0; k < n; k++)
		{
			if (which == 2) clks(19, 19, 14, 1); else clks(19, 19, 18, 1);
			uint32_t s, d;
			if (which == 0)
			{
				s = read_byte(sbase + rw(IX) + k);
				d = read_byte(dbase + rw(IY) + k);
			}
			else
			{
				d = read_byte(dbase + rw(IY) + k);
				s = read_byte(sbase + rw(IX) + k);
			}
			const uint32_t sv = (s >> 4) * 10 + (s & 15), dv = (d >> 4) * 10 + (d & 15);
			const uint32_t cy = I.CarryVal ? 1 : 0;
			uint32_t r;
			if (which == 0)
			{
				r = sv + dv + cy;
				I.CarryVal = r > 99;
				r %= 100;
			}
			else if (dv < sv + cy)
			{
				r = dv + 100 - (sv + cy);
				I.CarryVal = 1;
			}
			else
			{
				r = dv - (sv + cy);
				I.CarryVal = 0;
			}
			const uint32_t p = ((r / 10) << 4) | (r % 10);
			if (which != 2)
				write_byte(dbase + rw(IY) + k, uint8_t(p));
			if (p != 0)
				I.ZeroVal = 1;
		}
		clks(7, 7, 2, 1);
	}

	static void page_0f()
	{
		const uint8_t op2 = fetch();
		if (op2 >= 0x10 && op2 <= 0x1F)
		{
			const bool w = op2 & 1;
			const uint8_t m = fetch();
			uint32_t v = w ? get_rm_word(m) : get_rm_byte(m);
			static const uint8_t cost[16][3] = {
				{ 3, 3, 4 }, { 3, 3, 4 }, { 5, 5, 4 }, { 5, 5, 4 }, { 4, 4, 4 }, { 4, 4, 4 }, { 4, 4, 4 }, { 4, 4, 4 },
				{ 4, 4, 4 }, { 4, 4, 4 }, { 6, 6, 4 }, { 6, 6, 4 }, { 5, 5, 4 }, { 5, 5, 4 }, { 5, 5, 4 }, { 5, 5, 4 } };
			const uint8_t *c = cost[op2 & 15];
			clks(c[0], c[1], c[2], 0);
			const unsigned bit = ((op2 & 8) ? fetch() : CL()) & (w ? 15 : 7);
			const uint32_t mask = 1u << bit;
			switch ((op2 >> 1) & 3)
			{
				case 0:
					I.CarryVal = I.OverVal = 0;
					I.ZeroVal = (v & mask) ? 1 : 0;
					return;
				case 1: v &= ~mask; break;
				case 2: v |= mask; break;
				default: v ^= mask; break;
			}
			if (w) put_rm_word(m, uint16_t(v)); else put_rm_byte(m, uint8_t(v));
			return;
		}
		switch (op2)
		{
			case 0x20: case 0x22: case 0x26: bcd_string(op2); break;
			case 0x28: case 0x2A:
			{
				const uint8_t m = fetch();
				const uint8_t v = get_rm_byte(m);
				const uint8_t al = AL();
				if (op2 == 0x28)
				{
					AL() = uint8_t((al & 0xF0) | (v >> 4));
					put_rm_byte(m, uint8_t((v << 4) | (al & 0x0F)));
					if (m >= 0xC0) clks(13, 13, 9, 9); else clks(28, 28, 15, 15);
				}
				else
				{
					AL() = uint8_t((al & 0xF0) | (v & 0x0F));
					put_rm_byte(m, uint8_t(((al & 0x0F) << 4) | (v >> 4)));
					if (m >= 0xC0) clks(17, 17, 13, 13); else clks(32, 32, 19, 19);
				}
				break;
			}
			case 0x31: fetch(); logerror("%06x: Unimplemented bitfield INS\n", logpc()); break;
			case 0x33: fetch(); logerror("%06x: Unimplemented bitfield EXT\n", logpc()); break;
			case 0x92: clk(2, 2); break;
			case 0xE0: fetch(); logerror("%06x: V33 unimplemented BRKXA (break to expansion address)\n", logpc()); break;
			case 0xF0: fetch(); logerror("%06x: V33 unimplemented RETXA (return from expansion address)\n", logpc()); break;
			case 0xFF: fetch(); logerror("%06x: unimplemented BRKEM (break to 8080 emulation mode)\n", logpc()); break;
			default: logerror("%06x: Unknown V20 instruction\n", logpc()); break;
		}
	}

	static bool condition(uint8_t op)
	{
		bool c;
		switch ((op >> 1) & 7)
		{
			case 0: c = OF(); break;
			case 1: c = CF(); break;
			case 2: c = ZF(); break;
			case 3: c = CF() || ZF(); break;
			case 4: c = SF(); break;
			case 5: c = PF(); break;
			case 6: c = (SF() != OF()) && !ZF(); break;
			default: c = ZF() || (SF() != OF()); break;
		}
		// 7D and 7F are the complements of 7C and 7E
		return (op & 1) ? !c : c;
	}

	// Runs one instruction from its opcode, prefixes and single steps included, in a
	// loop so that no chain of guest bytes can deepen the host stack.
	static void run(uint8_t op)
	{
		int traps = 0;
		int chain = 0;
		for (;;)
		{
			const int next = dispatch(op, traps);
			// a segment full of prefixes ends the instruction after one pass
			if (next >= 0 && ++chain <= MAX_PREFIX_CHAIN)
			{
				op = uint8_t(next);
				continue;
			}
			seg_prefix = 0;
			if (traps == 0)
				return;
			while (traps > 0)
			{
				traps--;
				interrupt(1);
			}
			return;
		}
	}

	// POP PSW: returns the opcode of the single step to run when BRK came up set.
	static int pop_psw(int &traps)
	{
		expand_flags(pop());
		clks(12, 8, 5, 3);
		if (I.TF && traps < MAX_STEP_CHAIN)
		{
			traps++;
			return fetch_op();
		}
		if (I.TF)
			interrupt(1);
		return -1;
	}

	// One handler; returns an opcode to run next inside the same instruction (after a
	// prefix, an invalid repeat or a single-step trigger), else -1.
	static int dispatch(uint8_t op, int &traps)
	{
		if (op < 0x40 && (op & 7) < 6)
		{
			alu_op(op);
			return -1;
		}
		switch (op)
		{
			case 0x06: case 0x16: case 0x1E: push(I.sregs[(op >> 3) & 3]); clks(12, 8, 3, 2); break;
			case 0x0E: push(I.sregs[PS]); clks(12, 8, 5, 2); break;
			case 0x07: case 0x1F: I.sregs[(op >> 3) & 3] = pop(); clks(12, 8, 5, 3); break;
			case 0x17: I.sregs[SS] = pop(); clks(12, 8, 5, 3); I.no_interrupt = 1; break;
			case 0x0F: page_0f(); break;
			case 0x26: case 0x2E: case 0x36: case 0x3E:
				seg_prefix = 1;
				prefix_base = uint32_t(I.sregs[(op >> 3) & 3]) << 4;
				clk(2, 1);
				return fetch_op();
			case 0x27: case 0x2F:
			{
				const int d = op == 0x27 ? 6 : -6, D = op == 0x27 ? 0x60 : -0x60;
				if (I.AuxVal || (AL() & 0x0F) > 9)
				{
					const uint32_t t = uint32_t(AL() + d) & 0xFFFF;
					I.CarryVal |= t & 0x100;
					AL() = uint8_t(t);
					I.AuxVal = 1;
				}
				if (I.CarryVal || AL() > 0x9F)
				{
					AL() = uint8_t(AL() + D);
					I.CarryVal = 1;
				}
				set_szp_byte(AL());
				clks(3, 3, 2, 10);
				break;
			}
			case 0x37: case 0x3F:
				if (I.AuxVal || (AL() & 0x0F) > 9)
				{
					if (op == 0x37)
					{
						AL() = uint8_t(AL() + 6);
						AH() = uint8_t(AH() + (AL() > 0xF9 ? 2 : 1));
					}
					else
					{
						AL() = uint8_t(AL() - 6);
						AH() = uint8_t(AH() - (AL() < 6 ? 2 : 1));
					}
					I.AuxVal = I.CarryVal = 1;
				}
				else
					I.AuxVal = I.CarryVal = 0;
				AL() &= 0x0F;
				clks(7, 7, 4, 9);
				break;
			case 0x40: case 0x41: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47:
			case 0x48: case 0x49: case 0x4A: case 0x4B: case 0x4C: case 0x4D: case 0x4E: case 0x4F:
				rw(op & 7) = uint16_t(incdec<true>(rw(op & 7), op >= 0x48));
				clk(2, 1);
				break;
			case 0x50: case 0x51: case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
				if (op == 0x54)
				{
					rw(SP) -= 2;
					write_word((uint32_t(I.sregs[SS]) << 4) + rw(SP), rw(SP));
				}
				else
					push(rw(op & 7));
				clks(12, 8, 3, 1);
				break;
			case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F:
				rw(op & 7) = pop();
				clks(12, 8, 5, 1);
				break;
			case 0x60:
			{
				const uint16_t t = rw(SP);
				push(rw(AW)); push(rw(CW)); push(rw(DW)); push(rw(BW));
				push(t); push(rw(BP)); push(rw(IX)); push(rw(IY));
				clks(67, 35, 20, 9);
				break;
			}
			case 0x61:
				rw(IY) = pop(); rw(IX) = pop(); rw(BP) = pop(); pop();
				rw(BW) = pop(); rw(DW) = pop(); rw(CW) = pop(); rw(AW) = pop();
				clks(75, 43, 22, 8);
				break;
			case 0x62:
			{
				const uint8_t m = fetch();
				const uint16_t low = get_rm_word(m);
				const uint16_t high = second_word();
				const uint16_t v = rw((m >> 3) & 7);
				const bool outside = low > v || v > high;
				if (outside)
					interrupt(5);
				clk(20, outside ? 20 : 13);
				logerror("%06x: bound %04x high %04x low %04x tmp\n", logpc(), high, low, v);
				break;
			}
			case 0x63: case 0x66: case 0x67: case 0xF1:
				clk(10, 10);
				logerror("%06x: Invalid Opcode\n", logpc());
				break;
			case 0x64: case 0x65: case 0xF2: case 0xF3:
				return repeat(op);
			case 0x68: push(fetch_word_flat()); if (rw(SP) & 1) clks(12, 12, 5, 1); else clks(12, 8, 5, 1); break;
			case 0x6A: push(uint16_t(int8_t(fetch()))); if (rw(SP) & 1) clks(11, 11, 5, 1); else clks(11, 7, 3, 1); break;
			case 0x69: case 0x6B:
			{
				const uint8_t m = fetch();
				const int32_t src = int16_t(get_rm_word(m));
				const int32_t mul = op == 0x69 ? int16_t(fetch_word_flat()) : int8_t(fetch());
				const int32_t p = src * mul;
				rw((m >> 3) & 7) = uint16_t(p);
				I.CarryVal = I.OverVal = (p < -32768 || p > 32767);
				if (op == 0x69) clk(m >= 0xC0 ? 38 : 47, m >= 0xC0 ? 3 : 4); else clk(m >= 0xC0 ? 31 : 39, m >= 0xC0 ? 3 : 4);
				break;
			}
			case 0x6C: case 0x6D: case 0x6E: case 0x6F:
			case 0xA4: case 0xA5: case 0xA6: case 0xA7:
			case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
				string_step(op);
				break;
			case 0x70: case 0x71: case 0x72: case 0x73: case 0x74: case 0x75: case 0x76: case 0x77:
			case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F:
			{
				const int8_t d = int8_t(fetch());
				if (condition(op))
				{
					I.ip = uint16_t(I.ip + d);
					clks(10, 10, 3, 4);
					change_pc();
				}
				else
					clks(4, 4, 3, 1);
				break;
			}
			case 0x80: case 0x81: case 0x82: case 0x83: group_imm(op); break;
			case 0x84:
			{
				const uint8_t m = fetch();
				logic<false>(get_rm_byte(m) & rb((m >> 3) & 7));
				if (m >= 0xC0) clk(2, 1); else clks(10, 10, 6, 2);
				break;
			}
			case 0x85:
			{
				const uint8_t m = fetch();
				logic<true>(get_rm_word(m) & rw((m >> 3) & 7));
				if (m >= 0xC0) clk(2, 1); else if (EA & 1) clks(14, 14, 8, 2); else clks(14, 10, 6, 2);
				break;
			}
			case 0x86:
			{
				const uint8_t m = fetch();
				uint8_t &r = rb((m >> 3) & 7);
				const uint8_t b = get_rm_byte(m), a = r;
				r = b;
				put_rm_byte(m, a);
				if (m >= 0xC0) clks(3, 3, 3, 3); else clks(16, 18, 8, 5);
				break;
			}
			case 0x87:
			{
				const uint8_t m = fetch();
				uint16_t &r = rw((m >> 3) & 7);
				const uint16_t b = get_rm_word(m), a = r;
				r = b;
				put_rm_word(m, a);
				if (m >= 0xC0) clk(3, 3); else if (EA & 1) clks(24, 24, 12, 5); else clks(24, 16, 8, 5);
				break;
			}
			case 0x88:
			{
				const uint8_t m = fetch();
				if (m < 0xC0) get_ea(m);
				put_rm_byte(m, rb((m >> 3) & 7));
				if (m >= 0xC0) clk(2, 1); else clks(9, 9, 3, 1);
				break;
			}
			case 0x89:
			{
				const uint8_t m = fetch();
				if (m < 0xC0) get_ea(m);
				put_rm_word(m, rw((m >> 3) & 7));
				if (m >= 0xC0) clk(2, 1); else if (EA & 1) clks(13, 13, 5, 1); else clks(13, 9, 3, 1);
				break;
			}
			case 0x8A:
			{
				const uint8_t m = fetch();
				rb((m >> 3) & 7) = get_rm_byte(m);
				if (m >= 0xC0) clk(2, 1); else clks(11, 11, 5, 1);
				break;
			}
			case 0x8B:
			{
				const uint8_t m = fetch();
				rw((m >> 3) & 7) = get_rm_word(m);
				if (m >= 0xC0) clk(2, 1); else if (EA & 1) clks(15, 15, 7, 1); else clks(15, 11, 5, 1);
				break;
			}
			case 0x8C:
			{
				const uint8_t m = fetch();
				if (m < 0xC0) get_ea(m);
				put_rm_word(m, I.sregs[(m >> 3) & 3]);
				if (m >= 0xC0) clk(2, 1); else if (EA & 1) clks(14, 14, 5, 3); else clks(14, 10, 3, 3);
				break;
			}
			case 0x8D:
			{
				const uint8_t m = fetch();
				if (m >= 0xC0)
				{
					// no address exists for a register operand
					logerror("%06x: LDEA with a register operand\n", logpc());
					break;
				}
				get_ea(m);
				rw((m >> 3) & 7) = EO;
				clks(4, 4, 2, 1);
				break;
			}
			case 0x8E:
			{
				const uint8_t m = fetch();
				const uint16_t v = get_rm_word(m);
				if (m >= 0xC0) clk(2, 2); else if (EA & 1) clks(15, 15, 7, 3); else clks(15, 11, 5, 3);
				const int r = (m >> 3) & 7;
				if (r < 4)
					I.sregs[r] = v;
				else
					logerror("%06x: Mov Sreg - Invalid register\n", logpc());
				I.no_interrupt = 1;
				break;
			}
			case 0x8F:
			{
				const uint8_t m = fetch();
				const uint16_t v = pop();
				if (m >= 0xC0)
					rw(m & 7) = v;
				else
					write_word(get_ea(m), v);
				clk(21, m >= 0xC0 ? 1 : 3);
				break;
			}
			case 0x90:
				clk(3, 1);
				if (I.no_interrupt == 0 && icount() > 0 && I.pending_irq == 0 &&
					opcode_read8(pc() & 0xFFFFF) == 0xEB && operand_read8((pc() + 1) & 0xFFFFF) == 0xFD)
					icount() %= 15;
				break;
			case 0x91: case 0x92: case 0x93: case 0x94: case 0x95: case 0x96: case 0x97:
			{
				const uint16_t t = rw(AW);
				rw(AW) = rw(op & 7);
				rw(op & 7) = t;
				clk(3, 3);
				break;
			}
			case 0x98: AH() = (AL() & 0x80) ? 0xFF : 0; clk(2, 1); break;
			case 0x99: rw(DW) = (AH() & 0x80) ? 0xFFFF : 0; clk(4, 1); break;
			case 0x9A:
			{
				const uint16_t nip = fetch_word();
				const uint16_t nps = fetch_word();
				push(I.sregs[PS]);
				push(I.ip);
				I.ip = nip;
				I.sregs[PS] = nps;
				change_pc();
				if (rw(SP) & 1) clks(29, 29, 13, 10); else clks(29, 21, 9, 10);
				break;
			}
			case 0x9B: logerror("%06x: Hardware POLL\n", logpc()); break;
			case 0x9C: push(compress_flags()); clks(12, 8, 3, 2); break;
			case 0x9D: return pop_psw(traps);
			case 0x9E: expand_flags(uint16_t((compress_flags() & 0xFF00) | (AH() & 0xD5))); clks(3, 3, 2, 4); break;
			case 0x9F: AH() = uint8_t(compress_flags() & 0xD5); clks(3, 3, 2, 2); break;
			case 0xA0: AL() = read_byte(default_base(DS0) + fetch_word_flat()); clks(10, 10, 5, 1); break;
			case 0xA1:
			{
				const uint32_t a = default_base(DS0) + fetch_word_flat();
				rw(AW) = read_word(a);
				if (a & 1) clks(14, 14, 7, 1); else clks(14, 10, 5, 1);
				break;
			}
			case 0xA2: write_byte(default_base(DS0) + fetch_word_flat(), AL()); clks(9, 9, 3, 1); break;
			case 0xA3:
			{
				const uint32_t a = default_base(DS0) + fetch_word_flat();
				write_word(a, rw(AW));
				if (a & 1) clks(13, 13, 5, 1); else clks(13, 9, 3, 1);
				break;
			}
			case 0xA8: logic<false>(AL() & fetch()); clks(4, 4, 2, 1); break;
			case 0xA9: logic<true>(rw(AW) & fetch_word()); clks(4, 4, 2, 1); break;
			case 0xB0: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB5: case 0xB6: case 0xB7:
				rb(op & 7) = fetch(); clks(4, 4, 2, 1); break;
			case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
				rw(op & 7) = fetch_word(); clks(4, 4, 2, 1); break;
			case 0xC0: case 0xD0: case 0xD2: shift<false>(op); break;
			case 0xC1: case 0xD1: case 0xD3: shift<true>(op); break;
			case 0xC2:
			{
				const uint16_t n = fetch_word();
				I.ip = read_word((uint32_t(I.sregs[SS]) << 4) + rw(SP));
				rw(SP) = uint16_t(rw(SP) + 2 + n);
				change_pc();
				clks(24, 24, 10, 6);
				break;
			}
			case 0xC3: I.ip = pop(); change_pc(); clks(19, 19, 10, 6); break;
			case 0xC4: case 0xC5:
			{
				const uint8_t m = fetch();
				rw((m >> 3) & 7) = get_rm_word(m);
				I.sregs[op == 0xC4 ? DS1 : DS0] = second_word();
				if (EA & 1) clks(26, 26, 14, 6); else clks(26, 18, 10, 6);
				break;
			}
			case 0xC6:
			{
				const uint8_t m = fetch();
				if (m < 0xC0) get_ea(m);
				put_rm_byte(m, fetch());
				clk(m >= 0xC0 ? 4 : 11, 1);
				break;
			}
			case 0xC7:
			{
				const uint8_t m = fetch();
				if (m < 0xC0) get_ea(m);
				put_rm_word(m, fetch_word_flat());
				clk(m >= 0xC0 ? 4 : 15, 1);
				break;
			}
			case 0xC8:
			{
				const uint16_t size = fetch_word();
				const unsigned level = fetch();
				clk(23, 8);
				push(rw(BP));
				const uint16_t f = rw(SP);
				for (unsigned i = 1; i < level; i++)
				{
					push(read_word(default_base(SS) + uint16_t(rw(BP) - 2 * i)));
					clk(16, 4);
				}
				if (level)
				{
					push(f);
					clk(0, level == 1 ? 2 : 3);
				}
				rw(BP) = f;
				rw(SP) = uint16_t(rw(SP) - size);
				break;
			}
			case 0xC9: rw(SP) = rw(BP); rw(BP) = pop(); clk(8, 2); break;
			case 0xCA:
			{
				const uint16_t n = fetch_word();
				I.ip = pop();
				I.sregs[PS] = pop();
				rw(SP) = uint16_t(rw(SP) + n);
				change_pc();
				clks(32, 32, 16, 9);
				break;
			}
			case 0xCB: I.ip = pop(); I.sregs[PS] = pop(); change_pc(); clks(29, 29, 16, 8); break;
			case 0xCC: interrupt(3); clks(50, 50, 24, 9); break;
			case 0xCD: interrupt(fetch()); clks(50, 50, 24, 10); break;
			case 0xCE: if (OF()) { interrupt(4); clks(52, 52, 26, 13); } else clk(3, 6); break;
			case 0xCF:
			{
				I.ip = pop();
				I.sregs[PS] = pop();
				const int next = pop_psw(traps);
				change_pc();
				clks(39, 39, 19, 10);
				return next;
			}
			case 0xD4:
				fetch();
				AH() = AL() / 10;
				AL() = AL() % 10;
				set_szp_word(rw(AW));
				clks(15, 15, 12, 17);
				break;
			case 0xD5:
				fetch();
				AL() = uint8_t(AH() * 10 + AL());
				AH() = 0;
				set_szp_byte(AL());
				clks(7, 7, 8, 5);
				break;
			case 0xD6:
				AL() = CF() ? 0xFF : 0;
				clk(3, 3);
				logerror("%06x: Undefined opcode (SETALC)\n", logpc());
				break;
			case 0xD7: AL() = read_byte(default_base(DS0) + uint16_t(rw(BW) + AL())); clks(9, 9, 5, 5); break;
			case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
			{
				const uint8_t b = fetch();
				clk(2, 1);
				logerror("%06x: Unimplemented floating point control %04x\n", logpc(), b);
				break;
			}
			case 0xE0: case 0xE1: case 0xE2:
			{
				const int8_t d = int8_t(fetch());
				rw(CW)--;
				bool go = rw(CW) != 0;
				if (op == 0xE0) go = go && !ZF();
				else if (op == 0xE1) go = go && ZF();
				if (go)
				{
					I.ip = uint16_t(I.ip + d);
					if (op == 0xE2) clks(13, 13, 6, 5); else clks(14, 14, 6, 6);
				}
				else
					clks(5, 5, 3, op == 0xE2 ? 2 : 3);
				break;
			}
			case 0xE3:
			{
				const int8_t d = int8_t(fetch());
				if (rw(CW) == 0) { I.ip = uint16_t(I.ip + d); clks(13, 13, 6, 4); }
				else clks(5, 5, 3, 1);
				break;
			}
			case 0xE4: AL() = read_port_byte(fetch()); clks(9, 9, 5, 6); break;
			case 0xE5: { const uint8_t p = fetch(); rw(AW) = read_port_word(p); if (p & 1) clks(13, 13, 7, 6); else clks(13, 9, 5, 6); break; }
			case 0xE6: write_port_byte(fetch(), AL()); clks(8, 8, 3, 6); break;
			case 0xE7: { const uint8_t p = fetch(); write_port_word(p, rw(AW)); if (p & 1) clks(12, 12, 5, 6); else clks(12, 8, 3, 6); break; }
			case 0xEC: AL() = read_port_byte(rw(DW)); clks(8, 8, 5, 6); break;
			case 0xED: rw(AW) = read_port_word(rw(DW)); if (rw(DW) & 1) clks(12, 12, 7, 6); else clks(12, 8, 5, 6); break;
			case 0xEE: write_port_byte(rw(DW), AL()); clks(8, 8, 3, 6); break;
			case 0xEF: write_port_word(rw(DW), rw(AW)); if (rw(DW) & 1) clks(12, 12, 5, 6); else clks(12, 8, 3, 6); break;
			case 0xE8:
			{
				const uint16_t d = fetch_word();
				push(I.ip);
				I.ip = uint16_t(I.ip + d);
				change_pc();
				clk(24, 5);
				break;
			}
			case 0xE9: { const uint16_t d = fetch_word(); I.ip = uint16_t(I.ip + d); change_pc(); clk(15, 4); break; }
			case 0xEA:
			{
				const uint16_t nip = fetch_word();
				const uint16_t nps = fetch_word();
				I.ip = nip;
				I.sregs[PS] = nps;
				change_pc();
				clk(27, 7);
				break;
			}
			case 0xEB:
			{
				const int8_t d = int8_t(fetch());
				clk(12, 4);
				if (d == -2 && I.no_interrupt == 0 && I.pending_irq == 0 && icount() > 0)
					icount() %= 12;
				I.ip = uint16_t(I.ip + d);
				break;
			}
			case 0xF0:
				logerror("%06x: Warning - BUSLOCK\n", logpc());
				clk(2, 1);
				I.no_interrupt = 1;
				break;
			case 0xF4:
				logerror("%06x: HALT\n", logpc());
				icount() = 0;
				break;
			case 0xF5: I.CarryVal = I.CarryVal ? 0 : 1; clk(2, 4); break;
			case 0xF6: group_f6<false>(); break;
			case 0xF7: group_f6<true>(); break;
			case 0xF8: I.CarryVal = 0; clk(2, 4); break;
			case 0xF9: I.CarryVal = 1; clk(2, 4); break;
			case 0xFA: I.IF = 0; clk(2, 4); break;
			case 0xFB: I.IF = 1; clk(2, 4); break;
			case 0xFC: I.DF = 0; clk(2, 4); break;
			case 0xFD: I.DF = 1; clk(2, 4); break;
			case 0xFE: group_fe(); break;
			case 0xFF: group_ff(); break;
			default: break;
		}
		return -1;
	}

	template<int Column> static int execute(int cycles)
	{
		icount() = cycles;
		chip_type = Column;
		if (cycles < 1)
			return 0;
		do
		{
			if (I.pending_irq && I.no_interrupt == 0)
			{
				if (I.pending_irq & NMI_IRQ)
				{
					interrupt(2);
					I.pending_irq &= ~uint32_t(NMI_IRQ);
				}
				else if (I.IF)
					interrupt(-1);
			}
			if (I.no_interrupt)
				I.no_interrupt--;
			run(fetch_op());
		} while (icount() > 0);
		return cycles - icount();
	}
};

template<int M> void state_register(const char *module, int index, cpu_irq_callback cb)
{
	nec_context &I = core<M>::I;
	state_save_register_memory(module, index, "I.regs.w", I.regs_w, 2, 8);
	state_save_register_memory(module, index, "I.sregs", I.sregs, 2, 4);
	state_save_register_memory(module, index, "I.ip", &I.ip, 2, 1);
	state_save_register_memory(module, index, "I.TF", &I.TF, 1, 1);
	state_save_register_memory(module, index, "I.IF", &I.IF, 1, 1);
	state_save_register_memory(module, index, "I.DF", &I.DF, 1, 1);
	state_save_register_memory(module, index, "I.MF", &I.MF, 1, 1);
	state_save_register_memory(module, index, "I.SignVal", &I.SignVal, 4, 1);
	state_save_register_memory(module, index, "I.int_vector", &I.int_vector, 4, 1);
	state_save_register_memory(module, index, "I.pending_irq", &I.pending_irq, 4, 1);
	state_save_register_memory(module, index, "I.nmi_state", &I.nmi_state, 4, 1);
	state_save_register_memory(module, index, "I.irq_state", &I.irq_state, 4, 1);
	state_save_register_memory(module, index, "I.AuxVal", &I.AuxVal, 4, 1);
	state_save_register_memory(module, index, "I.OverVal", &I.OverVal, 4, 1);
	state_save_register_memory(module, index, "I.ZeroVal", &I.ZeroVal, 4, 1);
	state_save_register_memory(module, index, "I.CarryVal", &I.CarryVal, 4, 1);
	state_save_register_memory(module, index, "I.ParityVal", &I.ParityVal, 4, 1);
	I.irq_callback = cb;
}

template<bool B16> void fill_mem()
{
	contexts[0].mem.fetch_xor = B16 ? 1 : 0;
	contexts[0].mem.bus16 = B16 ? 1 : 0;
}

void v20_init(int index, int, const void *, cpu_irq_callback cb) { state_register<BUS8>("V20", index, cb); fill_mem<false>(); }
void v30_init(int index, int, const void *, cpu_irq_callback cb) { state_register<BUS16>("V30", index, cb); fill_mem<true>(); }
void v33_init(int index, int, const void *, cpu_irq_callback cb) { state_register<BUS16>("V33", index, cb); fill_mem<true>(); }
void v30mz_init(int index, int, const void *, cpu_irq_callback cb) { state_register<MZ>("V30MZ", index, cb); }

template<int M> void reset()
{
	nec_context &I = core<M>::I;
	const cpu_irq_callback cb = I.irq_callback;
	const nec_memory_interface mem = I.mem;
	memset(&I, 0, sizeof(I));
	I.irq_callback = cb;
	I.mem = mem;
	I.sregs[PS] = 0xFFFF;
	core<M>::change_pc();
	init_tables();
	I.MF = 1;
	I.ParityVal = 1;
	I.ZeroVal = 1;
}

void nec_exit() {}

template<int M> void get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &core<M>::I, sizeof(nec_context));
}

template<int M> void set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&core<M>::I, src, sizeof(nec_context));
	core<M>::change_pc();
}

void set_segmented(uint16_t &seg, uint16_t &off, int64_t value)
{
	const int64_t d = value - int64_t(seg) * 16;
	if (d >= 0 && d <= 0xFFFF)
		off = uint16_t(d);
	else
	{
		seg = uint16_t((value >> 4) & 0xFFFF);
		off = uint16_t(value & 0xF);
	}
}

template<int M> void set_info(uint32_t state, cpu_info_value *info)
{
	nec_context &I = core<M>::I;
	const uint16_t v = uint16_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: set_segmented(I.sregs[SS], I.regs_w[SP], info->i); break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + NEC_PC:
			set_segmented(I.sregs[PS], I.ip, info->i);
			core<M>::change_pc();
			break;
		case CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_IRQ:
			I.irq_state = uint32_t(info->i);
			if (info->i) I.pending_irq |= INT_IRQ; else I.pending_irq &= ~uint32_t(INT_IRQ);
			break;
		case CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_NMI:
			if (uint32_t(info->i) != I.nmi_state)
			{
				I.nmi_state = uint32_t(info->i);
				if (info->i)
					I.pending_irq |= NMI_IRQ;
			}
			break;
		case CPUINFO_INT_REGISTER + NEC_IP: I.ip = v; break;
		case CPUINFO_INT_REGISTER + NEC_AW: case CPUINFO_INT_REGISTER + NEC_CW:
		case CPUINFO_INT_REGISTER + NEC_DW: case CPUINFO_INT_REGISTER + NEC_BW:
		case CPUINFO_INT_REGISTER + NEC_SP: case CPUINFO_INT_REGISTER + NEC_BP:
		case CPUINFO_INT_REGISTER + NEC_IX: case CPUINFO_INT_REGISTER + NEC_IY:
			I.regs_w[state - (CPUINFO_INT_REGISTER + NEC_AW)] = v;
			break;
		case CPUINFO_INT_REGISTER + NEC_FLAGS: core<M>::expand_flags(v); break;
		case CPUINFO_INT_REGISTER + NEC_DS1: case CPUINFO_INT_REGISTER + NEC_PS:
		case CPUINFO_INT_REGISTER + NEC_SS: case CPUINFO_INT_REGISTER + NEC_DS0:
			I.sregs[state - (CPUINFO_INT_REGISTER + NEC_DS1)] = v;
			break;
		case CPUINFO_INT_REGISTER + NEC_VECTOR: I.int_vector = uint32_t(info->i); break;
		default: break;
	}
}

// Answers of one variant, then the shared answers.
struct variant
{
	const char *name;
	int width;
	cpu_init_func init;
	int (*execute)(int);
};

const variant v20 = { "V20", 8, v20_init, core<BUS8>::execute<16> };
const variant v25 = { "V25", 8, v20_init, core<BUS8>::execute<16> };
const variant v30 = { "V30", 16, v30_init, core<BUS16>::execute<8> };
const variant v33 = { "V33", 16, v33_init, core<BUS16>::execute<0> };
const variant v35 = { "V35", 16, v30_init, core<BUS16>::execute<8> };

bool variant_info(const variant &v, uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = v.width; return true;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(v.init); return true;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(v.execute); return true;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>(v.name); return true;
		default: return false;
	}
}

// The answers the V-series and the V30MZ share.
template<int M> void base_info(uint32_t state, cpu_info_value *info)
{
	nec_context &I = core<M>::I;
	const uint16_t flags = core<M>::compress_flags();
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(nec_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 255; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 15; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 80; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 20; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = (uint32_t(I.sregs[SS]) << 4) + I.regs_w[SP]; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + NEC_PC: info->i = core<M>::pc(); break;
		case CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_IRQ: info->i = I.pending_irq & INT_IRQ; break;
		case CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_NMI: info->i = I.nmi_state; break;
		case CPUINFO_INT_REGISTER + NEC_IP: info->i = I.ip; break;
		case CPUINFO_INT_REGISTER + NEC_AW: case CPUINFO_INT_REGISTER + NEC_CW:
		case CPUINFO_INT_REGISTER + NEC_DW: case CPUINFO_INT_REGISTER + NEC_BW:
		case CPUINFO_INT_REGISTER + NEC_SP: case CPUINFO_INT_REGISTER + NEC_BP:
		case CPUINFO_INT_REGISTER + NEC_IX: case CPUINFO_INT_REGISTER + NEC_IY:
			info->i = I.regs_w[state - (CPUINFO_INT_REGISTER + NEC_AW)];
			break;
		case CPUINFO_INT_REGISTER + NEC_FLAGS: info->i = flags; break;
		case CPUINFO_INT_REGISTER + NEC_DS1: case CPUINFO_INT_REGISTER + NEC_PS:
		case CPUINFO_INT_REGISTER + NEC_SS: case CPUINFO_INT_REGISTER + NEC_DS0:
			info->i = I.sregs[state - (CPUINFO_INT_REGISTER + NEC_DS1)];
			break;
		case CPUINFO_INT_REGISTER + NEC_VECTOR: info->i = I.int_vector; break;
		case CPUINFO_INT_REGISTER + NEC_PENDING: info->i = I.pending_irq; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(set_info<M>); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(get_context<M>); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(set_context<M>); break;
		case CPUINFO_PTR_INIT: info->f = M == MZ ? cpuinfo_fct(v30mz_init) : cpuinfo_fct(v30_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(reset<M>); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(nec_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = M == MZ ? cpuinfo_fct(core<MZ>::execute<24>) : cpuinfo_fct(core<BUS16>::execute<8>); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &core<M>::icount(); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("NEC"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("NEC V-Series"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.5"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/nec/nec"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "M???ODITSZ?A?P.C";
				for (int bit = 0; bit < 16; bit++)
					info->s[bit] = (flags & (0x8000u >> bit)) && names[bit] != '.' ? names[bit] : '.';
				info->s[16] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + NEC_PC: cpuinfo_set_text(info, "PC:%04X", core<M>::pc()); break;
		case CPUINFO_STR_REGISTER + NEC_IP: cpuinfo_set_text(info, "IP:%04X", I.ip); break;
		case CPUINFO_STR_REGISTER + NEC_AW: cpuinfo_set_text(info, "AW:%04X", I.regs_w[AW]); break;
		case CPUINFO_STR_REGISTER + NEC_CW: cpuinfo_set_text(info, "CW:%04X", I.regs_w[CW]); break;
		case CPUINFO_STR_REGISTER + NEC_DW: cpuinfo_set_text(info, "DW:%04X", I.regs_w[DW]); break;
		case CPUINFO_STR_REGISTER + NEC_BW: cpuinfo_set_text(info, "BW:%04X", I.regs_w[BW]); break;
		case CPUINFO_STR_REGISTER + NEC_SP: cpuinfo_set_text(info, "SP:%04X", I.regs_w[SP]); break;
		case CPUINFO_STR_REGISTER + NEC_BP: cpuinfo_set_text(info, "BP:%04X", I.regs_w[BP]); break;
		case CPUINFO_STR_REGISTER + NEC_IX: cpuinfo_set_text(info, "IX:%04X", I.regs_w[IX]); break;
		case CPUINFO_STR_REGISTER + NEC_IY: cpuinfo_set_text(info, "IY:%04X", I.regs_w[IY]); break;
		case CPUINFO_STR_REGISTER + NEC_FLAGS: cpuinfo_set_text(info, "F:%04X", flags); break;
		case CPUINFO_STR_REGISTER + NEC_DS1: cpuinfo_set_text(info, "DS1:%04X", I.sregs[DS1]); break;
		case CPUINFO_STR_REGISTER + NEC_PS: cpuinfo_set_text(info, "PS:%04X", I.sregs[PS]); break;
		case CPUINFO_STR_REGISTER + NEC_SS: cpuinfo_set_text(info, "SS:%04X", I.sregs[SS]); break;
		case CPUINFO_STR_REGISTER + NEC_DS0: cpuinfo_set_text(info, "DS0:%04X", I.sregs[DS0]); break;
		case CPUINFO_STR_REGISTER + NEC_VECTOR: cpuinfo_set_text(info, "V:%02X", I.int_vector); break;
		default: break;
	}
}

}   // anonymous namespace

void nec_get_info(uint32_t state, cpu_info_value *info) { base_info<BUS16>(state, info); }

void v20_get_info(uint32_t state, cpu_info_value *info) { if (!variant_info(v20, state, info)) nec_get_info(state, info); }
void v25_get_info(uint32_t state, cpu_info_value *info) { if (!variant_info(v25, state, info)) nec_get_info(state, info); }
void v30_get_info(uint32_t state, cpu_info_value *info) { if (!variant_info(v30, state, info)) nec_get_info(state, info); }
void v33_get_info(uint32_t state, cpu_info_value *info) { if (!variant_info(v33, state, info)) nec_get_info(state, info); }
void v35_get_info(uint32_t state, cpu_info_value *info) { if (!variant_info(v35, state, info)) nec_get_info(state, info); }

CPU_TYPE_REGISTRATION(CPU_V20, v20_get_info);
CPU_TYPE_REGISTRATION(CPU_V25, v25_get_info);
CPU_TYPE_REGISTRATION(CPU_V30, v30_get_info);
CPU_TYPE_REGISTRATION(CPU_V33, v33_get_info);
CPU_TYPE_REGISTRATION(CPU_V35, v35_get_info);

// The V30MZ: the same instruction set on an 8-bit bus with its own counts, context and
// texts (written into buffers of the CPU interface's own).
void v30mz_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_STR_NAME && state < CPUINFO_STR_REGISTER + 64)
		info->s = cpuintrf_temp_str();
	const nec_context &I = core<MZ>::I;
	switch (state)
	{
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 5; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_STR_NAME: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "V30MZ"); break;
		case CPUINFO_STR_CORE_FILE: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "src/emu/cpu/v30mz/v30mz"); break;
		case CPUINFO_STR_REGISTER + NEC_DS1: cpuinfo_set_text(info, "ES:%04X", I.sregs[0]); break;
		case CPUINFO_STR_REGISTER + NEC_PS: cpuinfo_set_text(info, "CS:%04X", I.sregs[1]); break;
		case CPUINFO_STR_REGISTER + NEC_SS: cpuinfo_set_text(info, "SS:%04X", I.sregs[2]); break;
		case CPUINFO_STR_REGISTER + NEC_DS0: cpuinfo_set_text(info, "DS:%04X", I.sregs[3]); break;
		case CPUINFO_STR_NAME + 1: case CPUINFO_STR_NAME + 2: case CPUINFO_STR_NAME + 4:
		{
			// family, version and credits are constant texts of the base answers
			cpu_info_value v{};
			base_info<MZ>(state, &v);
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%s", v.s);
			break;
		}
		default: base_info<MZ>(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_V30MZ, v30mz_get_info);
