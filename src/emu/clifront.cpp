// Command-line front end: the core option table, the front end's commands, the INI
// chain of a game, and the list commands over the driver list.
#include "clifront.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "audit.h"
#include "corefile.h"
#include "cpuintrf.h"
#include "driver.h"
#include "dstring.h"
#include "fileio.h"
#include "hash.h"
#include "info.h"
#include "jedparse.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "osdcore.h"
#include "restrack.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/samples.h"
#include "unzip.h"
#include "validity.h"

const char build_version[] = "0.1";

/***************************************************************************
    OPTION TABLES
***************************************************************************/

const option_definition kivo_core_options[] =
{
	// the first bare word of the command line: the game name
	{ "<UNADORNED0>", nullptr, 0, nullptr },

	{ nullptr, nullptr, OPTION_HEADER, "CORE CONFIGURATION OPTIONS" },
	{ "readconfig;rc", "1", OPTION_BOOLEAN, "enable loading of configuration files" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE SEARCH PATH OPTIONS" },
	{ "rompath;rp;biospath;bp", "roms", 0, "path to ROMsets and hard disk images" },
	{ "samplepath;sp", "samples", 0, "path to samplesets" },
	{ "artpath;artwork_directory", "artwork", 0, "path to artwork files" },
	{ "ctrlrpath;ctrlr_directory", "ctrlr", 0, "path to controller definitions" },
	{ "inipath", ".;ini", 0, "path to ini files" },
	{ "fontpath", ".", 0, "path to font files" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE OUTPUT DIRECTORY OPTIONS" },
	{ "cfg_directory", "cfg", 0, "directory to save configurations" },
	{ "nvram_directory", "nvram", 0, "directory to save nvram contents" },
	{ "memcard_directory", "memcard", 0, "directory to save memory card contents" },
	{ "input_directory", "inp", 0, "directory to save input device logs" },
	{ "state_directory", "sta", 0, "directory to save states" },
	{ "snapshot_directory", "snap", 0, "directory to save screenshots" },
	{ "diff_directory", "diff", 0, "directory to save hard drive image difference files" },
	{ "comment_directory", "comments", 0, "directory to save debugger comments" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE FILENAME OPTIONS" },
	{ "cheat_file", "cheat.dat", 0, "cheat filename" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE STATE/PLAYBACK OPTIONS" },
	{ "state", nullptr, 0, "saved state to load" },
	{ "autosave", "0", OPTION_BOOLEAN, "enable automatic restore at startup, and automatic save at exit time" },
	{ "playback;pb", nullptr, 0, "playback an input file" },
	{ "record;rec", nullptr, 0, "record an input file" },
	{ "mngwrite", nullptr, 0, "optional filename to write a MNG movie of the current session" },
	{ "wavwrite", nullptr, 0, "optional filename to write a WAV file of the current session" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE PERFORMANCE OPTIONS" },
	{ "autoframeskip;afs", "0", OPTION_BOOLEAN, "enable automatic frameskip selection" },
	{ "frameskip;fs(0-10)", "0", 0, "set frameskip to fixed value, 0-12 (autoframeskip must be disabled)" },
	{ "seconds_to_run;str", "0", 0, "number of emulated seconds to run before automatically exiting" },
	{ "throttle", "1", OPTION_BOOLEAN, "enable throttling to keep game running in sync with real time" },
	{ "sleep", "1", OPTION_BOOLEAN, "enable sleeping, which gives time back to other applications when idle" },
	{ "speed(0.01-100)", "1.0", 0, "controls the speed of gameplay, relative to realtime; smaller numbers are slower" },
	{ "refreshspeed;rs", "0", OPTION_BOOLEAN, "automatically adjusts the speed of gameplay to keep the refresh rate lower than the screen" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE ROTATION OPTIONS" },
	{ "rotate", "1", OPTION_BOOLEAN, "rotate the game screen according to the game's orientation needs it" },
	{ "ror", "0", OPTION_BOOLEAN, "rotate screen clockwise 90 degrees" },
	{ "rol", "0", OPTION_BOOLEAN, "rotate screen counterclockwise 90 degrees" },
	{ "autoror", "0", OPTION_BOOLEAN, "automatically rotate screen clockwise 90 degrees if vertical" },
	{ "autorol", "0", OPTION_BOOLEAN, "automatically rotate screen counterclockwise 90 degrees if vertical" },
	{ "flipx", "0", OPTION_BOOLEAN, "flip screen left-right" },
	{ "flipy", "0", OPTION_BOOLEAN, "flip screen upside-down" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE ARTWORK OPTIONS" },
	{ "artwork_crop;artcrop", "0", OPTION_BOOLEAN, "crop artwork to game screen size" },
	{ "use_backdrops;backdrop", "1", OPTION_BOOLEAN, "enable backdrops if artwork is enabled and available" },
	{ "use_overlays;overlay", "1", OPTION_BOOLEAN, "enable overlays if artwork is enabled and available" },
	{ "use_bezels;bezel", "1", OPTION_BOOLEAN, "enable bezels if artwork is enabled and available" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE SCREEN OPTIONS" },
	{ "brightness(0.1-2.0)", "1.0", 0, "default game screen brightness correction" },
	{ "contrast(0.1-2.0)", "1.0", 0, "default game screen contrast correction" },
	{ "gamma(0.1-3.0)", "1.0", 0, "default game screen gamma correction" },
	{ "pause_brightness(0.0-1.0)", "0.65", 0, "amount to scale the screen brightness when paused" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE VECTOR OPTIONS" },
	{ "antialias;aa", "1", OPTION_BOOLEAN, "use antialiasing when drawing vectors" },
	{ "beam", "1.0", 0, "set vector beam width" },
	{ "flicker", "0", 0, "set vector flicker effect" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE SOUND OPTIONS" },
	{ "sound", "1", OPTION_BOOLEAN, "enable sound output" },
	{ "samplerate;sr(1000-1000000)", "48000", 0, "set sound output sample rate" },
	{ "samples", "1", OPTION_BOOLEAN, "enable the use of external samples if available" },
	{ "volume;vol", "0", 0, "sound volume in decibels (-32 min, 0 max)" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE INPUT OPTIONS" },
	{ "ctrlr", nullptr, 0, "preconfigure for specified controller" },
	{ "mouse", "0", OPTION_BOOLEAN, "enable mouse input" },
	{ "joystick;joy", "0", OPTION_BOOLEAN, "enable joystick input" },
	{ "lightgun;gun", "0", OPTION_BOOLEAN, "enable lightgun input" },
	{ "multikeyboard;multikey", "0", OPTION_BOOLEAN, "enable separate input from each keyboard device (if present)" },
	{ "multimouse", "0", OPTION_BOOLEAN, "enable separate input from each mouse device (if present)" },
	{ "steadykey;steady", "0", OPTION_BOOLEAN, "enable steadykey support" },
	{ "offscreen_reload;reload", "0", OPTION_BOOLEAN, "convert lightgun button 2 into offscreen reload" },
	{ "joystick_map;joymap", "auto", 0, "explicit joystick map, or auto to auto-select" },
	{ "joystick_deadzone;joy_deadzone;jdz", "0.3", 0, "center deadzone range for joystick where change is ignored (0.0 center, 1.0 end)" },
	{ "joystick_saturation;joy_saturation;jsat", "0.85", 0, "end of axis saturation range for joystick where change is ignored (0.0 center, 1.0 end)" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE INPUT AUTOMATIC ENABLE OPTIONS" },
	{ "paddle_device;paddle", "keyboard", 0, "enable (keyboard|mouse|joystick) if a paddle control is present" },
	{ "adstick_device;adstick", "keyboard", 0, "enable (keyboard|mouse|joystick) if an analog joystick control is present" },
	{ "pedal_device;pedal", "keyboard", 0, "enable (keyboard|mouse|joystick) if a pedal control is present" },
	{ "dial_device;dial", "keyboard", 0, "enable (keyboard|mouse|joystick) if a dial control is present" },
	{ "trackball_device;trackball", "keyboard", 0, "enable (keyboard|mouse|joystick) if a trackball control is present" },
	{ "lightgun_device", "keyboard", 0, "enable (keyboard|mouse|joystick) if a lightgun control is present" },
	{ "positional_device", "keyboard", 0, "enable (keyboard|mouse|joystick) if a positional control is present" },
	{ "mouse_device", "mouse", 0, "enable (keyboard|mouse|joystick) if a mouse control is present" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE DEBUGGING OPTIONS" },
	{ "log", "0", OPTION_BOOLEAN, "generate an error.log file" },
	{ "verbose;v", "0", OPTION_BOOLEAN, "display additional diagnostic information" },
	{ "update_in_pause", "0", OPTION_BOOLEAN, "keep calling video updates while in pause" },
	{ "debug;d", "1", OPTION_INTERNAL, "(debugger-only command)" },
	{ "debugscript", nullptr, OPTION_INTERNAL, "(debugger-only command)" },

	{ nullptr, nullptr, OPTION_HEADER, "CORE MISC OPTIONS" },
	{ "bios", "default", 0, "select the system BIOS to use" },
	{ "cheat;c", "0", OPTION_BOOLEAN, "enable cheat subsystem" },
	{ "skip_gameinfo", "0", OPTION_BOOLEAN, "skip displaying the information screen at startup" },

	{ nullptr, nullptr, 0, nullptr }
};

const option_definition cli_options[] =
{
	{ nullptr, nullptr, OPTION_HEADER, "CORE COMMANDS" },
	{ "help;h;?", "0", OPTION_COMMAND, "show help message" },
	{ "validate;valid", "0", OPTION_COMMAND, "perform driver validation on all game drivers" },

	{ nullptr, nullptr, OPTION_HEADER, "CONFIGURATION COMMANDS" },
	{ "createconfig;cc", "0", OPTION_COMMAND, "create the default configuration file" },
	{ "showconfig;sc", "0", OPTION_COMMAND, "display running parameters" },
	{ "showusage;su", "0", OPTION_COMMAND, "show this help" },

	{ nullptr, nullptr, OPTION_HEADER, "FRONTEND COMMANDS" },
	{ "listxml;lx", "0", OPTION_COMMAND, "all available info on driver in XML format" },
	{ "listfull;ll", "0", OPTION_COMMAND, "short name, full name" },
	{ "listsource;ls", "0", OPTION_COMMAND, "driver sourcefile" },
	{ "listclones;lc", "0", OPTION_COMMAND, "show clones" },
	{ "listcrc", "0", OPTION_COMMAND, "CRC-32s" },
	{ "listroms", "0", OPTION_COMMAND, "list required roms for a driver" },
	{ "listsamples", "0", OPTION_COMMAND, "list optional samples for a driver" },
	{ "verifyroms", "0", OPTION_COMMAND, "report romsets that have problems" },
	{ "verifysamples", "0", OPTION_COMMAND, "report samplesets that have problems" },
	{ "romident", "0", OPTION_COMMAND, "compare files with known KIVO roms" },

	{ nullptr, nullptr, 0, nullptr }
};

struct cli_command
{
	const char *option;
	int (*handler)(options *opts, const char *gamename);
};

// The first set command of this table wins.
static const cli_command list_commands[] =
{
	{ "listxml", cli_info_listxml },
	{ "listfull", cli_info_listfull },
	{ "listsource", cli_info_listsource },
	{ "listclones", cli_info_listclones },
	{ "listcrc", cli_info_listcrc },
	{ "listroms", cli_info_listroms },
	{ "listsamples", cli_info_listsamples },
	{ "verifyroms", cli_info_verifyroms },
	{ "verifysamples", cli_info_verifysamples },
	{ "romident", cli_info_romident },
};

/***************************************************************************
    OPTION STORE
***************************************************************************/

static void options_info_output(const char *message)
{
	print_info("%s", message);
}

static void options_warning_output(const char *message)
{
	print_warning("%s", message);
}

static void options_error_output(const char *message)
{
	print_error("%s", message);
}

options *core_options_create(const option_definition *osd_options)
{
	options *opts = options_alloc();
	if (opts == nullptr)
		fatalerror("Failed to allocate the option store");

	options_set_channel(opts, OPTION_OUTPUT_INFO, options_info_output);
	options_set_channel(opts, OPTION_OUTPUT_WARNING, options_warning_output);
	options_set_channel(opts, OPTION_OUTPUT_ERROR, options_error_output);

	options_add_definitions(opts, kivo_core_options);
	if (osd_options != nullptr)
		options_add_definitions(opts, osd_options);
	return opts;
}

/***************************************************************************
    INI FILES
***************************************************************************/

int ini_read_file(options *opts, const char *name)
{
	if (!options_get_bool(opts, "readconfig"))
		return 0;

	dstring *fname = dstring_alloc();
	dstring_printf(fname, "%s.ini", name);
	fileio_file *file;
	file_error filerr = fileio_open_options(opts, "inipath", dstring_cstr(fname), OPEN_FLAG_READ, &file);
	dstring_free(fname);
	if (filerr != FILERR_NONE)
		return 0;

	print_verbose("Parsing %s.ini\n", name);
	options_read_ini(opts, fileio_core_file(file), OPTION_PRIORITY_INI);
	fileio_close(file);
	return 1;
}

void ini_read_chain(options *opts, const game_driver *driver)
{
	// twice: an "inipath" set by the first read decides where the second looks
	ini_read_file(opts, "kivo");
	ini_read_file(opts, "kivo");

	if (driver == nullptr)
		return;

	machine_config *config = static_cast<machine_config *>(calloc(1, sizeof(machine_config)));
	if (config == nullptr)
		fatalerror("Failed to allocate a machine configuration");
	machine_config_build(driver->machine_config_constructor, config);
	int is_vector = (config->video_attributes & VIDEO_TYPE_VECTOR) != 0;
	free(config);
	if (is_vector)
		ini_read_file(opts, "vector");

	dstring *basename = dstring_alloc();
	filename_extract_base(basename, driver->source_file, 1);
	dstring *sourcename = dstring_alloc();
	dstring_printf(sourcename, "source/%s", dstring_cstr(basename));
	if (!ini_read_file(opts, dstring_cstr(sourcename)))
		ini_read_file(opts, dstring_cstr(basename));
	dstring_free(sourcename);
	dstring_free(basename);

	const game_driver *parent = driver_get_parent(driver);
	const game_driver *gparent = (parent != nullptr) ? driver_get_parent(parent) : nullptr;
	if (gparent != nullptr)
		ini_read_file(opts, gparent->name);
	if (parent != nullptr)
		ini_read_file(opts, parent->name);
	ini_read_file(opts, driver->name);
}

/***************************************************************************
    FRONT END
***************************************************************************/

static void print_usage()
{
	print_info("Usage:  KIVO gamename [options]\n\n"
	           "        KIVO -showusage    for a brief list of options\n"
	           "        KIVO -showconfig   for a list of configuration options\n"
	           "        KIVO -createconfig to create a kivo.ini\n\n"
	           "For usage instructions, please consult the file windows.txt\n");
}

static void print_help()
{
	print_info("KIVO v%s, an emulator of arcade machines\n\n", build_version);
	print_info("KIVO reproduces the hardware of arcade machines in software, so that the\n"
	           "machines' own programs can run on this computer. To run a game it needs images\n"
	           "of the game's ROMs. No ROM images are supplied with KIVO; they may only be used\n"
	           "by the owners of the original arcade machines themselves.\n\n");
	print_usage();
}

static int create_config(options *opts, const game_driver *driver)
{
	ini_read_chain(opts, driver);

	fileio_file *file;
	file_error filerr = fileio_open_options(opts, nullptr, "kivo.ini", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, &file);
	if (filerr != FILERR_NONE)
	{
		fprintf(stderr, "Unable to create file kivo.ini\n");
		return KIVO_ERR_FATALERROR;
	}
	options_write_ini(opts, fileio_core_file(file));
	fileio_close(file);
	return KIVO_ERR_NONE;
}

static void print_approximate_matches(const char *gamename)
{
	const game_driver *matches[10];
	driver_list_approx_matches(drivers, gamename, 10, matches);

	fprintf(stderr, "\n\"%s\" approximately matches the following\nsupported games (best match first):\n\n", gamename);
	for (const game_driver *match : matches)
		if (match != nullptr)
			fprintf(stderr, "%-10s%s\n", match->name, match->description);
}

static int execute_commands(options *opts, int argc, char **argv)
{
	if (options_read_command_line(opts, argc, argv, OPTION_PRIORITY_CMDLINE) != 0)
		return KIVO_ERR_INVALID_CONFIG;

	dstring *exename = dstring_alloc();
	filename_extract_base(exename, (argc > 0 && argv[0] != nullptr) ? argv[0] : "kivo", 1);

	int result;
	if (options_get_bool(opts, "help"))
	{
		print_help();
		result = KIVO_ERR_NONE;
	}
	else if (options_get_bool(opts, "showusage"))
	{
		print_info("Usage: %s [%s] [options]\n\nOptions:\n", dstring_cstr(exename), "game");
		options_print_usage(opts, options_info_output);
		result = KIVO_ERR_NONE;
	}
	else if (options_get_bool(opts, "validate"))
		result = validity_checks(nullptr);
	else
	{
		dstring *gamename = dstring_alloc();
		filename_extract_base(gamename, options_get_string(opts, "<UNADORNED0>"), 1);
		const game_driver *driver = driver_find_by_name(dstring_cstr(gamename));

		result = -1;
		if (options_get_bool(opts, "createconfig"))
			result = create_config(opts, driver);
		else if (options_get_bool(opts, "showconfig"))
		{
			ini_read_chain(opts, driver);
			options_print_ini(opts, stdout);
			result = KIVO_ERR_NONE;
		}
		else
		{
			for (const cli_command &command : list_commands)
				if (options_get_bool(opts, command.option))
				{
					ini_read_chain(opts, driver);
					const char *pattern = options_get_string(opts, "<UNADORNED0>");
					result = command.handler(opts, pattern[0] != 0 ? pattern : "*");
					break;
				}
		}

		if (result < 0)
		{
			if (dstring_len(gamename) > 0 && driver == nullptr)
			{
				print_approximate_matches(dstring_cstr(gamename));
				result = KIVO_ERR_NO_SUCH_GAME;
			}
			else
			{
				// no game name runs the empty driver: the game-selection menu
				result = machine_run(opts);
			}
		}
		dstring_free(gamename);
	}

	dstring_free(exename);
	return result;
}

int frontend_execute(int argc, char **argv, const option_definition *osd_options)
{
	options *opts = core_options_create(osd_options);
	options_add_definitions(opts, cli_options);
	int result = execute_commands(opts, argc, argv);
	options_release(opts);
	return result;
}

/***************************************************************************
    LIST COMMANDS
***************************************************************************/

static bool name_matches(const char *pattern, const char *name)
{
	return util_wildcard_compare(pattern, name) == 0;
}

int cli_info_listfull(options *opts, const char *gamename)
{
	(void)opts;
	int count = 0;
	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		if ((drv->flags & DRIVER_NOT_RUNNABLE) == 0 && name_matches(gamename, drv->name))
		{
			if (count++ == 0)
				print_info("Name:     Description:\n");
			print_info("%-10s\"%s\"\n", drv->name, drv->description);
		}
	}
	return count > 0 ? KIVO_ERR_NONE : KIVO_ERR_NO_SUCH_GAME;
}

int cli_info_listsource(options *opts, const char *gamename)
{
	(void)opts;
	int count = 0;
	dstring *filename = dstring_alloc();
	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		if (name_matches(gamename, drv->name))
		{
			filename_extract_base(filename, drv->source_file, 0);
			print_info("%-8s %s\n", drv->name, dstring_cstr(filename));
			count++;
		}
	}
	dstring_free(filename);
	return count > 0 ? KIVO_ERR_NONE : KIVO_ERR_NO_SUCH_GAME;
}

int cli_info_listclones(options *opts, const char *gamename)
{
	(void)opts;
	int count = 0;
	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		const game_driver *parent = driver_get_parent(drv);
		if (parent == nullptr || (parent->flags & DRIVER_IS_BIOS) != 0)
			continue;
		if (name_matches(gamename, drv->name) || name_matches(gamename, parent->name))
		{
			if (count++ == 0)
				print_info("Name:    Clone of:\n");
			print_info("%-8s %-8s\n", drv->name, parent->name);
		}
	}
	return count > 0 ? KIVO_ERR_NONE : KIVO_ERR_NO_SUCH_GAME;
}

int cli_info_listcrc(options *opts, const char *gamename)
{
	(void)opts;
	int count = 0;
	char crc[HASH_BUF_SIZE];
	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		if (!name_matches(gamename, drv->name))
			continue;
		for (const rom_entry *region = romlist_first_region(drv); region != nullptr; region = romlist_next_region(region))
			for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
				if (hash_get_printable(ROM_GETHASHDATA(rom), HASH_KIND_CRC, crc) != 0)
					print_info("%s %-12s %s\n", crc, ROM_GETNAME(rom), drv->description);
		count++;
	}
	return count > 0 ? KIVO_ERR_NONE : KIVO_ERR_NO_SUCH_GAME;
}

int cli_info_listroms(options *opts, const char *gamename)
{
	(void)opts;
	int count = 0;
	char hashbuf[HASH_BUF_SIZE];
	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		if (!name_matches(gamename, drv->name))
			continue;

		if (count++ > 0)
			print_info("\n");
		print_info("This is the list of the ROMs required for driver \"%s\".\nName            Size Checksum\n", drv->name);

		for (const rom_entry *region = romlist_first_region(drv); region != nullptr; region = romlist_next_region(region))
			for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
			{
				const char *hash = ROM_GETHASHDATA(rom);
				print_info("%-12s ", ROM_GETNAME(rom));
				if (ROMREGION_ISDISKDATA(region))
					print_info("       ");
				else
				{
					uint32_t length = 0;
					for (const rom_entry *chunk = romlist_first_chunk(rom); chunk != nullptr; chunk = romlist_next_chunk(chunk))
						length += ROM_GETLENGTH(chunk);
					print_info("%7d", length);
				}

				if (hash_has_flag(hash, HASH_FLAG_NO_DUMP))
					print_info(" NO GOOD DUMP KNOWN");
				else
				{
					if (hash_has_flag(hash, HASH_FLAG_BAD_DUMP))
						print_info(" BAD");
					hash_format(hash, 0, hashbuf);
					print_info(" %s", hashbuf);
				}
				print_info("\n");
			}
	}
	return count > 0 ? KIVO_ERR_NONE : KIVO_ERR_NO_SUCH_GAME;
}

int cli_info_listsamples(options *opts, const char *gamename)
{
	(void)opts;
	int count = 0;

	machine_config *config = static_cast<machine_config *>(calloc(1, sizeof(machine_config)));
	if (config == nullptr)
		fatalerror("Failed to allocate a machine configuration");

	restrack_init();
	cpuintrf_startup(nullptr);
	sndintrf_init();

	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		if (!name_matches(gamename, drv->name))
			continue;
		count++;

		machine_config_build(drv->machine_config_constructor, config);
		for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0; sndnum++)
		{
			if (config->sound[sndnum].type != SOUND_SAMPLES)
				continue;
			const samples_config *intf = static_cast<const samples_config *>(config->sound[sndnum].chip_config);
			if (intf == nullptr || intf->samplenames == nullptr)
				continue;
			for (int sampnum = 0; intf->samplenames[sampnum] != nullptr; sampnum++)
				print_info("%s\n", intf->samplenames[sampnum]);
		}
	}

	restrack_end_all();
	free(config);
	return count > 0 ? KIVO_ERR_NONE : KIVO_ERR_NO_SUCH_GAME;
}

/***************************************************************************
    VERIFICATION
***************************************************************************/

// Audits every matching set with the given auditor and prints each one's verdict;
// "romset" or "sampleset" names the kind of set.
static int verify_sets(options *opts, const char *gamename, bool samples)
{
	const char *kind = samples ? "sampleset" : "romset";
	int correct = 0, incorrect = 0, notfound = 0;

	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		if (!name_matches(gamename, drv->name))
			continue;

		audit_record *audit = nullptr;
		int count = samples ? audit_samples(opts, drv, &audit) : audit_images(opts, drv, HASH_KIND_CRC, &audit);
		if (samples && count == 0)
			continue;
		int result = audit_summary(drv, count, audit, 1);
		free(audit);

		if (result == AUDIT_SET_NOT_FOUND)
		{
			notfound++;
			continue;
		}

		print_info("%s %s ", kind, drv->name);
		const game_driver *parent = samples ? nullptr : driver_get_parent(drv);
		if (parent != nullptr)
			print_info("[%s] ", parent->name);
		switch (result)
		{
			case AUDIT_SET_CORRECT:
				print_info("is good\n");
				correct++;
				break;
			case AUDIT_SET_BEST_AVAILABLE:
				print_info("is best available\n");
				correct++;
				break;
			default:
				print_info("is bad\n");
				incorrect++;
				break;
		}
	}

	zip_file_cache_clear();

	if (correct + incorrect > 0)
	{
		print_info("%d %ss found, %d were OK.\n", correct + incorrect, kind, correct);
		return incorrect > 0 ? KIVO_ERR_MISSING_FILES : KIVO_ERR_NONE;
	}

	void (*report)(const char *, ...) = samples ? print_error : print_info;
	if (notfound > 0)
		report("%s \"%s\" not found!\n", kind, gamename);
	else
		report("%s \"%s\" not supported!\n", kind, gamename);
	return KIVO_ERR_NO_SUCH_GAME;
}

int cli_info_verifyroms(options *opts, const char *gamename)
{
	return verify_sets(opts, gamename, false);
}

int cli_info_verifysamples(options *opts, const char *gamename)
{
	return verify_sets(opts, gamename, true);
}

/***************************************************************************
    ROM IDENTIFICATION
***************************************************************************/

struct romident_status
{
	int total;
	int matches;
	int nonroms;
};

static void identify_data(romident_status *status, const char *name, const uint8_t *data, uint32_t length)
{
	// a fuse map is known by its binary form
	std::unique_ptr<uint8_t[]> binary;
	if (filename_ends_with(name, ".jed"))
	{
		auto fuses = std::make_unique<jedec_fuse_map>();
		if (jedec_read_text(data, length, fuses.get()) == JEDERR_NONE)
		{
			size_t binlength = jedec_write_binary(fuses.get(), nullptr, 0);
			binary = std::make_unique<uint8_t[]>(binlength);
			jedec_write_binary(fuses.get(), binary.get(), binlength);
			data = binary.get();
			length = uint32_t(binlength);
		}
	}

	char hash[HASH_BUF_SIZE];
	hash_compute(hash, data, length, HASH_KIND_CRC | HASH_KIND_SHA1);
	status->total++;

	dstring *basename = dstring_alloc();
	filename_extract_base(basename, name, 0);
	print_info("%-20s", dstring_cstr(basename));
	dstring_free(basename);

	int found = 0;
	for (int drvindex = 0; drivers[drvindex] != nullptr; drvindex++)
	{
		const game_driver *drv = drivers[drvindex];
		for (const rom_entry *region = romlist_first_region(drv); region != nullptr; region = romlist_next_region(region))
			for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
				if (hash_compare(ROM_GETHASHDATA(rom), hash, 0) != 0)
				{
					const char *baddump = hash_has_flag(ROM_GETHASHDATA(rom), HASH_FLAG_BAD_DUMP) ? "(BAD) " : "";
					if (found++ > 0)
						print_info("%20s", "");
					print_info("= %s%-20s  %s\n", baddump, ROM_GETNAME(rom), drv->description);
				}
	}

	if (found > 0)
		status->matches++;
	else if (length == 0 || (length & (length - 1)) != 0)
	{
		print_info("NOT A ROM\n");
		status->nonroms++;
	}
	else
		print_info("NO MATCH\n");
}

static void identify_file(romident_status *status, const char *path)
{
	osd_file *file;
	uint64_t size;
	if (osd_file_open(path, OPEN_FLAG_READ, &file, &size) != FILERR_NONE)
		return;
	if (size > 0 && size < 0x100000000ull)
	{
		std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size]);
		uint32_t actual = 0;
		if (data != nullptr && osd_file_read(file, data.get(), 0, uint32_t(size), &actual) == FILERR_NONE && actual == size)
			identify_data(status, path, data.get(), actual);
	}
	osd_file_close(file);
}

int cli_info_romident(options *opts, const char *gamename)
{
	(void)opts;
	romident_status status = {};
	// without a path the front end passes "*"
	if (gamename == nullptr || gamename[0] == 0 || strcmp(gamename, "*") == 0)
	{
		print_error("romident needs the path of a file, a folder or a ZIP archive\n");
		return KIVO_ERR_FATALERROR;
	}

	osd_directory *directory = osd_opendir(gamename);
	if (directory != nullptr)
	{
		dstring *path = dstring_alloc();
		for (const osd_directory_entry *entry = osd_readdir(directory); entry != nullptr; entry = osd_readdir(directory))
			if (entry->type == ENTTYPE_FILE)
			{
				dstring_printf(path, "%s/%s", gamename, entry->name);
				identify_file(&status, dstring_cstr(path));
			}
		dstring_free(path);
		osd_closedir(directory);
	}
	else if (filename_ends_with(gamename, ".zip"))
	{
		zip_file *zip;
		if (zip_file_open(gamename, &zip) == ZIPERR_NONE)
		{
			for (const zip_entry *entry = zip_file_first_entry(zip); entry != nullptr; entry = zip_file_next_entry(zip))
			{
				if (entry->uncompressed_length == 0)
					continue;
				std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[entry->uncompressed_length]);
				if (data != nullptr && zip_file_extract(zip, data.get(), entry->uncompressed_length) == ZIPERR_NONE)
					identify_data(&status, entry->filename, data.get(), entry->uncompressed_length);
			}
			zip_file_close(zip);
		}
	}
	else
		identify_file(&status, gamename);

	zip_file_cache_clear();

	if (status.matches == status.total)
		return KIVO_ERR_NONE;
	if (status.matches == status.total - status.nonroms)
		return KIVO_ERR_IDENT_NONROMS;
	if (status.matches > 0)
		return KIVO_ERR_IDENT_PARTIAL;
	return KIVO_ERR_IDENT_NONE;
}
