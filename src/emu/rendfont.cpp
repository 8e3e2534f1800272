// Render fonts: loading BDF text and its binary cache, the built-in font, lazy glyph
// expansion into textures, and text measurement.
#include "rendfont.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <zlib.h>

#include "bitmap.h"
#include "fileio.h"
#include "kivo.h"
#include "options.h"
#include "rendutil.h"
#include "restrack.h"
#include "unicode.h"

static const char SOURCE_FILE[] = "src/emu/rendfont";

namespace {

constexpr uint32_t CACHE_HEADER_SIZE = 16;
constexpr uint32_t CACHE_ENTRY_SIZE = 12;
// Glyphs are packed through a buffer of this many bytes when the cache is written.
constexpr uint32_t PACK_BUFFER_SIZE = 65536;
constexpr int32_t MAX_GLYPH_PIXELS = PACK_BUFFER_SIZE * 8;

const render_font_char empty_char = {};

// The record of a character, or the empty one when the font has none.
render_font_char *get_char(render_font *font, uint32_t ch)
{
	if (ch > 0xffff || font->chars[ch / 256] == nullptr)
		return const_cast<render_font_char *>(&empty_char);
	return &font->chars[ch / 256][ch % 256];
}

render_font_char *char_slot(render_font *font, uint32_t ch)
{
	render_font_char *&page = font->chars[ch / 256];
	if (page == nullptr)
	{
		page = static_cast<render_font_char *>(checked_malloc(256 * sizeof(render_font_char), SOURCE_FILE, __LINE__));
		memset(page, 0, 256 * sizeof(render_font_char));
	}
	return &page[ch % 256];
}

inline int hex_value(int c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	return -1;
}

// Builds the glyph's bitmap and texture, once.
void expand_char(render_font *font, render_font_char *ch)
{
	if (ch->bm != nullptr || ch->bmwidth <= 0 || ch->bmheight <= 0 || ch->raw == nullptr || ch == &empty_char)
		return;
	ch->bm = bitmap_alloc(ch->bmwidth, font->height, BITMAP_FORMAT_ARGB32);
	if (ch->bm == nullptr)
		return;

	const uint8_t *ptr = ch->raw;
	const uint8_t *end = font->rawdata + font->rawsize;
	uint32_t bitpos = 0;
	for (int32_t r = 0; r < ch->bmheight; r++)
	{
		int32_t y = font->height + font->yoffs - ch->yoffs - ch->bmheight + r;
		uint32_t *dest = (y >= 0 && y < font->height) ? BITMAP_ADDR32(ch->bm, y, 0) : nullptr;

		if (font->format == FONT_FORMAT_TEXT)
		{
			if (ptr >= end || *ptr == 0)
				break;
			for (int32_t x = 0; x < ch->bmwidth; x += 4)
			{
				// the next hex digit of the row; a row that ends early is all set
				int bits = 15;
				while (ptr < end && *ptr != 0 && *ptr != '\r' && *ptr != '\n' && hex_value(*ptr) < 0)
					ptr++;
				if (ptr < end && hex_value(*ptr) >= 0)
					bits = hex_value(*ptr++);
				for (int b = 0; b < 4 && x + b < ch->bmwidth; b++)
					if (dest != nullptr)
						dest[x + b] = (bits & (8 >> b)) ? 0xffffffff : 0x00ffffff;
			}
			// on to the next line
			while (ptr < end && *ptr != 0 && *ptr != '\r' && *ptr != '\n')
				ptr++;
			if (ptr < end && *ptr == '\r')
				ptr++;
			if (ptr < end && *ptr == '\n')
				ptr++;
		}
		else
		{
			for (int32_t x = 0; x < ch->bmwidth; x++, bitpos++)
			{
				bool set = (ptr[bitpos / 8] & (0x80 >> (bitpos % 8))) != 0;
				if (dest != nullptr)
					dest[x] = set ? 0xffffffff : 0x00ffffff;
			}
		}
	}

	ch->texture = render_texture_alloc(render_texture_resample_scaler, nullptr);
	render_texture_set_bitmap(ch->texture, ch->bm, nullptr, 0, TEX_ARGB32);
}

void unexpand_char(render_font_char *ch)
{
	render_texture_free(ch->texture);
	ch->texture = nullptr;
	if (ch->bm != nullptr)
		bitmap_free(ch->bm);
	ch->bm = nullptr;
}

void free_font(render_font *font)
{
	for (render_font_char *&page : font->chars)
	{
		if (page == nullptr)
			continue;
		for (int i = 0; i < 256; i++)
			unexpand_char(&page[i]);
		free(page);
		page = nullptr;
	}
	free(font->rawdata);
	free(font);
}

render_font *alloc_font()
{
	render_font *font = static_cast<render_font *>(checked_malloc(sizeof(render_font), SOURCE_FILE, __LINE__));
	memset(font, 0, sizeof(*font));
	return font;
}

inline uint32_t get16(const uint8_t *p) { return (uint32_t(p[0]) << 8) | p[1]; }
inline int32_t get16s(const uint8_t *p) { return int16_t(get16(p)); }
inline uint32_t get32(const uint8_t *p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Reads a cache file whose hash must match; false leaves the font unchanged.
bool load_cached(render_font *font, core_file *file, uint32_t hash)
{
	uint64_t size = core_file_size(file);
	uint8_t header[CACHE_HEADER_SIZE];
	if (size < CACHE_HEADER_SIZE || size > 0x7fffffff)
		return false;
	core_file_seek(file, 0, SEEK_SET);
	if (core_file_read(file, header, CACHE_HEADER_SIZE) != CACHE_HEADER_SIZE)
		return false;
	if (memcmp(header, "font", 4) != 0 || get32(header + 4) != hash)
		return false;
	int32_t height = int32_t(get16(header + 8));
	int32_t yoffs = get16s(header + 10);
	uint64_t count = get32(header + 12);
	uint64_t datasize = size - CACHE_HEADER_SIZE;
	if (height == 0 || count * CACHE_ENTRY_SIZE > datasize)
		return false;

	uint8_t *data = static_cast<uint8_t *>(malloc(size_t(datasize) + 1));
	if (data == nullptr)
		return false;
	if (core_file_read(file, data, uint32_t(datasize)) != datasize)
	{
		free(data);
		return false;
	}

	// every glyph must lie inside the data
	uint64_t offset = count * CACHE_ENTRY_SIZE;
	for (uint64_t n = 0; n < count; n++)
	{
		const uint8_t *entry = data + n * CACHE_ENTRY_SIZE;
		uint64_t bytes = (uint64_t(get16(entry + 8)) * get16(entry + 10) + 7) / 8;
		if (offset + bytes > datasize)
		{
			free(data);
			return false;
		}
		offset += bytes;
	}

	offset = count * CACHE_ENTRY_SIZE;
	for (uint64_t n = 0; n < count; n++)
	{
		const uint8_t *entry = data + n * CACHE_ENTRY_SIZE;
		render_font_char *ch = char_slot(font, get16(entry));
		ch->width = int32_t(get16(entry + 2));
		ch->xoffs = get16s(entry + 4);
		ch->yoffs = get16s(entry + 6);
		ch->bmwidth = int32_t(get16(entry + 8));
		ch->bmheight = int32_t(get16(entry + 10));
		ch->raw = data + offset;
		offset += (uint64_t(ch->bmwidth) * ch->bmheight + 7) / 8;
	}

	font->format = FONT_FORMAT_CACHED;
	font->height = height;
	font->yoffs = yoffs;
	font->scale = 1.0f / float(height);
	font->rawdata = data;
	font->rawsize = datasize;
	return true;
}

// Walks the lines of the BDF text.
struct line_reader
{
	const char *pos;

	// The next line, copied (shortened when needed) into the buffer; false at the end.
	bool next(char *buffer, size_t size, const char **start)
	{
		if (*pos == 0)
			return false;
		*start = pos;
		size_t length = 0;
		while (*pos != 0 && *pos != '\r' && *pos != '\n')
		{
			if (length + 1 < size)
				buffer[length++] = *pos;
			pos++;
		}
		buffer[length] = 0;
		if (*pos != 0)
			pos++;
		if (*pos == '\n')
			pos++;
		return true;
	}
};

inline bool starts_with(const char *line, const char *keyword)
{
	return strncmp(line, keyword, strlen(keyword)) == 0;
}

// Parses the BDF text held by the font; false when the file is unusable.
bool parse_bdf(render_font *font)
{
	line_reader reader = { reinterpret_cast<const char *>(font->rawdata) };
	char line[256];
	const char *start;

	// the font's bounding box
	bool found = false;
	while (reader.next(line, sizeof(line), &start))
		if (starts_with(line, "FONTBOUNDINGBOX "))
		{
			int width, height, xoffs, yoffs;
			if (sscanf(line + 16, "%d %d %d %d", &width, &height, &xoffs, &yoffs) != 4)
				return false;
			// glyphs are as tall as the font: a height of 0 has no pixels to scale
			if (height <= 0 || height > 0xffff || yoffs < -32768 || yoffs > 32767)
				return false;
			font->height = height;
			font->yoffs = yoffs;
			font->scale = 1.0f / float(height);
			found = true;
			break;
		}
	if (!found)
		return false;

	int charcount = 0;
	while (reader.next(line, sizeof(line), &start))
	{
		if (starts_with(line, "ENDFONT"))
			break;
		if (!starts_with(line, "STARTCHAR "))
			continue;

		int encoding = -1, advance = -1, bmwidth = -1, bmheight = -1, xoffs = -1, yoffs = -1;
		const uint8_t *data = nullptr;
		while (reader.next(line, sizeof(line), &start))
		{
			if (starts_with(line, "ENCODING "))
			{
				if (sscanf(line + 9, "%d", &encoding) != 1)
					return false;
			}
			else if (starts_with(line, "DWIDTH "))
			{
				int dummy;
				if (sscanf(line + 7, "%d %d", &advance, &dummy) != 2)
					return false;
			}
			else if (starts_with(line, "BBX "))
			{
				if (sscanf(line + 4, "%d %d %d %d", &bmwidth, &bmheight, &xoffs, &yoffs) != 4)
					return false;
			}
			else if (starts_with(line, "BITMAP"))
			{
				data = reinterpret_cast<const uint8_t *>(reader.pos);
				break;
			}
		}
		while (reader.next(line, sizeof(line), &start))
			if (starts_with(line, "ENDCHAR"))
				break;

		if (encoding >= 0 && encoding <= 0xffff && data != nullptr && bmwidth >= 0 && bmheight >= 0)
		{
			// the cache stores 16-bit fields, and a glyph must fit the packing buffer
			if (bmwidth > 0xffff || bmheight > 0xffff || int64_t(bmwidth) * bmheight > MAX_GLYPH_PIXELS ||
			    advance > 0xffff || xoffs < -32768 || xoffs > 32767 || yoffs < -32768 || yoffs > 32767)
				return false;
			render_font_char *ch = char_slot(font, uint32_t(encoding));
			ch->width = advance;
			ch->xoffs = xoffs;
			ch->yoffs = yoffs;
			ch->bmwidth = bmwidth;
			ch->bmheight = bmheight;
			ch->raw = data;
		}

		if (++charcount % 256 == 0)
			print_warning("Loading BDF font... (%d characters loaded)\n", charcount);
	}
	font->format = FONT_FORMAT_TEXT;
	return true;
}

// The path where a new file along "fontpath" is created: its first folder.
std::string first_path_entry(const char *filename)
{
	options *opts = get_core_options();
	const char *path = (opts != nullptr) ? options_get_string(opts, "fontpath") : "";
	size_t length = strcspn(path, ";");
	if (length == 0)
		return filename;
	return std::string(path, length) + "/" + filename;
}

void put16(uint8_t *p, uint32_t v)
{
	p[0] = uint8_t(v >> 8);
	p[1] = uint8_t(v);
}

void put32(uint8_t *p, uint32_t v)
{
	put16(p, v >> 16);
	put16(p + 2, v);
}

// Writes the cache of a parsed BDF font; a cache that cannot be written is deleted.
void save_cache(render_font *font, const char *cachename, uint32_t hash)
{
	print_warning("Generating cached BDF font...\n");
	fileio_file *file;
	if (fileio_open("fontpath", cachename, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file) != FILERR_NONE)
		return;

	uint32_t count = 0;
	for (uint32_t code = 0; code <= 0xffff; code++)
		if (get_char(font, code)->width > 0)
			count++;

	uint8_t *table = static_cast<uint8_t *>(checked_malloc(size_t(count) * CACHE_ENTRY_SIZE + 1, SOURCE_FILE, __LINE__));
	uint8_t *pack = static_cast<uint8_t *>(checked_malloc(PACK_BUFFER_SIZE, SOURCE_FILE, __LINE__));
	memset(table, 0, size_t(count) * CACHE_ENTRY_SIZE);

	uint8_t header[CACHE_HEADER_SIZE];
	memcpy(header, "font", 4);
	put32(header + 4, hash);
	put16(header + 8, uint32_t(font->height));
	put16(header + 10, uint32_t(font->yoffs));
	put32(header + 12, count);
	bool ok = fileio_write(file, header, CACHE_HEADER_SIZE) == CACHE_HEADER_SIZE;
	ok = ok && fileio_write(file, table, count * CACHE_ENTRY_SIZE) == count * CACHE_ENTRY_SIZE;

	uint32_t index = 0;
	for (uint32_t code = 0; code <= 0xffff && ok; code++)
	{
		render_font_char *ch = get_char(font, code);
		if (ch->width <= 0)
			continue;

		expand_char(font, ch);
		uint32_t bytes = 0;
		if (ch->bm != nullptr)
		{
			// the glyph box's rows, those outside the font height clear
			memset(pack, 0, PACK_BUFFER_SIZE);
			uint32_t bit = 0;
			for (int32_t r = 0; r < ch->bmheight; r++)
			{
				int32_t y = font->height + font->yoffs - ch->yoffs - ch->bmheight + r;
				const uint32_t *src = (y >= 0 && y < font->height) ? BITMAP_ADDR32(ch->bm, y, 0) : nullptr;
				for (int32_t x = 0; x < ch->bmwidth; x++, bit++)
					if (src != nullptr && src[x] > 0x00ffffff)
						pack[bit / 8] |= uint8_t(0x80 >> (bit % 8));
			}
			bytes = (bit + 7) / 8;
			ok = fileio_write(file, pack, bytes) == bytes;
		}
		unexpand_char(ch);

		uint8_t *entry = table + size_t(index++) * CACHE_ENTRY_SIZE;
		put16(entry, code);
		put16(entry + 2, uint32_t(ch->width));
		put16(entry + 4, uint32_t(ch->xoffs));
		put16(entry + 6, uint32_t(ch->yoffs));
		put16(entry + 8, (bytes != 0) ? uint32_t(ch->bmwidth) : 0);
		put16(entry + 10, (bytes != 0) ? uint32_t(ch->bmheight) : 0);
	}

	ok = ok && fileio_seek(file, CACHE_HEADER_SIZE, SEEK_SET) == 0;
	ok = ok && fileio_write(file, table, count * CACHE_ENTRY_SIZE) == count * CACHE_ENTRY_SIZE;
	fileio_close(file);
	free(pack);
	free(table);
	if (!ok)
		osd_file_delete(first_path_entry(cachename).c_str());
}

render_font *load_builtin()
{
	render_font *font = alloc_font();
	uint32_t length;
	const uint8_t *data = render_font_builtin_data(&length);
	core_file *file;
	if (core_file_open_ram(data, length, OPEN_FLAG_READ, &file) == FILERR_NONE)
	{
		load_cached(font, file, 0);
		core_file_close(file);
	}
	if (font->height == 0)
		fatalerror("Fatal error: %s (%s:%d)", "The built-in font is damaged", SOURCE_FILE, __LINE__);
	return font;
}

} // namespace

render_font *render_font_load(const char *filename)
{
	if (filename == nullptr)
		return load_builtin();

	render_font *font = alloc_font();
	fileio_file *file;
	if (fileio_open("fontpath", filename, OPEN_FLAG_READ, &file) != FILERR_NONE)
	{
		free_font(font);
		return load_builtin();
	}

	uint64_t size = fileio_size(file);
	uint32_t headlength = uint32_t((size < 1024) ? size : 1024);
	uint8_t *buffer = (size < 0x7fffffff) ? static_cast<uint8_t *>(malloc(size_t(size) + 1)) : nullptr;
	if (buffer == nullptr || fileio_read(file, buffer, headlength) != headlength)
	{
		free(buffer);
		fileio_close(file);
		free_font(font);
		return load_builtin();
	}
	uint32_t hash = uint32_t(crc32(0, buffer, headlength)) ^ uint32_t(size);

	// the cache beside it: the name with its last character lowered by 3 (".bdf" -> ".bdc")
	std::string cachename = filename;
	if (!cachename.empty())
		cachename.back() = char(cachename.back() - 3);
	fileio_file *cachefile;
	if (fileio_open("fontpath", cachename.c_str(), OPEN_FLAG_READ, &cachefile) == FILERR_NONE)
	{
		core_file *core = fileio_core_file(cachefile);
		bool loaded = core != nullptr && load_cached(font, core, hash);
		fileio_close(cachefile);
		if (loaded)
		{
			free(buffer);
			fileio_close(file);
			return font;
		}
		// a rejected cache may have stored characters
		free_font(font);
		font = alloc_font();
	}

	// the whole BDF text
	uint32_t rest = uint32_t(size - headlength);
	bool complete = fileio_read(file, buffer + headlength, rest) == rest;
	fileio_close(file);
	buffer[size] = 0;
	font->rawdata = buffer;
	font->rawsize = size;
	if (!complete || !parse_bdf(font))
	{
		free_font(font);
		return load_builtin();
	}
	save_cache(font, cachename.c_str(), hash);
	return font;
}

void render_font_release(render_font *font)
{
	if (font != nullptr)
		free_font(font);
}

int render_font_height(render_font *font)
{
	return font->height;
}

float render_font_char_width(render_font *font, float height, float aspect, uint32_t ch)
{
	render_font_char *glyph = get_char(font, ch);
	expand_char(font, glyph);
	return float(glyph->width) * font->scale * height * aspect;
}

float render_font_text_width(render_font *font, float height, float aspect, const char *string)
{
	int32_t total = 0;
	for (const unsigned char *s = reinterpret_cast<const unsigned char *>(string); *s != 0; s++)
	{
		render_font_char *glyph = get_char(font, *s);
		expand_char(font, glyph);
		total += glyph->width;
	}
	return float(total) * font->scale * height * aspect;
}

float render_font_utf8_width(render_font *font, float height, float aspect, const char *utf8string)
{
	int32_t total = 0;
	size_t remaining = strlen(utf8string);
	while (remaining > 0)
	{
		unicode_char uchar;
		int count = utf8_decode_char(&uchar, utf8string, remaining);
		if (count <= 0)
			break;
		utf8string += count;
		remaining -= size_t(count);
		if (uchar <= 0xffff)
		{
			render_font_char *glyph = get_char(font, uchar);
			expand_char(font, glyph);
			total += glyph->width;
		}
	}
	return float(total) * font->scale * height * aspect;
}

render_texture *render_font_char_quad(render_font *font, float height, float aspect, uint32_t ch, render_bounds *bounds)
{
	render_font_char *glyph = get_char(font, ch);
	expand_char(font, glyph);
	float s = height * font->scale;
	bounds->x0 += float(glyph->xoffs) * s * aspect;
	bounds->x1 = bounds->x0 + float(glyph->bmwidth) * s * aspect;
	bounds->y1 = bounds->y0 + float(font->height) * s;
	return glyph->texture;
}

void render_font_char_bitmap(render_font *font, bitmap *dest, float height, float aspect, uint32_t ch, rectangle *bounds)
{
	render_font_char *glyph = get_char(font, ch);
	expand_char(font, glyph);
	float s = height * font->scale;
	bounds->min_x = int32_t(s * float(glyph->xoffs) * aspect);
	bounds->max_x = int32_t(aspect * s * float(glyph->bmwidth) + float(bounds->min_x));
	bounds->min_y = 0;
	bounds->max_y = int32_t(s * float(font->height));
	if (glyph->bm == nullptr)
		return;
	int32_t width = bounds->max_x - bounds->min_x;
	if (width <= 0 || bounds->max_y <= 0 || dest->width < width || dest->height < bounds->max_y)
		return;
	render_color white = { 1.0f, 1.0f, 1.0f, 1.0f };
	resample_argb_bitmap(static_cast<uint32_t *>(dest->base), dest->rowpixels, width, bounds->max_y - bounds->min_y, glyph->bm, nullptr, &white);
}
