// The default input type table (every type per player with its token, display name and
// three default sequences) and the numbered default setting names.
#include "inptport.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

/***************************************************************************
    DEFAULT SETTING NAMES
***************************************************************************/

struct default_name
{
	int number;
	const char *text;
};

const default_name default_names[] =
{
	{ INPUT_STRING_Off, "Off" },
	{ INPUT_STRING_On, "On" },
	{ INPUT_STRING_No, "No" },
	{ INPUT_STRING_Yes, "Yes" },
	{ INPUT_STRING_Lives, "Lives" },
	{ INPUT_STRING_Bonus_Life, "Bonus Life" },
	{ INPUT_STRING_Difficulty, "Difficulty" },
	{ INPUT_STRING_Demo_Sounds, "Demo Sounds" },
	{ INPUT_STRING_Coinage, "Coinage" },
	{ INPUT_STRING_Coin_A, "Coin A" },
	{ INPUT_STRING_Coin_B, "Coin B" },
	{ INPUT_STRING_9C_1C, "9 Coins/1 Credit" },
	{ INPUT_STRING_8C_1C, "8 Coins/1 Credit" },
	{ INPUT_STRING_7C_1C, "7 Coins/1 Credit" },
	{ INPUT_STRING_6C_1C, "6 Coins/1 Credit" },
	{ INPUT_STRING_5C_1C, "5 Coins/1 Credit" },
	{ INPUT_STRING_4C_1C, "4 Coins/1 Credit" },
	{ INPUT_STRING_3C_1C, "3 Coins/1 Credit" },
	{ INPUT_STRING_8C_3C, "8 Coins/3 Credits" },
	{ INPUT_STRING_4C_2C, "4 Coins/2 Credits" },
	{ INPUT_STRING_2C_1C, "2 Coins/1 Credit" },
	{ INPUT_STRING_5C_3C, "5 Coins/3 Credits" },
	{ INPUT_STRING_3C_2C, "3 Coins/2 Credits" },
	{ INPUT_STRING_4C_3C, "4 Coins/3 Credits" },
	{ INPUT_STRING_4C_4C, "4 Coins/4 Credits" },
	{ INPUT_STRING_3C_3C, "3 Coins/3 Credits" },
	{ INPUT_STRING_2C_2C, "2 Coins/2 Credits" },
	{ INPUT_STRING_1C_1C, "1 Coin/1 Credit" },
	{ INPUT_STRING_4C_5C, "4 Coins/5 Credits" },
	{ INPUT_STRING_3C_4C, "3 Coins/4 Credits" },
	{ INPUT_STRING_2C_3C, "2 Coins/3 Credits" },
	{ INPUT_STRING_4C_7C, "4 Coins/7 Credits" },
	{ INPUT_STRING_2C_4C, "2 Coins/4 Credits" },
	{ INPUT_STRING_1C_2C, "1 Coin/2 Credits" },
	{ INPUT_STRING_2C_5C, "2 Coins/5 Credits" },
	{ INPUT_STRING_2C_6C, "2 Coins/6 Credits" },
	{ INPUT_STRING_1C_3C, "1 Coin/3 Credits" },
	{ INPUT_STRING_2C_7C, "2 Coins/7 Credits" },
	{ INPUT_STRING_2C_8C, "2 Coins/8 Credits" },
	{ INPUT_STRING_1C_4C, "1 Coin/4 Credits" },
	{ INPUT_STRING_1C_5C, "1 Coin/5 Credits" },
	{ INPUT_STRING_1C_6C, "1 Coin/6 Credits" },
	{ INPUT_STRING_1C_7C, "1 Coin/7 Credits" },
	{ INPUT_STRING_1C_8C, "1 Coin/8 Credits" },
	{ INPUT_STRING_1C_9C, "1 Coin/9 Credits" },
	{ INPUT_STRING_Free_Play, "Free Play" },
	{ INPUT_STRING_Cabinet, "Cabinet" },
	{ INPUT_STRING_Upright, "Upright" },
	{ INPUT_STRING_Cocktail, "Cocktail" },
	{ INPUT_STRING_Flip_Screen, "Flip Screen" },
	{ INPUT_STRING_Service_Mode, "Service Mode" },
	{ INPUT_STRING_Pause, "Pause" },
	{ INPUT_STRING_Test, "Test" },
	{ INPUT_STRING_Tilt, "Tilt" },
	{ INPUT_STRING_Version, "Version" },
	{ INPUT_STRING_Region, "Region" },
	{ INPUT_STRING_International, "International" },
	{ INPUT_STRING_Japan, "Japan" },
	{ INPUT_STRING_USA, "USA" },
	{ INPUT_STRING_Europe, "Europe" },
	{ INPUT_STRING_Asia, "Asia" },
	{ INPUT_STRING_World, "World" },
	{ INPUT_STRING_Hispanic, "Hispanic" },
	{ INPUT_STRING_Language, "Language" },
	{ INPUT_STRING_English, "English" },
	{ INPUT_STRING_Japanese, "Japanese" },
	{ INPUT_STRING_German, "German" },
	{ INPUT_STRING_French, "French" },
	{ INPUT_STRING_Italian, "Italian" },
	{ INPUT_STRING_Spanish, "Spanish" },
	{ INPUT_STRING_Very_Easy, "Very Easy" },
	{ INPUT_STRING_Easiest, "Easiest" },
	{ INPUT_STRING_Easier, "Easier" },
	{ INPUT_STRING_Easy, "Easy" },
	{ INPUT_STRING_Normal, "Normal" },
	{ INPUT_STRING_Medium, "Medium" },
	{ INPUT_STRING_Hard, "Hard" },
	{ INPUT_STRING_Harder, "Harder" },
	{ INPUT_STRING_Hardest, "Hardest" },
	{ INPUT_STRING_Very_Hard, "Very Hard" },
	{ INPUT_STRING_Very_Low, "Very Low" },
	{ INPUT_STRING_Low, "Low" },
	{ INPUT_STRING_High, "High" },
	{ INPUT_STRING_Higher, "Higher" },
	{ INPUT_STRING_Highest, "Highest" },
	{ INPUT_STRING_Very_High, "Very High" },
	{ INPUT_STRING_Players, "Players" },
	{ INPUT_STRING_Controls, "Controls" },
	{ INPUT_STRING_Dual, "Dual" },
	{ INPUT_STRING_Single, "Single" },
	{ INPUT_STRING_Game_Time, "Game Time" },
	{ INPUT_STRING_Continue_Price, "Continue Price" },
	{ INPUT_STRING_Controller, "Controller" },
	{ INPUT_STRING_Light_Gun, "Light Gun" },
	{ INPUT_STRING_Joystick, "Joystick" },
	{ INPUT_STRING_Trackball, "Trackball" },
	{ INPUT_STRING_Continues, "Continues" },
	{ INPUT_STRING_Allow_Continue, "Allow Continue" },
	{ INPUT_STRING_Level_Select, "Level Select" },
	{ INPUT_STRING_Infinite, "Infinite" },
	{ INPUT_STRING_Stereo, "Stereo" },
	{ INPUT_STRING_Mono, "Mono" },
	{ INPUT_STRING_Unused, "Unused" },
	{ INPUT_STRING_Unknown, "Unknown" },
	{ INPUT_STRING_Standard, "Standard" },
	{ INPUT_STRING_Reverse, "Reverse" },
	{ INPUT_STRING_Alternate, "Alternate" },
	{ INPUT_STRING_None, "None" },
};

/***************************************************************************
    TABLE BUILDING
***************************************************************************/

input_type_definition table[INPUT_TYPE_ROWS];
int table_rows;

// Tokens and names made for players 2-8 live here for the whole process.
char text_pool[40000];
size_t text_used;

const char *pooled(const char *format, ...)
{
	va_list args;
	va_start(args, format);
	char *dest = text_pool + text_used;
	int length = vsnprintf(dest, sizeof(text_pool) - text_used, format, args);
	va_end(args);
	text_used += size_t(length) + 1;
	return dest;
}

// A sequence from codes, with 0 standing for "no key here": the codes present are
// joined by OR.
input_seq seq_of(std::initializer_list<input_code> codes)
{
	input_seq seq = input_seq_empty();
	for (input_code code : codes)
	{
		if (code == 0)
			continue;
		if (seq.code[0] != SEQCODE_END)
			input_seq_append(&seq, SEQCODE_OR);
		input_seq_append(&seq, code);
	}
	return seq;
}

// A sequence written word by word (keys held together, NOT, OR).
input_seq seq_words(std::initializer_list<input_code> words)
{
	input_seq seq = input_seq_empty();
	for (input_code word : words)
		input_seq_append(&seq, word);
	return seq;
}

input_type_definition *add_row(uint32_t type, int group, int player, const char *token, const char *name)
{
	input_type_definition *row = &table[table_rows++];
	row->type = type;
	row->group = uint8_t(group);
	row->player = uint8_t(player);
	row->token = token;
	row->name = name;
	for (input_seq &seq : row->seq)
		seq = input_seq_empty();
	return row;
}

// The keys of players 1-4 by function; 0 where a player has none.
enum { KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_B1, KEY_B2, KEY_B3, KEY_B4, KEY_START, KEY_SELECT, KEY_COUNT };

const input_code player_keys[4][KEY_COUNT] =
{
	{ KEYCODE_UP, KEYCODE_DOWN, KEYCODE_LEFT, KEYCODE_RIGHT, KEYCODE_LCONTROL, KEYCODE_LALT, KEYCODE_SPACE, KEYCODE_LSHIFT, KEYCODE_1, KEYCODE_5 },
	{ KEYCODE_R, KEYCODE_F, KEYCODE_D, KEYCODE_G, KEYCODE_A, KEYCODE_S, KEYCODE_Q, KEYCODE_W, KEYCODE_2, KEYCODE_6 },
	{ KEYCODE_I, KEYCODE_K, KEYCODE_J, KEYCODE_L, KEYCODE_RCONTROL, KEYCODE_RSHIFT, KEYCODE_ENTER, 0, KEYCODE_3, KEYCODE_7 },
	{ KEYCODE_8_PAD, KEYCODE_2_PAD, KEYCODE_4_PAD, KEYCODE_6_PAD, KEYCODE_0_PAD, KEYCODE_DEL_PAD, KEYCODE_ENTER_PAD, 0, KEYCODE_4, KEYCODE_8 },
};

input_code player_key(int player, int which)
{
	return (player < 4) ? player_keys[player][which] : 0;
}

void add_player_block(int player)
{
	int n = player + 1;
	int group = IPG_PLAYER1 + player;
	const uint32_t joy = uint32_t(player);

	// the three sticks: main, right, left; directions up, down, left, right
	static const char *const stick_tokens[3] = { "JOYSTICK", "JOYSTICKRIGHT", "JOYSTICKLEFT" };
	static const char *const stick_names[3] = { "", "Right/", "Left/" };
	static const char *const dir_tokens[4] = { "UP", "DOWN", "LEFT", "RIGHT" };
	static const char *const dir_names[4] = { "Up", "Down", "Left", "Right" };
	const input_code joy_dirs[4] =
	{
		JOYCODE_SWITCH_INDEXED(joy, ITEM_ID_YAXIS, ITEM_MODIFIER_UP),
		JOYCODE_SWITCH_INDEXED(joy, ITEM_ID_YAXIS, ITEM_MODIFIER_DOWN),
		JOYCODE_SWITCH_INDEXED(joy, ITEM_ID_XAXIS, ITEM_MODIFIER_LEFT),
		JOYCODE_SWITCH_INDEXED(joy, ITEM_ID_XAXIS, ITEM_MODIFIER_RIGHT),
	};
	static const input_code right_stick_keys[4] = { KEYCODE_I, KEYCODE_K, KEYCODE_J, KEYCODE_L };
	static const int right_stick_buttons[4] = { 2, 3, 1, 4 };
	static const input_code left_stick_keys[4] = { KEYCODE_E, KEYCODE_D, KEYCODE_S, KEYCODE_F };

	for (int stick = 0; stick < 3; stick++)
		for (int dir = 0; dir < 4; dir++)
		{
			input_type_definition *row = add_row(IPT_JOYSTICK_UP + stick * 4 + dir, group, player,
				pooled("P%d_%s_%s", n, stick_tokens[stick], dir_tokens[dir]),
				pooled("P%d %s%s", n, stick_names[stick], dir_names[dir]));
			if (stick == 0)
				row->seq[SEQ_TYPE_STANDARD] = seq_of({ player_key(player, KEY_UP + dir), joy_dirs[dir] });
			else if (player == 0 && stick == 1)
				row->seq[SEQ_TYPE_STANDARD] = seq_of({ right_stick_keys[dir], JOYCODE_BUTTON_INDEXED(0, right_stick_buttons[dir]) });
			else if (player == 0 && stick == 2)
				row->seq[SEQ_TYPE_STANDARD] = seq_of({ left_stick_keys[dir], joy_dirs[dir] });
		}

	static const input_code player1_more_buttons[11] =
	{
		KEYCODE_Z, KEYCODE_X, KEYCODE_C, KEYCODE_V, KEYCODE_B, KEYCODE_N, KEYCODE_M,
		KEYCODE_COMMA, KEYCODE_STOP, KEYCODE_SLASH, KEYCODE_RSHIFT
	};
	for (int button = 1; button <= 16; button++)
	{
		input_type_definition *row = add_row(IPT_BUTTON1 + button - 1, group, player,
			pooled("P%d_BUTTON%d", n, button), pooled("P%d Button %d", n, button));
		input_code key = 0;
		if (button <= 4)
			key = player_key(player, KEY_B1 + button - 1);
		else if (player == 0 && button <= 15)
			key = player1_more_buttons[button - 5];
		input_code mouse = 0, gun = 0;
		if (player <= 1)
		{
			if (button == 1)
				mouse = MOUSECODE_BUTTON_INDEXED(joy, 1), gun = GUNCODE_BUTTON_INDEXED(joy, 1);
			else if (button == 2)
				mouse = MOUSECODE_BUTTON_INDEXED(joy, 3), gun = GUNCODE_BUTTON_INDEXED(joy, 2);
			else if (button == 3)
				mouse = MOUSECODE_BUTTON_INDEXED(joy, 2);
		}
		else if (player == 2 && button <= 2)
			gun = GUNCODE_BUTTON_INDEXED(joy, button);
		row->seq[SEQ_TYPE_STANDARD] = seq_of({ key, JOYCODE_BUTTON_INDEXED(joy, button), mouse, gun });
	}

	input_type_definition *row = add_row(IPT_START, group, player, pooled("P%d_START", n), pooled("P%d Start", n));
	row->seq[SEQ_TYPE_STANDARD] = seq_of({ player_key(player, KEY_START), JOYCODE_ITEM_INDEXED(joy, ITEM_ID_START) });
	row = add_row(IPT_SELECT, group, player, pooled("P%d_SELECT", n), pooled("P%d Select", n));
	row->seq[SEQ_TYPE_STANDARD] = seq_of({ player_key(player, KEY_SELECT), JOYCODE_ITEM_INDEXED(joy, ITEM_ID_SELECT) });

	if (player >= 2)
		return;

	// mahjong keys: A-Q, then the named ones
	static const char *const mahjong_tokens[12] = { "KAN", "PON", "CHI", "REACH", "RON", "BET", "LAST_CHANCE", "SCORE", "DOUBLE_UP", "FLIP_FLOP", "BIG", "SMALL" };
	static const char *const mahjong_names[12] = { "Kan", "Pon", "Chi", "Reach", "Ron", "Bet", "Last Chance", "Score", "Double Up", "Flip Flop", "Big", "Small" };
	static const input_code mahjong_keys[12] =
	{
		KEYCODE_LCONTROL, KEYCODE_LALT, KEYCODE_SPACE, KEYCODE_LSHIFT, KEYCODE_Z, KEYCODE_2,
		KEYCODE_RALT, KEYCODE_RCONTROL, KEYCODE_RSHIFT, KEYCODE_Y, KEYCODE_ENTER, KEYCODE_BACKSPACE
	};
	for (int letter = 0; letter < 17; letter++)
	{
		row = add_row(IPT_MAHJONG_A + letter, group, player, pooled("P%d_MAHJONG_%c", n, 'A' + letter), pooled("P%d Mahjong %c", n, 'A' + letter));
		if (player == 0)
		{
			input_code key = (letter < 15) ? keycode(input_item_id(ITEM_ID_A + letter)) : (letter == 15) ? KEYCODE_COLON : KEYCODE_Q;
			row->seq[SEQ_TYPE_STANDARD] = seq_of({ key });
		}
	}
	for (int which = 0; which < 12; which++)
	{
		row = add_row(IPT_MAHJONG_KAN + which, group, player, pooled("P%d_MAHJONG_%s", n, mahjong_tokens[which]), pooled("P%d Mahjong %s", n, mahjong_names[which]));
		if (player == 0)
			row->seq[SEQ_TYPE_STANDARD] = seq_of({ mahjong_keys[which] });
	}
}

void add_other_group()
{
	static const char *const start_names[8] =
	{
		"1 Player Start", "2 Players Start", "3 Players Start", "4 Players Start",
		"5 Players Start", "6 Players Start", "7 Players Start", "8 Players Start"
	};
	for (int n = 0; n < 8; n++)
	{
		input_type_definition *row = add_row(IPT_START1 + n, IPG_OTHER, 0, pooled("START%d", n + 1), start_names[n]);
		if (n < 4)
			row->seq[SEQ_TYPE_STANDARD] = seq_of({ keycode(input_item_id(ITEM_ID_1 + n)), JOYCODE_ITEM_INDEXED(uint32_t(n), ITEM_ID_START) });
	}
	for (int n = 0; n < 8; n++)
	{
		input_type_definition *row = add_row(IPT_COIN1 + n, IPG_OTHER, 0, pooled("COIN%d", n + 1), pooled("Coin %d", n + 1));
		if (n < 4)
			row->seq[SEQ_TYPE_STANDARD] = seq_of({ keycode(input_item_id(ITEM_ID_5 + n)), JOYCODE_ITEM_INDEXED(uint32_t(n), ITEM_ID_SELECT) });
	}
	add_row(IPT_BILL1, IPG_OTHER, 0, "BILL1", "Bill 1")->seq[SEQ_TYPE_STANDARD] = seq_of({ KEYCODE_BACKSPACE });
	static const input_code service_keys[4] = { KEYCODE_9, KEYCODE_0, KEYCODE_MINUS, KEYCODE_EQUALS };
	for (int n = 0; n < 4; n++)
		add_row(IPT_SERVICE1 + n, IPG_OTHER, 0, pooled("SERVICE%d", n + 1), pooled("Service %d", n + 1))->seq[SEQ_TYPE_STANDARD] = seq_of({ service_keys[n] });
	add_row(IPT_SERVICE, IPG_OTHER, 0, "SERVICE", "Service")->seq[SEQ_TYPE_STANDARD] = seq_of({ KEYCODE_F2 });
	add_row(IPT_TILT, IPG_OTHER, 0, "TILT", "Tilt")->seq[SEQ_TYPE_STANDARD] = seq_of({ KEYCODE_T });
	add_row(IPT_INTERLOCK, IPG_OTHER, 0, "INTERLOCK", "Door Interlock");
	add_row(IPT_VOLUME_DOWN, IPG_OTHER, 0, "VOLUME_DOWN", "Volume Down")->seq[SEQ_TYPE_STANDARD] = seq_of({ KEYCODE_MINUS });
	add_row(IPT_VOLUME_UP, IPG_OTHER, 0, "VOLUME_UP", "Volume Up")->seq[SEQ_TYPE_STANDARD] = seq_of({ KEYCODE_EQUALS });
}

void add_analog_rows()
{
	enum { AXIS_NONE, AXIS_X, AXIS_Y };
	struct analog_kind
	{
		uint32_t type;
		const char *token;
		const char *name;   // players 2-8 add " n"; pedals are named by player instead
		int axis;           // which stick direction the increment and decrement keys follow
	};
	static const analog_kind kinds[18] =
	{
		{ IPT_PEDAL, "PEDAL", nullptr, AXIS_NONE },
		{ IPT_PEDAL2, "PEDAL2", nullptr, AXIS_NONE },
		{ IPT_PEDAL3, "PEDAL3", nullptr, AXIS_NONE },
		{ IPT_PADDLE, "PADDLE", "Paddle", AXIS_X },
		{ IPT_PADDLE_V, "PADDLE_V", "Paddle V", AXIS_Y },
		{ IPT_POSITIONAL, "POSITIONAL", "Positional", AXIS_X },
		{ IPT_POSITIONAL_V, "POSITIONAL_V", "Positional V", AXIS_Y },
		{ IPT_DIAL, "DIAL", "Dial", AXIS_X },
		{ IPT_DIAL_V, "DIAL_V", "Dial V", AXIS_Y },
		{ IPT_TRACKBALL_X, "TRACKBALL_X", "Track X", AXIS_X },
		{ IPT_TRACKBALL_Y, "TRACKBALL_Y", "Track Y", AXIS_Y },
		{ IPT_AD_STICK_X, "AD_STICK_X", "AD Stick X", AXIS_X },
		{ IPT_AD_STICK_Y, "AD_STICK_Y", "AD Stick Y", AXIS_Y },
		{ IPT_AD_STICK_Z, "AD_STICK_Z", "AD Stick Z", AXIS_NONE },
		{ IPT_LIGHTGUN_X, "LIGHTGUN_X", "Lightgun X", AXIS_X },
		{ IPT_LIGHTGUN_Y, "LIGHTGUN_Y", "Lightgun Y", AXIS_Y },
		{ IPT_MOUSE_X, "MOUSE_X", "Mouse X", AXIS_X },
		{ IPT_MOUSE_Y, "MOUSE_Y", "Mouse Y", AXIS_Y },
	};

	for (const analog_kind &kind : kinds)
		for (int player = 0; player < MAX_PLAYERS; player++)
		{
			int n = player + 1;
			uint32_t index = uint32_t(player);
			const char *name;
			if (kind.name == nullptr)
				name = pooled("P%d Pedal %d", n, int(kind.type - IPT_PEDAL) + 1);
			else if (player == 0)
				name = kind.name;
			else
				name = pooled("%s %d", kind.name, n);
			input_type_definition *row = add_row(kind.type, IPG_PLAYER1 + player, player, pooled("P%d_%s", n, kind.token), name);

			input_item_id axis = (kind.axis == AXIS_Y) ? ITEM_ID_YAXIS : ITEM_ID_XAXIS;
			input_code mouse = MOUSECODE_AXIS_INDEXED(index, axis);
			input_code stick = JOYCODE_AXIS_INDEXED(index, axis);
			input_seq &standard = row->seq[SEQ_TYPE_STANDARD];
			switch (kind.type)
			{
				case IPT_PEDAL:
					standard = seq_of({ JOYCODE_AXIS_HALF_INDEXED(index, ITEM_ID_YAXIS, ITEM_MODIFIER_NEG) });
					break;
				case IPT_PEDAL2:
					standard = seq_of({ JOYCODE_AXIS_HALF_INDEXED(index, ITEM_ID_YAXIS, ITEM_MODIFIER_POS) });
					break;
				case IPT_PEDAL3:
					break;
				case IPT_AD_STICK_X:
				case IPT_AD_STICK_Y:
					standard = seq_of({ stick, mouse });
					break;
				case IPT_AD_STICK_Z:
					standard = seq_of({ JOYCODE_AXIS_INDEXED(index, ITEM_ID_ZAXIS) });
					break;
				case IPT_LIGHTGUN_X:
				case IPT_LIGHTGUN_Y:
					standard = seq_of({ GUNCODE_AXIS_INDEXED(index, axis), mouse, stick });
					break;
				case IPT_MOUSE_X:
				case IPT_MOUSE_Y:
					standard = seq_of({ mouse });
					break;
				default:
					standard = seq_of({ mouse, stick });
					break;
			}

			if (kind.type >= IPT_PEDAL && kind.type <= IPT_PEDAL3)
			{
				int button = int(kind.type - IPT_PEDAL);
				row->seq[SEQ_TYPE_INCREMENT] = seq_of({ player_key(player, KEY_B1 + button), JOYCODE_BUTTON_INDEXED(index, uint32_t(button + 1)) });
			}
			else if (kind.axis != AXIS_NONE)
			{
				bool keys = (player < 3);
				int inc = (kind.axis == AXIS_Y) ? KEY_DOWN : KEY_RIGHT;
				int dec = (kind.axis == AXIS_Y) ? KEY_UP : KEY_LEFT;
				input_code incswitch = (kind.axis == AXIS_Y) ? JOYCODE_SWITCH_INDEXED(index, ITEM_ID_YAXIS, ITEM_MODIFIER_DOWN) : JOYCODE_SWITCH_INDEXED(index, ITEM_ID_XAXIS, ITEM_MODIFIER_RIGHT);
				input_code decswitch = (kind.axis == AXIS_Y) ? JOYCODE_SWITCH_INDEXED(index, ITEM_ID_YAXIS, ITEM_MODIFIER_UP) : JOYCODE_SWITCH_INDEXED(index, ITEM_ID_XAXIS, ITEM_MODIFIER_LEFT);
				row->seq[SEQ_TYPE_INCREMENT] = seq_of({ keys ? player_key(player, inc) : 0, incswitch });
				row->seq[SEQ_TYPE_DECREMENT] = seq_of({ keys ? player_key(player, dec) : 0, decswitch });
			}
		}
}

void add_ui_rows()
{
	struct ui_row
	{
		uint32_t type;
		const char *token;
		const char *name;
		std::initializer_list<input_code> words;
	};
	const input_code NOT = SEQCODE_NOT;
	const input_code OR = SEQCODE_OR;
	const ui_row rows[] =
	{
		{ IPT_UI_ON_SCREEN_DISPLAY, "UI_ON_SCREEN_DISPLAY", "On Screen Display", { KEYCODE_TILDE } },
		{ IPT_UI_DEBUG_BREAK, "UI_DEBUG_BREAK", "Break in Debugger", { KEYCODE_TILDE } },
		{ IPT_UI_CONFIGURE, "UI_CONFIGURE", "Config Menu", { KEYCODE_TAB } },
		{ IPT_UI_PAUSE, "UI_PAUSE", "Pause", { KEYCODE_P } },
		{ IPT_UI_RESET_MACHINE, "UI_RESET_MACHINE", "Reset Game", { KEYCODE_F3, KEYCODE_LSHIFT } },
		{ IPT_UI_SOFT_RESET, "UI_SOFT_RESET", "Soft Reset", { KEYCODE_F3, NOT, KEYCODE_LSHIFT } },
		{ IPT_UI_SHOW_GFX, "UI_SHOW_GFX", "Show Gfx", { KEYCODE_F4 } },
		{ IPT_UI_FRAMESKIP_DEC, "UI_FRAMESKIP_DEC", "Frameskip Dec", { KEYCODE_F8 } },
		{ IPT_UI_FRAMESKIP_INC, "UI_FRAMESKIP_INC", "Frameskip Inc", { KEYCODE_F9 } },
		{ IPT_UI_THROTTLE, "UI_THROTTLE", "Throttle", { KEYCODE_F10 } },
		{ IPT_UI_FAST_FORWARD, "UI_FAST_FORWARD", "Fast Forward", { KEYCODE_INSERT } },
		{ IPT_UI_SHOW_FPS, "UI_SHOW_FPS", "Show FPS", { KEYCODE_F11, NOT, KEYCODE_LCONTROL, NOT, KEYCODE_LSHIFT } },
		{ IPT_UI_SNAPSHOT, "UI_SNAPSHOT", "Save Snapshot", { KEYCODE_F12, NOT, KEYCODE_LSHIFT } },
		{ IPT_UI_RECORD_MOVIE, "UI_RECORD_MOVIE", "Record Movie", { KEYCODE_F12, KEYCODE_LSHIFT } },
		{ IPT_UI_TOGGLE_CHEAT, "UI_TOGGLE_CHEAT", "Toggle Cheat", { KEYCODE_F6 } },
		{ IPT_UI_UP, "UI_UP", "UI Up", { KEYCODE_UP, OR, JOYCODE_1_YAXIS_UP_SWITCH } },
		{ IPT_UI_DOWN, "UI_DOWN", "UI Down", { KEYCODE_DOWN, OR, JOYCODE_1_YAXIS_DOWN_SWITCH } },
		{ IPT_UI_LEFT, "UI_LEFT", "UI Left", { KEYCODE_LEFT, OR, JOYCODE_1_XAXIS_LEFT_SWITCH } },
		{ IPT_UI_RIGHT, "UI_RIGHT", "UI Right", { KEYCODE_RIGHT, OR, JOYCODE_1_XAXIS_RIGHT_SWITCH } },
		{ IPT_UI_HOME, "UI_HOME", "UI Home", { KEYCODE_HOME } },
		{ IPT_UI_END, "UI_END", "UI End", { KEYCODE_END } },
		{ IPT_UI_PAGE_UP, "UI_PAGE_UP", "UI Page Up", { KEYCODE_PGUP } },
		{ IPT_UI_PAGE_DOWN, "UI_PAGE_DOWN", "UI Page Down", { KEYCODE_PGDN } },
		{ IPT_UI_SELECT, "UI_SELECT", "UI Select", { KEYCODE_ENTER, OR, JOYCODE_1_BUTTON1 } },
		{ IPT_UI_CANCEL, "UI_CANCEL", "UI Cancel", { KEYCODE_ESC } },
		{ IPT_UI_CLEAR, "UI_CLEAR", "UI Clear", { KEYCODE_DEL } },
		{ IPT_UI_ZOOM_IN, "UI_ZOOM_IN", "UI Zoom In", { KEYCODE_EQUALS } },
		{ IPT_UI_ZOOM_OUT, "UI_ZOOM_OUT", "UI Zoom Out", { KEYCODE_MINUS } },
		{ IPT_UI_PREV_GROUP, "UI_PREV_GROUP", "UI Previous Group", { KEYCODE_OPENBRACE } },
		{ IPT_UI_NEXT_GROUP, "UI_NEXT_GROUP", "UI Next Group", { KEYCODE_CLOSEBRACE } },
		{ IPT_UI_ROTATE, "UI_ROTATE", "UI Rotate", { KEYCODE_R } },
		{ IPT_UI_SHOW_PROFILER, "UI_SHOW_PROFILER", "Show Profiler", { KEYCODE_F11, KEYCODE_LSHIFT } },
		{ IPT_UI_TOGGLE_DEBUG, "UI_TOGGLE_DEBUG", "Toggle Debugger", { KEYCODE_F5 } },
		{ IPT_UI_SAVE_STATE, "UI_SAVE_STATE", "Save State", { KEYCODE_F7, KEYCODE_LSHIFT } },
		{ IPT_UI_LOAD_STATE, "UI_LOAD_STATE", "Load State", { KEYCODE_F7, NOT, KEYCODE_LSHIFT } },
		{ IPT_UI_ADD_CHEAT, "UI_ADD_CHEAT", "Add Cheat", { KEYCODE_A } },
		{ IPT_UI_DELETE_CHEAT, "UI_DELETE_CHEAT", "Delete Cheat", { KEYCODE_D } },
		{ IPT_UI_SAVE_CHEAT, "UI_SAVE_CHEAT", "Save Cheat", { KEYCODE_S } },
		{ IPT_UI_WATCH_VALUE, "UI_WATCH_VALUE", "Watch Value", { KEYCODE_W } },
		{ IPT_UI_EDIT_CHEAT, "UI_EDIT_CHEAT", "Edit Cheat", { KEYCODE_E } },
		{ IPT_UI_RELOAD_CHEAT, "UI_RELOAD_CHEAT", "Reload Database", { KEYCODE_L } },
		{ IPT_UI_TOGGLE_CROSSHAIR, "UI_TOGGLE_CROSSHAIR", "Toggle Crosshair", { KEYCODE_F1 } },
	};
	for (const ui_row &ui : rows)
		add_row(ui.type, IPG_UI, 0, ui.token, ui.name)->seq[SEQ_TYPE_STANDARD] = seq_words(ui.words);
}

void build_table()
{
	for (int player = 0; player < MAX_PLAYERS; player++)
		add_player_block(player);
	add_other_group();
	add_analog_rows();
	add_row(IPT_KEYBOARD, IPG_OTHER, 0, "KEYBOARD", "Keyboard");
	add_ui_rows();
	for (int n = 0; n < 16; n++)
		add_row(IPT_OSD_1 + n, IPG_UI, 0, pooled("OSD_%d", n + 1), nullptr);
	add_row(IPT_UNKNOWN, IPG_INVALID, 0, "UNKNOWN", nullptr);
	add_row(IPT_SPECIAL, IPG_INVALID, 0, "SPECIAL", nullptr);
	add_row(IPT_OTHER, IPG_INVALID, 0, "OTHER", nullptr);
	add_row(IPT_DIPSWITCH_NAME, IPG_INVALID, 0, "DIPSWITCH_NAME", nullptr);
	add_row(IPT_CONFIG_NAME, IPG_INVALID, 0, "CONFIG_NAME", nullptr);
	add_row(IPT_END, IPG_INVALID, 0, "END", nullptr);
}

} // namespace

const input_type_definition *input_type_default_table()
{
	if (table_rows == 0)
		build_table();
	return table;
}

const char *input_port_default_name(uintptr_t name)
{
	if (name == 0)
		return nullptr;
	if (name >= INPUT_STRING_COUNT)
		return reinterpret_cast<const char *>(name);
	for (const default_name &entry : default_names)
		if (entry.number == int(name))
			return entry.text;
	return "(Unknown Default)";
}
