// Whole low-resolution pictures of every V9938 mode, from pseudo-random memory with
// sprites on, against small PNGs in golden/ (the pixel rules are checked one by one in
// the modes and sprites tests; these guard the whole picture). A mismatch writes the
// picture as "<name>.actual.png" beside the golden file; KIVO_UPDATE_GOLDEN=1 writes
// the golden files instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "corefile.h"
#include "png.h"
#include "v9938test.h"

namespace {

struct golden_case
{
	const char *name;
	int r0, r1, r2;
};

const golden_case golden_cases[] = {
	{ "text1", 0x00, 0x50, 0x00 },
	{ "text2", 0x04, 0x50, 0x03 },
	{ "multicolor", 0x00, 0x48, 0x00 },
	{ "graphic1", 0x00, 0x40, 0x06 },
	{ "graphic2", 0x02, 0x40, 0x06 },
	{ "graphic3", 0x04, 0x40, 0x06 },
	{ "graphic4", 0x06, 0x42, 0x1f },
	{ "graphic5", 0x08, 0x42, 0x1f },
	{ "graphic6", 0x0a, 0x42, 0x1f },
	{ "graphic7", 0x0e, 0x42, 0x1f },
};

constexpr int WIDTH = 272, HEIGHT = 240;

bitmap *read_png(const std::string &path)
{
	core_file *file;
	if (core_file_open(path.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
		return nullptr;
	bitmap *bm = nullptr;
	const png_error err = png_read_bitmap(file, &bm);
	core_file_close(file);
	return (err == PNGERR_NONE) ? bm : nullptr;
}

bool write_png(const std::string &path, bitmap *bm)
{
	core_file *file;
	if (core_file_open(path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file) != FILERR_NONE)
		return false;
	const png_error err = png_write_bitmap(file, nullptr, bm, 0, nullptr);
	core_file_close(file);
	return err == PNGERR_NONE;
}

TEST(V9938Golden, EveryModeMatchesItsPicture)
{
	const std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path() / "golden";
	const char *update = getenv("KIVO_UPDATE_GOLDEN");
	for (const golden_case &c : golden_cases)
	{
		SCOPED_TRACE(c.name);
		v9938_machine m;
		std::vector<uint8_t> bytes(0x4000);
		test_random random(7);
		for (uint32_t base = 0; base < 0x20000; base += 0x4000)
		{
			for (uint8_t &b : bytes)
				b = uint8_t(random.next() >> 8);
			m.poke(base, bytes);
		}
		// sprite attributes where both sprite modes find them (R#5 = 0xEF, R#6 = 7)
		m.reg(5, 0xef);
		m.reg(6, 7);
		m.reg(7, 0x4d);
		m.reg(12, 0x2a);
		m.reg(13, 0x11);
		for (int j = 0; j < 12; j++)
			m.poke(0x7780 + uint32_t(j) * 4, { uint8_t(j * 14), uint8_t(j * 20), uint8_t(j * 4), uint8_t(j) });
		m.reg(0, c.r0);
		m.reg(2, c.r2);
		m.reg(1, c.r1);
		v9938_set_resolution(1);
		m.frame();
		m.frame();

		bitmap *actual = bitmap_alloc(WIDTH, HEIGHT, BITMAP_FORMAT_RGB32);
		for (int y = 0; y < HEIGHT; y++)
			for (int x = 0; x < WIDTH; x++)
				*BITMAP_ADDR32(actual, y, x) = palette_entry_get_color(m.vm.tm.machine.palette_object, m.pixel(x, y)) & 0xffffff;

		const std::string golden = (dir / (std::string("v9938_") + c.name + ".png")).string();
		if (update != nullptr && update[0] == '1')
			EXPECT_TRUE(write_png(golden, actual));
		else
		{
			bitmap *expected = read_png(golden);
			bool same = expected != nullptr && expected->width == WIDTH && expected->height == HEIGHT;
			for (int y = 0; same && y < HEIGHT; y++)
				for (int x = 0; same && x < WIDTH; x++)
					same = (*BITMAP_ADDR32(expected, y, x) & 0xffffff) == *BITMAP_ADDR32(actual, y, x);
			if (!same)
			{
				const std::string written = (dir / (std::string("v9938_") + c.name + ".actual.png")).string();
				write_png(written, actual);
				ADD_FAILURE() << "picture differs from " << golden << "; written to " << written;
			}
			if (expected != nullptr)
				bitmap_free(expected);
		}
		bitmap_free(actual);
	}
}

} // namespace
