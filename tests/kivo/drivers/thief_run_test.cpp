// The Thief board end to end. A program assembled here draws into the hidden page
// through the plane window and a table of blits (replace and XOR, upwards and
// downwards, wrapping, from image RAM, the graphics ROMs and beyond them, an empty
// write mask, H = 0xff), checks coprocessor, context RAM and input-select reads and
// writes its verdicts as bytes of the picture, then shows that page: the final snapshot
// must equal the test's own model of the planes and the blitter, and the second AY-3-8910
// plays its tone. A second program runs
// the cassette tape: with no samples the run goes on silent; with a sample folder the
// speech track plays, pauses and resumes where it paused.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <sys/stat.h>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver thief_driver;

namespace {

struct blit
{
	uint8_t planes;       // port 0x50: write mask in bits 0-3, read plane in bits 4-5
	uint16_t address;     // image address
	uint8_t x, y, w, h, attr, data;
};

const blit blits[] = {
	{ 0x0f, 0x0000, 3, 40, 0, 0, 0x00, 0 },        // one byte at pixels 3-10
	{ 0x0f, 0x0010, 100, 120, 3, 7, 0x00, 0 },     // upwards
	{ 0x1f, 0x2100, 205, 60, 1, 4, 0x10, 0 },      // downwards, from the graphics ROMs
	{ 0x25, 0x0020, 60, 200, 2, 5, 0x00, 1 },      // XOR, read plane 2 into planes 0 and 2
	{ 0x1b, 0x0008, 150, 150, 1, 2, 0x00, 1 },     // XOR twice: restored
	{ 0x1b, 0x0008, 150, 150, 1, 2, 0x00, 1 },
	{ 0x0f, 0x0030, 10, 10, 2, 0xff, 0x00, 0 },    // H = 0xff: nothing
	{ 0x00, 0x0000, 50, 50, 0, 0, 0x00, 0 },       // no plane written
	{ 0x0f, 0x0018, 4, 1, 0, 3, 0x00, 0 },         // rows 1, 0, 255, 254
	{ 0x0f, 0x9000, 30, 230, 1, 1, 0x00, 0x5a },   // no image data there: the trigger byte is used
};
constexpr size_t image_bytes = 64;
constexpr uint32_t verdict_line = 250;
constexpr int verdicts = 6;

std::vector<uint8_t> image_data() { return orca::pattern(51, image_bytes); }
std::vector<uint8_t> palette_bytes() { return orca::pattern(52, 16); }

// ---- the test's own model of the planes and the blitter ----

struct thief_model
{
	std::vector<uint8_t> planes[4];    // the working page
	std::vector<uint8_t> image, gfx;
	uint16_t address = 0;

	thief_model(const std::vector<uint8_t> &img, const std::vector<uint8_t> &g) : gfx(g)
	{
		image.assign(0x2000, 0);
		std::copy(img.begin(), img.end(), image.begin());
		for (int p = 0; p < 4; p++)
		{
			planes[p].resize(0x2000);
			for (size_t o = 0; o < 0x2000; o++)
				planes[p][o] = uint8_t((o & 0xff) + (o >> 8) + 0x35 * p);
		}
	}

	void write(uint8_t mask, size_t o, uint8_t v)
	{
		for (int p = 0; p < 4; p++)
			if (mask & (1 << p))
				planes[p][o] = v;
	}

	void run(const blit &b)
	{
		address = b.address;
		if (b.h == 0xff)
			return;
		const int x0 = (b.x - 8 * b.w) & 0xff, s = x0 & 7, col0 = x0 >> 3;
		int step = -1, y = b.y;
		if (b.attr & 0x10)
		{
			step = 1;
			y = (b.y - b.h + 7) & 0xff;
		}
		const std::vector<uint8_t> &read = planes[(b.planes >> 4) & 3];
		uint8_t t = b.data;
		for (int row = 0; row <= b.h; row++, y = (y + step) & 0xff)
			for (int c = 0; c <= b.w; c++)
			{
				if (address < 0x2000)
					t = image[address];
				else if (address < 0x8000)
					t = gfx[address - 0x2000];
				address++;
				const size_t o1 = size_t(col0 + c + 32 * y) & 0x1fff, o2 = (o1 + 1) & 0x1fff;
				const uint8_t e1 = read[o1], e2 = read[o2];
				const uint8_t lo = uint8_t(t >> s), hi = uint8_t((t << (8 - s)) & 0xff);
				const uint8_t w1 = b.data == 0 ? uint8_t((e1 & ((0xff00 >> s) & 0xff)) | lo) : uint8_t(e1 ^ lo);
				const uint8_t w2 = b.data == 0 ? uint8_t((e2 & (0xff >> s)) | hi) : uint8_t(e2 ^ hi);
				write(b.planes & 0x0f, o1, w1);
				write(b.planes & 0x0f, o2, w2);
			}
	}

	std::vector<uint32_t> picture(const std::vector<uint8_t> &pal) const
	{
		static const uint8_t level[4] = { 0x00, 0x55, 0xaa, 0xff };
		std::vector<uint32_t> pic(256 * 256);
		for (size_t o = 0; o < 0x2000; o++)
			for (int j = 0; j < 8; j++)
			{
				int pen = 0;
				for (int p = 0; p < 4; p++)
					pen |= ((planes[p][o] >> (7 - j)) & 1) << p;
				const uint8_t c = pal[size_t(pen)];
				pic[(o >> 5) * 256 + 8 * (o & 31) + size_t(j)] =
					uint32_t(level[c & 3]) << 16 | uint32_t(level[(c >> 2) & 3]) << 8 | level[(c >> 4) & 3];
			}
		return pic;
	}
};

// ---- the program ----

std::string creg(int n, int value)
{
	return "\tld a, " + std::to_string(value & 0xff) + "\n\tld (" + std::to_string(0xe000 + n) + "), a\n";
}

std::string set_address(uint16_t a) { return creg(0, a & 0xff) + creg(1, a >> 8); }

// Leaves a = 0 when the coprocessor register reads the value, else ORs a difference into c.
std::string expect_reg(int n, int value)
{
	return "\tld a, (" + std::to_string(0xe000 + n) + ")\n\txor " + std::to_string(value & 0xff) + "\n\tor c\n\tld c, a\n";
}

std::string verdict(int k)
{
	return "\tld hl, " + std::to_string(0xc000 + verdict_line * 32 + k) + "\n\tcall judge\n";
}

// Vectors, a frame counter at 0x8000 kept by the IRQ, the stack.
std::string program_start()
{
	return R"(
	org 0
	jp start
	ds 0x38 - $
	push af
	ld a, (0x8000)
	inc a
	ld (0x8000), a
	pop af
	ei
	reti
	ds 0x66 - $
	retn
start:	ld sp, 0x8800
	im 1
	xor a
	ld (0x8000), a
)";
}

std::string thief_program(uint8_t gfx_first)
{
	std::string s = program_start();
	const std::vector<uint8_t> pal = palette_bytes();
	for (int i = 0; i < 16; i++)
		s += "\tld a, " + std::to_string(pal[size_t(i)]) + "\n\tout (" + std::to_string(0x70 + i) + "), a\n";
	// tone A of the second AY-3-8910
	for (const auto &rv : { std::pair<int, int>{ 0, orca::AY_PERIOD }, { 1, 0 }, { 7, 0x3e }, { 8, 15 } })
		s += "\tld a, " + std::to_string(rv.first) + "\n\tout (0x42), a\n\tld a, " + std::to_string(rv.second) + "\n\tout (0x43), a\n";
	// working page 1, page 0 shown
	s += "\tld a, 2\n\tout (0x10), a\n";
	for (int p = 0; p < 4; p++)
		s += "\tld a, " + std::to_string(1 << p) + "\n\tout (0x50), a\n\tld hl, 0xc000\nfill" + std::to_string(p) + ":\tld a, h\n\tsub 0xc0\n\tadd a, l\n\tadd a, "
			+ std::to_string((0x35 * p) & 0xff) + "\n\tld (hl), a\n\tinc hl\n\tld a, h\n\tcp 0xe0\n\tjr nz, fill" + std::to_string(p) + "\n";
	s += set_address(0) + "\tld hl, image\n\tld b, " + std::to_string(image_bytes) + "\nimg:\tld a, (hl)\n\tld (0xe006), a\n\tinc hl\n\tdjnz img\n";

	int n = 0;
	for (const blit &b : blits)
	{
		s += "\tld a, " + std::to_string(b.planes) + "\n\tout (0x50), a\n" + set_address(b.address) + creg(2, b.x) + creg(3, b.y)
			+ creg(4, b.w) + creg(5, b.h) + creg(8, b.attr) + "\tld a, " + std::to_string(b.data) + "\n\tld (0), a\n";
		if (b.h == 0xff)
			// the image address is left alone: 0 in ram 0x8001 when so
			s += "\tld c, 0\n" + expect_reg(0, b.address & 0xff) + expect_reg(1, b.address >> 8) + "\tld a, c\n\tld (0x8001), a\n";
		n++;
	}

	s += "\tld a, 0x0f\n\tout (0x50), a\n";
	// 0: image RAM ends at 0x1fff: a write at 0x2000 is dropped, the graphics ROMs read there
	s += set_address(0x1fff) + creg(6, 0xaa) + creg(6, 0xbb) + set_address(0x1fff) + "\tld c, 0\n" + expect_reg(6, 0xaa)
		+ expect_reg(6, gfx_first) + expect_reg(0, 0x01) + expect_reg(1, 0x20) + set_address(0) + expect_reg(6, image_data()[0])
		+ "\tld a, c\n" + verdict(0);
	// 1: nothing above the graphics ROMs: register 6 reads 0 and the address advances
	s += set_address(0x9000) + "\tld c, 0\n" + expect_reg(6, 0) + expect_reg(0, 0x01) + expect_reg(1, 0x90) + "\tld a, c\n" + verdict(1);
	// 2: pixel (75, 33) is at 0xc429, bit mask 0x10 (0x08 in the other bit order)
	s += creg(2, 75) + creg(3, 33) + creg(8, 0) + "\tld c, 0\n" + expect_reg(2, 0x29) + expect_reg(3, 0xc4) + expect_reg(7, 0x10)
		+ creg(8, 1) + expect_reg(7, 0x08) + "\tld a, c\n" + verdict(2);
	// 3: the one-hot input select; 3 selects nothing and reads 0
	s += R"(	ld c, 0
	ld a, 3
	out (0x30), a
	in a, (0x31)
	or c
	ld c, a
	ld a, 4
	out (0x30), a
	in a, (0x31)
	cpl
	or c
	ld c, a
	ld a, 1
	out (0x30), a
	in a, (0x31)
	or c
)" + verdict(3);
	// 4: the context RAM banks
	s += R"(	ld a, 5
	ld (0xe0c0), a
	ld a, 0x42
	ld (0xe083), a
	ld a, 6
	ld (0xe0c0), a
	ld a, 0x17
	ld (0xe083), a
	ld a, 5
	ld (0xe0c0), a
	ld a, (0xe083)
	xor 0x42
	ld c, a
	ld a, 6
	ld (0xe0c0), a
	ld a, (0xe083)
	xor 0x17
	or c
)" + verdict(4);
	// 5: the H = 0xff blit left the image address alone
	s += "\tld a, (0x8001)\n" + verdict(5);
	// show page 1
	s += R"(	ld a, 6
	out (0x10), a
	ei
idle:	jr idle

judge:	or a
	ld a, 0xff
	jr z, put
	xor a
put:	ld (hl), a
	ret
)" + orca::db_block("image", image_data());
	return s;
}

std::vector<uint32_t> expected_picture(const std::vector<uint8_t> &gfx)
{
	thief_model m(image_data(), gfx);
	for (const blit &b : blits)
		m.run(b);
	for (int k = 0; k < verdicts; k++)
		m.write(0x0f, verdict_line * 32 + size_t(k), 0xff);
	return m.picture(palette_bytes());
}

class ThiefRun : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-thief" };
	std::string program;
	std::vector<uint8_t> gfx;

	void SetUp() override
	{
		program = board_program();
		if (program.empty())
			GTEST_SKIP() << "the kivo program is not built in the working directory";
		gfx = orca::pattern(53, 0x6000);
	}

	bool write_set(const std::vector<uint8_t> &main)
	{
		return rom_set_write(&thief_driver, { { REGION_CPU1, main }, { REGION_CPU2, orca::pattern(54, 0x400) }, { REGION_GFX1, gfx } },
		                     dir.file("roms"));
	}
};

TEST_F(ThiefRun, BlitterTablePlanesAndCoprocessor)
{
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(thief_program(gfx[0]), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x8000u);
	ASSERT_TRUE(write_set(main));
	const board_run r = board_run_set(program, dir.path(), "thief", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/thief/final.png"), thief_driver.flags, 256, 256, picture)) << r.output;
	const std::vector<uint32_t> expected = expected_picture(gfx);
	static const char *const checks[verdicts] = { "image RAM end", "image space above the ROMs", "address and bit-mask reads",
	                                              "input select", "context RAM banks", "H = 0xff leaves the address" };
	for (int k = 0; k < verdicts; k++)
	{
		int wrong = 0;
		for (int j = 0; j < 8; j++)
		{
			const size_t i = verdict_line * 256 + size_t(8 * k + j);
			wrong += board_as_shown(expected[i]) != picture[i];
		}
		EXPECT_EQ(wrong, 0) << checks[k];
	}
	std::string first;
	EXPECT_EQ(board_count_wrong(expected, picture, 256, first), 0) << "first at " << first;

	// 1,000,000 / (16 * 100) Hz
	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 625.0, 5.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

// ---- the tape ----

// A 16-bit mono WAV file.
std::vector<uint8_t> wav_file(const std::vector<int16_t> &samples, uint32_t rate)
{
	std::vector<uint8_t> f;
	auto u32 = [&f](uint32_t v) { for (int i = 0; i < 4; i++) f.push_back(uint8_t(v >> (8 * i))); };
	auto u16 = [&f](uint16_t v) { f.push_back(uint8_t(v)); f.push_back(uint8_t(v >> 8)); };
	auto tag = [&f](const char *t) { for (int i = 0; i < 4; i++) f.push_back(uint8_t(t[i])); };
	tag("RIFF");
	u32(36 + uint32_t(samples.size()) * 2);
	tag("WAVE");
	tag("fmt ");
	u32(16);
	u16(1);
	u16(1);
	u32(rate);
	u32(rate * 2);
	u16(2);
	u16(16);
	tag("data");
	u32(uint32_t(samples.size()) * 2);
	for (int16_t s : samples)
		u16(uint16_t(s));
	return f;
}

// Square wave: 500 Hz for the first 0.3 s, then 1000 Hz.
std::vector<int16_t> speech_track(uint32_t rate)
{
	std::vector<int16_t> s(rate * 2);
	for (size_t i = 0; i < s.size(); i++)
	{
		const double t = double(i) / rate;
		const double hz = t < 0.3 ? 500 : 1000;
		const double phase = t < 0.3 ? t * hz : 0.3 * 500 + (t - 0.3) * hz;
		s[i] = (std::fmod(phase, 1.0) < 0.5) ? 12000 : -12000;
	}
	return s;
}

// Tape commands at frame counts: run at 10, pause at 22 (0.2 s in), run again at 52.
std::string tape_program()
{
	auto at = [](int frame, int command) {
		const std::string f = std::to_string(frame);
		return "w" + f + ":\tld a, (0x8000)\n\tcp " + f + "\n\tjr c, w" + f + "\n\tld a, " + std::to_string(command) + "\n\tout (0x33), a\n";
	};
	return program_start() + R"(
	ld a, 0x0d
	out (0x33), a
	ei
)" + at(10, 0x0a) + at(22, 0x0b) + at(52, 0x0a) + "idle:\tjr idle\n";
}

TEST_F(ThiefRun, TapeWithoutSamplesRunsSilent)
{
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(tape_program(), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_TRUE(write_set(main));
	const board_run r = board_run_set(program, dir.path(), "thief", "-samplepath nosamples -seconds_to_run 2 -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;
	int rate = 0;
	const std::vector<int16_t> wav = board_read_wav(dir.file("out.wav"), rate);
	ASSERT_GT(rate, 0);
	ASSERT_GT(wav.size(), size_t(rate));
	int loud = 0;
	for (int16_t v : wav)
		loud += v != 0;
	EXPECT_EQ(loud, 0);
}

TEST_F(ThiefRun, TapePausesAndResumesWhereItStopped)
{
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(tape_program(), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_TRUE(write_set(main));
	const uint32_t rate = 48000;
	mkdir(dir.file("samples").c_str(), 0755);
	mkdir(dir.file("samples/thief").c_str(), 0755);
	ASSERT_TRUE(write_file(dir.file("samples/thief/talk.wav"), wav_file(speech_track(rate), rate)));
	ASSERT_TRUE(write_file(dir.file("samples/thief/crash.wav"), wav_file(std::vector<int16_t>(rate, 8000), rate)));
	const board_run r = board_run_set(program, dir.path(), "thief", "-samplepath samples -seconds_to_run 2 -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	int out_rate = 0;
	const std::vector<int16_t> wav = board_read_wav(dir.file("out.wav"), out_rate);
	ASSERT_GT(out_rate, 0);
	ASSERT_GT(wav.size(), size_t(out_rate) * 19 / 10);
	// sound and silence in 10 ms windows
	auto loud_at = [&](double t) {
		int peak = 0;
		for (size_t i = size_t(t * out_rate); i < size_t((t + 0.01) * out_rate) && i < wav.size(); i++)
			peak = std::max(peak, std::abs(int(wav[i])));
		return peak > 1000;
	};
	// frames are 1/60 s: running from 10/60 s, paused from 22/60 s, running again from 52/60 s
	EXPECT_FALSE(loud_at(0.10));
	EXPECT_TRUE(loud_at(0.25));
	EXPECT_FALSE(loud_at(0.55));
	EXPECT_TRUE(loud_at(0.95));
	// 0.2 s of the 500 Hz part were played before the pause, so 0.1 s of it remains
	// after the resume; from the start again it would last 0.3 s
	const double resume = 52.0 / 60.0;
	EXPECT_NEAR(board_tone_hz(wav, out_rate, resume + 0.02, resume + 0.08), 500.0, 40.0);
	EXPECT_NEAR(board_tone_hz(wav, out_rate, resume + 0.15, resume + 0.35), 1000.0, 40.0);
}

} // namespace
