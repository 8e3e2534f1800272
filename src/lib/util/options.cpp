// The option store: entries in one list in the order they were added, names in a
// 101-bucket hash, values that remember the priority of their source.
#include "options.h"

#include <type_traits>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "corefile.h"
#include "dstring.h"

namespace {

constexpr int OPTION_HASH_SIZE = 101;
constexpr int OPTION_MAX_NAMES = 4;
constexpr int OPTION_MAX_UNADORNED = 16;
constexpr int INI_LINE_BUFFER = 4096;
constexpr int MESSAGE_BUFFER = 1024;
constexpr int INI_NAME_COLUMNS = 25;
constexpr int USAGE_NAME_COLUMNS = 20;

// Options that are never set from outside, written or listed.
constexpr uint32_t OPTION_UNSETTABLE = OPTION_INTERNAL | OPTION_HIDDEN;

const char *const unadorned_names[OPTION_MAX_UNADORNED] =
{
	"<UNADORNED0>", "<UNADORNED1>", "<UNADORNED2>", "<UNADORNED3>",
	"<UNADORNED4>", "<UNADORNED5>", "<UNADORNED6>", "<UNADORNED7>",
	"<UNADORNED8>", "<UNADORNED9>", "<UNADORNED10>", "<UNADORNED11>",
	"<UNADORNED12>", "<UNADORNED13>", "<UNADORNED14>", "<UNADORNED15>"
};

} // namespace

struct option_entry;

// One name of an entry, chained in its hash bucket.
struct option_entry_name
{
	option_entry_name *next;
	dstring *name;
	option_entry *entry;
};

union option_range_value
{
	int32_t i;
	float f;
};

struct option_entry
{
	option_entry_name names[OPTION_MAX_NAMES];
	option_entry *next;
	uint32_t flags;
	uint32_t change_count;
	bool error_reported;
	int32_t priority;
	dstring *value;
	dstring *default_value;
	const char *description;
	int range_kind;
	option_range_value range_min;
	option_range_value range_max;
	option_handler handler;
};

struct options
{
	option_output_callback output[OPTION_OUTPUT_COUNT];
	option_entry *entrylist;
	option_entry **entrylist_tailptr;
	option_entry_name *hashtable[OPTION_HASH_SIZE];
};

struct options_cursor
{
	option_entry *current;
};

namespace {

/*-------------------------------------------------
    messages
-------------------------------------------------*/

void options_vprint_via(option_output_callback callback, const char *format, va_list args)
{
	if (callback == nullptr)
		return;
	char buffer[MESSAGE_BUFFER];
	vsnprintf(buffer, sizeof(buffer), format, args);
	callback(buffer);
}

__attribute__((format(printf, 2, 3)))
void options_print_via(option_output_callback callback, const char *format, ...)
{
	va_list args;
	va_start(args, format);
	options_vprint_via(callback, format, args);
	va_end(args);
}

__attribute__((format(printf, 3, 4)))
void options_report(options *opts, int channel, const char *format, ...)
{
	va_list args;
	va_start(args, format);
	options_vprint_via(opts->output[channel], format, args);
	va_end(args);
}

/*-------------------------------------------------
    names and lookup
-------------------------------------------------*/

uint32_t options_hash_name(const char *name)
{
	uint32_t hash = 5381;
	for (const char *p = name; *p != 0; p++)
		hash = hash * 33 + uint32_t(int32_t(int8_t(*p)));
	return hash % OPTION_HASH_SIZE;
}

const char *entry_first_name(const option_entry *entry)
{
	return (entry->names[0].name != nullptr) ? dstring_cstr(entry->names[0].name) : "";
}

option_entry *options_find_exact(options *opts, const char *name)
{
	for (option_entry_name *slot = opts->hashtable[options_hash_name(name)]; slot != nullptr; slot = slot->next)
		if ((slot->entry->flags & OPTION_HEADER) == 0 && strcmp(dstring_cstr(slot->name), name) == 0)
			return slot->entry;
	return nullptr;
}

// Looks a name up; with allow_no, a name "noX" that is not found names the boolean X.
option_entry *options_find_entry(options *opts, const char *name, bool allow_no)
{
	option_entry *entry = options_find_exact(opts, name);
	if (entry == nullptr && allow_no && strncmp(name, "no", 2) == 0)
	{
		entry = options_find_exact(opts, name + 2);
		if (entry != nullptr && (entry->flags & OPTION_BOOLEAN) == 0)
			entry = nullptr;
	}
	return entry;
}

void free_entry_names(option_entry *entry)
{
	for (auto &slot : entry->names)
		if (slot.name != nullptr)
		{
			dstring_free(slot.name);
			slot.name = nullptr;
		}
}

// Splits "name;alias;...(range)" into the entry's name slots and range.
void parse_definition_names(option_entry *entry, const char *names)
{
	if (names == nullptr)
		return;

	int count = 0;
	for (const char *start = names; ; )
	{
		const char *end = start + strcspn(start, ";(");
		if (count < OPTION_MAX_NAMES)
		{
			entry->names[count].name = dstring_copy_chars(dstring_alloc(), start, int(end - start));
			entry->names[count].entry = entry;
			count++;
		}
		if (*end != ';')
			break;
		start = end + 1;
	}

	const char *range = strchr(names, '(');
	if (range == nullptr)
		return;
	int imin, imax;
	float fmin, fmax;
	if (sscanf(range, "(%d-%d)", &imin, &imax) == 2)
	{
		entry->range_kind = OPTION_RANGE_INT;
		entry->range_min.i = imin;
		entry->range_max.i = imax;
	}
	else if (sscanf(range, "(%f-%f)", &fmin, &fmax) == 2)
	{
		entry->range_kind = OPTION_RANGE_FLOAT;
		entry->range_min.f = fmin;
		entry->range_max.f = fmax;
	}
}

/*-------------------------------------------------
    storing values
-------------------------------------------------*/

// Checks the text against the entry's range; reports and returns false when refused.
bool options_check_range(options *opts, option_entry *entry, const char *start, int length)
{
	if (entry->range_kind == OPTION_RANGE_NONE)
		return true;

	dstring *text = dstring_copy_chars(dstring_alloc(), start, length);
	bool ok = true;
	if (entry->range_kind == OPTION_RANGE_INT)
	{
		int value;
		if (sscanf(dstring_cstr(text), "%d", &value) != 1)
		{
			options_report(opts, OPTION_OUTPUT_ERROR, "Illegal integer value for %s; keeping value of %s\n",
					entry_first_name(entry), dstring_cstr(entry->value));
			ok = false;
		}
		else if (value < entry->range_min.i || value > entry->range_max.i)
		{
			options_report(opts, OPTION_OUTPUT_ERROR, "Invalid %s value (must be between %i and %i); keeping value of %s\n",
					entry_first_name(entry), entry->range_min.i, entry->range_max.i, dstring_cstr(entry->value));
			ok = false;
		}
	}
	else
	{
		float value;
		if (sscanf(dstring_cstr(text), "%f", &value) != 1)
		{
			options_report(opts, OPTION_OUTPUT_ERROR, "Illegal float value for %s; keeping value of %s\n",
					entry_first_name(entry), dstring_cstr(entry->value));
			ok = false;
		}
		// written so that "nan" (which compares false both ways) counts as outside
		else if (!(value >= entry->range_min.f && value <= entry->range_max.f))
		{
			options_report(opts, OPTION_OUTPUT_ERROR, "Invalid %s value (must be between %f and %f); keeping value of %s\n",
					entry_first_name(entry), double(entry->range_min.f), double(entry->range_max.f), dstring_cstr(entry->value));
			ok = false;
		}
	}
	dstring_free(text);
	return ok;
}

// Stores length characters of text: trimmed, unquoted, range-checked, then kept only
// when the priority is at least the current one.
void options_store_value(options *opts, option_entry *entry, const char *text, size_t length, int priority)
{
	const char *start = text;
	const char *end = text + length;
	while (start < end && isspace(uint8_t(*start)))
		start++;
	while (end > start && isspace(uint8_t(end[-1])))
		end--;
	if (end - start > 1 && start[0] == '"' && end[-1] == '"')
	{
		start++;
		end--;
	}

	if (!options_check_range(opts, entry, start, int(end - start)))
	{
		entry->error_reported = true;
		return;
	}

	if (entry->priority > priority)
		return;

	dstring_copy_chars(entry->value, start, int(end - start));
	entry->change_count++;
	entry->error_reported = false;
	entry->priority = priority;
}

void options_store_value(options *opts, option_entry *entry, const char *text, int priority)
{
	options_store_value(opts, entry, text, strlen(text), priority);
}

void revert_to_default(option_entry *entry)
{
	dstring_copy(entry->value, entry->default_value);
	entry->priority = OPTION_PRIORITY_DEFAULT;
}

/*-------------------------------------------------
    INI text
-------------------------------------------------*/

// Builds "#"-framed section title text.
void compose_ini_title(dstring *out, const char *title)
{
	dstring_copy_c(out, "\n#\n# ");
	dstring_insert_c(out, -1, (title != nullptr) ? title : "");
	dstring_insert_c(out, -1, "\n#\n");
}

// Builds one INI line: the name padded to 25 columns, a space and the value, quoted when
// it holds a space or a '#' (which would otherwise start a comment when read back). The
// line is assembled without a fixed-size buffer so that long values are kept whole.
void compose_ini_line(dstring *out, const option_entry *entry)
{
	static const char spaces[] = "                         ";
	static_assert(sizeof(spaces) == INI_NAME_COLUMNS + 1);

	const char *value = dstring_cstr(entry->value);
	bool quote = strchr(value, ' ') != nullptr || strchr(value, '#') != nullptr;

	dstring_copy_c(out, entry_first_name(entry));
	int length = dstring_len(out);
	if (length < INI_NAME_COLUMNS)
		dstring_insert_chars(out, -1, spaces, INI_NAME_COLUMNS - length);
	dstring_insert_c(out, -1, quote ? " \"" : " ");
	dstring_insert_c(out, -1, value);
	dstring_insert_c(out, -1, quote ? "\"\n" : "\n");
}

bool entry_is_writable(const option_entry *entry)
{
	return (entry->flags & (OPTION_UNSETTABLE | OPTION_COMMAND)) == 0;
}

// Parses one whole INI line (its line end included when it had one).
void parse_ini_line(options *opts, const char *line, dstring *name, int priority)
{
	const char *p = line;
	while (*p != 0 && isspace(uint8_t(*p)))
		p++;
	if (*p == 0 || *p == '#')
		return;

	const char *namestart = p;
	while (*p != 0 && !isspace(uint8_t(*p)))
		p++;
	if (*p == 0)
	{
		options_report(opts, OPTION_OUTPUT_WARNING, "Warning: invalid line in INI: %s", line);
		return;
	}
	dstring_copy_chars(name, namestart, int(p - namestart));

	// the value follows the one white-space character and ends at a '#' outside quotes
	const char *valuestart = ++p;
	bool inquotes = false;
	for ( ; *p != 0; p++)
	{
		if (*p == '"')
			inquotes = !inquotes;
		else if (*p == '#' && !inquotes)
			break;
	}

	option_entry *entry = options_find_exact(opts, dstring_cstr(name));
	if (entry == nullptr)
	{
		options_report(opts, OPTION_OUTPUT_WARNING, "Warning: unknown option in INI: %s\n", dstring_cstr(name));
		return;
	}
	if (entry->flags & OPTION_UNSETTABLE)
		return;
	options_store_value(opts, entry, valuestart, size_t(p - valuestart), priority);
}

} // namespace

/*-------------------------------------------------
    store lifetime
-------------------------------------------------*/

options *options_alloc()
{
	options *opts = static_cast<options *>(calloc(1, sizeof(options)));
	if (opts == nullptr)
		return nullptr;
	opts->entrylist_tailptr = &opts->entrylist;
	return opts;
}

void options_release(options *opts)
{
	if (opts == nullptr)
		return;
	option_entry *next;
	for (option_entry *entry = opts->entrylist; entry != nullptr; entry = next)
	{
		next = entry->next;
		free_entry_names(entry);
		dstring_free(entry->value);
		dstring_free(entry->default_value);
		free(entry);
	}
	free(opts);
}

void options_set_channel(options *opts, int channel, option_output_callback callback)
{
	if (channel >= 0 && channel < OPTION_OUTPUT_COUNT)
		opts->output[channel] = callback;
}

/*-------------------------------------------------
    definitions
-------------------------------------------------*/

int options_add_definitions(options *opts, const option_definition *defs)
{
	for (const option_definition *def = defs; def->names != nullptr || (def->flags & OPTION_HEADER) != 0; def++)
	{
		option_entry *entry = static_cast<option_entry *>(calloc(1, sizeof(option_entry)));
		if (entry == nullptr)
			return 0;
		parse_definition_names(entry, def->names);

		// a name that is already registered makes this row update that entry instead
		option_entry *existing = nullptr;
		for (int i = 0; i < OPTION_MAX_NAMES && existing == nullptr; i++)
			if (entry->names[i].name != nullptr)
				existing = options_find_exact(opts, dstring_cstr(entry->names[i].name));

		if (existing != nullptr)
		{
			free_entry_names(entry);
			free(entry);
			entry = existing;
		}
		else
		{
			entry->value = dstring_alloc();
			entry->default_value = dstring_alloc();
			entry->flags = def->flags;
			entry->description = def->description;

			*opts->entrylist_tailptr = entry;
			opts->entrylist_tailptr = &entry->next;

			for (auto &slot : entry->names)
				if (slot.name != nullptr)
				{
					option_entry_name **bucket = &opts->hashtable[options_hash_name(dstring_cstr(slot.name))];
					slot.next = *bucket;
					*bucket = &slot;
				}
		}

		if (def->defvalue != nullptr)
		{
			dstring_copy_c(entry->value, def->defvalue);
			dstring_copy_c(entry->default_value, def->defvalue);
		}
		entry->priority = OPTION_PRIORITY_DEFAULT;
	}
	return 1;
}

int options_change_default(options *opts, const char *name, const char *defvalue)
{
	option_entry *entry = options_find_entry(opts, name, true);
	if (entry == nullptr)
		return 0;
	dstring_copy_c(entry->value, defvalue);
	dstring_copy_c(entry->default_value, defvalue);
	entry->priority = OPTION_PRIORITY_DEFAULT;
	return 1;
}

int options_set_handler(options *opts, const char *name, option_handler handler)
{
	option_entry *entry = options_find_entry(opts, name, true);
	if (entry == nullptr)
		return 0;
	entry->handler = handler;
	return 1;
}

/*-------------------------------------------------
    command line
-------------------------------------------------*/

int options_read_command_line(options *opts, int argc, const char *const *argv, int priority)
{
	int unadorned_index = 0;

	for (int arg = 1; arg < argc; arg++)
	{
		const char *argument = argv[arg];
		bool is_unadorned = (argument[0] != '-');
		const char *optionname;
		if (!is_unadorned)
			optionname = argument + 1;
		else
			optionname = (unadorned_index < OPTION_MAX_UNADORNED) ? unadorned_names[unadorned_index] : "";

		option_entry *entry = options_find_entry(opts, optionname, true);
		if (entry == nullptr)
		{
			options_report(opts, OPTION_OUTPUT_ERROR, "Error: unknown option: %s\n", argument);
			return 1;
		}

		if (is_unadorned && (entry->flags & OPTION_REPEAT) == 0)
			unadorned_index++;

		const char *newdata;
		if (entry->flags & (OPTION_BOOLEAN | OPTION_COMMAND))
			newdata = (argument[0] != 0 && strncmp(argument + 1, "no", 2) == 0) ? "0" : "1";
		else if (!is_unadorned)
		{
			if (arg + 1 >= argc)
			{
				options_report(opts, OPTION_OUTPUT_ERROR, "Error: option %s expected a parameter\n", argument);
				return 1;
			}
			newdata = argv[++arg];
		}
		else
			newdata = argument;

		if ((entry->flags & OPTION_UNSETTABLE) == 0)
		{
			if (entry->handler != nullptr)
				entry->handler(opts, newdata);
			options_store_value(opts, entry, newdata, priority);
		}
	}
	return 0;
}

/*-------------------------------------------------
    INI files
-------------------------------------------------*/

void options_read_ini(options *opts, core_file *inifile, int priority)
{
	char buffer[INI_LINE_BUFFER];
	dstring *line = dstring_alloc();
	dstring *name = dstring_alloc();

	for (;;)
	{
		// a line longer than the buffer arrives in pieces; only the last carries the line end
		bool got_any = false;
		dstring_copy_c(line, "");
		while (core_file_gets(buffer, sizeof(buffer), inifile) != nullptr)
		{
			got_any = true;
			size_t length = strlen(buffer);
			dstring_insert_chars(line, -1, buffer, int(length));
			if (length > 0 && buffer[length - 1] == '\r')
				break;
		}
		if (!got_any)
			break;
		parse_ini_line(opts, dstring_cstr(line), name, priority);
	}

	dstring_free(name);
	dstring_free(line);
}

void options_write_ini(options *opts, core_file *inifile)
{
	options_write_ini_diff(opts, nullptr, inifile);
}

void options_write_ini_diff(options *opts, options *baseopts, core_file *inifile)
{
	const char *pending_title = nullptr;
	bool title_pending = false;
	dstring *text = dstring_alloc();

	for (option_entry *entry = opts->entrylist; entry != nullptr; entry = entry->next)
	{
		if (entry->flags & OPTION_HEADER)
		{
			pending_title = entry->description;
			title_pending = true;
			continue;
		}
		if (!entry_is_writable(entry))
			continue;
		if (baseopts != nullptr)
		{
			option_entry *baseentry = options_find_exact(baseopts, entry_first_name(entry));
			if (baseentry != nullptr && strcmp(dstring_cstr(baseentry->value), dstring_cstr(entry->value)) == 0)
				continue;
		}
		if (title_pending)
		{
			compose_ini_title(text, pending_title);
			core_file_puts(inifile, dstring_cstr(text));
			title_pending = false;
		}
		compose_ini_line(text, entry);
		core_file_puts(inifile, dstring_cstr(text));
	}

	dstring_free(text);
}

void options_print_ini(options *opts, FILE *output)
{
	dstring *text = dstring_alloc();
	for (option_entry *entry = opts->entrylist; entry != nullptr; entry = entry->next)
	{
		if (entry->flags & OPTION_HEADER)
			compose_ini_title(text, entry->description);
		else if (entry_is_writable(entry))
			compose_ini_line(text, entry);
		else
			continue;
		fputs(dstring_cstr(text), output);
	}
	dstring_free(text);
}

void options_print_usage(options *opts, option_output_callback output)
{
	for (option_entry *entry = opts->entrylist; entry != nullptr; entry = entry->next)
	{
		if (entry->flags & OPTION_HEADER)
			options_print_via(output, "\n#\n# %s\n#\n", (entry->description != nullptr) ? entry->description : "");
		else if ((entry->flags & OPTION_UNSETTABLE) == 0 && entry->description != nullptr)
			options_print_via(output, "-%-*s%s\n", USAGE_NAME_COLUMNS, entry_first_name(entry), entry->description);
	}
}

/*-------------------------------------------------
    whole-store operations
-------------------------------------------------*/

void options_restore_defaults(options *opts, int priority)
{
	for (option_entry *entry = opts->entrylist; entry != nullptr; entry = entry->next)
		if (entry->priority <= priority)
			revert_to_default(entry);
}

int options_take_values(options *opts, options *source)
{
	for (option_entry *entry = opts->entrylist; entry != nullptr; entry = entry->next)
	{
		if (entry->flags & OPTION_HEADER)
			continue;
		option_entry *srcentry = options_find_exact(source, entry_first_name(entry));
		if (srcentry != nullptr)
			options_store_value(opts, entry, dstring_cstr(srcentry->value), srcentry->priority);
	}
	return 1;
}

int options_values_equal(options *opts1, options *opts2)
{
	for (option_entry *entry = opts1->entrylist; entry != nullptr; entry = entry->next)
	{
		if (entry->flags & OPTION_HEADER)
			continue;
		const char *name = entry_first_name(entry);
		if (strcmp(options_get_string(opts1, name), options_get_string(opts2, name)) != 0)
			return 0;
	}
	return 1;
}

/*-------------------------------------------------
    typed queries
-------------------------------------------------*/

const char *options_get_string(options *opts, const char *name)
{
	option_entry *entry = options_find_exact(opts, name);
	if (entry == nullptr)
	{
		options_report(opts, OPTION_OUTPUT_ERROR, "Unexpected option %s queried\n", name);
		return "";
	}
	return dstring_cstr(entry->value);
}

// One typed getter for booleans, integers and floats: reads the value with the
// scanf format; an unreadable (or, for booleans, not 0/1) value reverts to the default,
// reported once until the next stored value.
template <typename T>
static T get_typed(options *opts, const char *name, const char *kind, const char *scan_format,
		const char *revert_format, bool (*legal)(T))
{
	option_entry *entry = options_find_exact(opts, name);
	if (entry == nullptr)
	{
		options_report(opts, OPTION_OUTPUT_ERROR, "Unexpected %s option %s queried\n", kind, name);
		return T(0);
	}

	T value = T(0);
	if (sscanf(dstring_cstr(entry->value), scan_format, &value) != 1 || !legal(value))
	{
		revert_to_default(entry);
		value = T(0);
		sscanf(dstring_cstr(entry->value), scan_format, &value);
		if (!entry->error_reported)
		{
			if constexpr (std::is_floating_point_v<T>)
				options_report(opts, OPTION_OUTPUT_ERROR, revert_format, entry_first_name(entry), double(value));
			else
				options_report(opts, OPTION_OUTPUT_ERROR, revert_format, entry_first_name(entry), value);
			entry->error_reported = true;
		}
	}
	return value;
}

int options_get_bool(options *opts, const char *name)
{
	return get_typed<int>(opts, name, "boolean", "%d", "Illegal boolean value for %s; reverting to %d\n",
			[](int v) { return v == 0 || v == 1; });
}

int32_t options_get_int(options *opts, const char *name)
{
	return get_typed<int>(opts, name, "integer", "%d", "Illegal integer value for %s; reverting to %d\n",
			[](int) { return true; });
}

float options_get_float(options *opts, const char *name)
{
	return get_typed<float>(opts, name, "float", "%f", "Illegal float value for %s; reverting to %f\n",
			[](float) { return true; });
}

/*-------------------------------------------------
    typed stores; an unknown name is ignored
-------------------------------------------------*/

void options_put_string(options *opts, const char *name, const char *value, int priority)
{
	option_entry *entry = options_find_exact(opts, name);
	if (entry != nullptr)
		options_store_value(opts, entry, value, priority);
}

void options_put_int(options *opts, const char *name, int32_t value, int priority)
{
	char text[16];
	snprintf(text, sizeof(text), "%d", int(value));
	options_put_string(opts, name, text, priority);
}

void options_put_float(options *opts, const char *name, float value, int priority)
{
	char text[64];
	snprintf(text, sizeof(text), "%f", double(value));
	options_put_string(opts, name, text, priority);
}

void options_put_bool(options *opts, const char *name, int value, int priority)
{
	options_put_string(opts, name, (value != 0) ? "1" : "0", priority);
}

/*-------------------------------------------------
    entry details
-------------------------------------------------*/

uint32_t options_change_count(options *opts, const char *name)
{
	option_entry *entry = options_find_exact(opts, name);
	return (entry != nullptr) ? entry->change_count : 0;
}

int options_range_kind(options *opts, const char *name)
{
	option_entry *entry = options_find_exact(opts, name);
	return (entry != nullptr) ? entry->range_kind : OPTION_RANGE_NONE;
}

void options_int_range(options *opts, const char *name, int32_t *minval, int32_t *maxval)
{
	option_entry *entry = options_find_exact(opts, name);
	bool known = entry != nullptr && entry->range_kind == OPTION_RANGE_INT;
	*minval = known ? entry->range_min.i : 0;
	*maxval = known ? entry->range_max.i : 0;
}

void options_float_range(options *opts, const char *name, float *minval, float *maxval)
{
	option_entry *entry = options_find_exact(opts, name);
	bool known = entry != nullptr && entry->range_kind == OPTION_RANGE_FLOAT;
	*minval = known ? entry->range_min.f : 0.0f;
	*maxval = known ? entry->range_max.f : 0.0f;
}

/*-------------------------------------------------
    cursors
-------------------------------------------------*/

options_cursor *options_cursor_alloc(options *opts)
{
	options_cursor *cursor = static_cast<options_cursor *>(malloc(sizeof(options_cursor)));
	if (cursor != nullptr)
		cursor->current = opts->entrylist;
	return cursor;
}

const char *options_cursor_next(options_cursor *cursor)
{
	while (cursor->current != nullptr && cursor->current->names[0].name == nullptr)
		cursor->current = cursor->current->next;
	if (cursor->current == nullptr)
		return nullptr;
	const char *name = dstring_cstr(cursor->current->names[0].name);
	cursor->current = cursor->current->next;
	return name;
}

void options_cursor_free(options_cursor *cursor)
{
	free(cursor);
}
