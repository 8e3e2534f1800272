// The cheat engine's lists and records, its start and end with the machine, and the
// execution of cheats once per frame.
#include "cheat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpuintrf.h"
#include "inptport.h"
#include "timer.h"
#include "ui.h"
#include "uitext.h"

cheat_engine cheatstate;

const cheat_size_info cheat_size_table[5] =
{
	{ 1, 2, 3, 0xFF, 0x7F, 0x80, 1 },
	{ 2, 4, 5, 0xFFFF, 0x7FFF, 0x8000, 2 },
	{ 3, 6, 8, 0xFFFFFF, 0x7FFFFF, 0x800000, 1 },
	{ 4, 8, 10, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 4 },
	{ 1, 0, 0, 0, 0, 0, 1 }
};

const cheat_space_info default_space_info = { 0, 8, 8, 1, 1, 0, 0 };

namespace {

char last_popup[512];

// The frames per second of screen 0, at each use.
double frames_per_second()
{
	running_machine *machine = cheatstate.machine;
	attoseconds_t refresh = (machine != nullptr) ? machine->screens[0].refresh : 0;
	if (refresh <= 0)
		return 60.0;
	return double(ATTOS_PER_SECOND) / double(refresh);
}

// Watches refer to the cheat that made them: when the cheat list moves or its records
// shift, the references follow (references to removed cheats are dropped).
void relink_watches(uintptr_t old_base, int32_t old_count, cheat_record *new_base, int32_t new_count, int32_t shift_from)
{
	for (int32_t i = 0; i < cheatstate.watch_count; i++)
	{
		watch_record *watch = &cheatstate.watch_list[i];
		uintptr_t link = reinterpret_cast<uintptr_t>(watch->linked_cheat);
		if (link == 0 || link < old_base || link >= old_base + uintptr_t(old_count) * sizeof(cheat_record))
			continue;
		int32_t index = int32_t((link - old_base) / sizeof(cheat_record));
		if (index >= shift_from)
			index++;
		watch->linked_cheat = (new_base != nullptr && index < new_count) ? &new_base[index] : nullptr;
	}
}

void out_of_memory(const char *logtext, const char *popup)
{
	logerror("%s", logtext);
	cheat_popup(2, "%s", popup);
}

} // namespace

/***************************************************************************
    POP-UPS
***************************************************************************/

void cheat_popup(int seconds, const char *format, ...)
{
	va_list args;
	va_start(args, format);
	vsnprintf(last_popup, sizeof(last_popup), format, args);
	va_end(args);
	ui_popup_timed(seconds, "%s", last_popup);
}

const char *cheat_last_popup()
{
	return last_popup;
}

void cheat_clear_last_popup()
{
	last_popup[0] = 0;
}

/***************************************************************************
    LISTS
***************************************************************************/

void dispose_cheat(cheat_record *entry)
{
	if (entry == nullptr)
		return;
	free(entry->name);
	free(entry->comment);
	for (int32_t i = 0; i < entry->action_count; i++)
		free(entry->actions[i].option_name);
	free(entry->actions);
	memset(entry, 0, sizeof(*entry));
}

static void resize_cheat_list(int32_t n, bool dispose, const char *logtext)
{
	if (n < 0)
		n = 0;
	if (n == cheatstate.cheat_count)
		return;
	if (dispose)
		for (int32_t i = n; i < cheatstate.cheat_count; i++)
			dispose_cheat(&cheatstate.cheat_list[i]);

	uintptr_t old_base = reinterpret_cast<uintptr_t>(cheatstate.cheat_list);
	int32_t old_count = cheatstate.cheat_count;
	cheat_record *list = nullptr;
	if (n > 0)
	{
		list = static_cast<cheat_record *>(realloc(cheatstate.cheat_list, size_t(n) * sizeof(cheat_record)));
		if (list == nullptr)
		{
			out_of_memory(logtext, "out of memory while loading cheat database");
			for (int32_t i = 0; i < n && i < cheatstate.cheat_count; i++)
				if (dispose)
					dispose_cheat(&cheatstate.cheat_list[i]);
			free(cheatstate.cheat_list);
			cheatstate.cheat_list = nullptr;
			cheatstate.cheat_count = 0;
			relink_watches(old_base, old_count, nullptr, 0, old_count);
			return;
		}
	}
	else
		free(cheatstate.cheat_list);

	for (int32_t i = cheatstate.cheat_count; i < n; i++)
	{
		memset(&list[i], 0, sizeof(list[i]));
		list[i].flags = CHEAT_MODIFIED;
	}
	cheatstate.cheat_list = list;
	cheatstate.cheat_count = n;
	relink_watches(old_base, old_count, list, n, old_count);
}

void ResizeCheatList(int32_t n)
{
	resize_cheat_list(n, true, "ResizeCheatList: out of memory resizing cheat list\n");
}

void ResizeCheatListNoDispose(int32_t n)
{
	resize_cheat_list(n, false, "ResizeCheatListNoDispose: out of memory resizing cheat list\n");
}

void ResizeCheatActionList(cheat_record *entry, int32_t n)
{
	if (n < 0)
		n = 0;
	if (n == entry->action_count)
		return;
	for (int32_t i = n; i < entry->action_count; i++)
	{
		free(entry->actions[i].option_name);
		memset(&entry->actions[i], 0, sizeof(entry->actions[i]));
	}

	cheat_action_record *list = nullptr;
	if (n > 0)
	{
		list = static_cast<cheat_action_record *>(realloc(entry->actions, size_t(n) * sizeof(cheat_action_record)));
		if (list == nullptr)
		{
			out_of_memory("ResizeCheatActionList: out of memory resizing cheat action list\n", "out of memory while loading cheat database");
			for (int32_t i = 0; i < n && i < entry->action_count; i++)
				free(entry->actions[i].option_name);
			free(entry->actions);
			entry->actions = nullptr;
			entry->action_count = 0;
			return;
		}
	}
	else
		free(entry->actions);

	for (int32_t i = entry->action_count; i < n; i++)
		memset(&list[i], 0, sizeof(list[i]));
	entry->actions = list;
	entry->action_count = n;
}

void ResizeWatchList(int32_t n)
{
	if (n < 0)
		n = 0;
	if (n == cheatstate.watch_count)
		return;
	for (int32_t i = n; i < cheatstate.watch_count; i++)
		memset(&cheatstate.watch_list[i], 0, sizeof(watch_record));

	watch_record *list = nullptr;
	if (n > 0)
	{
		list = static_cast<watch_record *>(realloc(cheatstate.watch_list, size_t(n) * sizeof(watch_record)));
		if (list == nullptr)
		{
			out_of_memory("ResizeWatchList: out of memory resizing watch list\n", "out of memory while adding watch");
			free(cheatstate.watch_list);
			cheatstate.watch_list = nullptr;
			cheatstate.watch_count = 0;
			return;
		}
	}
	else
		free(cheatstate.watch_list);

	float height = ui_line_height();
	for (int32_t i = cheatstate.watch_count; i < n; i++)
	{
		memset(&list[i], 0, sizeof(list[i]));
		list[i].x = 0;
		list[i].y = (i > 0) ? list[i - 1].y + height : 0;
	}
	cheatstate.watch_list = list;
	cheatstate.watch_count = n;
}

void dispose_search_regions(search_record *search)
{
	if (search == nullptr)
		return;
	for (int32_t i = 0; i < search->region_count; i++)
	{
		search_region_record *region = &search->regions[i];
		free(region->first);
		free(region->last);
		free(region->status);
		free(region->backup_last);
		free(region->backup_status);
	}
	free(search->regions);
	search->regions = nullptr;
	search->region_count = 0;
}

void dispose_search(search_record *search)
{
	dispose_search_regions(search);
	free(search->name);
	search->name = nullptr;
}

void ResizeSearchList(int32_t n)
{
	if (n < 0)
		n = 0;
	if (n == cheatstate.search_count)
		return;
	for (int32_t i = n; i < cheatstate.search_count; i++)
		dispose_search(&cheatstate.search_list[i]);

	search_record *list = nullptr;
	if (n > 0)
	{
		list = static_cast<search_record *>(realloc(cheatstate.search_list, size_t(n) * sizeof(search_record)));
		if (list == nullptr)
		{
			out_of_memory("ResizeSearchList: out of memory resizing search list\n", "out of memory while adding search");
			for (int32_t i = 0; i < n && i < cheatstate.search_count; i++)
				dispose_search(&cheatstate.search_list[i]);
			free(cheatstate.search_list);
			cheatstate.search_list = nullptr;
			cheatstate.search_count = 0;
			return;
		}
	}
	else
		free(cheatstate.search_list);

	for (int32_t i = cheatstate.search_count; i < n; i++)
		memset(&list[i], 0, sizeof(list[i]));
	cheatstate.search_list = list;
	cheatstate.search_count = n;
}

void insert_cheat(int32_t index)
{
	int32_t old = cheatstate.cheat_count;
	ResizeCheatList(old + 1);
	if (cheatstate.cheat_count != old + 1)
		return;
	if (index < 0)
		index = 0;
	if (index > old)
		index = old;
	memmove(&cheatstate.cheat_list[index + 1], &cheatstate.cheat_list[index], size_t(old - index) * sizeof(cheat_record));
	relink_watches(reinterpret_cast<uintptr_t>(cheatstate.cheat_list), old, cheatstate.cheat_list, old + 1, index);
	cheat_record *entry = &cheatstate.cheat_list[index];
	memset(entry, 0, sizeof(*entry));
	entry->flags = CHEAT_MODIFIED;
	ResizeCheatActionList(entry, 1);
}

void insert_watch(int32_t index)
{
	int32_t old = cheatstate.watch_count;
	ResizeWatchList(old + 1);
	if (cheatstate.watch_count != old + 1)
		return;
	if (index < 0)
		index = 0;
	if (index > old)
		index = old;
	memmove(&cheatstate.watch_list[index + 1], &cheatstate.watch_list[index], size_t(old - index) * sizeof(watch_record));
	watch_record *watch = &cheatstate.watch_list[index];
	memset(watch, 0, sizeof(*watch));
	watch->y = (index > 0) ? cheatstate.watch_list[index - 1].y + ui_line_height() : 0;
}

void recompute_cheat_flags(cheat_record *entry, bool clear_modified)
{
	bool one_shot = true, comment_only = true, user_select = false;
	for (int32_t i = 0; i < entry->action_count; i++)
	{
		cheat_action_record *action = &entry->actions[i];
		uint32_t type = action->type;
		if (!TYPE_ONE_SHOT(type))
			one_shot = false;
		if (TYPE_LOCATION(type) != LOCATION_CUSTOM || TYPE_LOCATION_PARAM(type) != CUSTOM_COMMENT)
			comment_only = false;
		if (TYPE_USER_SELECT(type))
			user_select = true;

		action->run_flags &= RUN_SAVED;
		if (TYPE_LOCATION(type) == LOCATION_RELATIVE)
			action->run_flags |= RUN_NO_MASK;
	}
	bool select_list = entry->action_count > 0 && TYPE_LOCATION(entry->actions[0].type) == LOCATION_CUSTOM
	                   && TYPE_LOCATION_PARAM(entry->actions[0].type) == CUSTOM_SELECT;

	entry->flags &= ~(CHEAT_ONE_SHOT | CHEAT_COMMENT_ONLY | CHEAT_USER_SELECT | CHEAT_SELECT_LIST);
	if (one_shot)
		entry->flags |= CHEAT_ONE_SHOT;
	if (comment_only)
		entry->flags |= CHEAT_COMMENT_ONLY;
	if (user_select)
		entry->flags |= CHEAT_USER_SELECT;
	if (select_list)
		entry->flags |= CHEAT_SELECT_LIST;
	if (clear_modified)
		entry->flags &= ~CHEAT_MODIFIED;
}

search_record *get_current_search()
{
	if (cheatstate.search_count <= 0)
		return nullptr;
	if (cheatstate.current_search >= cheatstate.search_count)
		cheatstate.current_search = cheatstate.search_count - 1;
	if (cheatstate.current_search < 0)
		cheatstate.current_search = 0;
	return &cheatstate.search_list[cheatstate.current_search];
}

/***************************************************************************
    SWITCHING CHEATS
***************************************************************************/

static void restore_last_values(cheat_record *entry, bool forget)
{
	for (int32_t i = 0; i < entry->action_count; i++)
	{
		cheat_action_record *action = &entry->actions[i];
		if (TYPE_RESTORE(action->type) && (action->run_flags & RUN_SAVED))
		{
			write_action_value(action, action->last_value);
			if (forget)
				action->run_flags &= ~RUN_SAVED;
		}
	}
}

void enable_cheat(cheat_record *entry)
{
	for (int32_t i = 0; i < entry->action_count; i++)
	{
		cheat_action_record *action = &entry->actions[i];
		action->frame_timer = 0;
		if (!(action->run_flags & RUN_SAVED))
			action->last_value = read_action_value(action);
		action->run_flags &= ~(RUN_DONE | RUN_PREFILL_DONE | RUN_PREFILL_WRITTEN);
		action->run_flags |= RUN_SAVED;
		if (TYPE_DELAY_TYPE(action->type) == DELAY_WATCH)
			add_watch_from_action(action, entry);
	}
	entry->flags |= CHEAT_ACTIVE;
}

void disable_cheat(cheat_record *entry)
{
	restore_last_values(entry, true);

	for (int32_t i = cheatstate.watch_count - 1; i >= 0; i--)
		if (cheatstate.watch_list[i].linked_cheat == entry)
		{
			int32_t count = cheatstate.watch_count;
			memmove(&cheatstate.watch_list[i], &cheatstate.watch_list[i + 1], size_t(count - 1 - i) * sizeof(watch_record));
			memset(&cheatstate.watch_list[count - 1], 0, sizeof(watch_record));
			ResizeWatchList(count - 1);
		}
	entry->flags &= ~(CHEAT_ACTIVE | CHEAT_SELECTION_APPLIED);
}

/***************************************************************************
    ACTIONS
***************************************************************************/

void apply_action_operation(cheat_action_record *action)
{
	uint32_t type = action->type;
	bool no_mask = (action->run_flags & RUN_NO_MASK) != 0;
	switch (TYPE_OPERATION(type))
	{
		case OP_WRITE:
			if (no_mask)
				write_action_value(action, action->data);
			else
			{
				uint32_t value = read_action_value(action);
				write_action_value(action, (value & ~action->parameter) | (action->data & action->parameter));
			}
			break;

		case OP_FORCE_RANGE:
			if (!no_mask)
			{
				uint32_t value = read_action_value(action);
				uint32_t low, high;
				if (TYPE_BYTE_LENGTH(type) == 0)
				{
					low = (action->parameter >> 8) & 0xFF;
					high = action->parameter & 0xFF;
				}
				else
				{
					low = action->parameter >> 16;
					high = action->parameter & 0xFFFF;
				}
				if (value < low || value > high)
					write_action_value(action, action->data);
			}
			break;

		case OP_SET_CLEAR:
		{
			uint32_t value = read_action_value(action);
			write_action_value(action, TYPE_SUBTRACT(type) ? (value & ~action->data) : (value | action->data));
			break;
		}

		case OP_WRITE_IF_MATCH:
			if (!no_mask && read_action_value(action) == action->parameter)
				write_action_value(action, action->data);
			break;

		default:   // Add/Subtract and the null operations write nothing
			break;
	}
}

void run_action(cheat_action_record *action)
{
	static const uint32_t prefill_values[4] = { 0, 0xFF, 0x00, 0x01 };
	uint32_t type = action->type;

	if (action->run_flags & RUN_DONE)
		return;

	if (TYPE_PREFILL(type) != 0 && !(action->run_flags & RUN_PREFILL_DONE))
	{
		uint32_t prefill = prefill_values[TYPE_PREFILL(type)];
		if (!(action->run_flags & RUN_PREFILL_WRITTEN))
		{
			write_action_value(action, prefill);
			action->run_flags |= RUN_PREFILL_WRITTEN;
			return;
		}
		if (read_action_value(action) == prefill)
			return;
		action->run_flags |= RUN_PREFILL_DONE;
	}

	double delay = double(TYPE_DELAY(type)) * frames_per_second();
	bool one_shot = TYPE_ONE_SHOT(type) != 0;
	switch (TYPE_DELAY_TYPE(type))
	{
		case DELAY_NORMAL:
			if (one_shot && TYPE_RESTORE(type) && TYPE_DELAY(type) > 0)
			{
				// "Keep": written every frame for the delay, then done
				apply_action_operation(action);
				if (action->frame_timer >= delay)
				{
					action->frame_timer = 0;
					action->run_flags |= RUN_DONE;
				}
				else
					action->frame_timer++;
			}
			else if (action->frame_timer >= delay)
			{
				action->frame_timer = 0;
				apply_action_operation(action);
				if (one_shot)
					action->run_flags |= RUN_DONE;
			}
			else
				action->frame_timer++;
			break;

		case DELAY_WAIT:
			if (action->run_flags & RUN_DELAY)
			{
				if (action->frame_timer > 0)
					action->frame_timer--;
				else
				{
					apply_action_operation(action);
					action->run_flags &= ~RUN_DELAY;
					if (one_shot)
						action->run_flags |= RUN_DONE;
				}
				action->last_value = read_action_value(action);
			}
			else
			{
				uint32_t value = read_action_value(action);
				if (value != action->last_value)
				{
					action->run_flags |= RUN_DELAY;
					action->frame_timer = int32_t(delay);
				}
				action->last_value = value;
			}
			break;

		case DELAY_IGNORE_DECREMENT:
		{
			uint32_t value = read_action_value(action);
			if (value != action->last_value - TYPE_DELAY(type))
			{
				apply_action_operation(action);
				if (one_shot)
					action->run_flags |= RUN_DONE;
			}
			action->last_value = value;
			break;
		}

		default:   // a watch only shows memory
			break;
	}
}

/***************************************************************************
    FRAME
***************************************************************************/

static bool is_link_extension(const cheat_record *entry, int32_t index)
{
	return index > 0 && index < entry->action_count && TYPE_LINK_EXTENSION(entry->actions[index].type);
}

// One step of a select list's selection, up or down, switching the cheat as it goes.
static void step_selection(cheat_record *entry, bool up)
{
	bool one_shot = (entry->flags & CHEAT_ONE_SHOT) != 0;
	int32_t count = entry->action_count;
	int32_t &sel = entry->selection;

	if (up)
	{
		sel++;
		if (one_shot)
		{
			if (sel >= count)
				sel = (count <= 1) ? 0 : 1;
		}
		else if (sel >= count)
		{
			sel = 0;
			disable_cheat(entry);
			return;
		}
	}
	else
	{
		sel--;
		if (one_shot)
		{
			if (sel <= 0)
				sel = count - 1;
		}
		else if (sel == 0)
		{
			disable_cheat(entry);
			return;
		}
		else if (sel < 0)
			sel = count - 1;
	}
	if (sel < 0 || sel >= count)
		sel = 0;
	if (sel != 0 && !is_link_extension(entry, sel))
	{
		enable_cheat(entry);
		if (one_shot)
			entry->flags |= CHEAT_ACTIVE | CHEAT_SELECTION_APPLIED;
	}
}

static bool key_down(const cheat_record *entry, bool *first)
{
	bool down1 = (entry->flags & CHEAT_KEY1) && input_code_pressed(entry->key1);
	bool down2 = (entry->flags & CHEAT_KEY2) && input_code_pressed(entry->key2);
	*first = down1;
	return down1 || down2;
}

static const char *cheat_display_name(const cheat_record *entry)
{
	return entry->name != nullptr ? entry->name : "";
}

static void handle_select_list(cheat_record *entry)
{
	if (entry->flags & (CHEAT_KEY1 | CHEAT_KEY2))
	{
		bool first;
		if (key_down(entry, &first))
		{
			if (!(entry->flags & CHEAT_KEY_HELD))
			{
				// a list of nothing but link extensions must still come to rest
				int32_t steps = 0;
				do
				{
					step_selection(entry, first);
					if (++steps > entry->action_count)
					{
						entry->selection = 0;
						disable_cheat(entry);
						break;
					}
				} while (entry->selection != 0 && is_link_extension(entry, entry->selection));

				if (cheatstate.cheat_command & COMMAND_KEY_MESSAGE)
				{
					if (entry->selection != 0)
					{
						const char *option = entry->actions[entry->selection].option_name;
						cheat_popup(1, "%s : %s selected", cheat_display_name(entry), option != nullptr ? option : "");
					}
					else
						cheat_popup(1, "%s disabled", cheat_display_name(entry));
				}
				entry->flags |= CHEAT_KEY_HELD;
			}
		}
		else
			entry->flags &= ~CHEAT_KEY_HELD;
	}

	if (entry->selection > 0 && entry->selection < entry->action_count
	    && (!(entry->flags & CHEAT_ONE_SHOT) || (entry->flags & CHEAT_SELECTION_APPLIED)))
	{
		run_action(&entry->actions[entry->selection]);
		for (int32_t i = entry->selection + 1; i < entry->action_count && TYPE_LINK_EXTENSION(entry->actions[i].type); i++)
			run_action(&entry->actions[i]);
	}
}

static void handle_activation_keys(cheat_record *entry)
{
	bool first;
	if (key_down(entry, &first))
	{
		if (!(entry->flags & CHEAT_KEY_HELD))
		{
			const char *message;
			if (entry->flags & CHEAT_ONE_SHOT)
			{
				enable_cheat(entry);
				message = "set %s";
			}
			else if (entry->flags & CHEAT_ACTIVE)
			{
				disable_cheat(entry);
				message = "%s disabled";
			}
			else
			{
				enable_cheat(entry);
				message = "%s enabled";
			}
			if (cheatstate.cheat_command & COMMAND_KEY_MESSAGE)
			{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
				cheat_popup(1, message, cheat_display_name(entry));
#pragma GCC diagnostic pop
			}
			entry->flags |= CHEAT_KEY_HELD;
		}
	}
	else
		entry->flags &= ~CHEAT_KEY_HELD;
}

static bool shift_down()
{
	return input_code_pressed(KEYCODE_LSHIFT) || input_code_pressed(KEYCODE_RSHIFT);
}

void cheat_periodic(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	(void)param;

	if (ui_input_pressed(IPT_UI_TOGGLE_CHEAT))
	{
		if (shift_down())
		{
			cheatstate.watches_hidden ^= 1;
			cheat_popup(1, "%s %s", uitext_get(106), uitext_get(cheatstate.watches_hidden ? 8 : 7));
		}
		else
		{
			cheatstate.cheats_disabled ^= 1;
			cheat_popup(1, "%s %s", uitext_get(105), uitext_get(cheatstate.cheats_disabled ? 8 : 7));
			if (cheatstate.cheats_disabled)
				for (int32_t i = 0; i < cheatstate.cheat_count; i++)
					if (cheatstate.cheat_list[i].flags & CHEAT_ACTIVE)
						restore_last_values(&cheatstate.cheat_list[i], false);
		}
	}

	if (cheatstate.cheats_disabled)
		return;

	for (int32_t i = 0; i < cheatstate.cheat_count; i++)
	{
		cheat_record *entry = &cheatstate.cheat_list[i];
		if (entry->flags & CHEAT_SELECT_LIST)
		{
			handle_select_list(entry);
			continue;
		}

		if ((entry->flags & (CHEAT_KEY1 | CHEAT_KEY2)) && !(entry->flags & CHEAT_USER_SELECT))
			handle_activation_keys(entry);

		if (entry->flags & CHEAT_ACTIVE)
		{
			bool all_done = true;
			for (int32_t j = 0; j < entry->action_count; j++)
			{
				run_action(&entry->actions[j]);
				if (!(entry->actions[j].run_flags & RUN_DONE))
					all_done = false;
			}
			if (all_done)
				disable_cheat(entry);
		}
	}
}

/***************************************************************************
    START AND END
***************************************************************************/

void cheat_init(running_machine *machine)
{
	memset(&cheatstate, 0, sizeof(cheatstate));
	cheatstate.machine = machine;
	cheatstate.cheat_command = 2;
	cheatstate.repeat_type = -1;
	cheatstate.repeat_speed = -1;
	last_popup[0] = 0;

	cheatstate.visible_menu_lines = int32_t(std::floor(1.0 / ui_line_height())) - 1;

	build_cheat_space_tables(machine);
	LoadCheatFile();

	ResizeSearchList(1);
	if (cheatstate.search_count == 1)
		cheatstate.search_list[0].search_speed = SPEED_MEDIUM;
	ResizeWatchList(20);
	search_record *search = get_current_search();
	if (search != nullptr)
	{
		build_search_regions(search);
		allocate_search_regions(search);
	}

	cheatstate.cheat_timer = timer_alloc(cheat_periodic, nullptr, "src/emu/cheat", 1503, "cheat_periodic");
	// a screen without a period would fire the timer without end: 60 Hz then
	attoseconds_t refresh = machine->screens[0].refresh;
	attotime period = attotime_add_attoseconds(ATTOTIME_ZERO, (refresh > 0) ? refresh : ATTOS_PER_SECOND / 60);
	timer_adjust(cheatstate.cheat_timer, period, 0, period);

	add_exit_callback(machine, cheat_exit);
}

void cheat_exit(running_machine *machine)
{
	(void)machine;

	if (cheatstate.cheat_command & COMMAND_AUTO_SAVE)
		for (int32_t i = 0; i < cheatstate.cheat_count; i++)
			if (cheatstate.cheat_list[i].flags & CHEAT_MODIFIED)
				save_cheat_lines(&cheatstate.cheat_list[i], i, SAVE_CHEAT);

	for (int32_t i = 0; i < cheatstate.cheat_count; i++)
		if (cheatstate.cheat_list[i].flags & CHEAT_ACTIVE)
			restore_last_values(&cheatstate.cheat_list[i], false);

	for (int32_t i = 0; i < cheatstate.cheat_count; i++)
		dispose_cheat(&cheatstate.cheat_list[i]);
	free(cheatstate.cheat_list);
	free(cheatstate.watch_list);
	for (int32_t i = 0; i < cheatstate.search_count; i++)
		dispose_search(&cheatstate.search_list[i]);
	free(cheatstate.search_list);
	free(cheatstate.cheat_save_file);
	free(cheatstate.menu_text);
	free_menu_strings();

	memset(&cheatstate, 0, sizeof(cheatstate));
}
