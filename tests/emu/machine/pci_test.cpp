// PCI configuration bus: enable bit, device selection (the last added answers),
// function and register fields, and the 64-bit big-endian form.
#include <vector>

#include "chiptest.h"
#include "machine/pci.h"

namespace {

std::vector<std::pair<int, int>> writes;

template <uint32_t Id>
uint32_t read_cfg(int function, int reg, uint32_t mem_mask)
{
	(void)mem_mask;
	return Id | uint32_t(function << 8) | uint32_t(reg);
}
void write_cfg(int function, int reg, uint32_t data, uint32_t mem_mask)
{
	(void)data;
	(void)mem_mask;
	writes.push_back({ function, reg });
}

const pci_device_info first = { read_cfg<0x11110000>, write_cfg };
const pci_device_info second = { read_cfg<0x22220000>, nullptr };

class PCI : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		writes.clear();
		pci_init();
		pci_add_device(0, 5, &first);
		pci_add_device(0, 5, &second);
		pci_add_device(1, 3, &first);
	}
};

TEST_F(PCI, SelectionAndAccess)
{
	struct { uint32_t address; uint32_t expect; } cases[] = {
		{ 0x00002800, 0xffffffff },               // device 5 without the enable bit
		{ 0x80002800, 0x22220000 },               // the last added answers
		{ 0x80002a0c, 0x2222020c },               // function 2, register 0x0C
		{ 0x80002a0f, 0x2222020c },               // the low two bits are not the register
		{ 0x80011b10, 0x11110310 },               // bus 1, device 3, function 3
		{ 0x80003000, 0xffffffff },               // no device 6
	};
	for (const auto &c : cases)
	{
		pci_32le_w(0, c.address, 0);
		EXPECT_EQ(pci_32le_r(0, 0), c.address);
		EXPECT_EQ(pci_32le_r(1, 0), c.expect) << std::hex << c.address;
	}
	// writes reach the selected device and never change the selection
	pci_32le_w(0, 0x80011a08, 0);
	pci_32le_w(1, 0x80002800, 0);
	EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{ { 2, 0x08 } }));
	EXPECT_EQ(pci_32le_r(1, 0), 0x11110208u);
	// a device without a write callback ignores writes
	pci_32le_w(0, 0x80002800, 0);
	pci_32le_w(1, 0x1234, 0);
	EXPECT_EQ(writes.size(), 1u);
}

TEST_F(PCI, BigEndianHalves)
{
	// address in the upper half, byte-reversed
	pci_64be_w(0, uint64_t(__builtin_bswap32(0x80002a0c)) << 32, 0x00000000ffffffffull);
	EXPECT_EQ(pci_32le_r(0, 0), 0x80002a0cu);
	EXPECT_EQ(pci_64be_r(0, 0xffffffff00000000ull), uint64_t(__builtin_bswap32(0x2222020c)));
}

} // namespace
