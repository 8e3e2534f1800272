// ROM loading: allocates the regions of a ROM list, finds each file along the game's
// parent chain, reads it with the interleave and bit-lane rules of its entry, checks
// lengths and digests, opens disk images, converts regions to the host's byte order
// and reports what is missing or wrong.
#include "romload.h"

#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "chd.h"
#include "clifront.h"
#include "cpuintrf.h"
#include "driver.h"
#include "dstring.h"
#include "fileio.h"
#include "hash.h"
#include "kivo.h"
#include "options.h"
#include "restrack.h"
#include "ui.h"

static const char SOURCE_FILE[] = "src/emu/romload";

/***************************************************************************
    STATE
***************************************************************************/

int rom_system_bios;

namespace {

constexpr int REPORT_SIZE = 4096;
// Room kept at the end of the report for its closing line.
constexpr int REPORT_RESERVE = 96;
constexpr int READ_BUFFER_SIZE = 65536;
// Regions larger than this are not cleared before loading.
constexpr uint32_t CLEAR_LIMIT = 0x400000;

struct romload_state
{
	running_machine *machine;
	int warnings;
	int errors;
	int romsloaded;
	int romstotal;
	fileio_file *file;
	uint8_t *regionbase;
	uint32_t regionlength;
	char errorbuf[REPORT_SIZE];
	uint8_t tempbuf[READ_BUFFER_SIZE];
};

struct open_disk
{
	open_disk *next;
	chd_file *origchd;
	fileio_file *origfile;
	chd_file *diffchd;
	fileio_file *difffile;
};

romload_state romdata;
// The region start of each type the list defined, with the memory allocated for it.
const rom_entry *regionlist[REGION_MAX];
uint8_t *regionbases[REGION_MAX];
uint32_t regionlengths[REGION_MAX];
open_disk *disk_list;
int total_warnings;

// Appends to the report, cutting what does not fit before the reserved end.
void report(const char *format, ...) KIVO_PRINTF(1, 2);
void report(const char *format, ...)
{
	size_t used = strlen(romdata.errorbuf);
	size_t limit = REPORT_SIZE - REPORT_RESERVE;
	if (used + 1 >= limit)
		return;
	va_list args;
	va_start(args, format);
	vsnprintf(romdata.errorbuf + used, limit - used, format, args);
	va_end(args);
}

// The closing line may use the whole buffer.
void report_closing(const char *text)
{
	size_t used = strlen(romdata.errorbuf);
	snprintf(romdata.errorbuf + used, REPORT_SIZE - used, "%s", text);
}

const char *hash_of(const rom_entry *romp)
{
	return ROM_GETHASHDATA(romp);
}

} // namespace

const char *ROM_GETBIOSDESCRIPTION(const rom_entry *r)
{
	return r->hashdata + strlen(r->hashdata) + 1;
}

/***************************************************************************
    ROM LIST WALKERS
***************************************************************************/

const rom_entry *romlist_first_region(const game_driver *drv)
{
	const rom_entry *romp = drv->rom;
	return (romp != nullptr && ROMENTRY_ISREGION(romp)) ? romp : nullptr;
}

const rom_entry *romlist_next_region(const rom_entry *romp)
{
	romp++;
	while (!ROMENTRY_ISREGIONEND(romp))
		romp++;
	return ROMENTRY_ISEND(romp) ? nullptr : romp;
}

const rom_entry *romlist_first_file(const rom_entry *romp)
{
	romp++;
	while (!ROMENTRY_ISFILE(romp) && !ROMENTRY_ISREGIONEND(romp))
		romp++;
	return ROMENTRY_ISREGIONEND(romp) ? nullptr : romp;
}

const rom_entry *romlist_next_file(const rom_entry *romp)
{
	romp++;
	while (!ROMENTRY_ISREGIONEND(romp))
	{
		if (ROMENTRY_ISFILE(romp))
			return romp;
		romp++;
	}
	return nullptr;
}

const rom_entry *romlist_first_chunk(const rom_entry *romp)
{
	return ROMENTRY_ISFILE(romp) ? romp : nullptr;
}

const rom_entry *romlist_next_chunk(const rom_entry *romp)
{
	romp++;
	return (ROMENTRY_ISCONTINUE(romp) || ROMENTRY_ISIGNORE(romp)) ? romp : nullptr;
}

/***************************************************************************
    HELPERS
***************************************************************************/

namespace {

void romload_exit(running_machine *machine)
{
	for (int num = 0; num < MAX_MEMORY_REGIONS; num++)
		memory_region_free(machine, num);

	// a fatal error in the middle of a file leaves it open
	if (romdata.file != nullptr)
	{
		fileio_close(romdata.file);
		romdata.file = nullptr;
	}

	for (open_disk *disk = disk_list; disk != nullptr; disk = disk->next)
	{
		if (disk->diffchd != nullptr)
			chd_close(disk->diffchd);
		if (disk->difffile != nullptr)
			fileio_close(disk->difffile);
		if (disk->origchd != nullptr)
			chd_close(disk->origchd);
		if (disk->origfile != nullptr)
			fileio_close(disk->origfile);
	}
	disk_list = nullptr;
}

bool bios_matches(uint32_t biosflags)
{
	return biosflags == 0 || int(biosflags) == rom_system_bios;
}

// The BIOS chosen by option "bios": by number counted from 0 or by name; 1 when
// nothing matches, 0 when the list defines no BIOS.
void determine_bios_rom(const rom_entry *romp)
{
	const char *specbios = options_get_string(get_core_options(), "bios");
	bool any = false;
	int chosen = 0;

	for (const rom_entry *rom = romp; !ROMENTRY_ISEND(rom); rom++)
		if (ROMENTRY_ISSYSTEM_BIOS(rom))
		{
			any = true;
			int number = int(ROM_GETBIOSNUMBER(rom));
			char number_text[16];
			snprintf(number_text, sizeof(number_text), "%d", number - 1);
			if (strcmp(number_text, specbios) == 0 || strcmp(ROM_GETBIOSNAME(rom), specbios) == 0)
				chosen = number;
		}

	rom_system_bios = any ? (chosen != 0 ? chosen : 1) : 0;
}

int count_roms(const rom_entry *romp)
{
	int count = 0;
	for (const rom_entry *region = romp; region != nullptr && ROMENTRY_ISREGION(region); region = romlist_next_region(region))
		for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
			if (bios_matches(ROM_GETBIOSFLAGS(rom)))
				count++;
	return count;
}

void show_loading_progress()
{
	char buffer[64];
	int percent = (romdata.romstotal != 0) ? romdata.romsloaded * 100 / romdata.romstotal : 100;
	snprintf(buffer, sizeof(buffer), "Loading (%d%%)", percent);
	ui_show_startup_text(buffer, 0);
}

// The EXPECTED and FOUND lines over the kinds both strings hold, then a line for every
// malformed expected digest. Found data that could not be read has no kinds: the
// expected digests are shown alone.
void report_checksums(const char *expected, const char *found)
{
	char buffer[HASH_BUF_SIZE];
	uint32_t kinds = hash_kinds_present(expected) & hash_kinds_present(found);
	if (hash_kinds_present(found) == 0)
		kinds = hash_kinds_present(expected);

	if (kinds != 0)
		hash_format(expected, kinds, buffer);
	else
		buffer[0] = 0;
	report("    EXPECTED: %s\n", buffer);
	if (kinds != 0 && hash_kinds_present(found) != 0)
		hash_format(found, kinds, buffer);
	else
		buffer[0] = 0;
	report("       FOUND: %s\n", buffer);

	static const uint32_t all_kinds[] = { HASH_KIND_CRC, HASH_KIND_SHA1, HASH_KIND_MD5 };
	for (uint32_t kind : all_kinds)
		if (hash_get_printable(expected, kind, buffer) == 2)
		{
			report("\tInvalid %s checksum treated as 0 (check leading zeros)\n", hash_kind_name(kind));
			romdata.warnings++;
		}
}

// Length and digests of a file that was found; unreadable contents count as a bad dump.
void verify_length_and_hash(const char *name, uint64_t explength, const char *hash, bool unreadable)
{
	uint64_t actlength = fileio_size(romdata.file);
	if (actlength != explength)
	{
		report("%s WRONG LENGTH (expected: %08x found: %08x)\n", name, uint32_t(explength), uint32_t(actlength));
		romdata.warnings++;
	}

	if (hash_has_flag(hash, HASH_FLAG_NO_DUMP))
	{
		report("%s NO GOOD DUMP KNOWN\n", name);
		romdata.warnings++;
		return;
	}

	char acthash[HASH_BUF_SIZE];
	if (unreadable)
		hash_clear(acthash);
	else
		hash_copy(acthash, fileio_hash(romdata.file, hash_kinds_present(hash)));

	if (unreadable || hash_mismatch(hash, acthash))
	{
		report("%s WRONG CHECKSUMS:\n", name);
		report_checksums(hash, acthash);
		romdata.warnings++;
	}
	else if (hash_has_flag(hash, HASH_FLAG_BAD_DUMP))
	{
		report("%s ROM NEEDS REDUMP\n", name);
		romdata.warnings++;
	}
}

// Opens the file of an entry from the game's set or the nearest ancestor's that has it.
void open_rom_file(const rom_entry *romp)
{
	const char *hash = hash_of(romp);
	uint8_t crcbytes[4];
	bool has_crc = hash_get_bytes(hash, HASH_KIND_CRC, crcbytes) != 0;
	uint32_t crc = (uint32_t(crcbytes[0]) << 24) | (uint32_t(crcbytes[1]) << 16) | (uint32_t(crcbytes[2]) << 8) | crcbytes[3];

	dstring *fname = dstring_alloc();
	romdata.file = nullptr;
	for (const game_driver *drv = romdata.machine->driver; romdata.file == nullptr && drv != nullptr; drv = driver_get_parent(drv))
	{
		if (drv->name == nullptr || drv->name[0] == 0)
			continue;
		dstring_printf(fname, "%s/%s", drv->name, ROM_GETNAME(romp));
		file_error filerr = has_crc
			? fileio_open_crc("rompath", dstring_cstr(fname), crc, OPEN_FLAG_READ, &romdata.file)
			: fileio_open("rompath", dstring_cstr(fname), OPEN_FLAG_READ, &romdata.file);
		if (filerr != FILERR_NONE)
			romdata.file = nullptr;
	}
	dstring_free(fname);
}

void report_missing(const rom_entry *romp)
{
	const char *name = ROM_GETNAME(romp);
	if (ROM_ISOPTIONAL(romp))
	{
		report("OPTIONAL %s NOT FOUND\n", name);
		romdata.warnings++;
	}
	else if (hash_has_flag(hash_of(romp), HASH_FLAG_NO_DUMP))
	{
		report("%s NOT FOUND (NO GOOD DUMP KNOWN)\n", name);
		romdata.warnings++;
	}
	else
	{
		report("%s NOT FOUND\n", name);
		romdata.errors++;
	}
}

void fill_machine_random(uint8_t *dest, uint32_t length)
{
	for (uint32_t i = 0; i < length; i++)
		dest[i] = uint8_t(machine_random(romdata.machine));
}

// Stores one chunk group by group from the position on; returns the next position.
uint8_t *store_chunk(uint8_t *base, const uint8_t *bufptr, uint32_t bytesleft, uint32_t groupsize, uint32_t skip, bool reversed, uint8_t datamask, uint32_t datashift)
{
	while (bytesleft > 0)
	{
		uint32_t count = (bytesleft < groupsize) ? bytesleft : groupsize;
		for (uint32_t i = 0; i < count; i++)
		{
			uint8_t *dest = reversed ? &base[groupsize - 1 - i] : &base[i];
			uint8_t data = *bufptr++;
			if (datamask == 0xff)
				*dest = data;
			else
				*dest = uint8_t((*dest & ~datamask) | ((data << datashift) & datamask));
		}
		bytesleft -= count;
		base += groupsize + skip;
	}
	return base;
}

// Reads one entry of a chain into the region; name names the chain's file.
void read_rom_data(const rom_entry *romp, const char *name)
{
	uint32_t datashift = ROM_GETBITSHIFT(romp);
	uint8_t datamask = uint8_t(((1u << ROM_GETBITWIDTH(romp)) - 1) << datashift);
	uint32_t numbytes = ROM_GETLENGTH(romp);
	uint32_t groupsize = ROM_GETGROUPSIZE(romp);
	uint32_t skip = ROM_GETSKIPCOUNT(romp);
	bool reversed = ROM_ISREVERSED(romp);
	uint32_t numgroups = (numbytes + groupsize - 1) / groupsize;

	// the extent is worked out in 64 bits so that no offset or length can wrap past the check
	if (numbytes % groupsize != 0)
		fatalerror("Error in RomModule definition: %s length not an even multiple of group size\n", name);
	int64_t extent = int64_t(ROM_GETOFFSET(romp)) + int64_t(numgroups) * groupsize + (int64_t(numgroups) - 1) * skip;
	if (extent > int64_t(romdata.regionlength))
		fatalerror("Error in RomModule definition: %s out of memory region space\n", name);
	if (numbytes == 0)
		fatalerror("Error in RomModule definition: %s has an invalid length\n", name);

	uint8_t *base = romdata.regionbase + ROM_GETOFFSET(romp);

	if (datamask == 0xff && skip == 0 && (groupsize == 1 || !reversed))
	{
		if (romdata.file != nullptr)
			fileio_read(romdata.file, base, numbytes);
		else
			fill_machine_random(base, numbytes);
		return;
	}

	uint32_t chunksize = READ_BUFFER_SIZE - READ_BUFFER_SIZE % groupsize;
	while (numbytes > 0)
	{
		uint32_t bytesleft = (numbytes < chunksize) ? numbytes : chunksize;
		if (romdata.file != nullptr)
		{
			// a short read ends the entry; the partial chunk is not stored
			if (fileio_read(romdata.file, romdata.tempbuf, bytesleft) != bytesleft)
				return;
		}
		else
			fill_machine_random(romdata.tempbuf, bytesleft);
		numbytes -= bytesleft;
		base = store_chunk(base, romdata.tempbuf, bytesleft, groupsize, skip, reversed, datamask, datashift);
	}
}

void fill_rom_data(const rom_entry *romp)
{
	uint64_t end = uint64_t(ROM_GETOFFSET(romp)) + ROM_GETLENGTH(romp);
	if (end > romdata.regionlength)
		fatalerror("Error in RomModule definition: FILL out of memory region space\n");
	if (ROM_GETLENGTH(romp) == 0)
		fatalerror("Error in RomModule definition: FILL has an invalid length\n");
	memset(romdata.regionbase + ROM_GETOFFSET(romp), ROM_GETFILLVALUE(romp), ROM_GETLENGTH(romp));
}

void copy_rom_data(const rom_entry *romp)
{
	uint32_t srctype = ROM_GETCOPYREGION(romp);
	uint32_t srcoffs = ROM_GETCOPYOFFSET(romp);
	uint32_t length = ROM_GETLENGTH(romp);

	if (uint64_t(ROM_GETOFFSET(romp)) + length > romdata.regionlength)
		fatalerror("Error in RomModule definition: COPY out of target memory region space\n");
	if (length == 0)
		fatalerror("Error in RomModule definition: COPY has an invalid length\n");
	if (srctype >= REGION_MAX || regionbases[srctype] == nullptr)
		fatalerror("Error in RomModule definition: COPY from an invalid region\n");
	if (uint64_t(srcoffs) + length > regionlengths[srctype])
		fatalerror("Error in RomModule definition: COPY out of source memory region space\n");

	memmove(romdata.regionbase + ROM_GETOFFSET(romp), regionbases[srctype] + srcoffs, length);
}

// Skips the continue, ignore and reload entries that belong to the file before.
const rom_entry *skip_file_chain(const rom_entry *romp)
{
	romp++;
	while (ROMENTRY_ISCONTINUE(romp) || ROMENTRY_ISIGNORE(romp) || ROMENTRY_ISRELOAD(romp))
		romp++;
	return romp;
}

void process_rom_entries(const rom_entry *romp)
{
	uint32_t lastflags = 0;

	while (!ROMENTRY_ISREGIONEND(romp))
	{
		if (ROMENTRY_ISCONTINUE(romp))
			fatalerror("Error in RomModule definition: ROM_CONTINUE not preceded by ROM_LOAD\n");
		if (ROMENTRY_ISIGNORE(romp))
			fatalerror("Error in RomModule definition: ROM_IGNORE not preceded by ROM_LOAD\n");
		if (ROMENTRY_ISRELOAD(romp))
			fatalerror("Error in RomModule definition: ROM_RELOAD not preceded by ROM_LOAD\n");

		if (ROMENTRY_ISFILL(romp))
		{
			fill_rom_data(romp);
			romp++;
			continue;
		}
		if (ROMENTRY_ISCOPY(romp))
		{
			copy_rom_data(romp);
			romp++;
			continue;
		}
		if (!ROMENTRY_ISFILE(romp))
		{
			// system BIOS definitions and unused codes
			romp++;
			continue;
		}

		// a file of another BIOS goes with its whole chain
		if (!bios_matches(ROM_GETBIOSFLAGS(romp)))
		{
			romp = skip_file_chain(romp);
			continue;
		}

		const rom_entry *baserom = romp;
		const char *name = ROM_GETNAME(baserom);
		romdata.romsloaded++;
		show_loading_progress();

		open_rom_file(baserom);
		bool unreadable = false;
		if (romdata.file == nullptr)
			report_missing(baserom);
		else
			// an archive entry that does not inflate has no contents to read
			unreadable = fileio_core_file(romdata.file) == nullptr;

		bool first_chain = true;
		do
		{
			uint64_t explength = 0;
			do
			{
				rom_entry modified = *romp++;
				if (!ROM_INHERITSFLAGS(&modified))
					lastflags = modified.flags;
				else
					modified.flags = (modified.flags & ~ROM_INHERITEDFLAGS) | lastflags;

				explength += ROM_GETLENGTH(&modified);
				if (!ROMENTRY_ISIGNORE(&modified))
					read_rom_data(&modified, name);
				else if (romdata.file != nullptr)
					// ignored bytes are passed over, so that a continue after them reads what follows
					fileio_seek(romdata.file, ROM_GETLENGTH(&modified), SEEK_CUR);
			} while (ROMENTRY_ISCONTINUE(romp) || ROMENTRY_ISIGNORE(romp));

			if (romdata.file != nullptr && first_chain)
				verify_length_and_hash(name, explength, hash_of(baserom), unreadable);
			if (romdata.file != nullptr)
				fileio_seek(romdata.file, 0, SEEK_SET);
			first_chain = false;
		} while (ROMENTRY_ISRELOAD(romp));

		if (romdata.file != nullptr)
		{
			fileio_close(romdata.file);
			romdata.file = nullptr;
		}
	}
}

// "<name>.dif" along "diff_directory", created as an empty difference image over the
// base image when it does not exist yet.
int open_disk_diff(const rom_entry *romp, chd_file *source, fileio_file **diff_file, chd_file **diff_chd)
{
	dstring *fname = dstring_alloc();
	dstring_printf(fname, "%s.dif", ROM_GETNAME(romp));
	*diff_file = nullptr;
	*diff_chd = nullptr;

	int err = CHD_ERROR_NONE;
	file_error filerr = fileio_open("diff_directory", dstring_cstr(fname), OPEN_FLAG_READ | OPEN_FLAG_WRITE, diff_file);
	if (filerr != FILERR_NONE)
	{
		filerr = fileio_open("diff_directory", dstring_cstr(fname), OPEN_FLAG_READ | OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, diff_file);
		if (filerr != FILERR_NONE)
		{
			*diff_file = nullptr;
			err = CHD_ERROR_FILE_NOT_FOUND;
		}
		else
			err = chd_create_file(fileio_core_file(*diff_file), 0, 0, CHD_CODEC_NONE, source);
	}
	if (err == CHD_ERROR_NONE)
		err = chd_open_file(fileio_core_file(*diff_file), CHD_OPEN_READWRITE, source, diff_chd);

	if (err != CHD_ERROR_NONE)
	{
		if (*diff_file != nullptr)
			fileio_close(*diff_file);
		*diff_file = nullptr;
		*diff_chd = nullptr;
	}
	dstring_free(fname);
	return err;
}

void process_disk_entries(const rom_entry *romp)
{
	dstring *filename = dstring_alloc();
	for (; !ROMENTRY_ISREGIONEND(romp); romp++)
	{
		if (!ROMENTRY_ISFILE(romp))
			continue;

		const char *hash = hash_of(romp);
		dstring_printf(filename, "%s.chd", ROM_GETNAME(romp));
		const char *name = dstring_cstr(filename);

		open_disk disk = {};
		int err = romload_open_disk_image_default(romdata.machine->driver, romp, &disk.origfile, &disk.origchd);
		if (err != CHD_ERROR_NONE)
		{
			if (err == CHD_ERROR_UNSUPPORTED_VERSION)
				report("%s UNSUPPORTED CHD VERSION\n", name);
			else
				report("%s NOT FOUND\n", name);
			if (hash_has_flag(hash, HASH_FLAG_NO_DUMP))
				romdata.warnings++;
			else
				romdata.errors++;
			continue;
		}

		const chd_header *header = chd_get_header(disk.origchd);
		char acthash[HASH_BUF_SIZE];
		hash_clear(acthash);
		if (header != nullptr)
		{
			hash_put_bytes(acthash, HASH_KIND_MD5, header->md5);
			hash_put_bytes(acthash, HASH_KIND_SHA1, header->sha1);
		}
		if (hash_mismatch(hash, acthash))
		{
			report("%s WRONG CHECKSUMS:\n", name);
			report_checksums(hash, acthash);
			romdata.warnings++;
		}
		else if (hash_has_flag(hash, HASH_FLAG_BAD_DUMP))
		{
			report("%s CHD NEEDS REDUMP\n", name);
			romdata.warnings++;
		}

		if (!DISK_ISREADONLY(romp))
		{
			err = open_disk_diff(romp, disk.origchd, &disk.difffile, &disk.diffchd);
			if (err != CHD_ERROR_NONE)
			{
				if (err == CHD_ERROR_UNSUPPORTED_VERSION)
					report("%s UNSUPPORTED CHD VERSION\n", name);
				else
					report("%s: CAN'T OPEN DIFF FILE\n", name);
				romdata.errors++;
				// the disk is not kept: its base image goes too
				chd_close(disk.origchd);
				fileio_close(disk.origfile);
				continue;
			}
		}

		open_disk *node = static_cast<open_disk *>(restrack_malloc(sizeof(open_disk), SOURCE_FILE, __LINE__));
		*node = disk;
		node->next = nullptr;
		open_disk **tailptr = &disk_list;
		while (*tailptr != nullptr)
			tailptr = &(*tailptr)->next;
		*tailptr = node;
	}
	dstring_free(filename);
}

// Inversion and conversion to the host's byte order. A CPU region follows its CPU's
// program bus width and byte order.
void region_post_process(running_machine *machine, int type)
{
	const rom_entry *regiondef = regionlist[type];
	uint8_t *base = regionbases[type];
	uint32_t length = regionlengths[type];
	if (base == nullptr)
		return;

	uint32_t datawidth = 1u << (ROMREGION_GETFLAGS(regiondef) & ROMREGION_WIDTHMASK);
	bool bigendian = ROMREGION_ISBIGENDIAN(regiondef);

	if (type >= REGION_CPU1 && type < REGION_CPU1 + MAX_CPU)
	{
		int cputype = int(machine->config->cpu[type - REGION_CPU1].type);
		if (cputype != 0)
		{
			int64_t buswidth = cputype_get_info_int(cputype, CPUINFO_INT_DATABUS_WIDTH + 0);
			datawidth = (buswidth >= 8) ? uint32_t(buswidth / 8) : 1;
			bigendian = cputype_get_info_int(cputype, CPUINFO_INT_ENDIANNESS) != 0;
		}
	}

	if (ROMREGION_ISINVERTED(regiondef))
		for (uint32_t i = 0; i < length; i++)
			base[i] ^= 0xff;

	const bool host_bigendian = (std::endian::native == std::endian::big);
	if (datawidth > 1 && bigendian != host_bigendian)
		// whole elements only: a trailing part shorter than an element stays as it is
		for (uint32_t i = 0; i + datawidth <= length; i += datawidth)
			for (uint32_t j = 0; j < datawidth / 2; j++)
			{
				uint8_t temp = base[i + j];
				base[i + j] = base[i + datawidth - 1 - j];
				base[i + datawidth - 1 - j] = temp;
			}
}

void display_rom_load_results(running_machine *machine)
{
	if (romdata.errors != 0)
	{
		for (int num = 0; num < MAX_MEMORY_REGIONS; num++)
			memory_region_free(machine, num);
		report_closing("ERROR: required files are missing, the game cannot be run.");
		fatalerror_with_code(KIVO_ERR_MISSING_FILES, "%s", romdata.errorbuf);
	}
	if (romdata.warnings != 0)
	{
		report_closing("WARNING: the game might not run correctly.");
		print_warning("%s\n", romdata.errorbuf);
	}
}

} // namespace

/***************************************************************************
    LOADING
***************************************************************************/

void romload_init(running_machine *machine, const rom_entry *romp)
{
	if (romp == nullptr)
		return;

	add_exit_callback(machine, romload_exit);
	memset(regionlist, 0, sizeof(regionlist));
	memset(regionbases, 0, sizeof(regionbases));
	memset(regionlengths, 0, sizeof(regionlengths));
	memset(&romdata, 0, sizeof(romdata));
	romdata.machine = machine;

	determine_bios_rom(romp);
	romdata.romstotal = count_roms(romp);
	disk_list = nullptr;

	for (const rom_entry *region = romp; region != nullptr && ROMENTRY_ISREGION(region); region = romlist_next_region(region))
	{
		uint32_t type = ROMREGION_GETTYPE(region);
		uint32_t length = ROMREGION_GETLENGTH(region);
		uint32_t flags = ROMREGION_GETFLAGS(region);
		if (type >= REGION_MAX)
			fatalerror("Error in RomModule definition: invalid region type %X\n", type);

		romdata.regionbase = memory_region_alloc(machine, type, length, flags);
		romdata.regionlength = length;
		regionbases[type] = romdata.regionbase;
		regionlengths[type] = length;

		if (ROMREGION_ISERASE(region))
			memset(romdata.regionbase, int(ROMREGION_GETERASEVAL(region)), length);
		else if (length <= CLEAR_LIMIT)
			memset(romdata.regionbase, 0, length);

		if (ROMREGION_ISDISKDATA(region))
			process_disk_entries(region + 1);
		else
			process_rom_entries(region + 1);

		regionlist[type] = region;
	}

	// after every region is loaded, so that copies see the data as loaded
	for (int type = 0; type < REGION_MAX; type++)
		if (regionlist[type] != nullptr)
			region_post_process(machine, type);

	total_warnings = romdata.warnings;
	ui_show_startup_text("Loading Complete", 0);
	display_rom_load_results(machine);
}

int romload_warning_count()
{
	return total_warnings;
}

chd_file *romload_get_disk_handle(int diskindex)
{
	for (open_disk *disk = disk_list; disk != nullptr; disk = disk->next)
		if (diskindex-- == 0)
			return (disk->diffchd != nullptr) ? disk->diffchd : disk->origchd;
	return nullptr;
}

int romload_open_disk_image(options *opts, const game_driver *gamedrv, const rom_entry *romp, fileio_file **image_file, chd_file **image_chd)
{
	dstring *fname = dstring_alloc();
	int err = CHD_ERROR_FILE_NOT_FOUND;
	*image_file = nullptr;
	*image_chd = nullptr;

	// the disk under its own name in the game's set or an ancestor's
	for (const game_driver *drv = gamedrv; drv != nullptr; drv = driver_get_parent(drv))
	{
		dstring_printf(fname, "%s/%s.chd", drv->name, ROM_GETNAME(romp));
		if (fileio_open_options(opts, "rompath", dstring_cstr(fname), OPEN_FLAG_READ, image_file) == FILERR_NONE)
		{
			err = chd_open_file(fileio_core_file(*image_file), CHD_OPEN_READ, nullptr, image_chd);
			if (err != CHD_ERROR_NONE)
			{
				fileio_close(*image_file);
				*image_file = nullptr;
				*image_chd = nullptr;
			}
			break;
		}
		*image_file = nullptr;
	}

	// a disk of the same digests under another name, in any set of the family
	if (*image_chd == nullptr)
		for (const game_driver *drv = gamedrv; drv != nullptr; drv = driver_get_parent(drv))
			for (const rom_entry *region = romlist_first_region(drv); region != nullptr; region = romlist_next_region(region))
			{
				if (!ROMREGION_ISDISKDATA(region))
					continue;
				for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
				{
					if (strcmp(ROM_GETNAME(rom), ROM_GETNAME(romp)) == 0 || hash_compare(hash_of(romp), hash_of(rom), 0) == 0)
						continue;
					for (const game_driver *searchdrv = drv; searchdrv != nullptr; searchdrv = driver_get_parent(searchdrv))
					{
						dstring_printf(fname, "%s/%s.chd", searchdrv->name, ROM_GETNAME(rom));
						if (fileio_open_options(opts, "rompath", dstring_cstr(fname), OPEN_FLAG_READ, image_file) != FILERR_NONE)
						{
							*image_file = nullptr;
							continue;
						}
						err = chd_open_file(fileio_core_file(*image_file), CHD_OPEN_READ, nullptr, image_chd);
						if (err == CHD_ERROR_NONE)
						{
							dstring_free(fname);
							return err;
						}
						fileio_close(*image_file);
						*image_file = nullptr;
						*image_chd = nullptr;
					}
				}
			}

	dstring_free(fname);
	return err;
}

int romload_open_disk_image_default(const game_driver *gamedrv, const rom_entry *romp, fileio_file **image_file, chd_file **image_chd)
{
	return romload_open_disk_image(get_core_options(), gamedrv, romp, image_file, image_chd);
}
