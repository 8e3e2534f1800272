// The Pac-Man board's inputs in a whole run: keys held on a keyboard device the test adds
// reach "IN0" and "IN1", and the board's program echoes the ports into its tile RAM; a run
// recorded with "record" plays back through "playback" with no key held.
// This program has its own driver list: the "puckman" record with a test init.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "clifront.h"
#include "driver.h"
#include "input.h"
#include "kivo.h"
#include "options.h"
#include "pacmanset.h"
#include "tempdir.h"
#include "video/generic.h"

extern const game_driver puckman_driver;

namespace {

int32_t key_state[ITEM_ID_COUNT];
int frames;
uint8_t echo[4];

int32_t read_key(void *device_internal, void *item_internal)
{
	(void)device_internal;
	return *static_cast<int32_t *>(item_internal);
}

void sample_echo(running_machine *machine)
{
	if (++frames == 20)
	{
		for (int n = 0; n < 4; n++)
			echo[n] = videoram[pacman_set_echo_index + n];
		schedule_exit(machine);
	}
}

void keyboard_init(running_machine *machine)
{
	input_device *keyboard = input_device_add(DEVICE_CLASS_KEYBOARD, "Test Keyboard", nullptr);
	static const struct { const char *name; input_item_id id; } keys[] = {
		{ "5", ITEM_ID_5 }, { "1", ITEM_ID_1 }, { "UP", ITEM_ID_UP }, { "RIGHT", ITEM_ID_RIGHT }, { "F1", ITEM_ID_F1 },
	};
	for (const auto &k : keys)
		input_device_item_add(keyboard, k.name, &key_state[k.id], k.id, read_key);
	add_frame_callback(machine, sample_echo);
}

game_driver make_test_driver()
{
	game_driver d = puckman_driver;
	d.driver_init = keyboard_init;
	return d;
}

const game_driver puckman_keys_driver = make_test_driver();

} // namespace

const game_driver *const drivers[] = { &puckman_keys_driver, nullptr };

namespace {

class PacmanInputs : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-pacin" };
	char previous_dir[4096] = "";
	options *opts = nullptr;

	void SetUp() override
	{
		std::string error;
		const pacman_set set = pacman_set_build(false, error);
		ASSERT_FALSE(set.program.empty()) << error;
		ASSERT_TRUE(pacman_set_write(set, dir.file("roms")));
		ASSERT_NE(getcwd(previous_dir, sizeof(previous_dir)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		opts = core_options_create(nullptr);
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "rompath", dir.file("roms").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_bool(opts, "throttle", 0, OPTION_PRIORITY_CMDLINE);
		options_put_bool(opts, "sound", 0, OPTION_PRIORITY_CMDLINE);
		for (int32_t &k : key_state)
			k = 0;
		frames = 0;
	}
	void TearDown() override
	{
		if (opts != nullptr)
			options_release(opts);
		EXPECT_EQ(chdir(previous_dir), 0);
	}
	int run()
	{
		options_put_string(opts, "<UNADORNED0>", "puckman", OPTION_PRIORITY_CMDLINE);
		return machine_run(opts);
	}
};

TEST_F(PacmanInputs, HeldKeysAreEchoedByTheProgram)
{
	struct key_case { input_item_id key; int port; uint8_t value; };
	const key_case cases[] = {
		{ ITEM_ID_COUNT, -1, 0 },        // nothing held: both ports read all ones
		{ ITEM_ID_5, 0, 0xdf },          // COIN1, bit 5 of "IN0", active low
		{ ITEM_ID_UP, 0, 0xfe },         // player 1 up, bit 0
		{ ITEM_ID_RIGHT, 0, 0xfb },      // player 1 right, bit 2
		{ ITEM_ID_1, 1, 0xdf },          // START1, bit 5 of "IN1"
	};
	for (const key_case &c : cases)
	{
		SCOPED_TRACE(c.port);
		for (int32_t &k : key_state)
			k = 0;
		if (c.key != ITEM_ID_COUNT)
			key_state[c.key] = 1;
		frames = 0;
		ASSERT_EQ(run(), 0);
		ASSERT_EQ(frames, 20);
		EXPECT_EQ(echo[0], c.port == 0 ? c.value : 0xff);
		EXPECT_EQ(echo[1], c.port == 1 ? c.value : 0xff);
		EXPECT_EQ(echo[2], 0xc9) << "DSW 1 defaults";
		EXPECT_EQ(echo[3], 0x00) << "DSW 2";
	}
}

TEST_F(PacmanInputs, RecordedCoinAndJoystickPlayBack)
{
	// COIN1 and up held while recording
	key_state[ITEM_ID_5] = 1;
	key_state[ITEM_ID_UP] = 1;
	options_put_string(opts, "input_directory", dir.file("inp").c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "record", "coin.inp", OPTION_PRIORITY_CMDLINE);
	ASSERT_EQ(run(), 0);
	ASSERT_EQ(frames, 20);
	EXPECT_EQ(echo[0], 0xde) << "COIN1 (bit 5) and up (bit 0), active low";

	// nothing held: the recording alone presses them
	for (int32_t &k : key_state)
		k = 0;
	frames = 0;
	echo[0] = 0;
	options_put_string(opts, "record", "", OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "playback", "coin.inp", OPTION_PRIORITY_CMDLINE);
	ASSERT_EQ(run(), 0);
	ASSERT_EQ(frames, 20);
	EXPECT_EQ(echo[0], 0xde);
	EXPECT_EQ(echo[1], 0xff);
	EXPECT_EQ(echo[2], 0xc9) << "DSW 1 defaults";
}

} // namespace
