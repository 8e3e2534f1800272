// Input-port token lists, the default input types, the port entries built at start, and
// reading the ports frame by frame with scripted key presses.
#include "inputtest.h"

#include <cstring>
#include <vector>

#include "machine/generic.h"

namespace {

// Entries up to END, one string each: type, mask, default and name.
std::vector<std::string> describe(const input_port_entry *ports)
{
	std::vector<std::string> result;
	for (const input_port_entry *in = ports; ; in++)
	{
		char line[160];
		const char *name = input_port_name(in);
		snprintf(line, sizeof(line), "%u %X %X %s", unsigned(in->type), unsigned(in->mask), unsigned(in->default_value), name ? name : "-");
		result.push_back(line);
		if (in->type == IPT_END)
			break;
	}
	return result;
}

using lines = std::vector<std::string>;

INPUT_PORTS_START(qw)
	PORT_START
	PORT_BIT(0x01, IP_ACTIVE_HIGH, IPT_BUTTON1) PORT_CODE(KEYCODE_Q) PORT_CODE(KEYCODE_W)
	PORT_DIPNAME(0x03, 0x03, DEF_STR(Coinage))
	PORT_DIPSETTING(0x00, DEF_STR(2C_1C))
	PORT_DIPSETTING(0x03, DEF_STR(1C_1C))
	PORT_ADJUSTER(90, "Volume")
INPUT_PORTS_END

TEST_F(InputRunTest, TokensBecomeEntries)
{
	EXPECT_EQ(run(ipt_qw, [&](running_machine *machine) {
		EXPECT_EQ(describe(machine->ports), (lines{
			"4 0 0 -", "53 1 0 P1 Button 1", "5 3 3 Coinage", "6 0 0 2 Coins/1 Credit", "6 0 3 1 Coin/1 Credit",
			"116 FF 5A5A Volume", "2 0 0 -" }));
		EXPECT_EQ(seq_tokens(&machine->ports[1].seq), "KEYCODE_Q OR KEYCODE_W");
		EXPECT_EQ(seq_tokens(&machine->ports[2].seq), "") << "DIP switches start with empty sequences";
		EXPECT_EQ(seq_tokens(&machine->ports[3].seq), "");
		EXPECT_EQ(seq_tokens(&machine->ports[5].seq), "DEFAULT");
		// the defaults array holds the same
		EXPECT_EQ(describe(input_port_defaults()), describe(machine->ports));
	}), 0) << errors;
}

INPUT_PORTS_START(only_end)
INPUT_PORTS_END

TEST_F(InputRunTest, EmptyTokenListReadsZero)
{
	EXPECT_EQ(run(ipt_only_end, [&](running_machine *machine) {
		EXPECT_EQ(describe(machine->ports), lines{ "2 0 0 -" });
		input_port_init_records(machine);
		for (int port = 0; port < MAX_INPUT_PORTS; port++)
			EXPECT_EQ(input_port_read_by_index(port), 0u) << port;
		EXPECT_EQ(input_port_tag_to_index("IN0"), -1);
		EXPECT_EQ(input_port_read_by_tag_default("IN0", 0x1234), 0x1234u);
	}), 0) << errors;
}

const char long_name[] = "A name that is used as it is";

TEST(InputPortTokens, NamesAndDefaults)
{
	EXPECT_STREQ(input_port_default_name(0), nullptr);
	EXPECT_STREQ(input_port_default_name(INPUT_STRING_Off), "Off");
	EXPECT_STREQ(input_port_default_name(9), "Coinage");
	EXPECT_STREQ(input_port_default_name(INPUT_STRING_None), "None");
	EXPECT_STREQ(input_port_default_name(reinterpret_cast<uintptr_t>(long_name)), long_name);
	EXPECT_TRUE(input_type_is_analog(IPT_PADDLE));
	EXPECT_TRUE(input_type_is_analog(IPT_MOUSE_Y));
	EXPECT_FALSE(input_type_is_analog(IPT_ADJUSTER));
	EXPECT_TRUE(input_type_is_analog_absolute(IPT_POSITIONAL_V));
	EXPECT_FALSE(input_type_is_analog_absolute(IPT_DIAL));
}

TEST(InputPortTypes, DefaultTableRows)
{
	const input_type_definition *table = input_type_default_table();
	int rows = 0;
	while (table[rows].type != IPT_END)
		rows++;
	EXPECT_EQ(rows + 1, INPUT_TYPE_ROWS);

	auto find = [&](const char *token) -> const input_type_definition * {
		for (int row = 0; row < INPUT_TYPE_ROWS; row++)
			if (table[row].token != nullptr && strcmp(table[row].token, token) == 0)
				return &table[row];
		return nullptr;
	};
	struct { const char *token; uint32_t type; int player, group; const char *name; const char *standard, *increment, *decrement; } cases[] = {
		{ "P1_BUTTON1", IPT_BUTTON1, 0, 1, "P1 Button 1", "KEYCODE_LCONTROL OR JOYCODE_1_BUTTON1 OR MOUSECODE_1_BUTTON1 OR GUNCODE_1_BUTTON1", "", "" },
		{ "P2_BUTTON2", IPT_BUTTON2, 1, 2, "P2 Button 2", "KEYCODE_S OR JOYCODE_2_BUTTON2 OR MOUSECODE_2_BUTTON3 OR GUNCODE_2_BUTTON2", "", "" },
		{ "P3_BUTTON1", IPT_BUTTON1, 2, 3, "P3 Button 1", "KEYCODE_RCONTROL OR JOYCODE_3_BUTTON1 OR GUNCODE_3_BUTTON1", "", "" },
		{ "P5_BUTTON1", IPT_BUTTON1, 4, 5, "P5 Button 1", "JOYCODE_5_BUTTON1", "", "" },
		{ "P1_BUTTON16", IPT_BUTTON16, 0, 1, "P1 Button 16", "JOYCODE_1_BUTTON16", "", "" },
		{ "P1_JOYSTICK_UP", IPT_JOYSTICK_UP, 0, 1, "P1 Up", "KEYCODE_UP OR JOYCODE_1_YAXIS_UP_SWITCH", "", "" },
		{ "P4_JOYSTICK_LEFT", IPT_JOYSTICK_LEFT, 3, 4, "P4 Left", "KEYCODE_4PAD OR JOYCODE_4_XAXIS_LEFT_SWITCH", "", "" },
		{ "P1_JOYSTICKRIGHT_LEFT", IPT_JOYSTICKRIGHT_LEFT, 0, 1, "P1 Right/Left", "KEYCODE_J OR JOYCODE_1_BUTTON1", "", "" },
		{ "P1_JOYSTICKLEFT_UP", IPT_JOYSTICKLEFT_UP, 0, 1, "P1 Left/Up", "KEYCODE_E OR JOYCODE_1_YAXIS_UP_SWITCH", "", "" },
		{ "P2_JOYSTICKLEFT_UP", IPT_JOYSTICKLEFT_UP, 1, 2, "P2 Left/Up", "", "", "" },
		{ "P1_START", IPT_START, 0, 1, "P1 Start", "KEYCODE_1 OR JOYCODE_1_START", "", "" },
		{ "P1_MAHJONG_P", IPT_MAHJONG_P, 0, 1, "P1 Mahjong P", "KEYCODE_COLON", "", "" },
		{ "P1_MAHJONG_LAST_CHANCE", IPT_MAHJONG_LAST_CHANCE, 0, 1, "P1 Mahjong Last Chance", "KEYCODE_RALT", "", "" },
		{ "P2_MAHJONG_A", IPT_MAHJONG_A, 1, 2, "P2 Mahjong A", "", "", "" },
		{ "START2", IPT_START2, 0, 9, "2 Players Start", "KEYCODE_2 OR JOYCODE_2_START", "", "" },
		{ "COIN1", IPT_COIN1, 0, 9, "Coin 1", "KEYCODE_5 OR JOYCODE_1_SELECT", "", "" },
		{ "COIN5", IPT_COIN5, 0, 9, "Coin 5", "", "", "" },
		{ "SERVICE3", IPT_SERVICE3, 0, 9, "Service 3", "KEYCODE_MINUS", "", "" },
		{ "INTERLOCK", IPT_INTERLOCK, 0, 9, "Door Interlock", "", "", "" },
		{ "P1_PADDLE", IPT_PADDLE, 0, 1, "Paddle", "MOUSECODE_1_XAXIS OR JOYCODE_1_XAXIS", "KEYCODE_RIGHT OR JOYCODE_1_XAXIS_RIGHT_SWITCH", "KEYCODE_LEFT OR JOYCODE_1_XAXIS_LEFT_SWITCH" },
		{ "P2_DIAL_V", IPT_DIAL_V, 1, 2, "Dial V 2", "MOUSECODE_2_YAXIS OR JOYCODE_2_YAXIS", "KEYCODE_F OR JOYCODE_2_YAXIS_DOWN_SWITCH", "KEYCODE_R OR JOYCODE_2_YAXIS_UP_SWITCH" },
		{ "P4_TRACKBALL_X", IPT_TRACKBALL_X, 3, 4, "Track X 4", "MOUSECODE_4_XAXIS OR JOYCODE_4_XAXIS", "JOYCODE_4_XAXIS_RIGHT_SWITCH", "JOYCODE_4_XAXIS_LEFT_SWITCH" },
		{ "P1_PEDAL", IPT_PEDAL, 0, 1, "P1 Pedal 1", "JOYCODE_1_YAXIS_NEG", "KEYCODE_LCONTROL OR JOYCODE_1_BUTTON1", "" },
		{ "P4_PEDAL2", IPT_PEDAL2, 3, 4, "P4 Pedal 2", "JOYCODE_4_YAXIS_POS", "KEYCODE_DELPAD OR JOYCODE_4_BUTTON2", "" },
		{ "P1_AD_STICK_Z", IPT_AD_STICK_Z, 0, 1, "AD Stick Z", "JOYCODE_1_ZAXIS", "", "" },
		{ "P1_LIGHTGUN_X", IPT_LIGHTGUN_X, 0, 1, "Lightgun X", "GUNCODE_1_XAXIS OR MOUSECODE_1_XAXIS OR JOYCODE_1_XAXIS", "KEYCODE_RIGHT OR JOYCODE_1_XAXIS_RIGHT_SWITCH", "KEYCODE_LEFT OR JOYCODE_1_XAXIS_LEFT_SWITCH" },
		{ "UI_SOFT_RESET", IPT_UI_SOFT_RESET, 0, 0, "Soft Reset", "KEYCODE_F3 NOT KEYCODE_LSHIFT", "", "" },
		{ "UI_SHOW_FPS", IPT_UI_SHOW_FPS, 0, 0, "Show FPS", "KEYCODE_F11 NOT KEYCODE_LCONTROL NOT KEYCODE_LSHIFT", "", "" },
		{ "UI_SELECT", IPT_UI_SELECT, 0, 0, "UI Select", "KEYCODE_ENTER OR JOYCODE_1_BUTTON1", "", "" },
		{ "OSD_3", IPT_OSD_3, 0, 0, nullptr, "", "", "" },
		{ "OTHER", IPT_OTHER, 0, 11, nullptr, "", "", "" },
	};
	// the tokens need keyboard and joystick items only for ids of 140 and above; here none
	for (const auto &c : cases)
	{
		const input_type_definition *row = find(c.token);
		ASSERT_NE(row, nullptr) << c.token;
		EXPECT_EQ(row->type, c.type) << c.token;
		EXPECT_EQ(row->player, c.player) << c.token;
		EXPECT_EQ(row->group, c.group) << c.token;
		EXPECT_STREQ(row->name, c.name) << c.token;
		EXPECT_EQ(seq_tokens(&row->seq[SEQ_TYPE_STANDARD]), c.standard) << c.token;
		EXPECT_EQ(seq_tokens(&row->seq[SEQ_TYPE_INCREMENT]), c.increment) << c.token;
		EXPECT_EQ(seq_tokens(&row->seq[SEQ_TYPE_DECREMENT]), c.decrement) << c.token;
	}
	EXPECT_EQ(find("P3_MAHJONG_A"), nullptr) << "players 3-8 have no mahjong keys";
	EXPECT_EQ(std::string(table[0].token), "P1_JOYSTICK_UP");
}

TEST_F(InputRunTest, TypeLookupsAtRunTime)
{
	EXPECT_EQ(run(ipt_only_end, [&](running_machine *) {
		EXPECT_STREQ(input_type_to_token(IPT_BUTTON3, 1), "P2_BUTTON3");
		EXPECT_STREQ(input_type_to_token(IPT_ADJUSTER, 0), "TYPE_OTHER(116,0)");
		int player = -1;
		EXPECT_EQ(input_type_from_token("P2_BUTTON3", &player), uint32_t(IPT_BUTTON3));
		EXPECT_EQ(player, 1);
		EXPECT_EQ(input_type_from_token("TYPE_OTHER(116,3)", &player), uint32_t(IPT_ADJUSTER));
		EXPECT_EQ(player, 3);
		EXPECT_EQ(input_type_from_token("NOT_A_TYPE", &player), uint32_t(IPT_UNKNOWN));
		EXPECT_EQ(player, 0);
		EXPECT_EQ(input_type_group(IPT_COIN1, 0), int(IPG_OTHER));
		EXPECT_EQ(input_type_group(IPT_VBLANK, 0), int(IPG_INVALID));
		EXPECT_EQ(input_type_group(IPT_MAHJONG_A, 5), int(IPG_INVALID));
		EXPECT_EQ(seq_tokens(input_type_seq(IPT_UI_PAUSE, 0, SEQ_TYPE_STANDARD)), "KEYCODE_P");
		EXPECT_EQ(seq_tokens(input_type_seq(IPT_PORT, 0, SEQ_TYPE_STANDARD)), "");
		EXPECT_NE(input_type_list(), input_type_list_defaults());
	}), 0) << errors;
}

INPUT_PORTS_START(modify_base)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_DIPNAME(0x06, 0x06, DEF_STR(Lives))
	PORT_DIPSETTING(0x06, "3")
	PORT_DIPSETTING(0x02, "5")
	PORT_BIT(0x08, IP_ACTIVE_LOW, IPT_COIN1)
	PORT_START_TAG("IN1")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_START1)
INPUT_PORTS_END

INPUT_PORTS_START(modify)
	PORT_INCLUDE(modify_base)
	PORT_MODIFY("IN0")
	PORT_BIT(0x04, IP_ACTIVE_HIGH, IPT_BUTTON2)
INPUT_PORTS_END

TEST_F(InputRunTest, ModifyReplacesOverlappingEntries)
{
	EXPECT_EQ(run(ipt_modify, [&](running_machine *machine) {
		// the switch at 0x06 goes with its settings; the new bit ends the port
		EXPECT_EQ(describe(machine->ports), (lines{
			"4 0 0 -", "53 1 FFFFFFFF P1 Button 1", "20 8 FFFFFFFF Coin 1", "54 4 0 P1 Button 2",
			"4 0 0 -", "12 1 FFFFFFFF 1 Player Start", "2 0 0 -" }));
		EXPECT_EQ(input_port_tag_to_index("IN1"), 1);
	}), 0) << errors;
}

INPUT_PORTS_START(modify_unknown)
	PORT_START_TAG("IN0")
	PORT_MODIFY("IN9")
	PORT_BIT(0x04, IP_ACTIVE_HIGH, IPT_BUTTON2)
INPUT_PORTS_END

INPUT_PORTS_START(bad_condition)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_CONDITION("NOPE", 0x01, PORTCOND_EQUALS, 0x01)
INPUT_PORTS_END

TEST_F(InputRunTest, DefinitionErrorsAreFatal)
{
	static const input_port_token unknown0[] = { IPT_INT(IPTOK_PORT_START), IPT_INT(0), IPT_INT(IPTOK_END) };
	static const input_port_token unknown48[] = { IPT_INT(IPTOK_PORT_START), IPT_INT(48), IPT_INT(IPTOK_END) };
	static const input_port_token missing_name[] = { PORT_START PORT_DIPNAME(0x03, 0x03, DEF_STR(Lives)) PORT_DIPLOCATION("1,2") INPUT_PORTS_END
	static const input_port_token bad_number[] = { PORT_START PORT_DIPNAME(0x03, 0x03, DEF_STR(Lives)) PORT_DIPLOCATION("SW1:1,x") INPUT_PORTS_END
	static const input_port_token too_many[] = { PORT_START PORT_DIPNAME(0x03, 0x03, DEF_STR(Lives)) PORT_DIPLOCATION("SW1:1,2,3") INPUT_PORTS_END
	struct { const input_port_token *tokens; const char *message; } cases[] = {
		{ unknown0, "Fatal error: unknown port entry type (src/emu/inptport:" },
		{ unknown48, "Fatal error: unknown port entry type (src/emu/inptport:" },
		{ ipt_modify_unknown, "Could not find port to modify: 'IN9'" },
		{ missing_name, "Switch location '1,2' missing switch name!" },
		{ bad_number, "Switch location 'SW1:1,x' has invalid format!" },
		{ too_many, "Switch location 'SW1:1,2,3' does not describe enough bits for mask 3\n" },
	};
	for (const auto &c : cases)
	{
		errors.clear();
		EXPECT_EQ(run(ipt_only_end, [&](running_machine *) { input_port_allocate(c.tokens, nullptr); }), 3) << c.message;
		EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
	}

	errors.clear();
	EXPECT_EQ(run(ipt_bad_condition, nullptr), 3);
	EXPECT_NE(errors.find("Conditional port references invalid tag 'NOPE'"), std::string::npos) << errors;
}

TEST_F(InputRunTest, EntryArrayCapacity)
{
	// n buttons in ports of 32 each, plus the END entry, against 1024 places
	auto tokens_for = [](int entries) {
		std::vector<input_port_token> tokens;
		for (int n = 0; n < entries; n++)
		{
			if (n % 33 == 0)
				tokens.push_back(IPT_INT(IPTOK_PORT_START));
			else
			{
				tokens.push_back(IPT_INT(IPTOK_FIELD));
				tokens.push_back(IPT_INT(IPT_BUTTON1));
				tokens.push_back(IPT_INT(1u << (n % 33 - 1)));
				tokens.push_back(IPT_INT(0));
			}
		}
		tokens.push_back(IPT_INT(IPTOK_END));
		return tokens;
	};
	std::vector<input_port_token> fits = tokens_for(1023);
	std::vector<input_port_token> overflows = tokens_for(1024);
	EXPECT_EQ(run(ipt_only_end, [&](running_machine *) {
		input_port_entry *ports = input_port_allocate(fits.data(), nullptr);
		EXPECT_EQ(ports[1023].type, uint32_t(IPT_END));
	}), 0) << errors;
	EXPECT_EQ(run(ipt_only_end, [&](running_machine *) { input_port_allocate(overflows.data(), nullptr); }), 3);
	EXPECT_NE(errors.find("Fatal error: Too many input ports (src/emu/inptport:"), std::string::npos) << errors;
}

INPUT_PORTS_START(dips)
	PORT_START_TAG("DSW")
	PORT_DIPNAME(0x07, 0x07, DEF_STR(Difficulty)) PORT_DIPLOCATION("SW1:6,5,!4")
	PORT_DIPSETTING(0x07, DEF_STR(Easy))
	PORT_DIPSETTING(0x00, DEF_STR(Hard))
	PORT_DIPNAME(0x18, 0x18, DEF_STR(Lives)) PORT_DIPLOCATION("SW1:1,SW2:8")
	PORT_DIPSETTING(0x18, "3")
	PORT_DIPSETTING(0x00, "5")
	PORT_DIPNAME(0x20, 0x00, DEF_STR(Flip_Screen)) PORT_DIPLOCATION("7")
	PORT_DIPSETTING(0x00, DEF_STR(Off))
	PORT_DIPSETTING(0x20, DEF_STR(On))
INPUT_PORTS_END

TEST_F(InputRunTest, DipSwitchLocations)
{
	EXPECT_EQ(run(ipt_dips, [&](running_machine *machine) {
		const input_port_entry *difficulty = &machine->ports[1];
		ASSERT_EQ(difficulty->type, uint32_t(IPT_DIPSWITCH_NAME));
		struct { const input_port_entry *in; int slot; const char *name; int number; int invert; } cases[] = {
			{ difficulty, 0, "SW1", 6, 0 }, { difficulty, 1, "SW1", 5, 0 }, { difficulty, 2, "SW1", 4, 1 },
			{ &machine->ports[4], 0, "SW1", 1, 0 }, { &machine->ports[4], 1, "SW2", 8, 0 },
		};
		for (const auto &c : cases)
		{
			EXPECT_STREQ(c.in->diploc[c.slot].swname, c.name) << c.slot;
			EXPECT_EQ(c.in->diploc[c.slot].swnum, c.number) << c.slot;
			EXPECT_EQ(c.in->diploc[c.slot].invert, c.invert) << c.slot;
		}
		EXPECT_EQ(difficulty->diploc[3].swname, nullptr);
		input_port_init_records(machine);
		EXPECT_EQ(input_port_read_by_tag("DSW"), 0x1fu);
	}), 3) << "the last switch has a location without a name";
	EXPECT_NE(errors.find("Switch location '7' missing switch name!"), std::string::npos) << errors;
}

} // namespace
