// 8257 DMA controller: a three-byte memory-to-device block with its terminal-count
// pulse, status reads, rotating priority, a timer firing with no qualifying channel,
// the halt line of CPU 0, missing callbacks, and the fatal modes.
#include <gtest/gtest.h>

#include <vector>

#include "cpuexec.h"
#include "flatmachine.h"
#include "machine/dma8257.h"

namespace {

constexpr int CLOCK = 4000000; // one byte per microsecond

std::vector<std::string> events;
std::vector<int> served;
std::vector<bool> halted;

int mem_read(int channel, uint16_t address) { (void)channel; return address & 0xff; }
void mem_write(int channel, uint16_t address, uint8_t data) { (void)channel; (void)address; (void)data; }
template <int C> int dev_read() { served.push_back(C); return C; }
template <int C> void dev_write(int data)
{
	served.push_back(C);
	halted.push_back(cpunum_is_suspended(0, SUSPEND_HALT_LINE));
	events.push_back("byte " + std::to_string(data));
}
template <int C> void tc(int state) { events.push_back("tc" + std::to_string(C) + "=" + std::to_string(state)); }

const dma8257_interface intf = {
	0, CLOCK, mem_read, mem_write,
	{ dev_read<0>, dev_read<1>, dev_read<2>, dev_read<3> },
	{ dev_write<0>, dev_write<1>, dev_write<2>, dev_write<3> },
	{ tc<0>, tc<1>, tc<2>, tc<3> },
};

const dma8257_interface bare = { -1, CLOCK, nullptr, nullptr, { nullptr }, { nullptr }, { nullptr } };

class DMA8257 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		events.clear();
		served.clear();
		halted.clear();
		m.start();
		dma8257_init(1);
		dma8257_config(0, &intf);
		dma8257_reset(); // clears the terminal-count bits of power-on
	}
	void run_us(int us) { m.test_machine::run_until(attotime_add(timer_get_time(), attotime{ 0, us * TEST_ATTOS_PER_US })); }
	void wr(offs_t reg, uint8_t data) { dma8257_w(0, reg, data); run_us(1); }
	void channel(int c, uint16_t address, uint16_t tcount)
	{
		wr(offs_t(2 * c), uint8_t(address));
		wr(offs_t(2 * c), uint8_t(address >> 8));
		wr(offs_t(2 * c + 1), uint8_t(tcount));
		wr(offs_t(2 * c + 1), uint8_t(tcount >> 8));
	}
	flat_machine m{ CPU_Z80 };
};

TEST_F(DMA8257, ThreeBytesWithTerminalCount)
{
	channel(1, 0x1230, 0x4002);
	wr(8, 0x02);
	dma8257_drq_write(0, 1, 1);
	run_us(10);
	EXPECT_EQ(events, (std::vector<std::string>{ "byte 48", "byte 49", "tc1=1", "byte 50", "tc1=0" }));
	EXPECT_TRUE(halted.back());
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_HALT_LINE));
	EXPECT_EQ(dma8257_r(0, 8) & 0x0f, 0x02);
	EXPECT_EQ(dma8257_r(0, 8) & 0x0f, 0x00);
	// the registers read back as written, low byte then high
	EXPECT_EQ(dma8257_r(0, 2), 0x30);
	run_us(1);
	EXPECT_EQ(dma8257_r(0, 2), 0x12);
}

TEST_F(DMA8257, RotatingPriorityAlternates)
{
	channel(0, 0x0000, 0x4003);
	channel(2, 0x0000, 0x4003);
	wr(8, 0x15); // channels 0 and 2, rotating
	dma8257_drq_write(0, 0, 1);
	dma8257_drq_write(0, 2, 1);
	run_us(20);
	EXPECT_EQ(served, (std::vector<int>{ 0, 2, 0, 2, 0, 2, 0, 2 }));
	// fixed priority serves channel 0 to the end first
	served.clear();
	wr(8, 0x05);
	dma8257_drq_write(0, 0, 1);
	dma8257_drq_write(0, 2, 1);
	run_us(20);
	EXPECT_EQ(served, (std::vector<int>{ 0, 0, 0, 0, 2, 2, 2, 2 }));
}

TEST_F(DMA8257, NoQualifyingChannelMovesNothing)
{
	channel(3, 0x0000, 0x4005);
	wr(8, 0x08);
	dma8257_drq_write(0, 3, 1);
	run_us(1);
	const size_t before = served.size();
	wr(8, 0x00); // disabled without a status update: the timer keeps firing
	run_us(20);
	EXPECT_EQ(served.size(), before);
}

TEST_F(DMA8257, MissingCallbacksAndBadModes)
{
	dma8257_config(0, &bare);
	channel(0, 0x0000, 0x8001); // device to memory
	wr(8, 0x01);
	dma8257_drq_write(0, 0, 1);
	run_us(10);
	EXPECT_NE(m.log.find("8257 #0: no callback"), std::string::npos);
	EXPECT_EQ(dma8257_r(0, 9), 0xff);
	EXPECT_NE(m.log.find("8257: Read from register 9."), std::string::npos);
	EXPECT_FATAL(m, dma8257_w(0, 8, 0x81), "8257: Autoload not supported!");
}

} // namespace
