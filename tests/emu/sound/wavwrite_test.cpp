// WAV writer: header layout and size fields, the four append forms with their
// conversions, null recordings, and a file that Python's wave module reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tempdir.h"
#include "wavwrite.h"

namespace {

uint32_t le32(const std::vector<uint8_t> &data, size_t offset)
{
	return uint32_t(data[offset]) | uint32_t(data[offset + 1]) << 8 | uint32_t(data[offset + 2]) << 16 | uint32_t(data[offset + 3]) << 24;
}

uint16_t le16(const std::vector<uint8_t> &data, size_t offset)
{
	return uint16_t(data[offset] | data[offset + 1] << 8);
}

// The samples after the 44-byte header.
std::vector<int16_t> samples_of(const std::vector<uint8_t> &data)
{
	std::vector<int16_t> samples;
	for (size_t offset = 44; offset + 1 < data.size(); offset += 2)
		samples.push_back(int16_t(le16(data, offset)));
	return samples;
}

class WavWriteTest : public testing::Test
{
protected:
	std::vector<uint8_t> read_back(const std::string &path)
	{
		std::vector<uint8_t> data;
		EXPECT_TRUE(read_file(path, data));
		return data;
	}

	temp_dir dir{ "kivo-wav" };
};

TEST_F(WavWriteTest, EmptyRecordingIsAHeaderWithSizes36And0)
{
	std::string path = dir.file("empty.wav");
	wav_file *wav = wav_open(path.c_str(), 22050, 1);
	ASSERT_NE(wav, nullptr);
	wav_close(wav);

	std::vector<uint8_t> data = read_back(path);
	ASSERT_EQ(data.size(), 44u);
	EXPECT_EQ(std::string(data.begin(), data.begin() + 4), "RIFF");
	EXPECT_EQ(le32(data, 4), 36u);
	EXPECT_EQ(std::string(data.begin() + 8, data.begin() + 16), "WAVEfmt ");
	EXPECT_EQ(le32(data, 16), 16u);
	EXPECT_EQ(le16(data, 20), 1u);
	EXPECT_EQ(le16(data, 22), 1u);
	EXPECT_EQ(le32(data, 24), 22050u);
	EXPECT_EQ(le32(data, 28), 44100u);
	EXPECT_EQ(le16(data, 32), 2u);
	EXPECT_EQ(le16(data, 34), 16u);
	EXPECT_EQ(std::string(data.begin() + 36, data.begin() + 40), "data");
	EXPECT_EQ(le32(data, 40), 0u);
}

TEST_F(WavWriteTest, OneStereoFrameAt48000)
{
	std::string path = dir.file("one.wav");
	wav_file *wav = wav_open(path.c_str(), 48000, 2);
	ASSERT_NE(wav, nullptr);
	const int16_t frame[2] = { -2, 0x1234 };
	wav_add_data_16(wav, frame, 2);
	wav_close(wav);

	std::vector<uint8_t> data = read_back(path);
	ASSERT_EQ(data.size(), 48u);
	EXPECT_EQ(le32(data, 4), 40u);
	EXPECT_EQ(le32(data, 24), 48000u);
	EXPECT_EQ(le32(data, 28), 192000u);
	EXPECT_EQ(le16(data, 32), 4u);
	EXPECT_EQ(le32(data, 40), 4u);
	// little-endian samples, left first
	EXPECT_EQ(data[44], 0xfe);
	EXPECT_EQ(data[45], 0xff);
	EXPECT_EQ(data[46], 0x34);
	EXPECT_EQ(data[47], 0x12);
}

TEST_F(WavWriteTest, ConvertingAppendsShiftClipAndInterleave)
{
	std::string path = dir.file("conv.wav");
	wav_file *wav = wav_open(path.c_str(), 8000, 2);
	ASSERT_NE(wav, nullptr);

	const int32_t wide[4] = { 16777216, -16777216, 256 * 1000, -256 * 7 - 1 };
	wav_add_data_32(wav, wide, 4, 8);
	const int16_t left16[2] = { 1, 3 };
	const int16_t right16[2] = { 2, 4 };
	wav_add_data_16lr(wav, left16, right16, 2);
	const int32_t left32[2] = { 40000, -5 };
	const int32_t right32[2] = { -40000, 6 };
	wav_add_data_32lr(wav, left32, right32, 2, 0);
	wav_close(wav);

	std::vector<int16_t> expected = {
		32767, -32768, 1000, -8,   // shifted by 8 (arithmetic), clipped
		1, 2, 3, 4,                // interleaved left first
		32767, -32768, -5, 6       // clipped and interleaved
	};
	EXPECT_EQ(samples_of(read_back(path)), expected);
}

TEST_F(WavWriteTest, NullRecordingTakesNothingAndUncreatableFileGivesNull)
{
	const int16_t samples[2] = { 1, 2 };
	const int32_t wide[2] = { 1, 2 };
	wav_add_data_16(nullptr, samples, 2);
	wav_add_data_32(nullptr, wide, 2, 0);
	wav_add_data_16lr(nullptr, samples, samples, 1);
	wav_add_data_32lr(nullptr, wide, wide, 1, 0);

	EXPECT_EQ(wav_open(dir.file("missing/dir/x.wav").c_str(), 48000, 2), nullptr);
}

TEST_F(WavWriteTest, DataIsOnDiskBeforeClose)
{
	std::string path = dir.file("flush.wav");
	wav_file *wav = wav_open(path.c_str(), 48000, 2);
	ASSERT_NE(wav, nullptr);
	const int16_t frame[2] = { 7, 8 };
	wav_add_data_16(wav, frame, 2);
	EXPECT_EQ(read_back(path).size(), 48u);
	wav_close(wav);
}

TEST_F(WavWriteTest, PythonWaveModuleReadsTheFile)
{
	if (system("python3 -c 'import wave' >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "python3 is not available";

	std::string path = dir.file("tool.wav");
	wav_file *wav = wav_open(path.c_str(), 44100, 2);
	ASSERT_NE(wav, nullptr);
	std::vector<int16_t> frames;
	for (int i = 0; i < 1000; i++)
	{
		frames.push_back(int16_t(i * 30 - 15000));
		frames.push_back(int16_t(-i));
	}
	wav_add_data_16(wav, frames.data(), int(frames.size()));
	wav_close(wav);

	std::string script =
		"import wave, struct, sys\n"
		"w = wave.open(sys.argv[1], 'rb')\n"
		"data = w.readframes(w.getnframes())\n"
		"s = struct.unpack('<%dh' % (len(data) // 2), data)\n"
		"print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), s[0], s[1], s[-2], s[-1])\n";
	std::string script_path = dir.file("read.py");
	ASSERT_TRUE(write_file(script_path, script.data(), script.size()));

	std::string command = "python3 " + script_path + " " + path;
	FILE *pipe = popen(command.c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	char line[256] = {};
	ASSERT_NE(fgets(line, sizeof(line), pipe), nullptr);
	EXPECT_EQ(pclose(pipe), 0);
	EXPECT_STREQ(line, "2 2 44100 1000 -15000 0 14970 -999\n");
}

} // namespace
