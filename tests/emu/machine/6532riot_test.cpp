// 6532 RIOT: the interval timer's value cycle by cycle through expiry and restart, the
// flag register, timer interrupts with and without enable, the PA7 edge detector,
// port outputs, configuration errors and refused chip numbers.
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/6532riot.h"

namespace {

constexpr int CLOCK = 1000000;

std::vector<std::string> calls;
uint8_t in_a_value;

void record(const char *what, int value)
{
	char text[32];
	snprintf(text, sizeof(text), "%s=%02X", what, value);
	calls.push_back(text);
}

READ8_HANDLER(in_a) { (void)offset; return in_a_value; }
WRITE8_HANDLER(out_a) { (void)offset; record("A", data); }
WRITE8_HANDLER(out_b) { (void)offset; record("B", data); }
void irq(int state) { record("IRQ", state); }

const r6532_interface riot_intf = { in_a, nullptr, out_a, out_b, irq };
const r6532_interface bare = {};

class R6532 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		in_a_value = 0;
		r6532_init(0, &riot_intf);
		r6532_set_clock(0, CLOCK);
		r6532_reset(0);
		calls.clear();
	}
	int64_t cycles(int64_t n) const { return cycle_attos(CLOCK, n); }
	std::vector<std::string> take()
	{
		std::vector<std::string> result;
		result.swap(calls);
		return result;
	}
};

// 0x10 at prescaler 64 (timer write at offset 0x16): armed for 1,025 cycles.
TEST_F(R6532, TimerCountsDownThroughExpiry)
{
	const int64_t start = now_attos();
	r6532_write(0, 0x16, 0x10);
	struct read_case { int64_t half_cycles; uint8_t value; };
	static const read_case reads[] =
	{
		{ 0, 0x10 }, { 1, 0x0f }, { 2, 0x0f }, { 128, 0x0f }, { 130, 0x0e },
		{ 1920, 0x01 }, { 1921, 0x00 }, { 2048, 0x00 }, { 2049, 0x00 }, { 2050, 0xff }, { 2051, 0xff },
	};
	for (const read_case &r : reads)
	{
		SCOPED_TRACE(r.half_cycles);
		advance_to(start + cycle_attos(CLOCK * 2, r.half_cycles));
		EXPECT_EQ(r6532_read(0, 4), r.value);
	}
	// three cycles after expiry: 0xFC, and counting restarts from there at prescaler 64
	advance_to(start + cycles(1025 + 3));
	EXPECT_EQ(r6532_read(0, 4), 0xfc);
	advance_by(cycles(1));
	EXPECT_EQ(r6532_read(0, 4), 0xfb);
	advance_by(cycles(64));
	EXPECT_EQ(r6532_read(0, 4), 0xfa);
	EXPECT_TRUE(take().empty()) << "no interrupt without the enable";
}

TEST_F(R6532, FlagReadsAndTimerInterrupt)
{
	const int64_t start = now_attos();
	r6532_write(0, 0x1c, 0x02);    // prescaler 1, interrupt enabled: 3 cycles
	EXPECT_EQ(r6532_read(0, 5) & 0x80, 0x00);
	advance_to(start + cycles(3));
	EXPECT_EQ(take(), (std::vector<std::string>{ "IRQ=01" }));
	EXPECT_EQ(r6532_read(0, 5), 0x80) << "T = -1: set, no restart";
	advance_to(start + cycles(5));
	EXPECT_EQ(r6532_read(0, 5), 0x80);
	EXPECT_EQ(take(), (std::vector<std::string>{ "IRQ=00" }));
	EXPECT_EQ(r6532_read(0, 5), 0x00) << "the flag read restarted the timer";

	// expiry with the enable clear asserts nothing, the flag still reports it
	r6532_write(0, 0x14, 0x01);
	advance_by(cycles(5));
	EXPECT_TRUE(take().empty());
	EXPECT_EQ(r6532_read(0, 7), 0x80);
	// a timer read after expiry releases an asserted line
	r6532_write(0, 0x1c, 0x00);
	advance_by(cycles(4));
	take();
	EXPECT_EQ(r6532_read(0, 0x0c), 0xfc);
	EXPECT_EQ(take(), (std::vector<std::string>{ "IRQ=00" }));
}

TEST_F(R6532, Pa7EdgeDetector)
{
	// reset values: a change to 0 (seen at a port A read) sets the flag
	in_a_value = 0x80;
	r6532_read(0, 0);
	EXPECT_EQ(r6532_read(0, 5) & 0x40, 0x00) << "0 to 1 is not the selected edge";
	in_a_value = 0x00;
	r6532_read(0, 0);
	EXPECT_EQ(r6532_read(0, 5) & 0x40, 0x40);
	EXPECT_EQ(r6532_read(0, 5) & 0x40, 0x00) << "the flag read clears it";

	// positive edge with interrupt: edge control bits 0 = 0, 1 = 1
	r6532_write(0, 0x06, 0);
	take();
	r6532_set_input_a(0, 0x80);
	EXPECT_EQ(take(), (std::vector<std::string>{ "IRQ=01" }));
	EXPECT_EQ(r6532_read(0, 5) & 0x40, 0x40);
	EXPECT_EQ(take(), (std::vector<std::string>{ "IRQ=00" }));

	// an output pin drives PA7 too; DDRA zero: the write neither outputs nor evaluates
	r6532_write(0, 0, 0x00);
	EXPECT_TRUE(take().empty());
	r6532_write(0, 1, 0x80);       // PA7 output, out_a bit 7 = 0: a change to 0, not flagged
	r6532_write(0, 0, 0x80);
	EXPECT_EQ(take(), (std::vector<std::string>{ "A=FF", "IRQ=01" }));
	r6532_write(0, 2, 0x12);       // DDRB zero: no output
	r6532_write(0, 3, 0x0f);
	r6532_write(0, 2, 0x12);
	EXPECT_EQ(take(), (std::vector<std::string>{ "B=F2" }));
}

TEST_F(R6532, MissingCallbacksConfigurationAndRefusedChips)
{
	r6532_init(1, &bare);
	r6532_reset(1);
	EXPECT_EQ(log_count("6532RIOT chip #1: Interrupt is cleared but there is no callback function.  PC: FFFFFFFF\n"), 1u);
	r6532_read(1, 2);
	EXPECT_EQ(log_count("6532RIOT chip #1: Port B is being read but has no handler.  PC: FFFFFFFF\n"), 1u);

	EXPECT_FATAL(tm, r6532_init(8, &riot_intf), "which exceeds maximum number of configured r6532s!");
	tm.priv.phase = MACHINE_PHASE_RUNNING;
	EXPECT_FATAL(tm, r6532_init(2, &riot_intf), "Can only call r6532_init at init time!");
	tm.priv.phase = MACHINE_PHASE_INIT;

	tm.log.clear();
	EXPECT_EQ(r6532_read(2, 0), 0);
	r6532_write(9, 0, 0);
	r6532_set_input_a(-1, 0);
	EXPECT_EQ(log_count("used before r6532_init and r6532_reset, ignored\n"), 3u);
}

} // namespace
