// The bit-field instructions against a bit-by-bit model: register fields that wrap,
// memory fields at negative offsets and reaching a fifth byte, every width, the order
// of the bus accesses, and the stated edge values.
#include <random>
#include <vector>

#include "laterops.h"

using namespace laterops;

namespace {

enum { TST, EXTU, CHG, EXTS, CLR, FFO, SET, INS };
const char *const names[] = { "BFTST", "BFEXTU", "BFCHG", "BFEXTS", "BFCLR", "BFFFO", "BFSET", "BFINS" };

struct model_result { uint32_t value; bool n, z; };

// Bit i of the field (0 the first, most significant) read from or written to a bit
// source; the operation applied bit by bit.
template<typename Get, typename Put>
model_result model(int op, int width, int64_t offset, uint32_t insert, Get get, Put put)
{
	model_result r{ 0, false, true };
	uint32_t field = 0;
	for (int i = 0; i < width; i++)
		field = (field << 1) | (get(i) ? 1 : 0);
	const uint32_t mask = width == 32 ? 0xffffffffu : (1u << width) - 1;
	if (op == INS)
	{
		const uint32_t v = insert & mask;
		for (int i = 0; i < width; i++)
			put(i, (v >> (width - 1 - i)) & 1);
		r.n = (v >> (width - 1)) & 1;
		r.z = v == 0;
		return r;
	}
	r.n = (field >> (width - 1)) & 1;
	r.z = field == 0;
	for (int i = 0; i < width; i++)
	{
		const bool b = (field >> (width - 1 - i)) & 1;
		if (op == CHG) put(i, !b);
		else if (op == CLR) put(i, false);
		else if (op == SET) put(i, true);
	}
	if (op == EXTU) r.value = field;
	if (op == EXTS) r.value = r.n ? field | ~mask : field;
	if (op == FFO)
	{
		int k = 0;
		while (k < width && !((field >> (width - 1 - k)) & 1))
			k++;
		r.value = uint32_t(offset + k);
	}
	return r;
}

// Extension word: Dn 4 (destination or source), offset and width from D5 and D6 or
// immediate.
uint16_t bf_ext(int offset_imm, int width_imm, bool offset_reg, bool width_reg)
{
	return uint16_t(4 << 12 | (offset_reg ? 0x800 | 5 << 6 : (offset_imm & 31) << 6) | (width_reg ? 0x20 | 6 : width_imm & 31));
}

TEST(M68kBitField, RegisterFormAgainstModel)
{
	fixture f({ CPU_M68020 });
	std::mt19937 rng(68020);
	for (int op = 0; op < 8; op++)
		for (int i = 0; i < 150; i++)
		{
			const uint32_t reg = rng(), d4 = rng();
			const bool offset_reg = rng() & 1, width_reg = rng() & 1;
			const uint32_t offset = offset_reg ? rng() % 100 : rng() % 32;
			const uint32_t wsrc = width_reg ? rng() % 70 : rng() % 32;
			const int width = int(((wsrc - 1) & 31) + 1);
			SCOPED_TRACE(testing::Message() << names[op] << std::hex << " reg " << reg << std::dec << " offset " << offset << " width " << width);
			uint32_t out = reg;
			const int o = int(offset & 31);
			const auto bit = [](int i, int o) { return 31 - ((o + i) & 31); };
			const model_result e = model(op, width, o, d4,
				[&](int k) { return (reg >> bit(k, o)) & 1; },
				[&](int k, bool v) { out = (out & ~(1u << bit(k, o))) | (uint32_t(v) << bit(k, o)); });
			f.set_reg(M68K_SR, 0x2700 | X | V | C);
			f.set_reg(M68K_D0, reg);
			f.set_reg(M68K_D4, d4);
			f.set_reg(M68K_D5, offset);
			f.set_reg(M68K_D6, wsrc);
			const int cycles = step(f, { uint16_t(0xe8c0 | op << 8), bf_ext(int(offset), int(wsrc), offset_reg, width_reg) });
			EXPECT_EQ(f.reg(M68K_D0), out);
			if (op == EXTU || op == EXTS || op == FFO)
			{
				EXPECT_EQ(f.reg(M68K_D4), e.value);
			}
			EXPECT_EQ(ccr(f), X | (e.n ? N : 0) | (e.z ? Z : 0));
			const int reg_cycles[] = { 6, 8, 12, 8, 12, 18, 12, 10 };
			EXPECT_EQ(cycles, reg_cycles[op]);
		}
}

TEST(M68kBitField, MemoryFormAgainstModel)
{
	fixture f({ CPU_M68020 });
	std::mt19937 rng(68040);
	const uint32_t base = 0x2010;
	for (int op = 0; op < 8; op++)
		for (int i = 0; i < 150; i++)
		{
			std::vector<uint8_t> bytes(32);
			for (uint8_t &b : bytes)
				b = uint8_t(rng());
			const uint32_t d4 = rng();
			// register offsets from -64 to 63, immediate ones 0 to 31
			const bool offset_reg = rng() & 1;
			const int32_t offset = offset_reg ? int32_t(rng() % 128) - 64 : int32_t(rng() % 32);
			const int width = int(rng() % 32) + 1;
			SCOPED_TRACE(testing::Message() << names[op] << " offset " << offset << " width " << width);
			std::vector<uint8_t> out = bytes;
			// bit 0 of the model is bit 7 of the byte at base (bytes[16])
			const auto at = [&](int k) { return int64_t(16 * 8) + offset + k; };
			const model_result e = model(op, width, offset, d4,
				[&](int k) { return (bytes[size_t(at(k) >> 3)] >> (7 - (at(k) & 7))) & 1; },
				[&](int k, bool v) {
					uint8_t &b = out[size_t(at(k) >> 3)];
					const int s = 7 - int(at(k) & 7);
					b = uint8_t((b & ~(1 << s)) | (int(v) << s));
				});
			for (uint32_t k = 0; k < 32; k++)
				f.m.poke8(base - 16 + k, bytes[k]);
			f.set_reg(M68K_SR, 0x2700 | V | C);
			f.set_reg(M68K_A0, base);
			f.set_reg(M68K_D4, d4);
			f.set_reg(M68K_D5, uint32_t(offset));
			const int cycles = step(f, { uint16_t(0xe8d0 | op << 8), bf_ext(offset, width, offset_reg, false) });
			for (uint32_t k = 0; k < 32; k++)
				ASSERT_EQ(f.m.peek8(base - 16 + k), out[k]) << "byte " << k;
			if (op == EXTU || op == EXTS || op == FFO)
			{
				EXPECT_EQ(f.reg(M68K_D4), e.value);
			}
			EXPECT_EQ(ccr(f), (e.n ? N : 0) | (e.z ? Z : 0));
			const int mem_cycles[] = { 17, 19, 24, 19, 24, 32, 24, 21 };
			EXPECT_EQ(cycles, mem_cycles[op]);
		}
}

TEST(M68kBitField, BusAccessOrder)
{
	using acc = wide_machine::access;
	struct order_case { int op; int offset, width; std::vector<acc> log; };
	const uint32_t d = 0x10000;
	const std::vector<acc> rw5 = { { 'r', 4, d }, { 'w', 4, d }, { 'r', 1, d + 4 }, { 'w', 1, d + 4 } };
	const order_case cases[] = {
		{ SET, 4, 32, rw5 },
		{ CHG, 7, 26, rw5 },
		{ INS, 4, 32, rw5 },
		{ TST, 4, 32, { { 'r', 4, d }, { 'r', 1, d + 4 } } },
		{ EXTU, 4, 32, { { 'r', 4, d }, { 'r', 1, d + 4 } } },
		{ CLR, 0, 32, { { 'r', 4, d }, { 'w', 4, d } } },
	};
	fixture f({ CPU_M68020 });
	for (const order_case &k : cases)
	{
		SCOPED_TRACE(names[k.op]);
		f.set_reg(M68K_A0, d);
		f.m.log.clear();
		step(f, { uint16_t(0xe8d0 | k.op << 8), bf_ext(k.offset, k.width, false, false) });
		EXPECT_EQ(f.m.log, k.log);
	}
}

TEST(M68kBitField, StatedValues)
{
	fixture f({ CPU_M68020 });
	// offset 4, width 32 over 12 34 56 78 9A: BFEXTU gives 0x23456789
	const uint8_t five[] = { 0x12, 0x34, 0x56, 0x78, 0x9a };
	for (uint32_t k = 0; k < 5; k++)
		f.m.poke8(0x2000 + k, five[k]);
	f.set_reg(M68K_A0, 0x2000);
	step(f, { 0xe9d0, bf_ext(4, 0, false, false) });
	EXPECT_EQ(f.reg(M68K_D4), 0x23456789u);
	// BFINS of a source ending in 0xA: the fifth byte's high nibble becomes 0xA
	f.set_reg(M68K_D4, 0x0000000a);
	step(f, { 0xefd0, bf_ext(4, 0, false, false) });
	EXPECT_EQ(f.m.peek8(0x2004), 0xaa);
	EXPECT_EQ(f.m.peek8(0x2000), 0x10);
	EXPECT_EQ(ccr(f), 0u);
	// BFFFO of an all-zero 12-bit field at offset 100, then with a bit 3 into it
	for (uint32_t k = 0; k < 32; k++)
		f.m.poke8(0x2000 + k, 0);
	f.set_reg(M68K_D5, 100);
	step(f, { 0xedd0, bf_ext(0, 12, true, false) });
	EXPECT_EQ(f.reg(M68K_D4), 112u);
	EXPECT_EQ(ccr(f), Z);
	f.m.poke8(0x200c, 0x01);   // bit 100 + 3: byte 12, its lowest bit
	step(f, { 0xedd0, bf_ext(0, 12, true, false) });
	EXPECT_EQ(f.reg(M68K_D4), 103u);
	// register offsets of 35 act as 3; BFFFO counts from 3
	f.set_reg(M68K_D0, 0x01000000);
	f.set_reg(M68K_D5, 35);
	step(f, { 0xedc0, bf_ext(0, 8, true, false) });
	EXPECT_EQ(f.reg(M68K_D4), 7u);
	// a width register of 33 gives 1, of 64 gives 32
	f.set_reg(M68K_D0, 0x80000000);
	f.set_reg(M68K_D6, 33);
	step(f, { 0xebc0, bf_ext(0, 0, false, true) });
	EXPECT_EQ(f.reg(M68K_D4), 0xffffffffu);
	f.set_reg(M68K_D6, 64);
	step(f, { 0xe9c0, bf_ext(0, 0, false, true) });
	EXPECT_EQ(f.reg(M68K_D4), 0x80000000u);
	// BFTST (d16,PC): the displacement word follows the extension word
	f.m.poke8(CODE + 0x20, 0x80);
	step(f, { 0xe8fa, bf_ext(0, 1, false, false), 0x001c });
	EXPECT_EQ(ccr(f), N);
}

}   // anonymous namespace
