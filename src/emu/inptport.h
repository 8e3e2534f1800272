// Input ports: the drivers' token lists, the input types with their default table and
// setting names, the port entries built at start, and reading the ports.
#pragma once

#include <cstdint>

#include "inputseq.h"
#include "memory.h"

struct running_machine;
struct dstring;
struct xml_node;

/***************************************************************************
    TOKEN LISTS
***************************************************************************/

typedef uint32_t (*input_port_custom_func)(void *param);

// One unit of a token list: an integer or a pointer.
union input_port_token
{
	uintptr_t i;
	const void *ptr;
	const char *stringptr;
	const input_port_token *tokenptr;
	const uint32_t *tableptr;
	input_port_custom_func customptr;
};

enum
{
	IPTOK_INVALID = 0,
	IPTOK_END = 1,
	IPTOK_INCLUDE,
	IPTOK_PORT_START,
	IPTOK_PORT_START_TAG,
	IPTOK_PORT_MODIFY,
	IPTOK_FIELD,
	IPTOK_CODE,
	IPTOK_CODE_DEC,
	IPTOK_CODE_INC,
	IPTOK_WAY_2,
	IPTOK_WAY_4,
	IPTOK_WAY_8,
	IPTOK_WAY_16,
	IPTOK_ROTATED,
	IPTOK_PLAYER1,
	IPTOK_PLAYER2,
	IPTOK_PLAYER3,
	IPTOK_PLAYER4,
	IPTOK_PLAYER5,
	IPTOK_PLAYER6,
	IPTOK_PLAYER7,
	IPTOK_PLAYER8,
	IPTOK_COCKTAIL,
	IPTOK_TOGGLE,
	IPTOK_NAME,
	IPTOK_IMPULSE,
	IPTOK_REVERSE,
	IPTOK_RESET,
	IPTOK_MINMAX,
	IPTOK_SENSITIVITY,
	IPTOK_KEYDELTA,
	IPTOK_CENTERDELTA,
	IPTOK_CROSSHAIR,
	IPTOK_COUNT,
	IPTOK_POSITIONS,
	IPTOK_WRAPS,
	IPTOK_REMAP_TABLE,
	IPTOK_INVERT,
	IPTOK_UNUSED,
	IPTOK_CUSTOM,
	IPTOK_DIPSWITCH_NAME,
	IPTOK_DIPSWITCH_SETTING,
	IPTOK_DIPLOCATION,
	IPTOK_CONDITION,
	IPTOK_ADJUSTER,
	IPTOK_CONFIG_NAME,
	IPTOK_CONFIG_SETTING,
	IPTOK_MAXIMUM
};

constexpr uintptr_t INPUT_TOKEN_END = IPTOK_END;

// Condition kinds.
enum
{
	PORTCOND_ALWAYS = 0,
	PORTCOND_EQUALS = 1,
	PORTCOND_NOTEQUALS = 2
};

// Crosshair axes.
enum
{
	CROSSHAIR_AXIS_NONE = 0,
	CROSSHAIR_AXIS_X = 1,
	CROSSHAIR_AXIS_Y = 2
};

// Units of a token list.
constexpr input_port_token IPT_INT(uintptr_t value) { return input_port_token{ .i = value }; }
constexpr input_port_token IPT_PTR(const void *pointer) { return input_port_token{ .ptr = pointer }; }
// A name unit: a default-name number (1-108) or a text.
constexpr input_port_token IPT_NAME_UNIT(int number) { return input_port_token{ .i = uintptr_t(number) }; }
constexpr input_port_token IPT_NAME_UNIT(const char *text) { return input_port_token{ .stringptr = text }; }

#define INPUT_PORTS_START(name) static const input_port_token ipt_##name[] = {
#define INPUT_PORTS_END IPT_INT(IPTOK_END) };
#define INPUT_PORTS_EXTERN(name) extern const input_port_token ipt_##name[]
#define PORT_INCLUDE(name) IPT_INT(IPTOK_INCLUDE), input_port_token{ .tokenptr = ipt_##name },

#define PORT_START IPT_INT(IPTOK_PORT_START),
#define PORT_START_TAG(tag) IPT_INT(IPTOK_PORT_START_TAG), IPT_PTR(tag),
#define PORT_MODIFY(tag) IPT_INT(IPTOK_PORT_MODIFY), IPT_PTR(tag),
#define PORT_BIT(mask, default, type) IPT_INT(IPTOK_FIELD), IPT_INT(type), IPT_INT(mask), IPT_INT(default),
#define PORT_CODE(code) IPT_INT(IPTOK_CODE), IPT_INT(code),
#define PORT_CODE_DEC(code) IPT_INT(IPTOK_CODE_DEC), IPT_INT(code),
#define PORT_CODE_INC(code) IPT_INT(IPTOK_CODE_INC), IPT_INT(code),
#define PORT_2WAY IPT_INT(IPTOK_WAY_2),
#define PORT_4WAY IPT_INT(IPTOK_WAY_4),
#define PORT_8WAY IPT_INT(IPTOK_WAY_8),
#define PORT_16WAY IPT_INT(IPTOK_WAY_16),
#define PORT_ROTATED IPT_INT(IPTOK_ROTATED),
#define PORT_PLAYER(player) IPT_INT(IPTOK_PLAYER1 + (player) - 1),
#define PORT_COCKTAIL IPT_INT(IPTOK_COCKTAIL),
#define PORT_TOGGLE IPT_INT(IPTOK_TOGGLE),
#define PORT_NAME(name) IPT_INT(IPTOK_NAME), IPT_NAME_UNIT(name),
#define PORT_IMPULSE(frames) IPT_INT(IPTOK_IMPULSE), IPT_INT(frames),
#define PORT_REVERSE IPT_INT(IPTOK_REVERSE),
#define PORT_RESET IPT_INT(IPTOK_RESET),
#define PORT_MINMAX(min, max) IPT_INT(IPTOK_MINMAX), IPT_INT(uint32_t(min)), IPT_INT(uint32_t(max)),
#define PORT_SENSITIVITY(percent) IPT_INT(IPTOK_SENSITIVITY), IPT_INT(percent),
#define PORT_KEYDELTA(delta) IPT_INT(IPTOK_KEYDELTA), IPT_INT(uint32_t(delta)),
#define PORT_CENTERDELTA(delta) IPT_INT(IPTOK_CENTERDELTA), IPT_INT(uint32_t(delta)),
// Axis, alternate-axis position, scale and offset; the three numbers as floats.
#define PORT_CROSSHAIR(axis, scale, offset, altaxis) IPT_INT(IPTOK_CROSSHAIR), \
	IPT_INT((uint32_t(int32_t((altaxis) * 65536.0f)) << 8) | CROSSHAIR_AXIS_##axis), \
	IPT_INT(uint32_t(int32_t((scale) * 65536.0f))), IPT_INT(uint32_t(int32_t((offset) * 65536.0f))),
#define PORT_COUNT(value) IPT_INT(IPTOK_COUNT), IPT_INT(value),
#define PORT_POSITIONS(count) IPT_INT(IPTOK_POSITIONS), IPT_INT(count),
#define PORT_WRAPS IPT_INT(IPTOK_WRAPS),
#define PORT_REMAP_TABLE(table) IPT_INT(IPTOK_REMAP_TABLE), input_port_token{ .tableptr = table },
#define PORT_INVERT IPT_INT(IPTOK_INVERT),
#define PORT_UNUSED IPT_INT(IPTOK_UNUSED),
#define PORT_CUSTOM(callback, param) IPT_INT(IPTOK_CUSTOM), input_port_token{ .customptr = callback }, IPT_PTR(param),
#define PORT_DIPNAME(mask, default, name) IPT_INT(IPTOK_DIPSWITCH_NAME), IPT_INT(mask), IPT_INT(default), IPT_NAME_UNIT(name),
#define PORT_DIPSETTING(value, name) IPT_INT(IPTOK_DIPSWITCH_SETTING), IPT_INT(value), IPT_NAME_UNIT(name),
#define PORT_DIPLOCATION(location) IPT_INT(IPTOK_DIPLOCATION), IPT_PTR(location),
#define PORT_CONDITION(tag, mask, condition, value) IPT_INT(IPTOK_CONDITION), IPT_INT(condition), IPT_INT(mask), IPT_INT(value), IPT_PTR(tag),
#define PORT_ADJUSTER(default, name) IPT_INT(IPTOK_ADJUSTER), IPT_INT(default), IPT_NAME_UNIT(name),
#define PORT_CONFNAME(mask, default, name) IPT_INT(IPTOK_CONFIG_NAME), IPT_INT(mask), IPT_INT(default), IPT_NAME_UNIT(name),
#define PORT_CONFSETTING(value, name) IPT_INT(IPTOK_CONFIG_SETTING), IPT_INT(value), IPT_NAME_UNIT(name),

#define PORT_DIPUNUSED(mask, default) PORT_DIPNAME(mask, default, DEF_STR(Unused))
#define PORT_DIPUNKNOWN(mask, default) PORT_DIPNAME(mask, default, DEF_STR(Unknown))
#define PORT_SERVICE(mask, default) \
	PORT_BIT(mask, mask & default, IPT_DIPSWITCH_NAME) PORT_NAME(DEF_STR(Service_Mode)) PORT_TOGGLE PORT_CODE(KEYCODE_F2) \
	PORT_DIPSETTING(mask & default, DEF_STR(Off)) \
	PORT_DIPSETTING(mask & ~default, DEF_STR(On))

// Default values of active-high and active-low bits.
constexpr uint32_t IP_ACTIVE_HIGH = 0x00000000;
constexpr uint32_t IP_ACTIVE_LOW = 0xffffffff;

// The default setting names by number.
#define DEF_STR(name) INPUT_STRING_##name

enum
{
	INPUT_STRING_Off = 1, INPUT_STRING_On, INPUT_STRING_No, INPUT_STRING_Yes, INPUT_STRING_Lives,
	INPUT_STRING_Bonus_Life, INPUT_STRING_Difficulty, INPUT_STRING_Demo_Sounds, INPUT_STRING_Coinage,
	INPUT_STRING_Coin_A, INPUT_STRING_Coin_B,
	INPUT_STRING_9C_1C, INPUT_STRING_8C_1C, INPUT_STRING_7C_1C, INPUT_STRING_6C_1C, INPUT_STRING_5C_1C,
	INPUT_STRING_4C_1C, INPUT_STRING_3C_1C, INPUT_STRING_8C_3C, INPUT_STRING_4C_2C, INPUT_STRING_2C_1C,
	INPUT_STRING_5C_3C, INPUT_STRING_3C_2C, INPUT_STRING_4C_3C, INPUT_STRING_4C_4C, INPUT_STRING_3C_3C,
	INPUT_STRING_2C_2C, INPUT_STRING_1C_1C, INPUT_STRING_4C_5C, INPUT_STRING_3C_4C, INPUT_STRING_2C_3C,
	INPUT_STRING_4C_7C, INPUT_STRING_2C_4C, INPUT_STRING_1C_2C, INPUT_STRING_2C_5C, INPUT_STRING_2C_6C,
	INPUT_STRING_1C_3C, INPUT_STRING_2C_7C, INPUT_STRING_2C_8C, INPUT_STRING_1C_4C, INPUT_STRING_1C_5C,
	INPUT_STRING_1C_6C, INPUT_STRING_1C_7C, INPUT_STRING_1C_8C, INPUT_STRING_1C_9C,
	INPUT_STRING_Free_Play, INPUT_STRING_Cabinet, INPUT_STRING_Upright, INPUT_STRING_Cocktail,
	INPUT_STRING_Flip_Screen, INPUT_STRING_Service_Mode, INPUT_STRING_Pause, INPUT_STRING_Test,
	INPUT_STRING_Tilt, INPUT_STRING_Version, INPUT_STRING_Region, INPUT_STRING_International,
	INPUT_STRING_Japan, INPUT_STRING_USA, INPUT_STRING_Europe, INPUT_STRING_Asia, INPUT_STRING_World,
	INPUT_STRING_Hispanic, INPUT_STRING_Language, INPUT_STRING_English, INPUT_STRING_Japanese,
	INPUT_STRING_German, INPUT_STRING_French, INPUT_STRING_Italian, INPUT_STRING_Spanish,
	INPUT_STRING_Very_Easy, INPUT_STRING_Easiest, INPUT_STRING_Easier, INPUT_STRING_Easy,
	INPUT_STRING_Normal, INPUT_STRING_Medium, INPUT_STRING_Hard, INPUT_STRING_Harder,
	INPUT_STRING_Hardest, INPUT_STRING_Very_Hard, INPUT_STRING_Very_Low, INPUT_STRING_Low,
	INPUT_STRING_High, INPUT_STRING_Higher, INPUT_STRING_Highest, INPUT_STRING_Very_High,
	INPUT_STRING_Players, INPUT_STRING_Controls, INPUT_STRING_Dual, INPUT_STRING_Single,
	INPUT_STRING_Game_Time, INPUT_STRING_Continue_Price, INPUT_STRING_Controller,
	INPUT_STRING_Light_Gun, INPUT_STRING_Joystick, INPUT_STRING_Trackball, INPUT_STRING_Continues,
	INPUT_STRING_Allow_Continue, INPUT_STRING_Level_Select, INPUT_STRING_Infinite,
	INPUT_STRING_Stereo, INPUT_STRING_Mono, INPUT_STRING_Unused, INPUT_STRING_Unknown,
	INPUT_STRING_Standard, INPUT_STRING_Reverse, INPUT_STRING_Alternate, INPUT_STRING_None,
	INPUT_STRING_COUNT
};

static_assert(INPUT_STRING_None == 108);

/***************************************************************************
    INPUT TYPES
***************************************************************************/

// Per-player types are numbered for player 1; the player is kept beside the type.
enum input_port_type : uint32_t
{
	IPT_INVALID = 0,
	IPT_UNUSED = 1,
	IPT_END = 2,
	IPT_UNKNOWN = 3,
	IPT_PORT = 4,
	IPT_DIPSWITCH_NAME = 5,
	IPT_DIPSWITCH_SETTING = 6,
	IPT_VBLANK = 7,
	IPT_CONFIG_NAME = 8,
	IPT_CONFIG_SETTING = 9,

	IPT_START1 = 12, IPT_START2, IPT_START3, IPT_START4, IPT_START5, IPT_START6, IPT_START7, IPT_START8,
	IPT_COIN1 = 20, IPT_COIN2, IPT_COIN3, IPT_COIN4, IPT_COIN5, IPT_COIN6, IPT_COIN7, IPT_COIN8,
	IPT_BILL1 = 28,
	IPT_SERVICE1 = 29, IPT_SERVICE2, IPT_SERVICE3, IPT_SERVICE4,
	IPT_SERVICE = 33,
	IPT_TILT = 34,
	IPT_INTERLOCK = 35,
	IPT_VOLUME_UP = 36,
	IPT_VOLUME_DOWN = 37,
	IPT_START = 38,
	IPT_SELECT = 39,
	IPT_KEYBOARD = 40,

	IPT_JOYSTICK_UP = 41, IPT_JOYSTICK_DOWN, IPT_JOYSTICK_LEFT, IPT_JOYSTICK_RIGHT,
	IPT_JOYSTICKRIGHT_UP = 45, IPT_JOYSTICKRIGHT_DOWN, IPT_JOYSTICKRIGHT_LEFT, IPT_JOYSTICKRIGHT_RIGHT,
	IPT_JOYSTICKLEFT_UP = 49, IPT_JOYSTICKLEFT_DOWN, IPT_JOYSTICKLEFT_LEFT, IPT_JOYSTICKLEFT_RIGHT,

	IPT_BUTTON1 = 53, IPT_BUTTON2, IPT_BUTTON3, IPT_BUTTON4, IPT_BUTTON5, IPT_BUTTON6, IPT_BUTTON7,
	IPT_BUTTON8, IPT_BUTTON9, IPT_BUTTON10, IPT_BUTTON11, IPT_BUTTON12, IPT_BUTTON13, IPT_BUTTON14,
	IPT_BUTTON15, IPT_BUTTON16,

	IPT_MAHJONG_A = 69, IPT_MAHJONG_B, IPT_MAHJONG_C, IPT_MAHJONG_D, IPT_MAHJONG_E, IPT_MAHJONG_F,
	IPT_MAHJONG_G, IPT_MAHJONG_H, IPT_MAHJONG_I, IPT_MAHJONG_J, IPT_MAHJONG_K, IPT_MAHJONG_L,
	IPT_MAHJONG_M, IPT_MAHJONG_N, IPT_MAHJONG_O, IPT_MAHJONG_P, IPT_MAHJONG_Q,
	IPT_MAHJONG_KAN = 86, IPT_MAHJONG_PON, IPT_MAHJONG_CHI, IPT_MAHJONG_REACH, IPT_MAHJONG_RON,
	IPT_MAHJONG_BET, IPT_MAHJONG_LAST_CHANCE, IPT_MAHJONG_SCORE, IPT_MAHJONG_DOUBLE_UP,
	IPT_MAHJONG_FLIP_FLOP, IPT_MAHJONG_BIG, IPT_MAHJONG_SMALL,

	IPT_PADDLE = 98,
	IPT_PADDLE_V,
	IPT_AD_STICK_X,
	IPT_AD_STICK_Y,
	IPT_AD_STICK_Z,
	IPT_LIGHTGUN_X,
	IPT_LIGHTGUN_Y,
	IPT_PEDAL,
	IPT_PEDAL2,
	IPT_PEDAL3,
	IPT_POSITIONAL,
	IPT_POSITIONAL_V,
	IPT_DIAL = 110,
	IPT_DIAL_V,
	IPT_TRACKBALL_X,
	IPT_TRACKBALL_Y,
	IPT_MOUSE_X,
	IPT_MOUSE_Y,

	IPT_ADJUSTER = 116,

	IPT_UI_CONFIGURE = 117,
	IPT_UI_ON_SCREEN_DISPLAY,
	IPT_UI_DEBUG_BREAK,
	IPT_UI_PAUSE,
	IPT_UI_RESET_MACHINE,
	IPT_UI_SOFT_RESET,
	IPT_UI_SHOW_GFX,
	IPT_UI_FRAMESKIP_DEC,
	IPT_UI_FRAMESKIP_INC,
	IPT_UI_THROTTLE,
	IPT_UI_FAST_FORWARD,
	IPT_UI_SHOW_FPS,
	IPT_UI_SNAPSHOT,
	IPT_UI_RECORD_MOVIE,
	IPT_UI_TOGGLE_CHEAT,
	IPT_UI_UP,
	IPT_UI_DOWN,
	IPT_UI_LEFT,
	IPT_UI_RIGHT,
	IPT_UI_HOME,
	IPT_UI_END,
	IPT_UI_PAGE_UP,
	IPT_UI_PAGE_DOWN,
	IPT_UI_SELECT,
	IPT_UI_CANCEL,
	IPT_UI_CLEAR,
	IPT_UI_ZOOM_IN,
	IPT_UI_ZOOM_OUT,
	IPT_UI_PREV_GROUP,
	IPT_UI_NEXT_GROUP,
	IPT_UI_ROTATE,
	IPT_UI_SHOW_PROFILER,
	IPT_UI_TOGGLE_DEBUG = 150,
	IPT_UI_SAVE_STATE,
	IPT_UI_LOAD_STATE,
	IPT_UI_ADD_CHEAT,
	IPT_UI_DELETE_CHEAT,
	IPT_UI_SAVE_CHEAT,
	IPT_UI_WATCH_VALUE,
	IPT_UI_EDIT_CHEAT,
	IPT_UI_RELOAD_CHEAT,
	IPT_UI_TOGGLE_CROSSHAIR,

	IPT_OSD_1 = 160, IPT_OSD_2, IPT_OSD_3, IPT_OSD_4, IPT_OSD_5, IPT_OSD_6, IPT_OSD_7, IPT_OSD_8,
	IPT_OSD_9, IPT_OSD_10, IPT_OSD_11, IPT_OSD_12, IPT_OSD_13, IPT_OSD_14, IPT_OSD_15, IPT_OSD_16,

	IPT_OTHER = 176,
	IPT_SPECIAL = 177,
	IPT_COUNT = 178
};

// Groups of the type table.
enum
{
	IPG_UI = 0,
	IPG_PLAYER1, IPG_PLAYER2, IPG_PLAYER3, IPG_PLAYER4, IPG_PLAYER5, IPG_PLAYER6, IPG_PLAYER7, IPG_PLAYER8,
	IPG_OTHER = 9,
	IPG_INVALID = 11
};

constexpr int MAX_PLAYERS = 8;
constexpr int SEQ_TYPE_STANDARD = 0;
constexpr int SEQ_TYPE_INCREMENT = 1;
constexpr int SEQ_TYPE_DECREMENT = 2;

// One row of the default input type table.
struct input_type_definition
{
	uint32_t type;
	uint8_t group;
	uint8_t player;
	const char *token;
	const char *name;
	input_seq seq[3];   // standard, increment, decrement
};

constexpr int INPUT_TYPE_ROWS = 533;

// The default input type table, built once; ends with the END row.
const input_type_definition *input_type_default_table();
// The text of a name argument: 0 none, 1-108 the default name, above that the pointer.
const char *input_port_default_name(uintptr_t name);
inline bool input_type_is_analog(uint32_t type) { return type >= IPT_PADDLE && type <= IPT_MOUSE_Y; }
inline bool input_type_is_analog_absolute(uint32_t type) { return type >= IPT_PADDLE && type <= IPT_POSITIONAL_V; }
inline bool input_port_type_is_analog(int type) { return input_type_is_analog(uint32_t(type)); }
inline bool input_port_type_is_analog_absolute(int type) { return input_type_is_analog_absolute(uint32_t(type)); }

/***************************************************************************
    PORT ENTRIES
***************************************************************************/

constexpr int MAX_INPUT_PORTS = 32;
constexpr int MAX_BITS_PER_PORT = 32;
constexpr int MAX_INPUT_ENTRIES = 1024;
constexpr int MAX_DIP_LOCATIONS = 8;

struct input_port_diplocation
{
	const char *swname;
	uint8_t swnum;
	uint8_t invert;
};

struct input_port_entry
{
	uint32_t mask;
	uint32_t default_value;
	uint32_t type;
	uint8_t unused;
	uint8_t cocktail;
	uint8_t player;
	uint8_t toggle;
	uint8_t impulse;
	uint8_t way;
	uint8_t rotated;
	const char *name;
	input_seq seq;
	input_port_custom_func custom;
	void *custom_param;
	struct
	{
		int32_t min;
		int32_t max;
		int32_t sensitivity;
		int32_t delta;
		int32_t centerdelta;
		uint8_t reverse;
		uint8_t reset;
		uint8_t crossaxis;
		float crossscale;
		float crossoffset;
		float crossaltaxis;
		input_seq incseq;
		input_seq decseq;
		uint8_t wraps;
		uint8_t invert;
		uint16_t count;
		const uint32_t *remap_table;
	} analog;
	const char *start_tag;           // port-start entries: the port's tag
	struct
	{
		const char *tag;
		uint8_t portnum;
		uint8_t condition;
		uint32_t mask;
		uint32_t value;
	} condition;
	input_port_diplocation diploc[MAX_DIP_LOCATIONS];
};

// The entry array being built: its storage, capacity and count.
struct input_port_init_params
{
	input_port_entry *ports;
	int max_ports;
	int current_port;
};

/***************************************************************************
    FUNCTIONS
***************************************************************************/

void input_port_init(running_machine *machine, const input_port_token *tokens);
// The run function's name for the start of the input ports.
inline void input_ports_start(running_machine *machine, const input_port_token *tokens) { input_port_init(machine, tokens); }

input_port_entry *input_port_allocate(const input_port_token *tokens, input_port_entry *memory);
input_port_entry *input_port_entry_allocate(input_port_init_params *iip, uint32_t type, const char *modify_tag, uint32_t mask, uint32_t defval);
void input_port_parse_diplocation(input_port_entry *in, const char *location);
void input_port_autoenable(const input_port_entry *entries, uint32_t type1, uint32_t type2, uint32_t type3, const char *optionname, const char *ctrlname);
void input_port_exit(running_machine *machine);

input_type_definition *input_type_list();
input_type_definition *input_type_list_defaults();
int input_type_group(uint32_t type, int player);
const input_seq *input_type_seq(uint32_t type, int player, int seqtype);
int input_type_pressed(uint32_t type, int player);
const char *input_type_to_token(uint32_t type, int player);
uint32_t input_type_from_token(const char *token, int *player);

const char *input_port_name(const input_port_entry *in);
int input_port_active(const input_port_entry *in);
const input_seq *input_port_seq(const input_port_entry *in, int seqtype);
int input_port_has_type(uint32_t type);
// The live entry array of the running machine and the array of the driver's own
// definitions that the configuration save compares against.
input_port_entry *input_port_defaults();

int ui_input_pressed(uint32_t type);
int ui_input_pressed_repeat(uint32_t type, int speed);

// Reading.
typedef void (*input_port_changed_func)(void *param, uint32_t oldval, uint32_t newval);

uint32_t input_port_read_by_index(int port);
uint32_t input_port_read_by_tag(const char *tag);
uint32_t input_port_read_by_tag_default(const char *tag, uint32_t defvalue);
int input_port_tag_to_index(const char *tag);
void input_port_set_changed_callback(int port, uint32_t mask, input_port_changed_func callback, void *param);
void input_port_set_digital(int port, uint32_t value, uint32_t mask);
int input_port_condition(const input_port_entry *in);
void input_port_update_defaults();
// Builds the run-time records of the ports from the settled entries and runs the
// per-frame update once (the final pass of the configuration load).
void input_port_init_records(running_machine *machine);
void input_port_vblank_start();
// After each frame: the analog inputs move.
void input_port_vblank_end();
int32_t input_port_crosshair_value(int port, int player, int axis);
// The generic read handler of the tagged port, or the no-operation handler.
read8_handler input_port_tag_to_handler8(const char *tag);
read16_handler input_port_tag_to_handler16(const char *tag);
read32_handler input_port_tag_to_handler32(const char *tag);

/***************************************************************************
    ANALOG INPUTS, RECORDING AND THE CONFIGURATION SECTION
***************************************************************************/

// What the port reading asks of the analog inputs, the input recording and the "input"
// section of the configuration files.
struct analog_port_info;

// Makes the analog record of an entry and appends it to the port's list (records keep
// the order of the entries); returns the list's head.
analog_port_info *input_port_analog_create(input_port_entry *in, analog_port_info *next);
// Composes the port's analog fields (those whose conditions hold) into value and mask.
void input_port_analog_compose(analog_port_info *list, uint32_t *value, uint32_t *mask);
// The last field value of the first record with that player and crosshair axis, or 0.
int32_t input_port_analog_crosshair(analog_port_info *list, int player, int axis);
// After each frame: the analog accumulators move.
void input_port_update_analog();
// The port's list of analog records, or null.
analog_port_info *input_port_analog_list(int port);

// Opens the playback and record files of the options "playback" and "record".
void input_port_playback_open(running_machine *machine);
// Handles one port word: the played-back value replaces it and it is recorded.
void input_port_playback_record(int port, uint32_t value);
// The per-frame statistics of an extended playback file.
void input_port_playback_frame();
// A played-back value becomes what the port reads while playback runs.
void input_port_set_playback_value(int port, uint32_t value);

void input_config_load(int config_type, xml_node *parentnode);
void input_config_save(int config_type, xml_node *parentnode);

