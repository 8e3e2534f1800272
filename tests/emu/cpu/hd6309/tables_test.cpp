// The HD6309's generated tables against their rules, and the instructions whose every
// input can be tried: undefined slots, indexed postbytes, DAA, TFR and EXG.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "hd6309test.h"

using namespace hd6309test;

namespace {

const bool MODES[2] = { false, true };

TEST(HD6309Tables, CycleTablesFollowTheDocumentedCostsInBothModes)
{
	for (bool native : MODES)
	{
		const int m = native ? 1 : 0;
		for (unsigned op = 0; op < 256; op++)
		{
			const int main = documented_cost(op, native), p10 = documented_cost(0x1000 | op, native);
			const int p11 = documented_cost(0x1100 | op, native);
			EXPECT_EQ(hd6309_cycles_main[m][op], main < 0 ? 19 : main) << std::hex << op << " native " << native;
			EXPECT_EQ(hd6309_cycles_page10[m][op], p10 < 0 ? 20 : p10) << "10 " << std::hex << op << " native " << native;
			EXPECT_EQ(hd6309_cycles_page11[m][op], p11 < 0 ? 20 : p11) << "11 " << std::hex << op << " native " << native;
			EXPECT_EQ(hd6309_cycles_indexed[m][op], indexed_cost(uint8_t(op), native).extra) << "postbyte " << std::hex << op;
		}
	}
}

TEST(HD6309Tables, IncAndDecFlagsFollowTheirRule)
{
	for (int i = 0; i < 256; i++)
	{
		const uint8_t nz = uint8_t(((i & 0x80) ? HD6309_CC_N : 0) | (i == 0 ? HD6309_CC_Z : 0));
		EXPECT_EQ(hd6309_flags_inc8[i], nz | (i == 0x80 ? HD6309_CC_V : 0)) << i;
		EXPECT_EQ(hd6309_flags_dec8[i], nz | (i == 0x7f ? HD6309_CC_V : 0)) << i;
	}
}

// Every slot the documentation leaves undefined takes the illegal-instruction trap:
// MD.IL set, the entire state stacked, PC from 0xFFF0, its table cost (plus 2 native).
TEST(HD6309Tables, EveryUndefinedSlotTraps)
{
	fixture f;
	int undefined = 0;
	for (bool native : MODES)
		for (unsigned page : { 0x00u, 0x10u, 0x11u })
			for (unsigned op = 0; op < 256; op++)
			{
				const unsigned opcode = page << 8 | op;
				if (page == 0 && (op == 0x10 || op == 0x11))
					continue;
				if (documented_cost(opcode, native) >= 0)
					continue;
				undefined++;
				f.set_native(native);
				f.set_reg(HD6309_S, 0x8000);
				f.set_reg(HD6309_CC, 0x00);
				if (page != 0)
					f.code(0x0100, { uint8_t(page), uint8_t(op) });
				else
					f.code(0x0100, { uint8_t(op) });
				const int cycles = f.step();
				const uint16_t next = page != 0 ? 0x0102 : 0x0101;
				EXPECT_EQ(f.pc(), fixture::TRAP) << std::hex << opcode;
				EXPECT_EQ(f.md() & HD6309_MD_IL, HD6309_MD_IL) << std::hex << opcode;
				EXPECT_EQ(f.s(), native ? 0x8000 - 14 : 0x8000 - 12) << std::hex << opcode;
				EXPECT_EQ(f.peek16(uint16_t(f.s() + (native ? 12 : 10))), next) << std::hex << opcode;
				EXPECT_EQ(f.cc() & (HD6309_CC_E | HD6309_CC_I | HD6309_CC_F), HD6309_CC_E) << std::hex << opcode;
				EXPECT_EQ(cycles, (page != 0 ? 20 : 19) + (native ? 2 : 0)) << std::hex << opcode;
			}
	// 19 main, 138 page-0x10 and 173 page-0x11 slots per mode, as documented
	EXPECT_EQ(undefined, 2 * (19 + 138 + 173));
}

struct index_regs { uint16_t x, y, u, s, w; };

// The address of an indexed postbyte by the data sheet's forms, from the registers,
// the bytes after the postbyte and memory; registers as the form leaves them.
uint16_t reference_address(fixture &f, uint8_t pb, uint16_t after_postbyte, uint16_t d, index_regs &r)
{
	uint16_t *regs[4] = { &r.x, &r.y, &r.u, &r.s };
	uint16_t &reg = *regs[(pb >> 5) & 3];
	const uint16_t off8 = uint16_t(int8_t(f.peek(after_postbyte)));
	const uint16_t off16 = f.peek16(after_postbyte);
	if (!(pb & 0x80))
		return uint16_t(reg + ((pb & 0x10) ? int(pb & 0x0f) - 16 : int(pb & 0x0f)));
	const int low4 = pb & 0x0f, field = (pb >> 5) & 3;
	const bool indirect = (pb & 0x10) != 0;
	uint16_t a = 0;
	if (low4 == 0xf || (low4 == 0x0 && indirect))
	{
		if (indirect && low4 == 0xf)
			a = off16;
		else
			switch (field)
			{
				case 0: a = r.w; break;
				case 1: a = uint16_t(r.w + off16); break;
				case 2: a = r.w; r.w += 2; break;
				default: r.w -= 2; a = r.w; break;
			}
	}
	else
		switch (low4)
		{
			case 0x0: a = reg++; break;
			case 0x1: a = reg; reg += 2; break;
			case 0x2: a = --reg; break;
			case 0x3: reg -= 2; a = reg; break;
			case 0x4: a = reg; break;
			case 0x5: a = uint16_t(reg + int8_t(d)); break;
			case 0x6: a = uint16_t(reg + int8_t(d >> 8)); break;
			case 0x7: a = uint16_t(reg + int8_t(r.w >> 8)); break;
			case 0x8: a = uint16_t(reg + off8); break;
			case 0x9: a = uint16_t(reg + off16); break;
			case 0xa: a = uint16_t(reg + int8_t(r.w)); break;
			case 0xb: a = uint16_t(reg + d); break;
			case 0xc: a = uint16_t(after_postbyte + 1 + off8); break;
			case 0xd: a = uint16_t(after_postbyte + 2 + off16); break;
			default: a = uint16_t(reg + r.w); break;
		}
	return indirect ? f.peek16(a) : a;
}

// JMP indexed with each of the 256 postbytes in both modes: PC lands on the form's
// address, auto-modified registers step, the cost is 3 plus the form's extra; the
// illegal postbytes trap without fetching an offset and leave every index register alone.
TEST(HD6309Indexed, EveryPostbyteGivesItsAddressCostOrTrap)
{
	fixture f;
	for (int i = 0; i < 0x10000; i++)
		if (i < 0x0100 || i >= 0x0110)
			f.m.ram()[i] = uint8_t(i * 7 + (i >> 8) * 13 + 1);
	for (int i = 0; i < 8; i++)
		f.poke(uint16_t(0xfff0 + 2 * i), { 0xf0, uint8_t(i) });
	for (bool native : MODES)
		for (int pb = 0; pb < 256; pb++)
		{
			f.set_native(native);
			const index_regs start = { 0x1234, 0x2345, 0x3456, 0x6567, 0x7f85 };
			const uint16_t d = 0x8102;
			f.set_reg(HD6309_X, start.x);
			f.set_reg(HD6309_Y, start.y);
			f.set_reg(HD6309_U, start.u);
			f.set_reg(HD6309_S, start.s);
			f.set_w(start.w);
			f.set_d(d);
			f.code(0x0100, { 0x6e, uint8_t(pb), 0x9a, 0xbc });
			index_regs expect = start;
			const uint16_t address = reference_address(f, uint8_t(pb), 0x0102, d, expect);
			const indexed_form form = indexed_cost(uint8_t(pb), native);
			const int cycles = f.step();
			if (form.undefined)
			{
				// the trap stacks the address after the postbyte; JMP then completes with
				// the address the step left, as every handler does
				EXPECT_EQ(f.peek16(uint16_t(f.s() + (native ? 12 : 10))), 0x0102) << std::hex << pb;
				EXPECT_TRUE(f.md() & HD6309_MD_IL) << std::hex << pb;
				EXPECT_EQ(f.s(), uint16_t(start.s - (native ? 14 : 12))) << std::hex << pb;
				EXPECT_EQ(f.reg(HD6309_X), start.x);
				EXPECT_EQ(f.reg(HD6309_U), start.u);
				EXPECT_EQ(f.w(), start.w);
				EXPECT_EQ(cycles, 3 + form.extra + (native ? 2 : 0)) << std::hex << pb;
				continue;
			}
			EXPECT_EQ(f.pc(), address) << "postbyte " << std::hex << pb << " native " << native;
			EXPECT_EQ(f.reg(HD6309_X), expect.x) << std::hex << pb;
			EXPECT_EQ(f.reg(HD6309_Y), expect.y) << std::hex << pb;
			EXPECT_EQ(f.reg(HD6309_U), expect.u) << std::hex << pb;
			EXPECT_EQ(f.s(), expect.s) << std::hex << pb;
			EXPECT_EQ(f.w(), expect.w) << std::hex << pb;
			EXPECT_EQ(cycles, 3 + form.extra) << "postbyte " << std::hex << pb << " native " << native;
		}
}

// DAA over every A with every H and C against its rule.
TEST(HD6309Daa, EveryInputFollowsTheRule)
{
	fixture f;
	for (int a = 0; a < 256; a++)
		for (int hc = 0; hc < 4; hc++)
		{
			const bool h = hc & 1, c = hc & 2;
			f.set_reg(HD6309_A, a);
			f.set_reg(HD6309_CC, (h ? HD6309_CC_H : 0) | (c ? HD6309_CC_C : 0) | HD6309_CC_V);
			f.code(0x0100, { 0x19 });
			f.step();
			int corr = 0;
			if ((a & 0x0f) > 9 || h) corr |= 0x06;
			if (a >= 0x90 && (a & 0x0f) > 9) corr |= 0x60;
			if (a >= 0xa0 || c) corr |= 0x60;
			const int t = a + corr;
			uint8_t cc = uint8_t((h ? HD6309_CC_H : 0) | (c || (t & 0x100) ? HD6309_CC_C : 0));
			if (t & 0x80) cc |= HD6309_CC_N;
			if ((t & 0xff) == 0) cc |= HD6309_CC_Z;
			EXPECT_EQ(f.reg(HD6309_A), t & 0xff) << a << " " << hc;
			EXPECT_EQ(f.cc(), cc) << a << " " << hc;
		}
}

// TFR and EXG with all 16 x 16 register codes.
TEST(HD6309Transfer, EveryCodePairFollowsTheReadAndWriteRules)
{
	fixture f;
	static const int regnum[16] = { -1, HD6309_X, HD6309_Y, HD6309_U, HD6309_S, HD6309_PC, -1, HD6309_V,
	                                HD6309_A, HD6309_B, HD6309_CC, HD6309_DP, -1, -1, HD6309_E, HD6309_F };
	for (bool exchange : { false, true })
		for (int pb = 0; pb < 256; pb++)
		{
			uint16_t v[16] = { 0x8182, 0x1314, 0x2526, 0x3738, 0x494a, 0, 0x5b5c, 0x6d6e, 0x81, 0x82, 0x50, 0x2a, 0, 0, 0x5b, 0x5c };
			f.set_d(v[0]);
			f.set_w(v[6]);
			for (int code : { 1, 2, 3, 4, 7, 10, 11 })
				f.set_reg(regnum[code], v[code]);
			f.code(0x0100, { uint8_t(exchange ? 0x1e : 0x1f), uint8_t(pb) });
			v[5] = 0x0102;
			f.step();
			const int src = pb >> 4, dst = pb & 15;
			const bool mixed = ((src ^ dst) & 8) != 0;
			auto read = [&](int code) -> uint16_t {
				if (code == 12 || code == 13) return 0;
				const uint16_t x = v[code];
				return (code & 8) && mixed ? uint16_t(x * 0x101) : x;
			};
			uint16_t expect[16];
			for (int i = 0; i < 16; i++) expect[i] = v[i];
			auto write = [&](int code, uint16_t x) {
				if (code == 12 || code == 13) return;
				if (code & 8)
					expect[code] = (mixed && (code == 8 || code == 11 || code == 14)) ? uint16_t(x >> 8) : uint16_t(x & 0xff);
				else
					expect[code] = x;
				// D and W share their bytes with A, B and E, F
				if (code == 0) { expect[8] = uint16_t(x >> 8); expect[9] = uint16_t(x & 0xff); }
				if (code == 6) { expect[14] = uint16_t(x >> 8); expect[15] = uint16_t(x & 0xff); }
				if (code == 8 || code == 9) expect[0] = uint16_t(expect[8] << 8 | expect[9]);
				if (code == 14 || code == 15) expect[6] = uint16_t(expect[14] << 8 | expect[15]);
			};
			const uint16_t vs = read(src), vd = read(dst);
			if (exchange)
				write(src, vd);
			write(dst, vs);
			EXPECT_EQ(f.d(), expect[0]) << std::hex << pb << " exg " << exchange;
			EXPECT_EQ(f.w(), expect[6]) << std::hex << pb << " exg " << exchange;
			for (int code : { 1, 2, 3, 4, 5, 7, 10, 11 })
				EXPECT_EQ(f.reg(regnum[code]), expect[code]) << "code " << code << " pb " << std::hex << pb << " exg " << exchange;
		}
}

}   // namespace
