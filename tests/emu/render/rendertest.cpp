#include "rendertest.h"

#include <zlib.h>

#include <filesystem>

namespace {

void put32(std::vector<uint8_t> &out, uint32_t v)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
	put32(out, uint32_t(data.size()));
	std::vector<uint8_t> body(type, type + 4);
	body.insert(body.end(), data.begin(), data.end());
	out.insert(out.end(), body.begin(), body.end());
	put32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

} // namespace

void RenderTest::put(const std::string &name, const std::vector<uint8_t> &data)
{
	std::filesystem::path path = dir.file(name);
	std::filesystem::create_directories(path.parent_path());
	ASSERT_TRUE(write_file(path.string(), data));
}

std::vector<uint8_t> png_fixture::encode() const
{
	std::vector<uint8_t> out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
	std::vector<uint8_t> ihdr;
	put32(ihdr, width);
	put32(ihdr, height);
	ihdr.insert(ihdr.end(), { bit_depth, color_type, 0, 0, interlace });
	chunk(out, "IHDR", ihdr);
	if (!palette.empty())
		chunk(out, "PLTE", palette);
	if (!trans.empty())
		chunk(out, "tRNS", trans);

	// filter byte 0 before every row
	size_t rowbytes = rows.size() / height;
	std::vector<uint8_t> raw;
	for (uint32_t y = 0; y < height; y++)
	{
		raw.push_back(0);
		raw.insert(raw.end(), rows.begin() + long(y * rowbytes), rows.begin() + long((y + 1) * rowbytes));
	}
	uLongf length = compressBound(uLong(raw.size()));
	std::vector<uint8_t> packed(length);
	compress(packed.data(), &length, raw.data(), uLong(raw.size()));
	packed.resize(length);
	chunk(out, "IDAT", packed);
	chunk(out, "IEND", {});
	return out;
}

bitmap *filled_bitmap(int32_t width, int32_t height, uint32_t value)
{
	bitmap *bm = bitmap_alloc(width, height, BITMAP_FORMAT_ARGB32);
	bitmap_fill(bm, nullptr, value);
	return bm;
}
