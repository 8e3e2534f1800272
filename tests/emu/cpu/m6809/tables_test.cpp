// The 6809's tables from the processor's rules: base cycles of the three opcode
// pages, all 256 indexed postbytes (address, extra cycles, register change), every
// TFR and EXG postbyte, and the flags of ADD, SUB, DAA, NEG, MUL, SEX, INC and DEC.
#include <cstdio>

#include "m6809test.h"

using namespace m6809test;

namespace {

constexpr uint16_t CODE = 0x0800;
constexpr uint8_t CC_C = M6809_CC_C, CC_V = M6809_CC_V, CC_Z = M6809_CC_Z, CC_N = M6809_CC_N;
constexpr uint8_t CC_H = M6809_CC_H, CC_MASKS = M6809_CC_F | M6809_CC_I;

TEST(M6809Tables, BaseCyclesFollowTheDocumentedMaps)
{
	for (unsigned op = 0; op < 256; op++)
	{
		const int page1 = documented_cycles(op);
		EXPECT_EQ(m6809_cycles_page1[op], page1 < 0 ? 2 : page1) << "page 1 opcode " << std::hex << op;
		// undefined opcodes after a prefix are charged like an undefined page-1 opcode
		const int page2 = documented_cycles(0x1000 | op);
		EXPECT_EQ(m6809_cycles_page2[op], page2 < 0 ? 2 : page2) << "page 2 opcode " << std::hex << op;
		const int page3 = documented_cycles(0x1100 | op);
		EXPECT_EQ(m6809_cycles_page3[op], page3 < 0 ? 2 : page3) << "page 3 opcode " << std::hex << op;
	}
}

TEST(M6809Tables, TwentySevenUndefinedPage1Opcodes)
{
	const unsigned undefined[] = { 0x02, 0x05, 0x0B, 0x14, 0x15, 0x18, 0x1B, 0x38, 0x3E, 0x41, 0x42, 0x45, 0x4B, 0x4E,
	                               0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62, 0x65, 0x6B, 0x71, 0x72, 0x75, 0x7B };
	int count = 0;
	for (unsigned op = 0; op < 256; op++)
		if (documented_cycles(op) < 0)
			count++;
	EXPECT_EQ(count, 27);
	cpu_fixture f;
	for (unsigned op : undefined)
	{
		f.m.log.clear();
		f.code(CODE, { uint8_t(op) });
		EXPECT_EQ(f.step(), 2) << std::hex << op;
		EXPECT_EQ(f.pc(), CODE + 1);
		EXPECT_NE(f.m.log.find("M6809: illegal opcode at 0801"), std::string::npos) << f.m.log;
	}
}

// All 256 postbytes through LEAU (or LEAX when the postbyte names U): the stored
// address, the extra cycles and the change of the named register.
TEST(M6809Tables, AllIndexedPostbytes)
{
	cpu_fixture f;
	uint8_t *ram = f.m.ram();
	for (unsigned a = 0; a < 0x10000; a++)
		ram[a] = uint8_t(a * 7 + (a >> 8) * 13);

	const uint16_t start[4] = { 0x2000, 0x3000, 0x4000, 0x5000 };   // X, Y, U, S
	const int regnum[4] = { M6809_X, M6809_Y, M6809_U, M6809_S };
	const uint8_t acc_a = 0x85, acc_b = 0x13;
	for (unsigned pb = 0; pb < 256; pb++)
	{
		const int r = (pb >> 5) & 3;
		const bool use_x = r == 2;
		const indexed_form form = indexed_rule(uint8_t(pb));
		const uint8_t opcode = use_x ? 0x30 : 0x33;
		ram[CODE] = opcode;
		ram[CODE + 1] = uint8_t(pb);
		ram[CODE + 2] = form.offset_bytes == 1 ? 0x80 : 0x80;   // d8 -128, or d16 0x8001
		ram[CODE + 3] = 0x01;
		const uint16_t after = uint16_t(CODE + 2 + form.offset_bytes);
		const int16_t offset = form.offset_bytes == 1 ? -128 : int16_t(0x8001);

		for (int i = 0; i < 4; i++)
			f.set_reg(regnum[i], start[i]);
		f.set_reg(M6809_A, acc_a);
		f.set_reg(M6809_B, acc_b);
		f.m.set_pc(CODE);

		uint16_t reg = start[r];
		uint16_t address = 0;
		bool indirect = (pb & 0x90) == 0x90;
		if (!(pb & 0x80))
		{
			const int off5 = (pb & 0x10) ? int(pb & 0x1f) - 32 : int(pb & 0x1f);
			address = uint16_t(reg + off5);
			indirect = false;
		}
		else
			switch (pb & 0x0f)
			{
				case 0x0: address = reg; reg = uint16_t(reg + 1); break;
				case 0x1: address = reg; reg = uint16_t(reg + 2); break;
				case 0x2: reg = uint16_t(reg - 1); address = reg; break;
				case 0x3: reg = uint16_t(reg - 2); address = reg; break;
				case 0x4: address = reg; break;
				case 0x5: address = uint16_t(reg + int8_t(acc_b)); break;
				case 0x6: address = uint16_t(reg + int8_t(acc_a)); break;
				case 0x8: case 0x9: address = uint16_t(reg + offset); break;
				case 0xb: address = uint16_t(reg + (acc_a << 8 | acc_b)); break;
				case 0xc: case 0xd: address = uint16_t(after + offset); break;
				case 0xf: address = 0x8001; break;
				default: address = 0; indirect = false; break;
			}
		if (indirect)
			address = uint16_t(ram[address] << 8 | ram[uint16_t(address + 1)]);

		const int cycles = f.step();
		SCOPED_TRACE(testing::Message() << "postbyte " << std::hex << pb);
		EXPECT_EQ(cycles, 4 + form.extra);
		EXPECT_EQ(f.pc(), after);
		EXPECT_EQ(f.reg(use_x ? M6809_X : M6809_U), address);
		for (int i = 0; i < 4; i++)
		{
			if (i == (use_x ? 0 : 2))
				continue;     // the destination
			EXPECT_EQ(f.reg(regnum[i]), i == r ? reg : start[i]) << "register " << i;
		}
	}
}

TEST(M6809Tables, TransferAndExchangeForEveryPostbyte)
{
	cpu_fixture f;
	const uint16_t values[16] = { 0x1234, 0x5678, 0x9abc, 0xdef0, 0x1357, 0, 0xffff, 0xffff,
	                              0x12, 0x34, 0x55, 0x24, 0xff, 0xff, 0xff, 0xff };
	auto read_code = [&](int code) -> uint16_t {
		switch (code)
		{
			case 0x0: return f.d();
			case 0x1: return uint16_t(f.reg(M6809_X));
			case 0x2: return uint16_t(f.reg(M6809_Y));
			case 0x3: return uint16_t(f.reg(M6809_U));
			case 0x4: return uint16_t(f.reg(M6809_S));
			case 0x5: return f.pc();
			case 0x8: return uint16_t(f.reg(M6809_A));
			case 0x9: return uint16_t(f.reg(M6809_B));
			case 0xa: return f.cc();
			case 0xb: return uint16_t(f.reg(M6809_DP));
			default: return 0xffff;
		}
	};
	const int real[] = { 0, 1, 2, 3, 4, 5, 8, 9, 0xa, 0xb };
	for (int exchange = 0; exchange < 2; exchange++)
		for (unsigned pb = 0; pb < 256; pb++)
		{
			f.code(CODE, { uint8_t(exchange ? 0x1e : 0x1f), uint8_t(pb) });
			f.set_d(0x1234);
			f.set_reg(M6809_X, 0x5678);
			f.set_reg(M6809_Y, 0x9abc);
			f.set_reg(M6809_U, 0xdef0);
			f.set_reg(M6809_S, 0x1357);
			f.set_reg(M6809_DP, 0x24);
			f.set_reg(M6809_CC, 0x55);
			const int first = pb >> 4, second = pb & 0x0f;
			auto value_of = [&](int code) -> uint16_t {
				if ((first ^ second) & 8)
					return 0xff;
				if (code == 5)
					return CODE + 2;
				if ((code >= 6 && code <= 7) || code >= 12)
					return 0xff;
				return values[code];
			};
			// the registers after the transfer, D kept as A and B
			uint16_t expect[16];
			for (int code : real)
				expect[code] = code == 5 ? uint16_t(CODE + 2) : values[code];
			auto write = [&](int code, uint16_t v) {
				if (code == 0)
				{
					expect[8] = uint8_t(v >> 8);
					expect[9] = uint8_t(v);
				}
				else if (code < 6)
					expect[code] = v;
				else if (code >= 8 && code <= 0xb)
					expect[code] = uint8_t(v);
			};
			const uint16_t v1 = value_of(first), v2 = value_of(second);
			if (exchange)
				write(first, v2);
			write(second, v1);
			expect[0] = uint16_t(expect[8] << 8 | expect[9]);

			SCOPED_TRACE(testing::Message() << (exchange ? "EXG " : "TFR ") << std::hex << pb);
			EXPECT_EQ(f.step(), exchange ? 8 : 6);
			for (int code : real)
				EXPECT_EQ(read_code(code), expect[code]) << "register code " << code;
		}
}

// One 8-bit operation with immediate operand on A: result and CC.
struct alu_result { uint8_t a; uint8_t cc; };

alu_result run_imm(cpu_fixture &f, uint8_t opcode, uint8_t a, uint8_t m, uint8_t cc)
{
	f.code(CODE, { opcode, m });
	f.set_reg(M6809_A, a);
	f.set_reg(M6809_CC, cc);
	f.step();
	return { uint8_t(f.reg(M6809_A)), f.cc() };
}

uint8_t nz(uint8_t r) { return uint8_t(((r & 0x80) ? CC_N : 0) | (r == 0 ? CC_Z : 0)); }

TEST(M6809Flags, AddAndSubtractAgainstSignedArithmetic)
{
	cpu_fixture f;
	const uint8_t values[] = { 0x00, 0x01, 0x08, 0x0f, 0x10, 0x55, 0x7f, 0x80, 0x81, 0x9a, 0xf0, 0xfe, 0xff };
	for (uint8_t a : values)
		for (uint8_t m : values)
			for (int c = 0; c < 2; c++)
			{
				SCOPED_TRACE(testing::Message() << std::hex << "a " << int(a) << " m " << int(m) << " c " << c);
				const uint8_t start = uint8_t(CC_MASKS | c);
				// ADCA (ADDA when c = 0)
				{
					const int sum = a + m + c;
					const int ssum = int8_t(a) + int8_t(m) + c;
					uint8_t cc = uint8_t(CC_MASKS | nz(uint8_t(sum)) | (sum > 0xff ? CC_C : 0) |
					                     (ssum < -128 || ssum > 127 ? CC_V : 0) |
					                     (((a & 15) + (m & 15) + c) > 15 ? CC_H : 0));
					alu_result r = run_imm(f, c ? 0x89 : 0x8b, a, m, start);
					EXPECT_EQ(r.a, uint8_t(sum));
					EXPECT_EQ(r.cc, cc) << "add";
				}
				// SBCA (SUBA when c = 0); H is left alone, so start with it set
				{
					const int diff = a - m - c;
					const int sdiff = int8_t(a) - int8_t(m) - c;
					uint8_t cc = uint8_t(CC_MASKS | CC_H | nz(uint8_t(diff)) | (diff < 0 ? CC_C : 0) |
					                     (sdiff < -128 || sdiff > 127 ? CC_V : 0));
					alu_result r = run_imm(f, c ? 0x82 : 0x80, a, m, uint8_t(start | CC_H));
					EXPECT_EQ(r.a, uint8_t(diff));
					EXPECT_EQ(r.cc, cc) << "sub";
					if (c == 0)
					{
						r = run_imm(f, 0x81, a, m, uint8_t(start | CC_H));     // CMPA keeps A
						EXPECT_EQ(r.a, a);
						EXPECT_EQ(r.cc, cc) << "cmp";
					}
				}
			}
}

TEST(M6809Flags, SixteenBitAddAndSubtract)
{
	cpu_fixture f;
	const uint16_t values[] = { 0x0000, 0x0001, 0x7fff, 0x8000, 0x8001, 0xffff, 0x1234 };
	for (uint16_t d : values)
		for (uint16_t m : values)
		{
			SCOPED_TRACE(testing::Message() << std::hex << d << " " << m);
			for (int add = 0; add < 2; add++)
			{
				f.code(CODE, { uint8_t(add ? 0xc3 : 0x83), uint8_t(m >> 8), uint8_t(m) });
				f.set_d(d);
				f.set_reg(M6809_CC, CC_MASKS | CC_H);
				EXPECT_EQ(f.step(), 4);
				const int r = add ? d + m : d - m;
				const int sr = add ? int16_t(d) + int16_t(m) : int16_t(d) - int16_t(m);
				const uint16_t r16 = uint16_t(r);
				const uint8_t cc = uint8_t(CC_MASKS | CC_H | ((r16 & 0x8000) ? CC_N : 0) | (r16 == 0 ? CC_Z : 0) |
				                           (sr < -32768 || sr > 32767 ? CC_V : 0) | ((r < 0 || r > 0xffff) ? CC_C : 0));
				EXPECT_EQ(f.d(), r16);
				EXPECT_EQ(f.cc(), cc) << (add ? "ADDD" : "SUBD");
			}
		}
}

// ADDA of two BCD numbers followed by DAA gives the BCD sum and its carry.
TEST(M6809Flags, DaaAfterBcdAddition)
{
	cpu_fixture f;
	for (int x = 0; x < 100; x++)
		for (int y = 0; y < 100; y += 7)
		{
			const uint8_t bx = uint8_t((x / 10) << 4 | (x % 10)), by = uint8_t((y / 10) << 4 | (y % 10));
			f.code(CODE, { 0x8b, by, 0x19 });
			f.set_reg(M6809_A, bx);
			f.set_reg(M6809_CC, CC_MASKS);
			f.step();
			EXPECT_EQ(f.step(), 2);
			const int sum = x + y;
			const uint8_t expect = uint8_t(((sum % 100) / 10) << 4 | (sum % 10));
			EXPECT_EQ(f.reg(M6809_A), expect) << x << " + " << y;
			EXPECT_EQ((f.cc() & CC_C) != 0, sum >= 100) << x << " + " << y;
			EXPECT_EQ(f.cc() & (CC_N | CC_Z | CC_V), nz(expect)) << x << " + " << y;
		}
}

TEST(M6809Flags, DaaCases)
{
	cpu_fixture f;
	struct daa_case { uint8_t a, cc, expect_a, expect_cc; };
	const daa_case cases[] =
	{
		{ 0x9a, 0x00, 0x00, CC_Z | CC_C },            // 0x9A + 0x66
		{ 0x00, CC_C, 0x60, CC_C },                   // DAA never clears C
		{ 0x0a, CC_V, 0x10, 0x00 },                   // V cleared
		{ 0x45, CC_H, 0x4b, 0x00 | CC_H },            // H adds 6 and is kept
		{ 0x82, 0x00, 0x82, CC_N },
	};
	for (const daa_case &c : cases)
	{
		f.code(CODE, { 0x19 });
		f.set_reg(M6809_A, c.a);
		f.set_reg(M6809_CC, CC_MASKS | c.cc);
		f.step();
		EXPECT_EQ(f.reg(M6809_A), c.expect_a) << std::hex << int(c.a);
		EXPECT_EQ(f.cc(), CC_MASKS | c.expect_cc) << std::hex << int(c.a);
	}
}

// NEGA, INCA, DECA over every value, with C and V preset to show which they keep.
TEST(M6809Flags, NegIncDecOverEveryValue)
{
	cpu_fixture f;
	for (int t = 0; t < 256; t++)
		for (int preset = 0; preset < 2; preset++)
		{
			const uint8_t start = uint8_t(CC_MASKS | CC_H | (preset ? CC_C | CC_V | CC_N | CC_Z : 0));
			SCOPED_TRACE(testing::Message() << std::hex << t << " preset " << preset);
			alu_result r = run_imm(f, 0x40, uint8_t(t), 0x12, start);      // NEGA (the byte after is a NOP)
			EXPECT_EQ(r.a, uint8_t(-t));
			EXPECT_EQ(r.cc, uint8_t((start & (CC_MASKS | CC_H)) | nz(uint8_t(-t)) | (t == 0x80 ? CC_V : 0) | (t != 0 ? CC_C : 0)));
			r = run_imm(f, 0x4c, uint8_t(t), 0x12, start);                 // INCA
			EXPECT_EQ(r.a, uint8_t(t + 1));
			EXPECT_EQ(r.cc, uint8_t((start & (CC_MASKS | CC_H | CC_C)) | nz(uint8_t(t + 1)) | (t == 0x7f ? CC_V : 0)));
			r = run_imm(f, 0x4a, uint8_t(t), 0x12, start);                 // DECA
			EXPECT_EQ(r.a, uint8_t(t - 1));
			EXPECT_EQ(r.cc, uint8_t((start & (CC_MASKS | CC_H | CC_C)) | nz(uint8_t(t - 1)) | (t == 0x80 ? CC_V : 0)));
		}
}

TEST(M6809Flags, MulAndSex)
{
	cpu_fixture f;
	struct mul_case { uint8_t a, b; };
	const mul_case cases[] = { { 0x80, 0x01 }, { 0x00, 0x55 }, { 0xff, 0xff }, { 0x0c, 0x0b }, { 0x10, 0x10 }, { 0x7f, 0x03 } };
	for (const mul_case &c : cases)
	{
		f.code(CODE, { 0x3d });
		f.set_reg(M6809_A, c.a);
		f.set_reg(M6809_B, c.b);
		f.set_reg(M6809_CC, CC_MASKS | CC_N | CC_V | CC_H);
		EXPECT_EQ(f.step(), 11);
		const uint16_t p = uint16_t(c.a * c.b);
		EXPECT_EQ(f.d(), p);
		EXPECT_EQ(f.cc(), uint8_t(CC_MASKS | CC_N | CC_V | CC_H | (p == 0 ? CC_Z : 0) | ((p & 0x80) ? CC_C : 0)))
			<< std::hex << int(c.a) << " x " << int(c.b);
	}
	for (int b = 0; b < 256; b++)
	{
		f.code(CODE, { 0x1d });
		f.set_d(uint16_t(0x5500 | b));
		f.set_reg(M6809_CC, CC_MASKS | CC_V | CC_C);
		EXPECT_EQ(f.step(), 2);
		const uint16_t d = uint16_t(int16_t(int8_t(b)));
		EXPECT_EQ(f.d(), d);
		EXPECT_EQ(f.cc(), uint8_t(CC_MASKS | CC_V | CC_C | ((d & 0x8000) ? CC_N : 0) | (d == 0 ? CC_Z : 0))) << b;
	}
}

}   // namespace
