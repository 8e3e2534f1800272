// Input devices, items and codes: registration, reading with merging, dead zone,
// joystick maps, off-screen reload and steady-key, pressed-once and polling, tokens and
// display names.
#include "inputtest.h"

#include <cstring>

namespace {

constexpr input_code KEYCODE_2_A = INPUT_CODE(DEVICE_CLASS_KEYBOARD, 1, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NONE, ITEM_ID_A);

TEST_F(InputRunTest, KeyboardsMergeUnlessMultikeyboard)
{
	struct { const char *multi; int first, second; int32_t a, a2; } cases[] = {
		// multikeyboard off: "A" reads both keyboards, keyboard 2 has no code of its own
		{ "0", 1, 0, 1, 0 },
		{ "0", 0, 1, 1, 0 },
		{ "0", 0, 0, 0, 0 },
		// on: each keyboard answers for itself
		{ "1", 1, 0, 1, 0 },
		{ "1", 0, 1, 0, 1 },
	};
	for (const auto &c : cases)
	{
		set_option("multikeyboard", c.multi);
		EXPECT_EQ(run(nullptr, [&](running_machine *) {
			fake_device *one = fake_keyboard("First");
			fake_device *two = fake_keyboard("Second");
			one->state[ITEM_ID_A] = c.first;
			two->state[ITEM_ID_A] = c.second;
			EXPECT_EQ(input_code_value(KEYCODE_A), c.a) << c.multi << c.first << c.second;
			EXPECT_EQ(input_code_value(KEYCODE_2_A), c.a2) << c.multi << c.first << c.second;
			EXPECT_EQ(input_code_pressed(KEYCODE_A), c.a != 0);
		}), 0) << errors;
	}
}

TEST_F(InputRunTest, DisplayNames)
{
	set_option("verbose", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_keyboard("Main Keyboard");
		EXPECT_EQ(code_name(KEYCODE_A), "A") << "a lone keyboard has no class name";
		fake_joystick();
		fake_mouse();
		EXPECT_EQ(code_name(JOYCODE_1_XAXIS_LEFT_SWITCH), "Joy 1 Left");
		EXPECT_EQ(code_name(JOYCODE_1_BUTTON1), "Joy 1 Button 1");
		EXPECT_EQ(code_name(JOYCODE_AXIS_HALF_INDEXED(0, ITEM_ID_YAXIS, ITEM_MODIFIER_NEG)), "Joy 1 Y Axis -");
		EXPECT_EQ(code_name(INPUT_CODE(DEVICE_CLASS_MOUSE, 0, ITEM_CLASS_ABSOLUTE, ITEM_MODIFIER_POS, ITEM_ID_XAXIS)), "Mouse Mouse X +");
		EXPECT_EQ(code_name(JOYCODE_BUTTON_INDEXED(1, 1)), "") << "no second joystick";
		EXPECT_EQ(code_name(INPUT_CODE(DEVICE_CLASS_KEYBOARD, 0, ITEM_CLASS_SWITCH, 0, 4095)), "") << "past the item table";
		EXPECT_EQ(code_name(INPUT_CODE_INVALID), "");
		fake_keyboard("Second Keyboard");
		EXPECT_EQ(code_name(KEYCODE_A), "Kbd A") << "two keyboards, multikeyboard off";
	}), 0) << errors;
	EXPECT_NE(verbose.find("Input: Adding Kbd #1: Main Keyboard\n"), std::string::npos) << verbose;
	EXPECT_NE(verbose.find("Input: Adding Joy #1: Joystick\n"), std::string::npos) << verbose;
	EXPECT_NE(verbose.find("Input: Adding Kbd #2: Second Keyboard\n"), std::string::npos) << verbose;

	set_option("multikeyboard", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_keyboard();
		fake_keyboard();
		EXPECT_EQ(code_name(KEYCODE_2_A), "Kbd 2 A");
	}), 0) << errors;
}

TEST_F(InputRunTest, JoystickDeadZoneAndSaturation)
{
	set_option("joystick", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *joy = fake_joystick();
		// the defaults 0.3 and 0.85 give 19660 and 55705 on the 65536 scale
		struct { int32_t state, value; } cases[] = {
			{ -19659, 0 }, { 19659, 0 }, { 19660, 0 }, { 32768, 23832 }, { -32768, -23832 },
			{ 55705, 65536 }, { 55706, 65536 }, { -65536, -65536 }, { 0, 0 },
		};
		for (const auto &c : cases)
		{
			joy->state[ITEM_ID_XAXIS] = c.state;
			EXPECT_EQ(input_code_value(JOYCODE_1_XAXIS), c.value) << c.state;
		}
		// half axes stretch to the full range; an axis read as a switch follows the dead zone
		joy->state[ITEM_ID_YAXIS] = -65536;
		EXPECT_EQ(input_code_value(JOYCODE_AXIS_HALF_INDEXED(0, ITEM_ID_YAXIS, ITEM_MODIFIER_NEG)), 65536);
		EXPECT_EQ(input_code_value(JOYCODE_AXIS_HALF_INDEXED(0, ITEM_ID_YAXIS, ITEM_MODIFIER_POS)), -65536);
		joy->state[ITEM_ID_ZAXIS] = 15000;
		EXPECT_EQ(input_code_value(JOYCODE_SWITCH_INDEXED(0, ITEM_ID_ZAXIS, ITEM_MODIFIER_POS)), 0);
		joy->state[ITEM_ID_ZAXIS] = 25000;
		EXPECT_EQ(input_code_value(JOYCODE_SWITCH_INDEXED(0, ITEM_ID_ZAXIS, ITEM_MODIFIER_POS)), 1);
		EXPECT_EQ(input_code_value(JOYCODE_SWITCH_INDEXED(0, ITEM_ID_ZAXIS, ITEM_MODIFIER_NEG)), 0);
	}), 0) << errors;
}

TEST_F(InputRunTest, DisabledClassesAndAbsentItemsReadZero)
{
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *joy = fake_joystick();
		joy->state[ITEM_ID_BUTTON1] = 1;
		EXPECT_EQ(input_code_value(JOYCODE_1_BUTTON1), 0) << "option joystick is off";
		input_device_class_enable(DEVICE_CLASS_JOYSTICK, 1);
		EXPECT_EQ(input_device_class_enabled(DEVICE_CLASS_JOYSTICK), 1);
		EXPECT_EQ(input_code_value(JOYCODE_1_BUTTON1), 1);
		EXPECT_EQ(input_code_value(JOYCODE_BUTTON_INDEXED(0, 9)), 0) << "no such item";
		EXPECT_EQ(input_code_value(JOYCODE_BUTTON_INDEXED(3, 1)), 0) << "no such device";
		EXPECT_EQ(input_code_value(INPUT_CODE(DEVICE_CLASS_JOYSTICK, 0, ITEM_CLASS_SWITCH, 0, 4095)), 0) << "id past the table";
		EXPECT_EQ(input_code_value(INPUT_CODE_INVALID), 0);
	}), 0) << errors;
}

TEST_F(InputRunTest, RegistrationOnlyWhileInitialising)
{
	int result = run(nullptr, nullptr, [&](running_machine *) {
		input_device_add(DEVICE_CLASS_KEYBOARD, "Late", nullptr);
	});
	EXPECT_EQ(result, 3);
	EXPECT_NE(errors.find("Fatal error: Can only call input_device_add at init time! (src/emu/input:"), std::string::npos) << errors;
}

TEST_F(InputRunTest, FurtherItemsGetFreeIdsAndTokens)
{
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *pad = fake_device_add(DEVICE_CLASS_JOYSTICK, "Pad");
		input_device_class_enable(DEVICE_CLASS_JOYSTICK, 1);
		fake_item_add(pad, "Hat Up", ITEM_ID_NEW_SWITCH);
		fake_item_add(pad, "throttle_lever", ITEM_ID_NEW_ABSOLUTE_AXIS);
		fake_item_add(pad, "Wheel", ITEM_ID_NEW_RELATIVE_AXIS);
		pad->extra[0] = 1;
		pad->extra[1] = -1000;
		pad->extra[2] = 7;

		input_code hat = input_code_from_token("JOYCODE_1_HATUP");
		EXPECT_EQ(hat, INPUT_CODE(DEVICE_CLASS_JOYSTICK, 0, ITEM_CLASS_SWITCH, 0, 140));
		EXPECT_EQ(input_code_value(hat), 1);
		input_code lever = input_code_from_token("JOYCODE_1_THROTTLELEVER");
		EXPECT_EQ(lever, INPUT_CODE(DEVICE_CLASS_JOYSTICK, 0, ITEM_CLASS_ABSOLUTE, 0, 141));
		EXPECT_EQ(input_code_value(lever), 0) << "inside the dead zone";
		input_code wheel = input_code_from_token("JOYCODE_1_WHEEL");
		EXPECT_EQ(wheel, INPUT_CODE(DEVICE_CLASS_JOYSTICK, 0, ITEM_CLASS_RELATIVE, 0, 142));
		EXPECT_EQ(input_code_value(wheel), 7);
		EXPECT_EQ(code_token(wheel), "JOYCODE_1_WHEEL");
		EXPECT_EQ(code_name(wheel), "Joy 1 Wheel");
		EXPECT_EQ(input_code_from_token("JOYCODE_2_WHEEL"), INPUT_CODE_INVALID) << "no second joystick";
	}), 0) << errors;
}

TEST_F(InputRunTest, TokensBothWays)
{
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_keyboard();
		fake_joystick();
		struct { const char *token; input_code code; } cases[] = {
			{ "KEYCODE_A", KEYCODE_A },
			{ "KEYCODE_1PAD", KEYCODE_1_PAD },
			{ "KEYCODE_1", KEYCODE_1 },
			{ "KEYCODE_2_A", KEYCODE_2_A },
			{ "JOYCODE_2_BUTTON1", JOYCODE_BUTTON_INDEXED(1, 1) },
			{ "JOYCODE_1_YAXIS_UP_SWITCH", JOYCODE_1_YAXIS_UP_SWITCH },
			{ "JOYCODE_1_XAXIS", JOYCODE_1_XAXIS },
			{ "JOYCODE_1_YAXIS_NEG", JOYCODE_AXIS_HALF_INDEXED(0, ITEM_ID_YAXIS, ITEM_MODIFIER_NEG) },
			{ "JOYCODE_1_XAXIS_RELATIVE", INPUT_CODE(DEVICE_CLASS_JOYSTICK, 0, ITEM_CLASS_RELATIVE, 0, ITEM_ID_XAXIS) },
			{ "MOUSECODE_1_BUTTON1", MOUSECODE_1_BUTTON1 },
			{ "MOUSECODE_1_XAXIS", MOUSECODE_1_XAXIS },
			{ "GUNCODE_1_XAXIS", GUNCODE_1_XAXIS },
		};
		for (const auto &c : cases)
		{
			EXPECT_EQ(input_code_from_token(c.token), c.code) << c.token;
			EXPECT_EQ(code_token(c.code), c.token);
		}

		const char *invalid[] = {
			"KEYCODE", "FOOCODE_A", "UNKCODE_1_A", "KEYCODE_A_BOGUS", "KEYCODE_0_A", "KEYCODE_17_A",
			"KEYCODE_NOSUCHKEY", "JOYCODE_1_XAXIS_UP_SWITCH_EXTRA", "keycode_a", "",
		};
		for (const char *token : invalid)
			EXPECT_EQ(input_code_from_token(token), INPUT_CODE_INVALID) << token;

		// a code no item stands for still has a token, which reads back as no code
		std::string unknown = code_token(INPUT_CODE_INVALID);
		EXPECT_FALSE(unknown.empty());
		EXPECT_EQ(input_code_from_token(unknown.c_str()), INPUT_CODE_INVALID) << unknown;
	}), 0) << errors;
}

TEST_F(InputRunTest, PressedOnceRemembersSixteenCodes)
{
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *kbd = fake_keyboard();
		for (uint32_t id = ITEM_ID_A; id < ITEM_ID_A + 16; id++)
		{
			kbd->state[id] = 1;
			EXPECT_EQ(input_code_pressed_once(keycode(input_item_id(id))), 1);
			EXPECT_EQ(input_code_pressed_once(keycode(input_item_id(id))), 0) << "held: reported once";
		}
		// a 17th held key finds no free slot and is reported on every call
		kbd->state[ITEM_ID_Q] = 1;
		EXPECT_EQ(input_code_pressed_once(KEYCODE_Q), 1);
		EXPECT_EQ(input_code_pressed_once(KEYCODE_Q), 1);

		// releasing frees the slot; the next press is new
		kbd->state[ITEM_ID_A] = 0;
		EXPECT_EQ(input_code_pressed_once(KEYCODE_A), 0);
		EXPECT_EQ(input_code_pressed_once(KEYCODE_Q), 1);
		EXPECT_EQ(input_code_pressed_once(KEYCODE_Q), 0);
	}), 0) << errors;
}

TEST_F(InputRunTest, PollingSwitchesAndAxes)
{
	set_option("joystick", "1");
	set_option("mouse", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *kbd = fake_keyboard();
		fake_device *joy = fake_joystick();
		fake_device *mouse = fake_mouse();

		EXPECT_EQ(input_code_poll_switches(1), INPUT_CODE_INVALID);
		kbd->state[ITEM_ID_F3] = 1;
		EXPECT_EQ(input_code_poll_switches(0), KEYCODE_F3);
		EXPECT_EQ(input_code_poll_switches(0), INPUT_CODE_INVALID) << "held, already reported";
		joy->state[ITEM_ID_XAXIS] = 60000;
		EXPECT_EQ(input_code_poll_switches(0), JOYCODE_1_XAXIS_RIGHT_SWITCH);
		joy->state[ITEM_ID_YAXIS] = -60000;
		EXPECT_EQ(input_code_poll_switches(0), JOYCODE_1_YAXIS_UP_SWITCH);
		mouse->state[ITEM_ID_YAXIS] = -5;
		EXPECT_EQ(input_code_poll_switches(0), INPUT_CODE(DEVICE_CLASS_MOUSE, 0, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NEG, ITEM_ID_YAXIS));

		// axes: a relative move must exceed 10240, an absolute one 32768
		joy->state[ITEM_ID_XAXIS] = 0;
		joy->state[ITEM_ID_YAXIS] = 0;
		mouse->state[ITEM_ID_YAXIS] = 0;
		EXPECT_EQ(input_code_poll_axes(1), INPUT_CODE_INVALID);
		mouse->state[ITEM_ID_XAXIS] = 10240;
		EXPECT_EQ(input_code_poll_axes(0), INPUT_CODE_INVALID);
		mouse->state[ITEM_ID_XAXIS] = 10241;
		EXPECT_EQ(input_code_poll_axes(0), MOUSECODE_1_XAXIS);
		EXPECT_EQ(input_code_poll_axes(0), INPUT_CODE_INVALID) << "reported axes wait for the next reset";
		joy->state[ITEM_ID_XAXIS] = 0x8000;
		EXPECT_EQ(input_code_poll_axes(0), INPUT_CODE_INVALID);
		joy->state[ITEM_ID_XAXIS] = 50000;   // 41704 after the dead zone
		EXPECT_EQ(input_code_poll_axes(0), JOYCODE_1_XAXIS);
		EXPECT_EQ(input_code_poll_axes(1), INPUT_CODE_INVALID);
		EXPECT_EQ(input_code_poll_axes(0), INPUT_CODE_INVALID) << "the reset took the current values";
	}), 0) << errors;
}

TEST_F(InputRunTest, JoystickMaps)
{
	set_option("joystick", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *joy = fake_joystick();
		auto directions = [&](int32_t x, int32_t y) {
			joy->state[ITEM_ID_XAXIS] = x;
			joy->state[ITEM_ID_YAXIS] = y;
			std::string result;
			if (input_code_value(JOYCODE_1_XAXIS_LEFT_SWITCH)) result += "L";
			if (input_code_value(JOYCODE_1_XAXIS_RIGHT_SWITCH)) result += "R";
			if (input_code_value(JOYCODE_1_YAXIS_UP_SWITCH)) result += "U";
			if (input_code_value(JOYCODE_1_YAXIS_DOWN_SWITCH)) result += "D";
			return result;
		};
		// the default 8-way map
		EXPECT_EQ(directions(-65536, -65536), "LU");
		EXPECT_EQ(directions(0, -65536), "U");
		EXPECT_EQ(directions(65536, 65536), "RD");
		EXPECT_EQ(directions(0, 0), "");
		EXPECT_EQ(directions(-65536, -40000), "LU");

		// 4-way with sticky diagonals: the last direction holds through them
		EXPECT_EQ(input_device_set_joystick_map(-1, "s8.4s8.44s8.4445"), 1);
		EXPECT_EQ(directions(-65536, -40000), "L");
		EXPECT_EQ(directions(-65536, -65536), "L") << "sticky corner keeps left";
		EXPECT_EQ(directions(0, -65536), "U");
		EXPECT_EQ(directions(-65536, -65536), "U") << "sticky corner keeps up";
		EXPECT_EQ(directions(65536, 65536), "U") << "mirrored sticky corner";
		EXPECT_EQ(directions(65536, 0), "R");

		// invalid maps change nothing
		EXPECT_EQ(input_device_set_joystick_map(-1, "x"), 0);
		EXPECT_EQ(input_device_set_joystick_map(-1, ".8"), 0);
		EXPECT_EQ(directions(65536, 0), "R");
		EXPECT_EQ(directions(-65536, -40000), "L");
		EXPECT_EQ(input_device_set_joystick_map(5, "7778...4445"), 1) << "a missing joystick is ignored";
		EXPECT_EQ(input_device_set_joystick_map(0, "7778...4445"), 1);
		EXPECT_EQ(directions(-65536, -40000), "LU");
	}), 0) << errors;
}

TEST_F(InputRunTest, JoystickMapOption)
{
	set_option("joystick", "1");
	set_option("verbose", "1");
	set_option("joystick_map", "s8.4s8.44s8.4445");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *joy = fake_joystick();
		joy->state[ITEM_ID_XAXIS] = -65536;
		joy->state[ITEM_ID_YAXIS] = -40000;
		EXPECT_EQ(input_code_value(JOYCODE_1_YAXIS_UP_SWITCH), 0);
		EXPECT_EQ(input_code_value(JOYCODE_1_XAXIS_LEFT_SWITCH), 1);
	}), 0) << errors;
	EXPECT_NE(verbose.find("Input: Default joystick map = s8.4s8.44s8.4445\n  s8888888s\n  4s88888s6\n"), std::string::npos) << verbose;

	// an invalid map is reported; joysticks get what was parsed before the bad character
	set_option("joystick_map", "777x");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *joy = fake_joystick();
		joy->state[ITEM_ID_XAXIS] = -65536;
		joy->state[ITEM_ID_YAXIS] = -65536;
		EXPECT_EQ(input_code_value(JOYCODE_1_YAXIS_UP_SWITCH), 1);
		joy->state[ITEM_ID_XAXIS] = 65536;
		EXPECT_EQ(input_code_value(JOYCODE_1_YAXIS_UP_SWITCH), 0) << "centre cells";
	}), 0) << errors;
	EXPECT_NE(errors.find("Invalid joystick map: 777x\n"), std::string::npos) << errors;
}

TEST_F(InputRunTest, OffscreenReload)
{
	set_option("lightgun", "1");
	set_option("offscreen_reload", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *) {
		fake_device *gun = fake_lightgun();
		gun->state[ITEM_ID_XAXIS] = 1234;
		gun->state[ITEM_ID_YAXIS] = -500;
		EXPECT_EQ(input_code_value(GUNCODE_1_XAXIS), 1234);
		EXPECT_EQ(input_code_value(GUNCODE_BUTTON_INDEXED(0, 1)), 0);
		gun->state[ITEM_ID_BUTTON2] = 1;
		EXPECT_EQ(input_code_value(GUNCODE_1_XAXIS), -65536);
		EXPECT_EQ(input_code_value(GUNCODE_AXIS_INDEXED(0, ITEM_ID_YAXIS)), 65536);
		EXPECT_EQ(input_code_value(GUNCODE_BUTTON_INDEXED(0, 1)), 1) << "reload pulls the trigger";
		EXPECT_EQ(input_code_value(GUNCODE_BUTTON_INDEXED(0, 2)), 0) << "the reload button itself reads 0";
	}), 0) << errors;
}

TEST_F(InputRunTest, SteadyKeyHoldsChangesForAFrame)
{
	set_option("steadykey", "1");
	EXPECT_EQ(run(nullptr, [&](running_machine *machine) {
		fake_device *kbd = fake_keyboard();
		kbd->state[ITEM_ID_A] = 1;
		EXPECT_EQ(input_code_value(KEYCODE_A), 0) << "nothing seen by a frame yet";
		machine_call_frame_callbacks(machine);
		EXPECT_EQ(input_code_value(KEYCODE_A), 0) << "a frame with a change holds it back";
		machine_call_frame_callbacks(machine);
		EXPECT_EQ(input_code_value(KEYCODE_A), 1);

		// a tap that comes and goes while another key changes still shows for a frame
		kbd->state[ITEM_ID_B] = 1;
		machine_call_frame_callbacks(machine);
		kbd->state[ITEM_ID_B] = 0;
		kbd->state[ITEM_ID_C] = 1;
		machine_call_frame_callbacks(machine);
		EXPECT_EQ(input_code_value(KEYCODE_B), 1);
		machine_call_frame_callbacks(machine);
		EXPECT_EQ(input_code_value(KEYCODE_B), 0);
		EXPECT_EQ(input_code_value(KEYCODE_C), 1);
	}), 0) << errors;
}

} // namespace
