// ZIP archive reading. Every field of the end record and of the central directory is
// read from an in-memory copy and checked against that copy's length before use.
#include "unzip.h"

#include <cstdlib>
#include <cstring>

#include <zlib.h>

namespace {

constexpr uint32_t ECD_MIN_LENGTH = 22;
constexpr uint32_t CD_ENTRY_LENGTH = 46;
constexpr uint32_t LOCAL_HEADER_LENGTH = 30;
constexpr uint32_t ECD_FIRST_WINDOW = 1024;
constexpr uint32_t ECD_WINDOW_LIMIT = 65536;

// Archives closed most recently come first.
zip_file *zip_cache[ZIP_CACHE_SIZE];

uint16_t read_word(const uint8_t *buf)
{
	return uint16_t(buf[0] | (buf[1] << 8));
}

uint32_t read_dword(const uint8_t *buf)
{
	return uint32_t(buf[0]) | (uint32_t(buf[1]) << 8) | (uint32_t(buf[2]) << 16) | (uint32_t(buf[3]) << 24);
}

void free_zip_file(zip_file *zip)
{
	if (zip == nullptr)
		return;
	if (zip->file != nullptr)
		osd_file_close(zip->file);
	free(zip->filename);
	free(zip->ecd);
	free(zip->cd);
	free(zip);
}

// Finds the end of central directory record in the last bytes of the file and keeps a
// zero-terminated copy of it from its signature to the end of the file.
zip_error read_ecd(zip_file *zip)
{
	uint64_t window = ECD_FIRST_WINDOW;
	for (;;)
	{
		if (window > zip->length)
			window = zip->length;

		uint8_t *buffer = static_cast<uint8_t *>(malloc(size_t(window) + 1));
		if (buffer == nullptr)
			return ZIPERR_OUT_OF_MEMORY;

		if (window > 0)
		{
			uint32_t actual = 0;
			file_error filerr = osd_file_read(zip->file, buffer, zip->length - window, uint32_t(window), &actual);
			if (filerr != FILERR_NONE || actual != window)
			{
				free(buffer);
				return ZIPERR_FILE_ERROR;
			}
		}

		for (int64_t offset = int64_t(window) - int64_t(ECD_MIN_LENGTH); offset >= 0; offset--)
		{
			const uint8_t *p = buffer + offset;
			if (p[0] != 'P' || p[1] != 'K' || p[2] != 0x05 || p[3] != 0x06)
				continue;

			zip->ecd_length = uint32_t(window - uint64_t(offset));
			zip->ecd = static_cast<uint8_t *>(malloc(zip->ecd_length + 1));
			if (zip->ecd == nullptr)
			{
				free(buffer);
				return ZIPERR_OUT_OF_MEMORY;
			}
			memcpy(zip->ecd, p, zip->ecd_length);
			zip->ecd[zip->ecd_length] = 0;
			free(buffer);

			const uint8_t *ecd = zip->ecd;
			zip->ecd_signature = read_dword(ecd + 0);
			zip->disk_number = read_word(ecd + 4);
			zip->cd_start_disk_number = read_word(ecd + 6);
			zip->cd_disk_entries = read_word(ecd + 8);
			zip->cd_total_entries = read_word(ecd + 10);
			zip->cd_size = read_dword(ecd + 12);
			zip->cd_start_offset = read_dword(ecd + 16);
			zip->comment_length = read_word(ecd + 20);
			// a comment cut short by the end of the file keeps only the bytes present
			if (zip->comment_length > zip->ecd_length - ECD_MIN_LENGTH)
				zip->comment_length = uint16_t(zip->ecd_length - ECD_MIN_LENGTH);
			zip->comment = reinterpret_cast<const char *>(ecd + ECD_MIN_LENGTH);
			return ZIPERR_NONE;
		}
		free(buffer);

		if (window < zip->length && window * 2 < ECD_WINDOW_LIMIT)
		{
			window *= 2;
			continue;
		}
		return ZIPERR_BAD_SIGNATURE;
	}
}

// Reads the whole central directory, with one spare zero byte behind it so that the
// terminator of a name that ends the directory stays inside the copy.
zip_error read_cd(zip_file *zip)
{
	uint64_t start = zip->cd_start_offset;
	uint64_t size = zip->cd_size;

	// Decide what the read would give before allocating for a size the file cannot hold.
	if (size > 0 && start >= zip->length)
		return ZIPERR_FILE_ERROR;
	if (start + size > zip->length)
		return ZIPERR_FILE_TRUNCATED;

	zip->cd = static_cast<uint8_t *>(malloc(size_t(size) + 1));
	if (zip->cd == nullptr)
		return ZIPERR_OUT_OF_MEMORY;
	zip->cd[size] = 0;

	if (size > 0)
	{
		uint32_t actual = 0;
		file_error filerr = osd_file_read(zip->file, zip->cd, start, uint32_t(size), &actual);
		if (filerr != FILERR_NONE)
			return ZIPERR_FILE_ERROR;
		if (actual != size)
			return ZIPERR_FILE_TRUNCATED;
	}
	return ZIPERR_NONE;
}

zip_error extract_stored(zip_file *zip, uint64_t offset, void *buffer, uint32_t length)
{
	const zip_entry &header = zip->header;

	// Copy no more than the buffer holds; sizes that disagree mean a damaged entry.
	uint32_t count = header.compressed_length;
	zip_error result = ZIPERR_NONE;
	if (count > length)
	{
		count = length;
		result = ZIPERR_BUFFER_TOO_SMALL;
	}
	else if (header.compressed_length != header.uncompressed_length)
		result = ZIPERR_DECOMPRESS_ERROR;

	if (count > 0)
	{
		uint32_t actual = 0;
		file_error filerr = osd_file_read(zip->file, buffer, offset, count, &actual);
		if (filerr != FILERR_NONE)
			return ZIPERR_FILE_ERROR;
		if (actual != count)
			return ZIPERR_FILE_TRUNCATED;
	}
	return result;
}

zip_error extract_deflated(zip_file *zip, uint64_t offset, void *buffer, uint32_t length)
{
	const zip_entry &header = zip->header;
	if (header.version_needed > 20)
		return ZIPERR_UNSUPPORTED;

	z_stream stream;
	memset(&stream, 0, sizeof(stream));
	// zlib refuses a null output pointer even for an empty output
	stream.next_out = (buffer != nullptr) ? static_cast<Bytef *>(buffer) : zip->buffer;
	stream.avail_out = (buffer != nullptr) ? length : 0;
	if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
		return ZIPERR_DECOMPRESS_ERROR;

	uint32_t remaining = header.compressed_length;
	for (;;)
	{
		uint32_t count = (remaining < uint32_t(ZIP_DECOMPRESS_BUFSIZE)) ? remaining : uint32_t(ZIP_DECOMPRESS_BUFSIZE);
		uint32_t actual = 0;
		if (count > 0)
		{
			file_error filerr = osd_file_read(zip->file, zip->buffer, offset, count, &actual);
			if (filerr != FILERR_NONE)
			{
				inflateEnd(&stream);
				return ZIPERR_FILE_ERROR;
			}
			if (actual == 0)
			{
				inflateEnd(&stream);
				return ZIPERR_FILE_TRUNCATED;
			}
		}
		remaining -= actual;
		offset += actual;

		stream.next_in = zip->buffer;
		stream.avail_in = actual;
		// the inflater may look one byte past the data: hand it the spare byte with the last piece
		if (remaining == 0)
		{
			zip->buffer[actual] = 0;
			stream.avail_in++;
		}

		int zerr = inflate(&stream, Z_NO_FLUSH);
		if (zerr == Z_STREAM_END)
			break;
		if (zerr != Z_OK || remaining == 0)
		{
			inflateEnd(&stream);
			return ZIPERR_DECOMPRESS_ERROR;
		}
	}

	if (inflateEnd(&stream) != Z_OK)
		return ZIPERR_DECOMPRESS_ERROR;
	if (stream.total_out != length || remaining != 0)
		return ZIPERR_DECOMPRESS_ERROR;
	return ZIPERR_NONE;
}

} // namespace

zip_error zip_file_open(const char *filename, zip_file **zip)
{
	*zip = nullptr;

	for (int cachenum = 0; cachenum < ZIP_CACHE_SIZE; cachenum++)
	{
		zip_file *cached = zip_cache[cachenum];
		if (cached != nullptr && strcmp(filename, cached->filename) == 0)
		{
			zip_cache[cachenum] = nullptr;
			*zip = cached;
			return ZIPERR_NONE;
		}
	}

	zip_file *newzip = static_cast<zip_file *>(malloc(sizeof(zip_file)));
	if (newzip == nullptr)
		return ZIPERR_OUT_OF_MEMORY;
	memset(newzip, 0, sizeof(*newzip));

	if (osd_file_open(filename, OPEN_FLAG_READ, &newzip->file, &newzip->length) != FILERR_NONE)
	{
		newzip->file = nullptr;
		free_zip_file(newzip);
		return ZIPERR_FILE_ERROR;
	}

	zip_error ziperr = read_ecd(newzip);
	if (ziperr == ZIPERR_NONE && (newzip->disk_number != newzip->cd_start_disk_number
			|| newzip->cd_disk_entries != newzip->cd_total_entries))
		ziperr = ZIPERR_UNSUPPORTED;
	if (ziperr == ZIPERR_NONE)
		ziperr = read_cd(newzip);
	if (ziperr == ZIPERR_NONE)
	{
		size_t namelen = strlen(filename) + 1;
		newzip->filename = static_cast<char *>(malloc(namelen));
		if (newzip->filename == nullptr)
			ziperr = ZIPERR_OUT_OF_MEMORY;
		else
			memcpy(newzip->filename, filename, namelen);
	}
	if (ziperr != ZIPERR_NONE)
	{
		free_zip_file(newzip);
		return ziperr;
	}

	*zip = newzip;
	return ZIPERR_NONE;
}

void zip_file_close(zip_file *zip)
{
	if (zip == nullptr)
		return;

	if (zip->file != nullptr)
	{
		osd_file_close(zip->file);
		zip->file = nullptr;
	}

	// find the first free slot; when none is free the oldest archive goes
	int cachenum;
	for (cachenum = 0; cachenum < ZIP_CACHE_SIZE; cachenum++)
		if (zip_cache[cachenum] == nullptr)
			break;
	if (cachenum == ZIP_CACHE_SIZE)
	{
		cachenum = ZIP_CACHE_SIZE - 1;
		free_zip_file(zip_cache[cachenum]);
		zip_cache[cachenum] = nullptr;
	}
	for (; cachenum > 0; cachenum--)
		zip_cache[cachenum] = zip_cache[cachenum - 1];
	zip_cache[0] = zip;
}

void zip_file_cache_clear()
{
	for (int cachenum = 0; cachenum < ZIP_CACHE_SIZE; cachenum++)
	{
		free_zip_file(zip_cache[cachenum]);
		zip_cache[cachenum] = nullptr;
	}
}

const zip_entry *zip_file_first_entry(zip_file *zip)
{
	zip->cd_pos = 0;
	return zip_file_next_entry(zip);
}

const zip_entry *zip_file_next_entry(zip_file *zip)
{
	if (zip->saved_pos != nullptr)
	{
		*zip->saved_pos = zip->saved_byte;
		zip->saved_pos = nullptr;
	}

	if (zip->cd_pos >= zip->cd_size)
		return nullptr;

	// the fixed part and the variable parts must all lie within the directory
	uint32_t left = zip->cd_size - zip->cd_pos;
	if (left < CD_ENTRY_LENGTH)
		return nullptr;
	uint8_t *raw = zip->cd + zip->cd_pos;
	zip_entry &header = zip->header;
	header.signature = read_dword(raw + 0);
	header.version_created = read_word(raw + 4);
	header.version_needed = read_word(raw + 6);
	header.bit_flag = read_word(raw + 8);
	header.compression = read_word(raw + 10);
	header.file_time = read_word(raw + 12);
	header.file_date = read_word(raw + 14);
	header.crc = read_dword(raw + 16);
	header.compressed_length = read_dword(raw + 20);
	header.uncompressed_length = read_dword(raw + 24);
	header.filename_length = read_word(raw + 28);
	header.extra_field_length = read_word(raw + 30);
	header.file_comment_length = read_word(raw + 32);
	header.start_disk_number = read_word(raw + 34);
	header.internal_attributes = read_word(raw + 36);
	header.external_attributes = read_dword(raw + 38);
	header.local_header_offset = read_dword(raw + 42);

	uint32_t total = CD_ENTRY_LENGTH + header.filename_length + header.extra_field_length + header.file_comment_length;
	if (total > left)
		return nullptr;

	header.filename = reinterpret_cast<const char *>(raw + CD_ENTRY_LENGTH);
	header.raw = raw;
	zip->entry_raw = raw;
	zip->entry_rawlength = total;

	zip->saved_pos = raw + CD_ENTRY_LENGTH + header.filename_length;
	zip->saved_byte = *zip->saved_pos;
	*zip->saved_pos = 0;

	zip->cd_pos += total;
	return &header;
}

zip_error zip_file_extract(zip_file *zip, void *buffer, uint32_t length)
{
	const zip_entry &header = zip->header;
	if (length < header.uncompressed_length)
		return ZIPERR_BUFFER_TOO_SMALL;
	if (header.start_disk_number != zip->disk_number)
		return ZIPERR_UNSUPPORTED;

	if (zip->file == nullptr)
	{
		if (osd_file_open(zip->filename, OPEN_FLAG_READ, &zip->file, &zip->length) != FILERR_NONE)
		{
			zip->file = nullptr;
			return ZIPERR_FILE_ERROR;
		}
	}

	uint32_t actual = 0;
	file_error filerr = osd_file_read(zip->file, zip->buffer, header.local_header_offset, LOCAL_HEADER_LENGTH, &actual);
	if (filerr != FILERR_NONE)
		return ZIPERR_FILE_ERROR;
	if (actual < LOCAL_HEADER_LENGTH)
		return ZIPERR_FILE_TRUNCATED;
	uint64_t offset = uint64_t(header.local_header_offset) + LOCAL_HEADER_LENGTH
			+ read_word(zip->buffer + 26) + read_word(zip->buffer + 28);

	switch (header.compression)
	{
		case 0:
			return extract_stored(zip, offset, buffer, length);
		case 8:
			return extract_deflated(zip, offset, buffer, length);
		default:
			return ZIPERR_UNSUPPORTED;
	}
}
