// Validity checks: the static driver data (game records, ROM lists, CPUs and address
// maps, screens, graphics layouts, input ports, sound routes) and the host's byte order,
// type sizes, arithmetic helpers and atomic operations.
#include "validity.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <zlib.h>

#include "cpuintrf.h"
#include "drawgfx.h"
#include "driver.h"
#include "eminline.h"
#include "hash.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "memory.h"
#include "restrack.h"
#include "romload.h"
#include "sndintrf.h"
#include "unicode.h"

static const char SOURCE_FILE[] = "src/emu/validity";

namespace {

/***************************************************************************
    LOOKUP TABLES
***************************************************************************/

constexpr int DRIVER_BUCKETS = 389;
constexpr int STRING_BUCKETS = 97;

struct lookup_entry
{
	uintptr_t key;
	int32_t next;
};

// Entries indexed by driver (or default-string) number, chained per bucket.
struct lookup_table
{
	int buckets;
	int32_t *head;
	lookup_entry *entry;
};

void table_init(lookup_table *table, int buckets, int count)
{
	table->buckets = buckets;
	table->head = static_cast<int32_t *>(restrack_malloc(buckets * sizeof(int32_t), SOURCE_FILE, __LINE__));
	table->entry = static_cast<lookup_entry *>(restrack_malloc((count + 1) * sizeof(lookup_entry), SOURCE_FILE, __LINE__));
	for (int bucket = 0; bucket < buckets; bucket++)
		table->head[bucket] = -1;
}

void table_add(lookup_table *table, int index, uintptr_t key)
{
	int bucket = int(key % uintptr_t(table->buckets));
	table->entry[index].key = key;
	table->entry[index].next = table->head[bucket];
	table->head[bucket] = index;
}

int32_t table_first(const lookup_table *table, uintptr_t key)
{
	return table->head[key % uintptr_t(table->buckets)];
}

uint32_t text_crc(const char *text)
{
	return (text != nullptr) ? uint32_t(crc32(0, reinterpret_cast<const Bytef *>(text), uInt(strlen(text)))) : 0;
}

// The state of one call.
struct validity_state
{
	int driver_count;
	lookup_table source_table, name_table, description_table, roms_table;
	lookup_table defstr_table;
	lookup_table tokens_table;
	int tokens_count;
};

validity_state *state;

// Once per process: the host's checks, and the source files already verified.
int host_result = -1;
std::string verified_sources = "\n";

/***************************************************************************
    HOST CHECKS
***************************************************************************/

int validate_host()
{
	int error = 0;

	// this build is made for little-endian hosts
	uint16_t word = 0;
	reinterpret_cast<uint8_t *>(&word)[0] = 0xff;
	if (word != 0x00ff)
	{
		print_error("Built for a little-endian host, but running on a big-endian machine\n");
		error = 1;
	}

	// the type sizes the code relies on
	if (sizeof(int8_t) != 1 || sizeof(int16_t) != 2 || sizeof(int32_t) != 4 || sizeof(int64_t) != 8
		|| sizeof(void *) != sizeof(uintptr_t) || sizeof(void *) * 8 != __SIZEOF_POINTER__ * 8)
	{
		print_error("Type sizes differ from those this build assumes\n");
		error = 1;
	}
	return error;
}

uint64_t random_u64()
{
	return uint64_t(unsigned(rand())) ^ uint64_t(int64_t(int32_t(uint32_t(unsigned(rand())) << 15)))
		^ (uint64_t(unsigned(rand())) << 30) ^ (uint64_t(unsigned(rand())) << 45);
}

uint32_t random_u32()
{
	return uint32_t(unsigned(rand())) ^ (uint32_t(unsigned(rand())) << 15);
}

#define HI(x) uint32_t(uint64_t(x) >> 32)
#define LO(x) uint32_t(uint64_t(x))

int validate_arithmetic()
{
	int error = 0;
	int64_t a64 = int64_t(random_u64());
	int64_t b64 = int64_t(random_u64());
	uint32_t a32u = random_u32();
	uint32_t b32u = random_u32();
	int32_t a32 = int32_t(random_u32());
	int32_t b32 = int32_t(random_u32());

	if (a64 == 0) a64 = 1;
	if (b64 == 0) b64 = 1;
	if (a32u == 0) a32u = 1;
	if (b32u == 0) b32u = 1;
	if (a32 == 0) a32 = 1;
	if (b32 == 0) b32 = 1;
	// positive operands; the most negative values stay in range once made positive
	if (b64 < 0) b64 = (b64 == INT64_MIN) ? INT64_MAX : -b64;
	if (a32 < 0) a32 = (a32 == INT32_MIN) ? INT32_MAX : -a32;
	if (b32 < 0) b32 = (b32 == INT32_MIN) ? INT32_MAX : -b32;

	int64_t r64 = mul_32x32(a32, b32);
	int64_t e64 = int64_t(a32) * int64_t(b32);
	if (r64 != e64) { print_error("Error testing mul_32x32 (%08X x %08X) = %08X%08X (expected %08X%08X)\n", a32, b32, HI(r64), LO(r64), HI(e64), LO(e64)); error = 1; }
	uint64_t ru64 = mulu_32x32(a32u, b32u);
	uint64_t eu64 = uint64_t(a32u) * uint64_t(b32u);
	if (ru64 != eu64) { print_error("Error testing mulu_32x32 (%08X x %08X) = %08X%08X (expected %08X%08X)\n", a32u, b32u, HI(ru64), LO(ru64), HI(eu64), LO(eu64)); error = 1; }

	int32_t r32 = mul_32x32_hi(a32, b32);
	int32_t e32 = int32_t(HI(e64));
	if (r32 != e32) { print_error("Error testing mul_32x32_hi (%08X x %08X) = %08X (expected %08X)\n", a32, b32, r32, e32); error = 1; }
	uint32_t ru32 = mulu_32x32_hi(a32u, b32u);
	uint32_t eu32 = HI(eu64);
	if (ru32 != eu32) { print_error("Error testing mulu_32x32_hi (%08X x %08X) = %08X (expected %08X)\n", a32u, b32u, ru32, eu32); error = 1; }

	r32 = mul_32x32_shift(a32, b32, 7);
	e32 = int32_t(LO(e64 >> 7));
	if (r32 != e32) { print_error("Error testing mul_32x32_shift (%08X x %08X) >> 7 = %08X (expected %08X)\n", a32, b32, r32, e32); error = 1; }
	ru32 = mulu_32x32_shift(a32u, b32u, 7);
	eu32 = LO(eu64 >> 7);
	if (ru32 != eu32) { print_error("Error testing mulu_32x32_shift (%08X x %08X) >> 7 = %08X (expected %08X)\n", a32u, b32u, ru32, eu32); error = 1; }

	// halve the dividends until the quotients fit 32 bits
	while (a64 > int64_t(b32) * 0x7fffffffLL || a64 < -int64_t(b32) * 0x7fffffffLL)
		a64 /= 2;
	uint64_t au64 = uint64_t(a64 < 0 ? -a64 : a64) | 1;
	au64 = uint64_t(random_u64());
	while (au64 > uint64_t(b32u) * 0xffffffffULL)
		au64 /= 2;

	r32 = div_64x32(a64, b32);
	e32 = int32_t(a64 / b32);
	if (r32 != e32) { print_error("Error testing div_64x32 (%08X%08X / %08X) = %08X (expected %08X)\n", HI(a64), LO(a64), b32, r32, e32); error = 1; }
	ru32 = divu_64x32(au64, b32u);
	eu32 = uint32_t(au64 / b32u);
	if (ru32 != eu32) { print_error("Error testing divu_64x32 (%08X%08X / %08X) = %08X (expected %08X)\n", HI(au64), LO(au64), b32u, ru32, eu32); error = 1; }

	int32_t rem, erem = int32_t(a64 % b32);
	r32 = div_64x32_rem(a64, b32, &rem);
	if (r32 != e32 || rem != erem) { print_error("Error testing div_64x32_rem (%08X%08X / %08X) = %08X,%08X (expected %08X,%08X)\n", HI(a64), LO(a64), b32, r32, rem, e32, erem); error = 1; }
	uint32_t remu, eremu = uint32_t(au64 % b32u);
	ru32 = divu_64x32_rem(au64, b32u, &remu);
	if (ru32 != eu32 || remu != eremu) { print_error("Error testing divu_64x32_rem (%08X%08X / %08X) = %08X,%08X (expected %08X,%08X)\n", HI(au64), LO(au64), b32u, ru32, remu, eu32, eremu); error = 1; }

	r32 = mod_64x32(a64, b32);
	if (r32 != erem) { print_error("Error testing mod_64x32 (%08X%08X / %08X) = %08X (expected %08X)\n", HI(a64), LO(a64), b32, r32, erem); error = 1; }
	ru32 = modu_64x32(au64, b32u);
	if (ru32 != eremu) { print_error("Error testing modu_64x32 (%08X%08X / %08X) = %08X (expected %08X)\n", HI(au64), LO(au64), b32u, ru32, eremu); error = 1; }

	// the shifted divisions, with the dividends shifted left by 3 kept in range
	int32_t sa32 = a32;
	while (int64_t(sa32) * 8 > int64_t(b32) * 0x7fffffffLL)
		sa32 /= 2;
	r32 = div_32x32_shift(sa32, b32, 3);
	e32 = int32_t((int64_t(sa32) << 3) / b32);
	if (r32 != e32) { print_error("Error testing div_32x32_shift (%08X << 3) / %08X = %08X (expected %08X)\n", sa32, b32, r32, e32); error = 1; }
	uint32_t sau32 = a32u;
	while (uint64_t(sau32) * 8 > uint64_t(b32u) * 0xffffffffULL)
		sau32 /= 2;
	ru32 = divu_32x32_shift(sau32, b32u, 3);
	eu32 = uint32_t((uint64_t(sau32) << 3) / b32u);
	if (ru32 != eu32) { print_error("Error testing divu_32x32_shift (%08X << 3) / %08X = %08X (expected %08X)\n", sau32, b32u, ru32, eu32); error = 1; }

	if (std::fabs(recip_approx(100.0f) - 0.01f) > 0.0001f) { print_error("Error testing recip_approx\n"); error = 1; }

	uint32_t bits = (a32u & 0xffff) | 0x400000;
	if (count_leading_zeros(bits) != 9) { print_error("Error testing count_leading_zeros\n"); error = 1; }
	if (count_leading_ones((bits | 0xffff0000) & ~0x400000u) != 9) { print_error("Error testing count_leading_ones\n"); error = 1; }

	volatile int32_t word = a32;
	if (compare_exchange32(&word, a32, 1000) != a32 || word != 1000) { print_error("Error testing compare_exchange32\n"); error = 1; }
	if (atomic_exchange32(&word, a32) != 1000) { print_error("Error testing atomic_exchange32\n"); error = 1; }
	if (atomic_add32(&word, 45) != int32_t(uint32_t(a32) + 45)) { print_error("Error testing atomic_add32\n"); error = 1; }
	if (atomic_increment32(&word) != int32_t(uint32_t(a32) + 46)) { print_error("Error testing atomic_increment32\n"); error = 1; }
	if (atomic_decrement32(&word) != int32_t(uint32_t(a32) + 45)) { print_error("Error testing atomic_decrement32\n"); error = 1; }
	return error;
}

/***************************************************************************
    HELPERS
***************************************************************************/

const game_driver *driver_at(int drivnum) { return drivers[drivnum]; }

// The default-string number of a text equal to one, or 0.
int default_string_match(const char *text)
{
	uint32_t crc = text_crc(text);
	for (int32_t index = table_first(&state->defstr_table, crc); index >= 0; index = state->defstr_table.entry[index].next)
		if (state->defstr_table.entry[index].key == crc && strcmp(input_port_default_name(uintptr_t(index)), text) == 0)
			return index;
	return 0;
}

// The default-string number of a name that is that default string itself, or 0.
int default_string_number(const char *text)
{
	int number = (text != nullptr) ? default_string_match(text) : 0;
	return (number != 0 && input_port_default_name(uintptr_t(number)) == text) ? number : 0;
}

const char *const space_names[ADDRESS_SPACES] = { "program", "data", "I/O" };

} // namespace

/***************************************************************************
    DRIVER CHECK
***************************************************************************/

int validity_check_driver(int drivnum, const machine_config *config)
{
	const game_driver *driver = driver_at(drivnum);
	int error = 0;

	const game_driver *parent = driver_get_parent(driver);
	bool has_parent_field = driver->parent != nullptr && strcmp(driver->parent, "0") != 0;
	if (state->driver_count > 100 && parent == nullptr && has_parent_field)
	{
		print_error("%s: %s is a non-existant clone\n", driver->source_file, driver->parent);
		error = 1;
	}
	if (parent == driver)
	{
		print_error("%s: %s is set as a clone of itself\n", driver->source_file, driver->name);
		error = 1;
	}
	else if (parent != nullptr)
	{
		const game_driver *grandparent = driver_get_parent(parent);
		if (grandparent != nullptr && (grandparent->flags & DRIVER_IS_BIOS) == 0)
		{
			print_error("%s: %s is a clone of a clone\n", driver->source_file, driver->name);
			error = 1;
		}
	}

	if (strlen(driver->name) > 8)
	{
		print_error("%s: %s driver name must be 8 characters or less\n", driver->source_file, driver->name);
		error = 1;
	}

	if (driver->year != nullptr)
		for (const char *c = driver->year; *c != 0; c++)
			if (!((*c >= '0' && *c <= '9') || *c == '?' || *c == '+'))
			{
				print_error("%s: %s has an invalid year '%s'\n", driver->source_file, driver->name, driver->year);
				error = 1;
				break;
			}

	if ((driver->flags & DRIVER_IS_BIOS) == 0 && config->sound[0].type == 0 && (driver->flags & DRIVER_NO_SOUND) == 0
		&& strcmp(driver->name, "minivadr") != 0)
	{
		print_error("%s: %s missing GAME_NO_SOUND flag\n", driver->source_file, driver->name);
		error = 1;
	}

	// duplicates, through the CRC-keyed tables
	uint32_t crc = text_crc(driver->name);
	for (int32_t other = table_first(&state->name_table, crc); other >= 0; other = state->name_table.entry[other].next)
		if (other != drivnum && state->name_table.entry[other].key == crc && strcmp(driver_at(other)->name, driver->name) == 0)
		{
			print_error("%s: %s is a duplicate name (%s, %s)\n", driver->source_file, driver->name, driver_at(other)->source_file, driver_at(other)->name);
			error = 1;
			break;
		}

	crc = text_crc(driver->description);
	for (int32_t other = table_first(&state->description_table, crc); other >= 0; other = state->description_table.entry[other].next)
		if (other != drivnum && state->description_table.entry[other].key == crc && driver->description != nullptr
			&& driver_at(other)->description != nullptr && strcmp(driver_at(other)->description, driver->description) == 0)
		{
			print_error("%s: %s is a duplicate description (%s, %s)\n", driver->source_file, driver->name, driver_at(other)->source_file, driver_at(other)->name);
			error = 1;
			break;
		}

	if (driver->rom != nullptr && !ROMENTRY_ISEND(driver->rom) && (driver->flags & DRIVER_IS_BIOS) == 0)
	{
		uintptr_t key = reinterpret_cast<uintptr_t>(driver->rom);
		for (int32_t other = table_first(&state->roms_table, key); other >= 0; other = state->roms_table.entry[other].next)
			if (other != drivnum && state->roms_table.entry[other].key == key)
			{
				print_error("%s: %s uses the same ROM set as (%s, %s)\n", driver->source_file, driver->name, driver_at(other)->source_file, driver_at(other)->name);
				error = 1;
				break;
			}
	}
	return error;
}

/***************************************************************************
    ROM CHECK
***************************************************************************/

int validity_check_roms(int drivnum, const machine_config *config, uint32_t *region_length)
{
	(void)config;
	const game_driver *driver = driver_at(drivnum);
	int error = 0;

	memset(region_length, 0, VALIDITY_REGION_TYPES * sizeof(region_length[0]));
	if (driver->rom == nullptr || ROMENTRY_ISEND(driver->rom))
		return 0;

	bool seen[VALIDITY_REGION_TYPES] = {};
	const char *last_name = "???";
	int items_since_region = 1;
	int current_region = -1;
	uint32_t last_bios = 0;

	for (const rom_entry *romp = driver->rom; !ROMENTRY_ISEND(romp); romp++)
	{
		if (ROMENTRY_ISREGION(romp))
		{
			if (items_since_region == 0)
				print_warning("%s: %s has empty ROM region (warning)\n", driver->source_file, driver->name);
			items_since_region = (ROMREGION_ISERASE(romp) || (ROMREGION_GETFLAGS(romp) & ROMREGION_DISPOSE)) ? 1 : 0;
			current_region = -1;

			uint32_t type = ROMREGION_GETTYPE(romp);
			if (type < REGION_CPU1 || type > REGION_PLDS)
			{
				print_error("%s: %s has invalid ROM_REGION type %x\n", driver->source_file, driver->name, type);
				error = 1;
			}
			else if (seen[type])
			{
				print_error("%s: %s has duplicate ROM_REGION type %x\n", driver->source_file, driver->name, type);
				error = 1;
			}
			else
			{
				seen[type] = true;
				region_length[type] = ROMREGION_GETLENGTH(romp);
				current_region = int(type);
			}
			continue;
		}

		if (ROMENTRY_ISSYSTEM_BIOS(romp))
		{
			uint32_t number = ROM_GETBIOSNUMBER(romp);
			if (number != last_bios + 1)
			{
				print_error("%s: %s has non-sequential bios %s\n", driver->source_file, driver->name, ROM_GETBIOSNAME(romp));
				error = 1;
			}
			last_bios = number;
		}
		else if (ROMENTRY_ISFILE(romp))
		{
			items_since_region++;
			last_name = ROM_GETNAME(romp);
			for (const char *c = last_name; *c != 0; c++)
				if (*c >= 'A' && *c <= 'Z')
				{
					print_error("%s: %s has upper case ROM name %s\n", driver->source_file, driver->name, last_name);
					error = 1;
					break;
				}
			// the file's BIOS must be defined above it
			uint32_t bios = ROM_GETBIOSFLAGS(romp);
			if (bios > last_bios)
			{
				print_error("%s: %s has bios rom name %s without preceding matching system bios definition\n", driver->source_file, driver->name, last_name);
				error = 1;
			}
			if (!hash_is_valid(ROM_GETHASHDATA(romp)))
			{
				print_error("%s: rom '%s' has an invalid hash string '%s'\n", driver->name, last_name, ROM_GETHASHDATA(romp));
				error = 1;
			}
		}

		if (current_region >= 0)
		{
			items_since_region++;
			if (uint64_t(ROM_GETOFFSET(romp)) + ROM_GETLENGTH(romp) > region_length[current_region])
			{
				print_error("%s: %s has ROM %s extending past the defined memory region\n", driver->source_file, driver->name, last_name);
				error = 1;
			}
		}
	}

	if (items_since_region == 0)
		print_warning("%s: %s has empty ROM region (warning)\n", driver->source_file, driver->name);
	return error;
}

/***************************************************************************
    CPU CHECK
***************************************************************************/

namespace {

// The map buffer of the CPU check; it is kept zeroed between uses.
address_map_entry *map_buffer;
constexpr int MAP_BUFFER_ENTRIES = 1024;

int check_address_map(const game_driver *driver, const machine_config *config, int cpunum, int spacenum, const uint32_t *region_length)
{
	int error = 0;
	int cputype = int(config->cpu[cpunum].type);
	const char *spacename = space_names[spacenum];
	int databus_width = int(cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + spacenum));
	int alignunit = (databus_width > 0) ? databus_width / 8 : 1;
	int shift = int(int8_t(uint8_t(cputype_get_info_int(cputype, CPUINFO_INT_ADDRBUS_SHIFT + spacenum))));

	address_map_entry *end = address_map_build(map_buffer, config, cpunum, spacenum);

	if ((map_buffer[0].flags & AM_FLAGS_END) == 0 && (map_buffer[0].flags & AM_FLAGS_EXTENDED) == 0)
	{
		print_error("%s: %s wrong MEMORY_READ_START for %s space\n", driver->source_file, driver->name, spacename);
		error = 1;
	}

	for (address_map_entry *map = map_buffer; map < end && (map->flags & AM_FLAGS_END) == 0; map++)
	{
		if (map->flags & AM_FLAGS_EXTENDED)
		{
			uint32_t flags = map->start;
			if ((flags & AMEF_SPECIFIES_SPACE) && int((flags & AMEF_SPACE_MASK) >> AMEF_SPACE_SHIFT) != spacenum)
			{
				print_error("%s: %s CPU #%d space %d has address space %d handlers!\n", driver->source_file, driver->name, cpunum, spacenum, int((flags & AMEF_SPACE_MASK) >> AMEF_SPACE_SHIFT));
				error = 1;
			}
			if ((flags & AMEF_SPECIFIES_DBITS) && int(((flags & AMEF_DBITS_MASK) >> AMEF_DBITS_SHIFT) + 1) * 8 != databus_width)
			{
				print_error("%s: %s cpu #%d uses wrong memory handlers for %s space! (width = %d, memory = %08x)\n", driver->source_file, driver->name, cpunum, spacename, databus_width, flags);
				error = 1;
			}
			continue;
		}

		if (map->flags & AM_FLAGS_MATCH_MASK)
		{
			if (map->start & ~map->end)
			{
				print_error("%s: %s CPU %d space %d memory map entry match %X contains bits not in mask %X for region %d\n", driver->source_file, driver->name, cpunum, spacenum, map->start, map->end, int(map->region));
				error = 1;
			}
			continue;
		}

		// byte addresses
		uint64_t start = map->start, last = map->end;
		if (shift < 0)
		{
			start <<= -shift;
			last = (last << -shift) | ((uint64_t(1) << -shift) - 1);
		}
		else if (shift > 0)
		{
			start >>= shift;
			last >>= shift;
		}
		start &= 0xffffffffu;
		last &= 0xffffffffu;

		if (last < start)
		{
			print_error("%s: %s wrong %s memory read handler start = %08x > end = %08x\n", driver->source_file, driver->name, spacename, uint32_t(start), uint32_t(last));
			error = 1;
		}
		else if ((start & (alignunit - 1)) != 0 || (last & (alignunit - 1)) != uint64_t(alignunit - 1))
		{
			print_error("%s: %s wrong %s memory read handler start = %08x, end = %08x ALIGN = %d\n", driver->source_file, driver->name, spacename, uint32_t(start), uint32_t(last), alignunit);
			error = 1;
		}

		uint32_t region = map->region;
		uint64_t offset = map->region_offs;
		if (reinterpret_cast<uintptr_t>(map->read) == uintptr_t(STATIC_ROM) && region == 0)
		{
			region = REGION_CPU1 + uint32_t(cpunum);
			offset = start;
		}
		if (region != 0 && map->share == 0 && last >= start)
		{
			uint32_t length = (region < uint32_t(VALIDITY_REGION_TYPES)) ? region_length[region] : 0;
			if (length == 0)
			{
				print_error("%s: %s CPU %d space %d memory map entry %X-%X references non-existant region %d\n", driver->source_file, driver->name, cpunum, spacenum, map->start, map->end, int(region));
				error = 1;
			}
			else if (length < offset + (last - start) + 1)
			{
				print_error("%s: %s CPU %d space %d memory map entry %X-%X extends beyond region %d size (%X)\n", driver->source_file, driver->name, cpunum, spacenum, map->start, map->end, int(region), length);
				error = 1;
			}
		}
	}

	// leave the buffer zeroed for the next map
	memset(map_buffer, 0, size_t(end - map_buffer + 1) * sizeof(address_map_entry));
	return error;
}

} // namespace

int validity_check_cpus(int drivnum, const machine_config *config, const uint32_t *region_length)
{
	const game_driver *driver = driver_at(drivnum);
	int error = 0;

	for (int cpunum = 0; cpunum < MAX_CPU; cpunum++)
	{
		int cputype = int(config->cpu[cpunum].type);
		if (cputype == 0)
			continue;

		if (cputype < 0 || cputype >= CPU_TYPE_COUNT
			|| cputype_get_info_fct(cputype, CPUINFO_PTR_GET_CONTEXT) == cputype_get_info_fct(CPU_DUMMY, CPUINFO_PTR_GET_CONTEXT))
		{
			print_error("%s: %s uses non-present CPU\n", driver->source_file, driver->name);
			error = 1;
			continue;
		}
		if (cputype_get_info_fct(cputype, CPUINFO_PTR_GET_CONTEXT) == nullptr || cputype_get_info_fct(cputype, CPUINFO_PTR_SET_CONTEXT) == nullptr
			|| cputype_get_info_fct(cputype, CPUINFO_PTR_RESET) == nullptr || cputype_get_info_fct(cputype, CPUINFO_PTR_EXECUTE) == nullptr)
		{
			print_error("%s: %s uses an incomplete CPU\n", driver->source_file, driver->name);
			error = 1;
			continue;
		}

		for (int spacenum = 0; spacenum < ADDRESS_SPACES; spacenum++)
		{
			address_map_constructor readmap = config->cpu[cpunum].address_map[spacenum * 2];
			address_map_constructor writemap = config->cpu[cpunum].address_map[spacenum * 2 + 1];
			if (readmap != nullptr && readmap == writemap)
			{
				print_error("%s: %s uses identical memory maps for CPU #%d spacenum %d\n", driver->source_file, driver->name, cpunum, spacenum);
				error = 1;
			}
			error |= check_address_map(driver, config, cpunum, spacenum, region_length);
		}
	}
	return error;
}

/***************************************************************************
    SCREEN AND GRAPHICS CHECKS
***************************************************************************/

namespace {

int check_screens(const game_driver *driver, const machine_config *config)
{
	int error = 0;
	bool palette_modes = false;
	bool vector = (config->video_attributes & VIDEO_TYPE_VECTOR) != 0;

	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
	{
		const screen_config *screen = &config->screen[scrnum];
		if (screen->tag == nullptr)
			continue;
		const screen_state &st = screen->defstate;

		if (st.width <= 0 || st.height <= 0)
		{
			print_error("%s: %s screen %d has invalid display dimensions\n", driver->source_file, driver->name, scrnum);
			error = 1;
		}
		if (st.format != BITMAP_FORMAT_INDEXED16 && st.format != BITMAP_FORMAT_RGB15 && st.format != BITMAP_FORMAT_RGB32)
		{
			print_error("%s: %s screen %d has unsupported format\n", driver->source_file, driver->name, scrnum);
			error = 1;
		}
		if (st.format == BITMAP_FORMAT_INDEXED16)
			palette_modes = true;
		if (!vector && (st.visarea.max_x < st.visarea.min_x || st.visarea.max_y < st.visarea.min_y
			|| st.visarea.max_x >= st.width || st.visarea.max_y >= st.height))
		{
			print_error("%s: %s screen %d has an invalid display area\n", driver->source_file, driver->name, scrnum);
			error = 1;
		}
		if (st.refresh == 0)
		{
			print_error("%s: %s screen %d has a zero refresh rate\n", driver->source_file, driver->name, scrnum);
			error = 1;
		}
	}

	if (palette_modes && config->total_colors == 0)
	{
		print_error("%s: %s has zero palette entries\n", driver->source_file, driver->name);
		error = 1;
	}
	return error;
}

int check_graphics(const game_driver *driver, const machine_config *config, const uint32_t *region_length)
{
	int error = 0;
	if (config->gfx_decode == nullptr)
		return 0;

	for (int gfxnum = 0; gfxnum < MAX_GFX_ELEMENTS && config->gfx_decode[gfxnum].region != -1; gfxnum++)
	{
		const gfx_decode_entry *entry = &config->gfx_decode[gfxnum];
		const gfx_layout *layout = entry->layout;
		if (entry->region <= 0x80 || layout == nullptr || IS_FRAC(layout->total))
			continue;

		int64_t increment = layout->element_increment;
		int64_t largest = 0;
		for (int plane = 0; plane < layout->planes && plane < MAX_GFX_PLANES; plane++)
			if (layout->plane_offset[plane] > largest)
				largest = layout->plane_offset[plane];
		if (increment > 0)
			largest -= largest % increment;

		int64_t needed = (largest + int64_t(layout->total) * increment) / 8;
		int64_t stepbytes = increment / 8;
		int64_t start = entry->start;
		if (stepbytes > 0)
			start -= start % stepbytes;
		int64_t length = (entry->region < VALIDITY_REGION_TYPES) ? region_length[entry->region] : 0;
		if (needed > length - start)
		{
			print_error("%s: %s has gfx[%d] extending past allocated memory\n", driver->source_file, driver->name, gfxnum);
			error = 1;
		}
	}
	return error;
}

} // namespace

/***************************************************************************
    INPUT CHECK
***************************************************************************/

namespace {

bool same_condition(const input_port_entry *a, const input_port_entry *b)
{
	bool tags_equal = (a->condition.tag == nullptr || b->condition.tag == nullptr)
		? a->condition.tag == b->condition.tag : strcmp(a->condition.tag, b->condition.tag) == 0;
	return tags_equal && a->condition.portnum == b->condition.portnum && a->condition.condition == b->condition.condition
		&& a->condition.mask == b->condition.mask && a->condition.value == b->condition.value;
}

int check_analog(const game_driver *driver, const input_port_entry *in)
{
	int error = 0;
	uint32_t type = in->type;
	uint32_t mask = in->mask;

	if (type == IPT_POSITIONAL || type == IPT_POSITIONAL_V)
	{
		uint32_t shifted = (mask != 0) ? (mask >> std::countr_zero(mask)) : 0;
		if (int64_t(shifted) + 1 < in->analog.max)
		{
			print_error("%s: %s has an analog port with a positional port size bigger then the mask size\n", driver->source_file, driver->name);
			error = 1;
		}
	}
	else if (in->analog.wraps)
	{
		print_error("%s: %s only positional analog ports use PORT_WRAPS\n", driver->source_file, driver->name);
		error = 1;
	}
	if (in->analog.sensitivity == 0)
	{
		print_error("%s: %s has an analog port with zero sensitivity\n", driver->source_file, driver->name);
		error = 1;
	}
	if (in->default_value & ~mask)
	{
		print_error("%s: %s has an analog port with a default value out of the bitmask range\n", driver->source_file, driver->name);
		error = 1;
	}

	if (input_type_is_analog_absolute(type))
	{
		int64_t min = in->analog.min, max = in->analog.max, def = int32_t(in->default_value);
		if (min > max)
		{
			min = -min;
			if (def > max)
				def = -def;
		}
		if (def < min || def > max)
		{
			print_error("%s: %s has an analog port with a default value out PORT_MINMAX range\n", driver->source_file, driver->name);
			error = 1;
		}
		if ((uint32_t(in->analog.min) & ~mask) || (uint32_t(in->analog.max) & ~mask))
		{
			print_error("%s: %s has an analog port with a PORT_MINMAX value out of the bitmask range\n", driver->source_file, driver->name);
			error = 1;
		}
		if (in->analog.reset)
		{
			print_error("%s: %s - absolute analog ports do not use PORT_RESET\n", driver->source_file, driver->name);
			error = 1;
		}
	}
	else
	{
		if (in->analog.min != 0 || uint32_t(in->analog.max) != mask)
		{
			print_error("%s: %s - relative ports do not use PORT_MINMAX\n", driver->source_file, driver->name);
			error = 1;
		}
		if (in->default_value != 0)
		{
			print_error("%s: %s - relative ports do not use a default value other then 0\n", driver->source_file, driver->name);
			error = 1;
		}
	}
	return error;
}

} // namespace

int validity_check_inputs(int drivnum, const machine_config *config, input_port_entry *memory)
{
	(void)config;
	const game_driver *driver = driver_at(drivnum);
	if (driver->input_ports == nullptr)
		return 0;

	// a token list shared by several drivers is verified once
	uintptr_t key = reinterpret_cast<uintptr_t>(driver->input_ports);
	for (int32_t index = table_first(&state->tokens_table, key); index >= 0; index = state->tokens_table.entry[index].next)
		if (state->tokens_table.entry[index].key == key)
			return 0;
	table_add(&state->tokens_table, state->tokens_count++, key);

	input_port_allocate(driver->input_ports, memory);

	int error = 0;
	bool empty_reported = false;
	bool coin_error = false;
	bool coinage_used[INPUT_STRING_1C_9C + 1] = {};
	const input_port_entry *dipname = nullptr;
	int dipname_number = 0;

	for (const input_port_entry *in = memory; in->type != IPT_END; in++)
	{
		if (in->type == IPT_DIPSWITCH_NAME)
		{
			dipname = in;
			dipname_number = default_string_number(in->name);
		}
		else if (in->type != IPT_DIPSWITCH_SETTING)
			dipname = nullptr;

		if (input_type_is_analog(in->type))
			error |= check_analog(driver, in);

		if (in->type == IPT_INVALID)
		{
			print_error("%s: %s has an input port with an invalid type (0); use IPT_OTHER instead\n", driver->source_file, driver->name);
			error = 1;
		}

		if ((in->type == IPT_DIPSWITCH_NAME || in->type == IPT_DIPSWITCH_SETTING) && in->name == nullptr)
		{
			print_error("%s: %s has a DIP switch name or setting with no name\n", driver->source_file, driver->name);
			error = 1;
		}

		if (in->name == nullptr)
			continue;

		if (in->name[0] == 0)
		{
			if (!empty_reported)
			{
				print_error("%s: %s has an input with an empty string\n", driver->source_file, driver->name);
				empty_reported = true;
			}
			error = 1;
			continue;
		}
		if (in->name[strlen(in->name) - 1] == ' ')
		{
			print_error("%s: %s input '%s' has trailing spaces\n", driver->source_file, driver->name, in->name);
			error = 1;
		}
		if (!utf8_is_valid_string(in->name))
		{
			print_error("%s: %s input '%s' has invalid characters\n", driver->source_file, driver->name, in->name);
			error = 1;
		}
		int matched = default_string_match(in->name);
		if (matched != 0 && input_port_default_name(uintptr_t(matched)) != in->name)
		{
			print_error("%s: %s must use DEF_STR( %s )\n", driver->source_file, driver->name, in->name);
			error = 1;
		}

		if (in->type != IPT_DIPSWITCH_SETTING || dipname == nullptr)
			continue;
		int number = default_string_number(in->name);

		// this setting against the one before it under the same switch
		const input_port_entry *prev = in - 1;
		if (prev->type == IPT_DIPSWITCH_SETTING)
		{
			int prevnumber = default_string_number(prev->name);
			if (prevnumber == INPUT_STRING_On && number == INPUT_STRING_Off)
			{
				print_error("%s: %s has inverted Off/On dipswitch order\n", driver->source_file, driver->name);
				error = 1;
			}
			else if (prevnumber == INPUT_STRING_Yes && number == INPUT_STRING_No)
			{
				print_error("%s: %s has inverted No/Yes dipswitch order\n", driver->source_file, driver->name);
				error = 1;
			}
			else if (prevnumber == INPUT_STRING_Cocktail && number == INPUT_STRING_Upright)
			{
				print_error("%s: %s has inverted Upright/Cocktail dipswitch order\n", driver->source_file, driver->name);
				error = 1;
			}
			else if (prevnumber >= INPUT_STRING_9C_1C && prevnumber <= INPUT_STRING_1C_9C && number >= INPUT_STRING_9C_1C
				&& number <= INPUT_STRING_1C_9C && prevnumber >= number && same_condition(prev, in))
			{
				print_error("%s: %s has unsorted coinage %s > %s\n", driver->source_file, driver->name, prev->name, in->name);
				coin_error = true;
				error = 1;
			}
		}
		if (number >= INPUT_STRING_9C_1C && number <= INPUT_STRING_1C_9C)
			coinage_used[number] = true;

		if (dipname_number == INPUT_STRING_Demo_Sounds)
		{
			if (number == INPUT_STRING_On && in->default_value != dipname->default_value)
			{
				print_error("%s: %s Demo Sounds must default to On\n", driver->source_file, driver->name);
				error = 1;
			}
			if (number == INPUT_STRING_No || number == INPUT_STRING_Yes)
			{
				print_error("%s: %s has wrong Demo Sounds option %s (must be Off/On)\n", driver->source_file, driver->name, in->name);
				error = 1;
			}
		}
		else if (dipname_number == INPUT_STRING_Flip_Screen && (number == INPUT_STRING_No || number == INPUT_STRING_Yes))
		{
			print_error("%s: %s has wrong Flip Screen option %s (must be Off/On)\n", driver->source_file, driver->name, in->name);
			error = 1;
		}
	}

	if (coin_error)
	{
		print_error("%s: %s proper coin sort order should be:\n", driver->source_file, driver->name);
		for (int number = INPUT_STRING_9C_1C; number <= INPUT_STRING_1C_9C; number++)
			if (coinage_used[number])
				print_error("%s\n", input_port_default_name(uintptr_t(number)));
	}
	return error;
}

/***************************************************************************
    SOUND CHECK
***************************************************************************/

int validity_check_sound(int drivnum, const machine_config *config)
{
	const game_driver *driver = driver_at(drivnum);
	int error = 0;

	for (int spknum = 0; spknum < MAX_SPEAKER && config->speaker[spknum].tag != nullptr; spknum++)
	{
		const char *tag = config->speaker[spknum].tag;
		for (int other = 0; other < MAX_SPEAKER && config->speaker[other].tag != nullptr; other++)
			if (other != spknum && strcmp(config->speaker[other].tag, tag) == 0)
			{
				print_error("%s: %s has multiple speakers tagged as '%s'\n", driver->source_file, driver->name, tag);
				error = 1;
				break;
			}
		for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0; sndnum++)
			if (config->sound[sndnum].tag != nullptr && strcmp(config->sound[sndnum].tag, tag) == 0)
			{
				print_error("%s: %s has both a speaker and a sound chip tagged as '%s'\n", driver->source_file, driver->name, tag);
				error = 1;
				break;
			}
	}

	for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0; sndnum++)
	{
		const sound_config *sound = &config->sound[sndnum];
		uint32_t routes = (sound->route_count < uint32_t(MAX_SOUND_ROUTES)) ? sound->route_count : uint32_t(MAX_SOUND_ROUTES);
		for (uint32_t route = 0; route < routes; route++)
		{
			const char *target = sound->routes[route].target;
			bool found = false;
			for (int spknum = 0; spknum < MAX_SPEAKER && config->speaker[spknum].tag != nullptr && !found; spknum++)
				found = target != nullptr && strcmp(config->speaker[spknum].tag, target) == 0;
			for (int other = 0; other < MAX_SOUND && config->sound[other].type != 0 && !found; other++)
				found = other != sndnum && target != nullptr && config->sound[other].tag != nullptr && strcmp(config->sound[other].tag, target) == 0;
			if (!found)
			{
				print_error("%s: %s attempting to route sound to non-existant speaker '%s'\n", driver->source_file, driver->name, target != nullptr ? target : "");
				error = 1;
			}
		}
	}
	return error;
}

/***************************************************************************
    ALL CHECKS
***************************************************************************/

int validity_checks(const game_driver *driver)
{
	// a source file verified before in this process is not verified again
	std::string marker = std::string(driver != nullptr ? driver->source_file : "*") + "\n";
	if (verified_sources.find("\n" + marker) != std::string::npos)
		return 0;

	int error = 0;
	if (host_result < 0)
		host_result = validate_host() | validate_arithmetic();
	error |= host_result;

	cpuintrf_startup(nullptr);
	sndintrf_init();
	restrack_init();
	restrack_begin();

	validity_state local = {};
	state = &local;
	local.driver_count = driver_list_count(drivers);
	int count = local.driver_count;
	table_init(&local.source_table, DRIVER_BUCKETS, count);
	table_init(&local.name_table, DRIVER_BUCKETS, count);
	table_init(&local.description_table, DRIVER_BUCKETS, count);
	table_init(&local.roms_table, DRIVER_BUCKETS, count);
	table_init(&local.tokens_table, DRIVER_BUCKETS, count);
	table_init(&local.defstr_table, STRING_BUCKETS, INPUT_STRING_COUNT);
	for (int drivnum = 0; drivnum < count; drivnum++)
	{
		const game_driver *drv = drivers[drivnum];
		table_add(&local.source_table, drivnum, text_crc(drv->source_file));
		table_add(&local.name_table, drivnum, text_crc(drv->name));
		table_add(&local.description_table, drivnum, text_crc(drv->description));
		// drivers without ROMs may share the one empty list
		if (drv->rom != nullptr && !ROMENTRY_ISEND(drv->rom) && (drv->flags & DRIVER_NOT_RUNNABLE) == 0)
			table_add(&local.roms_table, drivnum, reinterpret_cast<uintptr_t>(drv->rom));
		else
			local.roms_table.entry[drivnum] = { 0, -1 };
	}
	for (int number = 1; number < INPUT_STRING_COUNT; number++)
		table_add(&local.defstr_table, number, text_crc(input_port_default_name(uintptr_t(number))));

	machine_config *config = static_cast<machine_config *>(restrack_malloc(sizeof(machine_config), SOURCE_FILE, __LINE__));
	input_port_entry *ports = static_cast<input_port_entry *>(restrack_malloc(MAX_INPUT_ENTRIES * sizeof(input_port_entry), SOURCE_FILE, __LINE__));
	map_buffer = static_cast<address_map_entry *>(restrack_malloc(MAP_BUFFER_ENTRIES * sizeof(address_map_entry), SOURCE_FILE, __LINE__));
	memset(map_buffer, 0, MAP_BUFFER_ENTRIES * sizeof(address_map_entry));
	uint32_t region_length[VALIDITY_REGION_TYPES];

	for (int drivnum = 0; drivnum < count; drivnum++)
	{
		const game_driver *drv = drivers[drivnum];
		if (driver != nullptr && strcmp(drv->source_file, driver->source_file) != 0)
			continue;

		machine_config_build(drv->machine_config_constructor, config);
		error |= validity_check_driver(drivnum, config);
		error |= validity_check_roms(drivnum, config, region_length);
		error |= validity_check_cpus(drivnum, config, region_length);
		error |= check_screens(drv, config);
		error |= check_graphics(drv, config, region_length);
		error |= validity_check_inputs(drivnum, config, ports);
		error |= validity_check_sound(drivnum, config);
	}

	map_buffer = nullptr;
	state = nullptr;
	restrack_end();
	restrack_end_all();

	if (!error)
		verified_sources.append(marker);
	return error;
}
