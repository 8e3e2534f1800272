// The Advanced search menu and the results view driven by pressed keys.
#include "cheattest.h"

#include <cstring>
#include <string>

#include "inptport.h"
#include "ui.h"

namespace {

constexpr uint8_t MARK = 0xA7;

class AdvancedSearch : public CheatTest
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(TESTCPU);
		start_cheats();
		cheatstate.cheat_command = 4;   // Advanced
		search = get_current_search();
		ASSERT_NE(search, nullptr);
	}
	// One frame on a line with a UI key (and keyboard keys) held, then one without.
	int tap(int line, uint32_t type, std::initializer_list<input_item_id> held = {})
	{
		cheatstate.menus.advanced_selection = line;
		for (input_item_id id : held)
			press(id, true);
		if (type != 0)
			press_type(type, true);
		int result = search_menu_advanced(1);
		if (type != 0)
			press_type(type, false);
		for (input_item_id id : held)
			press(id, false);
		if (result > 0)
			result = search_menu_advanced(result);
		return result;
	}
	// A search for MARK in current memory, with the given bytes set to it.
	void find_marks(uint32_t first, int count)
	{
		for (int i = 0; i < count; i++)
			m->ram()[first + uint32_t(i)] = MARK;
		search->lhs = OPERAND_CURRENT;
		search->rhs = OPERAND_VALUE;
		search->comparison = COMPARE_EQUAL;
		search->value = MARK;
		tap(11, IPT_UI_SELECT);   // Do Search
	}
	int32_t region_with_results()
	{
		for (int32_t r = 0; r < search->region_count; r++)
			if (search->regions[r].result_count > 0)
				return r;
		return -1;
	}
	search_record *search = nullptr;
};

std::string first_line(const char *text) { return std::string(text).substr(0, std::string(text).find('\n')); }

} // namespace

TEST_F(AdvancedSearch, LinesAndLabelOption)
{
	search_menu_advanced(1);
	EXPECT_STREQ(cheat_last_menu_text(),
		"LHS\tCurrent Data\nComparison\tEqual\nRHS\tCurrent Data\nValue\t00\n---\nSize\t1\nSwap\tOff\nSigned\tOff\nCPU\t0\n"
		"Name\t(none)\n---\nDo Search\nSave Memory\n---\nView Last Results\nRestore Previous Results\nReturn to Prior Menu\n");
	cheatstate.cheat_command |= COMMAND_HIDE_LABELS;
	search->sign = 1;
	search->value = 0xFE;
	search_menu_advanced(1);
	EXPECT_EQ(std::string(cheat_last_menu_text()).substr(0, 46), "Current Data\nEqual\nCurrent Data\n-02\n---\nSize\t1");
}

TEST_F(AdvancedSearch, CursorSkipsSeparatorsAndKeysChangeFields)
{
	struct Case { int from; uint32_t key; int to; };
	const Case moves[] = { { 3, IPT_UI_DOWN, 5 }, { 9, IPT_UI_DOWN, 11 }, { 12, IPT_UI_DOWN, 14 }, { 16, IPT_UI_DOWN, 0 },
	                       { 0, IPT_UI_UP, 16 }, { 14, IPT_UI_UP, 12 }, { 5, IPT_UI_UP, 3 } };
	for (const Case &c : moves)
	{
		tap(c.from, c.key);
		EXPECT_EQ(cheatstate.menus.advanced_selection, c.to) << c.from;
	}
	tap(0, IPT_UI_LEFT);
	EXPECT_EQ(search->lhs, OPERAND_VALUE);
	search->comparison = COMPARE_LESS;
	tap(1, IPT_UI_LEFT);
	EXPECT_EQ(search->comparison, COMPARE_NEAR_TO) << "wraps";
	tap(5, IPT_UI_LEFT);
	EXPECT_EQ(search->byte_size, SEARCH_SIZE_BIT);
	tap(5, IPT_UI_LEFT);   // 4 bytes: the value is not masked
	tap(3, IPT_UI_RIGHT, { ITEM_ID_LCONTROL, ITEM_ID_LALT });
	EXPECT_EQ(search->value, 0x1000);
	tap(5, IPT_UI_RIGHT);
	tap(3, IPT_UI_RIGHT, { ITEM_ID_LCONTROL, ITEM_ID_LALT });
	EXPECT_EQ(search->value, 0) << "masked to one byte";
	tap(6, IPT_UI_RIGHT);
	tap(7, IPT_UI_LEFT);
	EXPECT_EQ(search->swap, 1);
	EXPECT_EQ(search->sign, 1);
}

TEST_F(AdvancedSearch, ValueAndNameAreTyped)
{
	tap(3, IPT_UI_SELECT);
	ASSERT_TRUE(cheatstate.menus.advanced_editing);
	tap(3, 0, { ITEM_ID_4 });
	tap(3, 0, { ITEM_ID_B });
	tap(3, IPT_UI_SELECT);
	EXPECT_FALSE(cheatstate.menus.advanced_editing);
	EXPECT_EQ(search->value, 0x4B);
	tap(9, IPT_UI_SELECT);
	EXPECT_EQ(tap(9, IPT_UI_CANCEL), 0) << "Cancel leaves even while editing";
	EXPECT_EQ(tap(0, IPT_UI_ZOOM_OUT), -2);
	EXPECT_EQ(tap(0, IPT_UI_ZOOM_IN), -4);
}

TEST_F(AdvancedSearch, LiveOperandsCompareAtOnceOthersSaveFirst)
{
	find_marks(0xC100, 3);
	EXPECT_TRUE(cheatstate.menus.advanced_initialised);
	EXPECT_GE(search->result_count, 3) << "compared in the first step";

	tap(12, IPT_UI_SELECT);   // Save Memory starts afresh
	EXPECT_STREQ(cheat_last_popup(), "saved all memory regions");
	cheatstate.menus.advanced_initialised = 0;
	search->rhs = OPERAND_PREVIOUS;
	tap(11, IPT_UI_SELECT);
	EXPECT_STREQ(cheat_last_popup(), "saved all memory regions") << "a saved operand needs memory saved first";
}

TEST_F(AdvancedSearch, ResultsViewShowsPagesAndActsOnResults)
{
	int per_page = search_results_per_page();
	find_marks(0xC100, per_page + 1);
	int32_t r = region_with_results();
	ASSERT_GE(r, 0);
	search_region_record &region = search->regions[r];
	int pages = search_region_pages(&region, search);
	ASSERT_GE(pages, 2);

	tap(14, IPT_UI_SELECT);   // View Last Results
	ASSERT_EQ(cheatstate.menus.advanced_subview, 2);
	search_menu_advanced(1);
	std::string text = cheat_last_menu_text();
	EXPECT_EQ(first_line(text.c_str()), std::string(region.name) + " 1/" + std::to_string(pages));
	EXPECT_NE(text.find("0000C100 (A7 A7 A7)\n"), std::string::npos) << text;

	// Right goes to the next page and puts the cursor on the first result.
	cheatstate.menus.advanced_subview_selection = 3;
	press_type(IPT_UI_RIGHT, true);
	search_menu_advanced(1);
	press_type(IPT_UI_RIGHT, false);
	EXPECT_EQ(search->results_page, 1);
	EXPECT_EQ(cheatstate.menus.advanced_subview_selection, 2);
	press(ITEM_ID_HOME, true);
	search_menu_advanced(1);
	press(ITEM_ID_HOME, false);
	EXPECT_EQ(search->results_page, 0);

	// Watch, cheat and removal on the first result.
	int32_t results = search->result_count;
	const uint32_t keys[] = { IPT_UI_WATCH_VALUE, IPT_UI_ADD_CHEAT, IPT_UI_DELETE_CHEAT };
	for (uint32_t key : keys)
	{
		cheatstate.menus.advanced_subview_selection = 2;
		press_type(key, true);
		search_menu_advanced(1);
		press_type(key, false);
		search_menu_advanced(1);
	}
	ASSERT_GE(cheatstate.watch_count, 1);
	EXPECT_EQ(cheatstate.watch_list[0].address, 0xC100u);
	EXPECT_EQ(cheatstate.watch_list[0].element_count, 1);
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_EQ(cheatstate.cheat_list[0].actions[0].address, 0xC100u);
	EXPECT_EQ(search->result_count, results - 1);

	// Cancel returns to the mode menu.
	press_type(IPT_UI_CANCEL, true);
	search_menu_advanced(1);
	press_type(IPT_UI_CANCEL, false);
	EXPECT_EQ(cheatstate.menus.advanced_subview, 0);
}

TEST_F(AdvancedSearch, ResultsViewWithoutResults)
{
	search->lhs = OPERAND_CURRENT;
	search->rhs = OPERAND_CURRENT;
	search->comparison = COMPARE_NOT_EQUAL;
	tap(11, IPT_UI_SELECT);
	ASSERT_EQ(search->result_count, 0);
	tap(14, IPT_UI_SELECT);
	search_menu_advanced(1);
	std::string text = cheat_last_menu_text();
	EXPECT_EQ(text, std::string(search->regions[0].name) + " 1/0\nno results found\nReturn to Prior Menu\n");
}

TEST_F(AdvancedSearch, ResultsViewOpensOnTheRegionWithResultsAndStepsAcrossRegions)
{
	search->lhs = OPERAND_CURRENT;
	search->rhs = OPERAND_CURRENT;
	search->comparison = COMPARE_NOT_EQUAL;
	tap(11, IPT_UI_SELECT);
	ASSERT_GE(search->region_count, 2);
	// one result, in the last region only
	int32_t last = search->region_count - 1;
	search_region_record &region = search->regions[last];
	ASSERT_NE(region.status, nullptr);
	region.status[0] = 0xFF;
	region.result_count = 1;
	search->result_count = 1;

	tap(14, IPT_UI_SELECT);
	search_menu_advanced(1);
	EXPECT_EQ(first_line(cheat_last_menu_text()), std::string(region.name) + " 1/1");
	auto key = [&](uint32_t type) {
		press_type(type, true);
		search_menu_advanced(1);
		press_type(type, false);
		search_menu_advanced(1);
	};
	key(IPT_UI_LEFT);   // before page 0: back to the previous region with results, or region 0
	EXPECT_EQ(search->results_region, 0);
	EXPECT_EQ(std::string(cheat_last_menu_text()),
		std::string(search->regions[0].name) + " 1/0\nno results for this region\nReturn to Prior Menu\n");
	key(IPT_UI_RIGHT);   // past regions without results
	EXPECT_EQ(search->results_region, last);
	key(IPT_UI_RIGHT);   // not past the last region
	EXPECT_EQ(search->results_region, last);
	key(IPT_UI_NEXT_GROUP);   // wraps
	EXPECT_EQ(search->results_region, 0);
	key(IPT_UI_PREV_GROUP);
	EXPECT_EQ(search->results_region, last);
}
