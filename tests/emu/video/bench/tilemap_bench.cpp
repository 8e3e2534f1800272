// Tilemap drawing: a 288 x 224 frame of two scrolled layers of 8 x 8 tiles (an opaque
// background and a foreground with transparent pen 0), reported as a percentage of one
// 60 Hz frame's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "../videotest.h"

namespace {

constexpr int SW = 288, SH = 224;
std::vector<std::vector<uint8_t>> tile_pens;

void get_tile(running_machine *, tile_info *info, uint32_t memory_index, void *user_data)
{
	bool fg = user_data != nullptr;
	const std::vector<uint8_t> &pens = tile_pens[(memory_index * 7 + (fg ? 3 : 0)) % tile_pens.size()];
	info->pen_data = pens.data();
	info->palette_base = (memory_index & 15) * 16;
	info->category = 0;
	info->group = 0;
	info->flags = 0;
}

void BM_TilemapTwoLayerFrame(benchmark::State &state)
{
	test_random rnd(7);
	tile_pens.assign(64, std::vector<uint8_t>(64));
	for (size_t t = 0; t < tile_pens.size(); t++)
		for (uint8_t &p : tile_pens[t])
			p = (t % 4 == 0) ? 0 : (t % 4 == 1) ? uint8_t(1 + rnd.below(15)) : uint8_t(rnd.below(16)); // empty, solid and mixed tiles

	video_machine vm;
	vm.add_screen(0, SW, SH, { 0, SW - 1, 0, SH - 1 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
	vm.tm.config.total_colors = 256;
	vm.start();
	tilemap *bg = tilemap_create(get_tile, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 64, 32);
	tilemap *fg = tilemap_create(get_tile, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 64, 32);
	tilemap_set_user_data(fg, fg);
	tilemap_set_transparent_pen(fg, 0);
	bitmap *dest = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED16);

	int frame = 0;
	auto start = std::chrono::steady_clock::now();
	for (auto _ : state)
	{
		frame++;
		tilemap_set_scrollx(bg, 0, frame * 3);
		tilemap_set_scrolly(bg, 0, frame);
		tilemap_set_scrollx(fg, 0, -frame * 5);
		tilemap_set_scrolly(fg, 0, frame * 2);
		tilemap_draw(dest, nullptr, bg, TMDRAW_OPAQUE, 0);
		tilemap_draw(dest, nullptr, fg, 0, 1);
		benchmark::DoNotOptimize(dest->base);
	}
	double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	state.counters["percent_of_60Hz_frame"] = seconds / double(state.iterations()) * 60.0 * 100.0;
	bitmap_free(dest);
}
BENCHMARK(BM_TilemapTwoLayerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
