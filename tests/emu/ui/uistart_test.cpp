// Start-up screens: which are shown and how they are dismissed, the warnings text with
// the working relatives, and the game information text.
#include "uitest.h"

#include <filesystem>
#include <string>
#include <vector>

#include "cpuintrf.h"
#include "sndintrf.h"
#include "ui.h"
#include "uitext.h"

namespace {

class UiStartTest : public UiRunTest
{
protected:
	// Runs uigame through its start-up screens, answering each as a user would, and
	// lists the screens by the first words of their text.
	std::vector<std::string> screens_shown()
	{
		// a game whose own configuration was saved before shows no notice
		std::filesystem::remove(dir.file("cfg_directory") + "/uigame.cfg");
		std::vector<std::string> shown;
		ui_handler_func last = nullptr;
		script_during_init = true;
		EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
			if (machine_get_phase(machine) == MACHINE_PHASE_RUNNING)
				return false;
			ui_handler_func handler = ui_current_handler();
			if (handler != last && (handler == ui_handler_confirm || handler == ui_handler_any_key))
				shown.push_back(std::string(ui_message_text()).substr(0, 12));
			last = handler;
			if (handler == ui_handler_confirm && frame % 4 == 1)
				tap(ITEM_ID_O);
			if (handler == ui_handler_confirm && frame % 4 == 3)
				tap(ITEM_ID_K);
			if (handler == ui_handler_any_key && frame % 2 == 1)
				tap(ITEM_ID_SPACE);
			return frame < 200;
		}), 0);
		return shown;
	}
};

TEST_F(UiStartTest, ScreensFollowSecondsToRunAndSkipGameinfo)
{
	const std::vector<std::string> all = { "Usage of emu", "There are kn", "UI Test Game" };
	const struct { const char *seconds; const char *skip; std::vector<std::string> expected; } cases[] = {
		{ "0", "0", all },
		{ "300", "0", all },
		{ "1", "0", {} },
		{ "299", "0", {} },
		{ "0", "1", { "Usage of emu", "There are kn" } },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(std::string(c.seconds) + " " + c.skip);
		set_option("seconds_to_run", c.seconds);
		set_option("skip_gameinfo", c.skip);
		EXPECT_EQ(screens_shown(), c.expected);
	}
}

TEST_F(UiStartTest, WithoutAWindowNoScreenWaitsForAKey)
{
	set_option("seconds_to_run", "0");
	make_target = false;
	script_during_init = true;
	bool waited = false;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int) {
		waited |= ui_current_handler() == ui_handler_confirm || ui_current_handler() == ui_handler_any_key;
		return machine_get_phase(machine) != MACHINE_PHASE_RUNNING;
	}), 0);
	EXPECT_FALSE(waited);
}

TEST_F(UiStartTest, CancelOnTheNoticeEndsTheRun)
{
	set_option("seconds_to_run", "0");
	script_during_init = true;
	bool ran = false;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		if (machine_get_phase(machine) == MACHINE_PHASE_RUNNING)
		{
			ran = true;
			return false;
		}
		if (frame == 2)
			tap(ITEM_ID_ESC);
		return frame < 50;
	}), 0);
	EXPECT_FALSE(ran);
}

TEST_F(UiStartTest, WarningsListTheWorkingRelativesOnly)
{
	std::string text;
	EXPECT_EQ(run(&uiclone1_driver, [&](running_machine *, int) {
		char buffer[UI_MESSAGE_SIZE];
		ui_warnings_text(buffer, sizeof(buffer));
		text = buffer;
		// a small buffer is cut, not overrun
		char small[32];
		EXPECT_EQ(ui_warnings_text(small, sizeof(small)), 31);
		return false;
	}), 0);
	std::string expected = std::string(uitext_get(38)) + "\n\n" + uitext_get(43) + "\n" + uitext_get(45) + "\n" + "\n\n" + uitext_get(47) +
	                       "\n\nuiparent\nuiclone2\n" + "\n\n" + uitext_get(49);
	EXPECT_EQ(text, expected);
}

TEST_F(UiStartTest, GameInformationMergesEqualChips)
{
	std::string text;
	EXPECT_EQ(run(&uiinfo_driver, [&](running_machine *, int) {
		char buffer[UI_MESSAGE_SIZE];
		int length = ui_game_info_text(buffer, sizeof(buffer));
		EXPECT_EQ(length, int(strlen(buffer)));
		text = buffer;
		return false;
	}), 0);
	std::string z80 = cputype_get_info_string(CPU_Z80, CPUINFO_STR_NAME);
	std::string dac = sndtype_get_info_string(SOUND_DAC, SNDINFO_STR_NAME);
	std::string expected = "UI Info Game\n2007 Test\n\nCPU:\n"
	                       "2\xc3\x97" + z80 + " 3.072000\xc2\xa0MHz\n" +
	                       z80 + " 400.000\xc2\xa0kHz\n"
	                       "\nSound:\n2\xc3\x97" + dac + "\n"
	                       "\nScreen Resolution:\n256 \xc3\x97 224 (H) 60.000000\xc2\xa0Hz\n";
	EXPECT_EQ(text, expected);
}

} // namespace
