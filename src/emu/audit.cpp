// ROM and sample auditing: one record per file of a game set, and the set's rating.
#include "audit.h"
#include "chd.h"

#include <cstdlib>
#include <cstring>

#include "driver.h"
#include "dstring.h"
#include "fileio.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/samples.h"

static const char SOURCE_FILE[] = "src/emu/audit";

namespace {

// The disk-image error for an exhausted memory; every other error counts as missing.
constexpr int DISK_ERROR_OUT_OF_MEMORY = 2;

// Parent chains are walked at most this deep, so that driver data whose parents loop
// cannot hang the auditor.
constexpr int MAX_PARENT_DEPTH = 16;

const game_driver *next_in_chain(const game_driver *start, const game_driver *drv, int &depth)
{
	if (++depth > MAX_PARENT_DEPTH)
		return nullptr;
	const game_driver *parent = driver_get_parent(drv);
	return (parent == start || parent == drv) ? nullptr : parent;
}

uint32_t rom_file_length(const rom_entry *rom)
{
	uint32_t length = 0;
	for (const rom_entry *chunk = romlist_first_chunk(rom); chunk != nullptr; chunk = romlist_next_chunk(chunk))
		length += ROM_GETLENGTH(chunk);
	return length;
}

void audit_one_rom(options *opts, const game_driver *gamedrv, const rom_entry *rom, uint32_t validation, audit_record *record)
{
	const char *exphash = ROM_GETHASHDATA(rom);
	record->type = AUDIT_KIND_ROM;
	record->name = ROM_GETNAME(rom);
	record->exphash = exphash;
	record->explength = rom_file_length(rom);

	char crcs[9];
	bool has_crc = hash_get_printable(exphash, HASH_KIND_CRC, crcs) == 1;
	uint32_t crc = has_crc ? uint32_t(strtoul(crcs, nullptr, 16)) : 0;

	// the set's own folder or archive first, then its parents'
	dstring *fname = dstring_alloc();
	fileio_file *file = nullptr;
	int depth = 0;
	for (const game_driver *drv = gamedrv; drv != nullptr && file == nullptr; drv = next_in_chain(gamedrv, drv, depth))
	{
		dstring_printf(fname, "%s/%s", drv->name, ROM_GETNAME(rom));
		file_error filerr = has_crc
			? fileio_open_options_crc(opts, "rompath", dstring_cstr(fname), crc, OPEN_FLAG_READ, &file)
			: fileio_open_options(opts, "rompath", dstring_cstr(fname), OPEN_FLAG_READ, &file);
		if (filerr != FILERR_NONE)
			file = nullptr;
	}
	dstring_free(fname);

	if (file != nullptr)
	{
		hash_copy(record->hash, fileio_hash(file, validation));
		uint64_t size = fileio_size(file);
		record->length = (size > 0xffffffffu) ? 0xffffffffu : uint32_t(size);
		fileio_close(file);

		if (record->explength != record->length)
		{
			record->status = AUDIT_WRONG;
			record->substatus = AUDIT_SUBSTATUS_FOUND_WRONG_LENGTH;
		}
		else if (hash_has_flag(exphash, HASH_FLAG_NO_DUMP))
		{
			record->status = AUDIT_OK;
			record->substatus = AUDIT_SUBSTATUS_FOUND_NODUMP;
		}
		else if (hash_mismatch(exphash, record->hash))
		{
			record->status = AUDIT_WRONG;
			record->substatus = AUDIT_SUBSTATUS_FOUND_BAD_CHECKSUM;
		}
		else if (hash_has_flag(exphash, HASH_FLAG_BAD_DUMP))
		{
			record->status = AUDIT_OK;
			record->substatus = AUDIT_SUBSTATUS_FOUND_NEEDS_REDUMP;
		}
		else
		{
			record->status = AUDIT_OK;
			record->substatus = AUDIT_SUBSTATUS_GOOD;
		}
		return;
	}

	record->status = AUDIT_MISSING;
	const game_driver *parent;
	if (hash_has_flag(exphash, HASH_FLAG_NO_DUMP))
		record->substatus = AUDIT_SUBSTATUS_NOT_FOUND_NODUMP;
	else if (ROM_ISOPTIONAL(rom))
		record->substatus = AUDIT_SUBSTATUS_NOT_FOUND_OPTIONAL;
	else if (audit_find_in_parents(gamedrv, rom, &parent))
		record->substatus = (parent->flags & DRIVER_IS_BIOS) ? AUDIT_SUBSTATUS_NOT_FOUND_BIOS : AUDIT_SUBSTATUS_NOT_FOUND_PARENT;
	else
		record->substatus = AUDIT_SUBSTATUS_NOT_FOUND;
}

void audit_one_disk(options *opts, const game_driver *gamedrv, const rom_entry *rom, audit_record *record)
{
	const char *exphash = ROM_GETHASHDATA(rom);
	record->type = AUDIT_KIND_DISK;
	record->name = ROM_GETNAME(rom);
	record->exphash = exphash;

	fileio_file *file = nullptr;
	chd_file *chd = nullptr;
	int err = romload_open_disk_image(opts, gamedrv, rom, &file, &chd);
	if (err == DISK_ERROR_OUT_OF_MEMORY)
	{
		record->status = AUDIT_FAILED;
		record->substatus = AUDIT_SUBSTATUS_ERROR;
		return;
	}
	if (err != 0)
	{
		record->status = AUDIT_MISSING;
		record->substatus = hash_has_flag(exphash, HASH_FLAG_NO_DUMP) ? AUDIT_SUBSTATUS_NOT_FOUND_NODUMP : AUDIT_SUBSTATUS_NOT_FOUND;
		return;
	}

	// the digests the image's header records
	static const uint8_t zeros[CHD_SHA1_BYTES] = {};
	const chd_header *header = chd_get_header(chd);
	hash_clear(record->hash);
	if (header != nullptr && memcmp(header->md5, zeros, CHD_MD5_BYTES) != 0)
		hash_put_bytes(record->hash, HASH_KIND_MD5, header->md5);
	if (header != nullptr && memcmp(header->sha1, zeros, CHD_SHA1_BYTES) != 0)
		hash_put_bytes(record->hash, HASH_KIND_SHA1, header->sha1);

	if (hash_has_flag(exphash, HASH_FLAG_NO_DUMP))
	{
		record->status = AUDIT_OK;
		record->substatus = AUDIT_SUBSTATUS_FOUND_NEEDS_REDUMP;
	}
	else if (hash_mismatch(exphash, record->hash))
	{
		record->status = AUDIT_WRONG;
		record->substatus = AUDIT_SUBSTATUS_FOUND_BAD_CHECKSUM;
	}
	else
	{
		record->status = AUDIT_OK;
		record->substatus = AUDIT_SUBSTATUS_GOOD;
	}
	chd_close(chd);
	if (file != nullptr)
		fileio_close(file);
}

machine_config *config_alloc()
{
	return static_cast<machine_config *>(checked_malloc(sizeof(machine_config), SOURCE_FILE, __LINE__));
}

} // namespace

int audit_find_in_parents(const game_driver *gamedrv, const rom_entry *romentry, const game_driver **parent)
{
	const char *hash = ROM_GETHASHDATA(romentry);
	int depth = 0;
	for (const game_driver *drv = next_in_chain(gamedrv, gamedrv, depth); drv != nullptr; drv = next_in_chain(gamedrv, drv, depth))
		for (const rom_entry *region = romlist_first_region(drv); region != nullptr; region = romlist_next_region(region))
			for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
				if (hash_compare(ROM_GETHASHDATA(rom), hash, 0) != 0)
				{
					if (parent != nullptr)
						*parent = drv;
					return 1;
				}
	return 0;
}

int audit_images(options *opts, const game_driver *gamedrv, uint32_t validation, audit_record **audit)
{
	*audit = nullptr;
	if (gamedrv->rom == nullptr)
		return 0;

	int count = 0;
	bool allshared = true;
	for (const rom_entry *region = romlist_first_region(gamedrv); region != nullptr; region = romlist_next_region(region))
		for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
		{
			count++;
			if (allshared && !audit_find_in_parents(gamedrv, rom, nullptr))
				allshared = false;
		}
	if (count == 0)
		return 0;

	audit_record *records = static_cast<audit_record *>(checked_malloc(count * sizeof(audit_record), SOURCE_FILE, __LINE__));
	memset(records, 0, count * sizeof(audit_record));

	bool present = false;
	audit_record *record = records;
	for (const rom_entry *region = romlist_first_region(gamedrv); region != nullptr; region = romlist_next_region(region))
		for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom), record++)
		{
			bool shared = audit_find_in_parents(gamedrv, rom, nullptr) != 0;
			if (ROMREGION_ISDISKDATA(region))
				audit_one_disk(opts, gamedrv, rom, record);
			else
				audit_one_rom(opts, gamedrv, rom, validation, record);

			bool found = record->status != AUDIT_MISSING && record->status != AUDIT_FAILED;
			if (found && (!shared || allshared))
				present = true;
		}

	if (!present)
	{
		free(records);
		return 0;
	}
	*audit = records;
	return count;
}

int audit_samples(options *opts, const game_driver *gamedrv, audit_record **audit)
{
	machine_config *config = config_alloc();
	machine_config_build(gamedrv->machine_config_constructor, config);

	// every name of every sample player's list but the shared-set names
	int count = 0;
	for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0; sndnum++)
	{
		const sound_config *sound = &config->sound[sndnum];
		const samples_config *intf = static_cast<const samples_config *>(sound->chip_config);
		if (sound->type != SOUND_SAMPLES || intf == nullptr || intf->samplenames == nullptr)
			continue;
		for (int sampnum = 0; intf->samplenames[sampnum] != nullptr; sampnum++)
			if (intf->samplenames[sampnum][0] != '*')
				count++;
	}
	if (count == 0)
	{
		free(config);
		return 0;
	}

	audit_record *records = static_cast<audit_record *>(checked_malloc(count * sizeof(audit_record), SOURCE_FILE, __LINE__));
	memset(records, 0, count * sizeof(audit_record));

	audit_record *record = records;
	dstring *fname = dstring_alloc();
	for (int sndnum = 0; sndnum < MAX_SOUND && config->sound[sndnum].type != 0; sndnum++)
	{
		const sound_config *sound = &config->sound[sndnum];
		const samples_config *intf = static_cast<const samples_config *>(sound->chip_config);
		if (sound->type != SOUND_SAMPLES || intf == nullptr || intf->samplenames == nullptr)
			continue;

		const char *sharedname = nullptr;
		for (int sampnum = 0; intf->samplenames[sampnum] != nullptr; sampnum++)
		{
			const char *name = intf->samplenames[sampnum];
			if (name[0] == '*')
			{
				sharedname = name + 1;
				continue;
			}

			fileio_file *file;
			dstring_printf(fname, "%s/%s", gamedrv->name, name);
			file_error filerr = fileio_open_options(opts, "samplepath", dstring_cstr(fname), OPEN_FLAG_READ, &file);
			if (filerr != FILERR_NONE && sharedname != nullptr)
			{
				dstring_printf(fname, "%s/%s", sharedname, name);
				filerr = fileio_open_options(opts, "samplepath", dstring_cstr(fname), OPEN_FLAG_READ, &file);
			}

			record->type = AUDIT_KIND_SAMPLE;
			record->name = name;
			if (filerr == FILERR_NONE)
			{
				record->status = AUDIT_OK;
				record->substatus = AUDIT_SUBSTATUS_GOOD;
				fileio_close(file);
			}
			else
			{
				record->status = AUDIT_MISSING;
				record->substatus = AUDIT_SUBSTATUS_NOT_FOUND;
			}
			record++;
		}
	}
	dstring_free(fname);
	free(config);

	*audit = records;
	return count;
}

int audit_summary(const game_driver *gamedrv, int count, const audit_record *records, int output)
{
	if (count == 0 || records == nullptr)
		return AUDIT_SET_NOT_FOUND;

	int notfound = 0;
	int overall = AUDIT_SET_CORRECT;
	char hashbuf[HASH_BUF_SIZE];
	for (int index = 0; index < count; index++)
	{
		const audit_record *record = &records[index];
		if (record->substatus == AUDIT_SUBSTATUS_GOOD)
			continue;
		if (record->status == AUDIT_MISSING)
			notfound++;

		if (output)
		{
			print_info("%-8s: %s", gamedrv->name, record->name);
			if (record->explength != 0)
				print_info(" (%d bytes)", record->explength);
			print_info(" - ");
		}

		int rating = AUDIT_SET_INCORRECT;
		switch (record->substatus)
		{
			case AUDIT_SUBSTATUS_FOUND_NEEDS_REDUMP:
				if (output) print_info("NEEDS REDUMP\n");
				rating = AUDIT_SET_BEST_AVAILABLE;
				break;
			case AUDIT_SUBSTATUS_FOUND_NODUMP:
				if (output) print_info("NO GOOD DUMP KNOWN\n");
				rating = AUDIT_SET_BEST_AVAILABLE;
				break;
			case AUDIT_SUBSTATUS_FOUND_BAD_CHECKSUM:
				if (output)
				{
					print_info("INCORRECT CHECKSUM:\n");
					hash_format(record->exphash, 0, hashbuf);
					print_info("EXPECTED: %s\n", hashbuf);
					hash_format(record->hash, 0, hashbuf);
					print_info("   FOUND: %s\n", hashbuf);
				}
				break;
			case AUDIT_SUBSTATUS_FOUND_WRONG_LENGTH:
				if (output) print_info("INCORRECT LENGTH: %d bytes\n", record->length);
				break;
			case AUDIT_SUBSTATUS_NOT_FOUND:
				if (output) print_info("NOT FOUND\n");
				break;
			case AUDIT_SUBSTATUS_NOT_FOUND_NODUMP:
				if (output) print_info("NOT FOUND - NO GOOD DUMP KNOWN\n");
				rating = AUDIT_SET_BEST_AVAILABLE;
				break;
			case AUDIT_SUBSTATUS_NOT_FOUND_OPTIONAL:
				if (output) print_info("NOT FOUND BUT OPTIONAL\n");
				rating = AUDIT_SET_BEST_AVAILABLE;
				break;
			case AUDIT_SUBSTATUS_NOT_FOUND_PARENT:
				if (output) print_info("NOT FOUND (shared with parent)\n");
				break;
			case AUDIT_SUBSTATUS_NOT_FOUND_BIOS:
				if (output) print_info("NOT FOUND (BIOS)\n");
				break;
			default:
				break;
		}
		if (rating > overall)
			overall = rating;
	}

	return (notfound == count) ? AUDIT_SET_NOT_FOUND : overall;
}
