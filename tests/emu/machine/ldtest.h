// Fixture of the laserdisc tests: A/V disc images written here through the image
// writer and the frame codec's encoder, and a sound bench with the players' Custom
// sound chip, fields stepped at 60 per second.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chd.h"
#include "cpuint.h"
#include "machine/laserdsc.h"
#include "sndintrf.h"
#include "soundharness.h"
#include "tempdir.h"
#include "timer.h"

// Disc shape: 32 x 8 fields, two channels of 40 samples per field at 2,400 Hz.
constexpr int LDTEST_WIDTH = 32;
constexpr int LDTEST_HEIGHT = 8;
constexpr int LDTEST_SAMPLES = 40;
constexpr uint32_t LDTEST_HUNK = 1024;

// Field contents by frame (from 1) and parity.
inline uint8_t ldtest_luma(int frame, int parity) { return uint8_t(frame * 2 + parity); }
inline int16_t ldtest_sample(int frame, int parity, int channel, int n)
{
	const int value = 1000 + frame * 10 + parity * 5 + n;
	return int16_t(channel == 0 ? value : -value);
}

// The decoded form of one field: "chav" header, 12 bytes of codes (frame code on line
// 17 of the first field), audio, video; zeros up to the hunk size.
inline std::vector<uint8_t> ldtest_field(int frame, int parity)
{
	std::vector<uint8_t> f(LDTEST_HUNK, 0);
	memcpy(f.data(), "chav", 4);
	f[4] = 12;
	f[5] = 2;
	f[6] = 0;
	f[7] = LDTEST_SAMPLES;
	f[8] = 0;
	f[9] = LDTEST_WIDTH;
	f[10] = 0;
	f[11] = LDTEST_HEIGHT;
	uint8_t *meta = f.data() + 12;
	meta[0] = 2;
	meta[1] = parity == 0 ? 2 : 1;
	meta[2] = parity == 0 ? 1 : 0;
	if (parity == 0)
	{
		const uint32_t bcd = ((frame / 10000) % 10) << 16 | ((frame / 1000) % 10) << 12 | ((frame / 100) % 10) << 8 | ((frame / 10) % 10) << 4 | (frame % 10);
		const uint32_t code = 0xf80000 | bcd;
		meta[6] = uint8_t(code >> 16);
		meta[7] = uint8_t(code >> 8);
		meta[8] = uint8_t(code);
	}
	uint8_t *audio = meta + 12;
	for (int ch = 0; ch < 2; ch++)
		for (int n = 0; n < LDTEST_SAMPLES; n++)
		{
			const uint16_t s = uint16_t(ldtest_sample(frame, parity, ch, n));
			audio[(ch * LDTEST_SAMPLES + n) * 2] = uint8_t(s >> 8);
			audio[(ch * LDTEST_SAMPLES + n) * 2 + 1] = uint8_t(s);
		}
	uint8_t *video = audio + 2 * 2 * LDTEST_SAMPLES;
	for (int i = 0; i < LDTEST_WIDTH * LDTEST_HEIGHT; i++)
	{
		video[i * 2] = ldtest_luma(frame, parity);
		video[i * 2 + 1] = 0x80;
	}
	return f;
}

// Writes a disc of `frames` frames; the metadata text and hunk size can be replaced.
inline chd_file *ldtest_make_disc(const std::string &path, int frames,
	const char *metadata = "FPS:30.000000 WIDTH:32 HEIGHT:8 INTERLACED:1 CHANNELS:2 SAMPLERATE:2400 META:12",
	uint32_t hunkbytes = LDTEST_HUNK, uint32_t codec = CHD_CODEC_AV)
{
	const uint32_t hunks = uint32_t(frames) * 2;
	if (chd_create(path.c_str(), uint64_t(hunks) * hunkbytes, hunkbytes, codec, nullptr) != CHD_ERROR_NONE)
		return nullptr;
	chd_file *chd = nullptr;
	if (chd_open(path.c_str(), CHD_OPEN_READWRITE, nullptr, &chd) != CHD_ERROR_NONE)
		return nullptr;
	if (metadata != nullptr && chd_set_metadata(chd, AV_METADATA_TAG, 0, metadata, uint32_t(strlen(metadata)) + 1) != CHD_ERROR_NONE)
		return nullptr;
	if (hunkbytes == LDTEST_HUNK)
		for (int frame = 1; frame <= frames; frame++)
			for (int parity = 0; parity < 2; parity++)
			{
				const std::vector<uint8_t> field = ldtest_field(frame, parity);
				if (chd_write_hunk(chd, uint32_t(frame - 1) * 2 + uint32_t(parity), field.data()) != CHD_ERROR_NONE)
					return nullptr;
			}
	return chd;
}

class LaserdiscTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		// this bench frees the init level before the exit callbacks run: the read in
		// flight must be done before the frames it decodes into go
		if (disc != nullptr)
			chd_wait_async(disc);
		h.stop();
		if (disc != nullptr)
			chd_close(disc);
	}

	// A disc of the given number of frames, or none.
	void make_disc(int frames)
	{
		disc = ldtest_make_disc(dir.file("disc.chd"), frames);
		ASSERT_NE(disc, nullptr);
	}

	// Starts the bench with the Custom chip and the player, and runs the first field,
	// which ends the loading of most players.
	void start(int type)
	{
		h.add_chip(SOUND_CUSTOM, 0, &laserdisc_custom_interface);
		h.start();
		ld = laserdisc_init(type, disc, 0);
		ASSERT_NE(ld, nullptr);
		field();
	}

	// One field time later, the field's vertical sync.
	void field()
	{
		field_index++;
		h.run_until(field_time(field_index));
		laserdisc_vsync(ld);
	}
	void fields(int n)
	{
		for (int i = 0; i < n; i++)
			field();
	}
	static attotime field_time(int64_t n)
	{
		const attoseconds_t per_field = ATTOS_PER_SECOND / 60;
		return attotime{ int32_t(n / 60), attoseconds_t(n % 60) * per_field };
	}
	// Runs fields until the description holds the text or the count runs out;
	// true when it got there.
	bool fields_until(const std::string &state, int limit = 400)
	{
		for (int i = 0; i < limit; i++)
		{
			if (std::string(laserdisc_describe_state(ld)).find(state) != std::string::npos)
				return true;
			field();
		}
		return std::string(laserdisc_describe_state(ld)).find(state) != std::string::npos;
	}
	std::string describe() { return laserdisc_describe_state(ld); }
	void write(std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			laserdisc_data_w(ld, b);
	}

	temp_dir dir{ "laserdisc" };
	chd_file *disc = nullptr;
	sound_harness h;
	laserdisc_info *ld = nullptr;
	int64_t field_index = 0;
};
