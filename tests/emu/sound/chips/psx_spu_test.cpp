// PlayStation SPU: made-up ADPCM blocks in sound RAM against a decoder written here
// (shifts, filters, loop-start and repeat flags, ends), pitch, the sound-RAM
// interrupt, per-voice clamping, the registers, the data port, DMA both ways inside
// the main RAM and the sound RAM, and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/psx.h"
#include "streams.h"

namespace {

std::vector<uint32_t> irqs;
psx_dma_read_handler dma_read;
psx_dma_write_handler dma_write;
int dma_channels;
void irq_set(uint32_t bits) { irqs.push_back(bits); }
void install_read(int channel, psx_dma_read_handler h) { dma_read = h; dma_channels += channel; }
void install_write(int channel, psx_dma_write_handler h) { dma_write = h; dma_channels += channel * 10; }

struct block
{
	int shift, filter, flags;
	std::vector<int> nibbles;   // 28 values 0-15
};

std::vector<uint16_t> encode(const block &b)
{
	std::vector<uint16_t> w(8, 0);
	w[0] = uint16_t(b.shift | (b.filter << 4) | (b.flags << 8));
	for (int k = 0; k < 28; k++)
		w[size_t(1 + k / 4)] |= uint16_t((b.nibbles[size_t(k)] & 15) << (4 * (k % 4)));
	return w;
}

// The decoder of the test: 28 samples of a block, carrying the two previous samples.
std::vector<int16_t> decode(const block &b, int &s1, int &s2)
{
	static const int f[5][2] = { { 0, 0 }, { 60, 0 }, { 115, -52 }, { 98, -55 }, { 122, -60 } };
	const int filter = b.filter > 4 ? 4 : b.filter;
	std::vector<int16_t> out;
	for (int k = 0; k < 28; k++)
	{
		int n = int16_t(uint16_t(b.nibbles[size_t(k)] << 12)) >> b.shift;
		const int16_t v = int16_t(n + ((f[filter][0] * s1) >> 6) + ((f[filter][1] * s2) >> 6));
		out.push_back(v);
		s2 = s1;
		s1 = v;
	}
	return out;
}

std::vector<int> pattern(int seed)
{
	std::vector<int> n;
	for (int k = 0; k < 28; k++)
		n.push_back((k * 7 + seed * 5 + (k >> 2)) & 15);
	return n;
}

class SPU : public ::testing::Test
{
protected:
	void start()
	{
		irqs.clear();
		dma_read = nullptr;
		dma_write = nullptr;
		dma_channels = 0;
		main_ram.assign(256, 0);
		ram_pointer = main_ram.data();
		ram_size = main_ram.size() * 4;
		h.add_chip(SOUND_SPU, 0, &intf);
		h.start();
	}
	// Writes words into sound RAM through the transfer address and the data port.
	void poke(uint32_t word, const std::vector<uint16_t> &words)
	{
		psx_spu_w(105, (word / 4) << 16, 0x0000ffff);
		for (uint16_t w : words)
			psx_spu_w(106, w, 0xffff0000);
	}
	void voice(int v, uint32_t word, int pitch, int left, int right)
	{
		psx_spu_w(uint32_t(4 * v), uint32_t(left) | (uint32_t(right) << 16), 0);
		psx_spu_w(uint32_t(4 * v + 1), uint32_t(pitch) | ((word / 4) << 16), 0);
	}
	static int32_t mix(int vol, int s) { return std::clamp((vol * s) / 16384, -32768, 32767); }
	std::vector<uint32_t> main_ram;
	uint32_t *ram_pointer = nullptr;
	size_t ram_size = 0;
	psx_spu_interface intf{ &ram_pointer, irq_set, install_read, install_write, &ram_size };
	sound_harness h;
};

TEST_F(SPU, BlocksDecodeAndLoopLikeTheDecoder)
{
	start();
	EXPECT_EQ(dma_channels, 44);
	const std::vector<block> blocks = {
		{ 4, 0, 0x04, pattern(1) },    // loop start
		{ 2, 2, 0x00, pattern(2) },
		{ 8, 7, 0x00, pattern(3) },    // filter 7 takes filter 4's coefficients
		{ 0, 3, 0x03, pattern(4) } };  // end + repeat: back to the loop start
	const uint32_t base = 0x1000;
	for (size_t b = 0; b < blocks.size(); b++)
		poke(base + uint32_t(b) * 8, encode(blocks[b]));
	voice(5, base, 0x1000, 0x3fff, 0x4000 | 0x1000);
	psx_spu_w(98, 1u << 5, 0);
	const size_t n = 28 * 9;
	h.run_samples(int64_t(n));
	int s1 = 0, s2 = 0;
	std::vector<int16_t> expected;
	for (size_t b = 0; expected.size() < n; b = (b + 1) % blocks.size())
	{
		const std::vector<int16_t> d = decode(blocks[b], s1, s2);
		expected.insert(expected.end(), d.begin(), d.end());
	}
	for (size_t k = 0; k < n; k++)
	{
		ASSERT_EQ(h.output(0, 0)[k], mix(0x3fff, expected[k])) << k;
		ASSERT_EQ(h.output(0, 1)[k], mix(-0x1000, expected[k])) << k;
	}
}

TEST_F(SPU, EndFlagsOtherThanRepeatStopAfterTheBlock)
{
	start();
	const int flag_values[] = { 1, 7, 5 };
	for (int v = 0; v < 3; v++)
	{
		poke(0x2000 + uint32_t(v) * 0x100, encode({ 1, 1, flag_values[v], pattern(v) }));
		poke(0x2000 + uint32_t(v) * 0x100 + 8, encode({ 1, 1, 0, pattern(9) }));
		voice(v, 0x2000 + uint32_t(v) * 0x100, 0x1000, 0x3fff, 0);
	}
	psx_spu_w(98, 7, 0);
	h.run_samples(60);
	uint32_t *status = static_cast<uint32_t *>(saved_item_data("psx", 0, "chip->m_p_n_blockstatus"));
	for (int v = 0; v < 3; v++)
		EXPECT_EQ(status[v], 0u) << v;
	EXPECT_NE(h.output(0, 0)[27], 0);
	for (size_t k = 28; k < 60; k++)
		ASSERT_EQ(h.output(0, 0)[k], 0) << k;
}

TEST_F(SPU, PitchStepsThroughTheBlock)
{
	start();
	const block b{ 0, 0, 0x03 | 0x04, pattern(5) };   // a block that repeats itself
	poke(0x800, encode(b));
	voice(0, 0x800, 0x2000, 0x4000 - 1, 0);
	voice(1, 0x800, 0x0800, 0, 0x3fff);
	psx_spu_w(98, 3, 0);
	h.run_samples(28);
	int s1 = 0, s2 = 0;
	const std::vector<int16_t> d = decode(b, s1, s2);
	for (size_t k = 0; k < 14; k++)
		ASSERT_EQ(h.output(0, 0)[k], mix(0x3fff, d[2 * k])) << k;   // every other sample
	for (size_t k = 0; k < 28; k++)
		ASSERT_EQ(h.output(0, 1)[k], mix(0x3fff, d[k / 2])) << k;   // each sample twice
}

TEST_F(SPU, InterruptAddressCallsIrqSet)
{
	start();
	poke(0x400, encode({ 0, 0, 0, pattern(1) }));
	poke(0x408, encode({ 0, 0, 1, pattern(2) }));
	voice(0, 0x400, 0x1000, 0x3fff, 0x3fff);
	psx_spu_w(105, 0x40c / 4, 0xffff0000);   // inside the second block
	psx_spu_w(98, 1, 0);
	h.run_samples(60);
	EXPECT_TRUE(irqs.empty());                // interrupt not enabled
	psx_spu_w(106, 0x40u << 16, 0x0000ffff);
	psx_spu_w(98, 1, 0);
	h.run_samples(20);
	EXPECT_TRUE(irqs.empty());
	h.run_samples(20);
	ASSERT_EQ(irqs.size(), 1u);
	EXPECT_EQ(irqs[0], 0x200u);
}

TEST_F(SPU, VoicesClampInOrder)
{
	start();
	std::vector<int> loud(28, 7);   // 0x7000 at shift 0
	poke(0x100, encode({ 0, 0, 3 | 4, loud }));
	voice(0, 0x100, 0x1000, 0x3fff, 0x3fff);
	voice(1, 0x100, 0x1000, 0x3fff, 0);
	voice(2, 0x100, 0x1000, 0x4000 | 0x3fff, 0);   // negative
	psx_spu_w(98, 7, 0);
	h.run_samples(4);
	const int one = mix(0x3fff, 0x7000);
	EXPECT_EQ(h.output(0, 0)[1], std::min(32767, 2 * one) - one);
	EXPECT_EQ(h.output(0, 1)[1], one);
}

TEST_F(SPU, Registers)
{
	start();
	psx_spu_w(98, 0xffffffff, 0);
	psx_spu_w(98, 0x00000005, 0xffff0000);   // no old bits are kept
	EXPECT_EQ(psx_spu_r(98, 0), 0x5u);
	psx_spu_w(100, 0x12345678, 0);
	psx_spu_w(100, 0xabcd0000, 0x0000ffff);
	EXPECT_EQ(psx_spu_r(100, 0), 0xabcd5678u);
	psx_spu_w(107, 0xffffffff, 0);
	EXPECT_EQ(psx_spu_r(107, 0), 0xf800ffffu);
	psx_spu_w(4 * 3 + 2, 0x11112222, 0);
	psx_spu_w(4 * 3 + 3, 0x33334444, 0);
	EXPECT_EQ(psx_spu_r(4 * 3 + 2, 0), 0x11112222u);
	EXPECT_EQ(psx_spu_r(4 * 3 + 3, 0), 0x33334444u);
	psx_spu_w(4 * 3 + 0, 0x55556666, 0);
	EXPECT_EQ(psx_spu_r(4 * 3 + 0, 0), 0u);
	EXPECT_NE(h.tm.log.find("psx_spu_r( 0000000c, 00000000 ) channel 3 reg 0"), std::string::npos);
	psx_spu_w(105, 0x00100020, 0);
	EXPECT_EQ(psx_spu_r(105, 0), 0x00100020u);
	psx_spu_w(106, 0xbeef, 0xffff0000);
	EXPECT_EQ(psx_spu_r(105, 0) >> 16, 0x10u);   // one word further: the same 8-byte unit
	EXPECT_EQ(psx_spu_r(106, 0) & 0xffff, 0xbeefu);
	EXPECT_EQ(psx_spu_r(110, 0), 0u);
	EXPECT_NE(h.tm.log.find("psx_spu_r( 0000006e, 00000000 ) 00000db8"), std::string::npos);
	psx_spu_w(104, 0x12340000, 0x0000ffff);
	psx_spu_w(104, 0x5678, 0xffff0000);
	EXPECT_NE(h.tm.log.find("psx_spu_w( 00000068, ffff0000, 00005678 ) 00000da0"), std::string::npos);
	psx_spu_delay_w(0, 0x12345678, 0xff000000);
	EXPECT_EQ(psx_spu_delay_r(0, 0), 0x00345678u);
}

TEST_F(SPU, DmaRoundTripsInsideBothMemories)
{
	start();
	ASSERT_NE(dma_write, nullptr);
	ASSERT_NE(dma_read, nullptr);
	for (size_t i = 0; i < 16; i++)
		main_ram[i] = uint32_t(0x10001 * (i + 1)) ^ 0xa5a50000;
	psx_spu_w(105, (0x3fff8u / 4) << 16, 0x0000ffff);   // eight words before the end of sound RAM
	dma_write(0, 16);                                   // wraps to the start
	EXPECT_EQ(psx_spu_r(105, 0) >> 16, (0x18u / 4));
	psx_spu_w(105, (0x3fff8u / 4) << 16, 0x0000ffff);
	dma_read(0x200, 16);
	for (size_t i = 0; i < 16; i++)
		EXPECT_EQ(main_ram[0x80 + i], main_ram[i]) << i;
	// past the main RAM: nothing is written there, and what is read counts as 0
	psx_spu_w(105, 0, 0x0000ffff);
	dma_read(uint32_t(ram_size) - 8, 4);
	EXPECT_EQ(main_ram[main_ram.size() - 2], uint32_t(0x10001 * 5) ^ 0xa5a50000);
	EXPECT_EQ(main_ram[main_ram.size() - 1], uint32_t(0x10001 * 6) ^ 0xa5a50000);
	psx_spu_w(105, 0, 0x0000ffff);
	dma_write(uint32_t(ram_size) - 4, 3);
	psx_spu_w(105, 0, 0x0000ffff);
	dma_read(0x300, 3);
	EXPECT_EQ(main_ram[0xc0], main_ram[main_ram.size() - 1]);
	EXPECT_EQ(main_ram[0xc1], 0u);
	EXPECT_EQ(main_ram[0xc2], 0u);
}

TEST_F(SPU, StateRoundTrip)
{
	start();
	poke(0x1000, encode({ 2, 1, 4, pattern(1) }));
	poke(0x1008, encode({ 3, 2, 3, pattern(2) }));
	voice(0, 0x1000, 0x0c00, 0x2000, 0x1000);
	voice(7, 0x1008, 0x1800, 0x1000, 0x3000);
	psx_spu_w(98, 0x81, 0);
	h.run_samples(300);
	pcm_round_trip(h, "spu", 3000);
}

}  // namespace
