// Core files: buffered host files and memory images with byte and text access.
#include "corefile.h"

#include <bit>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "unicode.h"

namespace {

constexpr int FILE_BUFFER_SIZE = 512;
constexpr uint32_t DIRECT_READ_THRESHOLD = 256;
constexpr int PENDING_RING_SIZE = 6;
constexpr int PRINTF_BUFFER_SIZE = 1024;
constexpr int PUTS_BLOCK_SIZE = 1024;
constexpr int PUTS_FLUSH_THRESHOLD = 1014;

// How the text of a file is encoded, chosen by its byte-order mark.
enum text_file_type
{
	TFT_OSD = 0,  // the host's character set
	TFT_UTF8,
	TFT_UTF16BE,
	TFT_UTF16LE,
	TFT_UTF32BE,
	TFT_UTF32LE
};

} // namespace

struct core_file
{
	osd_file *file;                     // host file, or null for a memory image
	uint32_t openflags;
	bool data_allocated;                // data was allocated by core_file_load_whole
	const uint8_t *data;                // memory image, or null
	uint64_t offset;                    // position of the next access
	uint64_t length;
	int text_type;                      // a text_file_type
	char back_chars[PENDING_RING_SIZE]; // UTF-8 bytes decoded or given back, not yet read
	int back_char_head;                 // read index
	int back_char_tail;                 // write index
	uint64_t bufferbase;                // file offset of buffer[0]
	uint32_t bufferbytes;               // valid bytes in buffer
	uint8_t buffer[FILE_BUFFER_SIZE];
};

namespace {

inline void drop_pending(core_file *file)
{
	file->back_char_head = file->back_char_tail = 0;
}

inline int pending_count(const core_file *file)
{
	return (file->back_char_tail - file->back_char_head + PENDING_RING_SIZE) % PENDING_RING_SIZE;
}

core_file *new_core_file(uint32_t openflags)
{
	core_file *file = static_cast<core_file *>(calloc(1, sizeof(core_file)));
	if (file != nullptr)
		file->openflags = openflags;
	return file;
}

// Chooses the text mode from a byte-order mark at the start of the file and leaves the
// position after the mark.
void detect_text_type(core_file *file)
{
	uint8_t bom[4];
	if (core_file_read(file, bom, 4) != 4)
	{
		file->offset = 0;
		return;
	}
	if (bom[0] == 0xef && bom[1] == 0xbb && bom[2] == 0xbf)
	{
		file->text_type = TFT_UTF8;
		file->offset = 3;
	}
	else if (bom[0] == 0x00 && bom[1] == 0x00 && bom[2] == 0xfe && bom[3] == 0xff)
	{
		file->text_type = TFT_UTF32BE;
		file->offset = 4;
	}
	else if (bom[0] == 0xff && bom[1] == 0xfe && bom[2] == 0x00 && bom[3] == 0x00)
	{
		file->text_type = TFT_UTF32LE;
		file->offset = 4;
	}
	else if (bom[0] == 0xff && bom[1] == 0xfe)
	{
		file->text_type = TFT_UTF16LE;
		file->offset = 2;
	}
	else if (bom[0] == 0xfe && bom[1] == 0xff)
	{
		file->text_type = TFT_UTF16BE;
		file->offset = 2;
	}
	else
	{
		file->text_type = TFT_OSD;
		file->offset = 0;
	}
}

// Decodes the character at the position by the text mode. Returns the bytes it used,
// or 0 at the end of the text (nothing left, an undecodable sequence or a partial unit).
int decode_next_char(core_file *file, unicode_char *uchar)
{
	uint8_t bytes[16] = {};
	uint32_t readlen = 0;
	int used = 0;

	switch (file->text_type)
	{
		default:
		case TFT_OSD:
		{
			readlen = core_file_read(file, bytes, sizeof(bytes));
			if (readlen == 0)
				break;
			int result = osd_decode_host_char(uchar, reinterpret_cast<const char *>(bytes), readlen);
			used = (result < 0) ? 0 : (result == 0) ? 1 : result;
			break;
		}

		case TFT_UTF8:
		{
			readlen = core_file_read(file, bytes, 6);
			int result = utf8_decode_char(uchar, reinterpret_cast<const char *>(bytes), readlen);
			used = (result > 0) ? result : 0;
			break;
		}

		case TFT_UTF16BE:
		case TFT_UTF16LE:
		{
			readlen = core_file_read(file, bytes, 4);
			uint16_t units[2];
			memcpy(units, bytes, sizeof(units));
			bool file_little = (file->text_type == TFT_UTF16LE);
			bool host_little = (std::endian::native == std::endian::little);
			int result = (file_little == host_little)
				? utf16_decode_char(uchar, units, readlen / 2)
				: utf16_swapped_decode_char(uchar, units, readlen / 2);
			used = (result > 0) ? result * 2 : 0;
			break;
		}

		case TFT_UTF32BE:
		case TFT_UTF32LE:
			readlen = core_file_read(file, bytes, 4);
			if (readlen < 4)
				break;
			if (file->text_type == TFT_UTF32BE)
				*uchar = (unicode_char(bytes[0]) << 24) | (unicode_char(bytes[1]) << 16) | (unicode_char(bytes[2]) << 8) | bytes[3];
			else
				*uchar = (unicode_char(bytes[3]) << 24) | (unicode_char(bytes[2]) << 16) | (unicode_char(bytes[1]) << 8) | bytes[0];
			used = 4;
			break;
	}

	// Move back over what was read but not used (everything, at the end of the text).
	file->offset -= readlen - used;
	return used;
}

} // namespace

/* ---------------------------------------------------------------------------
    Opening and closing
--------------------------------------------------------------------------- */

file_error core_file_open(const char *path, uint32_t openflags, core_file **file)
{
	*file = nullptr;
	core_file *result = new_core_file(openflags);
	if (result == nullptr)
		return FILERR_OUT_OF_MEMORY;

	file_error err = osd_file_open(path, openflags, &result->file, &result->length);
	if (err != FILERR_NONE)
	{
		free(result);
		return err;
	}
	*file = result;
	return FILERR_NONE;
}

file_error core_file_open_ram(const void *data, uint32_t length, uint32_t openflags, core_file **file)
{
	*file = nullptr;
	if (openflags & (OPEN_FLAG_WRITE | OPEN_FLAG_CREATE))
		return FILERR_INVALID_ACCESS;

	core_file *result = new_core_file(openflags);
	if (result == nullptr)
		return FILERR_OUT_OF_MEMORY;
	// a null image is an empty memory file, never a host file without a handle
	static const uint8_t empty_image = 0;
	if (data == nullptr)
	{
		data = &empty_image;
		length = 0;
	}
	result->data = static_cast<const uint8_t *>(data);
	result->length = length;
	*file = result;
	return FILERR_NONE;
}

void core_file_close(core_file *file)
{
	if (file->file != nullptr)
		osd_file_close(file->file);
	if (file->data_allocated)
		free(const_cast<uint8_t *>(file->data));
	free(file);
}

/* ---------------------------------------------------------------------------
    Positioning
--------------------------------------------------------------------------- */

int core_file_seek(core_file *file, int64_t offset, int whence)
{
	drop_pending(file);
	switch (whence)
	{
		case SEEK_SET:
			file->offset = static_cast<uint64_t>(offset);
			break;
		case SEEK_CUR:
			file->offset += static_cast<uint64_t>(offset);
			break;
		case SEEK_END:
			file->offset = file->length + static_cast<uint64_t>(offset);
			break;
	}
	return 0;
}

uint64_t core_file_tell(core_file *file)
{
	return file->offset;
}

uint64_t core_file_size(core_file *file)
{
	return file->length;
}

int core_file_eof(core_file *file)
{
	return (pending_count(file) == 0 && file->offset >= file->length) ? 1 : 0;
}

/* ---------------------------------------------------------------------------
    Byte access
--------------------------------------------------------------------------- */

uint32_t core_file_read(core_file *file, void *buffer, uint32_t length)
{
	uint8_t *dest = static_cast<uint8_t *>(buffer);
	uint32_t total = 0;

	drop_pending(file);

	if (file->data != nullptr)
	{
		if (file->offset < file->length)
		{
			uint64_t available = file->length - file->offset;
			total = (length < available) ? length : static_cast<uint32_t>(available);
			memcpy(dest, file->data + file->offset, total);
		}
	}
	else
	{
		// First what the buffer already holds from the position on.
		if (file->offset >= file->bufferbase && file->offset - file->bufferbase < file->bufferbytes)
		{
			uint32_t skip = static_cast<uint32_t>(file->offset - file->bufferbase);
			uint32_t bytes = file->bufferbytes - skip;
			if (bytes > length)
				bytes = length;
			memcpy(dest, file->buffer + skip, bytes);
			total = bytes;
		}

		// Then the rest: large reads go straight to the destination, small ones refill the buffer.
		if (total < length)
		{
			uint32_t remaining = length - total;
			uint64_t position = file->offset + total;
			if (remaining >= DIRECT_READ_THRESHOLD)
			{
				uint32_t got = 0;
				if (osd_file_read(file->file, dest + total, position, remaining, &got) == FILERR_NONE)
					total += got;
			}
			else
			{
				uint32_t got = 0;
				file->bufferbase = position;
				if (osd_file_read(file->file, file->buffer, position, FILE_BUFFER_SIZE, &got) != FILERR_NONE)
					got = 0;
				file->bufferbytes = got;
				uint32_t bytes = (remaining < got) ? remaining : got;
				memcpy(dest + total, file->buffer, bytes);
				total += bytes;
			}
		}
	}

	file->offset += total;
	return total;
}

uint32_t core_file_write(core_file *file, const void *buffer, uint32_t length)
{
	if (file->data != nullptr)
		return 0;

	file->bufferbytes = 0;
	drop_pending(file);

	uint32_t written = 0;
	if (osd_file_write(file->file, buffer, file->offset, length, &written) != FILERR_NONE)
		written = 0;
	file->offset += written;
	if (file->offset > file->length)
		file->length = file->offset;
	return written;
}

const void *core_file_load_whole(core_file *file)
{
	if (file->data != nullptr)
		return file->data;

	// One host read delivers at most 32 bits of length.
	if (file->length > UINT32_MAX)
		return nullptr;
	uint32_t length = static_cast<uint32_t>(file->length);

	uint8_t *block = static_cast<uint8_t *>(malloc(length > 0 ? length : 1));
	if (block == nullptr)
		return nullptr;

	uint32_t got = 0;
	if (osd_file_read(file->file, block, 0, length, &got) != FILERR_NONE || got != length)
	{
		free(block);
		return nullptr;
	}

	// From now on the file reads from memory.
	osd_file_close(file->file);
	file->file = nullptr;
	file->data = block;
	file->data_allocated = true;
	file->bufferbytes = 0;
	return block;
}

/* ---------------------------------------------------------------------------
    Text access
--------------------------------------------------------------------------- */

int core_file_getc(core_file *file)
{
	if (pending_count(file) == 0)
	{
		if (file->offset == 0)
			detect_text_type(file);

		unicode_char uchar = 0;
		int used = decode_next_char(file, &uchar);
		if (used == 0)
			return -1;

		// Re-encode as UTF-8 into the ring from its start.
		int length = utf8_encode_char(file->back_chars, PENDING_RING_SIZE, uchar);
		if (length < 0)
		{
			// No UTF-8 form: the text ends before this character, and stays ended.
			file->offset -= used;
			return -1;
		}
		file->back_char_head = 0;
		file->back_char_tail = length;
	}

	char result = file->back_chars[file->back_char_head];
	file->back_char_head = (file->back_char_head + 1) % PENDING_RING_SIZE;
	return static_cast<signed char>(result);
}

int core_file_unget(int c, core_file *file)
{
	// The end marker cannot be given back, and a full ring takes nothing more.
	if (c == -1 || pending_count(file) == PENDING_RING_SIZE - 1)
		return -1;
	file->back_char_head = (file->back_char_head + PENDING_RING_SIZE - 1) % PENDING_RING_SIZE;
	file->back_chars[file->back_char_head] = static_cast<char>(c);
	return c;
}

char *core_file_gets(char *s, int n, core_file *file)
{
	if (n <= 0)
		return nullptr;

	int stored = 0;
	while (stored < n - 1)
	{
		int c = core_file_getc(file);
		if (c == -1)
			break;

		// CR, CR LF and LF all end the line and are stored as one CR.
		if (c == 0x0d)
		{
			int next = core_file_getc(file);
			if (next != 0x0a)
				core_file_unget(next, file);
			s[stored++] = 0x0d;
			break;
		}
		if (c == 0x0a)
		{
			s[stored++] = 0x0d;
			break;
		}
		s[stored++] = static_cast<char>(c);
	}

	if (stored == 0)
		return nullptr;
	s[stored] = 0;
	return s;
}

int core_file_puts(core_file *file, const char *text)
{
	char block[PUTS_BLOCK_SIZE];
	int waiting = 0;
	int written = 0;

	// New text files start with a UTF-8 byte-order mark.
	if (file->offset == 0 && !(file->openflags & OPEN_FLAG_NO_BOM))
	{
		block[waiting++] = static_cast<char>(0xef);
		block[waiting++] = static_cast<char>(0xbb);
		block[waiting++] = static_cast<char>(0xbf);
	}

	for (; *text != 0; text++)
	{
		block[waiting++] = *text;
		if (waiting >= PUTS_FLUSH_THRESHOLD)
		{
			written += core_file_write(file, block, waiting);
			waiting = 0;
		}
	}
	if (waiting > 0)
		written += core_file_write(file, block, waiting);
	return written;
}

int core_file_printf(core_file *file, const char *format, ...)
{
	va_list args;
	va_start(args, format);
	int result = core_file_vprintf(file, format, args);
	va_end(args);
	return result;
}

int core_file_vprintf(core_file *file, const char *format, va_list args)
{
	char buffer[PRINTF_BUFFER_SIZE];
	if (vsnprintf(buffer, sizeof(buffer), format, args) < 0)
		buffer[0] = 0;
	return core_file_puts(file, buffer);
}

/* ---------------------------------------------------------------------------
    File names
--------------------------------------------------------------------------- */

dstring *filename_extract_base(dstring *dest, const char *path, int strip_extension)
{
	const char *end = path + strlen(path);
	const char *start = end;
	while (start > path && start[-1] != '/' && start[-1] != '\\' && start[-1] != ':')
		start--;

	if (strip_extension)
	{
		for (const char *dot = end; dot > start; dot--)
			if (dot[-1] == '.')
			{
				end = dot - 1;
				break;
			}
	}
	return dstring_copy_chars(dest, start, static_cast<int>(end - start));
}

int filename_ends_with(const char *filename, const char *ending)
{
	size_t namelen = strlen(filename);
	size_t endlen = strlen(ending);
	if (endlen > namelen)
		return 0;
	const char *tail = filename + namelen - endlen;
	for (size_t i = 0; i < endlen; i++)
		if (tolower(static_cast<unsigned char>(tail[i])) != tolower(static_cast<unsigned char>(ending[i])))
			return 0;
	return 1;
}
