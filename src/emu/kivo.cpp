// The run function: one machine from its driver to the end of the run, the machine's
// phases, callback lists, pause, resets, exit, queued state saving and loading, and
// the date and time that clock chips read.
#include "kivo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "audio/generic.h"
#include "cheat.h"
#include "clifront.h"
#include "config.h"
#include "corefile.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "driver.h"
#include "dstring.h"
#include "emupal.h"
#include "fileio.h"
#include "inptport.h"
#include "input.h"
#include "machine/generic.h"
#include "memory.h"
#include "options.h"
#include "osdepend.h"
#include "output.h"
#include "render.h"
#include "restrack.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound.h"
#include "state.h"
#include "timer.h"
#include "ui.h"
#include "validity.h"
#include "video.h"
#include "video/generic.h"

static const char SOURCE_FILE[] = "src/emu/kivo";

running_machine *current_machine;

// Thrown by fatalerror inside a run and caught by the run function, which then goes
// through its exit sequence; unwinding (rather than a long jump) runs destructors.
struct fatal_error_unwind
{
	int code;
};

// The option store of the run in progress; null outside a run.
static options *core_options;

// Set when the first pass of a run found no game name; never cleared.
static int started_from_menu;

static void perform_pending_save(running_machine *machine);
static void perform_pending_load(running_machine *machine);

options *get_core_options()
{
	return core_options;
}

void machine_set_core_options(options *opts)
{
	core_options = opts;
}

// Frees a callback list made with checked_malloc.
static void free_callback_list(callback_node **list)
{
	while (*list != nullptr)
	{
		callback_node *node = *list;
		*list = node->next;
		free(node);
	}
}

// Ends the executing CPU's timeslice at its next instruction boundary.
static void end_active_timeslice()
{
	if (cpu_getactivecpu() >= 0)
		activecpu_adjust_icount(~activecpu_get_icount());
}

static void call_pause_callbacks(running_machine *machine, int paused)
{
	for (callback_node *cb = machine->private_data->pause_callbacks; cb != nullptr; cb = cb->next)
		reinterpret_cast<pause_callback>(cb->func)(machine, paused);
}

/***************************************************************************
    RUN FUNCTION
***************************************************************************/

// Allocates and zeroes one of the run's records; failure ends the process like any
// fatal error outside a run.
static void *alloc_zeroed(size_t size, const char *what)
{
	void *block = calloc(1, size);
	if (block == nullptr)
		fatalerror("Failed to allocate %s", what);
	return block;
}

static running_machine *create_machine(const game_driver *driver)
{
	running_machine *machine = static_cast<running_machine *>(alloc_zeroed(sizeof(running_machine), "the running machine"));
	machine->private_data = static_cast<machine_private *>(alloc_zeroed(sizeof(machine_private), "the machine's private data"));
	machine->config = static_cast<machine_config *>(alloc_zeroed(sizeof(machine_config), "the machine configuration"));
	machine->driver = driver;
	machine->short_name = static_cast<char *>(alloc_zeroed(strlen(driver->name) + 1, "the short name"));
	strcpy(machine->short_name, driver->name);

	machine_config_build(driver->machine_config_constructor, machine->config);
	if (machine->config->driver_state_size != 0)
		machine->driver_state = alloc_zeroed(machine->config->driver_state_size, "the driver state");

	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
		machine->screens[scrnum] = machine->config->screen[scrnum].defstate;
	machine->samplerate = options_get_int(core_options, "samplerate");
	return machine;
}

static void destroy_machine(running_machine *machine)
{
	machine_private *mp = machine->private_data;
	if (mp->pending_state_file != nullptr)
		dstring_free(mp->pending_state_file);
	free(machine->driver_state);
	free(machine->config);
	free(mp);
	free(machine->short_name);
	free(machine);
}

// Before this, a fatal error ends the process; after it, it returns to the pass.
void machine_begin_init(running_machine *machine)
{
	machine_private *mp = machine->private_data;
	mp->phase = MACHINE_PHASE_PREINIT;
	current_machine = machine;
	restrack_init();
	mp->fatal_return_armed = 1;

	mp->phase = MACHINE_PHASE_INIT;
	restrack_begin();
}

void machine_exit_sequence(running_machine *machine)
{
	machine_private *mp = machine->private_data;
	mp->fatal_return_armed = 0;
	for (callback_node *cb = mp->exit_callbacks; cb != nullptr; cb = cb->next)
		reinterpret_cast<machine_callback>(cb->func)(machine);
	// the logerror nodes belong to the tracking levels closed next
	mp->logerror_callbacks = nullptr;
	restrack_end_all();
	if (mp->log_file != nullptr)
	{
		fileio_close(mp->log_file);
		mp->log_file = nullptr;
	}
	free_callback_list(&mp->exit_callbacks);
	free_callback_list(&mp->pause_callbacks);
	free_callback_list(&mp->reset_callbacks);
	free_callback_list(&mp->frame_callbacks);
}

// Initialisation of one pass, in the order the modules depend on one another.
static void init_machine(running_machine *machine, int *first_run)
{
	machine_private *mp = machine->private_data;
	const game_driver *driver = machine->driver;

	machine_begin_init(machine);

	mp->logerror_callbacks = nullptr;
	if (options_get_bool(core_options, "log"))
	{
		file_error filerr = fileio_open(nullptr, "error.log", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, &mp->log_file);
		if (filerr != FILERR_NONE)
			fatalerror("unable to open log file");
		add_logerror_callback(machine, logfile_callback);
	}

	cpuintrf_startup(machine);
	sndintrf_init();
	fileio_init(machine);
	config_start(machine);
	input_start(machine);
	output_start(machine);
	state_save_startup(machine);
	state_save_set_registration(1);
	drawing_start(machine);
	palette_start(machine);
	render_startup(machine);
	ui_setup(machine);
	generic_machine_init(machine);
	generic_video_init(machine);
	soundlatch_setup();
	mp->random_seed = 0x9d14abd7;
	timer_system_init(machine);
	mp->reset_timer = timer_alloc(soft_reset, nullptr, SOURCE_FILE, __LINE__, "soft_reset");
	host_start(machine);
	input_ports_start(machine, driver->input_ports);
	if (machine->input_record_file != nullptr || machine->input_playback_file != nullptr)
		mp->start_time = 0;
	else
		mp->start_time = static_cast<int64_t>(time(nullptr));
	romload_init(machine, driver->rom);
	memory_initialise(machine);
	cpu_scheduler_init(machine);
	input_lines_init(machine);

	ui_show_startup_text("Initializing...", 1);
	if (driver->driver_init != nullptr)
		driver->driver_init(machine);
	video_start_all(machine);
	sound_init(machine);
	if (machine->config->machine_start != nullptr)
		machine->config->machine_start(machine);
	if (machine->config->sound_start != nullptr)
		machine->config->sound_start(machine);
	if (machine->config->video_start != nullptr)
		machine->config->video_start(machine);

	for (int num = 0; num < MAX_MEMORY_REGIONS; num++)
		if (mp->regions[num].base != nullptr && (mp->regions[num].flags & REGIONFLAG_DISPOSE) != 0)
			memory_region_free(machine, num);

	const char *statename = options_get_string(core_options, "state");
	if (statename[0] != 0)
		schedule_load(machine, statename);
	else if (options_get_bool(core_options, "autosave") && (driver->flags & DRIVER_SAVE_SUPPORTED) != 0)
		schedule_load(machine, "auto");

	if (options_get_bool(core_options, "cheat"))
		cheat_init(machine);

	int settings_loaded = config_load_all(machine);
	nvram_load(machine);
	ui_run_startup_screens(*first_run, !settings_loaded);
	*first_run = 0;

	restrack_begin();
	soft_reset(machine, nullptr, 0);
}

// Runs passes until an exit, a fatal error or a validity failure.
int machine_run(options *opts)
{
	int first_run = 1;
	int pass = 0;
	// a run that started from the menu leaves no trace on the next run of the process
	started_from_menu = 0;

	for (;;)
	{
		core_options = opts;

		// find the game named by the first bare argument
		dstring *basename = dstring_alloc();
		filename_extract_base(basename, options_get_string(opts, "<UNADORNED0>"), 1);
		const game_driver *driver = driver_find_by_name(dstring_cstr(basename));
		dstring_free(basename);

		if (driver == nullptr)
		{
			driver = &empty_driver;
			if (pass == 0)
				started_from_menu = 1;
		}
		else if (validity_checks(driver) != 0)
		{
			core_options = nullptr;
			return KIVO_ERR_FAILED_VALIDITY;
		}
		pass++;

		// INI values are read afresh on every pass; command-line values stay
		options_restore_defaults(opts, OPTION_PRIORITY_INI);
		ini_read_chain(opts, driver);

		running_machine *machine = create_machine(driver);
		machine_private *mp = machine->private_data;
		int result = KIVO_ERR_NONE;

		try
		{
			init_machine(machine, &first_run);

			mp->hard_reset_requested = 0;
			while ((!mp->hard_reset_requested && !mp->exit_requested) || mp->pending_state_file != nullptr)
			{
				if (mp->paused)
					video_frame_update(0);
				else
					cpu_run_timeslice();
				if (mp->pending_state_handler != nullptr)
					mp->pending_state_handler(machine);
			}

			mp->phase = MACHINE_PHASE_EXIT;
			first_run = 0;
			restrack_end();
			nvram_save(machine);
			config_save_all(machine);
		}
		catch (const fatal_error_unwind &err)
		{
			result = err.code;
		}

		// also reached from a fatal error
		machine_exit_sequence(machine);

		if (mp->next_driver != nullptr)
		{
			options_put_string(opts, "<UNADORNED0>", mp->next_driver->name, OPTION_PRIORITY_CMDLINE);
			first_run = 1;
		}

		int exit_requested = mp->exit_requested;
		destroy_machine(machine);
		core_options = nullptr;
		current_machine = nullptr;

		if (result != KIVO_ERR_NONE || exit_requested)
			return result;
	}
}

/***************************************************************************
    PHASES AND CALLBACK LISTS
***************************************************************************/

machine_phase machine_get_phase(running_machine *machine)
{
	return machine->private_data->phase;
}

static callback_node *new_callback_node(machine_generic_callback func)
{
	callback_node *node = static_cast<callback_node *>(checked_malloc(sizeof(callback_node), SOURCE_FILE, __LINE__));
	node->next = nullptr;
	node->func = func;
	return node;
}

static void append_callback(callback_node **list, callback_node *node)
{
	while (*list != nullptr)
		list = &(*list)->next;
	*list = node;
}

static void check_init_phase(running_machine *machine, const char *message, int line)
{
	if (machine->private_data->phase != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, line);
}

void add_frame_callback(running_machine *machine, machine_callback callback)
{
	check_init_phase(machine, "Can only call add_frame_callback at init time!", __LINE__);
	append_callback(&machine->private_data->frame_callbacks, new_callback_node(reinterpret_cast<machine_generic_callback>(callback)));
}

void add_reset_callback(running_machine *machine, machine_callback callback)
{
	check_init_phase(machine, "Can only call add_reset_callback at init time!", __LINE__);
	append_callback(&machine->private_data->reset_callbacks, new_callback_node(reinterpret_cast<machine_generic_callback>(callback)));
}

void add_pause_callback(running_machine *machine, pause_callback callback)
{
	check_init_phase(machine, "Can only call add_pause_callback at init time!", __LINE__);
	append_callback(&machine->private_data->pause_callbacks, new_callback_node(reinterpret_cast<machine_generic_callback>(callback)));
}

// Exit callbacks run newest first: each goes to the head of the list.
void add_exit_callback(running_machine *machine, machine_callback callback)
{
	check_init_phase(machine, "Can only call add_exit_callback at init time!", __LINE__);
	callback_node *node = new_callback_node(reinterpret_cast<machine_generic_callback>(callback));
	node->next = machine->private_data->exit_callbacks;
	machine->private_data->exit_callbacks = node;
}

// Logerror nodes are tracked: they go with the level that is open at init.
void add_logerror_callback(running_machine *machine, logerror_callback callback)
{
	check_init_phase(machine, "Can only call add_logerror_callback at init time!", __LINE__);
	callback_node *node = static_cast<callback_node *>(restrack_malloc(sizeof(callback_node), SOURCE_FILE, __LINE__));
	node->next = nullptr;
	node->func = reinterpret_cast<machine_generic_callback>(callback);
	append_callback(&machine->private_data->logerror_callbacks, node);
}

void machine_call_frame_callbacks(running_machine *machine)
{
	for (callback_node *cb = machine->private_data->frame_callbacks; cb != nullptr; cb = cb->next)
		reinterpret_cast<machine_callback>(cb->func)(machine);
}

/***************************************************************************
    PAUSE, RESETS AND EXIT
***************************************************************************/

void machine_set_pause(running_machine *machine, int paused)
{
	paused = paused ? 1 : 0;
	if (machine->private_data->paused != paused)
	{
		machine->private_data->paused = static_cast<uint8_t>(paused);
		call_pause_callbacks(machine, paused);
	}
}

int machine_is_paused(running_machine *machine)
{
	return machine->private_data->phase != MACHINE_PHASE_RUNNING || machine->private_data->paused;
}

static void unpause_for_request(running_machine *machine)
{
	if (machine->private_data->paused)
	{
		machine->private_data->paused = 0;
		call_pause_callbacks(machine, 0);
	}
}

void schedule_exit(running_machine *machine)
{
	// a game chosen in the menu goes back to the menu rather than ending the process
	if (started_from_menu && options_get_string(core_options, "<UNADORNED0>")[0] != 0)
	{
		options_put_string(core_options, "<UNADORNED0>", "", OPTION_PRIORITY_CMDLINE);
		menu_force_game_select();
	}
	else
		machine->private_data->exit_requested = 1;

	end_active_timeslice();

	if (options_get_bool(core_options, "autosave") && (machine->driver->flags & DRIVER_SAVE_SUPPORTED) != 0)
		schedule_save(machine, "auto");
}

void schedule_hard_reset(running_machine *machine)
{
	machine->private_data->hard_reset_requested = 1;
	end_active_timeslice();
}

void schedule_new_driver(running_machine *machine, const game_driver *driver)
{
	machine->private_data->hard_reset_requested = 1;
	machine->private_data->next_driver = driver;
	end_active_timeslice();
}

int machine_event_pending(running_machine *machine)
{
	return machine->private_data->hard_reset_requested || machine->private_data->exit_requested;
}

void schedule_soft_reset(running_machine *machine)
{
	timer_adjust(machine->private_data->reset_timer, ATTOTIME_ZERO, 0, ATTOTIME_ZERO);
	unpause_for_request(machine);
	end_active_timeslice();
}

// The reset timer's callback; also called once directly at the end of init.
void soft_reset(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	(void)param;
	machine_private *mp = machine->private_data;

	logerror("Soft reset\n");
	mp->phase = MACHINE_PHASE_RESET;

	// everything tracked since the last reset goes
	restrack_end();
	restrack_begin();

	state_save_set_registration(1);
	input_lines_reset();

	if (machine->config->machine_reset != nullptr)
		machine->config->machine_reset(machine);
	if (machine->config->sound_reset != nullptr)
		machine->config->sound_reset(machine);
	if (machine->config->video_reset != nullptr)
		machine->config->video_reset(machine);
	for (callback_node *cb = mp->reset_callbacks; cb != nullptr; cb = cb->next)
		reinterpret_cast<machine_callback>(cb->func)(machine);

	state_save_set_registration(0);
	mp->phase = MACHINE_PHASE_RUNNING;

	timer_advance_to(timer_get_time());
}

/***************************************************************************
    QUEUED STATE SAVING AND LOADING
***************************************************************************/

static void schedule_state_operation(running_machine *machine, const char *name, pending_state_handler_func handler)
{
	machine_private *mp = machine->private_data;
	if (mp->pending_state_file != nullptr)
		dstring_free(mp->pending_state_file);
	mp->pending_state_file = dstring_alloc();
	dstring_printf(mp->pending_state_file, "%s/%s.sta", machine->short_name, name);
	mp->pending_state_handler = handler;
	mp->pending_state_time = timer_get_time();
	unpause_for_request(machine);
}

void schedule_save(running_machine *machine, const char *filename)
{
	schedule_state_operation(machine, filename, perform_pending_save);
}

void schedule_load(running_machine *machine, const char *filename)
{
	schedule_state_operation(machine, filename, perform_pending_load);
}

static void cancel_pending_state(machine_private *mp)
{
	if (mp->pending_state_file != nullptr)
		dstring_free(mp->pending_state_file);
	mp->pending_state_file = nullptr;
	mp->pending_state_handler = nullptr;
}

// Saves or loads the queued state between timeslices.
static void perform_pending_state(running_machine *machine, int saving)
{
	machine_private *mp = machine->private_data;

	if (mp->pending_state_file == nullptr)
	{
		mp->pending_state_handler = nullptr;
		return;
	}

	// temporary timers are not saved: wait up to a second of emulated time for them
	if (timer_count_anonymous() > 0)
	{
		attotime waited = attotime_sub(timer_get_time(), mp->pending_state_time);
		if (waited.seconds <= 0)
			return;
		popup_message(saving ? "Unable to save due to pending anonymous timers. See error.log for details."
		                     : "Unable to load due to pending anonymous timers. See error.log for details.");
		cancel_pending_state(mp);
		return;
	}

	uint32_t flags = saving ? (OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS) : OPEN_FLAG_READ;
	fileio_file *file;
	if (fileio_open("state_directory", dstring_cstr(mp->pending_state_file), flags, &file) != FILERR_NONE)
	{
		popup_message(saving ? "Error: Failed to save state" : "Error: Failed to load state");
		cancel_pending_state(mp);
		return;
	}

	int refused = saving ? state_save_begin_save(file) : state_save_begin_load(file);
	if (refused)
	{
		popup_message(saving ? "Error: Unable to save state due to illegal registrations. See error.log for details."
		                     : "Error: Failed to load state");
		fileio_close(file);
		cancel_pending_state(mp);
		return;
	}

	state_save_tag_push(0);
	if (saving)
		state_save_write_tag();
	else
		state_save_read_tag();
	state_save_tag_pop();

	int cpucount = cpu_gettotalcpu();
	for (int cpunum = 0; cpunum < cpucount; cpunum++)
	{
		cpuintrf_push_context(cpunum);
		activecpu_reset_banking();
		state_save_tag_push(cpunum + 1);
		if (saving)
			state_save_write_tag();
		else
			state_save_read_tag();
		state_save_tag_pop();
		if (!saving)
			activecpu_reset_banking();
		cpuintrf_pop_context();
	}

	if (saving)
		state_save_end_save();
	else
		state_save_end_load();
	fileio_close(file);

	if (!saving)
		popup_message("State successfully loaded.");
	else if ((machine->driver->flags & DRIVER_SAVE_SUPPORTED) != 0)
		popup_message("State successfully saved.");
	else
		popup_message("State successfully saved.\nWarning: Save states are not officially supported for this game.");

	cancel_pending_state(mp);
}

static void perform_pending_save(running_machine *machine)
{
	perform_pending_state(machine, 1);
}

static void perform_pending_load(running_machine *machine)
{
	perform_pending_state(machine, 0);
}

/***************************************************************************
    DATE AND TIME
***************************************************************************/

static void fill_time_fields(machine_time_fields *fields, const struct tm *t)
{
	fields->second = static_cast<uint8_t>(t->tm_sec);
	fields->minute = static_cast<uint8_t>(t->tm_min);
	fields->hour = static_cast<uint8_t>(t->tm_hour);
	fields->mday = static_cast<uint8_t>(t->tm_mday);
	fields->month = static_cast<uint8_t>(t->tm_mon);
	fields->year = t->tm_year + 1900;
	fields->wday = static_cast<uint8_t>(t->tm_wday);
	fields->yday = static_cast<int16_t>(t->tm_yday);
	fields->is_dst = static_cast<uint8_t>(t->tm_isdst);
}

static void fill_datetime(machine_datetime *systime, int64_t seconds)
{
	time_t t = static_cast<time_t>(seconds);
	struct tm local, utc;
	memset(&local, 0, sizeof(local));
	memset(&utc, 0, sizeof(utc));
	localtime_r(&t, &local);
	gmtime_r(&t, &utc);
	systime->time = seconds;
	fill_time_fields(&systime->local_time, &local);
	fill_time_fields(&systime->utc_time, &utc);
}

void machine_get_base_datetime(running_machine *machine, machine_datetime *systime)
{
	fill_datetime(systime, machine->private_data->start_time);
}

void machine_get_current_datetime(running_machine *machine, machine_datetime *systime)
{
	fill_datetime(systime, machine->private_data->start_time + timer_get_time().seconds);
}

int cpunum_from_tag(running_machine *machine, const char *tag)
{
	for (int cpunum = 0; cpunum < MAX_CPU; cpunum++)
		if (machine->config->cpu[cpunum].tag != nullptr && strcmp(machine->config->cpu[cpunum].tag, tag) == 0)
			return cpunum;
	return -1;
}

/***************************************************************************
    OUTPUT CHANNELS, LOGGING AND FATAL ERRORS
***************************************************************************/

// Shared by logerror, popup_message and the fatal errors.
static char giant_string_buffer[65536];

struct output_channel_state
{
	output_callback callback;
	void *param;
};

static output_channel_state output_channels[OUTPUT_CHANNEL_COUNT];

static void output_to_stream(void *param, const char *format, va_list argptr)
{
	vfprintf(static_cast<FILE *>(param), format, argptr);
}

static void output_discard(void *param, const char *format, va_list argptr)
{
	(void)param;
	(void)format;
	(void)argptr;
}

static void install_default_channel(output_channel channel)
{
	output_channel_state &state = output_channels[channel];
	switch (channel)
	{
		case OUTPUT_CHANNEL_ERROR:
		case OUTPUT_CHANNEL_WARNING:
			state.callback = output_to_stream;
			state.param = stderr;
			break;
		case OUTPUT_CHANNEL_INFO:
		case OUTPUT_CHANNEL_VERBOSE:
			state.callback = output_to_stream;
			state.param = stdout;
			break;
		default:
			state.callback = output_discard;
			state.param = nullptr;
			break;
	}
}

void set_output_channel(output_channel channel, output_callback callback, void *param,
                        output_callback *prevcb, void **prevparam)
{
	if (prevcb != nullptr)
		*prevcb = output_channels[channel].callback;
	if (prevparam != nullptr)
		*prevparam = output_channels[channel].param;
	output_channels[channel].callback = callback;
	output_channels[channel].param = param;
}

static void vprint_channel(output_channel channel, const char *format, va_list argptr)
{
	if (output_channels[channel].callback == nullptr)
		install_default_channel(channel);
	output_channels[channel].callback(output_channels[channel].param, format, argptr);
}

void print_error(const char *format, ...)
{
	va_list argptr;
	va_start(argptr, format);
	vprint_channel(OUTPUT_CHANNEL_ERROR, format, argptr);
	va_end(argptr);
}

void print_warning(const char *format, ...)
{
	va_list argptr;
	va_start(argptr, format);
	vprint_channel(OUTPUT_CHANNEL_WARNING, format, argptr);
	va_end(argptr);
}

void print_info(const char *format, ...)
{
	va_list argptr;
	va_start(argptr, format);
	vprint_channel(OUTPUT_CHANNEL_INFO, format, argptr);
	va_end(argptr);
}

void print_debug(const char *format, ...)
{
	va_list argptr;
	va_start(argptr, format);
	vprint_channel(OUTPUT_CHANNEL_DEBUG, format, argptr);
	va_end(argptr);
}

// Verbose text shows only inside a run with option "verbose" on.
void print_verbose(const char *format, ...)
{
	if (core_options == nullptr || !options_get_bool(core_options, "verbose"))
		return;
	va_list argptr;
	va_start(argptr, format);
	vprint_channel(OUTPUT_CHANNEL_VERBOSE, format, argptr);
	va_end(argptr);
}

// Formats only when someone listens.
void logerror(const char *format, ...)
{
	running_machine *machine = current_machine;
	if (machine == nullptr || machine->private_data == nullptr || machine->private_data->logerror_callbacks == nullptr)
		return;

	va_list argptr;
	va_start(argptr, format);
	vsnprintf(giant_string_buffer, sizeof(giant_string_buffer), format, argptr);
	va_end(argptr);

	for (callback_node *cb = machine->private_data->logerror_callbacks; cb != nullptr; cb = cb->next)
		reinterpret_cast<logerror_callback>(cb->func)(machine, giant_string_buffer);
}

void logfile_callback(running_machine *machine, const char *text)
{
	if (machine->private_data->log_file != nullptr)
		fileio_puts(machine->private_data->log_file, text);
}

void popup_message(const char *format, ...)
{
	va_list argptr;
	va_start(argptr, format);
	vsnprintf(giant_string_buffer, sizeof(giant_string_buffer), format, argptr);
	va_end(argptr);
	ui_popup_auto("%s", giant_string_buffer);
}

[[noreturn]] static void fatalerror_common(int code)
{
	print_error("%s\n", giant_string_buffer);
	osd_ignore_exception(giant_string_buffer);

	running_machine *machine = current_machine;
	if (machine != nullptr && machine->private_data != nullptr && machine->private_data->fatal_return_armed)
		throw fatal_error_unwind{ code };
	exit(code);
}

void fatalerror(const char *format, ...)
{
	va_list argptr;
	va_start(argptr, format);
	vsnprintf(giant_string_buffer, sizeof(giant_string_buffer), format, argptr);
	va_end(argptr);
	fatalerror_common(KIVO_ERR_FATALERROR);
}

void fatalerror_with_code(int code, const char *format, ...)
{
	va_list argptr;
	va_start(argptr, format);
	vsnprintf(giant_string_buffer, sizeof(giant_string_buffer), format, argptr);
	va_end(argptr);
	fatalerror_common(code);
}

uint32_t machine_random(running_machine *machine)
{
	uint32_t seed = machine->private_data->random_seed * 1664525 + 1013904223;
	machine->private_data->random_seed = seed;
	return (seed << 16) | (seed >> 16);
}
