// 8253/8254 interval timer: the six modes as output waveforms in input clocks, count 0
// in binary and BCD, latch, read-back and status reads, the 8253's ignored read-back,
// a stopped input clock and the null-count flag.
#include <vector>

#include "chiptest.h"
#include "machine/pit8253.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 1000000;

std::vector<std::pair<int64_t, int>> edges;
int64_t origin;
void out0(int state) { edges.push_back({ (now_attos() - origin) / cycle_attos(CLOCK, 1), state }); }

const pit8253_config configs[2] = {
	{ PIT8254, { { CLOCK, out0, nullptr }, { CLOCK, nullptr, nullptr }, { 0, out0, nullptr } } },
	{ 0, { { CLOCK, nullptr, nullptr }, { CLOCK, nullptr, nullptr }, { CLOCK, nullptr, nullptr } } },
};

class PIT8253 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		pit8253_init(2, configs);
		edges.clear();
	}
	void clocks(int64_t n) { advance_by(cycle_attos(CLOCK, n)); }
	void program(int chip, int counter, uint8_t mode_bits, uint16_t count)
	{
		pit8253_w(chip, 3, uint8_t((counter << 6) | 0x30 | mode_bits));
		pit8253_w(chip, counter, uint8_t(count));
		pit8253_w(chip, counter, uint8_t(count >> 8));
	}
	uint16_t read16(int chip, int counter)
	{
		const uint8_t lo = pit8253_r(chip, counter);
		return uint16_t(lo | (pit8253_r(chip, counter) << 8));
	}
};

struct waveform
{
	const char *name;
	uint8_t mode_bits;          // control word bits 3-0
	uint16_t count;
	bool gate_trigger;          // modes 1 and 5 start on a gate edge
	int64_t run;                // clocks traced
	std::vector<std::pair<int64_t, int>> expect;
};

TEST_F(PIT8253, ModesAsWaveforms)
{
	const waveform cases[] = {
		{ "mode 0 rises count + 1 clocks after the write", 0x00, 5, false, 20, { { 6, 1 } } },
		{ "mode 1 one-shot from the gate", 0x02, 3, true, 20, { { 0, 0 }, { 3, 1 } } },
		{ "mode 2 low one clock per period", 0x04, 4, false, 9, { { 3, 0 }, { 4, 1 }, { 7, 0 }, { 8, 1 } } },
		{ "mode 3 count 5 high 3 low 2", 0x06, 5, false, 10, { { 3, 0 }, { 5, 1 }, { 8, 0 }, { 10, 1 } } },
		{ "mode 4 software strobe", 0x08, 3, false, 20, { { 4, 0 }, { 5, 1 } } },
		{ "mode 5 hardware strobe", 0x0a, 3, true, 20, { { 4, 0 }, { 5, 1 } } },
		{ "mode 6 acts as mode 2", 0x0c, 2, false, 4, { { 1, 0 }, { 2, 1 }, { 3, 0 }, { 4, 1 } } },
		{ "mode 2 count 1 acts as 2", 0x04, 1, false, 2, { { 1, 0 }, { 2, 1 } } },
		{ "binary count 0 is 65536", 0x04, 0, false, 65536, { { 65535, 0 }, { 65536, 1 } } },
		{ "BCD count 0 is 10000", 0x05, 0, false, 10000, { { 9999, 0 }, { 10000, 1 } } },
		{ "BCD count 0x0012 is 12", 0x05, 0x12, false, 12, { { 11, 0 }, { 12, 1 } } },
	};
	for (const waveform &w : cases)
	{
		SCOPED_TRACE(w.name);
		pit8253_reset(0);
		program(0, 0, w.mode_bits, w.count);
		if (w.gate_trigger)
			pit8253_gate_w(0, 0, 0);
		edges.clear();
		origin = now_attos();
		if (w.gate_trigger)
			pit8253_gate_w(0, 0, 1);
		clocks(w.run);
		EXPECT_EQ(edges, w.expect);
	}
}

TEST_F(PIT8253, LatchReadBackAndStatus)
{
	program(0, 1, 0x04, 1000);
	clocks(100);
	pit8253_w(0, 3, 0x40); // latch counter 1
	clocks(50);
	pit8253_w(0, 3, 0x40); // ignored while the latch is unread
	EXPECT_EQ(read16(0, 1), 900);
	EXPECT_EQ(read16(0, 1), 850); // live value
	// read-back: status then count of counter 1
	pit8253_w(0, 3, 0xc4);
	EXPECT_EQ(pit8253_r(0, 1), 0x80 | 0x34); // output high, count loaded
	EXPECT_EQ(read16(0, 1), 850);
	// a control word forces the output high and sets null count until a count loads
	pit8253_w(0, 3, 0x74);
	pit8253_w(0, 3, 0xe4);
	pit8253_w(0, 3, 0xe4); // status stays latched until read
	EXPECT_EQ(pit8253_r(0, 1), 0xc0 | 0x34);
	EXPECT_EQ(pit8253_r(0, 3), 0);
	// the 8253 ignores read-back
	program(1, 0, 0x04, 0x1234);
	pit8253_w(1, 3, 0xc2);
	EXPECT_EQ(read16(1, 0), 0x1234);
}

TEST_F(PIT8253, OneByteAccessAndLatch)
{
	pit8253_w(0, 3, 0x54); // counter 1, low byte only, mode 2
	pit8253_w(0, 1, 200);
	clocks(10);
	pit8253_w(0, 3, 0x40);
	EXPECT_EQ(pit8253_r(0, 1), 190);
	EXPECT_EQ(pit8253_r(0, 1), 190); // live low byte; the latch read toggled rmsb
	pit8253_w(0, 3, 0x64); // high byte only
	pit8253_w(0, 1, 0x02);
	clocks(1);
	EXPECT_EQ(pit8253_r(0, 1), 0x01);
}

TEST_F(PIT8253, StoppedClockNeverCounts)
{
	program(0, 2, 0x04, 5);
	edges.clear();
	clocks(100);
	EXPECT_TRUE(edges.empty());
	EXPECT_EQ(pit8253_get_output(0, 2), 1);
	EXPECT_EQ(read16(0, 2), 5);
	pit8253_set_clockin(0, 2, CLOCK);
	origin = now_attos();
	clocks(5);
	EXPECT_EQ(edges, (std::vector<std::pair<int64_t, int>>{ { 4, 0 }, { 5, 1 } }));
	EXPECT_EQ(pit8253_get_frequency(0, 2), CLOCK / 5);
}

TEST_F(PIT8253, ModeZeroLowByteStopsTheCount)
{
	program(0, 0, 0x00, 10);
	clocks(4);
	pit8253_w(0, 0, 3); // low byte: counting stops
	clocks(100);
	EXPECT_EQ(pit8253_get_output(0, 0), 0);
	edges.clear();
	origin = now_attos();
	pit8253_w(0, 0, 0);
	clocks(10);
	EXPECT_EQ(edges, (std::vector<std::pair<int64_t, int>>{ { 4, 1 } }));
}

TEST_F(PIT8253, SaveStateMidCount)
{
	temp_dir dir("pit");
	program(0, 0, 0x04, 1000);
	clocks(300);
	ASSERT_TRUE(save_state(dir.file("pit.sta")));
	clocks(450);
	pit8253_w(0, 3, 0x30);
	ASSERT_TRUE(load_state(dir.file("pit.sta")));
	EXPECT_EQ(read16(0, 0), 700);
	edges.clear();
	origin = now_attos();
	clocks(700);
	EXPECT_EQ(edges, (std::vector<std::pair<int64_t, int>>{ { 699, 0 }, { 700, 1 } }));
}

} // namespace
