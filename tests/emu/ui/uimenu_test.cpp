// The menu engine: the stack and its bound, leaving and resuming, drawing and
// navigation, the bookkeeping text and the video options.
#include "uitest.h"

#include <string>
#include <vector>

#include "machine/generic.h"
#include "primdump.h"
#include "render.h"
#include "ui.h"

namespace {

class UiMenuTest : public UiRunTest
{
};

TEST_F(UiMenuTest, StackStaysBoundedAcrossReturnToGame)
{
	// the main menu of a game without switches: "Return to Game" is its last item
	std::vector<int> depths;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		int step = (frame - 1) % 6;
		int round = (frame - 1) / 6;
		if (round >= 12)
		{
			depths.push_back(menu_stack_depth());
			return false;
		}
		switch (step)
		{
			case 0: tap(ITEM_ID_TAB); break;
			case 2: EXPECT_TRUE(ui_menu_is_shown()); depths.push_back(menu_stack_depth()); tap(ITEM_ID_END); break;
			case 4: tap(ITEM_ID_ENTER); break;
			case 5: EXPECT_FALSE(ui_menu_is_shown()); break;
		}
		return true;
	}), 0);
	for (int depth : depths)
		EXPECT_LE(depth, 2);
}

TEST_F(UiMenuTest, ConfigureLeavesAndResumesTheSamePage)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		switch (frame)
		{
			case 1: tap(ITEM_ID_TAB); break;
			case 3: tap(ITEM_ID_DOWN); break;
			case 5: tap(ITEM_ID_ENTER); break;          // "Input (this Game)"
			case 7: EXPECT_EQ(menu_stack_top(), menu_page_input); tap(ITEM_ID_TAB); break;
			case 8: EXPECT_FALSE(ui_menu_is_shown()); break;
			case 9: tap(ITEM_ID_TAB); break;
			case 10: EXPECT_EQ(menu_stack_top(), menu_page_input); tap(ITEM_ID_ESC); break;
			case 12: EXPECT_EQ(menu_stack_top(), menu_page_main); tap(ITEM_ID_ESC); break;
			case 13: EXPECT_FALSE(ui_menu_is_shown()); EXPECT_EQ(menu_stack_depth(), 0); break;
		}
		return frame < 13;
	}), 0);
}

TEST_F(UiMenuTest, MainMenuDrawsItsItemsAndHighlight)
{
	std::string dump;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (frame == 1)
			tap(ITEM_ID_TAB);
		if (frame == 3)
			tap(ITEM_ID_DOWN);
		if (frame == 4)
			dump = dump_ui();
		return frame < 4;
	}), 0);
	expect_golden_file(std::string(KIVO_SOURCE_DIR) + "/tests/emu/ui/golden/MainMenuDrawsItsItemsAndHighlight.txt", dump);
}

TEST_F(UiMenuTest, LongMenusScrollAroundTheSelection)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int) {
		std::vector<menu_item> items(100, menu_item{ "item", nullptr, 0, nullptr });
		// a full page with the selection at the top: only a down arrow
		int lines = menu_draw(items.data(), 100, 0, nullptr) + 1;
		EXPECT_GT(lines, 5);
		EXPECT_LT(lines, 100);
		// in the middle both arrows take a line; at the end only the up arrow
		EXPECT_EQ(menu_draw(items.data(), 100, 50, nullptr), lines - 2);
		EXPECT_EQ(menu_draw(items.data(), 100, 99, nullptr), lines - 1);
		// a menu shorter than the screen shows every line
		EXPECT_EQ(menu_draw(items.data(), 3, 2, nullptr), 3);
		return false;
	}), 0);
}

TEST_F(UiMenuTest, BookkeepingTextTable)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int) {
		coin_count[0] = 5;
		coinlockedout[0] = 1;
		coin_count[7] = 12;
		const struct { int64_t seconds; const char *uptime; } cases[] = {
			{ 0, "Uptime: 0:00\n\n" },
			{ 3599, "Uptime: 59:59\n\n" },
			{ 3600, "Uptime: 1:00:00\n\n" },
		};
		char text[2048];
		for (const auto &c : cases)
		{
			menu_bookkeeping_text(text, sizeof(text), c.seconds);
			EXPECT_EQ(std::string(text).substr(0, strlen(c.uptime)), c.uptime);
		}
		std::string full = text;
		EXPECT_NE(full.find("Coin A: 5 (locked)\n"), std::string::npos) << full;
		EXPECT_NE(full.find("Coin B: NA\n"), std::string::npos) << full;
		EXPECT_NE(full.find("Coin H: 12\n"), std::string::npos) << full;
		EXPECT_EQ(full.find("Tickets"), std::string::npos) << full;
		coin_count[0] = coin_count[7] = 0;
		coinlockedout[0] = 0;
		return false;
	}), 0);
}

TEST_F(UiMenuTest, VideoOptionsOfTheOnlyTargetRotateItAndTheInterface)
{
	// main menu: input general, input game, bookkeeping, game info, video options, ...;
	// the one target's page opens at once: its views, "Rotate View", four layer items, back
	const std::vector<input_item_id> keys = { ITEM_ID_TAB, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_ENTER,
	                                          ITEM_ID_END, ITEM_ID_UP, ITEM_ID_UP, ITEM_ID_UP, ITEM_ID_UP, ITEM_ID_UP, ITEM_ID_ENTER };
	int before = -1, ui_before = -1;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (frame == 1)
		{
			before = render_target_get_orientation(target);
			ui_before = render_container_get_orientation(render_container_ui());
		}
		if (frame == 13)
		{
			EXPECT_EQ(menu_stack_top(), menu_page_video);
		}
		if (play(frame, keys))
			return true;
		EXPECT_EQ(render_target_get_orientation(target), orientation_rotate_cw(before));
		EXPECT_EQ(render_container_get_orientation(render_container_ui()), orientation_rotate_ccw(ui_before));
		return false;
	}), 0);
}

TEST_F(UiMenuTest, MemoryCardsAreCreatedOnceAndLoaded)
{
	// main menu of a game with cards: ..., video options, "Memory Card"; its page: card
	// number, load, create, back (no card is inserted yet)
	const std::vector<input_item_id> keys = { ITEM_ID_TAB, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_DOWN, ITEM_ID_DOWN,
	                                          ITEM_ID_ENTER, ITEM_ID_LEFT, ITEM_ID_RIGHT, ITEM_ID_DOWN, ITEM_ID_DOWN };
	std::vector<std::string> messages;
	EXPECT_EQ(run(&uicard_driver, [&](running_machine *, int frame) {
		if (frame == 15)
		{
			EXPECT_EQ(menu_stack_top(), menu_page_memory_card);
		}
		if (play(frame, keys))
			return true;
		int step = frame - int(keys.size()) * 2 - 1;
		switch (step)
		{
			case 0: tap(ITEM_ID_ENTER); break;          // create card 1
			case 1: messages.push_back(ui_message_text()); break;
			case 2: tap(ITEM_ID_ENTER); break;          // again: it exists
			case 3: messages.push_back(ui_message_text()); tap(ITEM_ID_UP); break;
			case 5: tap(ITEM_ID_ENTER); break;          // load it: the menus close
			case 6:
				messages.push_back(ui_message_text());
				EXPECT_EQ(memcard_present(), 1);
				EXPECT_FALSE(ui_menu_is_shown());
				break;
		}
		return step < 6;
	}), 0);
	EXPECT_EQ(messages, (std::vector<std::string>{ "Memory card created", "Error creating memory card\n(Card may already exist)",
	                                                "Memory card loaded" }));
}

} // namespace
