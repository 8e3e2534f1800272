// Input devices and their items (keyboards, mice, light guns, joysticks as the host
// registers them), and input codes: the 32-bit names of physical inputs that everything
// above reads, with their tokens and display names.
#pragma once

#include <cstdint>

struct running_machine;
struct dstring;

/***************************************************************************
    CODES
***************************************************************************/

typedef uint32_t input_code;

enum input_device_class : uint32_t
{
	DEVICE_CLASS_INVALID = 0,
	DEVICE_CLASS_KEYBOARD = 1,
	DEVICE_CLASS_MOUSE = 2,
	DEVICE_CLASS_LIGHTGUN = 3,
	DEVICE_CLASS_JOYSTICK = 4,
	DEVICE_CLASS_MAXIMUM
};

enum input_item_class : uint32_t
{
	ITEM_CLASS_INVALID = 0,
	ITEM_CLASS_SWITCH = 1,
	ITEM_CLASS_ABSOLUTE = 2,
	ITEM_CLASS_RELATIVE = 3,
	ITEM_CLASS_MAXIMUM
};

enum input_item_modifier : uint32_t
{
	ITEM_MODIFIER_NONE = 0,
	ITEM_MODIFIER_POS = 1,
	ITEM_MODIFIER_NEG = 2,
	ITEM_MODIFIER_LEFT = 3,
	ITEM_MODIFIER_RIGHT = 4,
	ITEM_MODIFIER_UP = 5,
	ITEM_MODIFIER_DOWN = 6,
	ITEM_MODIFIER_MAXIMUM
};

// Item ids 1-135 have fixed meanings; 136-138 ask for a free id from 140 up.
enum input_item_id : uint32_t
{
	ITEM_ID_INVALID = 0,
	ITEM_ID_A = 1, ITEM_ID_B, ITEM_ID_C, ITEM_ID_D, ITEM_ID_E, ITEM_ID_F, ITEM_ID_G, ITEM_ID_H,
	ITEM_ID_I, ITEM_ID_J, ITEM_ID_K, ITEM_ID_L, ITEM_ID_M, ITEM_ID_N, ITEM_ID_O, ITEM_ID_P,
	ITEM_ID_Q, ITEM_ID_R, ITEM_ID_S, ITEM_ID_T, ITEM_ID_U, ITEM_ID_V, ITEM_ID_W, ITEM_ID_X,
	ITEM_ID_Y, ITEM_ID_Z,
	ITEM_ID_0 = 27, ITEM_ID_1, ITEM_ID_2, ITEM_ID_3, ITEM_ID_4, ITEM_ID_5, ITEM_ID_6, ITEM_ID_7,
	ITEM_ID_8, ITEM_ID_9,
	ITEM_ID_F1 = 37, ITEM_ID_F2, ITEM_ID_F3, ITEM_ID_F4, ITEM_ID_F5, ITEM_ID_F6, ITEM_ID_F7,
	ITEM_ID_F8, ITEM_ID_F9, ITEM_ID_F10, ITEM_ID_F11, ITEM_ID_F12, ITEM_ID_F13, ITEM_ID_F14,
	ITEM_ID_F15,
	ITEM_ID_ESC = 52, ITEM_ID_TILDE, ITEM_ID_MINUS, ITEM_ID_EQUALS, ITEM_ID_BACKSPACE,
	ITEM_ID_TAB, ITEM_ID_OPENBRACE, ITEM_ID_CLOSEBRACE, ITEM_ID_ENTER, ITEM_ID_COLON,
	ITEM_ID_QUOTE, ITEM_ID_BACKSLASH, ITEM_ID_BACKSLASH2, ITEM_ID_COMMA, ITEM_ID_STOP,
	ITEM_ID_SLASH, ITEM_ID_SPACE, ITEM_ID_INSERT, ITEM_ID_DEL, ITEM_ID_HOME, ITEM_ID_END,
	ITEM_ID_PGUP, ITEM_ID_PGDN, ITEM_ID_LEFT, ITEM_ID_RIGHT, ITEM_ID_UP, ITEM_ID_DOWN,
	ITEM_ID_0_PAD = 79, ITEM_ID_1_PAD, ITEM_ID_2_PAD, ITEM_ID_3_PAD, ITEM_ID_4_PAD,
	ITEM_ID_5_PAD, ITEM_ID_6_PAD, ITEM_ID_7_PAD, ITEM_ID_8_PAD, ITEM_ID_9_PAD,
	ITEM_ID_SLASH_PAD = 89, ITEM_ID_ASTERISK, ITEM_ID_MINUS_PAD, ITEM_ID_PLUS_PAD,
	ITEM_ID_DEL_PAD, ITEM_ID_ENTER_PAD, ITEM_ID_PRTSCR, ITEM_ID_PAUSE, ITEM_ID_LSHIFT,
	ITEM_ID_RSHIFT, ITEM_ID_LCONTROL, ITEM_ID_RCONTROL, ITEM_ID_LALT, ITEM_ID_RALT,
	ITEM_ID_SCRLOCK, ITEM_ID_NUMLOCK, ITEM_ID_CAPSLOCK, ITEM_ID_LWIN, ITEM_ID_RWIN,
	ITEM_ID_MENU, ITEM_ID_CANCEL,
	ITEM_ID_XAXIS = 110, ITEM_ID_YAXIS, ITEM_ID_ZAXIS, ITEM_ID_RXAXIS, ITEM_ID_RYAXIS,
	ITEM_ID_RZAXIS, ITEM_ID_SLIDER1, ITEM_ID_SLIDER2,
	ITEM_ID_BUTTON1 = 118, ITEM_ID_BUTTON2, ITEM_ID_BUTTON3, ITEM_ID_BUTTON4, ITEM_ID_BUTTON5,
	ITEM_ID_BUTTON6, ITEM_ID_BUTTON7, ITEM_ID_BUTTON8, ITEM_ID_BUTTON9, ITEM_ID_BUTTON10,
	ITEM_ID_BUTTON11, ITEM_ID_BUTTON12, ITEM_ID_BUTTON13, ITEM_ID_BUTTON14, ITEM_ID_BUTTON15,
	ITEM_ID_BUTTON16,
	ITEM_ID_START = 134, ITEM_ID_SELECT = 135,
	ITEM_ID_NEW_SWITCH = 136,
	ITEM_ID_NEW_ABSOLUTE_AXIS = 137,
	ITEM_ID_NEW_RELATIVE_AXIS = 138,
	ITEM_ID_FIRST_OTHER = 140,          // first id handed out for further items
	ITEM_ID_MAXIMUM = 4094,
	ITEM_ID_COUNT = 4095                // entries of a device's item table
};

// Field layout of a code.
constexpr input_code INPUT_CODE(uint32_t devclass, uint32_t devindex, uint32_t itemclass, uint32_t modifier, uint32_t itemid)
{
	return ((devclass & 0xf) << 24) | ((devindex & 0xf) << 20) | ((itemclass & 0xf) << 16) | ((modifier & 0xf) << 12) | (itemid & 0xfff);
}
constexpr uint32_t INPUT_CODE_DEVCLASS(input_code code) { return (code >> 24) & 0xf; }
constexpr uint32_t INPUT_CODE_DEVINDEX(input_code code) { return (code >> 20) & 0xf; }
constexpr uint32_t INPUT_CODE_ITEMCLASS(input_code code) { return (code >> 16) & 0xf; }
constexpr uint32_t INPUT_CODE_MODIFIER(input_code code) { return (code >> 12) & 0xf; }
constexpr uint32_t INPUT_CODE_ITEMID(input_code code) { return code & 0xfff; }
constexpr input_code INPUT_CODE_SET_MODIFIER(input_code code, uint32_t modifier) { return (code & ~0xf000u) | ((modifier & 0xf) << 12); }

constexpr input_code INPUT_CODE_INVALID = 0;

// Keyboard 0's keys as switches.
constexpr input_code keycode(input_item_id id) { return INPUT_CODE(DEVICE_CLASS_KEYBOARD, 0, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NONE, id); }

#define KIVO_KEYCODE(name) constexpr input_code KEYCODE_##name = keycode(ITEM_ID_##name);
KIVO_KEYCODE(A) KIVO_KEYCODE(B) KIVO_KEYCODE(C) KIVO_KEYCODE(D) KIVO_KEYCODE(E) KIVO_KEYCODE(F)
KIVO_KEYCODE(G) KIVO_KEYCODE(H) KIVO_KEYCODE(I) KIVO_KEYCODE(J) KIVO_KEYCODE(K) KIVO_KEYCODE(L)
KIVO_KEYCODE(M) KIVO_KEYCODE(N) KIVO_KEYCODE(O) KIVO_KEYCODE(P) KIVO_KEYCODE(Q) KIVO_KEYCODE(R)
KIVO_KEYCODE(S) KIVO_KEYCODE(T) KIVO_KEYCODE(U) KIVO_KEYCODE(V) KIVO_KEYCODE(W) KIVO_KEYCODE(X)
KIVO_KEYCODE(Y) KIVO_KEYCODE(Z)
KIVO_KEYCODE(0) KIVO_KEYCODE(1) KIVO_KEYCODE(2) KIVO_KEYCODE(3) KIVO_KEYCODE(4) KIVO_KEYCODE(5)
KIVO_KEYCODE(6) KIVO_KEYCODE(7) KIVO_KEYCODE(8) KIVO_KEYCODE(9)
KIVO_KEYCODE(F1) KIVO_KEYCODE(F2) KIVO_KEYCODE(F3) KIVO_KEYCODE(F4) KIVO_KEYCODE(F5)
KIVO_KEYCODE(F6) KIVO_KEYCODE(F7) KIVO_KEYCODE(F8) KIVO_KEYCODE(F9) KIVO_KEYCODE(F10)
KIVO_KEYCODE(F11) KIVO_KEYCODE(F12) KIVO_KEYCODE(F13) KIVO_KEYCODE(F14) KIVO_KEYCODE(F15)
KIVO_KEYCODE(ESC) KIVO_KEYCODE(TILDE) KIVO_KEYCODE(MINUS) KIVO_KEYCODE(EQUALS)
KIVO_KEYCODE(BACKSPACE) KIVO_KEYCODE(TAB) KIVO_KEYCODE(OPENBRACE) KIVO_KEYCODE(CLOSEBRACE)
KIVO_KEYCODE(ENTER) KIVO_KEYCODE(COLON) KIVO_KEYCODE(QUOTE) KIVO_KEYCODE(BACKSLASH)
KIVO_KEYCODE(BACKSLASH2) KIVO_KEYCODE(COMMA) KIVO_KEYCODE(STOP) KIVO_KEYCODE(SLASH)
KIVO_KEYCODE(SPACE) KIVO_KEYCODE(INSERT) KIVO_KEYCODE(DEL) KIVO_KEYCODE(HOME) KIVO_KEYCODE(END)
KIVO_KEYCODE(PGUP) KIVO_KEYCODE(PGDN) KIVO_KEYCODE(LEFT) KIVO_KEYCODE(RIGHT) KIVO_KEYCODE(UP)
KIVO_KEYCODE(DOWN)
KIVO_KEYCODE(0_PAD) KIVO_KEYCODE(1_PAD) KIVO_KEYCODE(2_PAD) KIVO_KEYCODE(3_PAD)
KIVO_KEYCODE(4_PAD) KIVO_KEYCODE(5_PAD) KIVO_KEYCODE(6_PAD) KIVO_KEYCODE(7_PAD)
KIVO_KEYCODE(8_PAD) KIVO_KEYCODE(9_PAD) KIVO_KEYCODE(SLASH_PAD) KIVO_KEYCODE(ASTERISK)
KIVO_KEYCODE(MINUS_PAD) KIVO_KEYCODE(PLUS_PAD) KIVO_KEYCODE(DEL_PAD) KIVO_KEYCODE(ENTER_PAD)
KIVO_KEYCODE(PRTSCR) KIVO_KEYCODE(PAUSE) KIVO_KEYCODE(LSHIFT) KIVO_KEYCODE(RSHIFT)
KIVO_KEYCODE(LCONTROL) KIVO_KEYCODE(RCONTROL) KIVO_KEYCODE(LALT) KIVO_KEYCODE(RALT)
KIVO_KEYCODE(SCRLOCK) KIVO_KEYCODE(NUMLOCK) KIVO_KEYCODE(CAPSLOCK) KIVO_KEYCODE(LWIN)
KIVO_KEYCODE(RWIN) KIVO_KEYCODE(MENU) KIVO_KEYCODE(CANCEL)
#undef KIVO_KEYCODE

// Codes of device n (0-based) of the other classes.
constexpr input_code MOUSECODE_BUTTON_INDEXED(uint32_t n, uint32_t button) { return INPUT_CODE(DEVICE_CLASS_MOUSE, n, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NONE, ITEM_ID_BUTTON1 + button - 1); }
constexpr input_code MOUSECODE_AXIS_INDEXED(uint32_t n, input_item_id axis) { return INPUT_CODE(DEVICE_CLASS_MOUSE, n, ITEM_CLASS_RELATIVE, ITEM_MODIFIER_NONE, axis); }
constexpr input_code GUNCODE_BUTTON_INDEXED(uint32_t n, uint32_t button) { return INPUT_CODE(DEVICE_CLASS_LIGHTGUN, n, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NONE, ITEM_ID_BUTTON1 + button - 1); }
constexpr input_code GUNCODE_AXIS_INDEXED(uint32_t n, input_item_id axis) { return INPUT_CODE(DEVICE_CLASS_LIGHTGUN, n, ITEM_CLASS_ABSOLUTE, ITEM_MODIFIER_NONE, axis); }
constexpr input_code JOYCODE_BUTTON_INDEXED(uint32_t n, uint32_t button) { return INPUT_CODE(DEVICE_CLASS_JOYSTICK, n, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NONE, ITEM_ID_BUTTON1 + button - 1); }
constexpr input_code JOYCODE_ITEM_INDEXED(uint32_t n, input_item_id id) { return INPUT_CODE(DEVICE_CLASS_JOYSTICK, n, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NONE, id); }
constexpr input_code JOYCODE_AXIS_INDEXED(uint32_t n, input_item_id axis) { return INPUT_CODE(DEVICE_CLASS_JOYSTICK, n, ITEM_CLASS_ABSOLUTE, ITEM_MODIFIER_NONE, axis); }
constexpr input_code JOYCODE_AXIS_HALF_INDEXED(uint32_t n, input_item_id axis, input_item_modifier half) { return INPUT_CODE(DEVICE_CLASS_JOYSTICK, n, ITEM_CLASS_ABSOLUTE, half, axis); }
constexpr input_code JOYCODE_SWITCH_INDEXED(uint32_t n, input_item_id axis, input_item_modifier direction) { return INPUT_CODE(DEVICE_CLASS_JOYSTICK, n, ITEM_CLASS_SWITCH, direction, axis); }

constexpr input_code JOYCODE_1_XAXIS_LEFT_SWITCH = JOYCODE_SWITCH_INDEXED(0, ITEM_ID_XAXIS, ITEM_MODIFIER_LEFT);
constexpr input_code JOYCODE_1_XAXIS_RIGHT_SWITCH = JOYCODE_SWITCH_INDEXED(0, ITEM_ID_XAXIS, ITEM_MODIFIER_RIGHT);
constexpr input_code JOYCODE_1_YAXIS_UP_SWITCH = JOYCODE_SWITCH_INDEXED(0, ITEM_ID_YAXIS, ITEM_MODIFIER_UP);
constexpr input_code JOYCODE_1_YAXIS_DOWN_SWITCH = JOYCODE_SWITCH_INDEXED(0, ITEM_ID_YAXIS, ITEM_MODIFIER_DOWN);
constexpr input_code JOYCODE_1_BUTTON1 = JOYCODE_BUTTON_INDEXED(0, 1);
constexpr input_code JOYCODE_1_BUTTON2 = JOYCODE_BUTTON_INDEXED(0, 2);
constexpr input_code JOYCODE_1_BUTTON3 = JOYCODE_BUTTON_INDEXED(0, 3);
constexpr input_code JOYCODE_1_BUTTON4 = JOYCODE_BUTTON_INDEXED(0, 4);
constexpr input_code JOYCODE_1_XAXIS = JOYCODE_AXIS_INDEXED(0, ITEM_ID_XAXIS);
constexpr input_code JOYCODE_1_YAXIS = JOYCODE_AXIS_INDEXED(0, ITEM_ID_YAXIS);
constexpr input_code MOUSECODE_1_BUTTON1 = MOUSECODE_BUTTON_INDEXED(0, 1);
constexpr input_code MOUSECODE_1_XAXIS = MOUSECODE_AXIS_INDEXED(0, ITEM_ID_XAXIS);
constexpr input_code GUNCODE_1_BUTTON1 = GUNCODE_BUTTON_INDEXED(0, 1);
constexpr input_code GUNCODE_1_XAXIS = GUNCODE_AXIS_INDEXED(0, ITEM_ID_XAXIS);

/***************************************************************************
    DEVICES AND ITEMS
***************************************************************************/

// An item's state: switches 0 released / non-zero pressed, absolute axes -65536..65536,
// relative axes the movement since the last read.
typedef int32_t (*item_get_state_func)(void *device_internal, void *item_internal);

constexpr int32_t INPUT_ABSOLUTE_MIN = -65536;
constexpr int32_t INPUT_ABSOLUTE_MAX = 65536;

struct input_device_item
{
	uint8_t devclass;                // class and index of the item's device
	uint8_t devindex;
	dstring *name;                   // as the host named it
	dstring *token;                  // ids from 140: the name in upper case without blanks and '_'
	void *item_internal;             // the host's cookie
	input_item_class itemclass;
	input_item_id itemid;
	item_get_state_func getstate;
	int32_t current;                 // the state returned last
	int32_t memory;                  // the value seen by axis polling
	int32_t steadykey;               // steady-key state
	int32_t oldkey;                  // steady-key previous state
};

struct input_device
{
	dstring *name;
	input_device_class devclass;
	int32_t devindex;
	input_device_item *item[ITEM_ID_COUNT];
	input_item_id maxitem;           // highest item id in use
	void *internal;                  // the host's cookie
	uint8_t joymap[9][9];            // joysticks: direction bits by stick position
	uint8_t lastmap;                 // the last direction taken from the map
};

// Direction bits of the joystick map.
constexpr uint8_t JOYSTICK_MAP_LEFT = 0x01;
constexpr uint8_t JOYSTICK_MAP_RIGHT = 0x02;
constexpr uint8_t JOYSTICK_MAP_UP = 0x04;
constexpr uint8_t JOYSTICK_MAP_DOWN = 0x08;
constexpr uint8_t JOYSTICK_MAP_STICKY = 0x0f;

// The 8-way map in force when option "joystick_map" is empty or "auto".
extern const char joystick_map_8way[];

/***************************************************************************
    FUNCTIONS
***************************************************************************/

void input_init(running_machine *machine);
// The run function's name for the start of the input devices.
inline void input_start(running_machine *machine) { input_init(machine); }

input_device *input_device_add(input_device_class devclass, const char *name, void *internal);
void input_device_item_add(input_device *device, const char *name, void *internal, input_item_id itemid, item_get_state_func getstate);
// Index -1 sets every joystick's map; 0 when the map text is invalid.
int input_device_set_joystick_map(int devindex, const char *mapstring);
void input_device_class_enable(input_device_class devclass, int enable);
int input_device_class_enabled(input_device_class devclass);

int32_t input_code_value(input_code code);
int input_code_pressed(input_code code);
int input_code_pressed_once(input_code code);
input_code input_code_poll_switches(int reset);
input_code input_code_poll_axes(int reset);

dstring *input_code_to_token(dstring *string, input_code code);
input_code input_code_from_token(const char *token);
dstring *input_code_name(dstring *string, input_code code);
