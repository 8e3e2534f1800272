// 6850 ACIA: frames on the TX pin bit by bit, the receiver sampling the RX pin, word
// formats with parity and framing errors, overrun in the order the status and data
// reads report it, RTS and break from the transmitter control, DCD, writes during a
// master reset, refused chip numbers, and a save state taken mid-character.
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/6850acia.h"

namespace {

constexpr int CLOCK = 1000000;

uint8_t rx_pin, tx_pin, cts_pin, rts_pin, dcd_pin;
std::vector<int> int_levels;
void int_cb(int level) { int_levels.push_back(level); }

const acia6850_interface acia_intf = { CLOCK, CLOCK, &rx_pin, &tx_pin, &cts_pin, &rts_pin, &dcd_pin, int_cb };

class ACIA6850 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		rx_pin = tx_pin = 1;
		cts_pin = rts_pin = dcd_pin = 0;
		int_levels.clear();
		acia6850_config(0, &acia_intf);
	}
	static int64_t bit_time() { return cycle_attos(CLOCK, 16); }
	// Starts the bit clocks at a bit boundary: master reset, then the control word.
	void start(uint8_t control)
	{
		acia6850_ctrl_w(0, 0x03);
		acia6850_ctrl_w(0, control);
		t0 = now_attos();
	}
	// The TX pin after each of the next n bit ticks.
	std::vector<int> tx_bits(int n)
	{
		std::vector<int> bits;
		for (int i = 0; i < n; i++)
		{
			advance_to(t0 + bit_time() * ++ticks);
			bits.push_back(tx_pin);
		}
		return bits;
	}
	// Drives the RX pin with one level per bit tick.
	void rx_bits(const std::vector<int> &bits)
	{
		for (int b : bits)
		{
			rx_pin = uint8_t(b);
			advance_to(t0 + bit_time() * ++ticks);
		}
		rx_pin = 1;
	}
	static std::vector<int> frame8n1(uint8_t data)
	{
		std::vector<int> bits = { 0 };
		for (int i = 0; i < 8; i++)
			bits.push_back((data >> i) & 1);
		bits.push_back(1);
		return bits;
	}
	int64_t t0 = 0;
	int64_t ticks = 0;
};

TEST_F(ACIA6850, TransmitsStartEightDataBitsLsbFirstAndStop)
{
	start(0x15);
	acia6850_data_w(0, 0xa5);
	EXPECT_EQ(acia6850_stat_r(0) & 0x02, 0x00);
	std::vector<int> expect = frame8n1(0xa5);
	expect.push_back(1);       // idle
	EXPECT_EQ(tx_bits(1), std::vector<int>(1, 0));
	EXPECT_EQ(acia6850_stat_r(0) & 0x02, 0x02) << "TDRE set again at the start bit";
	std::vector<int> rest = tx_bits(10);
	rest.insert(rest.begin(), 0);
	EXPECT_EQ(rest, expect);
	EXPECT_EQ(acia6850_stat_r(0) & 0x80, 0x00);
}

TEST_F(ACIA6850, WithoutMasterResetTheFirstTickSendsTdr)
{
	acia6850_ctrl_w(0, 0x15);
	t0 = now_attos();
	EXPECT_EQ(tx_bits(2), (std::vector<int>{ 0, 0 })) << "start bit, then bit 0 of tdr (0)";
}

TEST_F(ACIA6850, WordFormatsWithParity)
{
	struct format_case { const char *name; uint8_t control; uint8_t data; std::vector<int> frame; };
	const format_case cases[] =
	{
		{ "7 even 1: bits 0-6, parity, stop", 0x09, 0x41, { 0, 1, 0, 0, 0, 0, 0, 1, 0, 1 } },
		{ "7 odd 2", 0x05, 0x41, { 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1 } },
		{ "8 odd 1", 0x1d, 0x03, { 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1 } },
	};
	for (const format_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		start(c.control);
		ticks = 0;
		acia6850_data_w(0, c.data);
		EXPECT_EQ(tx_bits(int(c.frame.size())), c.frame);
	}
}

TEST_F(ACIA6850, ReceivesAndReportsOverrunInOrder)
{
	start(0x95);               // receive interrupt on, 8N1
	rx_bits(frame8n1(0x5a));
	EXPECT_EQ(acia6850_stat_r(0), 0x83);
	EXPECT_EQ(int_levels.back(), 0);
	rx_bits(frame8n1(0x77));   // arrives while 0x5a is unread: dropped
	const uint8_t status = acia6850_stat_r(0);
	EXPECT_EQ(status & 0x20, 0x00) << "OVRN is not shown before the data read";
	EXPECT_EQ(status & 0x81, 0x81);
	EXPECT_EQ(acia6850_data_r(0), 0x5a);
	EXPECT_EQ(acia6850_stat_r(0) & 0x21, 0x20);
	EXPECT_EQ(acia6850_data_r(0), 0x5a);
	EXPECT_EQ(acia6850_stat_r(0) & 0x20, 0x00);
	EXPECT_EQ(int_levels.back(), 1);
}

TEST_F(ACIA6850, ParityAndFramingErrors)
{
	start(0x09);               // 7 data bits, even parity, 1 stop
	rx_bits({ 0, 1, 0, 0, 0, 0, 0, 1, 1, 1 });   // 0x41 with odd parity bit
	EXPECT_EQ(acia6850_stat_r(0) & 0x41, 0x41);
	EXPECT_EQ(acia6850_data_r(0), 0x82) << "a 7-bit character lands in bits 1-7";
	EXPECT_EQ(acia6850_stat_r(0) & 0x40, 0x00);

	rx_bits({ 0, 1, 0, 0, 0, 0, 0, 1, 0, 0 });   // stop bit 0
	EXPECT_EQ(acia6850_stat_r(0) & 0x11, 0x10);
	rx_bits({ 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1 });
	EXPECT_EQ(acia6850_stat_r(0) & 0x11, 0x01) << "the next good character clears FE";
}

TEST_F(ACIA6850, RtsBreakAndDcd)
{
	acia6850_ctrl_w(0, 0x03);
	EXPECT_EQ(rts_pin, 0);
	acia6850_ctrl_w(0, 0x43);
	EXPECT_EQ(rts_pin, 1);
	acia6850_ctrl_w(0, 0x55);
	EXPECT_EQ(rts_pin, 1);

	start(0x75);               // break
	EXPECT_EQ(tx_bits(3), (std::vector<int>{ 0, 0, 0 }));

	start(0x95);
	dcd_pin = 1;
	rx_bits({ 0 });
	EXPECT_EQ(acia6850_stat_r(0) & 0x84, 0x84);
	rx_bits(frame8n1(0x11));
	EXPECT_EQ(acia6850_stat_r(0) & 0x01, 0x00) << "held while the carrier is lost";
}

TEST_F(ACIA6850, DataWriteDuringResetIsDropped)
{
	acia6850_ctrl_w(0, 0x03);
	acia6850_data_w(0, 0x42);
	EXPECT_EQ(log_count("ACIA 0: Data write while in reset! (ffffffff)\n"), 1u);
	EXPECT_EQ(acia6850_stat_r(0), 0x02);
}

TEST_F(ACIA6850, RefusedChipNumbers)
{
	acia6850_config(4, &acia_intf);
	static const acia6850_interface no_pins = { CLOCK, CLOCK, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
	acia6850_config(1, &no_pins);
	EXPECT_EQ(log_count("acia6850_config: invalid ACIA"), 2u);
	EXPECT_EQ(acia6850_stat_r(1), 0);
	acia6850_ctrl_w(4, 0x15);
	acia6850_3_data_w(0, 0x12);
	EXPECT_EQ(log_count("used before acia6850_config, ignored\n"), 3u);
}

TEST_F(ACIA6850, SixteenBitHandlers)
{
	acia6850_0_ctrl_msb_w(0, 0x0300, 0x00ff);
	acia6850_0_ctrl_lsb_w(0, 0x0003, 0xff00);
	EXPECT_EQ(acia6850_0_stat_msb_r(0, 0), 0x0200);
	EXPECT_EQ(acia6850_0_stat_lsb_r(0, 0), 0x0002);
}

TEST_F(ACIA6850, SaveStateMidCharacter)
{
	temp_dir dir("acia");
	start(0x15);
	acia6850_data_w(0, 0x96);
	tx_bits(4);
	ASSERT_TRUE(save_state(dir.file("acia.sta")));
	const int64_t saved_ticks = ticks;
	const std::vector<int> rest = tx_bits(7);
	ASSERT_TRUE(load_state(dir.file("acia.sta")));
	ticks = saved_ticks;
	EXPECT_EQ(tx_bits(7), rest);
	std::vector<int> expect = frame8n1(0x96);
	EXPECT_EQ(std::vector<int>(expect.begin() + 4, expect.end()), std::vector<int>(rest.begin(), rest.begin() + 6));
}

} // namespace
