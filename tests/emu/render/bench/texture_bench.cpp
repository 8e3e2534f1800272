// Texture scaling: a 640x480 ARGB source made into a 1280x960 copy (bilinear) and a
// 320x240 copy (box filter) through the texture's resampling scaler, in destination
// megapixels per host second.
#include <benchmark/benchmark.h>

#include "bitmap.h"
#include "render.h"

namespace {

void scale_texture(benchmark::State &state, int width, int height)
{
	bitmap *source = bitmap_alloc(640, 480, BITMAP_FORMAT_ARGB32);
	for (int y = 0; y < 480; y++)
		for (int x = 0; x < 640; x++)
			*BITMAP_ADDR32(source, y, x) = 0xff000000 | uint32_t(x * 0x10101 + y * 0x3001);
	render_texture *texture = render_texture_alloc(render_texture_resample_scaler, nullptr);
	render_texref ref;
	for (auto _ : state)
	{
		// a new source each time drops the copy, so every fetch scales again
		render_texture_set_bitmap(texture, source, nullptr, 0, TEX_ARGB32);
		render_texture_fetch(texture, width, height, &ref, nullptr);
		benchmark::DoNotOptimize(ref.base);
	}
	state.counters["Mpixels/s"] = benchmark::Counter(double(width) * height * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
	render_texture_free(texture);
	bitmap_free(source);
	render_free_pools();
}

void BM_TextureScale640x480To1280x960(benchmark::State &state) { scale_texture(state, 1280, 960); }
void BM_TextureScale640x480To320x240(benchmark::State &state) { scale_texture(state, 320, 240); }

BENCHMARK(BM_TextureScale640x480To1280x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureScale640x480To320x240)->Unit(benchmark::kMillisecond);

} // namespace
