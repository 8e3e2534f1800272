// Host input: SDL's keyboard, mouse and joysticks as input devices of the core, the key
// map and joystick map files, the event pump and the host's default input types.
#pragma once

#include <cstdint>

#include "input.h"

struct running_machine;
union SDL_Event;
struct _SDL_Joystick;

// One row of the key table: the core's item, the SDL key it reads, the key's name and
// the text the user interface shows.
struct host_key_row
{
	input_item_id itemid;
	int sdlkey;
	const char *name;
	const char *uitext;
};
constexpr int HOST_KEY_ROWS = 107;
extern const host_key_row host_key_table[HOST_KEY_ROWS];

struct sdl_key_name
{
	const char *name;
	int value;
};
constexpr int SDL_KEY_NAME_COUNT = 234;
extern const sdl_key_name sdl_key_names[SDL_KEY_NAME_COUNT];

// Registers the devices and items (reading the maps first) and the exit callback.
void sdlinput_init(running_machine *machine);
// The event pump: drains SDL's event queue into the devices' state words.
void sdlinput_poll();
// One event of the pump.
void sdlinput_handle_event(const SDL_Event *event);
// Unlinks and frees every host device record.
void sdlinput_exit(running_machine *machine);

// Reads a key map file into a copy of the key table whose UI texts it may replace (the
// texts are kept in storage owned by the module until the next read); returns the
// number of lines read, or -1 when the file cannot be opened.
int sdlinput_read_keymap(const char *filename, host_key_row *table);
// Reads a joystick map file into the joystick map; -1 when it cannot be opened.
int sdlinput_read_joymap(const char *filename);
// Clears the joystick map.
void sdlinput_reset_joymap();
// The logical id of a joystick of that (normalised) name, taking a map row.
int sdlinput_joystick_logical_id(const char *name);
// Registers a joystick device with its items; physical is SDL's index.
void sdlinput_add_joystick(const char *sdlname, int physical, int axes, int buttons, int hats, _SDL_Joystick *handle);
