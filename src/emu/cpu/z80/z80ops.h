// The Z80 instruction set as one definition: every Z80-family core that runs it
// includes this file once, after defining its own view of the machine:
//   ZCTX, ZICOUNT, ZEA, ZCYCLES        the live context, cycle counter, effective address, cycle tables
//   ZFLAGS_sz ... ZFLAGS_sub           the flag tables
//   ZLOG_NAME                          the CPU name in log lines
//   rPC ... rL                         register views of ZCTX
// and these functions: z80_fetch_opcode, z80_fetch_arg, z80_fetch_arg16, z80_read_byte,
// z80_write_byte, z80_read_word, z80_write_word, z80_push, z80_pop, z80_in, z80_out,
// change_pc, z80_peek_opcode (an opcode byte at a logical address, for log lines),
// z80_halt (HALT after PC was stepped back), z80_check_idle_loop (after JR e / JP nn);
// and these variations: zops_ed_own(op) with zops_ed_own_op<op>() for ED opcodes the core
// defines itself, zops_reti_restores_iff, zops_adc16_flags and zops_add16_flags (the
// result bits ADC/SBC HL and ADD rr copy), zops_cp_yx_from_result, zops_rrca_yx_from_old.
// Everything here has internal linkage, so each core gets its own instantiation.
#pragma once

namespace {

/***************************************************************************
    SHARED OPERATIONS
***************************************************************************/

// Register of a 3-bit operand field (6, the memory operand, has no register).
template<int N> static Z80_INLINE uint8_t &reg8()
{
	static_assert(N >= 0 && N <= 7 && N != 6);
	if constexpr (N == 0) return rB;
	else if constexpr (N == 1) return rC;
	else if constexpr (N == 2) return rD;
	else if constexpr (N == 3) return rE;
	else if constexpr (N == 4) return rH;
	else if constexpr (N == 5) return rL;
	else return rA;
}

// Register pair of the rp field: BC, DE, HL, SP (or AF for PUSH/POP).
template<int P, bool AF> static Z80_INLINE z80_pair &reg16()
{
	if constexpr (P == 0) return ZCTX.bc;
	else if constexpr (P == 1) return ZCTX.de;
	else if constexpr (P == 2) return ZCTX.hl;
	else if constexpr (AF) return ZCTX.af;
	else return ZCTX.sp;
}

// Condition of the cc field: NZ, Z, NC, C, PO, PE, P, M.
template<int CC> static Z80_INLINE bool condition()
{
	if constexpr (CC == 0) return !(rF & ZF);
	else if constexpr (CC == 1) return rF & ZF;
	else if constexpr (CC == 2) return !(rF & CF);
	else if constexpr (CC == 3) return rF & CF;
	else if constexpr (CC == 4) return !(rF & VF);
	else if constexpr (CC == 5) return rF & VF;
	else if constexpr (CC == 6) return !(rF & SF);
	else return rF & SF;
}

// The accumulator group: ADD, ADC, SUB, SBC, AND, XOR, OR, CP.
template<int OP> static Z80_INLINE void alu(uint8_t v)
{
	const unsigned a = rA;
	if constexpr (OP == 0)
	{
		const unsigned res = (a + v) & 0xff;
		rF = ZFLAGS_add[(a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 1)
	{
		const unsigned c = rF & CF;
		const unsigned res = (a + v + c) & 0xff;
		rF = ZFLAGS_add[(c << 16) | (a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 2)
	{
		const unsigned res = (a - v) & 0xff;
		rF = ZFLAGS_sub[(a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 3)
	{
		const unsigned c = rF & CF;
		const unsigned res = (a - v - c) & 0xff;
		rF = ZFLAGS_sub[(c << 16) | (a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 4)
	{
		rA = a & v;
		rF = ZFLAGS_szp[rA] | HF;
	}
	else if constexpr (OP == 5)
	{
		rA = a ^ v;
		rF = ZFLAGS_szp[rA];
	}
	else if constexpr (OP == 6)
	{
		rA = a | v;
		rF = ZFLAGS_szp[rA];
	}
	else
	{
		// CP takes bits 5 and 3 from the operand (or, in some cores, from the difference)
		const unsigned res = (a - v) & 0xff;
		if constexpr (zops_cp_yx_from_result)
			rF = ZFLAGS_sub[(a << 8) | res];
		else
			rF = (ZFLAGS_sub[(a << 8) | res] & 0xd7) | (v & 0x28);
	}
}

static Z80_INLINE uint8_t inc8(uint8_t v)
{
	v++;
	rF = (rF & CF) | ZFLAGS_inc[v];
	return v;
}

static Z80_INLINE uint8_t dec8(uint8_t v)
{
	v--;
	rF = (rF & CF) | ZFLAGS_dec[v];
	return v;
}

// ADD HL/IX/IY,rr: S, Z, P/V kept; H from bit 11, C from bit 15, 5 and 3 from the high byte.
static Z80_INLINE void add16(z80_pair &dst, uint16_t src)
{
	const uint32_t d = dst.w.l;
	const uint32_t sum = d + src;
	rF = (rF & 0xc4) | (((d ^ sum ^ src) >> 8) & HF) | ((sum >> 16) & CF) | ((sum >> 8) & zops_add16_flags);
	dst.w.l = sum & 0xffff;
}

// Rotates and shifts of the CB group (RLC RRC RL RR SLA SRA SLL SRL); F from the result.
template<int OP> static Z80_INLINE uint8_t rot(uint8_t v)
{
	unsigned res, c;
	if constexpr (OP == 0) { res = (v << 1) | (v >> 7); c = v >> 7; }
	else if constexpr (OP == 1) { res = (v >> 1) | (v << 7); c = v & 1; }
	else if constexpr (OP == 2) { res = (v << 1) | (rF & CF); c = v >> 7; }
	else if constexpr (OP == 3) { res = (v >> 1) | ((rF & CF) << 7); c = v & 1; }
	else if constexpr (OP == 4) { res = v << 1; c = v >> 7; }
	else if constexpr (OP == 5) { res = (v >> 1) | (v & 0x80); c = v & 1; }
	else if constexpr (OP == 6) { res = (v << 1) | 1; c = v >> 7; }
	else { res = v >> 1; c = v & 1; }
	res &= 0xff;
	rF = ZFLAGS_szp[res] | c;
	return res;
}

static void z80_log_illegal_xy()
{
	const uint8_t b1 = z80_peek_opcode(uint16_t(rPC - 1));
	const uint8_t b2 = z80_peek_opcode(rPC);
	logerror(ZLOG_NAME " #%d ill. opcode $%02x $%02x\n", cpu_getactivecpu(), b1, b2);
}

/***************************************************************************
    HANDLER TABLES (defined below)
***************************************************************************/

extern const std::array<z80_handler, 256> z80_table_cb;
extern const std::array<z80_handler, 256> z80_table_ed;
extern const std::array<z80_handler, 256> z80_table_dd;
extern const std::array<z80_handler, 256> z80_table_fd;
extern const std::array<z80_handler, 256> z80_table_xycb;

static void z80_xy_continue(int iy, uint8_t op);

/***************************************************************************
    UNPREFIXED INSTRUCTIONS
***************************************************************************/

// One unprefixed instruction, after its opcode was fetched and (by the loop) charged.
// The undefined DD/FD handlers run the same code without the charge.
template<int OP> static Z80_INLINE void unprefixed()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7, p = y >> 1, q = y & 1;

	if constexpr (x == 1)
	{
		if constexpr (OP == 0x76)
		{
			// HALT: stay on the opcode; with the line clear, burn the budget at once
			rPC--;
			z80_halt();
		}
		else if constexpr (z == 6)
			reg8<y>() = z80_read_byte(rHL);
		else if constexpr (y == 6)
			z80_write_byte(rHL, reg8<z>());
		else if constexpr (y != z)
			reg8<y>() = reg8<z>();
	}
	else if constexpr (x == 2)
	{
		if constexpr (z == 6)
			alu<y>(z80_read_byte(rHL));
		else
			alu<y>(reg8<z>());
	}
	else if constexpr (x == 0)
	{
		if constexpr (z == 0)
		{
			if constexpr (y == 0)
			{
				// NOP
			}
			else if constexpr (y == 1)
				std::swap(ZCTX.af, ZCTX.af2);
			else if constexpr (y == 2)
			{
				// DJNZ e
				if (--rB)
				{
					const int8_t e = z80_fetch_arg();
					rPC += e;
					ZICOUNT -= ZCYCLES[Z80_TABLE_ex][OP];
					change_pc();
				}
				else
					rPC++;
			}
			else if constexpr (y == 3)
			{
				// JR e
				const uint32_t old = uint16_t(rPC - 1);
				const int8_t e = z80_fetch_arg();
				rPC += e;
				change_pc();
				z80_check_idle_loop(old, OP);
			}
			else
			{
				// JR cc,e
				if (condition<y - 4>())
				{
					const int8_t e = z80_fetch_arg();
					rPC += e;
					ZICOUNT -= ZCYCLES[Z80_TABLE_ex][OP];
					change_pc();
				}
				else
					rPC++;
			}
		}
		else if constexpr (z == 1)
		{
			if constexpr (q == 0)
				reg16<p, false>().w.l = z80_fetch_arg16();
			else
				add16(ZCTX.hl, reg16<p, false>().w.l);
		}
		else if constexpr (z == 2)
		{
			if constexpr (OP == 0x02) z80_write_byte(rBC, rA);
			else if constexpr (OP == 0x12) z80_write_byte(rDE, rA);
			else if constexpr (OP == 0x22) z80_write_word(z80_fetch_arg16(), rHL);
			else if constexpr (OP == 0x32) z80_write_byte(z80_fetch_arg16(), rA);
			else if constexpr (OP == 0x0a) rA = z80_read_byte(rBC);
			else if constexpr (OP == 0x1a) rA = z80_read_byte(rDE);
			else if constexpr (OP == 0x2a) rHL = z80_read_word(z80_fetch_arg16());
			else rA = z80_read_byte(z80_fetch_arg16());
		}
		else if constexpr (z == 3)
		{
			if constexpr (q == 0)
				reg16<p, false>().w.l++;
			else
				reg16<p, false>().w.l--;
		}
		else if constexpr (z == 4 || z == 5)
		{
			if constexpr (y == 6)
			{
				const uint8_t v = z80_read_byte(rHL);
				z80_write_byte(rHL, z == 4 ? inc8(v) : dec8(v));
			}
			else
				reg8<y>() = z == 4 ? inc8(reg8<y>()) : dec8(reg8<y>());
		}
		else if constexpr (z == 6)
		{
			if constexpr (y == 6)
			{
				const uint8_t n = z80_fetch_arg();
				z80_write_byte(rHL, n);
			}
			else
				reg8<y>() = z80_fetch_arg();
		}
		else
		{
			const unsigned a = rA;
			if constexpr (y == 0)
			{
				rA = (a << 1) | (a >> 7);
				rF = (rF & 0xc4) | (a >> 7) | (rA & 0x28);
			}
			else if constexpr (y == 1)
			{
				rA = (a >> 1) | (a << 7);
				rF = (rF & 0xc4) | (a & 1) | ((zops_rrca_yx_from_old ? a : rA) & 0x28);
			}
			else if constexpr (y == 2)
			{
				rA = (a << 1) | (rF & CF);
				rF = (rF & 0xc4) | (a >> 7) | (rA & 0x28);
			}
			else if constexpr (y == 3)
			{
				rA = (a >> 1) | ((rF & CF) << 7);
				rF = (rF & 0xc4) | (a & 1) | (rA & 0x28);
			}
			else if constexpr (y == 4)
			{
				// DAA
				const unsigned lo = a & 0x0f, hi = a >> 4;
				const bool c = rF & CF, h = rF & HF, n = rF & NF;
				unsigned diff;
				if (c)
					diff = (lo <= 9 && !h) ? 0x60 : 0x66;
				else if (lo >= 10)
					diff = (hi <= 8) ? 0x06 : 0x66;
				else if (hi >= 10)
					diff = h ? 0x66 : 0x60;
				else
					diff = h ? 0x06 : 0x00;
				const uint8_t res = n ? a - diff : a + diff;
				uint8_t f = ZFLAGS_szp[res] | (rF & NF);
				if (c || (lo <= 9 ? hi >= 10 : hi >= 9))
					f |= CF;
				if (n ? (h && lo <= 5) : lo >= 10)
					f |= HF;
				rA = res;
				rF = f;
			}
			else if constexpr (y == 5)
			{
				rA = ~a;
				rF = (rF & 0xc5) | (rA & 0x28) | HF | NF;
			}
			else if constexpr (y == 6)
				rF = (rF & 0xc4) | (a & 0x28) | CF;
			else
				rF = ((rF & 0xc5) | ((rF & CF) << 4) | (a & 0x28)) ^ CF;
		}
	}
	else
	{
		if constexpr (z == 0)
		{
			// RET cc
			if (condition<y>())
			{
				rPC = z80_pop();
				ZICOUNT -= ZCYCLES[Z80_TABLE_ex][OP];
				change_pc();
			}
		}
		else if constexpr (z == 1)
		{
			if constexpr (q == 0)
				reg16<p, true>().w.l = z80_pop();
			else if constexpr (p == 0)
			{
				rPC = z80_pop();
				change_pc();
			}
			else if constexpr (p == 1)
			{
				std::swap(ZCTX.bc, ZCTX.bc2);
				std::swap(ZCTX.de, ZCTX.de2);
				std::swap(ZCTX.hl, ZCTX.hl2);
			}
			else if constexpr (p == 2)
			{
				rPC = rHL;
				change_pc();
			}
			else
				rSP = rHL;
		}
		else if constexpr (z == 2)
		{
			// JP cc,nn
			if (condition<y>())
			{
				ZCTX.pc.d = z80_fetch_arg16();
				change_pc();
			}
			else
				rPC += 2;
		}
		else if constexpr (z == 3)
		{
			if constexpr (y == 0)
			{
				// JP nn
				const uint32_t old = uint16_t(rPC - 1);
				ZCTX.pc.d = z80_fetch_arg16();
				change_pc();
				z80_check_idle_loop(old, OP);
			}
			else if constexpr (y == 1)
			{
				ZCTX.r++;
				const uint8_t op = z80_fetch_opcode();
				ZICOUNT -= ZCYCLES[Z80_TABLE_cb][op];
				z80_table_cb[op]();
			}
			else if constexpr (y == 2)
			{
				const uint8_t n = z80_fetch_arg();
				z80_out(n | (rA << 8), rA);
			}
			else if constexpr (y == 3)
			{
				const uint8_t n = z80_fetch_arg();
				rA = z80_in(n | (rA << 8));
			}
			else if constexpr (y == 4)
			{
				// EX (SP),HL: both reads before either write
				const uint8_t lo = z80_read_byte(rSP);
				const uint8_t hi = z80_read_byte(uint16_t(rSP + 1));
				z80_write_byte(rSP, rL);
				z80_write_byte(uint16_t(rSP + 1), rH);
				rHL = lo | (hi << 8);
			}
			else if constexpr (y == 5)
				std::swap(ZCTX.de, ZCTX.hl);
			else if constexpr (y == 6)
			{
				ZCTX.iff1 = ZCTX.iff2 = 0;
			}
			else
			{
				// EI: the next instruction runs before an interrupt is accepted
				ZCTX.iff1 = ZCTX.iff2 = 1;
				ZCTX.after_ei = 1;
			}
		}
		else if constexpr (z == 4)
		{
			// CALL cc,nn
			if (condition<y>())
			{
				const uint16_t nn = z80_fetch_arg16();
				z80_push(rPC);
				ZCTX.pc.d = nn;
				ZICOUNT -= ZCYCLES[Z80_TABLE_ex][OP];
				change_pc();
			}
			else
				rPC += 2;
		}
		else if constexpr (z == 5)
		{
			if constexpr (q == 0)
				z80_push(reg16<p, true>().w.l);
			else if constexpr (p == 0)
			{
				const uint16_t nn = z80_fetch_arg16();
				z80_push(rPC);
				ZCTX.pc.d = nn;
				change_pc();
			}
			else if constexpr (p == 2)
			{
				ZCTX.r++;
				const uint8_t op = z80_fetch_opcode();
				ZICOUNT -= ZCYCLES[Z80_TABLE_ed][op];
				z80_table_ed[op]();
			}
			else
			{
				// DD (p 1) or FD (p 3)
				ZCTX.r++;
				const uint8_t op = z80_fetch_opcode();
				ZICOUNT -= ZCYCLES[Z80_TABLE_xy][op];
				z80_xy_continue(p == 3, op);
			}
		}
		else if constexpr (z == 6)
			alu<y>(z80_fetch_arg());
		else
		{
			// RST p
			z80_push(rPC);
			ZCTX.pc.d = y * 8;
			change_pc();
		}
	}
}

/***************************************************************************
    CB-PREFIXED INSTRUCTIONS
***************************************************************************/

template<int OP> static Z80_FLATTEN void z80_cb()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
	constexpr uint8_t bit = 1 << y;

	if constexpr (z == 6)
	{
		const uint32_t address = rHL;
		const uint8_t v = z80_read_byte(address);
		if constexpr (x == 0)
			z80_write_byte(address, rot<y>(v));
		else if constexpr (x == 1)
			rF = (rF & CF) | HF | ZFLAGS_sz_bit[v & bit];
		else if constexpr (x == 2)
			z80_write_byte(address, v & ~bit);
		else
			z80_write_byte(address, v | bit);
	}
	else
	{
		uint8_t &r = reg8<z>();
		if constexpr (x == 0)
			r = rot<y>(r);
		else if constexpr (x == 1)
			rF = (rF & CF) | HF | ZFLAGS_sz_bit[r & bit];
		else if constexpr (x == 2)
			r &= ~bit;
		else
			r |= bit;
	}
}

/***************************************************************************
    DD CB / FD CB: INDEXED BIT INSTRUCTIONS
***************************************************************************/

// The operation on the byte at ZEA; an operand field other than 6 also copies the
// result of a rotate, shift, RES or SET into that main register.
template<int OP> static Z80_FLATTEN void z80_xycb()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
	constexpr uint8_t bit = 1 << y;

	const uint8_t v = z80_read_byte(ZEA);
	if constexpr (x == 1)
	{
		// BIT: 5 and 3 come from the high byte of the address
		rF = (rF & CF) | HF | (ZFLAGS_sz_bit[v & bit] & ~0x28) | ((ZEA >> 8) & 0x28);
	}
	else
	{
		uint8_t res;
		if constexpr (x == 0)
			res = rot<y>(v);
		else if constexpr (x == 2)
			res = v & ~bit;
		else
			res = v | bit;
		if constexpr (z != 6)
			reg8<z>() = res;
		z80_write_byte(ZEA, res);
	}
}

// DD CB d op / FD CB d op, entered after the CB byte was fetched and charged.
template<int IY> static Z80_FLATTEN void z80_xycb_prefix()
{
	ZCTX.r++;
	const int8_t d = z80_fetch_arg();
	const uint8_t op = z80_fetch_arg();
	ZEA = uint16_t((IY ? ZCTX.iy.w.l : ZCTX.ix.w.l) + d);
	ZICOUNT -= ZCYCLES[Z80_TABLE_xycb][op];
	z80_table_xycb[op]();
}

/***************************************************************************
    ED-PREFIXED INSTRUCTIONS
***************************************************************************/

// The ED opcodes that are instructions (the rest log and do nothing).
static constexpr bool ed_defined(int op)
{
	if (op >= 0x40 && op <= 0x7f)
		return op != 0x77 && op != 0x7f;
	return op >= 0xa0 && op <= 0xbf && (op & 0x07) <= 3;
}

template<int OP> static Z80_FLATTEN void z80_ed()
{
	constexpr int y = (OP >> 3) & 7, z = OP & 7, p = y >> 1, q = y & 1;

	if constexpr (zops_ed_own(OP))
		zops_ed_own_op<OP>();
	else if constexpr (!ed_defined(OP))
	{
		logerror(ZLOG_NAME " #%d ill. opcode $ed $%02x\n", cpu_getactivecpu(), z80_peek_opcode(uint16_t(rPC - 1)));
	}
	else if constexpr (OP < 0x80)
	{
		if constexpr (z == 0)
		{
			// IN r,(C); 0x70 only sets the flags
			const uint8_t v = z80_in(rBC);
			if constexpr (y != 6)
				reg8<y>() = v;
			rF = (rF & CF) | ZFLAGS_szp[v];
		}
		else if constexpr (z == 1)
		{
			if constexpr (y == 6)
				z80_out(rBC, 0);
			else
				z80_out(rBC, reg8<y>());
		}
		else if constexpr (z == 2)
		{
			const uint32_t hl = rHL, rr = reg16<p, false>().w.l;
			if constexpr (q == 0)
			{
				// SBC HL,rr
				const uint32_t res = hl - rr - (rF & CF);
				rF = (((hl ^ res ^ rr) >> 8) & HF) | NF | ((res >> 16) & CF) | ((res >> 8) & zops_adc16_flags)
				     | ((res & 0xffff) ? 0 : ZF) | (((rr ^ hl) & (hl ^ res) & 0x8000) >> 13);
				rHL = res & 0xffff;
			}
			else
			{
				// ADC HL,rr
				const uint32_t res = hl + rr + (rF & CF);
				rF = (((hl ^ res ^ rr) >> 8) & HF) | ((res >> 16) & CF) | ((res >> 8) & zops_adc16_flags)
				     | ((res & 0xffff) ? 0 : ZF) | (((rr ^ hl ^ 0x8000) & (rr ^ res) & 0x8000) >> 13);
				rHL = res & 0xffff;
			}
		}
		else if constexpr (z == 3)
		{
			ZEA = z80_fetch_arg16();
			z80_pair &rr = reg16<p, false>();
			if constexpr (q == 0)
				z80_write_word(ZEA, rr.w.l);
			else
			{
				rr.b.l = z80_read_byte(ZEA);
				rr.b.h = z80_read_byte((ZEA + 1) & 0xffff);
			}
		}
		else if constexpr (z == 4)
		{
			// NEG: the flags of 0 - A
			rA = -rA;
			rF = ZFLAGS_sub[rA];
		}
		else if constexpr (z == 5)
		{
			// RETN (even y) and RETI (odd y)
			rPC = z80_pop();
			change_pc();
			if constexpr (q == 0 || zops_reti_restores_iff)
				ZCTX.iff1 = ZCTX.iff2;
			if constexpr (q == 1)
				if (ZCTX.daisy != nullptr)
					z80daisy_call_reti_device(ZCTX.daisy);
		}
		else if constexpr (z == 6)
		{
			ZCTX.im = (y & 3) == 2 ? 1 : (y & 3) == 3 ? 2 : 0;
		}
		else
		{
			if constexpr (y == 0)
				ZCTX.i = rA;
			else if constexpr (y == 1)
			{
				ZCTX.r = rA;
				ZCTX.r2 = rA & 0x80;
			}
			else if constexpr (y == 2 || y == 3)
			{
				rA = (y == 2) ? ZCTX.i : ((ZCTX.r & 0x7f) | ZCTX.r2);
				rF = (rF & CF) | ZFLAGS_sz[rA] | (ZCTX.iff2 << 2);
			}
			else if constexpr (y == 4)
			{
				// RRD
				const uint8_t v = z80_read_byte(rHL);
				z80_write_byte(rHL, (v >> 4) | (rA << 4));
				rA = (rA & 0xf0) | (v & 0x0f);
				rF = (rF & CF) | ZFLAGS_szp[rA];
			}
			else
			{
				// RLD
				const uint8_t v = z80_read_byte(rHL);
				z80_write_byte(rHL, (v << 4) | (rA & 0x0f));
				rA = (rA & 0xf0) | (v >> 4);
				rF = (rF & CF) | ZFLAGS_szp[rA];
			}
		}
	}
	else
	{
		// block instructions: y 4 increment, 5 decrement, 6 and 7 their repeating forms
		constexpr int step = (y & 1) ? -1 : 1;
		constexpr bool repeat = y >= 6;
		bool again;
		if constexpr (z == 0)
		{
			// LDI / LDD
			const uint8_t v = z80_read_byte(rHL);
			z80_write_byte(rDE, v);
			uint8_t f = rF & (SF | ZF | CF);
			const unsigned n = rA + v;
			if (n & 0x02) f |= YF;
			if (n & 0x08) f |= XF;
			rHL += step;
			rDE += step;
			rBC--;
			if (rBC) f |= VF;
			rF = f;
			again = rBC != 0;
		}
		else if constexpr (z == 1)
		{
			// CPI / CPD
			const uint8_t v = z80_read_byte(rHL);
			uint8_t res = rA - v;
			rHL += step;
			rBC--;
			uint8_t f = (rF & CF) | (ZFLAGS_sz[res] & ~0x28) | ((rA ^ v ^ res) & HF) | NF;
			if (f & HF)
				res--;
			if (res & 0x02) f |= YF;
			if (res & 0x08) f |= XF;
			if (rBC) f |= VF;
			rF = f;
			again = rBC != 0 && !(f & ZF);
		}
		else
		{
			uint8_t v;
			unsigned t;
			if constexpr (z == 2)
			{
				// INI / IND
				v = z80_in(rBC);
				rB--;
				z80_write_byte(rHL, v);
				rHL += step;
				t = uint8_t(rC + step) + v;
			}
			else
			{
				// OUTI / OUTD: the port carries the decremented B
				v = z80_read_byte(rHL);
				rB--;
				z80_out(rBC, v);
				rHL += step;
				t = rL + v;
			}
			uint8_t f = ZFLAGS_sz[rB];
			if (v & 0x80) f |= NF;
			if (t & 0x100) f |= HF | CF;
			f |= ZFLAGS_szp[(t & 0x07) ^ rB] & VF;
			rF = f;
			again = rB != 0;
		}
		if constexpr (repeat)
		{
			if (again)
			{
				rPC -= 2;
				ZICOUNT -= ZCYCLES[Z80_TABLE_ex][OP];
			}
		}
		else
			(void)again;
	}
}

/***************************************************************************
    DD/FD-PREFIXED INSTRUCTIONS
***************************************************************************/

// The 85 opcodes that DD and FD redefine (HL, H, L or (HL) replaced by the index
// register); every other opcode but CB runs as its unprefixed instruction.
static constexpr bool xy_redefined(int op)
{
	switch (op)
	{
		case 0x09: case 0x19: case 0x29: case 0x39: case 0x21: case 0x22: case 0x2a: case 0x23:
		case 0x2b: case 0xe1: case 0xe3: case 0xe5: case 0xe9: case 0xf9:
		case 0x24: case 0x25: case 0x26: case 0x2c: case 0x2d: case 0x2e:
		case 0x34: case 0x35: case 0x36:
			return true;
	}
	if (op >= 0x40 && op <= 0x7f && op != 0x76)
	{
		const int dst = (op >> 3) & 7, src = op & 7;
		return dst == 4 || dst == 5 || dst == 6 || src == 4 || src == 5 || src == 6;
	}
	if (op >= 0x80 && op <= 0xbf)
		return (op & 7) >= 4 && (op & 7) <= 6;
	return false;
}

// Operand of an index-register instruction: H and L become the index register's halves.
template<int IY, int N> static Z80_INLINE uint8_t &xyreg8()
{
	z80_pair &xy = IY ? ZCTX.iy : ZCTX.ix;
	if constexpr (N == 4) return xy.b.h;
	else if constexpr (N == 5) return xy.b.l;
	else return reg8<N>();
}

// (IX+d) / (IY+d): the displacement follows the opcode.
template<int IY> static Z80_INLINE uint32_t xy_address()
{
	const int8_t d = z80_fetch_arg();
	ZEA = uint16_t((IY ? ZCTX.iy.w.l : ZCTX.ix.w.l) + d);
	return ZEA;
}

template<int IY, int OP> static Z80_FLATTEN void z80_xy()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
	z80_pair &xy = IY ? ZCTX.iy : ZCTX.ix;

	ZCTX.r++;
	if constexpr (OP == 0x09 || OP == 0x19 || OP == 0x39)
		add16(xy, reg16<(OP >> 4) & 3, false>().w.l);
	else if constexpr (OP == 0x29)
		add16(xy, xy.w.l);
	else if constexpr (OP == 0x21)
		xy.w.l = z80_fetch_arg16();
	else if constexpr (OP == 0x22)
	{
		ZEA = z80_fetch_arg16();
		z80_write_word(ZEA, xy.w.l);
	}
	else if constexpr (OP == 0x2a)
	{
		ZEA = z80_fetch_arg16();
		xy.b.l = z80_read_byte(ZEA);
		xy.b.h = z80_read_byte((ZEA + 1) & 0xffff);
	}
	else if constexpr (OP == 0x23)
		xy.w.l++;
	else if constexpr (OP == 0x2b)
		xy.w.l--;
	else if constexpr (OP == 0xe1)
		xy.w.l = z80_pop();
	else if constexpr (OP == 0xe5)
		z80_push(xy.w.l);
	else if constexpr (OP == 0xe3)
	{
		const uint8_t lo = z80_read_byte(rSP);
		const uint8_t hi = z80_read_byte(uint16_t(rSP + 1));
		z80_write_byte(rSP, xy.b.l);
		z80_write_byte(uint16_t(rSP + 1), xy.b.h);
		xy.w.l = lo | (hi << 8);
	}
	else if constexpr (OP == 0xe9)
	{
		rPC = xy.w.l;
		change_pc();
	}
	else if constexpr (OP == 0xf9)
		rSP = xy.w.l;
	else if constexpr (OP == 0x24 || OP == 0x2c)
		xyreg8<IY, y>() = inc8(xyreg8<IY, y>());
	else if constexpr (OP == 0x25 || OP == 0x2d)
		xyreg8<IY, y>() = dec8(xyreg8<IY, y>());
	else if constexpr (OP == 0x26 || OP == 0x2e)
		xyreg8<IY, y>() = z80_fetch_arg();
	else if constexpr (OP == 0x34 || OP == 0x35)
	{
		const uint32_t address = xy_address<IY>();
		const uint8_t v = z80_read_byte(address);
		z80_write_byte(address, OP == 0x34 ? inc8(v) : dec8(v));
	}
	else if constexpr (OP == 0x36)
	{
		const uint32_t address = xy_address<IY>();
		const uint8_t n = z80_fetch_arg();
		z80_write_byte(address, n);
	}
	else if constexpr (x == 1)
	{
		// loads: with (IX+d) the other operand is a main register
		if constexpr (z == 6)
			reg8<y>() = z80_read_byte(xy_address<IY>());
		else if constexpr (y == 6)
			z80_write_byte(xy_address<IY>(), reg8<z>());
		else
			xyreg8<IY, y>() = xyreg8<IY, z>();
	}
	else
	{
		static_assert(x == 2);
		if constexpr (z == 6)
			alu<y>(z80_read_byte(xy_address<IY>()));
		else
			alu<y>(xyreg8<IY, z>());
	}
}

// An opcode that DD/FD does not redefine: log it and run the unprefixed instruction,
// whose cycles the DD/FD table entry already covers.
template<int OP> static Z80_FLATTEN void z80_illegal_xy()
{
	z80_log_illegal_xy();
	unprefixed<OP>();
}

// Prefixes of one chain after which a spent budget cuts the chain.
constexpr int Z80_PREFIX_CHAIN_CUT = 16;

// After a DD or FD prefix: op is the next byte, fetched from the opcode space and
// charged from the DD/FD table. Further prefixes iterate here, so a chain of any length
// uses no host stack. A long chain that has spent the budget resumes at its current
// prefix byte in the next pass, exactly as if the earlier prefixes had been a complete
// step, so memory full of prefixes cannot hold the loop.
static Z80_FLATTEN void z80_xy_continue(int iy, uint8_t op)
{
	for (int chain = 0;; chain++)
	{
		if (op == 0xcb)
		{
			if (iy)
				z80_xycb_prefix<1>();
			else
				z80_xycb_prefix<0>();
			return;
		}
		if (op == 0xed)
		{
			z80_log_illegal_xy();
			ZCTX.r++;
			const uint8_t op2 = z80_fetch_opcode();
			ZICOUNT -= ZCYCLES[Z80_TABLE_ed][op2];
			z80_table_ed[op2]();
			return;
		}
		if (op != 0xdd && op != 0xfd)
		{
			(iy ? z80_table_fd : z80_table_dd)[op]();
			return;
		}

		// a further prefix: the last one selects the index register
		z80_log_illegal_xy();
		if (ZICOUNT <= 0 && chain >= Z80_PREFIX_CHAIN_CUT)
		{
			rPC--;
			ZCTX.r--;
			ZCTX.after_ei = 1;   // no interrupt between a prefix and its instruction
			return;
		}
		iy = (op == 0xfd);
		ZCTX.r++;
		op = z80_fetch_opcode();
		ZICOUNT -= ZCYCLES[Z80_TABLE_xy][op];
	}
}

// Entries CB, DD, ED and FD of the DD/FD tables.
template<int OP> static void z80_xy_prefix_entry()
{
	z80_xy_continue(OP == 0xfd, OP);
}

/***************************************************************************
    DISPATCH TABLES
***************************************************************************/

template<int IY, int OP> static constexpr z80_handler xy_entry()
{
	if constexpr (OP == 0xcb)
		return z80_xycb_prefix<IY>;
	else if constexpr (OP == 0xdd || OP == 0xed || OP == 0xfd)
		return z80_xy_prefix_entry<OP>;
	else if constexpr (xy_redefined(OP))
		return z80_xy<IY, OP>;
	else
		return z80_illegal_xy<OP>;
}

template<size_t... N> static constexpr std::array<z80_handler, 256> make_cb_table(std::index_sequence<N...>) { return { z80_cb<N>... }; }
template<size_t... N> static constexpr std::array<z80_handler, 256> make_ed_table(std::index_sequence<N...>) { return { z80_ed<N>... }; }
template<size_t... N> static constexpr std::array<z80_handler, 256> make_xycb_table(std::index_sequence<N...>) { return { z80_xycb<N>... }; }
template<int IY, size_t... N> static constexpr std::array<z80_handler, 256> make_xy_table(std::index_sequence<N...>) { return { xy_entry<IY, N>()... }; }

constexpr std::array<z80_handler, 256> z80_table_cb = make_cb_table(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_ed = make_ed_table(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_xycb = make_xycb_table(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_dd = make_xy_table<0>(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_fd = make_xy_table<1>(std::make_index_sequence<256>());

}  // namespace
