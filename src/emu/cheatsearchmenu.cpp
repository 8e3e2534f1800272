// The search menus: ready-made searches for typical game values on the current search.
#include <cstdio>
#include <cstring>

#include "cheat.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "ui.h"
#include "uitext.h"

namespace {

constexpr int CLASSIC_LINES = 13;
constexpr int VALUE_TEXT_SIZE = 32;

enum
{
	C_SAVE, C_SEP1, C_CPU, C_VALUE_EQUAL, C_VALUE_NEAR, C_TIMER, C_ENERGY, C_STATUS, C_COMPARE, C_SEP2,
	C_RESULTS, C_RESTORE, C_RETURN
};

// A value of the search's size as "%.*X (%d)", with its magnitude after a minus sign
// when the search is signed and the sign bit is set.
void value_text(char *text, const search_record *search, uint32_t value, bool with_decimal = true)
{
	const cheat_size_info &size = cheat_size_table[(search->byte_size < 4) ? search->byte_size : 0];
	value &= size.mask;
	if (search->sign && (value & size.sign_bit))
	{
		uint32_t magnitude = (0u - value) & size.mask;
		if (with_decimal)
			snprintf(text, VALUE_TEXT_SIZE, "-%.*X (-%u)", size.hex_digits, magnitude, magnitude);
		else
			snprintf(text, VALUE_TEXT_SIZE, "-%.*X", size.hex_digits, magnitude);
	}
	else if (with_decimal)
		snprintf(text, VALUE_TEXT_SIZE, "%.*X (%u)", size.hex_digits, value, value);
	else
		snprintf(text, VALUE_TEXT_SIZE, "%.*X", size.hex_digits, value);
}

uint32_t size_mask(const search_record *search) { return cheat_size_table[(search->byte_size < 4) ? search->byte_size : 0].mask; }

void change_cpu(search_record *search, int dir, int32_t *initialised)
{
	int cpus = cpu_gettotalcpu();
	if (cpus > CHEAT_MAX_CPUS)
		cpus = CHEAT_MAX_CPUS;
	int cpu = search->target_index + dir;
	if (cpu < 0 || cpu >= cpus)
		return;
	search->target_index = uint8_t(cpu);
	build_search_regions(search);
	allocate_search_regions(search);
	*initialised = 0;
}

} // namespace

// Runs the region list (subview 1) or the results view (subview 2) that a search menu
// opened; false when none is open. Leaving the subview closes it.
static bool run_search_subview(uint8_t &subview, int32_t &selection, uint8_t &first_open, search_record *search)
{
	if (subview == 0)
		return false;
	int result = (subview == 1) ? search_region_menu(selection, search) : search_results_menu(selection, first_open);
	first_open = 0;
	selection = result;
	if (result == 0)
		subview = 0;
	return true;
}

int search_menu_classic(int selection)
{
	cheat_menu_state &st = cheatstate.menus;
	search_record *search = get_current_search();
	if (search == nullptr)
		return 0;
	(void)selection;
	int line = st.classic_selection;
	if (line < 0 || line >= CLASSIC_LINES)
		line = 0;

	if (run_search_subview(st.classic_subview, st.classic_subview_selection, st.classic_first_open, search))
		return line + 1;

	static const char *const energy_names[4] = { "Less", "Greater", "Less or Equal", "Greater or Equal" };
	static const char *const status_names[2] = { "Equal", "Not Equal" };
	static const char *const compare_names[2] = { "Previous Data", "First Data" };
	bool initialised = st.classic_initialised != 0;
	menu_item *items = cheat_menu_lines(CLASSIC_LINES);
	char *texts[3];
	cheat_menu_string(2, VALUE_TEXT_SIZE);   // the whole pool first: growing moves it
	for (int i = 0; i < 3; i++)
		texts[i] = cheat_menu_string(i, VALUE_TEXT_SIZE);
	items[C_SAVE].text = initialised ? "Initialize Memory" : "Save Memory";
	items[C_SEP1].text = items[C_SEP2].text = "--------------------";
	items[C_CPU].text = uitext_get(13);
	snprintf(texts[0], VALUE_TEXT_SIZE, "%d", search->target_index);
	items[C_CPU].subtext = texts[0];
	items[C_VALUE_EQUAL].text = "Value (Equal)";
	items[C_VALUE_NEAR].text = "Value (NearTo)";
	items[C_TIMER].text = "Timer (+ or -)";
	items[C_ENERGY].text = "Energy (Less or Greater)";
	items[C_STATUS].text = "Status (Same or Different)";
	items[C_COMPARE].text = "Comparison Option";
	items[C_RESULTS].text = uitext_get(97);
	items[C_RESTORE].text = uitext_get(98);
	items[C_RETURN].text = uitext_get(5);
	value_text(texts[1], search, uint32_t(search->entry_value));
	items[C_VALUE_EQUAL].subtext = (line <= C_VALUE_EQUAL) ? texts[1] : " ";
	items[C_VALUE_NEAR].subtext = (line <= C_VALUE_EQUAL) ? " " : texts[1];
	value_text(texts[2], search, uint32_t(search->entry_delta));
	items[C_TIMER].subtext = initialised ? texts[2] : " ";
	items[C_ENERGY].subtext = initialised ? energy_names[search->energy_choice & 3] : " ";
	items[C_STATUS].subtext = initialised ? status_names[search->status_choice & 1] : " ";
	items[C_COMPARE].subtext = initialised ? compare_names[search->compare_choice & 1] : " ";
	cheat_menu_draw(items, CLASSIC_LINES, line);

	bool alt = input_code_pressed(KEYCODE_LALT) || input_code_pressed(KEYCODE_RALT);
	int32_t amount = alt ? 16 : 1;
	int dir = 0;
	int result = 1;   // 1 stay, 0 leave, negative a switch request
	if (repeat_key_pressed(IPT_UI_DOWN, 8))
		line = (line == C_SAVE) ? C_CPU : (line == C_COMPARE) ? C_RESULTS : (line >= C_RETURN) ? C_SAVE : line + 1;
	else if (repeat_key_pressed(IPT_UI_UP, 8))
		line = (line == C_CPU) ? C_SAVE : (line == C_RESULTS) ? C_COMPARE : (line <= C_SAVE) ? C_RETURN : line - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_DOWN, 8))
		line = (line + cheatstate.visible_menu_lines < CLASSIC_LINES) ? line + cheatstate.visible_menu_lines : CLASSIC_LINES - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_UP, 8))
		line = (line - cheatstate.visible_menu_lines > 0) ? line - cheatstate.visible_menu_lines : 0;
	else if (repeat_key_pressed(IPT_UI_LEFT, 5))
		dir = -1;
	else if (repeat_key_pressed(IPT_UI_RIGHT, 5))
		dir = 1;
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		bool compare = false;
		search->byte_size = 0;
		search->lhs = OPERAND_CURRENT;
		uint8_t previous_rhs = search->compare_choice ? OPERAND_FIRST : OPERAND_PREVIOUS;
		switch (line)
		{
			case C_SAVE:
				st.classic_initialised = 0;
				break;
			case C_VALUE_EQUAL:
			case C_VALUE_NEAR:
				search->rhs = OPERAND_VALUE;
				search->comparison = (line == C_VALUE_EQUAL) ? COMPARE_EQUAL : COMPARE_NEAR_TO;
				search->value = search->entry_value;
				compare = true;
				break;
			case C_TIMER:
			case C_ENERGY:
			case C_STATUS:
			{
				static const uint8_t energy[4] = { COMPARE_LESS, COMPARE_GREATER, COMPARE_LESS_OR_EQUAL, COMPARE_GREATER_OR_EQUAL };
				search->rhs = previous_rhs;
				search->comparison = (line == C_TIMER) ? uint8_t(COMPARE_INCREASED_BY_VALUE) : (line == C_ENERGY) ? energy[search->energy_choice & 3]
					: uint8_t(search->status_choice ? COMPARE_NOT_EQUAL : COMPARE_EQUAL);
				if (line == C_TIMER)
					search->value = search->entry_delta;
				compare = st.classic_initialised != 0;
				break;
			}
			default:
				break;
		}
		if (line == C_SAVE || (line >= C_VALUE_EQUAL && line <= C_STATUS))
			search_step(search, compare, &st.classic_initialised);
		else if (line == C_CPU)
		{
			st.classic_subview = 1;
			st.classic_subview_selection = 1;
		}
		else if (line == C_RESULTS)
		{
			if (search->region_count == 0)
				cheat_popup(1, "no search regions");
			else
			{
				st.classic_subview = 2;
				st.classic_subview_selection = 1;
				st.classic_first_open = 1;
			}
		}
		else if (line == C_RESTORE)
			restore_search_results(search);
		else if (line == C_RETURN)
			result = 0;
	}
	else if (ui_input_pressed(IPT_UI_ZOOM_OUT))
		result = -2;
	else if (ui_input_pressed(IPT_UI_ZOOM_IN))
		result = -4;
	else if (ui_input_pressed(IPT_UI_CANCEL))
		result = 0;
	else if (line == C_VALUE_EQUAL || line == C_VALUE_NEAR)
		search->entry_value = int32_t(read_hex_digit_key(uint32_t(search->entry_value)) & size_mask(search));
	else if (line == C_TIMER)
		search->entry_delta = int32_t(read_hex_digit_key(uint32_t(search->entry_delta)) & size_mask(search));

	if (dir != 0)
	{
		if (line == C_CPU)
			change_cpu(search, dir, &st.classic_initialised);
		else if (line == C_VALUE_EQUAL || line == C_VALUE_NEAR)
			search->entry_value = int32_t(uint32_t(search->entry_value + dir * amount) & size_mask(search));
		else if (initialised && line == C_TIMER)
			search->entry_delta = int32_t(uint32_t(search->entry_delta + dir * amount) & size_mask(search));
		else if (initialised && line == C_ENERGY)
			search->energy_choice = uint8_t((search->energy_choice + ((dir < 0) ? 1 : 3)) & 3);
		else if (initialised && line == C_STATUS)
			search->status_choice ^= 1;
		else if (initialised && line == C_COMPARE)
			search->compare_choice ^= 1;
	}

	if (result == 0)
	{
		if (line == C_RETURN)
			line = 0;
		st.classic_selection = line;
		return 0;
	}
	st.classic_selection = line;
	return (result < 0) ? result : line + 1;
}

int search_region_menu(int selection, search_record *search)
{
	static const char *const speed_names[5] = { "Fast", "Medium", "Slow", "Very Slow", "All Memory" };
	int32_t regions = search->region_count;
	int total = regions + 2;
	int line = (selection > 0) ? selection - 1 : 0;
	if (line >= total)
		line = total - 1;

	menu_item *items = cheat_menu_lines(total);
	for (int32_t i = 0; i < regions; i++)
	{
		items[i].text = search->regions[i].name;
		items[i].subtext = uitext_get((search->regions[i].flags & 1) ? 7 : 8);
	}
	items[regions].text = "Search Speed";
	items[regions].subtext = speed_names[(search->search_speed < 5) ? search->search_speed : 0];
	items[regions + 1].text = uitext_get(5);
	cheat_menu_draw(items, total, line);

	int dir = 0;
	if (repeat_key_pressed(IPT_UI_DOWN, 8))
		line = (line + 1 < total) ? line + 1 : 0;
	else if (repeat_key_pressed(IPT_UI_UP, 8))
		line = (line > 0) ? line - 1 : total - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_DOWN, 8))
		line = (line + cheatstate.visible_menu_lines < total) ? line + cheatstate.visible_menu_lines : total - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_UP, 8))
		line = (line - cheatstate.visible_menu_lines > 0) ? line - cheatstate.visible_menu_lines : 0;
	else if (repeat_key_pressed(IPT_UI_LEFT, 8))
		dir = -1;
	else if (repeat_key_pressed(IPT_UI_RIGHT, 8))
		dir = 1;
	else if (repeat_key_pressed(IPT_UI_DELETE_CHEAT, 8))
	{
		if (line < regions && (input_code_pressed(KEYCODE_LSHIFT) || input_code_pressed(KEYCODE_RSHIFT)))
			invalidate_search_region(search, &search->regions[line]);
	}
	else if (repeat_key_pressed(IPT_UI_SELECT, 8))
	{
		if (line == total - 1)
			return 0;
	}
	else if (repeat_key_pressed(IPT_UI_CANCEL, 8))
		return 0;

	if (dir != 0 && line <= regions)
	{
		if (line < regions)
		{
			search->regions[line].flags ^= 1;
			allocate_search_regions(search);
		}
		else
		{
			search->search_speed = uint8_t((search->search_speed + 5 + dir) % 5);
			build_search_regions(search);
			allocate_search_regions(search);
		}
		// the searched memory changed: the opening menu's next step saves it anew
		if (cheatstate.menus.minimum_subview == 1)
			cheatstate.menus.minimum_initialised = 0;
		if (cheatstate.menus.classic_subview == 1)
			cheatstate.menus.classic_initialised = 0;
		if (cheatstate.menus.advanced_subview == 1)
			cheatstate.menus.advanced_initialised = 0;
	}
	return line + 1;
}

int search_menu_minimum(int selection)
{
	(void)selection;
	cheat_menu_state &st = cheatstate.menus;
	search_record *search = get_current_search();
	if (search == nullptr)
		return 0;
	constexpr int LINES = 7;
	int line = (st.minimum_selection == 0) ? 1 : st.minimum_selection - 1;
	if (line < 0 || line >= LINES)
		line = 1;

	if (run_search_subview(st.minimum_subview, st.minimum_subview_selection, st.minimum_first_open, search))
		return line + 1;

	if (!st.minimum_initialised)
		st.minimum_kind = 0;
	if (st.minimum_kind > 1)
		st.minimum_editing = 0;
	static const char *const comparison_names[4] = { "Equal", "Not Equal", "Less", "Greater" };
	menu_item *items = cheat_menu_lines(LINES);
	cheat_menu_string(1, VALUE_TEXT_SIZE);   // the whole pool first: growing moves it
	char *cpu_text = cheat_menu_string(0, VALUE_TEXT_SIZE);
	char *value = cheat_menu_string(1, VALUE_TEXT_SIZE);
	items[0].text = uitext_get(13);
	snprintf(cpu_text, VALUE_TEXT_SIZE, "%d", search->target_index);
	items[0].subtext = cpu_text;
	if (st.minimum_kind == 0 || st.minimum_kind == 1)
	{
		items[1].text = (st.minimum_kind == 0) ? "Value" : "Timer (+ or -)";
		value_text(value, search, uint32_t((st.minimum_kind == 0) ? search->entry_value : search->entry_delta));
		items[1].subtext = value;
	}
	else
	{
		items[1].text = "Comparison";
		items[1].subtext = comparison_names[st.minimum_kind - 2];
	}
	items[2].text = "--------------------";
	items[3].text = st.minimum_initialised ? "Initialize Memory" : "Save Memory";
	items[4].text = uitext_get(97);
	items[5].text = uitext_get(98);
	items[6].text = uitext_get(5);
	if (st.minimum_editing)
		items[line].flags |= MENU_FLAG_INVERT;
	cheat_menu_draw(items, LINES, line);

	int32_t *edited = (st.minimum_kind == 0) ? &search->entry_value : &search->entry_delta;
	uint32_t mask = size_mask(search);
	int result = 1;   // 1 stay, 0 leave, negative a switch request
	auto save_memory = [&] {
		st.minimum_initialised = 0;
		search_step(search, false, &st.minimum_initialised);
	};
	auto compare = [&](uint8_t rhs, uint8_t comparison, int32_t with) {
		search->byte_size = 0;
		search->lhs = OPERAND_CURRENT;
		search->rhs = rhs;
		search->comparison = comparison;
		search->value = with;
		bool run = (line == 1 && st.minimum_kind == 0) || st.minimum_initialised;
		search_step(search, run, &st.minimum_initialised);
	};
	auto run_kind = [&] {
		static const uint8_t comparisons[4] = { COMPARE_EQUAL, COMPARE_NOT_EQUAL, COMPARE_LESS, COMPARE_GREATER };
		if (st.minimum_kind == 0)
			compare(OPERAND_VALUE, COMPARE_EQUAL, search->entry_value);
		else if (st.minimum_kind == 1)
			compare(OPERAND_PREVIOUS, COMPARE_INCREASED_BY_VALUE, search->entry_delta);
		else
			compare(OPERAND_PREVIOUS, comparisons[st.minimum_kind - 2], search->value);
	};

	if (st.minimum_editing)
	{
		if (repeat_key_pressed(IPT_UI_LEFT, 5))
			*edited = int32_t(uint32_t(*edited - 1) & mask);
		else if (repeat_key_pressed(IPT_UI_RIGHT, 5))
			*edited = int32_t(uint32_t(*edited + 1) & mask);
		else if (repeat_key_pressed(IPT_UI_UP, 8))
			*edited = int32_t(uint32_t(*edited + 16) & mask);
		else if (repeat_key_pressed(IPT_UI_DOWN, 8))
			*edited = int32_t(uint32_t(*edited - 16) & mask);
		else if (ui_input_pressed(IPT_UI_EDIT_CHEAT))
			st.minimum_editing = 0;
		else if (ui_input_pressed(IPT_UI_SELECT))
		{
			st.minimum_editing = 0;
			run_kind();
		}
		else if (ui_input_pressed(IPT_UI_CANCEL))
			st.minimum_editing = 0;
		else if (line == 1)
			*edited = int32_t(read_hex_digit_key(uint32_t(*edited)) & mask);
	}
	else if (repeat_key_pressed(IPT_UI_DOWN, 8))
		line = (line == 1) ? 3 : (line >= LINES - 1) ? 0 : line + 1;
	else if (repeat_key_pressed(IPT_UI_UP, 8))
		line = (line == 3) ? 1 : (line <= 0) ? LINES - 1 : line - 1;
	else if (repeat_key_pressed(IPT_UI_LEFT, 5) || repeat_key_pressed(IPT_UI_RIGHT, 5))
	{
		int dir = input_type_pressed(IPT_UI_LEFT, 0) ? -1 : 1;
		if (line == 0)
			change_cpu(search, dir, &st.minimum_initialised);
		else if (line == 1 && st.minimum_initialised)
			st.minimum_kind = uint8_t((st.minimum_kind + 6 + dir) % 6);
	}
	else if (ui_input_pressed(IPT_UI_EDIT_CHEAT))
		st.minimum_editing = (st.minimum_kind <= 1);
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		switch (line)
		{
			case 0: st.minimum_subview = 1; st.minimum_subview_selection = 1; break;
			case 1:
				if (st.minimum_kind <= 1)
					st.minimum_editing = 1;
				else
					run_kind();
				break;
			case 3: save_memory(); break;
			case 4:
				if (search->region_count == 0)
					cheat_popup(1, "no search regions");
				else
				{
					st.minimum_subview = 2;
					st.minimum_subview_selection = 1;
					st.minimum_first_open = 1;
				}
				break;
			case 5: restore_search_results(search); break;
			case 6: st.minimum_selection = 2; return 0;
			default: break;
		}
	}
	else if (ui_input_pressed(IPT_UI_CLEAR))
		save_memory();
	else if (ui_input_pressed(IPT_UI_ZOOM_OUT))
		result = -2;
	else if (ui_input_pressed(IPT_UI_ZOOM_IN))
		result = -4;
	else if (ui_input_pressed(IPT_UI_CANCEL))
	{
		st.minimum_selection = 4;
		return 0;
	}

	st.minimum_selection = line + 1;
	return (result < 0) ? result : line + 1;
}

int search_menu_advanced(int selection)
{
	(void)selection;
	enum
	{
		A_LHS, A_COMPARISON, A_RHS, A_VALUE, A_SEP1, A_SIZE, A_SWAP, A_SIGN, A_CPU, A_NAME, A_SEP2, A_SEARCH,
		A_SAVE, A_SEP3, A_RESULTS, A_RESTORE, A_RETURN, A_LINES
	};
	static const char *const operand_names[4] = { "Current Data", "Previous Data", "First Data", "Value" };
	static const char *const comparison_names[8] = {
		"Less", "Greater", "Equal", "Less Or Equal", "Greater Or Equal", "Not Equal", "Increased By Value", "Near To"
	};
	static const char *const size_names[5] = { "1", "2", "3", "4", "Bit" };
	static const char *const labels[A_LINES] = {
		"LHS", "Comparison", "RHS", "Value", "---", "Size", "Swap", "Signed", nullptr, "Name", "---", "Do Search",
		"Save Memory", "---", nullptr, nullptr, nullptr
	};
	cheat_menu_state &st = cheatstate.menus;
	search_record *search = get_current_search();
	if (search == nullptr)
		return 0;
	int line = st.advanced_selection;
	if (line < 0 || line >= A_LINES)
		line = 0;

	if (run_search_subview(st.advanced_subview, st.advanced_subview_selection, st.advanced_first_open, search))
		return line + 1;

	char value[VALUE_TEXT_SIZE], cpu[VALUE_TEXT_SIZE];
	value_text(value, search, uint32_t(search->value), false);
	snprintf(cpu, sizeof(cpu), "%d", search->target_index);
	menu_item *items = cheat_menu_lines(A_LINES);
	for (int i = 0; i < A_LINES; i++)
		items[i].text = labels[i];
	items[A_CPU].text = uitext_get(13);
	items[A_RESULTS].text = uitext_get(97);
	items[A_RESTORE].text = uitext_get(98);
	items[A_RETURN].text = uitext_get(5);
	const char *shown[4] = { operand_names[search->lhs & 3], comparison_names[search->comparison & 7], operand_names[search->rhs & 3], value };
	bool hide_labels = (cheatstate.cheat_command & COMMAND_HIDE_LABELS) != 0;
	for (int i = A_LHS; i <= A_VALUE; i++)
	{
		if (hide_labels)
			items[i].text = shown[i];
		else
			items[i].subtext = shown[i];
	}
	items[A_SIZE].subtext = size_names[(search->byte_size <= SEARCH_SIZE_BIT) ? search->byte_size : 0];
	items[A_SWAP].subtext = uitext_get(search->swap ? 7 : 8);
	items[A_SIGN].subtext = uitext_get(search->sign ? 7 : 8);
	items[A_CPU].subtext = cpu;
	items[A_NAME].subtext = search->name ? search->name : "(none)";
	if (st.advanced_editing)
		items[line].flags |= MENU_FLAG_INVERT;
	cheat_menu_draw(items, A_LINES, line);

	auto separator = [](int l) { return l == A_SEP1 || l == A_SEP2 || l == A_SEP3; };
	int before = line;
	int dir = 0;
	if (repeat_key_pressed(IPT_UI_DOWN, 8))
	{
		line = (line + 1 < A_LINES) ? line + 1 : 0;
		line += separator(line) ? 1 : 0;
	}
	else if (repeat_key_pressed(IPT_UI_UP, 8))
	{
		line = (line > 0) ? line - 1 : A_LINES - 1;
		line -= separator(line) ? 1 : 0;
	}
	else if (repeat_key_pressed(IPT_UI_PAGE_DOWN, 8))
		line = (line + cheatstate.visible_menu_lines < A_LINES) ? line + cheatstate.visible_menu_lines : A_LINES - 1;
	else if (repeat_key_pressed(IPT_UI_PAGE_UP, 8))
		line = (line - cheatstate.visible_menu_lines > 0) ? line - cheatstate.visible_menu_lines : 0;
	else if (repeat_key_pressed(IPT_UI_LEFT, 5))
		dir = -1;
	else if (repeat_key_pressed(IPT_UI_RIGHT, 5))
		dir = 1;
	if (line != before)
	{
		st.advanced_editing = 0;
		st.advanced_selection = line;
		return line + 1;
	}

	int result = 1;
	uint32_t mask = size_mask(search);
	if (dir != 0)
	{
		switch (line)
		{
			case A_LHS: search->lhs = uint8_t((search->lhs + dir) & 3); break;
			case A_RHS: search->rhs = uint8_t((search->rhs + dir) & 3); break;
			case A_COMPARISON: search->comparison = uint8_t((search->comparison + dir) & 7); break;
			case A_SIZE: search->byte_size = uint8_t((search->byte_size + SEARCH_SIZE_BIT + 1 + dir) % (SEARCH_SIZE_BIT + 1)); break;
			case A_VALUE: search->value = int32_t((uint32_t(search->value) + ((dir < 0) ? 0u - cheat_step_amount() : cheat_step_amount())) & mask); break;
			case A_SWAP: search->swap ^= 1; break;
			case A_SIGN: search->sign ^= 1; break;
			case A_CPU: change_cpu(search, dir, &st.advanced_initialised); break;
			default: break;
		}
	}
	else if (ui_input_pressed(IPT_UI_CANCEL))
	{
		st.advanced_editing = 0;
		result = 0;
	}
	else if (ui_input_pressed(IPT_UI_SELECT))
	{
		if (st.advanced_editing)
			st.advanced_editing = 0;
		else
			switch (line)
			{
				case A_VALUE: case A_NAME:
					poll_typed_character(1);
					st.advanced_editing = 1;
					break;
				case A_CPU:
					st.advanced_subview = 1;
					st.advanced_subview_selection = 1;
					break;
				case A_SEARCH:
				{
					auto live = [](uint8_t operand) { return operand == OPERAND_CURRENT || operand == OPERAND_VALUE; };
					bool compare = (live(search->lhs) && live(search->rhs)) || st.advanced_initialised;
					search_step(search, compare, &st.advanced_initialised);
					break;
				}
				case A_SAVE:
					// a fresh start: memory saved, nothing compared
					st.advanced_initialised = 0;
					search_step(search, false, &st.advanced_initialised);
					break;
				case A_RESULTS:
					if (search->region_count == 0)
						cheat_popup(1, "no search regions");
					else
					{
						st.advanced_subview = 2;
						st.advanced_subview_selection = 1;
						st.advanced_first_open = 1;
					}
					break;
				case A_RESTORE: restore_search_results(search); break;
				case A_RETURN:
					st.advanced_subview = 0;
					result = 0;
					break;
				default: break;
			}
	}
	else if (ui_input_pressed(IPT_UI_ZOOM_OUT))
		result = -2;
	else if (ui_input_pressed(IPT_UI_ZOOM_IN))
		result = -4;
	else if (st.advanced_editing && line == A_VALUE)
		search->value = int32_t(read_hex_digit_key(uint32_t(search->value)) & mask);
	else if (st.advanced_editing && line == A_NAME)
		search->name = edit_string_with_keys(search->name);

	st.advanced_selection = line;
	return (result <= 0) ? result : line + 1;
}

namespace {

bool region_has_results(const search_record *search, int32_t r) { return search->regions[r].result_count > 0; }

int last_page(const search_record *search, int32_t r)
{
	int pages = search_region_pages(&search->regions[r], search);
	return (pages > 0) ? pages - 1 : 0;
}

// Right (dir 1) or Left (dir -1) by a page, going on to the neighbouring region that has
// results at either end.
void step_results_page(search_record *search, int dir)
{
	int32_t count = search->region_count;
	int32_t r = search->results_region;
	if (dir > 0)
	{
		if (search->results_page < last_page(search, r))
		{
			search->results_page++;
			return;
		}
		int32_t next = r + 1;
		while (next < count - 1 && !region_has_results(search, next))
			next++;
		if (next < count)
		{
			search->results_region = next;
			search->results_page = 0;
		}
		return;
	}
	if (search->results_page > 0)
	{
		search->results_page--;
		return;
	}
	int32_t previous = r - 1;
	while (previous > 0 && !region_has_results(search, previous))
		previous--;
	if (previous >= 0)
	{
		search->results_region = previous;
		search->results_page = last_page(search, previous);
	}
}

// Puts a watch on a result: into the first unused watch, or a new one.
void watch_result(const search_record *search, uint32_t address)
{
	int32_t slot = 0;
	while (slot < cheatstate.watch_count && cheatstate.watch_list[slot].element_count != 0)
		slot++;
	if (slot == cheatstate.watch_count)
	{
		insert_watch(slot);
		if (cheatstate.watch_count != slot + 1)
			return;
	}
	watch_record &w = cheatstate.watch_list[slot];
	w.address = address;
	w.location_parameter = search->target_index;
	w.element_count = 1;
	w.element_size = (search->byte_size < SEARCH_SIZE_BIT) ? search->byte_size : 0;
	w.label_type = 0;
	w.display_type = 0;
	w.skip = 0;
	w.per_line = 0;
	w.add_value = 0;
	w.label[0] = 0;
	w.linked_cheat = nullptr;
}

} // namespace

int search_results_menu(int selection, int first_open)
{
	constexpr int MAX_PAGE = 100;
	constexpr int LINE_SIZE = 48;
	search_record *search = get_current_search();
	if (search == nullptr || search->region_count <= 0)
		return 0;
	int32_t count = search->region_count;
	if (first_open)
	{
		search->results_region = 0;
		search->results_page = 0;
		for (int32_t r = 0; r < count; r++)
			if (region_has_results(search, r))
			{
				search->results_region = r;
				break;
			}
	}
	if (search->results_region < 0 || search->results_region >= count)
		search->results_region = 0;
	if (search->results_page < 0 || search->results_page > last_page(search, search->results_region))
		search->results_page = 0;

	search_region_record *region = &search->regions[search->results_region];
	uint32_t addresses[MAX_PAGE];
	int results = search_page_results(search, region, search->results_page, addresses, MAX_PAGE);
	int result_lines = (results > 0) ? results : 1;
	int total = result_lines + 2;
	menu_item *items = cheat_menu_lines(total);
	cheat_menu_string(result_lines, LINE_SIZE);   // the whole pool first: growing moves it
	char *header = cheat_menu_string(0, LINE_SIZE);
	snprintf(header, LINE_SIZE, "%s %d/%d", region->name, search->results_page + 1, search_region_pages(region, search));
	items[0].text = header;
	int digits = cheat_size_table[(search->byte_size < SEARCH_SIZE_BIT) ? search->byte_size : 0].hex_digits;
	for (int i = 0; i < results; i++)
	{
		char *text = cheat_menu_string(i + 1, LINE_SIZE);
		snprintf(text, LINE_SIZE, "%.8X (%.*X %.*X %.*X)", addresses[i],
			digits, read_search_operand(OPERAND_FIRST, search, region, addresses[i]),
			digits, read_search_operand(OPERAND_PREVIOUS, search, region, addresses[i]),
			digits, read_search_operand(OPERAND_CURRENT, search, region, addresses[i]));
		items[i + 1].text = text;
	}
	if (results == 0)
		items[1].text = (search->result_count > 0) ? "no results for this region" : "no results found";
	items[total - 1].text = uitext_get(5);

	int line = (selection > 1) ? selection - 1 : 1;
	if (line >= total)
		line = total - 1;
	cheat_menu_draw(items, total, line);

	bool shift = input_code_pressed(KEYCODE_LSHIFT) || input_code_pressed(KEYCODE_RSHIFT);
	bool control = input_code_pressed(KEYCODE_LCONTROL) || input_code_pressed(KEYCODE_RCONTROL);
	bool on_result = line >= 1 && line <= results;
	bool moved = true;   // the shown page changed: the cursor goes back to the first line
	if (repeat_key_pressed(IPT_UI_DOWN, 8))
	{
		line = (line + 1 < total) ? line + 1 : 1;
		moved = false;
	}
	else if (repeat_key_pressed(IPT_UI_UP, 8))
	{
		line = (line > 1) ? line - 1 : total - 1;
		moved = false;
	}
	else if (repeat_key_pressed(IPT_UI_PAGE_DOWN, 5))
	{
		line = (line + cheatstate.visible_menu_lines < total) ? line + cheatstate.visible_menu_lines : total - 1;
		moved = false;
	}
	else if (repeat_key_pressed(IPT_UI_PAGE_UP, 5))
	{
		line = (line - cheatstate.visible_menu_lines > 1) ? line - cheatstate.visible_menu_lines : 1;
		moved = false;
	}
	else if (repeat_key_pressed(IPT_UI_RIGHT, 5))
	{
		if (shift)
			search->results_page = last_page(search, search->results_region);
		else if (control)
		{
			search->results_region = (search->results_region + 1 < count) ? search->results_region + 1 : 0;
			search->results_page = 0;
		}
		else
			step_results_page(search, 1);
	}
	else if (repeat_key_pressed(IPT_UI_LEFT, 5))
	{
		if (shift)
			search->results_page = 0;
		else if (control)
		{
			search->results_region = (search->results_region > 0) ? search->results_region - 1 : count - 1;
			search->results_page = 0;
		}
		else
			step_results_page(search, -1);
	}
	else if (repeat_key_pressed(IPT_UI_PREV_GROUP, 8))
	{
		search->results_region = (search->results_region > 0) ? search->results_region - 1 : count - 1;
		search->results_page = 0;
	}
	else if (repeat_key_pressed(IPT_UI_NEXT_GROUP, 8))
	{
		search->results_region = (search->results_region + 1 < count) ? search->results_region + 1 : 0;
		search->results_page = 0;
	}
	else
	{
		moved = false;
		if (input_code_pressed_once(KEYCODE_HOME))
			search->results_page = 0;
		else if (input_code_pressed_once(KEYCODE_END))
			search->results_page = last_page(search, search->results_region);
		else if (ui_input_pressed(IPT_UI_WATCH_VALUE))
		{
			if (on_result)
				watch_result(search, addresses[line - 1]);
		}
		else if (ui_input_pressed(IPT_UI_ADD_CHEAT))
		{
			if (on_result)
				add_cheat_from_result(search, region, addresses[line - 1]);
		}
		else if (ui_input_pressed(IPT_UI_DELETE_CHEAT))
		{
			if (on_result && !shift)
				remove_search_result(search, region, addresses[line - 1] - region->address);
			else if (!on_result && shift)
				invalidate_search_region(search, region);
		}
		else if ((ui_input_pressed(IPT_UI_SELECT) && line == total - 1) || ui_input_pressed(IPT_UI_CANCEL))
			return 0;
	}
	if (moved)
		line = 1;
	return line + 1;
}
