// The self-checking C program runs to its pass marker with a known cycle total, the
// cycle callback receiving the same total.
#include "z80gbtest.h"

#include "sm83program.h"

TEST_F(Z80GBTest, CompiledProgramReachesItsPassMarker)
{
	const z80gb_config config = { nullptr, 1, gb_record_cycles };
	machine(&config);
	std::string messages;
	const std::vector<uint8_t> image = sm83_program(false, &messages);
	ASSERT_FALSE(image.empty()) << messages;
	ASSERT_LE(image.size(), size_t(0xC000));
	memset(m->ram(), 0xFF, 0x10000);
	m->load(0, image.data(), image.size());
	m->poke8(SM83_MARKER, 0);
	prepare(SM83_ENTRY);
	gb_callback_log().clear();

	int64_t cycles = 0, instructions = 0;
	while (m->peek8(SM83_MARKER) == 0 && instructions < 2000000)
	{
		cycles += m->run_cycles(1);
		instructions++;
	}
	EXPECT_EQ(m->peek8(SM83_MARKER), SM83_PASS);
	int64_t callback_total = 0;
	for (int32_t c : gb_callback_log())
		callback_total += c;
	EXPECT_EQ(callback_total, cycles);
	EXPECT_EQ(cycles, 188012) << instructions << " instructions";
}
