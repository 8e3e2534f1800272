// XML listing of the game drivers: identity and family, ROMs and disks, chips, screens,
// sound, controls, DIP switches and the emulation status of every game.
#include "info.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "clifront.h"
#include "cpuintrf.h"
#include "driver.h"
#include "dstring.h"
#include "hash.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/samples.h"
#include "xmlfile.h"

static const char SOURCE_FILE[] = "src/emu/info";

namespace {

// The document type definition, one declaration a line.
const char listxml_dtd[] =
	"<!DOCTYPE kivo [\n"
	"<!ELEMENT kivo (game+)>\n"
	"\t<!ATTLIST kivo build CDATA #IMPLIED>\n"
	"\t<!ATTLIST kivo debug (yes|no) \"no\">\n"
	"\t<!ELEMENT game (description, year?, manufacturer, biosset*, rom*, disk*, sample*, chip*, display*, sound?, input?, dipswitch*, driver?)>\n"
	"\t\t<!ATTLIST game name CDATA #REQUIRED>\n"
	"\t\t<!ATTLIST game sourcefile CDATA #IMPLIED>\n"
	"\t\t<!ATTLIST game isbios (yes|no) \"no\">\n"
	"\t\t<!ATTLIST game runnable (yes|no) \"yes\">\n"
	"\t\t<!ATTLIST game cloneof CDATA #IMPLIED>\n"
	"\t\t<!ATTLIST game romof CDATA #IMPLIED>\n"
	"\t\t<!ATTLIST game sampleof CDATA #IMPLIED>\n"
	"\t\t<!ELEMENT description (#PCDATA)>\n"
	"\t\t<!ELEMENT year (#PCDATA)>\n"
	"\t\t<!ELEMENT manufacturer (#PCDATA)>\n"
	"\t\t<!ELEMENT biosset EMPTY>\n"
	"\t\t\t<!ATTLIST biosset name CDATA #REQUIRED>\n"
	"\t\t\t<!ATTLIST biosset description CDATA #REQUIRED>\n"
	"\t\t\t<!ATTLIST biosset default (yes|no) \"no\">\n"
	"\t\t<!ELEMENT rom EMPTY>\n"
	"\t\t\t<!ATTLIST rom name CDATA #REQUIRED>\n"
	"\t\t\t<!ATTLIST rom bios CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST rom size CDATA #REQUIRED>\n"
	"\t\t\t<!ATTLIST rom crc CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST rom md5 CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST rom sha1 CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST rom merge CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST rom region CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST rom offset CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST rom status (baddump|nodump|good) \"good\">\n"
	"\t\t\t<!ATTLIST rom dispose (yes|no) \"no\">\n"
	"\t\t<!ELEMENT disk EMPTY>\n"
	"\t\t\t<!ATTLIST disk name CDATA #REQUIRED>\n"
	"\t\t\t<!ATTLIST disk md5 CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST disk sha1 CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST disk merge CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST disk region CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST disk index CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST disk status (baddump|nodump|good) \"good\">\n"
	"\t\t<!ELEMENT sample EMPTY>\n"
	"\t\t\t<!ATTLIST sample name CDATA #REQUIRED>\n"
	"\t\t<!ELEMENT chip EMPTY>\n"
	"\t\t\t<!ATTLIST chip name CDATA #REQUIRED>\n"
	"\t\t\t<!ATTLIST chip type (cpu|audio) #REQUIRED>\n"
	"\t\t\t<!ATTLIST chip clock CDATA #IMPLIED>\n"
	"\t\t<!ELEMENT display EMPTY>\n"
	"\t\t\t<!ATTLIST display type (raster|vector) #REQUIRED>\n"
	"\t\t\t<!ATTLIST display rotate (0|90|180|270) #REQUIRED>\n"
	"\t\t\t<!ATTLIST display flipx (yes|no) \"no\">\n"
	"\t\t\t<!ATTLIST display width CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST display height CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST display refresh CDATA #REQUIRED>\n"
	"\t\t<!ELEMENT sound EMPTY>\n"
	"\t\t\t<!ATTLIST sound channels CDATA #REQUIRED>\n"
	"\t\t<!ELEMENT input (control*)>\n"
	"\t\t\t<!ATTLIST input service (yes|no) \"no\">\n"
	"\t\t\t<!ATTLIST input tilt (yes|no) \"no\">\n"
	"\t\t\t<!ATTLIST input players CDATA #REQUIRED>\n"
	"\t\t\t<!ATTLIST input buttons CDATA #IMPLIED>\n"
	"\t\t\t<!ATTLIST input coins CDATA #IMPLIED>\n"
	"\t\t\t<!ELEMENT control EMPTY>\n"
	"\t\t\t\t<!ATTLIST control type CDATA #REQUIRED>\n"
	"\t\t\t\t<!ATTLIST control minimum CDATA #IMPLIED>\n"
	"\t\t\t\t<!ATTLIST control maximum CDATA #IMPLIED>\n"
	"\t\t\t\t<!ATTLIST control sensitivity CDATA #IMPLIED>\n"
	"\t\t\t\t<!ATTLIST control keydelta CDATA #IMPLIED>\n"
	"\t\t\t\t<!ATTLIST control reverse (yes|no) \"no\">\n"
	"\t\t<!ELEMENT dipswitch (dipvalue*)>\n"
	"\t\t\t<!ATTLIST dipswitch name CDATA #REQUIRED>\n"
	"\t\t\t<!ELEMENT dipvalue EMPTY>\n"
	"\t\t\t\t<!ATTLIST dipvalue name CDATA #REQUIRED>\n"
	"\t\t\t\t<!ATTLIST dipvalue default (yes|no) \"no\">\n"
	"\t\t<!ELEMENT driver EMPTY>\n"
	"\t\t\t<!ATTLIST driver status (good|imperfect|preliminary) #REQUIRED>\n"
	"\t\t\t<!ATTLIST driver emulation (good|imperfect|preliminary) #REQUIRED>\n"
	"\t\t\t<!ATTLIST driver color (good|imperfect|preliminary) #REQUIRED>\n"
	"\t\t\t<!ATTLIST driver sound (good|imperfect|preliminary) #REQUIRED>\n"
	"\t\t\t<!ATTLIST driver graphic (good|imperfect|preliminary) #REQUIRED>\n"
	"\t\t\t<!ATTLIST driver cocktail (good|imperfect|preliminary) #IMPLIED>\n"
	"\t\t\t<!ATTLIST driver protection (good|imperfect|preliminary) #IMPLIED>\n"
	"\t\t\t<!ATTLIST driver savestate (supported|unsupported) #REQUIRED>\n"
	"\t\t\t<!ATTLIST driver palettesize CDATA #REQUIRED>\n"
	"]>\n";

// The controls a game's inputs are gathered into, in listing order.
enum { CTRL_JOY, CTRL_DOUBLEJOY, CTRL_STICK, CTRL_DIAL, CTRL_TRACKBALL, CTRL_PADDLE, CTRL_LIGHTGUN, CTRL_PEDAL, CTRL_COUNT };

struct control_info
{
	const char *type;              // analog type name
	const char *digital;           // joystick kinds only
	bool analog;
	int32_t min, max, sensitivity, keydelta;
	bool reverse;
};

const char *const analog_names[CTRL_COUNT] = { nullptr, nullptr, "stick", "dial", "trackball", "paddle", "lightgun", "pedal" };

// The listing name of a region type.
void region_name(uint32_t type, char *buffer, size_t size)
{
	if (type >= REGION_CPU1 && type < REGION_CPU1 + 8)
		snprintf(buffer, size, "cpu%u", type - REGION_CPU1 + 1);
	else if (type >= REGION_CPU1 + 8 && type < REGION_CPU1 + 16)
		snprintf(buffer, size, "gfx%u", type - (REGION_CPU1 + 8) + 1);
	else if (type == 0x91)
		snprintf(buffer, size, "proms");
	else if (type >= 0x92 && type <= 0x99)
		snprintf(buffer, size, "sound%u", type - 0x92 + 1);
	else if (type >= 0x9a && type <= 0xad)
		snprintf(buffer, size, "user%u", type - 0x9a + 1);
	else if (type == REGION_DISKS)
		snprintf(buffer, size, "disks");
	else if (type == REGION_PLDS)
		snprintf(buffer, size, "plds");
	else
		snprintf(buffer, size, "0x%x", type);
}

const char *esc(const char *text)
{
	return xml_escape_text(text);
}

// The sample player chips of a configuration and their name lists, in slot order.
template <typename F>
void for_each_sample_list(const machine_config *config, F &&visit)
{
	for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0; sndnum++)
	{
		const sound_config *sound = &config->sound[sndnum];
		const samples_config *intf = static_cast<const samples_config *>(sound->chip_config);
		if (sound->type == SOUND_SAMPLES && intf != nullptr && intf->samplenames != nullptr && intf->samplenames[0] != nullptr)
			visit(intf->samplenames);
	}
}

void print_game_samples(FILE *out, const machine_config *config)
{
	for_each_sample_list(config, [out](const char *const *names) {
		for (int index = 0; names[index] != nullptr; index++)
		{
			const char *name = names[index];
			if (index == 0 && name[0] == '*')
				continue;
			if (name[0] == 0)
				continue;
			bool repeated = false;
			for (int earlier = 0; earlier < index && !repeated; earlier++)
				repeated = strcmp(names[earlier], name) == 0;
			if (!repeated)
				fprintf(out, "\t\t<sample name=\"%s\"/>\n", esc(name));
		}
	});
}

void print_game_chips(FILE *out, const machine_config *config)
{
	for (int cpunum = 0; cpunum < MAX_CPU; cpunum++)
		if (config->cpu[cpunum].type != 0)
		{
			fprintf(out, "\t\t<chip type=\"cpu\"");
			fprintf(out, " name=\"%s\"", esc(cputype_get_info_string(int(config->cpu[cpunum].type), CPUINFO_STR_NAME)));
			fprintf(out, " clock=\"%u\"/>\n", config->cpu[cpunum].clock);
		}
	for (int sndnum = 0; sndnum < MAX_SOUND; sndnum++)
		if (config->sound[sndnum].type != 0)
		{
			fprintf(out, "\t\t<chip type=\"audio\"");
			fprintf(out, " name=\"%s\"", esc(sndtype_get_info_string(int(config->sound[sndnum].type), SNDINFO_STR_NAME)));
			if (config->sound[sndnum].clock != 0)
				fprintf(out, " clock=\"%u\"", config->sound[sndnum].clock);
			fprintf(out, "/>\n");
		}
}

void print_game_displays(FILE *out, const game_driver *game, const machine_config *config)
{
	static const char *const rotations[8] = {
		" rotate=\"0\"", " rotate=\"0\" flipx=\"yes\"", " rotate=\"180\" flipx=\"yes\"", " rotate=\"180\"",
		" rotate=\"90\" flipx=\"yes\"", " rotate=\"90\"", " rotate=\"270\"", " rotate=\"270\" flipx=\"yes\"",
	};
	bool vector = (config->video_attributes & VIDEO_TYPE_VECTOR) != 0;
	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
	{
		const screen_config *screen = &config->screen[scrnum];
		if (screen->tag == nullptr)
			continue;
		fprintf(out, "\t\t<display type=\"%s\"%s", vector ? "vector" : "raster", rotations[game->flags & DRIVER_ORIENTATION_MASK]);
		if (!vector)
		{
			const rectangle &vis = screen->defstate.visarea;
			fprintf(out, " width=\"%d\" height=\"%d\"", vis.max_x - vis.min_x + 1, vis.max_y - vis.min_y + 1);
		}
		attoseconds_t period = screen->defstate.refresh;
		fprintf(out, " refresh=\"%f\" />\n", (period != 0) ? double(ATTOS_PER_SECOND) / double(period) : 0.0);
	}
}

void print_game_sound(FILE *out, const machine_config *config)
{
	bool has_sound = false;
	for (int sndnum = 0; sndnum < MAX_SOUND && !has_sound; sndnum++)
		has_sound = config->sound[sndnum].type != 0;
	int speakers = 0;
	if (has_sound)
		while (speakers < MAX_SPEAKER && config->speaker[speakers].tag != nullptr)
			speakers++;
	fprintf(out, "\t\t<sound channels=\"%d\"/>\n", speakers);
}

// Joystick directions: the first seen gives a 2-way stick, both give a 4- or 8-way one.
void joystick_direction(control_info *slot, bool vertical, int way, const char *const names[4])
{
	const char *same = vertical ? names[0] : names[1];
	const char *other = vertical ? names[1] : names[0];
	if (slot->digital == nullptr)
		slot->digital = same;
	else if (slot->digital == other)
		slot->digital = (way == 4) ? names[2] : names[3];
}

void analog_control(control_info *slot, const input_port_entry *in)
{
	slot->analog = true;
	if (in->analog.min != 0)
		slot->min = in->analog.min;
	if (in->analog.max != 0)
		slot->max = in->analog.max;
	if (in->analog.sensitivity != 0)
		slot->sensitivity = in->analog.sensitivity;
	if (in->analog.delta != 0)
		slot->keydelta = in->analog.delta;
	if (in->analog.reverse)
		slot->reverse = true;
}

void print_game_input(FILE *out, const input_port_entry *ports)
{
	static const char *const joy_names[4] = { "vjoy2way", "joy2way", "joy4way", "joy8way" };
	static const char *const doublejoy_names[4] = { "vdoublejoy2way", "doublejoy2way", "doublejoy4way", "doublejoy8way" };

	control_info control[CTRL_COUNT] = {};
	for (int index = 0; index < CTRL_COUNT; index++)
		control[index].type = analog_names[index];

	int players = 0, buttons = 0, coins = 0;
	bool service = false, tilt = false;
	for (const input_port_entry *in = ports; in->type != IPT_END; in++)
	{
		uint32_t type = in->type;
		if (in->player + 1 > players)
			players = in->player + 1;
		if (type >= IPT_COIN1 && type <= IPT_COIN8 && int(type - IPT_COIN1 + 1) > coins)
			coins = int(type - IPT_COIN1 + 1);
		else if (type >= IPT_BUTTON1 && type <= IPT_BUTTON10 && int(type - IPT_BUTTON1 + 1) > buttons)
			buttons = int(type - IPT_BUTTON1 + 1);

		switch (type)
		{
			case IPT_SERVICE: service = true; break;
			case IPT_TILT: tilt = true; break;
			case IPT_JOYSTICK_UP: case IPT_JOYSTICK_DOWN:
				joystick_direction(&control[CTRL_JOY], true, in->way, joy_names); break;
			case IPT_JOYSTICK_LEFT: case IPT_JOYSTICK_RIGHT:
				joystick_direction(&control[CTRL_JOY], false, in->way, joy_names); break;
			case IPT_JOYSTICKRIGHT_UP: case IPT_JOYSTICKRIGHT_DOWN: case IPT_JOYSTICKLEFT_UP: case IPT_JOYSTICKLEFT_DOWN:
				joystick_direction(&control[CTRL_DOUBLEJOY], true, in->way, doublejoy_names); break;
			case IPT_JOYSTICKRIGHT_LEFT: case IPT_JOYSTICKRIGHT_RIGHT: case IPT_JOYSTICKLEFT_LEFT: case IPT_JOYSTICKLEFT_RIGHT:
				joystick_direction(&control[CTRL_DOUBLEJOY], false, in->way, doublejoy_names); break;
			case IPT_PADDLE: analog_control(&control[CTRL_PADDLE], in); break;
			case IPT_AD_STICK_X: case IPT_AD_STICK_Y: analog_control(&control[CTRL_STICK], in); break;
			case IPT_LIGHTGUN_X: case IPT_LIGHTGUN_Y: analog_control(&control[CTRL_LIGHTGUN], in); break;
			case IPT_PEDAL: case IPT_PEDAL2: case IPT_PEDAL3: analog_control(&control[CTRL_PEDAL], in); break;
			case IPT_DIAL: analog_control(&control[CTRL_DIAL], in); break;
			case IPT_TRACKBALL_X: case IPT_TRACKBALL_Y: analog_control(&control[CTRL_TRACKBALL], in); break;
			default: break;
		}
	}

	// players is written even when 0: the document type requires it
	fprintf(out, "\t\t<input players=\"%d\"", players);
	if (buttons != 0)
		fprintf(out, " buttons=\"%d\"", buttons);
	if (coins != 0)
		fprintf(out, " coins=\"%d\"", coins);
	if (service)
		fprintf(out, " service=\"yes\"");
	if (tilt)
		fprintf(out, " tilt=\"yes\"");
	fprintf(out, ">\n");

	for (const control_info &slot : control)
	{
		if (slot.digital != nullptr)
			fprintf(out, "\t\t\t<control type=\"%s\"/>\n", slot.digital);
		if (!slot.analog)
			continue;
		fprintf(out, "\t\t\t<control type=\"%s\"", slot.type);
		if (slot.min != 0 || slot.max != 0)
			fprintf(out, " minimum=\"%d\" maximum=\"%d\"", slot.min, slot.max);
		if (slot.sensitivity != 0)
			fprintf(out, " sensitivity=\"%d\"", slot.sensitivity);
		if (slot.keydelta != 0)
			fprintf(out, " keydelta=\"%d\"", slot.keydelta);
		if (slot.reverse)
			fprintf(out, " reverse=\"yes\"");
		fprintf(out, "/>\n");
	}
	fprintf(out, "\t\t</input>\n");
}

void print_game_switches(FILE *out, const input_port_entry *ports)
{
	for (const input_port_entry *in = ports; in->type != IPT_END; in++)
	{
		if (in->type != IPT_DIPSWITCH_NAME)
			continue;
		fprintf(out, "\t\t<dipswitch name=\"%s\">\n", esc(input_port_name(in)));
		for (const input_port_entry *setting = in + 1; setting->type == IPT_DIPSWITCH_SETTING; setting++)
		{
			fprintf(out, "\t\t\t<dipvalue name=\"%s\"", esc(input_port_name(setting)));
			if (setting->default_value == in->default_value)
				fprintf(out, " default=\"yes\"");
			fprintf(out, "/>\n");
		}
		fprintf(out, "\t\t</dipswitch>\n");
	}
}

void print_game_driver(FILE *out, const game_driver *game, const machine_config *config)
{
	uint32_t flags = game->flags;
	const char *status = (flags & 0x238) ? "preliminary" : (flags & 0x4c0) ? "imperfect" : "good";
	fprintf(out, "\t\t<driver status=\"%s\"", status);
	fprintf(out, " emulation=\"%s\"", (flags & DRIVER_NOT_WORKING) ? "preliminary" : "good");
	fprintf(out, " color=\"%s\"", (flags & DRIVER_WRONG_COLORS) ? "preliminary" : (flags & DRIVER_COLORS_IMPERFECT) ? "imperfect" : "good");
	fprintf(out, " sound=\"%s\"", (flags & DRIVER_NO_SOUND) ? "preliminary" : (flags & DRIVER_SOUND_IMPERFECT) ? "imperfect" : "good");
	fprintf(out, " graphic=\"%s\"", (flags & DRIVER_GRAPHICS_IMPERFECT) ? "imperfect" : "good");
	if (flags & DRIVER_NO_COCKTAIL)
		fprintf(out, " cocktail=\"preliminary\"");
	if (flags & DRIVER_PROTECTION_MISSING)
		fprintf(out, " protection=\"preliminary\"");
	fprintf(out, " savestate=\"%s\"", (flags & DRIVER_SAVE_SUPPORTED) ? "supported" : "unsupported");
	fprintf(out, " palettesize=\"%u\"/>\n", config->total_colors);
}

bool year_is_digits(const char *year)
{
	if (year == nullptr || year[0] == 0)
		return false;
	for (const char *c = year; *c != 0; c++)
		if (*c < '0' || *c > '9')
			return false;
	return true;
}

void print_game(FILE *out, const game_driver *game, machine_config *config, input_port_entry *ports)
{
	machine_config_build(game->machine_config_constructor, config);

	const char *source = game->source_file;
	const char *slash = strrchr(source, '/');
	if (slash == nullptr)
		slash = strrchr(source, '\\');
	if (slash != nullptr)
		source = slash + 1;

	fprintf(out, "\t<game name=\"%s\"", esc(game->name));
	fprintf(out, " sourcefile=\"%s\"", esc(source));
	if (game->flags & DRIVER_IS_BIOS)
		fprintf(out, " isbios=\"yes\"");
	const game_driver *parent = driver_get_parent(game);
	if (parent != nullptr)
	{
		if ((parent->flags & DRIVER_IS_BIOS) == 0)
			fprintf(out, " cloneof=\"%s\"", esc(parent->name));
		fprintf(out, " romof=\"%s\"", esc(parent->name));
	}
	for_each_sample_list(config, [out, game](const char *const *names) {
		if (names[0][0] == '*' && strcmp(names[0] + 1, game->name) != 0)
			fprintf(out, " sampleof=\"%s\"", esc(names[0] + 1));
	});
	fprintf(out, ">\n");

	if (game->description != nullptr)
		fprintf(out, "\t\t<description>%s</description>\n", esc(game->description));
	if (year_is_digits(game->year))
		fprintf(out, "\t\t<year>%s</year>\n", esc(game->year));
	if (game->manufacturer != nullptr)
		fprintf(out, "\t\t<manufacturer>%s</manufacturer>\n", esc(game->manufacturer));

	if (game->rom != nullptr)
		for (const rom_entry *rom = game->rom; !ROMENTRY_ISEND(rom); rom++)
			if (ROMENTRY_ISSYSTEM_BIOS(rom))
			{
				fprintf(out, "\t\t<biosset name=\"%s\"", esc(ROM_GETBIOSNAME(rom)));
				fprintf(out, " description=\"%s\"", esc(ROM_GETBIOSDESCRIPTION(rom)));
				if (ROM_GETBIOSNUMBER(rom) == 1)
					fprintf(out, " default=\"yes\"");
				fprintf(out, "/>\n");
			}

	listxml_print_roms(out, game);
	print_game_samples(out, config);
	print_game_chips(out, config);
	print_game_displays(out, game, config);
	print_game_sound(out, config);

	// the input ports are built from the token list into the one reused array
	if (game->input_ports != nullptr)
	{
		input_port_allocate(game->input_ports, ports);
		print_game_input(out, ports);
		print_game_switches(out, ports);
	}

	print_game_driver(out, game, config);
	fprintf(out, "\t</game>\n");
}

uint32_t rom_file_length(const rom_entry *rom)
{
	uint32_t length = 0;
	for (const rom_entry *chunk = romlist_first_chunk(rom); chunk != nullptr; chunk = romlist_next_chunk(chunk))
		length += ROM_GETLENGTH(chunk);
	return length;
}

// The entry of the parent's list that this file merges with, or null.
const rom_entry *merge_entry(const game_driver *parent, const rom_entry *rom)
{
	const rom_entry *merge = nullptr;
	for (const rom_entry *region = romlist_first_region(parent); region != nullptr; region = romlist_next_region(region))
		for (const rom_entry *prom = romlist_first_file(region); prom != nullptr; prom = romlist_next_file(prom))
			if (hash_compare(ROM_GETHASHDATA(prom), ROM_GETHASHDATA(rom), 0) != 0)
				if (merge == nullptr || strcmp(ROM_GETNAME(prom), ROM_GETNAME(rom)) == 0)
					merge = prom;
	return merge;
}

} // namespace

void listxml_print_roms(FILE *out, const game_driver *game)
{
	if (game->rom == nullptr)
		return;
	const game_driver *parent = driver_get_parent(game);
	char buffer[HASH_BUF_SIZE];

	// BIOS files first, then the other files, then the disk images
	for (int pass = 0; pass < 3; pass++)
	{
		const rom_entry *region = nullptr;
		const rom_entry *bios = nullptr;
		for (const rom_entry *rom = game->rom; !ROMENTRY_ISEND(rom); rom++)
		{
			if (ROMENTRY_ISREGION(rom))
				region = rom;
			else if (ROMENTRY_ISSYSTEM_BIOS(rom))
				bios = rom;
			if (!ROMENTRY_ISFILE(rom) || region == nullptr)
				continue;

			bool is_disk = ROMREGION_ISDISKDATA(region);
			bool has_bios = ROM_GETBIOSFLAGS(rom) != 0;
			if ((pass == 0 && (is_disk || !has_bios)) || (pass == 1 && (is_disk || has_bios)) || (pass == 2 && (!is_disk || has_bios)))
				continue;

			const char *hash = ROM_GETHASHDATA(rom);
			bool nodump = hash_has_flag(hash, HASH_FLAG_NO_DUMP) != 0;
			fprintf(out, "\t\t<%s", is_disk ? "disk" : "rom");
			if (ROM_GETNAME(rom)[0] != 0)
				fprintf(out, " name=\"%s\"", esc(ROM_GETNAME(rom)));

			const rom_entry *merge = (!nodump && parent != nullptr) ? merge_entry(parent, rom) : nullptr;
			if (merge != nullptr)
				fprintf(out, " merge=\"%s\"", esc(ROM_GETNAME(merge)));

			if (!is_disk)
			{
				if (has_bios && bios != nullptr)
					fprintf(out, " bios=\"%s\"", esc(ROM_GETBIOSNAME(bios)));
				fprintf(out, " size=\"%u\"", rom_file_length(rom));
			}

			if (!nodump)
				for (uint32_t kind : { HASH_KIND_CRC, HASH_KIND_SHA1, HASH_KIND_MD5 })
					if (hash_find_digest(hash, kind))
					{
						hash_get_printable(hash, kind, buffer);
						fprintf(out, " %s=\"%s\"", hash_kind_name(kind), buffer);
					}

			region_name(ROMREGION_GETTYPE(region), buffer, sizeof(buffer));
			fprintf(out, " region=\"%s\"", buffer);

			if (nodump)
				fprintf(out, " status=\"nodump\"");
			if (hash_has_flag(hash, HASH_FLAG_BAD_DUMP))
				fprintf(out, " status=\"baddump\"");

			if (!is_disk)
			{
				if (ROMREGION_GETFLAGS(region) & ROMREGION_DISPOSE)
					fprintf(out, " dispose=\"yes\"");
				fprintf(out, " offset=\"%x\"", ROM_GETOFFSET(rom));
			}
			else
				fprintf(out, " index=\"%x\"", ROM_GETOFFSET(rom));
			fprintf(out, "/>\n");
		}
	}
}

void listxml_print(FILE *out, const game_driver *const *list, const char *pattern)
{
	fprintf(out, "<?xml version=\"1.0\"?>\n%s\n", listxml_dtd);
	fprintf(out, "<kivo build=\"%s\" debug=\"no\">\n", esc(build_version));

	machine_config *config = static_cast<machine_config *>(checked_malloc(sizeof(machine_config), SOURCE_FILE, __LINE__));
	input_port_entry *ports = nullptr;
	for (int drvindex = 0; list[drvindex] != nullptr; drvindex++)
	{
		const game_driver *game = list[drvindex];
		if ((game->flags & DRIVER_NOT_RUNNABLE) != 0 || util_wildcard_compare(pattern, game->name) != 0)
			continue;
		if (ports == nullptr)
			ports = static_cast<input_port_entry *>(checked_malloc(MAX_INPUT_ENTRIES * sizeof(input_port_entry), SOURCE_FILE, __LINE__));
		print_game(out, game, config, ports);
	}
	free(ports);
	free(config);

	fprintf(out, "</kivo>\n");
}

int cli_info_listxml(options *opts, const char *gamename)
{
	(void)opts;
	restrack_init();
	cpuintrf_startup(nullptr);
	sndintrf_init();
	listxml_print(stdout, drivers, gamename);
	restrack_end_all();
	return KIVO_ERR_NONE;
}
