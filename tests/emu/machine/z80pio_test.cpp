// Z80 PIO: reset state, the output handshake with strobe and interrupt, an output port
// enabled while ready is low, bit-control interrupts in OR and AND logic, input mode,
// the daisy-chain entries, refused chip numbers and a save state.
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/z80pio.h"

namespace {

std::vector<std::string> calls;
void record(const char *what, int value) { calls.push_back(std::string(what) + "=" + std::to_string(value)); }
void intr(int state) { record("INT", state); }
void rdy_a(int level) { record("RDYA", level); }
void rdy_b(int level) { record("RDYB", level); }

const z80pio_interface pio_intf = { intr, rdy_a, rdy_b };

class Z80PIO : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		z80pio_init(0, &pio_intf);
		calls.clear();
	}
	std::string last() const { return calls.empty() ? "" : calls.back(); }
};

TEST_F(Z80PIO, OutputHandshakeRequestsWithItsVector)
{
	z80pio_c_w(0, 0, 0x0f);    // mode 0
	z80pio_c_w(0, 0, 0x10);    // vector
	calls.clear();
	z80pio_d_w(0, 0, 0x5a);
	EXPECT_EQ(calls, (std::vector<std::string>{ "RDYA=1" }));
	z80pio_c_w(0, 0, 0x87);    // interrupts on; ready is 1: no request
	EXPECT_EQ(z80pio_irq_state(0), 0);
	z80pio_astb_w(0, 1);
	EXPECT_EQ(z80pio_irq_state(0), 1);
	EXPECT_EQ(last(), "INT=1");
	EXPECT_EQ(log_count("PIO-A positive strobe\n"), 1u);
	EXPECT_EQ(z80pio_irq_ack(0), 0x10);
	EXPECT_EQ(z80pio_irq_state(0), 2);
	EXPECT_EQ(last(), "INT=0");
	z80pio_irq_reti(0);
	EXPECT_EQ(z80pio_irq_state(0), 0);
	// the peripheral reads the output
	z80pio_d_w(0, 0, 0x33);
	EXPECT_EQ(z80pio_p_r(0, 0), 0x33);
	EXPECT_EQ(z80pio_irq_state(0), 1);
	EXPECT_EQ(z80pio_c_r(0, 0), 0);
}

TEST_F(Z80PIO, EnablingAnOutputPortWithReadyLowRequestsAtOnce)
{
	z80pio_c_w(0, 1, 0x0f);
	z80pio_c_w(0, 1, 0x87);
	EXPECT_EQ(z80pio_irq_state(0), 1);
	EXPECT_EQ(last(), "INT=1");
	// interrupt disable through the enable word
	z80pio_c_w(0, 1, 0x03);
	EXPECT_EQ(z80pio_irq_state(0), 0);
}

TEST_F(Z80PIO, BitControlInterruptLogic)
{
	struct bit_case { const char *name; uint8_t control; uint8_t in; int request; };
	// direction 0xF0 (high nibble inputs), mask 0x0F (low nibble not monitored)
	static const bit_case cases[] =
	{
		{ "OR, active low: one low bit", 0x97, 0xef, 1 },
		{ "OR, active low: all high", 0x97, 0xf0, 0 },
		{ "OR, active low: masked bits do not count", 0x97, 0xf0 & 0xf0, 0 },
		{ "AND, active high: all high", 0xf7, 0xf0, 1 },
		{ "AND, active high: one low", 0xf7, 0x70, 0 },
		{ "OR, active high: one high", 0xb7, 0x10, 1 },
	};
	for (const bit_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		z80pio_reset(0);
		z80pio_c_w(0, 0, 0xcf);
		z80pio_c_w(0, 0, 0xf0);
		z80pio_c_w(0, 0, c.control);
		z80pio_c_w(0, 0, 0x0f);
		z80pio_p_w(0, 0, c.in);
		EXPECT_EQ(z80pio_irq_state(0), c.request);
	}
	// mode 3 reads: inputs from the pins, outputs from the register
	z80pio_d_w(0, 0, 0xa5);
	EXPECT_EQ(z80pio_d_r(0, 0), (0x10 & 0xf0) | 0x05);

	// AND logic with nothing monitored never requests
	z80pio_reset(0);
	z80pio_c_w(0, 0, 0xcf);
	z80pio_c_w(0, 0, 0x00);
	z80pio_c_w(0, 0, 0xf7);
	z80pio_c_w(0, 0, 0xff);
	z80pio_p_w(0, 0, 0xff);
	EXPECT_EQ(z80pio_irq_state(0), 0);
}

TEST_F(Z80PIO, InputModeAndMisuse)
{
	z80pio_c_w(0, 1, 0x4f);    // mode 1
	z80pio_c_w(0, 1, 0x83);    // enable
	z80pio_p_w(0, 1, 0x42);    // peripheral writes: ready drops, request
	EXPECT_EQ(z80pio_irq_state(0), 1);
	EXPECT_EQ(z80pio_d_r(0, 1), 0x42);
	EXPECT_EQ(z80pio_irq_state(0), 0) << "the CPU read raises ready";
	z80pio_bstb_w(0, 1);       // a strobe outside mode 0 changes nothing
	EXPECT_EQ(log_count("positive strobe"), 0u);
	z80pio_c_w(0, 1, 0x05);    // illegal
	EXPECT_EQ(log_count("PIO-B illegal command 05\n"), 1u);
	z80pio_c_w(0, 0, 0xcf);
	EXPECT_EQ(z80pio_d_r(0, 0), 0);
	EXPECT_EQ(log_count("PIO-A data read,bad mode\n"), 1u);

	EXPECT_EQ(z80pio_irq_ack(0), 0);
	z80pio_irq_reti(0);
	EXPECT_EQ(log_count("z80pio_irq_ack: failed to find an interrupt to ack!"), 1u);
	EXPECT_EQ(log_count("z80pio_irq_reti: failed to find an interrupt to clear IEO on!"), 1u);

	z80pio_c_w(1, 0, 0x0f);
	z80pio_c_w(-1, 0, 0x0f);
	EXPECT_EQ(log_count("used before z80pio_init, ignored\n"), 2u);
}

TEST_F(Z80PIO, SaveStateRoundTrip)
{
	temp_dir dir("pio");
	z80pio_c_w(0, 0, 0x0f);
	z80pio_c_w(0, 0, 0x22);
	z80pio_d_w(0, 0, 0x81);
	ASSERT_TRUE(save_state(dir.file("pio.sta")));
	z80pio_reset(0);
	z80pio_c_w(0, 0, 0x24);
	ASSERT_TRUE(load_state(dir.file("pio.sta")));
	EXPECT_EQ(z80pio_d_r(0, 0), 0x81);
	z80pio_c_w(0, 0, 0x87);
	z80pio_astb_w(0, 1);
	EXPECT_EQ(z80pio_irq_ack(0), 0x22);
}

} // namespace
