#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "aviio.h"
#include "bitmap.h"
#include "tempdir.h"

namespace {

using bytes = std::vector<uint8_t>;

/***************************************************************************
    RIFF BUILDING AND WALKING
***************************************************************************/

void le16(bytes &out, uint32_t v)
{
	out.push_back(uint8_t(v));
	out.push_back(uint8_t(v >> 8));
}

void le32(bytes &out, uint32_t v)
{
	le16(out, v & 0xffff);
	le16(out, v >> 16);
}

void le64(bytes &out, uint64_t v)
{
	le32(out, uint32_t(v));
	le32(out, uint32_t(v >> 32));
}

uint16_t get16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t *p) { return get16(p) | (uint32_t(get16(p + 2)) << 16); }

void append(bytes &out, const bytes &more)
{
	out.insert(out.end(), more.begin(), more.end());
}

bytes ck(const char *type, const bytes &data)
{
	bytes out(type, type + 4);
	le32(out, uint32_t(data.size()));
	append(out, data);
	if (data.size() & 1)
		out.push_back(0);
	return out;
}

bytes list(const char *listtype, const std::vector<bytes> &children, const char *type = "LIST")
{
	bytes data(listtype, listtype + 4);
	for (const bytes &child : children)
		append(data, child);
	return ck(type, data);
}

// One chunk found by walking a file.
struct found_chunk
{
	std::string type;
	std::string listtype;
	uint64_t offset;
	uint32_t size;
	int depth;
};

// Walks a RIFF file depth first, as a standard reader would.
void walk(const bytes &file, uint64_t start, uint64_t end, int depth, std::vector<found_chunk> &out)
{
	uint64_t pos = start;
	while (pos + 8 <= end)
	{
		found_chunk chunk;
		chunk.type.assign(reinterpret_cast<const char *>(&file[pos]), 4);
		chunk.size = get32(&file[pos + 4]);
		chunk.offset = pos;
		chunk.depth = depth;
		bool islist = chunk.type == "RIFF" || chunk.type == "LIST";
		if (islist)
			chunk.listtype.assign(reinterpret_cast<const char *>(&file[pos + 8]), 4);
		out.push_back(chunk);
		if (islist)
			walk(file, pos + 12, pos + 8 + chunk.size, depth + 1, out);
		pos += 8 + chunk.size + (chunk.size & 1);
	}
}

std::vector<found_chunk> walk(const bytes &file)
{
	std::vector<found_chunk> out;
	walk(file, 0, file.size(), 0, out);
	return out;
}

const found_chunk *find(const std::vector<found_chunk> &chunks, const std::string &type, size_t nth = 0)
{
	for (const found_chunk &chunk : chunks)
		if (chunk.type == type && nth-- == 0)
			return &chunk;
	return nullptr;
}

/***************************************************************************
    HAND-BUILT FILES
***************************************************************************/

struct test_stream
{
	bool video;
	uint32_t format;        // video four-character code
	uint32_t width, height;
	bytes strf_extra;       // appended to the 40-byte video format (HuffYUV tables)
	uint16_t channels, bits;
	uint32_t samplerate;
	uint32_t rate, scale, length;
};

struct test_chunk
{
	int stream;
	std::string id;         // four characters
	bytes data;
};

struct build_options
{
	bool idx1 = true;
	bool opendml = false;   // an indx super index per stream, ix chunks after the RIFF
	int avih_streams = -1;  // overrides the stream count
};

bytes strh(const test_stream &s)
{
	bytes d;
	const char *type = s.video ? "vids" : "auds";
	d.insert(d.end(), type, type + 4);
	le32(d, 0);               // handler
	le32(d, 0);               // flags
	le16(d, 0);
	le16(d, 0);
	le32(d, 0);               // initial frames
	le32(d, s.scale);
	le32(d, s.rate);
	le32(d, 0);               // start
	le32(d, s.length);
	le32(d, 0);
	le32(d, 10000);
	le32(d, 0);
	le32(d, 0);
	le32(d, 0);
	return ck("strh", d);
}

bytes strf(const test_stream &s)
{
	bytes d;
	if (s.video)
	{
		le32(d, 40);
		le32(d, s.width);
		le32(d, s.height);
		le16(d, 1);
		le16(d, 16);
		le32(d, s.format);
		le32(d, s.width * s.height * 2);
		le32(d, 0);
		le32(d, 0);
		le32(d, 0);
		le32(d, 0);
		append(d, s.strf_extra);
	}
	else
	{
		le16(d, 1);
		le16(d, s.channels);
		le32(d, s.samplerate);
		le32(d, s.samplerate * s.channels * s.bits / 8);
		le16(d, s.channels * s.bits / 8);
		le16(d, s.bits);
	}
	return ck("strf", d);
}

bytes build_avi(const std::vector<test_stream> &streams, const std::vector<test_chunk> &chunks, const build_options &options = {})
{
	// the movie list and the positions of its chunks
	bytes movi;
	std::vector<uint32_t> relative;   // from the "movi" type field
	for (const test_chunk &chunk : chunks)
	{
		relative.push_back(uint32_t(4 + movi.size()));
		append(movi, ck(chunk.id.c_str(), chunk.data));
	}

	auto assemble = [&](const std::vector<uint64_t> &ixoffsets) {
		bytes avih;
		le32(avih, 16666);
		for (int i = 0; i < 5; i++)
			le32(avih, 0);
		le32(avih, options.avih_streams >= 0 ? uint32_t(options.avih_streams) : uint32_t(streams.size()));
		for (int i = 0; i < 7; i++)
			le32(avih, 0);
		std::vector<bytes> hdrl = { ck("avih", avih) };
		for (size_t index = 0; index < streams.size(); index++)
		{
			std::vector<bytes> strl = { strh(streams[index]), strf(streams[index]) };
			if (options.opendml)
			{
				bytes indx;
				le16(indx, 4);
				indx.push_back(0);
				indx.push_back(0);
				le32(indx, 1);
				le32(indx, 0);
				for (int i = 0; i < 3; i++)
					le32(indx, 0);
				le64(indx, ixoffsets[index]);
				le32(indx, 0);
				le32(indx, 0);
				strl.push_back(ck("indx", indx));
			}
			hdrl.push_back(list("strl", strl));
		}
		std::vector<bytes> riff = { list("hdrl", hdrl), list("movi", { movi }) };
		if (options.idx1)
		{
			bytes idx1;
			for (size_t i = 0; i < chunks.size(); i++)
			{
				idx1.insert(idx1.end(), chunks[i].id.begin(), chunks[i].id.end());
				le32(idx1, 0x10);
				le32(idx1, relative[i]);
				le32(idx1, uint32_t(chunks[i].data.size()));
			}
			riff.push_back(ck("idx1", idx1));
		}
		return list("AVI ", riff, "RIFF");
	};

	std::vector<uint64_t> ixoffsets(streams.size(), 0);
	bytes file = assemble(ixoffsets);
	if (!options.opendml)
		return file;

	// find where the movie chunks ended up, then append one standard index per stream
	std::vector<found_chunk> found = walk(file);
	const found_chunk *movilist = nullptr;
	for (const found_chunk &chunk : found)
		if (chunk.listtype == "movi")
			movilist = &chunk;
	uint64_t movibase = movilist->offset + 8;
	bytes tail;
	for (size_t index = 0; index < streams.size(); index++)
	{
		ixoffsets[index] = file.size() + tail.size();
		bytes ix;
		uint32_t entries = 0;
		bytes body;
		for (size_t i = 0; i < chunks.size(); i++)
			if (chunks[i].stream == int(index))
			{
				le32(body, uint32_t(movibase + relative[i] + 8));
				le32(body, uint32_t(chunks[i].data.size()));
				entries++;
			}
		le16(ix, 2);
		ix.push_back(0);
		ix.push_back(1);
		le32(ix, entries);
		le32(ix, 0);
		le64(ix, 0);
		le32(ix, 0);
		append(ix, body);
		char type[5];
		snprintf(type, sizeof(type), "ix%02d", int(index));
		append(tail, ck(type, ix));
	}
	file = assemble(ixoffsets);
	append(file, tail);
	return file;
}

test_stream video_stream(uint32_t format, uint32_t width, uint32_t height, uint32_t frames)
{
	test_stream s{};
	s.video = true;
	s.format = format;
	s.width = width;
	s.height = height;
	s.rate = 30;
	s.scale = 1;
	s.length = frames;
	return s;
}

test_stream audio_stream(uint16_t channels, uint16_t bits, uint32_t samplerate, uint32_t length)
{
	test_stream s{};
	s.video = false;
	s.channels = channels;
	s.bits = bits;
	s.samplerate = samplerate;
	s.rate = samplerate;
	s.scale = 1;
	s.length = length;
	return s;
}

/***************************************************************************
    HUFFYUV ENCODING
***************************************************************************/

struct huff_code
{
	uint8_t length[256];
	uint32_t code[256];      // right-aligned
};

// Codes as the format assigns them: longest first, symbol order within a length.
huff_code make_code(const uint8_t *lengths)
{
	huff_code code;
	memcpy(code.length, lengths, 256);
	uint64_t running = 0;
	for (int bits = 31; bits >= 1; bits--)
		for (int symbol = 0; symbol < 256; symbol++)
			if (lengths[symbol] == bits)
			{
				code.code[symbol] = uint32_t(running >> (32 - bits));
				running += uint64_t(1) << (32 - bits);
			}
	return code;
}

bytes rle_lengths(const uint8_t *lengths)
{
	bytes out;
	for (int symbol = 0; symbol < 256;)
	{
		int run = 1;
		while (symbol + run < 256 && lengths[symbol + run] == lengths[symbol] && run < 255)
			run++;
		if (run <= 7)
		{
			out.push_back(uint8_t((run << 5) | lengths[symbol]));
		}
		else
		{
			out.push_back(lengths[symbol]);
			out.push_back(uint8_t(run));
		}
		symbol += run;
	}
	return out;
}

struct bit_writer
{
	bytes out;
	uint32_t word = 0;
	int used = 0;

	void put(uint32_t code, int bits)
	{
		for (int bit = bits - 1; bit >= 0; bit--)
		{
			word |= ((code >> bit) & 1) << (31 - used);
			if (++used == 32)
				flush();
		}
	}
	void flush()
	{
		le32(out, word);
		word = 0;
		used = 0;
	}
};

// The three code-length tables used by the HuffYUV fixtures: a luma code with lengths
// 1-16, 23 and 24 (codes longer than 16 bits), a flat chroma code, and an incomplete one.
void fixture_lengths(uint8_t lengths[3][256])
{
	for (int s = 0; s < 256; s++)
	{
		lengths[0][s] = uint8_t(s < 16 ? s + 1 : s < 32 ? 23 : 24);
		lengths[1][s] = 8;
		lengths[2][s] = uint8_t(s < 64 ? 7 : 9);
	}
}

bytes huffyuv_strf_extra(const uint8_t lengths[3][256], uint8_t predictor = 0, uint8_t bpp = 16)
{
	bytes extra = { predictor, bpp, 0, 0 };   // bytes 40-43
	for (int t = 0; t < 3; t++)
		append(extra, rle_lengths(lengths[t]));
	return extra;
}

// Encodes YUY16 pixels with left prediction: two raw pixels, then coded differences.
bytes huffyuv_encode(const std::vector<uint16_t> &pixels, uint32_t width, const uint8_t lengths[3][256])
{
	huff_code codes[3] = { make_code(lengths[0]), make_code(lengths[1]), make_code(lengths[2]) };
	bytes out;
	for (int i = 0; i < 2 && i < int(pixels.size()); i++)
	{
		out.push_back(uint8_t(pixels[i] >> 8));
		out.push_back(uint8_t(pixels[i]));
	}
	while (out.size() < 4)
		out.push_back(0);
	uint8_t lumasum = 0, chromasum[2] = { 0, 0 };
	bit_writer bits;
	for (size_t i = 0; i < pixels.size(); i++)
	{
		int parity = int(i % width) & 1;
		uint8_t luma = uint8_t(pixels[i] >> 8), chroma = uint8_t(pixels[i]);
		if (i >= 2)
		{
			uint8_t dl = uint8_t(luma - lumasum), dc = uint8_t(chroma - chromasum[parity]);
			bits.put(codes[0].code[dl], codes[0].length[dl]);
			bits.put(codes[1 + parity].code[dc], codes[1 + parity].length[dc]);
		}
		lumasum = luma;
		chromasum[parity] = chroma;
	}
	if (bits.used > 0)
		bits.flush();
	append(out, bits.out);
	return out;
}

/***************************************************************************
    FIXTURE
***************************************************************************/

class AviTest : public ::testing::Test
{
protected:
	temp_dir dir{ "avitest" };

	std::string path(const char *name = "movie.avi") { return dir.file(name); }

	bytes contents(const char *name = "movie.avi")
	{
		bytes data;
		EXPECT_TRUE(read_file(path(name), data));
		return data;
	}

	avi_file *open_bytes(const bytes &data, avi_error expected = AVIERR_NONE)
	{
		EXPECT_TRUE(write_file(path("in.avi"), data));
		avi_file *file = nullptr;
		EXPECT_EQ(avi_open(path("in.avi").c_str(), &file), expected);
		return file;
	}

	static avi_movie_info movie(uint32_t format, uint32_t width, uint32_t height, uint32_t channels = 0, uint32_t samplerate = 48000)
	{
		avi_movie_info info{};
		info.video_format = format;
		info.video_timescale = 60;
		info.video_sampletime = 1;
		info.video_width = width;
		info.video_height = height;
		info.video_depth = 16;
		info.audio_format = 0;
		info.audio_timescale = samplerate;
		info.audio_sampletime = 1;
		info.audio_channels = channels;
		info.audio_samplebits = 16;
		info.audio_samplerate = samplerate;
		return info;
	}
};

uint16_t test_pixel(uint32_t frame, uint32_t x, uint32_t y)
{
	return uint16_t((((x * 7 + y * 3 + frame) & 0xff) << 8) | ((x * 13 + y + frame * 5) & 0xff));
}

void fill_frame(bitmap *bm, uint32_t frame)
{
	for (int y = 0; y < bm->height; y++)
		for (int x = 0; x < bm->width; x++)
			*BITMAP_ADDR16(bm, y, x) = test_pixel(frame, uint32_t(x), uint32_t(y));
}

/***************************************************************************
    ERRORS AND CREATION
***************************************************************************/

TEST(AviErrorTest, Strings)
{
	const struct { int code; const char *text; } cases[] = {
		{ 0, "success" }, { 1, "hit end of file" }, { 2, "invalid data" }, { 3, "out of memory" },
		{ 4, "read error" }, { 5, "write error" }, { 6, "stack overflow" }, { 7, "unsupported feature" },
		{ 8, "unable to open file" }, { 9, "found incompatible audio streams" }, { 10, "found invalid sample rate" },
		{ 11, "invalid stream" }, { 12, "invalid frame index" }, { 13, "invalid bitmap" },
		{ 14, "unsupported video format" }, { 15, "unsupported audio format" }, { 16, "sound buffer overflow" },
		{ 17, "undocumented error" }, { -1, "undocumented error" },
	};
	for (const auto &c : cases)
		EXPECT_STREQ(avi_error_string(avi_error(c.code)), c.text);
}

TEST_F(AviTest, CreateRefusesWhatItCannotWrite)
{
	struct create_case { const char *name; void (*change)(avi_movie_info &); avi_error error; };
	const create_case cases[] = {
		{ "HFYU", [](avi_movie_info &i) { i.video_format = FORMAT_HFYU; }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "other codec", [](avi_movie_info &i) { i.video_format = AVI_FOURCC('M', 'J', 'P', 'G'); }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "depth 12", [](avi_movie_info &i) { i.video_depth = 12; }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "depth 0", [](avi_movie_info &i) { i.video_depth = 0; }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "width 0", [](avi_movie_info &i) { i.video_width = 0; }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "timescale 0", [](avi_movie_info &i) { i.video_timescale = 0; }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "sample time 0", [](avi_movie_info &i) { i.video_sampletime = 0; }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "frame too big", [](avi_movie_info &i) { i.video_width = 65536; i.video_height = 65536; }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "8-bit sound", [](avi_movie_info &i) { i.audio_channels = 1; i.audio_samplebits = 8; }, AVIERR_UNSUPPORTED_AUDIO_FORMAT },
		{ "no channels, 0 bits", [](avi_movie_info &i) { i.audio_channels = 0; i.audio_samplebits = 0; }, AVIERR_UNSUPPORTED_AUDIO_FORMAT },
		{ "3 channels", [](avi_movie_info &i) { i.audio_channels = 3; }, AVIERR_UNSUPPORTED_AUDIO_FORMAT },
		{ "compressed sound", [](avi_movie_info &i) { i.audio_format = 2; }, AVIERR_UNSUPPORTED_AUDIO_FORMAT },
	};
	for (const create_case &c : cases)
	{
		avi_movie_info info = movie(FORMAT_YUY2, 64, 48, 2);
		c.change(info);
		avi_file *file = reinterpret_cast<avi_file *>(1);
		EXPECT_EQ(avi_create(path().c_str(), &info, &file), c.error) << c.name;
		EXPECT_EQ(file, nullptr);
		EXPECT_FALSE(std::filesystem::exists(path())) << c.name;
	}

	// a path below a plain file cannot be created
	avi_movie_info info = movie(FORMAT_YUY2, 64, 48);
	avi_file *file;
	ASSERT_TRUE(write_file(path("plain"), "x", 1));
	EXPECT_EQ(avi_create((path("plain") + "/movie.avi").c_str(), &info, &file), AVIERR_CANT_OPEN_FILE);
	EXPECT_EQ(avi_open(path("missing.avi").c_str(), &file), AVIERR_CANT_OPEN_FILE);
}

TEST_F(AviTest, VideoOnlyFileLayout)
{
	avi_movie_info info = movie(FORMAT_YUY2, 320, 240);
	avi_file *file;
	ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
	bitmap *bm = bitmap_alloc(320, 240, BITMAP_FORMAT_YUY16);
	for (uint32_t frame = 0; frame < 30; frame++)
	{
		fill_frame(bm, frame);
		ASSERT_EQ(avi_append_video_frame(file, bm), AVIERR_NONE);
	}
	EXPECT_EQ(avi_get_movie_info(file)->video_numsamples, 30u);
	ASSERT_EQ(avi_close(file), AVIERR_NONE);
	bitmap_free(bm);

	bytes data = contents();
	std::vector<found_chunk> chunks = walk(data);
	ASSERT_FALSE(chunks.empty());
	EXPECT_EQ(chunks[0].type, "RIFF");
	EXPECT_EQ(chunks[0].listtype, "AVI ");
	EXPECT_EQ(uint64_t(chunks[0].size) + 8, data.size());

	const found_chunk *avih = find(chunks, "avih");
	ASSERT_NE(avih, nullptr);
	EXPECT_EQ(avih->size, 56u);
	const uint8_t *a = &data[avih->offset + 8];
	EXPECT_EQ(get32(a + 0), 16666u);        // microseconds per frame
	EXPECT_EQ(get32(a + 12), 0x110u);       // has index, interleaved
	EXPECT_EQ(get32(a + 16), 30u);          // total frames
	EXPECT_EQ(get32(a + 24), 1u);           // streams
	EXPECT_EQ(get32(a + 32), 320u);
	EXPECT_EQ(get32(a + 36), 240u);

	const found_chunk *strh = find(chunks, "strh");
	ASSERT_NE(strh, nullptr);
	const uint8_t *h = &data[strh->offset + 8];
	EXPECT_EQ(memcmp(h, "vidsDIB ", 8), 0);
	EXPECT_EQ(get32(h + 20), 1u);           // scale
	EXPECT_EQ(get32(h + 24), 60u);          // rate
	EXPECT_EQ(get32(h + 32), 30u);          // length
	EXPECT_EQ(get32(h + 36), 320u * 240 * 4);
	EXPECT_EQ(get16(h + 52), 320);
	EXPECT_EQ(get16(h + 54), 240);

	const found_chunk *strf = find(chunks, "strf");
	ASSERT_NE(strf, nullptr);
	EXPECT_EQ(strf->size, 40u);
	EXPECT_EQ(get32(&data[strf->offset + 8 + 16]), FORMAT_YUY2);

	// the index placeholder stays junk in a file with one RIFF
	const found_chunk *junk = find(chunks, "JUNK");
	ASSERT_NE(junk, nullptr);
	EXPECT_EQ(junk->size, 1048u);
	EXPECT_EQ(junk->depth, 3);
	EXPECT_EQ(find(chunks, "indx"), nullptr);

	const found_chunk *idx1 = find(chunks, "idx1");
	ASSERT_NE(idx1, nullptr);
	EXPECT_EQ(idx1->size, 30u * 16);
	const found_chunk *movi = nullptr;
	for (const found_chunk &c : chunks)
		if (c.listtype == "movi")
			movi = &c;
	ASSERT_NE(movi, nullptr);
	for (uint32_t entry = 0; entry < 30; entry++)
	{
		const uint8_t *e = &data[idx1->offset + 8 + entry * 16];
		EXPECT_EQ(memcmp(e, "00dc", 4), 0);
		EXPECT_EQ(get32(e + 4), 0x10u);
		const found_chunk *frame = find(chunks, "00dc", entry);
		ASSERT_NE(frame, nullptr);
		EXPECT_EQ(movi->offset + 8 + get32(e + 8), frame->offset);
		EXPECT_EQ(get32(e + 12), 320u * 240 * 2);
	}
}

TEST_F(AviTest, LumaSitsWhereEachLayoutSaysAndReadsBack)
{
	// bytes of the first two pixels (Y0/C0 and Y1/C1) in each layout
	const struct { uint32_t format; int order[4]; } cases[] = {
		{ FORMAT_YUY2, { 0, 1, 2, 3 } },   // Y0 Cb Y1 Cr
		{ FORMAT_UYVY, { 1, 0, 3, 2 } },   // Cb Y0 Cr Y1
		{ FORMAT_VYUY, { 3, 0, 1, 2 } },   // Cr Y0 Cb Y1
	};
	for (const auto &c : cases)
	{
		const uint32_t width = 7, height = 5;   // odd width: a lone pixel ends each VYUY row
		avi_movie_info info = movie(c.format, width, height);
		avi_file *file;
		ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
		bitmap *bm = bitmap_alloc_slop(width + 3, height + 1, 2, 2, BITMAP_FORMAT_YUY16);
		for (uint32_t frame = 0; frame < 3; frame++)
		{
			fill_frame(bm, frame);
			ASSERT_EQ(avi_append_video_frame(file, bm), AVIERR_NONE);
		}
		ASSERT_EQ(avi_close(file), AVIERR_NONE);

		bytes data = contents();
		std::vector<found_chunk> chunks = walk(data);
		const found_chunk *first = find(chunks, "00dc");
		ASSERT_NE(first, nullptr);
		ASSERT_EQ(first->size, width * height * 2);
		const uint8_t *p = &data[first->offset + 8];
		uint16_t px0 = test_pixel(0, 0, 0), px1 = test_pixel(0, 1, 0);
		const uint8_t expected[4] = { uint8_t(px0 >> 8), uint8_t(px0), uint8_t(px1 >> 8), uint8_t(px1) };
		for (int i = 0; i < 4; i++)
			EXPECT_EQ(p[i], expected[c.order[i]]) << std::hex << c.format << " byte " << i;

		ASSERT_EQ(avi_open(path().c_str(), &file), AVIERR_NONE);
		const avi_movie_info *back = avi_get_movie_info(file);
		EXPECT_EQ(back->video_format, c.format);
		EXPECT_EQ(back->video_width, width);
		EXPECT_EQ(back->video_height, height);
		EXPECT_EQ(back->video_numsamples, 3u);
		EXPECT_EQ(back->video_timescale, 60u);
		EXPECT_EQ(back->video_sampletime, 1u);
		EXPECT_EQ(back->audio_channels, 0u);
		bitmap *out = bitmap_alloc(width, height, BITMAP_FORMAT_YUY16);
		for (uint32_t frame = 0; frame < 3; frame++)
		{
			ASSERT_EQ(avi_read_video_frame(file, frame, out), AVIERR_NONE);
			for (uint32_t y = 0; y < height; y++)
				for (uint32_t x = 0; x < width; x++)
					ASSERT_EQ(*BITMAP_ADDR16(out, int(y), int(x)), test_pixel(frame, x, y)) << std::hex << c.format << " " << x << "," << y;
		}
		EXPECT_EQ(avi_close(file), AVIERR_NONE);
		bitmap_free(out);
		bitmap_free(bm);
	}
}

TEST_F(AviTest, ManyChunksAreListedWrittenAndReadBack)
{
	// far more chunks than the first allocation of a stream's chunk list: it grows many
	// times while writing and again while reading the index back
	const uint32_t frames = 200000;
	auto frame_pixel = [](uint32_t frame, int x) { return uint16_t(x == 0 ? frame & 0xffff : (frame >> 16) ^ (x << 8)); };
	avi_movie_info info = movie(FORMAT_YUY2, 2, 2);
	avi_file *file;
	ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
	bitmap *bm = bitmap_alloc(2, 2, BITMAP_FORMAT_YUY16);
	for (uint32_t frame = 0; frame < frames; frame++)
	{
		for (int x = 0; x < 2; x++)
			*BITMAP_ADDR16(bm, 0, x) = *BITMAP_ADDR16(bm, 1, x) = frame_pixel(frame, x);
		ASSERT_EQ(avi_append_video_frame(file, bm), AVIERR_NONE);
	}
	ASSERT_EQ(avi_close(file), AVIERR_NONE);

	ASSERT_EQ(avi_open(path().c_str(), &file), AVIERR_NONE);
	EXPECT_EQ(avi_get_movie_info(file)->video_numsamples, frames);
	for (uint32_t frame : { 0u, 999u, 1000u, 1001u, 65535u, 65536u, 131071u, frames - 1 })
	{
		ASSERT_EQ(avi_read_video_frame(file, frame, bm), AVIERR_NONE) << frame;
		for (int x = 0; x < 2; x++)
			EXPECT_EQ(*BITMAP_ADDR16(bm, 1, x), frame_pixel(frame, x)) << frame;
	}
	EXPECT_EQ(avi_read_video_frame(file, frames, bm), AVIERR_INVALID_FRAME);
	EXPECT_EQ(avi_close(file), AVIERR_NONE);
	bitmap_free(bm);
}

TEST_F(AviTest, FramesAndBitmapsAreChecked)
{
	avi_movie_info info = movie(FORMAT_UYVY, 320, 240);
	avi_file *file;
	ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
	bitmap *rgb = bitmap_alloc(320, 240, BITMAP_FORMAT_RGB32);
	bitmap *narrow = bitmap_alloc(256, 240, BITMAP_FORMAT_YUY16);
	bitmap *shallow = bitmap_alloc(320, 200, BITMAP_FORMAT_YUY16);
	bitmap *good = bitmap_alloc(320, 240, BITMAP_FORMAT_YUY16);
	EXPECT_EQ(avi_append_video_frame(file, rgb), AVIERR_INVALID_BITMAP);
	EXPECT_EQ(avi_append_video_frame(file, narrow), AVIERR_INVALID_BITMAP);
	EXPECT_EQ(avi_append_video_frame(file, shallow), AVIERR_INVALID_BITMAP);
	EXPECT_EQ(avi_append_video_frame(file, good), AVIERR_NONE);
	EXPECT_EQ(avi_append_video_frame(file, good), AVIERR_NONE);
	ASSERT_EQ(avi_close(file), AVIERR_NONE);

	ASSERT_EQ(avi_open(path().c_str(), &file), AVIERR_NONE);
	EXPECT_EQ(avi_read_video_frame(file, 2, good), AVIERR_INVALID_FRAME);
	EXPECT_EQ(avi_read_video_frame(file, 0, narrow), AVIERR_INVALID_BITMAP);
	EXPECT_EQ(avi_read_video_frame(file, 0, shallow), AVIERR_INVALID_BITMAP);
	EXPECT_EQ(avi_read_video_frame(file, 0, rgb), AVIERR_INVALID_BITMAP);
	EXPECT_EQ(avi_read_video_frame(file, 1, good), AVIERR_NONE);
	int16_t sample;
	EXPECT_EQ(avi_read_sound_samples(file, 0, 0, 1, &sample), AVIERR_INVALID_STREAM);
	EXPECT_EQ(avi_close(file), AVIERR_NONE);
	for (bitmap *bm : { rgb, narrow, shallow, good })
		bitmap_free(bm);
}

/***************************************************************************
    SOUND
***************************************************************************/

TEST_F(AviTest, FrameToSampleRoundsUp)
{
	const struct { uint32_t timescale, sampletime, samplerate, frame, sample; } cases[] = {
		{ 60, 1, 48000, 46, 36800 }, { 60, 1, 48000, 0, 0 }, { 30000, 1001, 48000, 1, 1602 },
		{ 30000, 1001, 48000, 30, 48048 }, { 60, 1, 44100, 1, 735 }, { 60, 1, 44100, 7, 5145 }, { 24, 1, 22050, 1, 919 },
	};
	for (const auto &c : cases)
	{
		avi_movie_info info = movie(FORMAT_YUY2, 16, 16, 1, c.samplerate);
		info.video_timescale = c.timescale;
		info.video_sampletime = c.sampletime;
		avi_file *file;
		ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
		EXPECT_EQ(avi_frame_to_sample(file, c.frame), c.sample) << c.timescale << "/" << c.sampletime << " frame " << c.frame;
		avi_close(file);
	}
}

TEST_F(AviTest, StereoSoundRunsAheadAndReadsBack)
{
	const uint32_t frames = 20;
	avi_movie_info info = movie(FORMAT_YUY2, 32, 16, 2, 48000);
	avi_file *file;
	ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
	bitmap *bm = bitmap_alloc(32, 16, BITMAP_FORMAT_YUY16);

	// a frame reserves its audio chunk; the samples for it follow
	std::vector<int16_t> left, right;
	auto append_samples = [&](uint32_t count) {
		std::vector<int16_t> l(count), r(count);
		for (uint32_t i = 0; i < count; i++)
		{
			l[i] = int16_t(left.size() + i);
			r[i] = int16_t(-int(left.size() + i) * 3);
		}
		ASSERT_EQ(avi_append_sound_samples(file, 0, l.data(), count), AVIERR_NONE);
		ASSERT_EQ(avi_append_sound_samples(file, 1, r.data(), count), AVIERR_NONE);
		left.insert(left.end(), l.begin(), l.end());
		right.insert(right.end(), r.begin(), r.end());
	};
	for (uint32_t frame = 0; frame < frames; frame++)
	{
		fill_frame(bm, frame);
		ASSERT_EQ(avi_append_video_frame(file, bm), AVIERR_NONE);
		append_samples(frame == 0 ? 36800 : 800);
	}
	EXPECT_EQ(avi_get_movie_info(file)->audio_numsamples, 36800u + 800 * (frames - 1));
	ASSERT_EQ(avi_close(file), AVIERR_NONE);

	// chunk sizes: the lead of 46 frames first, then one frame's worth each
	bytes data = contents();
	std::vector<found_chunk> chunks = walk(data);
	const found_chunk *first = find(chunks, "01wb", 0);
	const found_chunk *second = find(chunks, "01wb", 1);
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(first->size, 36800u * 4);
	EXPECT_EQ(second->size, 800u * 4);
	EXPECT_LT(first->offset, find(chunks, "00dc", 0)->offset);
	EXPECT_EQ(find(chunks, "strh", 1) != nullptr, true);
	const uint8_t *strf = &data[find(chunks, "strf", 1)->offset + 8];
	EXPECT_EQ(get16(strf + 0), 1);
	EXPECT_EQ(get16(strf + 2), 2);
	EXPECT_EQ(get32(strf + 4), 48000u);
	EXPECT_EQ(get32(strf + 8), 48000u * 4);
	EXPECT_EQ(get16(strf + 12), 4);
	EXPECT_EQ(get16(strf + 14), 16);
	// interleaved little-endian samples
	EXPECT_EQ(get16(&data[first->offset + 8 + 4 * 5]), 5);
	EXPECT_EQ(int16_t(get16(&data[first->offset + 8 + 4 * 5 + 2])), -15);

	ASSERT_EQ(avi_open(path().c_str(), &file), AVIERR_NONE);
	const avi_movie_info *back = avi_get_movie_info(file);
	EXPECT_EQ(back->audio_channels, 2u);
	EXPECT_EQ(back->audio_samplebits, 16u);
	EXPECT_EQ(back->audio_samplerate, 48000u);
	EXPECT_EQ(back->audio_numsamples, left.size());
	EXPECT_EQ(back->video_numsamples, frames);

	// read across chunk boundaries, and a count that runs past the end is cut
	std::vector<int16_t> out(left.size() + 100, 0x7777);
	ASSERT_EQ(avi_read_sound_samples(file, 0, 0, uint32_t(left.size()), out.data()), AVIERR_NONE);
	EXPECT_TRUE(std::equal(left.begin(), left.end(), out.begin()));
	std::fill(out.begin(), out.end(), 0x7777);
	ASSERT_EQ(avi_read_sound_samples(file, 1, 36000, 100000, out.data()), AVIERR_NONE);
	EXPECT_TRUE(std::equal(right.begin() + 36000, right.end(), out.begin()));
	EXPECT_EQ(out[right.size() - 36000], 0x7777);
	EXPECT_EQ(avi_read_sound_samples(file, 1, uint32_t(left.size()), 1, out.data()), AVIERR_INVALID_FRAME);
	EXPECT_EQ(avi_read_sound_samples(file, 2, 0, 1, out.data()), AVIERR_INVALID_STREAM);
	EXPECT_EQ(avi_read_sound_samples(file, -1, 0, 1, out.data()), AVIERR_INVALID_STREAM);
	EXPECT_EQ(avi_close(file), AVIERR_NONE);
	bitmap_free(bm);
}

TEST_F(AviTest, FinalFlushPadsWithSilenceAndJunksTheRest)
{
	avi_movie_info info = movie(FORMAT_YUY2, 16, 8, 1, 48000);
	avi_file *file;
	ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
	bitmap *bm = bitmap_alloc(16, 8, BITMAP_FORMAT_YUY16);
	std::vector<int16_t> samples(1000, 1234);
	for (int frame = 0; frame < 5; frame++)
		ASSERT_EQ(avi_append_video_frame(file, bm), AVIERR_NONE);
	ASSERT_EQ(avi_append_sound_samples(file, 0, samples.data(), 1000), AVIERR_NONE);
	ASSERT_EQ(avi_close(file), AVIERR_NONE);

	bytes data = contents();
	std::vector<found_chunk> chunks = walk(data);
	// the first chunk took all 1,000 samples and silence; the other four are junk now
	const found_chunk *audio = find(chunks, "01wb");
	ASSERT_NE(audio, nullptr);
	EXPECT_EQ(find(chunks, "01wb", 1), nullptr);
	EXPECT_EQ(audio->size, 36800u * 2);
	EXPECT_EQ(int16_t(get16(&data[audio->offset + 8 + 999 * 2])), 1234);
	EXPECT_EQ(get16(&data[audio->offset + 8 + 1000 * 2]), 0);
	int junk_in_movi = 0;
	for (const found_chunk &c : chunks)
		if (c.type == "JUNK" && c.depth == 2 && c.size == 800u * 2)
			junk_in_movi++;
	EXPECT_EQ(junk_in_movi, 4);
	EXPECT_EQ(find(chunks, "idx1")->size, (5u + 1) * 16);

	ASSERT_EQ(avi_open(path().c_str(), &file), AVIERR_NONE);
	EXPECT_EQ(avi_get_movie_info(file)->audio_numsamples, 1000u);
	int16_t out[2];
	ASSERT_EQ(avi_read_sound_samples(file, 0, 998, 5, out), AVIERR_NONE);
	EXPECT_EQ(out[0], 1234);
	EXPECT_EQ(out[1], 1234);
	avi_close(file);
	bitmap_free(bm);
}

TEST_F(AviTest, SoundBufferOverflow)
{
	avi_movie_info info = movie(FORMAT_YUY2, 16, 8, 2, 22050);
	avi_file *file;
	ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
	std::vector<int16_t> samples(44100, 1);
	ASSERT_EQ(avi_append_sound_samples(file, 0, samples.data(), 44100), AVIERR_NONE);
	EXPECT_EQ(avi_append_sound_samples(file, 0, samples.data(), 1), AVIERR_EXCEEDED_SOUND_BUFFER);
	EXPECT_EQ(avi_append_sound_samples(file, 1, samples.data(), 44100), AVIERR_NONE);
	EXPECT_EQ(avi_append_sound_samples(file, 2, samples.data(), 1), AVIERR_INVALID_STREAM);
	EXPECT_EQ(avi_close(file), AVIERR_NONE);

	// a file without sound takes none
	info = movie(FORMAT_YUY2, 16, 8);
	ASSERT_EQ(avi_create(path().c_str(), &info, &file), AVIERR_NONE);
	EXPECT_EQ(avi_append_sound_samples(file, 0, samples.data(), 1), AVIERR_INVALID_STREAM);
	EXPECT_EQ(avi_close(file), AVIERR_NONE);
}

TEST_F(AviTest, EightBitSoundAndSeveralStreams)
{
	// two mono 8-bit streams in chunks of 3 and 4 samples
	std::vector<test_stream> streams = { video_stream(FORMAT_YUY2, 2, 1, 1), audio_stream(1, 8, 11025, 7), audio_stream(1, 8, 11025, 7) };
	std::vector<test_chunk> chunks = {
		{ 0, "00dc", { 1, 2, 3, 4 } },
		{ 1, "01wb", { 0x80, 0xff, 0x00 } },
		{ 2, "02wb", { 0x81, 0x7f, 0x80 } },
		{ 1, "01wb", { 0x01, 0x40, 0xc0, 0x80 } },
		{ 2, "02wb", { 0x10, 0x20, 0x30, 0x40 } },
	};
	avi_file *file = open_bytes(build_avi(streams, chunks));
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(avi_get_movie_info(file)->audio_channels, 2u);
	EXPECT_EQ(avi_get_movie_info(file)->audio_samplebits, 8u);
	int16_t out[8];
	ASSERT_EQ(avi_read_sound_samples(file, 0, 0, 7, out), AVIERR_NONE);
	const int16_t left[] = { 0, 32512, -32768, (1 - 128) * 256, (0x40 - 128) * 256, (0xc0 - 128) * 256, 0 };
	for (int i = 0; i < 7; i++)
		EXPECT_EQ(out[i], left[i]) << i;
	ASSERT_EQ(avi_read_sound_samples(file, 1, 2, 3, out), AVIERR_NONE);
	EXPECT_EQ(out[0], 0);
	EXPECT_EQ(out[1], (0x10 - 128) * 256);
	EXPECT_EQ(out[2], (0x20 - 128) * 256);
	avi_close(file);

	// a second audio stream that differs from the first
	streams[2].samplerate = 22050;
	open_bytes(build_avi(streams, chunks), AVIERR_INCOMPATIBLE_AUDIO_STREAMS);
	// an audio stream of 24-bit samples is not read
	streams[2].samplerate = 11025;
	streams[1].bits = 24;
	streams[2].bits = 24;
	file = open_bytes(build_avi(streams, chunks));
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(avi_read_sound_samples(file, 0, 0, 1, out), AVIERR_UNSUPPORTED_AUDIO_FORMAT);
	avi_close(file);
}

TEST_F(AviTest, StereoEightBitChannelsInterleave)
{
	std::vector<test_stream> streams = { video_stream(FORMAT_YUY2, 2, 1, 1), audio_stream(2, 8, 8000, 3) };
	std::vector<test_chunk> chunks = { { 0, "00dc", { 1, 2, 3, 4 } }, { 1, "01wb", { 0x80, 0x00, 0xff, 0x90, 0x70, 0x80 } } };
	avi_file *file = open_bytes(build_avi(streams, chunks));
	ASSERT_NE(file, nullptr);
	int16_t out[3];
	ASSERT_EQ(avi_read_sound_samples(file, 1, 0, 3, out), AVIERR_NONE);
	EXPECT_EQ(out[0], -32768);
	EXPECT_EQ(out[1], 0x10 * 256);
	EXPECT_EQ(out[2], 0);
	avi_close(file);
}

/***************************************************************************
    HUFFYUV
***************************************************************************/

TEST_F(AviTest, HuffyuvFramesDecode)
{
	uint8_t lengths[3][256];
	fixture_lengths(lengths);
	const uint32_t width = 17, height = 6;
	std::mt19937 rng(5);
	std::vector<test_chunk> chunks;
	std::vector<std::vector<uint16_t>> frames;
	for (int frame = 0; frame < 3; frame++)
	{
		std::vector<uint16_t> pixels(width * height);
		for (auto &p : pixels)
			p = uint16_t(rng());
		if (frame == 1)
			for (auto &p : pixels)
				p = 0x8080;   // all differences zero: the shortest codes
		frames.push_back(pixels);
		chunks.push_back({ 0, "00dc", huffyuv_encode(pixels, width, lengths) });
	}
	test_stream video = video_stream(FORMAT_HFYU, width, height, 3);
	video.strf_extra = huffyuv_strf_extra(lengths);
	avi_file *file = open_bytes(build_avi({ video }, chunks));
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(avi_get_movie_info(file)->video_format, FORMAT_HFYU);

	bitmap *bm = bitmap_alloc(width, height, BITMAP_FORMAT_YUY16);
	for (int frame = 0; frame < 3; frame++)
	{
		ASSERT_EQ(avi_read_video_frame(file, uint32_t(frame), bm), AVIERR_NONE);
		for (uint32_t i = 0; i < width * height; i++)
			ASSERT_EQ(*BITMAP_ADDR16(bm, int(i / width), int(i % width)), frames[frame][i]) << "frame " << frame << " pixel " << i;
	}

	// a frame with its bit stream cut short decodes zero bits; no read past the data
	avi_close(file);
	chunks[0].data.resize(12);
	file = open_bytes(build_avi({ video }, chunks));
	ASSERT_NE(file, nullptr);
	avi_error err = avi_read_video_frame(file, 0, bm);
	EXPECT_TRUE(err == AVIERR_NONE || err == AVIERR_INVALID_DATA);
	avi_close(file);
	bitmap_free(bm);
}

TEST_F(AviTest, HuffyuvHeadersAreChecked)
{
	uint8_t lengths[3][256];
	fixture_lengths(lengths);
	uint8_t oversubscribed[3][256];
	memcpy(oversubscribed, lengths, sizeof(lengths));
	for (int s = 0; s < 256; s++)
		oversubscribed[1][s] = 7;   // 256 codes of 7 bits: twice what 7 bits hold
	uint8_t misaligned[3][256];
	memcpy(misaligned, lengths, sizeof(lengths));
	for (int s = 0; s < 256; s++)
		misaligned[2][s] = uint8_t(s == 0 ? 9 : s < 128 ? 8 : 0);   // one 9-bit code before 8-bit codes

	bytes truncated = huffyuv_strf_extra(lengths);
	truncated.resize(truncated.size() - 2);
	bytes overlong_run = { 0, 16, 0, 0, 0x08, 0xff, 0x48 };   // 255 symbols, then 2 more
	overlong_run.resize(20, 0);

	const struct { const char *name; bytes extra; avi_error error; } cases[] = {
		{ "predictor median", huffyuv_strf_extra(lengths, 2), AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "24 bits", huffyuv_strf_extra(lengths, 0, 24), AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "decorrelate flag is fine", huffyuv_strf_extra(lengths, 0x40), AVIERR_NONE },
		{ "short format", { 0, 16, 0 }, AVIERR_UNSUPPORTED_VIDEO_FORMAT },
		{ "tables cut short", truncated, AVIERR_INVALID_DATA },
		{ "run past 256", overlong_run, AVIERR_INVALID_DATA },
		{ "too many codes", huffyuv_strf_extra(oversubscribed), AVIERR_INVALID_DATA },
		{ "misaligned lengths", huffyuv_strf_extra(misaligned), AVIERR_INVALID_DATA },
	};
	for (const auto &c : cases)
	{
		test_stream video = video_stream(FORMAT_HFYU, 4, 2, 1);
		video.strf_extra = c.extra;
		avi_file *file = open_bytes(build_avi({ video }, { { 0, "00dc", bytes(8, 0) } }), c.error);
		if (file != nullptr)
			avi_close(file);
		EXPECT_EQ(file != nullptr, c.error == AVIERR_NONE) << c.name;
	}
}

/***************************************************************************
    READING FOREIGN AND BROKEN FILES
***************************************************************************/

TEST_F(AviTest, OpenDmlIndexIsReadOnce)
{
	std::vector<test_stream> streams = { video_stream(FORMAT_YUY2, 2, 2, 3) };
	std::vector<test_chunk> chunks;
	for (uint8_t frame = 0; frame < 3; frame++)
		chunks.push_back({ 0, "00dc", { uint8_t(frame), 1, 2, 3, 4, 5, 6, 7 } });

	for (bool idx1 : { false, true })
	{
		build_options options;
		options.opendml = true;
		options.idx1 = idx1;
		avi_file *file = open_bytes(build_avi(streams, chunks, options));
		ASSERT_NE(file, nullptr);
		bitmap *bm = bitmap_alloc(2, 2, BITMAP_FORMAT_YUY16);
		for (uint32_t frame = 0; frame < 3; frame++)
		{
			ASSERT_EQ(avi_read_video_frame(file, frame, bm), AVIERR_NONE);
			EXPECT_EQ(*BITMAP_ADDR16(bm, 0, 0), (frame << 8) | 1);
		}
		// the legacy index adds no second copy of the chunks
		EXPECT_EQ(avi_read_video_frame(file, 3, bm), AVIERR_INVALID_FRAME) << idx1;
		avi_close(file);
		bitmap_free(bm);
	}
}

TEST_F(AviTest, BrokenHeadersAreErrors)
{
	std::vector<test_stream> streams = { video_stream(FORMAT_YUY2, 2, 1, 1) };
	std::vector<test_chunk> chunks = { { 0, "00dc", { 1, 2, 3, 4 } } };
	bytes good = build_avi(streams, chunks);
	avi_file *goodfile = open_bytes(good);
	ASSERT_NE(goodfile, nullptr);
	avi_close(goodfile);

	build_options many;
	many.avih_streams = 5000;
	bytes notavi = good;
	memcpy(&notavi[8], "WAVE", 4);
	bytes nomovi = good;
	std::vector<found_chunk> found = walk(good);
	for (const found_chunk &c : found)
		if (c.listtype == "movi")
			memcpy(&nomovi[c.offset + 8], "junk", 4);
	bytes shortstrh = good;
	const found_chunk *strh = find(found, "strh");
	shortstrh[strh->offset + 4] = 20;   // claims 20 bytes; the walk then lands inside it

	const struct { const char *name; bytes file; } cases[] = {
		{ "empty", {} },
		{ "not a RIFF", bytes(64, 'x') },
		{ "not an AVI", notavi },
		{ "too many streams", build_avi(streams, chunks, many) },
		{ "no movie list", nomovi },
		{ "short stream header", shortstrh },
	};
	for (const auto &c : cases)
	{
		EXPECT_TRUE(write_file(path("bad.avi"), c.file));
		avi_file *file = reinterpret_cast<avi_file *>(1);
		EXPECT_NE(avi_open(path("bad.avi").c_str(), &file), AVIERR_NONE) << c.name;
		EXPECT_EQ(file, nullptr) << c.name;
	}
}

TEST_F(AviTest, IndexSizesAreCheckedAgainstTheFile)
{
	std::vector<test_stream> streams = { video_stream(FORMAT_YUY2, 4, 4, 2), audio_stream(1, 16, 8000, 100) };
	std::vector<test_chunk> chunks = { { 0, "00dc", bytes(32, 0x11) }, { 1, "01wb", bytes(200, 0x22) }, { 0, "00dc", bytes(32, 0x33) } };
	bytes file = build_avi(streams, chunks);
	std::vector<found_chunk> found = walk(file);
	const found_chunk *idx1 = find(found, "idx1");
	ASSERT_NE(idx1, nullptr);

	const struct { const char *name; size_t entry; size_t field; uint32_t value; } cases[] = {
		{ "frame size past the end", 0, 12, 0x7ffffff0 },
		{ "frame offset past the end", 2, 8, 0x7ffffff0 },
		{ "sound size past the end", 1, 12, 0xfffffff0 },
		{ "frame chunk of another type", 0, 8, 4 + 40 + 8 },
	};
	for (const auto &c : cases)
	{
		bytes bad = file;
		uint8_t *field = &bad[idx1->offset + 8 + c.entry * 16 + c.field];
		field[0] = uint8_t(c.value);
		field[1] = uint8_t(c.value >> 8);
		field[2] = uint8_t(c.value >> 16);
		field[3] = uint8_t(c.value >> 24);
		avi_file *avi = open_bytes(bad);
		ASSERT_NE(avi, nullptr) << c.name;
		bitmap *bm = bitmap_alloc(4, 4, BITMAP_FORMAT_YUY16);
		int16_t samples[100];
		uint32_t frame = uint32_t(c.entry == 2 ? 1 : 0);
		if (c.entry == 1)
			EXPECT_NE(avi_read_sound_samples(avi, 0, 0, 100, samples), AVIERR_NONE) << c.name;
		else
			EXPECT_NE(avi_read_video_frame(avi, frame, bm), AVIERR_NONE) << c.name;
		avi_close(avi);
		bitmap_free(bm);
	}
}

TEST_F(AviTest, ShortFrameDataFillsOnlyWhatItHas)
{
	std::vector<test_stream> streams = { video_stream(FORMAT_YUY2, 4, 4, 1) };
	avi_file *file = open_bytes(build_avi(streams, { { 0, "00dc", { 0x10, 0x20, 0x30, 0x40, 0x50, 0x60 } } }));
	ASSERT_NE(file, nullptr);
	bitmap *bm = bitmap_alloc(4, 4, BITMAP_FORMAT_YUY16);
	bitmap_fill(bm, nullptr, 0xabcd);
	ASSERT_EQ(avi_read_video_frame(file, 0, bm), AVIERR_NONE);
	EXPECT_EQ(*BITMAP_ADDR16(bm, 0, 0), 0x1020);
	EXPECT_EQ(*BITMAP_ADDR16(bm, 0, 2), 0x5060);
	EXPECT_EQ(*BITMAP_ADDR16(bm, 0, 3), 0xabcd);
	EXPECT_EQ(*BITMAP_ADDR16(bm, 3, 3), 0xabcd);
	avi_close(file);
	bitmap_free(bm);
}

TEST_F(AviTest, EveryTruncationFailsCleanly)
{
	uint8_t lengths[3][256];
	fixture_lengths(lengths);
	std::vector<uint16_t> pixels(8 * 2, 0x1234);
	test_stream video = video_stream(FORMAT_HFYU, 8, 2, 1);
	video.strf_extra = huffyuv_strf_extra(lengths);
	bytes data = build_avi({ video, audio_stream(1, 16, 8000, 4) },
	                       { { 0, "00dc", huffyuv_encode(pixels, 8, lengths) }, { 1, "01wb", bytes(8, 0x7f) } });
	bitmap *bm = bitmap_alloc(8, 2, BITMAP_FORMAT_YUY16);
	for (size_t length = 0; length < data.size(); length += 3)
	{
		ASSERT_TRUE(write_file(path("cut.avi"), data.data(), length));
		avi_file *file;
		if (avi_open(path("cut.avi").c_str(), &file) == AVIERR_NONE)
		{
			int16_t samples[4];
			avi_read_video_frame(file, 0, bm);
			avi_read_sound_samples(file, 0, 0, 4, samples);
			avi_close(file);
		}
	}
	bitmap_free(bm);
}

TEST_F(AviTest, PrintChunksShowsTheTree)
{
	std::vector<test_stream> streams = { video_stream(FORMAT_YUY2, 2, 1, 1) };
	avi_file *file = open_bytes(build_avi(streams, { { 0, "00dc", { 0xde, 0xad, 0xbe, 0xef } } }));
	ASSERT_NE(file, nullptr);
	testing::internal::CaptureStdout();
	EXPECT_EQ(avi_print_chunks(file), AVIERR_NONE);
	std::string out = testing::internal::GetCapturedStdout();
	avi_close(file);
	EXPECT_EQ(out.rfind("chunk = RIFF, size=", 0), 0u) << out;
	EXPECT_NE(out.find("type = AVI \n"), std::string::npos);
	EXPECT_NE(out.find("    chunk = LIST, size="), std::string::npos);
	EXPECT_NE(out.find("        chunk = avih, size=38 ("), std::string::npos) << out;
	EXPECT_NE(out.find("DE AD BE EF \n"), std::string::npos) << out;

	// lists nested without end are not followed forever
	bytes nested = ck("JUNK", { 1, 2 });
	for (int depth = 0; depth < 100; depth++)
		nested = list("nest", { nested });
	bytes data = build_avi(streams, { { 0, "00dc", { 1, 2, 3, 4 } } });
	append(data, nested);
	file = open_bytes(data);
	ASSERT_NE(file, nullptr);
	testing::internal::CaptureStdout();
	EXPECT_EQ(avi_print_chunks(file), AVIERR_STACK_TOO_DEEP);
	out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("[chunk error 6]"), std::string::npos);
	avi_close(file);
}

} // namespace
