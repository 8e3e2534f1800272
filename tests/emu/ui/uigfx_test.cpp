// The graphics viewer's pages on the graphics game's known colours, tiles and tilemap:
// their primitives and a checksum of their picture.
#include "uitest.h"

#include <string>
#include <vector>

#include "primdump.h"
#include "render.h"
#include "ui.h"

namespace {

class UiGfxTest : public UiRunTest
{
};

TEST_F(UiGfxTest, PagesShowThePaletteTilesAndTilemap)
{
	// palette page, zoomed in; graphics page; tilemap page, scrolled left; leave
	const std::vector<input_item_id> keys = { ITEM_ID_F4, ITEM_ID_EQUALS, ITEM_ID_ENTER, ITEM_ID_ENTER, ITEM_ID_LEFT, ITEM_ID_ESC };
	std::string pages;
	bool paused_in_viewer = false, paused_after = true;
	EXPECT_EQ(run(&uigfx_driver, [&](running_machine *machine, int frame) {
		// each key shows its effect from the second frame after it (the frame that reads
		// it draws first): frames 3, 5, ... 11, before the next key
		if (frame >= 3 && frame % 2 == 1 && frame <= 11)
			pages += snapshot();
		if (frame == 3)
			paused_in_viewer = machine_is_paused(machine) && ui_current_handler() == gfxview_handler;
		if (play(frame, keys))
			return true;
		paused_after = machine_is_paused(machine);
		EXPECT_EQ(ui_current_handler(), ui_handler_game);
		return false;
	}), 0);
	EXPECT_TRUE(paused_in_viewer);
	EXPECT_FALSE(paused_after);
	expect_golden_file(std::string(KIVO_SOURCE_DIR) + "/tests/emu/ui/golden/PagesShowThePaletteTilesAndTilemap.txt", pages);
}

TEST_F(UiGfxTest, MachineWithNothingToShowLeavesAtOnce)
{
	bool left = false;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (frame == 1)
			tap(ITEM_ID_F4);
		if (frame == 3)
		{
			left = ui_current_handler() == ui_handler_game && !machine_is_paused(machine);
			return false;
		}
		return true;
	}), 0);
	EXPECT_TRUE(left);
}

} // namespace
