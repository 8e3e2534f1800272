// The cheat edit menu: every field of a cheat and of each of its actions as a line,
// changed in place by Left/Right, typed text or hex digits, or a pressed key.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cheat.h"
#include "dstring.h"
#include "input.h"
#include "inptport.h"
#include "ui.h"
#include "uitext.h"

namespace {

constexpr int LINES_PER_ACTION = 44;
constexpr int VALUE_SIZE = 24;

enum
{
	K_NAME, K_OPTION_NAME, K_COMMENT, K_KEY1, K_KEY2, K_LINK_EXTENSION, K_TYPE, K_ONE_SHOT, K_RESTORE,
	K_DELAY, K_IGNORE_DECREMENT, K_WATCH_SIZE, K_WATCH_SKIP, K_WATCH_PER_LINE, K_WATCH_ADD_VALUE,
	K_WATCH_FORMAT, K_WATCH_LABEL, K_OPERATION, K_MASK, K_ADD_SUBTRACT, K_MAXIMUM, K_MINIMUM,
	K_RANGE_MINIMUM, K_RANGE_MAXIMUM, K_SET_CLEAR, K_MATCH, K_DATA, K_USER_SELECT, K_MIN_DISPLAYED,
	K_MIN_VALUE, K_BCD, K_PREFILL, K_COPY_PREVIOUS, K_BYTE_LENGTH, K_ENDIANNESS, K_LOCATION,
	K_CPU, K_REGION, K_RELATIVE_CPU, K_ADDRESS_SIZE, K_ADDRESS_INDEX, K_ADDRESS, K_RETURN, K_DIVIDER
};

const char *const preset_names[] = {
	"Infinite Credits", "Infinite Time", "Infinite Lives", "Infinite Energy", "Invincibility",
	"Infinite Time PL1", "Infinite Lives PL1", "Infinite Energy PL1", "Drain all Energy Now! PL1",
	"Invincibility PL1", "Infinite Time PL2", "Infinite Lives PL2", "Infinite Energy PL2",
	"Drain all Energy Now! PL2", "Invincibility PL2", "Infinite Ammo", "Infinite Bombs",
	"Select starting level", "Rapid Fire", "Infinite Ammo PL1", "Infinite Bombs PL1", "Select Score PL1",
	"Rapid Fire PL1", "Infinite Ammo PL2", "Infinite Bombs PL2", "Select Score PL2", "Rapid Fire PL2",
	"Display the Correct Answer", "Infinite ", "Always have ", "Get ", "Lose ", "Finish this ",
	"---> <ENTER> To Edit <---"
};
constexpr int PRESET_COUNT = int(sizeof(preset_names) / sizeof(preset_names[0]));

const char *const delay_names[4] = { "Normal/Delay", "Wait", "Ignore Decrement", "Watch" };
const char *const operation_names[8] = {
	"Write", "Add/Subtract", "Force Range", "Set/Clear Bits", "Write If Match", "Unused (5)", "Unused (6)", "Null"
};
const char *const location_names[8] = {
	"Normal", "Region", "Mapped Memory", "Custom", "Relative Address", "Program Space", "Unused (6)", "Unused (7)"
};
const char *const custom_names[3] = { "Comment", "EEPROM", "Select" };
const char *const size_names[4] = { "8 Bit", "16 Bit", "24 Bit", "32 Bit" };
const char *const format_names[4] = { "Hex", "Decimal", "Binary", "ASCII" };
const char *const prefill_names[4] = { "None", "FF", "00", "01" };

struct edit_line
{
	int action;
	int kind;
};

uint32_t set_field(uint32_t word, int shift, int bits, uint32_t value)
{
	uint32_t mask = ((1u << bits) - 1) << shift;
	return (word & ~mask) | ((value << shift) & mask);
}

// A field stepped by dir, wrapping within its bits.
uint32_t step_field(uint32_t word, int shift, int bits, int dir)
{
	return set_field(word, shift, bits, cheat_field(word, shift, bits) + uint32_t(dir));
}

uint32_t toggle(uint32_t word, int bit) { return word ^ (1u << bit); }

bool is_custom(uint32_t type, uint32_t subtype) { return TYPE_LOCATION(type) == LOCATION_CUSTOM && TYPE_LOCATION_PARAM(type) == subtype; }

uint32_t set_operation(uint32_t type, uint32_t op) { return set_field(set_field(type, 3, 2, op & 3), 19, 1, op >> 2); }

uint32_t size_mask(const cheat_action_record &a)
{
	return (a.run_flags & RUN_NO_MASK) ? 0xFFFFFFFF : cheat_size_table[TYPE_BYTE_LENGTH(a.type)].mask;
}

int size_digits(const cheat_action_record &a)
{
	return (a.run_flags & RUN_NO_MASK) ? 8 : cheat_size_table[TYPE_BYTE_LENGTH(a.type)].hex_digits;
}

// The CPU whose address space the action's address is in, or -1 for other locations.
int address_cpu(uint32_t type)
{
	switch (TYPE_LOCATION(type))
	{
		case LOCATION_NORMAL: case LOCATION_MAPPED: case LOCATION_PROGRAM: return int(TYPE_LOCATION_PARAM(type));
		case LOCATION_RELATIVE: return int(TYPE_RELATIVE_CPU(type));
		default: return -1;
	}
}

void address_format(uint32_t type, int *digits, uint32_t *mask)
{
	const cheat_space_info *info = (address_cpu(type) >= 0) ? cheat_cpu_info(address_cpu(type)) : nullptr;
	*digits = (info != nullptr) ? info->address_digits : 8;
	*mask = (info != nullptr) ? info->address_mask : 0xFFFFFFFF;
}

void region_text(char *text, uint32_t number)
{
	if (number < 8) snprintf(text, VALUE_SIZE, "CPU%u", number + 1);
	else if (number < 16) snprintf(text, VALUE_SIZE, "GFX%u", number - 7);
	else if (number == 16) snprintf(text, VALUE_SIZE, "PROMS");
	else if (number < 25) snprintf(text, VALUE_SIZE, "SOUND%u", number - 16);
	else snprintf(text, VALUE_SIZE, "USER%u", number - 24);
}

// The lines of the cheat, in order, into lines (room for LINES_PER_ACTION per action + 2).
int build_lines(cheat_record *entry, edit_line *lines)
{
	int count = 0;
	auto add = [&](int action, int kind) { lines[count++] = { action, kind }; };
	bool select_list = entry->action_count > 0 && is_custom(entry->actions[0].type, CUSTOM_SELECT);
	bool user_select = entry->action_count > 0 && TYPE_USER_SELECT(entry->actions[0].type);
	for (int32_t i = 0; i < entry->action_count; i++)
	{
		const cheat_action_record &a = entry->actions[i];
		uint32_t type = a.type;
		bool first = i == 0;
		if (first)
		{
			add(i, K_NAME); add(i, K_COMMENT); add(i, K_KEY1); add(i, K_KEY2);
		}
		else if (select_list)
		{
			add(i, K_OPTION_NAME); add(i, K_LINK_EXTENSION);
		}
		add(i, K_TYPE);
		bool ends = is_custom(type, CUSTOM_COMMENT) || is_custom(type, CUSTOM_SELECT);
		bool watch = TYPE_DELAY_TYPE(type) == DELAY_WATCH;
		uint32_t op = TYPE_OPERATION(type);
		bool relative = TYPE_LOCATION(type) == LOCATION_RELATIVE;
		if (!ends)
		{
			if (watch)
				for (int k = K_WATCH_SIZE; k <= K_WATCH_LABEL; k++)
					add(i, k);
			else
			{
				add(i, K_ONE_SHOT); add(i, K_RESTORE);
				add(i, (TYPE_DELAY_TYPE(type) == DELAY_IGNORE_DECREMENT) ? K_IGNORE_DECREMENT : K_DELAY);
				// Set/Clear Bits keeps its type on any location: turning it into a write
				// would lose what the user entered.
				add(i, K_OPERATION);
			}
			switch (op)
			{
				case OP_WRITE: if (!relative) add(i, K_MASK); break;
				case OP_ADD_SUBTRACT:
					add(i, K_ADD_SUBTRACT);
					if (!relative) add(i, TYPE_SUBTRACT(type) ? K_MINIMUM : K_MAXIMUM);
					break;
				case OP_FORCE_RANGE: if (!relative) { add(i, K_RANGE_MINIMUM); add(i, K_RANGE_MAXIMUM); } break;
				case OP_SET_CLEAR: add(i, K_SET_CLEAR); break;
				case OP_WRITE_IF_MATCH: add(i, K_MATCH); break;
				default: break;
			}
			ends = op == OP_NULL && !watch;
		}
		if (!ends)
		{
			if (!watch)
			{
				add(i, K_DATA);
				if (first)
				{
					add(i, K_USER_SELECT);
					if (user_select)
					{
						add(i, K_MIN_DISPLAYED); add(i, K_MIN_VALUE); add(i, K_BCD); add(i, K_PREFILL);
					}
				}
				else if (user_select)
				{
					add(i, K_BCD); add(i, K_PREFILL); add(i, K_COPY_PREVIOUS);
				}
				else if (select_list)
					add(i, K_PREFILL);
			}
			add(i, K_BYTE_LENGTH);
			if (TYPE_BYTE_LENGTH(type) > 0)
				add(i, K_ENDIANNESS);
			add(i, K_LOCATION);
			switch (TYPE_LOCATION(type))
			{
				case LOCATION_NORMAL: case LOCATION_MAPPED: case LOCATION_PROGRAM: add(i, K_CPU); break;
				case LOCATION_REGION: add(i, K_REGION); break;
				case LOCATION_RELATIVE: add(i, K_RELATIVE_CPU); add(i, K_ADDRESS_SIZE); add(i, K_ADDRESS_INDEX); break;
				default: break;
			}
			add(i, K_ADDRESS);
		}
		if (i + 1 < entry->action_count)
			add(i, K_DIVIDER);
	}
	add((entry->action_count > 0) ? entry->action_count - 1 : 0, K_RETURN);
	return count;
}

const char *on_off(uint32_t bit) { return uitext_get(bit ? 7 : 8); }

// The label and value of a line; value is a writable string of VALUE_SIZE characters.
const char *describe(cheat_record *entry, const edit_line &line, char *value, const char **subtext)
{
	*subtext = value;
	value[0] = 0;
	if (line.kind == K_RETURN)
	{
		*subtext = nullptr;
		return uitext_get(5);
	}
	if (line.kind == K_DIVIDER)
	{
		*subtext = nullptr;
		return "==========";
	}
	cheat_action_record &a = entry->actions[line.action];
	uint32_t t = a.type;
	switch (line.kind)
	{
		case K_NAME: *subtext = entry->name ? entry->name : "(none)"; return "Name";
		case K_OPTION_NAME: *subtext = a.option_name ? a.option_name : "(none)"; return "Name";
		case K_COMMENT: *subtext = entry->comment ? entry->comment : "(none)"; return "Comment";
		case K_KEY1: case K_KEY2:
		{
			bool second = line.kind == K_KEY2;
			*subtext = "(none)";
			if (entry->flags & (second ? CHEAT_KEY2 : CHEAT_KEY1))
			{
				dstring *name = input_code_name(dstring_alloc(), second ? entry->key2 : entry->key1);
				snprintf(value, VALUE_SIZE, "%s", dstring_cstr(name));
				dstring_free(name);
				*subtext = value;
			}
			return second ? "Activation Key (2nd)" : "Activation Key (1st)";
		}
		case K_LINK_EXTENSION: *subtext = on_off(TYPE_LINK_EXTENSION(t)); return "Link Extension";
		case K_TYPE:
			*subtext = is_custom(t, CUSTOM_COMMENT) ? "Comment" : is_custom(t, CUSTOM_SELECT) ? "Select" : delay_names[TYPE_DELAY_TYPE(t)];
			return "Type";
		case K_WATCH_SIZE: snprintf(value, VALUE_SIZE, "%u", (a.loaded_data & 0xFF) + 1); return "Watch Size";
		case K_WATCH_SKIP: snprintf(value, VALUE_SIZE, "%u", (a.data >> 8) & 0xFF); return "Watch Skip";
		case K_WATCH_PER_LINE: snprintf(value, VALUE_SIZE, "%u", (a.data >> 16) & 0xFF); return "Watch Per Line";
		case K_WATCH_ADD_VALUE:
		{
			int v = int8_t(a.data >> 24);
			snprintf(value, VALUE_SIZE, (v < 0) ? "-%.2X" : "%.2X", unsigned(v < 0 ? -v : v));
			return "Watch Add Value";
		}
		case K_WATCH_FORMAT: *subtext = format_names[TYPE_WATCH_DISPLAY(t)]; return "Watch Format";
		case K_WATCH_LABEL: *subtext = on_off(TYPE_WATCH_LABEL(t)); return "Watch Label";
		case K_ONE_SHOT: *subtext = on_off(TYPE_ONE_SHOT(t)); return "One Shot";
		case K_RESTORE: *subtext = on_off(TYPE_RESTORE(t)); return "Restore Previous Value";
		case K_DELAY:
			snprintf(value, VALUE_SIZE, "%u", TYPE_DELAY(t));
			return (TYPE_ONE_SHOT(t) && TYPE_RESTORE(t) && TYPE_DELAY(t)) ? "Keep" : "Delay";
		case K_IGNORE_DECREMENT: snprintf(value, VALUE_SIZE, "%u", TYPE_DELAY(t)); return "Ignore Decrement By";
		case K_OPERATION: *subtext = operation_names[TYPE_OPERATION(t)]; return "Operation";
		case K_MASK: snprintf(value, VALUE_SIZE, "%.*X", size_digits(a), a.parameter); return "Mask";
		case K_ADD_SUBTRACT: *subtext = TYPE_SUBTRACT(t) ? "Subtract" : "Add"; return "Add/Subtract";
		case K_MAXIMUM: snprintf(value, VALUE_SIZE, "%.8X", a.parameter); return "Maximum Boundary";
		case K_MINIMUM: snprintf(value, VALUE_SIZE, "%.8X", a.parameter); return "Minimum Boundary";
		case K_RANGE_MINIMUM:
			if (TYPE_BYTE_LENGTH(t) == 0) snprintf(value, VALUE_SIZE, "%.2X", (a.parameter >> 8) & 0xFF);
			else snprintf(value, VALUE_SIZE, "%.4X", a.parameter >> 16);
			return "Range Minimum";
		case K_RANGE_MAXIMUM:
			if (TYPE_BYTE_LENGTH(t) == 0) snprintf(value, VALUE_SIZE, "%.2X", a.parameter & 0xFF);
			else snprintf(value, VALUE_SIZE, "%.4X", a.parameter & 0xFFFF);
			return "Range Maximum";
		case K_SET_CLEAR: *subtext = TYPE_SUBTRACT(t) ? "Clear" : "Set"; return "Set/Clear";
		case K_MATCH: snprintf(value, VALUE_SIZE, "%.*X", size_digits(a), a.parameter); return "Match to Write";
		case K_DATA: snprintf(value, VALUE_SIZE, "%.*X (%d)", size_digits(a), a.loaded_data, int32_t(a.loaded_data)); return "Data";
		case K_USER_SELECT: *subtext = on_off(TYPE_USER_SELECT(t)); return "User Select";
		case K_MIN_DISPLAYED: snprintf(value, VALUE_SIZE, "%u", cheat_field(t, 9, 1)); return "Minimum Displayed Value";
		case K_MIN_VALUE: snprintf(value, VALUE_SIZE, "%u", cheat_field(t, 10, 1)); return "Minimum Value";
		case K_BCD: *subtext = on_off(cheat_field(t, 11, 1)); return "BCD";
		case K_PREFILL: *subtext = prefill_names[TYPE_PREFILL(t)]; return "Prefill";
		case K_COPY_PREVIOUS: *subtext = on_off(cheat_field(t, 17, 1)); return "Copy Previous Value";
		case K_BYTE_LENGTH: *subtext = size_names[TYPE_BYTE_LENGTH(t)]; return "Byte Length";
		case K_ENDIANNESS: *subtext = TYPE_SWAP(t) ? "Swap" : "Normal"; return "Endianness";
		case K_LOCATION:
			if (TYPE_LOCATION(t) == LOCATION_CUSTOM)
			{
				uint32_t sub = TYPE_LOCATION_PARAM(t);
				if (sub < 3) *subtext = custom_names[sub];
				else snprintf(value, VALUE_SIZE, "Unused (%u)", sub);
			}
			else
				*subtext = location_names[TYPE_LOCATION(t)];
			return "Location";
		case K_CPU: snprintf(value, VALUE_SIZE, "%u", TYPE_LOCATION_PARAM(t)); return "CPU";
		case K_REGION: region_text(value, TYPE_LOCATION_PARAM(t)); return "Region";
		case K_RELATIVE_CPU: snprintf(value, VALUE_SIZE, "%u", TYPE_RELATIVE_CPU(t)); return "CPU";
		case K_ADDRESS_SIZE: snprintf(value, VALUE_SIZE, "%u", TYPE_RELATIVE_SIZE(t) + 1); return "Address Size";
		case K_ADDRESS_INDEX:
		{
			int32_t v = int32_t(a.parameter);
			snprintf(value, VALUE_SIZE, (v < 0) ? "-%.8X" : "%.8X", (v < 0) ? 0u - a.parameter : a.parameter);
			return "Address Index";
		}
		case K_ADDRESS:
		{
			int digits;
			uint32_t mask;
			address_format(t, &digits, &mask);
			snprintf(value, VALUE_SIZE, "%.*X", digits, a.address);
			return "Address";
		}
		default: return "";
	}
}

// Right (dir 1) or Left (dir -1) through Normal/Delay, Wait, Ignore Decrement, Watch,
// Custom Comment and Custom Select.
uint32_t cycle_type(uint32_t t, int dir)
{
	t &= ~(1u << 19);
	int pos = is_custom(t, CUSTOM_COMMENT) ? 4 : is_custom(t, CUSTOM_SELECT) ? 5 : int(TYPE_DELAY_TYPE(t));
	auto custom = [](uint32_t w, uint32_t sub) { return set_field(set_field(set_field(w, 29, 3, LOCATION_CUSTOM), 24, 5, sub), 1, 2, 0); };
	if (dir > 0)
	{
		switch (pos)
		{
			case 2: return set_operation(set_field(t, 1, 2, DELAY_WATCH), OP_NULL);
			case 3: return custom(t, CUSTOM_COMMENT);
			case 4: return set_field(t, 24, 5, CUSTOM_SELECT);
			case 5: return set_field(set_field(t, 24, 8, 0), 1, 2, 0);
			default: return set_field(t, 1, 2, uint32_t(pos + 1));
		}
	}
	switch (pos)
	{
		case 0: return custom(t, CUSTOM_SELECT);
		case 5: return set_field(t, 24, 5, CUSTOM_COMMENT);
		case 4: return set_operation(set_field(set_field(t, 24, 8, 0), 1, 2, DELAY_WATCH), OP_NULL);
		default: return set_field(t, 1, 2, uint32_t(pos - 1));
	}
}

uint32_t cycle_operation(uint32_t t, int dir)
{
	bool relative = TYPE_LOCATION(t) == LOCATION_RELATIVE;
	uint32_t op = TYPE_OPERATION(t), next;
	if (dir > 0)
		next = (op == OP_FORCE_RANGE) ? uint32_t(relative ? OP_SET_CLEAR : OP_WRITE_IF_MATCH) : (op < OP_WRITE_IF_MATCH) ? op + 1 : uint32_t(OP_WRITE);
	else
		next = (op == OP_WRITE) ? uint32_t(OP_WRITE_IF_MATCH) : (op == OP_WRITE_IF_MATCH) ? uint32_t(relative ? OP_SET_CLEAR : OP_FORCE_RANGE) : op - 1;
	return set_operation(t, next);
}

// Steps the location type (bits 29-31) and its parameter (bits 24-28).
uint32_t cycle_location(uint32_t t, int dir)
{
	uint32_t loc = TYPE_LOCATION(t), param = TYPE_LOCATION_PARAM(t);
	if (dir > 0)
	{
		switch (loc)
		{
			case LOCATION_CUSTOM: loc = LOCATION_RELATIVE; param = 0; break;
			case LOCATION_MAPPED: loc = LOCATION_CUSTOM; param = CUSTOM_EEPROM; break;
			case LOCATION_PROGRAM: loc = LOCATION_NORMAL; param = TYPE_RELATIVE_CPU(t); break;
			case 7: loc = LOCATION_NORMAL; break;
			default: loc++; break;
		}
	}
	else
	{
		switch (loc)
		{
			case LOCATION_NORMAL: loc = LOCATION_PROGRAM; param = (param * 4) & 31; break;
			case LOCATION_CUSTOM: loc = LOCATION_MAPPED; param = 0; break;
			case LOCATION_RELATIVE: loc = LOCATION_CUSTOM; param = CUSTOM_EEPROM; break;
			default: loc--; break;
		}
	}
	return set_field(set_field(t, 29, 3, loc), 24, 5, param);
}

void set_text(char **text, const char *value)
{
	size_t length = strlen(value) + 1;
	char *copy = static_cast<char *>(malloc(length));
	if (copy == nullptr)
		return;
	memcpy(copy, value, length);
	free(*text);
	*text = copy;
}

// Left (dir -1) or Right (dir 1) on a line.
void step_line(cheat_record *entry, const edit_line &line, int dir)
{
	cheat_menu_state &st = cheatstate.menus;
	cheat_action_record &a = entry->actions[line.action];
	uint32_t &t = a.type;
	uint32_t amount = cheat_step_amount();
	uint32_t delta = (dir < 0) ? 0u - amount : amount;
	switch (line.kind)
	{
		case K_NAME:
			st.preset_index = (st.preset_index + dir + PRESET_COUNT) % PRESET_COUNT;
			set_text(&entry->name, preset_names[st.preset_index]);
			break;
		case K_LINK_EXTENSION: t = toggle(t, 15); break;
		case K_TYPE: t = cycle_type(t, dir); break;
		case K_WATCH_SIZE: a.loaded_data = step_field(a.loaded_data, 0, 8, dir); a.data = a.loaded_data; break;
		case K_WATCH_SKIP: a.loaded_data = step_field(a.loaded_data, 8, 8, dir); a.data = a.loaded_data; break;
		case K_WATCH_PER_LINE: a.loaded_data = step_field(a.loaded_data, 16, 8, dir); a.data = a.loaded_data; break;
		case K_WATCH_ADD_VALUE: a.loaded_data = step_field(a.loaded_data, 24, 8, dir); a.data = a.loaded_data; break;
		case K_WATCH_FORMAT: t = step_field(t, 5, 2, dir); break;
		case K_WATCH_LABEL: t = toggle(t, 7); break;
		case K_ONE_SHOT: t = toggle(t, 0); break;
		case K_RESTORE: t = toggle(t, 23); break;
		case K_DELAY: case K_IGNORE_DECREMENT: t = step_field(t, 5, 3, dir); break;
		case K_OPERATION: t = cycle_operation(t, dir); break;
		case K_MASK: case K_MATCH: a.parameter = (a.parameter + delta) & size_mask(a); break;
		case K_ADD_SUBTRACT: case K_SET_CLEAR: t = toggle(t, 18); break;
		case K_MAXIMUM: case K_MINIMUM: case K_ADDRESS_INDEX: a.parameter += delta; break;
		case K_RANGE_MINIMUM:
			if (TYPE_BYTE_LENGTH(t) == 0) a.parameter = step_field(a.parameter, 8, 8, dir);
			else a.parameter += (dir < 0) ? 0u - 0x10000u : 0x10000u;
			break;
		case K_RANGE_MAXIMUM:
			a.parameter = step_field(a.parameter, 0, (TYPE_BYTE_LENGTH(t) == 0) ? 8 : 16, dir);
			break;
		case K_DATA: a.loaded_data = (a.loaded_data + delta) & size_mask(a); a.data = a.loaded_data; break;
		case K_USER_SELECT: t = toggle(t, 8); break;
		case K_MIN_DISPLAYED: t = toggle(t, 9); break;
		case K_MIN_VALUE: t = toggle(t, 10); break;
		case K_BCD: t = toggle(t, 11); break;
		case K_PREFILL: t = step_field(t, 12, 2, dir); break;
		case K_COPY_PREVIOUS: t = toggle(t, 17); break;
		case K_BYTE_LENGTH: t = step_field(t, 20, 2, dir); break;
		case K_ENDIANNESS: t = toggle(t, 22); break;
		case K_LOCATION: t = cycle_location(t, dir); break;
		case K_CPU: case K_REGION: t = step_field(t, 24, 5, dir); break;
		case K_RELATIVE_CPU: t = step_field(t, 26, 3, dir); break;
		case K_ADDRESS_SIZE: t = step_field(t, 24, 2, dir); break;
		case K_ADDRESS:
		{
			int digits;
			uint32_t mask;
			address_format(t, &digits, &mask);
			a.address = (a.address + delta) & mask;
			break;
		}
		default: break;
	}
}

bool editable(int kind)
{
	return kind <= K_KEY2 || (kind >= K_WATCH_SIZE && kind <= K_WATCH_ADD_VALUE) || kind == K_MASK
		|| (kind >= K_MAXIMUM && kind <= K_RANGE_MAXIMUM) || kind == K_MATCH || kind == K_DATA || kind == K_ADDRESS;
}

// A newly pressed hex digit (0-9, keypad 0-9, A-F), or -1.
int pressed_hex_digit()
{
	for (int i = 0; i < 10; i++)
		if (input_code_pressed_once(keycode(input_item_id(ITEM_ID_0 + i))) || input_code_pressed_once(keycode(input_item_id(ITEM_ID_0_PAD + i))))
			return i;
	for (int i = 0; i < 6; i++)
		if (input_code_pressed_once(keycode(input_item_id(ITEM_ID_A + i))))
			return 10 + i;
	return -1;
}

// One frame of typing into a number line.
void edit_number(cheat_action_record &a, int kind)
{
	uint32_t &t = a.type;
	bool byte = TYPE_BYTE_LENGTH(t) == 0;
	switch (kind)
	{
		case K_WATCH_SIZE:
			a.loaded_data = set_field(a.loaded_data, 0, 8, read_hex_digit_key((a.loaded_data & 0xFF) + 1) - 1);
			a.data = a.loaded_data;
			break;
		case K_WATCH_SKIP: case K_WATCH_PER_LINE:
		{
			int shift = (kind == K_WATCH_SKIP) ? 8 : 16;
			a.loaded_data = set_field(a.loaded_data, shift, 8, read_hex_digit_key(cheat_field(a.data, shift, 8)));
			a.data = a.loaded_data;
			break;
		}
		case K_WATCH_ADD_VALUE:
		{
			int value = int8_t(a.data >> 24);
			if (input_code_pressed_once(KEYCODE_MINUS))
				value = -value;
			else
			{
				int digit = pressed_hex_digit();
				if (digit >= 0)
				{
					unsigned magnitude = ((unsigned(value < 0 ? -value : value) << 4) | unsigned(digit)) & 0xFF;
					value = (value < 0) ? -int(magnitude) : int(magnitude);
				}
			}
			a.loaded_data = set_field(a.loaded_data, 24, 8, uint32_t(value));
			a.data = a.loaded_data;
			break;
		}
		case K_MASK: case K_DATA:
		{
			uint32_t &field = (kind == K_DATA) ? a.loaded_data : a.parameter;
			field = read_hex_digit_key(field) & size_mask(a);
			if (kind == K_DATA)
				a.data = a.loaded_data;
			break;
		}
		case K_MATCH: case K_MAXIMUM: case K_MINIMUM: a.parameter = read_hex_digit_key(a.parameter); break;
		case K_RANGE_MINIMUM:
			if (byte) a.parameter = set_field(a.parameter, 8, 8, read_hex_digit_key(cheat_field(a.parameter, 8, 8)));
			else a.parameter = set_field(a.parameter, 16, 16, read_hex_digit_key(a.parameter >> 16));
			break;
		case K_RANGE_MAXIMUM:
			if (byte) a.parameter = set_field(a.parameter, 0, 8, read_hex_digit_key(a.parameter & 0xFF));
			else a.parameter = set_field(a.parameter, 0, 16, read_hex_digit_key(a.parameter & 0xFFFF));
			break;
		case K_ADDRESS:
		{
			int digits;
			uint32_t mask;
			address_format(t, &digits, &mask);
			a.address = read_hex_digit_key(a.address) & mask;
			break;
		}
		default: break;
	}
}

void clear_key(cheat_record *entry, bool second)
{
	if (second) { entry->key2 = INPUT_CODE_INVALID; entry->flags &= ~CHEAT_KEY2; }
	else { entry->key1 = INPUT_CODE_INVALID; entry->flags &= ~CHEAT_KEY1; }
}

// One frame of the line under edit; false when editing ends.
bool edit_frame(cheat_record *entry, const edit_line &line, bool select, bool cancel)
{
	cheat_action_record &a = entry->actions[line.action];
	if (line.kind == K_KEY1 || line.kind == K_KEY2)
	{
		bool second = line.kind == K_KEY2;
		if (cancel)
		{
			clear_key(entry, second);
			return false;
		}
		input_code code = input_code_poll_switches(0);
		if (code == KEYCODE_ESC)
		{
			clear_key(entry, second);
			return false;
		}
		if (code != INPUT_CODE_INVALID && !select)
		{
			(second ? entry->key2 : entry->key1) = code;
			entry->flags |= second ? CHEAT_KEY2 : CHEAT_KEY1;
			return false;
		}
		return !select;
	}
	if (select || cancel)
		return false;
	switch (line.kind)
	{
		case K_NAME: entry->name = edit_string_with_keys(entry->name); break;
		case K_COMMENT: entry->comment = edit_string_with_keys(entry->comment); break;
		case K_OPTION_NAME: a.option_name = edit_string_with_keys(a.option_name); break;
		default: edit_number(a, line.kind); break;
	}
	return true;
}

void delete_whole_cheat(int32_t index)
{
	int32_t count = cheatstate.cheat_count;
	if (index < 0 || index >= count)
		return;
	dispose_cheat(&cheatstate.cheat_list[index]);
	memmove(&cheatstate.cheat_list[index], &cheatstate.cheat_list[index + 1], size_t(count - 1 - index) * sizeof(cheat_record));
	memset(&cheatstate.cheat_list[count - 1], 0, sizeof(cheat_record));
	ResizeCheatListNoDispose(count - 1);
}

void delete_action(cheat_record *entry, int32_t index)
{
	int32_t count = entry->action_count;
	free(entry->actions[index].option_name);
	memmove(&entry->actions[index], &entry->actions[index + 1], size_t(count - 1 - index) * sizeof(cheat_action_record));
	memset(&entry->actions[count - 1], 0, sizeof(cheat_action_record));
	ResizeCheatActionList(entry, count - 1);
}

void insert_action(cheat_record *entry, int32_t index)
{
	int32_t count = entry->action_count;
	ResizeCheatActionList(entry, count + 1);
	if (entry->action_count != count + 1)
		return;
	memmove(&entry->actions[index + 1], &entry->actions[index], size_t(count - index) * sizeof(cheat_action_record));
	memset(&entry->actions[index], 0, sizeof(cheat_action_record));
}

void watch_cheat(cheat_record *entry)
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

} // namespace

int cheat_edit_menu(cheat_record *entry, int32_t index, int selection)
{
	if (entry == nullptr)
		return 0;
	cheat_menu_state &st = cheatstate.menus;
	int32_t actions = (entry->action_count > 0) ? entry->action_count : 0;
	int32_t capacity = actions * LINES_PER_ACTION + 2;

	menu_item *items = cheat_menu_lines(capacity);
	cheat_menu_string(capacity - 1, VALUE_SIZE);   // the whole pool first: growing moves it
	edit_line *lines = static_cast<edit_line *>(malloc(size_t(capacity) * sizeof(edit_line)));
	if (lines == nullptr)
		return 0;
	int total = build_lines(entry, lines);
	int line = (selection > 0) ? selection - 1 : 0;
	if (line >= total)
		line = total - 1;
	for (int i = 0; i < total; i++)
		items[i].text = describe(entry, lines[i], cheat_menu_string(i, VALUE_SIZE), &items[i].subtext);
	if (st.cheat_editing)
		items[line].flags |= MENU_FLAG_INVERT;
	cheat_menu_draw(items, total, line);

	edit_line current = lines[line];
	free(lines);
	bool handled = true;
	int result = line + 1;
	int before = line;
	cheat_move_cursor(&line, total);
	if (line != before)
	{
		st.cheat_editing = 0;
		return line + 1;
	}
	int dir = repeat_key_pressed(IPT_UI_LEFT, 8) ? -1 : repeat_key_pressed(IPT_UI_RIGHT, 8) ? 1 : 0;
	bool on_action = current.kind != K_RETURN && current.kind != K_DIVIDER && current.action < entry->action_count;
	if (dir != 0)
	{
		st.cheat_editing = 0;
		if (on_action)
			step_line(entry, current, dir);
	}
	else if (st.cheat_editing)
	{
		bool select = ui_input_pressed(IPT_UI_SELECT);
		bool cancel = ui_input_pressed(IPT_UI_CANCEL);
		st.cheat_editing = (on_action && edit_frame(entry, current, select, cancel)) ? 1 : 0;
	}
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		if (current.kind == K_RETURN)
			return 0;
		if (on_action && editable(current.kind))
		{
			poll_typed_character(1);
			st.cheat_editing = 1;
		}
	}
	else if (ui_input_pressed(IPT_UI_SAVE_CHEAT))
	{
		if (input_code_pressed(KEYCODE_LCONTROL) || input_code_pressed(KEYCODE_RCONTROL))
		{
			if (entry->flags & (CHEAT_KEY1 | CHEAT_KEY2))
			{
				save_cheat_lines(entry, index, SAVE_KEYS);
				cheat_popup(1, "activation key saved");
			}
			else
				cheat_popup(1, "no activation key");
		}
		else
			save_cheat_lines(entry, index, SAVE_CHEAT);
	}
	else if (ui_input_pressed(IPT_UI_WATCH_VALUE))
		watch_cheat(entry);
	else if (ui_input_pressed(IPT_UI_ADD_CHEAT))
		insert_action(entry, on_action ? current.action : actions);
	else if (ui_input_pressed(IPT_UI_DELETE_CHEAT))
	{
		if (current.kind == K_RETURN || current.action == 0)
		{
			st.cheat_editing = 0;
			delete_whole_cheat(index);
			return 0;
		}
		delete_action(entry, current.action);
	}
	else if (ui_input_pressed(IPT_UI_CANCEL))
		return 0;
	else
		handled = false;
	if (handled)
	{
		recompute_cheat_flags(entry, false);
		entry->flags |= CHEAT_MODIFIED;
	}
	return result;
}
