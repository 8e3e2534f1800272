// Board runs and their outputs: see boardrun.h.
#include "boardrun.h"

#include <sys/wait.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "corefile.h"
#include "driver.h"
#include "kivo.h"
#include "romload.h"
#include "png.h"
#include "render.h"
#include "tempdir.h"

std::string board_program()
{
	char path[PATH_MAX];
	return realpath("kivo", path) != nullptr ? std::string(path) : std::string();
}

board_run board_run_set(const std::string &program, const std::string &folder, const char *set, const std::string &args)
{
	board_run r;
	const std::string command = "cd '" + folder + "' && '" + program + "' " + set + " -rompath roms -video none -nothrottle "
		+ args + " >out.txt 2>&1";
	const int status = system(command.c_str());
	r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	r.output = file_text(folder + "/out.txt");
	return r;
}

bool board_write_spinning_set(const game_driver *driver, const std::string &rompath)
{
	rom_region_images images;
	for (const rom_entry *region = romlist_first_region(driver); region != nullptr; region = romlist_next_region(region))
	{
		const uint32_t type = ROMREGION_GETTYPE(region);
		if (type != REGION_CPU1 && type != REGION_CPU2)
			continue;
		std::vector<uint8_t> &code = images[type];
		code.resize(ROMREGION_GETLENGTH(region));
		for (size_t i = 0; i + 1 < code.size(); i += 2)
		{
			code[i] = 0x18;
			code[i + 1] = 0xfe;
		}
	}
	return rom_set_write(driver, images, rompath);
}

static bool read_png(const std::string &path, int &width, int &height, std::vector<uint32_t> &pixels)
{
	core_file *file;
	if (core_file_open(path.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
		return false;
	bitmap *bm = nullptr;
	const png_error err = png_read_bitmap(file, &bm);
	core_file_close(file);
	if (err != PNGERR_NONE)
		return false;
	width = bm->width;
	height = bm->height;
	pixels.resize(size_t(width) * height);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			pixels[size_t(y) * width + x] = *BITMAP_ADDR32(bm, y, x) & 0xffffff;
	bitmap_free(bm);
	return true;
}

bool board_read_snapshot(const std::string &path, uint32_t orientation, int width, int height, std::vector<uint32_t> &pixels)
{
	int w = 0, h = 0;
	std::vector<uint32_t> shown;
	if (!read_png(path, w, h, shown))
		return false;
	const bool swap = orientation & DRIVER_SWAP_XY;
	const int tw = swap ? height : width, th = swap ? width : height;
	if (w != tw || h != th)
		return false;
	pixels.assign(size_t(width) * height, 0);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			int sx = swap ? y : x, sy = swap ? x : y;
			if (orientation & DRIVER_MIRROR_X)
				sx = tw - 1 - sx;
			if (orientation & DRIVER_MIRROR_Y)
				sy = th - 1 - sy;
			pixels[size_t(y) * width + x] = shown[size_t(sy) * tw + sx];
		}
	return true;
}

uint32_t board_as_shown(uint32_t rgb)
{
	static const render_container *defaults = render_container_alloc(nullptr);
	auto v = [](uint32_t i) { return uint32_t(uint8_t(defaults->bcglookup256[0][i])); };
	return (v((rgb >> 16) & 0xff) << 16) | (v((rgb >> 8) & 0xff) << 8) | v(rgb & 0xff);
}

int board_count_wrong(const std::vector<uint32_t> &expected, const std::vector<uint32_t> &got, int width, std::string &first)
{
	int wrong = 0;
	for (size_t i = 0; i < expected.size() && i < got.size(); i++)
		if (board_as_shown(expected[i]) != got[i] && wrong++ == 0)
			first = "(" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
	return wrong + int(expected.size() != got.size());
}

std::vector<int16_t> board_read_wav(const std::string &path, int &rate)
{
	std::vector<uint8_t> data;
	std::vector<int16_t> samples;
	rate = 0;
	if (!read_file(path, data) || data.size() < 44 || memcmp(data.data(), "RIFF", 4) != 0)
		return samples;
	const int channels = data[22] | data[23] << 8;
	rate = data[24] | data[25] << 8 | data[26] << 16 | data[27] << 24;
	if (channels < 1)
		return samples;
	size_t pos = 12;
	while (pos + 8 <= data.size())
	{
		const uint32_t len = data[pos + 4] | data[pos + 5] << 8 | data[pos + 6] << 16 | uint32_t(data[pos + 7]) << 24;
		if (memcmp(&data[pos], "data", 4) == 0)
		{
			for (size_t i = pos + 8; i + 1 < data.size() && i + 1 < pos + 8 + len; i += 2 * size_t(channels))
				samples.push_back(int16_t(data[i] | data[i + 1] << 8));
			break;
		}
		pos += 8 + len;
	}
	return samples;
}

static double mean_between(const std::vector<int16_t> &s, size_t from, size_t to)
{
	double sum = 0;
	for (size_t i = from; i < to; i++)
		sum += s[i];
	return to > from ? sum / double(to - from) : 0;
}

double board_tone_hz(const std::vector<int16_t> &samples, int rate, double from, double to)
{
	const size_t a = size_t(from * rate), b = std::min(samples.size(), size_t(to * rate));
	if (a + 2 >= b)
		return 0;
	const double mean = mean_between(samples, a, b);
	int rising = 0;
	for (size_t i = a + 1; i < b; i++)
		if (samples[i - 1] < mean && samples[i] >= mean)
			rising++;
	return rising / (double(b - a) / rate);
}

int board_tone_peak(const std::vector<int16_t> &samples, int rate, double from, double to)
{
	const size_t a = size_t(from * rate), b = std::min(samples.size(), size_t(to * rate));
	const double mean = mean_between(samples, a, b);
	double peak = 0;
	for (size_t i = a; i < b; i++)
		peak = std::max(peak, std::fabs(samples[i] - mean));
	return int(peak);
}

int board_pen(const std::vector<uint8_t> &rom, uint32_t base, const board_layout &layout, uint32_t element, int x, int y)
{
	int pen = 0;
	for (uint32_t plane : layout.planes)
	{
		const uint64_t bit = uint64_t(base) * 8 + uint64_t(element) * layout.element_bits + plane + layout.xoffs[size_t(x)] + layout.yoffs[size_t(y)];
		const size_t byte = size_t(bit / 8);
		const int value = byte < rom.size() ? (rom[byte] >> (7 - bit % 8)) & 1 : 0;
		pen = (pen << 1) | value;
	}
	return pen;
}

std::vector<uint32_t> board_steps(uint32_t first, uint32_t step, int count)
{
	std::vector<uint32_t> v;
	for (int i = 0; i < count; i++)
		v.push_back(first + step * uint32_t(i));
	return v;
}

std::vector<uint32_t> board_join(std::vector<uint32_t> a, const std::vector<uint32_t> &b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

std::vector<uint32_t> board_picture::crop(int x0, int y0, int w, int h) const
{
	std::vector<uint32_t> out(size_t(w) * h, 0);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
			if (x0 + x < width && y0 + y < height)
				out[size_t(y) * w + x] = pixels[size_t(y0 + y) * width + x0 + x];
	return out;
}
