#include <gtest/gtest.h>

#include <vector>

#include "videotest.h"

namespace {

using pen_grid = std::vector<std::vector<uint8_t>>;

pen_grid random_pens(uint32_t seed, size_t count, uint32_t width, uint32_t height, uint32_t planes)
{
	test_random rng(seed);
	pen_grid pens(count, std::vector<uint8_t>(width * height));
	for (auto &element : pens)
		for (uint8_t &pen : element)
			pen = uint8_t(rng.below(1u << planes));
	return pens;
}

uint32_t usage_of(const std::vector<uint8_t> &element)
{
	uint32_t usage = 0;
	for (uint8_t pen : element)
		usage |= 1u << pen;
	return usage;
}

void expect_decoded(const gfx_element *gfx, const pen_grid &pens, const char *name)
{
	for (size_t n = 0; n < pens.size(); n++)
	{
		for (uint32_t y = 0; y < gfx->height; y++)
			for (uint32_t x = 0; x < gfx->width; x++)
				ASSERT_EQ(gfx->data[n * gfx->element_modulo + y * gfx->line_modulo + x], pens[n][y * gfx->width + x])
					<< name << " element " << n << " at " << x << "," << y;
		if (gfx->pen_usage != nullptr)
		{
			EXPECT_EQ(gfx->pen_usage[n], usage_of(pens[n])) << name << " element " << n;
		}
	}
}

// Layouts of the usual shapes: planar, packed pixels, interleaved planes, wide.
gfx_layout planar_1bpp_8x8()
{
	gfx_layout l = {};
	l.width = 8; l.height = 8; l.total = 4; l.planes = 1;
	for (int i = 0; i < 8; i++) { l.x_offset[i] = i; l.y_offset[i] = i * 8; }
	l.element_increment = 64;
	return l;
}

gfx_layout packed_4bpp_8x8()
{
	gfx_layout l = {};
	l.width = 8; l.height = 8; l.total = 5; l.planes = 4;
	for (int p = 0; p < 4; p++) l.plane_offset[p] = p;
	for (int i = 0; i < 8; i++) { l.x_offset[i] = i * 4; l.y_offset[i] = i * 32; }
	l.element_increment = 256;
	return l;
}

gfx_layout split_planes_3bpp_16x16()
{
	// plane 0 in a region of its own half, planes 1 and 2 interleaved by byte
	gfx_layout l = {};
	l.width = 16; l.height = 16; l.total = 3; l.planes = 3;
	l.plane_offset[0] = 0x4000 * 8; l.plane_offset[1] = 0; l.plane_offset[2] = 8;
	for (int i = 0; i < 16; i++) { l.x_offset[i] = (i / 8) * 16 + (i % 8); l.y_offset[i] = i * 32; }
	l.element_increment = 16 * 32;
	return l;
}

gfx_layout six_planes_4x4()
{
	gfx_layout l = {};
	l.width = 4; l.height = 4; l.total = 2; l.planes = 6;
	for (int p = 0; p < 6; p++) l.plane_offset[p] = p * 16;
	for (int i = 0; i < 4; i++) { l.x_offset[i] = i; l.y_offset[i] = i * 4; }
	l.element_increment = 96;
	return l;
}

const uint32_t wide_x[40] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                              20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39 };
const uint32_t wide_y[3] = { 0, 80, 40 };   // rows out of order
gfx_layout wide_2bpp_40x3()
{
	gfx_layout l = {};
	l.width = 40; l.height = 3; l.total = 2; l.planes = 2;
	l.plane_offset[0] = 0; l.plane_offset[1] = 120;
	l.ext_x_offset = wide_x;
	l.ext_y_offset = wide_y;
	l.element_increment = 240;
	return l;
}

TEST(GfxElementTest, DecodesLayoutsFromEncodedPenGrids)
{
	const struct { const char *name; gfx_layout layout; } cases[] = {
		{ "planar 1bpp", planar_1bpp_8x8() },
		{ "packed 4bpp", packed_4bpp_8x8() },
		{ "split 3bpp", split_planes_3bpp_16x16() },
		{ "six planes", six_planes_4x4() },
		{ "wide extended", wide_2bpp_40x3() },
	};
	uint32_t seed = 1;
	for (const auto &c : cases)
	{
		pen_grid pens = random_pens(seed++, c.layout.total, c.layout.width, c.layout.height, c.layout.planes);
		std::vector<uint8_t> rom(0x8000);
		encode_elements(rom, c.layout, pens);

		gfx_element *gfx = gfx_element_alloc(&c.layout);
		EXPECT_EQ(gfx->color_depth, 1u << c.layout.planes) << c.name;
		EXPECT_EQ(gfx->color_granularity, 1u << c.layout.planes) << c.name;
		EXPECT_EQ(gfx->flags, 0) << c.name;
		EXPECT_EQ(gfx->line_modulo, c.layout.width) << c.name;
		EXPECT_EQ(gfx->element_modulo, uint32_t(c.layout.width) * c.layout.height) << c.name;
		EXPECT_EQ(gfx->pen_usage == nullptr, c.layout.planes > 5) << c.name;
		if (c.layout.ext_x_offset != nullptr)
		{
			EXPECT_NE(gfx->layout.ext_x_offset, c.layout.ext_x_offset) << "the set owns a copy";
		}
		gfx_element_decode(gfx, rom.data(), 0, int32_t(c.layout.total));
		expect_decoded(gfx, pens, c.name);
		gfx_element_free(gfx);
	}
}

TEST(GfxElementTest, PlaneZeroGivesThePensTopBit)
{
	gfx_layout l = {};
	l.width = 2; l.height = 1; l.total = 1; l.planes = 2;
	l.plane_offset[0] = 0; l.plane_offset[1] = 8;
	l.x_offset[1] = 1;
	l.element_increment = 16;
	const uint8_t rom[2] = { 0x80, 0x40 };   // plane 0 sets pixel 0, plane 1 pixel 1
	gfx_element *gfx = gfx_element_alloc(&l);
	gfx_element_decode(gfx, rom, 0, 1);
	EXPECT_EQ(gfx->data[0], 2);
	EXPECT_EQ(gfx->data[1], 1);
	EXPECT_EQ(gfx->pen_usage[0], 0x6u);
	gfx_element_free(gfx);
}

TEST(GfxElementTest, DecodingOneElementLeavesTheOthers)
{
	gfx_layout l = planar_1bpp_8x8();
	l.total = 8;
	pen_grid pens = random_pens(7, 8, 8, 8, 1);
	std::vector<uint8_t> rom(64);
	encode_elements(rom, l, pens);
	gfx_element *gfx = gfx_element_alloc(&l);
	gfx_element_decode(gfx, rom.data(), 0, 8);

	std::vector<uint8_t> before(gfx->data, gfx->data + 64 * 8);
	std::vector<uint32_t> usage_before(gfx->pen_usage, gfx->pen_usage + 8);
	std::vector<uint8_t> blank(64, 0xff);   // every pixel pen 1 in element 5's place
	gfx_element_decode_char(gfx, 5, blank.data(), &gfx->layout);
	for (uint32_t n = 0; n < 8; n++)
		for (uint32_t i = 0; i < 64; i++)
			ASSERT_EQ(gfx->data[n * 64 + i], (n == 5) ? 1 : before[n * 64 + i]) << n << "/" << i;
	for (uint32_t n = 0; n < 8; n++)
		EXPECT_EQ(gfx->pen_usage[n], (n == 5) ? 0x2u : usage_before[n]);

	gfx_element_decode(gfx, blank.data(), 2, 0);   // a count of 0 does nothing
	EXPECT_EQ(gfx->data[2 * 64], before[2 * 64]);
	gfx_element_free(gfx);
}

TEST(GfxElementTest, RawLayoutsUseTheBytesInPlace)
{
	gfx_layout l = {};
	l.width = 8; l.height = 2; l.total = 3; l.planes = 4;
	l.plane_offset[0] = GFX_RAW_LAYOUT;
	l.y_offset[0] = 4 * 8;            // four bytes a row
	l.element_increment = 8 * 8;
	std::vector<uint8_t> rom(24, 0);
	rom[0] = 0x21; rom[3] = 0x30;     // element 0, row 0: pens 1, 2, 0 ... 0, 3
	rom[8] = 0xff;                    // element 1
	rom[16 + 4] = 0x09;               // element 2, row 1

	gfx_element *gfx = gfx_element_alloc(&l);
	EXPECT_EQ(gfx->flags, GFX_FLAG_RAW | GFX_FLAG_PACKED);
	EXPECT_EQ(gfx->line_modulo, 4u);
	EXPECT_EQ(gfx->element_modulo, 8u);
	EXPECT_EQ(gfx->data, nullptr);

	gfx_element_decode(gfx, rom.data() + 8, 1, 2);   // not from element 0: no data attached
	EXPECT_EQ(gfx->data, nullptr);
	gfx_element_decode(gfx, rom.data(), 0, 3);
	EXPECT_EQ(gfx->data, rom.data());
	EXPECT_EQ(gfx->pen_usage[0], 0x0fu);
	EXPECT_EQ(gfx->pen_usage[1], 0x8001u);
	EXPECT_EQ(gfx->pen_usage[2], 0x0201u);
	gfx_element_free(gfx);
	EXPECT_EQ(rom[0], 0x21) << "freeing a raw set leaves the bytes";

	l.planes = 8;
	gfx = gfx_element_alloc(&l);
	EXPECT_EQ(gfx->flags, GFX_FLAG_RAW);
	EXPECT_EQ(gfx->pen_usage, nullptr);
	gfx_element_free(gfx);
	gfx_element_free(nullptr);
}

/***************************************************************************
    ELEMENT SETS OF THE VIDEO START
***************************************************************************/

class DecodeListTest : public ::testing::Test
{
protected:
	video_machine vm;
	std::vector<std::string> progress;

	void SetUp() override
	{
		vm.add_screen(0, 256, 224, { 0, 255, 0, 223 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 256;
	}
	gfx_element *gfx(int slot) { return vm.tm.machine.gfx[slot]; }
};

TEST_F(DecodeListTest, FractionsScalesAndSlots)
{
	// planes in the two halves of the region, elements in each half
	gfx_layout halves = {};
	halves.width = 8; halves.height = 8; halves.total = RGN_FRAC(1, 2); halves.planes = 2;
	halves.plane_offset[0] = RGN_FRAC(1, 2); halves.plane_offset[1] = 0;
	for (int i = 0; i < 8; i++) { halves.x_offset[i] = i; halves.y_offset[i] = i * 8; }
	halves.element_increment = 64;

	uint8_t *region = vm.tm.add_region(REGION_GFX1, 0x400);   // 64 elements of two halves
	gfx_layout resolved = halves;
	resolved.total = 64;
	resolved.plane_offset[0] = 0x200 * 8;
	pen_grid pens = random_pens(3, 64, 8, 8, 2);
	std::vector<uint8_t> rom(0x400);
	encode_elements(rom, resolved, pens);
	memcpy(region, rom.data(), rom.size());

	gfx_layout fraction_total = planar_1bpp_8x8();
	fraction_total.total = RGN_FRAC(1, 2);
	vm.tm.add_region(REGION_GFX2, 0x10000);
	gfx_layout one_bit = planar_1bpp_8x8();

	const gfx_decode_entry decode[] = {
		{ REGION_GFX1, 0, &halves, 16, 4, 0, 0 },
		{ REGION_GFX2, 0, &fraction_total, 0, 2, 2, 0 },
		{ 0, 0, &one_bit, 8, 1, 0, 0 },         // no region: zeros
		{ REGION_GFX3, 0, &fraction_total, 0, 1, 0, 0 },   // a fraction of no region: no set
		{ -1, 0, nullptr, 0, 0, 0, 0 },
	};
	vm.tm.config.gfx_decode = decode;
	vm.start();

	ASSERT_NE(gfx(0), nullptr);
	EXPECT_EQ(gfx(0)->total, 64u);
	EXPECT_EQ(gfx(0)->layout.plane_offset[0], 0x200u * 8);
	EXPECT_EQ(gfx(0)->color_base, 16u);
	EXPECT_EQ(gfx(0)->total_color_codes, 4u);
	expect_decoded(gfx(0), pens, "halves");

	ASSERT_NE(gfx(1), nullptr);
	EXPECT_EQ(gfx(1)->total, 4096u) << "half of 64 KB of 64-bit elements";
	EXPECT_EQ(gfx(1)->width, 16) << "x scale 2";
	EXPECT_EQ(gfx(1)->height, 8) << "y scale 0 means 1";
	EXPECT_EQ(gfx(1)->layout.ext_x_offset[0], 0u);
	EXPECT_EQ(gfx(1)->layout.ext_x_offset[1], 0u);
	EXPECT_EQ(gfx(1)->layout.ext_x_offset[15], 7u);

	ASSERT_NE(gfx(2), nullptr);
	for (uint32_t i = 0; i < gfx(2)->element_modulo * gfx(2)->total; i++)
		ASSERT_EQ(gfx(2)->data[i], 0) << i;
	EXPECT_EQ(gfx(3), nullptr);
	for (int slot = 4; slot < MAX_GFX_ELEMENTS; slot++)
		EXPECT_EQ(gfx(slot), nullptr) << slot;
}

TEST_F(DecodeListTest, OffsetFractionsAddTheirOffset)
{
	gfx_layout l = planar_1bpp_8x8();
	l.total = 1;
	l.plane_offset[0] = RGN_FRAC(1, 2) + 4;
	vm.tm.add_region(REGION_GFX1, 0x8000);
	const gfx_decode_entry decode[] = { { REGION_GFX1, 0, &l, 0, 1, 0, 0 }, { -1, 0, nullptr, 0, 0, 0, 0 } };
	vm.tm.config.gfx_decode = decode;
	vm.start();
	EXPECT_EQ(gfx(0)->layout.plane_offset[0], 0x20004u);
}

TEST_F(DecodeListTest, RawSetsAreTrimmedToTheirRegion)
{
	gfx_layout raw = {};
	raw.width = 16; raw.height = 16; raw.total = 300; raw.planes = 8;
	raw.plane_offset[0] = GFX_RAW_LAYOUT;
	raw.y_offset[0] = 16 * 8;
	raw.element_increment = 16 * 16 * 8;
	uint8_t *region = vm.tm.add_region(REGION_GFX1, 0x10000);
	region[0x100 * 5 + 3] = 7;
	const gfx_decode_entry decode[] = { { REGION_GFX1, 0, &raw, 0, 1, 0, 0 }, { -1, 0, nullptr, 0, 0, 0, 0 } };
	vm.tm.config.gfx_decode = decode;
	vm.start();
	EXPECT_EQ(gfx(0)->total, 256u);
	EXPECT_EQ(gfx(0)->data, region);
	EXPECT_EQ(gfx(0)->data[5 * gfx(0)->element_modulo + 3], 7);
}

TEST_F(DecodeListTest, OversizedScaledLayoutsAreRefused)
{
	gfx_layout l = wide_2bpp_40x3();
	vm.tm.add_region(REGION_GFX1, 0x100);
	const gfx_decode_entry decode[] = { { REGION_GFX1, 0, &l, 0, 1, 30, 0 }, { -1, 0, nullptr, 0, 0, 0, 0 } };
	vm.tm.config.gfx_decode = decode;
	EXPECT_FATAL(vm.tm, vm.start(), "larger than 1024 pixels");
}

} // namespace
