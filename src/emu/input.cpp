// Input devices, items and codes: registration by the host, reading a code's value
// (dead zone, joystick map, merged devices, steady-key, off-screen reload), detection
// of pressed switches and moved axes, and the code's tokens and display names.
#include "input.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dstring.h"
#include "kivo.h"
#include "options.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/input";

const char joystick_map_8way[] = "7778...4445";

namespace {

/***************************************************************************
    TABLES
***************************************************************************/

struct device_class_info
{
	const char *token;
	const char *name;
};

const device_class_info class_info[DEVICE_CLASS_MAXIMUM] =
{
	{ "UNKCODE", "" },
	{ "KEYCODE", "Kbd" },
	{ "MOUSECODE", "Mouse" },
	{ "GUNCODE", "Gun" },
	{ "JOYCODE", "Joy" },
};

const char *const modifier_tokens[ITEM_MODIFIER_MAXIMUM] = { nullptr, "POS", "NEG", "LEFT", "RIGHT", "UP", "DOWN" };
const char *const modifier_names[ITEM_MODIFIER_MAXIMUM] = { nullptr, "+", "-", "Left", "Right", "Up", "Down" };
const char *const itemclass_tokens[ITEM_CLASS_MAXIMUM] = { nullptr, "SWITCH", "ABSOLUTE", "RELATIVE" };

// Tokens of the standard item ids 1-135.
const char *const item_tokens[ITEM_ID_SELECT + 1] =
{
	nullptr,
	"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
	"N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
	"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
	"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
	"ESC", "TILDE", "MINUS", "EQUALS", "BACKSPACE", "TAB", "OPENBRACE", "CLOSEBRACE", "ENTER",
	"COLON", "QUOTE", "BACKSLASH", "BACKSLASH2", "COMMA", "STOP", "SLASH", "SPACE", "INSERT",
	"DEL", "HOME", "END", "PGUP", "PGDN", "LEFT", "RIGHT", "UP", "DOWN",
	"0PAD", "1PAD", "2PAD", "3PAD", "4PAD", "5PAD", "6PAD", "7PAD", "8PAD", "9PAD",
	"SLASHPAD", "ASTERISK", "MINUSPAD", "PLUSPAD", "DELPAD", "ENTERPAD", "PRTSCR", "PAUSE",
	"LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LALT", "RALT", "SCRLOCK", "NUMLOCK",
	"CAPSLOCK", "LWIN", "RWIN", "MENU", "CANCEL",
	"XAXIS", "YAXIS", "ZAXIS", "RXAXIS", "RYAXIS", "RZAXIS", "SLIDER1", "SLIDER2",
	"BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4", "BUTTON5", "BUTTON6", "BUTTON7", "BUTTON8",
	"BUTTON9", "BUTTON10", "BUTTON11", "BUTTON12", "BUTTON13", "BUTTON14", "BUTTON15",
	"BUTTON16", "START", "SELECT",
};

/***************************************************************************
    MODULE STATE
***************************************************************************/

struct input_device_list
{
	input_device **list;
	int32_t count;
	uint8_t enabled;
	uint8_t multi;
};

constexpr int PRESSED_SLOTS = 16;

input_device_list device_list[DEVICE_CLASS_MAXIMUM];
input_code code_pressed_memory[PRESSED_SLOTS];
uint8_t steadykey_enabled;
uint8_t lightgun_reload_button;
const char *joystick_map_default;
uint8_t joystick_map_initial[9][9];
int32_t joystick_deadzone;
int32_t joystick_saturation;

/***************************************************************************
    HELPERS
***************************************************************************/

void check_init_phase(const char *message, int line)
{
	running_machine *machine = current_machine;
	if (machine == nullptr || machine_get_phase(machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, line);
}

// The class an item id has when nothing asks otherwise: axes are relative on a mouse
// and absolute elsewhere; everything else is a switch.
input_item_class standard_item_class(input_device_class devclass, uint32_t itemid)
{
	if (itemid >= ITEM_ID_XAXIS && itemid <= ITEM_ID_SLIDER2)
		return (devclass == DEVICE_CLASS_MOUSE) ? ITEM_CLASS_RELATIVE : ITEM_CLASS_ABSOLUTE;
	return ITEM_CLASS_SWITCH;
}

input_device *device_by_index(uint32_t devclass, uint32_t devindex)
{
	if (devclass <= DEVICE_CLASS_INVALID || devclass >= DEVICE_CLASS_MAXIMUM)
		return nullptr;
	if (int32_t(devindex) >= device_list[devclass].count)
		return nullptr;
	return device_list[devclass].list[devindex];
}

input_device_item *item_by_code(input_code code)
{
	input_device *device = device_by_index(INPUT_CODE_DEVCLASS(code), INPUT_CODE_DEVINDEX(code));
	uint32_t itemid = INPUT_CODE_ITEMID(code);
	if (device == nullptr || itemid >= ITEM_ID_COUNT)
		return nullptr;
	return device->item[itemid];
}

int32_t read_item(input_device *device, input_device_item *item)
{
	item->current = item->getstate(device->internal, item->item_internal);
	return item->current;
}

/***************************************************************************
    JOYSTICK MAPS
***************************************************************************/

uint8_t swap_up_down(uint8_t val)
{
	return (val & (JOYSTICK_MAP_LEFT | JOYSTICK_MAP_RIGHT)) | ((val & JOYSTICK_MAP_UP) << 1) | ((val & JOYSTICK_MAP_DOWN) >> 1);
}

uint8_t swap_left_right(uint8_t val)
{
	return (val & (JOYSTICK_MAP_UP | JOYSTICK_MAP_DOWN)) | ((val & JOYSTICK_MAP_LEFT) << 1) | ((val & JOYSTICK_MAP_RIGHT) >> 1);
}

// Parses a map text into the cells, row by row; rows and columns not given are copied
// or mirrored. Stops at the first invalid character with false, leaving the cells
// parsed so far.
bool joystick_map_parse(const char *mapstring, uint8_t map[9][9])
{
	static const char validchars[] = "789456123s";
	static const uint8_t charmap[] =
	{
		JOYSTICK_MAP_UP | JOYSTICK_MAP_LEFT, JOYSTICK_MAP_UP, JOYSTICK_MAP_UP | JOYSTICK_MAP_RIGHT,
		JOYSTICK_MAP_LEFT, 0, JOYSTICK_MAP_RIGHT,
		JOYSTICK_MAP_DOWN | JOYSTICK_MAP_LEFT, JOYSTICK_MAP_DOWN, JOYSTICK_MAP_DOWN | JOYSTICK_MAP_RIGHT,
		JOYSTICK_MAP_STICKY
	};

	for (int row = 0; row < 9; row++)
	{
		if (*mapstring == 0 || *mapstring == '.')
		{
			bool mirror = (row >= 5 && *mapstring == 0);
			if (row == 0)
				return false;
			for (int col = 0; col < 9; col++)
				map[row][col] = mirror ? swap_up_down(map[8 - row][col]) : map[row - 1][col];
		}
		else
		{
			for (int col = 0; col < 9; col++)
			{
				if (col > 0 && (*mapstring == 0 || *mapstring == '.'))
					map[row][col] = (col >= 5) ? swap_left_right(map[row][8 - col]) : map[row][col - 1];
				else
				{
					const char *found = (*mapstring != 0) ? strchr(validchars, *mapstring) : nullptr;
					if (found == nullptr)
						return false;
					mapstring++;
					map[row][col] = charmap[found - validchars];
				}
			}
		}
		if (*mapstring == '.')
			mapstring++;
	}
	return true;
}

void joystick_map_print(const char *title, const char *mapstring, const uint8_t map[9][9])
{
	print_verbose("%s = %s\n", title, mapstring);
	for (int row = 0; row < 9; row++)
	{
		char line[12] = "  ";
		for (int col = 0; col < 9; col++)
		{
			char c;
			switch (map[row][col])
			{
				case 0: c = '5'; break;
				case JOYSTICK_MAP_LEFT: c = '4'; break;
				case JOYSTICK_MAP_RIGHT: c = '6'; break;
				case JOYSTICK_MAP_UP: c = '8'; break;
				case JOYSTICK_MAP_UP | JOYSTICK_MAP_LEFT: c = '7'; break;
				case JOYSTICK_MAP_UP | JOYSTICK_MAP_RIGHT: c = '9'; break;
				case JOYSTICK_MAP_DOWN: c = '2'; break;
				case JOYSTICK_MAP_DOWN | JOYSTICK_MAP_LEFT: c = '1'; break;
				case JOYSTICK_MAP_DOWN | JOYSTICK_MAP_RIGHT: c = '3'; break;
				case JOYSTICK_MAP_STICKY: c = 's'; break;
				default: c = '?'; break;
			}
			line[2 + col] = c;
		}
		line[11] = 0;
		print_verbose("%s\n", line);
	}
}

// The direction bits of the stick's position; a sticky cell keeps the last direction.
uint8_t joystick_map_lookup(input_device *device, int32_t x, int32_t y)
{
	int col = int((9 * int64_t(x) + 589824) / 131073);
	int row = int((9 * int64_t(y) + 589824) / 131073);
	col = (col < 0) ? 0 : (col > 8) ? 8 : col;
	row = (row < 0) ? 0 : (row > 8) ? 8 : row;
	uint8_t cell = device->joymap[row][col];
	if (cell == JOYSTICK_MAP_STICKY)
		return device->lastmap;
	device->lastmap = cell;
	return cell;
}

/***************************************************************************
    VALUES
***************************************************************************/

int32_t apply_deadzone(int32_t value)
{
	int64_t magnitude = (value < 0) ? -int64_t(value) : value;
	int64_t result;
	if (magnitude < joystick_deadzone)
		result = 0;
	else if (magnitude > joystick_saturation)
		result = INPUT_ABSOLUTE_MAX;
	else if (joystick_saturation <= joystick_deadzone)
		result = INPUT_ABSOLUTE_MAX;
	else
		result = (magnitude - joystick_deadzone) * INPUT_ABSOLUTE_MAX / (joystick_saturation - joystick_deadzone);
	return int32_t((value < 0) ? -result : result);
}

// A switch reading of an axis value by the modifier's direction.
int32_t axis_as_switch(int32_t value, uint32_t modifier)
{
	switch (modifier)
	{
		case ITEM_MODIFIER_POS:
		case ITEM_MODIFIER_RIGHT:
		case ITEM_MODIFIER_DOWN:
			return value > 0;
		case ITEM_MODIFIER_NEG:
		case ITEM_MODIFIER_LEFT:
		case ITEM_MODIFIER_UP:
			return value < 0;
		default:
			return 0;
	}
}

int32_t absolute_value(input_device *device, input_device_item *item, uint32_t modifier)
{
	int32_t value = item->current;
	if (device->devclass == DEVICE_CLASS_JOYSTICK)
		value = apply_deadzone(value);

	// a pressed reload button points the gun off the screen
	if (lightgun_reload_button && device->devclass == DEVICE_CLASS_LIGHTGUN)
	{
		input_device_item *reload = device->item[ITEM_ID_BUTTON2];
		if (reload != nullptr && read_item(device, reload) != 0)
			value = (item->itemid == ITEM_ID_XAXIS) ? INPUT_ABSOLUTE_MIN : INPUT_ABSOLUTE_MAX;
	}

	switch (modifier)
	{
		case ITEM_MODIFIER_NONE:
			return value;
		case ITEM_MODIFIER_POS:
			return 2 * ((value > 0) ? value : 0) + INPUT_ABSOLUTE_MIN;
		case ITEM_MODIFIER_NEG:
			return 2 * ((value < 0) ? -value : 0) + INPUT_ABSOLUTE_MIN;
		default:
			return 0;
	}
}

int32_t absolute_switch_value(input_device *device, input_device_item *item, uint32_t modifier)
{
	if (device->devclass == DEVICE_CLASS_JOYSTICK && modifier >= ITEM_MODIFIER_LEFT && modifier <= ITEM_MODIFIER_DOWN
		&& (item->itemid == ITEM_ID_XAXIS || item->itemid == ITEM_ID_YAXIS)
		&& device->item[ITEM_ID_XAXIS] != nullptr && device->item[ITEM_ID_YAXIS] != nullptr)
	{
		input_device_item *xitem = device->item[ITEM_ID_XAXIS];
		input_device_item *yitem = device->item[ITEM_ID_YAXIS];
		read_item(device, (item == xitem) ? yitem : xitem);
		uint8_t cell = joystick_map_lookup(device, xitem->current, yitem->current);
		static const uint8_t bits[] = { JOYSTICK_MAP_LEFT, JOYSTICK_MAP_RIGHT, JOYSTICK_MAP_UP, JOYSTICK_MAP_DOWN };
		return (cell & bits[modifier - ITEM_MODIFIER_LEFT]) ? 1 : 0;
	}

	int32_t value = item->current;
	if (device->devclass == DEVICE_CLASS_JOYSTICK)
		value = apply_deadzone(value);
	return axis_as_switch(value, modifier);
}

int32_t switch_value(input_device *device, input_device_item *item)
{
	int32_t value = item->current;
	if (lightgun_reload_button && device->devclass == DEVICE_CLASS_LIGHTGUN)
	{
		if (item->itemid == ITEM_ID_BUTTON1)
		{
			input_device_item *reload = device->item[ITEM_ID_BUTTON2];
			if (reload != nullptr)
				value |= read_item(device, reload);
		}
		else if (item->itemid == ITEM_ID_BUTTON2)
			value = 0;
	}
	if (steadykey_enabled && device->devclass == DEVICE_CLASS_KEYBOARD)
		value = item->steadykey;
	return value;
}

/***************************************************************************
    STEADY-KEY
***************************************************************************/

// Holds back a key change for a frame while other keys change, and shows for one frame
// a press that began and ended while held back.
void input_frame(running_machine *machine)
{
	(void)machine;
	if (!steadykey_enabled)
		return;

	input_device_list *keyboards = &device_list[DEVICE_CLASS_KEYBOARD];
	for (int devnum = 0; devnum < keyboards->count; devnum++)
	{
		input_device *device = keyboards->list[devnum];
		bool changed = false;
		for (uint32_t itemid = 1; itemid <= device->maxitem; itemid++)
		{
			input_device_item *item = device->item[itemid];
			if (item == nullptr || item->itemclass != ITEM_CLASS_SWITCH)
				continue;
			read_item(device, item);
			if ((item->current ^ item->oldkey) & 1)
			{
				changed = true;
				if (((item->current | item->steadykey) & 1) == 0)
					item->steadykey = 1;
			}
		}

		for (uint32_t itemid = 1; itemid <= device->maxitem; itemid++)
		{
			input_device_item *item = device->item[itemid];
			if (item == nullptr || item->itemclass != ITEM_CLASS_SWITCH)
				continue;
			if (!changed)
				item->steadykey = item->oldkey = item->current;
			else
				item->oldkey = item->current;
		}
	}
}

/***************************************************************************
    TOKENS
***************************************************************************/

// The token of an item part: the item's own for ids from 140, else the id's.
void append_item_token(dstring *string, input_device_item *item, uint32_t itemid)
{
	if (itemid >= ITEM_ID_FIRST_OTHER && item != nullptr)
		dstring_insert(string, -1, item->token);
	else if (itemid <= ITEM_ID_SELECT && item_tokens[itemid] != nullptr)
		dstring_insert_c(string, -1, item_tokens[itemid]);
	else
	{
		char number[16];
		snprintf(number, sizeof(number), "ID%u", unsigned(itemid));
		dstring_insert_c(string, -1, number);
	}
}

int find_token(const char *const *table, int count, const char *text)
{
	for (int index = 0; index < count; index++)
		if (table[index] != nullptr && strcmp(table[index], text) == 0)
			return index;
	return -1;
}

bool is_decimal(const char *text)
{
	if (*text == 0)
		return false;
	for (; *text != 0; text++)
		if (!isdigit(static_cast<unsigned char>(*text)))
			return false;
	return true;
}

// The devices live in the run's memory: none are left once it ends.
void input_exit(running_machine *machine)
{
	(void)machine;
	memset(device_list, 0, sizeof(device_list));
	memset(code_pressed_memory, 0, sizeof(code_pressed_memory));
}

} // namespace

/***************************************************************************
    START-UP
***************************************************************************/

void input_init(running_machine *machine)
{
	memset(device_list, 0, sizeof(device_list));
	memset(code_pressed_memory, 0, sizeof(code_pressed_memory));
	add_frame_callback(machine, input_frame);
	add_exit_callback(machine, input_exit);

	options *opts = get_core_options();
	device_list[DEVICE_CLASS_KEYBOARD].enabled = 1;
	device_list[DEVICE_CLASS_KEYBOARD].multi = options_get_bool(opts, "multikeyboard") ? 1 : 0;
	device_list[DEVICE_CLASS_MOUSE].enabled = options_get_bool(opts, "mouse") ? 1 : 0;
	device_list[DEVICE_CLASS_MOUSE].multi = options_get_bool(opts, "multimouse") ? 1 : 0;
	device_list[DEVICE_CLASS_LIGHTGUN].enabled = options_get_bool(opts, "lightgun") ? 1 : 0;
	device_list[DEVICE_CLASS_LIGHTGUN].multi = 1;
	device_list[DEVICE_CLASS_JOYSTICK].enabled = options_get_bool(opts, "joystick") ? 1 : 0;
	device_list[DEVICE_CLASS_JOYSTICK].multi = 1;

	steadykey_enabled = options_get_bool(opts, "steadykey") ? 1 : 0;
	lightgun_reload_button = options_get_bool(opts, "offscreen_reload") ? 1 : 0;
	joystick_deadzone = int32_t(options_get_float(opts, "joystick_deadzone") * INPUT_ABSOLUTE_MAX);
	joystick_saturation = int32_t(options_get_float(opts, "joystick_saturation") * INPUT_ABSOLUTE_MAX);

	const char *mapstring = options_get_string(opts, "joystick_map");
	if (mapstring[0] == 0 || strcmp(mapstring, "auto") == 0)
		mapstring = joystick_map_8way;
	joystick_map_default = mapstring;
	memset(joystick_map_initial, 0, sizeof(joystick_map_initial));
	if (!joystick_map_parse(mapstring, joystick_map_initial))
		print_error("Invalid joystick map: %s\n", mapstring);
	else if (mapstring != joystick_map_8way)
		joystick_map_print("Input: Default joystick map", mapstring, joystick_map_initial);
}

/***************************************************************************
    DEVICES AND ITEMS
***************************************************************************/

input_device *input_device_add(input_device_class devclass, const char *name, void *internal)
{
	check_init_phase("Can only call input_device_add at init time!", __LINE__);
	if (devclass <= DEVICE_CLASS_INVALID || devclass >= DEVICE_CLASS_MAXIMUM)
		fatalerror("Fatal error: %s (%s:%d)", "input_device_add called with an invalid device class!", SOURCE_FILE, __LINE__);

	input_device_list *list = &device_list[devclass];
	list->list = static_cast<input_device **>(restrack_realloc(list->list, (list->count + 1) * sizeof(list->list[0]), SOURCE_FILE, __LINE__));
	input_device *device = static_cast<input_device *>(restrack_malloc(sizeof(input_device), SOURCE_FILE, __LINE__));
	memset(device, 0, sizeof(*device));
	list->list[list->count] = device;

	device->name = restrack_string_alloc(SOURCE_FILE, __LINE__);
	dstring_copy_c(device->name, name);
	device->devclass = devclass;
	device->devindex = list->count;
	device->internal = internal;
	if (devclass == DEVICE_CLASS_JOYSTICK)
	{
		memcpy(device->joymap, joystick_map_initial, sizeof(device->joymap));
		device->lastmap = 0;
	}
	list->count++;

	print_verbose("Input: Adding %s #%d: %s\n", class_info[devclass].name, list->count, name);
	return device;
}

void input_device_item_add(input_device *device, const char *name, void *internal, input_item_id itemid, item_get_state_func getstate)
{
	check_init_phase("Can only call input_device_item_add at init time!", __LINE__);

	input_item_class itemclass;
	if (itemid >= ITEM_ID_NEW_SWITCH && itemid <= ITEM_ID_NEW_RELATIVE_AXIS)
	{
		itemclass = (itemid == ITEM_ID_NEW_SWITCH) ? ITEM_CLASS_SWITCH
			: (itemid == ITEM_ID_NEW_ABSOLUTE_AXIS) ? ITEM_CLASS_ABSOLUTE : ITEM_CLASS_RELATIVE;
		uint32_t newid = ITEM_ID_FIRST_OTHER;
		while (newid <= ITEM_ID_MAXIMUM && device->item[newid] != nullptr)
			newid++;
		// every further id is taken: the item cannot be registered
		if (newid > ITEM_ID_MAXIMUM)
		{
			print_warning("Input: No free item id for %s on %s\n", name, dstring_cstr(device->name));
			return;
		}
		itemid = input_item_id(newid);
	}
	else if (itemid == ITEM_ID_INVALID || itemid > ITEM_ID_MAXIMUM)
		fatalerror("Fatal error: %s (%s:%d)", "input_device_item_add called with an invalid item id!", SOURCE_FILE, __LINE__);
	else
		itemclass = standard_item_class(device->devclass, itemid);

	input_device_item *item = static_cast<input_device_item *>(restrack_malloc(sizeof(input_device_item), SOURCE_FILE, __LINE__));
	memset(item, 0, sizeof(*item));
	item->devclass = uint8_t(device->devclass);
	item->devindex = uint8_t(device->devindex);
	item->name = restrack_string_alloc(SOURCE_FILE, __LINE__);
	dstring_copy_c(item->name, name);
	item->item_internal = internal;
	item->itemclass = itemclass;
	item->itemid = itemid;
	item->getstate = getstate;
	device->item[itemid] = item;
	if (itemid > device->maxitem)
		device->maxitem = itemid;

	if (itemid >= ITEM_ID_FIRST_OTHER)
	{
		item->token = restrack_string_alloc(SOURCE_FILE, __LINE__);
		dstring_copy_c(item->token, name);
		dstring_upper(item->token);
		dstring_delete_char(item->token, ' ');
		dstring_delete_char(item->token, '_');
	}
}

int input_device_set_joystick_map(int devindex, const char *mapstring)
{
	uint8_t map[9][9];
	memset(map, 0, sizeof(map));
	if (!joystick_map_parse(mapstring, map))
		return 0;

	input_device_list *joysticks = &device_list[DEVICE_CLASS_JOYSTICK];
	if (devindex == -1)
	{
		joystick_map_print("Input: Changing default joystick map", mapstring, map);
		for (int index = 0; index < joysticks->count; index++)
			memcpy(joysticks->list[index]->joymap, map, sizeof(map));
	}
	else if (devindex >= 0 && devindex < joysticks->count)
		memcpy(joysticks->list[devindex]->joymap, map, sizeof(map));
	return 1;
}

void input_device_class_enable(input_device_class devclass, int enable)
{
	if (devclass > DEVICE_CLASS_INVALID && devclass < DEVICE_CLASS_MAXIMUM)
		device_list[devclass].enabled = enable ? 1 : 0;
}

int input_device_class_enabled(input_device_class devclass)
{
	if (devclass <= DEVICE_CLASS_INVALID || devclass >= DEVICE_CLASS_MAXIMUM)
		return 0;
	return device_list[devclass].enabled;
}

/***************************************************************************
    READING CODES
***************************************************************************/

int32_t input_code_value(input_code code)
{
	uint32_t devclass = INPUT_CODE_DEVCLASS(code);
	uint32_t devindex = INPUT_CODE_DEVINDEX(code);
	uint32_t itemclass = INPUT_CODE_ITEMCLASS(code);
	uint32_t modifier = INPUT_CODE_MODIFIER(code);
	uint32_t itemid = INPUT_CODE_ITEMID(code);

	if (devclass <= DEVICE_CLASS_INVALID || devclass >= DEVICE_CLASS_MAXIMUM || itemid >= ITEM_ID_COUNT)
		return 0;
	input_device_list *list = &device_list[devclass];
	if (!list->enabled || int32_t(devindex) >= list->count)
		return 0;

	// without "multi" every device of the class answers as device 0
	int32_t first = int32_t(devindex), last = int32_t(devindex);
	if (!list->multi)
	{
		if (devindex != 0)
			return 0;
		first = 0;
		last = list->count - 1;
	}

	int32_t result = 0;
	for (int32_t index = first; index <= last; index++)
	{
		input_device *device = list->list[index];
		input_device_item *item = device->item[itemid];
		if (item == nullptr)
			continue;
		read_item(device, item);

		switch (item->itemclass)
		{
			case ITEM_CLASS_ABSOLUTE:
				if (itemclass == ITEM_CLASS_ABSOLUTE)
					result = absolute_value(device, item, modifier);
				else if (itemclass == ITEM_CLASS_SWITCH)
					result = absolute_switch_value(device, item, modifier);
				else
					result = 0;
				break;

			case ITEM_CLASS_RELATIVE:
				if (itemclass == ITEM_CLASS_RELATIVE)
					result += item->current;
				else if (itemclass == ITEM_CLASS_SWITCH)
					result += axis_as_switch(item->current, modifier);
				break;

			case ITEM_CLASS_SWITCH:
				if (itemclass == ITEM_CLASS_SWITCH)
					result |= switch_value(device, item);
				break;

			default:
				break;
		}
	}
	return result;
}

int input_code_pressed(input_code code)
{
	return input_code_value(code) != 0;
}

int input_code_pressed_once(input_code code)
{
	bool pressed = input_code_value(code) != 0;
	int empty = -1;
	for (int slot = 0; slot < PRESSED_SLOTS; slot++)
	{
		if (code_pressed_memory[slot] == code)
		{
			if (!pressed)
				code_pressed_memory[slot] = INPUT_CODE_INVALID;
			return 0;
		}
		if (empty == -1 && code_pressed_memory[slot] == INPUT_CODE_INVALID)
			empty = slot;
	}
	if (!pressed)
		return 0;
	if (empty != -1)
		code_pressed_memory[empty] = code;
	return 1;
}

input_code input_code_poll_switches(int reset)
{
	if (reset)
		memset(code_pressed_memory, 0, sizeof(code_pressed_memory));

	for (uint32_t devclass = DEVICE_CLASS_KEYBOARD; devclass < DEVICE_CLASS_MAXIMUM; devclass++)
	{
		input_device_list *list = &device_list[devclass];
		for (int32_t index = 0; index < list->count; index++)
		{
			input_device *device = list->list[index];
			for (uint32_t itemid = 1; itemid <= device->maxitem; itemid++)
			{
				input_device_item *item = device->item[itemid];
				if (item == nullptr)
					continue;
				if (item->itemclass == ITEM_CLASS_SWITCH)
				{
					input_code code = INPUT_CODE(devclass, index, ITEM_CLASS_SWITCH, ITEM_MODIFIER_NONE, itemid);
					if (input_code_pressed_once(code))
						return code;
					continue;
				}

				uint32_t first = ITEM_MODIFIER_POS, second = ITEM_MODIFIER_NEG;
				if (devclass == DEVICE_CLASS_JOYSTICK && itemid == ITEM_ID_XAXIS)
					first = ITEM_MODIFIER_LEFT, second = ITEM_MODIFIER_RIGHT;
				else if (devclass == DEVICE_CLASS_JOYSTICK && itemid == ITEM_ID_YAXIS)
					first = ITEM_MODIFIER_UP, second = ITEM_MODIFIER_DOWN;
				input_code code = INPUT_CODE(devclass, index, ITEM_CLASS_SWITCH, first, itemid);
				if (input_code_pressed_once(code))
					return code;
				code = INPUT_CODE(devclass, index, ITEM_CLASS_SWITCH, second, itemid);
				if (input_code_pressed_once(code))
					return code;
			}
		}
	}
	return INPUT_CODE_INVALID;
}

input_code input_code_poll_axes(int reset)
{
	for (uint32_t devclass = DEVICE_CLASS_KEYBOARD; devclass < DEVICE_CLASS_MAXIMUM; devclass++)
	{
		input_device_list *list = &device_list[devclass];
		for (int32_t index = 0; index < list->count; index++)
		{
			input_device *device = list->list[index];
			for (uint32_t itemid = 1; itemid <= device->maxitem; itemid++)
			{
				input_device_item *item = device->item[itemid];
				if (item == nullptr || item->itemclass == ITEM_CLASS_SWITCH)
					continue;
				input_code code = INPUT_CODE(devclass, index, item->itemclass, ITEM_MODIFIER_NONE, itemid);
				int32_t value = input_code_value(code);
				if (reset)
				{
					item->memory = value;
					continue;
				}
				if (item->memory == INT32_MAX)
					continue;
				int64_t diff = int64_t(value) - item->memory;
				if (diff < 0)
					diff = -diff;
				int64_t threshold = (item->itemclass == ITEM_CLASS_ABSOLUTE) ? 0x8000 : 10240;
				if (diff > threshold)
				{
					item->memory = INT32_MAX;
					return code;
				}
			}
		}
	}
	return INPUT_CODE_INVALID;
}

/***************************************************************************
    TOKENS AND NAMES
***************************************************************************/

dstring *input_code_to_token(dstring *string, input_code code)
{
	uint32_t devclass = INPUT_CODE_DEVCLASS(code);
	uint32_t devindex = INPUT_CODE_DEVINDEX(code);
	uint32_t itemclass = INPUT_CODE_ITEMCLASS(code);
	uint32_t modifier = INPUT_CODE_MODIFIER(code);
	uint32_t itemid = INPUT_CODE_ITEMID(code);
	input_device_item *item = item_by_code(code);

	dstring_copy_c(string, (devclass < DEVICE_CLASS_MAXIMUM) ? class_info[devclass].token : class_info[0].token);
	if (devclass != DEVICE_CLASS_KEYBOARD || devindex != 0)
	{
		char number[8];
		snprintf(number, sizeof(number), "_%u", unsigned(devindex + 1));
		dstring_insert_c(string, -1, number);
	}
	dstring_insert_c(string, -1, "_");
	append_item_token(string, item, itemid);
	if (modifier != ITEM_MODIFIER_NONE && modifier < ITEM_MODIFIER_MAXIMUM)
	{
		dstring_insert_c(string, -1, "_");
		dstring_insert_c(string, -1, modifier_tokens[modifier]);
	}
	// the class is written when it is not the item's own; for an item no device has (yet)
	// the id's standard class stands in, so that the token reads back as the same code
	uint32_t ownclass = (item != nullptr) ? uint32_t(item->itemclass)
		: (devclass > DEVICE_CLASS_INVALID && devclass < DEVICE_CLASS_MAXIMUM) ? uint32_t(standard_item_class(input_device_class(devclass), itemid)) : itemclass;
	if (ownclass != itemclass && itemclass > ITEM_CLASS_INVALID && itemclass < ITEM_CLASS_MAXIMUM)
	{
		dstring_insert_c(string, -1, "_");
		dstring_insert_c(string, -1, itemclass_tokens[itemclass]);
	}
	return string;
}

input_code input_code_from_token(const char *token)
{
	// split at '_' into at most 6 parts
	char buffer[256];
	snprintf(buffer, sizeof(buffer), "%s", token);
	char *parts[6];
	int numparts = 0;
	char *cursor = buffer;
	while (numparts < 6)
	{
		parts[numparts++] = cursor;
		char *sep = strchr(cursor, '_');
		if (sep == nullptr)
			break;
		*sep = 0;
		cursor = sep + 1;
		if (numparts == 6)
			break;
	}

	int devclass = -1;
	for (int index = DEVICE_CLASS_KEYBOARD; index < int(DEVICE_CLASS_MAXIMUM); index++)
		if (strcmp(parts[0], class_info[index].token) == 0)
			devclass = index;
	if (devclass == -1 || numparts < 2)
		return INPUT_CODE_INVALID;

	int curpart = 1;
	int devindex = 0;
	if (numparts > 2 && is_decimal(parts[1]))
	{
		devindex = atoi(parts[1]) - 1;
		if (devindex < 0 || devindex > 15)
			return INPUT_CODE_INVALID;
		curpart = 2;
	}

	uint32_t itemid;
	uint32_t itemclass;
	int standard = find_token(item_tokens, ITEM_ID_SELECT + 1, parts[curpart]);
	if (standard > 0)
	{
		itemid = uint32_t(standard);
		itemclass = standard_item_class(input_device_class(devclass), itemid);
	}
	else
	{
		input_device *device = device_by_index(uint32_t(devclass), uint32_t(devindex));
		if (device == nullptr)
			return INPUT_CODE_INVALID;
		itemid = 0;
		itemclass = ITEM_CLASS_INVALID;
		for (uint32_t id = 1; id <= device->maxitem; id++)
		{
			input_device_item *item = device->item[id];
			if (item != nullptr && item->token != nullptr && strcmp(dstring_cstr(item->token), parts[curpart]) == 0)
			{
				itemid = id;
				itemclass = item->itemclass;
				break;
			}
		}
		if (itemid == 0)
			return INPUT_CODE_INVALID;
	}
	curpart++;

	uint32_t modifier = ITEM_MODIFIER_NONE;
	if (curpart < numparts)
	{
		int found = find_token(modifier_tokens, ITEM_MODIFIER_MAXIMUM, parts[curpart]);
		if (found > 0)
		{
			modifier = uint32_t(found);
			curpart++;
		}
	}
	if (curpart < numparts)
	{
		int found = find_token(itemclass_tokens, ITEM_CLASS_MAXIMUM, parts[curpart]);
		if (found > 0)
		{
			itemclass = uint32_t(found);
			curpart++;
		}
	}
	if (curpart != numparts)
		return INPUT_CODE_INVALID;

	return INPUT_CODE(uint32_t(devclass), uint32_t(devindex), itemclass, modifier, itemid);
}

dstring *input_code_name(dstring *string, input_code code)
{
	uint32_t devclass = INPUT_CODE_DEVCLASS(code);
	uint32_t itemclass = INPUT_CODE_ITEMCLASS(code);
	uint32_t modifier = INPUT_CODE_MODIFIER(code);
	input_device_item *item = item_by_code(code);

	dstring_copy_c(string, "");
	if (item == nullptr)
		return string;

	// a lone keyboard goes without its class name and number
	bool lone_keyboard = (devclass == DEVICE_CLASS_KEYBOARD && device_list[DEVICE_CLASS_KEYBOARD].count == 1);
	if (!lone_keyboard)
	{
		dstring_insert_c(string, -1, class_info[devclass].name);
		if (device_list[devclass].multi)
		{
			char number[8];
			snprintf(number, sizeof(number), " %u", unsigned(INPUT_CODE_DEVINDEX(code) + 1));
			dstring_insert_c(string, -1, number);
		}
	}

	bool joystick_direction = (devclass == DEVICE_CLASS_JOYSTICK && itemclass == ITEM_CLASS_SWITCH
		&& modifier >= ITEM_MODIFIER_LEFT && modifier <= ITEM_MODIFIER_DOWN);
	if (!joystick_direction)
	{
		dstring_insert_c(string, -1, " ");
		dstring_insert(string, -1, item->name);
	}
	if (modifier != ITEM_MODIFIER_NONE && modifier < ITEM_MODIFIER_MAXIMUM)
	{
		dstring_insert_c(string, -1, " ");
		dstring_insert_c(string, -1, modifier_names[modifier]);
	}
	return dstring_trim(string);
}
