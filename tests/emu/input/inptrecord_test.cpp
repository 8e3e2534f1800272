// Input recording and playback: a recorded run played back gives the same port trace;
// headers, foreign and truncated files, header-less and extended files.
#include "inputtest.h"

#include "fileio.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

INPUT_PORTS_START(digital)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_CODE(KEYCODE_Q)
	PORT_BIT(0x02, IP_ACTIVE_HIGH, IPT_BUTTON2) PORT_CODE(KEYCODE_W)
	PORT_BIT(0xfc, IP_ACTIVE_LOW, IPT_UNUSED)
INPUT_PORTS_END

INPUT_PORTS_START(mixed)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1) PORT_CODE(KEYCODE_Q)
	PORT_START_TAG("PAD")
	PORT_BIT(0xff, 0x80, IPT_PADDLE) PORT_MINMAX(0x00, 0xff) PORT_SENSITIVITY(100) PORT_KEYDELTA(10)
INPUT_PORTS_END

std::vector<uint8_t> file_bytes(const std::string &path)
{
	std::vector<uint8_t> data;
	read_file(path, data);
	return data;
}

void put32(std::vector<uint8_t> &data, uint32_t value)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		data.push_back(uint8_t(value >> shift));
}

std::vector<uint8_t> plain_header(const char *name)
{
	std::vector<uint8_t> data(32, 0);
	memcpy(data.data(), name, strlen(name));
	return data;
}

void capture_info(void *param, const char *format, va_list argptr)
{
	char buffer[1024];
	vsnprintf(buffer, sizeof(buffer), format, argptr);
	static_cast<std::string *>(param)->append(buffer);
}

class RecordTest : public InputRunTest
{
protected:
	std::string info;
	output_callback prev_info = nullptr;
	void *prev_info_param = nullptr;

	void SetUp() override
	{
		InputRunTest::SetUp();
		set_option("joystick", "1");
		set_option("joystick_deadzone", "0");
		set_output_channel(OUTPUT_CHANNEL_INFO, capture_info, &info, &prev_info, &prev_info_param);
		std::filesystem::create_directories(dir.file("input_directory"));
	}
	void TearDown() override
	{
		set_output_channel(OUTPUT_CHANNEL_INFO, prev_info, prev_info_param, nullptr, nullptr);
		InputRunTest::TearDown();
	}
	std::string inp(const char *name) { return dir.file("input_directory") + "/" + name; }
};

// Ten frames of scripted play (when live) and the values the game reads.
std::string play(bool live, fake_device *kbd, fake_device *joy)
{
	std::string trace;
	for (int f = 0; f < 10; f++)
	{
		if (live)
		{
			kbd->state[ITEM_ID_Q] = (f % 3 == 0);
			joy->state[ITEM_ID_XAXIS] = (f - 5) * 12000;
		}
		input_port_vblank_start();
		input_port_update_analog();
		char text[32];
		snprintf(text, sizeof(text), "%02x:%02x ", input_port_read_by_tag("IN0"), input_port_read_by_tag("PAD"));
		trace += text;
	}
	return trace;
}

TEST_F(RecordTest, PlaybackRepeatsTheRecordedTrace)
{
	fake_device *kbd = nullptr;
	fake_device *joy = nullptr;
	auto devices = [&](running_machine *) { kbd = fake_keyboard(); joy = fake_joystick(); };

	std::string recorded;
	set_option("record", "game.inp");
	ASSERT_EQ(run(ipt_mixed, devices, [&](running_machine *) { recorded = play(true, kbd, joy); }), 0) << errors;
	std::vector<uint8_t> file = file_bytes(inp("game.inp"));
	ASSERT_GE(file.size(), 32u);
	EXPECT_STREQ(reinterpret_cast<const char *>(file.data()), "inputtst");
	EXPECT_EQ(file.size() % 4, 0u);

	std::string played;
	set_option("record", "");
	set_option("playback", "game.inp");
	ASSERT_EQ(run(ipt_mixed, devices, [&](running_machine *) { played = play(false, kbd, joy); }), 0) << errors;
	EXPECT_EQ(played, recorded);
	EXPECT_NE(recorded.find("00:"), std::string::npos) << "the trace holds presses: " << recorded;
	EXPECT_NE(info.find("Playing back previously recorded game inputtst\n"), std::string::npos) << info;
}

TEST_F(RecordTest, PlaybackWhileRecordingCopiesThePlayedValues)
{
	fake_device *kbd = nullptr;
	fake_device *joy = nullptr;
	auto devices = [&](running_machine *) { kbd = fake_keyboard(); joy = fake_joystick(); };
	set_option("record", "first.inp");
	ASSERT_EQ(run(ipt_mixed, devices, [&](running_machine *) { play(true, kbd, joy); }), 0) << errors;

	set_option("record", "copy.inp");
	set_option("playback", "first.inp");
	ASSERT_EQ(run(ipt_mixed, devices, [&](running_machine *) { play(false, kbd, joy); }), 0) << errors;
	std::vector<uint8_t> first = file_bytes(inp("first.inp"));
	std::vector<uint8_t> copy = file_bytes(inp("copy.inp"));
	ASSERT_GE(copy.size(), first.size());
	EXPECT_TRUE(std::equal(first.begin(), first.end(), copy.begin())) << "a new header, then the played-back words";
}

TEST_F(RecordTest, DigitalPortsRecord128BytesPerFrame)
{
	set_option("record", "sub/digital.inp");
	size_t before = 0;
	ASSERT_EQ(run(ipt_digital, [&](running_machine *) { fake_keyboard(); }, [&](running_machine *machine) {
		fileio_file *file = machine->input_record_file;
		ASSERT_NE(file, nullptr);
		before = size_t(fileio_tell(file));
		for (int f = 0; f < 5; f++)
			input_port_vblank_start();
		EXPECT_EQ(size_t(fileio_tell(file)) - before, 5u * 128u);
	}), 0) << errors;
	std::vector<uint8_t> file = file_bytes(inp("sub/digital.inp"));
	EXPECT_EQ((file.size() - 32) % 128, 0u) << "missing folders are created, whole frames written";
	EXPECT_GT(file.size(), before);
}

TEST_F(RecordTest, RefusedFiles)
{
	struct
	{
		const char *name;
		std::vector<uint8_t> data;
		const char *message;
	} cases[] = {
		{ "other.inp", plain_header("othergame"), "Input file is for game 'othergame', not for current game 'inputtst'" },
		{ "short.inp", { 'i', 'n', 'p', 'u', 't', 't', 's', 't', 0, 0 }, "Failed to open file for playback" },
		{ "ext.inp", { 'X', 'I', 'N', 'P', 0, 0, 0, 'i', 'n' }, "Failed to open file for playback" },
		{ "missing.inp", {}, "Failed to open file for playback" },
	};
	for (auto &c : cases)
	{
		errors.clear();
		if (c.data.size() > 0)
			write_file(inp(c.name), c.data);
		set_option("playback", c.name);
		EXPECT_EQ(run(ipt_digital, [&](running_machine *) { fake_keyboard(); }), 3) << c.name;
		EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << ": " << errors;
	}
}

TEST_F(RecordTest, HeaderlessFilePlaysFromTheStart)
{
	std::vector<uint8_t> data;
	for (int i = 0; i < 32 * 20; i++)
		put32(data, 0x00000055);
	write_file(inp("raw.inp"), data);
	set_option("playback", "raw.inp");
	ASSERT_EQ(run(ipt_digital, [&](running_machine *) { fake_keyboard(); }, [&](running_machine *) {
		input_port_vblank_start();
		EXPECT_EQ(input_port_read_by_tag("IN0"), 0x55u);
	}), 0) << errors;
	EXPECT_EQ(info.find("Playing back"), std::string::npos) << "no name check";
}

TEST_F(RecordTest, ExtendedFileReportsAverageSpeedAtItsEnd)
{
	std::vector<uint8_t> data = { 'X', 'I', 'N', 'P', 0, 0, 0 };
	data.resize(84, 0);
	memcpy(&data[7], "inputtst", 8);
	memcpy(&data[16], "v1.0", 4);
	for (int frame = 0; frame < 100; frame++)
	{
		for (int port = 0; port < 32; port++)
			put32(data, (port == 0) ? 0xa5 : 0);
		double speed = 1.0;
		uint64_t bits;
		memcpy(&bits, &speed, sizeof(bits));
		put32(data, uint32_t(bits >> 32));
		put32(data, uint32_t(bits));
		put32(data, 0);
	}
	write_file(inp("ext.inp"), data);
	set_option("playback", "ext.inp");
	ASSERT_EQ(run(ipt_digital, [&](running_machine *) { fake_keyboard(); }, [&](running_machine *machine) {
		EXPECT_EQ(input_port_read_by_tag("IN0"), 0xa5u);
		for (int f = 0; f < 120 && machine->input_playback_file != nullptr; f++)
			input_port_vblank_start();
		EXPECT_EQ(machine->input_playback_file, nullptr);
		EXPECT_NE(input_port_read_by_tag("IN0"), 0xa5u) << "live values after the end";
	}), 0) << errors;
	EXPECT_NE(info.find("Extended INP file info:\nVersion string: v1.0\n"), std::string::npos) << info;
	EXPECT_NE(info.find("End of playback - 100 frames - Average speed 100.000000%\n"), std::string::npos) << info;
}

} // namespace
