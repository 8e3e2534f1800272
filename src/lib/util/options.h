// The option store: named text values from defaults, INI files and the command line,
// each remembering the priority of its source, with typed queries.
#pragma once

#include <cstdint>
#include <cstdio>

struct core_file;

// Option flags of a definition row.
constexpr uint32_t OPTION_BOOLEAN = 0x0001;  // no parameter on the command line; "-noX" clears it
constexpr uint32_t OPTION_INTERNAL = 0x0002; // never set from outside, written or listed
constexpr uint32_t OPTION_COMMAND = 0x0004;  // no parameter (stored as "1"); never written to INI text
constexpr uint32_t OPTION_HEADER = 0x0008;   // opens a section; the description is its title
constexpr uint32_t OPTION_HIDDEN = 0x0010;   // handled exactly like OPTION_INTERNAL
constexpr uint32_t OPTION_REPEAT = 0x0020;   // takes every later bare argument as well

// Priorities of the value sources.
constexpr int OPTION_PRIORITY_DEFAULT = 0;
constexpr int OPTION_PRIORITY_INI = 100;
constexpr int OPTION_PRIORITY_CMDLINE = 150;

// Message channels.
constexpr int OPTION_OUTPUT_INFO = 0;
constexpr int OPTION_OUTPUT_WARNING = 1;
constexpr int OPTION_OUTPUT_ERROR = 2;
constexpr int OPTION_OUTPUT_COUNT = 3;

// Range kinds.
constexpr int OPTION_RANGE_NONE = 0;
constexpr int OPTION_RANGE_INT = 1;
constexpr int OPTION_RANGE_FLOAT = 2;

struct options;
struct options_cursor;

// One static row of an option table. A table ends with a row whose names are null and
// whose flags lack OPTION_HEADER. names: up to four names separated by ';', optionally
// followed by a range such as "(0-10)" or "(0.01-100)".
struct option_definition
{
	const char *names;
	const char *defvalue;
	uint32_t flags;
	const char *description;
};

typedef void (*option_output_callback)(const char *message);
typedef void (*option_handler)(options *opts, const char *value);

options *options_alloc();
void options_release(options *opts);
void options_set_channel(options *opts, int channel, option_output_callback callback);

int options_add_definitions(options *opts, const option_definition *defs);
int options_change_default(options *opts, const char *name, const char *defvalue);
int options_set_handler(options *opts, const char *name, option_handler handler);

int options_read_command_line(options *opts, int argc, const char *const *argv, int priority);
void options_read_ini(options *opts, core_file *inifile, int priority);
void options_write_ini(options *opts, core_file *inifile);
void options_write_ini_diff(options *opts, options *baseopts, core_file *inifile);
void options_print_ini(options *opts, FILE *output);
void options_print_usage(options *opts, option_output_callback output);

void options_restore_defaults(options *opts, int priority);
int options_take_values(options *opts, options *source);
int options_values_equal(options *opts1, options *opts2);

const char *options_get_string(options *opts, const char *name);
int options_get_bool(options *opts, const char *name);
int32_t options_get_int(options *opts, const char *name);
float options_get_float(options *opts, const char *name);

void options_put_string(options *opts, const char *name, const char *value, int priority);
void options_put_int(options *opts, const char *name, int32_t value, int priority);
void options_put_float(options *opts, const char *name, float value, int priority);
void options_put_bool(options *opts, const char *name, int value, int priority);

uint32_t options_change_count(options *opts, const char *name);
int options_range_kind(options *opts, const char *name);
void options_int_range(options *opts, const char *name, int32_t *minval, int32_t *maxval);
void options_float_range(options *opts, const char *name, float *minval, float *maxval);

options_cursor *options_cursor_alloc(options *opts);
const char *options_cursor_next(options_cursor *cursor);
void options_cursor_free(options_cursor *cursor);
