// Game-selection menu: the games whose ROM sets lie along "rompath", ranked against
// the typed text, with the selected game's details below the menu.
#include "ui.h"
#include "uiintern.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audit.h"
#include "clifront.h"
#include "driver.h"
#include "hash.h"
#include "input.h"
#include "inptport.h"
#include "options.h"
#include "osdcore.h"
#include "uitext.h"

namespace {

constexpr int MAX_TYPED = 40;
constexpr int MAX_RESULTS = 15;
constexpr uint32_t SELECT_RECOMPUTE = 1u << 16;
constexpr uint32_t SELECT_MISSING = 1u << 17;

const game_driver **available_list;    // null-terminated; null until built
char typed_text[MAX_TYPED];
const game_driver *results[MAX_RESULTS];
menu_item select_items[MAX_RESULTS + 2];

int menu_driver_name_compare(const void *a, const void *b)
{
	return strcmp((*static_cast<const game_driver *const *>(a))->name, (*static_cast<const game_driver *const *>(b))->name);
}

// Every driver whose short name is a file or folder name (lower case, up to the first
// dot) in a folder of "rompath", sorted by short name.
void build_available_list()
{
	int total = driver_list_count(drivers);
	const game_driver **sorted = static_cast<const game_driver **>(malloc(sizeof(*sorted) * size_t(total + 1)));
	char *marked = static_cast<char *>(calloc(size_t(total + 1), 1));
	available_list = static_cast<const game_driver **>(malloc(sizeof(*available_list) * size_t(total + 1)));
	if (sorted == nullptr || marked == nullptr || available_list == nullptr)
		fatalerror("Out of memory building the game list");
	memcpy(sorted, drivers, sizeof(*sorted) * size_t(total));
	qsort(sorted, size_t(total), sizeof(*sorted), menu_driver_name_compare);

	std::string paths = options_get_string(get_core_options(), "rompath");
	size_t start = 0;
	while (start <= paths.size())
	{
		size_t end = paths.find(';', start);
		if (end == std::string::npos)
			end = paths.size();
		std::string folder = paths.substr(start, end - start);
		start = end + 1;
		osd_directory *dir = folder.empty() ? nullptr : osd_opendir(folder.c_str());
		if (dir == nullptr)
			continue;
		for (const osd_directory_entry *entry = osd_readdir(dir); entry != nullptr; entry = osd_readdir(dir))
		{
			char name[50];
			int length = 0;
			for (const char *src = entry->name; *src != 0 && *src != '.' && length < int(sizeof(name)) - 1; src++)
				name[length++] = char(tolower(uint8_t(*src)));
			name[length] = 0;
			if (length == 0)
				continue;
			int low = 0, high = total - 1;
			while (low <= high)
			{
				int middle = (low + high) / 2;
				int cmp = strcmp(name, sorted[middle]->name);
				if (cmp == 0)
				{
					marked[middle] = 1;
					break;
				}
				if (cmp < 0)
					high = middle - 1;
				else
					low = middle + 1;
			}
		}
		osd_closedir(dir);
	}

	int count = 0;
	for (int index = 0; index < total; index++)
		if (marked[index])
			available_list[count++] = sorted[index];
	available_list[count] = nullptr;
	free(marked);
	free(sorted);
}

void menu_select_game_draw_extra(const menu_extra *extra, float x0, float y0, float x1, float y1)
{
	const game_driver *driver = static_cast<const game_driver *>(extra->ref);
	const float lineheight = ui_line_height();

	// header with the typed text
	char header[MAX_TYPED + 64];
	if (typed_text[0] != 0)
		snprintf(header, sizeof(header), "Type name or select: %s_", typed_text);
	else
		snprintf(header, sizeof(header), "Type name or select: (random)");
	float width;
	ui_text_layout(header, 0.0f, 0.0f, 1.0f, JUSTIFY_CENTER, WRAP_TRUNCATE, DRAW_NONE, 0, 0, &width, nullptr);
	width += 2.0f * UI_BOX_BORDER;
	float maxwidth = std::max(width, x1 - x0);
	float left = 0.5f - maxwidth * 0.5f;
	float top = y0 - extra->top;
	ui_box_outlined(left, top, left + maxwidth, y0 - UI_BOX_BORDER, UI_BOX_COLOR);
	ui_text_layout(header, left + UI_BOX_BORDER, top + UI_BOX_BORDER, maxwidth - 2.0f * UI_BOX_BORDER, JUSTIFY_CENTER, WRAP_TRUNCATE,
	               DRAW_NORMAL, UI_TEXT_COLOR, UI_BACKING_COLOR, nullptr, nullptr);

	// four lines about the game, or about the program
	char lines[4][256];
	uint32_t color = UI_BOX_COLOR;
	if (driver != nullptr)
	{
		uint32_t flags = driver->flags;
		snprintf(lines[0], sizeof(lines[0]), "%-.100s", driver->description);
		snprintf(lines[1], sizeof(lines[1]), "%s, %-.100s", driver->year, driver->manufacturer);
		snprintf(lines[2], sizeof(lines[2]), "Overall: %s",
		         (flags & DRIVER_NOT_WORKING) ? "NOT WORKING" : (flags & DRIVER_PROTECTION_MISSING) ? "Unemulated Protection" : "Working");
		snprintf(lines[3], sizeof(lines[3]), "Gfx: %s, Sound: %s",
		         (flags & (DRIVER_WRONG_COLORS | DRIVER_COLORS_IMPERFECT | DRIVER_GRAPHICS_IMPERFECT)) ? "Imperfect" : "OK",
		         (flags & DRIVER_NO_SOUND) ? "Unimplemented" : (flags & DRIVER_SOUND_IMPERFECT) ? "Imperfect" : "OK");
		if (flags & (DRIVER_NOT_WORKING | DRIVER_PROTECTION_MISSING))
			color = UI_WARNING_COLOR;
	}
	else
	{
		snprintf(lines[0], sizeof(lines[0]), "KIVO %s", build_version);
		snprintf(lines[1], sizeof(lines[1]), "an emulator of arcade machines");
		snprintf(lines[2], sizeof(lines[2]), "by the KIVO team");
		snprintf(lines[3], sizeof(lines[3]), "type a name or pick a game from the list");
	}

	maxwidth = x1 - x0;
	for (const char *line : lines)
	{
		ui_text_layout(line, 0.0f, 0.0f, 1.0f, JUSTIFY_CENTER, WRAP_TRUNCATE, DRAW_NONE, 0, 0, &width, nullptr);
		maxwidth = std::max(maxwidth, width + 2.0f * UI_BOX_BORDER);
	}
	left = 0.5f - maxwidth * 0.5f;
	top = y1 + UI_BOX_BORDER;
	ui_box_outlined(left, top, left + maxwidth, y1 + extra->bottom, color);
	for (int line = 0; line < 4; line++)
		ui_text_layout(lines[line], left + UI_BOX_BORDER, top + UI_BOX_BORDER + float(line) * lineheight, maxwidth - 2.0f * UI_BOX_BORDER,
		               JUSTIFY_CENTER, WRAP_TRUNCATE, DRAW_NORMAL, UI_TEXT_COLOR, UI_BACKING_COLOR, nullptr, nullptr);
}

// The typed key of this frame: a letter, digit or space, '\b' for backspace, or 0.
char typed_key()
{
	char key = 0;
	if (input_code_pressed_once(KEYCODE_BACKSPACE))
		key = '\b';
	if (input_code_pressed_once(KEYCODE_SPACE))
		key = ' ';
	for (int id = int(ITEM_ID_A); id <= int(ITEM_ID_Z); id++)
		if (input_code_pressed_once(keycode(input_item_id(id))))
			key = char('a' + (id - ITEM_ID_A));
	for (int id = int(ITEM_ID_0); id <= int(ITEM_ID_9); id++)
		if (input_code_pressed_once(keycode(input_item_id(id))))
			key = char('0' + (id - ITEM_ID_0));
	for (int id = int(ITEM_ID_0_PAD); id <= int(ITEM_ID_9_PAD); id++)
		if (input_code_pressed_once(keycode(input_item_id(id))))
			key = char('0' + (id - ITEM_ID_0_PAD));
	return key;
}

} // namespace

const game_driver *const *menu_select_game_list()
{
	if (available_list == nullptr)
		build_available_list();
	return available_list;
}

const char *menu_select_game_typed() { return typed_text; }

void menu_select_game_free()
{
	free(available_list);
	available_list = nullptr;
	typed_text[0] = 0;
}

void menu_force_game_select()
{
	typed_text[0] = 0;
	menu_stack_clear();
	menu_stack_push(menu_exit_program, 0);
	menu_stack_push(menu_page_select_game, SELECT_RECOMPUTE);
	const char *given = options_get_string(get_core_options(), "<UNADORNED0>");
	if (given != nullptr)
		snprintf(typed_text, sizeof(typed_text), "%s", given);
	ui_handler_to_menu(0);
	machine_set_pause(current_machine, 1);
}

uint32_t menu_page_select_game(uint32_t state)
{
	int selected = int(state & 0xffff);
	bool recompute = (state & SELECT_RECOMPUTE) != 0;
	bool missing = (state & SELECT_MISSING) != 0;
	bool forced = menu_is_game_select_forced();
	const game_driver *const *list = menu_select_game_list();

	int runnable = 0;
	for (int index = 0; list[index] != nullptr; index++)
		if (!(list[index]->flags & DRIVER_NOT_RUNNABLE))
			runnable++;
	if (runnable == 0)
	{
		ui_text_box("No games found. Please check the rompath specified in the kivo.ini file.\n\n"
		            "If this is your first time using KIVO, please see the config.txt file in the docs directory for "
		            "information on configuring KIVO.\n\nPress any key to exit",
		            JUSTIFY_CENTER, 0.5f, 0.5f, UI_WARNING_COLOR);
		if (input_code_poll_switches(0) != INPUT_CODE_INVALID)
			return menu_stack_pop();
		return 0;
	}

	int matches = std::min(runnable, MAX_RESULTS);
	if (recompute)
		driver_list_approx_matches(list, typed_text, matches, results);

	int count = 0;
	for (int slot = 0; slot < matches && results[slot] != nullptr; slot++)
	{
		const game_driver *parent = driver_get_parent(results[slot]);
		bool clone = parent != nullptr && !(parent->flags & DRIVER_IS_BIOS);
		select_items[count++] = { results[slot]->name, results[slot]->description, clone ? MENU_FLAG_INVERT : 0, results[slot] };
	}
	int games = count;
	if (forced)
	{
		select_items[count++] = { "Configure General Inputs", nullptr, 0, nullptr };
		select_items[count++] = { uitext_get(61), nullptr, 0, nullptr };
	}
	else
		select_items[count++] = { uitext_get(5), nullptr, 0, nullptr };
	if (selected >= count)
		selected = count - 1;

	const float lineheight = ui_line_height();
	menu_extra extra = { lineheight + 0.03f, 4.0f * lineheight + 0.03f, menu_select_game_draw_extra,
	                     selected < games ? results[selected] : nullptr };
	int visible = menu_draw(select_items, count, selected, &extra);
	recompute = false;

	if (missing)
	{
		ui_text_box("The selected game is missing one or more required ROM or CHD images. Please select a different game.\n\n"
		            "Press any key to continue.",
		            JUSTIFY_CENTER, 0.5f, 0.5f, UI_WARNING_COLOR);
		if (input_code_poll_switches(0) != INPUT_CODE_INVALID)
			missing = false;
		return uint32_t(selected) | (missing ? SELECT_MISSING : 0);
	}

	char key = typed_key();
	size_t length = strlen(typed_text);
	if (key == '\b')
	{
		if (length > 0)
		{
			typed_text[length - 1] = 0;
			recompute = true;
		}
	}
	else if (key != 0 && length < MAX_TYPED - 1)
	{
		typed_text[length] = key;
		typed_text[length + 1] = 0;
		recompute = true;
	}

	if (ui_pressed(IPT_UI_CANCEL))
	{
		if (typed_text[0] == 0)
			return menu_stack_pop();
		typed_text[0] = 0;
		recompute = true;
	}
	// the P key types a letter here rather than pausing
	ui_pressed_consume(IPT_UI_PAUSE);

	if (recompute)
		return SELECT_RECOMPUTE;

	if (menu_navigate(&selected, count, visible))
		return uint32_t(selected);

	if (ui_pressed(IPT_UI_SELECT))
	{
		if (forced && selected == games)
		{
			menu_stack_set_state(uint32_t(selected));
			menu_stack_push(menu_page_input_groups, 0);
			return 0;
		}
		if (selected < games)
		{
			const game_driver *driver = results[selected];
			audit_record *audit = nullptr;
			int records = audit_images(get_core_options(), driver, HASH_KIND_CRC, &audit);
			int verdict = audit_summary(driver, records, audit, 0);
			if (records > 0)
				free(audit);
			if (verdict == AUDIT_SET_CORRECT || verdict == AUDIT_SET_BEST_AVAILABLE)
			{
				schedule_new_driver(current_machine, driver);
				menu_stack_clear();
				return 0;
			}
			input_code_poll_switches(1);
			missing = true;
		}
	}
	return uint32_t(selected) | (missing ? SELECT_MISSING : 0);
}
