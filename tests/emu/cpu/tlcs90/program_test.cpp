// The self-checking C program runs to its pass marker with a known cycle total, and a
// state saved in the middle of it reloads and reaches the same result.
#include "t90test.h"

#include "t90program.h"
#include "tempdir.h"

namespace {

// Steps one instruction at a time until the marker is written; the cycles run.
int64_t step_to_marker(flat_machine &m, int64_t limit = 3000000)
{
	int64_t cycles = 0;
	for (int64_t i = 0; i < limit && m.peek8(SELFCHECK_MARKER) == 0; i++)
		cycles += m.run_cycles(1);
	return cycles;
}

}   // namespace

TEST_F(T90Test, CompiledProgramReachesItsPassMarker)
{
	machine();
	std::string messages;
	const std::vector<uint8_t> image = t90_program(false, &messages);
	ASSERT_FALSE(image.empty()) << messages;
	ASSERT_LE(image.size(), size_t(0xFEC0));
	memset(m->ram(), 0, 0xFEC0);
	m->load(0, image.data(), image.size());
	prepare(0x0000);
	const int64_t cycles = step_to_marker(*m);
	EXPECT_EQ(m->peek8(SELFCHECK_MARKER), SELFCHECK_PASS);
	EXPECT_EQ(cycles, 141420);
}

TEST_F(T90Test, StateSavedMidProgramReachesTheSameResult)
{
	machine();
	std::string messages;
	const std::vector<uint8_t> image = t90_program(false, &messages);
	ASSERT_FALSE(image.empty()) << messages;
	memset(m->ram(), 0, 0xFEC0);
	m->load(0, image.data(), image.size());
	prepare(0x0000);
	m->run_cycles(20011);
	ASSERT_EQ(m->peek8(SELFCHECK_MARKER), 0);
	const std::vector<uint8_t> ram_copy(m->ram(), m->ram() + 0x10000);
	temp_dir dir("tlcs90");
	ASSERT_TRUE(m->save_state_file(dir.file("mid.sta")));
	const int64_t first = step_to_marker(*m);
	ASSERT_EQ(m->peek8(SELFCHECK_MARKER), SELFCHECK_PASS);

	prepare(0x3000, { { T90_AF, 0xFFFF }, { T90_SP, 0x1234 } });
	ASSERT_TRUE(m->load_state_file(dir.file("mid.sta")));
	memcpy(m->ram(), ram_copy.data(), 0xFEC0);
	const int64_t second = step_to_marker(*m);
	EXPECT_EQ(m->peek8(SELFCHECK_MARKER), SELFCHECK_PASS);
	EXPECT_EQ(second, first);
}
