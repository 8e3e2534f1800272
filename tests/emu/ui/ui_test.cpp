// The UI core: text layout and wrapping, the paused screen's dimming, the rescale gate,
// the start-up text's redraws and the message box.
#include "uitest.h"

#include <cmath>
#include <cstring>

#include "primdump.h"
#include "render.h"
#include "ui.h"

namespace {

class UiCoreTest : public UiRunTest
{
};

struct layout_result
{
	float width, height;
};

layout_result measure(const char *text, float wrapwidth, int wrap)
{
	layout_result result = { -1.0f, -1.0f };
	ui_text_layout(text, 0.0f, 0.0f, wrapwidth, JUSTIFY_LEFT, wrap, DRAW_NONE, 0, 0, &result.width, &result.height);
	return result;
}

TEST_F(UiCoreTest, TextLayoutWrapsTruncatesAndAlwaysAdvances)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int) {
		float h = ui_line_height();
		float abc = ui_string_width("abc");
		float widest = std::max({ ui_char_width('a'), ui_char_width('b'), ui_char_width('c') });

		// the wrap width ends inside the second word: the break comes before the space
		layout_result words = measure("abc def", ui_string_width("abc d"), WRAP_WORD);
		EXPECT_FLOAT_EQ(words.width, abc);
		EXPECT_FLOAT_EQ(words.height, 2.0f * h);

		// a line feed ends a line; a line may be empty
		layout_result lines = measure("abc\n\ndef", 1.0f, WRAP_WORD);
		EXPECT_FLOAT_EQ(lines.height, 3.0f * h);

		// narrower than one character: one character a line, and the layout ends
		layout_result narrow = measure("abc", 0.0001f, WRAP_WORD);
		EXPECT_FLOAT_EQ(narrow.height, 3.0f * h);
		EXPECT_FLOAT_EQ(narrow.width, widest);

		// truncation keeps within the width with room for the dots; no height
		layout_result cut = measure("abcdefghijklmnopqrstuvwxyz", ui_string_width("abcdefgh"), WRAP_TRUNCATE);
		EXPECT_LE(cut.width, ui_string_width("abcdefgh"));
		EXPECT_GT(cut.width, ui_string_width("abcde"));
		EXPECT_FLOAT_EQ(cut.height, 0.0f);

		// no wrapping: the first line only, no height
		layout_result single = measure("abc\ndefgh", 0.01f, WRAP_NEVER);
		EXPECT_FLOAT_EQ(single.width, abc);
		EXPECT_FLOAT_EQ(single.height, 0.0f);

		// a width of 0 or less measures nothing
		layout_result none = measure("abc", 0.0f, WRAP_WORD);
		EXPECT_FLOAT_EQ(none.width, 0.0f);
		EXPECT_FLOAT_EQ(none.height, 0.0f);

		// text past a bad UTF-8 sequence is neither measured nor drawn
		layout_result bad = measure("ab\xff" "cdef", 1.0f, WRAP_WORD);
		EXPECT_FLOAT_EQ(bad.width, ui_string_width("ab"));
		return false;
	}), 0);
}

TEST_F(UiCoreTest, LineHeightIsOneTwentyFifthOfTheTarget)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int) {
		// the built-in font is magnified by a whole number towards 0.04 of 480 pixels
		float h = ui_line_height();
		EXPECT_GT(h, 0.0f);
		EXPECT_LE(h, 0.04f + 1e-6f);
		float pixels = h * 480.0f;
		EXPECT_NEAR(pixels, std::round(pixels), 1e-3f);
		return false;
	}), 0);
}

TEST_F(UiCoreTest, PausedScreenIsDimmedByPauseBrightness)
{
	// the option store keeps "pause_brightness" within 0-1
	const struct { const char *brightness; const char *alpha; } cases[] = {
		{ "0.65", "0.349" },  // 89
		{ "1.0", "0.000" },
		{ "0", "1.000" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.brightness);
		set_option("pause_brightness", c.brightness);
		std::string dump, running;
		EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
			if (frame == 1)
			{
				running = dump_ui();
				machine_set_pause(machine, 1);
			}
			if (frame == 3)
				dump = dump_ui();
			return frame < 3;
		}), 0);
		std::string line = std::string("quad 0.000,0.000-640.000,480.000 argb ") + c.alpha + ",0.000,0.000,0.000 blend 1 orient 0 fmt 0\n";
		EXPECT_NE(dump.find(line), std::string::npos) << dump;
		EXPECT_EQ(running.find("blend 1"), std::string::npos) << running;
	}
}

TEST_F(UiCoreTest, RescaleGateShowsTheNoticeOneFrameFirst)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int) {
		EXPECT_TRUE(ui_rescale_gate(machine, 499, 2000));
		EXPECT_FALSE(ui_rescale_gate(machine, 500, 500));
		ui_frame_update();   // the notice is drawn
		EXPECT_FALSE(ui_rescale_gate(machine, 500, 500));
		ui_frame_update();
		EXPECT_TRUE(ui_rescale_gate(machine, 500, 500));
		return false;
	}), 0);
}

TEST_F(UiCoreTest, StartupTextRedrawsAtMostFourTimesASecondUnlessForced)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (frame != 1)
			return frame < 4;   // the redraws below call the script again
		ui_show_startup_text("first", 1);      // redraws: the script sees frame 2
		EXPECT_EQ(this->frame, 2);
		ui_show_startup_text("second", 0);     // within a quarter second: only stored
		EXPECT_EQ(this->frame, 2);
		EXPECT_STREQ(ui_message_text(), "second");
		ui_show_startup_text("third", 1);
		EXPECT_EQ(this->frame, 3);
		return false;
	}), 0);
}

TEST_F(UiCoreTest, PopupTextAndMessageBoxLayout)
{
	std::string dump;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (frame == 1)
		{
			popup_message("Hello\tworld, a pop-up of two lines:\n\tcentred");
			EXPECT_TRUE(ui_popup_is_shown());
			EXPECT_EQ(ui_message_color(), UI_BOX_COLOR);
		}
		if (frame == 2)
			dump = dump_ui();
		return frame < 2;
	}), 0);
	expect_golden_file(std::string(KIVO_SOURCE_DIR) + "/tests/emu/ui/golden/PopupTextAndMessageBoxLayout.txt", dump);
}

} // namespace
