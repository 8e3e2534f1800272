// The cheat main menu and the two cheat lists, driven by pressed keys on a running test
// machine, with the lines they draw compared as text.
#include "cheattest.h"

#include <array>
#include <cstring>
#include <string>

#include "inptport.h"
#include "ui.h"

namespace {

constexpr uint32_t A = 0xC000;
constexpr uint32_t ONE_SHOT = 1;
constexpr uint32_t LINK = 1u << 16;
constexpr uint32_t LINK_EXT = 1u << 15;
constexpr uint32_t SELECT = 0x62000000;   // a custom Select action
constexpr uint32_t USER_SELECT = 1u << 8;
constexpr uint32_t MIN_DISPLAYED = 1u << 9;

class CheatMain : public CheatTest
{
protected:
	void begin()
	{
		make(TESTCPU);
		start_cheats();
	}

	int add(std::initializer_list<std::array<uint32_t, 4>> actions, const char *name = nullptr)
	{
		int index = cheatstate.cheat_count;
		insert_cheat(index);
		cheat_record *c = &cheatstate.cheat_list[index];
		ResizeCheatActionList(c, int32_t(actions.size()));
		int i = 0;
		for (const auto &a : actions)
		{
			c->actions[i].type = a[0];
			c->actions[i].address = a[1];
			c->actions[i].data = c->actions[i].loaded_data = a[2];
			c->actions[i].parameter = a[3];
			i++;
		}
		if (name != nullptr)
			c->name = strdup(name);
		recompute_cheat_flags(c, true);
		return index;
	}
	void name_option(int cheat, int action, const char *name) { cheatstate.cheat_list[cheat].actions[action].option_name = strdup(name); }
	cheat_record &cheat(int i) { return cheatstate.cheat_list[i]; }

	// One frame of the main menu with the keys held, then one with them released.
	void tap(uint32_t type, std::initializer_list<input_item_id> held = {})
	{
		for (input_item_id id : held)
			press(id, true);
		press_type(type, true);
		selection = cheat_main_menu(selection);
		press_type(type, false);
		for (input_item_id id : held)
			press(id, false);
		selection = cheat_main_menu(selection);
	}
	// One frame of the enable list with the keys held, then one without.
	int tap_list(uint32_t type, int line, std::initializer_list<input_item_id> held = {})
	{
		for (input_item_id id : held)
			press(id, true);
		press_type(type, true);
		line = cheat_enable_menu(line, 0);
		press_type(type, false);
		for (input_item_id id : held)
			press(id, false);
		if (line > 0)
			line = cheat_enable_menu(line, 0);
		return line;
	}
	std::string lines() const { return cheat_last_menu_text(); }
	std::string line(int n) const
	{
		std::string all = lines();
		size_t at = 0;
		for (int i = 0; i < n && at != std::string::npos; i++)
			at = all.find('\n', at) + 1;
		return all.substr(at, all.find('\n', at) - at);
	}

	uint32_t selection = 0;
};

} // namespace

TEST_F(CheatMain, MainMenuLinesFollowTheSearchStyle)
{
	begin();
	const char *searches[3] = { "Search a Cheat (Minimum Mode)", "Search a Cheat (Classic Mode)", "Search a Cheat (Advanced Mode)" };
	for (int style = 0; style < 3; style++)
	{
		cheatstate.cheat_command = uint32_t(style) << 1;
		cheat_main_menu(0);
		EXPECT_EQ(lines(), std::string("Enable/Disable a Cheat\nAdd/Edit a Cheat\n") + searches[style] +
			"\nConfigure Watchpoints\nReload Database\nOptions\nReturn to Main Menu\n");
	}
	cheatstate.cheat_command = 6;
	cheat_main_menu(0);
	EXPECT_EQ(lines(), "Enable/Disable a Cheat\nAdd/Edit a Cheat\nConfigure Watchpoints\nReload Database\nOptions\nReturn to Main Menu\n");
}

TEST_F(CheatMain, UpWrapsAndReturnLeaves)
{
	begin();
	tap(IPT_UI_UP);
	EXPECT_EQ(selection, 7u) << "up from the first line wraps to the last";
	tap(IPT_UI_DOWN);
	EXPECT_EQ(selection, 1u);
	tap(IPT_UI_UP);
	press_type(IPT_UI_SELECT, true);
	EXPECT_EQ(cheat_main_menu(selection), 0u);
	press_type(IPT_UI_SELECT, false);
	EXPECT_EQ(cheatstate.menus.main_selection, 0);
}

TEST_F(CheatMain, EmptyDatabaseMessages)
{
	begin();
	cheat_enable_menu(0, 1);
	EXPECT_EQ(lines(), "cheat database not found\nunzip it and place it in the KIVO directory\nReturn to Prior Menu\n");
	cheatstate.database_found = 1;
	cheat_enable_menu(0, 1);
	EXPECT_EQ(lines(), "there are no cheats for this game\nReturn to Prior Menu\n");
}

TEST_F(CheatMain, EnableListSubtextsAndCommentSkip)
{
	begin();
	add({ { 0, A, 1, 0xFFFFFFFF } }, "Plain");
	add({ { ONE_SHOT, A, 1, 0xFFFFFFFF } }, "Once");
	add({ { 0x60000000, 0, 0, 0 } }, "Just a note");
	add({ { SELECT, 0, 0, 0 }, { 0, A, 1, 0xFFFFFFFF }, { 0, A, 2, 0xFFFFFFFF } }, "Levels");
	name_option(3, 1, "One");
	name_option(3, 2, "Two");
	cheat(0).comment = strdup("has a comment");
	ASSERT_TRUE(cheat(2).flags & CHEAT_COMMENT_ONLY);

	cheat_enable_menu(0, 1);
	EXPECT_EQ(lines(), "Plain\tOff\nOnce\tSet\nJust a note\nLevels\tOff\nReturn to Prior Menu\n");
	EXPECT_EQ(cheatstate.menu_strings.items[0].flags, MENU_FLAG_INVERT) << "a cheat with a comment is highlighted";

	EXPECT_EQ(tap_list(IPT_UI_DOWN, 2), 4) << "down steps over the comment-only cheat";
	EXPECT_EQ(tap_list(IPT_UI_UP, 4), 2) << "and up too";
	EXPECT_EQ(cheat_enable_menu(3, 1), 4) << "the first frame moves the cursor off a comment";

	tap_list(IPT_UI_RIGHT, 1);
	EXPECT_TRUE(cheat(0).flags & CHEAT_ACTIVE);
	tap_list(IPT_UI_RIGHT, 4);
	EXPECT_EQ(line(0), "Plain\tOn");
	EXPECT_EQ(line(3), "Levels\tOne");
	tap_list(IPT_UI_LEFT, 4);
	EXPECT_EQ(line(3), "Levels\tOff");
	EXPECT_FALSE(cheat(3).flags & CHEAT_ACTIVE);
	tap_list(IPT_UI_LEFT, 4);
	EXPECT_EQ(line(3), "Levels\tTwo") << "below Off wraps to the last option";
}

TEST_F(CheatMain, SelectListStepsOverLinkExtensionsAndOneShotListsNeverShowOff)
{
	begin();
	int list = add({ { SELECT, 0, 0, 0 }, { 0, A, 1, 0xFFFFFFFF }, { LINK_EXT | LINK, A + 1, 1, 0xFFFFFFFF }, { 0, A, 3, 0xFFFFFFFF } });
	cheat(list).selection = 1;
	tap_list(IPT_UI_RIGHT, list + 1);
	EXPECT_EQ(cheat(list).selection, 3) << "the extension of option 1 is not an option of its own";

	int once = add({ { SELECT | ONE_SHOT, 0, 0, 0 }, { ONE_SHOT, A, 1, 0xFFFFFFFF }, { ONE_SHOT, A, 2, 0xFFFFFFFF } });
	ASSERT_TRUE(cheat(once).flags & CHEAT_ONE_SHOT);
	cheat(once).selection = 2;
	tap_list(IPT_UI_RIGHT, once + 1);
	EXPECT_EQ(cheat(once).selection, 1) << "beyond the last option wraps to the first";
	tap_list(IPT_UI_LEFT, once + 1);
	EXPECT_EQ(cheat(once).selection, 2);
	EXPECT_FALSE(cheat(once).flags & CHEAT_ACTIVE) << "stepping does not switch a one-shot list on";
}

TEST_F(CheatMain, SelectingAOneShotCheatReportsIt)
{
	begin();
	int once = add({ { ONE_SHOT, A, 0x42, 0xFFFFFFFF } }, "Refill");
	int plain = add({ { 0, A, 0x42, 0xFFFFFFFF } }, "Keep");
	cheat_clear_last_popup();
	tap_list(IPT_UI_SELECT, plain + 1);
	EXPECT_STREQ(cheat_last_popup(), "");
	EXPECT_TRUE(cheat(plain).flags & CHEAT_ACTIVE);
	tap_list(IPT_UI_SELECT, once + 1);
	EXPECT_STREQ(cheat_last_popup(), "Refill activated");
}

TEST_F(CheatMain, ValueBoxShowsTheDisplayedRangeAndWraps)
{
	begin();
	int c = add({ { USER_SELECT | MIN_DISPLAYED, A, 9, 0xFFFFFFFF } }, "Lives");
	ASSERT_TRUE(cheat(c).flags & CHEAT_USER_SELECT);
	m->ram()[A] = 9;
	tap_list(IPT_UI_SELECT, c + 1);
	ASSERT_EQ(cheatstate.menus.enable_subview, 2);
	cheat_enable_menu(c + 1, 0);
	EXPECT_EQ(cheatstate.menus.value, 9) << "shown as 10";
	tap_list(IPT_UI_RIGHT, c + 1);
	EXPECT_EQ(cheatstate.menus.value, 0) << "beyond 10 the box wraps to 1";
	tap_list(IPT_UI_LEFT, c + 1);
	EXPECT_EQ(cheatstate.menus.value, 9);
	press(ITEM_ID_4, true);
	cheat_enable_menu(c + 1, 0);
	press(ITEM_ID_4, false);
	EXPECT_EQ(cheatstate.menus.value, 0) << "0x94 is beyond the range and wraps to the minimum";
	tap_list(IPT_UI_SELECT, c + 1);
	EXPECT_EQ(cheatstate.menus.enable_subview, 0);
	EXPECT_TRUE(cheat(c).flags & CHEAT_ACTIVE);
	EXPECT_EQ(cheat(c).actions[0].data, 0u);
	frames(2);
	EXPECT_EQ(m->ram()[A], 0);
}

TEST_F(CheatMain, ShiftAddAndDeleteEditTheList)
{
	begin();
	add({ { 0, A, 1, 0xFFFFFFFF } }, "First");
	add({ { 0, A, 2, 0xFFFFFFFF } }, "Second");
	tap_list(IPT_UI_ADD_CHEAT, 1);
	EXPECT_EQ(cheatstate.cheat_count, 2) << "adding needs Shift in this list";
	tap_list(IPT_UI_DELETE_CHEAT, 1, { ITEM_ID_LSHIFT });
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_STREQ(cheat(0).name, "Second");
	tap_list(IPT_UI_ADD_CHEAT, 2, { ITEM_ID_RSHIFT });
	EXPECT_EQ(cheatstate.cheat_count, 2) << "on the last line a new cheat is appended";
	cheat_clear_last_popup();
	tap_list(IPT_UI_SAVE_CHEAT, 1, { ITEM_ID_LCONTROL });
	EXPECT_STREQ(cheat_last_popup(), "no activation key");
}

TEST_F(CheatMain, ZoomKeysAskForTheNeighbouringMenus)
{
	begin();
	// a press seen by one frame of a list, then its release seen by another
	auto zoom = [this](uint32_t type, auto menu) {
		press_type(type, true);
		int result = menu();
		press_type(type, false);
		menu();
		return result;
	};
	auto enable = [] { return cheat_enable_menu(1, 0); };
	auto add_edit = [] { return cheat_add_edit_menu(1); };
	EXPECT_EQ(zoom(IPT_UI_ZOOM_IN, enable), -2);
	EXPECT_EQ(zoom(IPT_UI_ZOOM_IN, add_edit), -3);
	EXPECT_EQ(zoom(IPT_UI_ZOOM_OUT, enable), -4);
	EXPECT_EQ(zoom(IPT_UI_ZOOM_OUT, add_edit), -1);

	// the main menu follows a switch request to the Add/Edit list
	tap(IPT_UI_SELECT);
	EXPECT_EQ(cheatstate.menus.submenu_selection, 1);
	tap(IPT_UI_ZOOM_IN);
	EXPECT_EQ(cheatstate.menus.main_selection, 1);
	cheat_main_menu(selection);
	EXPECT_EQ(lines(), "Return to Prior Menu\n") << "no cheats: only the return line";
}

TEST_F(CheatMain, AScriptedRunEnablesSavesAndReloadsTheList)
{
	const std::string lines_in =
		":testgame:00000000:C000:00000042:FFFFFFFF:Infinite Lives:Keeps them\n"
		":testgame:00000000:C001:00000007:FFFFFFFF:Infinite Time\n";
	write_file("in.dat", lines_in);
	set_option("cheat_file", path("out.dat") + ";" + path("in.dat"));
	begin();
	ASSERT_EQ(cheatstate.cheat_count, 2);

	tap(IPT_UI_SELECT);            // open Enable/Disable
	EXPECT_EQ(lines(), "Infinite Lives\tOff\nInfinite Time\tOff\nReturn to Prior Menu\n");
	tap(IPT_UI_RIGHT);             // switch the first cheat on
	EXPECT_EQ(line(0), "Infinite Lives\tOn");
	frames(2);
	EXPECT_EQ(m->ram()[A], 0x42);
	EXPECT_EQ(m->ram()[A + 1], 0) << "the other cheat stays off";

	tap(IPT_UI_SAVE_CHEAT, { ITEM_ID_LSHIFT });
	EXPECT_STREQ(cheat_last_popup(), "2 cheats saved");
	EXPECT_EQ(read_file("out.dat"), lines_in);

	set_option("cheat_file", path("out.dat"));
	reload_cheat_database();
	ASSERT_EQ(cheatstate.cheat_count, 2);
	cheat_enable_menu(1, 0);
	EXPECT_EQ(lines(), "Infinite Lives\tOff\nInfinite Time\tOff\nReturn to Prior Menu\n");
	EXPECT_STREQ(cheat(0).comment, "Keeps them");

	tap(IPT_UI_CANCEL);
	EXPECT_EQ(cheatstate.menus.submenu_selection, 0) << "cancel closes the list";
	cheat_main_menu(selection);
	EXPECT_EQ(line(0), "Enable/Disable a Cheat");
}
