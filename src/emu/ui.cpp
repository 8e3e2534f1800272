// User interface core: module state, the handler mechanism, text layout and boxes,
// pop-ups, the start-up status text, the message handlers and the frame update.
#include "ui.h"
#include "uiintern.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "input.h"
#include "inptport.h"
#include "options.h"
#include "osdcore.h"
#include "render.h"
#include "rendfont.h"
#include "unicode.h"
#include "uitext.h"
#include "video.h"

namespace {

struct ui_state
{
	running_machine *machine;   // the run the interface was set up for
	render_font *font;
	ui_handler_func handler;
	uint32_t handler_state;
	char message[UI_MESSAGE_SIZE];
	uint32_t message_color;
	osd_ticks_t popup_end;
	osd_ticks_t fps_end;
	osd_ticks_t last_startup_text;
	int fps_permanent;
	int profiler_on;
	int single_step;
	int notice_wanted;
	int notice_counter;
};

ui_state ui;

// Each UI key's answer in the current frame.
struct key_memory
{
	uint32_t frame;
	uint8_t pressed;
};
uint32_t ui_frame_number = 1;
key_memory pressed_memory[IPT_COUNT];
key_memory repeat_memory[IPT_COUNT];

void ui_teardown(running_machine *machine)
{
	(void)machine;
	if (ui.font != nullptr)
		render_font_release(ui.font);
	ui.font = nullptr;
	ui.machine = nullptr;
}

// Height in pixels of the UI target, or a common window height without one.
int32_t ui_target_height()
{
	render_target *target = render_ui_target_get();
	int32_t width = 640, height = 480;
	if (target != nullptr)
		render_target_get_bounds(target, &width, &height, nullptr);
	return height > 0 ? height : 480;
}

osd_ticks_t ticks_after(double seconds)
{
	return osd_get_ticks() + osd_ticks_t(seconds * double(osd_get_ticks_per_second()));
}

// Whether a deadline in host ticks is still ahead.
bool still_ahead(osd_ticks_t end)
{
	return end != 0 && osd_get_ticks() < end;
}

// A pop-up for the given seconds, or for a time by its length when seconds is negative.
void popup_common(int seconds, const char *format, va_list args)
{
	vsnprintf(ui.message, sizeof(ui.message), format, args);
	ui.message_color = UI_BOX_COLOR;
	if (seconds < 0)
		seconds = int(strlen(ui.message) / 40 + 2);
	ui.popup_end = ticks_after(double(seconds));
}

bool is_break_char(uint32_t ch)
{
	return ch == '-' || (ch >= 0x3040 && ch <= 0x9fff) || (ch >= 0xac00 && ch <= 0xd7af) || (ch >= 0xf900 && ch <= 0xfaff);
}

// One character at the text: its code and length, or 0 at the end or at a bad sequence.
int next_char(const char *s, const char *end, uint32_t *ch)
{
	if (s >= end)
		return 0;
	unicode_char uc;
	int len = utf8_decode_char(&uc, s, size_t(end - s));
	if (len <= 0)
		return 0;
	*ch = uc;
	return len;
}

} // namespace

/***************************************************************************
    SET-UP AND STATE
***************************************************************************/

int ui_setup(running_machine *machine)
{
	add_exit_callback(machine, ui_teardown);
	memset(&ui, 0, sizeof(ui));
	ui.machine = machine;
	uitext_init(nullptr);
	ui.font = render_font_load("ui.bdf");
	ui.message_color = UI_BOX_COLOR;
	menu_setup(machine);
	gfxview_init(machine);
	ui.handler = ui_handler_text_only;
	ui.handler_state = 0;
	render_set_rescale_gate(ui_rescale_gate);
	return 0;
}

render_font *ui_font_get() { return ui.font; }
ui_handler_func ui_current_handler() { return ui.handler; }
const char *ui_message_text() { return ui.message; }
uint32_t ui_message_color() { return ui.message_color; }

void ui_set_handler(ui_handler_func handler, uint32_t state)
{
	ui.handler = handler;
	ui.handler_state = state;
}

uint32_t ui_handler_to_menu(uint32_t value)
{
	ui_set_handler(menu_handler, 0);
	return value;
}

int ui_menu_is_shown() { return ui.handler == menu_handler; }
int ui_sliders_are_shown() { return ui.handler == ui_handler_sliders; }

void ui_fps_show_for(double seconds)
{
	if (!ui.fps_permanent)
		ui.fps_end = ticks_after(seconds);
}

void ui_fps_set(int on)
{
	ui.fps_permanent = on != 0;
	if (!on)
		ui.fps_end = 0;
}

int ui_fps_is_shown() { return ui.fps_permanent || still_ahead(ui.fps_end); }
void ui_profiler_set(int on) { ui.profiler_on = on != 0; }
int ui_profiler_is_shown() { return ui.profiler_on; }
int ui_popup_is_shown() { return still_ahead(ui.popup_end); }

// What the in-game handler shares with this module.
int ui_single_step_take()
{
	int was = ui.single_step;
	ui.single_step = 0;
	return was;
}
void ui_single_step_set() { ui.single_step = 1; }
int ui_fps_permanent() { return ui.fps_permanent; }

// The speed text and the pop-up, as the in-game handler shows them each frame.
void ui_draw_speed_and_popup(const char *speedtext)
{
	if (ui.fps_permanent || still_ahead(ui.fps_end))
		ui_text_layout(speedtext, 0.0f, 0.0f, 1.0f, JUSTIFY_RIGHT, WRAP_WORD, DRAW_OPAQUE, UI_TEXT_COLOR, UI_BACKING_COLOR, nullptr, nullptr);
	else
		ui.fps_end = 0;
	// no profiler is built in: its text would be empty, so nothing shows for it
}

void ui_draw_popup()
{
	if (still_ahead(ui.popup_end))
		ui_text_box(ui.message, JUSTIFY_CENTER, 0.5f, 0.9f, ui.message_color);
	else
		ui.popup_end = 0;
}

// Writes a text into the message buffer with a background colour.
void ui_set_message(const char *text, uint32_t color)
{
	snprintf(ui.message, sizeof(ui.message), "%s", text);
	ui.message_color = color;
}

void ui_set_message_color(uint32_t color) { ui.message_color = color; }
char *ui_message_buffer() { return ui.message; }

int ui_pressed(uint32_t type)
{
	if (type >= IPT_COUNT)
		return 0;
	key_memory &memory = pressed_memory[type];
	if (memory.frame != ui_frame_number)
	{
		memory.frame = ui_frame_number;
		memory.pressed = uint8_t(ui_input_pressed(type));
	}
	return memory.pressed;
}

void ui_pressed_consume(uint32_t type)
{
	if (type >= IPT_COUNT)
		return;
	ui_pressed(type);
	pressed_memory[type].pressed = 0;
}

int ui_pressed_repeat(uint32_t type, int speed)
{
	if (type >= IPT_COUNT)
		return 0;
	key_memory &memory = repeat_memory[type];
	if (memory.frame != ui_frame_number)
	{
		memory.frame = ui_frame_number;
		memory.pressed = uint8_t(ui_input_pressed_repeat(type, speed));
	}
	return memory.pressed;
}

/***************************************************************************
    TEXT AND BOXES
***************************************************************************/

float ui_line_height()
{
	int32_t raw = render_font_height(ui.font);
	float target_height = float(ui_target_height());
	float one = float(raw) / target_height;
	float scale = 0.04f / one;

	if (raw >= 24)
		scale = std::trunc(target_height * one * scale) / (target_height * one);
	else if (scale > 1.0f)
		scale = std::floor(scale);
	else if (one < 1.0f / 15.0f || raw < 12)
		scale = 1.0f;
	return scale * one;
}

float ui_char_width(uint32_t ch)
{
	return render_font_char_width(ui.font, ui_line_height(), render_ui_aspect(), ch);
}

float ui_string_width(const char *s)
{
	return render_font_utf8_width(ui.font, ui_line_height(), render_ui_aspect(), s);
}

void ui_box_outlined(float x0, float y0, float x1, float y1, uint32_t backcolor)
{
	render_container *ui_container = render_container_ui();
	const uint32_t flags = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
	render_container_add_quad(ui_container, x0, y0, x1, y1, backcolor, nullptr, flags);
	render_container_add_line(ui_container, x0 + 0.001f, y0 + 0.001f, x1 - 0.001f, y0 + 0.001f, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);
	render_container_add_line(ui_container, x1 - 0.001f, y0 + 0.001f, x1 - 0.001f, y1 - 0.001f, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);
	render_container_add_line(ui_container, x1 - 0.001f, y1 - 0.001f, x0 + 0.001f, y1 - 0.001f, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);
	render_container_add_line(ui_container, x0 + 0.001f, y1 - 0.001f, x0 + 0.001f, y0 + 0.001f, UI_LINE_WIDTH, UI_TEXT_COLOR, flags);
}

void ui_text_layout(const char *origs, float x, float y, float wrapwidth, int justify, int wrap, int draw,
                    uint32_t fgcolor, uint32_t bgcolor, float *totalwidth, float *totalheight)
{
	if (wrap == WRAP_NEVER)
		wrapwidth = 1000000.0f;
	else if (wrapwidth <= 0.0f)
	{
		if (totalwidth != nullptr)
			*totalwidth = 0.0f;
		if (totalheight != nullptr)
			*totalheight = 0.0f;
		return;
	}

	render_container *ui_container = render_container_ui();
	const float lineheight = ui_line_height();
	const float aspect = render_ui_aspect();
	const float dotwidth = render_font_char_width(ui.font, lineheight, aspect, '.');
	const char *s = origs;
	const char *end = origs + strlen(origs);
	float cury = y;
	float maxwidth = 0.0f;
	bool bad_sequence = false;

	while (s < end && !bad_sequence)
	{
		int line_justify = justify;
		if (*s == '\t')
		{
			s++;
			line_justify = JUSTIFY_CENTER;
		}
		const char *linestart = s;
		const char *lastbreak = nullptr;
		float lastbreak_width = 0.0f;
		float curwidth = 0.0f;

		// take characters up to the one that makes the line too wide
		while (curwidth <= wrapwidth)
		{
			uint32_t ch;
			int len = next_char(s, end, &ch);
			if (len == 0)
			{
				bad_sequence = s < end;
				break;
			}
			if (ch == '\n')
				break;
			if (ch == ' ')
			{
				lastbreak = s;
				lastbreak_width = curwidth;
			}
			curwidth += render_font_char_width(ui.font, lineheight, aspect, ch);
			s += len;
			if (ch != ' ' && is_break_char(ch) && curwidth <= wrapwidth)
			{
				lastbreak = s;
				lastbreak_width = curwidth;
			}
		}

		bool truncated = false;
		if (curwidth > wrapwidth)
		{
			bad_sequence = false;
			if (wrap == WRAP_WORD)
			{
				if (lastbreak != nullptr && lastbreak > linestart)
				{
					s = lastbreak;
					curwidth = lastbreak_width;
				}
				else
				{
					// drop the character that overflowed, but keep at least one per line
					const char *prev = utf8_previous_char(s);
					if (prev > linestart)
					{
						uint32_t ch = 0;
						next_char(prev, end, &ch);
						curwidth -= render_font_char_width(ui.font, lineheight, aspect, ch);
						s = prev;
					}
				}
			}
			else if (wrap == WRAP_TRUNCATE)
			{
				truncated = true;
				curwidth += 3.0f * dotwidth;
				while (s > linestart && curwidth > wrapwidth)
				{
					s = utf8_previous_char(s);
					uint32_t ch = 0;
					next_char(s, end, &ch);
					curwidth -= render_font_char_width(ui.font, lineheight, aspect, ch);
				}
			}
		}
		(void)truncated;

		float linex = x;
		if (line_justify == JUSTIFY_CENTER)
			linex = x + (wrapwidth - curwidth) * 0.5f;
		else if (line_justify == JUSTIFY_RIGHT)
			linex = x + (wrapwidth - curwidth);
		if (curwidth > maxwidth)
			maxwidth = curwidth;

		if (draw == DRAW_OPAQUE)
			render_container_add_quad(ui_container, linex, cury, linex + curwidth, cury + lineheight, bgcolor, nullptr,
			                          PRIMFLAG_BLENDMODE(BLEND_ALPHA));

		const char *p = linestart;
		float curx = linex;
		while (p < s)
		{
			uint32_t ch = 0;
			int len = next_char(p, end, &ch);
			if (len == 0)
				break;
			if (draw != DRAW_NONE)
				render_container_add_char(ui_container, curx, cury, lineheight, aspect, fgcolor, ui.font, uint16_t(ch));
			curx += render_font_char_width(ui.font, lineheight, aspect, ch);
			p += len;
		}

		if (wrap == WRAP_TRUNCATE && s < end && draw != DRAW_NONE)
			for (int dot = 0; dot < 3; dot++)
			{
				render_container_add_char(ui_container, curx, cury, lineheight, aspect, fgcolor, ui.font, '.');
				curx += dotwidth;
			}

		if (wrap != WRAP_WORD)
			break;

		cury += lineheight;
		uint32_t ch = 0;
		int len = next_char(s, end, &ch);
		if (len > 0 && ch == '\n')
			s += len;
		else
			while ((len = next_char(s, end, &ch)) > 0 && ch < 0x80 && isspace(int(ch)))
				s += len;
	}

	if (totalwidth != nullptr)
		*totalwidth = maxwidth;
	if (totalheight != nullptr)
		*totalheight = cury - y;
}

void ui_text_plain(const char *text, float x, float y)
{
	ui_text_layout(text, x, y, 1.0f - x, JUSTIFY_LEFT, WRAP_WORD, DRAW_OPAQUE, UI_TEXT_COLOR, UI_BACKING_COLOR, nullptr, nullptr);
}

void ui_text_box(const char *text, int justify, float xpos, float ypos, uint32_t backcolor)
{
	float width, height;
	ui_text_layout(text, 0.0f, 0.0f, 1.0f - 2.0f * UI_BOX_BORDER, justify, WRAP_WORD, DRAW_NONE, 0, 0, &width, &height);
	const float lineheight = ui_line_height();
	if (height > 1.0f - 2.0f * UI_BOX_BORDER)
		height = std::floor((1.0f - 2.0f * UI_BOX_BORDER) / lineheight) * lineheight;

	float left = xpos - width * 0.5f;
	float top = ypos - height * 0.5f;
	if (left < UI_BOX_BORDER)
		left = UI_BOX_BORDER;
	if (left + width + UI_BOX_BORDER > 1.0f)
		left = 1.0f - UI_BOX_BORDER - width;
	if (top < UI_BOX_BORDER)
		top = UI_BOX_BORDER;
	if (top + height + UI_BOX_BORDER > 1.0f)
		top = 1.0f - UI_BOX_BORDER - height;

	ui_box_outlined(left - UI_BOX_BORDER, top - UI_BOX_BORDER, left + width + UI_BOX_BORDER, top + height + UI_BOX_BORDER, backcolor);
	ui_text_layout(text, left, top, width, justify, WRAP_WORD, DRAW_NORMAL, UI_TEXT_COLOR, 0, nullptr, nullptr);
}

/***************************************************************************
    POP-UPS AND THE START-UP TEXT
***************************************************************************/

void ui_popup_auto(const char *format, ...)
{
	va_list args;
	va_start(args, format);
	popup_common(-1, format, args);
	va_end(args);
}

void ui_popup_timed(int seconds, const char *format, ...)
{
	va_list args;
	va_start(args, format);
	popup_common(seconds, format, args);
	va_end(args);
}

int ui_can_show()
{
	return current_machine != nullptr && current_machine->video_private != nullptr && render_target_by_index(0) != nullptr;
}

void ui_show_startup_text(const char *text, int force)
{
	snprintf(ui.message, sizeof(ui.message), "%s", text);
	ui.message_color = UI_BOX_COLOR;
	// before the video starts, or without a window, a redraw would show nothing
	if (!ui_can_show())
		return;
	osd_ticks_t now = osd_get_ticks();
	if (force || now - ui.last_startup_text > osd_get_ticks_per_second() / 4)
	{
		ui.last_startup_text = now;
		video_frame_update(0);
	}
}

/***************************************************************************
    MESSAGE HANDLERS
***************************************************************************/

static void draw_message_box()
{
	ui_text_box(ui.message, JUSTIFY_LEFT, 0.5f, 0.5f, ui.message_color);
}

uint32_t ui_handler_text_only(uint32_t state)
{
	(void)state;
	draw_message_box();
	return 0;
}

uint32_t ui_handler_any_key(uint32_t state)
{
	draw_message_box();
	if (ui_pressed(IPT_UI_CANCEL))
	{
		schedule_exit(current_machine);
		return UI_HANDLER_CANCEL;
	}
	if (input_code_poll_switches(0) != INPUT_CODE_INVALID)
		return UI_HANDLER_CANCEL;
	return state;
}

uint32_t ui_handler_confirm(uint32_t state)
{
	draw_message_box();
	if (state == 0 && (input_code_pressed_once(KEYCODE_O) || ui_pressed(IPT_UI_LEFT)))
		return 1;
	if (state == 1 && (input_code_pressed_once(KEYCODE_K) || ui_pressed(IPT_UI_RIGHT)))
		return UI_HANDLER_CANCEL;
	if (ui_pressed(IPT_UI_CANCEL))
	{
		schedule_exit(current_machine);
		return UI_HANDLER_CANCEL;
	}
	return state;
}

/***************************************************************************
    FRAME UPDATE AND THE RESCALE GATE
***************************************************************************/

void ui_frame_update()
{
	running_machine *machine = current_machine;
	// a machine built without the interface (as some tests build them) draws none
	if (machine == nullptr || ui.machine != machine)
		return;
	render_container *ui_container = render_container_ui();
	render_container_empty(ui_container);
	ui_frame_number++;

	machine_phase phase = machine_get_phase(machine);
	if ((phase == MACHINE_PHASE_RESET || phase == MACHINE_PHASE_RUNNING) && (machine_is_paused(machine) || ui.single_step))
	{
		int alpha = int((1.0f - options_get_float(get_core_options(), "pause_brightness")) * 255.0f);
		if (menu_is_game_select_forced() || alpha > 255)
			alpha = 255;
		if (alpha >= 0)
			render_container_add_quad(ui_container, 0.0f, 0.0f, 1.0f, 1.0f, uint32_t(alpha) << 24, nullptr, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
	}

	if (ui.handler != nullptr)
	{
		ui.handler_state = ui.handler(ui.handler_state);
		if (ui.handler_state == UI_HANDLER_CANCEL)
			ui_set_handler(ui_handler_game, 0);
	}

	if (ui.notice_wanted)
	{
		ui.notice_wanted = 0;
		if (ui.notice_counter == 0)
			ui.notice_counter = 2;
		ui_text_box("Updating Artwork...", JUSTIFY_CENTER, 0.5f, 0.5f, ui.message_color);
	}
	else if (ui.notice_counter != 0)
		ui.notice_counter--;
}

int ui_rescale_gate(running_machine *machine, int width, int height)
{
	(void)machine;
	if (width < 500 || height < 500)
		return 1;
	if (ui.notice_counter == 0)
		ui.notice_wanted = 1;
	return ui.notice_counter == 1;
}
