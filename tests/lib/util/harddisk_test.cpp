#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chdtest.h"
#include "harddisk.h"
#include "tempfoldertest.h"

namespace {

class HardDiskTest : public temp_folder_test
{
protected:
	// An image of 4 hunks of 4 sectors of 256 bytes, with its geometry.
	void make_image(const std::string &name, const char *geometry, uint32_t compression = CHD_CODEC_ZLIB)
	{
		ASSERT_EQ(chd_create(path(name).c_str(), 16 * 256, 1024, compression, nullptr), CHD_ERROR_NONE);
		chd_holder h;
		ASSERT_EQ(chd_open(path(name).c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
		ASSERT_EQ(chd_set_metadata(h.chd, HARD_DISK_METADATA_TAG, 0, geometry, uint32_t(strlen(geometry) + 1)), CHD_ERROR_NONE);
	}
};

TEST_F(HardDiskTest, SectorsAreWrittenAndReadBack)
{
	make_image("hd.chd", "CYLS:2,HEADS:2,SECS:4,BPS:256");
	for (int pass = 0; pass < 2; pass++)
	{
		chd_holder h;
		ASSERT_EQ(chd_open(path("hd.chd").c_str(), CHD_OPEN_READWRITE, nullptr, &h.chd), CHD_ERROR_NONE);
		hard_disk_file *disk = hard_disk_open(h.chd);
		ASSERT_NE(disk, nullptr);
		const hard_disk_info *info = hard_disk_get_info(disk);
		EXPECT_EQ(info->cylinders, 2u);
		EXPECT_EQ(info->heads, 2u);
		EXPECT_EQ(info->sectors, 4u);
		EXPECT_EQ(info->sectorbytes, 256u);
		EXPECT_EQ(hard_disk_get_chd(disk), h.chd);

		std::vector<uint8_t> sector(256);
		if (pass == 0)
			for (uint32_t lba = 0; lba < 16; lba += 3)
			{
				std::vector<uint8_t> data = hunk_data(256, lba);
				ASSERT_EQ(hard_disk_write(disk, lba, data.data()), 1u);
			}
		// after reopening, the written sectors are still there
		for (uint32_t lba = 0; lba < 16; lba++)
		{
			ASSERT_EQ(hard_disk_read(disk, lba, sector.data()), 1u);
			EXPECT_EQ(sector, (lba % 3 == 0) ? hunk_data(256, lba) : std::vector<uint8_t>(256, 0)) << lba;
		}
		EXPECT_EQ(hard_disk_read(disk, 16, sector.data()), 0u) << "past the image";
		EXPECT_EQ(hard_disk_write(disk, 16, sector.data()), 0u);
		hard_disk_close(disk);
	}
}

TEST_F(HardDiskTest, GeometryMustBeUsable)
{
	const char *bad[] = {
		"CYLS:2,HEADS:2,SECS:4",             // three numbers
		"CYLS:2,HEADS:2,SECS:4,BPS:0",       // no sector size
		"CYLS:2,HEADS:2,SECS:4,BPS:2048",    // sectors larger than a hunk
	};
	int n = 0;
	for (const char *geometry : bad)
	{
		std::string name = "bad" + std::to_string(n++) + ".chd";
		make_image(name, geometry);
		chd_holder h;
		ASSERT_EQ(chd_open(path(name).c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
		EXPECT_EQ(hard_disk_open(h.chd), nullptr) << geometry;
	}
	ASSERT_EQ(chd_create(path("nometa.chd").c_str(), 1024, 1024, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
	chd_holder h;
	ASSERT_EQ(chd_open(path("nometa.chd").c_str(), CHD_OPEN_READ, nullptr, &h.chd), CHD_ERROR_NONE);
	EXPECT_EQ(hard_disk_open(h.chd), nullptr);
	EXPECT_EQ(hard_disk_open(nullptr), nullptr);
}

TEST_F(HardDiskTest, OldImagesTakeTheirGeometryFromTheHeader)
{
	// version 1: 2 sectors of 512 bytes per hunk, 1 cylinder, 1 head, 4 sectors
	std::vector<uint8_t> f(76, 0);
	memcpy(f.data(), "KComprHD", 8);
	be_put(f, 8, 76, 4);
	be_put(f, 12, 1, 4);
	be_put(f, 24, 2, 4);
	be_put(f, 28, 2, 4);
	be_put(f, 32, 1, 4);
	be_put(f, 36, 1, 4);
	be_put(f, 40, 4, 4);
	const uint64_t data = 76 + 16 + 8;
	be_put(f, 76, data | (uint64_t(1024) << 44), 8);
	be_put(f, 84, (data + 1024) | (uint64_t(1024) << 44), 8);
	end_marker(f, 8);
	std::vector<uint8_t> contents = hunk_data(2048, 3);
	f.insert(f.end(), contents.begin(), contents.end());

	core_file *file = nullptr;
	chd_holder h;
	ASSERT_EQ(open_bytes(path("v1.chd"), f, &h.chd, &file), CHD_ERROR_NONE);
	hard_disk_file *disk = hard_disk_open(h.chd);
	ASSERT_NE(disk, nullptr);
	EXPECT_EQ(hard_disk_get_info(disk)->sectorbytes, 512u);
	EXPECT_EQ(hard_disk_get_info(disk)->sectors, 4u);
	std::vector<uint8_t> sector(512);
	ASSERT_EQ(hard_disk_read(disk, 3, sector.data()), 1u);
	EXPECT_TRUE(std::equal(sector.begin(), sector.end(), contents.begin() + 3 * 512));
	hard_disk_close(disk);
	chd_close(h.chd);
	h.chd = nullptr;
	core_file_close(file);
}

} // namespace
