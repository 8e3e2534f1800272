// The cheat main menu with its dispatch between the cheat submenus, the Enable/Disable
// list with its comment view and value-selection box, and the Add/Edit list.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cheat.h"
#include "inptport.h"
#include "ui.h"
#include "uitext.h"

namespace {

constexpr uint32_t SUBVIEW_BACKCOLOR = 0xE0101030;

// Submenu numbers of the main menu's lines.
enum { MENU_ENABLE = 0, MENU_ADD_EDIT = 1, MENU_SEARCH = 2, MENU_WATCH = 3, MENU_RELOAD = 4, MENU_OPTIONS = 5, MENU_RETURN = 6 };
constexpr int MAIN_LINES = 7;

bool shift_held() { return input_code_pressed(KEYCODE_LSHIFT) || input_code_pressed(KEYCODE_RSHIFT); }
bool control_held() { return input_code_pressed(KEYCODE_LCONTROL) || input_code_pressed(KEYCODE_RCONTROL); }

// Moves the cursor; true when a cursor key acted.
bool cursor_key(int &line, int total)
{
	int before = line;
	cheat_move_cursor(&line, total);
	return line != before;
}

void save_all_cheats()
{
	for (int32_t i = 0; i < cheatstate.cheat_count; i++)
		save_cheat_lines(&cheatstate.cheat_list[i], i, SAVE_CHEAT);
	cheat_popup(1, "%d cheats saved", int(cheatstate.cheat_count));
}

void save_activation_keys(int32_t index)
{
	cheat_record *entry = &cheatstate.cheat_list[index];
	if (entry->flags & (CHEAT_KEY1 | CHEAT_KEY2))
	{
		save_cheat_lines(entry, index, SAVE_KEYS);
		cheat_popup(1, "activation key saved");
	}
	else
		cheat_popup(1, "no activation key");
}

void delete_cheat(int32_t index)
{
	int32_t count = cheatstate.cheat_count;
	dispose_cheat(&cheatstate.cheat_list[index]);
	memmove(&cheatstate.cheat_list[index], &cheatstate.cheat_list[index + 1], size_t(count - 1 - index) * sizeof(cheat_record));
	memset(&cheatstate.cheat_list[count - 1], 0, sizeof(cheat_record));
	ResizeCheatListNoDispose(count - 1);
}

// Watches for the first action and every later action at an address not seen before.
void add_cheat_watches(cheat_record *entry)
{
	for (int32_t i = 0; i < entry->action_count; i++)
	{
		bool seen = false;
		for (int32_t j = 0; j < i && !seen; j++)
			seen = entry->actions[j].address == entry->actions[i].address;
		if (!seen)
			add_watch_from_action(&entry->actions[i], entry);
	}
}

// The save, add, delete and watch keys shared by both lists; true when one acted. The
// Enable/Disable list adds and deletes only with Shift held.
bool list_edit_keys(int line, bool add_delete_need_shift)
{
	bool on_cheat = line < cheatstate.cheat_count;
	bool shift = shift_held();
	if (ui_input_pressed(IPT_UI_SAVE_CHEAT))
	{
		if (shift)
			save_all_cheats();
		else if (on_cheat && control_held())
			save_activation_keys(line);
		else if (on_cheat)
			save_cheat_lines(&cheatstate.cheat_list[line], line, SAVE_CHEAT);
	}
	else if (ui_input_pressed(IPT_UI_ADD_CHEAT))
	{
		if (shift || !add_delete_need_shift)
			insert_cheat(line);
	}
	else if (ui_input_pressed(IPT_UI_DELETE_CHEAT))
	{
		if (on_cheat && (shift || !add_delete_need_shift))
			delete_cheat(line);
	}
	else if (ui_input_pressed(IPT_UI_WATCH_VALUE))
	{
		if (on_cheat)
			add_cheat_watches(&cheatstate.cheat_list[line]);
	}
	else
		return false;
	return true;
}

/***************************************************************************
    VALUE ARITHMETIC
***************************************************************************/

uint32_t bcd_to_decimal(uint32_t value)
{
	uint32_t result = 0, scale = 1;
	for (int i = 0; i < 8; i++, value >>= 4, scale *= 10)
		result += (value & 0xF) * scale;
	return result;
}

uint32_t decimal_to_bcd(uint32_t value)
{
	uint32_t result = 0;
	for (int shift = 0; shift < 32 && value != 0; shift += 4, value /= 10)
		result |= (value % 10) << shift;
	return result;
}

uint32_t value_add(uint32_t a, uint32_t b, bool bcd)
{
	return bcd ? decimal_to_bcd(bcd_to_decimal(a) + bcd_to_decimal(b)) : a + b;
}

int32_t wrap_value(int32_t value, int32_t minimum, int32_t maximum)
{
	if (value < minimum)
		return maximum;
	if (value > maximum)
		return minimum;
	return value;
}

/***************************************************************************
    SELECT-LIST STEPS
***************************************************************************/

// Steps a select-list cheat's selection by dir, over options that extend the previous one.
void step_select_list(cheat_record *entry, int dir)
{
	int32_t count = entry->action_count;
	bool one_shot = (entry->flags & CHEAT_ONE_SHOT) != 0;
	int32_t s = entry->selection;
	for (int32_t guard = 0; guard < count; guard++)
	{
		s += dir;
		if (one_shot)
		{
			if (s < 1)
				s = count - 1;
			else if (s >= count)
				s = (count > 1) ? 1 : 0;
		}
		else if (s < 0)
			s = count - 1;
		else if (s >= count)
			s = 0;
		if (s <= 0 || s >= count || !TYPE_LINK_EXTENSION(entry->actions[s].type))
			break;
	}
	entry->selection = s;
	if (one_shot)
		entry->flags &= ~CHEAT_SELECTION_APPLIED;
	else if (s == 0)
		disable_cheat(entry);
	else
		enable_cheat(entry);
}

const char *enable_subtext(cheat_record *entry)
{
	uint32_t flags = entry->flags;
	if (flags & CHEAT_SELECT_LIST)
	{
		if ((flags & CHEAT_ONE_SHOT) && entry->selection < 1)
			entry->selection = 1;
		if (entry->selection <= 0 || entry->selection >= entry->action_count)
			return uitext_get(8);
		const char *name = entry->actions[entry->selection].option_name;
		return (name != nullptr) ? name : "";
	}
	if (flags & CHEAT_COMMENT_ONLY)
		return nullptr;
	if (flags & CHEAT_ONE_SHOT)
		return uitext_get(114);
	return uitext_get((flags & CHEAT_ACTIVE) ? 7 : 8);
}

bool comment_only(int32_t line)
{
	return line >= 0 && line < cheatstate.cheat_count && (cheatstate.cheat_list[line].flags & CHEAT_COMMENT_ONLY);
}

bool has_comment(const cheat_record *entry) { return entry->comment != nullptr && entry->comment[0] != 0; }

// The comment view; false once it closes.
bool comment_view(const cheat_record *entry)
{
	std::string text = has_comment(entry) ? entry->comment : "(none)";
	text = text + "\n\t" + uitext_get(36) + " " + uitext_get(10) + " " + uitext_get(37);
	ui_text_box(text.c_str(), JUSTIFY_LEFT, 0.5f, 0.5f, SUBVIEW_BACKCOLOR);
	return !(ui_input_pressed(IPT_UI_SELECT) || ui_input_pressed(IPT_UI_CANCEL));
}

} // namespace

/***************************************************************************
    VALUE-SELECTION BOX
***************************************************************************/

int select_value_box(int selection, cheat_record *entry)
{
	cheat_menu_state &st = cheatstate.menus;
	cheat_action_record *action = &entry->actions[0];
	uint32_t type = action->type;
	bool bcd = (type >> 11) & 1;
	int32_t minimum = int32_t((type >> 10) & 1);
	int32_t maximum = int32_t(action->loaded_data) + minimum;

	if (st.value_fresh)
	{
		st.value_fresh = 0;
		uint32_t value = read_action_value(action);
		if (bcd)
			value = decimal_to_bcd(bcd_to_decimal(value));
		st.value = wrap_value(int32_t(value), minimum, maximum);
		action->data = uint32_t(st.value);
	}

	uint32_t shown = ((type >> 9) & 1) ? value_add(uint32_t(st.value), 1, bcd) : uint32_t(st.value);
	char text[256];
	if (bcd)
		snprintf(text, sizeof(text), "\t%s\n\t%.2X\n\t%s %s %s", uitext_get(144), shown, uitext_get(36), uitext_get(10), uitext_get(37));
	else
		snprintf(text, sizeof(text), "\t%s\n\t%.2X (%d)\n\t%s %s %s", uitext_get(144), shown, int(shown), uitext_get(36), uitext_get(10), uitext_get(37));
	ui_text_box(text, JUSTIFY_LEFT, 0.5f, 0.5f, SUBVIEW_BACKCOLOR);

	int dir = repeat_key_pressed(IPT_UI_LEFT, 5) ? -1 : repeat_key_pressed(IPT_UI_RIGHT, 5) ? 1 : 0;
	if (dir != 0)
	{
		int32_t value = st.value;
		if (bcd)
			value = (dir < 0 && bcd_to_decimal(uint32_t(value)) == 0) ? -1 : int32_t(decimal_to_bcd(bcd_to_decimal(uint32_t(value)) + uint32_t(dir)));
		else
			value += dir;
		st.value = wrap_value(value, minimum, maximum);
	}
	else
	{
		int digit = -1;
		for (int i = 0; i < 10 && digit < 0; i++)
			if (input_code_pressed_once(keycode(input_item_id(ITEM_ID_0 + i))) || input_code_pressed_once(keycode(input_item_id(ITEM_ID_0_PAD + i))))
				digit = i;
		for (int i = 0; i < 6 && digit < 0 && !bcd; i++)
			if (input_code_pressed_once(keycode(input_item_id(ITEM_ID_A + i))))
				digit = 10 + i;
		if (digit >= 0)
		{
			uint32_t mask = cheat_size_table[TYPE_BYTE_LENGTH(type)].mask;
			uint32_t value = ((uint32_t(st.value) << 4) & mask & ~0xFu) | uint32_t(digit);
			st.value = wrap_value(int32_t(value), minimum, maximum);
		}
	}

	if (ui_input_pressed(IPT_UI_SELECT))
	{
		action->data = uint32_t(st.value);
		for (int32_t i = 1; i < entry->action_count; i++)
		{
			cheat_action_record *later = &entry->actions[i];
			if (TYPE_LINK(later->type) && ((later->type >> 17) & 1))
				later->data = value_add(uint32_t(st.value), later->loaded_data, bcd);
		}
		enable_cheat(entry);
		st.value_fresh = 1;
		return 0;
	}
	if (ui_input_pressed(IPT_UI_CANCEL))
	{
		st.value_fresh = 1;
		return 0;
	}
	return selection;
}

/***************************************************************************
    ENABLE/DISABLE LIST
***************************************************************************/

int cheat_enable_menu(int selection, int first_entry)
{
	cheat_menu_state &st = cheatstate.menus;
	int32_t cheats = cheatstate.cheat_count;
	int line = (selection > 0) ? selection - 1 : 0;

	if (st.enable_subview != 0 && line < cheats)
	{
		cheat_record *entry = &cheatstate.cheat_list[line];
		bool open;
		if (st.enable_subview == 1)
			open = comment_view(entry);
		else if (st.enable_subview == 2)
			open = select_value_box(1, entry) != 0;
		else
		{
			st.enable_edit_selection = cheat_edit_menu(entry, line, st.enable_edit_selection);
			open = st.enable_edit_selection != 0;
		}
		if (!open)
			st.enable_subview = 0;
		return line + 1;
	}
	st.enable_subview = 0;

	int total = (cheats > 0) ? cheats + 1 : (cheatstate.database_found ? 2 : 3);
	menu_item *items = cheat_menu_lines(total);
	for (int32_t i = 0; i < cheats; i++)
	{
		cheat_record *entry = &cheatstate.cheat_list[i];
		items[i].text = (entry->name != nullptr) ? entry->name : "null name";
		items[i].subtext = enable_subtext(entry);
		if (has_comment(entry))
			items[i].flags = MENU_FLAG_INVERT;
	}
	if (cheats == 0)
	{
		if (cheatstate.database_found)
			items[0].text = "there are no cheats for this game";
		else
		{
			items[0].text = "cheat database not found";
			items[1].text = "unzip it and place it in the KIVO directory";
		}
	}
	items[total - 1].text = uitext_get(5);
	if (line >= total)
		line = total - 1;

	if (first_entry)
		while (comment_only(line) && line + 1 < cheats)
			line++;
	cheat_menu_draw(items, total, line);

	int half = cheatstate.visible_menu_lines / 2;
	bool on_cheat = line < cheats;
	if (repeat_key_pressed(IPT_UI_DOWN, 8))
	{
		line = (line + 1 < total) ? line + 1 : 0;
		for (int i = 0; i < half && comment_only(line) && line + 1 < cheats; i++)
			line++;
	}
	else if (repeat_key_pressed(IPT_UI_UP, 8))
	{
		line = (line > 0) ? line - 1 : total - 1;
		for (int i = 0; i < half && comment_only(line); i++)
			line = (line > 0) ? line - 1 : total - 1;
	}
	else if (cursor_key(line, total))
		;
	else if (repeat_key_pressed(IPT_UI_LEFT, 8) || repeat_key_pressed(IPT_UI_RIGHT, 8))
	{
		if (on_cheat)
		{
			cheat_record *entry = &cheatstate.cheat_list[line];
			int dir = input_type_pressed(IPT_UI_LEFT, 0) ? -1 : 1;
			if (entry->flags & CHEAT_SELECT_LIST)
				step_select_list(entry, dir);
			else if (entry->flags & CHEAT_USER_SELECT)
			{
				if (entry->flags & CHEAT_ACTIVE)
					disable_cheat(entry);
				else
				{
					st.value_fresh = 1;
					st.enable_subview = 2;
				}
			}
			else if (entry->flags & (CHEAT_COMMENT_ONLY | CHEAT_ONE_SHOT))
				;
			else if (entry->flags & CHEAT_ACTIVE)
				disable_cheat(entry);
			else
				enable_cheat(entry);
		}
	}
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		if (line == total - 1)
			return 0;
		if (on_cheat)
		{
			cheat_record *entry = &cheatstate.cheat_list[line];
			if (shift_held() && has_comment(entry))
				st.enable_subview = 1;
			else if (entry->flags & CHEAT_USER_SELECT)
			{
				st.value_fresh = 1;
				st.enable_subview = 2;
			}
			else
			{
				enable_cheat(entry);
				if ((entry->flags & CHEAT_ONE_SHOT) && (entry->flags & CHEAT_SELECT_LIST))
					entry->flags |= CHEAT_SELECTION_APPLIED;
				if (entry->flags & CHEAT_ONE_SHOT)
					cheat_popup(1, "%s activated", (entry->name != nullptr) ? entry->name : "null name");
			}
		}
	}
	else if (list_edit_keys(line, true))
		;
	else if (ui_input_pressed(IPT_UI_EDIT_CHEAT))
	{
		if (on_cheat)
		{
			st.enable_subview = 3;
			st.enable_edit_selection = 1;
		}
	}
	else if (ui_input_pressed(IPT_UI_RELOAD_CHEAT))
		reload_cheat_database();
	else if (ui_input_pressed(IPT_UI_ZOOM_IN))
		return -2;
	else if (ui_input_pressed(IPT_UI_ZOOM_OUT))
		return -4;
	else if (ui_input_pressed(IPT_UI_CANCEL))
		return 0;
	return line + 1;
}

/***************************************************************************
    ADD/EDIT LIST
***************************************************************************/

int cheat_add_edit_menu(int selection)
{
	cheat_menu_state &st = cheatstate.menus;
	int32_t cheats = cheatstate.cheat_count;
	int line = (selection > 0) ? selection - 1 : 0;

	if (st.add_edit_subview)
	{
		int32_t index = st.add_edit_index;
		cheat_record *entry = (index >= 0 && index < cheats) ? &cheatstate.cheat_list[index] : nullptr;
		st.add_edit_selection = cheat_edit_menu(entry, index, st.add_edit_selection);
		if (st.add_edit_selection == 0)
			st.add_edit_subview = 0;
		return line + 1;
	}

	int total = cheats + 1;
	menu_item *items = cheat_menu_lines(total);
	for (int32_t i = 0; i < cheats; i++)
		items[i].text = (cheatstate.cheat_list[i].name != nullptr) ? cheatstate.cheat_list[i].name : "(none)";
	items[total - 1].text = uitext_get(5);
	if (line >= total)
		line = total - 1;
	cheat_menu_draw(items, total, line);

	bool on_cheat = line < cheats;
	if (cursor_key(line, total))
		;
	else if (ui_input_pressed(IPT_UI_EDIT_CHEAT) || ui_input_pressed(IPT_UI_SELECT))
	{
		if (on_cheat)
		{
			st.add_edit_subview = 1;
			st.add_edit_index = line;
			st.add_edit_selection = 1;
		}
		else if (input_type_pressed(IPT_UI_SELECT, 0))
			return 0;
	}
	else if (list_edit_keys(line, false))
		;
	else if (ui_input_pressed(IPT_UI_RELOAD_CHEAT))
		reload_cheat_database();
	else if (ui_input_pressed(IPT_UI_ZOOM_IN))
		return -3;
	else if (ui_input_pressed(IPT_UI_ZOOM_OUT))
		return -1;
	else if (ui_input_pressed(IPT_UI_CANCEL))
		return 0;
	return line + 1;
}

/***************************************************************************
    MAIN MENU
***************************************************************************/

uint32_t cheat_main_menu(uint32_t selection)
{
	(void)selection;
	cheat_menu_state &st = cheatstate.menus;
	int style = int((cheatstate.cheat_command & COMMAND_STYLE_MASK) >> 1);

	if (st.submenu_selection > 0)
	{
		int sel = st.submenu_selection;
		int result = 0;
		switch (st.main_selection)
		{
			case MENU_ENABLE: result = cheat_enable_menu(sel, st.first_entry); break;
			case MENU_ADD_EDIT: result = cheat_add_edit_menu(sel); break;
			case MENU_SEARCH:
				result = (style == 0) ? search_menu_minimum(sel) : (style == 1) ? search_menu_classic(sel) : (style == 2) ? search_menu_advanced(sel) : 0;
				break;
			case MENU_WATCH: result = watch_list_menu(sel); break;
			case MENU_OPTIONS: result = cheat_options_menu(sel); break;
			default: result = 0; break;
		}
		st.first_entry = 0;
		if (result == 0)
			st.submenu_selection = 0;
		else if (result >= -4 && result <= -1)
		{
			st.main_selection = -result - 1;
			st.submenu_selection = 1;
			st.first_entry = 1;
		}
		else if (result < 0)
		{
			cheat_popup(1, "undefined menu switching : %x", unsigned(result));
			st.submenu_selection = 1;
		}
		else
			st.submenu_selection = result;
		return uint32_t(st.main_selection) + 1;
	}

	// a style without a search line keeps the other lines' places for the keys
	static const char *const search_names[3] = {
		"Search a Cheat (Minimum Mode)", "Search a Cheat (Classic Mode)", "Search a Cheat (Advanced Mode)"
	};
	menu_item items[MAIN_LINES];
	int line_menu[MAIN_LINES];
	memset(items, 0, sizeof(items));
	int count = 0;
	const int texts[MAIN_LINES] = { 93, 94, -1, 99, 102, 101, 4 };
	for (int i = 0; i < MAIN_LINES; i++)
	{
		if (i == MENU_SEARCH && style > 2)
			continue;
		items[count].text = (i == MENU_SEARCH) ? search_names[style] : uitext_get(texts[i]);
		line_menu[count++] = i;
	}
	int shown = 0;
	while (shown + 1 < count && line_menu[shown] < st.main_selection)
		shown++;
	cheat_menu_draw(items, count, shown);

	if (repeat_key_pressed(IPT_UI_DOWN, 8))
		shown = (shown + 1 < count) ? shown + 1 : 0;
	else if (repeat_key_pressed(IPT_UI_UP, 8))
		shown = (shown > 0) ? shown - 1 : count - 1;
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		int which = line_menu[shown];
		if (which == MENU_RELOAD)
			reload_cheat_database();
		else if (which == MENU_RETURN)
		{
			st.main_selection = 0;
			return 0;
		}
		else
		{
			st.main_selection = which;
			st.submenu_selection = 1;
			st.first_entry = 1;
			return uint32_t(which) + 1;
		}
	}
	else if (ui_input_pressed(IPT_UI_RELOAD_CHEAT))
		reload_cheat_database();
	else if (ui_input_pressed(IPT_UI_CANCEL))
	{
		if (line_menu[shown] == MENU_RETURN)
			st.main_selection = 0;
		return 0;
	}
	st.main_selection = line_menu[shown];
	return uint32_t(st.main_selection) + 1;
}
