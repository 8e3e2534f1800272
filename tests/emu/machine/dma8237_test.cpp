// 8237 DMA controller: blocks moved while CPU 0 is held on its halt line, count 0 and
// 0xFFFF, channel priority, address and count bytes through the flip-flop, masks,
// terminal count and end of process, and callbacks left out by the owner.
#include <gtest/gtest.h>

#include <vector>

#include "cpuexec.h"
#include "flatmachine.h"
#include "machine/dma8237.h"

namespace {

constexpr double BUS = 1e-6;

std::vector<uint8_t> memory;
std::vector<std::pair<int, uint16_t>> written;   // channel, address
std::vector<int> served;                           // channel of each device byte
std::vector<int> eops;
std::vector<bool> halted;

int mem_read(int channel, uint16_t address) { (void)channel; return memory[address]; }
void mem_write(int channel, uint16_t address, uint8_t data) { written.push_back({ channel, address }); memory[address] = data; }
template <int C> int dev_read() { served.push_back(C); halted.push_back(cpunum_is_suspended(0, SUSPEND_HALT_LINE)); return 0xa0 + C; }
template <int C> void dev_write(int data) { served.push_back(C); (void)data; }
void eop(int state) { eops.push_back(state); }

const dma8237_interface intf = {
	0, BUS, mem_read, mem_write,
	{ dev_read<0>, dev_read<1>, dev_read<2>, dev_read<3> },
	{ dev_write<0>, dev_write<1>, dev_write<2>, dev_write<3> },
	eop,
};

const dma8237_interface bare = { 0, BUS, nullptr, nullptr, { nullptr }, { nullptr }, nullptr };

class DMA8237 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		memory.assign(0x10000, 0);
		for (size_t i = 0; i < memory.size(); i++)
			memory[i] = uint8_t(i * 7);
		written.clear();
		served.clear();
		eops.clear();
		halted.clear();
		m.start();
		dma8237_init(1);
		dma8237_config(0, &intf);
	}
	// The flip-flop turns over at the next scheduler pass, as between two instructions.
	void settle() { run_for(1e-9); }
	void run_for(double secs)
	{
		const attotime now = timer_get_time();
		const double target = attotime_to_double(now) + secs;
		const int32_t whole = int32_t(target);
		m.test_machine::run_until(attotime{ whole, attoseconds_t((target - whole) * 1e18) });
	}
	void wr(offs_t reg, uint8_t data) { dma8237_w(0, reg, data); settle(); }
	void channel(int c, uint8_t mode, uint16_t address, uint16_t count)
	{
		wr(12, 0);
		wr(11, uint8_t(mode | c));
		wr(offs_t(2 * c), uint8_t(address));
		wr(offs_t(2 * c), uint8_t(address >> 8));
		wr(offs_t(2 * c + 1), uint8_t(count));
		wr(offs_t(2 * c + 1), uint8_t(count >> 8));
	}
	static double attotime_to_double(attotime t) { return t.seconds + t.attoseconds * 1e-18; }
	flat_machine m{ CPU_Z80 };
};

TEST_F(DMA8237, CountsMoveCountPlusOneBytes)
{
	struct { uint16_t count; size_t bytes; } cases[] = { { 0, 1 }, { 3, 4 }, { 0xffff, 65536 } };
	for (const auto &c : cases)
	{
		written.clear();
		halted.clear();
		channel(1, 0x04, 0x1000, c.count); // device to memory, address up
		dma8237_drq_write(0, 1, 1);
		run_for(BUS * (double(c.bytes) + 2));
		ASSERT_EQ(written.size(), c.bytes) << c.count;
		EXPECT_EQ(written.front().second, 0x1000);
		EXPECT_EQ(written.back().second, uint16_t(0x1000 + c.bytes - 1));
		EXPECT_EQ(memory[0x1000], 0xa1);
		if (c.bytes > 1)
		{
			EXPECT_TRUE(halted.back());
		}
		EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_HALT_LINE));
		EXPECT_EQ(dma8237_r(0, 8) & 0x02, 0x02); // terminal count, kept after reads
		EXPECT_EQ(dma8237_r(0, 8) & 0x02, 0x02);
	}
}

TEST_F(DMA8237, HigherChannelFirstAndEndOfProcess)
{
	channel(1, 0x04, 0x2000, 1);
	channel(2, 0x28, 0x3000, 1); // memory to device, address down
	dma8237_w(0, 15, 0x06);        // register 15 only sets mask bits
	dma8237_drq_write(0, 1, 1);
	dma8237_drq_write(0, 2, 1);
	run_for(BUS * 10);
	EXPECT_TRUE(served.empty());
	dma8237_w(0, 14, 0x06);
	run_for(BUS * 10);
	EXPECT_EQ(served, (std::vector<int>{ 2, 2, 1, 1 }));
	EXPECT_EQ(dma8237_r(0, 4), 0xfe); // channel 2 address went down by two
	// end of process drops while a channel is short of terminal count and rises once
	// all four have reached it
	EXPECT_EQ(eops, (std::vector<int>{ 0, 1 }));
	dma8237_reset();
	channel(0, 0x04, 0, 0);
	dma8237_drq_write(0, 0, 1);
	run_for(BUS * 4);
	EXPECT_EQ(eops, (std::vector<int>{ 0, 1, 0, 1 }));
	EXPECT_EQ(dma8237_r(0, 8) & 0x0f, 0x0f);
}

TEST_F(DMA8237, FlipFlopBytesAndReadAdvance)
{
	wr(0, 0x34);
	wr(0, 0x12);
	wr(12, 0);
	EXPECT_EQ(dma8237_r(0, 0), 0x34);
	settle();
	EXPECT_EQ(dma8237_r(0, 0), 0x12);
	settle();
	wr(0, 0x99); // a low byte replaces the whole address
	wr(12, 0);
	EXPECT_EQ(dma8237_r(0, 0), 0x99);
	settle();
	EXPECT_EQ(dma8237_r(0, 0), 0x00);
	settle();
	// in memory-to-device mode, each read of register 0 advances channel 0
	wr(11, 0x08);
	wr(12, 0);
	dma8237_r(0, 0);
	settle();
	dma8237_r(0, 0);
	settle();
	EXPECT_EQ(dma8237_r(0, 0), 0x9b);
	settle();
	wr(10, 0x05); // single mask: set channel 1
	EXPECT_EQ(dma8237_r(0, 10), 0x22);
	wr(10, 0x01);
	EXPECT_EQ(dma8237_r(0, 10), 0x00);
	EXPECT_EQ(dma8237_r(0, 9), 0xff);
}

TEST_F(DMA8237, MissingCallbacksAreSkipped)
{
	dma8237_config(0, &bare);
	channel(3, 0x04, 0x4000, 2);
	dma8237_drq_write(0, 3, 1);
	run_for(BUS * 10);
	EXPECT_TRUE(written.empty());
	EXPECT_NE(m.log.find("8237 #0: no callback"), std::string::npos);
	EXPECT_EQ(dma8237_r(0, 8) & 0x08, 0x08);
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_HALT_LINE));
}

} // namespace
