// TTL parts: the 7474 and 74148/74153 against their function tables, the 74123's pulse
// length, retrigger window and /CLR, and the 74181 against the published function table
// for every input, with its argument checks.
#include <functional>
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/7474.h"
#include "machine/74123.h"
#include "machine/74148.h"
#include "machine/74153.h"
#include "machine/74181.h"

namespace {

int callbacks;
void count_callback() { callbacks++; }

class TTL : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		callbacks = 0;
	}
};

TEST_F(TTL, Flipflop7474FollowsItsTruthTable)
{
	const TTL7474_interface intf = { count_callback };
	TTL7474_config(0, &intf);
	struct row { int preset, clear, q, qbar; };
	for (row r : { row{ 0, 0, 1, 1 }, row{ 0, 1, 1, 0 }, row{ 1, 0, 0, 1 } })
	{
		TTL7474_preset_w(0, r.preset);
		TTL7474_clear_w(0, r.clear);
		TTL7474_update(0);
		EXPECT_EQ(TTL7474_output_r(0), r.q) << r.preset << r.clear;
		EXPECT_EQ(TTL7474_output_comp_r(0), r.qbar) << r.preset << r.clear;
	}
	EXPECT_EQ(callbacks, 3);

	// both high: D is taken on a rising clock edge between two updates, and only then
	TTL7474_preset_w(0, 1);
	TTL7474_clear_w(0, 1);
	TTL7474_d_w(0, 1);
	TTL7474_clock_w(0, 0);
	TTL7474_update(0);
	EXPECT_EQ(TTL7474_output_r(0), 0) << "no edge: Q kept";
	TTL7474_clock_w(0, 1);
	EXPECT_EQ(TTL7474_output_r(0), 0) << "inputs take effect at the update";
	TTL7474_update(0);
	EXPECT_EQ(TTL7474_output_r(0), 1);
	EXPECT_EQ(TTL7474_output_comp_r(0), 0);
	EXPECT_EQ(callbacks, 4);
	TTL7474_d_w(0, 0);
	TTL7474_update(0);
	EXPECT_EQ(TTL7474_output_r(0), 1) << "clock still high: no edge";
	EXPECT_EQ(callbacks, 4) << "no change, no callback";
	TTL7474_clock_w(0, 0);
	TTL7474_update(0);
	TTL7474_clock_w(0, 5);                 // any non-zero level is high
	TTL7474_update(0);
	EXPECT_EQ(TTL7474_output_r(0), 0);
	EXPECT_EQ(TTL7474_output_comp_r(0), 1);

	TTL7474_config(12, &intf);
	EXPECT_EQ(log_count("Only 12 7474's are supported at this time.\n"), 1u);
}

std::vector<std::pair<int64_t, int>> pulses;
void record_pulse(int level) { pulses.push_back({ now_attos(), level }); }

TEST_F(TTL, Monostable74123PulseAndRetriggerWindow)
{
	pulses.clear();
	// type 3, 22k, 0.01uF: 0.32 x 22000 x 1e-8 = 70.4 us; retrigger window 2.2 us
	const TTL74123_interface intf = { TTL74123_GROUNDED, 22000, 0.01e-6, 1, 1, 1, record_pulse };
	TTL74123_config(0, &intf);
	EXPECT_TRUE(pulses.empty()) << "configuration reports nothing";
	const int64_t start = now_attos();
	TTL74123_A_w(0, 0);                    // falling A with B and /CLR high
	advance_by(TEST_ATTOS_PER_US);
	TTL74123_A_w(0, 1);
	TTL74123_A_w(0, 0);                    // 1 us later: inside the window, ignored
	advance_to(start + 70 * TEST_ATTOS_PER_US);
	TTL74123_update(0);
	advance_to(start + 71 * TEST_ATTOS_PER_US);
	TTL74123_update(0);
	const std::vector<std::pair<int64_t, int>> expect = {
		{ start, 1 }, { start + 70 * TEST_ATTOS_PER_US, 1 }, { start + 70400 * (TEST_ATTOS_PER_US / 1000), 0 },
		{ start + 71 * TEST_ATTOS_PER_US, 0 } };
	ASSERT_EQ(pulses.size(), expect.size());
	for (size_t i = 0; i < expect.size(); i++)
	{
		EXPECT_NEAR(double(pulses[i].first), double(expect[i].first), 1e3) << i;
		EXPECT_EQ(pulses[i].second, expect[i].second) << i;
	}

	// a retrigger after the window restarts the full length without a callback
	pulses.clear();
	const int64_t second = now_attos();
	TTL74123_A_w(0, 1);
	TTL74123_A_w(0, 0);
	advance_by(3 * TEST_ATTOS_PER_US);
	TTL74123_A_w(0, 1);
	TTL74123_A_w(0, 0);
	advance_to(second + 73 * TEST_ATTOS_PER_US);
	ASSERT_EQ(pulses.size(), 1u) << "still running at 73 us";
	advance_to(second + 74 * TEST_ATTOS_PER_US);
	ASSERT_EQ(pulses.size(), 2u);
	EXPECT_NEAR(double(pulses[1].first), double(second + 73400 * (TEST_ATTOS_PER_US / 1000)), 1e3);
}

TEST_F(TTL, Monostable74123TriggersAndClear)
{
	pulses.clear();
	const TTL74123_interface intf = { TTL74123_NOT_GROUNDED_DIODE, 10000, 1e-6, 1, 0, 1, record_pulse };
	TTL74123_config(1, &intf);
	TTL74123_B_w(1, 1);
	EXPECT_TRUE(pulses.empty()) << "B rising with A high does not trigger";
	TTL74123_B_w(1, 0);
	TTL74123_A_w(1, 0);
	TTL74123_B_w(1, 1);
	ASSERT_EQ(pulses.size(), 1u);
	// 0.25 x R x C x (1 + 0.7 / R)
	const double seconds = 0.25 * 10000 * 1e-6 * (1 + 0.7 / 10000);
	TTL74123_clear_w(1, 0);                // a falling /CLR ends the pulse
	ASSERT_EQ(pulses.size(), 2u);
	EXPECT_EQ(pulses[1].second, 0);
	advance_by(int64_t(seconds * 1e18) * 2);
	EXPECT_EQ(pulses.size(), 2u) << "the timer was stopped";
	TTL74123_B_w(1, 0);
	TTL74123_B_w(1, 1);
	EXPECT_EQ(pulses.size(), 2u) << "no trigger while /CLR is low";
	TTL74123_clear_w(1, 1);
	TTL74123_B_w(1, 0);
	const int64_t start = now_attos();
	TTL74123_B_w(1, 1);
	advance_by(int64_t(seconds * 1e18) + TEST_ATTOS_PER_US);
	ASSERT_EQ(pulses.size(), 4u);
	EXPECT_NEAR(double(pulses[3].first - start), seconds * 1e18, 1e3);
}

TEST_F(TTL, Monostable74123ConfigurationErrors)
{
	struct bad { int which; int type; double cap; bool null_intf; const char *message; };
	for (bad b : { bad{ 4, 3, 1e-6, false, "Exceeded maximum number of 74123 chips" },
	               bad{ 0, 3, 1e-6, true, "No interface specified" },
	               bad{ 0, 3, 0.5e-8, false, "Only capacitors >= 0.01uF supported for GROUNDED type" },
	               bad{ 0, 1, 0.5e-9, false, "Only capacitors >= 1000pF supported " } })
	{
		const TTL74123_interface intf = { b.type, 1000, b.cap, 1, 1, 1, record_pulse };
		EXPECT_FATAL(tm, TTL74123_config(b.which, b.null_intf ? nullptr : &intf), std::string("Fatal error: ") + b.message);
	}
}

TEST_F(TTL, Encoder74148)
{
	const TTL74148_interface intf = { count_callback };
	TTL74148_config(0, &intf);
	struct row { int enable; std::vector<int> low; int output, valid, eo; };
	const row rows[] = {
		{ 0, {}, 7, 1, 0 },
		{ 0, { 3, 5 }, 2, 0, 1 },
		{ 0, { 0 }, 7, 0, 1 },
		{ 0, { 7, 0 }, 0, 0, 1 },
		{ 1, { 3, 5 }, 7, 1, 1 },
	};
	for (const row &r : rows)
	{
		for (int line = 0; line < 8; line++)
			TTL74148_input_line_w(0, line, 1);
		for (int line : r.low)
			TTL74148_input_line_w(0, line, 0);
		TTL74148_enable_input_w(0, r.enable);
		TTL74148_update(0);
		EXPECT_EQ(TTL74148_output_r(0), r.output);
		EXPECT_EQ(TTL74148_output_valid_r(0), r.valid);
		EXPECT_EQ(TTL74148_enable_output_r(0), r.eo);
	}
	EXPECT_EQ(callbacks, 5);
	TTL74148_update(0);
	EXPECT_EQ(callbacks, 5);
	TTL74148_config(4, &intf);
	EXPECT_EQ(log_count("Only 4 74148's are supported at this time.\n"), 1u);
}

TEST_F(TTL, Multiplexer74153SelectsEveryLine)
{
	const TTL74153_interface intf = { count_callback };
	TTL74153_config(8, &intf);
	for (int section = 0; section < 2; section++)
		for (int line = 0; line < 4; line++)
			TTL74153_input_line_w(8, section, line, 0);
	TTL74153_enable_w(8, 0, 0);
	for (int sel = 0; sel < 4; sel++)
	{
		TTL74153_input_line_w(8, 0, sel, 1);
		TTL74153_a_w(8, sel & 1);
		TTL74153_b_w(8, sel >> 1);
		TTL74153_update(8);
		EXPECT_EQ(TTL74153_output_r(8, 0), 1) << sel;
		EXPECT_EQ(TTL74153_output_r(8, 1), 0) << "section 1's strobe is high";
		TTL74153_input_line_w(8, 0, sel, 0);
		TTL74153_update(8);
		EXPECT_EQ(TTL74153_output_r(8, 0), 0) << sel;
	}
	EXPECT_EQ(callbacks, 8);
	TTL74153_enable_w(8, 1, 0);
	TTL74153_input_line_w(8, 1, 3, 1);
	TTL74153_update(8);
	EXPECT_EQ(TTL74153_output_r(8, 1), 1);
	TTL74153_config(9, &intf);
	EXPECT_EQ(log_count("Only 9 74153's are supported at this time.\n"), 1u);
}

// The published function table, active-high data: logic functions and arithmetic
// results without carry (Cn high); a carry in (Cn low) adds one.
int logic_function(int s, int a, int b)
{
	const std::function<int()> f[16] = {
		[&] { return ~a; }, [&] { return ~(a | b); }, [&] { return ~a & b; }, [&] { return 0; },
		[&] { return ~(a & b); }, [&] { return ~b; }, [&] { return a ^ b; }, [&] { return a & ~b; },
		[&] { return ~a | b; }, [&] { return ~(a ^ b); }, [&] { return b; }, [&] { return a & b; },
		[&] { return 15; }, [&] { return a | ~b; }, [&] { return a | b; }, [&] { return a; } };
	return f[s]() & 15;
}

int arithmetic_function(int s, int a, int b)
{
	const int nb = ~b & 15;
	const int f[16] = {
		a, a | b, a | nb, -1,
		a + (a & nb), (a | b) + (a & nb), a - b - 1, (a & nb) - 1,
		a + (a & b), a + b, (a | nb) + (a & b), (a & b) - 1,
		a + a, (a | b) + a, (a | nb) + a, a - 1 };
	return f[s] & 15;
}

TEST_F(TTL, Alu74181MatchesThePublishedTable)
{
	TTL74181_config(0, nullptr);
	int failures = 0;
	for (int m = 0; m < 2; m++)
		for (int cn = 0; cn < 2; cn++)
			for (int s = 0; s < 16; s++)
				for (int a = 0; a < 16; a++)
					for (int b = 0; b < 16; b++)
					{
						TTL74181_write(0, TTL74181_INPUT_A0, 4, a);
						TTL74181_write(0, TTL74181_INPUT_B0, 4, b);
						TTL74181_write(0, TTL74181_INPUT_S0, 4, s);
						TTL74181_write(0, TTL74181_INPUT_C, 2, cn | (m << 1));
						const int expect = m ? logic_function(s, a, b) : ((arithmetic_function(s, a, b) + (cn ? 0 : 1)) & 15);
						const int f = TTL74181_read(0, TTL74181_OUTPUT_F0, 4);
						const int aeqb = TTL74181_read(0, TTL74181_OUTPUT_AEQB, 1);
						if (f != expect || aeqb != (expect == 15 ? 1 : 0))
						{
							if (++failures < 10)
								ADD_FAILURE() << "M=" << m << " Cn=" << cn << " S=" << s << " A=" << a << " B=" << b << ": F=" << f << ", expected " << expect;
						}
					}
	EXPECT_EQ(failures, 0);

	// A = 5, B = 3, add: 8 without carry in, 9 with; the carry lines of A + B
	TTL74181_write(0, TTL74181_INPUT_A0, 4, 5);
	TTL74181_write(0, TTL74181_INPUT_B0, 4, 3);
	TTL74181_write(0, TTL74181_INPUT_S0, 4, 9);
	TTL74181_write(0, TTL74181_INPUT_C, 2, 1);
	EXPECT_EQ(TTL74181_read(0, TTL74181_OUTPUT_F0, 4), 8);
	TTL74181_write(0, TTL74181_INPUT_C, 1, 0);
	EXPECT_EQ(TTL74181_read(0, TTL74181_OUTPUT_F0, 4), 9);
}

TEST_F(TTL, Alu74181ArgumentChecks)
{
	TTL74181_config(1, nullptr);
	struct bad { std::function<void()> call; const char *message; };
	const bad cases[] = {
		{ [] { TTL74181_write(2, 0, 1, 0); }, "Chip index out of range" },
		{ [] { TTL74181_write(0, 0, 1, 0); }, "Invalid index - chip has not been configured" },
		{ [] { TTL74181_write(1, 0, 0, 0); }, "Must set at least one line" },
		{ [] { TTL74181_write(1, 0, 5, 0); }, "Can't set more than 4 lines at once" },
		{ [] { TTL74181_write(1, 12, 3, 0); }, "Input line index out of range" },
		{ [] { TTL74181_read(1, 0, 0); }, "Must read at least one line" },
		{ [] { TTL74181_read(1, 0, 5); }, "Can't read more than 4 lines at once" },
		{ [] { TTL74181_read(1, 6, 4); }, "Output line index out of range" },
		{ [] { int dummy; TTL74181_config(0, &dummy); }, "Interface must be NULL" },
		{ [] { TTL74181_config(2, nullptr); }, "Exceeded maximum number of 74181 chips" },
	};
	for (const bad &b : cases)
		EXPECT_FATAL(tm, b.call(), b.message);
	tm.priv.phase = MACHINE_PHASE_RUNNING;
	EXPECT_FATAL(tm, TTL74181_config(0, nullptr), "Can only call at init time!");
	tm.priv.phase = MACHINE_PHASE_INIT;
}

} // namespace
