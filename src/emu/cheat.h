// Cheat engine: cheats loaded from a text database and applied every frame, on-screen
// watches of emulated memory, and a memory search that narrows down where a game keeps
// a value. Everything runs on the emulation thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "input.h"
#include "kivo.h"

struct running_machine;
struct address_map_entry;
struct menu_item;

/***************************************************************************
    TYPE WORD
***************************************************************************/

// Fields of an action's 32-bit type word (also the type field of a database line).
constexpr uint32_t cheat_field(uint32_t word, int shift, int bits) { return (word >> shift) & ((1u << bits) - 1); }

constexpr uint32_t TYPE_ONE_SHOT(uint32_t t) { return cheat_field(t, 0, 1); }
constexpr uint32_t TYPE_DELAY_TYPE(uint32_t t) { return cheat_field(t, 1, 2); }
constexpr uint32_t TYPE_DELAY(uint32_t t) { return cheat_field(t, 5, 3); }
constexpr uint32_t TYPE_WATCH_DISPLAY(uint32_t t) { return cheat_field(t, 5, 2); }
constexpr uint32_t TYPE_WATCH_LABEL(uint32_t t) { return cheat_field(t, 7, 1); }
constexpr uint32_t TYPE_USER_SELECT(uint32_t t) { return cheat_field(t, 8, 1); }
constexpr uint32_t TYPE_PREFILL(uint32_t t) { return cheat_field(t, 12, 2); }
constexpr uint32_t TYPE_COMMAND(uint32_t t) { return cheat_field(t, 14, 1); }
constexpr uint32_t TYPE_LINK_EXTENSION(uint32_t t) { return cheat_field(t, 15, 1); }
constexpr uint32_t TYPE_LINK(uint32_t t) { return cheat_field(t, 16, 1); }
constexpr uint32_t TYPE_SUBTRACT(uint32_t t) { return cheat_field(t, 18, 1); }
constexpr uint32_t TYPE_BYTE_LENGTH(uint32_t t) { return cheat_field(t, 20, 2); }
constexpr uint32_t TYPE_SWAP(uint32_t t) { return cheat_field(t, 22, 1); }
constexpr uint32_t TYPE_RESTORE(uint32_t t) { return cheat_field(t, 23, 1); }
constexpr uint32_t TYPE_LOCATION_PARAM(uint32_t t) { return cheat_field(t, 24, 5); }
constexpr uint32_t TYPE_RELATIVE_CPU(uint32_t t) { return cheat_field(t, 26, 3); }
constexpr uint32_t TYPE_RELATIVE_SIZE(uint32_t t) { return cheat_field(t, 24, 2); }
constexpr uint32_t TYPE_LOCATION(uint32_t t) { return cheat_field(t, 29, 3); }
// Bit 19 is bit 2 of the operation, bits 3-4 its bits 0-1.
constexpr uint32_t TYPE_OPERATION(uint32_t t) { return (cheat_field(t, 19, 1) << 2) | cheat_field(t, 3, 2); }

constexpr uint32_t TYPE_LINK_BIT = 1u << 16;

enum cheat_delay_type { DELAY_NORMAL = 0, DELAY_WAIT = 1, DELAY_IGNORE_DECREMENT = 2, DELAY_WATCH = 3 };
enum cheat_operation { OP_WRITE = 0, OP_ADD_SUBTRACT = 1, OP_FORCE_RANGE = 2, OP_SET_CLEAR = 3, OP_WRITE_IF_MATCH = 4, OP_NULL = 7 };
enum cheat_location
{
	LOCATION_NORMAL = 0, LOCATION_REGION = 1, LOCATION_MAPPED = 2, LOCATION_CUSTOM = 3,
	LOCATION_RELATIVE = 4, LOCATION_PROGRAM = 5
};
enum cheat_custom_subtype
{
	CUSTOM_COMMENT = 0, CUSTOM_EEPROM = 1, CUSTOM_SELECT = 2,
	CUSTOM_KEY = 3, CUSTOM_ENABLE = 4, CUSTOM_CLOCK = 5, CUSTOM_REFRESH = 6
};

// Cheat flags.
constexpr uint32_t CHEAT_ACTIVE = 0x001;
constexpr uint32_t CHEAT_ONE_SHOT = 0x002;
constexpr uint32_t CHEAT_SELECTION_APPLIED = 0x004;
constexpr uint32_t CHEAT_COMMENT_ONLY = 0x008;
constexpr uint32_t CHEAT_USER_SELECT = 0x010;
constexpr uint32_t CHEAT_SELECT_LIST = 0x020;
constexpr uint32_t CHEAT_KEY1 = 0x040;
constexpr uint32_t CHEAT_KEY2 = 0x080;
constexpr uint32_t CHEAT_KEY_HELD = 0x100;
constexpr uint32_t CHEAT_MODIFIED = 0x200;

// Action run flags.
constexpr uint32_t RUN_DELAY = 0x01;
constexpr uint32_t RUN_DONE = 0x02;
constexpr uint32_t RUN_NO_MASK = 0x04;
constexpr uint32_t RUN_SAVED = 0x08;
constexpr uint32_t RUN_PREFILL_DONE = 0x10;
constexpr uint32_t RUN_PREFILL_WRITTEN = 0x20;

// Bits of the option word.
constexpr uint32_t COMMAND_AUTO_SAVE = 0x01;
constexpr uint32_t COMMAND_STYLE_MASK = 0x06;
constexpr uint32_t COMMAND_HIDE_LABELS = 0x08;
constexpr uint32_t COMMAND_KEY_MESSAGE = 0x10;
constexpr uint32_t COMMAND_OLD_FORMAT = 0x20;
constexpr uint32_t COMMAND_DEBUG = 0x40;

/***************************************************************************
    RECORDS
***************************************************************************/

struct cheat_action_record
{
	uint32_t type;
	uint32_t address;
	uint32_t data;
	uint32_t parameter;
	uint32_t loaded_data;
	int32_t frame_timer;
	uint32_t last_value;
	uint32_t run_flags;
	void **cached_block;           // the map entry's pointer to its memory block
	uint32_t cached_offset;
	uint64_t cached_length;        // bytes of that block
	char *option_name;
};

struct cheat_record
{
	char *name;
	char *comment;
	int32_t action_count;
	cheat_action_record *actions;
	input_code key1;
	input_code key2;
	uint32_t flags;
	int32_t selection;
};

constexpr int WATCH_LABEL_SIZE = 256;

struct watch_record
{
	uint32_t address;
	uint8_t location_parameter;
	uint8_t element_count;         // 0 marks a free slot
	uint8_t element_size;
	uint8_t label_type;            // 0 none, 1 address, 2 string
	uint8_t display_type;          // 0 hex, 1 decimal, 2 binary, 3 ASCII
	uint8_t skip;
	uint8_t per_line;
	int8_t add_value;
	int8_t address_shift;
	int8_t data_shift;
	uint32_t xor_value;
	uint8_t location_type;
	float x, y;
	cheat_record *linked_cheat;
	char label[WATCH_LABEL_SIZE];
};

struct search_region_record
{
	uint32_t address;
	uint32_t length;
	uint8_t target_type;
	uint8_t target_index;
	uint8_t flags;                 // bit 0 enabled
	uint8_t *cached_memory;
	const address_map_entry *map_entry;
	uint8_t *first;
	uint8_t *last;
	uint8_t *status;
	uint8_t *backup_last;
	uint8_t *backup_status;
	char name[32];
	int32_t result_count;
	int32_t backup_result_count;
};

enum search_operand { OPERAND_CURRENT = 0, OPERAND_PREVIOUS = 1, OPERAND_FIRST = 2, OPERAND_VALUE = 3 };
enum search_comparison
{
	COMPARE_LESS = 0, COMPARE_GREATER, COMPARE_EQUAL, COMPARE_LESS_OR_EQUAL, COMPARE_GREATER_OR_EQUAL,
	COMPARE_NOT_EQUAL, COMPARE_INCREASED_BY_VALUE, COMPARE_NEAR_TO
};
enum search_speed { SPEED_FAST = 0, SPEED_MEDIUM, SPEED_SLOW, SPEED_VERY_SLOW, SPEED_ALL_MEMORY };
constexpr int SEARCH_SIZE_BIT = 4;

struct search_record
{
	int32_t region_count;
	search_region_record *regions;
	char *name;
	uint8_t byte_size;
	uint8_t swap;
	uint8_t sign;
	uint8_t lhs, rhs;
	uint8_t comparison;
	uint8_t target_type;
	uint8_t target_index;
	int32_t value;
	uint8_t search_speed;
	int32_t result_count;
	int32_t backup_result_count;
	int32_t results_region;
	int32_t results_page;
	uint8_t backup_valid;
	uint8_t status_choice;
	uint8_t energy_choice;
	uint8_t compare_choice;
	int32_t entry_value;
	int32_t entry_delta;
};

struct cheat_space_info
{
	uint8_t type;
	uint8_t data_bits;
	uint8_t address_bits;
	uint8_t address_digits;
	uint32_t address_mask;
	uint8_t big_endian;
	int8_t address_shift;
};

struct cheat_size_info
{
	int bytes;
	int hex_digits;
	int decimal_digits;
	uint32_t mask;
	uint32_t sign_max;
	uint32_t sign_bit;
	int search_step;
};

extern const cheat_size_info cheat_size_table[5];
extern const cheat_space_info default_space_info;

constexpr int CHEAT_MAX_CPUS = 8;
constexpr int CHEAT_REGION_ENTRIES = 48;

// Line buffers shared by the cheat menus. The sizes only grow: a menu raises the ones it
// needs and calls request_menu_strings.
struct cheat_menu_pool
{
	menu_item *items;              // `length` lines: text, subtext and flags
	char **main_strings;           // `numStrings` writable line texts
	char **sub_strings;            // `numStrings` writable subtexts
	char *storage;                 // the characters of all writable strings
	int32_t length;
	int32_t numStrings;
	int32_t mainStringLength;
	int32_t subStringLength;
};

// Selections and flags of the cheat main menu and its lists, kept for the whole run.
struct cheat_menu_state
{
	int32_t main_selection;        // line of the main menu
	int32_t submenu_selection;     // 0 no submenu open, else its selection + 1
	uint8_t first_entry;
	uint8_t enable_subview;        // 0 none, 1 comment view, 2 value selection, 3 edit menu
	int32_t enable_edit_selection;
	uint8_t add_edit_subview;
	int32_t add_edit_index;
	int32_t add_edit_selection;
	uint8_t value_fresh;           // the value box was just opened
	int32_t value;                 // value being chosen in the box
	uint8_t watch_edit_open;
	int32_t watch_edit_index;
	int32_t watch_edit_selection;
	uint8_t watch_editing;
	uint8_t cheat_editing;         // the edit menu's selected line is being typed into
	int32_t preset_index;          // preset name that Left/Right on "Name" reached
	int32_t classic_selection;
	int32_t classic_initialised;
	uint8_t classic_subview;       // 0 none, 1 region list, 2 results view
	int32_t classic_subview_selection;
	uint8_t classic_first_open;
	int32_t minimum_selection;     // line + 1; 0 before the first visit (line 1)
	int32_t minimum_initialised;
	uint8_t minimum_kind;
	uint8_t minimum_editing;
	uint8_t minimum_subview;       // 0 none, 1 region list, 2 results view
	int32_t minimum_subview_selection;
	uint8_t minimum_first_open;
	int32_t advanced_selection;
	int32_t advanced_initialised;
	uint8_t advanced_editing;
	uint8_t advanced_subview;      // 0 none, 1 region list, 2 results view
	int32_t advanced_subview_selection;
	uint8_t advanced_first_open;
};

// The engine's state: one per run.
struct cheat_engine
{
	cheat_record *cheat_list;
	int32_t cheat_count;
	watch_record *watch_list;
	int32_t watch_count;
	search_record *search_list;
	int32_t search_count;
	int32_t current_search;
	uint32_t cheat_command;
	uint8_t cheats_disabled;
	uint8_t watches_hidden;
	uint8_t database_found;
	char *cheat_save_file;         // the first database file name, kept whole
	int32_t visible_menu_lines;
	cheat_space_info cpu_space_table[CHEAT_MAX_CPUS];
	cheat_space_info region_space_table[CHEAT_REGION_ENTRIES];
	struct timer *cheat_timer;
	running_machine *machine;

	// key repeat shared by the cheat menus
	int32_t repeat_type;
	int32_t repeat_speed;
	int32_t repeat_counter;
	// the Select Search submenu of the options menu, and its line texts
	uint8_t select_search_open;
	int32_t select_search_line;
	char *menu_text;
	size_t menu_text_size;
	cheat_menu_pool menu_strings;
	cheat_menu_state menus;
};

extern cheat_engine cheatstate;

/***************************************************************************
    DATA MODEL
***************************************************************************/

void ResizeCheatList(int32_t n);
void ResizeCheatListNoDispose(int32_t n);
void ResizeCheatActionList(cheat_record *entry, int32_t n);
void ResizeWatchList(int32_t n);
void ResizeSearchList(int32_t n);
void insert_cheat(int32_t index);
void insert_watch(int32_t index);
void dispose_cheat(cheat_record *entry);
void dispose_search_regions(search_record *search);
void dispose_search(search_record *search);
// Derives flags 0x002, 0x008, 0x010 and 0x020 from the actions; the loader's form also
// clears the modified flag.
void recompute_cheat_flags(cheat_record *entry, bool clear_modified);
// Fills the CPU and region tables from the running machine.
void build_cheat_space_tables(running_machine *machine);

// The CPU's table entry, or null for a CPU number the machine does not have.
const cheat_space_info *cheat_cpu_info(int cpunum);
// Hex digits of an address on the CPU (8 when the CPU is not there).
int cheat_cpu_address_digits(int cpunum);

uint32_t read_cpu_value(int cpunum, uint32_t address, int bytes, int little_endian);
void DoCPUWrite(uint32_t value, int cpunum, uint32_t address, int bytes, int little_endian);

// Every pop-up of the engine goes through here; the text is kept for inspection.
void cheat_popup(int seconds, const char *format, ...) KIVO_PRINTF(2, 3);
const char *cheat_last_popup();
void cheat_clear_last_popup();

/***************************************************************************
    MEMORY ACCESS
***************************************************************************/

uint32_t read_buffer_value(const uint8_t *block, uint64_t length, uint32_t offset, int bytes, int little_endian, const cheat_space_info *info);
void write_buffer_value(uint8_t *block, uint64_t length, uint32_t value, uint32_t offset, int bytes, int little_endian, const cheat_space_info *info);
uint32_t read_action_value(cheat_action_record *action);
void write_action_value(cheat_action_record *action, uint32_t value);

/***************************************************************************
    DATABASE
***************************************************************************/

enum { SAVE_CHEAT = 0, SAVE_KEYS = 1, SAVE_COMMAND = 2 };

void LoadCheatFile();
void save_cheat_lines(cheat_record *entry, int32_t index, int kind);
void reload_cheat_database();
// Converts an old-format line's code, CPU and data into the type word, data and
// parameter; false when the code is not in the table (the type word and parameter are
// then 0).
bool ConvertOldCode(int code, int cpu, uint32_t *type, uint32_t *data, uint32_t *parameter);

/***************************************************************************
    EXECUTION
***************************************************************************/

void cheat_init(running_machine *machine);
void cheat_exit(running_machine *machine);
void cheat_periodic(running_machine *machine, void *ptr, int32_t param);
void enable_cheat(cheat_record *entry);
void disable_cheat(cheat_record *entry);
void run_action(cheat_action_record *action);
void apply_action_operation(cheat_action_record *action);

/***************************************************************************
    WATCHES
***************************************************************************/

void add_watch_from_action(cheat_action_record *action, cheat_record *entry);
void draw_watches();
// Lays out the watches as draw_watches does, handing each text to the function.
void layout_watches(void (*draw)(void *param, const char *text, float x, float y), void *param);
void add_cheat_from_watch(watch_record *watch);
void make_watch_cheat(cheat_record *entry, watch_record *watch);

/***************************************************************************
    OPTIONS MENU
***************************************************************************/

// Whether the input type counts as pressed this frame, repeating faster the longer it
// is held (base 8 or 5).
bool repeat_key_pressed(uint32_t type, int base);
// The cheat options menu: gets the selected line + 1 (0 before any), returns the line
// to select next frame + 1, or 0 to leave.
int cheat_options_menu(int selection);

/***************************************************************************
    MEMORY SEARCH
***************************************************************************/

void build_search_regions(search_record *search);
void name_search_region(const search_record *search, search_region_record *region);
void allocate_search_regions(search_record *search);
void init_new_search(search_record *search);
uint32_t read_search_operand(int operand, const search_record *search, const search_region_record *region, uint32_t address);
uint32_t read_search_operand_bit(int operand, const search_record *search, const search_region_record *region, uint32_t address);
void do_search(search_record *search);
// One step of a search menu: initialises when *initialised is 0, runs the comparison
// when asked, saves memory and reports.
void search_step(search_record *search, bool run_comparison, int *initialised);
void restore_search_results(search_record *search);
void invalidate_search_region(search_record *search, search_region_record *region);
void remove_search_result(search_record *search, search_region_record *region, uint32_t offset);
void add_cheat_from_result(search_record *search, search_region_record *region, uint32_t address);
// Results shown per page of the results view.
int search_results_per_page();
int search_region_pages(const search_region_record *region, const search_record *search);
// Fills up to max addresses of the results on a page of a region; returns how many.
int search_page_results(const search_record *search, const search_region_record *region, int page, uint32_t *addresses, int max);
// The search that the search menus work on, clamped into the list (null without searches).
search_record *get_current_search();

/***************************************************************************
    MENUS
***************************************************************************/

// Menu protocol: a cheat menu gets its selected line + 1 (0 before any), draws itself
// and handles keys for one frame, and returns the line to select next + 1, or 0 to
// leave. Submenus of the main menu may also return a switch request: -1 Enable/Disable
// list, -2 Add/Edit list, -3 search menu, -4 watch list.

// Reallocates the menu string pool to its size fields (a fatal error when it cannot).
void request_menu_strings();
// Frees the pool's buffers.
void free_menu_strings();
// The value after this frame's hex-digit keys (Backspace drops a digit, UI_CLEAR zeroes).
uint32_t read_hex_digit_key(uint32_t value);
// One newly typed character (8 for Backspace), or 0; with flush, drops pending presses.
int poll_typed_character(int flush);
// Applies one typed character to a malloc'd text (null for none); returns the text.
char *edit_string_with_keys(char *text);
// Draws a cheat menu's lines; the drawn lines are kept for inspection.
void cheat_menu_draw(const menu_item *items, int count, int selected);
// The lines of the last cheat menu drawn, one "text\tsubtext" per line.
const char *cheat_last_menu_text();

// A Left/Right step on a number: 1, 16 with Alt, shifted by 8 with Control and by 16
// with Shift.
uint32_t cheat_step_amount();
// The value after one typed character: a digit appended, '-' negating, Backspace
// dropping the last digit; then clamped.
int32_t read_decimal_entry(int32_t value, int32_t minimum, int32_t maximum);
// Up/Down with wrap-around, PgUp/PgDn clamped, all repeating with base 8.
void cheat_move_cursor(int *line, int total);
// The pool's line array grown to hold count cleared lines.
menu_item *cheat_menu_lines(int32_t count);
// Writable string number index of the pool, at least size characters long. Growing the
// pool moves every string: ask for the highest index first.
char *cheat_menu_string(int32_t index, int32_t size);

int cheat_enable_menu(int selection, int first_entry);
int cheat_add_edit_menu(int selection);
int select_value_box(int selection, cheat_record *entry);
int cheat_edit_menu(cheat_record *entry, int32_t index, int selection);
int search_menu_minimum(int selection);
int search_menu_classic(int selection);
int search_menu_advanced(int selection);
int search_region_menu(int selection, search_record *search);
int search_results_menu(int selection, int first_open);
int watch_list_menu(int selection);
int watch_edit_menu(watch_record *watch, int selection);

// The cheat main menu: selection + 1 to stay, 0 to return to the UI main menu.
uint32_t cheat_main_menu(uint32_t selection);
