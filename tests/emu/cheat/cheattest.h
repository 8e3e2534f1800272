// A running flat test machine with the cheat engine started on it, a keyboard whose keys
// the test presses, and a temporary folder for the cheat files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cheat.h"
#include "flatmachine.h"
#include "options.h"
#include "romload.h"
#include "tempfoldertest.h"
#include "widemachine.h"

class CheatTest : public temp_folder_test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Builds the machine (before start_cheats); a wide machine for 16-bit buses.
	flat_machine &make(int cputype = CPU_Z80, int cpucount = 1);
	wide_machine &make_wide(int cputype = CPU_M68000);
	// Starts the machine and the cheat engine on it, as the run function does while
	// the machine initialises.
	void start_cheats();
	void stop();
	// Runs whole frames of screen 0 (the cheat timer fires once per frame).
	void frames(int count);
	int frames_run() const { return m_frames; }

	void set_option(const char *name, const std::string &value);
	void press(input_item_id key, bool down) { keys[key] = down ? 1 : 0; }
	// Presses or releases the first key of an input type's standard sequence.
	void press_type(uint32_t type, bool down);

	// The cheat database file the options name by default ("cheat.dat" in the folder).
	std::string dat() const { return path("cheat.dat"); }

	options *opts = nullptr;
	std::unique_ptr<flat_machine> m;
	const rom_entry *roms = nullptr;   // region declarations of the test game
	bool with_screen = false;          // screen 0 is configured (tagged)
	int32_t keys[ITEM_ID_COUNT] = {};

private:
	int m_frames = 0;
	attotime m_start = ATTOTIME_ZERO;
};

// A cheat action's type word from its fields.
uint32_t action_type(int location, int param, int length_code, int operation = 0, int delay_type = 0, int delay = 0);
