// Memory system: builds each CPU's address spaces from its address maps, keeps the
// two-level handler tables and installs handlers into them, and owns the memory
// blocks that back RAM ranges.
#include "memory.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"

static const char SOURCE_FILE[] = "src/emu/memory";

// Internal checks report the message with this file and the line.
#define memory_check_failed(message) fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, __LINE__)

namespace {
constexpr int BANK_NO_ENTRY = MAX_BANK_ENTRIES;     // curentry of a bank never set
}

/***************************************************************************
    GLOBAL STATE
***************************************************************************/

uint8_t *opcode_fetch_base;
uint8_t *operand_fetch_base;
offs_t opcode_fetch_mask;
offs_t opcode_window_start = 1;                // empty until a CPU is selected
offs_t opcode_window_end = 0;
uint8_t opcode_window_entry = STATIC_UNMAP;

cached_address_space active_address_space[ADDRESS_SPACES];

uint8_t *memory_bank_ptr[STATIC_COUNT];
uint8_t *memory_decrypted_bank_ptr[STATIC_COUNT];

namespace {

struct memory_block
{
	uint8_t cpunum;
	uint8_t spacenum;
	uint8_t isallocated;           // allocated here rather than a region's or driver's
	offs_t start;
	offs_t end;
	uint8_t *data;
};

int cur_context = -1;                       // CPU current for memory, -1 none
opbase_handler opbasefunc;                  // its opbase handler
cpu_memory_state cpudata[MEMORY_MAX_CPUS];
memory_bank bankdata[STATIC_COUNT];
memory_block memory_blocks[MAX_MEMORY_BLOCKS];
int memory_block_count;
void *shared_ptr[MAX_SHARED_POINTERS];
uint8_t unmap_logging[ADDRESS_SPACES] = { 1, 1, 1 };
int unmap_logging_suppressed;

// End of the buffer half a map constructor may write while a map is being built.
address_map_entry *map_build_limit;

// Whether the last opcode-window selection reached memory for its address.
bool opbase_selected;

// The handler-mapped range the current CPU last executed in (empty: start > end):
// fetches inside it go to the accessors without a new selection or warning.
offs_t io_window_start = 1;
offs_t io_window_end = 0;

char static_handler_names[STATIC_COUNT][24];

} // namespace

static void banks_restore_after_load();
static void forget_io_windows();
static const char *banks_check_before_load(void *);

/***************************************************************************
    SMALL HELPERS
***************************************************************************/

static inline bool handler_is_static(genf *handler)
{
	return reinterpret_cast<uintptr_t>(handler) < STATIC_COUNT;
}

static inline uintptr_t handler_code(genf *handler)
{
	return reinterpret_cast<uintptr_t>(handler);
}

static inline genf *static_code_handler(uintptr_t code)
{
	return reinterpret_cast<genf *>(code);
}

static inline address_space *space_of(int cpunum, int spacenum)
{
	return &cpudata[cpunum].space[spacenum];
}

// Byte mask from an address mask in CPU units.
static offs_t compute_bytemask(offs_t addrmask, int ashift)
{
	if (ashift > 0)
		return addrmask >> ashift;
	if (ashift < 0)
		return (addrmask << -ashift) | ((offs_t(1) << -ashift) - 1);
	return addrmask;
}

// A CPU-unit address in bytes; a range end gets the vacated low bits set.
static offs_t to_bytes(offs_t address, int ashift, bool fill)
{
	if (ashift > 0)
		return address >> ashift;
	if (ashift < 0)
	{
		address <<= -ashift;
		if (fill)
			address |= (offs_t(1) << -ashift) - 1;
	}
	return address;
}

// Turns an entry's start, end, mask and mirror from CPU units into bytes.
static void adjust_addresses(const address_space *space, int ismatchmask, offs_t *start, offs_t *end, offs_t *mask, offs_t *mirror)
{
	if (*mask == 0)
		*mask = space->addrmask & ~*mirror;
	else
		*mask &= space->addrmask;
	*start &= ~*mirror & space->addrmask;
	*end &= ~*mirror & space->addrmask;

	*start = to_bytes(*start, space->ashift, false);
	*end = to_bytes(*end, space->ashift, !ismatchmask);
	*mask = to_bytes(*mask, space->ashift, false);
	*mirror = to_bytes(*mirror, space->ashift, false);
}

// Last byte an adjusted entry covers.
static inline offs_t entry_byte_end(const address_map_entry *entry)
{
	return (entry->flags & AM_FLAGS_MATCH_MASK) ? entry->start + entry->end : entry->end;
}

static inline offs_t entry_length(const address_map_entry *entry)
{
	return (entry->flags & AM_FLAGS_MATCH_MASK) ? entry->end + 1 : entry->end - entry->start + 1;
}

static const char *space_name(int spacenum)
{
	static const char *const names[ADDRESS_SPACES] = { "program memory", "data memory", "I/O" };
	return names[spacenum];
}

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

address_map_entry *address_map_next_entry(address_map_entry *map)
{
	map++;
	if (map_build_limit != nullptr && map >= map_build_limit)
		fatalerror("Address map too large! (more than %d entries)", MAX_ADDRESS_MAP_SIZE);
	return map;
}

address_map_entry *address_map_build(address_map_entry *buffer, const machine_config *config, int cpunum, int spacenum)
{
	const cpu_config *cpu = &config->cpu[cpunum];
	address_map_entry *map = buffer;

	map->flags = AM_FLAGS_END;
	map_build_limit = buffer + MAX_ADDRESS_MAP_SIZE;

	address_map_constructor internal = reinterpret_cast<address_map_constructor>(cputype_get_info_fct(cpu->type, CPUINFO_PTR_INTERNAL_MEMORY_MAP + spacenum));
	if (internal != nullptr)
		map = internal(map);
	if (cpu->address_map[spacenum * 2] != nullptr)
		map = cpu->address_map[spacenum * 2](map);
	if (cpu->address_map[spacenum * 2 + 1] != nullptr)
		map = cpu->address_map[spacenum * 2 + 1](map);

	map_build_limit = nullptr;
	return map;
}

const address_map_entry *memory_get_address_map(int cpunum, int spacenum)
{
	if (cpunum < 0 || cpunum >= MEMORY_MAX_CPUS || spacenum < 0 || spacenum >= ADDRESS_SPACES)
		return nullptr;
	return cpudata[cpunum].space[spacenum].map;
}

const address_space *memory_get_address_space(int cpunum, int spacenum)
{
	if (cpunum < 0 || cpunum >= MEMORY_MAX_CPUS || spacenum < 0 || spacenum >= ADDRESS_SPACES)
		return nullptr;
	const address_space *space = &cpudata[cpunum].space[spacenum];
	return space->abits != 0 ? space : nullptr;
}

/***************************************************************************
    BUILT-IN HANDLERS
***************************************************************************/

// The CPU and program counter an unmapped access is logged with.
static void access_origin(int *cpunum, offs_t *pc)
{
	int active = cpu_getactivecpu();
	if (active >= 0)
	{
		*cpunum = active;
		*pc = offs_t(activecpu_get_info_int(CPUINFO_INT_PC));
	}
	else
	{
		*cpunum = cur_context;
		*pc = 0;
	}
}

static inline bool unmap_logging_on(int spacenum)
{
	return unmap_logging[spacenum] && !unmap_logging_suppressed;
}

// The space of the CPU current for memory, whose unmapped value and shift apply.
static inline const address_space *context_space(int spacenum)
{
	return cur_context >= 0 ? &cpudata[cur_context].space[spacenum] : nullptr;
}

// Byte offset of a bus-unit offset, back in the CPU's address units.
static offs_t unmap_address(int spacenum, offs_t offset, int bytes)
{
	offs_t address = offset * bytes;
	const address_space *space = context_space(spacenum);
	if (space != nullptr)
	{
		if (space->ashift > 0)
			address <<= space->ashift;
		else if (space->ashift < 0)
			address >>= -space->ashift;
	}
	return address;
}

static inline uint64_t unmap_value(int spacenum)
{
	const address_space *space = context_space(spacenum);
	return space != nullptr ? space->unmap : 0;
}

template<int Space>
static uint8_t unmap_read8(offs_t offset)
{
	if (unmap_logging_on(Space))
	{
		int cpunum;
		offs_t pc;
		access_origin(&cpunum, &pc);
		logerror("cpu #%d (PC=%08X): unmapped %s byte read from %08X\n", cpunum, pc, space_name(Space), unmap_address(Space, offset, 1));
	}
	return uint8_t(unmap_value(Space));
}

template<int Space, typename T>
static T unmap_read(offs_t offset, T mem_mask)
{
	if (unmap_logging_on(Space))
	{
		int cpunum;
		offs_t pc;
		access_origin(&cpunum, &pc);
		offs_t address = unmap_address(Space, offset, sizeof(T));
		T lanes = T(~mem_mask);
		if constexpr (sizeof(T) == 2)
			logerror("cpu #%d (PC=%08X): unmapped %s word read from %08X & %04X\n", cpunum, pc, space_name(Space), address, unsigned(lanes));
		else if constexpr (sizeof(T) == 4)
			logerror("cpu #%d (PC=%08X): unmapped %s dword read from %08X & %08X\n", cpunum, pc, space_name(Space), address, unsigned(lanes));
		else
			logerror("cpu #%d (PC=%08X): unmapped %s qword read from %08X & %08X%08X\n", cpunum, pc, space_name(Space), address,
			         unsigned(uint64_t(lanes) >> 32), unsigned(lanes));
	}
	return T(unmap_value(Space));
}

template<int Space>
static void unmap_write8(offs_t offset, uint8_t data)
{
	if (unmap_logging_on(Space))
	{
		int cpunum;
		offs_t pc;
		access_origin(&cpunum, &pc);
		logerror("cpu #%d (PC=%08X): unmapped %s byte write to %08X = %02X\n", cpunum, pc, space_name(Space), unmap_address(Space, offset, 1), data);
	}
}

template<int Space, typename T>
static void unmap_write(offs_t offset, T data, T mem_mask)
{
	if (unmap_logging_on(Space))
	{
		int cpunum;
		offs_t pc;
		access_origin(&cpunum, &pc);
		offs_t address = unmap_address(Space, offset, sizeof(T));
		T lanes = T(~mem_mask);
		if constexpr (sizeof(T) == 2)
			logerror("cpu #%d (PC=%08X): unmapped %s word write to %08X = %04X & %04X\n", cpunum, pc, space_name(Space), address, unsigned(data), unsigned(lanes));
		else if constexpr (sizeof(T) == 4)
			logerror("cpu #%d (PC=%08X): unmapped %s dword write to %08X = %08X & %08X\n", cpunum, pc, space_name(Space), address, unsigned(data), unsigned(lanes));
		else
			logerror("cpu #%d (PC=%08X): unmapped %s qword write to %08X = %08X%08X & %08X%08X\n", cpunum, pc, space_name(Space), address,
			         unsigned(uint64_t(data) >> 32), unsigned(data), unsigned(uint64_t(lanes) >> 32), unsigned(lanes));
	}
}

template<int Space>
static uint8_t nop_read8(offs_t)
{
	return uint8_t(unmap_value(Space));
}

template<int Space, typename T>
static T nop_read(offs_t, T)
{
	return T(unmap_value(Space));
}

static void nop_write8(offs_t, uint8_t)
{
}

template<typename T>
static void nop_write(offs_t, T, T)
{
}

template<int Space>
static genf *default_handler_for_space(int databits, int iswrite, int value)
{
	bool unmap = (value == STATIC_UNMAP);
	switch (databits)
	{
		case 8:
			if (iswrite)
				return unmap ? reinterpret_cast<genf *>(&unmap_write8<Space>) : reinterpret_cast<genf *>(&nop_write8);
			return unmap ? reinterpret_cast<genf *>(&unmap_read8<Space>) : reinterpret_cast<genf *>(&nop_read8<Space>);
		case 16:
			if (iswrite)
				return unmap ? reinterpret_cast<genf *>(&unmap_write<Space, uint16_t>) : reinterpret_cast<genf *>(&nop_write<uint16_t>);
			return unmap ? reinterpret_cast<genf *>(&unmap_read<Space, uint16_t>) : reinterpret_cast<genf *>(&nop_read<Space, uint16_t>);
		case 32:
			if (iswrite)
				return unmap ? reinterpret_cast<genf *>(&unmap_write<Space, uint32_t>) : reinterpret_cast<genf *>(&nop_write<uint32_t>);
			return unmap ? reinterpret_cast<genf *>(&unmap_read<Space, uint32_t>) : reinterpret_cast<genf *>(&nop_read<Space, uint32_t>);
		case 64:
			if (iswrite)
				return unmap ? reinterpret_cast<genf *>(&unmap_write<Space, uint64_t>) : reinterpret_cast<genf *>(&nop_write<uint64_t>);
			return unmap ? reinterpret_cast<genf *>(&unmap_read<Space, uint64_t>) : reinterpret_cast<genf *>(&nop_read<Space, uint64_t>);
	}
	return nullptr;
}

// The built-in handler of a table record: no-op and unmapped handlers only.
static genf *default_static_handler(int databits, int iswrite, int spacenum, int value)
{
	if (value != STATIC_NOP && value != STATIC_UNMAP)
		return nullptr;
	switch (spacenum)
	{
		case ADDRESS_SPACE_PROGRAM: return default_handler_for_space<ADDRESS_SPACE_PROGRAM>(databits, iswrite, value);
		case ADDRESS_SPACE_DATA:    return default_handler_for_space<ADDRESS_SPACE_DATA>(databits, iswrite, value);
		case ADDRESS_SPACE_IO:      return default_handler_for_space<ADDRESS_SPACE_IO>(databits, iswrite, value);
	}
	return nullptr;
}

void memory_suppress_unmap_logging(int suppress)
{
	unmap_logging_suppressed = suppress;
}

void memory_enable_unmap_logging(int spacenum, int enable)
{
	if (spacenum >= 0 && spacenum < ADDRESS_SPACES)
		unmap_logging[spacenum] = enable ? 1 : 0;
}

int memory_unmap_logging_enabled(int spacenum)
{
	return (spacenum >= 0 && spacenum < ADDRESS_SPACES) ? unmap_logging[spacenum] : 0;
}

/***************************************************************************
    SUBTABLES
***************************************************************************/

static inline uint8_t *subtable_pointer(handler_table *table, int index)
{
	return table->table + LEVEL1_SIZE + size_t(index) * SUBTABLE_SIZE;
}

static void release_subtable(handler_table *table, int index)
{
	subtable_info *info = &table->subtable[index];
	if (info->usecount == 0)
		fatalerror("Called release_subtable on a table with a usecount of 0");
	if (--info->usecount == 0)
	{
		info->checksum_valid = 0;
		info->checksum = 0;
	}
}

static void reference_subtable(handler_table *table, int index)
{
	if (table->subtable[index].usecount == 0)
		fatalerror("Called reallocate_subtable on a table with a usecount of 0");
	table->subtable[index].usecount++;
}

// Any function of the contents will do, as long as equal contents agree.
static uint32_t subtable_checksum(const uint8_t *data)
{
	uint32_t sum = 0;
	for (uint32_t i = 0; i < SUBTABLE_SIZE; i += 4)
	{
		uint32_t word;
		std::memcpy(&word, data + i, 4);
		sum += word;
	}
	return sum;
}

// Points level-1 entries at one copy of identical subtables; returns how many moved.
static int subtable_merge_identical(handler_table *table)
{
	int merged = 0;

	for (int i = 0; i < SUBTABLE_COUNT; i++)
	{
		subtable_info *info = &table->subtable[i];
		if (info->usecount != 0 && !info->checksum_valid)
		{
			info->checksum = subtable_checksum(subtable_pointer(table, i));
			info->checksum_valid = 1;
		}
	}

	for (int i = 0; i < SUBTABLE_COUNT; i++)
	{
		if (table->subtable[i].usecount == 0)
			continue;
		for (int j = i + 1; j < SUBTABLE_COUNT; j++)
		{
			if (table->subtable[j].usecount == 0 || table->subtable[j].checksum != table->subtable[i].checksum)
				continue;
			if (std::memcmp(subtable_pointer(table, i), subtable_pointer(table, j), SUBTABLE_SIZE) != 0)
				continue;
			for (uint32_t l1 = 0; l1 < LEVEL1_SIZE && table->subtable[j].usecount != 0; l1++)
				if (table->table[l1] == SUBTABLE_BASE + j)
				{
					table->table[l1] = uint8_t(SUBTABLE_BASE + i);
					release_subtable(table, j);
					reference_subtable(table, i);
					merged++;
				}
		}
	}
	return merged;
}

// A free subtable with a use count of 1; the table may move.
static int allocate_subtable(handler_table *table)
{
	for (;;)
	{
		for (int index = 0; index < SUBTABLE_COUNT; index++)
			if (table->subtable[index].usecount == 0)
			{
				if (index >= table->subtable_alloc)
				{
					int newcount = table->subtable_alloc + SUBTABLE_ALLOC;
					uint8_t *newtable = static_cast<uint8_t *>(realloc(table->table, LEVEL1_SIZE + size_t(newcount) * SUBTABLE_SIZE));
					if (newtable == nullptr)
						fatalerror("error: ran out of memory allocating memory subtable");
					table->table = newtable;
					table->subtable_alloc = uint8_t(newcount);
				}
				table->subtable[index].usecount = 1;
				return index;
			}
		if (subtable_merge_identical(table) == 0)
			fatalerror("Ran out of subtables!");
	}
}

// A subtable for a level-1 entry that may be written: new, private or copied.
static uint8_t *acquire_subtable(handler_table *table, uint32_t l1index)
{
	uint8_t value = table->table[l1index];
	int index;

	if (value < SUBTABLE_BASE)
	{
		index = allocate_subtable(table);
		std::memset(subtable_pointer(table, index), value, SUBTABLE_SIZE);
		table->table[l1index] = uint8_t(SUBTABLE_BASE + index);
	}
	else
	{
		index = value - SUBTABLE_BASE;
		if (table->subtable[index].usecount > 1)
		{
			int newindex = allocate_subtable(table);
			// merging inside the allocation may have moved this entry to a twin
			index = table->table[l1index] - SUBTABLE_BASE;
			std::memcpy(subtable_pointer(table, newindex), subtable_pointer(table, index), SUBTABLE_SIZE);
			release_subtable(table, index);
			table->table[l1index] = uint8_t(SUBTABLE_BASE + newindex);
			index = newindex;
		}
	}
	table->subtable[index].checksum_valid = 0;
	return subtable_pointer(table, index);
}

static inline void release_level1(handler_table *table, uint32_t l1index)
{
	if (table->table[l1index] >= SUBTABLE_BASE)
		release_subtable(table, table->table[l1index] - SUBTABLE_BASE);
}

static void populate_range(handler_table *table, offs_t bytestart, offs_t byteend, uint8_t value)
{
	if (bytestart > byteend)
		return;

	uint32_t l1start = bytestart >> LEVEL2_BITS;
	uint32_t l2start = bytestart & LEVEL2_MASK;
	uint32_t l1stop = byteend >> LEVEL2_BITS;
	uint32_t l2stop = byteend & LEVEL2_MASK;

	if (l2start != 0)
	{
		uint8_t *subtable = acquire_subtable(table, l1start);
		if (l1start == l1stop)
		{
			std::memset(&subtable[l2start], value, l2stop - l2start + 1);
			return;
		}
		std::memset(&subtable[l2start], value, SUBTABLE_SIZE - l2start);
		l1start++;
	}

	if (l2stop != LEVEL2_MASK)
	{
		uint8_t *subtable = acquire_subtable(table, l1stop);
		std::memset(subtable, value, l2stop + 1);
		if (l1start == l1stop)
			return;
		l1stop--;
	}

	for (uint32_t l1 = l1start; l1 <= l1stop; l1++)
	{
		release_level1(table, l1);
		table->table[l1] = value;
	}
}

static void populate_matchmask(handler_table *table, offs_t matchval, offs_t maskval, offs_t bytemask, uint8_t value)
{
	offs_t upper_mask = maskval >> LEVEL2_BITS;
	offs_t upper_match = (matchval & maskval) >> LEVEL2_BITS;
	offs_t lower_mask = maskval & LEVEL2_MASK;
	offs_t lower_match = (matchval & maskval) & LEVEL2_MASK;
	uint32_t l1last = bytemask >> LEVEL2_BITS;

	for (uint32_t l1 = 0; l1 <= l1last; l1++)
	{
		if ((l1 & upper_mask) != upper_match)
			continue;
		if (lower_mask == 0)
		{
			release_level1(table, l1);
			table->table[l1] = value;
		}
		else
		{
			uint8_t *subtable = acquire_subtable(table, l1);
			for (uint32_t l2 = 0; l2 < SUBTABLE_SIZE; l2++)
				if ((l2 & lower_mask) == lower_match)
					subtable[l2] = value;
		}
	}
}

/***************************************************************************
    HANDLER INSTALLATION
***************************************************************************/

// Host memory behind a byte address of a space, from its map or its blocks.
static void *backing_pointer(const address_space *space, offs_t byteaddress)
{
	for (const address_map_entry *entry = space->adjmap; entry != nullptr && !(entry->flags & AM_FLAGS_END); entry++)
	{
		if (entry->flags & AM_FLAGS_EXTENDED)
			continue;
		offs_t masked = byteaddress & entry->mask;
		bool holds = (entry->flags & AM_FLAGS_MATCH_MASK)
				? ((masked & entry->end) == entry->start)
				: (masked >= entry->start && masked <= entry->end);
		if (holds)
			return entry->memory != nullptr ? static_cast<uint8_t *>(entry->memory) + (masked - entry->start) : nullptr;
	}

	for (int i = 0; i < memory_block_count; i++)
	{
		const memory_block *block = &memory_blocks[i];
		if (block->cpunum == space->cpunum && block->spacenum == space->spacenum && block->start <= byteaddress && byteaddress < block->end)
			return block->data + (byteaddress - block->start);
	}
	return nullptr;
}

static void register_bank_entry(int banknum)
{
	state_save_register_memory("memory", banknum, "bdata->curentry", &bankdata[banknum].curentry, sizeof(bankdata[banknum].curentry), 1);
}

static int machine_in_init()
{
	return current_machine != nullptr && machine_get_phase(current_machine) == MACHINE_PHASE_INIT;
}

void install_mem_handler(address_space *space, int iswrite, int databits, int ismatchmask,
                         offs_t start, offs_t end, offs_t mask, offs_t mirror,
                         genf *handler, const char *handler_name)
{
	handler_table *table = iswrite ? &space->write : &space->read;
	uintptr_t code = handler_code(handler);

	if (databits != space->dbits)
		fatalerror("fatal: install_mem_handler called with a %d-bit handler for a %d-bit address space", databits, space->dbits);
	if (start > end)
		fatalerror("fatal: install_mem_handler called with start greater than end");

	// a named bank seen for the first time
	if (code >= STATIC_BANK1 && code <= STATIC_BANKMAX && !bankdata[code].used)
	{
		memory_bank *bank = &bankdata[code];
		bank->used = 1;
		bank->dynamic = 0;
		bank->cpunum = space->cpunum;
		bank->spacenum = space->spacenum;
		bank->curentry = BANK_NO_ENTRY;
		bank->base = start;
		bank->end = end;
		if (state_save_registration_open())
			register_bank_entry(int(code));
	}

	adjust_addresses(space, ismatchmask, &start, &end, &mask, &mirror);

	// RAM, and ROM for reads, become dynamic banks onto the range's memory
	bool dynamic = false;
	if (code == STATIC_RAM)
	{
		if (!machine_in_init())
			memory_check_failed("RAM/ROM memory handlers can only be installed at init time");
		dynamic = true;
	}
	else if (code == STATIC_ROM)
	{
		if (iswrite)
			code = STATIC_UNMAP;
		else
			dynamic = true;
	}
	if (dynamic)
	{
		int banknum;
		for (banknum = STATIC_DYNAMIC_BANK_LAST; banknum >= STATIC_BANK1; banknum--)
		{
			const memory_bank *bank = &bankdata[banknum];
			if (!bank->used || (bank->dynamic && bank->cpunum == space->cpunum && bank->spacenum == space->spacenum && bank->base == start))
				break;
		}
		if (banknum < STATIC_BANK1)
			fatalerror("cpu #%d: ran out of banks for RAM/ROM regions!", space->cpunum);

		memory_bank *bank = &bankdata[banknum];
		bank->used = 1;
		bank->dynamic = 1;
		bank->cpunum = space->cpunum;
		bank->spacenum = space->spacenum;
		bank->base = start;
		bank->end = end;
		code = uintptr_t(banknum);
		if (memory_bank_ptr[banknum] == nullptr)
			memory_bank_ptr[banknum] = static_cast<uint8_t *>(backing_pointer(space, start));
	}

	if (code >= STATIC_BANK1 && code <= STATIC_BANKMAX)
	{
		if (iswrite)
			bankdata[code].write = 1;
		else
			bankdata[code].read = 1;
	}

	// mirror bits below and above the subtable boundary
	int lowbits[32], highbits[32];
	int lowcount = 0, highcount = 0;
	for (int bit = 0; bit < 32; bit++)
		if (mirror & (offs_t(1) << bit))
		{
			if (bit < LEVEL2_BITS)
				lowbits[lowcount++] = bit;
			else
				highbits[highcount++] = bit;
		}

	// the table value and its record
	uint8_t value;
	if (code < STATIC_COUNT)
	{
		value = uint8_t(code);
		if (code >= STATIC_BANK1 && code <= STATIC_BANKMAX)
		{
			handler_entry *record = &table->handlers[code];
			record->handler = nullptr;
			record->start = start & mask;
			record->end = end;
			record->mask = mask;
			record->range_start = start;
			record->name = handler_name;
		}
	}
	else
	{
		int index;
		for (index = STATIC_COUNT; index < MAX_HANDLERS; index++)
		{
			handler_entry *record = &table->handlers[index];
			if (record->handler == nullptr)
			{
				record->handler = handler;
				record->start = start & mask;
				record->end = end;
				record->mask = mask;
				record->range_start = start;
				record->name = handler_name;
				break;
			}
			if (record->handler == handler && record->start == (start & mask) && record->mask == mask)
				break;
		}
		if (index == MAX_HANDLERS)
			fatalerror("cpu #%d: ran out of handler records for address space %d!", space->cpunum, space->spacenum);
		value = uint8_t(index);
	}

	// populate every mirror copy; copies that each fit one level-1 block share the
	// first copy's subtable instead of filling their own
	int remembered_block = -1;
	uint8_t remembered_before = 0;
	for (uint32_t highcombo = 0; highcombo < (uint32_t(1) << highcount); highcombo++)
	{
		offs_t high = 0;
		for (int i = 0; i < highcount; i++)
			if (highcombo & (1u << i))
				high |= offs_t(1) << highbits[i];

		if (!ismatchmask && ((start + high) >> LEVEL2_BITS) == ((end + high) >> LEVEL2_BITS))
		{
			uint32_t block = (start + high) >> LEVEL2_BITS;
			uint8_t before = table->table[block];
			if (remembered_block >= 0 && before == remembered_before)
			{
				release_level1(table, block);
				uint8_t current = table->table[remembered_block];
				table->table[block] = current;
				if (current >= SUBTABLE_BASE)
					reference_subtable(table, current - SUBTABLE_BASE);
				continue;
			}
			remembered_block = int(block);
			remembered_before = before;
		}

		for (uint32_t lowcombo = 0; lowcombo < (uint32_t(1) << lowcount); lowcombo++)
		{
			offs_t copy = high;
			for (int i = 0; i < lowcount; i++)
				if (lowcombo & (1u << i))
					copy |= offs_t(1) << lowbits[i];
			if (ismatchmask)
				populate_matchmask(table, start + copy, end + copy, space->bytemask, value);
			else
				populate_range(table, start + copy, end + copy, value);
		}
	}

	// the tables may have moved under the accessors' copies, and what executes from
	// handlers may have changed
	forget_io_windows();
	if (space->cpunum == cur_context)
		memory_select_cpu_context(cur_context);
}

static address_space *install_target(int cpunum, int spacenum, const char *function)
{
	if (cpunum < 0 || cpunum >= MEMORY_MAX_CPUS || spacenum < 0 || spacenum >= ADDRESS_SPACES || cpudata[cpunum].space[spacenum].abits == 0)
		fatalerror("fatal: %s called for a missing address space (cpu %d, space %d)", function, cpunum, spacenum);
	return space_of(cpunum, spacenum);
}

// Installs and returns the memory behind the start address.
static void *install_and_locate(int cpunum, int spacenum, int iswrite, int databits, int ismatchmask,
                                offs_t start, offs_t end, offs_t mask, offs_t mirror,
                                genf *handler, const char *handler_name, const char *function)
{
	address_space *space = install_target(cpunum, spacenum, function);
	if (databits == 0)
		databits = space->dbits;
	install_mem_handler(space, iswrite, databits, ismatchmask, start, end, mask, mirror, handler, handler_name);
	return backing_pointer(space, to_bytes(start, space->ashift, false));
}

// A handler of a map's type goes into the tables as it is; a static code given as a
// number must name one.
template<typename H>
static genf *installable(H handler, const char *function)
{
	(void)function;
	return reinterpret_cast<genf *>(handler);
}

static genf *installable(int code, const char *function)
{
	if (code < 0 || code >= STATIC_COUNT)
		fatalerror("fatal: can only use static banks with %s()", function);
	return static_code_handler(uintptr_t(code));
}

// The installers of one direction and width (none: static codes, at the space's own
// width), over a range and over a match/mask pair.
#define MEMORY_INSTALL_PAIR(_dir, _iswrite, _bits, _databits, _type) \
void *memory_install_##_dir##_bits##_handler(int cpunum, int spacenum, offs_t start, offs_t end, offs_t mask, offs_t mirror, _type handler, const char *handler_name) \
{ \
	static const char function[] = "memory_install_" #_dir #_bits "_handler"; \
	return install_and_locate(cpunum, spacenum, _iswrite, _databits, 0, start, end, mask, mirror, installable(handler, function), handler_name, function); \
} \
void *memory_install_##_dir##_bits##_matchmask_handler(int cpunum, int spacenum, offs_t matchval, offs_t maskval, offs_t mask, offs_t mirror, _type handler, const char *handler_name) \
{ \
	static const char function[] = "memory_install_" #_dir #_bits "_matchmask_handler"; \
	return install_and_locate(cpunum, spacenum, _iswrite, _databits, 1, matchval, maskval, mask, mirror, installable(handler, function), handler_name, function); \
}

#define MEMORY_INSTALL_FUNCTIONS(_bits) \
	MEMORY_INSTALL_PAIR(read, 0, _bits, _bits, read##_bits##_handler) \
	MEMORY_INSTALL_PAIR(write, 1, _bits, _bits, write##_bits##_handler)

MEMORY_INSTALL_FUNCTIONS(8)
MEMORY_INSTALL_FUNCTIONS(16)
MEMORY_INSTALL_FUNCTIONS(32)
MEMORY_INSTALL_FUNCTIONS(64)
MEMORY_INSTALL_PAIR(read, 0, , 0, int)
MEMORY_INSTALL_PAIR(write, 1, , 0, int)

/***************************************************************************
    HANDLER NAMES AND DUMPS
***************************************************************************/

static const char *static_handler_name(int value)
{
	if (static_handler_names[0][0] == 0)
	{
		for (int i = 0; i < STATIC_COUNT; i++)
		{
			char *name = static_handler_names[i];
			if (i == STATIC_INVALID)
				snprintf(name, sizeof(static_handler_names[i]), "invalid");
			else if (i <= STATIC_BANK32)
				snprintf(name, sizeof(static_handler_names[i]), "bank %d", i);
			else if (i <= STATIC_RAM)
				snprintf(name, sizeof(static_handler_names[i]), "ram[%d]", i);
			else if (i == STATIC_ROM)
				snprintf(name, sizeof(static_handler_names[i]), "rom");
			else if (i == STATIC_NOP)
				snprintf(name, sizeof(static_handler_names[i]), "nop");
			else
				snprintf(name, sizeof(static_handler_names[i]), "unmapped");
		}
	}
	return static_handler_names[value];
}

static const char *handler_name_of(const handler_table *table, uint32_t value)
{
	if (value < STATIC_COUNT)
		return static_handler_name(int(value));
	return table->handlers[value].name != nullptr ? table->handlers[value].name : "???";
}

const char *memory_get_handler_name(int iswrite, int cpunum, int spacenum, offs_t byteaddress)
{
	const address_space *space = memory_get_address_space(cpunum, spacenum);
	if (space == nullptr)
		return static_handler_name(STATIC_UNMAP);
	const handler_table *table = iswrite ? &space->write : &space->read;
	return handler_name_of(table, memory_lookup(table->table, byteaddress & space->bytemask));
}

static void dump_run(FILE *file, const handler_table *table, offs_t start, offs_t end, uint32_t value)
{
	fprintf(file, "%08X-%08X    = %02X: %s [offset=%08X]\n", start, end, value, handler_name_of(table, value), table->handlers[value].start);
}

void dump_handler_table(FILE *file, const address_space *space, const handler_table *table)
{
	fprintf(file, "  Address bits = %d\n", space->abits);
	fprintf(file, "     Data bits = %d\n", space->dbits);
	fprintf(file, "       L1 bits = %d\n", LEVEL1_BITS);
	fprintf(file, "       L2 bits = %d\n", LEVEL2_BITS);
	fprintf(file, "  Address mask = %X\n", space->bytemask);
	fprintf(file, "\n");

	// runs of equal level-1 values, with subtable blocks listed run by run inside
	uint32_t l1last = space->bytemask >> LEVEL2_BITS;
	uint32_t l1 = 0;
	while (l1 <= l1last)
	{
		uint8_t value = table->table[l1];
		if (value >= SUBTABLE_BASE)
		{
			const uint8_t *subtable = table->table + LEVEL1_SIZE + size_t(value - SUBTABLE_BASE) * SUBTABLE_SIZE;
			uint32_t l2 = 0;
			while (l2 < SUBTABLE_SIZE)
			{
				uint32_t runend = l2;
				while (runend + 1 < SUBTABLE_SIZE && subtable[runend + 1] == subtable[l2])
					runend++;
				if (subtable[l2] != STATIC_UNMAP)
					dump_run(file, table, (l1 << LEVEL2_BITS) | l2, (l1 << LEVEL2_BITS) | runend, subtable[l2]);
				l2 = runend + 1;
			}
			l1++;
			continue;
		}
		uint32_t runend = l1;
		while (runend + 1 <= l1last && table->table[runend + 1] == value)
			runend++;
		if (value != STATIC_UNMAP)
			dump_run(file, table, l1 << LEVEL2_BITS, (runend << LEVEL2_BITS) | LEVEL2_MASK, value);
		l1 = runend + 1;
	}
}

void memory_dump_tables(FILE *file)
{
	for (int cpunum = 0; cpunum < MEMORY_MAX_CPUS; cpunum++)
		for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
			if (cpudata[cpunum].spacemask & (1 << spacenum))
			{
				const address_space *space = &cpudata[cpunum].space[spacenum];
				fprintf(file, "\n\n=========================================\nCPU %d address space %d read handler dump\n=========================================\n", cpunum, spacenum);
				dump_handler_table(file, space, &space->read);
				fprintf(file, "\n\n==========================================\nCPU %d address space %d write handler dump\n==========================================\n", cpunum, spacenum);
				dump_handler_table(file, space, &space->write);
			}
}

/***************************************************************************
    MEMORY BLOCKS
***************************************************************************/

// Records a block of a space's memory, allocating zeroed memory when none is given;
// blocks outside every region are saved with the machine's state.
static uint8_t *record_memory_block(int cpunum, int spacenum, offs_t bytestart, offs_t byteend, uint8_t *memory)
{
	if (byteend < bytestart)
		memory_check_failed("memory block ends before it starts");
	if (memory_block_count >= MAX_MEMORY_BLOCKS)
		fatalerror("Out of memory blocks!");

	size_t bytes = size_t(byteend) - bytestart + 1;
	int allocated = 0;
	if (memory == nullptr)
	{
		memory = static_cast<uint8_t *>(restrack_malloc(bytes, SOURCE_FILE, __LINE__));
		std::memset(memory, 0, bytes);
		allocated = 1;
	}

	bool inside_region = false;
	for (int region = 0; region < MAX_MEMORY_REGIONS; region++)
	{
		uint8_t *base = memory_region_base(region);
		uint32_t length = memory_region_length(region);
		if (base != nullptr && length != 0 && memory >= base && memory + bytes < base + length)
		{
			inside_region = true;
			break;
		}
	}
	if (!inside_region)
	{
		char name[64];
		int elemsize = cpudata[cpunum].space[spacenum].dbits / 8;
		snprintf(name, sizeof(name), "%d.%08x-%08x", spacenum, bytestart, byteend);
		state_save_register_memory("memory", cpunum, name, memory, elemsize, uint32_t(bytes / elemsize));
	}

	memory_block *block = &memory_blocks[memory_block_count++];
	block->cpunum = uint8_t(cpunum);
	block->spacenum = uint8_t(spacenum);
	block->isallocated = uint8_t(allocated);
	block->start = bytestart;
	block->end = byteend;
	block->data = memory;
	return memory;
}

// Whether an adjusted entry must be given memory when no region backs it.
static bool needs_backing_memory(const address_space *space, const address_map_entry *entry)
{
	if (entry->base != nullptr)
		return true;

	uintptr_t write = handler_code(entry->write);
	if (write >= STATIC_BANK1 && write <= STATIC_RAM)
		return true;

	uintptr_t read = handler_code(entry->read);
	if (read == STATIC_BANKMAX || read == STATIC_RAM)
		return true;
	if (read == STATIC_ROM)
	{
		if (space->spacenum != ADDRESS_SPACE_PROGRAM)
			return true;
		if (entry->start >= memory_region_length(REGION_CPU1 + space->cpunum))
			return true;
	}
	return false;
}

// Gives memory from a block to the entries inside it and to shared entries; returns
// the first entry that still needs memory.
static address_map_entry *assign_block_pointers(address_space *space, offs_t bytestart, offs_t byteend, uint8_t *base)
{
	address_map_entry *unassigned = nullptr;

	for (address_map_entry *entry = space->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
	{
		if (entry->flags & AM_FLAGS_EXTENDED)
			continue;

		if (entry->memory == nullptr && entry->share != 0 && shared_ptr[entry->share] != nullptr)
			entry->memory = shared_ptr[entry->share];
		else if (entry->memory == nullptr && entry->start >= bytestart && entry_byte_end(entry) <= byteend)
			entry->memory = base + (entry->start - bytestart);

		if (entry->memory != nullptr && entry->share != 0 && shared_ptr[entry->share] == nullptr)
			shared_ptr[entry->share] = entry->memory;

		if (entry->memory == nullptr && unassigned == nullptr && needs_backing_memory(space, entry))
			unassigned = entry;
	}
	return unassigned;
}

static void allocate_space_memory(address_space *space)
{
	int firstblock = memory_block_count;

	for (address_map_entry *entry = space->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
		if (!(entry->flags & AM_FLAGS_EXTENDED) && entry->memory != nullptr)
			record_memory_block(space->cpunum, space->spacenum, entry->start, entry_byte_end(entry), static_cast<uint8_t *>(entry->memory));

	address_map_entry *unassigned = nullptr;
	for (int i = firstblock; i < memory_block_count; i++)
		unassigned = assign_block_pointers(space, memory_blocks[i].start, memory_blocks[i].end, memory_blocks[i].data);
	if (firstblock == memory_block_count || unassigned == nullptr)
		unassigned = assign_block_pointers(space, ~offs_t(0), 0, nullptr);

	while (unassigned != nullptr)
	{
		// one block for every 64 KB unit the entry and its neighbours touch
		offs_t curstart = unassigned->start >> 16;
		offs_t curend = entry_byte_end(unassigned) >> 16;
		bool changed;
		do
		{
			changed = false;
			for (const address_map_entry *entry = space->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
			{
				if ((entry->flags & AM_FLAGS_EXTENDED) || entry->memory != nullptr || !needs_backing_memory(space, entry))
					continue;
				offs_t lo = entry->start >> 16;
				offs_t hi = entry_byte_end(entry) >> 16;
				if (lo <= curend + 1 && hi + 1 >= curstart)
				{
					if (lo < curstart) { curstart = lo; changed = true; }
					if (hi > curend) { curend = hi; changed = true; }
				}
			}
		} while (changed);

		offs_t bytestart = curstart << 16;
		offs_t byteend = (curend << 16) | 0xffff;
		uint8_t *block = record_memory_block(space->cpunum, space->spacenum, bytestart, byteend, nullptr);
		address_map_entry *next = assign_block_pointers(space, bytestart, byteend, block);
		if (next == unassigned)
			memory_check_failed("memory block does not cover its entry");
		unassigned = next;
	}
}

/***************************************************************************
    INITIALISATION
***************************************************************************/

static void init_handler_table(handler_table *table, const address_space *space, int iswrite)
{
	std::memset(table->handlers, 0, sizeof(table->handlers));
	std::memset(table->subtable, 0, sizeof(table->subtable));
	table->subtable_alloc = 0;
	for (int i = 0; i < MAX_HANDLERS; i++)
	{
		table->handlers[i].handler = default_static_handler(space->dbits, iswrite, space->spacenum, i);
		table->handlers[i].mask = space->bytemask;
	}
	table->table = static_cast<uint8_t *>(checked_malloc(LEVEL1_SIZE, SOURCE_FILE, __LINE__));
	std::memset(table->table, STATIC_UNMAP, LEVEL1_SIZE);
}

// An empty window: every fetch goes through the refreshed readers.
static void clear_opcode_window()
{
	opcode_fetch_base = operand_fetch_base = nullptr;
	opcode_fetch_mask = 0;
	opcode_window_start = 1;
	opcode_window_end = 0;
	opcode_window_entry = STATIC_UNMAP;
}

void memory_free_tables(running_machine *machine)
{
	(void)machine;
	for (int cpunum = 0; cpunum < MEMORY_MAX_CPUS; cpunum++)
		for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
		{
			address_space *space = space_of(cpunum, spacenum);
			free(space->read.table);
			free(space->write.table);
			space->read.table = nullptr;
			space->write.table = nullptr;
		}
	// the accessors' copies and the opcode window point into freed memory
	std::memset(active_address_space, 0, sizeof(active_address_space));
	clear_opcode_window();
	forget_io_windows();
	cur_context = -1;
	opbasefunc = nullptr;
}

static void init_cpu_spaces(running_machine *machine, int cpunum)
{
	const cpu_config *cpu = &machine->config->cpu[cpunum];
	cpu_memory_state *cpustate = &cpudata[cpunum];
	int region = REGION_CPU1 + cpunum;
	uint8_t *regionbase = memory_region_base(region);
	uint32_t regionlength = memory_region_length(region);

	// the opcode window starts on the CPU's region (empty without one)
	cpustate->op_base = cpustate->op_arg_base = regionbase;
	cpustate->op_start = (regionlength != 0) ? 0 : 1;
	cpustate->op_end = (regionlength != 0) ? regionlength - 1 : 0;
	cpustate->op_entry = STATIC_UNMAP;
	cpustate->io_start = 1;
	cpustate->io_end = 0;
	cpustate->opbase = nullptr;
	cpustate->spacemask = 0;

	for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
	{
		address_space *space = &cpustate->space[spacenum];
		int abits = int(cputype_get_info_int(cpu->type, CPUINFO_INT_ADDRBUS_WIDTH + spacenum));
		int dbits = int(cputype_get_info_int(cpu->type, CPUINFO_INT_DATABUS_WIDTH + spacenum));
		int ashift = int8_t(cputype_get_info_int(cpu->type, CPUINFO_INT_ADDRBUS_SHIFT + spacenum));
		int bigendian = cputype_get_info_int(cpu->type, CPUINFO_INT_ENDIANNESS) != 0;

		space->cpunum = uint8_t(cpunum);
		space->spacenum = uint8_t(spacenum);
		space->ashift = int8_t(ashift);
		space->dbits = uint8_t(dbits);
		space->abits = (abits > 0) ? uint8_t(abits - ashift) : 0;
		space->addrmask = (abits > 0) ? (0xffffffffu >> (32 - abits)) : 0;
		space->bytemask = compute_bytemask(space->addrmask, ashift);
		space->unmap = 0;
		int width = (dbits == 8) ? 0 : (dbits == 16) ? 1 : (dbits == 32) ? 2 : 3;
		space->accessors = &memory_accessors[spacenum][width][bigendian];
		// a bus of the other byte order keeps its bytes flipped inside each bus word
		space->laneflip = ((bigendian != 0) != (std::endian::native == std::endian::big)) ? offs_t(dbits / 8 - 1) : 0;
		space->map = space->adjmap = nullptr;
		space->read.table = space->write.table = nullptr;

		if (space->abits == 0)
			continue;
		cpustate->spacemask |= 1 << spacenum;

		address_map_entry *buffer = static_cast<address_map_entry *>(restrack_malloc(2 * MAX_ADDRESS_MAP_SIZE * sizeof(address_map_entry), SOURCE_FILE, __LINE__));
		std::memset(buffer, 0, 2 * MAX_ADDRESS_MAP_SIZE * sizeof(address_map_entry));
		space->map = buffer;
		space->adjmap = buffer + MAX_ADDRESS_MAP_SIZE;
		address_map_build(space->map, machine->config, cpunum, spacenum);

		// program ROM that names no region comes from the CPU's own
		if (spacenum == ADDRESS_SPACE_PROGRAM && regionbase != nullptr)
			for (address_map_entry *entry = space->map; !(entry->flags & AM_FLAGS_END); entry++)
				if (!(entry->flags & AM_FLAGS_EXTENDED) && handler_code(entry->read) == STATIC_ROM && entry->region == 0
				    && to_bytes(entry->end, ashift, true) < regionlength)
				{
					entry->region = uint32_t(region);
					entry->region_offs = to_bytes(entry->start, ashift, false);
				}

		for (address_map_entry *entry = space->map; !(entry->flags & AM_FLAGS_END); entry++)
			if (!(entry->flags & AM_FLAGS_EXTENDED) && entry->region != 0)
			{
				uint8_t *base = memory_region_base(int(entry->region));
				entry->memory = (base != nullptr) ? base + entry->region_offs : nullptr;
			}

		std::memcpy(space->adjmap, space->map, MAX_ADDRESS_MAP_SIZE * sizeof(address_map_entry));
		for (address_map_entry *entry = space->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
			if (!(entry->flags & AM_FLAGS_EXTENDED))
				adjust_addresses(space, entry->flags & AM_FLAGS_MATCH_MASK, &entry->start, &entry->end, &entry->mask, &entry->mirror);

		// every region an entry names must exist, and plain ranges must fit in it
		for (const address_map_entry *entry = space->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
		{
			if ((entry->flags & AM_FLAGS_EXTENDED) || entry->region == 0)
				continue;
			if (memory_region_base(int(entry->region)) == nullptr)
				fatalerror("Error: CPU %d space %d memory map entry %X-%X references non-existant region %d", cpunum, spacenum, entry->start, entry->end, entry->region);
			if (entry->share == 0 && entry->base == nullptr
			    && uint64_t(entry->end) - entry->start + 1 + entry->region_offs > memory_region_length(int(entry->region)))
				fatalerror("Error: CPU %d space %d memory map entry %X-%X extends beyond region %d size (%X)", cpunum, spacenum, entry->start, entry->end, entry->region, memory_region_length(int(entry->region)));
		}

		init_handler_table(&space->read, space, 0);
		init_handler_table(&space->write, space, 1);
	}

	cpustate->op_mask = cpustate->space[ADDRESS_SPACE_PROGRAM].bytemask;
}

// Header entries, and the named banks the map's entries use.
static void process_headers_and_banks(address_space *space)
{
	for (address_map_entry *entry = space->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
	{
		if (entry->flags & AM_FLAGS_EXTENDED)
		{
			uint32_t flags = entry->start;
			if (flags & AMEF_SPECIFIES_SPACE)
			{
				int mapspace = int((flags & AMEF_SPACE_MASK) >> AMEF_SPACE_SHIFT);
				if (mapspace != space->spacenum)
					fatalerror("cpu #%d has address space %d handlers in place of address space %d handlers!", space->cpunum, mapspace, space->spacenum);
			}
			if (flags & AMEF_SPECIFIES_DBITS)
			{
				int mapbits = int(((flags & AMEF_DBITS_MASK) >> AMEF_DBITS_SHIFT) + 1) * 8;
				if (mapbits != space->dbits)
					fatalerror("cpu #%d uses wrong %d-bit handlers for address space %d (should be %d-bit)!", space->cpunum, mapbits, space->spacenum, space->dbits);
			}
			if (flags & AMEF_SPECIFIES_ABITS)
			{
				int abits = int((flags & AMEF_ABITS_MASK) >> AMEF_ABITS_SHIFT);
				space->addrmask = (abits > 0) ? (0xffffffffu >> (32 - abits)) : 0;
				space->bytemask = compute_bytemask(space->addrmask, space->ashift);
			}
			if (flags & AMEF_SPECIFIES_UNMAP)
				space->unmap = (flags & AMEF_UNMAP_ONES) ? ~uint64_t(0) : 0;
			continue;
		}

		uintptr_t read = handler_code(entry->read);
		uintptr_t write = handler_code(entry->write);
		int banknum = 0;
		if (read >= STATIC_BANK1 && read <= STATIC_BANK32)
			banknum = int(read);
		else if ((read == STATIC_INVALID || read > STATIC_BANKMAX) && write >= STATIC_BANK1 && write <= STATIC_BANK32)
			banknum = int(write);
		if (banknum == 0 || bankdata[banknum].used)
			continue;

		memory_bank *bank = &bankdata[banknum];
		register_bank_entry(banknum);
		bank->used = 1;
		bank->dynamic = 0;
		bank->cpunum = space->cpunum;
		bank->spacenum = space->spacenum;
		bank->base = entry->start;
		bank->end = entry->end;
		bank->curentry = BANK_NO_ENTRY;
		if (read == uintptr_t(banknum))
			bank->read = 1;
		if (write == uintptr_t(banknum))
			bank->write = 1;
	}

	for (int i = 0; i < MAX_HANDLERS; i++)
	{
		space->read.handlers[i].mask &= space->bytemask;
		space->write.handlers[i].mask &= space->bytemask;
	}
}

void memory_initialise(running_machine *machine)
{
	// clear everything a previous run left
	for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
		unmap_logging[spacenum] = 1;
	cur_context = -1;
	opbasefunc = nullptr;
	clear_opcode_window();
	io_window_start = 1;
	io_window_end = 0;
	std::memset(active_address_space, 0, sizeof(active_address_space));
	std::memset(shared_ptr, 0, sizeof(shared_ptr));
	std::memset(memory_bank_ptr, 0, sizeof(memory_bank_ptr));
	std::memset(memory_decrypted_bank_ptr, 0, sizeof(memory_decrypted_bank_ptr));
	std::memset(memory_blocks, 0, sizeof(memory_blocks));
	memory_block_count = 0;
	std::memset(cpudata, 0, sizeof(cpudata));

	int cpucount = 0;
	while (cpucount < MEMORY_MAX_CPUS && machine->config->cpu[cpucount].type != 0)
	{
		init_cpu_spaces(machine, cpucount);
		cpucount++;
	}

	add_exit_callback(machine, memory_free_tables);
	std::memset(bankdata, 0, sizeof(bankdata));

	for (int cpunum = 0; cpunum < cpucount; cpunum++)
		for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
			if (cpudata[cpunum].spacemask & (1 << spacenum))
				process_headers_and_banks(space_of(cpunum, spacenum));

	// install the map from its last entry back, so that earlier entries win
	for (int cpunum = 0; cpunum < cpucount; cpunum++)
		for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
		{
			if (!(cpudata[cpunum].spacemask & (1 << spacenum)))
				continue;
			address_space *space = space_of(cpunum, spacenum);
			const address_map_entry *last = space->map;
			while (!(last->flags & AM_FLAGS_END))
				last++;
			for (const address_map_entry *entry = last - 1; entry >= space->map; entry--)
			{
				if (entry->flags & AM_FLAGS_EXTENDED)
					continue;
				int ismatchmask = (entry->flags & AM_FLAGS_MATCH_MASK) ? 1 : 0;
				if (entry->read != nullptr)
					install_mem_handler(space, 0, space->dbits, ismatchmask, entry->start, entry->end, entry->mask, entry->mirror, entry->read, entry->read_name);
				if (entry->write != nullptr)
					install_mem_handler(space, 1, space->dbits, ismatchmask, entry->start, entry->end, entry->mask, entry->mirror, entry->write, entry->write_name);
			}
		}

	for (int cpunum = 0; cpunum < cpucount; cpunum++)
		for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
			if (cpudata[cpunum].spacemask & (1 << spacenum))
				allocate_space_memory(space_of(cpunum, spacenum));

	// the drivers' base and size pointers
	for (int cpunum = 0; cpunum < cpucount; cpunum++)
		for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
		{
			if (!(cpudata[cpunum].spacemask & (1 << spacenum)))
				continue;
			for (const address_map_entry *entry = space_of(cpunum, spacenum)->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
			{
				if (entry->flags & AM_FLAGS_EXTENDED)
					continue;
				if (entry->base != nullptr)
					*entry->base = entry->memory;
				if (entry->size != nullptr)
					*entry->size = entry_length(entry);
			}
		}

	// every bank starts on its range's memory, or on the entry a load selected
	for (int banknum = STATIC_BANK1; banknum <= STATIC_DYNAMIC_BANK_LAST; banknum++)
	{
		memory_bank *bank = &bankdata[banknum];
		if (!bank->used)
			continue;
		const address_space *space = space_of(bank->cpunum, bank->spacenum);
		for (const address_map_entry *entry = space->adjmap; !(entry->flags & AM_FLAGS_END); entry++)
			if (!(entry->flags & AM_FLAGS_EXTENDED) && entry->start == bank->base)
			{
				memory_bank_ptr[banknum] = static_cast<uint8_t *>(entry->memory);
				break;
			}
		if (!bank->dynamic && bank->curentry != BANK_NO_ENTRY)
			memory_bank_ptr[banknum] = static_cast<uint8_t *>(bank->entry[bank->curentry]);
	}

	state_save_register_postload(banks_restore_after_load);
	state_save_register_check(banks_check_before_load, nullptr);
}

/***************************************************************************
    BANKS
***************************************************************************/

static memory_bank *driver_bank(int banknum, const char *function)
{
	if (banknum < STATIC_BANK1 || banknum > MAX_EXPLICIT_BANKS || !bankdata[banknum].used)
		fatalerror("%s called with invalid bank %d", function, banknum);
	if (bankdata[banknum].dynamic)
		fatalerror("%s called with dynamic bank %d", function, banknum);
	return &bankdata[banknum];
}

static void configure_entries(void **entries, int startentry, int numentries, void *base, offs_t stride, const char *nullmessage)
{
	if (startentry < 0 || startentry + numentries > MAX_BANK_ENTRIES)
		fatalerror("memory_configure_bank called with out-of-range entries %d-%d", startentry, startentry + numentries - 1);
	if (base == nullptr)
		fatalerror("%s", nullmessage);
	for (int i = 0; i < numentries; i++)
		entries[startentry + i] = static_cast<uint8_t *>(base) + size_t(i) * stride;
}

void memory_configure_bank(int banknum, int startentry, int numentries, void *base, offs_t stride)
{
	memory_bank *bank = driver_bank(banknum, "memory_configure_bank");
	configure_entries(bank->entry, startentry, numentries, base, stride, "memory_configure_bank called NULL base");
}

void memory_configure_bank_decrypted(int banknum, int startentry, int numentries, void *base, offs_t stride)
{
	memory_bank *bank = driver_bank(banknum, "memory_configure_bank");
	configure_entries(bank->entryd, startentry, numentries, base, stride, "memory_configure_bank_decrypted called NULL base");
}

// The running CPU refetches from a bank that changed under its program counter.
static void refresh_opbase_for_bank(int banknum)
{
	// code running from handlers over the bank, or from the bank while it had no
	// memory, finds it again
	forget_io_windows();
	if (banknum == opcode_window_entry && cpu_getactivecpu() >= 0)
	{
		opcode_window_entry = 0xff;
		memory_set_opbase(offs_t(activecpu_get_physical_pc_byte()));
	}
}

void memory_set_bank(int banknum, int entrynum)
{
	memory_bank *bank = driver_bank(banknum, "memory_set_bank");
	if (entrynum < 0 || entrynum >= MAX_BANK_ENTRIES)
		fatalerror("memory_set_bank called with out-of-range entry %d", entrynum);
	if (bank->entry[entrynum] == nullptr)
		fatalerror("memory_set_bank called for bank %d with invalid bank entry %d", banknum, entrynum);

	memory_decrypted_bank_ptr[banknum] = static_cast<uint8_t *>(bank->entryd[entrynum]);
	bank->curentry = uint16_t(entrynum);
	memory_bank_ptr[banknum] = static_cast<uint8_t *>(bank->entry[entrynum]);
	refresh_opbase_for_bank(banknum);
}

void memory_set_bankptr(int banknum, void *base)
{
	driver_bank(banknum, "memory_set_bankptr");
	if (base == nullptr)
		fatalerror("memory_set_bankptr called NULL base");
	memory_bank_ptr[banknum] = static_cast<uint8_t *>(base);
	refresh_opbase_for_bank(banknum);
}

// A loaded bank selects nothing or one of its configured entries.
static const char *banks_check_before_load(void *)
{
	for (int banknum = STATIC_BANK1; banknum <= STATIC_DYNAMIC_BANK_LAST; banknum++)
	{
		const memory_bank *bank = &bankdata[banknum];
		if (!bank->used || bank->dynamic)
			continue;
		uint16_t entry = state_save_loaded(&bank->curentry);
		if (entry != BANK_NO_ENTRY && (entry >= MAX_BANK_ENTRIES || bank->entry[entry] == nullptr))
			return "a memory bank selects an entry that is not configured";
	}
	return nullptr;
}

static void banks_restore_after_load()
{
	for (int banknum = STATIC_BANK1; banknum <= STATIC_DYNAMIC_BANK_LAST; banknum++)
	{
		const memory_bank *bank = &bankdata[banknum];
		if (bank->used && !bank->dynamic && bank->curentry < MAX_BANK_ENTRIES)
			memory_bank_ptr[banknum] = static_cast<uint8_t *>(bank->entry[bank->curentry]);
	}
}

/***************************************************************************
    MEMORY CONTEXTS AND THE OPCODE BASE
***************************************************************************/

void memory_select_cpu_context(int cpunum)
{
	if (cpunum < 0 || cpunum >= MEMORY_MAX_CPUS)
		memory_check_failed("memory_select_cpu_context called for invalid cpu num");

	if (cur_context >= 0)
	{
		cpu_memory_state *old = &cpudata[cur_context];
		old->op_base = opcode_fetch_base;
		old->op_arg_base = operand_fetch_base;
		old->op_mask = opcode_fetch_mask;
		old->op_start = opcode_window_start;
		old->op_end = opcode_window_end;
		old->op_entry = opcode_window_entry;
		old->io_start = io_window_start;
		old->io_end = io_window_end;
	}

	cpu_memory_state *cpustate = &cpudata[cpunum];
	cur_context = cpunum;
	opcode_fetch_base = cpustate->op_base;
	operand_fetch_base = cpustate->op_arg_base;
	opcode_fetch_mask = cpustate->op_mask;
	opcode_window_start = cpustate->op_start;
	opcode_window_end = cpustate->op_end;
	opcode_window_entry = cpustate->op_entry;
	io_window_start = cpustate->io_start;
	io_window_end = cpustate->io_end;

	for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
	{
		// an absent space leaves the previous CPU's copy in place
		if (spacenum != ADDRESS_SPACE_PROGRAM && !(cpustate->spacemask & (1 << spacenum)))
			continue;
		const address_space *space = &cpustate->space[spacenum];
		cached_address_space *cache = &active_address_space[spacenum];
		cache->bytemask = space->bytemask;
		cache->readlookup = space->read.table;
		cache->writelookup = space->write.table;
		cache->readhandlers = const_cast<handler_entry *>(space->read.handlers);
		cache->writehandlers = const_cast<handler_entry *>(space->write.handlers);
		cache->accessors = space->accessors;
		cache->laneflip = space->laneflip;
	}
	opbasefunc = cpustate->opbase;
}

static void log_opcode_on_io()
{
	int cpunum;
	offs_t pc;
	access_origin(&cpunum, &pc);
	logerror("cpu #%d (PC=%08X): warning - op-code execute on mapped I/O\n", cpunum, pc);
}

// Every CPU leaves the handler-mapped window it executed in: its next fetch there
// selects again.
static void forget_io_windows()
{
	io_window_start = 1;
	io_window_end = 0;
	for (cpu_memory_state &cpustate : cpudata)
	{
		cpustate.io_start = 1;
		cpustate.io_end = 0;
	}
}

static inline bool in_io_window(offs_t address, offs_t bytes)
{
	return address >= io_window_start && address <= io_window_end && io_window_end - address >= bytes - 1;
}

// The run of table entries around the address that share its value: whole level-1
// blocks at a time, byte by byte inside subtables. Bits above the space keep the
// address's.
static void remember_io_window(const cached_address_space *sp, uint32_t entry, offs_t address)
{
	const uint8_t *table = sp->readlookup;
	const offs_t bytemask = sp->bytemask;
	const offs_t high = address & ~bytemask;
	offs_t low = address & bytemask, top = low;
	while (low > 0)
	{
		const offs_t prev = low - 1;
		if (table[prev >> LEVEL2_BITS] == entry)
			low = prev & ~LEVEL2_MASK;
		else if (memory_lookup(table, prev) == entry)
			low = prev;
		else
			break;
	}
	while (top < bytemask)
	{
		const offs_t next = top + 1;
		if (table[next >> LEVEL2_BITS] == entry)
			top = std::min(next | LEVEL2_MASK, bytemask);
		else if (memory_lookup(table, next) == entry)
			top = next;
		else
			break;
	}
	io_window_start = high | low;
	io_window_end = high | top;
}

void memory_set_opbase(offs_t byteaddress)
{
	opbase_selected = true;
	bool moved = false;
	if (opbasefunc != nullptr)
	{
		const offs_t asked = byteaddress;
		byteaddress = opbasefunc(byteaddress);
		if (byteaddress == ~offs_t(0))
			return;
		moved = byteaddress != asked;
	}

	// still inside the handler-mapped range selected last: nothing new to select or report
	if (io_window_start <= io_window_end) [[unlikely]]
	{
		if (opcode_window_entry != 0xff && in_io_window(byteaddress, 1))
		{
			opbase_selected = false;
			return;
		}
		io_window_start = 1;
		io_window_end = 0;
	}

	const cached_address_space *sp = &active_address_space[ADDRESS_SPACE_PROGRAM];
	if (sp->readlookup == nullptr)
	{
		opbase_selected = false;
		return;
	}
	const uint32_t tablevalue = memory_lookup(sp->readlookup, byteaddress & sp->bytemask);
	uint32_t entry = tablevalue;
	opcode_window_entry = uint8_t(entry);

	if (entry < STATIC_BANK1 || entry > STATIC_BANKMAX) [[unlikely]]
	{
		// a handler over part of a bank still executes from the bank; only a bank
		// installed for reads has a read record that describes its memory
		uint32_t banknum;
		for (banknum = STATIC_BANK1; banknum < STATIC_COUNT; banknum++)
		{
			const memory_bank *bank = &bankdata[banknum];
			if (bank->used && bank->read && bank->cpunum == cur_context && bank->spacenum == ADDRESS_SPACE_PROGRAM
			    && bank->base < byteaddress && bank->end > byteaddress)
				break;
		}
		if (banknum == STATIC_COUNT)
			entry = STATIC_COUNT;
		else
			entry = banknum;
	}

	uint8_t *plain = (entry < STATIC_COUNT) ? memory_bank_ptr[entry] : nullptr;
	if (plain != nullptr) [[likely]]
	{
		const handler_entry *h = &sp->readhandlers[entry];

		// the copy of the range that holds the address: the bits above the ones that
		// vary inside the range pick the copy (mirror bits, and bits above the space),
		// the mask the same bytes in each
		offs_t start = h->range_start, end = h->end;
		if (byteaddress < start || byteaddress > end)
		{
			const offs_t span = start ^ end;
			const offs_t inside = (span == 0) ? 0 : ~offs_t(0) >> std::countl_zero(span);
			const offs_t copy = (byteaddress ^ start) & ~inside;
			start ^= copy;
			end ^= copy;
		}
		// an address in an earlier range of the value than the one the record
		// describes has no window: it is read through the accessors below
		if (byteaddress >= start && byteaddress <= end) [[likely]]
		{
			uint8_t *decrypted = memory_decrypted_bank_ptr[entry] != nullptr ? memory_decrypted_bank_ptr[entry] : plain;
			opcode_fetch_mask = h->mask;
			operand_fetch_base = plain - h->start;
			opcode_fetch_base = decrypted - h->start;
			opcode_window_start = start;
			opcode_window_end = end;
			return;
		}
	}
	else
		log_opcode_on_io();

	// handlers, or a bank with no memory behind it: the core keeps its window and
	// reads this range through the accessors until it leaves it
	opbase_selected = false;
	if (!moved)
		remember_io_window(sp, tablevalue, byteaddress);
}

opbase_handler memory_set_opbase_handler(int cpunum, opbase_handler function)
{
	if (cpunum < 0 || cpunum >= MEMORY_MAX_CPUS)
		memory_check_failed("memory_set_opbase_handler called for invalid cpu num");
	opbase_handler old = cpudata[cpunum].opbase;
	cpudata[cpunum].opbase = function;
	if (cpunum == cur_context)
		opbasefunc = function;
	return old;
}

void *memory_get_opcode_ptr(int cpunum, offs_t byteaddress, int arg)
{
	const address_space *space = memory_get_address_space(cpunum, ADDRESS_SPACE_PROGRAM);
	if (space == nullptr)
		return nullptr;

	if (cpudata[cpunum].opbase != nullptr)
	{
		uint8_t *saved_op_base = opcode_fetch_base, *saved_arg_base = operand_fetch_base;
		offs_t saved_mask = opcode_fetch_mask, saved_start = opcode_window_start, saved_end = opcode_window_end;
		uint8_t saved_entry = opcode_window_entry;

		offs_t newaddress = cpudata[cpunum].opbase(byteaddress);
		void *result = nullptr;
		if (newaddress == ~offs_t(0))
			result = (arg ? operand_fetch_base : opcode_fetch_base) + byteaddress;
		else
			byteaddress = newaddress;

		opcode_fetch_base = saved_op_base;
		operand_fetch_base = saved_arg_base;
		opcode_fetch_mask = saved_mask;
		opcode_window_start = saved_start;
		opcode_window_end = saved_end;
		opcode_window_entry = saved_entry;
		if (result != nullptr)
			return result;
	}

	byteaddress &= space->bytemask;
	uint32_t entry = memory_lookup(space->read.table, byteaddress);
	if (entry > STATIC_BANKMAX)
		return nullptr;
	const handler_entry *h = &space->read.handlers[entry];
	offs_t offset = (byteaddress - h->start) & h->mask;
	uint8_t *base = (!arg && memory_decrypted_bank_ptr[entry] != nullptr) ? memory_decrypted_bank_ptr[entry] : memory_bank_ptr[entry];
	return base != nullptr ? base + offset : nullptr;
}

static void *direct_pointer(int cpunum, int spacenum, offs_t byteaddress, int iswrite)
{
	const address_space *space = memory_get_address_space(cpunum, spacenum);
	if (space == nullptr)
		return nullptr;
	const handler_table *table = iswrite ? &space->write : &space->read;
	byteaddress &= space->bytemask;
	uint32_t entry = memory_lookup(table->table, byteaddress);
	if (entry > STATIC_BANKMAX || memory_bank_ptr[entry] == nullptr)
		return nullptr;
	const handler_entry *h = &table->handlers[entry];
	return memory_bank_ptr[entry] + ((byteaddress - h->start) & h->mask);
}

void *memory_get_read_ptr(int cpunum, int spacenum, offs_t byteaddress)
{
	return direct_pointer(cpunum, spacenum, byteaddress, 0);
}

void *memory_get_write_ptr(int cpunum, int spacenum, offs_t byteaddress)
{
	return direct_pointer(cpunum, spacenum, byteaddress, 1);
}

void memory_set_decrypted_region(int cpunum, offs_t startaddr, offs_t endaddr, void *base)
{
	bool found = false;
	for (int banknum = 0; banknum < STATIC_COUNT; banknum++)
	{
		const memory_bank *bank = &bankdata[banknum];
		if (!bank->used || bank->cpunum != cpunum || bank->spacenum != ADDRESS_SPACE_PROGRAM || !bank->read)
			continue;
		if (startaddr <= bank->base && endaddr >= bank->end)
		{
			memory_decrypted_bank_ptr[banknum] = static_cast<uint8_t *>(base) + (bank->base - startaddr);
			found = true;
			if (cpu_getactivecpu() >= 0 && cpunum == cur_context && opcode_window_entry == banknum)
			{
				opcode_window_entry = 0xff;
				memory_set_opbase(offs_t(activecpu_get_physical_pc_byte()));
			}
		}
		else if (endaddr > bank->base && startaddr < bank->end)
			fatalerror("memory_set_decrypted_region found straddled region %08X-%08X for CPU %d", startaddr, endaddr, cpunum);
	}
	if (!found)
		fatalerror("memory_set_decrypted_region unable to find matching region %08X-%08X for CPU %d", startaddr, endaddr, cpunum);
}

// One instruction-stream byte outside the window: from the window selected for it,
// or through the accessors where handlers serve it (as stored: the accessors flip the
// byte lanes of a bus of the other order back).
static MEMORY_INLINE uint8_t read_refreshed_byte(offs_t address, bool operand)
{
	if (!in_io_window(address, 1))
	{
		activecpu_set_opbase(address);
		// an opbase handler may have selected a window that does not hold the address
		if (opbase_selected && memory_in_opcode_window(address, 1))
			return (operand ? operand_fetch_base : opcode_fetch_base)[address & opcode_fetch_mask];
	}
	const cached_address_space *sp = &active_address_space[ADDRESS_SPACE_PROGRAM];
	if (sp->accessors == nullptr)
		return 0;
	return sp->accessors->read_byte(address ^ sp->laneflip);
}

// k instruction-stream bytes outside the window: in one piece when the window selected
// for the address holds them all, otherwise byte by byte from wherever each lies.
template<typename T>
static MEMORY_INLINE T read_refreshed(offs_t address, bool operand)
{
	if constexpr (sizeof(T) == 1)
		return read_refreshed_byte(address, operand);
	else
	{
		if (!in_io_window(address, sizeof(T)))
		{
			activecpu_set_opbase(address);
			if (opbase_selected && memory_in_opcode_window(address, sizeof(T)))
				return memory_opcode_window_read<T>(operand ? operand_fetch_base : opcode_fetch_base, address);
		}
		uint8_t bytes[sizeof(T)];
		for (size_t i = 0; i < sizeof(T); i++)
		{
			const offs_t byteaddress = address + offs_t(i);
			bytes[i] = memory_in_opcode_window(byteaddress, 1)
					? (operand ? operand_fetch_base : opcode_fetch_base)[byteaddress & opcode_fetch_mask]
					: read_refreshed_byte(byteaddress, operand);
		}
		T value;
		std::memcpy(&value, bytes, sizeof(T));
		return value;
	}
}

uint8_t opcode_read8_refreshed(offs_t address) { return read_refreshed<uint8_t>(address, false); }
uint16_t opcode_read16_refreshed(offs_t address) { return read_refreshed<uint16_t>(address, false); }
uint32_t opcode_read32_refreshed(offs_t address) { return read_refreshed<uint32_t>(address, false); }
uint64_t opcode_read64_refreshed(offs_t address) { return read_refreshed<uint64_t>(address, false); }
uint8_t operand_read8_refreshed(offs_t address) { return read_refreshed<uint8_t>(address, true); }
uint16_t operand_read16_refreshed(offs_t address) { return read_refreshed<uint16_t>(address, true); }
uint32_t operand_read32_refreshed(offs_t address) { return read_refreshed<uint32_t>(address, true); }
uint64_t operand_read64_refreshed(offs_t address) { return read_refreshed<uint64_t>(address, true); }

/***************************************************************************
    ACCESSOR TABLE
***************************************************************************/

#define ACCESSOR_ROW_8(_sp) \
	{ _sp##_read_byte_8, nullptr, nullptr, nullptr, _sp##_write_byte_8, nullptr, nullptr, nullptr }
#define ACCESSOR_ROW_16(_sp, _ord) \
	{ _sp##_read_byte_16##_ord, _sp##_read_word_16##_ord, nullptr, nullptr, \
	  _sp##_write_byte_16##_ord, _sp##_write_word_16##_ord, nullptr, nullptr }
#define ACCESSOR_ROW_32(_sp, _ord) \
	{ _sp##_read_byte_32##_ord, _sp##_read_word_32##_ord, _sp##_read_dword_32##_ord, nullptr, \
	  _sp##_write_byte_32##_ord, _sp##_write_word_32##_ord, _sp##_write_dword_32##_ord, nullptr }
#define ACCESSOR_ROW_64(_sp, _ord) \
	{ _sp##_read_byte_64##_ord, _sp##_read_word_64##_ord, _sp##_read_dword_64##_ord, _sp##_read_qword_64##_ord, \
	  _sp##_write_byte_64##_ord, _sp##_write_word_64##_ord, _sp##_write_dword_64##_ord, _sp##_write_qword_64##_ord }
#define ACCESSOR_SPACE(_sp) \
	{ \
		{ ACCESSOR_ROW_8(_sp), ACCESSOR_ROW_8(_sp) }, \
		{ ACCESSOR_ROW_16(_sp, le), ACCESSOR_ROW_16(_sp, be) }, \
		{ ACCESSOR_ROW_32(_sp, le), ACCESSOR_ROW_32(_sp, be) }, \
		{ ACCESSOR_ROW_64(_sp, le), ACCESSOR_ROW_64(_sp, be) } \
	}

const data_accessors memory_accessors[ADDRESS_SPACES][4][2] =
{
	ACCESSOR_SPACE(program),
	ACCESSOR_SPACE(data),
	ACCESSOR_SPACE(io)
};
