// Save states: registration keys and their order, pre-save and post-load functions,
// the ".sta" file (header, signature, blocks in key order), save/load round trips of a
// running machine, byte-order swapping and the refusal of files that do not fit.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cpuexec.h"
#include "bitmap.h"
#include "cpuintrf.h"
#include "fileio.h"
#include "restrack.h"
#include "state.h"
#include "tempdir.h"
#include "testcpu.h"
#include "testmachine.h"
#include "timer.h"

namespace {

std::vector<std::string> keys_with_prefix(const std::string &prefix)
{
	std::vector<std::string> result;
	const char *key;
	for (int index = 0; state_save_item_at(index, &key, nullptr, nullptr, nullptr); index++)
		if (strncmp(key, prefix.c_str(), prefix.size()) == 0)
			result.push_back(key);
	return result;
}

fileio_file *open_file(const std::string &path, uint32_t flags)
{
	fileio_file *file = nullptr;
	EXPECT_EQ(fileio_open(nullptr, path.c_str(), flags, &file), FILERR_NONE) << path;
	return file;
}

// The run function's save and load sequences: the global tag, then each CPU's with
// the CPU active. 0 on success, 1 when refused.
int save_state(const std::string &path)
{
	fileio_file *file = open_file(path, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE);
	if (file == nullptr)
		return 1;
	if (state_save_begin_save(file) != 0)
	{
		fileio_close(file);
		return 1;
	}
	state_save_tag_push(0);
	state_save_write_tag();
	state_save_tag_pop();
	for (int cpunum = 0; cpunum < cpu_gettotalcpu(); cpunum++)
	{
		cpuintrf_push_context(cpunum);
		activecpu_reset_banking();
		state_save_tag_push(cpunum + 1);
		state_save_write_tag();
		state_save_tag_pop();
		cpuintrf_pop_context();
	}
	state_save_end_save();
	fileio_close(file);
	return 0;
}

int load_state(const std::string &path)
{
	fileio_file *file = open_file(path, OPEN_FLAG_READ);
	if (file == nullptr)
		return 1;
	if (state_save_begin_load(file) != 0)
	{
		fileio_close(file);
		return 1;
	}
	state_save_tag_push(0);
	state_save_read_tag();
	state_save_tag_pop();
	for (int cpunum = 0; cpunum < cpu_gettotalcpu(); cpunum++)
	{
		cpuintrf_push_context(cpunum);
		activecpu_reset_banking();
		state_save_tag_push(cpunum + 1);
		state_save_read_tag();
		state_save_tag_pop();
		activecpu_reset_banking();
		cpuintrf_pop_context();
	}
	state_save_end_load();
	fileio_close(file);
	return 0;
}

std::vector<uint8_t> file_bytes(const std::string &path)
{
	std::vector<uint8_t> data;
	EXPECT_TRUE(read_file(path, data)) << path;
	return data;
}

// The signature as the file format defines it, from the registrations.
uint32_t expected_signature()
{
	uLong crc = crc32(0L, Z_NULL, 0);
	const char *key;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, nullptr, &size, &count); index++)
	{
		crc = crc32(crc, reinterpret_cast<const Bytef *>(key), uInt(strlen(key)));
		const uint8_t tail[8] = { uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24), size, 0, 0, 0 };
		crc = crc32(crc, tail, 8);
	}
	return uint32_t(crc);
}

uint32_t le32(const std::vector<uint8_t> &data, size_t offset)
{
	return uint32_t(data[offset]) | (uint32_t(data[offset + 1]) << 8) | (uint32_t(data[offset + 2]) << 16) | (uint32_t(data[offset + 3]) << 24);
}

std::string error_text;

void capture_error(const char *format, ...)
{
	char buffer[512];
	va_list args;
	va_start(args, format);
	vsnprintf(buffer, sizeof(buffer), format, args);
	va_end(args);
	error_text = buffer;
}

// Items of every element size.
struct sample_items
{
	uint8_t bytes[3];
	uint16_t words[2];
	uint32_t dword;
	uint64_t qwords[2];

	void fill(uint64_t seed)
	{
		for (int i = 0; i < 3; i++)
			bytes[i] = uint8_t(seed + i);
		for (int i = 0; i < 2; i++)
			words[i] = uint16_t(0x1234 * (seed + i + 1));
		dword = uint32_t(0x01020304u * (seed + 1));
		for (int i = 0; i < 2; i++)
			qwords[i] = 0x0102030405060708ull * (seed + i + 1);
	}

	void register_all()
	{
		state_save_register_item_array("sample", 0, bytes);
		state_save_register_item_array("sample", 0, words);
		state_save_register_item("sample", 0, dword);
		state_save_register_item_array("sample", 0, qwords);
	}

	bool operator==(const sample_items &other) const { return memcmp(this, &other, sizeof(*this)) == 0; }
};

class StateTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(dir.valid());
		tm.start_core();   // registration open, the timer system registered
	}

	temp_dir dir{ "state" };
	test_machine tm;
};

/***************************************************************************
    REGISTRATION
***************************************************************************/

TEST_F(StateTest, KeysCarryTagModuleInstanceAndItemInByteOrder)
{
	int value = 0;
	state_save_register_memory("cpu", 0, "a", &value, 4, 1);
	state_save_tag_push(1);
	state_save_register_memory("cpu", 0, "a", &value, 4, 1);
	EXPECT_EQ(state_save_tag_item_count(), 1);
	state_save_tag_pop();
	EXPECT_EQ(keys_with_prefix("0/cpu/"), (std::vector<std::string>{ "0/cpu/0/a" }));
	EXPECT_EQ(keys_with_prefix("1/"), (std::vector<std::string>{ "1/cpu/0/a" }));

	EXPECT_FATAL(tm, state_save_register_memory("cpu", 0, "a", &value, 4, 1), "Duplicate save state registration entry (0, 0/cpu/0/a)");

	for (uint32_t instance : { 2u, 16u, 10u })
		state_save_register_memory("x", instance, "y", &value, 4, 1);
	EXPECT_EQ(keys_with_prefix("0/x/"), (std::vector<std::string>{ "0/x/10/y", "0/x/2/y", "0/x/A/y" }));
}

TEST_F(StateTest, TagStackHoldsThreeTags)
{
	for (int tag = 1; tag <= 3; tag++)
		state_save_tag_push(tag);
	EXPECT_FATAL(tm, state_save_tag_push(4), "state_save tag stack overflow");
	for (int tag = 1; tag <= 3; tag++)
		state_save_tag_pop();
	EXPECT_FATAL(tm, state_save_tag_pop(), "state_save tag stack underflow");
}

std::vector<std::string> calls;

void presave_a() { calls.push_back("pre a"); }
void presave_int(int param) { calls.push_back("pre int " + std::to_string(param)); }
void presave_ptr(void *param) { calls.push_back(std::string("pre ptr ") + static_cast<const char *>(param)); }
void postload_a() { calls.push_back("post a"); }
void postload_int(int param) { calls.push_back("post int " + std::to_string(param)); }

TEST_F(StateTest, FunctionsRunByTagInRegistrationOrder)
{
	calls.clear();
	static char text[] = "text";
	state_save_register_presave_int(presave_int, 5);
	state_save_register_presave(presave_a);
	state_save_register_presave_int(presave_int, 6);
	state_save_register_presave_ptr(presave_ptr, text);
	state_save_register_postload_int(postload_int, 7);
	state_save_register_postload(postload_a);
	state_save_tag_push(1);
	state_save_register_presave_int(presave_int, 99);
	state_save_register_postload(postload_a);   // the same function under another tag
	state_save_tag_pop();

	ASSERT_EQ(save_state(dir.file("functions.sta")), 0);
	EXPECT_EQ(calls, (std::vector<std::string>{ "pre int 5", "pre a", "pre int 6", "pre ptr text" }));
	calls.clear();
	ASSERT_EQ(load_state(dir.file("functions.sta")), 0);
	EXPECT_EQ(calls, (std::vector<std::string>{ "post int 7", "post a" }));

	EXPECT_FATAL(tm, state_save_register_presave_int(presave_int, 5), "Duplicate save state function (0, 5, ");
	EXPECT_FATAL(tm, state_save_register_postload(postload_a), "Duplicate save state function (0, 0x");
	EXPECT_FATAL(tm, state_save_register_presave_ptr(presave_ptr, text), "Duplicate save state function (0, ");
}

TEST_F(StateTest, LateRegistrationsMakeTheGameUnsavableUntilTheyAreGone)
{
	restrack_begin();
	int value = 0;
	state_save_register_memory("early", 0, "value", &value, 4, 1);
	state_save_set_registration(0);

	state_save_register_memory("late", 0, "value", &value, 4, 1);
	EXPECT_NE(tm.log.find("Attempt to register save state entry after state registration is closed! module late name value\n"), std::string::npos);
	EXPECT_TRUE(keys_with_prefix("0/late/").empty());
	state_save_register_presave(presave_a);
	EXPECT_NE(tm.log.find("Attempt to register callback function after state registration is closed!"), std::string::npos);
	EXPECT_FATAL(tm, state_save_register_postload_int(postload_int, 1), "Attempt to register callback function after state registration is closed!");
	EXPECT_EQ(save_state(dir.file("late.sta")), 1);

	// once every registration of the run is gone, saving works again
	restrack_end_all();
	tm.priv.logerror_callbacks = nullptr;   // its node went with the level
	restrack_begin();
	EXPECT_EQ(save_state(dir.file("late.sta")), 0);
	state_save_set_registration(1);
}

TEST_F(StateTest, BitmapIsRegisteredUpToItsLastPixel)
{
	// side slop and none below: the rows' spacing would run past the last row's end
	bitmap *bm = bitmap_alloc_slop(10, 4, 3, 0, BITMAP_FORMAT_INDEXED16);
	ASSERT_NE(bm, nullptr);
	state_save_register_bitmap("video", 0, "screen", bm);

	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	bool found = false;
	for (int index = 0; state_save_item_at(index, &key, &data, &size, &count); index++)
		if (strcmp(key, "0/video/0/screen") == 0)
		{
			found = true;
			EXPECT_EQ(data, bm->base);
			EXPECT_EQ(size, 2);
			EXPECT_EQ(count, uint32_t(bm->rowpixels * 3 + 10));
		}
	EXPECT_TRUE(found);

	for (int y = 0; y < 4; y++)
		for (int x = 0; x < 10; x++)
			*BITMAP_ADDR16(bm, y, x) = uint16_t(y * 100 + x);
	ASSERT_EQ(save_state(dir.file("bitmap.sta")), 0);
	for (int y = 0; y < 4; y++)
		for (int x = 0; x < 10; x++)
			*BITMAP_ADDR16(bm, y, x) = 0;
	ASSERT_EQ(load_state(dir.file("bitmap.sta")), 0);
	EXPECT_EQ(*BITMAP_ADDR16(bm, 3, 9), 309);
	EXPECT_EQ(*BITMAP_ADDR16(bm, 1, 2), 102);

	restrack_end_all();   // the registration goes before the bitmap it points into
	tm.priv.logerror_callbacks = nullptr;
	bitmap_free(bm);
	restrack_begin();
}

/***************************************************************************
    THE FILE
***************************************************************************/

TEST(StateFile, EmptyRegistrationWritesTheHeaderOnly)
{
	temp_dir dir("state");
	test_machine tm;
	current_machine = &tm.machine;
	restrack_init();
	restrack_begin();
	cpuintrf_startup(&tm.machine);
	state_save_startup(&tm.machine);
	ASSERT_EQ(save_state(dir.file("empty.sta")), 0);
	restrack_end_all();
	current_machine = nullptr;

	std::vector<uint8_t> data = file_bytes(dir.file("empty.sta"));
	const uint8_t expected[24] = { 'K', 'I', 'V', 'O', 'S', 'A', 'V', 'E', 1, 0,
	                               't', 'e', 's', 't', 'g', 'a', 'm', 'e', 0, 0, 0, 0, 0, 0 };
	EXPECT_EQ(data, std::vector<uint8_t>(expected, expected + 24));
}

TEST_F(StateTest, FileHoldsHeaderSignatureAndBlocksInKeyOrder)
{
	sample_items items;
	items.fill(1);
	items.register_all();
	ASSERT_EQ(save_state(dir.file("layout.sta")), 0);

	std::vector<uint8_t> data = file_bytes(dir.file("layout.sta"));
	std::vector<uint8_t> expected(data.begin(), data.begin() + 24);
	const char *key;
	void *pointer;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, &pointer, &size, &count); index++)
	{
		const uint8_t *bytes = static_cast<const uint8_t *>(pointer);
		expected.insert(expected.end(), bytes, bytes + size * count);
	}
	EXPECT_EQ(data, expected);
	EXPECT_EQ(memcmp(data.data(), "KIVOSAVE", 8), 0);
	EXPECT_EQ(data[8], 1);
	EXPECT_EQ(data[9], 0);   // this host stores the least significant byte first
	EXPECT_STREQ(reinterpret_cast<const char *>(&data[10]), "testgame");
	EXPECT_EQ(le32(data, 20), expected_signature());
	EXPECT_NE(le32(data, 20), 0u);
}

TEST_F(StateTest, SaveLoadSaveIsIdenticalAndRestoresValues)
{
	calls.clear();
	sample_items items;
	items.fill(1);
	items.register_all();
	state_save_register_postload(postload_a);
	sample_items saved = items;

	ASSERT_EQ(save_state(dir.file("a.sta")), 0);
	items.fill(7);
	ASSERT_EQ(load_state(dir.file("a.sta")), 0);
	EXPECT_TRUE(items == saved);
	EXPECT_EQ(calls, (std::vector<std::string>{ "post a" }));
	ASSERT_EQ(save_state(dir.file("b.sta")), 0);
	EXPECT_EQ(file_bytes(dir.file("a.sta")), file_bytes(dir.file("b.sta")));
}

TEST_F(StateTest, FileOfTheOtherByteOrderIsSwappedOnLoad)
{
	sample_items items;
	items.fill(3);
	items.register_all();
	sample_items saved = items;
	ASSERT_EQ(save_state(dir.file("native.sta")), 0);

	// the same state as a host of the other byte order writes it
	std::vector<uint8_t> data = file_bytes(dir.file("native.sta"));
	data[9] = STATE_FLAG_BIG_ENDIAN;
	const char *key;
	uint8_t size;
	uint32_t count;
	size_t offset = STATE_HEADER_SIZE;
	for (int index = 0; state_save_item_at(index, &key, nullptr, &size, &count); index++)
		for (uint32_t element = 0; element < count; element++, offset += size)
			if (size > 1)
				std::reverse(data.begin() + long(offset), data.begin() + long(offset + size));
	ASSERT_TRUE(write_file(dir.file("swapped.sta"), data));

	items.fill(9);
	ASSERT_EQ(load_state(dir.file("swapped.sta")), 0);
	EXPECT_TRUE(items == saved);
}

TEST_F(StateTest, FilesThatDoNotFitAreRefusedBeforeAnythingChanges)
{
	calls.clear();
	sample_items items;
	items.fill(1);
	items.register_all();
	state_save_register_postload(postload_a);
	ASSERT_EQ(save_state(dir.file("good.sta")), 0);
	const std::vector<uint8_t> good = file_bytes(dir.file("good.sta"));
	uint32_t signature = le32(good, 20);

	struct
	{
		const char *name;
		std::function<void(std::vector<uint8_t> &)> damage;
		const char *message;
	} cases[] = {
		{ "magic", [](std::vector<uint8_t> &d) { d[0] = 'X'; }, "Error: This is not a KIVO save file" },
		{ "version", [](std::vector<uint8_t> &d) { d[8] = 2; }, "Error: Wrong version in save file (2, 1 expected)" },
		{ "signature", [](std::vector<uint8_t> &d) { d[20] ^= 0xff; }, nullptr },
		{ "header cut", [](std::vector<uint8_t> &d) { d.resize(23); }, nullptr },
		{ "data cut", [](std::vector<uint8_t> &d) { d.pop_back(); }, nullptr },
		{ "empty", [](std::vector<uint8_t> &d) { d.clear(); }, nullptr },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<uint8_t> data = good;
		c.damage(data);
		std::string path = dir.file(std::string(c.name) + ".sta");
		ASSERT_TRUE(write_file(path, data));

		items.fill(5);
		sample_items before = items;
		calls.clear();
		EXPECT_EQ(load_state(path), 1);
		EXPECT_TRUE(items == before);
		EXPECT_TRUE(calls.empty());

		if (c.message != nullptr)
		{
			error_text.clear();
			EXPECT_EQ(state_save_validate_header(data.data(), nullptr, signature, capture_error, "Error: "), -1);
			EXPECT_EQ(error_text, c.message);
		}
	}

	// a file longer than its blocks still loads
	std::vector<uint8_t> longer = good;
	longer.push_back(0xaa);
	ASSERT_TRUE(write_file(dir.file("longer.sta"), longer));
	items.fill(5);
	EXPECT_EQ(load_state(dir.file("longer.sta")), 0);
	items.fill(1);
	EXPECT_EQ(load_state(dir.file("good.sta")), 0);
}

// Items of every kind of limit, and a check of one value against another.
struct limited_items
{
	int8_t s8 = -3;
	uint16_t u16 = 500;
	int32_t s32[3] = { 1, 2, 3 };
	float f = 0.5f;
	int64_t s64 = 7;
	uint64_t u64 = 5;

	void register_all()
	{
		state_save_register_item("limited", 0, s8);
		state_save_register_item("limited", 0, u16);
		state_save_register_item_array("limited", 0, s32);
		state_save_register_item("limited", 0, f);
		state_save_register_item("limited", 0, s64);
		state_save_register_item("limited", 0, u64);
		state_save_register_limits(&s8, int8_t(-4), int8_t(4));
		state_save_register_limits(&u16, uint16_t(0), uint16_t(1000));
		state_save_register_limits(s32, 0, 10);
		state_save_register_limits(&f, 0.0f, 1.0f);
		state_save_register_limits(&u64, uint64_t(0), uint64_t(9));
		state_save_register_check(check, this);
	}

	// the file's s64 must not exceed its s32[0] times 10
	static const char *check(void *param)
	{
		limited_items *items = static_cast<limited_items *>(param);
		calls.push_back("check");
		if (state_save_loaded(&items->s64) > 10 * int64_t(state_save_loaded(items->s32, 0)))
			return "s64 is too large";
		return nullptr;
	}
};

TEST_F(StateTest, LimitsAndChecksSeeTheFileValuesBeforeAnythingChanges)
{
	limited_items items;
	items.register_all();
	state_save_register_postload(postload_a);

	struct
	{
		const char *name;
		std::function<void(limited_items &)> change;
		const char *message;   // null: loads
	} cases[] = {
		{ "all within", [](limited_items &) {}, nullptr },
		{ "signed byte at its limits", [](limited_items &i) { i.s8 = -4; }, nullptr },
		{ "signed byte below", [](limited_items &i) { i.s8 = -5; }, "0/limited/0/s8[0]" },
		{ "word above", [](limited_items &i) { i.u16 = 1001; }, "0/limited/0/u16[0]" },
		{ "last element above", [](limited_items &i) { i.s32[2] = 11; }, "0/limited/0/s32[2]" },
		{ "element below", [](limited_items &i) { i.s32[1] = -1; }, "0/limited/0/s32[1]" },
		{ "float NaN", [](limited_items &i) { i.f = std::nanf(""); }, "0/limited/0/f[0]" },
		{ "float at its limit", [](limited_items &i) { i.f = 1.0f; }, nullptr },
		{ "unsigned 64 bits past the signed range", [](limited_items &i) { i.u64 = 0x8000000000000000ull; }, "0/limited/0/u64[0]" },
		{ "check refuses", [](limited_items &i) { i.s64 = 11; }, "does not fit this machine: s64 is too large" },
		{ "check sees the other value", [](limited_items &i) { i.s64 = 30; i.s32[0] = 3; }, nullptr },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		limited_items wanted;
		c.change(wanted);
		items = wanted;
		ASSERT_EQ(save_state(dir.file("limited.sta")), 0);

		// the same state as a host of the other byte order writes it: the limits see
		// the values swapped back
		std::vector<uint8_t> data = file_bytes(dir.file("limited.sta"));
		data[9] = STATE_FLAG_BIG_ENDIAN;
		const char *key;
		uint8_t size;
		uint32_t count;
		size_t offset = STATE_HEADER_SIZE;
		for (int index = 0; state_save_item_at(index, &key, nullptr, &size, &count); index++)
			for (uint32_t element = 0; element < count; element++, offset += size)
				std::reverse(data.begin() + long(offset), data.begin() + long(offset + size));
		ASSERT_TRUE(write_file(dir.file("swapped.sta"), data));

		for (const char *file : { "limited.sta", "swapped.sta" })
		{
			items = limited_items();
			calls.clear();
			tm.log.clear();
			if (c.message == nullptr)
			{
				EXPECT_EQ(load_state(dir.file(file)), 0) << file << tm.log;
				EXPECT_EQ(items.s8, wanted.s8);
				EXPECT_EQ(items.s64, wanted.s64);
				EXPECT_EQ(calls, (std::vector<std::string>{ "check", "post a" }));
			}
			else
			{
				EXPECT_EQ(load_state(dir.file(file)), 1) << file;
				EXPECT_NE(tm.log.find(c.message), std::string::npos) << file << ": " << tm.log;
				EXPECT_EQ(items.s8, -3);
				EXPECT_EQ(items.s64, 7);
				EXPECT_TRUE(std::find(calls.begin(), calls.end(), "post a") == calls.end());
			}
		}
	}
}

TEST_F(StateTest, AddingAnItemChangesTheSignatureAndOldFilesAreRefused)
{
	sample_items items;
	items.fill(1);
	items.register_all();
	ASSERT_EQ(save_state(dir.file("old.sta")), 0);
	uint32_t old_signature = le32(file_bytes(dir.file("old.sta")), 20);

	uint16_t extra = 0;
	state_save_register_item("driver", 0, extra);
	uint32_t new_signature = expected_signature();
	EXPECT_NE(new_signature, old_signature);
	items.fill(4);
	EXPECT_EQ(load_state(dir.file("old.sta")), 1);

	fileio_file *file = open_file(dir.file("old.sta"), OPEN_FLAG_READ);
	error_text.clear();
	EXPECT_EQ(state_save_probe_file(file, nullptr, 1, capture_error), -1);
	char expected[128];
	snprintf(expected, sizeof(expected), "Incompatible save file (signature %08x, expected %08x)", old_signature, new_signature);
	EXPECT_EQ(error_text, expected);
	fileio_close(file);
}

TEST_F(StateTest, ProbeChecksTheGameNameAndTheHeaderLength)
{
	ASSERT_EQ(save_state(dir.file("named.sta")), 0);
	fileio_file *file = open_file(dir.file("named.sta"), OPEN_FLAG_READ);
	EXPECT_EQ(state_save_probe_file(file, "testgame", 1, capture_error), 0);
	error_text.clear();
	EXPECT_EQ(state_save_probe_file(file, "othergame", 0, capture_error), -1);
	EXPECT_EQ(error_text, "'othergame' is not a valid savestate file for game 'testgame'.");
	fileio_close(file);

	const uint8_t stub[10] = { 'K', 'I', 'V', 'O' };
	ASSERT_TRUE(write_file(dir.file("stub.sta"), stub, sizeof(stub)));
	file = open_file(dir.file("stub.sta"), OPEN_FLAG_READ);
	error_text.clear();
	EXPECT_EQ(state_save_probe_file(file, nullptr, 0, capture_error), -1);
	EXPECT_EQ(error_text, "Could not read KIVO save file header");
	fileio_close(file);

	// a header whose name fills all ten bytes is read no further than them
	std::vector<uint8_t> header = file_bytes(dir.file("named.sta"));
	memcpy(&header[10], "ABCDEFGHIJ", 10);
	error_text.clear();
	EXPECT_EQ(state_save_validate_header(header.data(), "x", 0, capture_error, ""), -1);
	EXPECT_EQ(error_text, "'x' is not a valid savestate file for game 'ABCDEFGHIJ'.");
}

/***************************************************************************
    A RUNNING MACHINE
***************************************************************************/

uint16_t reset_item;
void register_on_reset(running_machine *)
{
	state_save_register_item("driver", 0, reset_item);
}

TEST(StateMachine, RegistrationOfAResetCallbackExistsOnceAfterEveryReset)
{
	test_machine tm;
	tm.config.machine_reset = register_on_reset;
	tm.start();
	for (int reset = 0; reset < 3; reset++)
	{
		EXPECT_EQ(keys_with_prefix("0/driver/"), (std::vector<std::string>{ "0/driver/0/reset_item" }));
		schedule_soft_reset(&tm.machine);
		cpu_run_timeslice();
	}
	EXPECT_EQ(tm.soft_resets(), 4);
}

void nothing(running_machine *, void *, int32_t) {}

TEST(StateMachine, RunningMachineRoundTrip)
{
	static const uint8_t program[] = { TOP_INC, TOP_JMP, 0, 0 };
	static const testcpu_config config = { program, sizeof(program), nullptr };
	temp_dir dir("state");
	test_machine tm;
	tm.add_cpu(TESTCPU, 1000000, &config);
	tm.add_cpu(TESTCPU, 4000000, &config);
	tm.add_cpu(TESTCPU_OTHER, 2000000, &config);
	tm.start();
	// a timer made while registration is open, as during the initialisation
	state_save_set_registration(1);
	timer *tick = timer_alloc(nothing, nullptr, __FILE__, __LINE__, "nothing");
	state_save_set_registration(0);
	timer_adjust(tick, test_time(0, 3 * TEST_ATTOS_PER_MS), 0, test_time(0, 3 * TEST_ATTOS_PER_MS));
	// saving waits for temporary timers (such as the first vertical blank's) to fire
	tm.run_until(test_time(0, 20 * TEST_ATTOS_PER_MS));
	ASSERT_EQ(timer_count_anonymous(), 0);

	attotime saved_time = timer_get_time();
	attotime saved_local = cpunum_get_localtime(1);
	int64_t saved_a[3];
	for (int cpunum = 0; cpunum < 3; cpunum++)
		saved_a[cpunum] = cpunum_get_info_int(cpunum, CPUINFO_INT_REGISTER + TESTCPU_A);
	attotime saved_fire = timer_firetime(tick);
	ASSERT_EQ(save_state(dir.file("run1.sta")), 0);

	// move everything on, and leave a temporary timer pending
	tm.run_until(test_time(0, 27 * TEST_ATTOS_PER_MS));
	timer_adjust(tick, test_time(1, 0), 0, ATTOTIME_ZERO);
	timer_set_oneshot(test_time(0, TEST_ATTOS_PER_MS), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");
	cpunum_set_info_int(0, CPUINFO_INT_REGISTER + TESTCPU_A, 200);

	ASSERT_EQ(load_state(dir.file("run1.sta")), 0);
	EXPECT_EQ(attotime_compare(timer_get_time(), saved_time), 0);
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(1), saved_local), 0);
	for (int cpunum = 0; cpunum < 3; cpunum++)
		EXPECT_EQ(cpunum_get_info_int(cpunum, CPUINFO_INT_REGISTER + TESTCPU_A), saved_a[cpunum]) << cpunum;
	EXPECT_EQ(attotime_compare(timer_firetime(tick), saved_fire), 0);
	EXPECT_EQ(timer_count_anonymous(), 0);
	// the restored timers are in order again: the next slice ends at the tick's expiry
	cpu_run_timeslice();
	EXPECT_EQ(attotime_compare(timer_get_time(), saved_fire), 0);

	ASSERT_EQ(load_state(dir.file("run1.sta")), 0);
	ASSERT_EQ(save_state(dir.file("run2.sta")), 0);
	EXPECT_EQ(file_bytes(dir.file("run1.sta")), file_bytes(dir.file("run2.sta")));
}

} // namespace
