// Save states of the Car Jamboree and Popper boards, whose video registers its own
// items: in a running machine the board's registers are set through its handlers, the
// state is saved, the registers are changed, the state is loaded and saved again, and
// the two files must be equal byte for byte. This program has its own driver list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "clifront.h"
#include "cpuintrf.h"
#include "driver.h"
#include "fileio.h"
#include "kivo.h"
#include "memory.h"
#include "options.h"
#include "romload.h"
#include "romset.h"
#include "state.h"
#include "tempdir.h"

extern const game_driver carjmbre_driver, popper_driver;

namespace {

std::function<void()> current_check;
const game_driver *current_original;
int frames;
bool checked;

void check_frame(running_machine *machine)
{
	if (++frames == 2)
	{
		cpuintrf_push_context(0);
		current_check();
		cpuintrf_pop_context();
		checked = true;
		schedule_exit(machine);
	}
}

void test_init(running_machine *machine)
{
	add_frame_callback(machine, check_frame);
}

struct test_records
{
	game_driver records[2];
	const game_driver *list[3];
	test_records()
	{
		const game_driver *originals[2] = { &carjmbre_driver, &popper_driver };
		for (int i = 0; i < 2; i++)
		{
			records[i] = *originals[i];
			records[i].driver_init = test_init;
			list[i] = &records[i];
		}
		list[2] = nullptr;
	}
};
test_records test_list;

// The whole machine state as the core's state files hold it: the global items, then
// each CPU's.
bool state_file(const std::string &name, bool saving)
{
	fileio_file *file;
	const uint32_t flags = saving ? (OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS) : OPEN_FLAG_READ;
	if (fileio_open("state_directory", name.c_str(), flags, &file) != FILERR_NONE)
		return false;
	if (saving ? state_save_begin_save(file) : state_save_begin_load(file))
	{
		fileio_close(file);
		return false;
	}
	state_save_tag_push(0);
	saving ? state_save_write_tag() : state_save_read_tag();
	state_save_tag_pop();
	for (int cpunum = 0; cpunum < cpu_gettotalcpu(); cpunum++)
	{
		cpuintrf_push_context(cpunum);
		state_save_tag_push(cpunum + 1);
		saving ? state_save_write_tag() : state_save_read_tag();
		state_save_tag_pop();
		cpuintrf_pop_context();
	}
	saving ? state_save_end_save() : state_save_end_load();
	fileio_close(file);
	return true;
}

} // namespace

const game_driver *const drivers[3] = { test_list.list[0], test_list.list[1], nullptr };

namespace {

struct register_write
{
	uint16_t address;
	uint8_t first, second;   // written before the save, then before the load
};

class OmoriStates : public ::testing::TestWithParam<int>
{
protected:
	temp_dir dir{ "kivo-omoristates" };
	char previous_dir[4096] = "";

	void SetUp() override
	{
		ASSERT_NE(getcwd(previous_dir, sizeof(previous_dir)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
	}
	void TearDown() override { EXPECT_EQ(chdir(previous_dir), 0); }
};

TEST_P(OmoriStates, SavedRegistersLoadAndSaveAgainByteForByte)
{
	current_original = test_list.list[GetParam()];
	const bool popper = strcmp(current_original->name, "popper") == 0;
	// the flip and the background colour, or the flip and the graphics bank
	static const std::vector<register_write> carjmbre_writes = { { 0x8807, 1, 0 }, { 0x8805, 0x12, 0x34 }, { 0x8806, 0x56, 0x78 } };
	static const std::vector<register_write> popper_writes = { { 0xe001, 1, 0 }, { 0xe003, 1, 2 } };
	const std::vector<register_write> &writes = popper ? popper_writes : carjmbre_writes;

	// programs spinning on "jr $"
	rom_region_images images;
	for (uint32_t type : { uint32_t(REGION_CPU1), uint32_t(REGION_CPU2) })
		images[type] = std::vector<uint8_t>{ 0x18, 0xfe };
	ASSERT_TRUE(rom_set_write(current_original, images, dir.file("roms")));

	// the board's own items, by name and element size
	struct item
	{
		const char *name;
		uint8_t size;
		bool found;
	};
	std::vector<item> items = popper ? std::vector<item>{ { "popper_flipscreen", 4, false }, { "popper_gfx_bank", 4, false } }
	                                 : std::vector<item>{ { "carjmbre_flipscreen", 1, false }, { "carjmbre_bgcolor", 2, false } };
	bool saved = false, loaded = false, saved_again = false;
	current_check = [&] {
		const char *key;
		void *data;
		uint8_t size;
		uint32_t count;
		for (int i = 0; state_save_item_at(i, &key, &data, &size, &count); i++)
			for (item &it : items)
				if (strstr(key, "globals") != nullptr && strstr(key, it.name) != nullptr && size == it.size && count == 1)
					it.found = true;
		for (const register_write &w : writes)
			program_write_byte_8(w.address, w.first);
		saved = state_file("first.sta", true);
		for (const register_write &w : writes)
			program_write_byte_8(w.address, w.second);
		loaded = state_file("first.sta", false);
		saved_again = state_file("second.sta", true);
	};
	frames = 0;
	checked = false;
	options *opts = core_options_create(nullptr);
	options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "rompath", dir.file("roms").c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "throttle", 0, OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "sound", 0, OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "state_directory", dir.file("sta").c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "<UNADORNED0>", current_original->name, OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(machine_run(opts), 0);
	options_release(opts);
	ASSERT_TRUE(checked);
	EXPECT_TRUE(saved);
	EXPECT_TRUE(loaded);
	EXPECT_TRUE(saved_again);
	for (const item &it : items)
		EXPECT_TRUE(it.found) << it.name;

	std::vector<uint8_t> first, second;
	ASSERT_TRUE(read_file(dir.file("sta/first.sta"), first));
	ASSERT_TRUE(read_file(dir.file("sta/second.sta"), second));
	EXPECT_GT(first.size(), 0x100u);
	EXPECT_TRUE(first == second);
}

INSTANTIATE_TEST_SUITE_P(Boards, OmoriStates, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &info) { return std::string(test_list.list[info.param]->name); });

} // namespace
