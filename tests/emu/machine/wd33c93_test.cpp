// WD33C93: register auto-increment, reset codes, selecting an empty ID, the transfer-info
// command-in-progress time, select-and-transfer of an INQUIRY read by DMA, and a byte-by-
// byte command through the data register ending in status and disconnect.
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/wd33c93.h"

namespace {

std::vector<int> lines;
void irq(int state) { lines.push_back(state); }

const scsi_config_table devices = { 1, { { 2, 0, &scsihd_class } } };
const WD33C93interface intf = { &devices, irq };

class WD33C93 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		lines.clear();
		wd33c93_init(&intf);
	}
	void TearDown() override { tm.stop(); }
	void set(int reg, uint8_t v) { wd33c93_w(0, uint8_t(reg)); wd33c93_w(1, v); }
	uint8_t get(int reg) { wd33c93_w(0, uint8_t(reg)); return wd33c93_r(1); }
	void us(int n) { advance_by(int64_t(n) * (ATTOS_PER_SECOND / 1000000)); }
	void count(uint32_t c) { set(0x12, uint8_t(c >> 16)); set(0x13, uint8_t(c >> 8)); set(0x14, uint8_t(c)); }
};

TEST_F(WD33C93, AddressRegisterAdvancesExceptOnCommandDataAndStatus)
{
	for (int r = 5; r < 9; r++)
		set(r, uint8_t(0x40 + r));
	wd33c93_w(0, 5);
	std::vector<uint8_t> seq;
	for (int i = 0; i < 4; i++)
		seq.push_back(wd33c93_r(1));
	EXPECT_EQ(seq, (std::vector<uint8_t>{ 0x45, 0x46, 0x47, 0x48 }));
	// 0x19 stays selected (count 0: reads 0); 0x1F too; 0x1E wraps on to 0x1F
	wd33c93_w(0, 0x19);
	for (int i = 0; i < 5; i++)
		EXPECT_EQ(wd33c93_r(1), 0);
	set(0x1e, 0x11);
	wd33c93_w(1, 0x22); // now at 0x1F, which holds its place
	wd33c93_w(1, 0x33);
	EXPECT_EQ(get(0x1f), 0x33);
	tm.log.clear();
	EXPECT_EQ(wd33c93_r(2), 0);
	wd33c93_w(3, 1);
	EXPECT_EQ(log_count("WD33C93: Read from invalid offset 2"), 1u);
	EXPECT_EQ(log_count("WD33C93: Write to invalid offset 3 (data=01)"), 1u);
}

TEST_F(WD33C93, ResetClearsRegistersAndReportsTheOwnIdMode)
{
	for (uint8_t own : { 0x00, 0x08 })
	{
		set(0x00, own);
		set(0x05, 0x55);
		set(0x18, 0x00);
		EXPECT_EQ(lines.size() % 2, 0u) << "nothing before the completion time";
		us(1);
		EXPECT_EQ(wd33c93_r(0) & 0x90, 0x80);
		EXPECT_EQ(lines.back(), 1);
		EXPECT_EQ(get(0x17), own ? 0x01 : 0x00);
		EXPECT_EQ(lines.back(), 0);
		EXPECT_EQ(get(0x05), 0);
		EXPECT_EQ(get(0x00), 0);
	}
}

TEST_F(WD33C93, EmptyIdsAndUnknownCommands)
{
	struct Case { uint8_t command; uint8_t code; };
	const Case cases[] = { { 0x08, 0x42 }, { 0x06, 0x42 }, { 0x02, 0x40 }, { 0x25, 0x40 }, { 0x01, 0x28 } };
	for (const Case &c : cases)
	{
		set(0x15, 5);
		count(0x1234);
		set(0x18, c.command);
		us(1);
		EXPECT_EQ(get(0x17), c.code) << int(c.command);
		if (c.command == 0x08)
		{
			EXPECT_EQ(wd33c93_get_dma_count(), 0);
		}
	}
}

TEST_F(WD33C93, TransferInfoHoldsCommandInProgressForOneMillisecond)
{
	set(0x18, 0x20);
	EXPECT_EQ(wd33c93_r(0) & 0x11, 0x11);
	us(999);
	EXPECT_EQ(wd33c93_r(0) & 0x10, 0x10);
	us(1);
	EXPECT_EQ(wd33c93_r(0) & 0x10, 0x00);
}

TEST_F(WD33C93, SelectAndTransferReadsInquiryForDma)
{
	set(0x15, 2);
	const uint8_t cdb[6] = { 0x12, 0, 0, 0, 36, 0 };
	for (int i = 0; i < 6; i++)
		set(0x03 + i, cdb[i]);
	set(0x18, 0x08);
	us(1);
	EXPECT_EQ(get(0x17), 0x16);
	EXPECT_EQ(get(0x10), 0x60);
	EXPECT_EQ(get(0x01) & 0x08, 0x08);
	EXPECT_EQ(wd33c93_get_dma_count(), 36);
	std::vector<uint8_t> data(40, 0xee);
	wd33c93_read_data(40, data.data());
	EXPECT_EQ(std::string(reinterpret_cast<char *>(&data[8]), 8), " SEAGATE");
	EXPECT_EQ(data[36], 0xee);
	EXPECT_EQ(wd33c93_get_dma_count(), 0);
}

TEST_F(WD33C93, ByteTransfersThroughTheDataRegister)
{
	set(0x15, 2);
	set(0x18, 0x06); // select with ATN
	us(1);
	EXPECT_EQ(get(0x17), 0x11);
	us(50);
	EXPECT_EQ(get(0x17), 0x88 + 6);
	// identify message, then the six command bytes
	count(1);
	set(0x19, 0xc0);
	EXPECT_EQ(get(0x17), 0x18 + 2);
	count(6);
	wd33c93_w(0, 0x19);
	for (uint8_t b : { 0x12, 0x00, 0x00, 0x00, 0x24, 0x00 })
		wd33c93_w(1, b);
	EXPECT_EQ(get(0x17), 0x18 + 1);
	EXPECT_EQ(wd33c93_get_dma_count(), 36);
	wd33c93_w(0, 0x19);
	std::string text;
	for (int i = 0; i < 36; i++)
		text.push_back(char(wd33c93_r(1)));
	EXPECT_EQ(text.substr(8, 8), " SEAGATE");
	us(1);
	EXPECT_EQ(get(0x17), 0x1b);
	count(1);
	wd33c93_w(0, 0x19);
	wd33c93_r(1);
	us(1);
	EXPECT_EQ(get(0x17), 0x1f);
	wd33c93_w(0, 0x19);
	wd33c93_r(1);
	us(1);
	EXPECT_EQ(get(0x17), 0x85);
	// without a transfer count a byte is refused
	tm.log.clear();
	set(0x18, 0x00);
	us(1);
	set(0x19, 0x01);
	EXPECT_EQ(log_count("WD33C93: Sending data to device with transfer count = 0!. Ignoring..."), 1u);
}

} // namespace
