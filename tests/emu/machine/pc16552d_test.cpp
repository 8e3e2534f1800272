// PC16552D dual UART: receive FIFO trigger levels and their interrupt, the interrupt
// identification values, the transmit-empty delay, the divisor latch, FIFO overflow
// and underflow messages, the two channels and refused chip numbers.
#include <cstdarg>
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/pc16552d.h"
#include "soundharness.h"

namespace {

constexpr int FREQUENCY = 1843200;

std::vector<int> irq_channels;
std::string console;

void irq_handler(int channel, int value)
{
	EXPECT_EQ(value, 0);
	irq_channels.push_back(channel);
}

void capture_console(void *, const char *format, va_list args)
{
	char text[256];
	vsnprintf(text, sizeof(text), format, args);
	console += text;
}

class PC16552D : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		irq_channels.clear();
		console.clear();
		set_output_channel(OUTPUT_CHANNEL_INFO, capture_console, nullptr, &prev_cb, &prev_param);
		pc16552d_init(0, FREQUENCY, irq_handler);
	}
	void TearDown() override
	{
		set_output_channel(OUTPUT_CHANNEL_INFO, prev_cb, prev_param, nullptr, nullptr);
	}
	output_callback prev_cb = nullptr;
	void *prev_param = nullptr;
};

TEST_F(PC16552D, ReceiveTriggerLevels)
{
	struct level_case { uint8_t fcr; int level; };
	static const level_case cases[] = { { 0x01, 1 }, { 0x41, 4 }, { 0x81, 8 }, { 0xc1, 14 } };
	for (const level_case &c : cases)
	{
		SCOPED_TRACE(c.level);
		duart_w(0, 2, uint8_t(c.fcr | 0x02));   // enable and empty the FIFO
		duart_w(0, 1, 0x01);
		while (duart_r(0, 2) != 0xc1)
			duart_r(0, 0);
		irq_channels.clear();
		int raised_at = 0;
		for (int n = 1; n <= 15; n++)
		{
			duart_push_rx_fifo(0, 0, uint8_t(n));
			if (raised_at == 0 && duart_r(0, 2) == 0xc4)
				raised_at = n;
		}
		EXPECT_EQ(raised_at, c.level);
		EXPECT_EQ(irq_channels, std::vector<int>(1, 0));
	}
}

TEST_F(PC16552D, FirstReadClearsTheRequestUntilTheLevelIsReachedFromBelow)
{
	duart_w(0, 2, 0x41);
	duart_w(0, 1, 0x01);
	for (int n = 1; n <= 5; n++)
		duart_push_rx_fifo(0, 0, uint8_t(0x10 + n));
	EXPECT_EQ(irq_channels.size(), 1u);
	EXPECT_EQ(duart_r(0, 0), 0x11);
	EXPECT_EQ(duart_r(0, 2), 0xc1) << "cleared although 4 bytes remain";
	duart_push_rx_fifo(0, 0, 0x16);
	EXPECT_EQ(irq_channels.size(), 1u);
	duart_r(0, 0);
	duart_r(0, 0);
	duart_push_rx_fifo(0, 0, 0x17);   // back to 4 from below
	EXPECT_EQ(irq_channels.size(), 2u);
	EXPECT_EQ(duart_r(0, 5) & 0x01, 0x01);
}

TEST_F(PC16552D, InterruptIdentification)
{
	EXPECT_EQ(duart_r(0, 2), 0x01);
	duart_w(0, 2, 0x01);
	EXPECT_EQ(duart_r(0, 2), 0xc1);
	duart_w(0, 0, 0x55);       // divisor 0: the transmitter empties at the next service
	advance_by(0);
	EXPECT_EQ(duart_r(0, 2), 0xc2);
	duart_push_rx_fifo(0, 0, 0xaa);
	EXPECT_EQ(duart_r(0, 2), 0xc4) << "receive data before transmit empty";
	EXPECT_TRUE(irq_channels.empty()) << "nothing enabled";
	duart_w(0, 1, 0x02);
	EXPECT_EQ(irq_channels, std::vector<int>(1, 0));
}

TEST_F(PC16552D, TransmitEmptyAfterDivisorTimes2048Periods)
{
	duart_w(0, 3, 0x80);       // DLAB
	duart_w(0, 0, 0x01);
	duart_w(0, 1, 0x00);
	EXPECT_EQ(duart_r(0, 0), 0x01);
	EXPECT_EQ(duart_r(0, 1), 0x00);
	duart_w(0, 3, 0x03);
	duart_w(0, 1, 0x02);
	duart_w(0, 0, 0x41);
	advance_by(cycle_attos(FREQUENCY, 1000));
	duart_w(0, 0, 0x42);       // restarts the delay
	EXPECT_EQ(duart_r(0, 5), 0x00);
	const int64_t last = now_attos();
	advance_to(last + cycle_attos(FREQUENCY, 2048) - 1);
	EXPECT_EQ(duart_r(0, 5), 0x00);
	EXPECT_TRUE(irq_channels.empty());
	advance_to(last + cycle_attos(FREQUENCY, 2048));
	EXPECT_EQ(duart_r(0, 5), 0x60);
	EXPECT_EQ(irq_channels, std::vector<int>(1, 0));
}

TEST_F(PC16552D, OverflowUnderflowAndDisabledFifo)
{
	duart_push_rx_fifo(0, 1, 0x12);    // FIFO off: dropped silently
	EXPECT_EQ(duart_r(0, 8 + 5) & 0x01, 0x00);
	duart_w(0, 8 + 2, 0x01);
	for (int n = 0; n < 17; n++)
		duart_push_rx_fifo(0, 1, uint8_t(n));
	EXPECT_EQ(console, "duart_push_rx_fifo: 0, 1, 10, FIFO overflow\n");
	for (int n = 0; n < 16; n++)
		EXPECT_EQ(duart_r(0, 8), n);
	EXPECT_EQ(duart_r(0, 8), 0);
	EXPECT_NE(console.find("duart_pop_rx_fifo: 0, 1, FIFO underflow\n"), std::string::npos);
	EXPECT_EQ(duart_r(0, 5), 0x60) << "channel 0 untouched";
}

TEST_F(PC16552D, RefusedChipNumbers)
{
	pc16552d_init(4, FREQUENCY, irq_handler);
	EXPECT_EQ(log_count("pc16552d_init: invalid chip 4, ignored\n"), 1u);
	EXPECT_EQ(duart_r(1, 0), 0);
	pc16552d_1_w(0, 0x12);
	duart_push_rx_fifo(-1, 0, 0);
	EXPECT_EQ(log_count("used before pc16552d_init, ignored\n"), 3u);
}

} // namespace

namespace {

TEST_F(PC16552D, SaveStateKeepsTheFifo)
{
	temp_dir dir("duart");
	duart_w(0, 2, 0x01);
	duart_push_rx_fifo(0, 0, 0x31);
	duart_push_rx_fifo(0, 0, 0x32);
	ASSERT_TRUE(save_state(dir.file("duart.sta")));
	duart_r(0, 0);
	duart_r(0, 0);
	ASSERT_TRUE(load_state(dir.file("duart.sta")));
	EXPECT_EQ(duart_r(0, 0), 0x31);
	EXPECT_EQ(duart_r(0, 0), 0x32);

	*static_cast<int *>(saved_item_data("pc16552d", 0, "ch[0].rx_fifo_read_ptr")) = 1000;
	*static_cast<int *>(saved_item_data("pc16552d", 0, "ch[0].rx_fifo_num")) = 99;
	ASSERT_TRUE(save_state(dir.file("bad.sta")));
	ASSERT_TRUE(load_state(dir.file("bad.sta")));
	EXPECT_EQ(duart_r(0, 5) & 0x01, 0x00) << "a count outside the FIFO is dropped";
	duart_push_rx_fifo(0, 0, 0x44);
	EXPECT_EQ(duart_r(0, 0), 0x44);
}

} // namespace
