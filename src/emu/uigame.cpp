// In-game user interface: the keys acted on while a game runs, the on-screen sliders
// and the prompt for a save-state position.
#include "ui.h"
#include "uiintern.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cheat.h"
#include "cpuexec.h"
#include "cpuintrf.h"
#include "crosshair.h"
#include "input.h"
#include "inptport.h"
#include "options.h"
#include "render.h"
#include "snapshot.h"
#include "sound.h"
#include "uitext.h"
#include "video.h"
#include "video/vector.h"

namespace {

slider_state slider_list[MAX_SLIDERS];
int slider_count;
int slider_current;

constexpr int SLIDER_LABEL_SIZE = 256;

int32_t round_down(double value) { return int32_t(std::floor(value + 0.5)); }

bool key_held(input_item_id a, input_item_id b)
{
	return input_code_pressed(keycode(a)) || input_code_pressed(keycode(b));
}

void slider_add(int32_t minval, int32_t defval, int32_t maxval, int32_t incval, slider_callback update, int32_t arg)
{
	// a machine that would need more sliders than the list holds loses the excess
	if (slider_count >= MAX_SLIDERS)
		return;
	slider_list[slider_count++] = { minval, defval, maxval, incval, update, arg };
}

// The screen sliders work on a screen's render container through its accessors.
typedef float (*container_get_func)(render_container *container);
typedef void (*container_set_func)(render_container *container, float value);

int32_t container_slider(int32_t newval, char *buffer, int32_t arg, const char *name,
                         container_get_func get, container_set_func set)
{
	render_container *container = render_container_get_screen(arg);
	if (buffer != nullptr)
	{
		set(container, float(newval) * 0.001f);
		snprintf(buffer, SLIDER_LABEL_SIZE, "Screen %d %s %.3f", arg, name, double(get(container)));
	}
	return round_down(double(get(container)) * 1000.0);
}

input_port_entry *port_entry(int32_t index)
{
	return &current_machine->ports[index];
}

const char *const state_prompts[3] = { "", "Select position to load from", "Select position to save to" };

} // namespace

int ui_shift_held() { return key_held(ITEM_ID_LSHIFT, ITEM_ID_RSHIFT); }
int ui_control_held() { return key_held(ITEM_ID_LCONTROL, ITEM_ID_RCONTROL); }
int ui_alt_held() { return key_held(ITEM_ID_LALT, ITEM_ID_RALT); }

/***************************************************************************
    SLIDER CALLBACKS
***************************************************************************/

int32_t slider_cb_volume(int32_t newval, char *buffer, int32_t arg)
{
	(void)arg;
	if (buffer != nullptr)
	{
		sound_set_attenuation(newval);
		snprintf(buffer, SLIDER_LABEL_SIZE, "%s %3ddB", uitext_get(22), sound_get_attenuation());
	}
	return sound_get_attenuation();
}

int32_t slider_cb_channel(int32_t newval, char *buffer, int32_t arg)
{
	if (buffer != nullptr)
	{
		sound_set_user_gain(arg, float(newval) * 0.001f);
		const char *name = sound_get_user_gain_name(arg);
		snprintf(buffer, SLIDER_LABEL_SIZE, "%s %s %4.2f", name != nullptr ? name : "", uitext_get(22), double(sound_get_user_gain(arg)));
	}
	return round_down(double(sound_get_user_gain(arg)) * 1000.0);
}

int32_t slider_cb_adjuster(int32_t newval, char *buffer, int32_t arg)
{
	input_port_entry *in = port_entry(arg);
	if (buffer != nullptr)
	{
		in->default_value = (in->default_value & ~0xffu) | (uint32_t(newval) & 0xff);
		snprintf(buffer, SLIDER_LABEL_SIZE, "%s %d%%", input_port_name(in), int(in->default_value & 0xff));
	}
	return int32_t(in->default_value & 0xff);
}

int32_t slider_cb_overclock(int32_t newval, char *buffer, int32_t arg)
{
	if (buffer != nullptr)
	{
		cpunum_set_clockscale(arg, double(newval) * 0.001);
		snprintf(buffer, SLIDER_LABEL_SIZE, "%s %s%d %3.0f%%", uitext_get(29), uitext_get(13), arg,
		         std::floor(cpunum_get_clockscale(arg) * 100.0 + 0.5));
	}
	return round_down(cpunum_get_clockscale(arg) * 1000.0);
}

int32_t slider_cb_refresh(int32_t newval, char *buffer, int32_t arg)
{
	(void)arg;
	const screen_config *config = &current_machine->config->screen[0];
	const screen_state *state = &current_machine->screens[0];
	double defrefresh = double(ATTOS_PER_SECOND) / double(config->defstate.refresh);
	if (buffer != nullptr)
	{
		double rate = defrefresh + double(newval) * 0.001;
		if (rate > 0.0)
			video_screen_configure(0, state->width, state->height, &state->visarea, attoseconds_t(double(ATTOS_PER_SECOND) / rate));
		snprintf(buffer, SLIDER_LABEL_SIZE, "Screen %d %s %.3f", 0, uitext_get(147),
		         double(ATTOS_PER_SECOND) / double(current_machine->screens[0].refresh));
	}
	double refresh = double(ATTOS_PER_SECOND) / double(current_machine->screens[0].refresh);
	return round_down((refresh - defrefresh) * 1000.0);
}

int32_t slider_cb_brightness(int32_t newval, char *buffer, int32_t arg)
{
	return container_slider(newval, buffer, arg, uitext_get(25), render_container_get_brightness, render_container_set_brightness);
}

int32_t slider_cb_contrast(int32_t newval, char *buffer, int32_t arg)
{
	return container_slider(newval, buffer, arg, uitext_get(26), render_container_get_contrast, render_container_set_contrast);
}

int32_t slider_cb_gamma(int32_t newval, char *buffer, int32_t arg)
{
	return container_slider(newval, buffer, arg, uitext_get(27), render_container_get_gamma, render_container_set_gamma);
}

int32_t slider_cb_xscale(int32_t newval, char *buffer, int32_t arg)
{
	return container_slider(newval, buffer, arg, "Horiz stretch", render_container_get_xscale, render_container_set_xscale);
}

int32_t slider_cb_xoffset(int32_t newval, char *buffer, int32_t arg)
{
	return container_slider(newval, buffer, arg, "Horiz position", render_container_get_xoffset, render_container_set_xoffset);
}

int32_t slider_cb_yscale(int32_t newval, char *buffer, int32_t arg)
{
	return container_slider(newval, buffer, arg, "Vert stretch", render_container_get_yscale, render_container_set_yscale);
}

int32_t slider_cb_yoffset(int32_t newval, char *buffer, int32_t arg)
{
	return container_slider(newval, buffer, arg, "Vert position", render_container_get_yoffset, render_container_set_yoffset);
}

int32_t slider_cb_flicker(int32_t newval, char *buffer, int32_t arg)
{
	(void)arg;
	if (buffer != nullptr)
	{
		vector_set_flicker(float(newval) * 0.1f);
		snprintf(buffer, SLIDER_LABEL_SIZE, "%s %1.2f", uitext_get(28), double(vector_get_flicker()));
	}
	return round_down(double(vector_get_flicker()) * 10.0);
}

int32_t slider_cb_beam(int32_t newval, char *buffer, int32_t arg)
{
	(void)arg;
	if (buffer != nullptr)
	{
		vector_set_beam(float(newval) * 0.01f);
		snprintf(buffer, SLIDER_LABEL_SIZE, "%s %1.2f", "Beam Width", double(vector_get_beam()));
	}
	return round_down(double(vector_get_beam()) * 100.0);
}

/***************************************************************************
    SLIDER LIST
***************************************************************************/

void ui_slider_init()
{
	running_machine *machine = current_machine;
	const machine_config *config = machine->config;
	slider_count = 0;
	slider_current = 0;

	slider_add(-32, 0, 0, 1, slider_cb_volume, 0);
	int inputs = sound_get_user_gain_count();
	for (int item = 0; item < inputs; item++)
	{
		int32_t defval = int32_t(double(sound_get_default_gain(item)) * 1000.0 + 0.5);
		slider_add(0, defval, 2000, 20, slider_cb_channel, item);
	}

	if (machine->ports != nullptr)
		for (input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (in->type == IPT_ADJUSTER)
				slider_add(0, int32_t(in->default_value >> 8), 100, 1, slider_cb_adjuster, int32_t(in - machine->ports));

	if (options_get_bool(get_core_options(), "cheat"))
	{
		int cpus = cpu_gettotalcpu();
		for (int cpunum = 0; cpunum < cpus; cpunum++)
			slider_add(10, 1000, 2000, 1, slider_cb_overclock, cpunum);
		if (config->screen[0].tag != nullptr && config->screen[0].defstate.refresh != 0)
			slider_add(-10000, 0, 10000, 1000, slider_cb_refresh, 0);
	}

	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
	{
		const screen_config *screen = &config->screen[scrnum];
		if (screen->tag == nullptr)
			continue;
		int32_t xscale = (screen->xscale == 0.0f) ? 1000 : round_down(double(screen->xscale) * 1000.0);
		int32_t yscale = (screen->yscale == 0.0f) ? 1000 : round_down(double(screen->yscale) * 1000.0);
		slider_add(100, 1000, 2000, 10, slider_cb_brightness, scrnum);
		slider_add(100, 1000, 2000, 50, slider_cb_contrast, scrnum);
		slider_add(100, 1000, 3000, 50, slider_cb_gamma, scrnum);
		slider_add(500, xscale, 1500, 2, slider_cb_xscale, scrnum);
		slider_add(-500, round_down(double(screen->xoffset) * 1000.0), 500, 2, slider_cb_xoffset, scrnum);
		slider_add(500, yscale, 1500, 2, slider_cb_yscale, scrnum);
		slider_add(-500, round_down(double(screen->yoffset) * 1000.0), 500, 2, slider_cb_yoffset, scrnum);
	}

	if (config->video_attributes & VIDEO_TYPE_VECTOR)
	{
		slider_add(0, 0, 1000, 10, slider_cb_flicker, 0);
		slider_add(10, 100, 1000, 10, slider_cb_beam, 0);
	}
}

int ui_slider_count() { return slider_count; }
const slider_state *ui_slider_get(int index) { return (index >= 0 && index < slider_count) ? &slider_list[index] : nullptr; }
int ui_slider_current() { return slider_current; }

/***************************************************************************
    HANDLERS
***************************************************************************/

uint32_t ui_handler_game(uint32_t state)
{
	(void)state;
	running_machine *machine = current_machine;
	int paused = machine_is_paused(machine);

	ui_draw_speed_and_popup(video_get_speed_text());
	if (options_get_bool(get_core_options(), "cheat"))
		draw_watches();
	ui_draw_popup();

	if (ui_single_step_take())
		machine_set_pause(machine, 1);

	if (ui_pressed(IPT_UI_CANCEL))
		schedule_exit(machine);

	if (ui_pressed(IPT_UI_CONFIGURE))
	{
		ui_set_handler(menu_handler, 0);
		return 0;
	}
	if (ui_pressed(IPT_UI_ON_SCREEN_DISPLAY))
	{
		ui_set_handler(ui_handler_sliders, 0);
		return 0;
	}

	if (ui_pressed(IPT_UI_RESET_MACHINE))
		schedule_hard_reset(machine);
	if (ui_pressed(IPT_UI_SOFT_RESET))
		schedule_soft_reset(machine);

	if (ui_pressed(IPT_UI_SHOW_GFX))
	{
		if (!paused)
			machine_set_pause(machine, 1);
		ui_set_handler(gfxview_handler, uint32_t(paused ? 1 : 0));
		return uint32_t(paused ? 1 : 0);
	}

	for (uint32_t slot = 1; slot <= 2; slot++)
		if (ui_pressed(slot == 2 ? IPT_UI_SAVE_STATE : IPT_UI_LOAD_STATE))
		{
			machine_set_pause(machine, 1);
			ui_set_handler(ui_handler_state_slot, slot);
			return slot;
		}

	if (ui_pressed(IPT_UI_SNAPSHOT))
		video_save_active_screen_snapshots(machine);

	if (ui_pressed(IPT_UI_PAUSE))
	{
		if (paused && ui_shift_held())
		{
			ui_single_step_set();
			machine_set_pause(machine, 0);
		}
		else
			machine_set_pause(machine, !paused);
	}

	if (ui_pressed(IPT_UI_RECORD_MOVIE))
	{
		if (!video_is_movie_active(machine, 0))
		{
			video_movie_begin_recording(machine, 0, nullptr);
			popup_message("REC START");
		}
		else
		{
			video_movie_end_recording(machine, 0);
			popup_message("REC STOP");
		}
	}

	if (ui_pressed(IPT_UI_SHOW_PROFILER))
		ui_profiler_set(!ui_profiler_is_shown());

	if (ui_pressed(IPT_UI_SHOW_FPS))
		ui_fps_set(!ui_fps_is_shown());

	if (ui_pressed(IPT_UI_TOGGLE_CROSSHAIR))
		video_crosshair_toggle();

	bool skip_changed = false;
	if (ui_pressed(IPT_UI_FRAMESKIP_INC))
	{
		int level = video_get_frameskip() + 1;
		video_set_frameskip(level > 10 ? -1 : level);
		skip_changed = true;
	}
	if (ui_pressed(IPT_UI_FRAMESKIP_DEC))
	{
		int level = video_get_frameskip() - 1;
		video_set_frameskip(level < -1 ? 10 : level);
		skip_changed = true;
	}
	if (skip_changed)
		ui_fps_show_for(2.0);

	if (ui_pressed(IPT_UI_THROTTLE))
		video_set_throttle(!video_get_throttle());

	if (input_type_pressed(IPT_UI_FAST_FORWARD, 0))
	{
		video_set_fastforward(1);
		ui_fps_show_for(0.5);
	}
	else
		video_set_fastforward(0);

	return 0;
}

uint32_t ui_handler_sliders(uint32_t state)
{
	(void)state;
	if (slider_count == 0)
		return UI_HANDLER_CANCEL;
	if (slider_current >= slider_count)
		slider_current = 0;
	const slider_state *cur = &slider_list[slider_current];

	int32_t increment = 0;
	if (ui_pressed_repeat(IPT_UI_LEFT, 6))
		increment = -cur->incval;
	if (ui_pressed_repeat(IPT_UI_RIGHT, 6))
		increment = cur->incval;
	if (increment != 0)
	{
		int sign = increment < 0 ? -1 : 1;
		if (ui_alt_held())
			increment = sign;
		if (ui_shift_held())
			increment = (increment >= -10 && increment <= 10) ? sign : increment / 10;
		if (ui_control_held())
			increment *= 10;
	}

	int32_t newval = cur->update(0, nullptr, cur->arg) + increment;
	if (ui_pressed(IPT_UI_SELECT))
		newval = cur->defval;
	if (newval < cur->minval)
		newval = cur->minval;
	if (newval > cur->maxval)
		newval = cur->maxval;
	char label[SLIDER_LABEL_SIZE];
	label[0] = 0;
	cur->update(newval, label, cur->arg);

	// box, bar and label
	render_container *ui_container = render_container_ui();
	const uint32_t flags = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
	float margin = ui_char_width(' ');
	float lineheight = ui_line_height();
	float width = 1.0f - 2.0f * margin;
	float bottom = 1.0f - lineheight;
	float textheight;
	ui_text_layout(label, 0.0f, 0.0f, width - 0.02f, JUSTIFY_CENTER, WRAP_WORD, DRAW_NONE, 0, 0, nullptr, &textheight);
	ui_box_outlined(margin, bottom - textheight - lineheight - 0.02f, margin + width, bottom, UI_BOX_COLOR);

	float left = 2.0f * margin;
	float barwidth = 1.0f - 4.0f * margin;
	float band_top = bottom - 0.01f - textheight - 0.75f * lineheight;
	float band_bottom = band_top + 0.75f * lineheight;
	float bar_top = band_top + 0.125f * 0.75f * lineheight;
	float bar_bottom = band_top + 0.875f * 0.75f * lineheight;
	float range = float(cur->maxval - cur->minval);
	if (range <= 0.0f)
		range = 1.0f;
	float fill_x = left + barwidth * float(newval - cur->minval) / range;
	float default_x = left + barwidth * float(cur->defval - cur->minval) / range;
	render_container_add_quad(ui_container, left, bar_top, fill_x, bar_bottom, UI_TEXT_COLOR, nullptr, flags);
	render_container_add_line(ui_container, left, bar_top, left + barwidth, bar_top, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);
	render_container_add_line(ui_container, left, bar_bottom, left + barwidth, bar_bottom, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);
	render_container_add_line(ui_container, default_x, band_top, default_x, bar_top, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);
	render_container_add_line(ui_container, default_x, bar_bottom, default_x, band_bottom, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);

	ui_text_layout(label, margin + 0.01f, bottom - 0.01f - textheight, width - 0.02f, JUSTIFY_CENTER, WRAP_WORD, DRAW_NORMAL,
	               UI_TEXT_COLOR, UI_BACKING_COLOR, nullptr, nullptr);

	if (ui_pressed_repeat(IPT_UI_DOWN, 6))
		slider_current = (slider_current + 1) % slider_count;
	if (ui_pressed_repeat(IPT_UI_UP, 6))
		slider_current = (slider_current + slider_count - 1) % slider_count;

	if (ui_pressed(IPT_UI_ON_SCREEN_DISPLAY) || ui_pressed(IPT_UI_CANCEL))
		return UI_HANDLER_CANCEL;
	if (ui_pressed(IPT_UI_CONFIGURE))
		ui_set_handler(menu_handler, 0);
	return 0;
}

uint32_t ui_handler_state_slot(uint32_t state)
{
	running_machine *machine = current_machine;
	bool save = (state == 2);
	ui_text_box(state_prompts[save ? 2 : 1], JUSTIFY_LEFT, 0.5f, 0.5f, UI_BOX_COLOR);

	if (ui_pressed(IPT_UI_CANCEL))
	{
		popup_message(save ? "Save cancelled" : "Load cancelled");
		machine_set_pause(machine, 0);
		return UI_HANDLER_CANCEL;
	}

	// of several keys the last letter wins; digits only when no letter is pressed
	char position = 0;
	for (int id = int(ITEM_ID_A); id <= int(ITEM_ID_Z); id++)
		if (input_code_pressed_once(keycode(input_item_id(id))))
			position = char('a' + (id - ITEM_ID_A));
	if (position == 0)
		for (int id = int(ITEM_ID_0); id <= int(ITEM_ID_9); id++)
			if (input_code_pressed_once(keycode(input_item_id(id))))
				position = char('0' + (id - ITEM_ID_0));
	if (position == 0)
		for (int id = int(ITEM_ID_0_PAD); id <= int(ITEM_ID_9_PAD); id++)
			if (input_code_pressed_once(keycode(input_item_id(id))))
				position = char('0' + (id - ITEM_ID_0_PAD));
	if (position == 0)
		return state;

	char name[2] = { position, 0 };
	if (save)
	{
		popup_message("Save to position %c", position);
		schedule_save(machine, name);
	}
	else
	{
		popup_message("Load from position %c", position);
		schedule_load(machine, name);
	}
	machine_set_pause(machine, 0);
	return UI_HANDLER_CANCEL;
}
