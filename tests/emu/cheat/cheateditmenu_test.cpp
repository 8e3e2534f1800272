// The cheat edit menu driven by pressed keys, with its lines compared as text.
#include "cheattest.h"

#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "input.h"
#include "inptport.h"
#include "ui.h"

namespace {

constexpr uint32_t COMMENT = 0x60000000;   // a custom Comment action
constexpr uint32_t SUBTRACT = 1u << 18;

class CheatEdit : public CheatTest
{
protected:
	void begin()
	{
		make(TESTCPU);
		start_cheats();
	}
	int add(std::initializer_list<std::array<uint32_t, 4>> actions, const char *name = "test")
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
		c->name = strdup(name);
		recompute_cheat_flags(c, true);
		return index;
	}
	cheat_record &cheat(int i) { return cheatstate.cheat_list[i]; }

	// One frame on a line with a UI key (and keyboard keys) held, then one without;
	// returns the selection after it.
	int frame(int line, uint32_t type, std::initializer_list<input_item_id> held = {}, int index = 0)
	{
		for (input_item_id id : held)
			press(id, true);
		if (type != 0)
			press_type(type, true);
		int sel = cheat_edit_menu(&cheat(index), index, line + 1);
		if (type != 0)
			press_type(type, false);
		for (input_item_id id : held)
			press(id, false);
		if (sel != 0 && index < cheatstate.cheat_count)
			sel = cheat_edit_menu(&cheat(index), index, sel);
		return sel;
	}
	// The drawn lines as "label\tvalue" (label alone for lines without a value).
	std::vector<std::string> lines(int index = 0)
	{
		cheat_edit_menu(&cheat(index), index, 1);
		std::vector<std::string> out;
		std::istringstream in(cheat_last_menu_text());
		for (std::string l; std::getline(in, l);)
			out.push_back(l);
		return out;
	}
	std::vector<std::string> labels(int index = 0)
	{
		std::vector<std::string> out;
		for (std::string l : lines(index))
			out.push_back(l.substr(0, l.find('\t')));
		return out;
	}
	int find(const std::string &label, int index = 0)
	{
		std::vector<std::string> l = labels(index);
		for (size_t i = 0; i < l.size(); i++)
			if (l[i] == label)
				return int(i);
		return -1;
	}
	std::string value(const std::string &label, int index = 0)
	{
		for (std::string l : lines(index))
			if (l.substr(0, l.find('\t')) == label)
				return (l.find('\t') != std::string::npos) ? l.substr(l.find('\t') + 1) : "";
		return "<missing>";
	}
};

using Lines = std::vector<std::string>;
const Lines head = { "Name", "Comment", "Activation Key (1st)", "Activation Key (2nd)" };

Lines cat(Lines a, const Lines &b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

} // namespace

TEST_F(CheatEdit, LinesFollowTheActionType)
{
	begin();
	struct Case { uint32_t type; Lines tail; };
	const Case cases[] = {
		{ COMMENT, { "Type", "Return to Prior Menu" } },
		{ action_type(0, 0, 0), { "Type", "One Shot", "Restore Previous Value", "Delay", "Operation", "Mask", "Data", "User Select",
		                          "Byte Length", "Location", "CPU", "Address", "Return to Prior Menu" } },
		{ action_type(1, 2, 1, 1, 2) | SUBTRACT, { "Type", "One Shot", "Restore Previous Value", "Ignore Decrement By", "Operation",
		                          "Add/Subtract", "Minimum Boundary", "Data", "User Select", "Byte Length", "Endianness", "Location",
		                          "Region", "Address", "Return to Prior Menu" } },
		{ action_type(0, 0, 0, 2), { "Type", "One Shot", "Restore Previous Value", "Delay", "Operation", "Range Minimum",
		                          "Range Maximum", "Data", "User Select", "Byte Length", "Location", "CPU", "Address", "Return to Prior Menu" } },
		{ action_type(4, 0, 0, 1), { "Type", "One Shot", "Restore Previous Value", "Delay", "Operation", "Add/Subtract", "Data",
		                          "User Select", "Byte Length", "Location", "CPU", "Address Size", "Address Index", "Address",
		                          "Return to Prior Menu" } },
		{ action_type(0, 0, 0, 7), { "Type", "One Shot", "Restore Previous Value", "Delay", "Operation", "Return to Prior Menu" } },
	};
	for (const Case &c : cases)
	{
		int index = add({ { c.type, 0xC000, 1, 0 } });
		EXPECT_EQ(labels(index), cat(head, c.tail)) << std::hex << c.type;
	}
}

TEST_F(CheatEdit, RightOnTypeThreeTimesMakesAWatch)
{
	begin();
	add({ { action_type(0, 0, 0), 0xC000, 1, 0xFF } });
	int type = find("Type");
	for (int i = 0; i < 3; i++)
		frame(type, IPT_UI_RIGHT);
	EXPECT_EQ(TYPE_OPERATION(cheat(0).actions[0].type), uint32_t(OP_NULL));
	EXPECT_EQ(labels(), cat(head, { "Type", "Watch Size", "Watch Skip", "Watch Per Line", "Watch Add Value", "Watch Format",
	                                "Watch Label", "Byte Length", "Location", "CPU", "Address", "Return to Prior Menu" }));
	EXPECT_TRUE(cheat(0).flags & CHEAT_MODIFIED);
	// Right goes on through Comment and Select back to Normal/Delay; Left walks back.
	const char *right[] = { "Comment", "Select", "Normal/Delay" };
	for (const char *name : right)
	{
		frame(type, IPT_UI_RIGHT);
		EXPECT_EQ(value("Type"), name);
	}
	const char *left[] = { "Select", "Comment", "Watch", "Ignore Decrement" };
	for (const char *name : left)
	{
		frame(type, IPT_UI_LEFT);
		EXPECT_EQ(value("Type"), name);
	}
}

TEST_F(CheatEdit, SetClearBitsKeepsItsTypeOnEveryLocation)
{
	begin();
	uint32_t type = action_type(0, 0, 0, 3) | SUBTRACT;
	add({ { type, 0xC000, 0x81, 0 } });
	EXPECT_EQ(value("Operation"), "Set/Clear Bits");
	EXPECT_EQ(value("Set/Clear"), "Clear");
	frame(find("Data"), IPT_UI_RIGHT);
	EXPECT_EQ(cheat(0).actions[0].type, type);
	EXPECT_EQ(cheat(0).actions[0].data, 0x82u);
}

TEST_F(CheatEdit, ValuesAndSteps)
{
	begin();
	add({ { action_type(0, 0, 0, 2), 0xC000, 1, 0x1040 } });
	EXPECT_EQ(value("Range Minimum"), "10");
	EXPECT_EQ(value("Range Maximum"), "40");
	frame(find("Range Minimum"), IPT_UI_LEFT);
	EXPECT_EQ(cheat(0).actions[0].parameter, 0x0F40u);
	frame(find("Address"), IPT_UI_RIGHT, { ITEM_ID_LALT });
	EXPECT_EQ(cheat(0).actions[0].address, 0xC010u);

	add({ { action_type(0, 0, 0, 7, 3), 0xC000, 0xFE030201, 0 } });
	EXPECT_EQ(value("Watch Add Value", 1), "-02");
	EXPECT_EQ(value("Watch Skip", 1), "2");
	EXPECT_EQ(value("Watch Per Line", 1), "3");
}

TEST_F(CheatEdit, RightOnNameWalksThePresets)
{
	begin();
	add({ { action_type(0, 0, 0), 0xC000, 1, 0 } });
	frame(0, IPT_UI_RIGHT);
	EXPECT_STREQ(cheat(0).name, "Infinite Time");
	frame(0, IPT_UI_LEFT);
	frame(0, IPT_UI_LEFT);
	EXPECT_STREQ(cheat(0).name, "---> <ENTER> To Edit <---");
}

TEST_F(CheatEdit, HexEntryIntoData)
{
	begin();
	add({ { action_type(0, 0, 0), 0xC000, 0, 0 } });
	int data = find("Data");
	frame(data, IPT_UI_SELECT);
	ASSERT_TRUE(cheatstate.menus.cheat_editing);
	frame(data, 0, { ITEM_ID_1 });
	frame(data, 0, { ITEM_ID_2 });
	frame(data, 0, { ITEM_ID_3 });   // a byte keeps its low two digits
	frame(data, IPT_UI_SELECT);
	EXPECT_FALSE(cheatstate.menus.cheat_editing);
	EXPECT_EQ(cheat(0).actions[0].loaded_data, 0x23u);
	EXPECT_EQ(cheat(0).actions[0].data, 0x23u);
	EXPECT_EQ(value("Data"), "23 (35)");
}

TEST_F(CheatEdit, EscapeWhileCapturingClearsTheKey)
{
	begin();
	add({ { action_type(0, 0, 0), 0xC000, 1, 0 } });
	frame(2, IPT_UI_SELECT);
	frame(2, 0, { ITEM_ID_F5 });
	EXPECT_TRUE(cheat(0).flags & CHEAT_KEY1);
	EXPECT_EQ(cheat(0).key1, keycode(ITEM_ID_F5));
	frame(2, IPT_UI_SELECT);
	frame(2, 0, { ITEM_ID_ESC });
	EXPECT_FALSE(cheat(0).flags & CHEAT_KEY1);
	EXPECT_EQ(cheat(0).key1, INPUT_CODE_INVALID);
	EXPECT_EQ(value("Activation Key (1st)"), "(none)");
}

TEST_F(CheatEdit, DeleteAndInsert)
{
	begin();
	add({ { action_type(0, 0, 0), 0xC000, 1, 0 }, { action_type(0, 0, 0), 0xC001, 2, 0 } });
	add({ { action_type(0, 0, 0), 0xD000, 3, 0 } }, "second");
	// A cleared action goes in at the selected line's action.
	frame(find("==========") + 1, IPT_UI_ADD_CHEAT);
	ASSERT_EQ(cheat(0).action_count, 3);
	EXPECT_EQ(cheat(0).actions[1].address, 0u);
	EXPECT_EQ(cheat(0).actions[2].address, 0xC001u);
	// Delete on a later action's line removes that action.
	frame(int(labels().size()) - 2, IPT_UI_DELETE_CHEAT);
	ASSERT_EQ(cheat(0).action_count, 2);
	EXPECT_EQ(cheat(0).actions[1].address, 0u);
	// Delete on the last line removes the whole cheat and leaves.
	EXPECT_EQ(frame(int(labels().size()) - 1, IPT_UI_DELETE_CHEAT), 0);
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_STREQ(cheat(0).name, "second");
}

TEST_F(CheatEdit, SavingKeysNeedsAKey)
{
	begin();
	add({ { action_type(0, 0, 0), 0xC000, 1, 0 } });
	cheat_clear_last_popup();
	frame(0, IPT_UI_SAVE_CHEAT, { ITEM_ID_LCONTROL });
	EXPECT_STREQ(cheat_last_popup(), "no activation key");
}

TEST_F(CheatEdit, NullCheatAndCancelLeave)
{
	begin();
	EXPECT_EQ(cheat_edit_menu(nullptr, 0, 1), 0);
	add({ { action_type(0, 0, 0), 0xC000, 1, 0 } });
	EXPECT_EQ(frame(0, IPT_UI_CANCEL), 0);
	EXPECT_EQ(frame(int(labels().size()) - 1, IPT_UI_SELECT), 0);
}

TEST_F(CheatEdit, OperationAndLocationCycles)
{
	begin();
	struct Case { int location; uint32_t key; std::vector<std::string> values; };
	const Case operations[] = {
		{ 0, IPT_UI_RIGHT, { "Add/Subtract", "Force Range", "Write If Match", "Write" } },
		{ 0, IPT_UI_LEFT, { "Write If Match", "Force Range", "Add/Subtract", "Write" } },
		{ 4, IPT_UI_RIGHT, { "Add/Subtract", "Force Range", "Set/Clear Bits", "Write If Match", "Write" } },
		{ 4, IPT_UI_LEFT, { "Write If Match", "Set/Clear Bits", "Force Range", "Add/Subtract", "Write" } },
	};
	for (const Case &c : operations)
	{
		int index = add({ { action_type(c.location, 0, 0), 0xC000, 1, 0 } });
		for (const std::string &v : c.values)
		{
			frame(find("Operation", index), c.key, {}, index);
			EXPECT_EQ(value("Operation", index), v) << c.location;
		}
	}
	const Case locations[] = {
		{ 0, IPT_UI_RIGHT, { "Region", "Mapped Memory", "EEPROM", "Relative Address", "Program Space", "Normal" } },
		{ 0, IPT_UI_LEFT, { "Program Space", "Relative Address", "EEPROM", "Mapped Memory", "Region", "Normal" } },
	};
	for (const Case &c : locations)
	{
		int index = add({ { action_type(0, 0, 0), 0xC000, 1, 0 } });
		for (const std::string &v : c.values)
		{
			frame(find("Location", index), c.key, {}, index);
			EXPECT_EQ(value("Location", index), v);
		}
		EXPECT_EQ(cheat(index).actions[0].type & 0x00FFFFFFu, action_type(0, 0, 0) & 0x00FFFFFFu) << "the low bits stay";
	}
	// Left from Normal moves the CPU number to where a relative address keeps it.
	int index = add({ { action_type(0, 1, 0), 0xC000, 1, 0 } });
	frame(find("Location", index), IPT_UI_LEFT, {}, index);
	EXPECT_EQ(TYPE_LOCATION_PARAM(cheat(index).actions[0].type), 4u);
	frame(find("Location", index), IPT_UI_RIGHT, {}, index);
	EXPECT_EQ(value("CPU", index), "1");
}

TEST_F(CheatEdit, SetClearBitsIsSavedAsSuch)
{
	begin();
	uint32_t type = action_type(0, 0, 0, 3);
	add({ { type, 0xC000, 0x81, 0 } }, "bits");
	frame(0, IPT_UI_SAVE_CHEAT);
	reload_cheat_database();
	ASSERT_EQ(cheatstate.cheat_count, 1);
	EXPECT_STREQ(cheat(0).name, "bits");
	EXPECT_EQ(TYPE_OPERATION(cheat(0).actions[0].type), uint32_t(OP_SET_CLEAR));
	EXPECT_EQ(value("Operation"), "Set/Clear Bits");
}
