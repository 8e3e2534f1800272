#include <gtest/gtest.h>

#include "videotest.h"

namespace {

class PaletteTest : public ::testing::Test
{
protected:
	video_machine vm;
	running_machine *machine = &vm.tm.machine;

	void setup(uint32_t format, uint32_t colors, uint32_t attributes = 0, uint32_t ctable = 0)
	{
		vm.add_screen(0, 64, 64, { 0, 63, 0, 63 }, ATTOS_PER_SECOND / 60, format);
		vm.tm.config.total_colors = colors;
		vm.tm.config.video_attributes = attributes;
		vm.tm.config.colortable_length = ctable;
	}
	uint32_t shadow(int mode, uint32_t index)
	{
		palette_set_shadow_mode(machine, mode);
		return machine->shadow_pens[index];
	}
};

TEST_F(PaletteTest, IndexedShadowAndHighlightGroups)
{
	setup(BITMAP_FORMAT_INDEXED16, 1024, VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS);
	vm.start();
	EXPECT_EQ(palette_get_num_groups(machine->palette_object), 3u);
	EXPECT_EQ(machine->shadow_pens[5], 1029u) << "shadow preset active after start";
	EXPECT_EQ(shadow(1, 5), 2053u);
	EXPECT_EQ(shadow(2, 5), 1029u);
	EXPECT_EQ(shadow(3, 2000), 2000u);
	EXPECT_EQ(shadow(0, 65535), 65535u);
	EXPECT_EQ(machine->pen_table[3071], 3071u);
	EXPECT_EQ(palette_get_black_pen(machine), 3072u);
	EXPECT_EQ(palette_get_white_pen(machine), 3073u);
	// the shadow group shows the colours at contrast 0.6
	EXPECT_EQ(palette_entry_get_adjusted_color(machine->palette_object, 1024 + 7), MAKE_RGB(153, 153, 153));
	EXPECT_EQ(machine->colortable_remapped, reinterpret_cast<uint16_t *>(machine->pen_table));
}

TEST_F(PaletteTest, ColourLimitCountsTheGroups)
{
	setup(BITMAP_FORMAT_INDEXED16, 32768, VIDEO_HAS_SHADOWS);
	vm.start();
	EXPECT_EQ(palette_get_num_groups(machine->palette_object), 2u);
	EXPECT_EQ(palette_get_black_pen(machine), 0u) << "no 16-bit pen for the black entry";
	vm.stop();

	video_machine over;
	over.add_screen(0, 64, 64, { 0, 63, 0, 63 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
	over.tm.config.total_colors = 32768;
	over.tm.config.video_attributes = VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS;
	EXPECT_FATAL(over.tm, over.start(), "Error: palette has more than 65536 colors.");
}

TEST_F(PaletteTest, StartColoursAndDirectPens)
{
	setup(BITMAP_FORMAT_RGB15, 12);
	vm.start();
	const rgb_t expected[8] = { RGB_BLACK, MAKE_RGB(255, 0, 0), MAKE_RGB(0, 255, 0), MAKE_RGB(255, 255, 0),
	                            MAKE_RGB(0, 0, 255), MAKE_RGB(255, 0, 255), MAKE_RGB(0, 255, 255), RGB_WHITE };
	for (uint32_t i = 0; i < 12; i++)
		EXPECT_EQ(palette_entry_get_color(machine->palette_object, i), expected[i % 8]) << i;
	EXPECT_EQ(machine->pen_table[5], 0x7c1fu);
	EXPECT_EQ(palette_get_white_pen(machine), 0x7fffu);
	EXPECT_EQ(machine->shadow_pens, nullptr);
	// pens follow the colours
	palette_entry_set_color(machine->palette_object, 5, MAKE_RGB(8, 16, 24));
	EXPECT_EQ(machine->pen_table[5], (1u << 10) | (2u << 5) | 3u);
}

TEST_F(PaletteTest, DirectShadowMapsAndOffsets)
{
	setup(BITMAP_FORMAT_RGB32, 16, VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS);
	vm.start();
	EXPECT_EQ(palette_get_white_pen(machine), 0xffffffu);
	EXPECT_EQ(shadow(0, 0x7fff), 0x989898u);
	EXPECT_EQ(shadow(1, 0x7fff), 0xffffffu) << "highlight clamps at 255";
	EXPECT_EQ(shadow(1, 0x0421), 0x0d0d0du) << "each channel 8 x 426 >> 8";

	palette_set_shadow_drgb32(machine, 2, -80, -80, -80, 0);
	EXPECT_EQ(shadow(2, 0), 0x000000u);
	EXPECT_EQ(shadow(2, 0x7fff), 0xafafafu);
	palette_set_shadow_drgb32(machine, 2, -80, -80, -80, 1);
	EXPECT_EQ(shadow(2, 0), 0xb0b0b0u);
	// the same request again refills nothing
	machine->shadow_pens[0] = 0x123456;
	palette_set_shadow_drgb32(machine, 2, -80, -80, -80, 1);
	EXPECT_EQ(machine->shadow_pens[0], 0x123456u);
	// offsets are clamped before they are compared
	palette_set_shadow_drgb32(machine, 2, -300, 0, 400, 0);
	EXPECT_EQ(shadow(2, 0x7fff), 0x00ffffu);
	machine->shadow_pens[0] = 0x123456;
	palette_set_shadow_drgb32(machine, 2, -255, 0, 255, 0);
	EXPECT_EQ(machine->shadow_pens[0], 0x123456u);

	// zero offsets on the factor-filled preset give the plain colours
	palette_set_shadow_drgb32(machine, 0, 0, 0, 0, 0);
	EXPECT_EQ(shadow(0, 0x7fff), 0xffffffu);
	EXPECT_EQ(shadow(0, 0x4210), 0x848484u);
}

TEST_F(PaletteTest, RgbFifteenShadowsAreFifteenBit)
{
	setup(BITMAP_FORMAT_RGB15, 16, VIDEO_HAS_SHADOWS);
	vm.start();
	EXPECT_EQ(shadow(0, 0x7fff), uint32_t((0x98 >> 3) * 0x421));
	palette_set_shadow_drgb32(machine, 2, 8, 0, 0, 0);
	EXPECT_EQ(shadow(2, 0), 0x0400u);
}

struct ctable_capture
{
	static uint16_t *table;
	static const uint8_t *proms;
	static int calls;
	static void init(running_machine *, uint16_t *colortable, const uint8_t *color_prom)
	{
		calls++;
		table = colortable;
		proms = color_prom;
		if (colortable != nullptr)
			colortable[1] = 6;
	}
};
uint16_t *ctable_capture::table;
const uint8_t *ctable_capture::proms;
int ctable_capture::calls;

TEST_F(PaletteTest, OldStyleColourTable)
{
	setup(BITMAP_FORMAT_RGB32, 8, 0, 20);
	vm.tm.config.palette_init = ctable_capture::init;
	uint8_t *proms = vm.tm.add_region(REGION_PROMS, 32);
	ctable_capture::calls = 0;
	vm.start();
	EXPECT_EQ(ctable_capture::calls, 1);
	EXPECT_EQ(ctable_capture::proms, proms);
	ASSERT_EQ(ctable_capture::table, machine->colortable_game);
	EXPECT_EQ(machine->colortable_game[19], 19 % 8);
	const uint32_t *pens = machine_colortable_pens(machine);
	EXPECT_EQ(pens[1], 0x00ffffu) << "entry 1 points at colour 6 (cyan)";
	EXPECT_EQ(pens[13], 0xff00ffu) << "entry 13 at colour 5";
}

TEST_F(PaletteTest, NoColourTableGivesThePens)
{
	setup(BITMAP_FORMAT_INDEXED16, 8);
	vm.tm.config.palette_init = ctable_capture::init;
	ctable_capture::calls = 0;
	vm.start();
	EXPECT_EQ(ctable_capture::calls, 1);
	EXPECT_EQ(ctable_capture::table, nullptr);
	EXPECT_EQ(ctable_capture::proms, nullptr);
	EXPECT_EQ(machine_colortable_pens(machine), machine->pen_table);
}

TEST_F(PaletteTest, ColourTablesNeedAPalette)
{
	setup(BITMAP_FORMAT_INDEXED16, 0, 0, 16);
	EXPECT_FATAL(vm.tm, vm.start(), "a colour table needs a palette");
}

TEST_F(PaletteTest, ColourTableObjectNeedsAPalette)
{
	setup(BITMAP_FORMAT_INDEXED16, 0);
	vm.start();
	EXPECT_EQ(machine->palette_object, nullptr);
	EXPECT_EQ(palette_get_black_pen(machine), 0u);
	EXPECT_FATAL(vm.tm, colortable_alloc(machine, 4), "a colour table needs a palette");
}

TEST_F(PaletteTest, UnsupportedScreenFormatIsFatal)
{
	setup(BITMAP_FORMAT_INDEXED32, 16);
	EXPECT_FATAL(vm.tm, vm.start(), "Unsupported screen bitmap format!");
}

TEST_F(PaletteTest, ColourTableObjects)
{
	setup(BITMAP_FORMAT_RGB32, 32);
	vm.start();
	colortable_t *ctable = colortable_alloc(machine, 5);
	EXPECT_EQ(colortable_entry_get_value(ctable, 13), 3);
	EXPECT_EQ(colortable_palette_get_color(ctable, 2), 0x80ffffffu);
	EXPECT_EQ(palette_entry_get_color(machine->palette_object, 13), MAKE_RGB(255, 0, 255)) << "untouched until set";

	colortable_palette_set_color(ctable, 3, 0xab123456);
	EXPECT_EQ(colortable_palette_get_color(ctable, 3), 0x123456u);
	for (uint32_t i = 0; i < 32; i++)
	{
		rgb_t color = palette_entry_get_color(machine->palette_object, i);
		EXPECT_EQ(color == 0x123456u, i % 5 == 3) << i;
	}

	colortable_palette_set_color(ctable, 1, 0x00ff00);
	colortable_entry_set_value(ctable, 13, 1);
	EXPECT_EQ(palette_entry_get_color(machine->palette_object, 13), 0x00ff00u);
	EXPECT_EQ(colortable_entry_get_value(ctable, 13), 1);

	// transparency masks by base colour: pens of colour 1 of a 4-pen element
	gfx_element gfx = {};
	gfx.color_base = 8;
	gfx.color_granularity = 4;
	gfx.color_depth = 4;
	gfx.total_color_codes = 3;
	// entries 12-15: base colours 2, 1 (set above), 4, 0
	EXPECT_EQ(colortable_get_transpen_mask(ctable, &gfx, 1, 1), 0x2u);
	EXPECT_EQ(colortable_get_transpen_mask(ctable, &gfx, 4, 1), 0x2u) << "colour wraps by the codes";
	EXPECT_EQ(colortable_get_transpen_mask(ctable, &gfx, 1, 4), 0x4u);
	gfx.color_base = 30;   // two entries left in the table
	EXPECT_EQ(colortable_get_transpen_mask(ctable, &gfx, 0, 1), 0x2u);
	EXPECT_EQ(colortable_get_transpen_mask(ctable, &gfx, 0, 2), 0x0u) << "entry 32 is past the table";
	gfx.color_base = 40;   // past the table
	EXPECT_EQ(colortable_get_transpen_mask(ctable, &gfx, 0, 0), 0u);
}

TEST_F(PaletteTest, ColourTableObjectsKeepGameValuesWithinTheTable)
{
	setup(BITMAP_FORMAT_RGB32, 32);
	vm.start();
	colortable_t *ctable = colortable_alloc(machine, 5);
	for (uint32_t i = 0; i < 5; i++)
		colortable_palette_set_color(ctable, i, MAKE_RGB(uint8_t(i * 40), 0x11, 0x22));

	// a base colour past the five wraps round
	colortable_entry_set_value(ctable, 13, 5 + 2);
	EXPECT_EQ(colortable_entry_get_value(ctable, 13), 2);
	EXPECT_EQ(palette_entry_get_color(machine->palette_object, 13), MAKE_RGB(80, 0x11, 0x22));
	colortable_entry_set_value(ctable, 14, 0xffff);
	EXPECT_EQ(colortable_entry_get_value(ctable, 14), 0xffff % 5);

	// entries past the table are ignored, and read as 0
	colortable_entry_set_value(ctable, 32, 1);
	colortable_entry_set_value(ctable, 0xffffffff, 1);
	EXPECT_EQ(colortable_entry_get_value(ctable, 32), 0);
	colortable_palette_set_color(ctable, 5, 0x445566);
	colortable_palette_set_color(ctable, 0x80000000, 0x445566);
	EXPECT_EQ(colortable_palette_get_color(ctable, 5), 0u);
	for (uint32_t i = 0; i < 5; i++)
		EXPECT_EQ(colortable_palette_get_color(ctable, i), MAKE_RGB(uint8_t(i * 40), 0x11, 0x22)) << i;
	for (uint32_t i = 0; i < 32; i++)
		EXPECT_NE(palette_entry_get_color(machine->palette_object, i), 0x445566u) << i;
}

} // namespace
