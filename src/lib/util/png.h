// PNG images (read and write) and MNG movies (write), over core files and zlib.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "corefile.h"
#include "utilpal.h"

enum png_error : int
{
	PNGERR_NONE = 0,
	PNGERR_OUT_OF_MEMORY = 1,
	PNGERR_UNKNOWN_FILTER = 2,       // a row's filter type is not 0-4
	PNGERR_FILE_ERROR = 3,           // short write
	PNGERR_BAD_SIGNATURE = 4,
	PNGERR_DECOMPRESS_ERROR = 5,
	PNGERR_FILE_TRUNCATED = 6,       // read error or truncated file
	PNGERR_FILE_CORRUPT = 7,         // CRC mismatch or malformed chunk data
	PNGERR_UNKNOWN_CHUNK = 8,        // a critical chunk this reader does not handle
	PNGERR_COMPRESS_ERROR = 9,
	PNGERR_UNSUPPORTED_FORMAT = 10
};

// One text pair; keyword and text share one allocation ("keyword\0text\0").
struct png_text
{
	png_text *next;
	const char *keyword;
	const char *text;
};

struct png_info
{
	uint8_t *image;               // height rows of rowbytes bytes, without filter bytes
	uint32_t width, height;
	uint32_t xres, yres;          // pixels per unit (pHYs)
	double source_gamma;          // gAMA / 100,000
	uint32_t resolution_unit;
	uint8_t bit_depth;
	uint8_t color_type;
	uint8_t compression_method;
	uint8_t filter_method;
	uint8_t interlace_method;
	uint8_t *palette;             // PLTE: R, G, B per entry
	uint32_t num_palette;
	uint8_t *trans;               // tRNS as stored
	uint32_t num_trans;
	png_text *textlist;
};

png_error png_read_file(core_file *fp, png_info *pnginfo);
png_error png_expand_buffer_8bit(png_info *pnginfo);
// On success *bitmapout is a new ARGB32 bitmap that the caller frees.
png_error png_read_bitmap(core_file *fp, bitmap **bitmapout);
void png_free(png_info *pnginfo);

png_error png_add_text(png_info *pnginfo, const char *keyword, const char *text);
// info may be null; the palette is indexed by pen for INDEXED16 bitmaps.
png_error png_write_bitmap(core_file *fp, png_info *info, bitmap *bm, int palette_length, const rgb_t *palette);

png_error mng_write_start(core_file *fp, bitmap *bm, double rate);
png_error mng_write_frame(core_file *fp, png_info *info, bitmap *bm, int palette_length, const rgb_t *palette);
png_error mng_write_end(core_file *fp);
