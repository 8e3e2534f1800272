// Element drawing: a screenful of 8 x 8 tiles and of 16 x 16 sprites into a 256 x 224
// bitmap, in pixels per second, for comparing changes to the block moves.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "drawgfx.h"
#include "emupal.h"
#include "kivo.h"
#include "mconfig.h"
#include "tilemap.h"

namespace {

constexpr int SCREEN_W = 256, SCREEN_H = 224;

running_machine machine;
machine_private priv;
machine_config config;
std::vector<uint32_t> pens(4096);
std::vector<uint32_t> shadow(65536);

void setup_machine(bool colortable)
{
	memset(&machine, 0, sizeof(machine));
	memset(&priv, 0, sizeof(priv));
	memset(&config, 0, sizeof(config));
	machine.config = &config;
	machine.private_data = &priv;
	config.total_colors = 2048;
	config.colortable_length = colortable ? 2048 : 0;
	for (uint32_t i = 0; i < pens.size(); i++)
		pens[i] = colortable ? (i * 2654435761u) & 0x7fff : i;
	for (uint32_t i = 0; i < shadow.size(); i++)
		shadow[i] = i >> 1;
	machine.pen_table = pens.data();
	set_machine_colortable_pens(&machine, pens.data(), uint32_t(pens.size()));
	machine.shadow_pens = shadow.data();
	current_machine = &machine;
	drawgfx_start(&machine);
}

// A set of 256 elements of the size, pens spread over 0-15 with pen 0 a quarter of them.
struct element_set
{
	gfx_element gfx = {};
	std::vector<uint8_t> data;
	std::vector<uint32_t> usage;

	element_set(int size, bool packed)
	{
		gfx.width = gfx.height = uint16_t(size);
		gfx.total = 256;
		gfx.flags = packed ? GFX_FLAG_PACKED : 0;
		gfx.color_depth = gfx.color_granularity = 16;
		gfx.total_color_codes = 64;
		gfx.line_modulo = packed ? size / 2 : size;
		gfx.element_modulo = gfx.line_modulo * size;
		data.resize(size_t(gfx.element_modulo) * gfx.total);
		uint32_t seed = 12345;
		for (uint8_t &b : data)
		{
			seed = seed * 1103515245 + 12345;
			uint32_t a = (seed >> 16) & 15, c = (seed >> 20) & 15;
			if ((seed >> 24) % 4 == 0)
				a = 0;
			b = uint8_t(packed ? (a | (c << 4)) : a);
		}
		gfx.data = data.data();
		usage.assign(gfx.total, 0xffff);
		gfx.pen_usage = usage.data();
	}
};

// Sprites are drawn zoomed at a scale other than 0x10000: the pixel count is then the
// drawn size, and the sprite count that of the unscaled screen.
void draw_screen(benchmark::State &state, bitmap_format format, int size, bool packed, int mode, bool colortable, bool sprites,
                 int32_t scale = 0x10000)
{
	setup_machine(colortable);
	element_set set(size, packed);
	bitmap *dest = bitmap_alloc(SCREEN_W, SCREEN_H, format);
	bitmap *pri = bitmap_alloc(SCREEN_W, SCREEN_H, BITMAP_FORMAT_INDEXED8);
	priority_map = pri;
	rectangle clip = { 0, SCREEN_W - 1, 0, SCREEN_H - 1 };
	int64_t pixels = 0;
	for (auto _ : state)
	{
		uint32_t code = 0;
		if (sprites)
		{
			// the same count of sprites as would tile the screen, at odd positions
			for (int y = -size / 2; y < SCREEN_H; y += size)
				for (int x = -3; x < SCREEN_W; x += size)
				{
					uint32_t c = code++;
					if (scale == 0x10000)
					{
						pdrawgfx(dest, &set.gfx, c, c & 63, c & 1, c & 2, x, y, &clip, mode, 0, 0x02);
						pixels += size * size;
					}
					else
					{
						pdrawgfxzoom(dest, &set.gfx, c, c & 63, c & 1, c & 2, x, y, &clip, mode, 0, scale, scale, 0x02);
						int64_t side = (int64_t(scale) * size + 0x8000) >> 16;
						pixels += side * side;
					}
				}
			bitmap_fill(pri, nullptr, 0);
		}
		else
		{
			for (int y = 0; y < SCREEN_H; y += size)
				for (int x = 0; x < SCREEN_W; x += size)
				{
					uint32_t c = code++;
					drawgfx(dest, &set.gfx, c, c & 63, 0, 0, x, y, &clip, mode, 0);
					pixels += size * size;
				}
		}
		benchmark::DoNotOptimize(dest->base);
	}
	state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
	priority_map = nullptr;
	bitmap_free(pri);
	bitmap_free(dest);
	current_machine = nullptr;
}

void BM_Tiles8x8_Opaque16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_INDEXED16, 8, false, TRANS_OPAQUE, true, false); }
void BM_Tiles8x8_OpaqueIdentity16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_INDEXED16, 8, false, TRANS_OPAQUE, false, false); }
void BM_Tiles8x8_Pen16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_INDEXED16, 8, false, TRANS_PEN, true, false); }
void BM_Tiles8x8_PackedOpaque8(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_INDEXED8, 8, true, TRANS_OPAQUE, true, false); }
void BM_Sprites16x16_Pen16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB15, 16, false, TRANS_PEN, true, true); }
void BM_Sprites16x16_PackedPen16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB15, 16, true, TRANS_PEN, true, true); }
void BM_Sprites16x16_Alpha16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB15, 16, false, TRANS_ALPHA, true, true); }
void BM_Sprites16x16_Pen8(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_INDEXED8, 16, false, TRANS_PEN, true, true); }
void BM_Tiles8x8_Opaque32(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB32, 8, false, TRANS_OPAQUE, true, false); }
void BM_Sprites16x16_Pen32(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB32, 16, false, TRANS_PEN, true, true); }
void BM_Sprites16x16_Alpha32(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB32, 16, false, TRANS_ALPHA, true, true); }
void BM_ZoomedSprites16x16_Pen16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB15, 16, false, TRANS_PEN, true, true, 0x18000); }
void BM_ZoomedSprites16x16_PackedPen16(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB15, 16, true, TRANS_PEN, true, true, 0xc000); }
void BM_ZoomedSprites16x16_Pen32(benchmark::State &state) { draw_screen(state, BITMAP_FORMAT_RGB32, 16, false, TRANS_PEN, true, true, 0x18000); }

BENCHMARK(BM_Tiles8x8_Opaque16);
BENCHMARK(BM_Tiles8x8_OpaqueIdentity16);
BENCHMARK(BM_Tiles8x8_Pen16);
BENCHMARK(BM_Tiles8x8_PackedOpaque8);
BENCHMARK(BM_Sprites16x16_Pen16);
BENCHMARK(BM_Sprites16x16_PackedPen16);
BENCHMARK(BM_Sprites16x16_Alpha16);
BENCHMARK(BM_Sprites16x16_Pen8);
BENCHMARK(BM_Tiles8x8_Opaque32);
BENCHMARK(BM_Sprites16x16_Pen32);
BENCHMARK(BM_Sprites16x16_Alpha32);
BENCHMARK(BM_ZoomedSprites16x16_Pen16);
BENCHMARK(BM_ZoomedSprites16x16_PackedPen16);
BENCHMARK(BM_ZoomedSprites16x16_Pen32);

} // namespace
