// The watch list and the watch edit menu: watches are added, removed, cleared, turned
// into cheats, and edited field by field.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "cheat.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "ui.h"
#include "uitext.h"

namespace {

constexpr int WATCH_EDIT_LINES = 16;
constexpr int WATCH_VALUE_SIZE = 32;

enum
{
	W_ADDRESS, W_CPU, W_LENGTH, W_ELEMENT_SIZE, W_LABEL_TYPE, W_TEXT_LABEL, W_DISPLAY_TYPE, W_X, W_Y,
	W_SKIP, W_PER_LINE, W_ADD_VALUE, W_ADDRESS_SHIFT, W_DATA_SHIFT, W_XOR, W_RETURN
};

bool held(input_item_id a, input_item_id b) { return input_code_pressed(keycode(a)) || input_code_pressed(keycode(b)); }

int cpu_count()
{
	int count = cpu_gettotalcpu();
	return (count < 1) ? 1 : (count > CHEAT_MAX_CPUS) ? CHEAT_MAX_CPUS : count;
}

uint32_t cpu_address_mask(int cpunum)
{
	const cheat_space_info *info = cheat_cpu_info(cpunum);
	return (info != nullptr) ? info->address_mask : 0xFFFFFFFF;
}

// The address as shown: shifted right for a positive shift, left for a negative one.
uint32_t shift_address(uint32_t address, int shift, bool back)
{
	if (back)
		shift = -shift;
	if (shift > 0)
		return (shift < 32) ? address >> shift : 0;
	if (shift < 0)
		return (-shift < 32) ? address << -shift : 0;
	return address;
}

void signed_hex_text(char *text, size_t size, int value)
{
	if (value < 0)
		snprintf(text, size, "-%.2X", unsigned(-value));
	else
		snprintf(text, size, "%.2X", unsigned(value));
}

// Edits a signed value by newly pressed hex digits (into its magnitude) and Minus.
int signed_hex_entry(int value, int limit_mask)
{
	bool negative = value < 0;
	unsigned magnitude = unsigned(negative ? -value : value);
	if (input_code_pressed_once(KEYCODE_MINUS))
		return -value;
	int digit = -1;
	for (int i = 0; i < 10 && digit < 0; i++)
		if (input_code_pressed_once(keycode(input_item_id(ITEM_ID_0 + i))) || input_code_pressed_once(keycode(input_item_id(ITEM_ID_0_PAD + i))))
			digit = i;
	for (int i = 0; i < 6 && digit < 0; i++)
		if (input_code_pressed_once(keycode(input_item_id(ITEM_ID_A + i))))
			digit = 10 + i;
	if (digit < 0)
		return value;
	magnitude = ((magnitude << 4) | unsigned(digit)) & unsigned(limit_mask);
	return negative ? -int(magnitude) : int(magnitude);
}

// Steps a shift value within -31..31, wrapping at both ends.
int8_t step_shift(int8_t value, int dir)
{
	int v = value + dir;
	return int8_t((v > 31) ? -31 : (v < -31) ? 31 : v);
}

void remove_watch(int32_t index)
{
	int32_t count = cheatstate.watch_count;
	memmove(&cheatstate.watch_list[index], &cheatstate.watch_list[index + 1], size_t(count - 1 - index) * sizeof(watch_record));
	memset(&cheatstate.watch_list[count - 1], 0, sizeof(watch_record));
	ResizeWatchList(count - 1);
}

void save_watch_as_cheat(watch_record *watch)
{
	cheat_record temp;
	memset(&temp, 0, sizeof(temp));
	make_watch_cheat(&temp, watch);
	if (temp.action_count > 0)
		save_cheat_lines(&temp, 0, SAVE_CHEAT);
	dispose_cheat(&temp);
}

// Clears what a watch shows while keeping where it is drawn.
void clear_watch(watch_record *watch)
{
	watch->address = 0;
	watch->location_parameter = 0;
	watch->element_count = 0;
	watch->element_size = 0;
	watch->label_type = 0;
	watch->display_type = 0;
	watch->skip = 0;
	watch->per_line = 0;
	watch->add_value = 0;
	watch->label[0] = 0;
	watch->linked_cheat = nullptr;
}

bool entry_line(int line)
{
	switch (line)
	{
		case W_ADDRESS: case W_CPU: case W_LENGTH: case W_TEXT_LABEL: case W_X: case W_Y:
		case W_ADD_VALUE: case W_ADDRESS_SHIFT: case W_DATA_SHIFT: case W_XOR:
			return true;
		default:
			return false;
	}
}

// Left (dir -1) or Right (dir +1) on a line.
void step_watch_line(watch_record *watch, int line, int dir)
{
	uint32_t amount = cheat_step_amount();
	switch (line)
	{
		case W_ADDRESS:
		{
			uint32_t shown = shift_address(watch->address, watch->address_shift, false);
			shown = (dir < 0) ? shown - amount : shown + amount;
			uint32_t address = shift_address(shown, watch->address_shift, true);
			if (dir > 0 || watch->location_type != LOCATION_REGION)
				address &= cpu_address_mask(watch->location_parameter);
			watch->address = address;
			break;
		}
		case W_CPU:
		{
			int count = cpu_count();
			int cpu = watch->location_parameter + dir;
			cpu = (cpu < 0) ? count - 1 : (cpu >= count) ? 0 : cpu;
			watch->location_parameter = uint8_t(cpu);
			watch->address &= cpu_address_mask(cpu);
			break;
		}
		case W_LENGTH:
			if (dir > 0 || watch->element_count > 0)
				watch->element_count = uint8_t(watch->element_count + dir);
			break;
		case W_ELEMENT_SIZE:
			if ((dir < 0 && watch->element_size > 0) || (dir > 0 && watch->element_size < 3))
				watch->element_size = uint8_t(watch->element_size + dir);
			watch->xor_value &= cheat_size_table[watch->element_size].mask;
			break;
		case W_LABEL_TYPE:
			if ((dir < 0 && watch->label_type > 0) || (dir > 0 && watch->label_type < 2))
				watch->label_type = uint8_t(watch->label_type + dir);
			break;
		case W_DISPLAY_TYPE:
			if ((dir < 0 && watch->display_type > 0) || (dir > 0 && watch->display_type < 3))
				watch->display_type = uint8_t(watch->display_type + dir);
			break;
		case W_X: watch->x += 0.01f * float(dir); break;
		case W_Y: watch->y += 0.01f * float(dir); break;
		case W_SKIP:
			if (dir > 0 || watch->skip > 0)
				watch->skip = uint8_t(watch->skip + dir);
			break;
		case W_PER_LINE:
			if (dir > 0 || watch->per_line > 0)
				watch->per_line = uint8_t(watch->per_line + dir);
			break;
		case W_ADD_VALUE: watch->add_value = int8_t(uint8_t(watch->add_value + dir)); break;
		case W_ADDRESS_SHIFT: watch->address_shift = step_shift(watch->address_shift, dir); break;
		case W_DATA_SHIFT: watch->data_shift = step_shift(watch->data_shift, dir); break;
		case W_XOR:
			watch->xor_value = ((dir < 0) ? watch->xor_value - amount : watch->xor_value + amount) & cheat_size_table[watch->element_size].mask;
			break;
		default:
			break;
	}
}

// One frame of typing into the line under edit.
void edit_watch_line(watch_record *watch, int line)
{
	switch (line)
	{
		case W_ADDRESS:
		{
			uint32_t shown = read_hex_digit_key(shift_address(watch->address, watch->address_shift, false));
			watch->address = shift_address(shown, watch->address_shift, true) & cpu_address_mask(watch->location_parameter);
			break;
		}
		case W_CPU:
			watch->location_parameter = uint8_t(read_decimal_entry(watch->location_parameter, 0, cpu_count() - 1));
			watch->address &= cpu_address_mask(watch->location_parameter);
			break;
		case W_LENGTH: watch->element_count = uint8_t(read_decimal_entry(watch->element_count, 0, 99)); break;
		case W_TEXT_LABEL:
		{
			int c = poll_typed_character(0);
			size_t length = strlen(watch->label);
			if (c == 8 && length > 0)
				watch->label[length - 1] = 0;
			else if (c >= 32 && c <= 126 && length < WATCH_LABEL_SIZE - 2)
			{
				watch->label[length] = char(c);
				watch->label[length + 1] = 0;
			}
			break;
		}
		case W_X: watch->x = float(read_decimal_entry(int32_t(watch->x), -1000, 1000)); break;
		case W_Y: watch->y = float(read_decimal_entry(int32_t(watch->y), -1000, 1000)); break;
		case W_ADD_VALUE: watch->add_value = int8_t(signed_hex_entry(watch->add_value, 0xFF)); break;
		case W_ADDRESS_SHIFT: watch->address_shift = int8_t(read_decimal_entry(watch->address_shift, -31, 31)); break;
		case W_DATA_SHIFT: watch->data_shift = int8_t(read_decimal_entry(watch->data_shift, -31, 31)); break;
		case W_XOR: watch->xor_value = read_hex_digit_key(watch->xor_value) & cheat_size_table[watch->element_size].mask; break;
		default: break;
	}
}

} // namespace

int watch_edit_menu(watch_record *watch, int selection)
{
	if (watch == nullptr)
		return 0;
	cheat_menu_state &st = cheatstate.menus;
	int line = (selection > 0) ? selection - 1 : 0;
	if (line >= WATCH_EDIT_LINES)
		line = WATCH_EDIT_LINES - 1;

	static const char *const labels[WATCH_EDIT_LINES] = {
		"Address", nullptr, "Length", "Element Size", "Label Type", "Text Label", "Display Type", "X", "Y",
		"Skip Bytes", "Elements Per Line", "Add Value", "Address Shift", "Data Shift", "XOR", nullptr
	};
	static const char *const size_names[4] = { "8 Bit", "16 Bit", "24 Bit", "32 Bit" };
	static const char *const label_names[3] = { "None", "Address", "String" };
	static const char *const display_names[4] = { "Hex", "Decimal", "Binary", "ASCII" };

	menu_item *items = cheat_menu_lines(WATCH_EDIT_LINES);
	char *values[WATCH_EDIT_LINES];
	cheat_menu_string(WATCH_EDIT_LINES - 1, WATCH_VALUE_SIZE);   // the whole pool first: growing moves it
	for (int i = 0; i < WATCH_EDIT_LINES; i++)
	{
		values[i] = cheat_menu_string(i, WATCH_VALUE_SIZE);
		values[i][0] = 0;
		items[i].text = (labels[i] != nullptr) ? labels[i] : (i == W_CPU) ? uitext_get(13) : uitext_get(5);
		items[i].subtext = values[i];
	}
	items[W_RETURN].subtext = nullptr;
	snprintf(values[W_ADDRESS], WATCH_VALUE_SIZE, "%.*X", cheat_cpu_address_digits(watch->location_parameter),
		shift_address(watch->address, watch->address_shift, false));
	snprintf(values[W_CPU], WATCH_VALUE_SIZE, "%d", watch->location_parameter);
	snprintf(values[W_LENGTH], WATCH_VALUE_SIZE, "%d", watch->element_count);
	items[W_ELEMENT_SIZE].subtext = size_names[watch->element_size & 3];
	items[W_LABEL_TYPE].subtext = label_names[(watch->label_type < 3) ? watch->label_type : 0];
	items[W_TEXT_LABEL].subtext = watch->label[0] ? watch->label : uitext_get(12);
	items[W_DISPLAY_TYPE].subtext = display_names[watch->display_type & 3];
	snprintf(values[W_X], WATCH_VALUE_SIZE, "%f", double(watch->x));
	snprintf(values[W_Y], WATCH_VALUE_SIZE, "%f", double(watch->y));
	snprintf(values[W_SKIP], WATCH_VALUE_SIZE, "%d", watch->skip);
	snprintf(values[W_PER_LINE], WATCH_VALUE_SIZE, "%d", watch->per_line);
	signed_hex_text(values[W_ADD_VALUE], WATCH_VALUE_SIZE, watch->add_value);
	snprintf(values[W_ADDRESS_SHIFT], WATCH_VALUE_SIZE, "%d", watch->address_shift);
	snprintf(values[W_DATA_SHIFT], WATCH_VALUE_SIZE, "%d", watch->data_shift);
	snprintf(values[W_XOR], WATCH_VALUE_SIZE, "%.*X", cheat_size_table[watch->element_size & 3].hex_digits, watch->xor_value);
	if (st.watch_editing)
		items[line].flags |= MENU_FLAG_INVERT;
	cheat_menu_draw(items, WATCH_EDIT_LINES, line);

	int before = line;
	cheat_move_cursor(&line, WATCH_EDIT_LINES);
	if (line != before)
	{
		st.watch_editing = 0;
		return line + 1;
	}
	int dir = repeat_key_pressed(IPT_UI_LEFT, 8) ? -1 : repeat_key_pressed(IPT_UI_RIGHT, 8) ? 1 : 0;
	if (dir != 0)
	{
		st.watch_editing = 0;
		step_watch_line(watch, line, dir);
	}
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		if (st.watch_editing)
			st.watch_editing = 0;
		else if (line == W_RETURN)
			return 0;
		else if (entry_line(line))
		{
			poll_typed_character(1);
			st.watch_editing = 1;
		}
	}
	else if (st.watch_editing)
	{
		if (ui_input_pressed(IPT_UI_CANCEL))
			st.watch_editing = 0;
		else
			edit_watch_line(watch, line);
	}
	else if (ui_input_pressed(IPT_UI_ADD_CHEAT))
		add_cheat_from_watch(watch);
	else if (ui_input_pressed(IPT_UI_DELETE_CHEAT))
		watch->element_count = 0;
	else if (ui_input_pressed(IPT_UI_SAVE_CHEAT))
		save_watch_as_cheat(watch);
	else if (ui_input_pressed(IPT_UI_CANCEL))
		return 0;
	return line + 1;
}

int watch_list_menu(int selection)
{
	cheat_menu_state &st = cheatstate.menus;
	int32_t watches = cheatstate.watch_count;
	int line = (selection > 0) ? selection - 1 : 0;

	if (st.watch_edit_open)
	{
		int32_t index = st.watch_edit_index;
		watch_record *watch = (index >= 0 && index < watches) ? &cheatstate.watch_list[index] : nullptr;
		st.watch_edit_selection = watch_edit_menu(watch, st.watch_edit_selection);
		if (st.watch_edit_selection == 0)
			st.watch_edit_open = 0;
		return line + 1;
	}

	int total = watches + 1;
	menu_item *items = cheat_menu_lines(total);
	if (watches > 0)
		cheat_menu_string(watches - 1, WATCH_VALUE_SIZE);   // the whole pool first: growing moves it
	for (int32_t i = 0; i < watches; i++)
	{
		const watch_record &w = cheatstate.watch_list[i];
		char *text = cheat_menu_string(i, WATCH_VALUE_SIZE);
		snprintf(text, WATCH_VALUE_SIZE, "%d:%.*X (%d)", w.location_parameter, cheat_cpu_address_digits(w.location_parameter), w.address, w.element_count);
		items[i].text = text;
	}
	items[total - 1].text = uitext_get(5);
	if (line >= total)
		line = total - 1;
	cheat_menu_draw(items, total, line);

	bool on_watch = line < watches;
	bool shift = held(ITEM_ID_LSHIFT, ITEM_ID_RSHIFT);
	bool control = held(ITEM_ID_LCONTROL, ITEM_ID_RCONTROL);
	int before = line;
	cheat_move_cursor(&line, total);
	if (line != before)
		return line + 1;
	if (ui_input_pressed(IPT_UI_SELECT) || ui_input_pressed(IPT_UI_EDIT_CHEAT))
	{
		if (on_watch)
		{
			st.watch_edit_open = 1;
			st.watch_edit_index = line;
			st.watch_edit_selection = 1;
			st.watch_editing = 0;
		}
		else if (input_type_pressed(IPT_UI_SELECT, 0))
			return 0;
	}
	else if (ui_input_pressed(IPT_UI_ADD_CHEAT))
	{
		if (shift)
			insert_watch(line);
		else if (on_watch && control)
		{
			int32_t index = cheatstate.cheat_count;
			insert_cheat(index);
			make_watch_cheat(&cheatstate.cheat_list[index], &cheatstate.watch_list[line]);
		}
		else if (on_watch)
			add_cheat_from_watch(&cheatstate.watch_list[line]);
	}
	else if (ui_input_pressed(IPT_UI_DELETE_CHEAT))
	{
		if (on_watch && shift)
			remove_watch(line);
		else if (control)
			for (int32_t i = 0; i < watches; i++)
				cheatstate.watch_list[i].element_count = 0;
		else if (on_watch)
			cheatstate.watch_list[line].element_count = 0;
	}
	else if (ui_input_pressed(IPT_UI_SAVE_CHEAT))
	{
		if (on_watch && !shift)
			save_watch_as_cheat(&cheatstate.watch_list[line]);
	}
	else if (ui_input_pressed(IPT_UI_CLEAR))
	{
		if (on_watch)
			for (int32_t i = 0; i < watches; i++)
				clear_watch(&cheatstate.watch_list[i]);
	}
	else if (ui_input_pressed(IPT_UI_ZOOM_OUT))
		return -3;
	else if (ui_input_pressed(IPT_UI_ZOOM_IN))
		return -1;
	else if (ui_input_pressed(IPT_UI_CANCEL))
		return 0;
	return line + 1;
}
