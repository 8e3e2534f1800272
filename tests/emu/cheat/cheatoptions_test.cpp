// The cheat toggle key, the options menu with its Select Search submenu, and the key
// repeat of the cheat menus.
#include "cheattest.h"

#include "inptport.h"
#include "uitext.h"

namespace {

class CheatOptions : public CheatTest
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(TESTCPU);
		start_cheats();
	}

	// One press of a UI key seen by the menu, then its release.
	int tap(uint32_t type, int selection)
	{
		press_type(type, true);
		selection = cheat_options_menu(selection);
		press_type(type, false);
		if (selection != 0)
			selection = cheat_options_menu(selection);
		return selection;
	}
	int style() const { return int((cheatstate.cheat_command >> 1) & 3); }
};

} // namespace

TEST_F(CheatOptions, ToggleKeyStopsCheatsAndShiftHidesWatches)
{
	m->ram()[0xC000] = 0x07;
	insert_cheat(0);
	cheat_record *c = &cheatstate.cheat_list[0];
	c->actions[0].type = action_type(LOCATION_NORMAL, 0, 0) | (1u << 23);
	c->actions[0].address = 0xC000;
	c->actions[0].data = 0x42;
	c->actions[0].parameter = 0xFFFFFFFF;
	recompute_cheat_flags(c, true);
	enable_cheat(c);
	frames(1);
	EXPECT_EQ(m->ram()[0xC000], 0x42);

	press_type(IPT_UI_TOGGLE_CHEAT, true);
	frames(1);
	press_type(IPT_UI_TOGGLE_CHEAT, false);
	EXPECT_TRUE(cheatstate.cheats_disabled);
	EXPECT_EQ(cheat_last_popup(), std::string(uitext_get(105)) + " " + uitext_get(8));
	EXPECT_EQ(m->ram()[0xC000], 0x07) << "disabling restores saved values";
	EXPECT_TRUE(c->flags & CHEAT_ACTIVE);
	frames(2);
	EXPECT_EQ(m->ram()[0xC000], 0x07) << "no cheat runs while disabled";

	press_type(IPT_UI_TOGGLE_CHEAT, true);
	frames(1);
	press_type(IPT_UI_TOGGLE_CHEAT, false);
	frames(1);
	EXPECT_FALSE(cheatstate.cheats_disabled);
	EXPECT_EQ(m->ram()[0xC000], 0x42);

	press(ITEM_ID_LSHIFT, true);
	press_type(IPT_UI_TOGGLE_CHEAT, true);
	frames(1);
	press_type(IPT_UI_TOGGLE_CHEAT, false);
	press(ITEM_ID_LSHIFT, false);
	EXPECT_TRUE(cheatstate.watches_hidden);
	EXPECT_FALSE(cheatstate.cheats_disabled);
	EXPECT_EQ(cheat_last_popup(), std::string(uitext_get(106)) + " " + uitext_get(8));
	m->ram()[0xC000] = 0;
	frames(1);
	EXPECT_EQ(m->ram()[0xC000], 0x42) << "cheats keep running";
}

TEST_F(CheatOptions, RightCyclesTheStyleAndFlipsTheOptionBits)
{
	EXPECT_EQ(style(), 1);
	int sel = 2;   // the style line
	const int expected[3] = { 2, 0, 1 };
	for (int want : expected)
	{
		sel = tap(IPT_UI_RIGHT, sel);
		EXPECT_EQ(style(), want);
		EXPECT_EQ(sel, 2);
	}
	sel = tap(IPT_UI_LEFT, sel);
	EXPECT_EQ(style(), 0);

	struct { int line; uint32_t bit; } flips[] = {
		{ 2, COMMAND_HIDE_LABELS }, { 3, COMMAND_AUTO_SAVE }, { 4, COMMAND_KEY_MESSAGE }, { 5, COMMAND_OLD_FORMAT }, { 6, COMMAND_DEBUG },
	};
	for (const auto &f : flips)
	{
		uint32_t before = cheatstate.cheat_command;
		tap(IPT_UI_RIGHT, f.line + 1);
		EXPECT_EQ(cheatstate.cheat_command, before ^ f.bit) << f.line;
	}
}

TEST_F(CheatOptions, NavigationSavingAndLeaving)
{
	EXPECT_EQ(tap(IPT_UI_DOWN, 8), 1) << "down from the last line wraps to the first";
	EXPECT_EQ(tap(IPT_UI_UP, 1), 8);
	cheatstate.cheat_command = 0x32;
	tap(IPT_UI_SAVE_CHEAT, 1);
	EXPECT_EQ(read_file("cheat.dat"), ":_command:00000032\n");
	EXPECT_STREQ(cheat_last_popup(), "command code saved");
	EXPECT_EQ(tap(IPT_UI_SELECT, 8), 0) << "the last line leaves";
	EXPECT_EQ(tap(IPT_UI_CANCEL, 3), 0);
}

TEST_F(CheatOptions, AStyleOfThreeHidesItsLineButKeysKeepTheirPlaces)
{
	cheatstate.cheat_command = 6;
	EXPECT_EQ(tap(IPT_UI_DOWN, 7), 1) << "seven lines shown";
	tap(IPT_UI_RIGHT, 2);
	EXPECT_EQ(style(), 0) << "the second line still changes the style";
}

TEST_F(CheatOptions, SelectSearchAddsPicksAndDeletesSearches)
{
	int sel = tap(IPT_UI_SELECT, 1);
	EXPECT_TRUE(cheatstate.select_search_open);
	EXPECT_EQ(sel, 1);
	tap(IPT_UI_ADD_CHEAT, sel);
	ASSERT_EQ(cheatstate.search_count, 2);
	EXPECT_EQ(cheatstate.search_list[0].search_speed, SPEED_MEDIUM);
	EXPECT_GT(cheatstate.search_list[0].region_count, 0);
	tap(IPT_UI_DOWN, sel);
	EXPECT_EQ(cheatstate.select_search_line, 1);
	tap(IPT_UI_EDIT_CHEAT, sel);
	EXPECT_EQ(cheatstate.current_search, 1);
	tap(IPT_UI_DELETE_CHEAT, sel);
	EXPECT_EQ(cheatstate.search_count, 1);
	tap(IPT_UI_DELETE_CHEAT, sel);
	EXPECT_EQ(cheatstate.search_count, 1) << "the last search stays";
	EXPECT_NE(get_current_search(), nullptr);
	tap(IPT_UI_CANCEL, sel);
	EXPECT_FALSE(cheatstate.select_search_open);
}

TEST_F(CheatOptions, AHeldKeyRepeatsFasterAndFaster)
{
	press_type(IPT_UI_DOWN, true);
	int counts[9] = {};
	for (int call = 0; call < 220; call++)
	{
		repeat_key_pressed(IPT_UI_DOWN, 8);
		counts[cheatstate.repeat_speed]++;
	}
	EXPECT_EQ(counts[8], 80);
	EXPECT_EQ(counts[4], 80);
	EXPECT_EQ(counts[2], 40);
	EXPECT_EQ(counts[1], 20);
	press_type(IPT_UI_DOWN, false);
	repeat_key_pressed(IPT_UI_DOWN, 8);
	press_type(IPT_UI_UP, true);
	repeat_key_pressed(IPT_UI_UP, 8);
	EXPECT_EQ(cheatstate.repeat_speed, 8) << "another key starts again";
}
