// Cheat execution on a running test machine at 60 frames per second: delays, waits,
// prefill, operations, select lists and activation keys.
#include "cheattest.h"

#include <array>
#include <vector>

namespace {

constexpr uint32_t A = 0xC000;
constexpr uint32_t ONE_SHOT = 1;
constexpr uint32_t RESTORE = 1u << 23;
constexpr uint32_t LINK = 1u << 16;
constexpr uint32_t LINK_EXT = 1u << 15;
constexpr uint32_t SELECT = 0x62000000;

class CheatExec : public CheatTest
{
protected:
	void SetUp() override
	{
		CheatTest::SetUp();
		make(TESTCPU);
		start_cheats();
	}

	// Appends a cheat of the actions {type, address, data, parameter}; returns its index.
	int add(std::initializer_list<std::array<uint32_t, 4>> actions)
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
		recompute_cheat_flags(c, true);
		return index;
	}
	cheat_record &cheat(int i) { return cheatstate.cheat_list[i]; }
	uint8_t &ram(uint32_t address) { return m->ram()[address]; }

	// Frames (from the next one on) after which A holds the cheat's value 0x42; A is
	// put back to 0x07 after each.
	std::vector<int> written_frames(int count)
	{
		std::vector<int> frames_written;
		for (int f = 1; f <= count; f++)
		{
			frames(1);
			if (ram(A) == 0x42)
				frames_written.push_back(f);
			ram(A) = 0x07;
		}
		return frames_written;
	}
};

uint32_t write_type(int delay_type = 0, int delay = 0) { return action_type(LOCATION_NORMAL, 0, 0, OP_WRITE, delay_type, delay); }

} // namespace

TEST_F(CheatExec, NormalAndDelayedWritesAtSixtyFramesPerSecond)
{
	ram(A) = 0x07;
	int every = add({ { write_type(), A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(every));
	EXPECT_EQ(written_frames(5), (std::vector<int>{ 1, 2, 3, 4, 5 }));
	disable_cheat(&cheat(every));

	int delayed = add({ { write_type(0, 2), A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(delayed));
	EXPECT_EQ(written_frames(250), (std::vector<int>{ 121, 242 }));
}

TEST_F(CheatExec, OneShotWritesOnceAndSwitchesItselfOff)
{
	ram(A) = 0x07;
	int c = add({ { write_type() | ONE_SHOT, A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(c));
	EXPECT_EQ(written_frames(3), (std::vector<int>{ 1 }));
	EXPECT_FALSE(cheat(c).flags & CHEAT_ACTIVE);
}

TEST_F(CheatExec, KeepWritesEveryFrameForItsDelayThenRestores)
{
	ram(A) = 0x07;
	int c = add({ { write_type(0, 3) | ONE_SHOT | RESTORE, A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(c));
	std::vector<int> got = written_frames(180);
	ASSERT_EQ(got.size(), 180u);
	EXPECT_TRUE(cheat(c).flags & CHEAT_ACTIVE);
	// frame 181 writes once more, is done, switches the cheat off and restores
	ram(A) = 0x55;
	frames(1);
	EXPECT_EQ(ram(A), 0x07);
	EXPECT_FALSE(cheat(c).flags & CHEAT_ACTIVE);
	frames(1);
	EXPECT_EQ(ram(A), 0x07);

	// switching a restoring cheat off writes the saved value back
	ram(A) = 0x07;
	int d = add({ { write_type() | RESTORE, A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(d));
	frames(1);
	EXPECT_EQ(ram(A), 0x42);
	disable_cheat(&cheat(d));
	EXPECT_EQ(ram(A), 0x07);
}

TEST_F(CheatExec, WaitWritesSixtyOneFramesAfterEachChange)
{
	ram(A) = 0x07;
	int c = add({ { write_type(DELAY_WAIT, 1), A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(c));
	std::vector<int> writes;
	uint8_t before = ram(A);
	for (int f = 1; f <= 200; f++)
	{
		if (f == 11)
			ram(A) = 0x05;     // the game changes the value before frame 11
		if (f == 101)
			ram(A) = 0x09;
		frames(1);
		if (ram(A) == 0x42 && before != 0x42)
			writes.push_back(f);
		before = ram(A);
	}
	EXPECT_EQ(writes, (std::vector<int>{ 72, 162 }));
}

TEST_F(CheatExec, IgnoreDecrementLetsOneDecrementStandForAFrame)
{
	ram(A) = 0x07;
	int c = add({ { write_type(DELAY_IGNORE_DECREMENT, 1), A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(c));
	frames(2);
	EXPECT_EQ(ram(A), 0x42);
	ram(A) = 0x41;
	frames(1);
	EXPECT_EQ(ram(A), 0x41) << "one below the last value is left for a frame";
	frames(1);
	EXPECT_EQ(ram(A), 0x42);
	frames(1);
	ram(A) = 0x3F;
	frames(1);
	EXPECT_EQ(ram(A), 0x42) << "a drop of two is overwritten at once";
}

TEST_F(CheatExec, PrefillWaitsForTheGameToOverwrite)
{
	ram(A) = 0x07;
	int c = add({ { write_type() | (1u << 12), A, 0x42, 0xFFFFFFFF } });
	enable_cheat(&cheat(c));
	frames(1);
	EXPECT_EQ(ram(A), 0xFF);
	frames(3);
	EXPECT_EQ(ram(A), 0xFF) << "nothing while the prefill value stands";
	ram(A) = 0x10;
	frames(1);
	EXPECT_EQ(ram(A), 0x42);
}

TEST_F(CheatExec, OperationsOnTheValueRead)
{
	struct { uint32_t type; uint32_t data, parameter; uint32_t before, after; } cases[] = {
		{ action_type(LOCATION_NORMAL, 0, 0, OP_WRITE), 0x42, 0x0F, 0x77, 0x72 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_FORCE_RANGE), 0x05, 0x0109, 0x00, 0x05 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_FORCE_RANGE), 0x05, 0x0109, 0x09, 0x09 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_FORCE_RANGE), 0x05, 0x0109, 0x0A, 0x05 },
		{ action_type(LOCATION_NORMAL, 0, 1, OP_FORCE_RANGE), 0x0100, 0x00100200, 0x0201, 0x0100 },
		{ action_type(LOCATION_NORMAL, 0, 1, OP_FORCE_RANGE), 0x0100, 0x00100200, 0x0150, 0x0150 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_SET_CLEAR), 0x80, 0, 0x01, 0x81 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_SET_CLEAR) | (1u << 18), 0x80, 0, 0xFF, 0x7F },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_WRITE_IF_MATCH), 0x42, 0x03, 0x03, 0x42 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_WRITE_IF_MATCH), 0x42, 0x03, 0x04, 0x04 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_ADD_SUBTRACT), 0x42, 0x03, 0x04, 0x04 },
		{ action_type(LOCATION_NORMAL, 0, 0, OP_NULL), 0x42, 0x03, 0x04, 0x04 },
	};
	for (const auto &c : cases)
	{
		cheat_action_record action = {};
		action.type = c.type;
		action.address = A;
		action.data = c.data;
		action.parameter = c.parameter;
		ram(A) = uint8_t(c.before);
		ram(A + 1) = uint8_t(c.before >> 8);
		apply_action_operation(&action);
		uint32_t after = ram(A) | (TYPE_BYTE_LENGTH(c.type) ? uint32_t(ram(A + 1)) << 8 : 0);
		EXPECT_EQ(after, c.after) << std::hex << c.type << " " << c.before;
	}
}

TEST_F(CheatExec, SelectListStepsOverLinkExtensionsWithBothKeys)
{
	int c = add({ { SELECT, 0, 0, 0xFFFFFFFF },
	              { write_type() | LINK, A, 0x01, 0xFFFFFFFF },
	              { write_type() | LINK | LINK_EXT, A + 1, 0x01, 0xFFFFFFFF },
	              { write_type() | LINK, A, 0x03, 0xFFFFFFFF } });
	cheat(c).key1 = KEYCODE_F1;
	cheat(c).key2 = KEYCODE_F2;
	cheat(c).flags |= CHEAT_KEY1 | CHEAT_KEY2;
	ASSERT_TRUE(cheat(c).flags & CHEAT_SELECT_LIST);
	cheat(c).actions[3].option_name = strdup("Three");
	cheatstate.cheat_command |= COMMAND_KEY_MESSAGE;

	auto tap = [&](input_item_id key) {
		press(key, true);
		frames(1);
		press(key, false);
		frames(1);
		return cheat(c).selection;
	};
	EXPECT_EQ(tap(ITEM_ID_F1), 1);
	EXPECT_EQ(ram(A), 0x01);
	EXPECT_EQ(ram(A + 1), 0x01) << "the link extension runs with its option";
	EXPECT_EQ(tap(ITEM_ID_F1), 3);
	EXPECT_EQ(ram(A), 0x03);
	EXPECT_STREQ(cheat_last_popup(), " : Three selected");
	EXPECT_EQ(tap(ITEM_ID_F1), 0);
	EXPECT_FALSE(cheat(c).flags & CHEAT_ACTIVE);
	EXPECT_EQ(tap(ITEM_ID_F2), 3);
	EXPECT_EQ(tap(ITEM_ID_F2), 1);
	EXPECT_EQ(tap(ITEM_ID_F2), 0);
}

TEST_F(CheatExec, ASelectListOfOnlyLinkExtensionsComesToRest)
{
	int c = add({ { SELECT | ONE_SHOT, 0, 0, 0xFFFFFFFF },
	              { write_type() | ONE_SHOT | LINK | LINK_EXT, A, 0x01, 0xFFFFFFFF },
	              { write_type() | ONE_SHOT | LINK | LINK_EXT, A, 0x02, 0xFFFFFFFF } });
	ASSERT_TRUE(cheat(c).flags & CHEAT_ONE_SHOT);
	cheat(c).key1 = KEYCODE_F1;
	cheat(c).flags |= CHEAT_KEY1;
	press(ITEM_ID_F1, true);
	frames(1);
	EXPECT_EQ(cheat(c).selection, 0);
}

TEST_F(CheatExec, AHeldActivationKeyTogglesOnce)
{
	ram(A) = 0x07;
	int c = add({ { write_type(), A, 0x42, 0xFFFFFFFF } });
	cheat(c).name = strdup("Lives");
	cheat(c).key1 = KEYCODE_F3;
	cheat(c).flags |= CHEAT_KEY1;
	cheatstate.cheat_command |= COMMAND_KEY_MESSAGE;

	press(ITEM_ID_F3, true);
	frames(5);
	EXPECT_TRUE(cheat(c).flags & CHEAT_ACTIVE);
	EXPECT_STREQ(cheat_last_popup(), "Lives enabled");
	EXPECT_EQ(ram(A), 0x42);
	press(ITEM_ID_F3, false);
	frames(1);
	press(ITEM_ID_F3, true);
	frames(2);
	EXPECT_FALSE(cheat(c).flags & CHEAT_ACTIVE);
	EXPECT_STREQ(cheat_last_popup(), "Lives disabled");
}

TEST_F(CheatExec, WatchActionsAddWatchesThatGoWithTheirCheat)
{
	int c = add({ { action_type(LOCATION_NORMAL, 0, 1, OP_WRITE, DELAY_WATCH), A, 0x00020103, 0x00320014 } });
	enable_cheat(&cheat(c));
	const watch_record &w = cheatstate.watch_list[0];
	EXPECT_EQ(w.element_count, 4);
	EXPECT_EQ(w.skip, 1);
	EXPECT_EQ(w.per_line, 2);
	EXPECT_FLOAT_EQ(w.x, 0.5f);
	EXPECT_FLOAT_EQ(w.y, 0.2f);
	EXPECT_EQ(w.linked_cheat, &cheat(c));
	disable_cheat(&cheat(c));
	EXPECT_EQ(cheatstate.watch_count, 19);
	EXPECT_EQ(cheatstate.watch_list[0].element_count, 0);
}

TEST_F(CheatExec, WatchesFollowTheirCheatWhenTheListMoves)
{
	int c = add({ { action_type(LOCATION_NORMAL, 0, 0, OP_WRITE, DELAY_WATCH), A, 0, 0xFFFFFFFF } });
	enable_cheat(&cheat(c));
	ASSERT_EQ(cheatstate.watch_list[0].linked_cheat, &cheat(c));
	// cheats added before it and after it move the record
	insert_cheat(0);
	for (int i = 0; i < 40; i++)
		add({ { write_type(), A + 1, 1, 0xFFFFFFFF } });
	EXPECT_EQ(cheatstate.watch_list[0].linked_cheat, &cheat(c + 1));
	disable_cheat(&cheat(c + 1));
	EXPECT_EQ(cheatstate.watch_list[0].element_count, 0) << "its watch goes with it";
	ResizeCheatList(0);
	for (int i = 0; i < cheatstate.watch_count; i++)
		EXPECT_EQ(cheatstate.watch_list[i].linked_cheat, nullptr);
}
