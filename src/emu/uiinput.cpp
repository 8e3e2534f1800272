// Menu pages that change what the input ports use: the sequences of the general input
// types and of the game's inputs, the DIP and configuration switches with a picture of
// the switch banks, and the analog settings.
#include "ui.h"
#include "uiintern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dstring.h"
#include "input.h"
#include "inptport.h"
#include "inputseq.h"
#include "render.h"
#include "uitext.h"

namespace {

enum
{
	ITEM_DIGITAL = 0,
	ITEM_ANALOG = 1,
	ITEM_DECREMENT = 2,
	ITEM_INCREMENT = 3
};

struct input_item
{
	input_seq *seq;
	const input_seq *defseq;
	const char *name;
	const char *seqtext;
	uint16_t sortkey;
	uint8_t kind;
	uint8_t changed;
};

constexpr uint32_t INPUT_STATE_SELECTED = 0x3fff;
constexpr uint32_t INPUT_STATE_APPEND = 1u << 14;
constexpr uint32_t INPUT_STATE_CAPTURING = 1u << 15;
constexpr uint32_t INPUT_GROUP_GAME = 1000;

input_item input_items[MAX_MENU_ITEMS];
menu_item page_items[MAX_MENU_ITEMS];
input_seq capture_saved;

// A game entry's default: the marker that makes it follow its type's default.
const input_seq default_marker_seq = [] {
	input_seq seq = input_seq_empty();
	seq.code[0] = SEQCODE_DEFAULT;
	return seq;
}();

const int seqtype_of_kind[4] = { SEQ_TYPE_STANDARD, SEQ_TYPE_STANDARD, SEQ_TYPE_DECREMENT, SEQ_TYPE_INCREMENT };
const char *const kind_formats[4] = { "%s", "%s Analog", "%s Dec", "%s Inc" };

struct input_item_builder
{
	dstring *name = dstring_alloc();
	int count = 0;

	~input_item_builder() { dstring_free(name); }

	void add(input_seq *seq, const input_seq *defseq, const input_seq *effective, const input_seq *compare, const char *name_text,
	         uint16_t sortkey, uint8_t kind)
	{
		if (count >= MAX_MENU_ITEMS - 1)
			return;
		input_item &item = input_items[count++];
		item.seq = seq;
		item.defseq = defseq;
		item.name = menu_string_printf(kind_formats[kind], name_text);
		item.seqtext = menu_string_printf("%s", dstring_cstr(input_seq_name(name, effective)));
		item.sortkey = sortkey;
		item.kind = kind;
		item.changed = (input_seq_cmp(effective, compare) != 0) ? 0xff : 0;
	}
};

int build_general_items(input_item_builder &builder, int group)
{
	input_type_definition *live = input_type_list();
	const input_type_definition *defaults = input_type_list_defaults();
	uint16_t order = 0;
	for (int row = 0; live[row].type != IPT_END; row++)
	{
		input_type_definition *type = &live[row];
		if (type->group != group || type->name == nullptr || type->name[0] == 0)
			continue;
		bool analog = input_type_is_analog(type->type);
		builder.add(&type->seq[SEQ_TYPE_STANDARD], &defaults[row].seq[SEQ_TYPE_STANDARD], &type->seq[SEQ_TYPE_STANDARD],
		            &defaults[row].seq[SEQ_TYPE_STANDARD], type->name, order++, analog ? ITEM_ANALOG : ITEM_DIGITAL);
		if (analog)
		{
			builder.add(&type->seq[SEQ_TYPE_DECREMENT], &defaults[row].seq[SEQ_TYPE_DECREMENT], &type->seq[SEQ_TYPE_DECREMENT],
			            &defaults[row].seq[SEQ_TYPE_DECREMENT], type->name, order++, ITEM_DECREMENT);
			builder.add(&type->seq[SEQ_TYPE_INCREMENT], &defaults[row].seq[SEQ_TYPE_INCREMENT], &type->seq[SEQ_TYPE_INCREMENT],
			            &defaults[row].seq[SEQ_TYPE_INCREMENT], type->name, order++, ITEM_INCREMENT);
		}
	}
	return builder.count;
}

int build_game_items(input_item_builder &builder)
{
	input_port_entry *ports = current_machine->ports;
	if (ports == nullptr)
		return 0;
	for (input_port_entry *in = ports; in->type != IPT_END; in++)
	{
		const char *name = input_port_name(in);
		if (name == nullptr)
			continue;
		if (input_type_group(in->type, in->player) == IPG_INVALID && !(in->type == IPT_OTHER && in->name != nullptr))
			continue;
		uint16_t sortkey = (in->type >= IPT_START1 && in->type <= IPT_MOUSE_Y) ? uint16_t((in->type * 4) | (uint32_t(in->player) * 4096))
		                                                                      : uint16_t(in->type | 0xf000);
		bool analog = input_type_is_analog(in->type);
		for (int kind = analog ? ITEM_ANALOG : ITEM_DIGITAL; kind <= (analog ? ITEM_INCREMENT : ITEM_DIGITAL); kind++)
		{
			int seqtype = seqtype_of_kind[kind];
			input_seq *seq = (seqtype == SEQ_TYPE_STANDARD) ? &in->seq : (seqtype == SEQ_TYPE_DECREMENT) ? &in->analog.decseq : &in->analog.incseq;
			builder.add(seq, &default_marker_seq, input_port_seq(in, seqtype), input_type_seq(in->type, in->player, seqtype), name, sortkey,
			            uint8_t(kind));
		}
	}
	return builder.count;
}

/***************************************************************************
    SWITCH BANKS
***************************************************************************/

constexpr int MAX_SWITCH_BANKS = 10;

struct switch_bank
{
	const char *name;
	uint16_t used, on, inverted, selected;
};

switch_bank switch_banks[MAX_SWITCH_BANKS];

// The bank of the name, or a new one; null when the table is full.
switch_bank *find_bank(const char *name)
{
	for (switch_bank &bank : switch_banks)
	{
		if (bank.name == nullptr)
		{
			bank.name = name;
			return &bank;
		}
		if (strcmp(bank.name, name) == 0)
			return &bank;
	}
	return nullptr;
}

void add_switch_locations(const input_port_entry *in, bool selected)
{
	if (in->diploc[0].swname == nullptr)
		return;
	switch_bank *bank = find_bank(in->diploc[0].swname);
	if (bank == nullptr)
		return;
	uint32_t remaining = in->mask;
	for (int loc = 0; loc < MAX_DIP_LOCATIONS && in->diploc[loc].swname != nullptr && remaining != 0; loc++)
	{
		uint32_t maskbit = remaining & (~remaining + 1);
		remaining &= ~maskbit;
		int swnum = in->diploc[loc].swnum;
		if (swnum < 1 || swnum > 16)
			continue;
		uint16_t bit = uint16_t(1u << (swnum - 1));
		bank->used |= bit;
		if (in->diploc[loc].invert)
			bank->inverted |= bit;
		if (in->default_value & maskbit)
			bank->on |= bit;
		if (selected)
			bank->selected |= bit;
	}
}

void menu_switches_draw_extra(const menu_extra *extra, float x0, float y0, float x1, float y1)
{
	(void)y0;
	render_container *ui_container = render_container_ui();
	const uint32_t flags = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
	ui_box_outlined(x0, y1 + 0.01f, x1, y1 + 0.01f + extra->bottom, UI_BOX_COLOR);
	float space = ui_char_width(' ');

	for (int index = 0; index < MAX_SWITCH_BANKS && switch_banks[index].name != nullptr; index++)
	{
		const switch_bank &bank = switch_banks[index];
		int switches = 0;
		for (int bit = 0; bit < 16; bit++)
			if (bank.used & (1u << bit))
				switches = bit + 1;
		float top = y1 + 0.02f + 0.06f * float(index);
		float left = x0 + ((x1 - x0) - 0.02f * float(switches)) * 0.5f;

		for (int sw = 0; sw < switches; sw++)
		{
			float x = left + 0.02f * float(sw);
			uint32_t bit = 1u << sw;
			ui_box_outlined(x, top, x + 0.02f, top + 0.05f, UI_BOX_COLOR);
			if (bank.used & bit)
			{
				float knob_top = ((bank.on ^ bank.inverted) & bit) ? top + 0.0275f : top + 0.0045f;
				uint32_t color = (bank.selected & bit) ? 0xffffff00 : 0xffffffff;
				render_container_add_quad(ui_container, x + 0.0025f, knob_top, x + 0.0175f, knob_top + 0.02f, color, nullptr, flags);
			}
			else
				render_container_add_quad(ui_container, x + 0.0025f, top + 0.0045f, x + 0.0175f, top + 0.0475f, 0xff404040, nullptr, flags);
		}

		float name_width = ui_string_width(bank.name);
		ui_text_layout(bank.name, left - 0.5f * space - name_width, top + 0.005f, name_width, JUSTIFY_LEFT, WRAP_NEVER, DRAW_NORMAL,
		               UI_TEXT_COLOR, UI_BACKING_COLOR, nullptr, nullptr);
	}
}

bool entry_visible(const input_port_entry *in)
{
	return input_port_active(in) && input_port_condition(in);
}

// The name entries the switch page shows, in port order.
int visible_switches(uint32_t nametype, input_port_entry **out)
{
	int count = 0;
	input_port_entry *ports = current_machine->ports;
	if (ports == nullptr)
		return 0;
	for (input_port_entry *in = ports; in->type != IPT_END && count < MAX_MENU_ITEMS - 1; in++)
		if (in->type == nametype && entry_visible(in))
			out[count++] = in;
	return count;
}

input_port_entry *switch_entries[MAX_MENU_ITEMS];

/***************************************************************************
    ANALOG SETTINGS
***************************************************************************/

enum { ANALOG_SPEED, ANALOG_CENTER, ANALOG_REVERSE, ANALOG_SENSITIVITY };

struct analog_item
{
	input_port_entry *in;
	int which;
	int32_t minval, maxval;
};

analog_item analog_items[MAX_MENU_ITEMS];

int32_t analog_value(const analog_item &item)
{
	switch (item.which)
	{
		case ANALOG_SPEED: return item.in->analog.delta;
		case ANALOG_CENTER: return item.in->analog.centerdelta;
		case ANALOG_REVERSE: return item.in->analog.reverse;
		default: return item.in->analog.sensitivity;
	}
}

void analog_set(const analog_item &item, int32_t value)
{
	switch (item.which)
	{
		case ANALOG_SPEED: item.in->analog.delta = value; break;
		case ANALOG_CENTER: item.in->analog.centerdelta = value; break;
		case ANALOG_REVERSE: item.in->analog.reverse = uint8_t(value); break;
		default: item.in->analog.sensitivity = value; break;
	}
}

bool has_autocenter(const input_port_entry *in)
{
	uint32_t type = in->type;
	return (type >= IPT_PADDLE && type <= IPT_AD_STICK_Z) || (type >= IPT_PEDAL && type <= IPT_PEDAL3) ||
	       ((type == IPT_POSITIONAL || type == IPT_POSITIONAL_V) && !in->analog.wraps);
}

} // namespace

/***************************************************************************
    INPUT PAGES
***************************************************************************/

uint32_t menu_page_input_groups(uint32_t state)
{
	const menu_item items[] = {
		{ uitext_get(68), nullptr, 0, nullptr }, { uitext_get(69), nullptr, 0, nullptr }, { uitext_get(70), nullptr, 0, nullptr },
		{ uitext_get(71), nullptr, 0, nullptr }, { uitext_get(72), nullptr, 0, nullptr }, { uitext_get(73), nullptr, 0, nullptr },
		{ uitext_get(74), nullptr, 0, nullptr }, { uitext_get(75), nullptr, 0, nullptr }, { uitext_get(76), nullptr, 0, nullptr },
		{ uitext_get(77), nullptr, 0, nullptr }, { uitext_get(5), nullptr, 0, nullptr },
	};
	const int count = int(sizeof(items) / sizeof(items[0]));
	int selected = int(state);
	if (selected >= count)
		selected = count - 1;
	int visible = menu_draw(items, count, selected, nullptr);
	if (menu_navigate(&selected, count, visible))
		return uint32_t(selected);
	if (ui_pressed(IPT_UI_SELECT) && selected < count - 1)
	{
		menu_stack_set_state(uint32_t(selected));
		menu_stack_push(menu_page_input, uint32_t(selected) << 16);
		return uint32_t(selected) << 16;
	}
	return uint32_t(selected);
}

uint32_t menu_page_input(uint32_t state)
{
	int selected = int(state & INPUT_STATE_SELECTED);
	bool append = (state & INPUT_STATE_APPEND) != 0;
	bool capturing = (state & INPUT_STATE_CAPTURING) != 0;
	uint32_t group = state >> 16;

	menu_string_reset();
	int count;
	{
		input_item_builder builder;
		count = (group == INPUT_GROUP_GAME) ? build_game_items(builder) : build_general_items(builder, int(group));
	}
	std::stable_sort(input_items, input_items + count, [](const input_item &a, const input_item &b) {
		return (a.sortkey != b.sortkey) ? a.sortkey < b.sortkey : a.kind < b.kind;
	});

	for (int index = 0; index < count; index++)
		page_items[index] = { input_items[index].name, input_items[index].seqtext, input_items[index].changed ? MENU_FLAG_INVERT : 0, nullptr };
	page_items[count] = { uitext_get(5), nullptr, 0, nullptr };
	int total = count + 1;
	if (selected >= total)
		selected = total - 1;
	if (capturing && selected < count)
	{
		page_items[selected].subtext = "   ";
		page_items[selected].flags = MENU_FLAG_LEFT_ARROW | MENU_FLAG_RIGHT_ARROW;
	}
	int visible = menu_draw(page_items, total, selected, nullptr);

	if (capturing && selected < count)
	{
		input_item &item = input_items[selected];
		if (ui_pressed(IPT_UI_CANCEL))
		{
			*item.seq = (input_seq_length(&capture_saved) == 0) ? *item.defseq : input_seq_empty();
			capturing = false;
			append = false;
		}
		else
		{
			input_seq newseq;
			if (input_seq_poll(&newseq))
			{
				*item.seq = newseq;
				capturing = false;
				append = true;
			}
		}
		return uint32_t(selected) | (capturing ? INPUT_STATE_CAPTURING : 0) | (append ? INPUT_STATE_APPEND : 0) | (group << 16);
	}

	int before = selected;
	if (menu_navigate(&selected, total, visible))
		return uint32_t(selected);

	capturing = false;
	if (selected < count)
	{
		input_item &item = input_items[selected];
		if (ui_pressed(IPT_UI_SELECT))
		{
			input_seq_poll_start(item.kind == ITEM_ANALOG ? ITEM_CLASS_ABSOLUTE : ITEM_CLASS_SWITCH, append ? item.seq : nullptr);
			capture_saved = *item.seq;
			capturing = true;
		}
		if (ui_pressed(IPT_UI_CLEAR))
		{
			*item.seq = (input_seq_length(item.seq) == 0) ? *item.defseq : input_seq_empty();
			append = false;
		}
	}
	if (selected != before)
		append = false;
	return uint32_t(selected) | (capturing ? INPUT_STATE_CAPTURING : 0) | (append ? INPUT_STATE_APPEND : 0) | (group << 16);
}

uint32_t menu_page_switches(uint32_t state)
{
	int selected = int(state & 0xffff);
	uint32_t nametype = (state >> 16) & 0xff;
	uint32_t settingtype = state >> 24;

	memset(switch_banks, 0, sizeof(switch_banks));
	int count = visible_switches(nametype, switch_entries);
	if (selected > count)
		selected = count;

	for (int index = 0; index < count; index++)
	{
		input_port_entry *in = switch_entries[index];
		uint32_t flags = 0;
		const char *subtext = nullptr;
		bool matched = false;
		for (const input_port_entry *setting = in + 1; setting->type == settingtype; setting++)
		{
			if (!entry_visible(setting))
				continue;
			if (!matched && (setting->default_value & in->mask) == (in->default_value & in->mask))
			{
				subtext = input_port_name(setting);
				matched = true;
			}
			else if (!matched)
				flags |= MENU_FLAG_LEFT_ARROW;
			else
				flags |= MENU_FLAG_RIGHT_ARROW;
		}
		if (!matched)
		{
			subtext = uitext_get(11);
			// with no match every visible setting lies on either side
			if (flags & MENU_FLAG_LEFT_ARROW)
				flags |= MENU_FLAG_RIGHT_ARROW;
		}
		page_items[index] = { input_port_name(in), subtext, flags, in };
		if (in->type == IPT_DIPSWITCH_NAME)
			add_switch_locations(in, index == selected);
	}
	page_items[count] = { uitext_get(5), nullptr, 0, nullptr };
	int total = count + 1;

	int banks = 0;
	while (banks < MAX_SWITCH_BANKS && switch_banks[banks].name != nullptr)
		banks++;
	menu_extra extra = { 0.0f, 0.06f * float(banks) + 0.01f, menu_switches_draw_extra, switch_banks };
	int visible = menu_draw(page_items, total, selected, banks > 0 ? &extra : nullptr);
	if (menu_navigate(&selected, total, visible))
		return uint32_t(selected);

	if (selected < count)
	{
		input_port_entry *in = switch_entries[selected];
		uint32_t flags = page_items[selected].flags;
		int direction = 0;
		if (ui_pressed(IPT_UI_LEFT) && (flags & MENU_FLAG_LEFT_ARROW))
			direction = -1;
		if (ui_pressed(IPT_UI_RIGHT) && (flags & MENU_FLAG_RIGHT_ARROW))
			direction = 1;
		if (direction != 0)
		{
			// the visible settings in order and the one now chosen
			const input_port_entry *visible_settings[64];
			int settings = 0, current = -1;
			for (const input_port_entry *setting = in + 1; setting->type == settingtype && settings < 64; setting++)
				if (entry_visible(setting))
				{
					if (current < 0 && (setting->default_value & in->mask) == (in->default_value & in->mask))
						current = settings;
					visible_settings[settings++] = setting;
				}
			int target = (current < 0) ? ((direction < 0) ? settings - 1 : 0) : current + direction;
			if (target >= 0 && target < settings)
			{
				in->default_value = (in->default_value & ~in->mask) | (visible_settings[target]->default_value & in->mask);
				input_port_update_defaults();
				int now = visible_switches(nametype, switch_entries);
				for (int index = 0; index < now; index++)
					if (switch_entries[index] == in)
						selected = index;
			}
		}
	}
	return uint32_t(selected) | (nametype << 16) | (settingtype << 24);
}

uint32_t menu_page_analog(uint32_t state)
{
	int selected = int(state);
	int count = 0;
	menu_string_reset();
	input_port_entry *ports = current_machine->ports;
	for (input_port_entry *in = ports; in != nullptr && in->type != IPT_END; in++)
	{
		if (!input_type_is_analog(in->type) || !input_port_active(in))
			continue;
		const analog_item candidates[] = {
			{ in, ANALOG_SPEED, 0, 255 },
			{ in, ANALOG_CENTER, 0, 255 },
			{ in, ANALOG_REVERSE, 0, 1 },
			{ in, ANALOG_SENSITIVITY, 1, 255 },
		};
		for (const analog_item &item : candidates)
		{
			if (item.which == ANALOG_CENTER && !has_autocenter(in))
				continue;
			if (count >= MAX_MENU_ITEMS - 1)
				break;
			int32_t value = analog_value(item);
			const char *subtext;
			switch (item.which)
			{
				case ANALOG_REVERSE: subtext = uitext_get(value ? 7 : 8); break;
				case ANALOG_SENSITIVITY: subtext = menu_string_printf("%d%%", value); break;
				default: subtext = menu_string_printf("%d", value); break;
			}
			uint32_t flags = (value > item.minval ? MENU_FLAG_LEFT_ARROW : 0) | (value < item.maxval ? MENU_FLAG_RIGHT_ARROW : 0);
			analog_items[count] = item;
			page_items[count++] = { menu_string_printf("%s %s", input_port_name(in), uitext_get(64 + item.which)), subtext, flags, nullptr };
		}
	}
	page_items[count] = { uitext_get(5), nullptr, 0, nullptr };
	int total = count + 1;
	if (selected >= total)
		selected = total - 1;

	int visible = menu_draw(page_items, total, selected, nullptr);
	if (menu_navigate(&selected, total, visible))
		return uint32_t(selected);

	if (selected < count)
	{
		int32_t step = 0;
		if (ui_pressed_repeat(IPT_UI_LEFT, 6) && (page_items[selected].flags & MENU_FLAG_LEFT_ARROW))
			step = -1;
		if (ui_pressed_repeat(IPT_UI_RIGHT, 6) && (page_items[selected].flags & MENU_FLAG_RIGHT_ARROW))
			step = 1;
		if (ui_shift_held())
			step *= 10;
		if (step != 0)
		{
			const analog_item &item = analog_items[selected];
			analog_set(item, std::clamp(analog_value(item) + step, item.minval, item.maxval));
		}
	}
	return uint32_t(selected);
}
