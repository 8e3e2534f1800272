// Host input through SDL: one keyboard, one mouse and every joystick become input devices
// whose items read state words that the event pump keeps current. The key map file can
// move items to other SDL keys; the joystick map file gives joysticks stable numbers.
#include "sdlinput.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "inptport.h"
#include "kivo.h"
#include "options.h"
#include "osdepend.h"

namespace {

constexpr int KEY_STATES = SDLK_LAST;         // 0 to 322
constexpr int MOUSE_BUTTONS = 32;
constexpr int JOY_SLOTS = 72;
constexpr int JOY_AXIS_SLOT = 0;
constexpr int JOY_BUTTON_SLOT = 8;
constexpr int JOY_HAT_UP_SLOT = 40;
constexpr int JOY_HAT_DOWN_SLOT = 48;
constexpr int JOY_HAT_LEFT_SLOT = 56;
constexpr int JOY_HAT_RIGHT_SLOT = 64;
constexpr int JOYMAP_ROWS = 32;
constexpr int LOGICAL_IDS = 16;
constexpr int LINE_SIZE = 255;

enum { KEYBOARD_LIST, MOUSE_LIST, JOYSTICK_LIST, LIST_COUNT };

struct host_device
{
	host_device *next;
	char *name;
	input_device *device;
	SDL_Joystick *joystick;
	int32_t *state;
	int state_count;
};

struct joymap_row
{
	int logical;
	int used;
	std::string name;
};

host_device *device_lists[LIST_COUNT];
joymap_row joymap[JOYMAP_ROWS];
int sixaxis;
// UI texts read from a key map; the items keep pointers into their own name copies.
std::string keymap_texts[HOST_KEY_ROWS];

int32_t switch_reader(void *device_internal, void *item_internal)
{
	(void)device_internal;
	return *static_cast<int32_t *>(item_internal) >> 7;
}

int32_t axis_reader(void *device_internal, void *item_internal)
{
	(void)device_internal;
	return *static_cast<int32_t *>(item_internal);
}

host_device *device_alloc(int list, const char *name, int states)
{
	host_device *dev = static_cast<host_device *>(calloc(1, sizeof(host_device)));
	dev->name = strdup(name);
	dev->state = static_cast<int32_t *>(calloc(size_t(states), sizeof(int32_t)));
	dev->state_count = states;
	host_device **tail = &device_lists[list];
	while (*tail != nullptr)
		tail = &(*tail)->next;
	*tail = dev;
	return dev;
}

host_device *device_at(int list, int index)
{
	host_device *dev = device_lists[list];
	for (int i = 0; dev != nullptr && i < index; i++)
		dev = dev->next;
	return dev;
}

// Leading and trailing spaces removed, runs of spaces made single.
std::string normalise_spaces(const char *text)
{
	std::string result;
	bool space = false;
	for (const char *p = text; *p != 0; p++)
	{
		if (*p == ' ')
			space = !result.empty();
		else
		{
			if (space)
				result += ' ';
			space = false;
			result += *p;
		}
	}
	return result;
}

// Reads one line of at most LINE_SIZE - 1 characters; false at the end of the file.
bool read_line(FILE *file, char *line)
{
	if (fgets(line, LINE_SIZE, file) == nullptr)
		return false;
	size_t length = strlen(line);
	if (length > 0 && line[length - 1] == '\n')
		line[length - 1] = 0;
	return true;
}

int find_sdl_key(const char *name)
{
	for (const sdl_key_name &key : sdl_key_names)
		if (strcmp(key.name, name) == 0)
			return key.value;
	return -1;
}

void set_slot(host_device *dev, int slot, int32_t value)
{
	if (dev != nullptr && slot >= 0 && slot < dev->state_count)
		dev->state[slot] = value;
}

// The joystick's state words start after the handle in the record; slot n is state[n].
void joystick_hat(host_device *dev, int hat, uint8_t value)
{
	if (hat < 0 || hat >= 8)
		return;
	set_slot(dev, JOY_HAT_UP_SLOT + hat, (value & SDL_HAT_UP) ? 128 : 0);
	set_slot(dev, JOY_HAT_DOWN_SLOT + hat, (value & SDL_HAT_DOWN) ? 128 : 0);
	set_slot(dev, JOY_HAT_LEFT_SLOT + hat, (value & SDL_HAT_LEFT) ? 128 : 0);
	set_slot(dev, JOY_HAT_RIGHT_SLOT + hat, (value & SDL_HAT_RIGHT) ? 128 : 0);
}

void add_keyboard(const host_key_row *table)
{
	host_device *dev = device_alloc(KEYBOARD_LIST, "System keyboard", KEY_STATES);
	dev->device = input_device_add(DEVICE_CLASS_KEYBOARD, dev->name, dev);
	for (int row = 0; row < HOST_KEY_ROWS; row++)
	{
		char name[19];
		snprintf(name, sizeof(name), "%s", table[row].uitext);
		int key = table[row].sdlkey;
		if (key < 0 || key >= KEY_STATES)
			continue;
		input_device_item_add(dev->device, name, &dev->state[key], table[row].itemid, switch_reader);
	}
}

void add_mouse()
{
	host_device *dev = device_alloc(MOUSE_LIST, "System mouse", 2 + MOUSE_BUTTONS);
	dev->device = input_device_add(DEVICE_CLASS_MOUSE, dev->name, dev);
	input_device_item_add(dev->device, "Mouse X", &dev->state[0], ITEM_ID_XAXIS, axis_reader);
	input_device_item_add(dev->device, "Mouse Y", &dev->state[1], ITEM_ID_YAXIS, axis_reader);
	for (int button = 0; button < 4; button++)
	{
		char name[16];
		snprintf(name, sizeof(name), "Mouse B%d", button + 1);
		input_device_item_add(dev->device, name, &dev->state[2 + button], input_item_id(ITEM_ID_BUTTON1 + button), switch_reader);
	}
}

} // namespace

const host_key_row host_key_table[HOST_KEY_ROWS] =
{
#define KEY(item, sdlkey) { ITEM_ID_##item, sdlkey, "ITEM_ID_" #item, #item }
#define KEY_TEXT(item, sdlkey, text) { ITEM_ID_##item, sdlkey, "ITEM_ID_" #item, text }
	KEY(ESC, SDLK_ESCAPE), KEY(1, SDLK_1), KEY(2, SDLK_2), KEY(3, SDLK_3), KEY(4, SDLK_4),
	KEY(5, SDLK_5), KEY(6, SDLK_6), KEY(7, SDLK_7), KEY(8, SDLK_8), KEY(9, SDLK_9), KEY(0, SDLK_0),
	KEY(MINUS, SDLK_MINUS), KEY(EQUALS, SDLK_EQUALS), KEY(BACKSPACE, SDLK_BACKSPACE), KEY(TAB, SDLK_TAB),
	KEY(Q, SDLK_q), KEY(W, SDLK_w), KEY(E, SDLK_e), KEY(R, SDLK_r), KEY(T, SDLK_t), KEY(Y, SDLK_y),
	KEY(U, SDLK_u), KEY(I, SDLK_i), KEY(O, SDLK_o), KEY(P, SDLK_p),
	KEY(OPENBRACE, SDLK_LEFTBRACKET), KEY(CLOSEBRACE, SDLK_RIGHTBRACKET), KEY_TEXT(ENTER, SDLK_RETURN, "RETURN"),
	KEY(LCONTROL, SDLK_LCTRL),
	KEY(A, SDLK_a), KEY(S, SDLK_s), KEY(D, SDLK_d), KEY(F, SDLK_f), KEY(G, SDLK_g), KEY(H, SDLK_h),
	KEY(J, SDLK_j), KEY(K, SDLK_k), KEY(L, SDLK_l),
	KEY(COLON, SDLK_SEMICOLON), KEY(QUOTE, SDLK_QUOTE), KEY(LSHIFT, SDLK_LSHIFT), KEY(BACKSLASH, SDLK_BACKSLASH),
	KEY(Z, SDLK_z), KEY(X, SDLK_x), KEY(C, SDLK_c), KEY(V, SDLK_v), KEY(B, SDLK_b), KEY(N, SDLK_n), KEY(M, SDLK_m),
	KEY(COMMA, SDLK_COMMA), KEY(STOP, SDLK_PERIOD), KEY(SLASH, SDLK_SLASH), KEY(RSHIFT, SDLK_RSHIFT),
	KEY_TEXT(ASTERISK, SDLK_KP_MULTIPLY, "ASTERIX"), KEY(LALT, SDLK_LALT), KEY(SPACE, SDLK_SPACE),
	KEY(CAPSLOCK, SDLK_CAPSLOCK),
	KEY(F1, SDLK_F1), KEY(F2, SDLK_F2), KEY(F3, SDLK_F3), KEY(F4, SDLK_F4), KEY(F5, SDLK_F5),
	KEY(F6, SDLK_F6), KEY(F7, SDLK_F7), KEY(F8, SDLK_F8), KEY(F9, SDLK_F9), KEY(F10, SDLK_F10),
	KEY(NUMLOCK, SDLK_NUMLOCK), KEY(SCRLOCK, SDLK_SCROLLOCK),
	KEY(7_PAD, SDLK_KP7), KEY(8_PAD, SDLK_KP8), KEY(9_PAD, SDLK_KP9), KEY(MINUS_PAD, SDLK_KP_MINUS),
	KEY(4_PAD, SDLK_KP4), KEY(5_PAD, SDLK_KP5), KEY(6_PAD, SDLK_KP6), KEY(PLUS_PAD, SDLK_KP_PLUS),
	KEY(1_PAD, SDLK_KP1), KEY(2_PAD, SDLK_KP2), KEY(3_PAD, SDLK_KP3), KEY(0_PAD, SDLK_KP0),
	KEY(DEL_PAD, SDLK_KP_PERIOD),
	KEY(F11, SDLK_F11), KEY(F12, SDLK_F12), KEY(F13, SDLK_F13), KEY(F14, SDLK_F14), KEY(F15, SDLK_F15),
	KEY(ENTER_PAD, SDLK_KP_ENTER), KEY(RCONTROL, SDLK_RCTRL), KEY(SLASH_PAD, SDLK_KP_DIVIDE),
	KEY(PRTSCR, SDLK_PRINT), KEY(RALT, SDLK_RALT), KEY(HOME, SDLK_HOME), KEY(UP, SDLK_UP),
	KEY(PGUP, SDLK_PAGEUP), KEY(LEFT, SDLK_LEFT), KEY(RIGHT, SDLK_RIGHT), KEY(END, SDLK_END),
	KEY(DOWN, SDLK_DOWN), KEY(PGDN, SDLK_PAGEDOWN), KEY(INSERT, SDLK_INSERT), KEY_TEXT(DEL, SDLK_DELETE, "DELETE"),
	KEY(LWIN, SDLK_LSUPER), KEY(RWIN, SDLK_RSUPER), KEY(MENU, SDLK_MENU), KEY(TILDE, SDLK_BACKQUOTE),
	KEY(BACKSLASH2, SDLK_HASH),
#undef KEY
#undef KEY_TEXT
};

int sdlinput_read_keymap(const char *filename, host_key_row *table)
{
	FILE *file = fopen(filename, "r");
	if (file == nullptr)
		return -1;

	char line[LINE_SIZE];
	int lines = 0;
	while (read_line(file, line))
	{
		lines++;
		if (line[0] == '#' || line[0] == 0)
			continue;
		char kivoname[21] = "";
		char sdlname[21] = "";
		char uitext[21] = "";
		unsigned first = 0, second = 0;
		sscanf(line, "%20s %20s %x %x %20[^\n]", kivoname, sdlname, &first, &second, uitext);

		int sdlkey = find_sdl_key(sdlname);
		int row = -1;
		for (int i = 0; i < HOST_KEY_ROWS; i++)
			if (strcmp(table[i].name, kivoname) == 0)
				row = i;
		if (sdlkey < 0)
			print_warning("Keymap: Error on line %d - %s key not found: %s\n", lines, "sdl", line);
		else if (row < 0)
			print_warning("Keymap: Error on line %d - %s key not found: %s\n", lines, "kivo", line);
		else
		{
			keymap_texts[row] = uitext;
			table[row].sdlkey = sdlkey;
			table[row].uitext = keymap_texts[row].c_str();
			print_verbose("Keymap: Mapped <%s> to <%s> with ui-text <%s>\n", sdlname, kivoname, uitext);
		}
	}
	fclose(file);
	print_verbose("Keymap: Processed %d lines\n", lines);
	return lines;
}

void sdlinput_reset_joymap()
{
	for (joymap_row &row : joymap)
	{
		row.logical = -1;
		row.used = 0;
		row.name.clear();
	}
}

int sdlinput_read_joymap(const char *filename)
{
	FILE *file = fopen(filename, "r");
	if (file == nullptr)
		return -1;

	char line[LINE_SIZE];
	int lines = 0;
	int next_row = 0;
	while (read_line(file, line))
	{
		lines++;
		if (line[0] == '#' || line[0] == 0)
			continue;
		unsigned id = 0;
		int consumed = 0;
		if (sscanf(line, "%x%n", &id, &consumed) != 1 || id >= LOGICAL_IDS)
		{
			print_warning("Joymap: Error reading map: Line %d: %s\n", lines, line);
			continue;
		}
		if (next_row >= JOYMAP_ROWS)
		{
			print_warning("Joymap: Error reading map: Line %d: %s\n", lines, line);
			continue;
		}
		char name[65];
		snprintf(name, sizeof(name), "%s", line + consumed);
		joymap[next_row].logical = int(id);
		joymap[next_row].name = normalise_spaces(name);
		print_verbose("Joymap: Logical id %d: %s\n", int(id), joymap[next_row].name.c_str());
		next_row++;
	}
	fclose(file);
	print_verbose("Joymap: Processed %d lines\n", lines);
	return lines;
}

int sdlinput_joystick_logical_id(const char *name)
{
	for (int row = 0; row < LOGICAL_IDS; row++)
		if (!joymap[row].used && joymap[row].logical >= 0 && joymap[row].name == name)
		{
			joymap[row].used = 1;
			return joymap[row].logical;
		}

	int id = -1;
	for (int candidate = 0; candidate < LOGICAL_IDS && id < 0; candidate++)
	{
		bool held = false;
		for (const joymap_row &row : joymap)
			held |= (row.logical == candidate);
		if (!held)
			id = candidate;
	}
	int empty = 0;
	for (int row = 0; row < LOGICAL_IDS; row++)
		if (joymap[row].logical < 0 && joymap[row].name.empty())
		{
			empty = row;
			break;
		}
	joymap[empty].logical = id;
	joymap[empty].name = name;
	joymap[empty].used = 1;
	return id;
}

void sdlinput_add_joystick(const char *sdlname, int physical, int axes, int buttons, int hats, SDL_Joystick *handle)
{
	std::string name = normalise_spaces((sdlname != nullptr) ? sdlname : "");
	if (name.empty())
		name = "Unknown";
	host_device *dev = device_alloc(JOYSTICK_LIST, name.c_str(), JOY_SLOTS);
	dev->joystick = handle;
	dev->device = input_device_add(DEVICE_CLASS_JOYSTICK, dev->name, dev);

	int logical = sdlinput_joystick_logical_id(name.c_str());
	print_verbose("Joystick: %s\n", name.c_str());
	print_verbose("Joystick:   ...  %d axes, %d buttons %d hats\n", axes, buttons, hats);
	print_verbose("Joystick:   ...  Physical id %d mapped to logical id %d\n", physical, logical);
	int n = logical + 1;

	char itemname[128];
	for (int axis = 0; axis < axes && JOY_AXIS_SLOT + axis < JOY_BUTTON_SLOT; axis++)
	{
		snprintf(itemname, sizeof(itemname), "J%d A%d %s", n, axis, name.c_str());
		input_item_id id = (axis < 6) ? input_item_id(ITEM_ID_XAXIS + axis) : ITEM_ID_NEW_ABSOLUTE_AXIS;
		input_device_item_add(dev->device, itemname, &dev->state[JOY_AXIS_SLOT + axis], id, axis_reader);
	}
	for (int button = 0; button < buttons && JOY_BUTTON_SLOT + button < JOY_HAT_UP_SLOT; button++)
	{
		snprintf(itemname, sizeof(itemname), "J%d button %d", n, button);
		input_item_id id = (button < 16) ? input_item_id(ITEM_ID_BUTTON1 + button) : ITEM_ID_NEW_SWITCH;
		input_device_item_add(dev->device, itemname, &dev->state[JOY_BUTTON_SLOT + button], id, switch_reader);
	}
	static const char *const directions[4] = { "Up", "Down", "Left", "Right" };
	static const int slots[4] = { JOY_HAT_UP_SLOT, JOY_HAT_DOWN_SLOT, JOY_HAT_LEFT_SLOT, JOY_HAT_RIGHT_SLOT };
	for (int hat = 0; hat < hats && hat < 8; hat++)
		for (int dir = 0; dir < 4; dir++)
		{
			snprintf(itemname, sizeof(itemname), "J%d hat %d %s", n, hat, directions[dir]);
			input_device_item_add(dev->device, itemname, &dev->state[slots[dir] + hat], ITEM_ID_NEW_SWITCH, switch_reader);
		}
}

void sdlinput_init(running_machine *machine)
{
	options *opts = get_core_options();
	sixaxis = options_get_bool(opts, "sixaxis");
	add_exit_callback(machine, sdlinput_exit);

	host_key_row table[HOST_KEY_ROWS];
	memcpy(table, host_key_table, sizeof(table));
	if (options_get_bool(opts, "keymap"))
	{
		const char *keymap_file = options_get_string(opts, "keymap_file");
		print_verbose("Keymap: Start reading keymap_file %s\n", keymap_file);
		if (sdlinput_read_keymap(keymap_file, table) < 0)
		{
			print_warning("Keymap: Unable to open keymap %s, using default\n", keymap_file);
			memcpy(table, host_key_table, sizeof(table));
		}
	}
	add_keyboard(table);
	add_mouse();

	sdlinput_reset_joymap();
	if (options_get_bool(opts, "remapjoys"))
	{
		const char *joymap_file = options_get_string(opts, "remapjoyfile");
		print_verbose("Joymap: Start reading joymap_file %s\n", joymap_file);
		if (sdlinput_read_joymap(joymap_file) < 0)
			print_warning("Joymap: Unable to open joymap %s - using default mapping\n", joymap_file);
	}

	print_verbose("Joystick: Start initialization\n");
	if (SDL_WasInit(SDL_INIT_JOYSTICK))
		for (int physical = 0; physical < SDL_NumJoysticks(); physical++)
		{
			SDL_Joystick *joy = SDL_JoystickOpen(physical);
			sdlinput_add_joystick(SDL_JoystickName(physical), physical,
				joy ? SDL_JoystickNumAxes(joy) : 0, joy ? SDL_JoystickNumButtons(joy) : 0, joy ? SDL_JoystickNumHats(joy) : 0, joy);
		}
	print_verbose("Joystick: End initialization\n");

	for (host_device *list : device_lists)
		for (host_device *dev = list; dev != nullptr; dev = dev->next)
			memset(dev->state, 0, size_t(dev->state_count) * sizeof(int32_t));
}

void sdlinput_handle_event(const SDL_Event *event)
{
	switch (event->type)
	{
		case SDL_KEYDOWN:
		case SDL_KEYUP:
		{
			// caps lock reports its toggle: its release counts as a press too
			int down = (event->type == SDL_KEYDOWN || event->key.keysym.sym == SDLK_CAPSLOCK);
			int key = event->key.keysym.sym;
			for (host_device *dev = device_lists[KEYBOARD_LIST]; dev != nullptr; dev = dev->next)
				set_slot(dev, key, down ? 128 : 0);
			break;
		}
		case SDL_MOUSEMOTION:
			set_slot(device_lists[MOUSE_LIST], 0, int32_t(event->motion.xrel) * 512);
			set_slot(device_lists[MOUSE_LIST], 1, int32_t(event->motion.yrel) * 512);
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
			if (event->button.button >= 1 && event->button.button <= MOUSE_BUTTONS)
				set_slot(device_lists[MOUSE_LIST], 2 + event->button.button - 1, (event->type == SDL_MOUSEBUTTONDOWN) ? 128 : 0);
			break;
		case SDL_JOYAXISMOTION:
		{
			host_device *dev = device_at(JOYSTICK_LIST, event->jaxis.which);
			int axis = event->jaxis.axis;
			int32_t value = event->jaxis.value;
			if (!sixaxis)
			{
				if (axis < JOY_BUTTON_SLOT)
					set_slot(dev, JOY_AXIS_SLOT + axis, value * 2);
			}
			else if (axis <= 3)
				set_slot(dev, JOY_AXIS_SLOT + axis, value * 2);
			else if (axis == 12 || axis == 13)
				set_slot(dev, JOY_AXIS_SLOT + axis, value / 2 + 16383);
			break;
		}
		case SDL_JOYHATMOTION:
			joystick_hat(device_at(JOYSTICK_LIST, event->jhat.which), event->jhat.hat, event->jhat.value);
			break;
		case SDL_JOYBUTTONDOWN:
		case SDL_JOYBUTTONUP:
			if (event->jbutton.button < JOY_HAT_UP_SLOT - JOY_BUTTON_SLOT)
				set_slot(device_at(JOYSTICK_LIST, event->jbutton.which), JOY_BUTTON_SLOT + event->jbutton.button,
					(event->type == SDL_JOYBUTTONDOWN) ? 128 : 0);
			break;
		case SDL_QUIT:
			if (current_machine != nullptr)
				schedule_exit(current_machine);
			break;
		default:
			break;
	}
}

void sdlinput_poll()
{
	set_slot(device_lists[MOUSE_LIST], 0, 0);
	set_slot(device_lists[MOUSE_LIST], 1, 0);
	SDL_Event event;
	while (SDL_PollEvent(&event))
		sdlinput_handle_event(&event);
}

void sdlinput_exit(running_machine *machine)
{
	(void)machine;
	for (host_device *&list : device_lists)
	{
		while (list != nullptr)
		{
			host_device *dev = list;
			list = dev->next;
			if (dev->joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK))
				SDL_JoystickClose(dev->joystick);
			free(dev->name);
			free(dev->state);
			free(dev);
		}
	}
}

void host_customize_input_types(input_type_definition *defaults)
{
	// a key followed by keys that must be up ("not"), or by keys held with it
	struct host_seq
	{
		uint32_t type;
		const char *token;   // null: unchanged
		const char *name;
		input_item_id key;
		input_item_id with[2];
		bool up;             // the further keys must be up rather than held
		bool needs_unsupported;
	};
	static const host_seq host_seqs[] =
	{
		{ IPT_UI_CONFIGURE, nullptr, nullptr, ITEM_ID_TAB, { ITEM_ID_LALT, ITEM_ID_RALT }, true, false },
		{ IPT_UI_SOFT_RESET, nullptr, nullptr, ITEM_ID_F3, { ITEM_ID_LCONTROL, ITEM_ID_LSHIFT }, true, false },
		{ IPT_UI_SHOW_GFX, nullptr, nullptr, ITEM_ID_F4, { ITEM_ID_LCONTROL }, true, false },
		{ IPT_UI_FRAMESKIP_DEC, nullptr, nullptr, ITEM_ID_F8, { ITEM_ID_LCONTROL }, true, true },
		{ IPT_UI_FRAMESKIP_INC, nullptr, nullptr, ITEM_ID_F9, { ITEM_ID_LCONTROL }, true, true },
		{ IPT_UI_THROTTLE, nullptr, nullptr, ITEM_ID_F10, { ITEM_ID_LCONTROL }, true, false },
		{ IPT_UI_FAST_FORWARD, "FAST_FORWARD", "Fast Forward", ITEM_ID_PGDN, {}, false, false },
		{ IPT_UI_TOGGLE_CHEAT, nullptr, nullptr, ITEM_ID_F6, { ITEM_ID_LCONTROL }, true, false },
		{ IPT_UI_TOGGLE_DEBUG, nullptr, nullptr, ITEM_ID_F5, { ITEM_ID_LCONTROL }, true, false },
		{ IPT_UI_LOAD_STATE, nullptr, nullptr, ITEM_ID_F7, { ITEM_ID_LCONTROL, ITEM_ID_LSHIFT }, true, false },
		{ IPT_OSD_1, "TOGGLE_FULLSCREEN", "Toggle Fullscreen", ITEM_ID_ENTER, { ITEM_ID_LALT }, false, false },
		{ IPT_OSD_2, "TOGGLE_FULLSTRETCH", "Toggle Uneven stretch", ITEM_ID_F3, { ITEM_ID_LCONTROL }, false, false },
		{ IPT_OSD_4, "TOGGLE_KEEP_ASPECT", "Toggle Keepaspect", ITEM_ID_F4, { ITEM_ID_LCONTROL }, false, false },
		{ IPT_OSD_5, "TOGGLE_FILTER", "Toggle Filter", ITEM_ID_F5, { ITEM_ID_LCONTROL }, false, false },
		{ IPT_OSD_6, "DECREASE_PRESCALE", "Decrease Prescaling", ITEM_ID_F6, { ITEM_ID_LCONTROL }, false, false },
		{ IPT_OSD_7, "INCREASE_PRESCALE", "Increase Prescaling", ITEM_ID_F7, { ITEM_ID_LCONTROL }, false, false },
		{ IPT_OSD_8, "DECREASE_EFFECT", "Decrease Effect", ITEM_ID_F8, { ITEM_ID_LCONTROL }, false, true },
		{ IPT_OSD_9, "INCREASE_EFFECT", "Increase Effect", ITEM_ID_F9, { ITEM_ID_LCONTROL }, false, true },
		{ IPT_OSD_10, "TOGGLE_RENDERER", "Toggle OpenGL/software rendering", ITEM_ID_F10, { ITEM_ID_LCONTROL }, false, false },
	};
	bool unsupported = getenv("SDLKIVO_UNSUPPORTED") != nullptr;

	for (input_type_definition *row = defaults; row->type != IPT_END; row++)
		for (const host_seq &host : host_seqs)
		{
			if (row->type != host.type || (host.needs_unsupported && !unsupported))
				continue;
			if (host.token != nullptr)
			{
				row->token = host.token;
				row->name = host.name;
			}
			input_seq &seq = row->seq[SEQ_TYPE_STANDARD];
			int pos = 0;
			seq.code[pos++] = keycode(host.key);
			for (input_item_id other : host.with)
				if (other != ITEM_ID_INVALID)
				{
					if (host.up)
						seq.code[pos++] = SEQCODE_NOT;
					seq.code[pos++] = keycode(other);
				}
			while (pos < SEQ_MAX)
				seq.code[pos++] = SEQCODE_END;
		}
}
