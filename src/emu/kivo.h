// The running machine: one pass of the run function, its phases and callback lists,
// memory regions, console output channels, logging, pop-ups and fatal errors.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "attotime.h"
#include "mconfig.h"

struct game_driver;
struct machine_config;
struct options;
struct dstring;
struct timer;
struct fileio_file;
struct gfx_element;
struct palette_t;
struct colortable_t;
struct input_port_entry;
struct running_machine;

#define KIVO_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

/***************************************************************************
    MACHINE RECORDS
***************************************************************************/

constexpr int MAX_GFX_ELEMENTS = 32;
constexpr int MAX_MEMORY_REGIONS = 32;

enum machine_phase : int32_t
{
	MACHINE_PHASE_PREINIT = 0,
	MACHINE_PHASE_INIT = 1,
	MACHINE_PHASE_RESET = 2,
	MACHINE_PHASE_RUNNING = 3,
	MACHINE_PHASE_EXIT = 4
};

// Memory region slot: base null marks a free slot.
struct memory_region
{
	uint8_t *base;
	uint32_t length;
	uint32_t type;
	uint32_t flags;
};

// Region types.
enum
{
	REGION_INVALID = 0x80,
	REGION_CPU1 = 0x81, REGION_CPU2, REGION_CPU3, REGION_CPU4,
	REGION_CPU5, REGION_CPU6, REGION_CPU7, REGION_CPU8,
	REGION_GFX1 = 0x89, REGION_GFX2, REGION_GFX3, REGION_GFX4,
	REGION_GFX5, REGION_GFX6, REGION_GFX7, REGION_GFX8,
	REGION_PROMS = 0x91,
	REGION_SOUND1 = 0x92, REGION_SOUND2, REGION_SOUND3, REGION_SOUND4,
	REGION_SOUND5, REGION_SOUND6, REGION_SOUND7, REGION_SOUND8,
	REGION_USER1 = 0x9a, REGION_USER2, REGION_USER3, REGION_USER4, REGION_USER5,
	REGION_USER6, REGION_USER7, REGION_USER8, REGION_USER9, REGION_USER10,
	REGION_USER11, REGION_USER12, REGION_USER13, REGION_USER14, REGION_USER15,
	REGION_USER16, REGION_USER17, REGION_USER18, REGION_USER19, REGION_USER20,
	REGION_DISKS = 0xae,
	REGION_PLDS = 0xaf,
	REGION_MAX
};

// Region flags.
constexpr uint32_t REGIONFLAG_WIDTH_MASK = 0x00000003;
constexpr uint32_t REGIONFLAG_8BIT = 0x00000000;
constexpr uint32_t REGIONFLAG_16BIT = 0x00000001;
constexpr uint32_t REGIONFLAG_32BIT = 0x00000002;
constexpr uint32_t REGIONFLAG_64BIT = 0x00000003;
constexpr uint32_t REGIONFLAG_BIGENDIAN = 0x00000004;
constexpr uint32_t REGIONFLAG_INVERT = 0x00000008;
constexpr uint32_t REGIONFLAG_DISPOSE = 0x00000010;
constexpr uint32_t REGIONFLAG_ERASE = 0x00000080;
constexpr uint32_t REGIONFLAG_ERASEVAL_MASK = 0x0000ff00;
constexpr uint32_t REGIONFLAG_ERASEVAL_SHIFT = 8;
constexpr uint32_t REGIONFLAG_DISKDATA = 0x00010000;

// Callback signatures.
typedef void (*machine_callback)(running_machine *machine);
typedef void (*pause_callback)(running_machine *machine, int paused);
typedef void (*logerror_callback)(running_machine *machine, const char *text);
typedef void (*machine_generic_callback)();

struct callback_node
{
	callback_node *next;
	machine_generic_callback func; // cast to the list's own signature when called
};

typedef void (*pending_state_handler_func)(running_machine *machine);

// The core's private part of one pass.
struct machine_private
{
	machine_phase phase;
	uint8_t paused;
	uint8_t hard_reset_requested;
	uint8_t exit_requested;
	const game_driver *next_driver;
	dstring *pending_state_file;
	timer *reset_timer;
	fileio_file *log_file;
	callback_node *frame_callbacks;
	callback_node *reset_callbacks;
	callback_node *pause_callbacks;
	callback_node *exit_callbacks;
	callback_node *logerror_callbacks;
	pending_state_handler_func pending_state_handler;
	attotime pending_state_time;
	memory_region regions[MAX_MEMORY_REGIONS];
	// A fatal error returns to the run function by unwinding; this says the run
	// function is there to catch it.
	int32_t fatal_return_armed;
	uint32_t random_seed;
	int64_t start_time;   // seconds since 1970, 64-bit so that 2038 does not wrap
};

// One pass of an emulated machine.
struct running_machine
{
	const game_driver *driver;
	machine_config *config;
	char *short_name;
	gfx_element *gfx[MAX_GFX_ELEMENTS];
	screen_state screens[MAX_SCREENS];
	palette_t *palette_object;
	uint32_t *pen_table;
	colortable_t *colortable;
	uint16_t *colortable_game;
	uint16_t *colortable_remapped;
	uint32_t *shadow_pens;
	int32_t samplerate;
	input_port_entry *ports;
	fileio_file *input_record_file;
	fileio_file *input_playback_file;
	machine_private *private_data;
	void *video_private;
	void *palette_private;
	void *streams_private;
	void *driver_state;
};

// Date and time for clock chips.
struct machine_time_fields
{
	uint8_t second;
	uint8_t minute;
	uint8_t hour;
	uint8_t mday;   // 1-31
	uint8_t month;  // 0-11
	int32_t year;   // full year
	uint8_t wday;   // 0 = Sunday
	int16_t yday;   // 0-365
	uint8_t is_dst;
};

struct machine_datetime
{
	int64_t time;
	machine_time_fields local_time;
	machine_time_fields utc_time;
};

/***************************************************************************
    PROCESS-WIDE STATE
***************************************************************************/

// The machine of the run in progress; null outside a run.
extern running_machine *current_machine;

/***************************************************************************
    RUN FUNCTION AND MACHINE SERVICES
***************************************************************************/

// Runs the game named by option "<UNADORNED0>"; result 0 ok, 1 validity, 2 missing
// files, 3 fatal error.
int machine_run(options *opts);
options *get_core_options();
machine_phase machine_get_phase(running_machine *machine);

// Steps of one pass, also used by machines built by hand. machine_begin_init makes the
// machine current, turns on resource tracking, arms fatal errors to return to the pass
// and opens the init phase with its tracking level. soft_reset is the reset timer's
// callback, also called once directly at the end of init. machine_exit_sequence runs
// the exit callbacks, closes every tracking level and the log file, and frees the
// callback lists; it ends every pass, the ones a fatal error cut short included.
void machine_begin_init(running_machine *machine);
void soft_reset(running_machine *machine, void *ptr, int32_t param);
void machine_exit_sequence(running_machine *machine);
// A machine built by hand names the option store that get_core_options returns
// (machine_run names its own for each pass).
void machine_set_core_options(options *opts);

void add_frame_callback(running_machine *machine, machine_callback callback);
void add_reset_callback(running_machine *machine, machine_callback callback);
void add_pause_callback(running_machine *machine, pause_callback callback);
void add_exit_callback(running_machine *machine, machine_callback callback);
void add_logerror_callback(running_machine *machine, logerror_callback callback);

void machine_call_frame_callbacks(running_machine *machine);
void machine_set_pause(running_machine *machine, int paused);
int machine_is_paused(running_machine *machine);

void schedule_exit(running_machine *machine);
void schedule_hard_reset(running_machine *machine);
void schedule_new_driver(running_machine *machine, const game_driver *driver);
int machine_event_pending(running_machine *machine);
void schedule_soft_reset(running_machine *machine);
void schedule_save(running_machine *machine, const char *filename);
void schedule_load(running_machine *machine, const char *filename);

void machine_get_base_datetime(running_machine *machine, machine_datetime *systime);
void machine_get_current_datetime(running_machine *machine, machine_datetime *systime);

int cpunum_from_tag(running_machine *machine, const char *tag);

/***************************************************************************
    MEMORY REGIONS
***************************************************************************/

// Region numbers below 32 are slot indexes; 32 and above are region types.
uint8_t *memory_region_alloc(running_machine *machine, uint32_t type, uint32_t length, uint32_t flags);
uint8_t *memory_region_base(int num);
uint32_t memory_region_length(int num);
uint32_t memory_region_type(running_machine *machine, int num);
uint32_t memory_region_flags(running_machine *machine, int num);
void memory_region_free(running_machine *machine, int num);

/***************************************************************************
    OUTPUT CHANNELS, LOGGING AND FATAL ERRORS
***************************************************************************/

enum output_channel
{
	OUTPUT_CHANNEL_ERROR = 0,
	OUTPUT_CHANNEL_WARNING,
	OUTPUT_CHANNEL_INFO,
	OUTPUT_CHANNEL_DEBUG,
	OUTPUT_CHANNEL_VERBOSE,
	OUTPUT_CHANNEL_COUNT
};

typedef void (*output_callback)(void *param, const char *format, va_list argptr);

void set_output_channel(output_channel channel, output_callback callback, void *param,
                        output_callback *prevcb, void **prevparam);

void print_error(const char *format, ...) KIVO_PRINTF(1, 2);
void print_warning(const char *format, ...) KIVO_PRINTF(1, 2);
void print_info(const char *format, ...) KIVO_PRINTF(1, 2);
void print_debug(const char *format, ...) KIVO_PRINTF(1, 2);
void print_verbose(const char *format, ...) KIVO_PRINTF(1, 2);

void logerror(const char *format, ...) KIVO_PRINTF(1, 2);
void logfile_callback(running_machine *machine, const char *text);
void popup_message(const char *format, ...) KIVO_PRINTF(1, 2);

[[noreturn]] void fatalerror(const char *format, ...) KIVO_PRINTF(1, 2);
[[noreturn]] void fatalerror_with_code(int code, const char *format, ...) KIVO_PRINTF(2, 3);

uint32_t machine_random(running_machine *machine);
