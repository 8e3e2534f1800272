// Compressed hunk disk images: header and metadata handling, the hunk map, hunk reads
// and writes through the codecs, whole-image compression and verification, and single
// hunk operations run on a per-file work queue.
#include "chd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <zlib.h>

#include "avcomp.h"
#include "corefile.h"
#include "md5.h"
#include "osdcore.h"
#include "sha1.h"

/***************************************************************************
    TYPES
***************************************************************************/

struct map_entry
{
	uint64_t offset;   // data offset, mini pattern, or referenced hunk number
	uint32_t crc;
	uint32_t length;
	uint8_t flags;
};

struct metadata_entry
{
	uint64_t offset;
	uint64_t next;
	uint64_t prev;
	uint32_t length;
	uint32_t metatag;
};

struct crcmap_entry
{
	uint32_t hunknum;
	crcmap_entry *next;
};

struct codec_interface
{
	uint32_t compression;
	const char *compname;
	bool lossy;
	chd_error (*init)(chd_file *chd);
	void (*free)(chd_file *chd);
	chd_error (*compress)(chd_file *chd, const void *src, uint32_t *complen);
	chd_error (*decompress)(chd_file *chd, uint32_t complen, void *dst);
	chd_error (*config)(chd_file *chd, int param, void *config);
};

struct chd_file
{
	uint32_t cookie;
	core_file *file;
	bool owns_file;
	chd_header header;
	chd_file *parent;
	map_entry *map;

	uint8_t *cache;
	uint32_t cachehunk;
	uint8_t *compare;
	uint32_t comparehunk;
	uint8_t *compressed;

	const codec_interface *codecintf;
	void *codecdata;

	crcmap_entry *crcmap;
	crcmap_entry *crcfree;
	crcmap_entry **crctable;

	bool compressing;
	md5_context compmd5;
	sha1_context compsha1;
	uint32_t comphunk;

	bool verifying;
	md5_context vermd5;
	sha1_context versha1;
	uint32_t verhunk;

	osd_work_queue *workqueue;
	osd_work_item *workitem;
	// set before an item is queued and cleared once it is waited for, so the worker
	// may read it without racing the main thread's update of workitem
	bool async_pending;
	uint32_t async_hunknum;
	void *async_buffer;
};

namespace {

constexpr uint32_t COOKIE_VALUE = 0xbaadf00d;
constexpr uint32_t NO_HUNK = 0xffffffff;
constexpr uint32_t MAP_STACK_ENTRIES = 512;
constexpr uint32_t MAP_ENTRY_SIZE = 16;
constexpr uint32_t OLD_MAP_ENTRY_SIZE = 8;
constexpr uint32_t METADATA_HEADER_SIZE = 16;
constexpr uint32_t CRCMAP_HASH_SIZE = 4095;
constexpr uint32_t MAX_ZLIB_ALLOCS = 64;
constexpr uint32_t MAX_HUNK_BYTES = 0xffffff;
constexpr char END_OF_LIST_COOKIE[] = "EndOfListCookie";

/***************************************************************************
    BIG-ENDIAN FIELDS
***************************************************************************/

inline uint16_t get_bigendian_uint16(const uint8_t *base) { return uint16_t((base[0] << 8) | base[1]); }
inline uint32_t get_bigendian_uint24(const uint8_t *base) { return (uint32_t(base[0]) << 16) | (uint32_t(base[1]) << 8) | base[2]; }
inline uint32_t get_bigendian_uint32(const uint8_t *base)
{
	return (uint32_t(base[0]) << 24) | (uint32_t(base[1]) << 16) | (uint32_t(base[2]) << 8) | base[3];
}
inline uint64_t get_bigendian_uint64(const uint8_t *base)
{
	return (uint64_t(get_bigendian_uint32(base)) << 32) | get_bigendian_uint32(base + 4);
}
inline void put_bigendian_uint16(uint8_t *base, uint32_t value)
{
	base[0] = uint8_t(value >> 8);
	base[1] = uint8_t(value);
}
inline void put_bigendian_uint24(uint8_t *base, uint32_t value)
{
	base[0] = uint8_t(value >> 16);
	base[1] = uint8_t(value >> 8);
	base[2] = uint8_t(value);
}
inline void put_bigendian_uint32(uint8_t *base, uint32_t value)
{
	base[0] = uint8_t(value >> 24);
	base[1] = uint8_t(value >> 16);
	base[2] = uint8_t(value >> 8);
	base[3] = uint8_t(value);
}
inline void put_bigendian_uint64(uint8_t *base, uint64_t value)
{
	put_bigendian_uint32(base, uint32_t(value >> 32));
	put_bigendian_uint32(base + 4, uint32_t(value));
}

// One 16-byte version 3 map entry.
void map_assemble(uint8_t *base, const map_entry *entry)
{
	put_bigendian_uint64(base + 0, entry->offset);
	put_bigendian_uint32(base + 8, entry->crc);
	put_bigendian_uint16(base + 12, entry->length);
	base[14] = uint8_t(entry->length >> 16);
	base[15] = entry->flags;
}

void map_extract(const uint8_t *base, map_entry *entry)
{
	entry->offset = get_bigendian_uint64(base + 0);
	entry->crc = get_bigendian_uint32(base + 8);
	entry->length = get_bigendian_uint16(base + 12) | (uint32_t(base[14]) << 16);
	entry->flags = base[15];
}

// One 8-byte version 1 or 2 entry: offset in bits 0-43, length in bits 44-63.
void map_extract_old(const uint8_t *base, map_entry *entry, uint32_t hunkbytes)
{
	uint64_t value = get_bigendian_uint64(base);
	entry->offset = value & 0x00000fffffffffffull;
	entry->crc = 0;
	entry->length = uint32_t(value >> 44);
	entry->flags = HUNK_NO_CRC | ((entry->length == hunkbytes) ? HUNK_UNCOMPRESSED : HUNK_COMPRESSED);
}

bool all_zero(const uint8_t *data, size_t length)
{
	for (size_t i = 0; i < length; i++)
		if (data[i] != 0)
			return false;
	return true;
}

uint8_t entry_type(const map_entry *entry) { return entry->flags & MAP_ENTRY_FLAG_TYPE_MASK; }

bool file_is_valid(const chd_file *chd) { return chd != nullptr && chd->cookie == COOKIE_VALUE; }

uint32_t read_at(core_file *file, uint64_t offset, void *buffer, uint32_t length)
{
	core_file_seek(file, int64_t(offset), SEEK_SET);
	return core_file_read(file, buffer, length);
}

uint32_t write_at(core_file *file, uint64_t offset, const void *buffer, uint32_t length)
{
	core_file_seek(file, int64_t(offset), SEEK_SET);
	return core_file_write(file, buffer, length);
}

// Bytes of a hunk that count towards the digests: none past the logical size.
uint32_t hashed_bytes(const chd_file *chd, uint32_t hunknum)
{
	const uint64_t start = uint64_t(hunknum) * chd->header.hunkbytes;
	if (start >= chd->header.logicalbytes)
		return 0;
	const uint64_t left = chd->header.logicalbytes - start;
	return (left < chd->header.hunkbytes) ? uint32_t(left) : chd->header.hunkbytes;
}

/***************************************************************************
    ASYNCHRONOUS STATE
***************************************************************************/

// Waits for the outstanding work item, if any. After ten seconds the host is told and
// the wait goes on: the worker still owns the file's buffers, so nothing may proceed.
void wait_for_pending_async(chd_file *chd)
{
	if (chd->workitem == nullptr)
		return;
	osd_get_ticks();
	if (!osd_work_item_wait(chd->workitem, 10 * osd_get_ticks_per_second()))
	{
		osd_ignore_exception("Pending async operation never completed!");
		while (!osd_work_item_wait(chd->workitem, 10 * osd_get_ticks_per_second()))
		{
		}
	}
}

/***************************************************************************
    HEADERS
***************************************************************************/

chd_error header_validate(const chd_header *header)
{
	if (header->version == 0 || header->version > CHD_HEADER_VERSION)
		return CHD_ERROR_UNSUPPORTED_VERSION;
	if ((header->version == 1 && header->length != CHD_V1_HEADER_SIZE) ||
		(header->version == 2 && header->length != CHD_V2_HEADER_SIZE) ||
		(header->version == 3 && header->length != CHD_V3_HEADER_SIZE))
		return CHD_ERROR_INVALID_PARAMETER;
	if (header->flags & CHD_FLAG_UNDEFINED)
		return CHD_ERROR_INVALID_PARAMETER;
	if (header->compression > CHD_CODEC_AV)
		return CHD_ERROR_INVALID_PARAMETER;
	if (header->hunkbytes == 0 || header->hunkbytes > MAX_HUNK_BYTES)
		return CHD_ERROR_INVALID_PARAMETER;
	if (header->totalhunks == 0)
		return CHD_ERROR_INVALID_PARAMETER;
	if ((header->flags & CHD_FLAG_HAS_PARENT) && all_zero(header->parentmd5, sizeof(header->parentmd5)) &&
		all_zero(header->parentsha1, sizeof(header->parentsha1)))
		return CHD_ERROR_INVALID_PARAMETER;
	const bool geometry = header->v2_cylinders != 0 && header->v2_sectors != 0 && header->v2_heads != 0 && header->v2_hunk_sectors != 0;
	const bool no_geometry = header->v2_cylinders == 0 && header->v2_sectors == 0 && header->v2_heads == 0 && header->v2_hunk_sectors == 0;
	if (header->version < 3 && !geometry)
		return CHD_ERROR_INVALID_PARAMETER;
	if (header->version == 3 && !no_geometry)
		return CHD_ERROR_INVALID_PARAMETER;
	return CHD_ERROR_NONE;
}

chd_error header_read(core_file *file, chd_header *header)
{
	if (file == nullptr)
		return CHD_ERROR_INVALID_FILE;
	uint8_t rawheader[CHD_MAX_HEADER_SIZE];
	if (read_at(file, 0, rawheader, sizeof(rawheader)) != sizeof(rawheader))
		return CHD_ERROR_READ_ERROR;
	if (memcmp(rawheader, "KComprHD", 8) != 0)
		return CHD_ERROR_INVALID_DATA;

	memset(header, 0, sizeof(*header));
	header->length = get_bigendian_uint32(&rawheader[8]);
	header->version = get_bigendian_uint32(&rawheader[12]);
	if (header->version == 0 || header->version > CHD_HEADER_VERSION)
		return CHD_ERROR_UNSUPPORTED_VERSION;
	if ((header->version == 1 && header->length != CHD_V1_HEADER_SIZE) ||
		(header->version == 2 && header->length != CHD_V2_HEADER_SIZE) ||
		(header->version == 3 && header->length != CHD_V3_HEADER_SIZE))
		return CHD_ERROR_INVALID_DATA;

	header->flags = get_bigendian_uint32(&rawheader[16]);
	header->compression = get_bigendian_uint32(&rawheader[20]);
	memcpy(header->md5, &rawheader[44], CHD_MD5_BYTES);
	memcpy(header->parentmd5, &rawheader[60], CHD_MD5_BYTES);

	if (header->version < 3)
	{
		const uint32_t seclen = (header->version == 1) ? 512 : get_bigendian_uint32(&rawheader[76]);
		header->v2_hunk_sectors = get_bigendian_uint32(&rawheader[24]);
		header->totalhunks = get_bigendian_uint32(&rawheader[28]);
		header->v2_cylinders = get_bigendian_uint32(&rawheader[32]);
		header->v2_heads = get_bigendian_uint32(&rawheader[36]);
		header->v2_sectors = get_bigendian_uint32(&rawheader[40]);
		// a hunk size that does not fit 32 bits reads as 0, which validation refuses
		const uint64_t hunkbytes = uint64_t(seclen) * header->v2_hunk_sectors;
		header->hunkbytes = (hunkbytes > 0xffffffffu) ? 0 : uint32_t(hunkbytes);
		header->logicalbytes = uint64_t(header->v2_cylinders) * header->v2_heads * header->v2_sectors * seclen;
		header->metaoffset = 0;
	}
	else
	{
		header->totalhunks = get_bigendian_uint32(&rawheader[24]);
		header->logicalbytes = get_bigendian_uint64(&rawheader[28]);
		header->metaoffset = get_bigendian_uint64(&rawheader[36]);
		header->hunkbytes = get_bigendian_uint32(&rawheader[76]);
		memcpy(header->sha1, &rawheader[80], CHD_SHA1_BYTES);
		memcpy(header->parentsha1, &rawheader[100], CHD_SHA1_BYTES);
	}
	return CHD_ERROR_NONE;
}

chd_error header_write(core_file *file, const chd_header *header)
{
	if (header->version != CHD_HEADER_VERSION)
		return CHD_ERROR_INVALID_PARAMETER;
	uint8_t rawheader[CHD_V3_HEADER_SIZE] = {};
	memcpy(rawheader, "KComprHD", 8);
	put_bigendian_uint32(&rawheader[8], CHD_V3_HEADER_SIZE);
	put_bigendian_uint32(&rawheader[12], header->version);
	put_bigendian_uint32(&rawheader[16], header->flags);
	put_bigendian_uint32(&rawheader[20], header->compression);
	put_bigendian_uint32(&rawheader[24], header->totalhunks);
	put_bigendian_uint64(&rawheader[28], header->logicalbytes);
	put_bigendian_uint64(&rawheader[36], header->metaoffset);
	memcpy(&rawheader[44], header->md5, CHD_MD5_BYTES);
	memcpy(&rawheader[60], header->parentmd5, CHD_MD5_BYTES);
	put_bigendian_uint32(&rawheader[76], header->hunkbytes);
	memcpy(&rawheader[80], header->sha1, CHD_SHA1_BYTES);
	memcpy(&rawheader[100], header->parentsha1, CHD_SHA1_BYTES);
	if (write_at(file, 0, rawheader, sizeof(rawheader)) != sizeof(rawheader))
		return CHD_ERROR_WRITE_ERROR;
	return CHD_ERROR_NONE;
}

/***************************************************************************
    HUNK MAP
***************************************************************************/

chd_error map_read(chd_file *chd)
{
	const uint32_t entrysize = (chd->header.version < 3) ? OLD_MAP_ENTRY_SIZE : MAP_ENTRY_SIZE;
	const uint32_t cookiesize = (chd->header.version < 3) ? 8 : 16;
	const uint64_t filesize = core_file_size(chd->file);

	// a map that cannot be in the file is refused before anything is allocated for it
	const uint64_t mapend = uint64_t(chd->header.length) + uint64_t(chd->header.totalhunks) * entrysize + cookiesize;
	if (mapend > filesize)
		return CHD_ERROR_INVALID_FILE;

	chd->map = new (std::nothrow) map_entry[chd->header.totalhunks];
	if (chd->map == nullptr)
		return CHD_ERROR_OUT_OF_MEMORY;

	uint8_t raw[MAP_STACK_ENTRIES * MAP_ENTRY_SIZE];
	uint64_t fileoffset = chd->header.length;
	uint64_t maxoffset = 0;
	for (uint32_t i = 0; i < chd->header.totalhunks; i += MAP_STACK_ENTRIES)
	{
		uint32_t entries = chd->header.totalhunks - i;
		if (entries > MAP_STACK_ENTRIES)
			entries = MAP_STACK_ENTRIES;
		const uint32_t bytes = entries * entrysize;
		if (read_at(chd->file, fileoffset, raw, bytes) != bytes)
			return CHD_ERROR_READ_ERROR;
		fileoffset += bytes;

		for (uint32_t j = 0; j < entries; j++)
		{
			map_entry *entry = &chd->map[i + j];
			if (chd->header.version < 3)
				map_extract_old(&raw[j * entrysize], entry, chd->header.hunkbytes);
			else
				map_extract(&raw[j * entrysize], entry);
			const uint8_t type = entry_type(entry);
			if (type == HUNK_COMPRESSED || type == HUNK_UNCOMPRESSED)
			{
				const uint64_t end = entry->offset + entry->length;
				if (end < entry->offset)
					return CHD_ERROR_INVALID_FILE;
				if (end > maxoffset)
					maxoffset = end;
			}
		}
	}

	char cookie[16];
	if (read_at(chd->file, fileoffset, cookie, cookiesize) != cookiesize ||
		memcmp(cookie, END_OF_LIST_COOKIE, cookiesize) != 0 || maxoffset > filesize)
		return CHD_ERROR_INVALID_FILE;
	return CHD_ERROR_NONE;
}

// A new map: zero mini hunks, or references to the parent's same hunks.
chd_error map_write_initial(core_file *file, chd_file *parent, const chd_header *header)
{
	uint8_t raw[MAP_STACK_ENTRIES * MAP_ENTRY_SIZE];
	uint64_t fileoffset = header->length;
	for (uint32_t i = 0; i < header->totalhunks; i += MAP_STACK_ENTRIES)
	{
		uint32_t entries = header->totalhunks - i;
		if (entries > MAP_STACK_ENTRIES)
			entries = MAP_STACK_ENTRIES;
		for (uint32_t j = 0; j < entries; j++)
		{
			map_entry entry = {};
			if (parent != nullptr)
			{
				entry.offset = i + j;
				entry.crc = (i + j < parent->header.totalhunks) ? parent->map[i + j].crc : 0;
				entry.flags = HUNK_PARENT;
			}
			else
				entry.flags = HUNK_MINI | HUNK_NO_CRC;
			map_assemble(&raw[j * MAP_ENTRY_SIZE], &entry);
		}
		const uint32_t bytes = entries * MAP_ENTRY_SIZE;
		if (write_at(file, fileoffset, raw, bytes) != bytes)
			return CHD_ERROR_WRITE_ERROR;
		fileoffset += bytes;
	}
	if (write_at(file, fileoffset, END_OF_LIST_COOKIE, MAP_ENTRY_SIZE) != MAP_ENTRY_SIZE)
		return CHD_ERROR_WRITE_ERROR;
	return CHD_ERROR_NONE;
}

/***************************************************************************
    METADATA
***************************************************************************/

// Walks the chain; a chain longer than the file could hold loops back on itself.
chd_error metadata_find_entry(chd_file *chd, uint32_t metatag, uint32_t metaindex, metadata_entry *metaentry)
{
	metaentry->offset = chd->header.metaoffset;
	metaentry->prev = 0;
	const uint64_t maxentries = core_file_size(chd->file) / METADATA_HEADER_SIZE + 1;
	for (uint64_t steps = 0; metaentry->offset != 0; steps++)
	{
		if (steps > maxentries)
			return CHD_ERROR_INVALID_FILE;
		uint8_t raw[METADATA_HEADER_SIZE];
		if (read_at(chd->file, metaentry->offset, raw, sizeof(raw)) != sizeof(raw))
			break;
		metaentry->metatag = get_bigendian_uint32(&raw[0]);
		metaentry->length = get_bigendian_uint32(&raw[4]);
		metaentry->next = get_bigendian_uint64(&raw[8]);
		if (metatag == CHD_METATAG_WILDCARD || metatag == metaentry->metatag)
		{
			if (metaindex == 0)
				return CHD_ERROR_NONE;
			metaindex--;
		}
		metaentry->prev = metaentry->offset;
		metaentry->offset = metaentry->next;
	}
	return CHD_ERROR_METADATA_NOT_FOUND;
}

chd_error metadata_set_previous_next(chd_file *chd, uint64_t prevoffset, uint64_t nextoffset)
{
	if (prevoffset == 0)
	{
		chd->header.metaoffset = nextoffset;
		return header_write(chd->file, &chd->header);
	}
	uint8_t raw[METADATA_HEADER_SIZE];
	if (read_at(chd->file, prevoffset, raw, sizeof(raw)) != sizeof(raw))
		return CHD_ERROR_READ_ERROR;
	put_bigendian_uint64(&raw[8], nextoffset);
	if (write_at(chd->file, prevoffset, raw, sizeof(raw)) != sizeof(raw))
		return CHD_ERROR_WRITE_ERROR;
	return CHD_ERROR_NONE;
}

/***************************************************************************
    CRC MAP (duplicate search)
***************************************************************************/

void crcmap_init(chd_file *chd, bool prepopulate)
{
	if (chd->crctable != nullptr)
		return;
	chd->crcmap = new (std::nothrow) crcmap_entry[chd->header.totalhunks];
	chd->crctable = new (std::nothrow) crcmap_entry *[CRCMAP_HASH_SIZE]();
	if (chd->crcmap == nullptr || chd->crctable == nullptr)
	{
		delete[] chd->crcmap;
		delete[] chd->crctable;
		chd->crcmap = nullptr;
		chd->crctable = nullptr;
		return;
	}

	chd->crcfree = nullptr;
	for (uint32_t i = 0; i < chd->header.totalhunks; i++)
	{
		chd->crcmap[i].next = chd->crcfree;
		chd->crcfree = &chd->crcmap[i];
	}
	if (prepopulate)
		for (uint32_t i = 0; i < chd->header.totalhunks; i++)
		{
			crcmap_entry *node = chd->crcfree;
			chd->crcfree = node->next;
			node->hunknum = i;
			const uint32_t bucket = chd->map[i].crc % CRCMAP_HASH_SIZE;
			node->next = chd->crctable[bucket];
			chd->crctable[bucket] = node;
		}
}

void crcmap_add_entry(chd_file *chd, uint32_t hunknum)
{
	if (chd->crctable == nullptr || chd->crcfree == nullptr)
		return;
	crcmap_entry *node = chd->crcfree;
	chd->crcfree = node->next;
	node->hunknum = hunknum;
	const uint32_t bucket = chd->map[hunknum].crc % CRCMAP_HASH_SIZE;
	node->next = chd->crctable[bucket];
	chd->crctable[bucket] = node;
}

chd_error hunk_read_into_memory(chd_file *chd, uint32_t hunknum, uint8_t *dest);

// True when the hunk is a duplicate candidate whose contents equal the data.
bool crcmap_candidate_matches(chd_file *chd, uint32_t hunknum, uint32_t crc, const uint8_t *data)
{
	const map_entry *entry = &chd->map[hunknum];
	if (entry->crc != crc || (entry->flags & HUNK_NO_CRC))
		return false;
	if (chd->comparehunk != hunknum)
	{
		chd->comparehunk = NO_HUNK;
		if (hunk_read_into_memory(chd, hunknum, chd->compare) != CHD_ERROR_NONE)
			return false;
		chd->comparehunk = hunknum;
	}
	return memcmp(chd->compare, data, chd->header.hunkbytes) == 0;
}

uint32_t crcmap_find_hunk(chd_file *chd, uint32_t hunknum, uint32_t crc, const uint8_t *rawdata)
{
	if (chd->crctable != nullptr)
	{
		for (crcmap_entry *node = chd->crctable[crc % CRCMAP_HASH_SIZE]; node != nullptr; node = node->next)
			if (crcmap_candidate_matches(chd, node->hunknum, crc, rawdata))
				return node->hunknum;
		return NO_HUNK;
	}

	if (chd->comparehunk < chd->header.totalhunks && crcmap_candidate_matches(chd, chd->comparehunk, crc, rawdata))
		return chd->comparehunk;
	const uint32_t limit = (hunknum < chd->header.totalhunks) ? hunknum : chd->header.totalhunks;
	for (uint32_t i = 0; i < limit; i++)
		if (crcmap_candidate_matches(chd, i, crc, rawdata))
			return i;
	return NO_HUNK;
}

/***************************************************************************
    HUNK READS AND WRITES
***************************************************************************/

chd_error hunk_read_into_memory(chd_file *chd, uint32_t hunknum, uint8_t *dest)
{
	// self references are followed; a chain longer than the map loops back on itself
	for (uint32_t hops = 0;; hops++)
	{
		if (hunknum >= chd->header.totalhunks)
			return CHD_ERROR_HUNK_OUT_OF_RANGE;
		if (hops > chd->header.totalhunks)
			return CHD_ERROR_INVALID_FILE;
		const map_entry *entry = &chd->map[hunknum];

		switch (entry_type(entry))
		{
			case HUNK_COMPRESSED:
			{
				// the compressed buffer holds at most one hunk
				if (entry->length > chd->header.hunkbytes)
					return CHD_ERROR_INVALID_FILE;
				if (read_at(chd->file, entry->offset, chd->compressed, entry->length) != entry->length)
					return CHD_ERROR_READ_ERROR;
				if (chd->codecintf->decompress == nullptr)
					return CHD_ERROR_NONE;
				return chd->codecintf->decompress(chd, entry->length, dest);
			}

			case HUNK_UNCOMPRESSED:
				if (read_at(chd->file, entry->offset, dest, chd->header.hunkbytes) != chd->header.hunkbytes)
					return CHD_ERROR_READ_ERROR;
				return CHD_ERROR_NONE;

			case HUNK_MINI:
			{
				const uint32_t hunkbytes = chd->header.hunkbytes;
				uint8_t pattern[8];
				put_bigendian_uint64(pattern, entry->offset);
				for (uint32_t i = 0; i < hunkbytes; i++)
					dest[i] = pattern[i & 7];
				return CHD_ERROR_NONE;
			}

			case HUNK_SELF:
				if (entry->offset >= chd->header.totalhunks)
					return CHD_ERROR_HUNK_OUT_OF_RANGE;
				if (uint32_t(entry->offset) == chd->cachehunk && dest == chd->cache)
					return CHD_ERROR_NONE;
				hunknum = uint32_t(entry->offset);
				continue;

			case HUNK_PARENT:
				if (chd->parent == nullptr)
					return CHD_ERROR_REQUIRES_PARENT;
				if (entry->offset >= chd->parent->header.totalhunks)
					return CHD_ERROR_HUNK_OUT_OF_RANGE;
				return hunk_read_into_memory(chd->parent, uint32_t(entry->offset), dest);

			default:
				return CHD_ERROR_NONE;
		}
	}
}

chd_error hunk_write_from_memory(chd_file *chd, uint32_t hunknum, const uint8_t *src)
{
	if (hunknum >= chd->header.totalhunks)
		return CHD_ERROR_HUNK_OUT_OF_RANGE;
	map_entry *entry = &chd->map[hunknum];
	const uint32_t hunkbytes = chd->header.hunkbytes;
	map_entry newentry = {};
	newentry.crc = uint32_t(crc32(0, src, hunkbytes));
	const uint8_t *data = nullptr;

	// references first: a repeated 8-byte pattern, a hunk of this file, a hunk of the parent
	if (!chd->codecintf->lossy && chd->header.compression > CHD_CODEC_ZLIB)
	{
		bool mini = hunkbytes >= 8;
		for (uint32_t i = 8; mini && i < hunkbytes; i++)
			mini = src[i] == src[i - 8];
		if (mini)
		{
			newentry.flags = HUNK_MINI;
			newentry.offset = get_bigendian_uint64(src);
		}
		else
		{
			uint32_t found = crcmap_find_hunk(chd, hunknum, newentry.crc, src);
			if (found != NO_HUNK)
			{
				newentry.flags = HUNK_SELF;
				newentry.offset = found;
			}
			else if ((chd->header.flags & CHD_FLAG_HAS_PARENT) && chd->parent != nullptr)
			{
				found = crcmap_find_hunk(chd->parent, NO_HUNK, newentry.crc, src);
				if (found != NO_HUNK)
				{
					newentry.flags = HUNK_PARENT;
					newentry.offset = found;
				}
			}
		}
	}

	if (newentry.flags == 0)
	{
		uint32_t bytes = 0;
		chd_error err = CHD_ERROR_COMPRESSION_ERROR;
		if (chd->codecintf->compress != nullptr)
			err = chd->codecintf->compress(chd, src, &bytes);
		if (err == CHD_ERROR_NONE && chd->codecintf->lossy)
		{
			// what is stored is what reads back: hash the decompressed hunk
			chd->cachehunk = NO_HUNK;
			err = chd->codecintf->decompress(chd, bytes, chd->cache);
			if (err == CHD_ERROR_NONE)
				newentry.crc = uint32_t(crc32(0, chd->cache, hunkbytes));
		}
		if (err == CHD_ERROR_NONE)
		{
			newentry.flags = HUNK_COMPRESSED;
			newentry.length = bytes;
			data = chd->compressed;
		}
		else
		{
			newentry.flags = HUNK_UNCOMPRESSED;
			newentry.length = hunkbytes;
			data = src;
		}

		// reuse the old place of stored data when the new data fits there
		const uint8_t oldtype = entry_type(entry);
		if ((oldtype == HUNK_COMPRESSED || oldtype == HUNK_UNCOMPRESSED) && entry->offset != 0 && entry->length >= newentry.length)
			newentry.offset = entry->offset;
		else
			newentry.offset = core_file_size(chd->file);
		if (write_at(chd->file, newentry.offset, data, newentry.length) != newentry.length)
			return CHD_ERROR_WRITE_ERROR;
	}

	*entry = newentry;
	uint8_t raw[MAP_ENTRY_SIZE];
	map_assemble(raw, entry);
	if (write_at(chd->file, uint64_t(chd->header.length) + uint64_t(hunknum) * MAP_ENTRY_SIZE, raw, MAP_ENTRY_SIZE) != MAP_ENTRY_SIZE)
		return CHD_ERROR_WRITE_ERROR;
	return CHD_ERROR_NONE;
}

void *async_read_callback(void *param, int threadid)
{
	(void)threadid;
	chd_file *chd = static_cast<chd_file *>(param);
	chd_error err = hunk_read_into_memory(chd, chd->async_hunknum, static_cast<uint8_t *>(chd->async_buffer));
	return reinterpret_cast<void *>(intptr_t(err));
}

void *async_write_callback(void *param, int threadid)
{
	(void)threadid;
	chd_file *chd = static_cast<chd_file *>(param);
	chd_error err = hunk_write_from_memory(chd, chd->async_hunknum, static_cast<const uint8_t *>(chd->async_buffer));
	return reinterpret_cast<void *>(intptr_t(err));
}

/***************************************************************************
    ZLIB CODEC
***************************************************************************/

struct zlib_codec_data
{
	z_stream inflater;
	z_stream deflater;
	uint32_t *allocptr[MAX_ZLIB_ALLOCS];
};

// Allocations are cached by size (rounded to 1 KiB) so that resetting the streams for
// every hunk allocates nothing after the first one. Each block starts with its size,
// bit 0 set while in use.
voidpf zlib_fast_alloc(voidpf opaque, uInt items, uInt size)
{
	zlib_codec_data *data = static_cast<zlib_codec_data *>(opaque);
	const uint64_t bytes = (uint64_t(items) * size + 0x3ff) & ~uint64_t(0x3ff);
	if (bytes > 0x7fffffff)
		return Z_NULL;
	for (uint32_t *ptr : data->allocptr)
		if (ptr != nullptr && (*ptr & 1) == 0 && *ptr == bytes)
		{
			*ptr |= 1;
			return ptr + 1;
		}

	uint32_t *ptr = static_cast<uint32_t *>(malloc(size_t(bytes) + sizeof(uint32_t)));
	if (ptr == nullptr)
		return Z_NULL;
	for (uint32_t *&slot : data->allocptr)
		if (slot == nullptr)
		{
			slot = ptr;
			break;
		}
	*ptr = uint32_t(bytes) | 1;
	return ptr + 1;
}

void zlib_fast_free(voidpf opaque, voidpf address)
{
	zlib_codec_data *data = static_cast<zlib_codec_data *>(opaque);
	uint32_t *ptr = static_cast<uint32_t *>(address) - 1;
	for (uint32_t *slot : data->allocptr)
		if (slot == ptr)
		{
			*ptr &= ~uint32_t(1);
			return;
		}
	// a block not remembered in a slot is not reused: give it back
	free(ptr);
}

void zlib_codec_free(chd_file *chd)
{
	zlib_codec_data *data = static_cast<zlib_codec_data *>(chd->codecdata);
	if (data == nullptr)
		return;
	inflateEnd(&data->inflater);
	deflateEnd(&data->deflater);
	for (uint32_t *ptr : data->allocptr)
		free(ptr);
	delete data;
	chd->codecdata = nullptr;
}

chd_error zlib_codec_init(chd_file *chd)
{
	zlib_codec_data *data = new (std::nothrow) zlib_codec_data();
	if (data == nullptr)
		return CHD_ERROR_OUT_OF_MEMORY;
	chd->codecdata = data;

	data->inflater.zalloc = zlib_fast_alloc;
	data->inflater.zfree = zlib_fast_free;
	data->inflater.opaque = data;
	int zerr = inflateInit2(&data->inflater, -MAX_WBITS);
	bool inflater_ok = zerr == Z_OK;
	if (zerr == Z_OK)
	{
		data->deflater.zalloc = zlib_fast_alloc;
		data->deflater.zfree = zlib_fast_free;
		data->deflater.opaque = data;
		zerr = deflateInit2(&data->deflater, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
		if (zerr == Z_OK)
			return CHD_ERROR_NONE;
	}

	if (inflater_ok)
		inflateEnd(&data->inflater);
	for (uint32_t *ptr : data->allocptr)
		free(ptr);
	delete data;
	chd->codecdata = nullptr;
	return (zerr == Z_MEM_ERROR) ? CHD_ERROR_OUT_OF_MEMORY : CHD_ERROR_CODEC_ERROR;
}

chd_error zlib_codec_compress(chd_file *chd, const void *src, uint32_t *length)
{
	zlib_codec_data *data = static_cast<zlib_codec_data *>(chd->codecdata);
	data->deflater.next_in = static_cast<Bytef *>(const_cast<void *>(src));
	data->deflater.avail_in = chd->header.hunkbytes;
	data->deflater.total_in = 0;
	data->deflater.next_out = chd->compressed;
	data->deflater.avail_out = chd->header.hunkbytes;
	data->deflater.total_out = 0;
	if (deflateReset(&data->deflater) != Z_OK)
		return CHD_ERROR_COMPRESSION_ERROR;
	if (deflate(&data->deflater, Z_FINISH) != Z_STREAM_END)
		return CHD_ERROR_COMPRESSION_ERROR;
	if (data->deflater.total_out >= chd->header.hunkbytes)
		return CHD_ERROR_COMPRESSION_ERROR;
	*length = uint32_t(data->deflater.total_out);
	return CHD_ERROR_NONE;
}

chd_error zlib_codec_decompress(chd_file *chd, uint32_t srclength, void *dest)
{
	zlib_codec_data *data = static_cast<zlib_codec_data *>(chd->codecdata);
	data->inflater.next_in = chd->compressed;
	data->inflater.avail_in = srclength;
	data->inflater.total_in = 0;
	data->inflater.next_out = static_cast<Bytef *>(dest);
	data->inflater.avail_out = chd->header.hunkbytes;
	data->inflater.total_out = 0;
	if (inflateReset(&data->inflater) != Z_OK)
		return CHD_ERROR_DECOMPRESSION_ERROR;
	inflate(&data->inflater, Z_FINISH);
	return (data->inflater.total_out == chd->header.hunkbytes) ? CHD_ERROR_NONE : CHD_ERROR_DECOMPRESSION_ERROR;
}

/***************************************************************************
    A/V CODEC
***************************************************************************/

struct av_codec_data
{
	avcomp_state *compstate;
	av_decode_config decodeconfig;
};

void av_apply_config(av_codec_data *data)
{
	const av_decode_config &cfg = data->decodeconfig;
	avcomp_set_decode_config(data->compstate, cfg.decode_mask, cfg.video_buffer, cfg.video_stride, cfg.video_xor, cfg.audio_xor);
}

chd_error av_codec_setup(chd_file *chd, av_codec_data *data)
{
	if (chd->async_pending)
		return CHD_ERROR_OPERATION_PENDING;

	char metadata[256];
	chd_error err = chd_get_metadata(chd, AV_METADATA_TAG, 0, metadata, sizeof(metadata) - 1, nullptr, nullptr);
	if (err != CHD_ERROR_NONE)
		return err;
	metadata[sizeof(metadata) - 1] = 0;

	int fps, fpsfrac, width, height, interlaced, channels, rate, metabytes;
	if (sscanf(metadata, AV_METADATA_FORMAT, &fps, &fpsfrac, &width, &height, &interlaced, &channels, &rate, &metabytes) != 8)
		return CHD_ERROR_INVALID_METADATA;
	if (fps < 0 || fpsfrac < 0 || width < 0 || height < 0 || channels < 0 || rate < 0 || metabytes < 0)
		return CHD_ERROR_INVALID_METADATA;

	const uint64_t framerate = uint64_t(fps) * 1000000 + uint64_t(fpsfrac);
	if (framerate == 0)
		return CHD_ERROR_INVALID_METADATA;
	const uint64_t maxsamples = (uint64_t(rate) * 1000000 + framerate - 1) / framerate;
	const uint64_t needed = 12 + uint64_t(metabytes) + uint64_t(channels) * maxsamples * 2 + uint64_t(width) * uint64_t(height) * 2;
	if (needed > chd->header.hunkbytes)
		return CHD_ERROR_INVALID_METADATA;

	data->compstate = avcomp_create(width, height, channels);
	if (data->compstate == nullptr)
		return CHD_ERROR_OUT_OF_MEMORY;
	av_apply_config(data);
	return CHD_ERROR_NONE;
}

void av_codec_free(chd_file *chd)
{
	av_codec_data *data = static_cast<av_codec_data *>(chd->codecdata);
	if (data == nullptr)
		return;
	avcomp_destroy(data->compstate);
	delete data;
	chd->codecdata = nullptr;
}

chd_error av_codec_init(chd_file *chd)
{
	av_codec_data *data = new (std::nothrow) av_codec_data();
	if (data == nullptr)
		return CHD_ERROR_OUT_OF_MEMORY;
	data->decodeconfig.decode_mask = ~uint32_t(0);
	chd->codecdata = data;
	// an image without usable metadata still opens; the state is made on first use
	av_codec_setup(chd, data);
	return CHD_ERROR_NONE;
}

chd_error av_codec_compress(chd_file *chd, const void *src, uint32_t *length)
{
	av_codec_data *data = static_cast<av_codec_data *>(chd->codecdata);
	if (data->compstate == nullptr)
	{
		chd_error err = av_codec_setup(chd, data);
		if (err != CHD_ERROR_NONE)
			return err;
	}

	const uint8_t *source = static_cast<const uint8_t *>(src);
	const uint32_t hunkbytes = chd->header.hunkbytes;
	uint32_t framesize = (hunkbytes >= AVCOMP_HEADER_BYTES) ? avcomp_frame_size(source) : 0;
	if (framesize > hunkbytes)
		return CHD_ERROR_INVALID_DATA;
	for (uint32_t i = framesize; i < hunkbytes; i++)
		if (source[i] != 0)
			return CHD_ERROR_INVALID_DATA;

	uint32_t complength = 0;
	if (avcomp_encode_frame(data->compstate, source, chd->compressed, hunkbytes, &complength) != AVCOMP_ERROR_NONE || complength > hunkbytes)
		return CHD_ERROR_COMPRESSION_ERROR;
	*length = complength;
	return CHD_ERROR_NONE;
}

chd_error av_codec_decompress(chd_file *chd, uint32_t srclength, void *dest)
{
	av_codec_data *data = static_cast<av_codec_data *>(chd->codecdata);
	if (data->compstate == nullptr)
	{
		chd_error err = av_codec_setup(chd, data);
		if (err != CHD_ERROR_NONE)
			return err;
	}

	// the decoded frame must fit the hunk whatever the compressed header claims
	const uint32_t hunkbytes = chd->header.hunkbytes;
	if (srclength < 8 || avcomp_decoded_size(chd->compressed) > hunkbytes)
		return CHD_ERROR_DECOMPRESSION_ERROR;
	uint8_t *frame = static_cast<uint8_t *>(dest);
	if (avcomp_decode_frame(data->compstate, chd->compressed, srclength, frame) != AVCOMP_ERROR_NONE)
		return CHD_ERROR_DECOMPRESSION_ERROR;

	uint32_t framesize = avcomp_frame_size(frame);
	if (framesize < hunkbytes)
		memset(frame + framesize, 0, hunkbytes - framesize);
	return CHD_ERROR_NONE;
}

chd_error av_codec_config(chd_file *chd, int param, void *config)
{
	av_codec_data *data = static_cast<av_codec_data *>(chd->codecdata);
	if (param != AV_CODEC_DECOMPRESS_CONFIG || config == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;
	data->decodeconfig = *static_cast<const av_decode_config *>(config);
	if (data->compstate != nullptr)
		av_apply_config(data);
	return CHD_ERROR_NONE;
}

const codec_interface codec_interfaces[] =
{
	{ CHD_CODEC_NONE, "none", false, nullptr, nullptr, nullptr, nullptr, nullptr },
	{ CHD_CODEC_ZLIB, "zlib", false, zlib_codec_init, zlib_codec_free, zlib_codec_compress, zlib_codec_decompress, nullptr },
	{ CHD_CODEC_ZLIB_PLUS, "zlib+", false, zlib_codec_init, zlib_codec_free, zlib_codec_compress, zlib_codec_decompress, nullptr },
	{ CHD_CODEC_AV, "A/V", true, av_codec_init, av_codec_free, av_codec_compress, av_codec_decompress, av_codec_config },
};

const codec_interface *find_codec(uint32_t compression)
{
	for (const codec_interface &codec : codec_interfaces)
		if (codec.compression == compression)
			return &codec;
	return nullptr;
}

// Frees everything a handle holds but the handle itself and its file.
void free_chd_contents(chd_file *chd)
{
	if (chd->workitem != nullptr)
		osd_work_item_release(chd->workitem);
	chd->workitem = nullptr;
	if (chd->workqueue != nullptr)
		osd_work_queue_free(chd->workqueue);
	chd->workqueue = nullptr;
	if (chd->codecintf != nullptr && chd->codecintf->free != nullptr)
		chd->codecintf->free(chd);
	delete[] chd->compressed;
	delete[] chd->compare;
	delete[] chd->cache;
	delete[] chd->map;
	delete[] chd->crctable;
	delete[] chd->crcmap;
}

} // namespace

/***************************************************************************
    OPENING AND CLOSING
***************************************************************************/

chd_error chd_open_file(core_file *file, int mode, chd_file *parent, chd_file **chd)
{
	if (chd == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;
	*chd = nullptr;
	if (file == nullptr || (parent != nullptr && !file_is_valid(parent)))
		return CHD_ERROR_INVALID_PARAMETER;
	if (mode != CHD_OPEN_READ && mode != CHD_OPEN_READWRITE)
		return CHD_ERROR_INVALID_PARAMETER;

	chd_file *newchd = new (std::nothrow) chd_file();
	if (newchd == nullptr)
		return CHD_ERROR_OUT_OF_MEMORY;
	newchd->cookie = COOKIE_VALUE;
	newchd->file = file;
	newchd->parent = parent;
	newchd->cachehunk = NO_HUNK;
	newchd->comparehunk = NO_HUNK;

	chd_error err = header_read(file, &newchd->header);
	if (err == CHD_ERROR_NONE)
		err = header_validate(&newchd->header);
	if (err == CHD_ERROR_NONE && mode == CHD_OPEN_READWRITE)
	{
		if (!(newchd->header.flags & CHD_FLAG_WRITEABLE))
			err = CHD_ERROR_FILE_NOT_WRITEABLE;
		else if (newchd->header.version < CHD_HEADER_VERSION)
			err = CHD_ERROR_UNSUPPORTED_VERSION;
	}
	if (err == CHD_ERROR_NONE)
	{
		if (parent != nullptr)
		{
			const chd_header &ph = parent->header;
			const chd_header &h = newchd->header;
			if ((!all_zero(h.parentmd5, CHD_MD5_BYTES) && !all_zero(ph.md5, CHD_MD5_BYTES) && memcmp(ph.md5, h.parentmd5, CHD_MD5_BYTES) != 0) ||
				(!all_zero(h.parentsha1, CHD_SHA1_BYTES) && !all_zero(ph.sha1, CHD_SHA1_BYTES) && memcmp(ph.sha1, h.parentsha1, CHD_SHA1_BYTES) != 0))
				err = CHD_ERROR_INVALID_PARENT;
		}
		else if (newchd->header.flags & CHD_FLAG_HAS_PARENT)
			err = CHD_ERROR_REQUIRES_PARENT;
	}
	if (err == CHD_ERROR_NONE)
		err = map_read(newchd);
	if (err == CHD_ERROR_NONE)
	{
		const uint32_t hunkbytes = newchd->header.hunkbytes;
		newchd->cache = new (std::nothrow) uint8_t[hunkbytes];
		newchd->compare = new (std::nothrow) uint8_t[hunkbytes];
		newchd->compressed = new (std::nothrow) uint8_t[hunkbytes];
		if (newchd->cache == nullptr || newchd->compare == nullptr || newchd->compressed == nullptr)
			err = CHD_ERROR_OUT_OF_MEMORY;
	}
	if (err == CHD_ERROR_NONE)
	{
		newchd->codecintf = find_codec(newchd->header.compression);
		if (newchd->codecintf == nullptr)
			err = CHD_ERROR_UNSUPPORTED_FORMAT;
		else if (newchd->codecintf->init != nullptr)
		{
			err = newchd->codecintf->init(newchd);
			if (err != CHD_ERROR_NONE)
				newchd->codecintf = nullptr;
		}
	}

	if (err != CHD_ERROR_NONE)
	{
		free_chd_contents(newchd);
		delete newchd;
		return err;
	}
	*chd = newchd;
	return CHD_ERROR_NONE;
}

chd_error chd_open(const char *filename, int mode, chd_file *parent, chd_file **chd)
{
	if (chd != nullptr)
		*chd = nullptr;
	if (filename == nullptr || chd == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;
	uint32_t openflags;
	if (mode == CHD_OPEN_READ)
		openflags = OPEN_FLAG_READ;
	else if (mode == CHD_OPEN_READWRITE)
		openflags = OPEN_FLAG_READ | OPEN_FLAG_WRITE;
	else
		return CHD_ERROR_INVALID_PARAMETER;

	core_file *file = nullptr;
	if (core_file_open(filename, openflags, &file) != FILERR_NONE)
		return CHD_ERROR_FILE_NOT_FOUND;
	chd_error err = chd_open_file(file, mode, parent, chd);
	if (err != CHD_ERROR_NONE)
	{
		core_file_close(file);
		return err;
	}
	(*chd)->owns_file = true;
	return CHD_ERROR_NONE;
}

void chd_close(chd_file *chd)
{
	if (!file_is_valid(chd))
		return;
	wait_for_pending_async(chd);
	free_chd_contents(chd);
	if (chd->owns_file && chd->file != nullptr)
		core_file_close(chd->file);
	chd->cookie = 0;
	delete chd;
}

core_file *chd_get_file(chd_file *chd)
{
	return file_is_valid(chd) ? chd->file : nullptr;
}

chd_error chd_create_file(core_file *file, uint64_t logicalbytes, uint32_t hunkbytes, uint32_t compression, chd_file *parent)
{
	if (file == nullptr || (parent != nullptr && !file_is_valid(parent)))
		return CHD_ERROR_INVALID_PARAMETER;
	if (parent == nullptr && (logicalbytes == 0 || hunkbytes == 0))
		return CHD_ERROR_INVALID_PARAMETER;
	if (compression != CHD_CODEC_NONE && find_codec(compression) == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;

	if (parent != nullptr)
	{
		if (parent->header.version < CHD_HEADER_VERSION)
			return CHD_ERROR_UNSUPPORTED_VERSION;
		logicalbytes = parent->header.logicalbytes;
		hunkbytes = parent->header.hunkbytes;
	}

	chd_header header = {};
	header.length = CHD_V3_HEADER_SIZE;
	header.version = CHD_HEADER_VERSION;
	header.flags = CHD_FLAG_WRITEABLE | ((parent != nullptr) ? CHD_FLAG_HAS_PARENT : 0);
	header.compression = compression;
	header.hunkbytes = hunkbytes;
	const uint64_t totalhunks = (logicalbytes + hunkbytes - 1) / hunkbytes;
	if (totalhunks > 0xffffffffu)
		return CHD_ERROR_INVALID_PARAMETER;
	header.totalhunks = uint32_t(totalhunks);
	header.logicalbytes = logicalbytes;
	if (parent != nullptr)
	{
		memcpy(header.parentmd5, parent->header.md5, CHD_MD5_BYTES);
		memcpy(header.parentsha1, parent->header.sha1, CHD_SHA1_BYTES);
	}

	chd_error err = header_validate(&header);
	if (err != CHD_ERROR_NONE)
		return err;
	err = header_write(file, &header);
	if (err != CHD_ERROR_NONE)
		return err;
	err = map_write_initial(file, parent, &header);
	if (err != CHD_ERROR_NONE)
		return err;

	if (parent != nullptr)
	{
		chd_file *chd = nullptr;
		err = chd_open_file(file, CHD_OPEN_READWRITE, parent, &chd);
		if (err != CHD_ERROR_NONE)
			return err;
		err = chd_clone_metadata(parent, chd);
		chd_close(chd);
	}
	return err;
}

chd_error chd_create(const char *filename, uint64_t logicalbytes, uint32_t hunkbytes, uint32_t compression, chd_file *parent)
{
	if (filename == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;
	core_file *file = nullptr;
	if (core_file_open(filename, OPEN_FLAG_READ | OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file) != FILERR_NONE)
		return CHD_ERROR_FILE_NOT_FOUND;
	chd_error err = chd_create_file(file, logicalbytes, hunkbytes, compression, parent);
	core_file_close(file);
	return err;
}

/***************************************************************************
    HEADER ACCESS
***************************************************************************/

const chd_header *chd_get_header(chd_file *chd)
{
	return file_is_valid(chd) ? &chd->header : nullptr;
}

chd_error chd_set_header_file(core_file *file, const chd_header *header)
{
	if (file == nullptr || header == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;
	chd_error err = header_validate(header);
	if (err != CHD_ERROR_NONE)
		return err;
	chd_header oldheader;
	err = header_read(file, &oldheader);
	if (err != CHD_ERROR_NONE)
		return err;
	if (header->length != oldheader.length || header->version != oldheader.version ||
		header->compression != oldheader.compression || header->hunkbytes != oldheader.hunkbytes ||
		header->totalhunks != oldheader.totalhunks || header->metaoffset != oldheader.metaoffset ||
		header->v2_hunk_sectors != oldheader.v2_hunk_sectors)
		return CHD_ERROR_INVALID_PARAMETER;
	return header_write(file, header);
}

chd_error chd_set_header(const char *filename, const chd_header *header)
{
	if (filename == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;
	core_file *file = nullptr;
	if (core_file_open(filename, OPEN_FLAG_READ | OPEN_FLAG_WRITE, &file) != FILERR_NONE)
		return CHD_ERROR_FILE_NOT_FOUND;
	chd_error err = chd_set_header_file(file, header);
	core_file_close(file);
	return err;
}

const char *chd_get_codec_name(uint32_t codec)
{
	const codec_interface *intf = find_codec(codec);
	return (intf != nullptr) ? intf->compname : "Unknown";
}

/***************************************************************************
    METADATA ACCESS
***************************************************************************/

chd_error chd_get_metadata(chd_file *chd, uint32_t searchtag, uint32_t searchindex, void *output, uint32_t outputlen, uint32_t *resultlen, uint32_t *resulttag)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	wait_for_pending_async(chd);

	metadata_entry metaentry;
	chd_error err = metadata_find_entry(chd, searchtag, searchindex, &metaentry);
	if (err != CHD_ERROR_NONE)
	{
		// old images have no metadata: their geometry is made up from the header
		if (chd->header.version < 3 && (searchtag == HARD_DISK_METADATA_TAG || searchtag == CHD_METATAG_WILDCARD) && searchindex == 0)
		{
			char faux[256];
			snprintf(faux, sizeof(faux), HARD_DISK_METADATA_FORMAT, chd->header.v2_cylinders, chd->header.v2_heads,
				chd->header.v2_sectors, chd->header.hunkbytes / chd->header.v2_hunk_sectors);
			const uint32_t fauxlen = uint32_t(strlen(faux)) + 1;
			if (output != nullptr)
				memcpy(output, faux, (outputlen < fauxlen) ? outputlen : fauxlen);
			if (resultlen != nullptr)
				*resultlen = fauxlen;
			if (resulttag != nullptr)
				*resulttag = HARD_DISK_METADATA_TAG;
			return CHD_ERROR_NONE;
		}
		return err;
	}

	const uint32_t count = (output == nullptr) ? 0 : (metaentry.length < outputlen) ? metaentry.length : outputlen;
	if (count > 0 && read_at(chd->file, metaentry.offset + METADATA_HEADER_SIZE, output, count) != count)
		return CHD_ERROR_READ_ERROR;
	if (resultlen != nullptr)
		*resultlen = metaentry.length;
	if (resulttag != nullptr)
		*resulttag = metaentry.metatag;
	return CHD_ERROR_NONE;
}

chd_error chd_set_metadata(chd_file *chd, uint32_t metatag, uint32_t metaindex, const void *inputbuf, uint32_t inputlen)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	wait_for_pending_async(chd);
	if (chd->header.version < 3)
		return CHD_ERROR_NOT_SUPPORTED;
	if (!(chd->header.flags & CHD_FLAG_WRITEABLE))
		return CHD_ERROR_FILE_NOT_WRITEABLE;
	if (inputlen == 0 || inputbuf == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;

	metadata_entry metaentry;
	chd_error err = metadata_find_entry(chd, metatag, metaindex, &metaentry);
	uint64_t next = 0;
	uint64_t prev = metaentry.prev;
	if (err == CHD_ERROR_NONE)
	{
		if (metaentry.length >= inputlen)
		{
			// fits in place; the unused tail of the old data stays in the file
			if (write_at(chd->file, metaentry.offset + METADATA_HEADER_SIZE, inputbuf, inputlen) != inputlen)
				return CHD_ERROR_WRITE_ERROR;
			if (metaentry.length == inputlen)
				return CHD_ERROR_NONE;
			uint8_t raw[METADATA_HEADER_SIZE];
			if (read_at(chd->file, metaentry.offset, raw, sizeof(raw)) != sizeof(raw))
				return CHD_ERROR_READ_ERROR;
			put_bigendian_uint32(&raw[4], inputlen);
			if (write_at(chd->file, metaentry.offset, raw, sizeof(raw)) != sizeof(raw))
				return CHD_ERROR_WRITE_ERROR;
			return CHD_ERROR_NONE;
		}
		// too short: unlink it; the new entry takes its place in the chain
		err = metadata_set_previous_next(chd, metaentry.prev, metaentry.next);
		if (err != CHD_ERROR_NONE)
			return err;
		next = metaentry.next;
	}
	else if (err != CHD_ERROR_METADATA_NOT_FOUND)
		// a chain that loops back on itself is not extended
		return err;

	const uint64_t offset = core_file_size(chd->file);
	uint8_t raw[METADATA_HEADER_SIZE];
	put_bigendian_uint32(&raw[0], metatag);
	put_bigendian_uint32(&raw[4], inputlen);
	put_bigendian_uint64(&raw[8], next);
	if (write_at(chd->file, offset, raw, sizeof(raw)) != sizeof(raw))
		return CHD_ERROR_WRITE_ERROR;
	if (write_at(chd->file, offset + METADATA_HEADER_SIZE, inputbuf, inputlen) != inputlen)
		return CHD_ERROR_WRITE_ERROR;
	return metadata_set_previous_next(chd, prev, offset);
}

chd_error chd_clone_metadata(chd_file *source, chd_file *dest)
{
	if (!file_is_valid(source) || !file_is_valid(dest))
		return CHD_ERROR_INVALID_PARAMETER;
	const uint64_t sourcesize = core_file_size(source->file);
	uint8_t metabuffer[1024];
	for (uint32_t metaindex = 0;; metaindex++)
	{
		uint32_t metatag = 0, metasize = 0;
		chd_error err = chd_get_metadata(source, CHD_METATAG_WILDCARD, metaindex, metabuffer, sizeof(metabuffer), &metasize, &metatag);
		if (err == CHD_ERROR_METADATA_NOT_FOUND)
			return CHD_ERROR_NONE;
		if (err != CHD_ERROR_NONE)
			return err;

		if (metasize <= sizeof(metabuffer))
			err = chd_set_metadata(dest, metatag, CHD_METAINDEX_APPEND, metabuffer, metasize);
		else
		{
			// an entry longer than its file is corrupt, not worth allocating for
			if (metasize > sourcesize)
				return CHD_ERROR_INVALID_FILE;
			uint8_t *allocbuffer = new (std::nothrow) uint8_t[metasize];
			if (allocbuffer == nullptr)
				return CHD_ERROR_OUT_OF_MEMORY;
			err = chd_get_metadata(source, CHD_METATAG_WILDCARD, metaindex, allocbuffer, metasize, nullptr, nullptr);
			if (err == CHD_ERROR_NONE)
				err = chd_set_metadata(dest, metatag, CHD_METAINDEX_APPEND, allocbuffer, metasize);
			delete[] allocbuffer;
		}
		if (err != CHD_ERROR_NONE)
			return err;
	}
}

/***************************************************************************
    HUNK ACCESS
***************************************************************************/

chd_error chd_read_hunk(chd_file *chd, uint32_t hunknum, void *buffer)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (hunknum >= chd->header.totalhunks)
		return CHD_ERROR_HUNK_OUT_OF_RANGE;
	wait_for_pending_async(chd);
	return hunk_read_into_memory(chd, hunknum, static_cast<uint8_t *>(buffer));
}

chd_error chd_write_hunk(chd_file *chd, uint32_t hunknum, const void *buffer)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (hunknum >= chd->header.totalhunks)
		return CHD_ERROR_HUNK_OUT_OF_RANGE;
	wait_for_pending_async(chd);
	return hunk_write_from_memory(chd, hunknum, static_cast<const uint8_t *>(buffer));
}

namespace {

// Queues one hunk operation on the file's worker; done at once when it cannot be queued.
chd_error queue_async(chd_file *chd, uint32_t hunknum, void *buffer, osd_work_callback callback, bool write)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (hunknum >= chd->header.totalhunks)
		return CHD_ERROR_HUNK_OUT_OF_RANGE;
	wait_for_pending_async(chd);

	chd->async_hunknum = hunknum;
	chd->async_buffer = buffer;
	if (chd->workqueue == nullptr)
		chd->workqueue = osd_work_queue_alloc(WORK_QUEUE_THREAD_ALWAYS);
	if (chd->workqueue != nullptr && chd->workitem == nullptr)
	{
		chd->async_pending = true;
		chd->workitem = osd_work_item_queue(chd->workqueue, callback, 1, chd, 0, 0);
		if (chd->workitem != nullptr)
			return CHD_ERROR_OPERATION_PENDING;
		chd->async_pending = false;
	}
	return write ? chd_write_hunk(chd, hunknum, buffer) : chd_read_hunk(chd, hunknum, buffer);
}

} // namespace

chd_error chd_read_hunk_async(chd_file *chd, uint32_t hunknum, void *buffer)
{
	return queue_async(chd, hunknum, buffer, async_read_callback, false);
}

chd_error chd_write_hunk_async(chd_file *chd, uint32_t hunknum, const void *buffer)
{
	return queue_async(chd, hunknum, const_cast<void *>(buffer), async_write_callback, true);
}

chd_error chd_wait_async(chd_file *chd)
{
	if (!file_is_valid(chd) || chd->workitem == nullptr)
		return CHD_ERROR_NO_ASYNC_OPERATION;
	wait_for_pending_async(chd);
	chd_error err = chd_error(intptr_t(osd_work_item_result(chd->workitem)));
	osd_work_item_release(chd->workitem);
	chd->workitem = nullptr;
	chd->async_pending = false;
	return err;
}

chd_error chd_codec_config(chd_file *chd, int param, void *config)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	wait_for_pending_async(chd);
	if (chd->codecintf->config == nullptr)
		return CHD_ERROR_INVALID_PARAMETER;
	return chd->codecintf->config(chd, param, config);
}

/***************************************************************************
    COMPRESSION AND VERIFICATION
***************************************************************************/

chd_error chd_compress_begin(chd_file *chd)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	wait_for_pending_async(chd);
	chd->header.flags |= CHD_FLAG_WRITEABLE;
	chd_error err = header_write(chd->file, &chd->header);
	if (err != CHD_ERROR_NONE)
		return err;
	crcmap_init(chd, false);
	if (chd->parent != nullptr)
		crcmap_init(chd->parent, true);
	md5_init(&chd->compmd5);
	sha1_init(&chd->compsha1);
	chd->comphunk = 0;
	chd->compressing = true;
	return CHD_ERROR_NONE;
}

chd_error chd_compress_hunk(chd_file *chd, const void *data, double *curratio)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (!chd->compressing)
		return CHD_ERROR_INVALID_STATE;
	const uint32_t thishunk = chd->comphunk++;
	chd_error err = hunk_write_from_memory(chd, thishunk, static_cast<const uint8_t *>(data));
	if (err != CHD_ERROR_NONE)
		return err;

	// a lossy codec stores what its decoder gives back, unless the hunk went in raw
	const uint8_t type = entry_type(&chd->map[thishunk]);
	const void *hashed = (chd->codecintf->lossy && type == HUNK_COMPRESSED) ? chd->cache : data;
	const uint32_t bytes = hashed_bytes(chd, thishunk);
	md5_update(&chd->compmd5, hashed, bytes);
	sha1_update(&chd->compsha1, bytes, hashed);

	if (type != HUNK_SELF && type != HUNK_PARENT)
		crcmap_add_entry(chd, thishunk);

	if (curratio != nullptr)
	{
		const double total = double(chd->comphunk) * chd->header.hunkbytes;
		*curratio = 1.0 - double(core_file_size(chd->file)) / total;
	}
	return CHD_ERROR_NONE;
}

chd_error chd_compress_finish(chd_file *chd)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (!chd->compressing)
		return CHD_ERROR_INVALID_STATE;
	md5_final(chd->header.md5, &chd->compmd5);
	sha1_final(&chd->compsha1);
	sha1_digest(&chd->compsha1, CHD_SHA1_BYTES, chd->header.sha1);
	chd->compressing = false;
	chd->header.flags &= ~CHD_FLAG_WRITEABLE;
	return header_write(chd->file, &chd->header);
}

chd_error chd_verify_begin(chd_file *chd)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (chd->header.flags & CHD_FLAG_WRITEABLE)
		return CHD_ERROR_CANT_VERIFY;
	wait_for_pending_async(chd);
	md5_init(&chd->vermd5);
	sha1_init(&chd->versha1);
	chd->verhunk = 0;
	chd->verifying = true;
	return CHD_ERROR_NONE;
}

chd_error chd_verify_hunk(chd_file *chd)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (!chd->verifying)
		return CHD_ERROR_INVALID_STATE;
	const uint32_t thishunk = chd->verhunk++;
	if (thishunk >= chd->header.totalhunks)
		return CHD_ERROR_HUNK_OUT_OF_RANGE;
	if (chd->cachehunk != thishunk)
	{
		chd->cachehunk = NO_HUNK;
		chd_error err = hunk_read_into_memory(chd, thishunk, chd->cache);
		if (err != CHD_ERROR_NONE)
			return err;
		chd->cachehunk = thishunk;
	}

	const uint32_t bytes = hashed_bytes(chd, thishunk);
	md5_update(&chd->vermd5, chd->cache, bytes);
	sha1_update(&chd->versha1, bytes, chd->cache);

	const map_entry *entry = &chd->map[thishunk];
	if (!(entry->flags & HUNK_NO_CRC) && uint32_t(crc32(0, chd->cache, chd->header.hunkbytes)) != entry->crc)
		return CHD_ERROR_DECOMPRESSION_ERROR;
	return CHD_ERROR_NONE;
}

chd_error chd_verify_finish(chd_file *chd, uint8_t *finalmd5, uint8_t *finalsha1)
{
	if (!file_is_valid(chd))
		return CHD_ERROR_INVALID_PARAMETER;
	if (!chd->verifying)
		return CHD_ERROR_INVALID_STATE;
	uint8_t md5digest[CHD_MD5_BYTES];
	md5_final(md5digest, &chd->vermd5);
	if (finalmd5 != nullptr)
		memcpy(finalmd5, md5digest, CHD_MD5_BYTES);
	sha1_final(&chd->versha1);
	if (finalsha1 != nullptr)
		sha1_digest(&chd->versha1, CHD_SHA1_BYTES, finalsha1);
	chd->verifying = false;
	return (chd->verhunk < chd->header.totalhunks) ? CHD_ERROR_VERIFY_INCOMPLETE : CHD_ERROR_NONE;
}
