// Machine configuration: the CPUs, screens, sound chips, speakers and callbacks that a
// driver's constructor describes, and the functions the constructors call.
#pragma once

#include "bitmap.h"
#include <cstdint>

#include "attotime.h"

struct running_machine;
struct address_map_entry;
struct gfx_decode_entry;
struct bitmap;
struct fileio_file;

constexpr int MAX_CPU = 8;
constexpr int MAX_SCREENS = 8;
constexpr int MAX_SOUND = 32;
constexpr int MAX_SPEAKER = 4;
constexpr int MAX_SOUND_ROUTES = 16;
constexpr int ADDRESS_MAP_CONSTRUCTORS = 6;


// Live parameters of one screen; each screen_config holds the default.
struct screen_state
{
	int32_t width, height;
	rectangle visarea;
	int32_t oldstyle_vblank_supplied;
	attoseconds_t refresh;           // attoseconds per frame
	attoseconds_t vblank;            // attoseconds of vertical blank
	uint32_t format;                 // bitmap_format
};

// Video attribute bits stored in machine_config::video_attributes.
constexpr uint32_t VIDEO_TYPE_RASTER = 0x0001;
constexpr uint32_t VIDEO_TYPE_VECTOR = 0x0002;
constexpr uint32_t VIDEO_UPDATE_AFTER_VBLANK = 0x0004;
constexpr uint32_t VIDEO_HAS_SHADOWS = 0x0010;
constexpr uint32_t VIDEO_HAS_HIGHLIGHTS = 0x0020;

// Bit 0 of cpu_config::flags: the CPU starts suspended.
constexpr uint32_t CPU_DISABLE = 0x0001;

// A map constructor writes entries from the given one on and returns its end marker.
using address_map_constructor = address_map_entry *(*)(address_map_entry *map);
using interrupt_func = void (*)();
using machine_callback_func = void (*)(running_machine *machine);
using nvram_handler_func = void (*)(running_machine *machine, fileio_file *file, int read_or_write);
using memcard_handler_func = void (*)(running_machine *machine, fileio_file *file, int action);
using palette_init_func = void (*)(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
using video_update_func = uint32_t (*)(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

struct cpu_config
{
	uint32_t type;                   // 0 = free slot
	uint32_t flags;
	uint32_t clock;
	address_map_constructor address_map[ADDRESS_MAP_CONSTRUCTORS]; // program r/w, data r/w, I/O r/w
	interrupt_func vblank_interrupt;
	uint32_t vblank_interrupts_per_frame;
	interrupt_func timed_interrupt;
	attoseconds_t timed_interrupt_period;
	const void *core_config;
	const char *tag;
};

struct screen_config
{
	const char *tag;                 // null = free slot
	uint32_t param;
	screen_state defstate;
	float xoffset, yoffset;
	float xscale, yscale;
};

struct sound_route
{
	int32_t output;                  // -1 for all outputs
	const char *target;              // tag of a speaker or of another sound chip
	float gain;
};

struct sound_config
{
	uint32_t type;                   // 0 = free slot
	uint32_t clock;
	const void *chip_config;
	const char *tag;
	uint32_t route_count;
	sound_route routes[MAX_SOUND_ROUTES];
};

struct speaker_config
{
	const char *tag;                 // null = free slot
	float x, y, z;
};

struct machine_config
{
	uint32_t driver_state_size;
	cpu_config cpu[MAX_CPU];
	uint32_t interleave;
	uint32_t watchdog_vblank_count;
	attotime watchdog_time;
	machine_callback_func machine_start;
	machine_callback_func machine_reset;
	nvram_handler_func nvram_handler;
	memcard_handler_func memcard_handler;
	uint32_t video_attributes;
	const gfx_decode_entry *gfx_decode;
	uint32_t total_colors;
	uint32_t colortable_length;
	const char *default_layout;
	screen_config screen[MAX_SCREENS];
	palette_init_func palette_init;
	machine_callback_func video_start;
	machine_callback_func video_reset;
	machine_callback_func video_eof;
	video_update_func video_update;
	sound_config sound[MAX_SOUND];
	speaker_config speaker[MAX_SPEAKER];
	machine_callback_func sound_start;
	machine_callback_func sound_reset;
};

using machine_config_constructor_func = void (*)(machine_config *config);

void machine_config_build(machine_config_constructor_func constructor, machine_config *config);

cpu_config *machine_config_add_cpu(machine_config *config, const char *tag, uint32_t type, uint32_t clock);
cpu_config *machine_config_find_cpu(machine_config *config, const char *tag);
void machine_config_remove_cpu(machine_config *config, const char *tag);

screen_config *machine_config_add_screen(machine_config *config, const char *tag, uint32_t param);
screen_config *machine_config_find_screen(machine_config *config, const char *tag);
void machine_config_remove_screen(machine_config *config, const char *tag);

sound_config *machine_config_add_sound(machine_config *config, const char *tag, uint32_t type, uint32_t clock);
sound_config *machine_config_find_sound(machine_config *config, const char *tag);
void machine_config_remove_sound(machine_config *config, const char *tag);

speaker_config *machine_config_add_speaker(machine_config *config, const char *tag, float x, float y, float z);
speaker_config *machine_config_find_speaker(machine_config *config, const char *tag);
void machine_config_remove_speaker(machine_config *config, const char *tag);
