// Game drivers: the static record of every game set and the lookups over the list.
#pragma once

#include <cstdint>

#include "mconfig.h"

struct running_machine;
struct rom_entry;
union input_port_token;
using RomModule = rom_entry;

// Orientation bits and named orientations.
constexpr uint32_t DRIVER_MIRROR_X = 0x0001;
constexpr uint32_t DRIVER_MIRROR_Y = 0x0002;
constexpr uint32_t DRIVER_SWAP_XY = 0x0004;
constexpr uint32_t DRIVER_ORIENTATION_MASK = 0x0007;
constexpr uint32_t DRIVER_ROT0 = 0;
constexpr uint32_t DRIVER_ROT90 = DRIVER_SWAP_XY | DRIVER_MIRROR_X;
constexpr uint32_t DRIVER_ROT180 = DRIVER_MIRROR_X | DRIVER_MIRROR_Y;
constexpr uint32_t DRIVER_ROT270 = DRIVER_SWAP_XY | DRIVER_MIRROR_Y;

// Status and capability flags.
constexpr uint32_t DRIVER_NOT_WORKING = 0x0008;
constexpr uint32_t DRIVER_PROTECTION_MISSING = 0x0010;
constexpr uint32_t DRIVER_WRONG_COLORS = 0x0020;
constexpr uint32_t DRIVER_COLORS_IMPERFECT = 0x0040;
constexpr uint32_t DRIVER_GRAPHICS_IMPERFECT = 0x0080;
constexpr uint32_t DRIVER_NO_COCKTAIL = 0x0100;
constexpr uint32_t DRIVER_NO_SOUND = 0x0200;
constexpr uint32_t DRIVER_SOUND_IMPERFECT = 0x0400;
constexpr uint32_t DRIVER_SAVE_SUPPORTED = 0x0800;
constexpr uint32_t DRIVER_IS_BIOS = 0x1000;
constexpr uint32_t DRIVER_NOT_RUNNABLE = 0x2000;

using driver_init_func = void (*)(running_machine *machine);

struct game_driver
{
	const char *source_file;                                // e.g. "src/emu/drivers/empty"
	const char *parent;                                     // parent's short name, or "0"
	const char *name;                                       // short name (ROM set name)
	const char *description;                                // full name
	const char *year;
	const char *manufacturer;
	machine_config_constructor_func machine_config_constructor;
	const input_port_token *input_ports;
	driver_init_func driver_init;                           // may be null
	const rom_entry *rom;
	uint32_t flags;
	const char *default_layout = nullptr;                   // the game's own layout text, or null
};

// The null-terminated list of every game; generated at build time from the GAME
// definitions in the driver sources. The empty driver is not in it.
extern const game_driver *const drivers[];

// The empty driver that runs the game-selection menu.
extern const game_driver empty_driver;

const game_driver *driver_find_by_name(const char *name);
const game_driver *driver_get_parent(const game_driver *driver);
int driver_list_count(const game_driver *const *list);
void driver_list_approx_matches(const game_driver *const *list, const char *name, int matches, const game_driver **out);

// Penalty of matching source against target: 0 exact, 1 prefix, more for each run
// of mismatched target characters (case-insensitive).
int match_penalty(const char *source, const char *target);

// A game without an init function names 0 as its init.
constexpr driver_init_func driver_init_0 = nullptr;

// The source path of a driver as the game records keep it: from "src/" on, without
// the extension ("src/emu/drivers/empty"), cut out of __FILE__ at compile time.
template <unsigned N>
struct driver_source_path
{
	char text[N];

	consteval driver_source_path(const char (&file)[N]) : text{}
	{
		unsigned start = 0;
		for (unsigned i = 0; i + 4 < N; i++)
			if (file[i] == 's' && file[i + 1] == 'r' && file[i + 2] == 'c' && file[i + 3] == '/' && (i == 0 || file[i - 1] == '/'))
				start = i;
		unsigned end = N - 1;
		for (unsigned i = N - 1; i > start; i--)
		{
			if (file[i - 1] == '/')
				break;
			if (file[i - 1] == '.')
			{
				end = i - 1;
				break;
			}
		}
		for (unsigned i = start; i < end; i++)
			text[i - start] = file[i];
	}
};

// Defines the game record NAME_driver of one game set. It refers to the driver's
// machine-configuration constructor construct_MACHINE, its input ports ipt_INPUT,
// its init function driver_init_INIT (0 for none) and its ROM list rom_NAME.
// PARENT is the parent's short name or 0; MONITOR is an orientation (DRIVER_ROT0 ...).
#define GAME(YEAR, NAME, PARENT, MACHINE, INPUT, INIT, MONITOR, COMPANY, FULLNAME, FLAGS) \
	static constexpr driver_source_path<sizeof(__FILE__)> NAME##_source_path(__FILE__); \
	extern const game_driver NAME##_driver; \
	const game_driver NAME##_driver = \
	{ \
		NAME##_source_path.text, \
		#PARENT, \
		#NAME, \
		FULLNAME, \
		#YEAR, \
		COMPANY, \
		construct_##MACHINE, \
		ipt_##INPUT, \
		driver_init_##INIT, \
		rom_##NAME, \
		(MONITOR) | (FLAGS), \
	};
