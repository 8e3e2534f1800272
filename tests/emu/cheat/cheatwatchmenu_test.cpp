// The watch list and the watch edit menu driven by pressed keys.
#include "cheattest.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "inptport.h"
#include "ui.h"

namespace {

class WatchMenu : public CheatTest
{
protected:
	void begin(int cpus = 1)
	{
		make(TESTCPU, cpus);
		start_cheats();
		ResizeWatchList(2);
		for (int i = 0; i < 2; i++)
		{
			watch_record &w = cheatstate.watch_list[i];
			w.address = 0xC000 + uint32_t(i);
			w.element_count = uint8_t(i + 1);
			w.x = 0.25f;
			w.y = 0.5f;
		}
	}
	watch_record &watch(int i) { return cheatstate.watch_list[i]; }

	// One frame of the edit menu on a line with a UI key (or keyboard keys) held, then one
	// without; returns the line + 1 after it.
	int edit(int line, uint32_t type, std::initializer_list<input_item_id> held = {})
	{
		for (input_item_id id : held)
			press(id, true);
		if (type != 0)
			press_type(type, true);
		int sel = watch_edit_menu(&watch(0), line + 1);
		if (type != 0)
			press_type(type, false);
		for (input_item_id id : held)
			press(id, false);
		if (sel != 0)
			sel = watch_edit_menu(&watch(0), sel);
		return sel;
	}
	void type_keys(int line, std::initializer_list<input_item_id> keys)
	{
		edit(line, IPT_UI_SELECT);
		ASSERT_TRUE(cheatstate.menus.watch_editing);
		for (input_item_id id : keys)
			edit(line, 0, { id });
		edit(line, IPT_UI_SELECT);
	}
	std::string subtext(int line)
	{
		watch_edit_menu(&watch(0), line + 1);
		const char *s = cheatstate.menu_strings.items[line].subtext;
		return (s != nullptr) ? s : "";
	}
	int list(uint32_t type, int line, std::initializer_list<input_item_id> held = {})
	{
		for (input_item_id id : held)
			press(id, true);
		press_type(type, true);
		int sel = watch_list_menu(line + 1);
		press_type(type, false);
		for (input_item_id id : held)
			press(id, false);
		return (sel > 0) ? watch_list_menu(sel) : sel;
	}
};

} // namespace

TEST_F(WatchMenu, ListShowsEachWatchAndLeavesFromItsLastLine)
{
	begin();
	watch_list_menu(0);
	int digits = cheat_cpu_address_digits(0);
	char want[128];
	snprintf(want, sizeof(want), "0:%.*X (1)\n0:%.*X (2)\nReturn to Prior Menu\n", digits, 0xC000, digits, 0xC001);
	EXPECT_STREQ(cheat_last_menu_text(), want);
	EXPECT_EQ(list(IPT_UI_SELECT, 2), 0);
	EXPECT_EQ(list(IPT_UI_ZOOM_OUT, 0), -3);
	EXPECT_EQ(list(IPT_UI_ZOOM_IN, 0), -1);
}

TEST_F(WatchMenu, ListKeysAddRemoveSwitchOffAndClear)
{
	begin();
	list(IPT_UI_DELETE_CHEAT, 0);
	EXPECT_EQ(watch(0).element_count, 0) << "delete without Shift switches the watch off";
	EXPECT_EQ(cheatstate.watch_count, 2);
	list(IPT_UI_DELETE_CHEAT, 0, { ITEM_ID_LSHIFT });
	ASSERT_EQ(cheatstate.watch_count, 1);
	EXPECT_EQ(watch(0).address, 0xC001u) << "later watches move down";
	list(IPT_UI_ADD_CHEAT, 1, { ITEM_ID_RSHIFT });
	EXPECT_EQ(cheatstate.watch_count, 2) << "on the last line a watch is appended";

	watch(0).address_shift = 3;
	watch(0).x = 0.75f;
	strcpy(watch(0).label, "lives");
	list(IPT_UI_CLEAR, 0);
	EXPECT_EQ(watch(0).address, 0u);
	EXPECT_EQ(watch(0).element_count, 0);
	EXPECT_STREQ(watch(0).label, "");
	EXPECT_EQ(watch(0).address_shift, 3) << "shifts stay";
	EXPECT_EQ(watch(0).x, 0.75f) << "the position on screen stays";
}

TEST_F(WatchMenu, AddressFollowsItsShiftAndTheCpuMask)
{
	begin();
	watch(0).address = 0x1000;
	watch(0).address_shift = 1;
	int digits = cheat_cpu_address_digits(0);
	char want[16];
	snprintf(want, sizeof(want), "%.*X", digits, 0x800);
	EXPECT_EQ(subtext(0), want);
	edit(0, IPT_UI_RIGHT);
	EXPECT_EQ(watch(0).address, 0x1002u);

	uint32_t mask = cheat_cpu_info(0)->address_mask;
	ASSERT_NE(mask, 0xFFFFFFFFu) << "the test CPU has a narrower bus";
	watch(0).address_shift = 0;
	watch(0).address = 0;
	watch(0).location_type = LOCATION_REGION;
	edit(0, IPT_UI_LEFT);
	EXPECT_EQ(watch(0).address, 0xFFFFFFFFu) << "Left on a region watch is not masked";
	edit(0, IPT_UI_RIGHT);
	EXPECT_EQ(watch(0).address, 0u) << "Right is";
	watch(0).location_type = 0;
	edit(0, IPT_UI_LEFT);
	EXPECT_EQ(watch(0).address, mask);
}

TEST_F(WatchMenu, CpuWrapsOverTheMachinesCpus)
{
	begin(2);
	edit(1, IPT_UI_LEFT);
	EXPECT_EQ(watch(0).location_parameter, 1);
	edit(1, IPT_UI_RIGHT);
	EXPECT_EQ(watch(0).location_parameter, 0);
}

TEST_F(WatchMenu, TypedEntriesClampAndKeepTheirSign)
{
	begin();
	type_keys(2, { ITEM_ID_1, ITEM_ID_2, ITEM_ID_3 });
	EXPECT_EQ(watch(0).element_count, 99);
	type_keys(2, { ITEM_ID_BACKSPACE });
	EXPECT_EQ(watch(0).element_count, 9);

	watch(0).add_value = -2;
	EXPECT_EQ(subtext(11), "-02");
	type_keys(11, { ITEM_ID_F });
	EXPECT_EQ(watch(0).add_value, -0x2F);

	type_keys(7, { ITEM_ID_4, ITEM_ID_2 });
	EXPECT_EQ(watch(0).x, 42.0f) << "X is typed as a whole number";
	type_keys(5, { ITEM_ID_H, ITEM_ID_I });
	EXPECT_STREQ(watch(0).label, "hi");
	EXPECT_EQ(subtext(5), "hi");
}

TEST_F(WatchMenu, StepsWrapOrStopAtTheirEnds)
{
	begin();
	struct { int line; int dir; int8_t watch_record::*field; int from; int want; } cases[] = {
		{ 12, +1, &watch_record::address_shift, 31, -31 },
		{ 12, -1, &watch_record::address_shift, -31, 31 },
		{ 13, +1, &watch_record::data_shift, 5, 6 },
		{ 11, +1, &watch_record::add_value, 127, -128 },
	};
	for (const auto &c : cases)
	{
		watch(0).*c.field = int8_t(c.from);
		edit(c.line, (c.dir > 0) ? IPT_UI_RIGHT : IPT_UI_LEFT);
		EXPECT_EQ(watch(0).*c.field, c.want) << c.line;
	}
	watch(0).element_count = 0;
	edit(2, IPT_UI_LEFT);
	EXPECT_EQ(watch(0).element_count, 0) << "length stops at 0";
	watch(0).element_size = 3;
	watch(0).xor_value = 0x12345678;
	edit(3, IPT_UI_LEFT);
	EXPECT_EQ(watch(0).xor_value, 0x345678u) << "a smaller size masks the XOR value";
	EXPECT_EQ(edit(15, IPT_UI_SELECT), 0) << "the last line leaves";
	EXPECT_EQ(watch_edit_menu(nullptr, 1), 0);
}

TEST_F(WatchMenu, AWatchAtTheRightEdgeStillDrawsAndAdvances)
{
	begin();
	ResizeWatchList(1);
	watch(0).x = 0.99f;
	watch(0).element_count = 2;
	std::vector<float> xs;
	layout_watches([](void *param, const char *, float x, float) { static_cast<std::vector<float> *>(param)->push_back(x); }, &xs);
	ASSERT_EQ(xs.size(), 2u);
	EXPECT_FLOAT_EQ(xs[0], 0.99f);
	EXPECT_GT(xs[1], xs[0]);
}
