// PNG images (read and write) and MNG movies (write), over core files and zlib.
#include "png.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

namespace {

/***************************************************************************
    CONSTANTS
***************************************************************************/

const uint8_t PNG_SIGNATURE[8] = { 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a };
const uint8_t MNG_SIGNATURE[8] = { 0x8a, 0x4d, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a };

constexpr uint32_t make_chunk_type(char a, char b, char c, char d)
{
	return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

constexpr uint32_t PNG_CN_IHDR = make_chunk_type('I', 'H', 'D', 'R');
constexpr uint32_t PNG_CN_PLTE = make_chunk_type('P', 'L', 'T', 'E');
constexpr uint32_t PNG_CN_IDAT = make_chunk_type('I', 'D', 'A', 'T');
constexpr uint32_t PNG_CN_IEND = make_chunk_type('I', 'E', 'N', 'D');
constexpr uint32_t PNG_CN_tRNS = make_chunk_type('t', 'R', 'N', 'S');
constexpr uint32_t PNG_CN_gAMA = make_chunk_type('g', 'A', 'M', 'A');
constexpr uint32_t PNG_CN_pHYs = make_chunk_type('p', 'H', 'Y', 's');
constexpr uint32_t PNG_CN_tEXt = make_chunk_type('t', 'E', 'X', 't');
constexpr uint32_t MNG_CN_MHDR = make_chunk_type('M', 'H', 'D', 'R');
constexpr uint32_t MNG_CN_MEND = make_chunk_type('M', 'E', 'N', 'D');

// Row filter types.
enum
{
	PNG_PF_None = 0,
	PNG_PF_Sub = 1,
	PNG_PF_Up = 2,
	PNG_PF_Average = 3,
	PNG_PF_Paeth = 4
};

// Largest filtered image the reader accepts; anything bigger is refused before it is
// allocated. PNG limits each dimension to 2^31 - 1.
constexpr uint64_t PNG_MAX_IMAGE_BYTES = uint64_t(1) << 30;
constexpr uint32_t PNG_MAX_DIMENSION = 0x7fffffff;

constexpr int DEFLATE_BUFFER_SIZE = 8192;

/***************************************************************************
    BYTE ORDER AND SIZES
***************************************************************************/

inline uint32_t fetch_32bit(const uint8_t *v)
{
	return (uint32_t(v[0]) << 24) | (uint32_t(v[1]) << 16) | (uint32_t(v[2]) << 8) | uint32_t(v[3]);
}

inline void put_32bit(uint8_t *v, uint32_t data)
{
	v[0] = uint8_t(data >> 24);
	v[1] = uint8_t(data >> 16);
	v[2] = uint8_t(data >> 8);
	v[3] = uint8_t(data);
}

int samples_per_pixel(uint8_t color_type)
{
	static const int samples[] = { 1, 0, 3, 1, 2, 0, 4 };
	return (color_type < 7) ? samples[color_type] : 0;
}

// Whether the bit depth is one the colour type allows.
bool valid_depth_for_type(uint8_t color_type, uint8_t bit_depth)
{
	switch (color_type)
	{
		case 0: return bit_depth == 1 || bit_depth == 2 || bit_depth == 4 || bit_depth == 8 || bit_depth == 16;
		case 3: return bit_depth == 1 || bit_depth == 2 || bit_depth == 4 || bit_depth == 8;
		case 2:
		case 4:
		case 6: return bit_depth == 8 || bit_depth == 16;
		default: return false;
	}
}

inline uint64_t compute_rowbytes(const png_info *pnginfo)
{
	return (uint64_t(pnginfo->width) * samples_per_pixel(pnginfo->color_type) * pnginfo->bit_depth + 7) / 8;
}

/***************************************************************************
    READING
***************************************************************************/

// Compressed pieces from the IDAT chunks, in file order.
struct image_data_chunk
{
	image_data_chunk *next;
	uint32_t length;
	uint8_t *data;
};

struct png_private
{
	png_info *pnginfo;
	image_data_chunk *idata;
	image_data_chunk **idata_next;
	uint8_t bpp;               // byte distance of the filters
	uint32_t rowbytes;
};

void free_idata(png_private *png)
{
	while (png->idata != nullptr)
	{
		image_data_chunk *next = png->idata->next;
		free(png->idata->data);
		free(png->idata);
		png->idata = next;
	}
	png->idata_next = &png->idata;
}

// Reads one chunk; at IEND nothing past the type is read and *data stays null.
png_error read_chunk(core_file *fp, uint8_t **data, uint32_t *type, uint32_t *length)
{
	uint8_t tempbuff[4];
	*data = nullptr;

	if (core_file_read(fp, tempbuff, 4) != 4)
		return PNGERR_FILE_TRUNCATED;
	*length = fetch_32bit(tempbuff);
	if (core_file_read(fp, tempbuff, 4) != 4)
		return PNGERR_FILE_TRUNCATED;
	*type = fetch_32bit(tempbuff);
	if (*type == PNG_CN_IEND)
		return PNGERR_NONE;

	// a length beyond what the file still holds (data plus CRC) is a truncated file;
	// checking first keeps a bogus length from allocating
	uint64_t position = core_file_tell(fp);
	uint64_t size = core_file_size(fp);
	if (position > size || uint64_t(*length) + 4 > size - position)
		return PNGERR_FILE_TRUNCATED;

	uint32_t crc = crc32(0, tempbuff, 4);
	if (*length != 0)
	{
		// one spare zero byte keeps text data terminated
		*data = static_cast<uint8_t *>(malloc(size_t(*length) + 1));
		if (*data == nullptr)
			return PNGERR_OUT_OF_MEMORY;
		(*data)[*length] = 0;
		if (core_file_read(fp, *data, *length) != *length)
		{
			free(*data);
			*data = nullptr;
			return PNGERR_FILE_TRUNCATED;
		}
		crc = crc32(crc, *data, *length);
	}

	if (core_file_read(fp, tempbuff, 4) != 4)
	{
		free(*data);
		*data = nullptr;
		return PNGERR_FILE_TRUNCATED;
	}
	if (crc != fetch_32bit(tempbuff))
	{
		free(*data);
		*data = nullptr;
		return PNGERR_FILE_CORRUPT;
	}
	return PNGERR_NONE;
}

// Takes over the chunk's data or frees it.
png_error process_chunk(png_private *png, uint8_t *data, uint32_t type, uint32_t length, bool *keepmem)
{
	png_info *pnginfo = png->pnginfo;
	*keepmem = false;

	switch (type)
	{
		case PNG_CN_IHDR:
			if (length < 13)
				return PNGERR_FILE_CORRUPT;
			pnginfo->width = fetch_32bit(data);
			pnginfo->height = fetch_32bit(data + 4);
			pnginfo->bit_depth = data[8];
			pnginfo->color_type = data[9];
			pnginfo->compression_method = data[10];
			pnginfo->filter_method = data[11];
			pnginfo->interlace_method = data[12];
			break;

		case PNG_CN_PLTE:
			free(pnginfo->palette);
			pnginfo->num_palette = length / 3;
			pnginfo->palette = data;
			*keepmem = true;
			break;

		case PNG_CN_tRNS:
			free(pnginfo->trans);
			pnginfo->num_trans = length;
			pnginfo->trans = data;
			*keepmem = true;
			break;

		case PNG_CN_IDAT:
		{
			if (length == 0)
				break;
			image_data_chunk *idata = static_cast<image_data_chunk *>(malloc(sizeof(image_data_chunk)));
			if (idata == nullptr)
				return PNGERR_OUT_OF_MEMORY;
			idata->next = nullptr;
			idata->length = length;
			idata->data = data;
			*png->idata_next = idata;
			png->idata_next = &idata->next;
			*keepmem = true;
			break;
		}

		case PNG_CN_gAMA:
			if (length < 4)
				return PNGERR_FILE_CORRUPT;
			pnginfo->source_gamma = fetch_32bit(data) / 100000.0;
			break;

		case PNG_CN_pHYs:
			if (length < 9)
				return PNGERR_FILE_CORRUPT;
			pnginfo->xres = fetch_32bit(data);
			pnginfo->yres = fetch_32bit(data + 4);
			pnginfo->resolution_unit = data[8];
			break;

		case PNG_CN_tEXt:
		{
			// the keyword must end inside the data; the text is terminated by the
			// spare byte that read_chunk added
			if (length == 0 || memchr(data, 0, length) == nullptr)
				return PNGERR_FILE_CORRUPT;
			png_text *text = static_cast<png_text *>(malloc(sizeof(png_text)));
			if (text == nullptr)
				return PNGERR_OUT_OF_MEMORY;
			text->next = nullptr;
			text->keyword = reinterpret_cast<const char *>(data);
			text->text = text->keyword + strlen(text->keyword) + 1;
			png_text **tail = &pnginfo->textlist;
			while (*tail != nullptr)
				tail = &(*tail)->next;
			*tail = text;
			*keepmem = true;
			break;
		}

		default:
			// ancillary chunks (lower-case first letter) may be skipped; critical ones not
			if (((type >> 24) & 0x20) == 0)
				return PNGERR_UNKNOWN_CHUNK;
			break;
	}
	return PNGERR_NONE;
}

uint8_t paeth_predictor(uint8_t left, uint8_t up, uint8_t upperleft)
{
	int p = int(left) + int(up) - int(upperleft);
	int pa = std::abs(p - int(left));
	int pb = std::abs(p - int(up));
	int pc = std::abs(p - int(upperleft));
	if (pa <= pb && pa <= pc)
		return left;
	if (pb <= pc)
		return up;
	return upperleft;
}

png_error png_unfilter_row(int type, const uint8_t *src, uint8_t *dst, const uint8_t *dstprev, int bpp, uint32_t length)
{
	switch (type)
	{
		case PNG_PF_None:
			for (uint32_t x = 0; x < length; x++)
				dst[x] = src[x];
			break;

		case PNG_PF_Sub:
			for (uint32_t x = 0; x < length; x++)
				dst[x] = uint8_t(src[x] + (x >= uint32_t(bpp) ? dst[x - bpp] : 0));
			break;

		case PNG_PF_Up:
			for (uint32_t x = 0; x < length; x++)
				dst[x] = uint8_t(src[x] + (dstprev != nullptr ? dstprev[x] : 0));
			break;

		case PNG_PF_Average:
			for (uint32_t x = 0; x < length; x++)
			{
				int left = (x >= uint32_t(bpp)) ? dst[x - bpp] : 0;
				int up = (dstprev != nullptr) ? dstprev[x] : 0;
				dst[x] = uint8_t(src[x] + (left + up) / 2);
			}
			break;

		case PNG_PF_Paeth:
			for (uint32_t x = 0; x < length; x++)
			{
				uint8_t left = (x >= uint32_t(bpp)) ? dst[x - bpp] : 0;
				uint8_t up = (dstprev != nullptr) ? dstprev[x] : 0;
				uint8_t upperleft = (x >= uint32_t(bpp) && dstprev != nullptr) ? dstprev[x - bpp] : 0;
				dst[x] = uint8_t(src[x] + paeth_predictor(left, up, upperleft));
			}
			break;

		default:
			return PNGERR_UNKNOWN_FILTER;
	}
	return PNGERR_NONE;
}

// Checks the header values and sizes the row buffer.
png_error compute_image_layout(png_private *png, uint64_t *bufsize)
{
	png_info *pnginfo = png->pnginfo;
	if (!valid_depth_for_type(pnginfo->color_type, pnginfo->bit_depth))
		return PNGERR_UNSUPPORTED_FORMAT;
	if (pnginfo->width == 0 || pnginfo->height == 0 ||
	    pnginfo->width > PNG_MAX_DIMENSION || pnginfo->height > PNG_MAX_DIMENSION)
		return PNGERR_UNSUPPORTED_FORMAT;

	uint64_t rowbytes = compute_rowbytes(pnginfo);
	if (rowbytes + 1 > PNG_MAX_IMAGE_BYTES / pnginfo->height)
		return PNGERR_UNSUPPORTED_FORMAT;

	png->rowbytes = uint32_t(rowbytes);
	int bpp = (pnginfo->bit_depth * samples_per_pixel(pnginfo->color_type)) / 8;
	png->bpp = uint8_t(bpp == 0 ? 1 : bpp);
	*bufsize = (rowbytes + 1) * pnginfo->height;
	return PNGERR_NONE;
}

png_error inflate_image(png_private *png, uint8_t *buffer, uint64_t bufsize)
{
	z_stream stream;
	memset(&stream, 0, sizeof(stream));
	stream.next_out = buffer;
	stream.avail_out = uInt(bufsize);
	if (inflateInit(&stream) != Z_OK)
		return PNGERR_DECOMPRESS_ERROR;

	for (image_data_chunk *idata = png->idata; idata != nullptr; idata = idata->next)
	{
		stream.next_in = idata->data;
		stream.avail_in = idata->length;
		int zerr = inflate(&stream, Z_NO_FLUSH);
		if (zerr == Z_STREAM_END)
			break;
		if (zerr != Z_OK)
		{
			inflateEnd(&stream);
			return PNGERR_DECOMPRESS_ERROR;
		}
	}

	if (inflateEnd(&stream) != Z_OK)
		return PNGERR_DECOMPRESS_ERROR;
	return PNGERR_NONE;
}

png_error process_image(png_private *png)
{
	png_info *pnginfo = png->pnginfo;
	uint64_t bufsize;
	png_error error = compute_image_layout(png, &bufsize);
	if (error != PNGERR_NONE)
		return error;

	// zeroed, so rows the compressed data does not reach read as filter 0 and black
	pnginfo->image = static_cast<uint8_t *>(calloc(size_t(bufsize), 1));
	if (pnginfo->image == nullptr)
		return PNGERR_OUT_OF_MEMORY;

	error = inflate_image(png, pnginfo->image, bufsize);
	if (error != PNGERR_NONE)
		return error;

	// unfilter in place into packed rows
	uint8_t *src = pnginfo->image;
	uint8_t *dst = pnginfo->image;
	for (uint32_t y = 0; y < pnginfo->height; y++)
	{
		const uint8_t *prev = (y == 0) ? nullptr : dst - png->rowbytes;
		int filter = *src++;
		error = png_unfilter_row(filter, src, dst, prev, png->bpp, png->rowbytes);
		if (error != PNGERR_NONE)
			return error;
		src += png->rowbytes;
		dst += png->rowbytes;
	}
	return PNGERR_NONE;
}

/***************************************************************************
    WRITING
***************************************************************************/

png_error png_write_chunk(core_file *fp, const uint8_t *data, uint32_t type, uint32_t length)
{
	uint8_t tempbuff[8];
	put_32bit(tempbuff + 0, length);
	put_32bit(tempbuff + 4, type);
	uint32_t crc = crc32(0, tempbuff + 4, 4);

	if (core_file_write(fp, tempbuff, 8) != 8)
		return PNGERR_FILE_ERROR;
	if (length > 0)
	{
		if (core_file_write(fp, data, length) != length)
			return PNGERR_FILE_ERROR;
		crc = crc32(crc, data, length);
	}
	put_32bit(tempbuff, crc);
	if (core_file_write(fp, tempbuff, 4) != 4)
		return PNGERR_FILE_ERROR;
	return PNGERR_NONE;
}

// Writes the IDAT chunk in one deflate run, patching its length afterwards.
png_error write_deflated_chunk(core_file *fp, const uint8_t *data, uint32_t type, uint32_t length)
{
	uint64_t lengthpos = core_file_tell(fp);
	uint8_t tempbuff[8];
	put_32bit(tempbuff + 0, length);
	put_32bit(tempbuff + 4, type);
	uint32_t crc = crc32(0, tempbuff + 4, 4);
	if (core_file_write(fp, tempbuff, 8) != 8)
		return PNGERR_FILE_ERROR;

	z_stream stream;
	memset(&stream, 0, sizeof(stream));
	stream.next_in = const_cast<Bytef *>(data);
	stream.avail_in = length;
	if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
		return PNGERR_COMPRESS_ERROR;

	uint32_t zlength = 0;
	for (;;)
	{
		uint8_t zbuff[DEFLATE_BUFFER_SIZE];
		stream.next_out = zbuff;
		stream.avail_out = sizeof(zbuff);
		int zerr = deflate(&stream, Z_FINISH);

		uint32_t bytes = uint32_t(sizeof(zbuff) - stream.avail_out);
		if (bytes > 0)
		{
			if (core_file_write(fp, zbuff, bytes) != bytes)
			{
				deflateEnd(&stream);
				return PNGERR_FILE_ERROR;
			}
			crc = crc32(crc, zbuff, bytes);
			zlength += bytes;
		}
		if (zerr == Z_STREAM_END)
			break;
		if (zerr != Z_OK)
		{
			deflateEnd(&stream);
			return PNGERR_COMPRESS_ERROR;
		}
	}
	if (deflateEnd(&stream) != Z_OK)
		return PNGERR_COMPRESS_ERROR;

	put_32bit(tempbuff, crc);
	if (core_file_write(fp, tempbuff, 4) != 4)
		return PNGERR_FILE_ERROR;

	core_file_seek(fp, int64_t(lengthpos), SEEK_SET);
	put_32bit(tempbuff, zlength);
	if (core_file_write(fp, tempbuff, 4) != 4)
		return PNGERR_FILE_ERROR;
	core_file_seek(fp, int64_t(lengthpos + zlength + 12), SEEK_SET);
	return PNGERR_NONE;
}

// Fills image and palette of the record from the bitmap.
png_error convert_bitmap(png_info *pnginfo, bitmap *bm, int palette_length, const rgb_t *palette, uint32_t *rowbytes)
{
	if (bm->width <= 0 || bm->height <= 0)
		return PNGERR_UNSUPPORTED_FORMAT;

	pnginfo->width = uint32_t(bm->width);
	pnginfo->height = uint32_t(bm->height);
	pnginfo->bit_depth = 8;

	int bytes_per_pixel;
	if (bm->format == BITMAP_FORMAT_INDEXED16 && palette_length <= 256)
	{
		pnginfo->color_type = 3;
		bytes_per_pixel = 1;
	}
	else if (bm->format == BITMAP_FORMAT_INDEXED16 || bm->format == BITMAP_FORMAT_RGB15 || bm->format == BITMAP_FORMAT_RGB32)
	{
		pnginfo->color_type = 2;
		bytes_per_pixel = 3;
	}
	else if (bm->format == BITMAP_FORMAT_ARGB32)
	{
		pnginfo->color_type = 6;
		bytes_per_pixel = 4;
	}
	else
		return PNGERR_UNSUPPORTED_FORMAT;

	uint64_t rowsize = uint64_t(bm->width) * bytes_per_pixel;
	uint64_t imagesize = (rowsize + 1) * uint64_t(bm->height);
	if (imagesize > 0x7fffffff)
		return PNGERR_UNSUPPORTED_FORMAT;
	*rowbytes = uint32_t(rowsize);

	if (pnginfo->color_type == 3)
	{
		pnginfo->palette = static_cast<uint8_t *>(calloc(3, 256));
		if (pnginfo->palette == nullptr)
			return PNGERR_OUT_OF_MEMORY;
		for (int i = 0; i < palette_length && palette != nullptr; i++)
		{
			pnginfo->palette[3 * i + 0] = RGB_RED(palette[i]);
			pnginfo->palette[3 * i + 1] = RGB_GREEN(palette[i]);
			pnginfo->palette[3 * i + 2] = RGB_BLUE(palette[i]);
		}
		pnginfo->num_palette = 256;
	}

	pnginfo->image = static_cast<uint8_t *>(malloc(size_t(imagesize)));
	if (pnginfo->image == nullptr)
	{
		free(pnginfo->palette);
		pnginfo->palette = nullptr;
		pnginfo->num_palette = 0;
		return PNGERR_OUT_OF_MEMORY;
	}

	uint8_t *dst = pnginfo->image;
	for (int32_t y = 0; y < bm->height; y++)
	{
		*dst++ = PNG_PF_None;
		switch (bm->format)
		{
			case BITMAP_FORMAT_INDEXED16:
			{
				const uint16_t *src = BITMAP_ADDR16(bm, y, 0);
				if (pnginfo->color_type == 3)
				{
					for (int32_t x = 0; x < bm->width; x++)
						*dst++ = uint8_t(src[x]);
				}
				else
				{
					// pens beyond the palette come out black
					for (int32_t x = 0; x < bm->width; x++)
					{
						rgb_t color = (src[x] < palette_length && palette != nullptr) ? palette[src[x]] : RGB_BLACK;
						*dst++ = RGB_RED(color);
						*dst++ = RGB_GREEN(color);
						*dst++ = RGB_BLUE(color);
					}
				}
				break;
			}

			case BITMAP_FORMAT_RGB15:
			{
				const uint16_t *src = BITMAP_ADDR16(bm, y, 0);
				for (int32_t x = 0; x < bm->width; x++)
				{
					uint16_t pix = src[x];
					uint8_t r = (pix >> 10) & 0x1f, g = (pix >> 5) & 0x1f, b = pix & 0x1f;
					*dst++ = uint8_t((r << 3) | (r >> 2));
					*dst++ = uint8_t((g << 3) | (g >> 2));
					*dst++ = uint8_t((b << 3) | (b >> 2));
				}
				break;
			}

			case BITMAP_FORMAT_RGB32:
			{
				const uint32_t *src = BITMAP_ADDR32(bm, y, 0);
				for (int32_t x = 0; x < bm->width; x++)
				{
					*dst++ = RGB_RED(src[x]);
					*dst++ = RGB_GREEN(src[x]);
					*dst++ = RGB_BLUE(src[x]);
				}
				break;
			}

			default:   // ARGB32
			{
				const uint32_t *src = BITMAP_ADDR32(bm, y, 0);
				for (int32_t x = 0; x < bm->width; x++)
				{
					*dst++ = RGB_RED(src[x]);
					*dst++ = RGB_GREEN(src[x]);
					*dst++ = RGB_BLUE(src[x]);
					*dst++ = RGB_ALPHA(src[x]);
				}
				break;
			}
		}
	}
	return PNGERR_NONE;
}

png_error png_write_stream(core_file *fp, png_info *pnginfo, bitmap *bm, int palette_length, const rgb_t *palette)
{
	uint32_t rowbytes;
	png_error error = convert_bitmap(pnginfo, bm, palette_length, palette, &rowbytes);
	if (error != PNGERR_NONE)
		return error;

	uint8_t ihdr[13];
	put_32bit(ihdr + 0, pnginfo->width);
	put_32bit(ihdr + 4, pnginfo->height);
	ihdr[8] = pnginfo->bit_depth;
	ihdr[9] = pnginfo->color_type;
	ihdr[10] = pnginfo->compression_method;
	ihdr[11] = pnginfo->filter_method;
	ihdr[12] = pnginfo->interlace_method;
	error = png_write_chunk(fp, ihdr, PNG_CN_IHDR, 13);
	if (error != PNGERR_NONE)
		return error;

	if (pnginfo->num_palette > 0)
	{
		error = png_write_chunk(fp, pnginfo->palette, PNG_CN_PLTE, pnginfo->num_palette * 3);
		if (error != PNGERR_NONE)
			return error;
	}

	error = write_deflated_chunk(fp, pnginfo->image, PNG_CN_IDAT, (rowbytes + 1) * pnginfo->height);
	if (error != PNGERR_NONE)
		return error;

	for (png_text *text = pnginfo->textlist; text != nullptr; text = text->next)
	{
		// keyword, NUL and text lie together in one allocation
		uint32_t length = uint32_t(strlen(text->keyword) + 1 + strlen(text->text));
		error = png_write_chunk(fp, reinterpret_cast<const uint8_t *>(text->keyword), PNG_CN_tEXt, length);
		if (error != PNGERR_NONE)
			return error;
	}

	return png_write_chunk(fp, nullptr, PNG_CN_IEND, 0);
}

} // namespace

/***************************************************************************
    PUBLIC INTERFACE
***************************************************************************/

void png_free(png_info *pnginfo)
{
	while (pnginfo->textlist != nullptr)
	{
		png_text *next = pnginfo->textlist->next;
		free(const_cast<char *>(pnginfo->textlist->keyword));
		free(pnginfo->textlist);
		pnginfo->textlist = next;
	}
	free(pnginfo->image);
	pnginfo->image = nullptr;
	free(pnginfo->palette);
	pnginfo->palette = nullptr;
	free(pnginfo->trans);
	pnginfo->trans = nullptr;
}

png_error png_read_file(core_file *fp, png_info *pnginfo)
{
	memset(pnginfo, 0, sizeof(*pnginfo));

	png_private png;
	memset(&png, 0, sizeof(png));
	png.pnginfo = pnginfo;
	png.idata_next = &png.idata;

	uint8_t signature[8];
	png_error error = PNGERR_NONE;
	if (core_file_read(fp, signature, 8) != 8)
		error = PNGERR_FILE_TRUNCATED;
	else if (memcmp(signature, PNG_SIGNATURE, 8) != 0)
		error = PNGERR_BAD_SIGNATURE;

	while (error == PNGERR_NONE)
	{
		uint8_t *chunkdata;
		uint32_t chunktype, chunklength;
		error = read_chunk(fp, &chunkdata, &chunktype, &chunklength);
		if (error != PNGERR_NONE || chunktype == PNG_CN_IEND)
			break;

		bool keepmem;
		error = process_chunk(&png, chunkdata, chunktype, chunklength, &keepmem);
		if (!keepmem)
			free(chunkdata);
	}

	if (error == PNGERR_NONE)
		error = process_image(&png);

	free_idata(&png);
	if (error != PNGERR_NONE)
	{
		png_free(pnginfo);
		memset(pnginfo, 0, sizeof(*pnginfo));
	}
	return error;
}

png_error png_expand_buffer_8bit(png_info *pnginfo)
{
	if (pnginfo->bit_depth >= 8)
		return PNGERR_NONE;

	// below 8 bits only one sample per pixel exists (grey or palette)
	uint8_t *outbuf = static_cast<uint8_t *>(malloc(size_t(uint64_t(pnginfo->width) * pnginfo->height)));
	if (outbuf == nullptr)
		return PNGERR_OUT_OF_MEMORY;

	uint32_t depth = pnginfo->bit_depth;
	uint32_t mask = (1u << depth) - 1;
	uint32_t rowbytes = uint32_t((uint64_t(pnginfo->width) * depth + 7) / 8);
	const uint8_t *inrow = pnginfo->image;
	uint8_t *out = outbuf;
	for (uint32_t y = 0; y < pnginfo->height; y++, inrow += rowbytes)
		for (uint32_t x = 0; x < pnginfo->width; x++)
		{
			uint64_t bit = uint64_t(x) * depth;
			uint32_t shift = 8 - depth - uint32_t(bit % 8);
			*out++ = uint8_t((inrow[bit / 8] >> shift) & mask);
		}

	free(pnginfo->image);
	pnginfo->image = outbuf;
	return PNGERR_NONE;
}

png_error png_read_bitmap(core_file *fp, bitmap **bitmapout)
{
	png_info png;
	png_error error = png_read_file(fp, &png);
	if (error != PNGERR_NONE)
		return error;

	if (png.bit_depth > 8 || png.interlace_method != 0 ||
	    (png.color_type != 0 && png.color_type != 2 && png.color_type != 3 && png.color_type != 6))
	{
		png_free(&png);
		return PNGERR_UNSUPPORTED_FORMAT;
	}

	// the result must fit a bitmap
	if (png.width > 0x7fffffff || png.height > 0x7fffffff || uint64_t(png.width) * png.height * 4 > 0x7fffffff)
	{
		png_free(&png);
		return PNGERR_UNSUPPORTED_FORMAT;
	}

	if (png_expand_buffer_8bit(&png) != PNGERR_NONE)
	{
		png_free(&png);
		return PNGERR_OUT_OF_MEMORY;
	}

	bitmap *bm = bitmap_alloc(int32_t(png.width), int32_t(png.height), BITMAP_FORMAT_ARGB32);
	if (bm == nullptr)
	{
		png_free(&png);
		return PNGERR_OUT_OF_MEMORY;
	}

	const uint8_t *src = png.image;
	for (uint32_t y = 0; y < png.height; y++)
	{
		uint32_t *dst = BITMAP_ADDR32(bm, int32_t(y), 0);
		for (uint32_t x = 0; x < png.width; x++)
		{
			switch (png.color_type)
			{
				case 3:
				{
					uint8_t pen = *src++;
					if (pen >= png.num_palette)
					{
						// an index past the palette is a broken file
						bitmap_free(bm);
						png_free(&png);
						return PNGERR_FILE_CORRUPT;
					}
					uint8_t alpha = (pen < png.num_trans) ? png.trans[pen] : 0xff;
					const uint8_t *entry = &png.palette[3 * pen];
					dst[x] = MAKE_ARGB(alpha, entry[0], entry[1], entry[2]);
					break;
				}

				case 0:
					dst[x] = MAKE_ARGB(0xff, src[0], src[0], src[0]);
					src += 1;
					break;

				case 2:
					dst[x] = MAKE_ARGB(0xff, src[0], src[1], src[2]);
					src += 3;
					break;

				default:   // 6
					dst[x] = MAKE_ARGB(src[3], src[0], src[1], src[2]);
					src += 4;
					break;
			}
		}
	}

	png_free(&png);
	*bitmapout = bm;
	return PNGERR_NONE;
}

png_error png_add_text(png_info *pnginfo, const char *keyword, const char *text)
{
	size_t keylen = strlen(keyword);
	size_t textlen = strlen(text);

	png_text *node = static_cast<png_text *>(malloc(sizeof(png_text)));
	if (node == nullptr)
		return PNGERR_OUT_OF_MEMORY;
	char *pair = static_cast<char *>(malloc(keylen + 1 + textlen + 1));
	if (pair == nullptr)
	{
		free(node);
		return PNGERR_OUT_OF_MEMORY;
	}
	memcpy(pair, keyword, keylen + 1);
	memcpy(pair + keylen + 1, text, textlen + 1);

	node->next = nullptr;
	node->keyword = pair;
	node->text = pair + keylen + 1;

	png_text **tail = &pnginfo->textlist;
	while (*tail != nullptr)
		tail = &(*tail)->next;
	*tail = node;
	return PNGERR_NONE;
}

png_error png_write_bitmap(core_file *fp, png_info *info, bitmap *bm, int palette_length, const rgb_t *palette)
{
	png_info pnginfo;
	if (info == nullptr)
	{
		memset(&pnginfo, 0, sizeof(pnginfo));
		info = &pnginfo;
	}

	png_error error = PNGERR_NONE;
	if (core_file_write(fp, PNG_SIGNATURE, 8) != 8)
		error = PNGERR_FILE_ERROR;
	else
		error = png_write_stream(fp, info, bm, palette_length, palette);

	if (info == &pnginfo)
		png_free(&pnginfo);
	return error;
}

png_error mng_write_start(core_file *fp, bitmap *bm, double rate)
{
	if (core_file_write(fp, MNG_SIGNATURE, 8) != 8)
		return PNGERR_FILE_ERROR;

	// the rate truncated to whole ticks per second (out-of-range rates are clamped)
	uint32_t ticks = 0;
	if (rate >= 4294967295.0)
		ticks = 0xffffffff;
	else if (rate > 0)
		ticks = uint32_t(rate);

	uint8_t mhdr[28];
	memset(mhdr, 0, sizeof(mhdr));
	put_32bit(mhdr + 0, uint32_t(bm->width));
	put_32bit(mhdr + 4, uint32_t(bm->height));
	put_32bit(mhdr + 8, ticks);
	put_32bit(mhdr + 12, 0);       // nominal layer count
	put_32bit(mhdr + 16, 0);       // nominal frame count
	put_32bit(mhdr + 20, 0);       // nominal play time
	put_32bit(mhdr + 24, 0x41);    // simplicity profile
	return png_write_chunk(fp, mhdr, MNG_CN_MHDR, sizeof(mhdr));
}

png_error mng_write_frame(core_file *fp, png_info *info, bitmap *bm, int palette_length, const rgb_t *palette)
{
	return png_write_stream(fp, info, bm, palette_length, palette);
}

png_error mng_write_end(core_file *fp)
{
	return png_write_chunk(fp, nullptr, MNG_CN_MEND, 0);
}
