// Flash chips: identifier reads, Intel program and block erase with the status timer,
// the AMD unlock sequences (chip and sector erase, byte program), the master lock,
// addresses beyond the chip, the NVRAM image and chip numbers out of range.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "machine/intelfsh.h"
#include "nvtest.h"

namespace {

class Flash : public ChipTest
{
protected:
	void amd(uint32_t address, uint32_t data) { intelflash_write(0, address, data); }
	uint8_t *bytes(int chip) { return static_cast<uint8_t *>(intelflash_get_data_pointer(chip)); }
};

TEST_F(Flash, IdentifierReadsByType)
{
	struct id_case { int type; uint32_t maker; uint32_t device; };
	static const id_case cases[] = { { 0, 0x89, 0xaa }, { 1, 0xb0, 0xed }, { 2, 0x04, 0xad }, { 3, 0x89, 0xa2 }, { 4, 0xb0, 0xd0 }, { 5, 0x89, 0xaa } };
	for (const id_case &tc : cases)
	{
		SCOPED_TRACE(tc.type);
		intelflash_init(tc.type, tc.type, nullptr);
		intelflash_write(tc.type, 0, 0x90);
		EXPECT_EQ(intelflash_read(tc.type, 0), tc.maker);
		EXPECT_EQ(intelflash_read(tc.type, 1), tc.device);
		EXPECT_EQ(intelflash_read(tc.type, 2), 0u);
		EXPECT_EQ(intelflash_read(tc.type, 3), 0u) << "master lock clear";
	}
	// the AMD autoselect shows the same identifiers
	tm.stop();
	tm.start_core();
	intelflash_init(0, 2, nullptr);
	amd(0x555, 0xaa); amd(0x2aa, 0x55); amd(0x555, 0x90);
	EXPECT_EQ(intelflash_read(0, 0), 0x04u);
	EXPECT_EQ(intelflash_read(0, 1), 0xadu);
}

TEST_F(Flash, AmdChipEraseFillsAtOnceAndTogglesStatusFor17Seconds)
{
	std::vector<uint8_t> array(0x200000, 0x12);
	intelflash_init(0, 2, array.data());
	tm.log.clear();
	amd(0x555, 0xaa); amd(0x2aa, 0x55); amd(0x555, 0x80);
	amd(0x555, 0xaa); amd(0x2aa, 0x55); amd(0x555, 0x10);
	EXPECT_EQ(array.front(), 0xff);
	EXPECT_EQ(array.back(), 0xff);
	EXPECT_EQ(tm.log, "");

	EXPECT_EQ(intelflash_read(0, 0), 0x4cu);
	EXPECT_EQ(intelflash_read(0, 0), 0x08u);
	amd(0x1234, 0x00);   // ignored while the erase runs
	EXPECT_EQ(array[0x1234], 0xff);
	timer_advance_to(attotime{ 16, ATTOS_PER_SECOND - 1 });
	EXPECT_EQ(intelflash_read(0, 0), 0x4cu);
	timer_advance_to(attotime{ 17, 0 });
	EXPECT_EQ(intelflash_read(0, 0), 0xffu) << "back to the array";
}

TEST_F(Flash, AmdSectorEraseAndByteProgram)
{
	std::vector<uint8_t> array(0x200000, 0x12);
	intelflash_init(0, 2, array.data());
	amd(0x555, 0xaa); amd(0x2aa, 0x55); amd(0x555, 0x80);
	amd(0x555, 0xaa); amd(0x2aa, 0x55); amd(0x34567, 0x30);
	EXPECT_EQ(array[0x2ffff], 0x12);
	EXPECT_EQ(array[0x30000], 0xff);
	EXPECT_EQ(array[0x3ffff], 0xff);
	EXPECT_EQ(array[0x40000], 0x12);
	advance_by(ATTOS_PER_SECOND);

	// the unlock cycles compare the low 16 bits of the address only
	amd(0x10555, 0xaa); amd(0x2aa, 0x55); amd(0x555, 0xa0);
	amd(0x30010, 0x5a);
	EXPECT_EQ(array[0x30010], 0x5a);
	EXPECT_EQ(intelflash_read(0, 0x30010), 0x5au) << "back in read-array mode";

	// 0xAA elsewhere than 0x555 changes nothing and logs nothing
	tm.log.clear();
	amd(0x556, 0xaa);
	amd(0x2aa, 0x55);
	EXPECT_NE(tm.log.find("Unknown flash mode byte 55\n"), std::string::npos);
	EXPECT_EQ(tm.log.find("FM_READAMDID1"), std::string::npos);
}

TEST_F(Flash, IntelProgramAndBlockEraseOnA16BitChip)
{
	intelflash_init(0, 1, nullptr);
	uint16_t *words = static_cast<uint16_t *>(intelflash_get_data_pointer(0));
	for (int i = 0; i < 0x40000; i++)
		words[i] = 0x1234;

	intelflash_write(0, 0x8000, 0x20);
	intelflash_write(0, 0x8000, 0xd0);
	EXPECT_EQ(words[0x7fff], 0x1234);
	EXPECT_EQ(words[0x8000], 0xffff) << "bytes 0x10000-0x1FFFF";
	EXPECT_EQ(words[0xffff], 0xffff);
	EXPECT_EQ(words[0x10000], 0x1234);
	EXPECT_EQ(intelflash_read(0, 0), 0u);
	advance_to(ATTOS_PER_SECOND - 1);
	EXPECT_EQ(intelflash_read(0, 0), 0u);
	advance_to(ATTOS_PER_SECOND);
	EXPECT_EQ(intelflash_read(0, 0), 0x80u);

	// 0x40 then a value: the whole word is stored, status mode reads 0x80
	intelflash_write(0, 0x22, 0x40);
	intelflash_write(0, 0x22, 0xbeef);
	EXPECT_EQ(words[0x22], 0xbeef);
	EXPECT_EQ(intelflash_read(0, 0x22), 0x80u);
	intelflash_write(0, 0, 0xff);
	EXPECT_EQ(intelflash_read(0, 0x22), 0xbeefu);
}

TEST_F(Flash, MasterLockIsStoredAndReported)
{
	intelflash_init(0, 0, nullptr);
	intelflash_write(0, 0, 0x60);
	intelflash_write(0, 0, 0xf1);
	intelflash_write(0, 0, 0x90);
	EXPECT_EQ(intelflash_read(0, 3), 1u);
	intelflash_write(0, 0, 0x60);
	intelflash_write(0, 0, 0xd0);
	intelflash_write(0, 0, 0x90);
	EXPECT_EQ(intelflash_read(0, 3), 0u);
	// the lock does not stop programming
	intelflash_write(0, 0, 0x60);
	intelflash_write(0, 0, 0xf1);
	intelflash_write(0, 7, 0x10);
	intelflash_write(0, 7, 0x42);
	EXPECT_EQ(bytes(0)[7], 0x42);
}

TEST_F(Flash, AddressesBeyondTheChipWrapInsideIt)
{
	std::vector<uint8_t> array(0x100000 + 0x10000, 0x33);   // type 3: 1 MB, then guard bytes
	intelflash_init(0, 3, array.data());
	intelflash_write(0, 0x100005, 0x10);
	intelflash_write(0, 0x100005, 0x77);
	EXPECT_EQ(array[5], 0x77);
	EXPECT_EQ(intelflash_read(0, 0x300005), 0x80u);
	intelflash_write(0, 0, 0xff);
	EXPECT_EQ(intelflash_read(0, 0x300005), 0x77u);
	intelflash_write(0, 0x1f0000, 0x20);
	intelflash_write(0, 0x1f0000, 0xd0);
	EXPECT_EQ(array[0xf0000], 0xff);
	EXPECT_EQ(array[0x100000], 0x33) << "guard after the array untouched";
}

TEST_F(Flash, NvramIsTheRawArrayAndUnknownCommandsAreLogged)
{
	intelflash_init(0, 3, nullptr);
	intelflash_write(0, 1, 0x10);
	intelflash_write(0, 1, 0x00);
	std::vector<uint8_t> expected(0x100000, 0xff);
	expected[1] = 0x00;
	EXPECT_EQ(nv_save([](fileio_file *f) { intelflash_nvram(nullptr, 0, f, 1); }), expected);

	nv_load({ 1, 2, 3 }, [](fileio_file *f) { intelflash_nvram(nullptr, 0, f, 0); });
	EXPECT_EQ(bytes(0)[0], 1);
	EXPECT_EQ(bytes(0)[2], 3);
	EXPECT_EQ(bytes(0)[3], 0xff) << "a short file leaves the rest";

	intelflash_write(0, 0, 0x33);
	intelflash_write(0, 0, 0x20);
	intelflash_write(0, 0, 0x21);
	EXPECT_NE(tm.log.find("Unknown flash mode byte 33\n"), std::string::npos);
	EXPECT_NE(tm.log.find("unexpected 21 in FM_CLEARPART1\n"), std::string::npos);

	intelflash_init(56, 0, nullptr);
	EXPECT_EQ(intelflash_read(-1, 0), 0u);
	intelflash_write(60, 0, 0);
	EXPECT_EQ(intelflash_get_data_pointer(56), nullptr);
	for (const char *text : { "intelflash_init: invalid chip 56\n", "intelflash_read: invalid chip -1\n", "intelflash_write: invalid chip 60\n" })
		EXPECT_NE(tm.log.find(text), std::string::npos) << text;
}

TEST_F(Flash, SaveStateKeepsTheArrayModeAndEraseTimer)
{
	temp_dir dir("flash");
	std::vector<uint8_t> array(0x200000, 0x12);
	intelflash_init(0, 0, array.data());
	intelflash_write(0, 0x20000, 0x20);
	intelflash_write(0, 0x20000, 0xd0);
	advance_to(ATTOS_PER_SECOND / 2);
	ASSERT_TRUE(save_state(dir.file("flash.sta")));

	advance_to(ATTOS_PER_SECOND);
	EXPECT_EQ(intelflash_read(0, 0), 0x80u);
	intelflash_write(0, 0, 0xff);
	array[0x20000] = 0x00;

	ASSERT_TRUE(load_state(dir.file("flash.sta")));
	EXPECT_EQ(array[0x20000], 0xff);
	EXPECT_EQ(intelflash_read(0, 0), 0u) << "status mode, erase still running";
	advance_to(now_attos() + ATTOS_PER_SECOND / 2);
	EXPECT_EQ(intelflash_read(0, 0), 0x80u);
}

} // namespace
