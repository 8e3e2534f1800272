// Menu engine: the stack of menu pages run by the menu handler, drawing and navigation
// shared by every page, text pages, the main menu and the simple pages (game
// information, bookkeeping, memory card, video options, the entry into the cheat menus).
#include "ui.h"
#include "uiintern.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "bitmap.h"
#include "cheat.h"
#include "inptport.h"
#include "machine/generic.h"
#include "options.h"
#include "render.h"
#include "timer.h"
#include "uitext.h"

namespace {

struct menu_stack_entry
{
	menu_page_func page;
	uint32_t state;
};

menu_stack_entry menu_stack[MENU_STACK_DEPTH];
int menu_depth;

constexpr int MENU_STRING_POOL_SIZE = 65536;
char menu_string_pool[MENU_STRING_POOL_SIZE];
int menu_string_used;

bitmap *hilight_bitmap;
render_texture *hilight_texture;
render_texture *arrow_texture;

constexpr uint32_t MENU_SELECTED_COLOR = 0xffffff00;
constexpr uint32_t MENU_SELECTED_BACK = 0xe0808000;
constexpr uint32_t MENU_NORMAL_BACK = 0xe0808080;
constexpr uint32_t HILIGHT_FLAGS = PRIMFLAG_BLENDMODE(BLEND_ALPHA) | PRIMFLAG_BACKGROUND;
constexpr uint32_t ARROW_FLAGS = PRIMFLAG_BLENDMODE(BLEND_ALPHA);

void menu_teardown(running_machine *machine)
{
	(void)machine;
	render_texture_free(hilight_texture);
	hilight_texture = nullptr;
	if (hilight_bitmap != nullptr)
		bitmap_free(hilight_bitmap);
	hilight_bitmap = nullptr;
	render_texture_free(arrow_texture);
	arrow_texture = nullptr;
	menu_select_game_free();
}

// Upward triangle, anti-aliased, white.
void menu_arrow_texture_fill(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param)
{
	(void)source;
	(void)sbounds;
	(void)param;
	int32_t width = dest->width, height = dest->height;
	int32_t half = width / 2;
	for (int32_t y = 0; y < height; y++)
	{
		uint32_t *row = static_cast<uint32_t *>(dest->base) + intptr_t(y) * dest->rowpixels;
		for (int32_t x = 0; x < width; x++)
			row[x] = 0;

		int32_t span = ((height / 2 + y * (half - 1)) * 510) / height;
		if (height < 12)
		{
			int32_t pixels = (span + 254) / 255;
			if ((pixels & 1) == 0)
				pixels++;
			span = pixels * 255;
		}
		int32_t centre = (span < 255) ? span : 255;
		if (half < width)
			row[half] = (uint32_t(centre) << 24) | 0xffffff;
		int32_t remaining = span - centre;
		for (int32_t offset = 1; remaining > 0 && offset <= half; offset++)
		{
			int32_t alpha = ((remaining < 510) ? remaining : 510) / 2;
			uint32_t pixel = (uint32_t(alpha) << 24) | 0xffffff;
			if (half - offset >= 0)
				row[half - offset] = pixel;
			if (half + offset < width)
				row[half + offset] = pixel;
			remaining -= (remaining < 510) ? remaining : 510;
		}
	}
}

void add_arrow(float x0, float y0, float x1, float y1, uint32_t color, int orientation)
{
	render_container_add_quad(render_container_ui(), x0, y0, x1, y1, color, arrow_texture, ARROW_FLAGS | PRIMFLAG_TEXORIENT(uint32_t(orientation)));
}

void add_hilight(float x0, float y0, float x1, float y1)
{
	render_container_add_quad(render_container_ui(), x0, y0, x1, y1, MENU_SELECTED_BACK, hilight_texture, HILIGHT_FLAGS);
}

// The page the menus are built of: items in a fixed array that cannot overflow.
struct menu_list
{
	menu_item items[MAX_MENU_ITEMS];
	int count;

	void clear() { count = 0; }
	void add(const char *text, const char *subtext = nullptr, uint32_t flags = 0, const void *ref = nullptr)
	{
		if (count < MAX_MENU_ITEMS)
			items[count++] = { text, subtext, flags, ref };
	}
};

menu_list page_items;

// A page that only offers its items and goes back with the last one.
uint32_t run_text_page(const char *text, uint32_t state)
{
	menu_draw_text_page(text);
	int selected = int(state);
	if (menu_navigate(&selected, 1, 1))
		return uint32_t(selected);
	return 0;
}

} // namespace

/***************************************************************************
    SET-UP AND THE STACK
***************************************************************************/

void menu_setup(running_machine *machine)
{
	menu_stack_clear();
	menu_select_game_free();

	hilight_bitmap = bitmap_alloc(256, 1, BITMAP_FORMAT_ARGB32);
	if (hilight_bitmap == nullptr)
		fatalerror("Failed to allocate the menu highlight bitmap");
	uint32_t *row = static_cast<uint32_t *>(hilight_bitmap->base);
	for (int x = 0; x < 256; x++)
	{
		int alpha = 255;
		if (x < 25)
			alpha = 255 * x / 25;
		else if (x > 231)
			alpha = 255 * (255 - x) / 25;
		row[x] = (uint32_t(alpha) << 24) | 0xffffff;
	}
	hilight_texture = render_texture_alloc(nullptr, nullptr);
	render_texture_set_bitmap(hilight_texture, hilight_bitmap, nullptr, 0, TEX_ARGB32);
	arrow_texture = render_texture_alloc(menu_arrow_texture_fill, nullptr);

	add_exit_callback(machine, menu_teardown);
}

void menu_stack_clear()
{
	menu_depth = 0;
	menu_stack[0] = { nullptr, 0 };
}

void menu_stack_push(menu_page_func page, uint32_t state)
{
	// the pages never nest deeper than the stack; a push beyond it is dropped
	if (menu_depth >= MENU_STACK_DEPTH - 1)
		return;
	menu_stack[++menu_depth] = { page, state };
}

uint32_t menu_stack_pop()
{
	if (menu_depth > 0)
		menu_depth--;
	return menu_stack[menu_depth].state;
}

void menu_stack_set_state(uint32_t state) { menu_stack[menu_depth].state = state; }
int menu_stack_depth() { return menu_depth; }
menu_page_func menu_stack_top() { return menu_stack[menu_depth].page; }

uint32_t menu_handler(uint32_t state)
{
	(void)state;
	// an entry left by "Return to Game" is not built upon: the menus start afresh
	if (menu_stack[menu_depth].page == nullptr)
	{
		menu_stack_clear();
		menu_stack_push(menu_page_main, 0);
	}

	menu_page_func page = menu_stack[menu_depth].page;
	uint32_t result = page(menu_stack[menu_depth].state);
	menu_stack[menu_depth].state = result;

	if (ui_pressed(IPT_UI_CONFIGURE) && !menu_is_game_select_forced())
		return UI_HANDLER_CANCEL;
	return (menu_stack[menu_depth].page == nullptr) ? UI_HANDLER_CANCEL : 0;
}

int menu_is_game_select_forced()
{
	return menu_depth >= 2 && menu_stack[1].page == menu_exit_program;
}

uint32_t menu_exit_program(uint32_t state)
{
	(void)state;
	schedule_exit(current_machine);
	menu_stack_clear();
	return 0;
}

const char *menu_string_printf(const char *format, ...)
{
	// a full pool gives empty texts rather than writing past its end
	if (menu_string_used >= MENU_STRING_POOL_SIZE - 1)
		return "";
	char *text = menu_string_pool + menu_string_used;
	va_list args;
	va_start(args, format);
	int written = vsnprintf(text, size_t(MENU_STRING_POOL_SIZE - menu_string_used), format, args);
	va_end(args);
	if (written < 0)
		written = 0;
	menu_string_used += written + 1;
	if (menu_string_used > MENU_STRING_POOL_SIZE)
		menu_string_used = MENU_STRING_POOL_SIZE;
	return text;
}

void menu_string_reset() { menu_string_used = 0; }

/***************************************************************************
    DRAWING AND NAVIGATION
***************************************************************************/

int menu_draw(const menu_item *items, int count, int selected, const menu_extra *extra)
{
	const float lineheight = ui_line_height();
	const float aspect = render_ui_aspect();
	const float arrow_width = 0.4f * lineheight * aspect;
	const float gutter = 1.3f * arrow_width;

	float visible_width = 0.0f;
	for (int item = 0; item < count; item++)
	{
		float width = 2.0f * gutter + ui_string_width(items[item].text);
		if (items[item].subtext != nullptr)
			width += 2.0f * gutter + ui_string_width(items[item].subtext);
		if (width > visible_width)
			visible_width = width;
	}
	float visible_height = float(count) * lineheight;
	visible_width += 0.01f;
	visible_height += 0.01f;

	float extra_height = (extra != nullptr) ? extra->top + extra->bottom : 0.0f;
	float left;
	if (visible_width + 2.0f * UI_BOX_BORDER > 1.0f)
	{
		visible_width = 1.0f - 2.0f * UI_BOX_BORDER;
		left = UI_BOX_BORDER;
	}
	else
		left = (1.0f - visible_width) * 0.5f;
	if (visible_height + extra_height + 2.0f * UI_BOX_BORDER > 1.0f)
		visible_height = 1.0f - 2.0f * UI_BOX_BORDER - extra_height;
	int visible_lines = int(std::floor(visible_height / lineheight));
	if (visible_lines < 1)
		visible_lines = 1;
	visible_height = float(visible_lines) * lineheight;
	float top = (1.0f - visible_height - extra_height) * 0.5f + ((extra != nullptr) ? extra->top : 0.0f);

	float box_x0 = left - UI_BOX_BORDER, box_y0 = top - UI_BOX_BORDER;
	float box_x1 = left + visible_width + UI_BOX_BORDER, box_y1 = top + visible_height + UI_BOX_BORDER;
	ui_box_outlined(box_x0, box_y0, box_x1, box_y1, UI_BOX_COLOR);

	int first = selected - visible_lines / 2;
	if (first < 0)
		first = 0;
	if (first + visible_lines >= count)
		first = count - visible_lines;
	if (first < 0)
		first = 0;

	render_container *ui_container = render_container_ui();
	float text_left = left + gutter;
	float text_width = visible_width - 2.0f * gutter;
	const char *cut_subtext = nullptr;
	uint32_t cut_flags = 0;
	float selected_y = 0.0f;

	for (int line = 0; line < visible_lines && first + line < count; line++)
	{
		int index = first + line;
		const menu_item *item = &items[index];
		float y = top + float(line) * lineheight;
		uint32_t fgcolor = UI_TEXT_COLOR, bgcolor = MENU_NORMAL_BACK;
		if (index == selected)
		{
			fgcolor = MENU_SELECTED_COLOR;
			bgcolor = MENU_SELECTED_BACK;
			selected_y = y;
			add_hilight(box_x0 + 0.001f, y, box_x1 - 0.001f, y + lineheight);
		}

		float middle = left + visible_width * 0.5f;
		if (line == 0 && first != 0)
			add_arrow(middle - 0.5f * lineheight * aspect, y + 0.25f * lineheight, middle + 0.5f * lineheight * aspect,
			          y + 0.75f * lineheight, fgcolor, ROT0);
		else if (line == visible_lines - 1 && index != count - 1)
			add_arrow(middle - 0.5f * lineheight * aspect, y + 0.25f * lineheight, middle + 0.5f * lineheight * aspect,
			          y + 0.75f * lineheight, fgcolor, ORIENTATION_FLIP_Y);
		else if (strcmp(item->text, "-") == 0)
			render_container_add_line(ui_container, left, y + 0.5f * lineheight, left + visible_width, y + 0.5f * lineheight,
			                          UI_LINE_WIDTH, bgcolor, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
		else if (item->subtext == nullptr)
			ui_text_layout(item->text, text_left, y, text_width, JUSTIFY_CENTER, WRAP_TRUNCATE, DRAW_NORMAL, fgcolor, bgcolor, nullptr, nullptr);
		else
		{
			float item_width;
			ui_text_layout(item->text, text_left, y, text_width, JUSTIFY_LEFT, WRAP_TRUNCATE, DRAW_NORMAL, fgcolor, bgcolor, &item_width, nullptr);
			float space_left = text_left + item_width + 2.0f * gutter;
			float space = text_left + text_width - space_left;
			const char *subtext = item->subtext;
			if (ui_string_width(subtext) > space)
			{
				if (index == selected)
				{
					cut_subtext = subtext;
					cut_flags = item->flags;
				}
				subtext = "...";
			}
			float sub_width;
			ui_text_layout(subtext, space_left, y, space, JUSTIFY_RIGHT, WRAP_TRUNCATE,
			               (item->flags & MENU_FLAG_INVERT) ? DRAW_OPAQUE : DRAW_NORMAL, fgcolor, bgcolor, &sub_width, nullptr);
			if (index == selected && (item->flags & MENU_FLAG_LEFT_ARROW))
			{
				float x0 = text_left + text_width - sub_width - gutter;
				add_arrow(x0, y + 0.1f * lineheight, x0 + arrow_width, y + 0.9f * lineheight, fgcolor, ORIENTATION_SWAP_XY);
			}
			if (index == selected && (item->flags & MENU_FLAG_RIGHT_ARROW))
			{
				float x1 = text_left + text_width + gutter;
				add_arrow(x1 - arrow_width, y + 0.1f * lineheight, x1, y + 0.9f * lineheight, fgcolor, ROT90);
			}
		}
	}

	// a cut subtext of the selected item in full beside it
	if (cut_subtext != nullptr)
	{
		float width, height;
		ui_text_layout(cut_subtext, 0.0f, 0.0f, visible_width * 0.75f, JUSTIFY_RIGHT, WRAP_WORD, DRAW_NONE, 0, 0, &width, &height);
		float x = left + visible_width - width;
		float y = selected_y + lineheight + UI_BOX_BORDER;
		if (y + height + UI_BOX_BORDER > box_y1)
			y = selected_y - UI_BOX_BORDER - height;
		ui_box_outlined(x - UI_BOX_BORDER, y - UI_BOX_BORDER, x + width + UI_BOX_BORDER, y + height + UI_BOX_BORDER,
		                (cut_flags & MENU_FLAG_INVERT) ? MENU_SELECTED_BACK : UI_BOX_COLOR);
		ui_text_layout(cut_subtext, x, y, width, JUSTIFY_RIGHT, WRAP_WORD, DRAW_OPAQUE, MENU_SELECTED_COLOR, MENU_SELECTED_BACK, nullptr, nullptr);
	}

	if (extra != nullptr && extra->draw != nullptr)
		extra->draw(extra, box_x0, box_y0, box_x1, box_y1);

	return visible_lines - (first != 0 ? 1 : 0) - (first + visible_lines < count ? 1 : 0);
}

int menu_navigate(int *selected, int count, int visible)
{
	if (ui_pressed(IPT_UI_CANCEL) || (ui_pressed(IPT_UI_SELECT) && *selected == count - 1))
	{
		*selected = int(menu_stack_pop());
		return 1;
	}
	if (count <= 0)
		return 0;

	if (ui_pressed_repeat(IPT_UI_UP, 6))
		*selected = (*selected + count - 1) % count;
	if (ui_pressed_repeat(IPT_UI_DOWN, 6))
		*selected = (*selected + 1) % count;
	if (ui_pressed_repeat(IPT_UI_PAGE_UP, 6))
		*selected = (*selected < visible - 1) ? 0 : *selected - (visible - 1);
	if (ui_pressed_repeat(IPT_UI_PAGE_DOWN, 6))
	{
		*selected += visible - 1;
		if (*selected > count - 1)
			*selected = count - 1;
	}
	if (ui_pressed(IPT_UI_HOME))
		*selected = 0;
	if (ui_pressed(IPT_UI_END))
		*selected = count - 1;
	if (ui_pressed(IPT_UI_PAUSE))
		machine_set_pause(current_machine, !machine_is_paused(current_machine));
	return 0;
}

void menu_draw_text_page(const char *text)
{
	const float lineheight = ui_line_height();
	const float arrow_width = 0.4f * lineheight * render_ui_aspect();
	const char *back = uitext_get(5);

	float width, height;
	ui_text_layout(text, 0.0f, 0.0f, 1.0f - 2.0f * UI_BOX_BORDER - 2.0f * arrow_width, JUSTIFY_LEFT, WRAP_WORD, DRAW_NONE, 0, 0, &width, &height);
	float back_width = ui_string_width(back) + 2.0f * arrow_width;
	if (back_width > width)
		width = back_width;
	height += 2.0f * lineheight;
	if (height > 1.0f - 2.0f * UI_BOX_BORDER)
		height = lineheight * std::floor((1.0f - 2.0f * UI_BOX_BORDER) / lineheight);

	float left = 0.5f - width * 0.5f;
	if (left < arrow_width + UI_BOX_BORDER)
		left = arrow_width + UI_BOX_BORDER;
	if (left + width + arrow_width + UI_BOX_BORDER > 1.0f)
		left = 1.0f - UI_BOX_BORDER - arrow_width - width;
	float top = 0.5f - height * 0.5f;
	if (top < UI_BOX_BORDER)
		top = UI_BOX_BORDER;
	if (top + height + UI_BOX_BORDER > 1.0f)
		top = 1.0f - UI_BOX_BORDER - height;

	ui_box_outlined(left - UI_BOX_BORDER - arrow_width, top - UI_BOX_BORDER, left + width + arrow_width + UI_BOX_BORDER,
	                top + height + UI_BOX_BORDER, UI_BOX_COLOR);
	ui_text_layout(text, left, top, width, JUSTIFY_LEFT, WRAP_WORD, DRAW_NORMAL, UI_TEXT_COLOR, UI_BACKING_COLOR, nullptr, nullptr);

	float y = top + height - lineheight;
	add_hilight(left + 0.001f, y, left + width - 0.001f, y + lineheight);
	ui_text_layout(back, left, y, width, JUSTIFY_CENTER, WRAP_TRUNCATE, DRAW_NORMAL, MENU_SELECTED_COLOR, MENU_SELECTED_BACK, nullptr, nullptr);
}

/***************************************************************************
    MAIN MENU
***************************************************************************/

uint32_t menu_page_main(uint32_t state)
{
	running_machine *machine = current_machine;
	bool has_dips = false, has_configs = false, has_analog = false;
	if (machine->ports != nullptr)
		for (const input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (input_port_active(in))
			{
				has_dips |= in->type == IPT_DIPSWITCH_NAME;
				has_configs |= in->type == IPT_CONFIG_NAME;
				has_analog |= input_type_is_analog(in->type);
			}

	struct main_entry
	{
		const char *text;
		menu_page_func page;
		uint32_t state;
	};
	main_entry entries[12];
	int count = 0;
	entries[count++] = { uitext_get(50), menu_page_input_groups, 0 };
	entries[count++] = { uitext_get(55), menu_page_input, 1000u << 16 };
	if (has_dips)
		entries[count++] = { uitext_get(51), menu_page_switches, (5u << 16) | (6u << 24) };
	if (has_configs)
		entries[count++] = { uitext_get(155), menu_page_switches, (8u << 16) | (9u << 24) };
	if (has_analog)
		entries[count++] = { uitext_get(52), menu_page_analog, 0 };
	entries[count++] = { uitext_get(54), menu_page_bookkeeping, 0 };
	entries[count++] = { uitext_get(56), menu_page_game_info, 0 };
	entries[count++] = { uitext_get(149), menu_page_video, 1000u << 16 };
	if (options_get_bool(get_core_options(), "cheat"))
		entries[count++] = { uitext_get(62), menu_page_cheat, 1 };
	if (machine->config->memcard_handler != nullptr)
		entries[count++] = { uitext_get(63), menu_page_memory_card, 0 };
	entries[count++] = { uitext_get(59), menu_page_select_game, 1u << 16 };
	entries[count++] = { uitext_get(60), nullptr, 0 };

	page_items.clear();
	for (int entry = 0; entry < count; entry++)
		page_items.add(entries[entry].text);

	int selected = int(state);
	if (selected >= count)
		selected = count - 1;
	int visible = menu_draw(page_items.items, count, selected, nullptr);
	if (menu_navigate(&selected, count, visible))
		return uint32_t(selected);

	if (ui_pressed(IPT_UI_SELECT))
	{
		menu_stack_set_state(uint32_t(selected));
		menu_stack_push(entries[selected].page, entries[selected].state);
		return menu_stack[menu_depth].state;
	}
	return uint32_t(selected);
}

/***************************************************************************
    SIMPLE PAGES
***************************************************************************/

uint32_t menu_page_game_info(uint32_t state)
{
	char buffer[2048];
	ui_game_info_text(buffer, sizeof(buffer));
	return run_text_page(buffer, state);
}

int menu_bookkeeping_text(char *buffer, int size, int64_t seconds)
{
	int length = 0;
	auto add = [&](const char *format, auto... args) {
		if (length < size - 1)
		{
			int written = snprintf(buffer + length, size_t(size - length), format, args...);
			if (written > 0)
				length = (length + written < size - 1) ? length + written : size - 1;
		}
	};
	buffer[0] = 0;
	if (seconds < 3600)
		add("%s: %d:%02d\n\n", uitext_get(79), int(seconds / 60), int(seconds % 60));
	else
		add("%s: %d:%02d:%02d\n\n", uitext_get(79), int(seconds / 3600), int((seconds / 60) % 60), int(seconds % 60));
	if (dispensed_tickets != 0)
		add("%s: %d\n\n", uitext_get(80), int(dispensed_tickets));
	for (int slot = 0; slot < COIN_COUNTERS; slot++)
	{
		add("%s %c: ", uitext_get(81), 'A' + slot);
		if (coin_count[slot] == 0)
			add("%s", uitext_get(9));
		else
			add("%d", int(coin_count[slot]));
		if (coinlockedout[slot])
			add(" %s", uitext_get(82));
		add("\n");
	}
	return length;
}

uint32_t menu_page_bookkeeping(uint32_t state)
{
	char buffer[2048];
	menu_bookkeeping_text(buffer, sizeof(buffer), timer_get_time().seconds);
	return run_text_page(buffer, state);
}

uint32_t menu_page_memory_card(uint32_t state)
{
	enum { CARD_NUMBER, CARD_LOAD, CARD_EJECT, CARD_CREATE, CARD_BACK };
	int selected = int(state & 0xffff);
	int cardnum = int(state >> 16);
	if (cardnum > 1000)
		cardnum = 1000;

	int actions[5];
	int count = 0;
	menu_string_reset();
	page_items.clear();
	page_items.add(uitext_get(83), menu_string_printf("%d", cardnum),
	               (cardnum > 0 ? MENU_FLAG_LEFT_ARROW : 0) | (cardnum < 1000 ? MENU_FLAG_RIGHT_ARROW : 0));
	actions[count++] = CARD_NUMBER;
	page_items.add(uitext_get(84));
	actions[count++] = CARD_LOAD;
	if (memcard_present() >= 0)
	{
		page_items.add(uitext_get(85));
		actions[count++] = CARD_EJECT;
	}
	page_items.add(uitext_get(86));
	actions[count++] = CARD_CREATE;
	page_items.add(uitext_get(5));
	actions[count++] = CARD_BACK;

	if (selected >= count)
		selected = count - 1;
	int visible = menu_draw(page_items.items, count, selected, nullptr);
	if (menu_navigate(&selected, count, visible))
		return uint32_t(selected);

	if (actions[selected] == CARD_NUMBER)
	{
		if (ui_pressed(IPT_UI_LEFT) && cardnum > 0)
			cardnum--;
		if (ui_pressed(IPT_UI_RIGHT) && cardnum < 1000)
			cardnum++;
	}

	if (ui_pressed(IPT_UI_SELECT))
		switch (actions[selected])
		{
			case CARD_LOAD:
				if (memcard_insert(cardnum) == 0)
				{
					popup_message("%s", uitext_get(88));
					menu_stack_clear();
					return 0;
				}
				popup_message("%s", uitext_get(87));
				break;
			case CARD_EJECT:
				memcard_eject(current_machine);
				popup_message("%s", uitext_get(89));
				break;
			case CARD_CREATE:
				if (memcard_create(cardnum, 0) == 0)
					popup_message("%s", uitext_get(90));
				else
					popup_message("%s\n%s", uitext_get(91), uitext_get(92));
				break;
			default:
				break;
		}
	return uint32_t(selected) | (uint32_t(cardnum) << 16);
}

uint32_t menu_page_video(uint32_t state)
{
	constexpr int MAX_TARGETS = 16;
	constexpr int MAX_VIEWS = 100;
	constexpr uint32_t TARGET_LIST = 1000;
	render_target *targets[MAX_TARGETS];
	int target_count = 0;
	while (target_count < MAX_TARGETS && (targets[target_count] = render_target_by_index(target_count)) != nullptr)
		target_count++;

	uint32_t which = state >> 16;
	int selected = int(state & 0xffff);
	if (which == TARGET_LIST && target_count == 1)
	{
		which = 0;
		selected = render_target_view_index(targets[0]);
	}
	if (which != TARGET_LIST && int(which) >= target_count)
		which = TARGET_LIST;

	menu_string_reset();
	page_items.clear();
	if (which == TARGET_LIST)
	{
		for (int index = 0; index < target_count; index++)
			page_items.add(menu_string_printf("%s%d", uitext_get(150), index));
		page_items.add("Move User Interface");
		page_items.add(uitext_get(5));
		int count = page_items.count;
		if (selected >= count)
			selected = count - 1;
		int visible = menu_draw(page_items.items, count, selected, nullptr);
		if (menu_navigate(&selected, count, visible))
			return uint32_t(selected);
		if (ui_pressed(IPT_UI_SELECT))
		{
			if (selected < target_count)
			{
				menu_stack_set_state(uint32_t(selected) | (TARGET_LIST << 16));
				uint32_t newstate = (uint32_t(selected) << 16) | uint32_t(render_target_view_index(targets[selected]));
				menu_stack_push(menu_page_video, newstate);
				return newstate;
			}
			if (selected == target_count)
			{
				int current = -1;
				for (int index = 0; index < target_count; index++)
					if (targets[index] == render_ui_target_get())
						current = index;
				int next = (current < 0) ? 1 : current + 1;
				render_ui_target_set(targets[next % target_count]);
			}
		}
		return uint32_t(selected) | (TARGET_LIST << 16);
	}

	render_target *target = targets[which];
	int views = 0;
	const char *name;
	while (views < MAX_VIEWS && (name = render_target_view_name(target, views)) != nullptr)
	{
		page_items.add(name);
		views++;
	}
	uint32_t layers = render_target_get_layer_config(target);
	page_items.add("Rotate View");
	page_items.add((layers & 1) ? "Hide Backdrops" : "Show Backdrops");
	page_items.add((layers & 2) ? "Hide Overlays" : "Show Overlays");
	page_items.add((layers & 4) ? "Hide Bezels" : "Show Bezels");
	page_items.add((layers & 8) ? "Show Full Artwork" : "Crop to Screen");
	page_items.add(uitext_get(5));
	int count = page_items.count;
	if (selected >= count)
		selected = count - 1;
	int visible = menu_draw(page_items.items, count, selected, nullptr);
	if (menu_navigate(&selected, count, visible))
		return uint32_t(selected);

	if (ui_pressed(IPT_UI_SELECT))
	{
		if (selected < views)
			render_target_set_view(target, selected);
		else if (selected == views)
		{
			render_target_set_orientation(target, orientation_rotate_cw(render_target_get_orientation(target)));
			if (target == render_ui_target_get())
			{
				render_container *ui_container = render_container_ui();
				render_container_set_orientation(ui_container, orientation_rotate_ccw(render_container_get_orientation(ui_container)));
			}
		}
		else if (selected <= views + 4)
			render_target_set_layer_config(target, layers ^ (1u << (selected - views - 1)));
	}
	return uint32_t(selected) | (which << 16);
}

uint32_t menu_page_cheat(uint32_t state)
{
	uint32_t result = cheat_main_menu(state);
	if (result == 0)
		return menu_stack_pop();
	return result;
}
