// Save states: registration of the memory blocks and functions that make up the
// machine's state, and the ".sta" files they are written to and read from.
#pragma once

#include <cstdint>
#include <type_traits>

#include "attotime.h"

struct running_machine;
struct fileio_file;
struct dstring;
struct bitmap;

// Tags: 0 for the machine's global items, n + 1 for the items of CPU n.
constexpr int STATE_MAX_TAG_STACK = 3;
constexpr int STATE_HEADER_SIZE = 24;
constexpr uint8_t STATE_FORMAT_VERSION = 1;
constexpr uint8_t STATE_FLAG_BIG_ENDIAN = 0x02;

// One registered block, in a list sorted by key.
struct state_entry
{
	state_entry *next;
	void *data;
	dstring *name;             // key "%X/%s/%X/%s": tag, module, instance, item
	uint8_t typesize;          // element size: 1, 2, 4 or 8
	uint32_t typecount;
	int32_t tag;
	uint32_t offset;           // position in the image, set when a save or load begins
	uint8_t limits;            // STATE_LIMITS_*: how a loaded element is checked
	int64_t minimum;           // integer limits, inclusive
	int64_t maximum;
	double fminimum;           // floating-point limits, inclusive (NaN never fits)
	double fmaximum;
};

// How the elements of an item are checked when a file is loaded.
enum state_limits_kind : uint8_t
{
	STATE_LIMITS_NONE = 0,
	STATE_LIMITS_SIGNED = 1,
	STATE_LIMITS_UNSIGNED = 2,
	STATE_LIMITS_FLOAT = 3
};

typedef void (*state_func)();
typedef void (*state_func_int)(int param);
typedef void (*state_func_ptr)(void *param);
// Checks the values a file is about to load (read with state_save_loaded); returns 0
// when they fit, else a short text saying what does not.
typedef const char *(*state_check_func)(void *param);

enum state_callback_kind : int32_t
{
	STATE_FUNC_NOARG = 0,
	STATE_FUNC_INT = 1,
	STATE_FUNC_PTR = 2,
	STATE_FUNC_CHECK = 3
};

// One registered pre-save or post-load function.
struct state_callback
{
	state_callback *next;
	state_callback_kind kind;
	union
	{
		state_func voidf;
		state_func_int intf;
		state_func_ptr ptrf;
		state_check_func checkf;
	} func;
	union
	{
		int i;
		void *ptr;
	} param;
	int32_t tag;
};

// Receives the text of a refused header: the prefix, then the formatted message.
typedef void (*state_error_func)(const char *format, ...);

void state_save_startup(running_machine *machine);
void state_save_set_registration(int enabled);
int state_save_registration_open();

void state_save_register_memory(const char *module, uint32_t instance, const char *name, void *data, uint8_t size, uint32_t count);
// Registers a bitmap's pixels, from the first of its first row to the last of its last.
void state_save_register_bitmap(const char *module, uint32_t instance, const char *name, bitmap *bm);

void state_save_register_presave(state_func func);
void state_save_register_postload(state_func func);
void state_save_register_presave_int(state_func_int func, int param);
void state_save_register_postload_int(state_func_int func, int param);
void state_save_register_presave_ptr(state_func_ptr func, void *param);
void state_save_register_postload_ptr(state_func_ptr func, void *param);

// Registers one variable or one array of 1-, 2-, 4- or 8-byte elements under its own
// expression as the item name.
#define state_save_register_item(module, instance, item) \
	do { \
		static_assert(sizeof(item) <= 8, "save-state elements are 1, 2, 4 or 8 bytes"); \
		state_save_register_memory(module, instance, #item, &(item), sizeof(item), 1); \
	} while (0)
#define state_save_register_item_array(module, instance, item) \
	do { \
		static_assert(sizeof((item)[0]) <= 8, "save-state elements are 1, 2, 4 or 8 bytes"); \
		state_save_register_memory(module, instance, #item, &(item)[0], sizeof((item)[0]), sizeof(item) / sizeof((item)[0])); \
	} while (0)

// Values that later serve as divisors, indexes or sizes are checked before a load
// changes anything: every element of the item registered at `data` (under the current
// tag) must lie within the inclusive limits, or the file is refused.
void state_save_register_int_limits(const void *data, int is_signed, int64_t minimum, int64_t maximum);
void state_save_register_float_limits(const void *data, double minimum, double maximum);
template <typename T>
inline void state_save_register_limits(const T *data, T minimum, T maximum)
{
	if constexpr (std::is_floating_point_v<T>)
		state_save_register_float_limits(data, double(minimum), double(maximum));
	else
		state_save_register_int_limits(data, std::is_signed_v<T>, int64_t(minimum), int64_t(maximum));
}
// A saved time's limits, for a time registered as its two fields: 0 up to never, the
// attoseconds below one second.
inline void state_save_register_time_limits(const attotime *t)
{
	state_save_register_limits(&t->seconds, 0, ATTOTIME_MAX_SECONDS);
	state_save_register_limits(&t->attoseconds, attoseconds_t(0), ATTOS_PER_SECOND - 1);
}
// A check of values that depend on one another, run under the current tag before a
// load changes anything.
void state_save_register_check(state_check_func func, void *param);
// Inside a check: element `index` of the item registered at `data` as the file holds it,
// in host byte order; 0 when the item is not registered under the tag being checked.
int state_save_loaded_element(const void *data, uint32_t index, void *value, uint8_t size);
// The value a load brings, or the one held now when the item is not in the file.
template <typename T>
inline T state_save_loaded(const T *data, uint32_t index = 0)
{
	T value = data[index];
	state_save_loaded_element(data, index, &value, uint8_t(sizeof(T)));
	return value;
}

// Frees one registration when its resource-tracking level ends.
void state_save_release(void *registration);

void state_save_tag_push(int tag);
void state_save_tag_pop();
int state_save_tag_item_count();

int state_save_begin_save(fileio_file *file);
void state_save_write_tag();
void state_save_end_save();
int state_save_begin_load(fileio_file *file);
void state_save_read_tag();
void state_save_end_load();

// Checks a file's header against the magic, the version and, when given, the game
// name and the signature (0 skips that check); 0 when it fits, -1 when refused.
int state_save_probe_file(fileio_file *file, const char *gamename, int validate_signature, state_error_func errormsg);
int state_save_validate_header(const uint8_t *header, const char *gamename, uint32_t signature, state_error_func errormsg, const char *error_prefix);

// The entry at a position of the list; 0 past the end.
int state_save_item_at(int index, const char **key, void **data, uint8_t *size, uint32_t *count);
void state_save_log_items();
