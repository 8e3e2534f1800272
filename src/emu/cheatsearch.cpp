// The memory search: searchable regions built from a CPU's address map, per-region
// copies of memory and candidate status, the comparisons of one search step, one level
// of undo, and results turned into cheats.
#include "cheat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpuintrf.h"
#include "driver.h"
#include "mconfig.h"
#include "memory.h"

namespace {

bool region_enabled(const search_region_record *region)
{
	return (region->flags & 1) != 0 && region->status != nullptr;
}

int size_bytes(const search_record *search)
{
	return cheat_size_table[search->byte_size <= SEARCH_SIZE_BIT ? search->byte_size : 0].bytes;
}

int size_step(const search_record *search)
{
	return cheat_size_table[search->byte_size <= SEARCH_SIZE_BIT ? search->byte_size : 0].search_step;
}

// Little-endian flag of the search's CPU, with the search's swap applied.
int search_little_endian(const search_record *search)
{
	const cheat_space_info *info = cheat_cpu_info(search->target_index);
	int big = (info != nullptr) ? info->big_endian : 0;
	return (big ? 0 : 1) ^ (search->swap ? 1 : 0);
}

inline uint32_t assemble(const uint8_t *bytes, int count, int little_endian)
{
	uint32_t value = 0;
	for (int k = 0; k < count; k++)
		value |= uint32_t(bytes[k]) << (8 * (little_endian ? k : count - 1 - k));
	return value;
}

inline uint32_t sign_extend(const search_record *search, uint32_t value)
{
	const cheat_size_info &size = cheat_size_table[search->byte_size < SEARCH_SIZE_BIT ? search->byte_size : 0];
	if (search->sign && (value & size.sign_bit))
		value |= ~size.mask;
	return value;
}

// Reads the region's live bytes from its CPU into the buffer, with the CPU's context
// switched in once for the whole block.
void read_live_block(const search_record *search, const search_region_record *region, uint8_t *buffer)
{
	int cpunum = region->target_index;
	if (cheat_cpu_info(cpunum) == nullptr)
	{
		memset(buffer, 0, region->length);
		return;
	}
	if (region->target_type == 1 && region->cached_memory != nullptr)
	{
		memcpy(buffer, region->cached_memory, region->length);
		return;
	}
	(void)search;
	cpuintrf_push_context(cpunum);
	const data_accessors *accessors = active_address_space[ADDRESS_SPACE_PROGRAM].accessors;
	for (uint32_t i = 0; i < region->length; i++)
		buffer[i] = accessors->read_byte(region->address + i);
	cpuintrf_pop_context();
}

// An operand at a region offset; `live` holds the region's current bytes.
inline uint32_t operand_at(int operand, const search_record *search, const search_region_record *region, uint32_t offset, const uint8_t *live, int bytes, int little_endian)
{
	switch (operand)
	{
		case OPERAND_CURRENT: return assemble(live + offset, bytes, little_endian);
		case OPERAND_PREVIOUS: return assemble(region->last + offset, bytes, little_endian);
		case OPERAND_FIRST: return assemble(region->first + offset, bytes, little_endian);
		default: return uint32_t(search->value);
	}
}

inline bool compare_values(const search_record *search, uint32_t lhs, uint32_t rhs)
{
	switch (search->comparison)
	{
		case COMPARE_LESS: return search->sign ? int32_t(lhs) < int32_t(rhs) : lhs < rhs;
		case COMPARE_GREATER: return search->sign ? int32_t(lhs) > int32_t(rhs) : lhs > rhs;
		case COMPARE_EQUAL: return lhs == rhs;
		case COMPARE_LESS_OR_EQUAL: return search->sign ? int32_t(lhs) <= int32_t(rhs) : lhs <= rhs;
		case COMPARE_GREATER_OR_EQUAL: return search->sign ? int32_t(lhs) >= int32_t(rhs) : lhs >= rhs;
		case COMPARE_NOT_EQUAL: return lhs != rhs;
		case COMPARE_INCREASED_BY_VALUE:
		{
			const cheat_size_info &size = cheat_size_table[search->byte_size < SEARCH_SIZE_BIT ? search->byte_size : 0];
			uint32_t v = uint32_t(search->value);
			if (v & size.sign_bit)
				v |= ~size.mask;
			return lhs == rhs + v;
		}
		case COMPARE_NEAR_TO: return lhs == rhs || lhs + 1 == rhs;
		default: return false;
	}
}

bool status_set(const uint8_t *status, uint32_t offset, int step)
{
	for (int k = 0; k < step; k++)
		if (status[offset + uint32_t(k)] != 0)
			return true;
	return false;
}

// The first result of the search: its region and address; false when there is none.
bool find_first_result(search_record *search, search_region_record **found, uint32_t *address)
{
	int bytes = size_bytes(search), step = size_step(search);
	for (int32_t i = 0; i < search->region_count; i++)
	{
		search_region_record *region = &search->regions[i];
		if (!region_enabled(region) || region->result_count == 0 || region->length < uint32_t(bytes))
			continue;
		for (uint64_t h = 0; h + uint64_t(bytes) <= region->length; h += uint64_t(step))
			if (status_set(region->status, uint32_t(h), step))
			{
				*found = region;
				*address = region->address + uint32_t(h);
				return true;
			}
	}
	return false;
}

const char *region_kind(uint32_t code, int cpunum, char *buffer, size_t size)
{
	if (code >= STATIC_BANK1 && code <= 24)
		snprintf(buffer, size, "BANK%.2d", int(code));
	else if (code == STATIC_RAM)
		snprintf(buffer, size, "RAM   ");
	else if (code == STATIC_ROM)
		snprintf(buffer, size, "ROM   ");
	else if (code == STATIC_NOP)
		snprintf(buffer, size, "NOP   ");
	else if (code == uint32_t(-1))
		snprintf(buffer, size, "CPU%.2d ", cpunum);
	else
		snprintf(buffer, size, "CUSTOM");
	return buffer;
}

uint32_t write_code(const address_map_entry *entry)
{
	return uint32_t(reinterpret_cast<uintptr_t>(entry->write));
}

bool fast_enabled(const search_record *search, const address_map_entry *entry, uint32_t code)
{
	const machine_config *config = cheatstate.machine->config;
	int cpunum = search->target_index;
	if (config->cpu[0].type == uint32_t(CPU_SH2))
		return cpunum == 0 && entry->start == 0x06000000;
	if (code == STATIC_RAM && entry->base == nullptr)
		return true;
	const game_driver *driver = cheatstate.machine->driver;
	if (driver != nullptr && driver->parent != nullptr && strcmp(driver->parent, "neogeo") == 0 && cpunum == 0 && code == 1)
		return true;
	if (config->cpu[1].type == uint32_t(CPU_TMS34010) && cpunum == 1 && code == 1)
		return true;
	if (config->cpu[0].type == uint32_t(CPU_TMS34010) && cpunum == 0 && code == 2)
		return true;
	return false;
}

bool speed_enables(const search_record *search, const address_map_entry *entry)
{
	uint32_t code = write_code(entry);
	bool function = code >= uint32_t(STATIC_COUNT);
	switch (search->search_speed)
	{
		case SPEED_FAST: return fast_enabled(search, entry, code);
		case SPEED_MEDIUM: return (code >= 1 && code <= 24) || code == STATIC_RAM;
		case SPEED_SLOW: return code != STATIC_ROM && code != STATIC_NOP && !(function && entry->base == nullptr);
		case SPEED_VERY_SLOW: return code != STATIC_ROM && code != STATIC_NOP;
		default: return false;
	}
}

} // namespace

/***************************************************************************
    REGIONS
***************************************************************************/

void name_search_region(const search_record *search, search_region_record *region)
{
	char kind[16];
	uint32_t code = (region->map_entry != nullptr) ? write_code(region->map_entry) : uint32_t(-1);
	int digits = cheat_cpu_address_digits(search->target_index);
	snprintf(region->name, sizeof(region->name), "%.*X-%.*X %s", digits, region->address, digits,
	         region->address + region->length - 1, region_kind(code, search->target_index, kind, sizeof(kind)));
}

void build_search_regions(search_record *search)
{
	search->comparison = COMPARE_EQUAL;
	dispose_search_regions(search);
	if (search->target_type != 0)
		return;
	int cpunum = search->target_index;
	const cheat_space_info *info = cheat_cpu_info(cpunum);
	if (info == nullptr)
		return;

	if (search->search_speed == SPEED_ALL_MEMORY)
	{
		search->regions = static_cast<search_region_record *>(calloc(1, sizeof(search_region_record)));
		if (search->regions == nullptr)
			return;
		search->region_count = 1;
		search_region_record *region = &search->regions[0];
		region->address = 0;
		region->length = info->address_mask + 1;
		region->target_index = uint8_t(cpunum);
		region->flags = 1;
		name_search_region(search, region);
		return;
	}

	const address_map_entry *map = memory_get_address_map(cpunum, ADDRESS_SPACE_PROGRAM);
	if (map == nullptr)
		return;
	int count = 0;
	for (const address_map_entry *entry = map; !(entry->flags & AM_FLAGS_END); entry++)
		if (!(entry->flags & (AM_FLAGS_EXTENDED | AM_FLAGS_MATCH_MASK)) && entry->write != nullptr)
			count++;
	if (count == 0)
		return;
	search->regions = static_cast<search_region_record *>(calloc(size_t(count), sizeof(search_region_record)));
	if (search->regions == nullptr)
		return;
	search->region_count = count;

	int index = 0;
	for (const address_map_entry *entry = map; !(entry->flags & AM_FLAGS_END); entry++)
	{
		if ((entry->flags & (AM_FLAGS_EXTENDED | AM_FLAGS_MATCH_MASK)) || entry->write == nullptr)
			continue;
		search_region_record *region = &search->regions[index++];
		region->address = entry->start;
		region->length = entry->end - entry->start + 1;
		region->target_index = uint8_t(cpunum);
		region->map_entry = entry;
		region->flags = speed_enables(search, entry) ? 1 : 0;
		name_search_region(search, region);
	}
}

void allocate_search_regions(search_record *search)
{
	search->backup_valid = 0;
	search->result_count = 0;
	for (int32_t i = 0; i < search->region_count; i++)
	{
		search_region_record *region = &search->regions[i];
		region->result_count = 0;
		uint8_t **buffers[5] = { &region->first, &region->last, &region->status, &region->backup_last, &region->backup_status };
		for (uint8_t **buffer : buffers)
		{
			free(*buffer);
			*buffer = nullptr;
		}
		if (!(region->flags & 1))
			continue;
		bool failed = (region->length == 0);
		for (uint8_t **buffer : buffers)
			if (!failed)
			{
				*buffer = static_cast<uint8_t *>(malloc(region->length));
				failed = (*buffer == nullptr);
			}
		if (failed)
		{
			for (uint8_t **buffer : buffers)
			{
				free(*buffer);
				*buffer = nullptr;
			}
			region->flags &= uint8_t(~1);
		}
	}
}

/***************************************************************************
    SEARCHING
***************************************************************************/

uint32_t read_search_operand(int operand, const search_record *search, const search_region_record *region, uint32_t address)
{
	int bytes = cheat_size_table[search->byte_size < SEARCH_SIZE_BIT ? search->byte_size : 0].bytes;
	int little_endian = search_little_endian(search);
	uint32_t offset = address - region->address;
	uint32_t value = 0;
	switch (operand)
	{
		case OPERAND_CURRENT:
			value = read_cpu_value(search->target_index, address, bytes, little_endian);
			break;
		case OPERAND_PREVIOUS:
		case OPERAND_FIRST:
		{
			const uint8_t *buffer = (operand == OPERAND_PREVIOUS) ? region->last : region->first;
			if (buffer != nullptr && uint64_t(offset) + uint64_t(bytes) <= region->length)
				value = assemble(buffer + offset, bytes, little_endian);
			break;
		}
		default:
			value = uint32_t(search->value);
			break;
	}
	return sign_extend(search, value);
}

uint32_t read_search_operand_bit(int operand, const search_record *search, const search_region_record *region, uint32_t address)
{
	if (operand == OPERAND_VALUE)
		return search->value != 0 ? 0xFFFFFFFF : 0;
	search_record bytewise = *search;
	bytewise.byte_size = 0;
	return read_search_operand(operand, &bytewise, region, address);
}

void init_new_search(search_record *search)
{
	search->result_count = 0;
	for (int32_t i = 0; i < search->region_count; i++)
	{
		search_region_record *region = &search->regions[i];
		if (!region_enabled(region))
			continue;
		region->result_count = 0;
		memset(region->status, 0xFF, region->length);
		read_live_block(search, region, region->first);
		memcpy(region->last, region->first, region->length);
	}
}

void do_search(search_record *search)
{
	int bytes = size_bytes(search), step = size_step(search);
	int little_endian = search_little_endian(search);
	bool bit_search = (search->byte_size == SEARCH_SIZE_BIT);
	bool needs_live = (search->lhs == OPERAND_CURRENT || search->rhs == OPERAND_CURRENT);

	search->result_count = 0;
	for (int32_t i = 0; i < search->region_count; i++)
	{
		search_region_record *region = &search->regions[i];
		region->result_count = 0;
		if (!region_enabled(region) || region->length < uint32_t(bytes))
			continue;

		// the live bytes are read once per step; nothing runs between the reads
		uint8_t *live = nullptr;
		if (needs_live)
		{
			live = static_cast<uint8_t *>(malloc(region->length));
			if (live == nullptr)
				continue;
			read_live_block(search, region, live);
		}

		uint8_t *status = region->status;
		uint64_t end = uint64_t(region->length) - uint64_t(bytes);
		if (bit_search)
		{
			uint32_t value = search->value != 0 ? 0xFF : 0;
			bool agree = (search->comparison == COMPARE_EQUAL || search->comparison == COMPARE_NEAR_TO);
			for (uint64_t h = 0; h <= end; h++)
			{
				if (status[h] == 0)
					continue;
				uint32_t lhs = (search->lhs == OPERAND_VALUE) ? value : operand_at(search->lhs, search, region, uint32_t(h), live, 1, 1);
				uint32_t rhs = (search->rhs == OPERAND_VALUE) ? value : operand_at(search->rhs, search, region, uint32_t(h), live, 1, 1);
				uint8_t differ = uint8_t(lhs ^ rhs);
				status[h] &= agree ? uint8_t(~differ) : differ;
				if (status[h] != 0)
					region->result_count++;
			}
		}
		else
		{
			for (uint64_t h = 0; h <= end; h += uint64_t(step))
			{
				if (!status_set(status, uint32_t(h), step))
					continue;
				uint32_t lhs = sign_extend(search, operand_at(search->lhs, search, region, uint32_t(h), live, bytes, little_endian));
				uint32_t rhs = sign_extend(search, operand_at(search->rhs, search, region, uint32_t(h), live, bytes, little_endian));
				if (compare_values(search, lhs, rhs))
					region->result_count++;
				else
					memset(status + h, 0, size_t(step));
			}
		}
		free(live);
		search->result_count += region->result_count;
	}
}

void search_step(search_record *search, bool run_comparison, int *initialised)
{
	if (!*initialised)
		init_new_search(search);

	if (run_comparison)
	{
		for (int32_t i = 0; i < search->region_count; i++)
		{
			search_region_record *region = &search->regions[i];
			if (!region_enabled(region))
				continue;
			memcpy(region->backup_last, region->last, region->length);
			memcpy(region->backup_status, region->status, region->length);
			region->backup_result_count = region->result_count;
		}
		search->backup_valid = 1;
		search->backup_result_count = search->result_count;
		do_search(search);
	}

	for (int32_t i = 0; i < search->region_count; i++)
	{
		search_region_record *region = &search->regions[i];
		if (region_enabled(region))
			read_live_block(search, region, region->last);
	}

	char message[64];
	if (run_comparison)
		snprintf(message, sizeof(message), "%d results found", search->result_count);
	else
		snprintf(message, sizeof(message), "saved all memory regions");
	cheat_popup(int(strlen(message) / 40 + 2), "%s", message);
	*initialised = 1;

	if (search->result_count == 1)
	{
		search_region_record *region;
		uint32_t address;
		if (find_first_result(search, &region, &address))
		{
			add_cheat_from_result(search, region, address);
			cheat_popup(int(strlen("1 result found, added to list") / 40 + 2), "1 result found, added to list");
		}
	}
}

void restore_search_results(search_record *search)
{
	if (!search->backup_valid)
	{
		cheat_popup(1, "there are no old values");
		return;
	}
	for (int32_t i = 0; i < search->region_count; i++)
	{
		search_region_record *region = &search->regions[i];
		if (!region_enabled(region))
			continue;
		memcpy(region->last, region->backup_last, region->length);
		memcpy(region->status, region->backup_status, region->length);
		region->result_count = region->backup_result_count;
	}
	search->result_count = search->backup_result_count;
	search->backup_valid = 0;
	cheat_popup(1, "values restored");
}

void invalidate_search_region(search_record *search, search_region_record *region)
{
	if (region->status != nullptr)
		memset(region->status, 0, region->length);
	search->result_count -= region->result_count;
	region->result_count = 0;
	cheat_popup(1, "region invalidated - %d results remain", search->result_count);
}

void remove_search_result(search_record *search, search_region_record *region, uint32_t offset)
{
	int step = size_step(search);
	if (region->status == nullptr || uint64_t(offset) + uint64_t(step) > region->length)
		return;
	memset(region->status + offset, 0, size_t(step));
	region->result_count--;
	search->result_count--;
}

void add_cheat_from_result(search_record *search, search_region_record *region, uint32_t address)
{
	int32_t index = cheatstate.cheat_count;
	insert_cheat(index);
	if (cheatstate.cheat_count != index + 1)
		return;
	cheat_record *entry = &cheatstate.cheat_list[index];
	if (entry->action_count < 1)
		return;

	int size = (search->byte_size < SEARCH_SIZE_BIT) ? search->byte_size : 0;
	uint32_t value = read_search_operand(OPERAND_FIRST, search, region, address);
	char name[64];
	snprintf(name, sizeof(name), "%.8X (%d) = %.*X", address, int(search->target_index), cheat_size_table[size].hex_digits, value);
	entry->name = strdup(name);

	cheat_action_record *action = &entry->actions[0];
	action->type = (uint32_t(search->target_index & 0x1F) << 24) | (uint32_t(size) << 20);
	action->address = address;
	action->data = value;
	action->loaded_data = value;
	action->parameter = 0xFFFFFFFF;
	recompute_cheat_flags(entry, false);
}

/***************************************************************************
    RESULT PAGES
***************************************************************************/

int search_results_per_page()
{
	int r = cheatstate.visible_menu_lines - 3;
	if (r < 1)
		r = 1;
	if (r > 100)
		r = 100;
	return r;
}

int search_region_pages(const search_region_record *region, const search_record *search)
{
	(void)search;
	int r = search_results_per_page();
	if (region->result_count <= 0)
		return 0;
	return (region->result_count + r - 1) / r;
}

int search_page_results(const search_record *search, const search_region_record *region, int page, uint32_t *addresses, int max)
{
	int bytes = size_bytes(search), step = size_step(search);
	int r = search_results_per_page();
	if (max > r)
		max = r;
	if (region->status == nullptr || region->length < uint32_t(bytes) || page < 0)
		return 0;
	int64_t skip = int64_t(page) * r;
	int seen = 0, taken = 0;
	for (uint64_t h = 0; h + uint64_t(bytes) <= region->length && seen < region->result_count && taken < max; h += uint64_t(step))
	{
		if (!status_set(region->status, uint32_t(h), step))
			continue;
		if (seen >= skip)
			addresses[taken++] = region->address + uint32_t(h);
		seen++;
	}
	return taken;
}
