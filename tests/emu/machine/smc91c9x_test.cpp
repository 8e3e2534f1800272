// SMC91C9x Ethernet controller: power-on registers and writable masks, allocation
// results, a broadcast looped back with receive status 0x4000, releasing it, a fifth
// packet dropped, short-frame padding, the data window's pointer and interrupts.
#include <vector>

#include "chiptest.h"
#include "machine/smc91c9x.h"

namespace {

std::vector<int> irqs;
void irq(int state) { irqs.push_back(state); }
const smc91c9x_config config = { irq };

class SMC91C9x : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		irqs.clear();
		smc91c9x_init(&config);
		smc91c9x_reset();
	}
	void bank(int b) { smc91c9x_w(7, uint16_t(b), 0); }
	uint16_t r(int bank_no, int reg, uint16_t mask = 0) { bank(bank_no); return smc91c9x_r(offs_t(reg), mask); }
	void w(int bank_no, int reg, uint16_t data, uint16_t mask = 0) { bank(bank_no); smc91c9x_w(offs_t(reg), data, mask); }
	// Writes a packet into the transmit buffer through the data window.
	void write_packet(const std::vector<uint8_t> &bytes)
	{
		w(2, 3, 0x4000); // transmit area, auto-increment, address 0
		for (size_t i = 0; i < bytes.size(); i += 2)
			smc91c9x_w(4, uint16_t(bytes[i] | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8)), 0);
	}
	std::vector<uint8_t> packet(bool broadcast, int payload)
	{
		std::vector<uint8_t> p = { 0, 0, uint8_t(payload + 6), 0 };
		for (int i = 0; i < 6; i++)
			p.push_back(broadcast ? 0xff : uint8_t(0x10 + i));
		for (int i = 0; i < 6; i++)
			p.push_back(uint8_t(0x20 + i));
		for (int i = 0; i < payload - 12; i++)
			p.push_back(uint8_t(i));
		p.push_back(0x00); // control byte, even length
		p[2] = uint8_t(p.size());
		return p;
	}
	uint16_t rx_word(int address)
	{
		w(2, 3, uint16_t(0x8000 | address));
		return smc91c9x_r(4, 0);
	}
};

TEST_F(SMC91C9x, PowerOnAndMasks)
{
	EXPECT_EQ(irqs, (std::vector<int>{ 0 }));
	EXPECT_EQ(smc91c9x_r(7, 0), 0x3300);
	smc91c9x_w(7, 0xffff, 0);
	EXPECT_EQ(smc91c9x_r(7, 0), 0x3307);
	struct { int bank; int reg; uint16_t value; } cases[] = {
		{ 0, 4, 0x1212 }, { 1, 1, 0x1866 }, { 2, 1, 0x8000 }, { 2, 2, 0x8080 }, { 3, 5, 0x3340 }, { 3, 6, 0x331f },
	};
	for (const auto &c : cases)
		EXPECT_EQ(r(c.bank, c.reg), c.value) << c.bank << " " << c.reg;
	w(3, 5, 0xffff); // revision is read-only
	EXPECT_EQ(r(3, 5), 0x3340);
	w(1, 1, 0xffff, 0xff00); // low byte only
	EXPECT_EQ(r(1, 1), 0x18fe);
}

TEST_F(SMC91C9x, AllocationsCountUp)
{
	w(2, 6, 0x0800); // unmask allocation
	w(2, 0, 0x0020);
	EXPECT_EQ(r(2, 1) >> 8, 0);
	EXPECT_EQ(irqs.back(), 0); // the read cleared the allocation bit
	w(2, 0, 0x0020);
	EXPECT_EQ(irqs.back(), 1);
	EXPECT_EQ(r(2, 1) >> 8, 1);
}

TEST_F(SMC91C9x, LoopbackQueueAndRelease)
{
	w(0, 0, 0x2000);    // loopback
	w(2, 6, 0x0100);    // unmask receive
	write_packet(packet(true, 100));
	w(2, 0, 0x00c0);    // transmit
	EXPECT_EQ(r(0, 1), 0x0041);
	EXPECT_EQ(irqs.back(), 1);
	EXPECT_EQ(r(2, 2) & 0x8000, 0);
	EXPECT_EQ(rx_word(0), 0x4000);
	EXPECT_EQ(rx_word(4), 0xffff);
	// four queued, the fifth is dropped
	for (int i = 0; i < 4; i++)
	{
		write_packet(packet(false, 100));
		w(2, 0, 0x00c0);
	}
	int released = 0;
	while (!(r(2, 2) & 0x8000))
	{
		w(2, 0, 0x0080);
		released++;
	}
	EXPECT_EQ(released, 4);
	EXPECT_EQ(irqs.back(), 0);
}

TEST_F(SMC91C9x, ShortFramesArePadded)
{
	w(0, 0, 0x0002);
	write_packet(packet(false, 20));
	w(2, 0, 0x00c0);
	EXPECT_EQ(rx_word(2), 70);
	EXPECT_EQ(rx_word(0), 0x0000);
	EXPECT_EQ(rx_word(68), 0x0000);
}

TEST_F(SMC91C9x, DataWindowStaysInTheBuffer)
{
	w(2, 3, 0x47ff);
	smc91c9x_w(4, 0xbbaa, 0);
	EXPECT_EQ(r(2, 3), 0x4001);
	w(2, 3, 0x07ff);
	EXPECT_EQ(smc91c9x_r(4, 0xff00), 0xaa);
	w(2, 3, 0x0000);
	EXPECT_EQ(smc91c9x_r(4, 0xff00), 0xbb);
	// one byte advances the pointer by one, a word by two
	w(2, 3, 0x4010);
	smc91c9x_r(4, 0xff00);
	EXPECT_EQ(r(2, 3) & 0x7ff, 0x011);
	smc91c9x_r(4, 0);
	EXPECT_EQ(r(2, 3) & 0x7ff, 0x013);
}

} // namespace
