// A whole program on the Konami CPU: a bitwise CRC-16 (polynomial 0x1021, start value
// 0xFFFF) over a buffer, assembled with the test encoder. The result must match the
// host's CRC, and the cycles the core charges, instruction by instruction and in one
// run, must add up to the encoder's counts.
#include <cstdint>
#include <vector>

#include "konamitest.h"

using namespace konamitest;

namespace {

constexpr uint16_t CODE = 0x0400, BUFFER = 0x2000, RESULT = 0x3000;

uint16_t host_crc16(const std::vector<uint8_t> &data)
{
	uint16_t crc = 0xffff;
	for (uint8_t byte : data)
	{
		crc ^= uint16_t(byte << 8);
		for (int bit = 0; bit < 8; bit++)
			crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
	}
	return crc;
}

// The CRC program; `done` receives the address of its final idle loop.
encoder crc_program(uint16_t length, uint16_t &done)
{
	encoder e(CODE);
	e.op("LDU #", { encoder::hi(BUFFER), encoder::lo(BUFFER) });
	e.op("LDY #", { encoder::hi(length), encoder::lo(length) });
	e.op("LDD #", { 0xff, 0xff });
	const uint16_t byte_loop = e.pc();
	e.idx("EORA", 0x50);                       // EORA ,U+
	e.op("LDX #", { 0x00, 0x08 });
	const uint16_t bit_loop = e.pc();
	e.op("ASLD #", { 0x01 });
	const uint16_t skip = uint16_t(e.pc() + 2 + 4);
	e.branch("BCC", skip);
	e.op("EORA #", { 0x10 });
	e.op("EORB #", { 0x21 });
	e.branch("DBNZX", bit_loop);
	e.idx("LEAY", 0x34, { 0xff });             // LEAY -1,Y
	e.branch("BNE", byte_loop);
	e.ext("STD", RESULT);
	done = e.pc();
	e.branch("BRA", done);
	return e;
}

class KonamiProgram : public testing::Test
{
protected:
	void load_buffer(const std::vector<uint8_t> &data)
	{
		for (size_t i = 0; i < data.size(); i++)
			f.m.ram()[BUFFER + i] = data[i];
	}

	cpu_fixture f;
};

TEST_F(KonamiProgram, Crc16OfTheCheckString)
{
	const std::vector<uint8_t> check = { '1', '2', '3', '4', '5', '6', '7', '8', '9' };
	load_buffer(check);
	uint16_t done = 0;
	const encoder e = crc_program(uint16_t(check.size()), done);
	f.load(e);
	f.m.set_pc(CODE);
	f.m.run_until([&](flat_machine &) { return f.pc() == done; }, 100000, 1000);
	EXPECT_EQ(f.peek16(RESULT), 0x29b1);      // the published check value of this CRC
}

TEST_F(KonamiProgram, Crc16OverABufferWithExactCycles)
{
	std::vector<uint8_t> data(256);
	for (size_t i = 0; i < data.size(); i++)
		data[i] = uint8_t(i * 37 + 11);
	load_buffer(data);
	uint16_t done = 0;
	const encoder e = crc_program(uint16_t(data.size()), done);
	f.load(e);
	f.m.set_pc(CODE);

	// instruction by instruction: every instruction costs what the encoder counted
	int64_t expected = 0, charged = 0, instructions = 0;
	while (f.pc() != done && instructions < 100000)
	{
		const uint16_t pc = f.pc();
		const int counted = e.cycles_at(pc);
		ASSERT_GE(counted, 0) << "PC left the program at " << std::hex << pc;
		const int ran = f.step();
		ASSERT_EQ(ran, counted) << "instruction at " << std::hex << pc;
		expected += counted;
		charged += ran;
		instructions++;
	}
	EXPECT_EQ(f.peek16(RESULT), host_crc16(data));
	EXPECT_EQ(charged, expected);

	// the same program in one budget: the same total, and the idle loop ends the slice
	f.m.ram()[RESULT] = f.m.ram()[RESULT + 1] = 0;
	f.m.set_pc(CODE);
	const int64_t total = f.run(int(expected));
	EXPECT_EQ(f.pc(), done);
	EXPECT_EQ(total, expected) << "the run stops exactly at the idle loop";
	EXPECT_EQ(f.peek16(RESULT), host_crc16(data));

	// the closed form of the counts: per byte 4 + 3 + 8 * (3 + 3 + 3) + 6 + 3, plus 4
	// for every set top bit, plus 9 to start and 5 for the store
	int64_t taken_xors = 0;
	uint16_t crc = 0xffff;
	for (uint8_t byte : data)
	{
		crc ^= uint16_t(byte << 8);
		for (int bit = 0; bit < 8; bit++)
		{
			taken_xors += (crc & 0x8000) ? 1 : 0;
			crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
		}
	}
	EXPECT_EQ(expected, 9 + int64_t(data.size()) * (4 + 3 + 8 * 9 + 6 + 3) + 4 * taken_xors + 5);
}

}   // namespace
