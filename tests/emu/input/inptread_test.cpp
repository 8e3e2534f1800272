// Reading the ports frame by frame with scripted key presses: active-low and
// active-high bits, impulses, toggles, 4-way joysticks, coin lock-outs, conditions,
// custom fields, the vertical-blank bit and changed-value callbacks.
#include "inputtest.h"

#include <string>
#include <vector>

#include "cpuexec.h"
#include "machine/generic.h"
#include "osdcore.h"

#include <unistd.h>

namespace {

uint32_t custom_value;
uint32_t custom_bits(void *param)
{
	(void)param;
	return custom_value;
}

INPUT_PORTS_START(game)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_CODE(KEYCODE_Q)
	PORT_BIT(0x02, IP_ACTIVE_HIGH, IPT_BUTTON2) PORT_CODE(KEYCODE_W)
	PORT_BIT(0x04, IP_ACTIVE_LOW, IPT_COIN1) PORT_IMPULSE(2)
	PORT_BIT(0x08, IP_ACTIVE_LOW, IPT_SERVICE1) PORT_TOGGLE
	PORT_BIT(0x10, IP_ACTIVE_LOW, IPT_COIN2)
	PORT_BIT(0x20, IP_ACTIVE_HIGH, IPT_VBLANK)
	PORT_BIT(0xc0, IP_ACTIVE_HIGH, IPT_SPECIAL) PORT_CUSTOM(custom_bits, nullptr)

	PORT_START_TAG("JOY")
	PORT_BIT(0x01, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP) PORT_4WAY
	PORT_BIT(0x02, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN) PORT_4WAY
	PORT_BIT(0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT) PORT_4WAY
	PORT_BIT(0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT) PORT_4WAY
	PORT_BIT(0x10, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT(0x20, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT) PORT_8WAY PORT_PLAYER(2)
	PORT_BIT(0xff00, IP_ACTIVE_LOW, IPT_UNUSED)

	PORT_START_TAG("DSW")
	PORT_DIPNAME(0x01, 0x01, DEF_STR(Cabinet))
	PORT_DIPSETTING(0x01, DEF_STR(Upright))
	PORT_DIPSETTING(0x00, DEF_STR(Cocktail))
	PORT_BIT(0x02, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_PLAYER(2) PORT_CONDITION("DSW", 0x01, PORTCOND_EQUALS, 0x00)
	PORT_BIT(0x04, IP_ACTIVE_LOW, IPT_BUTTON2) PORT_PLAYER(2) PORT_CONDITION("DSW", 0x01, PORTCOND_NOTEQUALS, 0x00)
INPUT_PORTS_END

class PortReadTest : public InputRunTest
{
protected:
	fake_device *kbd = nullptr;

	void press(input_item_id id) { kbd->state[id] = 1; }
	void release(input_item_id id) { kbd->state[id] = 0; }
	// One frame: the per-frame update, then the port's value.
	uint32_t frame(const char *tag)
	{
		input_port_vblank_start();
		return input_port_read_by_tag(tag);
	}
	// The setup every reading test shares: a keyboard, then the final pass.
	void start(running_machine *machine)
	{
		kbd = fake_keyboard();
		input_port_init_records(machine);
	}
};

TEST_F(PortReadTest, ActiveLowAndActiveHighButtons)
{
	custom_value = 0;
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		// defaults: the active-low bits 0x01 0x04 0x08 0x10 are set
		EXPECT_EQ(frame("IN0") & 0x1f, 0x1du);
		press(ITEM_ID_Q);
		EXPECT_EQ(frame("IN0") & 0x03, 0x00u) << "active low reads 0 while pressed";
		press(ITEM_ID_W);
		EXPECT_EQ(frame("IN0") & 0x03, 0x02u) << "active high reads 1 while pressed";
		release(ITEM_ID_Q);
		release(ITEM_ID_W);
		EXPECT_EQ(frame("IN0") & 0x03, 0x01u);
		// the default sequences of the types apply: left control is P1 button 1
		press(ITEM_ID_LCONTROL);
		EXPECT_EQ(frame("IN0") & 0x01, 0x01u) << "an explicit code replaces the default";
		release(ITEM_ID_LCONTROL);
		press(ITEM_ID_A);   // P2 button 1, conditional on the cocktail switch
		EXPECT_EQ(frame("DSW"), 0x05u) << "upright: the player 2 button 1 is not there";
		// bits without entries read 0; unused bits keep their defaults
		EXPECT_EQ(frame("JOY"), 0xff00u);
		EXPECT_EQ(input_port_read_by_index(1), 0xff00u);
	}), 0) << errors;
}

TEST_F(PortReadTest, ImpulseLastsItsFramesPerPress)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		std::string seen;
		// coin 1 is on key 5; held for six frames, released, pressed again
		for (int f = 0; f < 12; f++)
		{
			if (f == 0 || f == 8)
				press(ITEM_ID_5);
			if (f == 6 || f == 10)
				release(ITEM_ID_5);
			seen += (frame("IN0") & 0x04) ? '.' : 'C';
		}
		EXPECT_EQ(seen, "CC......CC..");
	}), 0) << errors;
}

TEST_F(PortReadTest, ToggleFlipsAtEachNewPress)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		std::string seen;
		const char *script = "_PP__P_PPP_";   // service 1 is on key 9
		for (const char *s = script; *s != 0; s++)
		{
			if (*s == 'P')
				press(ITEM_ID_9);
			else
				release(ITEM_ID_9);
			seen += (frame("IN0") & 0x08) ? '1' : '0';
		}
		EXPECT_EQ(seen, "10000110000");
	}), 0) << errors;
}

TEST_F(PortReadTest, CoinLockoutKeepsTheDefault)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		press(ITEM_ID_6);   // coin 2
		EXPECT_EQ(frame("IN0") & 0x10, 0x00u);
		coin_lockout_w(1, 1);
		for (int f = 0; f < 3; f++)
			EXPECT_EQ(frame("IN0") & 0x10, 0x10u) << f;
		coin_lockout_w(1, 0);
		EXPECT_EQ(frame("IN0") & 0x10, 0x00u);
		release(ITEM_ID_6);

		// a locked-out impulse coin does not start its impulse
		coin_lockout_w(0, 1);
		press(ITEM_ID_5);
		EXPECT_EQ(frame("IN0") & 0x04, 0x04u);
		coin_lockout_w(0, 0);
	}), 0) << errors;
}

TEST_F(PortReadTest, FourWayJoystick)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		// right, then up as well: the newly pressed direction wins
		press(ITEM_ID_RIGHT);
		EXPECT_EQ(frame("JOY") & 0x0f, 0x08u);
		press(ITEM_ID_UP);
		EXPECT_EQ(frame("JOY") & 0x0f, 0x01u);
		EXPECT_EQ(frame("JOY") & 0x0f, 0x01u) << "held: unchanged";
		release(ITEM_ID_UP);
		EXPECT_EQ(frame("JOY") & 0x0f, 0x08u) << "releasing up goes back to right";
		// opposite directions cancel
		press(ITEM_ID_LEFT);
		EXPECT_EQ(frame("JOY") & 0x0f, 0x00u);
		release(ITEM_ID_LEFT);
		release(ITEM_ID_RIGHT);
		EXPECT_EQ(frame("JOY") & 0x0f, 0x00u);

		// up and right in the same frame: one of them, chosen at random, over many tries
		int ups = 0, rights = 0;
		for (int n = 0; n < 64; n++)
		{
			press(ITEM_ID_UP);
			press(ITEM_ID_RIGHT);
			uint32_t value = frame("JOY") & 0x0f;
			EXPECT_TRUE(value == 0x01 || value == 0x08) << value;
			ups += (value == 0x01);
			rights += (value == 0x08);
			release(ITEM_ID_UP);
			release(ITEM_ID_RIGHT);
			frame("JOY");
		}
		EXPECT_GT(ups, 0);
		EXPECT_GT(rights, 0);

		// the 8-way stick of player 2 keeps the diagonal
		press(ITEM_ID_R);
		press(ITEM_ID_G);
		EXPECT_EQ(frame("JOY") & 0x30, 0x30u);
	}), 0) << errors;
}

TEST_F(PortReadTest, FourWayStickSelectsTheFourWayMap)
{
	set_option("joystick", "1");
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		// the host registers its joysticks before the ports start
		fake_device *joy = fake_joystick();
		input_port_init(machine, ipt_game);
		joy->state[ITEM_ID_XAXIS] = -65536;
		joy->state[ITEM_ID_YAXIS] = -40000;
		EXPECT_EQ(input_code_value(JOYCODE_1_XAXIS_LEFT_SWITCH), 1);
		EXPECT_EQ(input_code_value(JOYCODE_1_YAXIS_UP_SWITCH), 0) << "4-way map: no diagonal";
	}), 0) << errors;
}

TEST_F(PortReadTest, ConditionsFollowTheSwitches)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		EXPECT_EQ(frame("DSW"), 0x05u) << "upright: only button 2 of player 2, active low";
		press(ITEM_ID_S);   // player 2 button 2
		EXPECT_EQ(frame("DSW"), 0x01u);
		release(ITEM_ID_S);

		// switch to cocktail: the other entry counts, with its default and its input
		for (input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (in->type == IPT_DIPSWITCH_NAME)
				in->default_value = 0x00;
		input_port_update_defaults();
		EXPECT_EQ(frame("DSW"), 0x02u);
		press(ITEM_ID_A);
		EXPECT_EQ(frame("DSW"), 0x00u);
		press(ITEM_ID_S);
		EXPECT_EQ(frame("DSW"), 0x00u) << "the upright-only button is gone";
	}), 0) << errors;
}

TEST_F(PortReadTest, CustomBitsComeFromTheCallback)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		custom_value = 0x2;
		EXPECT_EQ(input_port_read_by_tag("IN0") & 0xc0, 0x80u);
		custom_value = 0x7;   // bits beyond the mask are dropped
		EXPECT_EQ(input_port_read_by_tag("IN0") & 0xc0, 0xc0u);
		custom_value = 0;
		EXPECT_EQ(input_port_read_by_tag("IN0") & 0xc0, 0x00u);
	}), 0) << errors;
}

TEST_F(PortReadTest, VblankBitInvertsDuringTheVerticalBlank)
{
	int checked = 0;
	auto check = [&](bool must_be_in_vblank) {
		bool in_vblank = cpu_in_vblank() != 0;
		if (must_be_in_vblank)
		{
			EXPECT_TRUE(in_vblank) << "the frame callback runs inside the vertical blank";
		}
		EXPECT_EQ(input_port_read_by_tag("IN0") & 0x20, in_vblank ? 0x20u : 0x00u);
		checked++;
	};
	EXPECT_EQ(run(ipt_game,
		[&](running_machine *machine) { start(machine); check(false); },
		[&](running_machine *) { check(true); }), 0) << errors;
	EXPECT_EQ(checked, 2);
}

struct change
{
	uint32_t param;
	uint32_t oldval;
	uint32_t newval;
};
std::vector<change> changes;

void record_change(void *param, uint32_t oldval, uint32_t newval)
{
	changes.push_back({ uint32_t(reinterpret_cast<uintptr_t>(param)), oldval, newval });
}

TEST_F(PortReadTest, ChangedCallbacksSeeMaskedValues)
{
	changes.clear();
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		kbd = fake_keyboard();
		input_port_set_changed_callback(0, 0x01, record_change, reinterpret_cast<void *>(1));
		input_port_set_changed_callback(0, 0x03, record_change, reinterpret_cast<void *>(2));
		input_port_init_records(machine);   // first update: everything changes from 0
		changes.clear();

		press(ITEM_ID_W);                   // bit 1 only
		frame("IN0");
		press(ITEM_ID_Q);                   // bit 0
		frame("IN0");
		frame("IN0");                       // nothing changes
	}), 0) << errors;
	// bit 1 changes alone, then bit 0; the callbacks run newest first
	ASSERT_EQ(changes.size(), 3u);
	EXPECT_EQ(changes[0].param, 2u);
	EXPECT_EQ(changes[0].oldval, 0x01u);
	EXPECT_EQ(changes[0].newval, 0x03u);
	EXPECT_EQ(changes[1].param, 2u);
	EXPECT_EQ(changes[1].oldval, 0x03u);
	EXPECT_EQ(changes[1].newval, 0x02u);
	EXPECT_EQ(changes[2].param, 1u);
	EXPECT_EQ(changes[2].oldval, 0x01u);
	EXPECT_EQ(changes[2].newval, 0x00u);

	// registration after start is fatal
	EXPECT_EQ(run(ipt_game, nullptr, [&](running_machine *) {
		input_port_set_changed_callback(0, 0x01, record_change, nullptr);
	}), 3);
	EXPECT_NE(errors.find("Fatal error: Can only call input_port_set_changed_callback() at init time! (src/emu/inptport:"), std::string::npos) << errors;
	EXPECT_EQ(run(ipt_game, [&](running_machine *) {
		input_port_set_changed_callback(32, 0x01, record_change, nullptr);
	}), 3);
	EXPECT_NE(errors.find("Invalid port number passed to input_port_set_changed_callback()!"), std::string::npos) << errors;
}

TEST_F(PortReadTest, TagsAndHandlers)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		EXPECT_EQ(input_port_tag_to_index("IN0"), 0);
		EXPECT_EQ(input_port_tag_to_index("DSW"), 2);
		EXPECT_EQ(input_port_tag_to_index("dsw"), -1);
		EXPECT_EQ(input_port_read_by_tag_default("NONE", 0xabcd), 0xabcdu);
		EXPECT_EQ(input_port_read_by_tag_default("DSW", 0xabcd), 0x05u);
		EXPECT_EQ(input_port_tag_to_handler8("DSW"), read8_handler(input_port_2_r));
		EXPECT_EQ(input_port_tag_to_handler8("DSW")(0), 0x05);
		EXPECT_EQ(input_port_tag_to_handler16("JOY")(0, 0), 0xff00);
		EXPECT_EQ(input_port_tag_to_handler32("IN0"), read32_handler(input_port_0_dword_r));
		EXPECT_EQ(input_port_tag_to_handler8("NONE"), read8_handler(MRA8_NOP));
		EXPECT_EQ(input_port_tag_to_handler32("NONE"), read32_handler(MRA32_NOP));
		input_port_set_digital(1, 0x0300, 0x0f00);
		EXPECT_EQ(input_port_read_by_index(1), 0xfc00u);
		EXPECT_TRUE(input_port_has_type(IPT_VBLANK));
		EXPECT_FALSE(input_port_has_type(IPT_PADDLE));
	}), 0) << errors;

	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		input_port_read_by_tag("NOPE");
	}), 3);
	EXPECT_NE(errors.find("Unable to locate input port 'NOPE'"), std::string::npos) << errors;
}

TEST_F(PortReadTest, MenuKeepsDigitalInputsOut)
{
	// without the user interface no menu is ever shown: the inputs always count
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		press(ITEM_ID_W);
		EXPECT_EQ(frame("IN0") & 0x02, 0x02u);
	}), 0) << errors;
}

INPUT_PORTS_START(bits33)
	PORT_START
	PORT_BIT(0x00000001, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00000002, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00000004, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00000008, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00000010, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00000020, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00000040, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00000080, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00000100, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00000200, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00000400, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00000800, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00001000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00002000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00004000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00008000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00010000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00020000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00040000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00080000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00100000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00200000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00400000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x00800000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x01000000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x02000000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x04000000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x08000000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x10000000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x20000000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x40000000, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_BIT(0x80000000, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x00000001, IP_ACTIVE_LOW, IPT_BUTTON2)
INPUT_PORTS_END

TEST_F(PortReadTest, ThirtyThreeBitsInAPortAreFatal)
{
	EXPECT_EQ(run(ipt_bits33, [&](running_machine *machine) { input_port_init_records(machine); }), 3);
	EXPECT_NE(errors.find("Error in InputPort definition: too many bits for a port (32 max)"), std::string::npos) << errors;

	static const input_port_token no_start[] = { PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1) INPUT_PORTS_END
	EXPECT_EQ(run(no_start, [&](running_machine *machine) { input_port_init_records(machine); }), 3);
	EXPECT_NE(errors.find("Error in InputPort definition: expecting PORT_START"), std::string::npos) << errors;
}

TEST_F(PortReadTest, UserInterfaceKeys)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		press(ITEM_ID_P);
		EXPECT_EQ(ui_input_pressed(IPT_UI_PAUSE), 1);
		EXPECT_EQ(ui_input_pressed(IPT_UI_PAUSE), 0) << "held: reported once";
		EXPECT_EQ(input_type_pressed(IPT_UI_PAUSE, 0), 1);
		release(ITEM_ID_P);
		EXPECT_EQ(ui_input_pressed(IPT_UI_PAUSE), 0);
		press(ITEM_ID_P);
		EXPECT_EQ(ui_input_pressed(IPT_UI_PAUSE), 1);
		EXPECT_EQ(ui_input_pressed(IPT_VBLANK), 0) << "a type without a row";

		// F3 with and without shift
		press(ITEM_ID_F3);
		EXPECT_EQ(input_type_pressed(IPT_UI_SOFT_RESET, 0), 1);
		EXPECT_EQ(input_type_pressed(IPT_UI_RESET_MACHINE, 0), 0);
		press(ITEM_ID_LSHIFT);
		EXPECT_EQ(input_type_pressed(IPT_UI_SOFT_RESET, 0), 0);
		EXPECT_EQ(input_type_pressed(IPT_UI_RESET_MACHINE, 0), 1);
	}), 0) << errors;
}

// Speed 6: the first repeat three periods of 0.1 s after the press, then every 0.1 s.
TEST_F(PortReadTest, UserInterfaceKeyRepeat)
{
	EXPECT_EQ(run(ipt_game, [&](running_machine *machine) {
		start(machine);
		osd_get_ticks();   // the first tick read sets the rate
		osd_ticks_t persec = osd_get_ticks_per_second();
		// a new press reports at once; times are taken from that report so that a busy
		// host delaying this thread shifts nothing (a late read only shortens the next gap
		// by the delay, hence the slack)
		press(ITEM_ID_DOWN);
		ASSERT_EQ(ui_input_pressed_repeat(IPT_UI_DOWN, 6), 1);
		osd_ticks_t first = osd_get_ticks();
		osd_ticks_t slack = persec / 100;
		std::vector<osd_ticks_t> reports;
		while (osd_get_ticks() - first < persec * 65 / 100)
		{
			if (ui_input_pressed_repeat(IPT_UI_DOWN, 6))
				reports.push_back(osd_get_ticks() - first);
			usleep(1000);
		}
		ASSERT_GE(reports.size(), 1u);
		EXPECT_GE(reports[0], persec * 3 / 10 - slack);
		for (size_t n = 1; n < reports.size(); n++)
			EXPECT_GE(reports[n] - reports[n - 1], persec / 20 - slack) << n;
		EXPECT_LE(reports.size(), 4u);

		// releasing restarts the delay
		release(ITEM_ID_DOWN);
		EXPECT_EQ(ui_input_pressed_repeat(IPT_UI_DOWN, 6), 0);
		press(ITEM_ID_DOWN);
		EXPECT_EQ(ui_input_pressed_repeat(IPT_UI_DOWN, 6), 1);
		EXPECT_EQ(ui_input_pressed_repeat(IPT_UI_DOWN, 6), 0);
	}), 0) << errors;
}

INPUT_PORTS_START(analog)
	PORT_START
	PORT_BIT(0xff, 0x80, IPT_PADDLE) PORT_SENSITIVITY(50) PORT_KEYDELTA(10)
INPUT_PORTS_END

TEST_F(PortReadTest, AutoEnableForAnalogControls)
{
	set_option("verbose", "1");
	set_option("paddle_device", "mouse");
	EXPECT_EQ(run(ipt_analog, [&](running_machine *machine) {
		EXPECT_EQ(input_device_class_enabled(DEVICE_CLASS_MOUSE), 1);
		EXPECT_EQ(machine->ports[1].analog.max, 0xff) << "maximum from the mask";
		EXPECT_EQ(machine->ports[1].analog.sensitivity, 50);
		EXPECT_EQ(machine->ports[1].analog.delta, 10);
		EXPECT_EQ(machine->ports[1].analog.centerdelta, 10);
		EXPECT_EQ(seq_tokens(input_port_seq(&machine->ports[1], SEQ_TYPE_INCREMENT)), "KEYCODE_RIGHT OR JOYCODE_1_XAXIS_RIGHT_SWITCH");
	}), 0) << errors;
	EXPECT_NE(verbose.find("Input: Autoenabling mouse due to presence of a paddle\n"), std::string::npos) << verbose;

	set_option("paddle_device", "wheel");
	EXPECT_EQ(run(ipt_analog, [&](running_machine *) {
		EXPECT_EQ(input_device_class_enabled(DEVICE_CLASS_MOUSE), 0);
	}), 0) << errors;
	EXPECT_NE(errors.find("Invalid paddle_device value wheel; reverting to keyboard\n"), std::string::npos) << errors;
}

} // namespace
