// The Classic search menu driven by pressed keys: saving memory, narrowing a counter
// down, and making the result a cheat.
#include "cheattest.h"

#include <string>
#include <vector>

#include "assembler.h"
#include "inptport.h"
#include "ui.h"

namespace {

constexpr uint32_t COUNTER = 0xC010;

class SearchMenu : public CheatTest
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(TESTCPU);
		start_cheats();
		cheatstate.cheat_command = 2;   // Classic
	}
	int line(int n) const { return n + 1; }
	int tap(uint32_t type, int sel)
	{
		press_type(type, true);
		int result = search_menu_classic(sel);
		press_type(type, false);
		if (result > 0)
			result = search_menu_classic(result);
		return result;
	}
	// Moves the cursor to a line with Down presses.
	void go(int target)
	{
		for (int i = 0; i < 16 && cheatstate.menus.classic_selection != target; i++)
			tap(IPT_UI_DOWN, 1);
		ASSERT_EQ(cheatstate.menus.classic_selection, target);
	}
};

} // namespace

TEST_F(SearchMenu, LinesBeforeAndAfterTheFirstSave)
{
	search_menu_classic(0);
	EXPECT_STREQ(cheat_last_menu_text(),
		"Save Memory\n--------------------\nCPU\t0\nValue (Equal)\t00 (0)\nValue (NearTo)\t \nTimer (+ or -)\t \n"
		"Energy (Less or Greater)\t \nStatus (Same or Different)\t \nComparison Option\t \n--------------------\n"
		"View Last Results\nRestore Previous Results\nReturn to Prior Menu\n");
	tap(IPT_UI_DOWN, 1);
	EXPECT_EQ(cheatstate.menus.classic_selection, 2) << "down steps over the separator";
	tap(IPT_UI_UP, 1);
	tap(IPT_UI_UP, 1);
	EXPECT_EQ(cheatstate.menus.classic_selection, 12) << "up from the first line wraps to the last";
}

TEST_F(SearchMenu, TimerSearchesNarrowToTheCounterWhichBecomesACheat)
{
	search_record *search = get_current_search();
	ASSERT_NE(search, nullptr);
	go(5);   // Timer (+ or -)
	tap(IPT_UI_SELECT, 1);
	EXPECT_TRUE(cheatstate.menus.classic_initialised) << "the first Timer selection only saves memory";
	EXPECT_STREQ(cheat_last_popup(), "saved all memory regions");
	tap(IPT_UI_RIGHT, 1);
	EXPECT_EQ(search->entry_delta, 1);

	uint8_t *ram = m->ram();
	for (int step = 0; step < 3; step++)
	{
		ram[COUNTER]++;
		ram[0xC020] = uint8_t(ram[0xC020] + (step == 1 ? 2 : 1));   // once the other byte steps by 2
		tap(IPT_UI_SELECT, 1);
	}
	// only the counter is left (in every region that maps it)
	ASSERT_GE(search->result_count, 1);
	int32_t with_results = -1;
	for (int32_t r = 0; r < search->region_count; r++)
	{
		uint32_t found[4];
		int n = search_page_results(search, &search->regions[r], 0, found, 4);
		for (int i = 0; i < n; i++)
			EXPECT_EQ(found[i], COUNTER);
		if (n > 0 && with_results < 0)
			with_results = r;
	}
	ASSERT_GE(with_results, 0);
	add_cheat_from_result(search, &search->regions[with_results], COUNTER);
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_EQ(cheatstate.cheat_list[0].actions[0].address, COUNTER);
}

TEST_F(SearchMenu, ChoicesChangeOnlyAfterTheSaveAndKeysLeaveOrSwitch)
{
	search_record *search = get_current_search();
	go(6);
	tap(IPT_UI_LEFT, 1);
	EXPECT_EQ(search->energy_choice, 0) << "no choice before memory is saved";
	go(0);
	tap(IPT_UI_SELECT, 1);
	go(6);
	tap(IPT_UI_LEFT, 1);
	EXPECT_EQ(search->energy_choice, 1);
	tap(IPT_UI_RIGHT, 1);
	tap(IPT_UI_RIGHT, 1);
	EXPECT_EQ(search->energy_choice, 3);
	go(3);
	press(ITEM_ID_A, true);
	search_menu_classic(1);
	press(ITEM_ID_A, false);
	EXPECT_EQ(search->entry_value, 0xA);
	EXPECT_EQ(tap(IPT_UI_ZOOM_OUT, 1), -2);
	EXPECT_EQ(tap(IPT_UI_ZOOM_IN, 1), -4);
	go(12);
	EXPECT_EQ(tap(IPT_UI_SELECT, 1), 0);
	EXPECT_EQ(cheatstate.menus.classic_selection, 0) << "leaving from the last line starts over";
}

TEST_F(SearchMenu, RegionListTogglesRegionsAndStepsTheSpeed)
{
	search_record *search = get_current_search();
	ASSERT_GT(search->region_count, 0);
	auto tap_regions = [&](uint32_t type, int sel) {
		press_type(type, true);
		int result = search_region_menu(sel, search);
		press_type(type, false);
		if (result > 0)
			result = search_region_menu(result, search);
		return result;
	};
	uint8_t enabled = search->regions[0].flags & 1;
	cheatstate.menus.classic_initialised = 1;
	cheatstate.menus.minimum_initialised = 1;
	cheatstate.menus.classic_subview = 1;   // opened from the Classic menu
	tap_regions(IPT_UI_RIGHT, 1);
	EXPECT_NE(search->regions[0].flags & 1, enabled);
	EXPECT_EQ(search->regions[0].name + std::string("\t") + (enabled ? "Off" : "On"),
		std::string(cheat_last_menu_text()).substr(0, std::string(cheat_last_menu_text()).find('\n')));
	EXPECT_FALSE(cheatstate.menus.classic_initialised) << "the next step saves memory anew";
	EXPECT_TRUE(cheatstate.menus.minimum_initialised) << "the other mode's search state stays";

	int speed_line = search->region_count + 1;
	search->search_speed = 0;
	tap_regions(IPT_UI_LEFT, speed_line);
	EXPECT_EQ(search->search_speed, 4) << "the speed wraps from Fast to All Memory";
	EXPECT_EQ(tap_regions(IPT_UI_SELECT, search->region_count + 2), 0);
	EXPECT_EQ(tap_regions(IPT_UI_CANCEL, 1), 0);
}

TEST_F(SearchMenu, MinimumModeEditsAValueAndSearchesForIt)
{
	cheatstate.cheat_command = 0;
	search_record *search = get_current_search();
	search_menu_minimum(0);
	EXPECT_STREQ(cheat_last_menu_text(), "CPU\t0\nValue\t00 (0)\n--------------------\nSave Memory\nView Last Results\nRestore Previous Results\nReturn to Prior Menu\n");
	m->ram()[0xC030] = 0xA7;

	auto tap = [this](uint32_t type, std::initializer_list<input_item_id> keys = {}) {
		for (input_item_id id : keys)
			press(id, true);
		if (type != 0)
			press_type(type, true);
		int result = search_menu_minimum(1);
		if (type != 0)
			press_type(type, false);
		for (input_item_id id : keys)
			press(id, false);
		return (result > 0) ? search_menu_minimum(result) : result;
	};
	tap(IPT_UI_SELECT);
	ASSERT_TRUE(cheatstate.menus.minimum_editing);
	EXPECT_EQ(cheatstate.menu_strings.items[1].flags, MENU_FLAG_INVERT);
	tap(0, { ITEM_ID_A });
	tap(0, { ITEM_ID_7 });
	EXPECT_EQ(search->entry_value, 0xA7);
	tap(IPT_UI_SELECT);
	EXPECT_FALSE(cheatstate.menus.minimum_editing);
	ASSERT_GE(search->result_count, 1) << "the value search runs without an earlier save";
	for (int32_t r = 0; r < search->region_count; r++)
	{
		uint32_t found[4];
		int n = search_page_results(search, &search->regions[r], 0, found, 4);
		for (int i = 0; i < n; i++)
			EXPECT_EQ(found[i], 0xC030u);
	}
	EXPECT_EQ(tap(IPT_UI_CANCEL), 0);
	search_menu_minimum(1);
	EXPECT_EQ(cheatstate.menus.minimum_selection, 4) << "coming back the cursor is on the memory line";
}

namespace {

// A Z80 program that raises the counter a few times per frame and writes nothing else.
const char *const counting_program = R"(
	org 0
loop:	ld hl, 0xc010
	inc (hl)
	ld bc, 1000
delay:	dec bc
	ld a, b
	or c
	jr nz, delay
	jr loop
)";

class ProgramSearchMenu : public SearchMenu
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(CPU_Z80);
		start_cheats();
		cheatstate.cheat_command = 2;   // Classic
	}
};

} // namespace

// The emulated program counts; Save Memory, then "Energy" Greater after each frame,
// leaves only its counter, which becomes a cheat.
TEST_F(ProgramSearchMenu, EnergySearchFindsTheCounterTheProgramRaises)
{
	std::string messages;
	std::vector<uint8_t> program = assemble_z80(counting_program, &messages);
	ASSERT_FALSE(program.empty()) << messages;
	m->load(0, program.data(), program.size());
	m->reset_cpu();
	search_record *search = get_current_search();
	ASSERT_NE(search, nullptr);

	go(0);
	tap(IPT_UI_SELECT, 1);   // Save Memory
	go(6);                   // Energy (Less or Greater)
	tap(IPT_UI_LEFT, 1);
	ASSERT_EQ(search->energy_choice, 1) << "Greater";
	uint8_t seen = m->ram()[COUNTER];
	for (int step = 0; step < 3; step++)
	{
		frames(1);
		EXPECT_GT(m->ram()[COUNTER], seen) << "the program counts between the steps";
		seen = m->ram()[COUNTER];
		tap(IPT_UI_SELECT, 1);
	}
	ASSERT_GE(search->result_count, 1);
	int32_t with_results = -1;
	for (int32_t r = 0; r < search->region_count; r++)
	{
		uint32_t found[4];
		int n = search_page_results(search, &search->regions[r], 0, found, 4);
		for (int i = 0; i < n; i++)
			EXPECT_EQ(found[i], COUNTER);
		if (n > 0 && with_results < 0)
			with_results = r;
	}
	ASSERT_GE(with_results, 0);
	add_cheat_from_result(search, &search->regions[with_results], COUNTER);
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_EQ(cheatstate.cheat_list[0].actions[0].address, COUNTER);
}
