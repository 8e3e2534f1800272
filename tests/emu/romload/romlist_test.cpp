// ROM lists: the entry encoding of the building blocks and the walkers over regions,
// files and chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "kivo.h"
#include "romload.h"

namespace {

ROM_START(walk)
	ROM_REGION(0x10000, REGION_CPU1, ROMREGION_ERASEFF)
	ROM_SYSTEM_BIOS(0, "std", "Standard")
	ROM_LOAD("a.bin", 0x0000, 0x1000, "c:00000001#")
	ROM_CONTINUE(0x4000, 0x1000)
	ROM_IGNORE(0x800)
	ROM_RELOAD(0x8000, 0x1000)
	ROM_FILL(0x9000, 0x10, 0xa5)
	ROM_LOAD16_BYTE("b.bin", 0x0001, 0x800, "c:00000002#")
	ROM_REGION16_BE(0x2000, REGION_GFX1, ROMREGION_DISPOSE)
	ROM_COPY(REGION_CPU1, 0x1234, 0x10, 0x20)
	ROM_REGION(0x100, REGION_PROMS, 0)
	ROM_LOAD_NIB_HIGH("c.bin", 0, 0x100, "c:00000003#")
	ROM_LOAD_BIOS(0, "d.bin", 0, 0x100, "c:00000004#")
	DISK_REGION(REGION_DISKS)
	DISK_IMAGE_READONLY("disk", 0, "$ND$")
ROM_END

ROM_START(emptylist)
ROM_END

ROM_START(emptyregion)
	ROM_REGION(0x10, REGION_USER1, 0)
	ROM_REGION(0x10, REGION_USER2, 0)
	ROM_FILL(0, 0x10, 0)
ROM_END

game_driver make_driver(const rom_entry *rom)
{
	return game_driver{ "src/kivo/drivers/walk.c", "0", "walk", "Walk", "1999", "Test", nullptr, nullptr, nullptr, rom, 0 };
}

// Every file of every region with its chunks, as "region:file(chunk offsets)".
std::vector<std::string> walk_all(const game_driver *drv)
{
	std::vector<std::string> result;
	for (const rom_entry *region = romlist_first_region(drv); region != nullptr; region = romlist_next_region(region))
	{
		std::string text = std::to_string(ROMREGION_GETTYPE(region)) + ":";
		for (const rom_entry *file = romlist_first_file(region); file != nullptr; file = romlist_next_file(file))
		{
			text += ROM_GETNAME(file);
			text += "(";
			for (const rom_entry *chunk = romlist_first_chunk(file); chunk != nullptr; chunk = romlist_next_chunk(chunk))
				text += std::to_string(ROM_GETOFFSET(chunk)) + (ROMENTRY_ISIGNORE(chunk) ? "i" : "") + ",";
			text += ")";
		}
		result.push_back(text);
	}
	return result;
}

TEST(RomList, WalkersVisitRegionsFilesAndChunks)
{
	game_driver drv = make_driver(rom_walk);
	EXPECT_EQ(walk_all(&drv), (std::vector<std::string>{
		"129:a.bin(0,16384,0i,)b.bin(1,)",
		"137:",
		"145:c.bin(0,)d.bin(0,)",
		"174:disk(0,)",
	}));
	// a chunk walk starts only at a file
	EXPECT_EQ(romlist_first_chunk(rom_walk), nullptr);

	game_driver none = make_driver(nullptr);
	EXPECT_EQ(romlist_first_region(&none), nullptr);
	game_driver empty = make_driver(rom_emptylist);
	EXPECT_EQ(romlist_first_region(&empty), nullptr);
	game_driver fills = make_driver(rom_emptyregion);
	EXPECT_EQ(walk_all(&fills), (std::vector<std::string>{ "154:", "155:" }));
}

TEST(RomList, BuildingBlocksEncodeTheirFields)
{
	const rom_entry *region = &rom_walk[0];
	EXPECT_TRUE(ROMENTRY_ISREGION(region));
	EXPECT_EQ(ROMREGION_GETLENGTH(region), 0x10000u);
	EXPECT_TRUE(ROMREGION_ISERASE(region));
	EXPECT_EQ(ROMREGION_GETERASEVAL(region), 0xffu);

	const rom_entry *bios = &rom_walk[1];
	EXPECT_TRUE(ROMENTRY_ISSYSTEM_BIOS(bios));
	EXPECT_EQ(ROM_GETBIOSNUMBER(bios), 1u) << "BIOS numbers count from 1";
	EXPECT_STREQ(ROM_GETBIOSNAME(bios), "std");
	EXPECT_STREQ(ROM_GETBIOSDESCRIPTION(bios), "Standard");

	EXPECT_TRUE(ROMENTRY_ISCONTINUE(&rom_walk[3]));
	EXPECT_TRUE(ROM_INHERITSFLAGS(&rom_walk[3]));
	EXPECT_TRUE(ROMENTRY_ISIGNORE(&rom_walk[4]));
	EXPECT_TRUE(ROMENTRY_ISRELOAD(&rom_walk[5]));

	const rom_entry *fill = &rom_walk[6];
	EXPECT_TRUE(ROMENTRY_ISFILL(fill));
	EXPECT_EQ(ROM_GETFILLVALUE(fill), 0xa5);

	const rom_entry *interleaved = &rom_walk[7];
	EXPECT_EQ(ROM_GETGROUPSIZE(interleaved), 1u);
	EXPECT_EQ(ROM_GETSKIPCOUNT(interleaved), 1u);
	EXPECT_EQ(ROM_GETBITWIDTH(interleaved), 8u);

	const rom_entry *gfx = &rom_walk[8];
	EXPECT_EQ(ROMREGION_GETWIDTH(gfx), 16u);
	EXPECT_TRUE(ROMREGION_ISBIGENDIAN(gfx));
	EXPECT_EQ(ROMREGION_GETFLAGS(gfx) & ROMREGION_DISPOSE, ROMREGION_DISPOSE);

	const rom_entry *copy = &rom_walk[9];
	EXPECT_TRUE(ROMENTRY_ISCOPY(copy));
	EXPECT_EQ(ROM_GETCOPYREGION(copy), uint32_t(REGION_CPU1));
	EXPECT_EQ(ROM_GETCOPYOFFSET(copy), 0x1234u);
	EXPECT_EQ(ROM_GETOFFSET(copy), 0x10u);

	const rom_entry *nibble = &rom_walk[11];
	EXPECT_EQ(ROM_GETBITWIDTH(nibble), 4u);
	EXPECT_EQ(ROM_GETBITSHIFT(nibble), 4u);
	EXPECT_EQ(ROM_GETBIOSFLAGS(&rom_walk[12]), 1u);

	const rom_entry *disk = &rom_walk[14];
	EXPECT_TRUE(ROMREGION_ISDISKDATA(&rom_walk[13]));
	EXPECT_TRUE(DISK_ISREADONLY(disk));
	EXPECT_TRUE(ROMENTRY_ISEND(&rom_walk[15]));
}

TEST(RomList, WordSwapAndOptionalFlags)
{
	static const rom_entry list[] = {
		ROM_LOAD16_WORD_SWAP("w.bin", 0, 0x10, "")
		ROM_LOAD32_WORD_SWAP("x.bin", 0, 0x10, "")
		ROM_LOAD_OPTIONAL("o.bin", 0, 0x10, "")
	};
	EXPECT_EQ(ROM_GETGROUPSIZE(&list[0]), 2u);
	EXPECT_TRUE(ROM_ISREVERSED(&list[0]));
	EXPECT_EQ(ROM_GETSKIPCOUNT(&list[0]), 0u);
	EXPECT_EQ(ROM_GETSKIPCOUNT(&list[1]), 2u);
	EXPECT_TRUE(ROM_ISOPTIONAL(&list[2]));
	EXPECT_FALSE(ROM_ISOPTIONAL(&list[0]));
}

} // namespace
