// Input sequences: switch and analog evaluation, token text, display names, the append
// rule and interactive polling.
#include "inputtest.h"

#include <cstring>

#include <unistd.h>

#include "osdcore.h"

namespace {

TEST_F(InputRunTest, SequencesAsSwitches)
{
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *kbd = fake_keyboard();
		struct { const char *seq; const char *held; int pressed; } cases[] = {
			{ "", "A", 0 },
			{ "KEYCODE_A OR KEYCODE_B", "A", 1 },
			{ "KEYCODE_A OR KEYCODE_B", "B", 1 },
			{ "KEYCODE_A OR KEYCODE_B", "", 0 },
			{ "NOT KEYCODE_A", "", 1 },
			{ "NOT KEYCODE_A", "A", 0 },
			{ "OR KEYCODE_A", "A", 1 },     // a leading OR ends an empty group
			{ "OR KEYCODE_A", "", 0 },
			{ "KEYCODE_A KEYCODE_B OR KEYCODE_C", "A", 0 },
			{ "KEYCODE_A KEYCODE_B OR KEYCODE_C", "AB", 1 },
			{ "KEYCODE_A KEYCODE_B OR KEYCODE_C", "C", 1 },
			{ "KEYCODE_A NOT KEYCODE_B", "A", 1 },
			{ "KEYCODE_A NOT KEYCODE_B", "AB", 0 },
			{ "KEYCODE_F3 NOT KEYCODE_LSHIFT OR KEYCODE_C", "C", 1 },
			{ "DEFAULT", "ABC", 0 },
			{ "NOT DEFAULT", "", 1 },
			{ "KEYCODE_A BOGUS", "A", 0 },  // the unknown word is code 0, never pressed
		};
		for (const auto &c : cases)
		{
			kbd->state[ITEM_ID_A] = strchr(c.held, 'A') != nullptr;
			kbd->state[ITEM_ID_B] = strchr(c.held, 'B') != nullptr;
			kbd->state[ITEM_ID_C] = strchr(c.held, 'C') != nullptr;
			input_seq seq = seq_from(c.seq);
			EXPECT_EQ(input_seq_pressed(&seq), c.pressed) << "{" << c.seq << "} holding " << c.held;
		}
	}), 0) << errors;
}

TEST_F(InputRunTest, SequencesAsAnalogValues)
{
	set_option("joystick", "1");
	set_option("mouse", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *kbd = fake_keyboard();
		fake_device *joy = fake_joystick();
		fake_device *mouse = fake_mouse();
		struct { const char *seq; int32_t joyx, mousex; int shift; int32_t value; input_item_class itemclass; } cases[] = {
			{ "", 0, 0, 0, 0, ITEM_CLASS_ABSOLUTE },
			{ "JOYCODE_1_XAXIS OR MOUSECODE_1_XAXIS", 65536, 30, 0, 65536, ITEM_CLASS_ABSOLUTE },
			{ "JOYCODE_1_XAXIS OR MOUSECODE_1_XAXIS", 0, 30, 0, 30, ITEM_CLASS_RELATIVE },
			{ "JOYCODE_1_XAXIS OR MOUSECODE_1_XAXIS", 0, 0, 0, 0, ITEM_CLASS_ABSOLUTE },
			// a switch gates the codes after it in its group
			{ "KEYCODE_LSHIFT JOYCODE_1_XAXIS", 65536, 0, 0, 0, ITEM_CLASS_ABSOLUTE },
			{ "KEYCODE_LSHIFT JOYCODE_1_XAXIS", 65536, 0, 1, 65536, ITEM_CLASS_ABSOLUTE },
			{ "NOT KEYCODE_LSHIFT JOYCODE_1_XAXIS", 65536, 0, 1, 0, ITEM_CLASS_ABSOLUTE },
			{ "NOT KEYCODE_LSHIFT JOYCODE_1_XAXIS OR MOUSECODE_1_XAXIS", 65536, -7, 1, -7, ITEM_CLASS_RELATIVE },
			// relative codes add up within a group
			{ "MOUSECODE_1_XAXIS MOUSECODE_1_XAXIS", 0, 5, 0, 10, ITEM_CLASS_RELATIVE },
		};
		for (const auto &c : cases)
		{
			joy->state[ITEM_ID_XAXIS] = c.joyx;
			mouse->state[ITEM_ID_XAXIS] = c.mousex;
			kbd->state[ITEM_ID_LSHIFT] = c.shift;
			input_seq seq = seq_from(c.seq);
			input_item_class itemclass = ITEM_CLASS_INVALID;
			EXPECT_EQ(input_seq_axis_value(&seq, &itemclass), c.value) << c.seq << " " << c.joyx << " " << c.mousex;
			EXPECT_EQ(itemclass, c.itemclass) << c.seq << " " << c.joyx << " " << c.mousex;
		}
	}), 0) << errors;
}

TEST_F(InputRunTest, SequenceTokensAndNames)
{
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_keyboard();
		input_seq upper = seq_from("KEYCODE_F3 NOT KEYCODE_LSHIFT OR JOYCODE_1_BUTTON1");
		input_seq lower = seq_from("  keycode_f3   not keycode_lshift or\tjoycode_1_button1 ");
		EXPECT_EQ(input_seq_cmp(&upper, &lower), 0);
		EXPECT_EQ(seq_tokens(&upper), "KEYCODE_F3 NOT KEYCODE_LSHIFT OR JOYCODE_1_BUTTON1");
		EXPECT_EQ(upper.code[0], KEYCODE_F3);
		EXPECT_EQ(upper.code[1], SEQCODE_NOT);
		EXPECT_EQ(upper.code[3], SEQCODE_OR);
		EXPECT_EQ(upper.code[5], SEQCODE_END);

		input_seq unknown = seq_from("KEYCODE_A frobnicate");
		EXPECT_EQ(unknown.code[0], KEYCODE_A);
		EXPECT_EQ(unknown.code[1], INPUT_CODE_INVALID);
		EXPECT_EQ(unknown.code[2], SEQCODE_END);
		input_seq empty = seq_from("");
		EXPECT_EQ(seq_tokens(&empty), "");
		input_seq markers = seq_from("DEFAULT");
		EXPECT_EQ(seq_tokens(&markers), "DEFAULT");

		// names: codes without a name drop out, with the markers they leave dangling
		struct { const char *seq; const char *name; } cases[] = {
			{ "", "None" },
			{ "NOT JOYCODE_1_BUTTON1", "n/a" },          // no joystick
			{ "KEYCODE_F3 NOT KEYCODE_LSHIFT", "F3 not LSHIFT" },
			{ "KEYCODE_A OR JOYCODE_1_BUTTON1", "A" },
			{ "OR KEYCODE_A", "A" },
			{ "KEYCODE_A OR KEYCODE_B", "A or B" },
		};
		for (const auto &c : cases)
		{
			input_seq seq = seq_from(c.seq);
			EXPECT_EQ(seq_name(&seq), c.name) << c.seq;
		}
	}), 0) << errors;
}

TEST(InputSeq, AppendKeepsFifteenWords)
{
	input_seq seq = input_seq_empty();
	EXPECT_EQ(input_seq_length(&seq), 0);
	for (int n = 0; n < 20; n++)
		input_seq_append(&seq, KEYCODE_A + uint32_t(n));
	EXPECT_EQ(input_seq_length(&seq), 15);
	EXPECT_EQ(seq.code[14], KEYCODE_A + 14);
	EXPECT_EQ(seq.code[15], SEQCODE_END);

	// a sequence of 16 codes has no END and cannot grow either
	for (int n = 0; n < SEQ_MAX; n++)
		seq.code[n] = KEYCODE_B;
	input_seq_append(&seq, KEYCODE_C);
	EXPECT_EQ(input_seq_length(&seq), 16);
	EXPECT_EQ(seq.code[15], KEYCODE_B);
}

// Polls until the sequence is finished (two thirds of a second after the last code).
input_seq poll_until_done()
{
	input_seq result;
	osd_ticks_t stop = osd_get_ticks() + osd_get_ticks_per_second() * 3;
	while (osd_get_ticks() < stop)
	{
		if (input_seq_poll(&result))
			return result;
		usleep(5000);
	}
	ADD_FAILURE() << "polling never finished";
	return input_seq_empty();
}

TEST_F(InputRunTest, PollingSwitchesBuildsSequences)
{
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *kbd = fake_keyboard();
		struct { const char *keys; const char *result; } cases[] = {
			{ "X", "KEYCODE_X" },
			{ "XX", "" },                                 // NOT X alone is not valid
			{ "XXX", "KEYCODE_X" },
			{ "XY", "KEYCODE_X KEYCODE_Y" },
			{ "XYY", "KEYCODE_X NOT KEYCODE_Y" },
		};
		for (const auto &c : cases)
		{
			input_seq_poll_start(ITEM_CLASS_SWITCH, nullptr);
			input_seq out = seq_from("KEYCODE_Q");
			for (const char *key = c.keys; *key != 0; key++)
			{
				input_item_id id = input_item_id(ITEM_ID_A + (*key - 'A'));
				kbd->state[id] = 1;
				EXPECT_EQ(input_seq_poll(&out), 0);
				kbd->state[id] = 0;
				EXPECT_EQ(input_seq_poll(&out), 0);
			}
			EXPECT_EQ(seq_tokens(&out), "KEYCODE_Q") << "not written while polling";
			input_seq result = poll_until_done();
			EXPECT_EQ(seq_tokens(&result), c.result) << c.keys;
		}

		// starting from a sequence adds an alternative
		input_seq start = seq_from("KEYCODE_A");
		input_seq_poll_start(ITEM_CLASS_SWITCH, &start);
		kbd->state[ITEM_ID_B] = 1;
		input_seq out;
		EXPECT_EQ(input_seq_poll(&out), 0);
		kbd->state[ITEM_ID_B] = 0;
		input_seq result = poll_until_done();
		EXPECT_EQ(seq_tokens(&result), "KEYCODE_A OR KEYCODE_B");
	}), 0) << errors;
}

TEST_F(InputRunTest, PollingAxesStepsTheModifier)
{
	set_option("joystick", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *joy = fake_joystick();
		struct { int moves; const char *result; } cases[] = {
			{ 1, "JOYCODE_1_XAXIS" },
			{ 2, "JOYCODE_1_XAXIS_POS" },
			{ 3, "JOYCODE_1_XAXIS_NEG" },
			{ 4, "JOYCODE_1_XAXIS" },
		};
		for (const auto &c : cases)
		{
			joy->state[ITEM_ID_XAXIS] = 0;
			input_seq_poll_start(ITEM_CLASS_ABSOLUTE, nullptr);
			input_seq out;
			for (int move = 0; move < c.moves; move++)
			{
				// each move is reported once; a reset between them lets the same axis count again
				joy->state[ITEM_ID_XAXIS] = (move % 2 == 0) ? 65536 : 0;
				EXPECT_EQ(input_seq_poll(&out), 0);
				input_code_poll_axes(1);
			}
			input_seq result = poll_until_done();
			EXPECT_EQ(seq_tokens(&result), c.result) << c.moves << " moves";
		}
	}), 0) << errors;
}

} // namespace
