// Pacific Novelty Thief board video: see video/thief.h.
#include "video/thief.h"

#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "restrack.h"
#include "utilpal.h"

enum
{
	IMAGE_ADDR_LO = 0, IMAGE_ADDR_HI, SCREEN_XPOS, SCREEN_YPOS, BLIT_WIDTH, BLIT_HEIGHT, GFX_PORT, BARL_PORT, BLIT_ATTRIBUTES,
	COPROCESSOR_REGISTERS
};

static uint8_t *thief_videoram;            // 2 pages x 4 planes x 0x2000
static uint8_t *thief_dirtybuffer;         // 2 pages x 0x2000
static bitmap *thief_page_bitmap[2];
static uint8_t *thief_image_ram;
static uint8_t *thief_context_ram;
static uint8_t thief_context_bank;
static uint8_t thief_video_control;
static uint8_t thief_write_mask;
static uint8_t thief_read_plane;
static uint8_t thief_coprocessor_registers[COPROCESSOR_REGISTERS];
static const uint8_t *thief_gfx_rom;
static uint32_t thief_gfx_rom_length;

static constexpr uint32_t PLANE_SIZE = 0x2000, PAGE_SIZE = 4 * PLANE_SIZE;

static uint32_t working_page() { return (thief_video_control >> 1) & 1; }
static uint8_t *plane_of(uint32_t page, uint32_t plane) { return thief_videoram + page * PAGE_SIZE + plane * PLANE_SIZE; }

void video_start_thief(running_machine *machine)
{
	(void)machine;
	memset(thief_coprocessor_registers, 0, sizeof(thief_coprocessor_registers));
	thief_context_bank = 0;
	thief_video_control = 0;
	thief_write_mask = 0;
	thief_read_plane = 0;
	const screen_state &screen = machine->screens[0];
	for (bitmap *&page : thief_page_bitmap)
		page = restrack_bitmap_alloc(256, 256, bitmap_format(screen.format), __FILE__, __LINE__);
	thief_videoram = static_cast<uint8_t *>(restrack_malloc(2 * PAGE_SIZE, __FILE__, __LINE__));
	memset(thief_videoram, 0, 2 * PAGE_SIZE);
	thief_dirtybuffer = static_cast<uint8_t *>(restrack_malloc(2 * PLANE_SIZE, __FILE__, __LINE__));
	memset(thief_dirtybuffer, 1, 2 * PLANE_SIZE);
	thief_image_ram = static_cast<uint8_t *>(restrack_malloc(0x2000, __FILE__, __LINE__));
	memset(thief_image_ram, 0, 0x2000);
	thief_context_ram = static_cast<uint8_t *>(restrack_malloc(0x400, __FILE__, __LINE__));
	memset(thief_context_ram, 0, 0x400);
	thief_gfx_rom = memory_region_base(REGION_GFX1);
	thief_gfx_rom_length = memory_region_length(REGION_GFX1);
}

/***************************************************************************
    CPU ACCESS
***************************************************************************/

// Marks the byte position dirty and writes every plane the write mask selects.
static void write_planes(uint32_t offset, uint8_t data)
{
	const uint32_t page = working_page();
	thief_dirtybuffer[page * PLANE_SIZE + offset] = 1;
	for (uint32_t plane = 0; plane < 4; plane++)
		if (thief_write_mask & (1u << plane))
			plane_of(page, plane)[offset] = data;
}

WRITE8_HANDLER(thief_videoram_w)
{
	write_planes(offset & (PLANE_SIZE - 1), data);
}

READ8_HANDLER(thief_videoram_r)
{
	return plane_of(working_page(), thief_read_plane)[offset & (PLANE_SIZE - 1)];
}

WRITE8_HANDLER(thief_color_plane_w)
{
	(void)offset;
	thief_write_mask = data & 0x0f;
	thief_read_plane = (data >> 4) & 3;
}

WRITE8_HANDLER(thief_video_control_w)
{
	(void)offset;
	// a new orientation redraws both pages
	if ((data ^ thief_video_control) & 1)
		memset(thief_dirtybuffer, 1, 2 * PLANE_SIZE);
	thief_video_control = data;
}

WRITE8_HANDLER(thief_color_map_w)
{
	static const uint8_t intensity[4] = { 0x00, 0x55, 0xaa, 0xff };
	palette_entry_set_color(current_machine->palette_object, offset & 0x0f,
	                        MAKE_RGB(intensity[data & 3], intensity[(data >> 2) & 3], intensity[(data >> 4) & 3]));
}

WRITE8_HANDLER(thief_vtcsel_w)
{
	// the video timing controller is not emulated
	(void)offset;
	(void)data;
}

WRITE8_HANDLER(thief_context_bank_w)
{
	(void)offset;
	thief_context_bank = data & 0x0f;
}

READ8_HANDLER(thief_context_ram_r)
{
	return thief_context_ram[(offset & 0x3f) + 64u * thief_context_bank];
}

WRITE8_HANDLER(thief_context_ram_w)
{
	thief_context_ram[(offset & 0x3f) + 64u * thief_context_bank] = data;
}

/***************************************************************************
    COPROCESSOR
***************************************************************************/

static uint32_t image_address()
{
	return thief_coprocessor_registers[IMAGE_ADDR_HI] * 256u + thief_coprocessor_registers[IMAGE_ADDR_LO];
}

static void advance_image_address()
{
	if (++thief_coprocessor_registers[IMAGE_ADDR_LO] == 0)
		thief_coprocessor_registers[IMAGE_ADDR_HI]++;
}

// The image byte at an address, or nothing (false) above the graphics ROMs.
static bool image_byte(uint32_t address, uint8_t &value)
{
	if (address < 0x2000)
		value = thief_image_ram[address];
	else if (address < 0x8000)
		value = (address - 0x2000 < thief_gfx_rom_length) ? thief_gfx_rom[address - 0x2000] : 0;
	else
		return false;
	return true;
}

WRITE8_HANDLER(thief_coprocessor_w)
{
	offset %= COPROCESSOR_REGISTERS;
	if (offset == GFX_PORT)
	{
		const uint32_t address = image_address();
		if (address < 0x2000)
			thief_image_ram[address] = data;
		advance_image_address();
	}
	else
		thief_coprocessor_registers[offset] = data;
}

READ8_HANDLER(thief_coprocessor_r)
{
	offset %= COPROCESSOR_REGISTERS;
	switch (offset)
	{
		case SCREEN_XPOS:
		case SCREEN_YPOS:
		{
			// the CPU address of the video RAM byte holding pixel (X, Y)
			const uint32_t v = (thief_coprocessor_registers[SCREEN_YPOS] * 256u + thief_coprocessor_registers[SCREEN_XPOS]) >> 3;
			return uint8_t(offset == SCREEN_XPOS ? v : (v | 0xc000) >> 8);
		}
		case GFX_PORT:
		{
			uint8_t value = thief_coprocessor_registers[GFX_PORT];
			image_byte(image_address(), value);
			advance_image_address();
			return value;
		}
		case BARL_PORT:
		{
			const uint32_t x = thief_coprocessor_registers[SCREEN_XPOS] & 7;
			return uint8_t((thief_coprocessor_registers[BLIT_ATTRIBUTES] & 1) ? (1u << x) : (0x80u >> x));
		}
		default:
			return thief_coprocessor_registers[offset];
	}
}

/***************************************************************************
    BLITTER
***************************************************************************/

WRITE8_HANDLER(thief_blit_w)
{
	(void)offset;
	const uint32_t width = thief_coprocessor_registers[BLIT_WIDTH];
	const uint32_t height = thief_coprocessor_registers[BLIT_HEIGHT];
	if (height == 0xff)
		return;

	const uint32_t x0 = (thief_coprocessor_registers[SCREEN_XPOS] - 8 * width) & 0xff;
	const uint32_t shift = x0 & 7;
	const uint32_t first_column = x0 >> 3;
	int step = -1;
	uint32_t y = thief_coprocessor_registers[SCREEN_YPOS];
	if (thief_coprocessor_registers[BLIT_ATTRIBUTES] & 0x10)
	{
		step = 1;
		y = (y - height + 7) & 0xff;
	}

	const uint8_t *read_plane = plane_of(working_page(), thief_read_plane);
	uint8_t source = data;
	for (uint32_t row = 0; row <= height; row++)
	{
		for (uint32_t column = 0; column <= width; column++)
		{
			image_byte(image_address(), source);
			advance_image_address();

			const uint32_t o1 = (first_column + column + 32 * y) & (PLANE_SIZE - 1);
			const uint32_t o2 = (o1 + 1) & (PLANE_SIZE - 1);
			const uint8_t e1 = read_plane[o1], e2 = read_plane[o2];
			const uint8_t low = uint8_t(source >> shift), high = uint8_t((source << (8 - shift)) & 0xff);
			uint8_t w1, w2;
			if (data == 0)
			{
				w1 = uint8_t((e1 & ((0xff00u >> shift) & 0xff)) | low);
				w2 = uint8_t((e2 & (0xffu >> shift)) | high);
			}
			else
			{
				w1 = e1 ^ low;
				w2 = e2 ^ high;
			}
			write_planes(o1, w1);
			write_planes(o2, w2);
		}
		y = (y + uint32_t(step)) & 0xff;
	}
}

/***************************************************************************
    SCREEN
***************************************************************************/

uint32_t video_update_thief(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	const uint32_t page = (thief_video_control >> 2) & 1;
	const bool flip = thief_video_control & 1;
	bitmap *target = thief_page_bitmap[page];
	uint8_t *dirty = thief_dirtybuffer + page * PLANE_SIZE;
	const uint8_t *p0 = plane_of(page, 0), *p1 = plane_of(page, 1), *p2 = plane_of(page, 2), *p3 = plane_of(page, 3);
	const uint32_t *pens = machine->pen_table;

	for (uint32_t o = 0; o < PLANE_SIZE; o++)
	{
		if (!dirty[o])
			continue;
		dirty[o] = 0;
		const uint32_t line = o >> 5, xbase = 8 * (o & 31);
		for (uint32_t j = 0; j < 8; j++)
		{
			const uint32_t bit = 7 - j;
			const uint32_t pen = ((p0[o] >> bit) & 1) | (((p1[o] >> bit) & 1) << 1) | (((p2[o] >> bit) & 1) << 2) | (((p3[o] >> bit) & 1) << 3);
			const uint32_t x = flip ? 255 - (xbase + j) : xbase + j;
			const uint32_t y = flip ? 255 - line : line;
			if (target->bpp == 16)
				*BITMAP_ADDR16(target, y, x) = uint16_t(pens[pen]);
			else
				*BITMAP_ADDR32(target, y, x) = pens[pen];
		}
	}
	copybitmap(dest, target, 0, 0, 0, 0, cliprect, TRANS_OPAQUE, 0);
	return 0;
}
