// SCSI device layer and hard disk on a 10-cylinder, 4-head, 17-sector image written
// here: capacity, block reads and writes, fixed answers cut at the host's length,
// ignored oversize commands, unknown commands, a missing image and shared disk indexes.
#include <cstring>
#include <string>
#include <vector>

#include "chd.h"
#include "chiptest.h"
#include "harddisk.h"
#include "machine/scsi.h"

namespace {

constexpr uint32_t SECTORS = 10 * 4 * 17;

uint8_t pattern(uint32_t lba, uint32_t i)
{
	return uint8_t(lba * 7 + i * 13 + (lba >> 8));
}

class ScsiHd : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		const std::string path = dir.file("hd.chd");
		ASSERT_EQ(chd_create(path.c_str(), uint64_t(SECTORS) * 512, 4096, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
		ASSERT_EQ(chd_open(path.c_str(), CHD_OPEN_READWRITE, nullptr, &chd), CHD_ERROR_NONE);
		const char geometry[] = "CYLS:10,HEADS:4,SECS:17,BPS:512";
		ASSERT_EQ(chd_set_metadata(chd, HARD_DISK_METADATA_TAG, 0, geometry, sizeof(geometry)), CHD_ERROR_NONE);
		disk = hard_disk_open(chd);
		ASSERT_NE(disk, nullptr);
		std::vector<uint8_t> sector(512);
		for (uint32_t lba = 0; lba < SECTORS; lba++)
		{
			for (uint32_t i = 0; i < 512; i++)
				sector[i] = pattern(lba, i);
			ASSERT_EQ(hard_disk_write(disk, lba, sector.data()), 1u);
		}
		// no disk is loaded in this machine: the device starts without one, then gets ours
		scsi_alloc_instance(&scsihd_class, &dev, 0);
		ASSERT_NE(dev, nullptr);
		scsi_set_device(dev, disk);
	}
	void TearDown() override
	{
		if (dev != nullptr)
			scsi_delete_instance(dev); // closes the hard disk
		chd_close(chd);
	}

	// Sends a command and executes it; returns the transfer length.
	int exec(std::vector<uint8_t> cdb)
	{
		scsi_set_command(dev, cdb.data(), int(cdb.size()));
		int length = -1;
		const int result = scsi_exec_command(dev, &length);
		EXPECT_EQ(result, length);
		return length;
	}
	int phase()
	{
		int p = -1;
		EXPECT_EQ(scsi_get_phase(dev, &p), p);
		return p;
	}
	// Reads `length` bytes into a buffer with guard bytes behind it.
	std::vector<uint8_t> read(int length, size_t guard = 64)
	{
		std::vector<uint8_t> buffer(size_t(length) + guard, 0xee);
		scsi_read_data(dev, buffer.data(), length);
		return buffer;
	}

	temp_dir dir{ "scsihd" };
	chd_file *chd = nullptr;
	hard_disk_file *disk = nullptr;
	void *dev = nullptr;
};

TEST_F(ScsiHd, ReadCapacityGivesTheLastBlockAndBlockLength)
{
	EXPECT_EQ(exec({ 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 8);
	EXPECT_EQ(phase(), SCSI_PHASE_DATAIN);
	std::vector<uint8_t> data = read(8);
	EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 8), (std::vector<uint8_t>{ 0, 0, 0x02, 0xa7, 0, 0, 0x02, 0x00 }));
	EXPECT_EQ(data[8], 0xee);
}

TEST_F(ScsiHd, ReadCommandsTransferConsecutiveBlocks)
{
	struct Case { std::vector<uint8_t> cdb; uint32_t lba; int blocks; };
	const Case cases[] = {
		{ { 0x08, 0x00, 0x00, 0x00, 0x00, 0x00 }, 0, 256 },               // READ(6), length 0 = 256
		{ { 0x08, 0xe0, 0x01, 0x02, 0x03, 0x00 }, 0x102, 3 },             // top LBA bits are the LUN
		{ { 0x28, 0, 0, 0, 0x02, 0x90, 0, 0, 0x05, 0 }, 0x290, 5 },       // READ(10)
		{ { 0xa8, 0, 0, 0, 0, 0x10, 0, 0, 0, 2, 0, 0 }, 0x10, 2 },        // READ(12)
	};
	for (const Case &c : cases)
	{
		const int length = exec(c.cdb);
		ASSERT_EQ(length, c.blocks * 512);
		EXPECT_EQ(phase(), SCSI_PHASE_DATAIN);
		std::vector<uint8_t> data = read(length);
		for (int b = 0; b < c.blocks; b++)
			for (uint32_t i = 0; i < 512; i += 37)
				ASSERT_EQ(data[size_t(b) * 512 + i], pattern(c.lba + uint32_t(b), i)) << int(c.cdb[0]) << " block " << b;
		EXPECT_EQ(data[size_t(length)], 0xee);
	}
}

TEST_F(ScsiHd, ReadsStopAtTheHostLengthAndZeroFailedBlocks)
{
	// a length shorter than the blocks asked writes no further than the length
	exec({ 0x08, 0, 0, 4, 2, 0 });
	std::vector<uint8_t> data = read(700);
	EXPECT_EQ(data[699], pattern(5, 699 - 512));
	EXPECT_EQ(data[700], 0xee);
	// a block past the image reads as zeros, not as the previous block
	exec({ 0x28, 0, 0, 0, 0x02, 0xa7, 0, 0, 2, 0 });
	tm.log.clear();
	data = read(1024);
	EXPECT_EQ(data[1], pattern(679, 1));
	EXPECT_EQ(std::vector<uint8_t>(data.begin() + 512, data.begin() + 1024), std::vector<uint8_t>(512, 0));
	EXPECT_EQ(log_count("SCSIHD: HD read error!"), 1u);
}

TEST_F(ScsiHd, WriteSixStoresBlocksAndPadsAShortOne)
{
	EXPECT_EQ(exec({ 0x0a, 0, 0, 0x20, 2, 0 }), 1024);
	EXPECT_EQ(phase(), SCSI_PHASE_DATAOUT);
	std::vector<uint8_t> data(600, 0x5a);
	scsi_write_data(dev, data.data(), 600);
	std::vector<uint8_t> sector(512);
	ASSERT_EQ(hard_disk_read(disk, 0x20, sector.data()), 1u);
	EXPECT_EQ(sector, std::vector<uint8_t>(512, 0x5a));
	ASSERT_EQ(hard_disk_read(disk, 0x21, sector.data()), 1u);
	EXPECT_EQ(sector[87], 0x5a);
	EXPECT_EQ(sector[88], 0x00);
	EXPECT_EQ(sector[511], 0x00);
	ASSERT_EQ(hard_disk_read(disk, 0x22, sector.data()), 1u);
	EXPECT_EQ(sector[0], pattern(0x22, 0));
}

TEST_F(ScsiHd, FixedAnswersAreCutAtTheHostLength)
{
	struct Case { std::vector<uint8_t> cdb; int full; size_t at; uint8_t value; };
	const Case cases[] = {
		{ { 0x03, 0, 0, 0, 0, 0 }, 12, 0, 0x80 },                 // REQUEST SENSE
		{ { 0x12, 0, 0, 0, 36, 0 }, 36, 9, 'S' },                 // INQUIRY " SEAGATE"
		{ { 0x1a, 0, 0x30, 0, 40, 0 }, 40, 14, 'A' },             // MODE SENSE page 0x30
	};
	for (const Case &c : cases)
	{
		exec(c.cdb);
		std::vector<uint8_t> whole = read(c.full);
		EXPECT_EQ(whole[c.at], c.value) << int(c.cdb[0]);
		EXPECT_EQ(whole[size_t(c.full)], 0xee) << int(c.cdb[0]);
		for (int length : { 0, 1, 5 })
		{
			std::vector<uint8_t> cut = read(length);
			EXPECT_EQ(cut[size_t(length)], 0xee) << int(c.cdb[0]) << " length " << length;
			EXPECT_TRUE(std::equal(cut.begin(), cut.begin() + length, whole.begin()));
		}
	}
	exec({ 0x12, 0, 0, 0, 36, 0 });
	std::vector<uint8_t> inquiry = read(36);
	EXPECT_EQ(std::string(reinterpret_cast<char *>(&inquiry[8]), 28), std::string(" SEAGATE          ST225N1.0", 28));
	// any other mode page writes nothing
	exec({ 0x1a, 0, 0x08, 0, 40, 0 });
	EXPECT_EQ(read(40), std::vector<uint8_t>(104, 0xee));
}

TEST_F(ScsiHd, CommandBlocksOfMoreThanSixteenBytesAreIgnored)
{
	exec({ 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
	std::vector<uint8_t> big(17, 0x08);
	scsi_set_command(dev, big.data(), 17);
	uint8_t *command = nullptr;
	EXPECT_EQ(scsi_get_command(dev, reinterpret_cast<void **>(&command)), 10);
	EXPECT_EQ(command[0], 0x25);
	EXPECT_EQ(phase(), SCSI_PHASE_DATAIN);
	scsi_set_command(dev, big.data(), -1);
	EXPECT_EQ(scsi_get_command(dev, reinterpret_cast<void **>(&command)), 10);
}

TEST_F(ScsiHd, TestUnitReadyUnknownCommandsAndReset)
{
	EXPECT_EQ(exec({ 0, 0, 0, 0, 0, 0 }), 0);
	EXPECT_EQ(phase(), SCSI_PHASE_STATUS);
	tm.log.clear();
	EXPECT_EQ(exec({ 0x2a, 0, 0, 0, 0, 0, 0, 0, 1, 0 }), 0); // WRITE(10) is not served
	EXPECT_EQ(phase(), SCSI_PHASE_COMMAND);
	EXPECT_EQ(log_count("SCSIDEV unknown command 2a"), 1u);
	EXPECT_EQ(read(16), std::vector<uint8_t>(80, 0xee));
	EXPECT_EQ(log_count("SCSIDEV unknown read 2a"), 1u);
	scsi_reset_device(dev);
	EXPECT_EQ(phase(), SCSI_PHASE_COMMAND);
}

TEST_F(ScsiHd, MissingImageIsLoggedAndMovesNothing)
{
	void *bare = nullptr;
	tm.log.clear();
	scsi_alloc_instance(&scsihd_class, &bare, 1);
	EXPECT_EQ(log_count("SCSIHD: no HD found!"), 1u);
	void *handle = &handle;
	scsi_get_device(bare, &handle);
	EXPECT_EQ(handle, nullptr);
	uint8_t cdb[6] = { 0x08, 0, 0, 0, 1, 0 };
	scsi_set_command(bare, cdb, 6);
	EXPECT_EQ(scsi_exec_command(bare, nullptr), 512);
	std::vector<uint8_t> buffer(512, 0xee);
	scsi_read_data(bare, buffer.data(), 512);
	EXPECT_EQ(buffer, std::vector<uint8_t>(512, 0xee));
	scsi_delete_instance(bare);
}

TEST_F(ScsiHd, TwoDevicesOnOneDiskIndexAreRefusedClearly)
{
	void *second = nullptr;
	EXPECT_FATAL(tm, scsi_alloc_instance(&scsihd_class, &second, 0), "two devices use disk index 0");
	EXPECT_EQ(second, nullptr);
}

TEST_F(ScsiHd, StateItemsAreRegisteredPerDiskIndex)
{
	exec({ 0x08, 0, 0, 9, 1, 0 });
	const std::string path = dir.file("state.sta");
	ASSERT_TRUE(save_state(path));
	exec({ 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
	ASSERT_TRUE(load_state(path));
	uint8_t *command = nullptr;
	EXPECT_EQ(scsi_get_command(dev, reinterpret_cast<void **>(&command)), 6);
	EXPECT_EQ(command[3], 9);
	std::vector<uint8_t> data = read(512);
	EXPECT_EQ(data[0], pattern(9, 0));
}

} // namespace
