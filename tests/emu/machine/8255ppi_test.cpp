// 8255 PPI: mode words, port reads and writes in every mode, the port C bit set/reset,
// the mode 1 and 2 handshake lines with their /ACK inputs, the 16-bit handlers, chip
// numbers beyond the configured count, and the save-state items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/8255ppi.h"
#include "soundharness.h"
#include "testmachine.h"

namespace {

// Every callback call as "<port><direction>=<value>", in order.
std::vector<std::string> calls;
uint8_t input_value[3];

void record(char port, uint8_t value)
{
	char text[16];
	snprintf(text, sizeof(text), "%c=%02X", port, value);
	calls.push_back(text);
}

WRITE8_HANDLER(port_a_w) { EXPECT_EQ(offset, 0u); record('A', data); }
WRITE8_HANDLER(port_b_w) { EXPECT_EQ(offset, 0u); record('B', data); }
WRITE8_HANDLER(port_c_w) { EXPECT_EQ(offset, 0u); record('C', data); }
READ8_HANDLER(port_a_r) { EXPECT_EQ(offset, 0u); record('a', input_value[0]); return input_value[0]; }
READ8_HANDLER(port_b_r) { EXPECT_EQ(offset, 0u); record('b', input_value[1]); return input_value[1]; }
READ8_HANDLER(port_c_r) { EXPECT_EQ(offset, 0u); record('c', input_value[2]); return input_value[2]; }

class PPI8255 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		calls.clear();
		input_value[0] = input_value[1] = input_value[2] = 0;
		tm.start_core();
	}

	// Chip 0 has all six callbacks; chip 1 has only output callbacks.
	void init_chips(bool with_inputs = false)
	{
		intf = {};
		intf.num = 2;
		if (with_inputs)
		{
			intf.port_a_read[0] = port_a_r;
			intf.port_b_read[0] = port_b_r;
			intf.port_c_read[0] = port_c_r;
		}
		intf.port_a_write[0] = port_a_w;
		intf.port_b_write[0] = port_b_w;
		intf.port_c_write[0] = port_c_w;
		ppi8255_init(&intf);
	}

	test_machine tm;
	ppi8255_interface intf;
};

TEST_F(PPI8255, AfterInitEveryPortIsAnInputAndNothingIsDriven)
{
	init_chips();
	EXPECT_TRUE(calls.empty());
	EXPECT_EQ(ppi8255_r(0, 0), 0x00);
	EXPECT_EQ(ppi8255_r(0, 1), 0x00);
	EXPECT_EQ(ppi8255_r(0, 2), 0x00);
	EXPECT_EQ(ppi8255_r(0, 3), 0xff);
	EXPECT_EQ(ppi8255_get_port_a(0), 0x00);
	EXPECT_TRUE(calls.empty());

	// values set from outside are read while nothing else drives the pins
	ppi8255_set_port_a(0, 0x12);
	ppi8255_set_port_b(0, 0x34);
	ppi8255_set_port_c(0, 0x56);
	EXPECT_EQ(ppi8255_r(0, 0), 0x12);
	EXPECT_EQ(ppi8255_r(0, 1), 0x34);
	EXPECT_EQ(ppi8255_r(0, 2), 0x56);
}

// A mode word drives A, B and C in that order; handshake pins are neither latch nor input.
TEST_F(PPI8255, ModeWordsDriveAllThreePorts)
{
	struct mode_case { uint8_t control; const char *a; const char *b; const char *c; };
	static const mode_case cases[] =
	{
		{ 0x80, "A=00", "B=00", "C=00" },   // mode 0, all outputs
		{ 0x9b, "A=FF", "B=FF", "C=FF" },   // mode 0, all inputs
		{ 0x90, "A=FF", "B=00", "C=00" },   // port A input
		{ 0x82, "A=00", "B=FF", "C=00" },   // port B input
		{ 0x88, "A=00", "B=00", "C=F0" },   // port C upper input
		{ 0x81, "A=00", "B=00", "C=0F" },   // port C lower input
		{ 0xa0, "A=00", "B=00", "C=B0" },   // group A mode 1 output: /OBF A high, bits 4-5 float
		{ 0xb0, "A=FF", "B=00", "C=10" },   // group A mode 1 input: IBF A and INTR A low
		{ 0xc0, "A=00", "B=00", "C=D0" },   // group A mode 2: /OBF high, IBF low, INTE low
		{ 0xe0, "A=00", "B=00", "C=D0" },   // mode value 3 is mode 2
		{ 0x84, "A=00", "B=00", "C=06" },   // group B mode 1 output: /OBF B high, INTR B low
		{ 0x86, "A=00", "B=FF", "C=04" },   // group B mode 1 input: IBF B and INTR B low
	};

	for (const mode_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << "control " << std::hex << int(tc.control));
		init_chips();
		calls.clear();
		ppi8255_w(0, 3, tc.control);
		ASSERT_EQ(calls.size(), 3u);
		EXPECT_EQ(calls[0], tc.a);
		EXPECT_EQ(calls[1], tc.b);
		EXPECT_EQ(calls[2], tc.c);
		EXPECT_EQ(ppi8255_get_port_c(0), strtoul(tc.c + 2, nullptr, 16));
		tm.stop();
		tm.start_core();
	}
}

// Reads combine the inputs with the latch by pin direction (mode 0).
TEST_F(PPI8255, Mode0ReadsMixInputsAndLatches)
{
	struct rw_case { uint8_t control; uint8_t latch[3]; uint8_t input[3]; uint8_t expect[3]; };
	static const rw_case cases[] =
	{
		{ 0x80, { 0x12, 0x34, 0x56 }, { 0xff, 0xff, 0xff }, { 0x12, 0x34, 0x56 } },
		{ 0x9b, { 0x12, 0x34, 0x56 }, { 0xa1, 0xb2, 0xc3 }, { 0xa1, 0xb2, 0xc3 } },
		{ 0x88, { 0x00, 0x00, 0x56 }, { 0x00, 0x00, 0xa9 }, { 0x00, 0x00, 0xa6 } },   // C upper input
		{ 0x81, { 0x00, 0x00, 0x56 }, { 0x00, 0x00, 0xa9 }, { 0x00, 0x00, 0x59 } },   // C lower input
	};

	for (const rw_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << "control " << std::hex << int(tc.control));
		init_chips(true);
		ppi8255_w(0, 3, tc.control);
		for (int port = 0; port < 3; port++)
		{
			ppi8255_w(0, port, tc.latch[port]);
			input_value[port] = tc.input[port];
		}
		for (int port = 0; port < 3; port++)
			EXPECT_EQ(ppi8255_r(0, port), tc.expect[port]) << "port " << port;
		tm.stop();
		tm.start_core();
	}
}

TEST_F(PPI8255, InputCallbackIsCalledOnlyForPortsWithInputPins)
{
	init_chips(true);
	ppi8255_w(0, 3, 0x80);
	calls.clear();
	ppi8255_r(0, 0);
	ppi8255_r(0, 1);
	ppi8255_r(0, 2);
	EXPECT_TRUE(calls.empty());

	ppi8255_w(0, 3, 0x81);   // port C lower nibble input
	calls.clear();
	ppi8255_r(0, 2);
	EXPECT_EQ(calls, (std::vector<std::string>{ "c=00" }));
}

TEST_F(PPI8255, WriteToAnInputPortLatchesButDrivesOnes)
{
	init_chips();
	ppi8255_w(0, 0, 0x55);
	EXPECT_EQ(calls, (std::vector<std::string>{ "A=FF" }));

	// the latch shows once the port becomes an output, until a later mode word clears it
	calls.clear();
	ppi8255_w(0, 3, 0x80);
	EXPECT_EQ(calls[0], "A=00");
}

TEST_F(PPI8255, PortCBitSetReset)
{
	init_chips();
	ppi8255_w(0, 3, 0x81);   // C upper output, lower input
	calls.clear();

	ppi8255_w(0, 3, 0x0f);   // bit 7 = 1
	EXPECT_EQ(calls, (std::vector<std::string>{ "C=8F" }));
	ppi8255_w(0, 3, 0x09);   // bit 4 = 1
	ppi8255_w(0, 3, 0x0e);   // bit 7 = 0
	ppi8255_w(0, 3, 0x03);   // bit 1 = 1: an input pin, stays 1 on the pins
	EXPECT_EQ(calls, (std::vector<std::string>{ "C=8F", "C=9F", "C=1F", "C=1F" }));
	EXPECT_EQ(ppi8255_r(0, 2) & 0xf0, 0x10);
}

TEST_F(PPI8255, Mode1OutputHandshakeOnPortA)
{
	init_chips();
	ppi8255_w(0, 3, 0xa0);
	calls.clear();

	ppi8255_w(0, 0, 0x42);
	EXPECT_EQ(calls, (std::vector<std::string>{ "A=42", "C=30" }));   // /OBF A low after the data
	EXPECT_EQ(ppi8255_r(0, 2) & 0x80, 0x00);

	// /ACK A high: nothing happens
	calls.clear();
	ppi8255_set_port_c(0, 0x40);
	EXPECT_TRUE(calls.empty());

	// /ACK A low: /OBF A goes high again
	ppi8255_set_port_c(0, 0x00);
	EXPECT_EQ(calls, (std::vector<std::string>{ "C=B0" }));
	EXPECT_EQ(ppi8255_r(0, 2) & 0x80, 0x80);

	// a second acknowledge finds nothing to clear
	calls.clear();
	ppi8255_set_port_c(0, 0x00);
	EXPECT_TRUE(calls.empty());
}

TEST_F(PPI8255, Mode1OutputHandshakeOnPortB)
{
	init_chips();
	ppi8255_w(0, 3, 0x84);
	calls.clear();

	ppi8255_w(0, 1, 0x99);
	EXPECT_EQ(calls, (std::vector<std::string>{ "B=99", "C=04" }));   // /OBF B low
	calls.clear();
	ppi8255_set_port_c(0, 0xfb);   // /ACK B (bit 2) low
	EXPECT_EQ(calls, (std::vector<std::string>{ "C=06" }));
}

TEST_F(PPI8255, AcknowledgeFromThePortCReadCallback)
{
	init_chips(true);
	ppi8255_w(0, 3, 0xc1);   // group A mode 2, port C lower input
	ppi8255_w(0, 0, 0x11);
	EXPECT_EQ(ppi8255_get_port_c(0) & 0x80, 0x00);

	calls.clear();
	input_value[2] = 0x00;   // /ACK A low
	uint8_t value = ppi8255_r(0, 2);
	EXPECT_EQ(calls, (std::vector<std::string>{ "c=00", "C=D7" }));
	// bit 7 = /OBF (high again), bits 5 and 3 low (IBF, INTE), lower nibble from the input
	EXPECT_EQ(value, 0x80);
}

TEST_F(PPI8255, Mode2PortCRead)
{
	init_chips();
	ppi8255_w(0, 3, 0xc0);
	EXPECT_EQ(ppi8255_r(0, 2), 0x80);   // /OBF high, IBF and INTE low, PC0-2 latch outputs at 0
	ppi8255_w(0, 3, 0x07);              // PC3 is a handshake pin: the latch bit does not show
	EXPECT_EQ(ppi8255_r(0, 2) & 0x08, 0x00);
	ppi8255_w(0, 3, 0x05);              // PC2 is a latch output
	EXPECT_EQ(ppi8255_r(0, 2) & 0x04, 0x04);
}

TEST_F(PPI8255, SixteenBitHandlersSplitLanes)
{
	init_chips();
	ppi8255_w(0, 3, 0x80);
	ppi8255_w(0, 0, 0x11);
	ppi8255_w(0, 1, 0x22);

	// only the high lane: register 1 (port B) into bits 8-15
	EXPECT_EQ(ppi8255_0_16le_r(0, 0x00ff), 0x2200);
	EXPECT_EQ(ppi8255_0_16le_r(0, 0xff00), 0x0011);
	EXPECT_EQ(ppi8255_0_16le_r(0, 0x0000), 0x2211);
	// offset 1: port C low, control (reads 0xff) high
	EXPECT_EQ(ppi8255_0_16le_r(1, 0x0000), 0xff00);

	calls.clear();
	ppi8255_0_16le_w(0, 0x3344, 0x00ff);   // only port B
	EXPECT_EQ(calls, (std::vector<std::string>{ "B=33" }));
	calls.clear();
	ppi8255_0_16le_w(0, 0x5566, 0xff00);   // only port A
	EXPECT_EQ(calls, (std::vector<std::string>{ "A=66" }));
	calls.clear();
	ppi8255_0_16le_w(1, 0x9b00, 0x00ff);   // a mode word through the high lane
	EXPECT_EQ(calls.size(), 3u);
}

TEST_F(PPI8255, PerChipHandlersReachTheirChip)
{
	init_chips();
	ppi8255_1_w(3, 0x80);
	ppi8255_1_w(0, 0x5a);
	EXPECT_EQ(ppi8255_1_r(0), 0x5a);
	EXPECT_EQ(ppi8255_get_port_a(1), 0x5a);
	EXPECT_EQ(ppi8255_0_r(0), 0x00);
	EXPECT_TRUE(calls.empty());   // chip 1 has no callbacks
}

TEST_F(PPI8255, RewiredCallbacksAreUsed)
{
	init_chips();
	ppi8255_set_port_a_write(1, port_a_w);
	ppi8255_set_port_b_read(1, port_b_r);
	ppi8255_1_w(3, 0x82);
	EXPECT_EQ(calls, (std::vector<std::string>{ "A=00" }));
	input_value[1] = 0x77;
	EXPECT_EQ(ppi8255_1_r(1), 0x77);
}

TEST_F(PPI8255, UnconfiguredChipsAreReportedNotUsed)
{
	init_chips();
	tm.log.clear();
	EXPECT_EQ(ppi8255_2_r(0), 0xff);
	ppi8255_7_w(3, 0x80);
	ppi8255_set_port_c(5, 0x00);
	ppi8255_set_port_a_write(-1, port_a_w);
	EXPECT_EQ(ppi8255_get_port_b(9), 0xff);
	EXPECT_TRUE(calls.empty());
	size_t count = 0;
	for (size_t pos = 0; (pos = tm.log.find("unmapped 8255", pos)) != std::string::npos; pos++)
		count++;
	EXPECT_EQ(count, 5u);
	EXPECT_NE(tm.log.find("Attempting to access an unmapped 8255 chip.  PC: FFFFFFFF\n"), std::string::npos);
}

TEST_F(PPI8255, RegistersItsStatePerChip)
{
	init_chips();
	saved_item_map items = saved_items("ppi8255");
	ASSERT_EQ(items.size(), 32u);
	static const char *const bytes[] = { "chip->groupA_mode", "chip->groupB_mode", "chip->portA_dir", "chip->portB_dir",
		"chip->portCH_dir", "chip->portCL_dir", "chip->obf_a", "chip->obf_b", "chip->ibf_a", "chip->ibf_b",
		"chip->inte_a", "chip->inte_b" };
	for (int chip = 0; chip < 2; chip++)
	{
		for (const char *name : bytes)
			EXPECT_EQ(items[saved_item_key(chip, name)], (saved_item_shape{ 1, 1 })) << name;
		for (const char *name : { "chip->in_mask", "chip->out_mask", "chip->read", "chip->latch" })
			EXPECT_EQ(items[saved_item_key(chip, name)], (saved_item_shape{ 1, 3 })) << name;
	}
}

TEST_F(PPI8255, MoreThanEightChipsAreCutToEight)
{
	ppi8255_interface many = {};
	many.num = 9;
	many.port_a_write[7] = port_a_w;
	ppi8255_init(&many);
	EXPECT_NE(tm.log.find("ppi8255_init: 9 chips requested, only 8 configured\n"), std::string::npos);
	EXPECT_EQ(saved_items("ppi8255").size(), 8 * 16u);
	ppi8255_7_w(3, 0x80);
	EXPECT_EQ(calls, (std::vector<std::string>{ "A=00" }));
}

TEST_F(PPI8255, RestoredHandshakeFlagsShowOnPortC)
{
	// IBF and INTE can only come from a save state: poke them through the registered items
	init_chips();
	ppi8255_w(0, 3, 0xb0);   // group A mode 1 input
	*static_cast<uint8_t *>(saved_item_data("ppi8255", 0, "chip->ibf_a")) = 1;
	*static_cast<uint8_t *>(saved_item_data("ppi8255", 0, "chip->inte_a")) = 1;
	EXPECT_EQ(ppi8255_r(0, 2) & 0x28, 0x28);
}

} // namespace
