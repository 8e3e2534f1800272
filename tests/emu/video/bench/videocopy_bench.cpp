// Rotated and zoomed copies and polygon fills: a screenful each, in pixels per second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "tilemap.h"
#include "video/poly.h"

namespace {

constexpr int SCREEN_W = 256, SCREEN_H = 224;

// A 512 x 512 layer copied onto the screen rotated by about 10 degrees and zoomed, with
// wraparound or without, keyed.
void roz_screen(benchmark::State &state, bitmap_format format, int wraparound, bool rotated)
{
	bitmap *src = bitmap_alloc(512, 512, format);
	bitmap *dest = bitmap_alloc(SCREEN_W, SCREEN_H, format);
	uint32_t seed = 1;
	for (int y = 0; y < 512; y++)
		for (int x = 0; x < 512; x++)
		{
			seed = seed * 1103515245 + 12345;
			if (src->bpp == 16)
				*BITMAP_ADDR16(src, y, x) = uint16_t(seed >> 16) & 15;
			else
				*BITMAP_ADDR32(src, y, x) = (seed >> 16) & 15;
		}
	int incxx = rotated ? 0x13c00 : 0x14000, incxy = rotated ? 0x3800 : 0, incyx = rotated ? -0x3800 : 0, incyy = 0x13c00;
	int64_t pixels = 0;
	for (auto _ : state)
	{
		copyrozbitmap(dest, src, 0x100000, 0x80000, incxx, incxy, incyx, incyy, wraparound, nullptr, TRANS_PEN, 0, 0);
		pixels += int64_t(SCREEN_W) * SCREEN_H;
		benchmark::DoNotOptimize(dest->base);
	}
	state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
	bitmap_free(dest);
	bitmap_free(src);
}

void BM_Roz_RotatedWrap16(benchmark::State &state) { roz_screen(state, BITMAP_FORMAT_INDEXED16, 1, true); }
void BM_Roz_RotatedClipped32(benchmark::State &state) { roz_screen(state, BITMAP_FORMAT_RGB32, 0, true); }
void BM_Roz_Zoomed16(benchmark::State &state) { roz_screen(state, BITMAP_FORMAT_INDEXED16, 0, false); }

BENCHMARK(BM_Roz_RotatedWrap16);
BENCHMARK(BM_Roz_RotatedClipped32);
BENCHMARK(BM_Roz_Zoomed16);

// Gouraud-shaded spans into a 32-bit screen.
void shade_span(void *dest, int32_t y, const poly_extent *extent, const void *extra, int threadid)
{
	(void)extra;
	(void)threadid;
	uint32_t *row = BITMAP_ADDR32(static_cast<bitmap *>(dest), y, 0);
	float value = extent->param[0].start, step = extent->param[0].dpdx;
	for (int x = extent->startx; x < extent->stopx; x++, value += step)
		row[x] = uint32_t(value) * 0x010101u;
}

// A screen covered by 200 overlapping triangles a frame, on the work queue or not.
void poly_screen(benchmark::State &state, uint8_t flags)
{
	bitmap *dest = bitmap_alloc(SCREEN_W, SCREEN_H, BITMAP_FORMAT_RGB32);
	poly_manager *poly = poly_alloc(400, 4, flags);
	const rectangle clip = { 0, SCREEN_W - 1, 0, SCREEN_H - 1 };
	int64_t pixels = 0;
	for (auto _ : state)
	{
		uint32_t seed = 7;
		auto next = [&](float range) { seed = seed * 1664525u + 1013904223u; return float(seed >> 8) / float(1u << 24) * range; };
		for (int n = 0; n < 200; n++)
		{
			poly_vertex v[3];
			for (poly_vertex &vertex : v)
			{
				vertex.x = next(SCREEN_W);
				vertex.y = next(SCREEN_H);
				vertex.p[0] = next(255);
			}
			pixels += poly_render_triangle(poly, dest, &clip, shade_span, 1, &v[0], &v[1], &v[2]);
		}
		poly_wait(poly, "frame");
		benchmark::DoNotOptimize(dest->base);
	}
	state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
	poly_free(poly);
	bitmap_free(dest);
}

void BM_PolyFill_Threads(benchmark::State &state) { poly_screen(state, 0); }
void BM_PolyFill_CallerThread(benchmark::State &state) { poly_screen(state, POLY_NO_QUEUE); }

BENCHMARK(BM_PolyFill_Threads)->UseRealTime();
BENCHMARK(BM_PolyFill_CallerThread);

} // namespace
