// On-screen user interface: its state and handlers, text layout and boxes in UI
// coordinates (0 to 1 across the UI target), pop-ups, the in-game keys and sliders,
// the start-up screens, the menus and the graphics viewer.
#pragma once

#include <cstdint>

#include "kivo.h"

struct render_font;
struct game_driver;

/***************************************************************************
    CONSTANTS
***************************************************************************/

constexpr uint32_t UI_BOX_COLOR = 0xe0101030;      // dark blue box background
constexpr uint32_t UI_WARNING_COLOR = 0xf0601010;  // dark red box background
constexpr uint32_t UI_TEXT_COLOR = 0xffffffff;
constexpr uint32_t UI_BACKING_COLOR = 0xff000000;
constexpr float UI_BOX_BORDER = 0.01f;
constexpr float UI_LINE_WIDTH = 0.002f;

constexpr int UI_MESSAGE_SIZE = 4096;

enum { JUSTIFY_LEFT = 0, JUSTIFY_CENTER = 1, JUSTIFY_RIGHT = 2 };
enum { WRAP_NEVER = 0, WRAP_TRUNCATE = 1, WRAP_WORD = 2 };
enum { DRAW_NONE = 0, DRAW_NORMAL = 1, DRAW_OPAQUE = 2 };

// A UI handler takes its state and returns the new one; -1 returns to the game.
typedef uint32_t (*ui_handler_func)(uint32_t state);
constexpr uint32_t UI_HANDLER_CANCEL = 0xffffffff;

/***************************************************************************
    UI CORE
***************************************************************************/

// Set-up of every run (registers its own teardown) and the frame update.
int ui_setup(running_machine *machine);
void ui_frame_update();

render_font *ui_font_get();
float ui_line_height();
float ui_char_width(uint32_t ch);
float ui_string_width(const char *s);

void ui_box_outlined(float x0, float y0, float x1, float y1, uint32_t backcolor);
void ui_text_layout(const char *origs, float x, float y, float wrapwidth, int justify, int wrap, int draw,
                    uint32_t fgcolor, uint32_t bgcolor, float *totalwidth, float *totalheight);
void ui_text_plain(const char *text, float x, float y);
void ui_text_box(const char *text, int justify, float xpos, float ypos, uint32_t backcolor);

void ui_popup_auto(const char *format, ...) KIVO_PRINTF(1, 2);
void ui_popup_timed(int seconds, const char *format, ...) KIVO_PRINTF(2, 3);
void ui_show_startup_text(const char *text, int force);

void ui_fps_show_for(double seconds);
void ui_fps_set(int on);
int ui_fps_is_shown();
void ui_profiler_set(int on);
int ui_profiler_is_shown();

int ui_menu_is_shown();
int ui_sliders_are_shown();
uint32_t ui_handler_to_menu(uint32_t value);
int ui_rescale_gate(running_machine *machine, int width, int height);

// The current handler and its state (the tests and the start-up screens look).
ui_handler_func ui_current_handler();
void ui_set_handler(ui_handler_func handler, uint32_t state);
// The message text shared by pop-ups, start-up texts and start-up screens.
const char *ui_message_text();
uint32_t ui_message_color();
// Whether a pop-up is still to be shown.
int ui_popup_is_shown();

uint32_t ui_handler_text_only(uint32_t state);
uint32_t ui_handler_any_key(uint32_t state);
uint32_t ui_handler_confirm(uint32_t state);

/***************************************************************************
    IN-GAME KEYS, SLIDERS AND THE SAVE/LOAD PROMPT
***************************************************************************/

typedef int32_t (*slider_callback)(int32_t newval, char *buffer, int32_t arg);

struct slider_state
{
	int32_t minval, defval, maxval, incval;
	slider_callback update;
	int32_t arg;
};

constexpr int MAX_SLIDERS = 100;

uint32_t ui_handler_game(uint32_t state);
uint32_t ui_handler_sliders(uint32_t state);
uint32_t ui_handler_state_slot(uint32_t state);

// Rebuilds the slider list of the running machine; the current slider goes back to 0.
void ui_slider_init();
int ui_slider_count();
const slider_state *ui_slider_get(int index);
int ui_slider_current();

int32_t slider_cb_volume(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_channel(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_adjuster(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_overclock(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_refresh(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_brightness(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_contrast(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_gamma(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_xscale(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_xoffset(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_yscale(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_yoffset(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_flicker(int32_t newval, char *buffer, int32_t arg);
int32_t slider_cb_beam(int32_t newval, char *buffer, int32_t arg);

/***************************************************************************
    START-UP SCREENS AND GAME INFORMATION
***************************************************************************/

int ui_run_startup_screens(int first_time, int show_notice);
// Writes the game information into a buffer of the given size; the length written.
int ui_game_info_text(char *buffer, int size);
// The warnings screen's text into a buffer of the given size; the length written.
int ui_warnings_text(char *buffer, int size);

/***************************************************************************
    MENUS
***************************************************************************/

typedef uint32_t (*menu_page_func)(uint32_t state);

constexpr int MENU_STACK_DEPTH = 8;   // entry 0 and seven pages
constexpr int MAX_MENU_ITEMS = 512;

constexpr uint32_t MENU_FLAG_LEFT_ARROW = 1;
constexpr uint32_t MENU_FLAG_RIGHT_ARROW = 2;
constexpr uint32_t MENU_FLAG_INVERT = 4;

struct menu_item
{
	const char *text;
	const char *subtext;
	uint32_t flags;
	const void *ref;
};

struct menu_extra;
typedef void (*menu_extra_draw_func)(const menu_extra *extra, float x0, float y0, float x1, float y1);

struct menu_extra
{
	float top, bottom;
	menu_extra_draw_func draw;
	const void *ref;
};

void menu_setup(running_machine *machine);
uint32_t menu_handler(uint32_t state);
int menu_is_game_select_forced();
void menu_force_game_select();
uint32_t menu_exit_program(uint32_t state);
void menu_stack_push(menu_page_func page, uint32_t state);
uint32_t menu_stack_pop();
void menu_stack_clear();
int menu_stack_depth();
menu_page_func menu_stack_top();

int menu_draw(const menu_item *items, int count, int selected, const menu_extra *extra);
int menu_navigate(int *selected, int count, int visible);
void menu_draw_text_page(const char *text);
const char *menu_string_printf(const char *format, ...) KIVO_PRINTF(1, 2);
void menu_string_reset();

uint32_t menu_page_main(uint32_t state);
uint32_t menu_page_game_info(uint32_t state);
uint32_t menu_page_bookkeeping(uint32_t state);
uint32_t menu_page_memory_card(uint32_t state);
uint32_t menu_page_video(uint32_t state);
uint32_t menu_page_cheat(uint32_t state);
uint32_t menu_page_input_groups(uint32_t state);
uint32_t menu_page_input(uint32_t state);
uint32_t menu_page_switches(uint32_t state);
uint32_t menu_page_analog(uint32_t state);
uint32_t menu_page_select_game(uint32_t state);

// The bookkeeping page's text for an uptime in seconds; the length written.
int menu_bookkeeping_text(char *buffer, int size, int64_t seconds);

// Game selection: the offered games (built on first use, null-terminated) and the
// typed text.
const game_driver *const *menu_select_game_list();
const char *menu_select_game_typed();
void menu_select_game_free();

/***************************************************************************
    GRAPHICS VIEWER
***************************************************************************/

void gfxview_init(running_machine *machine);
uint32_t gfxview_handler(uint32_t state);
