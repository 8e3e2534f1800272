// 6821 PIA: register access through DDR and data selection, port A and B values with
// and without callbacks, the control lines in input, set and strobe modes, interrupt
// flags and outputs (with a shared wired-OR line), swapped and 16-bit handlers, the
// warnings for unconnected pins, configuration checks, use before configuration, and
// the save-state items.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "machine/6821pia.h"
#include "soundharness.h"
#include "testmachine.h"

namespace {

std::vector<std::string> calls;
uint8_t in_a_value, in_b_value, ca1_value, ca2_value, cb1_value, cb2_value;

void record(const char *what, int value)
{
	char text[32];
	snprintf(text, sizeof(text), "%s=%02X", what, value);
	calls.push_back(text);
}

READ8_HANDLER(in_a) { (void)offset; return in_a_value; }
READ8_HANDLER(in_b) { (void)offset; return in_b_value; }
READ8_HANDLER(in_ca1) { (void)offset; return ca1_value; }
READ8_HANDLER(in_ca2) { (void)offset; return ca2_value; }
READ8_HANDLER(in_cb1) { (void)offset; return cb1_value; }
READ8_HANDLER(in_cb2) { (void)offset; return cb2_value; }
WRITE8_HANDLER(out_a) { EXPECT_EQ(offset, 0u); record("A", data); }
WRITE8_HANDLER(out_b) { EXPECT_EQ(offset, 0u); record("B", data); }
WRITE8_HANDLER(out_ca2) { EXPECT_EQ(offset, 0u); record("CA2", data); }
WRITE8_HANDLER(out_cb2) { EXPECT_EQ(offset, 0u); record("CB2", data); }
void irq_a(int state) { record("IRQA", state); }
void irq_b(int state) { record("IRQB", state); }
void irq_shared(int state) { record("IRQ", state); }

// Outputs only: every input is pushed or left unconnected.
const pia6821_interface outputs_only = { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, out_a, out_b, out_ca2, out_cb2, irq_a, irq_b };
// Every callback.
const pia6821_interface full = { in_a, in_b, in_ca1, in_cb1, in_ca2, in_cb2, out_a, out_b, out_ca2, out_cb2, irq_a, irq_b };
// No callbacks at all: outputs must be polled.
const pia6821_interface bare = {};
// Two PIAs whose IRQ A and IRQ B all drive one line.
const pia6821_interface shared_irq = { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, irq_shared, irq_shared };

class PIA6821 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		calls.clear();
		in_a_value = in_b_value = 0;
		// the levels the lines have after a reset
		ca1_value = ca2_value = 1;
		cb1_value = cb2_value = 0;
		tm.start_core();
	}

	void configure(int which, const pia6821_interface *intf)
	{
		pia_config(which, intf);
		pia_reset();
		calls.clear();
		tm.log.clear();
	}

	size_t log_count(const char *text) const
	{
		size_t count = 0;
		for (size_t pos = 0; (pos = tm.log.find(text, pos)) != std::string::npos; pos++)
			count++;
		return count;
	}

	test_machine tm;
};

TEST_F(PIA6821, ResetStateReadsDdrAndWarnsOnceAboutTheLines)
{
	configure(0, &bare);
	EXPECT_EQ(pia_read(0, 0), 0x00);          // DDR A selected
	EXPECT_EQ(pia_read(0, 1), 0x00);
	EXPECT_EQ(pia_read(0, 1), 0x00);
	EXPECT_EQ(log_count("No CA1 read handler"), 1u);
	EXPECT_EQ(log_count("No CA2 read handler"), 1u);
	EXPECT_NE(tm.log.find("cpu #-1 (PC=FFFFFFFF): PIA #0: Warning! No CA1 read handler. Assuming pin not connected\n"), std::string::npos);
	EXPECT_EQ(pia_read(0, 3), 0x00);
	EXPECT_EQ(log_count("no CB1 read handler"), 1u);
	EXPECT_EQ(log_count("No CB2 read handler"), 1u);
	EXPECT_TRUE(calls.empty());
	// the reset values of the inputs
	EXPECT_EQ(pia_0_porta_r(0), 0xff);
	EXPECT_EQ(pia_0_ca1_r(0), 1);
	EXPECT_EQ(pia_0_ca2_r(0), 1);
	EXPECT_EQ(pia_0_portb_r(0), 0);
	EXPECT_EQ(pia_0_cb1_r(0), 0);
	EXPECT_EQ(pia_0_cb2_r(0), 0);
}

// Port A reads: the pin (callback or pushed value) where connected, else the output
// register for outputs and 1 for inputs.
TEST_F(PIA6821, PortAReadCombinesPinsOutputsAndUnconnectedPins)
{
	struct port_a_case { const char *what; bool callback; bool push; uint8_t pin; uint8_t z_mask; uint8_t ddr; uint8_t out; uint8_t expect; };
	static const port_a_case cases[] =
	{
		{ "nothing connected, all inputs", false, false, 0x00, 0x00, 0x00, 0x00, 0xff },
		{ "nothing connected, low nibble output", false, false, 0x00, 0x00, 0x0f, 0x05, 0xf5 },
		{ "pushed value", false, true, 0x5a, 0x00, 0x00, 0x00, 0x5a },
		{ "pushed value, low nibble not connected", false, true, 0xa5, 0x0f, 0x00, 0x00, 0xaf },
		{ "pushed value, unconnected outputs read the register", false, true, 0x00, 0xff, 0xf0, 0x3c, 0x3f },
		{ "callback", true, false, 0x81, 0x00, 0x00, 0x00, 0x81 },
		{ "callback, all outputs", true, false, 0x81, 0x00, 0xff, 0x42, 0x81 },
	};

	for (const port_a_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		configure(0, tc.callback ? &full : &outputs_only);
		in_a_value = tc.pin;
		if (tc.push)
			pia_set_input_a(0, tc.pin, tc.z_mask);
		pia_write(0, 0, tc.ddr);         // DDR A
		pia_write(0, 1, 0x04);           // select data
		pia_write(0, 0, tc.out);
		EXPECT_EQ(pia_read(0, 0), tc.expect);
		tm.stop();
		tm.start_core();
	}
}

TEST_F(PIA6821, PortAWarningIsLoggedOnceUntilTheDdrChanges)
{
	configure(0, &outputs_only);
	pia_write(0, 1, 0x04);
	EXPECT_EQ(pia_read(0, 0), 0xff);
	EXPECT_EQ(pia_read(0, 0), 0xff);
	EXPECT_EQ(log_count("No port A read handler. Assuming pins 0xFF not connected"), 1u);
	pia_write(0, 1, 0x00);
	pia_write(0, 0, 0x0f);           // DDR change clears the logged flag
	pia_write(0, 1, 0x04);
	pia_read(0, 0);
	EXPECT_EQ(log_count("Assuming pins 0xF0 not connected"), 1u);

	pia_set_input_a(0, 0x5a, 0);
	EXPECT_EQ(pia_read(0, 0), 0x5a);
}

TEST_F(PIA6821, PortAWritesReportTheOutputValue)
{
	configure(0, &full);
	in_a_value = 0x0f;
	pia_write(0, 0, 0xf0);           // DDR A: high nibble output
	EXPECT_EQ(calls, (std::vector<std::string>{ "A=0F" }));   // outputs at 0, inputs from the callback
	pia_write(0, 0, 0xf0);           // the same DDR again: nothing
	pia_write(0, 1, 0x04);
	calls.clear();
	pia_write(0, 0, 0xa5);
	EXPECT_EQ(calls, (std::vector<std::string>{ "A=AF" }));
	EXPECT_EQ(pia_read_port_a(0), 0xaf);
}

TEST_F(PIA6821, PortBReadsAndWrites)
{
	configure(0, &full);
	pia_write(0, 2, 0xff);           // DDR B all outputs: reported at once
	EXPECT_EQ(calls, (std::vector<std::string>{ "B=00" }));
	pia_write(0, 3, 0x34);           // data selected, CB2 output set mode low
	calls.clear();
	pia_write(0, 2, 0x3c);
	EXPECT_EQ(calls, (std::vector<std::string>{ "B=3C" }));
	EXPECT_EQ(pia_read(0, 2), 0x3c);  // all outputs: the register, no callback read

	pia_write(0, 3, 0x30);
	pia_write(0, 2, 0x0f);           // DDR B: low nibble output
	pia_write(0, 3, 0x34);
	in_b_value = 0xa0;
	EXPECT_EQ(pia_read(0, 2), 0xac);
	EXPECT_EQ(pia_get_output_b(0), 0x0c);
	EXPECT_EQ(pia_get_port_b_z_mask(0), 0xf0);
}

TEST_F(PIA6821, PortBWithoutHandlerWarnsAndReadsZero)
{
	configure(1, &outputs_only);
	pia_write(1, 3, 0x04);
	EXPECT_EQ(pia_read(1, 2), 0x00);
	pia_read(1, 2);
	EXPECT_EQ(log_count("PIA #1: Error! No port B read handler. Three-state pins 0xFF are undefined\n"), 1u);
	pia_set_input_b(1, 0x66);
	EXPECT_EQ(pia_read(1, 2), 0x66);
}

// CA2 as an output: set mode follows bit 3; strobe modes pulse on port A reads.
TEST_F(PIA6821, Ca2OutputModes)
{
	configure(0, &outputs_only);

	pia_write(0, 1, 0x3c);           // set mode, level 1
	pia_write(0, 1, 0x34);           // level 0
	pia_write(0, 1, 0x34);           // unchanged: nothing
	EXPECT_EQ(calls, (std::vector<std::string>{ "CA2=01", "CA2=00" }));

	// strobe with C1 restore: a data read pulls CA2 low, the next active CA1 edge releases it
	calls.clear();
	pia_write(0, 1, 0x24);
	EXPECT_EQ(calls, (std::vector<std::string>{ "CA2=01" }));
	calls.clear();
	pia_read(0, 0);
	EXPECT_EQ(calls, (std::vector<std::string>{ "CA2=00" }));
	calls.clear();
	pia_set_input_ca1(0, 0);         // falling edge: active for control bit 1 = 0
	EXPECT_EQ(calls, (std::vector<std::string>{ "CA2=01" }));

	// strobe with E restore: low then high at once
	calls.clear();
	pia_write(0, 1, 0x2c);
	pia_read(0, 0);
	EXPECT_EQ(calls, (std::vector<std::string>{ "CA2=00", "CA2=01" }));
}

TEST_F(PIA6821, Cb2OutputModes)
{
	configure(0, &outputs_only);

	// reported at every control write that changes level or three-state status, input or not
	pia_write(0, 3, 0x00);           // input: level 1 (strobe mode), three-state
	pia_write(0, 3, 0x20);           // output strobe: level 1, no longer three-state
	pia_write(0, 3, 0x30);           // set mode level 0
	pia_write(0, 3, 0x38);           // set mode level 1
	EXPECT_EQ(calls, (std::vector<std::string>{ "CB2=01", "CB2=01", "CB2=00", "CB2=01" }));
	EXPECT_EQ(pia_get_output_cb2_z(0), 0);

	// write strobe with E restore: a data write pulses CB2
	calls.clear();
	pia_write(0, 3, 0x2c);
	pia_write(0, 2, 0x11);
	EXPECT_EQ(calls, (std::vector<std::string>{ "B=00", "CB2=00", "CB2=01" }));

	// write strobe with C1 restore: low until a port B read that follows a CB1 edge
	calls.clear();
	pia_write(0, 3, 0x24);
	pia_write(0, 2, 0x22);
	EXPECT_EQ(calls, (std::vector<std::string>{ "B=00", "CB2=00" }));
	calls.clear();
	pia_read(0, 2);                  // no CB1 edge yet
	EXPECT_TRUE(calls.empty());
	pia_set_input_cb1(0, 1);
	pia_set_input_cb1(0, 0);         // falling edge
	pia_read(0, 2);
	EXPECT_EQ(calls, (std::vector<std::string>{ "CB2=01" }));
}

// Interrupt flags are set on active edges whatever the enables; outputs follow the enables.
TEST_F(PIA6821, ControlLineEdgesAndInterrupts)
{
	struct edge_case { const char *what; int line; uint8_t control; int from; int to; bool flag; bool irq; };
	static const edge_case cases[] =
	{
		{ "CA1 rising, falling active", 1, 0x00, 0, 1, false, false },
		{ "CA1 falling, falling active, disabled", 1, 0x00, 1, 0, true, false },
		{ "CA1 falling, falling active, enabled", 1, 0x01, 1, 0, true, true },
		{ "CA1 rising, rising active, enabled", 1, 0x03, 0, 1, true, true },
		{ "CA2 rising, rising active, enabled", 2, 0x18, 0, 1, true, true },
		{ "CA2 falling, rising active", 2, 0x18, 1, 0, false, false },
		{ "CA2 falling, falling active, disabled", 2, 0x00, 1, 0, true, false },
		{ "CA2 edge while CA2 is an output", 2, 0x38, 0, 1, false, false },
	};

	for (const edge_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		configure(0, &outputs_only);
		pia_write(0, 1, 0x04);
		if (tc.line == 1)
			pia_set_input_ca1(0, tc.from);
		else
			pia_set_input_ca2(0, tc.from);
		pia_read(0, 0);                  // clears what the starting level set
		pia_write(0, 1, tc.control);
		calls.clear();
		if (tc.line == 1)
			pia_set_input_ca1(0, tc.to);
		else
			pia_set_input_ca2(0, tc.to);

		uint8_t ctl = pia_read(0, 1);
		uint8_t flag = (tc.line == 1) ? 0x80 : 0x40;
		EXPECT_EQ((ctl & flag) != 0, tc.flag);
		EXPECT_EQ(pia_get_irq_a(0), tc.irq ? 1 : 0);
		if (tc.irq)
			EXPECT_EQ(calls, (std::vector<std::string>{ "IRQA=01" }));
		else
			EXPECT_TRUE(calls.empty());

		// a data read clears the flags and the interrupt
		calls.clear();
		pia_write(0, 1, tc.control | 0x04);
		pia_read(0, 0);
		EXPECT_EQ(pia_read(0, 1) & 0xc0, 0);
		EXPECT_EQ(pia_get_irq_a(0), 0);
		tm.stop();
		tm.start_core();
	}
}

TEST_F(PIA6821, EnablingAFlaggedInterruptRaisesIt)
{
	configure(0, &outputs_only);
	pia_set_input_cb1(0, 1);
	pia_set_input_cb1(0, 0);         // flag set, interrupt disabled
	EXPECT_TRUE(calls.empty());
	pia_write(0, 3, 0x01);
	EXPECT_EQ(calls, (std::vector<std::string>{ "CB2=01", "IRQB=01" }));
	calls.clear();
	pia_write(0, 3, 0x05);
	pia_read(0, 2);
	EXPECT_EQ(calls, (std::vector<std::string>{ "IRQB=00" }));
}

TEST_F(PIA6821, LineCallbacksAreReadWithTheControlRegister)
{
	configure(0, &full);
	pia_write(0, 1, 0x01);           // CA1 falling edge, interrupt enabled
	ca1_value = 1;
	pia_read(0, 1);                  // CA1 was high after reset: no edge
	ca1_value = 0;
	EXPECT_EQ(pia_read(0, 1) & 0x80, 0x80);
	EXPECT_EQ(calls, (std::vector<std::string>{ "IRQA=01" }));
	EXPECT_EQ(log_count("read handler"), 0u);
}

TEST_F(PIA6821, SharedInterruptLineIsWiredOr)
{
	configure(0, &shared_irq);
	configure(1, &shared_irq);
	pia_write(0, 1, 0x05);
	pia_write(1, 3, 0x05);

	pia_set_input_ca1(0, 0);         // PIA 0 IRQ A
	pia_set_input_cb1(1, 1);
	pia_set_input_cb1(1, 0);         // PIA 1 IRQ B
	EXPECT_EQ(calls, (std::vector<std::string>{ "IRQ=01", "IRQ=01" }));

	calls.clear();
	pia_read(0, 0);                  // PIA 0 clears, PIA 1 still holds the line
	EXPECT_EQ(calls, (std::vector<std::string>{ "IRQ=01" }));
	calls.clear();
	pia_read(1, 2);
	EXPECT_EQ(calls, (std::vector<std::string>{ "IRQ=00" }));
}

TEST_F(PIA6821, OutputsWithoutCallbacksArePolled)
{
	configure(2, &bare);
	pia_write(2, 0, 0xff);           // DDR A
	pia_write(2, 1, 0x3c);           // data, CA2 set high
	pia_write(2, 0, 0x12);           // replaces an unpolled value: warning
	EXPECT_EQ(log_count("PIA #2: Warning! No port A write handler. Previous value has been lost!\n"), 1u);
	EXPECT_EQ(pia_read_port_a(2), 0x12);
	pia_write(2, 0, 0x34);           // polled since: no warning
	EXPECT_EQ(log_count("No port A write handler"), 1u);
	EXPECT_EQ(pia_get_output_ca2(2), 1);
	pia_write(2, 1, 0x34);
	EXPECT_EQ(pia_get_output_ca2(2), 0);
	EXPECT_EQ(log_count("No port CA2 write handler"), 0u);
	pia_write(2, 1, 0x3c);
	pia_write(2, 1, 0x34);
	EXPECT_EQ(log_count("No port CA2 write handler"), 1u);
}

TEST_F(PIA6821, SwappedAndSixteenBitHandlers)
{
	configure(0, &full);
	pia_write(0, 2, 0x5a);           // DDR B
	pia_write(0, 1, 0x04);           // control A
	EXPECT_EQ(pia_0_alt_r(1), 0x5a);  // offset 1 reaches DDR B
	EXPECT_EQ(pia_0_alt_r(2), 0x04);  // offset 2 reaches control A
	pia_0_alt_w(2, 0x00);
	EXPECT_EQ(pia_read(0, 1), 0x00);

	EXPECT_EQ(pia_0_lsb_r(2, 0xffff), 0x005a);
	EXPECT_EQ(pia_0_msb_r(2, 0xffff), 0x5a00);
	EXPECT_EQ(pia_0_msb_alt_r(1, 0x0000), 0x5a00);

	pia_0_msb_w(2, 0x7700, 0x00ff);  // high lane written
	EXPECT_EQ(pia_read(0, 2), 0x77);
	pia_0_msb_w(2, 0x1100, 0xff00);  // high lane masked: nothing
	EXPECT_EQ(pia_read(0, 2), 0x77);
	pia_0_lsb_w(2, 0x0033, 0xff00);
	EXPECT_EQ(pia_read(0, 2), 0x33);
	pia_0_lsb_alt_w(1, 0x0044, 0x0000);
	EXPECT_EQ(pia_read(0, 2), 0x44);
	pia_0_msb_alt_w(1, 0x5500, 0x0000);
	EXPECT_EQ(pia_read(0, 2), 0x55);
}

TEST_F(PIA6821, LineHandlersPushInputs)
{
	configure(3, &outputs_only);
	pia_3_porta_w(0, 0x12);
	pia_3_portb_w(0, 0x34);
	pia_3_ca1_w(0, 0);
	pia_3_cb2_w(0, 5);
	EXPECT_EQ(pia_3_porta_r(0), 0x12);
	EXPECT_EQ(pia_3_portb_r(0), 0x34);
	EXPECT_EQ(pia_3_ca1_r(0), 0);
	EXPECT_EQ(pia_3_cb2_r(0), 1);
	pia_3_w(1, 0x04);
	EXPECT_EQ(pia_3_r(1) & 0x80, 0x80);   // the CA1 falling edge set the flag
	EXPECT_EQ(pia_3_r(0), 0x12);
}

TEST_F(PIA6821, ConfigurationChecks)
{
	EXPECT_FATAL(tm, pia_config(8, &full), "pia_config called on an invalid PIA!");
	EXPECT_FATAL(tm, pia_config(-1, &full), "pia_config called on an invalid PIA!");
	EXPECT_FATAL(tm, pia_config(0, nullptr), "pia_config called with an invalid interface!");

	configure(0, &full);
	EXPECT_FATAL(tm, pia_set_input_a(0, 0, 0), "pia_set_input_a() called when in_a_func implemented");
	EXPECT_FATAL(tm, pia_set_input_b(0, 0), "pia_set_input_b() called when in_b_func implemented");

	tm.priv.phase = MACHINE_PHASE_RUNNING;
	EXPECT_FATAL(tm, pia_config(1, &full), "Fatal error: Can only call pia_config at init time! (src/emu/machine/6821pia:");
	tm.priv.phase = MACHINE_PHASE_INIT;
}

TEST_F(PIA6821, UseBeforeConfigurationIsReportedNotDereferenced)
{
	// PIA 7 is never configured by these tests
	pia_reset();
	EXPECT_EQ(pia_read(7, 0), 0xff);
	pia_write(7, 1, 0x3c);
	pia_set_input_ca1(7, 0);
	pia_set_input_a(7, 0x12, 0);
	EXPECT_EQ(pia_read_port_a(7), 0xff);
	EXPECT_EQ(pia_get_irq_a(7), 0);
	EXPECT_EQ(pia_7_alt_r(0), 0xff);
	EXPECT_EQ(pia_read(9, 0), 0xff);
	EXPECT_EQ(log_count("PIA #7: Error! PIA used before it was configured\n"), 7u);
	EXPECT_EQ(log_count("PIA #9: Error! PIA used before it was configured\n"), 1u);
}

TEST_F(PIA6821, RegistersItsStatePerPia)
{
	configure(4, &full);
	saved_item_map items = saved_items("6821pia");
	static const char *const names[] =
	{
		"p->in_a", "p->in_ca1", "p->in_ca2", "p->out_a", "p->out_ca2", "p->port_a_z_mask", "p->ddr_a", "p->ctl_a",
		"p->irq_a1", "p->irq_a2", "p->irq_a_state", "p->in_b", "p->in_cb1", "p->in_cb2", "p->out_b", "p->out_cb2",
		"p->last_out_cb2_z", "p->ddr_b", "p->ctl_b", "p->irq_b1", "p->irq_b2", "p->irq_b_state",
		"p->in_a_pushed", "p->out_a_needs_pulled", "p->in_ca1_pushed", "p->in_ca2_pushed", "p->out_ca2_needs_pulled",
		"p->in_b_pushed", "p->out_b_needs_pulled", "p->in_cb1_pushed", "p->in_cb2_pushed", "p->out_cb2_needs_pulled",
	};
	EXPECT_EQ(items.size(), std::size(names));
	for (const char *name : names)
		EXPECT_EQ(items[saved_item_key(4, name)], (saved_item_shape{ 1, 1 })) << name;

	pia_write(4, 0, 0x81);
	EXPECT_EQ(*static_cast<uint8_t *>(saved_item_data("6821pia", 4, "p->ddr_a")), 0x81);
}

} // namespace
