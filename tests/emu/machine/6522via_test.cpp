// 6522 VIA: timer 1 one-shot and continuous (with PB7), timer 2, the 3-cycle start
// delay, the shift register in mode 6, interrupt flags against enables, the port A/B
// handshakes and flag clearing rules, the control-line edges, output calls on
// direction changes, and a chip used before configuration.
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/6522via.h"

namespace {

constexpr int CLOCK = 1000000;

std::vector<std::string> calls;
std::vector<int64_t> cb2_times;
uint8_t in_a_value, in_b_value, in_cb2_value;

void record(const char *what, int value)
{
	char text[32];
	snprintf(text, sizeof(text), "%s=%02X", what, value);
	calls.push_back(text);
}

READ8_HANDLER(in_a) { (void)offset; return in_a_value; }
READ8_HANDLER(in_b) { (void)offset; return in_b_value; }
READ8_HANDLER(in_cb2) { (void)offset; return in_cb2_value; }
WRITE8_HANDLER(out_a) { (void)offset; record("A", data); }
WRITE8_HANDLER(out_b) { (void)offset; record("B", data); }
WRITE8_HANDLER(out_ca2) { (void)offset; record("CA2", data); }
WRITE8_HANDLER(out_cb1) { (void)offset; record("CB1", data); }
WRITE8_HANDLER(out_cb2) { (void)offset; record("CB2", data); cb2_times.push_back(now_attos()); }
void irq(int state) { record("IRQ", state); }

const via_interface full = { in_a, in_b, nullptr, nullptr, nullptr, in_cb2, out_a, out_b, nullptr, out_cb1, out_ca2, out_cb2, irq };
const via_interface bare = {};

class VIA6522 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		calls.clear();
		cb2_times.clear();
		in_a_value = in_b_value = in_cb2_value = 0;
		via_config(0, &full);
		via_set_clock(0, CLOCK);
		via_reset();
		calls.clear();
	}
	int64_t cycles(int64_t n) const { return cycle_attos(CLOCK, n); }
	std::vector<std::string> take()
	{
		std::vector<std::string> result;
		result.swap(calls);
		return result;
	}
	// The same without the interrupt calls (every flag clear with no enabled flag
	// left reports a released line).
	std::vector<std::string> take_outputs()
	{
		std::vector<std::string> result;
		for (const std::string &c : take())
			if (c.rfind("IRQ=", 0) != 0)
				result.push_back(c);
		return result;
	}
};

TEST_F(VIA6522, Timer1OneShotArmsLatchPlusThree)
{
	via_write(0, 14, 0xc0);    // enable T1
	take();
	via_write(0, 4, 0x00);
	const int64_t start = now_attos();
	via_write(0, 5, 0x00);     // latch 0: 3 cycles
	EXPECT_EQ(via_read(0, 4), 3);
	advance_to(start + cycles(3) - 1);
	EXPECT_EQ(via_read(0, 13) & 0x40, 0);
	take();
	advance_to(start + cycles(3));
	EXPECT_EQ(via_read(0, 13), 0xc0);
	EXPECT_EQ(take(), (std::vector<std::string>{ "IRQ=01" }));

	// idle: 0xFFFF minus the cycles since the expiry; reading the high byte keeps the flag
	advance_by(cycles(0x10));
	EXPECT_EQ(via_read(0, 5), 0xff);
	EXPECT_EQ(via_read(0, 13) & 0x40, 0x40);
	EXPECT_EQ(via_read(0, 4), 0xff - 0x10);
	EXPECT_EQ(via_read(0, 13), 0x00) << "the low byte read clears the flag";
	EXPECT_EQ(take(), (std::vector<std::string>{ "IRQ=00" }));

	// latch 0x1234: fires 0x1237 cycles later
	via_write(0, 6, 0x34);
	const int64_t second = now_attos();
	via_write(0, 5, 0x12);
	EXPECT_EQ(via_read(0, 5), 0x12);
	advance_to(second + cycles(0x1237) - 1);
	EXPECT_EQ(via_read(0, 13) & 0x40, 0);
	advance_to(second + cycles(0x1237));
	EXPECT_EQ(via_read(0, 13) & 0x40, 0x40);
}

TEST_F(VIA6522, Timer1ContinuousTogglesPb7)
{
	via_write(0, 2, 0x81);     // DDRB: bits 0 and 7 output
	via_write(0, 4, 7);
	via_write(0, 5, 0);        // latch 7: every 10 cycles
	via_write(0, 11, 0xc0);    // continuous, PB7; restarts timer 1
	take();
	const int64_t start = now_attos();
	via_write(0, 5, 0);
	EXPECT_EQ(take_outputs(), (std::vector<std::string>{ "B=7E" })) << "PB7 low after the T1 high write";
	EXPECT_EQ(via_read(0, 0) & 0x80, 0x00);
	advance_to(start + cycles(10));
	EXPECT_EQ(via_read(0, 0) & 0x80, 0x80);
	advance_to(start + cycles(20));
	EXPECT_EQ(via_read(0, 0) & 0x80, 0x00);
	EXPECT_EQ(take_outputs(), (std::vector<std::string>{ "B=FE", "B=7E" }));

	// with DDRB all inputs the expiry outputs nothing, and reads still take PB7 from
	// the output register
	via_write(0, 2, 0x00);
	take();
	advance_to(start + cycles(30));
	EXPECT_TRUE(take_outputs().empty());
	EXPECT_EQ(via_read(0, 0) & 0x80, 0x80);
}

TEST_F(VIA6522, Timer2OneShotAndPulseCounting)
{
	via_write(0, 8, 0x10);
	const int64_t start = now_attos();
	via_write(0, 9, 0x00);
	advance_to(start + cycles(0x13) - 1);
	EXPECT_EQ(via_read(0, 13) & 0x20, 0);
	EXPECT_EQ(via_read(0, 8), 0);
	advance_to(start + cycles(0x13));
	EXPECT_EQ(via_read(0, 13) & 0x20, 0x20);
	EXPECT_EQ(via_read(0, 8), 0xff);
	EXPECT_EQ(via_read(0, 13) & 0x20, 0x00);

	// PB6 pulse counting: the counter reads as loaded and no timer runs
	via_write(0, 11, 0x20);
	via_write(0, 8, 0x34);
	via_write(0, 9, 0x12);
	advance_by(cycles(0x2000));
	EXPECT_EQ(via_read(0, 8), 0x34);
	EXPECT_EQ(via_read(0, 9), 0x12);
	EXPECT_EQ(via_read(0, 13) & 0x20, 0x00);
}

TEST_F(VIA6522, ShiftOutUnderSystemClockEveryTwoCycles)
{
	via_write(0, 11, 0x18);    // shift mode 6
	take();
	const int64_t start = now_attos();
	via_write(0, 10, 0x81);
	advance_to(start + cycles(16));
	std::vector<std::string> bits;
	for (const std::string &c : take())
		if (c.rfind("CB2=", 0) == 0)
			bits.push_back(c);
	EXPECT_EQ(bits, (std::vector<std::string>{ "CB2=01", "CB2=00", "CB2=00", "CB2=00", "CB2=00", "CB2=00", "CB2=00", "CB2=01" }));
	ASSERT_EQ(cb2_times.size(), 8u);
	for (int k = 0; k < 8; k++)
		EXPECT_EQ(cb2_times[k] - start, cycles(2 * (k + 1)));
	EXPECT_EQ(via_read(0, 13) & 0x04, 0x04);
	EXPECT_EQ(via_read(0, 10), 0x81);
	EXPECT_EQ(via_read(0, 13) & 0x04, 0x00);
}

TEST_F(VIA6522, ShiftInUnderCb1)
{
	via_write(0, 11, 0x0c);    // shift mode 3
	via_write(0, 12, 0x10);    // CB1 rising edge
	const uint8_t pattern = 0xa6;
	for (int bit = 7; bit >= 0; bit--)
	{
		in_cb2_value = (pattern >> bit) & 1;
		via_set_input_cb1(0, 1);
		via_set_input_cb1(0, 0);
	}
	EXPECT_EQ(via_read(0, 10), pattern);
	EXPECT_EQ(via_read(0, 13) & 0x14, 0x10) << "CB1 set, SR read cleared the shift flag";
}

// Flags against enables: what each step does to IFR and to the interrupt line.
TEST_F(VIA6522, InterruptFlagsAndEnables)
{
	struct step { const char *name; int offset; int data; uint8_t ifr; std::vector<std::string> calls; };
	const step steps[] =
	{
		{ "CA1 edge, not enabled", -1, 0, 0x02, {} },
		{ "enable CA1: asserts at once", 14, 0x82, 0x82, { "IRQ=01" } },
		{ "enable CB1 too", 14, 0x90, 0x82, {} },
		{ "disable CA1: released", 14, 0x02, 0x02, { "IRQ=00" } },
		{ "enable again", 14, 0x82, 0x82, { "IRQ=01" } },
		{ "IFR write 0x80 clears all", 13, 0x80, 0x00, { "IRQ=00" } },
	};
	for (const step &s : steps)
	{
		SCOPED_TRACE(s.name);
		if (s.offset < 0)
		{
			via_set_input_ca1(0, 1);
			via_set_input_ca1(0, 0);     // falling edge is active with PCR 0
		}
		else
			via_write(0, s.offset, uint8_t(s.data));
		EXPECT_EQ(via_read(0, 13), s.ifr);
		EXPECT_EQ(take(), s.calls);
	}
	EXPECT_EQ(via_read(0, 14), 0x92);
}

TEST_F(VIA6522, PortAHandshakeAndIndependentCa2)
{
	in_a_value = 0x3c;
	via_write(0, 12, 0x08);    // CA2 handshake output
	via_set_input_ca1(0, 1);
	via_set_input_ca1(0, 0);   // falling edge: CA1 flag, CA2 back high
	EXPECT_EQ(take(), (std::vector<std::string>{ "CA2=01" }));
	EXPECT_EQ(via_read(0, 1), 0x3c);
	EXPECT_EQ(take_outputs(), (std::vector<std::string>{ "CA2=00" }));
	EXPECT_EQ(via_read(0, 13), 0x00);

	// CA2 independent interrupt input: port A access clears CA1 only
	via_write(0, 12, 0x02);
	via_set_input_ca2(0, 1);   // rising edge, not active
	via_set_input_ca2(0, 0);   // falling edge
	via_set_input_ca1(0, 1);
	via_set_input_ca1(0, 0);
	EXPECT_EQ(via_read(0, 13), 0x03);
	via_read(0, 1);
	EXPECT_EQ(via_read(0, 13), 0x01);
	via_write(0, 1, 0x00);
	EXPECT_EQ(via_read(0, 13), 0x01);

	// pulse output: a write pulses CA2
	via_write(0, 12, 0x0a);
	take();
	via_write(0, 1, 0x55);
	EXPECT_EQ(take_outputs(), (std::vector<std::string>{ "CA2=00", "CA2=01" }));
}

TEST_F(VIA6522, OutputCallsOnDirectionAndManualLines)
{
	via_write(0, 3, 0x0f);
	via_write(0, 3, 0x0f);
	EXPECT_EQ(take(), (std::vector<std::string>{ "A=F0" }));
	via_write(0, 1, 0x5a);
	EXPECT_EQ(take_outputs(), (std::vector<std::string>{ "A=FA" }));
	via_write(0, 3, 0x00);
	EXPECT_EQ(take(), (std::vector<std::string>{ "A=FF" })) << "called even for all inputs";
	via_write(0, 12, 0x0e);
	via_write(0, 12, 0x0e);
	EXPECT_EQ(take(), (std::vector<std::string>{ "CA2=01" }));
	via_write(0, 12, 0xee);
	EXPECT_EQ(take(), (std::vector<std::string>{ "CB2=01" }));
	in_b_value = 0xa5;
	via_write(0, 2, 0xf0);
	via_write(0, 0, 0x30);
	take();
	EXPECT_EQ(via_read(0, 0), 0x35);
}

TEST_F(VIA6522, MissingCallbacksLogAndChipsOutOfRangeAreRefused)
{
	via_config(1, &bare);
	via_set_clock(1, CLOCK);
	via_reset();
	EXPECT_EQ(via_read(1, 1), 0);
	EXPECT_EQ(log_count("6522VIA chip 1: Port A is being read but has no handler.  PC: FFFFFFFF\n"), 1u);
	via_write(1, 14, 0x82);
	via_set_input_ca1(1, 1);
	via_set_input_ca1(1, 0);
	EXPECT_EQ(log_count("6522VIA chip 1: Interrupt is asserted but there is no callback function.  PC: FFFFFFFF\n"), 1u);

	tm.log.clear();
	EXPECT_EQ(via_read(2, 0), 0);
	via_write(8, 0, 0);
	via_set_input_ca1(-1, 1);
	EXPECT_EQ(log_count("used before via_config and via_reset, ignored\n"), 3u);
}

} // namespace
