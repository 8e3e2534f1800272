// The game-selection menu: the offered games along "rompath", typing, ranking, the
// missing-files message and starting the chosen game.
#include "uitest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "primdump.h"
#include "ui.h"

namespace {

class UiSelectTest : public UiRunTest
{
protected:
	void make_file(const std::string &name, size_t size)
	{
		std::filesystem::path path = std::filesystem::path(dir.file("rompath")) / name;
		std::filesystem::create_directories(path.parent_path());
		std::ofstream(path, std::ios::binary) << std::string(size, '\x5a');
	}
	void make_folder(const std::string &name)
	{
		std::filesystem::create_directories(std::filesystem::path(dir.file("rompath")) / name);
	}
};

TEST_F(UiSelectTest, OffersTheSetsFoundAlongRompath)
{
	make_file("UISELA.zip", 10);       // names are lower-cased and cut at the first dot
	make_folder("uiselb");
	make_folder("uigame.old");
	make_file("readme.txt", 10);
	std::vector<std::string> names;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int) {
		for (const game_driver *const *list = menu_select_game_list(); *list != nullptr; list++)
			names.push_back((*list)->name);
		return false;
	}), 0);
	EXPECT_EQ(names, (std::vector<std::string>{ "uigame", "uisela", "uiselb" }));
}

TEST_F(UiSelectTest, TypedTextRanksGamesAndAMissingSetIsRefused)
{
	make_folder("uigame");
	make_folder("uisela");                  // no ROM file: the audit refuses it
	make_file("uiselb/uiselb.bin", 0x100);
	// forced menu on the running game; type "uis": both sets rank by prefix, in name order
	std::vector<input_item_id> keys = { ITEM_ID_ESC, ITEM_ID_U, ITEM_ID_I, ITEM_ID_S, ITEM_ID_ENTER };
	const game_driver *started = nullptr;
	bool refused = false;
	int base = 0;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (machine->driver != &uigame_driver)
		{
			started = machine->driver;
			return false;
		}
		if (frame == 1)
		{
			menu_force_game_select();
			EXPECT_STREQ(menu_select_game_typed(), "uigame");
			EXPECT_TRUE(menu_is_game_select_forced());
			EXPECT_TRUE(machine_is_paused(machine));
			return true;
		}
		if (play(frame - 1, keys))
			return true;
		if (base == 0)
		{
			base = frame;
			EXPECT_STREQ(menu_select_game_typed(), "uis");
			refused = menu_stack_top() == menu_page_select_game;
			tap(ITEM_ID_SPACE);              // dismisses the message, types nothing
		}
		if (frame == base + 2)
			tap(ITEM_ID_DOWN);
		if (frame == base + 4)
			tap(ITEM_ID_ENTER);
		return frame < base + 40;
	}), 0);
	EXPECT_TRUE(refused);
	EXPECT_EQ(started, &uiselb_driver);
}

TEST_F(UiSelectTest, MenuShowsTheRankedGamesAndTheSelectedOne)
{
	make_folder("uigame");
	make_folder("uisela");
	make_folder("uiselb");
	make_folder("uiclone1");
	std::vector<input_item_id> keys = { ITEM_ID_ESC, ITEM_ID_U, ITEM_ID_I, ITEM_ID_S, ITEM_ID_DOWN };
	std::string picture;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (frame == 1)
		{
			menu_force_game_select();
			return true;
		}
		if (play(frame - 1, keys))
			return true;
		picture = snapshot();
		return false;
	}), 0);
	// "uis" ranks the two sets it begins before the others; the second is selected, with
	// its description, year and status below the menu
	expect_golden_file(std::string(KIVO_SOURCE_DIR) + "/tests/emu/ui/golden/MenuShowsTheRankedGamesAndTheSelectedOne.txt", picture);
}

TEST_F(UiSelectTest, TypedTextHoldsThirtyNineCharacters)
{
	make_folder("uigame");
	std::vector<input_item_id> keys(45, ITEM_ID_A);
	for (size_t index = 1; index < keys.size(); index += 2)
		keys[index] = ITEM_ID_B;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (frame == 1)
		{
			menu_force_game_select();
			tap(ITEM_ID_ESC);
			return true;
		}
		if (frame < 3 || play(frame - 2, keys))
			return true;
		EXPECT_EQ(strlen(menu_select_game_typed()), 39u);
		return false;
	}), 0);
}

TEST_F(UiSelectTest, WithoutGamesAnyKeyLeavesTheForcedMenu)
{
	bool stopped = false;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (frame == 1)
			menu_force_game_select();
		if (frame == 3)
			tap(ITEM_ID_SPACE);
		stopped = machine_event_pending(machine);
		return !stopped && frame < 20;
	}), 0);
	EXPECT_TRUE(stopped);
}

} // namespace
