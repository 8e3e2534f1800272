// The cheat database: text files of cheat lines for many games, loaded for the running
// game (with the old line format converted and command lines obeyed) and appended to
// when cheats, keys or the option word are saved.
#include "cheat.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cpuexec.h"
#include "cpuintrf.h"
#include "driver.h"
#include "dstring.h"
#include "fileio.h"
#include "mconfig.h"
#include "options.h"
#include "video.h"

namespace {

/***************************************************************************
    LINE SCANNING
***************************************************************************/

// The fields of one line, read the way a scan format with "%x", "%d" and
// "%[^:\n\r]" conversions reads them; the texts are kept whole, however long.
struct line_scanner
{
	const char *p;

	bool literal(const char *text)
	{
		size_t length = strlen(text);
		if (strncmp(p, text, length) != 0)
			return false;
		p += length;
		return true;
	}

	// A number in the base, with leading white space, an optional sign and, in base
	// 16, an optional "0x"; at most width characters after the white space.
	bool number(int base, int width, uint32_t *out)
	{
		while (isspace(uint8_t(*p)))
			p++;
		const char *q = p;
		const char *limit = (width > 0) ? p + width : nullptr;
		auto room = [&]() { return limit == nullptr || q < limit; };
		bool negative = false;
		if (room() && (*q == '+' || *q == '-'))
		{
			negative = (*q == '-');
			q++;
		}
		if (base == 16 && room() && q[0] == '0' && (q[1] == 'x' || q[1] == 'X') && isxdigit(uint8_t(q[2])) && (limit == nullptr || q + 2 < limit))
			q += 2;
		uint64_t value = 0;
		int digits = 0;
		while (room())
		{
			int digit;
			char c = *q;
			if (c >= '0' && c <= '9')
				digit = c - '0';
			else if (base == 16 && c >= 'a' && c <= 'f')
				digit = c - 'a' + 10;
			else if (base == 16 && c >= 'A' && c <= 'F')
				digit = c - 'A' + 10;
			else
				break;
			value = value * uint64_t(base) + uint64_t(digit);
			if (value > 0xFFFFFFFFull)
				value = 0x100000000ull;   // saturates; kept to 32 bits below
			digits++;
			q++;
		}
		if (digits == 0)
			return false;
		uint32_t result = (value > 0xFFFFFFFFull) ? 0xFFFFFFFFu : uint32_t(value);
		*out = negative ? uint32_t(0u - result) : result;
		p = q;
		return true;
	}

	// Characters up to the next ':', carriage return or line feed; at least one.
	bool text(std::string *out)
	{
		size_t length = strcspn(p, ":\n\r");
		if (length == 0)
			return false;
		out->assign(p, length);
		p += length;
		return true;
	}
};

struct cheat_line
{
	int fields;
	uint32_t type, address, data, parameter;
	std::string name, comment;
};

// ":" game ":" type ":" address ":" data ":" parameter ":" name ":" comment
void scan_new_format(const char *line, const char *game, cheat_line *out)
{
	line_scanner s{ line };
	out->fields = 0;
	if (!s.literal(":") || !s.literal(game) || !s.literal(":"))
		return;
	uint32_t *numbers[4] = { &out->type, &out->address, &out->data, &out->parameter };
	for (int i = 0; i < 4; i++)
	{
		if (i > 0 && !s.literal(":"))
			return;
		if (!s.number(16, 0, numbers[i]))
			return;
		out->fields++;
	}
	if (!s.literal(":") || !s.text(&out->name))
		return;
	out->fields++;
	if (!s.literal(":") || !s.text(&out->comment))
		return;
	out->fields++;
}

// game ":" CPU ":" address ":" data ":" code ":" name ":" comment (CPU and code decimal)
void scan_old_format(const char *line, const char *game, cheat_line *out, uint32_t *cpu, uint32_t *code)
{
	line_scanner s{ line };
	out->fields = 0;
	if (!s.literal(game) || !s.literal(":"))
		return;
	uint32_t *numbers[4] = { cpu, &out->address, &out->data, code };
	const int bases[4] = { 10, 16, 16, 10 };
	for (int i = 0; i < 4; i++)
	{
		if (i > 0 && !s.literal(":"))
			return;
		if (!s.number(bases[i], 0, numbers[i]))
			return;
		out->fields++;
	}
	if (!s.literal(":") || !s.text(&out->name))
		return;
	out->fields++;
	if (!s.literal(":") || !s.text(&out->comment))
		return;
	out->fields++;
}

/***************************************************************************
    OLD FORMAT
***************************************************************************/

struct old_code
{
	int code;
	uint32_t type;
	uint32_t flags;
};

constexpr uint32_t OLD_KEEP_LOCATION = 1;
constexpr uint32_t OLD_PARAMETER_FROM_DATA = 2;
constexpr uint32_t OLD_CLEAR_DATA = 4;
constexpr uint32_t OLD_DECREMENT_DATA = 8;

const old_code old_code_table[] =
{
	{ 0, 0x00000000, 0 }, { 1, 0x00000001, 0 }, { 2, 0x00000020, 0 }, { 3, 0x00000040, 0 },
	{ 4, 0x000000A0, 0 }, { 5, 0x00000022, 0 }, { 6, 0x00000042, 0 }, { 7, 0x000000A2, 0 },
	{ 8, 0x00000024, 0 }, { 9, 0x00000044, 0 }, { 10, 0x00000064, 0 }, { 11, 0x00000084, 0 },
	{ 15, 0x00000023, 0 }, { 16, 0x00000043, 0 }, { 17, 0x000000A3, 0 },
	{ 20, 0x00000000, 2 }, { 21, 0x00000001, 2 }, { 22, 0x00000020, 2 }, { 23, 0x00000040, 2 }, { 24, 0x000000A0, 2 },
	{ 40, 0x00000000, 4 }, { 41, 0x00000001, 4 }, { 42, 0x00000020, 4 }, { 43, 0x00000040, 4 }, { 44, 0x000000A0, 4 },
	{ 60, 0x00000103, 0 }, { 61, 0x00000303, 0 }, { 62, 0x00000503, 8 }, { 63, 0x00000903, 0 }, { 64, 0x00000B03, 0 }, { 65, 0x00000D03, 8 },
	{ 70, 0x00000101, 0 }, { 71, 0x00000301, 0 }, { 72, 0x00000501, 8 }, { 73, 0x00000901, 0 }, { 74, 0x00000B01, 0 }, { 75, 0x00000D01, 8 },
	{ 80, 0x00000102, 0 }, { 81, 0x00000302, 0 }, { 82, 0x00000502, 8 }, { 83, 0x00000902, 0 }, { 84, 0x00000B02, 0 }, { 85, 0x00000D02, 8 },
	{ 90, 0x00000100, 0 }, { 91, 0x00000300, 0 }, { 92, 0x00000500, 8 }, { 93, 0x00000900, 0 }, { 94, 0x00000B00, 0 }, { 95, 0x00000D00, 8 },
	{ 100, 0x20800000, 0 }, { 101, 0x20000001, 0 }, { 102, 0x20800000, 0 }, { 103, 0x20000001, 0 },
	{ 110, 0x40800000, 0 }, { 111, 0x40000001, 0 }, { 112, 0x40800000, 0 }, { 113, 0x40000001, 0 },
	{ 120, 0x63000001, 0 }, { 121, 0x63000001, 3 }, { 122, 0x63000001, 5 },
	{ 998, 0x00000006, 0 }, { 999, 0x60000000, 1 },
};

/***************************************************************************
    COMMANDS
***************************************************************************/

void obey_command(const cheat_line &line)
{
	if (TYPE_LOCATION(line.type) != LOCATION_CUSTOM)
		return;
	running_machine *machine = cheatstate.machine;
	switch (TYPE_LOCATION_PARAM(line.type))
	{
		case CUSTOM_KEY:
			if (line.address < uint32_t(cheatstate.cheat_count))
			{
				cheat_record *entry = &cheatstate.cheat_list[line.address];
				if (line.type & 1)
				{
					entry->key2 = line.data;
					entry->flags |= CHEAT_KEY2;
				}
				else
				{
					entry->key1 = line.data;
					entry->flags |= CHEAT_KEY1;
				}
			}
			break;

		case CUSTOM_ENABLE:
			if (line.address < uint32_t(cheatstate.cheat_count))
				enable_cheat(&cheatstate.cheat_list[line.address]);
			break;

		case CUSTOM_CLOCK:
			// a scale of 0 would stop the CPU's clock: ignored
			if (line.address < uint32_t(cpu_gettotalcpu()) && line.data != 0)
				cpunum_set_clockscale(int(line.address), double(line.data) / 65536.0);
			else if (line.data == 0)
				logerror("LoadCheatFile: CPU clock scale of 0 ignored\n");
			break;

		case CUSTOM_REFRESH:
		{
			// a rate of 0, or one whose period does not fit, is ignored
			double period = (line.data != 0) ? double(ATTOS_PER_SECOND) / (double(line.data) / 65536.0) : 0.0;
			if (period < 1.0 || period >= 4.0e18)
			{
				logerror("LoadCheatFile: refresh rate %08X ignored\n", line.data);
				break;
			}
			if (machine == nullptr || machine->config->screen[0].tag == nullptr)
				break;
			screen_state *screen = &machine->screens[0];
			video_screen_configure(0, screen->width, screen->height, &screen->visarea, attoseconds_t(period));
			break;
		}

		default:
			break;
	}
}

char *copy_text(const std::string &text)
{
	if (text.empty())
		return nullptr;
	char *copy = static_cast<char *>(malloc(text.size() + 1));
	if (copy != nullptr)
		memcpy(copy, text.c_str(), text.size() + 1);
	return copy;
}

bool is_select_action(const cheat_action_record *action)
{
	return TYPE_LOCATION(action->type) == LOCATION_CUSTOM && TYPE_LOCATION_PARAM(action->type) == CUSTOM_SELECT;
}

// Reads one whole line (any length, its end kept as the file layer gives it); false at
// the end of the file.
bool read_line(fileio_file *file, std::string *line)
{
	char buffer[2048];
	line->clear();
	while (fileio_gets(buffer, sizeof(buffer), file) != nullptr)
	{
		line->append(buffer);
		if (!line->empty() && (line->back() == '\r' || line->back() == '\n'))
			return true;
	}
	return !line->empty();
}

// Handles one line; false stops reading the file.
bool load_line(const char *text, const char *game)
{
	cheat_line line;
	line.fields = 0;

	uint32_t command;
	line_scanner s{ text };
	if (s.literal(":_command:") && s.number(16, 8, &command))
	{
		cheatstate.cheat_command = command;
		return true;
	}

	scan_new_format(text, game, &line);
	if (line.fields < 4)
	{
		if (!(cheatstate.cheat_command & COMMAND_OLD_FORMAT))
			return true;
		uint32_t cpu = 0, code = 0;
		scan_old_format(text, game, &line, &cpu, &code);
		if (line.fields < 4)
			return true;
		uint32_t data = line.data;
		ConvertOldCode(int(code), int(cpu), &line.type, &data, &line.parameter);
		line.data = data;
	}

	if (TYPE_COMMAND(line.type))
	{
		obey_command(line);
		return true;
	}

	cheat_record *entry;
	if (TYPE_LINK(line.type))
	{
		if (cheatstate.cheat_count == 0)
		{
			logerror("LoadCheatFile: first cheat found was link cheat; bailing\n");
			return false;
		}
		entry = &cheatstate.cheat_list[cheatstate.cheat_count - 1];
	}
	else
	{
		ResizeCheatList(cheatstate.cheat_count + 1);
		if (cheatstate.cheat_count == 0)
		{
			logerror("LoadCheatFile: cheat list resize failed; bailing\n");
			return false;
		}
		entry = &cheatstate.cheat_list[cheatstate.cheat_count - 1];
		entry->name = copy_text(line.name);
		if (line.fields == 6)
			entry->comment = copy_text(line.comment);
	}

	ResizeCheatActionList(entry, entry->action_count + 1);
	if (entry->action_count == 0)
	{
		logerror("LoadCheatFile: action list resize failed; bailing\n");
		return false;
	}
	cheat_action_record *action = &entry->actions[entry->action_count - 1];
	action->type = line.type;
	action->address = line.address;
	action->data = line.data;
	action->loaded_data = line.data;
	action->parameter = line.parameter;
	if (is_select_action(&entry->actions[0]))
		action->option_name = copy_text(line.name);
	return true;
}

const char *game_name()
{
	running_machine *machine = cheatstate.machine;
	return (machine != nullptr && machine->driver != nullptr && machine->driver->name != nullptr) ? machine->driver->name : "";
}

/***************************************************************************
    SAVING
***************************************************************************/

int region_address_digits(int param)
{
	int index = param + 1;
	if (index >= CHEAT_REGION_ENTRIES)
		return 8;
	int digits = cheatstate.region_space_table[index].address_digits;
	return digits != 0 ? digits : 8;
}

int action_address_digits(uint32_t type)
{
	switch (TYPE_LOCATION(type))
	{
		case LOCATION_NORMAL:
		case LOCATION_MAPPED:
		case LOCATION_PROGRAM:
			return cheat_cpu_address_digits(int(TYPE_LOCATION_PARAM(type)));
		case LOCATION_REGION:
			return region_address_digits(int(TYPE_LOCATION_PARAM(type)));
		case LOCATION_RELATIVE:
			return cheat_cpu_address_digits(int(TYPE_RELATIVE_CPU(type)));
		default:
			return 8;
	}
}

bool has_text(const char *text)
{
	return text != nullptr && text[0] != 0;
}

void write_cheat_lines(fileio_file *file, const cheat_record *entry)
{
	bool select_list = entry->action_count > 0 && is_select_action(&entry->actions[0]);
	for (int32_t i = 0; i < entry->action_count; i++)
	{
		const cheat_action_record *action = &entry->actions[i];
		uint32_t type = action->type | ((i > 0) ? TYPE_LINK_BIT : 0);
		fileio_printf(file, ":%s:%.8X:%.*X:%.8X:%.8X", game_name(), type, action_address_digits(type), action->address,
		              action->loaded_data, action->parameter);
		if (i == 0)
		{
			if (has_text(entry->name))
			{
				fileio_printf(file, ":%s", entry->name);
				if (has_text(entry->comment))
					fileio_printf(file, ":%s", entry->comment);
			}
			else if (has_text(entry->comment))
				fileio_printf(file, ":(none):%s", entry->comment);
		}
		else
		{
			const char *name = select_list ? action->option_name : entry->name;
			if (has_text(name))
				fileio_printf(file, ":%s", name);
		}
		fileio_printf(file, "\n");
	}
}

void write_key_lines(fileio_file *file, const cheat_record *entry, int32_t index)
{
	bool select_list = (entry->flags & CHEAT_SELECT_LIST) || is_select_action(&entry->actions[0]);
	int which = select_list ? 1 : 0;
	int digits = (which < entry->action_count) ? cheat_cpu_address_digits(int(TYPE_LOCATION_PARAM(entry->actions[which].type))) : 8;

	static const char *const ordinals[2] = { "1st", "2nd" };
	const uint32_t flags[2] = { CHEAT_KEY1, CHEAT_KEY2 };
	const input_code codes[2] = { entry->key1, entry->key2 };
	for (int k = 0; k < 2; k++)
	{
		if (!(entry->flags & flags[k]))
			continue;
		dstring *keyname = input_code_name(dstring_alloc(), codes[k]);
		fileio_printf(file, ":%s:6300400%d:%.*X:%.8X:00000000", game_name(), k, digits, uint32_t(index), codes[k]);
		if (has_text(entry->name))
			fileio_printf(file, ":%s Activation Key for %s (%s)\n", ordinals[k], entry->name, dstring_cstr(keyname));
		else
			fileio_printf(file, ":%s Activation Key (%s)\n", ordinals[k], dstring_cstr(keyname));
		dstring_free(keyname);
	}
}

} // namespace

bool ConvertOldCode(int code, int cpu, uint32_t *type, uint32_t *data, uint32_t *parameter)
{
	bool link = false;
	if (code >= 500 && code <= 699)
	{
		code -= 500;
		link = true;
	}

	for (const old_code &row : old_code_table)
		if (row.code == code)
		{
			uint32_t word = row.type;
			if (!(row.flags & OLD_KEEP_LOCATION))
				word = (word & ~(0x1Fu << 24)) | ((uint32_t(cpu) & 0x1F) << 24);
			if (link)
				word |= TYPE_LINK_BIT;
			if (row.flags & OLD_DECREMENT_DATA)
				*data -= 1;
			*parameter = (row.flags & (OLD_PARAMETER_FROM_DATA | OLD_CLEAR_DATA)) ? *data : 0xFFFFFFFF;
			if (row.flags & OLD_CLEAR_DATA)
				*data = 0;
			*type = word;
			return true;
		}

	logerror("ConvertOldCode: %d not found\n", code);
	*type = 0;
	*parameter = 0;
	return false;
}

void LoadCheatFile()
{
	options *opts = get_core_options();
	const char *names = (opts != nullptr) ? options_get_string(opts, "cheat_file") : nullptr;
	if (names == nullptr || names[0] == 0)
		names = "cheat.dat";

	const char *game = game_name();
	std::string name, line;
	for (const char *p = names; *p != 0; )
	{
		size_t length = strcspn(p, ";");
		name.assign(p, length);
		p += length;
		if (*p == ';')
			p++;
		if (name.empty())
			continue;

		if (cheatstate.cheat_save_file == nullptr)
			cheatstate.cheat_save_file = copy_text(name);

		fileio_file *file;
		if (fileio_open(nullptr, name.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
			continue;
		cheatstate.database_found = 1;

		while (read_line(file, &line))
			if (!load_line(line.c_str(), game))
				break;
		fileio_close(file);
	}

	for (int32_t i = 0; i < cheatstate.cheat_count; i++)
	{
		cheat_record *entry = &cheatstate.cheat_list[i];
		recompute_cheat_flags(entry, true);
		for (int32_t j = 0; j < entry->action_count; j++)
			if (TYPE_OPERATION(entry->actions[j].type) == OP_WRITE && entry->actions[j].parameter == 0)
				entry->actions[j].parameter = 0xFFFFFFFF;
	}
}

void save_cheat_lines(cheat_record *entry, int32_t index, int kind)
{
	if (kind != SAVE_COMMAND && (entry == nullptr || entry->actions == nullptr || entry->action_count == 0))
		return;
	if (cheatstate.cheat_save_file == nullptr)
		return;

	// plain lines: no byte-order mark at the start of a new file
	fileio_file *file;
	if (fileio_open(nullptr, cheatstate.cheat_save_file, OPEN_FLAG_WRITE | OPEN_FLAG_NO_BOM, &file) != FILERR_NONE
	    && fileio_open(nullptr, cheatstate.cheat_save_file, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS | OPEN_FLAG_NO_BOM, &file) != FILERR_NONE)
		return;
	fileio_seek(file, 0, SEEK_END);

	switch (kind)
	{
		case SAVE_CHEAT:
			write_cheat_lines(file, entry);
			break;
		case SAVE_KEYS:
			write_key_lines(file, entry, index);
			break;
		case SAVE_COMMAND:
			fileio_printf(file, ":_command:%.8X\n", cheatstate.cheat_command);
			break;
		default:
			break;
	}
	fileio_close(file);

	if (kind != SAVE_COMMAND)
		entry->flags &= ~CHEAT_MODIFIED;
}

void reload_cheat_database()
{
	for (int32_t i = 0; i < cheatstate.cheat_count; i++)
	{
		cheat_record *entry = &cheatstate.cheat_list[i];
		if (!(entry->flags & CHEAT_ACTIVE))
			continue;
		for (int32_t j = 0; j < entry->action_count; j++)
		{
			cheat_action_record *action = &entry->actions[j];
			if (TYPE_RESTORE(action->type) && (action->run_flags & RUN_SAVED))
				write_action_value(action, action->last_value);
		}
	}
	ResizeCheatList(0);
	// the watches of the old cheats stay, no longer tied to a cheat
	for (int32_t i = 0; i < cheatstate.watch_count; i++)
		cheatstate.watch_list[i].linked_cheat = nullptr;

	free(cheatstate.cheat_save_file);
	cheatstate.cheat_save_file = nullptr;
	LoadCheatFile();
	cheat_popup(1, "Cheat Database reloaded");
}
