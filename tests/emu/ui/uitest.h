// Runs of test games for the user interface's tests: a fake keyboard registered while
// the game initialises, a 640 x 480 UI target, and a script called once a frame that
// taps keys (each tap is held for one frame) and looks at what the interface drew.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver.h"
#include "fakeinput.h"
#include "input.h"
#include "kivo.h"
#include "options.h"
#include "tempdir.h"

struct render_target;

// The test games. uigame's ports and flags are each test's to set; the other games
// are the relatives of the warnings screen and the sets of the game-selection menu.
extern game_driver uigame_driver;
extern game_driver uiparent_driver;
extern game_driver uiclone1_driver;
extern game_driver uiclone2_driver;
extern game_driver uiinfo_driver;
extern game_driver uisela_driver;
extern game_driver uiselb_driver;
extern game_driver uigfx_driver;
extern game_driver uicard_driver;

// The frame number counts from 1 in each run; the script returns false to end the run.
using ui_script = std::function<bool(running_machine *machine, int frame)>;
using ui_init = std::function<void(running_machine *machine)>;

class UiRunTest : public testing::Test
{
public:
	// The test games' frame callback and what their init function fills in.
	static void on_frame(running_machine *machine);
	void game_init(running_machine *machine);

protected:
	void SetUp() override;
	void TearDown() override;

	void set_option(const char *name, const char *value);
	// Runs the game named (or the game of the option when null); the run's exit code.
	int run(const game_driver *game, ui_script script, ui_init init = nullptr);

	// Holds the key down during the next frame only.
	void tap(input_item_id id);
	// Taps the keys one after the other, one every second frame (frames 1, 3, 5, ...);
	// true while keys remain, so that frame + 1 is the first frame after the last tap.
	bool play(int frame, const std::vector<input_item_id> &keys);
	// Holds or releases the key until told otherwise.
	void hold(input_item_id id, bool down);

	// The UI target's primitives as text.
	std::string dump_ui();
	// The primitives and a checksum of the picture the software rasteriser makes of
	// them at 640 x 480, ended by a separator line.
	std::string snapshot();


	temp_dir dir{ "kivo-ui" };
	options *opts = nullptr;
	std::string errors;
	fake_device *keyboard = nullptr;
	render_target *target = nullptr;
	// The script also runs on the frames drawn while the machine initialises (the
	// start-up screens); otherwise its frame 1 is the first frame of the running game.
	bool script_during_init = false;
	// The game makes the 640 x 480 UI target while it initialises.
	bool make_target = true;
	ui_script script;
	ui_init init;
	int frame = 0;
	bool tapped[ITEM_ID_COUNT] = {};

private:
	output_callback m_prev_error = nullptr;
	void *m_prev_error_param = nullptr;
};

// The UI fixture of the running test (the test games' callbacks reach it).
extern UiRunTest *current_ui_test;
