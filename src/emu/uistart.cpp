// Start-up screens (legal notice, known problems, game information) and the game
// information text that the main menu shows too.
#include "ui.h"
#include "uiintern.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cpuintrf.h"
#include "driver.h"
#include "input.h"
#include "options.h"
#include "render.h"
#include "romload.h"
#include "sndintrf.h"
#include "uitext.h"
#include "video.h"

namespace {

// A text being built in a buffer of fixed size; what does not fit is cut off.
struct text_builder
{
	char *buffer;
	int size;
	int length;

	void add(const char *format, ...) KIVO_PRINTF(2, 3)
	{
		if (length >= size - 1)
			return;
		va_list args;
		va_start(args, format);
		int written = vsnprintf(buffer + length, size_t(size - length), format, args);
		va_end(args);
		if (written > 0)
			length = (length + written < size - 1) ? length + written : size - 1;
	}
};

// Clock in Hz as kHz or MHz, a no-break space before the unit.
void add_clock(text_builder &text, int clock)
{
	if (clock < 1000000)
		text.add(" %d.%03d\xc2\xa0kHz\n", clock / 1000, clock % 1000);
	else
		text.add(" %d.%06d\xc2\xa0MHz\n", clock / 1000000, clock % 1000000);
}

// The notice: texts 1, 2 (the description in place of its "%s") and 3.
void build_notice(text_builder &text, const char *description)
{
	text.add("%s\n\n", uitext_get(1));
	const char *notice = uitext_get(2);
	const char *mark = strstr(notice, "%s");
	if (mark != nullptr)
		text.add("%.*s%s%s", int(mark - notice), notice, description, mark + 2);
	else
		text.add("%s", notice);
	text.add("\n\n%s", uitext_get(3));
}

struct flag_warning
{
	uint32_t flag;
	int text;
};

const flag_warning flag_warnings[] = {
	{ DRIVER_COLORS_IMPERFECT, 39 }, { DRIVER_WRONG_COLORS, 40 }, { DRIVER_GRAPHICS_IMPERFECT, 41 },
	{ DRIVER_SOUND_IMPERFECT, 42 }, { DRIVER_NO_SOUND, 43 }, { DRIVER_NO_COCKTAIL, 44 },
	{ DRIVER_NOT_WORKING, 45 }, { DRIVER_PROTECTION_MISSING, 46 },
};

constexpr uint32_t WARNING_FLAGS = 0x7f8;
constexpr uint32_t BROKEN_FLAGS = DRIVER_NOT_WORKING | DRIVER_PROTECTION_MISSING;

} // namespace

int ui_warnings_text(char *buffer, int size)
{
	text_builder text = { buffer, size, 0 };
	buffer[0] = 0;
	const game_driver *driver = current_machine->driver;
	uint32_t flags = driver->flags;

	if (romload_warning_count() > 0)
	{
		text.add("%s\n", uitext_get(48));
		if (flags & WARNING_FLAGS)
			text.add("\n");
	}

	if (flags & WARNING_FLAGS)
	{
		text.add("%s\n\n", uitext_get(38));
		for (const flag_warning &warning : flag_warnings)
			if (flags & warning.flag)
				text.add("%s\n", uitext_get(warning.text));

		if (flags & BROKEN_FLAGS)
		{
			const game_driver *main = driver_get_parent(driver);
			if (main == nullptr || (main->flags & DRIVER_IS_BIOS))
				main = driver;
			bool found = false;
			for (int index = 0; drivers[index] != nullptr; index++)
			{
				const game_driver *relative = drivers[index];
				if ((relative == main || driver_get_parent(relative) == main) && !(relative->flags & BROKEN_FLAGS))
				{
					if (!found)
						text.add("\n\n%s\n\n", uitext_get(47));
					found = true;
					text.add("%s\n", relative->name);
				}
			}
		}
	}

	text.add("\n\n%s", uitext_get(49));
	return text.length;
}

int ui_game_info_text(char *buffer, int size)
{
	text_builder text = { buffer, size, 0 };
	buffer[0] = 0;
	running_machine *machine = current_machine;
	const game_driver *driver = machine->driver;
	const machine_config *config = machine->config;

	text.add("%s\n%s %s\n\n%s:\n", driver->description, driver->year, driver->manufacturer, uitext_get(13));
	for (int cpunum = 0; cpunum < MAX_CPU && config->cpu[cpunum].type != 0;)
	{
		uint32_t type = config->cpu[cpunum].type;
		uint32_t clock = config->cpu[cpunum].clock;
		int count = 1;
		while (cpunum + count < MAX_CPU && config->cpu[cpunum + count].type == type && config->cpu[cpunum + count].clock == clock)
			count++;
		if (count > 1)
			text.add("%d\xc3\x97", count);
		text.add("%s", cputype_get_info_string(int(type), CPUINFO_STR_NAME));
		add_clock(text, int(clock));
		cpunum += count;
	}

	text.add("\n%s:\n", uitext_get(16));
	for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0;)
	{
		uint32_t type = config->sound[sndnum].type;
		int clock = sndnum_clock(sndnum);
		int count = 1;
		while (sndnum + count < MAX_SOUND && config->sound[sndnum + count].type == type && sndnum_clock(sndnum + count) == clock)
			count++;
		if (count > 1)
			text.add("%d\xc3\x97", count);
		text.add("%s", sndnum_get_info_string(sndnum, SNDINFO_STR_NAME));
		if (clock != 0)
			add_clock(text, clock);
		else
			text.add("\n");
		sndnum += count;
	}

	if (config->video_attributes & VIDEO_TYPE_VECTOR)
		text.add("\n%s\n", uitext_get(19));
	else if (config->video_attributes & VIDEO_TYPE_RASTER)
	{
		const screen_state *screen = &machine->screens[0];
		double rate = (screen->refresh != 0) ? double(ATTOS_PER_SECOND) / double(screen->refresh) : 0.0;
		text.add("\n%s:\n%d \xc3\x97 %d (%s) %f\xc2\xa0Hz\n", uitext_get(20), screen->visarea.max_x - screen->visarea.min_x + 1,
		         screen->visarea.max_y - screen->visarea.min_y + 1, (driver->flags & DRIVER_SWAP_XY) ? "V" : "H", rate);
	}
	return text.length;
}

int ui_run_startup_screens(int first_time, int show_notice)
{
	running_machine *machine = current_machine;
	options *opts = get_core_options();
	int seconds_to_run = options_get_int(opts, "seconds_to_run");
	bool show_gameinfo = !options_get_bool(opts, "skip_gameinfo");
	bool show_warnings = true;
	bool notice = show_notice != 0;

	// a run without a visible target (no window) could neither show a screen nor be
	// asked to dismiss it, and would wait for ever
	if (!first_time || (seconds_to_run >= 1 && seconds_to_run <= 299) || machine->driver == &empty_driver || !ui_can_show())
		show_gameinfo = show_warnings = notice = false;

	ui_slider_init();
	ui_set_handler(ui_handler_game, 0);

	for (int screen = 0; screen < 3; screen++)
	{
		if (machine_event_pending(machine) || menu_is_game_select_forced())
			break;
		ui_set_message_color(UI_BOX_COLOR);
		char *message = ui_message_buffer();
		text_builder text = { message, UI_MESSAGE_SIZE, 0 };

		if (screen == 0 && notice)
		{
			build_notice(text, machine->driver->description);
			ui_set_handler(ui_handler_confirm, 0);
		}
		else if (screen == 1 && show_warnings && (romload_warning_count() > 0 || (machine->driver->flags & WARNING_FLAGS)))
		{
			ui_warnings_text(message, UI_MESSAGE_SIZE);
			ui_set_handler(ui_handler_confirm, 0);
			if (machine->driver->flags & BROKEN_FLAGS)
				ui_set_message_color(UI_WARNING_COLOR);
		}
		else if (screen == 2 && show_gameinfo && ui_game_info_text(message, UI_MESSAGE_SIZE) > 0)
			ui_set_handler(ui_handler_any_key, 0);
		else
			continue;   // nothing to show: no frame is drawn for it

		// presses made before the screen showed do not dismiss it
		input_code_poll_switches(1);
		while (input_code_poll_switches(0) != INPUT_CODE_INVALID)
		{
		}

		while (ui_current_handler() != ui_handler_game && !machine_event_pending(machine) && !menu_is_game_select_forced())
			video_frame_update(0);

		ui_set_handler(ui_handler_game, 0);
		video_frame_update(0);
	}

	if (menu_is_game_select_forced())
		ui_set_handler(menu_handler, 0);
	return 0;
}
