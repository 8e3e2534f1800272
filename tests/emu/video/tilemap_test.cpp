#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "videotest.h"

namespace {

// Tiles of 4 x 2 pixels; tile m's pens are (m + x + y) & 15, its palette base 0x100 + m.
constexpr uint32_t TW = 4, TH = 2;

struct tile_source
{
	std::map<uint32_t, std::vector<uint8_t>> pens;   // per memory index
	std::map<uint32_t, int> renders;
	uint8_t flags = 0;
	uint8_t category = 0;
	uint8_t group = 0;
	const uint8_t *mask = nullptr;
	bool packed = false;

	const std::vector<uint8_t> &tile(uint32_t m)
	{
		auto it = pens.find(m);
		if (it == pens.end())
		{
			std::vector<uint8_t> bytes;
			if (packed)
				for (uint32_t i = 0; i < TW * TH / 2; i++)
					bytes.push_back(uint8_t(((m + 2 * i) & 15) | (((m + 2 * i + 1) & 15) << 4)));
			else
				for (uint32_t y = 0; y < TH; y++)
					for (uint32_t x = 0; x < TW; x++)
						bytes.push_back(uint8_t((m + x + y) & 15));
			it = pens.emplace(m, bytes).first;
		}
		return it->second;
	}
};
tile_source *source;

void get_tile(running_machine *, tile_info *info, uint32_t memory_index, void *user_data)
{
	EXPECT_EQ(user_data, source);
	source->renders[memory_index]++;
	info->pen_data = source->tile(memory_index).data();
	info->palette_base = 0x100 + memory_index;
	info->flags = source->flags | (source->packed ? TILE_PACKED4 : 0);
	info->category = source->category;
	info->group = source->group;
	info->mask_data = source->mask;
}

uint32_t same_corner(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	// positions (0,0) and (1,0) share memory index 0
	(void)num_rows;
	return (row == 0 && col == 1) ? 0 : col + row * num_cols;
}

class TilemapTest : public ::testing::Test
{
protected:
	video_machine vm;
	tile_source src;

	void SetUp() override
	{
		source = &src;
		vm.add_screen(0, 40, 24, { 0, 39, 0, 23 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 512;
	}
	tilemap *create(tilemap_mapper mapper = tilemap_scan_rows, uint32_t type = TILEMAP_PEN_TRANSPARENCY, uint32_t cols = 5, uint32_t rows = 3)
	{
		tilemap *tmap = tilemap_create(get_tile, mapper, type, TW, TH, cols, rows);
		tilemap_set_user_data(tmap, &src);
		return tmap;
	}
	static uint16_t pixel(tilemap *tmap, uint32_t x, uint32_t y) { return *BITMAP_ADDR16(tmap->pixmap, int32_t(y), int32_t(x)); }
	static uint8_t flags(tilemap *tmap, uint32_t x, uint32_t y) { return *BITMAP_ADDR8(tmap->flagsmap, int32_t(y), int32_t(x)); }
};

TEST_F(TilemapTest, CreationAndTheMachinesPriorityMap)
{
	vm.start();
	ASSERT_NE(priority_map, nullptr);
	EXPECT_EQ(priority_map->width, 40);
	EXPECT_EQ(priority_map->height, 24);
	EXPECT_EQ(priority_map->format, BITMAP_FORMAT_INDEXED8);

	tilemap *a = create();
	tilemap *b = create(tilemap_scan_cols, TILEMAP_PEN_TRANSPARENCY, 7, 2);
	EXPECT_EQ(a->width, 20u);
	EXPECT_EQ(a->height, 6u);
	EXPECT_EQ(a->memory_count, 15u);
	EXPECT_EQ(a->pens_per_group, 256u);
	EXPECT_EQ(a->scrollrows, 1u);
	EXPECT_EQ(a->enable, 1);
	EXPECT_EQ(a->pen_to_flags[255 * 256 + 255], PIXEL_LAYER0);
	EXPECT_EQ(tilemap_count(), 2);
	uint32_t w, h;
	tilemap_get_size_by_index(1, &w, &h);
	EXPECT_EQ(w, 28u);
	EXPECT_EQ(h, 4u);
	EXPECT_EQ(b->logical_to_memory[1], 2u) << "column-major memory";
}

TEST_F(TilemapTest, MappersGiveTheirMemoryIndexes)
{
	const struct { tilemap_mapper mapper; uint32_t col, row, expected; } cases[] = {
		{ tilemap_scan_rows, 3, 2, 13 },
		{ tilemap_scan_rows_flip_x, 3, 2, 11 },
		{ tilemap_scan_rows_flip_y, 3, 2, 3 },
		{ tilemap_scan_rows_flip_xy, 3, 2, 1 },
		{ tilemap_scan_cols, 3, 2, 11 },
		{ tilemap_scan_cols_flip_x, 3, 2, 5 },
		{ tilemap_scan_cols_flip_y, 3, 2, 9 },
		{ tilemap_scan_cols_flip_xy, 3, 2, 3 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(c.mapper(c.col, c.row, 5, 3), c.expected);
}

TEST_F(TilemapTest, TilesRenderIntoThePixelAndFlagsMaps)
{
	vm.start();
	tilemap *tmap = create();
	src.category = 5;
	tilemap_set_transparent_pen(tmap, 3);
	bitmap *pixmap = tilemap_get_pixmap(tmap);
	ASSERT_EQ(pixmap, tmap->pixmap);
	for (uint32_t y = 0; y < 6; y++)
		for (uint32_t x = 0; x < 20; x++)
		{
			uint32_t m = (x / TW) + (y / TH) * 5;
			uint32_t pen = (m + x % TW + y % TH) & 15;
			ASSERT_EQ(pixel(tmap, x, y), 0x100 + m + pen) << x << "," << y;
			ASSERT_EQ(flags(tmap, x, y), 5 | (pen == 3 ? 0 : PIXEL_LAYER0)) << x << "," << y;
		}
	// summaries: tiles holding pen 3 differ in layer 0, the others are uniform
	const uint8_t *summary = tilemap_get_tile_flags(tmap);
	EXPECT_EQ(summary[0], PIXEL_LAYER0) << "tile 0 has pens 0-4";
	EXPECT_EQ(summary[14], 0) << "tile 14 has pens 14, 15, 0, 1, 2";
	EXPECT_TRUE(tmap->all_tiles_clean);

	// marking one tile re-renders only it; unknown indexes are ignored
	src.renders.clear();
	tilemap_mark_tile_dirty(tmap, 7);
	tilemap_mark_tile_dirty(tmap, 15);
	tilemap_mark_tile_dirty(tmap, 0xffffffff);
	tilemap_update_pixmap(tmap, nullptr);
	EXPECT_EQ(src.renders.size(), 1u);
	EXPECT_EQ(src.renders[7], 1);
	// a clip renders only the tiles it touches, even when it reaches past the map
	tilemap_mark_all_tiles_dirty(tmap);
	src.renders.clear();
	rectangle clip = { 5, 100, 3, 3 };
	tilemap_update_pixmap(tmap, &clip);
	EXPECT_EQ(src.renders.size(), 4u) << "tiles 6-9 of row 1";
	EXPECT_FALSE(tmap->all_tiles_clean);
}

TEST_F(TilemapTest, ASharedMemoryIndexShowsAtTheLastPosition)
{
	vm.start();
	tilemap *tmap = create(same_corner);
	EXPECT_EQ(tmap->memory_to_logical[0], 1);
	tilemap_get_pixmap(tmap);
	src.renders.clear();
	tilemap_mark_tile_dirty(tmap, 0);
	tilemap_update_pixmap(tmap, nullptr);
	EXPECT_EQ(src.renders[0], 1) << "only the tile at (1, 0)";
}

TEST_F(TilemapTest, FlipsMirrorTheGridAndTheTiles)
{
	vm.start();
	tilemap *a = create();
	tilemap *b = create();
	tilemap_get_pixmap(a);
	tilemap_get_pixmap(b);
	tilemap_set_flip(nullptr, TILEMAP_FLIP_X);
	EXPECT_EQ(a->attributes, TILEMAP_FLIP_X);
	EXPECT_EQ(b->attributes, TILEMAP_FLIP_X);
	EXPECT_EQ(a->logical_to_memory[0], 4u);
	tilemap_get_pixmap(a);
	// memory tile 0 now shows at the right end, mirrored: its pen 0 in the last column
	EXPECT_EQ(pixel(a, 19, 0), 0x100);
	EXPECT_EQ(pixel(a, 16, 0), 0x100 + 3);
	EXPECT_EQ(tilemap_get_scrolldx(a), 0);

	// setting the same attributes again dirties nothing
	tilemap_set_flip(nullptr, TILEMAP_FLIP_X);
	EXPECT_TRUE(a->all_tiles_clean);
	tilemap_set_flip(b, TILEMAP_FLIP_X | TILEMAP_FLIP_Y);
	EXPECT_EQ(a->attributes, TILEMAP_FLIP_X);
	EXPECT_EQ(b->logical_to_memory[0], 14u);
}

TEST_F(TilemapTest, PackedTilesFlippedInX)
{
	vm.start();
	src.packed = true;
	src.flags = TILE_FLIP_X;
	tilemap *tmap = create();
	tilemap_get_pixmap(tmap);
	// tile 2's first byte holds pens 2 (low) and 3 (high)
	EXPECT_EQ(pixel(tmap, 11, 0), 0x102 + 2);
	EXPECT_EQ(pixel(tmap, 10, 0), 0x102 + 3);
	EXPECT_EQ(pixel(tmap, 8, 0), 0x102 + 5);
	EXPECT_EQ(pixel(tmap, 11, 1), 0x102 + 6);
}

TEST_F(TilemapTest, OpacityMasks)
{
	vm.start();
	const uint8_t mask[1] = { 0xa5 };   // pixels 0, 2, 5, 7 opaque
	src.mask = mask;
	src.category = 9;
	tilemap *tmap = create();
	tilemap_get_pixmap(tmap);
	for (uint32_t i = 0; i < 8; i++)
		EXPECT_EQ(flags(tmap, i % TW, i / TW), ((0xa5 >> (7 - i)) & 1) ? (9 | PIXEL_LAYER0) : 9) << i;
	EXPECT_EQ(tmap->tile_flags[0], PIXEL_LAYER0);

	// an opaque-layer flag ignores the mask
	src.flags = TILE_OPAQUE_LAYER0;
	tilemap_mark_all_tiles_dirty(tmap);
	tilemap_get_pixmap(tmap);
	for (uint32_t i = 0; i < 8; i++)
		EXPECT_EQ(flags(tmap, i % TW, i / TW), 9 | PIXEL_LAYER0) << i;
	EXPECT_EQ(tmap->tile_flags[0], 0);
}

TEST_F(TilemapTest, PenGroupsAndLayers)
{
	vm.start();
	tilemap *tmap = create();
	tilemap_get_pixmap(tmap);
	tilemap_set_transparent_pen(tmap, 300);
	EXPECT_TRUE(tmap->all_tiles_clean) << "nothing changed";
	for (uint32_t pen = 0; pen < 256; pen++)
		ASSERT_EQ(tmap->pen_to_flags[pen], PIXEL_LAYER0);

	uint8_t *g2 = tmap->pen_to_flags + 2 * 256;
	g2[40] = 0x55;
	tilemap_set_transmask(tmap, 2, 0x0001, 0xfffe);
	EXPECT_FALSE(tmap->all_tiles_clean);
	EXPECT_EQ(g2[0], PIXEL_LAYER1);
	for (uint32_t pen = 1; pen < 16; pen++)
		EXPECT_EQ(g2[pen], PIXEL_LAYER0) << pen;
	for (uint32_t pen = 16; pen < 32; pen++)
		EXPECT_EQ(g2[pen], PIXEL_LAYER0 | PIXEL_LAYER1) << pen;
	EXPECT_EQ(g2[40], 0x55);
	tilemap_set_transmask(tmap, 300, 0, 0);   // past the 256 groups: ignored

	tilemap_set_pen_layers(tmap, 3, 0x02, 0x0f, PIXEL_LAYER2);
	uint8_t *g3 = tmap->pen_to_flags + 3 * 256;
	for (uint32_t pen = 0; pen < 256; pen++)
		ASSERT_EQ(g3[pen], (pen & 0x0f) == 2 ? PIXEL_LAYER2 : PIXEL_LAYER0) << pen;

	// a tile of group 3: pen 2 lands in layer 2 only
	src.group = 3;
	tilemap_get_pixmap(tmap);
	EXPECT_EQ(flags(tmap, 2, 0), PIXEL_LAYER2);
	EXPECT_EQ(flags(tmap, 1, 0), PIXEL_LAYER0);
}

TEST_F(TilemapTest, PaletteOffsetAndEnable)
{
	vm.start();
	tilemap *tmap = create();
	tilemap_get_pixmap(tmap);
	tilemap_set_palette_offset(tmap, 0);
	EXPECT_TRUE(tmap->all_tiles_clean);
	tilemap_set_palette_offset(tmap, 0x40);
	EXPECT_FALSE(tmap->all_tiles_clean);
	tilemap_set_enable(tmap, 7);
	EXPECT_EQ(tmap->enable, 1);
	tilemap_set_enable(tmap, 0);
	EXPECT_EQ(tmap->enable, 0);
}

TEST_F(TilemapTest, ScrollBandsStayWithinTheirArrays)
{
	vm.start();
	tilemap *tmap = create();   // 20 x 6 pixels
	tilemap_set_scroll_rows(tmap, 1000);
	EXPECT_EQ(tmap->scrollrows, 6u);
	tilemap_set_scroll_cols(tmap, 0xffffffff);
	EXPECT_EQ(tmap->scrollcols, 20u);
	tilemap_set_scroll_rows(tmap, 3);
	tilemap_set_scrollx(tmap, 2, -7);
	tilemap_set_scrollx(tmap, 3, 99);   // beyond the bands: ignored
	EXPECT_EQ(tmap->rowscroll[2], -7);
	EXPECT_EQ(tmap->rowscroll[3], 0);
	tilemap_set_scrolly(tmap, 19, 5);
	EXPECT_EQ(tmap->colscroll[19], 5);
	tilemap_set_scrolldx(tmap, 3, 4);
	tilemap_set_scrolldy(tmap, 5, 6);
	EXPECT_EQ(tilemap_get_scrolldx(tmap), 3);
	tilemap_set_flip(tmap, TILEMAP_FLIP_X | TILEMAP_FLIP_Y);
	EXPECT_EQ(tilemap_get_scrolldx(tmap), 4);
	EXPECT_EQ(tilemap_get_scrolldy(tmap), 6);
}

TEST_F(TilemapTest, ColourKeyedTilemaps)
{
	vm.tm.config.colortable_length = 8;
	vm.tm.config.total_colors = 16;
	vm.start();
	// colour-table pens of an indexed screen: palette indices, entry i = i % 16
	tilemap *tmap = create(tilemap_scan_rows, TILEMAP_COLOR_TRANSPARENCY, 1, 1);
	EXPECT_EQ(tmap->pens_per_group, 8u);
	// a tile of pens 0-7 at palette base 0, inside the 8-entry colour table
	tmap->get_tile_info = [](running_machine *, tile_info *info, uint32_t, void *) {
		static const uint8_t tile[TW * TH] = { 0, 1, 2, 3, 4, 5, 6, 7 };
		info->pen_data = tile;
		info->palette_base = 0;
		info->flags = 0;
	};
	tilemap_set_transparent_pen(tmap, 2);
	machine_colortable_pens(&vm.tm.machine)[3] = 12;   // a colour past the table
	tilemap_get_pixmap(tmap);
	EXPECT_EQ(pixel(tmap, 2, 0), 2);
	EXPECT_EQ(flags(tmap, 2, 0), 0) << "colour 2 is the transparent one";
	EXPECT_EQ(flags(tmap, 1, 0), PIXEL_LAYER0);
	EXPECT_EQ(pixel(tmap, 3, 0), 12);
	EXPECT_EQ(flags(tmap, 3, 0), 0) << "colours past the table are transparent";
}

TEST_F(TilemapTest, ColourKeyedTilemapsNeedAColourTable)
{
	vm.start();
	EXPECT_FATAL(vm.tm, create(tilemap_scan_rows, TILEMAP_COLOR_TRANSPARENCY), "Attempted to malloc zero bytes");
}

TEST_F(TilemapTest, TileInfoFromAGraphicsElement)
{
	gfx_element gfx = {};
	uint8_t data[64] = {};
	gfx.data = data;
	gfx.total = 4;
	gfx.element_modulo = 16;
	gfx.color_base = 0x20;
	gfx.color_granularity = 16;
	gfx.flags = GFX_FLAG_PACKED;
	tile_info info = {};
	info.category = 3;
	tile_info_set_gfx(&info, &gfx, 6, 2, TILE_FLIP_Y);
	EXPECT_EQ(info.pen_data, data + 32);
	EXPECT_EQ(info.palette_base, 0x40u);
	EXPECT_EQ(info.flags, TILE_FLIP_Y | TILE_PACKED4);
	EXPECT_EQ(info.category, 3);
}

} // namespace
