// ADC and SBC at 8 and 16 bits, binary and decimal, against a digit-by-digit model of
// the rules (digits above 9 included), plus the listed corner cases.
#include "g65816test.h"

using namespace g65816test;

namespace {

// Runs ADC # or SBC # once in the fixture's current mode set.
result run_one(cpu_fixture &f, bool subtract, bool decimal, int width, uint32_t a, uint32_t v, bool carry)
{
	f.set_reg(G65816_A, a);
	const uint32_t mx = uint32_t(f.reg(G65816_P)) & 0x30;
	f.set_reg(G65816_P, mx | (decimal ? P_D : 0) | (carry ? P_C : 0));
	std::vector<uint8_t> code = { uint8_t(subtract ? 0xe9 : 0x69), uint8_t(v & 0xff) };
	if (width == 2)
		code.push_back(uint8_t(v >> 8));
	f.poke(0x8000, code);
	f.set_pc(0x8000);
	EXPECT_EQ(f.step(), width == 2 ? 3 : 2);
	const uint32_t p = uint32_t(f.reg(G65816_P));
	return { uint32_t(f.reg(G65816_A)) & (width == 2 ? 0xffff : 0xff), (p & P_C) != 0, (p & P_V) != 0, (p & P_N) != 0, (p & P_Z) != 0 };
}

::testing::AssertionResult same(const result &got, const result &want)
{
	if (got.r == want.r && got.c == want.c && got.v == want.v && got.n == want.n && got.z == want.z)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << std::hex << "got " << got.r << " c" << got.c << " v" << got.v << " n" << got.n << " z" << got.z
	                                      << ", wanted " << want.r << " c" << want.c << " v" << want.v << " n" << want.n << " z" << want.z;
}

}   // namespace

TEST(G65816Arithmetic, MatchesDigitModel)
{
	// mode 0 (16 bits), mode 3 and emulation (8 bits)
	for (int mode : { 0, 3, 4 })
	{
		const int width = mode == 0 ? 2 : 1;
		cpu_fixture f;
		f.set_mode(mode);
		uint32_t seed = 12345;
		auto next = [&seed]() { seed = seed * 1103515245u + 12345u; return seed >> 8; };
		for (int i = 0; i < 1500; i++)
		{
			const uint32_t mask = width == 2 ? 0xffff : 0xff;
			const uint32_t a = next() & mask, v = next() & mask;
			const bool carry = next() & 1, subtract = next() & 1, decimal = (next() & 3) != 0;
			SCOPED_TRACE(testing::Message() << std::hex << "mode " << mode << (subtract ? " sbc " : " adc ") << (decimal ? "dec " : "bin ")
			                                << a << ", " << v << " c" << carry);
			const result want = adc_sbc_model(subtract, decimal, width, a, v, carry);
			ASSERT_TRUE(same(run_one(f, subtract, decimal, width, a, v, carry), want));
		}
	}
}

TEST(G65816Arithmetic, ListedCases)
{
	struct row { int width; bool subtract, decimal; uint32_t a, v; bool carry; uint32_t r; bool c, v_flag, n, z; };
	const row rows[] = {
		// 16 bits
		{ 2, false, true, 0x9999, 0x0001, false, 0x0000, true, false, false, true },
		{ 2, false, true, 0x0999, 0x0001, false, 0x1000, false, false, false, false },
		{ 2, false, true, 0x7999, 0x0001, false, 0x8000, false, true, true, false },
		{ 2, false, true, 0x0009, 0x0009, true, 0x0019, false, false, false, false },
		{ 2, false, true, 0x000f, 0x0001, false, 0x0016, false, false, false, false },
		{ 2, false, false, 0x7fff, 0x0001, false, 0x8000, false, true, true, false },
		{ 2, false, false, 0xffff, 0x0001, false, 0x0000, true, false, false, true },
		{ 2, true, true, 0x0000, 0x0001, true, 0x9999, false, false, true, false },
		{ 2, true, true, 0x1000, 0x0001, true, 0x0999, true, false, false, false },
		{ 2, true, true, 0x8000, 0x0001, true, 0x7999, true, true, false, false },
		{ 2, true, true, 0x0010, 0x0001, false, 0x0008, true, false, false, false },
		{ 2, true, true, 0x000f, 0x0000, true, 0x0009, true, false, false, false },
		{ 2, true, true, 0x00a0, 0x0001, true, 0x0099, true, false, false, false },
		{ 2, true, false, 0x0000, 0x0001, true, 0xffff, false, false, true, false },
		{ 2, true, false, 0x8000, 0x0001, true, 0x7fff, true, true, false, false },
		// 8 bits
		{ 1, false, true, 0x99, 0x01, false, 0x00, true, false, false, true },
		{ 1, false, true, 0x58, 0x46, true, 0x05, true, false, false, false },
		{ 1, false, true, 0x79, 0x10, false, 0x89, false, true, true, false },
		{ 1, false, true, 0x99, 0x99, true, 0x99, true, false, true, false },
		{ 1, false, true, 0x0f, 0x0f, false, 0x14, false, false, false, false },
		{ 1, false, false, 0x80, 0x80, false, 0x00, true, true, false, true },
		{ 1, true, true, 0x00, 0x01, true, 0x99, false, false, true, false },
		{ 1, true, true, 0x21, 0x34, true, 0x87, false, false, true, false },
		{ 1, true, true, 0x80, 0x01, true, 0x79, true, true, false, false },
		{ 1, true, true, 0x00, 0x00, false, 0x99, false, false, true, false },
		{ 1, true, true, 0xf0, 0x00, true, 0x90, true, false, true, false },
		{ 1, true, false, 0x05, 0x05, false, 0xff, false, false, true, false },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << std::hex << (r.subtract ? "sbc " : "adc ") << r.a << ", " << r.v);
		cpu_fixture f;
		f.set_mode(r.width == 2 ? 0 : 3);
		const result want{ r.r, r.c, r.v_flag, r.n, r.z };
		EXPECT_TRUE(same(run_one(f, r.subtract, r.decimal, r.width, r.a, r.v, r.carry), want));
		EXPECT_TRUE(same(adc_sbc_model(r.subtract, r.decimal, r.width, r.a, r.v, r.carry), want));
	}
}

// The carry comes in from bit 8 of the C word alone, whatever else a shift left there.
TEST(G65816Arithmetic, CarryFromBitEightOnly)
{
	cpu_fixture f;
	f.set_mode(3);
	for (uint32_t c_word : { 0x0ffu, 0x1feu })
	{
		f.with_context([c_word](g65816_state &c) { c.p_c = c_word; c.p_d = 0; c.reg_a = 0x10; });
		f.code(0x8000, { 0x69, 0x10 });
		f.step();
		EXPECT_EQ(f.reg(G65816_A) & 0xff, c_word == 0x0ff ? 0x20 : 0x21);
	}
}
