// The TMS9900 family's one core, instantiated once per build (tms9900.cpp, tms9980a.cpp,
// tms9995.cpp). Every build has its own live context, cycle counter and parity byte (the
// template's static members); the instruction set is written once and the builds differ
// in memory access, cycle counts, interrupt inputs and external-instruction codes.
#pragma once

#include <array>
#include <cstdio>
#include <cstring>

#include "cpuexec.h"
#include "cpuintrf.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"
#include "timer.h"
#include "tms9900.h"

namespace tms99xx {

enum build : int { TMS9900 = 0, TMS9980A = 1, TMS9995 = 2 };

constexpr uint16_t ST_LGT = 0x8000, ST_AGT = 0x4000, ST_EQ = 0x2000, ST_C = 0x1000, ST_OV = 0x0800,
	ST_OP = 0x0400, ST_X = 0x0200, ST_OVIE = 0x0020, ST_MASK = 0x000f;

template<int B> struct traits;
template<> struct traits<TMS9900>
{
	using context = tms99xx_context;
	static constexpr int32_t *icount = &tms9900_icount;
	static constexpr const char *name = "TMS9900";
	static constexpr int prog_width = 16, prog_bits = 16, io_bits = 12;
	static constexpr uint32_t cru_write_mask = 0xfff, cru_byte_mask = 0x1ff;
	static uint32_t ext_address(unsigned code) { return code * 0x1000; }
};
template<> struct traits<TMS9980A>
{
	using context = tms99xx_context;
	static constexpr int32_t *icount = &tms9980a_icount;
	static constexpr const char *name = "TMS9980A/TMS9981";
	static constexpr int prog_width = 8, prog_bits = 14, io_bits = 13;
	static constexpr uint32_t cru_write_mask = 0x7ff, cru_byte_mask = 0xff;
	static uint32_t ext_address(unsigned code) { return (code * 0x800) & 0x1800; }
};
template<> struct traits<TMS9995>
{
	using context = tms9995_context;
	static constexpr int32_t *icount = &tms9995_icount;
	static constexpr const char *name = "TMS9995";
	static constexpr int prog_width = 8, prog_bits = 16, io_bits = 18;
	static constexpr uint32_t cru_write_mask = 0x7fff, cru_byte_mask = 0xfff;
	static uint32_t ext_address(unsigned code) { return code * 0x8000; }
};

constexpr bool odd_parity(uint8_t v)
{
	v ^= v >> 4;
	v ^= v >> 2;
	v ^= v >> 1;
	return v & 1;
}

// L>, A> and EQ of a value compared with zero, for a 16-bit word and an 8-bit byte.
constexpr uint16_t lae16(uint16_t v) { return v == 0 ? ST_EQ : (v & 0x8000) ? ST_LGT : uint16_t(ST_LGT | ST_AGT); }
constexpr uint16_t lae8(uint8_t v) { return v == 0 ? ST_EQ : (v & 0x80) ? ST_LGT : uint16_t(ST_LGT | ST_AGT); }

// MID, LST and LWP have no counts of their own; they charge these so that a program
// made only of them (a trap vector pointing at another undefined word in on-chip RAM)
// still uses up the slice.
constexpr int MID_TRAP_CYCLES = 56;
constexpr int LST_LWP_CYCLES = 12;

template<int B>
struct core
{
	using T = traits<B>;
	using context = typename T::context;
	typedef void (*handler)(uint16_t op);

	static inline context I;
	static inline uint8_t lastparity;
	static inline uint8_t extra_byte;   // TMS9980A: the other byte of the last byte read
	static inline uint16_t fetch_pc;    // address of the instruction being run

	static constexpr bool is9995 = B == TMS9995;
	static constexpr int table_size = is9995 ? 256 : 128;
	static constexpr int table_shift = is9995 ? 8 : 9;

	static MEMORY_INLINE void charge(int c) { *T::icount -= c; }
	// A count of the TMS9900/TMS9980A or of the TMS9995.
	static MEMORY_INLINE void charge2(int c9900, int c9995) { charge(is9995 ? c9995 : c9900); }

	// ---- memory ----
	static MEMORY_INLINE int onchip(uint16_t a)
	{
		// 1 on-chip RAM, 2 decrementer, 0 external
		if (I.is_mp9537)
			return 0;
		if (a >= 0xf000 && a <= 0xf0fb)
			return 1;
		if (a >= 0xfffc)
			return 1;
		if (a >= 0xfffa)
			return 2;
		return 0;
	}
	static MEMORY_INLINE uint8_t &ram_at(uint16_t a) { return I.RAM[a & 0xff]; }

	static uint16_t readword(uint16_t a)
	{
		a &= 0xfffe;
		if constexpr (B == TMS9900)
			return program_read_word_16be(a);
		else if constexpr (B == TMS9980A)
		{
			charge(2);
			uint16_t hi = program_read_byte_8(a);
			return uint16_t((hi << 8) | program_read_byte_8(a + 1));
		}
		else
		{
			switch (onchip(a))
			{
				case 1: return uint16_t((ram_at(a) << 8) | ram_at(a + 1));
				case 2: return decrementer_value();
				default:
				{
					charge(I.memory_wait_states_word);
					uint16_t hi = program_read_byte_8(a);
					return uint16_t((hi << 8) | program_read_byte_8(uint16_t(a + 1)));
				}
			}
		}
	}
	static void writeword(uint16_t a, uint16_t v)
	{
		a &= 0xfffe;
		if constexpr (B == TMS9900)
			program_write_word_16be(a, v);
		else if constexpr (B == TMS9980A)
		{
			charge(2);
			program_write_byte_8(a, uint8_t(v >> 8));
			program_write_byte_8(a + 1, uint8_t(v));
		}
		else
		{
			switch (onchip(a))
			{
				case 1: ram_at(a) = uint8_t(v >> 8); ram_at(a + 1) = uint8_t(v); break;
				case 2: I.decrementer_interval = v; reset_decrementer(); break;
				default:
					charge(I.memory_wait_states_word);
					program_write_byte_8(a, uint8_t(v >> 8));
					program_write_byte_8(uint16_t(a + 1), uint8_t(v));
					break;
			}
		}
	}
	static uint8_t readbyte(uint16_t a)
	{
		if constexpr (B == TMS9900)
			return program_read_byte_16be(a);
		else if constexpr (B == TMS9980A)
		{
			charge(2);
			uint8_t even = program_read_byte_8(a & 0xfffe);
			uint8_t odd = program_read_byte_8(a | 1);
			extra_byte = (a & 1) ? even : odd;
			return (a & 1) ? odd : even;
		}
		else
		{
			switch (onchip(a))
			{
				case 1: return ram_at(a);
				case 2: { uint16_t v = decrementer_value(); return uint8_t((a & 1) ? v : v >> 8); }
				default: charge(I.memory_wait_states_byte); return program_read_byte_8(a);
			}
		}
	}
	static void writebyte(uint16_t a, uint8_t v)
	{
		if constexpr (B == TMS9900)
			program_write_byte_16be(a, v);
		else if constexpr (B == TMS9980A)
		{
			charge(2);
			program_write_byte_8(a & 0xfffe, (a & 1) ? extra_byte : v);
			program_write_byte_8(a | 1, (a & 1) ? v : extra_byte);
		}
		else
		{
			switch (onchip(a))
			{
				case 1: ram_at(a) = v; break;
				case 2: I.decrementer_interval = uint16_t(v * 0x101); reset_decrementer(); break;
				default: charge(I.memory_wait_states_byte); program_write_byte_8(a, v); break;
			}
		}
	}
	static MEMORY_INLINE uint16_t reg_address(unsigned n) { return uint16_t(I.WP + 2 * n); }

	// ---- status ----
	static uint16_t get_status()
	{
		I.STATUS = uint16_t((I.STATUS & ~ST_OP) | (odd_parity(lastparity) ? ST_OP : 0));
		return I.STATUS;
	}
	static void set_status(uint16_t v)
	{
		lastparity = (v & ST_OP) ? 1 : 0;
		I.STATUS = is9995 ? v : uint16_t(v & 0xfe0f);
	}
	static MEMORY_INLINE void set_lae16(uint16_t v) { I.STATUS = uint16_t((I.STATUS & ~(ST_LGT | ST_AGT | ST_EQ)) | lae16(v)); }
	static MEMORY_INLINE void set_lae8(uint8_t v) { I.STATUS = uint16_t((I.STATUS & ~(ST_LGT | ST_AGT | ST_EQ)) | lae8(v)); lastparity = v; }

	// ---- interrupts ----
	static void field_interrupt()
	{
		if constexpr (is9995)
		{
			if (I.load_state)
			{
				I.interrupt_pending = 1;
				return;
			}
			unsigned bits = unsigned((I.flag & 1) ? (I.int_state & ~0x10) : I.int_state) | I.int_latch;
			unsigned level = 16;
			for (unsigned n = 0; n < 16; n++)
				if (bits & (1u << n))
				{
					level = n;
					break;
				}
			I.irq_level = uint8_t(level);
			I.interrupt_pending = level <= (I.STATUS & ST_MASK) ? 1 : 0;
		}
		else
			I.interrupt_pending = (I.irq_level <= (I.STATUS & ST_MASK) || I.load_state) ? 1 : 0;
	}

	static void context_switch(uint16_t vector)
	{
		const uint16_t oldwp = I.WP, oldpc = I.PC;
		I.WP = readword(vector) & 0xfffe;
		I.PC = readword(uint16_t(vector + 2)) & 0xfffe;
		writeword(reg_address(13), oldwp);
		writeword(reg_address(14), oldpc);
		writeword(reg_address(15), get_status());
	}

	static void leave_idle()
	{
		if (I.IDLE)
		{
			I.IDLE = 0;
			if (I.idle_callback)
				I.idle_callback(0);
		}
	}

	static void external(unsigned code) { io_write_byte_8(T::ext_address(code), 0); }

	static void take_interrupt()
	{
		if (I.load_state)
		{
			context_switch(0xfffc);
			I.STATUS &= ~ST_MASK;
			leave_idle();
			charge2(22, 56);
			return;
		}
		const unsigned level = I.irq_level;
		if (level > (I.STATUS & ST_MASK))
		{
			logerror("tms9900 : the interrupt_pending flag was set incorrectly\n");
			I.interrupt_pending = 0;
			return;
		}
		context_switch(uint16_t(4 * level));
		if (level != 0)
			I.interrupt_pending = 0;
		if constexpr (is9995)
			I.STATUS = uint16_t((I.STATUS & 0xfe00) | (level ? level - 1 : 0));
		else
			I.STATUS = uint16_t((I.STATUS & ~ST_MASK) | (level ? level - 1 : 0));
		leave_idle();
		if constexpr (is9995)
		{
			if (level != 2 && level < 16)
			{
				I.int_latch &= uint8_t(~(1u << level));
				I.flag &= uint16_t(~(1u << (level == 1 ? 2 : level)));
				if (level == 1)
					I.irq_callback(0);
				else if (level == 4)
					I.irq_callback(1);
			}
		}
		charge2(22, 56);
	}

	// ---- TMS9995 decrementer ----
	static uint16_t decrementer_value()
	{
		if constexpr (is9995)
		{
			if (I.decrementer_enabled && !(I.flag & 1))
			{
				const attotime left = attotime_div(timer_timeleft(I.decrementer_timer), 16);
				const attoseconds_t per_cycle = attotime_to_attoseconds(activecpu_cycles_to_attotime(1));
				if (per_cycle <= 0)
					return 0;
				const uint64_t cycles = uint64_t(left.seconds) * uint64_t(ATTOS_PER_SECOND / per_cycle) + uint64_t(left.attoseconds / per_cycle);
				return uint16_t(cycles);
			}
			return I.decrementer_count;
		}
		return 0;
	}
	static void reset_decrementer()
	{
		if constexpr (is9995)
		{
			timer_adjust(I.decrementer_timer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
			I.decrementer_count = I.decrementer_interval;
			I.decrementer_enabled = ((I.flag & 2) && I.decrementer_interval) ? 1 : 0;
			if (I.decrementer_enabled && !(I.flag & 1))
			{
				const attotime period = activecpu_cycles_to_attotime(uint64_t(I.decrementer_interval) * 16);
				timer_adjust(I.decrementer_timer, period, cpu_getactivecpu(), period);
			}
		}
	}
	static void decrementer_latch()
	{
		if constexpr (is9995)
		{
			I.int_latch |= 0x08;
			I.flag |= 0x08;
			if (I.load_state)
				I.interrupt_pending = 1;
			else
				field_interrupt();
		}
	}
	static void decrementer_callback(running_machine *, void *, int32_t param)
	{
		cpuintrf_push_context(param);
		decrementer_latch();
		cpuintrf_pop_context();
	}

	// ---- MID trap ----
	static void mid_trap()
	{
		if constexpr (is9995)
		{
			I.MID_flag = 1;
			context_switch(8);
			I.disable_interrupt_recognition = 1;
			I.STATUS = uint16_t((I.STATUS & 0xfe00) | 1);
			charge(MID_TRAP_CYCLES);
		}
	}
	// An undefined word: ignored on the TMS9900/TMS9980A, trapped on the TMS9995.
	static void undefined()
	{
		if constexpr (is9995)
			mid_trap();
		else
			charge(6);
	}

	// ---- addressing ----
	template<bool BYTE>
	static uint16_t decode_address(unsigned field)
	{
		const unsigned n = field & 15;
		const uint16_t ra = reg_address(n);
		switch ((field >> 4) & 3)
		{
			case 0: return ra;
			case 1: charge(4); return readword(ra);
			case 2:
			{
				charge2(8, n ? 12 : 4);
				uint16_t a = readword(I.PC);
				I.PC += 2;
				if (n)
					a = uint16_t(a + readword(ra));
				return a;
			}
			default:
			{
				charge2(BYTE ? 6 : 8, 12);
				const uint16_t v = readword(ra);
				writeword(ra, uint16_t(v + (BYTE ? 1 : 2)));
				return v;
			}
		}
	}
	static MEMORY_INLINE uint16_t fetch_imm()
	{
		const uint16_t v = readword(I.PC);
		I.PC += 2;
		return v;
	}

	// ---- arithmetic shared by words and bytes (W = 16 or 8 bits) ----
	template<int W> static MEMORY_INLINE void lae(unsigned v)
	{
		if constexpr (W == 16) set_lae16(uint16_t(v)); else set_lae8(uint8_t(v));
	}
	template<int W> static unsigned add(unsigned d, unsigned s)
	{
		constexpr unsigned mask = (1u << W) - 1, sign = 1u << (W - 1);
		const unsigned r = (d + s) & mask;
		I.STATUS &= ~(ST_LGT | ST_AGT | ST_EQ | ST_C | ST_OV);
		if (d + s > mask) I.STATUS |= ST_C;
		if ((r ^ d) & (r ^ s) & sign) I.STATUS |= ST_OV;
		lae<W>(r);
		return r;
	}
	template<int W> static unsigned sub(unsigned d, unsigned s)
	{
		constexpr unsigned mask = (1u << W) - 1, sign = 1u << (W - 1);
		const unsigned r = (d - s) & mask;
		I.STATUS &= ~(ST_LGT | ST_AGT | ST_EQ | ST_C | ST_OV);
		if (d >= s) I.STATUS |= ST_C;
		if ((r ^ d) & (d ^ s) & sign) I.STATUS |= ST_OV;
		lae<W>(r);
		return r;
	}
	// Compares s with d: A> and L> tell s is the greater.
	template<int W> static void compare(unsigned s, unsigned d)
	{
		constexpr unsigned sign = 1u << (W - 1);
		I.STATUS &= ~(ST_LGT | ST_AGT | ST_EQ);
		if (s == d)
			I.STATUS |= ST_EQ;
		else
		{
			if ((s ^ sign) > (d ^ sign)) I.STATUS |= ST_AGT;
			if (s > d) I.STATUS |= ST_LGT;
		}
		if constexpr (W == 8)
			lastparity = uint8_t(s);
	}

	// ---- two-operand family: SZC, S, C, A, MOV, SOC (words and bytes) ----
	template<int W>
	static void twoop_body(uint16_t op)
	{
		constexpr bool BYTE = W == 8;
		const unsigned kind = op >> 13;
		const uint16_t sa = decode_address<BYTE>(op & 0x3f);
		const uint16_t da = decode_address<BYTE>((op >> 6) & 0x3f);
		auto rd = [](uint16_t a) -> unsigned { if constexpr (BYTE) return readbyte(a); else return readword(a); };
		auto wr = [](uint16_t a, unsigned v) { if constexpr (BYTE) writebyte(a, uint8_t(v)); else writeword(a, uint16_t(v)); };
		const unsigned s = rd(sa);
		if (kind == 6)
		{
			if constexpr (!is9995)
				rd(da);
			lae<W>(s);
			wr(da, s);
			charge2(14, 12);
			return;
		}
		const unsigned d = rd(da);
		switch (kind)
		{
			case 2: { const unsigned r = d & ~s & ((1u << W) - 1); lae<W>(r); wr(da, r); break; }
			case 3: wr(da, sub<W>(d, s)); break;
			case 4: compare<W>(s, d); break;
			case 5: wr(da, add<W>(d, s)); break;
			default: { const unsigned r = d | s; lae<W>(r); wr(da, r); break; }
		}
		charge2(14, 16);
	}
	static void h_twoop(uint16_t op)
	{
		if (op & 0x1000) twoop_body<8>(op); else twoop_body<16>(op);
	}

	// ---- register-operand family: COC, CZC, XOR, MPY, DIV ----
	static void h_regop(uint16_t op)
	{
		const uint16_t sa = decode_address<false>(op & 0x3f);
		const uint16_t ra = reg_address((op >> 6) & 15);
		const uint16_t s = readword(sa);
		const uint16_t d = readword(ra);
		switch ((op >> 10) & 0xf)
		{
			case 0x8: // COC
				I.STATUS = uint16_t(((s & d) == s) ? (I.STATUS | ST_EQ) : (I.STATUS & ~ST_EQ));
				charge2(14, 16);
				break;
			case 0x9: // CZC
				I.STATUS = uint16_t(((s & ~d) & 0xffff) == s ? (I.STATUS | ST_EQ) : (I.STATUS & ~ST_EQ));
				charge2(14, 16);
				break;
			case 0xa: // XOR
			{
				const uint16_t r = uint16_t(d ^ s);
				set_lae16(r);
				writeword(ra, r);
				charge2(14, 16);
				break;
			}
			case 0xe: // MPY
			{
				const uint32_t p = uint32_t(d) * s;
				writeword(ra, uint16_t(p >> 16));
				writeword(uint16_t(ra + 2), uint16_t(p));
				charge2(52, 92);
				break;
			}
			default: // DIV
			{
				const uint16_t lo = readword(uint16_t(ra + 2));
				if (s > d)
				{
					const uint32_t dividend = (uint32_t(d) << 16) | lo;
					writeword(ra, uint16_t(dividend / s));
					writeword(uint16_t(ra + 2), uint16_t(dividend % s));
					I.STATUS &= ~ST_OV;
					charge2(92, 112);
				}
				else
				{
					I.STATUS |= ST_OV;
					charge2(16, 24);
				}
				break;
			}
		}
	}

	// ---- single-operand family ----
	static void h_single(uint16_t op)
	{
		const unsigned index = (op >> 6) & 15;
		const uint16_t a = decode_address<false>(op & 0x3f);
		const uint16_t wa = a & 0xfffe;
		switch (index)
		{
			case 0: // BLWP
				context_switch(wa);
				I.disable_interrupt_recognition = 1;
				charge2(26, 44);
				break;
			case 1: // B
				if constexpr (!is9995) readword(wa);
				I.PC = wa;
				charge2(8, 12);
				break;
			case 2: // X
				execute_x(op, a);
				break;
			case 3: // CLR
				if constexpr (!is9995) readword(wa);
				writeword(wa, 0);
				charge2(10, 12);
				break;
			case 4: // NEG
			{
				const uint16_t r = uint16_t(-readword(wa));
				I.STATUS &= ~(ST_LGT | ST_AGT | ST_EQ | ST_C | ST_OV);
				if (r == 0) I.STATUS |= ST_C;
				set_lae16(r);
				if (r == 0x8000) I.STATUS |= ST_OV;
				writeword(wa, r);
				charge(12);
				break;
			}
			case 5: // INV
			{
				const uint16_t r = uint16_t(~readword(wa));
				set_lae16(r);
				writeword(wa, r);
				charge2(10, 12);
				break;
			}
			case 6: case 7: // INC, INCT
				writeword(wa, uint16_t(add<16>(readword(wa), index == 6 ? 1 : 2)));
				charge2(10, 12);
				break;
			case 8: case 9: // DEC, DECT
				writeword(wa, uint16_t(sub<16>(readword(wa), index == 8 ? 1 : 2)));
				charge2(10, 12);
				break;
			case 10: // BL
				if constexpr (!is9995) readword(wa);
				writeword(reg_address(11), I.PC);
				I.PC = wa;
				charge2(12, 20);
				break;
			case 11: // SWPB
			{
				const uint16_t v = readword(wa);
				writeword(wa, uint16_t((v << 8) | (v >> 8)));
				charge2(10, 52);
				break;
			}
			case 12: // SETO
				if constexpr (!is9995) readword(wa);
				writeword(wa, 0xffff);
				charge2(10, 12);
				break;
			case 13: // ABS
			{
				const uint16_t v = readword(wa);
				I.STATUS &= ~(ST_LGT | ST_AGT | ST_EQ | ST_C | ST_OV);
				charge(12);
				if (v & 0x8000)
				{
					I.STATUS |= ST_LGT;
					if (v == 0x8000) I.STATUS |= ST_OV;
					writeword(wa, uint16_t(-v));
					if constexpr (!is9995) charge(2);
				}
				else
				{
					I.STATUS |= v ? (ST_LGT | ST_AGT) : ST_EQ;
					if constexpr (is9995) writeword(wa, v);
				}
				break;
			}
			default:
				undefined();
				break;
		}
	}

	// X: the word at the operand runs as if just fetched, its immediates taken from PC.
	// A chain of X instructions is followed in a loop, each level paying its count.
	// A chain longer than memory has words can only be a loop of X instructions (which
	// hangs the chip): once the slice is used up the X is left to run again from its own
	// address in the next call, so that the host always gets control back.
	static void execute_x(uint16_t op, uint16_t a)
	{
		for (unsigned depth = 0;; depth++)
		{
			op = readword(a & 0xfffe);
			charge2(6, 8);
			if ((op & 0xffc0) != 0x0480)
				break;
			if (depth >= 0x8000 && *T::icount <= 0)
			{
				I.PC = fetch_pc;
				return;
			}
			a = decode_address<false>(op & 0x3f);
		}
		table[op >> table_shift](op);
	}

	// ---- shifts ----
	static void h_shift(uint16_t op)
	{
		const uint16_t ra = reg_address(op & 15);
		unsigned c = (op >> 4) & 15;
		charge2(12, 20);
		if (c == 0)
		{
			charge(8);
			c = readword(I.WP) & 15;
			if (c == 0)
				c = 16;
		}
		charge2(2 * int(c), 4 * int(c));
		const uint32_t v = readword(ra);
		uint32_t r;
		bool carry;
		I.STATUS &= ~(ST_LGT | ST_AGT | ST_EQ | ST_C);
		switch ((op >> 8) & 3)
		{
			case 0: // SRA
				r = uint32_t(int32_t(int16_t(v)) >> c) & 0xffff;
				carry = (int32_t(int16_t(v)) >> (c - 1)) & 1;
				break;
			case 1: // SRL
				r = (v >> c) & 0xffff;
				carry = (v >> (c - 1)) & 1;
				break;
			case 2: // SLA
			{
				r = (v << c) & 0xffff;
				carry = (v >> (16 - c)) & 1;
				I.STATUS &= ~ST_OV;
				if (c < 16)
				{
					const uint32_t top = (0xffffu << (15 - c)) & 0xffff;
					if ((v & top) != 0 && (v & top) != top)
						I.STATUS |= ST_OV;
				}
				break;
			}
			default: // SRC
				r = ((v >> c) | (v << (16 - c))) & 0xffff;
				carry = (r >> 15) & 1;
				break;
		}
		if (carry) I.STATUS |= ST_C;
		set_lae16(uint16_t(r));
		writeword(ra, uint16_t(r));
	}

	// ---- immediate and control group (0x0200-0x03ff) ----
	static void h_immediate(uint16_t op)
	{
		const unsigned sub_op = (op >> 5) & 15;
		if constexpr (is9995)
		{
			if ((sub_op < 7 && (op & 0x10)) || sub_op == 9 || (sub_op >= 7 && (op & 0x1f)))
			{
				mid_trap();
				return;
			}
		}
		const uint16_t ra = reg_address(op & 15);
		switch (sub_op)
		{
			case 0: { const uint16_t v = fetch_imm(); writeword(ra, v); set_lae16(v); charge(12); break; }
			case 1: { const uint16_t v = fetch_imm(); writeword(ra, uint16_t(add<16>(readword(ra), v))); charge2(14, 16); break; }
			case 2: { const uint16_t v = fetch_imm(); const uint16_t r = readword(ra) & v; set_lae16(r); writeword(ra, r); charge2(14, 16); break; }
			case 3: { const uint16_t v = fetch_imm(); const uint16_t r = readword(ra) | v; set_lae16(r); writeword(ra, r); charge2(14, 16); break; }
			case 4: { const uint16_t v = fetch_imm(); compare<16>(readword(ra), v); charge2(14, 16); break; }
			case 5: writeword(ra, I.WP); charge2(8, 12); break;
			case 6: writeword(ra, get_status()); charge2(8, 12); break;
			case 7: I.WP = fetch_imm() & 0xfffe; charge2(10, 16); break;
			case 8:
				I.STATUS = uint16_t((I.STATUS & ~ST_MASK) | (fetch_imm() & ST_MASK));
				field_interrupt();
				charge2(16, 20);
				break;
			case 9: charge(6); break;
			case 10: // IDLE
				I.IDLE = 1;
				external(2);
				if (I.idle_callback)
					I.idle_callback(1);
				charge2(12, 28);
				break;
			case 11: // RSET
				I.STATUS &= ~ST_MASK;
				field_interrupt();
				external(3);
				charge2(12, 28);
				break;
			case 12: // RTWP
			{
				const uint16_t wp = readword(reg_address(13));
				const uint16_t pc = readword(reg_address(14));
				const uint16_t st = readword(reg_address(15));
				I.WP = wp & 0xfffe;
				I.PC = pc & 0xfffe;
				set_status(st);
				field_interrupt();
				charge2(14, 24);
				break;
			}
			default: // CKON, CKOF, LREX
				external((op >> 5) & 7);
				charge2(12, 28);
				break;
		}
	}

	// ---- TMS9995 0x0000-0x01ff: LST, LWP, DIVS, MPYS ----
	static void h_9995_00(uint16_t op)
	{
		if ((op & 0xffe0) == 0x0080)
		{
			const uint16_t v = readword(reg_address(op & 15));
			if (op & 0x10)
				I.WP = v & 0xfffe;
			else
			{
				I.STATUS = v;
				lastparity = (v & ST_OP) ? 1 : 0;
				field_interrupt();
			}
			charge(LST_LWP_CYCLES);
		}
		else
			mid_trap();
	}
	static void h_9995_01(uint16_t op)
	{
		const uint16_t a = decode_address<false>(op & 0x3f) & 0xfffe;
		if (op < 0x0180)
		{
			mid_trap();
			return;
		}
		const int32_t s = int16_t(readword(a));
		if (op < 0x01c0) // DIVS
		{
			const uint16_t hi = readword(I.WP), lo = readword(uint16_t(I.WP + 2));
			const int64_t dividend = int32_t((uint32_t(hi) << 16) | lo);
			const int64_t q = s ? dividend / s : 0;
			if (s == 0 || q < -32768 || q > 32767)
			{
				I.STATUS |= ST_OV;
				charge(40);
				return;
			}
			const int64_t r = dividend % s;
			I.STATUS &= ~ST_OV;
			set_lae16(uint16_t(q));
			writeword(I.WP, uint16_t(q));
			writeword(uint16_t(I.WP + 2), uint16_t(r));
			charge(132);
		}
		else // MPYS
		{
			const int32_t p = int32_t(int16_t(readword(I.WP))) * s;
			I.STATUS &= ~(ST_LGT | ST_AGT | ST_EQ);
			I.STATUS |= p > 0 ? (ST_LGT | ST_AGT) : p < 0 ? ST_LGT : ST_EQ;
			writeword(I.WP, uint16_t(uint32_t(p) >> 16));
			writeword(uint16_t(I.WP + 2), uint16_t(p));
			charge(100);
		}
	}
	static void h_undefined(uint16_t) { undefined(); }
	static void h_undefined_source(uint16_t op)
	{
		decode_address<false>(op & 0x3f);
		undefined();
	}

	// ---- CRU ----
	static uint8_t cru_byte(uint32_t b)
	{
		if constexpr (is9995)
		{
			if (b == 0x1ee) return uint8_t(I.flag);
			if (b == 0x1ef) return uint8_t(I.flag >> 8);
			if (b == 0x1fd) return uint8_t((io_read_byte_8(b) & ~0x20) | (I.MID_flag ? 0x20 : 0));
		}
		return io_read_byte_8(b);
	}
	static unsigned read_cru(uint32_t address, unsigned n)
	{
		const uint32_t b = (address >> 3) & T::cru_byte_mask;
		const unsigned k = address & 7;
		uint32_t v = cru_byte(b);
		if (k + n > 8) v |= uint32_t(cru_byte((b + 1) & T::cru_byte_mask)) << 8;
		if (k + n > 16) v |= uint32_t(cru_byte((b + 2) & T::cru_byte_mask)) << 16;
		return (v >> k) & ((1u << n) - 1);
	}
	static void write_cru_bit(uint32_t address, unsigned bit)
	{
		address &= T::cru_write_mask;
		io_write_byte_8(address, uint8_t(bit));
		if constexpr (is9995)
		{
			if (address >= 0xf70 && address <= 0xf7f)
			{
				const unsigned n = address - 0xf70;
				if (n >= 2 && n <= 4)
					return;
				I.flag = uint16_t(bit ? (I.flag | (1u << n)) : (I.flag & ~(1u << n)));
				if (n < 2)
					reset_decrementer();
			}
			else if (address == 0xfed)
				I.MID_flag = uint8_t(bit);
		}
	}
	static MEMORY_INLINE uint32_t cru_base() { return readword(reg_address(12)) >> 1; }

	// ---- jumps and single-bit CRU (0x1000-0x1fff) ----
	static void h_jump(uint16_t op)
	{
		const int d = int8_t(op & 0xff);
		const uint16_t st = I.STATUS;
		bool taken;
		switch ((op >> 8) & 15)
		{
			case 0x0: taken = true; break;
			case 0x1: taken = !(st & (ST_AGT | ST_EQ)); break;
			case 0x2: taken = !(st & ST_LGT) || (st & ST_EQ); break;
			case 0x3: taken = st & ST_EQ; break;
			case 0x4: taken = st & (ST_LGT | ST_EQ); break;
			case 0x5: taken = st & ST_AGT; break;
			case 0x6: taken = !(st & ST_EQ); break;
			case 0x7: taken = !(st & ST_C); break;
			case 0x8: taken = st & ST_C; break;
			case 0x9: taken = !(st & ST_OV); break;
			case 0xa: taken = !(st & (ST_LGT | ST_EQ)); break;
			case 0xb: taken = (st & ST_LGT) && !(st & ST_EQ); break;
			case 0xc: taken = odd_parity(lastparity); break;
			case 0xd: write_cru_bit(cru_base() + uint32_t(d), 1); charge2(12, 32); return;
			case 0xe: write_cru_bit(cru_base() + uint32_t(d), 0); charge2(12, 32); return;
			default:
				if (read_cru((cru_base() + uint32_t(d)) & T::cru_write_mask, 1))
					I.STATUS |= ST_EQ;
				else
					I.STATUS &= ~ST_EQ;
				charge2(12, 32);
				return;
		}
		if (taken)
		{
			I.PC = uint16_t(I.PC + 2 * d);
			charge2(10, 12);
		}
		else
			charge2(8, 12);
	}

	// ---- XOP ----
	static void h_xop(uint16_t op)
	{
		const uint16_t a = decode_address<false>(op & 0x3f);
		if constexpr (!is9995)
			readword(a & 0xfffe);
		context_switch(uint16_t(0x40 + 4 * ((op >> 6) & 15)));
		I.STATUS |= ST_X;
		writeword(reg_address(11), a);
		I.disable_interrupt_recognition = 1;
		charge2(36, 60);
	}

	// ---- LDCR, STCR ----
	static void h_cru_multi(uint16_t op)
	{
		unsigned c = (op >> 6) & 15;
		if (c == 0)
			c = 16;
		const bool byte = c <= 8;
		const uint16_t a = byte ? decode_address<true>(op & 0x3f) : decode_address<false>(op & 0x3f);
		if (!(op & 0x0400)) // LDCR
		{
			unsigned v;
			if (byte)
			{
				if constexpr (is9995)
				{
					const uint16_t w = readword(a & 0xfffe);
					v = (a & 1) ? (w & 0xff) : (w >> 8);
				}
				else
					v = readbyte(a);
			}
			else
				v = readword(a & 0xfffe);
			readword(reg_address(c));
			if (byte) set_lae8(uint8_t(v)); else set_lae16(uint16_t(v));
			const uint32_t base = cru_base();
			for (unsigned i = 0; i < c; i++)
				write_cru_bit(base + i, (v >> i) & 1);
			charge2(20 + 2 * int(c), 9 + 5 * int(c));
		}
		else // STCR
		{
			uint16_t old;
			if constexpr (is9995)
				old = readword(a & 0xfffe);
			else
				old = byte ? readbyte(a) : readword(a & 0xfffe);
			readword(reg_address(c));
			const unsigned v = read_cru(cru_base() & T::cru_write_mask, c);
			if (byte)
			{
				set_lae8(uint8_t(v));
				if constexpr (is9995)
					writeword(a & 0xfffe, (a & 1) ? uint16_t((old & 0xff00) | v) : uint16_t((old & 0x00ff) | (v << 8)));
				else
					writebyte(a, uint8_t(v));
			}
			else
			{
				set_lae16(uint16_t(v));
				writeword(a & 0xfffe, uint16_t(v));
			}
			if constexpr (is9995)
				charge(byte ? 19 + 4 * int(c) : 27 + 4 * int(c));
			else
				charge(c <= 7 ? 42 : c == 8 ? 44 : c < 16 ? 58 : 60);
		}
	}

	// ---- decode table, from the top eight bits of the word ----
	static constexpr handler pick(unsigned top)
	{
		if (top < 0x02)
		{
			if constexpr (is9995)
				return top == 0 ? h_9995_00 : h_9995_01;
			else
				return h_undefined;
		}
		if (top < 0x04) return h_immediate;
		if (top < 0x08) return h_single;
		if (top < 0x0c) return h_shift;
		if (top < 0x10) return h_undefined;
		if (top < 0x20) return h_jump;
		if (top < 0x2c) return h_regop;
		if (top < 0x30) return h_xop;
		if (top < 0x38) return h_cru_multi;
		if (top < 0x40) return h_regop;
		return h_twoop;
	}
	static inline const std::array<handler, table_size> table = [] {
		std::array<handler, table_size> t{};
		for (int i = 0; i < table_size; i++)
			t[i] = pick(unsigned(i) << (8 - (16 - table_shift)));
		return t;
	}();

	// ---- frame ----
	static int execute(int cycles)
	{
		int32_t &ic = *T::icount;
		ic = cycles;
		do
		{
			if (I.interrupt_pending && !I.disable_interrupt_recognition)
				take_interrupt();
			if (I.IDLE)
			{
				external(2);
				charge2(2, 8);
			}
			else
			{
				I.disable_interrupt_recognition = 0;
				fetch_pc = I.PC;
				I.IR = readword(I.PC);
				I.PC += 2;
				table[I.IR >> table_shift](I.IR);
				if constexpr (is9995)
				{
					if ((I.STATUS & ST_OVIE) && (I.STATUS & ST_OV) && I.irq_level > 2)
					{
						I.irq_level = 2;
						if (2 <= (I.STATUS & ST_MASK) || I.load_state)
							I.interrupt_pending = 1;
					}
				}
			}
		} while (ic > 0);
		return cycles - ic;
	}

	static void reset()
	{
		lastparity = 0;
		I.STATUS = 0;
		leave_idle();
		if constexpr (is9995)
		{
			I.MID_flag = 0;
			I.flag &= ~1;
			reset_decrementer();
			I.flag &= ~2;
			reset_decrementer();
			I.int_latch = 0;
			I.flag &= ~0x1c;
			field_interrupt();
			context_switch(0);
			charge(56);
		}
		else
		{
			I.interrupt_pending = (I.irq_level == 0 || I.load_state) ? 1 : 0;
			context_switch(0);
			charge(26);
		}
	}

	static void presave() { get_status(); }
	static void postload() { lastparity = (I.STATUS & ST_OP) ? 1 : 0; }

	static void init(int index, int, const void *config, cpu_irq_callback cb)
	{
		memset(&I, 0, sizeof(I));
		I.irq_callback = cb;
		I.irq_level = 16;
		const char *m = "tms99xx";
		state_save_register_memory(m, index, "I.WP", &I.WP, 2, 1);
		state_save_register_memory(m, index, "I.PC", &I.PC, 2, 1);
		state_save_register_memory(m, index, "I.STATUS", &I.STATUS, 2, 1);
		state_save_register_memory(m, index, "I.interrupt_pending", &I.interrupt_pending, 1, 1);
		state_save_register_memory(m, index, "I.load_state", &I.load_state, 1, 1);
		state_save_register_memory(m, index, "I.irq_level", &I.irq_level, 1, 1);
		if constexpr (is9995)
		{
			const tms9995_config *c = static_cast<const tms9995_config *>(config);
			I.memory_wait_states_byte = (c && !c->auto_wait_state) ? 0 : 4;
			I.memory_wait_states_word = (c && !c->auto_wait_state) ? 4 : 12;
			I.idle_callback = c ? c->idle_callback : nullptr;
			I.is_mp9537 = c ? uint8_t(c->is_mp9537) : 0;
			I.decrementer_timer = timer_alloc(decrementer_callback, nullptr, __FILE__, __LINE__, "decrementer_callback");
			state_save_register_memory(m, index, "I.int_state", &I.int_state, 1, 1);
			state_save_register_memory(m, index, "I.int_latch", &I.int_latch, 1, 1);
			state_save_register_memory(m, index, "I.IDLE", &I.IDLE, 1, 1);
			state_save_register_memory(m, index, "I.RAM", I.RAM, 1, 256);
			state_save_register_memory(m, index, "I.decrementer_enabled", &I.decrementer_enabled, 1, 1);
			state_save_register_memory(m, index, "I.decrementer_interval", &I.decrementer_interval, 2, 1);
			state_save_register_memory(m, index, "I.decrementer_count", &I.decrementer_count, 2, 1);
			state_save_register_memory(m, index, "I.flag", &I.flag, 2, 1);
			state_save_register_memory(m, index, "I.MID_flag", &I.MID_flag, 1, 1);
			state_save_register_memory(m, index, "I.memory_wait_states_byte", &I.memory_wait_states_byte, 1, 1);
			state_save_register_memory(m, index, "I.memory_wait_states_word", &I.memory_wait_states_word, 1, 1);
			state_save_register_memory(m, index, "I.is_mp9537", &I.is_mp9537, 1, 1);
		}
		else
		{
			const tms99xx_config *c = static_cast<const tms99xx_config *>(config);
			I.idle_callback = c ? c->idle_callback : nullptr;
			state_save_register_memory(m, index, "I.irq_state", &I.irq_state, 1, 1);
			state_save_register_memory(m, index, "I.IDLE", &I.IDLE, 1, 1);
		}
		state_save_register_memory(m, index, "I.disable_interrupt_recognition", &I.disable_interrupt_recognition, 1, 1);
		state_save_register_presave(presave);
		state_save_register_postload(postload);
	}
	static void exit() {}

	static void get_context(void *dst)
	{
		get_status();
		if (dst != nullptr)
			memcpy(dst, &I, sizeof(I));
	}
	static void set_context(void *src)
	{
		if (src == nullptr)
			return;
		memcpy(&I, src, sizeof(I));
		if constexpr (B == TMS9900)
		{
			if (I.irq_state == 0)
				I.irq_level = 16;
		}
		else if (I.irq_level == 0)
			I.irq_level = 16;
		set_status(I.STATUS);
	}

	// ---- input lines ----
	static void set_irq_line(int line, int state)
	{
		if constexpr (B == TMS9900)
		{
			if (line == TMS99XX_LINE_LOAD)
				I.load_state = state ? 1 : 0;
			else
			{
				I.irq_state = state ? 1 : 0;
				I.irq_level = state ? uint8_t(I.irq_callback(0)) : 16;
			}
			field_interrupt();
		}
		else if constexpr (B == TMS9980A)
		{
			if (state == 0)
			{
				I.irq_level = 16; I.irq_state = 0; I.load_state = 0;
			}
			else
			{
				const int c = line == TMS99XX_LINE_LOAD ? 2 : I.irq_callback(0);
				switch (c)
				{
					case 0: case 1:
						I.irq_state = 0; lastparity = 0; I.load_state = 0; I.irq_level = 16; I.STATUS = 0;
						leave_idle();
						field_interrupt();
						context_switch(0);
						charge(26);
						break;
					case 2: I.irq_level = 16; I.load_state = 1; I.irq_state = 0; break;
					case 7: I.irq_level = 16; I.irq_state = 0; I.load_state = 0; break;
					default: I.irq_level = uint8_t(c - 2); I.load_state = 0; I.irq_state = 1; break;
				}
			}
			field_interrupt();
		}
		else
		{
			if (line == TMS99XX_LINE_LOAD)
			{
				I.load_state = uint8_t(state);
				if (I.load_state)
					I.interrupt_pending = 1;
				else
					field_interrupt();
				return;
			}
			const bool event_line = line == 1 && (I.flag & 1);
			const uint8_t state_bit = line == 0 ? 0x02 : 0x10;
			const uint16_t flag_bit = line == 0 ? 0x04 : 0x10;
			const bool s = state != 0;
			if (s == bool(I.int_state & state_bit))
				return;
			if (s)
			{
				I.int_state |= state_bit;
				if (event_line)
				{
					if (I.decrementer_enabled)
					{
						I.decrementer_count--;
						if (I.decrementer_count == 0)
						{
							I.decrementer_count = I.decrementer_interval;
							decrementer_latch();
						}
					}
				}
				else
				{
					I.int_latch |= state_bit;
					I.flag |= flag_bit;
				}
			}
			else
				I.int_state &= uint8_t(~state_bit);
			field_interrupt();
		}
	}

	// ---- info ----
	static void set_info(uint32_t state, cpu_info_value *info)
	{
		const uint16_t v = uint16_t(info->i);
		switch (state)
		{
			case CPUINFO_INT_INPUT_STATE + 0:
			case CPUINFO_INT_INPUT_STATE + 1:
			case CPUINFO_INT_INPUT_STATE + 2:
				set_irq_line(int(state - CPUINFO_INT_INPUT_STATE), int(info->i)); break;
			case CPUINFO_INT_INPUT_STATE + TMS99XX_LINE_LOAD: set_irq_line(TMS99XX_LINE_LOAD, int(info->i)); break;
			case CPUINFO_INT_SP:
			case CPUINFO_INT_REGISTER + TMS99XX_WP: I.WP = v & 0xfffe; break;
			case CPUINFO_INT_PC:
			case CPUINFO_INT_REGISTER + TMS99XX_PC: I.PC = v & 0xfffe; break;
			case CPUINFO_INT_REGISTER + TMS99XX_STATUS: set_status(v); break;
			case CPUINFO_INT_REGISTER + TMS99XX_IR: I.IR = v; break;
			default:
				if (state >= CPUINFO_INT_REGISTER + TMS99XX_R0 && state < CPUINFO_INT_REGISTER + TMS99XX_R0 + 16)
				{
					const int32_t keep = *T::icount;
					writeword(reg_address(state - (CPUINFO_INT_REGISTER + TMS99XX_R0)), v);
					*T::icount = keep;
				}
				break;
		}
	}
	static uint16_t info_register(unsigned n)
	{
		const int32_t keep = *T::icount;
		const uint16_t v = readword(reg_address(n));
		*T::icount = keep;
		return v;
	}

	static void get_info(uint32_t state, cpu_info_value *info)
	{
		switch (state)
		{
			case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(context); break;
			case CPUINFO_INT_INPUT_LINES: info->i = 3; break;
			case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
			case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
			case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
			case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
			case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 6; break;
			case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
			case CPUINFO_INT_MAX_CYCLES: info->i = 10; break;
			case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = T::prog_width; break;
			case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
			case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
			case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = T::prog_bits; break;
			case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
			case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = T::io_bits; break;
			case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
			case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
			case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
			case CPUINFO_INT_SP:
			case CPUINFO_INT_REGISTER + TMS99XX_WP: info->i = I.WP; break;
			case CPUINFO_INT_PC:
			case CPUINFO_INT_REGISTER + TMS99XX_PC: info->i = I.PC; break;
			case CPUINFO_INT_REGISTER + TMS99XX_STATUS: info->i = get_status(); break;
			case CPUINFO_INT_REGISTER + TMS99XX_IR: info->i = I.IR; break;

			case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(set_info); break;
			case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(get_context); break;
			case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(set_context); break;
			case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(init); break;
			case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(reset); break;
			case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(exit); break;
			case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(execute); break;
			case CPUINFO_PTR_BURN: info->f = nullptr; break;
			case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = T::icount; break;

			case CPUINFO_STR_NAME: info->s = const_cast<char *>(T::name); break;
			case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Texas Instruments 9900"); break;
			case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("2.0"); break;
			case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/tms9900/99xxcore"); break;
			case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>("TMS9900 family core by the kivo developers"); break;
			case CPUINFO_STR_FLAGS:
				if (info->s != nullptr)
				{
					static const char names[] = "LAECVPX?????IIII";
					for (int bit = 0; bit < 16; bit++)
						info->s[bit] = (I.STATUS & (0x8000u >> bit)) ? names[bit] : '.';
					info->s[16] = 0;
				}
				break;
			case CPUINFO_STR_REGISTER + TMS99XX_PC: cpuinfo_set_text(info, "PC :%04X", I.PC); break;
			case CPUINFO_STR_REGISTER + TMS99XX_WP: cpuinfo_set_text(info, "WP :%04X", I.WP); break;
			case CPUINFO_STR_REGISTER + TMS99XX_STATUS: cpuinfo_set_text(info, "ST :%04X", I.STATUS); break;
			case CPUINFO_STR_REGISTER + TMS99XX_IR: cpuinfo_set_text(info, "IR :%04X", I.IR); break;
			default:
				if (state >= CPUINFO_INT_REGISTER + TMS99XX_R0 && state < CPUINFO_INT_REGISTER + TMS99XX_R0 + 16)
					info->i = info_register(state - (CPUINFO_INT_REGISTER + TMS99XX_R0));
				else if (state >= CPUINFO_STR_REGISTER + TMS99XX_R0 && state < CPUINFO_STR_REGISTER + TMS99XX_R0 + 16)
				{
					const unsigned n = state - (CPUINFO_STR_REGISTER + TMS99XX_R0);
					if (info->s != nullptr)
						snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, n < 10 ? "R%u :%04X" : "R%u:%04X", n, unsigned(info_register(n)));
				}
				break;
		}
	}
};

}   // namespace tms99xx
