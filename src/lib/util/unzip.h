// ZIP archive reading: open an archive, walk its central directory and extract stored
// or deflated entries. Closed archives stay in a small cache with their directory loaded.
#pragma once

#include <cstdint>

#include "osdcore.h"

enum zip_error : int
{
	ZIPERR_NONE = 0,
	ZIPERR_OUT_OF_MEMORY = 1,
	ZIPERR_FILE_ERROR = 2,
	ZIPERR_BAD_SIGNATURE = 3,
	ZIPERR_DECOMPRESS_ERROR = 4,
	ZIPERR_FILE_TRUNCATED = 5,
	ZIPERR_UNSUPPORTED = 7,
	ZIPERR_BUFFER_TOO_SMALL = 8
};

constexpr int ZIP_DECOMPRESS_BUFSIZE = 16384;
constexpr int ZIP_CACHE_SIZE = 8;

// One central directory entry. The name points into the archive's directory copy and
// is zero-terminated only until the next walk step.
struct zip_entry
{
	uint32_t signature;
	uint16_t version_created;
	uint16_t version_needed;
	uint16_t bit_flag;
	uint16_t compression;
	uint16_t file_time;
	uint16_t file_date;
	uint32_t crc;
	uint32_t compressed_length;
	uint32_t uncompressed_length;
	uint16_t filename_length;
	uint16_t extra_field_length;
	uint16_t file_comment_length;
	uint16_t start_disk_number;
	uint16_t internal_attributes;
	uint32_t external_attributes;
	uint32_t local_header_offset;
	const char *filename;
	const uint8_t *raw;
};

struct zip_file
{
	char *filename;
	osd_file *file;
	uint64_t length;

	// end of central directory record
	uint32_t ecd_signature;
	uint16_t disk_number;
	uint16_t cd_start_disk_number;
	uint16_t cd_disk_entries;
	uint16_t cd_total_entries;
	uint32_t cd_size;
	uint32_t cd_start_offset;
	uint16_t comment_length;
	const char *comment;   // points into ecd, zero-terminated
	uint8_t *ecd;          // copy of the record from its signature on
	uint32_t ecd_length;

	uint8_t *cd;           // central directory copy (one spare byte behind it)
	uint32_t cd_pos;       // walk position
	zip_entry header;      // current entry
	uint8_t *entry_raw;    // current entry's bytes in the directory copy
	uint32_t entry_rawlength;
	uint8_t *saved_pos;    // where the current name's terminator was written, or null
	uint8_t saved_byte;    // the byte it replaced

	uint8_t buffer[ZIP_DECOMPRESS_BUFSIZE + 1];
};

zip_error zip_file_open(const char *filename, zip_file **zip);
void zip_file_close(zip_file *zip);
void zip_file_cache_clear();

const zip_entry *zip_file_first_entry(zip_file *zip);
const zip_entry *zip_file_next_entry(zip_file *zip);
zip_error zip_file_extract(zip_file *zip, void *buffer, uint32_t length);
