// The cheat options menu with its Select Search submenu, and the key repeat the cheat
// menus share.
#include "cheat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "inptport.h"
#include "ui.h"
#include "uitext.h"

namespace {

constexpr int SEARCH_LINE_SIZE = 300;
constexpr int OPTION_LINES = 8;

const char *const style_names[3] = { "Minimum", "Classic", "Advanced" };

const char *on_off(bool on)
{
	return uitext_get(on ? 7 : 8);
}

// Room for count texts of SEARCH_LINE_SIZE characters; grows only.
char *menu_text_lines(int count)
{
	size_t need = size_t(count) * SEARCH_LINE_SIZE;
	if (need > cheatstate.menu_text_size)
	{
		char *grown = static_cast<char *>(realloc(cheatstate.menu_text, need));
		if (grown == nullptr)
			return nullptr;
		cheatstate.menu_text = grown;
		cheatstate.menu_text_size = need;
	}
	return cheatstate.menu_text;
}

void add_search(int32_t index)
{
	int32_t count = cheatstate.search_count;
	ResizeSearchList(count + 1);
	if (cheatstate.search_count != count + 1)
		return;
	if (index > count)
		index = count;
	memmove(&cheatstate.search_list[index + 1], &cheatstate.search_list[index], size_t(count - index) * sizeof(search_record));
	search_record *search = &cheatstate.search_list[index];
	memset(search, 0, sizeof(*search));
	search->search_speed = SPEED_MEDIUM;
	build_search_regions(search);
	allocate_search_regions(search);
}

void delete_search(int32_t index)
{
	int32_t count = cheatstate.search_count;
	dispose_search(&cheatstate.search_list[index]);
	memmove(&cheatstate.search_list[index], &cheatstate.search_list[index + 1], size_t(count - 1 - index) * sizeof(search_record));
	memset(&cheatstate.search_list[count - 1], 0, sizeof(search_record));
	ResizeSearchList(count - 1);
}

void select_search_menu()
{
	int32_t searches = cheatstate.search_count;
	int32_t total = searches + 1;
	int32_t &line = cheatstate.select_search_line;
	if (line >= total)
		line = total - 1;
	if (line < 0)
		line = 0;

	char *texts = menu_text_lines(searches > 0 ? searches : 1);
	if (texts == nullptr)
		return;
	menu_item items[64];
	int32_t first = 0;
	// a long list is shown from a window around the cursor
	int32_t shown = (total < 64) ? total : 64;
	if (line >= shown)
		first = line - shown + 1;
	for (int32_t i = 0; i < shown; i++)
	{
		int32_t n = first + i;
		memset(&items[i], 0, sizeof(items[i]));
		if (n < searches)
		{
			char *text = texts + size_t(n) * SEARCH_LINE_SIZE;
			const char *name = cheatstate.search_list[n].name;
			bool current = (n == cheatstate.current_search);
			if (name != nullptr)
				snprintf(text, SEARCH_LINE_SIZE, current ? "[#%d: %s]" : "#%d: %s", int(n), name);
			else
				snprintf(text, SEARCH_LINE_SIZE, current ? "[#%d]" : "#%d", int(n));
			items[i].text = text;
		}
		else
			items[i].text = uitext_get(5);
	}
	menu_draw(items, shown, line - first, nullptr);

	if (repeat_key_pressed(IPT_UI_DOWN, 8))
		line = (line + 1 < total) ? line + 1 : 0;
	else if (repeat_key_pressed(IPT_UI_UP, 8))
		line = (line > 0) ? line - 1 : total - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_DOWN, 8))
	{
		line += cheatstate.visible_menu_lines;
		if (line >= total)
			line = total - 1;
	}
	else if (repeat_key_pressed(IPT_UI_PAGE_UP, 8))
	{
		line -= cheatstate.visible_menu_lines;
		if (line < 0)
			line = 0;
	}
	else if (ui_input_pressed(IPT_UI_ADD_CHEAT))
		add_search(line);
	else if (ui_input_pressed(IPT_UI_DELETE_CHEAT))
	{
		if (searches > 1 && line < searches)
			delete_search(line);
	}
	else if (ui_input_pressed(IPT_UI_EDIT_CHEAT))
	{
		if (line < searches)
			cheatstate.current_search = line;
	}
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		if (line < searches)
			cheatstate.current_search = line;
		else
			cheatstate.select_search_open = 0;
	}
	else if (ui_input_pressed(IPT_UI_CANCEL))
		cheatstate.select_search_open = 0;
}

} // namespace

bool repeat_key_pressed(uint32_t type, int base)
{
	if (input_type_pressed(type, 0))
	{
		if (cheatstate.repeat_type != int32_t(type))
		{
			cheatstate.repeat_counter = base * 10;
			cheatstate.repeat_speed = base;
			cheatstate.repeat_type = int32_t(type);
		}
		else if (--cheatstate.repeat_counter <= 0)
		{
			cheatstate.repeat_counter = 10 * cheatstate.repeat_speed;
			cheatstate.repeat_speed /= 2;
			if (cheatstate.repeat_speed < 1)
				cheatstate.repeat_speed = 1;
		}
	}
	else if (cheatstate.repeat_type == int32_t(type))
		cheatstate.repeat_type = -1;

	return ui_input_pressed_repeat(type, cheatstate.repeat_speed) != 0;
}

int cheat_options_menu(int selection)
{
	int line = (selection > 0) ? selection - 1 : 0;

	if (cheatstate.select_search_open)
	{
		select_search_menu();
		return 1;
	}

	// the table's lines; a style outside the three names leaves its line out
	uint32_t command = cheatstate.cheat_command;
	int style = int((command & COMMAND_STYLE_MASK) >> 1);
	menu_item items[OPTION_LINES];
	memset(items, 0, sizeof(items));
	int count = 0;
	items[count++].text = "Select Search";
	if (style < 3)
	{
		items[count].text = "Search Dialog Style";
		items[count++].subtext = style_names[style];
	}
	items[count].text = "Show Search Labels";
	items[count++].subtext = on_off(!(command & COMMAND_HIDE_LABELS));
	items[count].text = "Auto Save Cheats";
	items[count++].subtext = on_off(command & COMMAND_AUTO_SAVE);
	items[count].text = "Show Activation Key Message";
	items[count++].subtext = on_off(command & COMMAND_KEY_MESSAGE);
	items[count].text = "Load Old Format Code";
	items[count++].subtext = on_off(command & COMMAND_OLD_FORMAT);
	items[count].text = "Debug";
	items[count++].subtext = on_off(command & COMMAND_DEBUG);
	items[count++].text = uitext_get(5);
	if (line >= count)
		line = count - 1;
	menu_draw(items, count, line, nullptr);

	// lines 2-6 of the table flip these bits
	static const uint32_t flips[5] = { COMMAND_HIDE_LABELS, COMMAND_AUTO_SAVE, COMMAND_KEY_MESSAGE, COMMAND_OLD_FORMAT, COMMAND_DEBUG };
	bool right = repeat_key_pressed(IPT_UI_RIGHT, 8);
	bool left = !right && repeat_key_pressed(IPT_UI_LEFT, 8);
	if (right || left)
	{
		if (line == 1)
		{
			style = right ? ((style >= 2) ? 0 : style + 1) : ((style <= 0) ? 2 : style - 1);
			cheatstate.cheat_command = (command & ~COMMAND_STYLE_MASK) | (uint32_t(style) << 1);
		}
		else if (line >= 2 && line <= 6)
			cheatstate.cheat_command ^= flips[line - 2];
	}
	else if (repeat_key_pressed(IPT_UI_DOWN, 8))
		line = (line + 1 < count) ? line + 1 : 0;
	else if (repeat_key_pressed(IPT_UI_UP, 8))
		line = (line > 0) ? line - 1 : count - 1;
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		if (line == 0)
		{
			cheatstate.select_search_open = 1;
			cheatstate.select_search_line = cheatstate.current_search;
		}
		else if (line == count - 1)
			return 0;
	}
	else if (ui_input_pressed(IPT_UI_SAVE_CHEAT))
	{
		save_cheat_lines(nullptr, 0, SAVE_COMMAND);
		cheat_popup(1, "command code saved");
	}
	else if (ui_input_pressed(IPT_UI_RELOAD_CHEAT))
		reload_cheat_database();
	else if (ui_input_pressed(IPT_UI_CANCEL))
		return 0;

	if (cheatstate.select_search_open)
		line = 0;
	return line + 1;
}
