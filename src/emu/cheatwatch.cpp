// Watches: values of emulated memory drawn over the game every frame, made from cheat
// actions or by hand, and turned back into cheats.
#include "cheat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui.h"

namespace {

bool watchable_location(uint32_t location)
{
	return location == LOCATION_NORMAL || location == LOCATION_REGION || location == LOCATION_RELATIVE || location == LOCATION_PROGRAM;
}

// One value of a watch, read through the action access of its location.
uint32_t read_watch_value(const watch_record *watch, uint32_t address)
{
	cheat_action_record action;
	memset(&action, 0, sizeof(action));
	action.type = (uint32_t(watch->location_type & 7) << 29) | (uint32_t(watch->location_parameter & 0x1F) << 24)
	              | (uint32_t(watch->element_size & 3) << 20);
	action.address = address;
	return read_action_value(&action);
}

// The value's text by display type; returns the columns it takes after it.
int format_watch_value(char *buffer, size_t size, uint32_t value, int display_type, int element_size)
{
	const cheat_size_info &info = cheat_size_table[element_size & 3];
	switch (display_type)
	{
		case 0:
			snprintf(buffer, size, "%.*X", info.hex_digits, value);
			return int(strlen(buffer)) + 1;
		case 1:
			snprintf(buffer, size, "%.*d", info.decimal_digits, int32_t(value));
			return int(strlen(buffer)) + 1;
		case 2:
		{
			int bits = info.bytes * 8, n = 0;
			for (int bit = bits - 1; bit >= 0 && size_t(n) + 1 < size; bit--)
				buffer[n++] = ((value >> bit) & 1) ? '1' : '0';
			buffer[n] = 0;
			return n + 1;
		}
		case 3:
		{
			int n = 0;
			for (int k = info.bytes - 1; k >= 0 && size_t(n) + 1 < size; k--)
				buffer[n++] = char((value >> (8 * k)) & 0xFF);
			buffer[n] = 0;
			return int(strlen(buffer));
		}
		default:
			buffer[0] = 0;
			return 0;
	}
}

void draw_plain(void *param, const char *text, float x, float y)
{
	(void)param;
	ui_text_plain(text, x, y);
}

} // namespace

void add_watch_from_action(cheat_action_record *action, cheat_record *entry)
{
	uint32_t type = action->type;
	if (!watchable_location(TYPE_LOCATION(type)))
		return;

	watch_record *watch = nullptr;
	for (int32_t i = 0; i < cheatstate.watch_count && watch == nullptr; i++)
		if (cheatstate.watch_list[i].element_count == 0)
			watch = &cheatstate.watch_list[i];
	if (watch == nullptr)
	{
		int32_t count = cheatstate.watch_count;
		insert_watch(count);
		if (cheatstate.watch_count != count + 1)
			return;
		watch = &cheatstate.watch_list[count];
	}

	watch->address = action->address;
	watch->location_parameter = uint8_t(TYPE_LOCATION_PARAM(type));
	watch->location_type = uint8_t(TYPE_LOCATION(type));
	watch->element_size = uint8_t(TYPE_BYTE_LENGTH(type));
	watch->element_count = 1;
	watch->skip = 0;
	watch->label_type = 0;
	watch->display_type = 0;
	watch->label[0] = 0;
	watch->linked_cheat = entry;

	if (TYPE_DELAY_TYPE(type) == DELAY_WATCH)
	{
		uint32_t data = action->data;
		watch->element_count = uint8_t((data & 0xFF) + 1);
		watch->skip = uint8_t(data >> 8);
		watch->per_line = uint8_t(data >> 16);
		watch->add_value = int8_t(uint8_t(data >> 24));
		if (action->parameter != 0xFFFFFFFF)
		{
			watch->x = float(action->parameter >> 16) / 100.0f;
			watch->y = float(action->parameter & 0xFFFF) / 100.0f;
		}
		watch->display_type = uint8_t(TYPE_WATCH_DISPLAY(type));
		if (TYPE_WATCH_LABEL(type) && entry != nullptr && entry->comment != nullptr && strlen(entry->comment) < WATCH_LABEL_SIZE)
		{
			watch->label_type = 2;
			strcpy(watch->label, entry->comment);
		}
	}
}

void layout_watches(void (*draw)(void *param, const char *text, float x, float y), void *param)
{
	if (cheatstate.watches_hidden)
		return;

	float char_width = ui_char_width('0');
	float line_height = ui_line_height();
	char text[WATCH_LABEL_SIZE + 8];

	for (int32_t i = 0; i < cheatstate.watch_count; i++)
	{
		const watch_record *watch = &cheatstate.watch_list[i];
		if (watch->element_count == 0)
			continue;

		int column = 0;
		if (watch->label_type == 1 || watch->label_type == 2)
		{
			if (watch->label_type == 1)
				snprintf(text, sizeof(text), "%.8X: ", watch->address);
			else
				snprintf(text, sizeof(text), "%s: ", watch->label);
			draw(param, text, watch->x, watch->y);
			column = int(strlen(text));
		}

		const cheat_size_info &size = cheat_size_table[watch->element_size & 3];
		uint32_t address = watch->address;
		int in_line = 0, row = 0;
		for (int n = 0; n < watch->element_count; n++)
		{
			uint32_t location = watch->location_type;
			if (location != LOCATION_NORMAL && location != LOCATION_REGION && location != LOCATION_PROGRAM)
			{
				if (location != LOCATION_RELATIVE)
					logerror("invalid location type : %x\n", location);
				return;
			}
			uint32_t value = (read_watch_value(watch, address) + uint32_t(int32_t(watch->add_value))) & size.mask;
			if (watch->data_shift > 0)
				value >>= (watch->data_shift & 31);
			else if (watch->data_shift < 0)
				value <<= ((-watch->data_shift) & 31);
			value ^= watch->xor_value;

			if (watch->per_line != 0 && in_line >= watch->per_line)
			{
				row++;
				column = 0;
				in_line = 0;
			}

			int advance = format_watch_value(text, sizeof(text), value, watch->display_type, watch->element_size);
			if (advance > 0 || text[0] != 0)
				draw(param, text, watch->x + float(column) * char_width, watch->y + float(row) * line_height);
			column += advance;
			in_line++;
			address += uint32_t(size.bytes) + watch->skip;
		}
	}
}

void draw_watches()
{
	layout_watches(draw_plain, nullptr);
}

void add_cheat_from_watch(watch_record *watch)
{
	int32_t index = cheatstate.cheat_count;
	insert_cheat(index);
	if (cheatstate.cheat_count != index + 1)
		return;
	cheat_record *entry = &cheatstate.cheat_list[index];
	if (entry->action_count < 1)
		return;

	int cpunum = watch->location_parameter;
	int size = watch->element_size & 3;
	const cheat_space_info *info = cheat_cpu_info(cpunum);
	int little_endian = (info != nullptr && info->big_endian) ? 0 : 1;
	uint32_t value = read_cpu_value(cpunum, watch->address, size + 1, little_endian);

	char name[64];
	snprintf(name, sizeof(name), "%.8X (%d) = %.*X", watch->address, cpunum, cheat_size_table[size].hex_digits, value);
	entry->name = strdup(name);

	cheat_action_record *action = &entry->actions[0];
	action->type = (uint32_t(cpunum & 0x1F) << 24) | (uint32_t(size) << 20);
	action->address = watch->address;
	action->data = value;
	action->loaded_data = value;
	action->parameter = 0xFFFFFFFF;
	recompute_cheat_flags(entry, false);
}

void make_watch_cheat(cheat_record *entry, watch_record *watch)
{
	if (watch->element_count == 0)
		return;
	dispose_cheat(entry);
	ResizeCheatActionList(entry, 1);
	if (entry->action_count < 1)
		return;

	char name[64];
	snprintf(name, sizeof(name), "Watch %.8X (%d)", watch->address, int(watch->location_parameter));
	entry->name = strdup(name);
	entry->comment = strdup(watch->label);

	cheat_action_record *action = &entry->actions[0];
	action->type = (uint32_t(watch->location_parameter & 0x1F) << 24) | (uint32_t(DELAY_WATCH) << 1)
	               | (uint32_t(watch->element_size & 3) << 20) | (uint32_t(watch->display_type & 3) << 5)
	               | ((watch->label_type == 2) ? 0x80u : 0u);
	action->address = watch->address;
	action->data = uint32_t(watch->element_count - 1) | (uint32_t(watch->skip) << 8) | (uint32_t(watch->per_line) << 16)
	               | (uint32_t(uint8_t(watch->add_value)) << 24);
	action->loaded_data = action->data;
	action->parameter = 0xFFFFFFFF;
	recompute_cheat_flags(entry, false);
}
