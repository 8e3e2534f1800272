// The in-game keys, the sliders and the save/load prompt.
#include "uitest.h"

#include <string>
#include <vector>

#include "primdump.h"
#include "render.h"
#include "ui.h"
#include "video.h"

namespace {

class UiGameTest : public UiRunTest
{
};

TEST_F(UiGameTest, FrameskipKeysWrapThroughAutomatic)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		switch (frame)
		{
			case 1: video_set_frameskip(10); tap(ITEM_ID_F9); break;
			case 2: EXPECT_EQ(video_get_frameskip(), -1); EXPECT_TRUE(ui_fps_is_shown()); break;
			case 3: tap(ITEM_ID_F8); break;
			case 4: EXPECT_EQ(video_get_frameskip(), 10); break;
			case 5: tap(ITEM_ID_F8); break;
			case 6: EXPECT_EQ(video_get_frameskip(), 9); EXPECT_FALSE(video_get_throttle()); tap(ITEM_ID_F10); break;
			case 7: EXPECT_TRUE(video_get_throttle()); break;
		}
		return frame < 7;
	}), 0);
}

TEST_F(UiGameTest, PauseKeyPausesAndStepsOneFrameWithShift)
{
	std::vector<int> paused;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		paused.push_back(machine_is_paused(machine));
		switch (frame)
		{
			case 1: hold(ITEM_ID_LSHIFT, true); tap(ITEM_ID_P); break;   // running: shift only toggles
			case 3: tap(ITEM_ID_P); break;                               // paused: one step
		}
		return frame < 6;
	}), 0);
	// frame 2 paused by the first press; frame 3 stepped; paused again from frame 4
	EXPECT_EQ(paused, (std::vector<int>{ 0, 1, 1, 0, 1, 1 }));
}

TEST_F(UiGameTest, SliderStepsFollowTheModifierKeys)
{
	// the contrast slider (step 50) is the third of a machine without sound
	const struct { std::vector<input_item_id> mods; int32_t expected; } cases[] = {
		{ {}, 1050 },
		{ { ITEM_ID_LSHIFT }, 1005 },
		{ { ITEM_ID_LSHIFT, ITEM_ID_LCONTROL }, 1050 },
		{ { ITEM_ID_LALT, ITEM_ID_LCONTROL }, 1010 },
	};
	for (const auto &c : cases)
	{
		int32_t after = 0, reset = 0;
		EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
			switch (frame)
			{
				case 1: tap(ITEM_ID_TILDE); break;
				case 3: tap(ITEM_ID_DOWN); break;
				case 5: tap(ITEM_ID_DOWN); break;
				case 7:
					EXPECT_TRUE(ui_sliders_are_shown());
					EXPECT_EQ(ui_slider_current(), 2);
					for (input_item_id mod : c.mods)
						hold(mod, true);
					tap(ITEM_ID_RIGHT);
					break;
				case 8:
					for (input_item_id mod : c.mods)
						hold(mod, false);
					after = int32_t(render_container_get_contrast(render_container_get_screen(0)) * 1000.0f + 0.5f);
					tap(ITEM_ID_ENTER);
					break;
				case 9:
					reset = int32_t(render_container_get_contrast(render_container_get_screen(0)) * 1000.0f + 0.5f);
					tap(ITEM_ID_ESC);
					break;
				case 10: EXPECT_FALSE(ui_sliders_are_shown()); break;
			}
			return frame < 10;
		}), 0);
		EXPECT_EQ(after, c.expected);
		EXPECT_EQ(reset, 1000);
	}
}

TEST_F(UiGameTest, SliderLabelsAndList)
{
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int) {
		char label[256];
		EXPECT_EQ(slider_cb_volume(0, label, 0), 0);
		EXPECT_STREQ(label, "Volume   0dB");
		EXPECT_EQ(slider_cb_volume(-32, label, 0), -32);
		EXPECT_STREQ(label, "Volume -32dB");
		EXPECT_EQ(slider_cb_xscale(1500, label, 0), 1500);
		EXPECT_STREQ(label, "Screen 0 Horiz stretch 1.500");

		// volume, then seven sliders for the one screen
		EXPECT_EQ(ui_slider_count(), 8);
		const slider_state *gamma = ui_slider_get(3);
		EXPECT_NE(gamma, nullptr);
		if (gamma != nullptr)
		{
			EXPECT_EQ(gamma->update, slider_cb_gamma);
			EXPECT_EQ(gamma->maxval, 3000);
		}
		return false;
	}), 0);
}

TEST_F(UiGameTest, SlidersDrawTheirBarAndLabel)
{
	std::string dump;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *, int frame) {
		if (frame == 1)
			tap(ITEM_ID_TILDE);
		if (frame == 3)   // the sliders draw from the frame after the key
			dump = dump_ui();
		return frame < 3;
	}), 0);
	expect_golden_file(std::string(KIVO_SOURCE_DIR) + "/tests/emu/ui/golden/SlidersDrawTheirBarAndLabel.txt", dump);
}

TEST_F(UiGameTest, StatePromptTakesALetterOrADigit)
{
	std::vector<std::string> messages;
	std::vector<int> paused;
	EXPECT_EQ(run(&uigame_driver, [&](running_machine *machine, int frame) {
		switch (frame)
		{
			case 1: hold(ITEM_ID_LSHIFT, true); tap(ITEM_ID_F7); break;
			case 2:
				hold(ITEM_ID_LSHIFT, false);
				EXPECT_EQ(ui_current_handler(), ui_handler_state_slot);
				paused.push_back(machine_is_paused(machine));
				tap(ITEM_ID_A);
				tap(ITEM_ID_B);
				break;
			case 3: messages.push_back(ui_message_text()); tap(ITEM_ID_F7); break;
			case 4: EXPECT_EQ(ui_current_handler(), ui_handler_state_slot); break;
			case 5: tap(ITEM_ID_ESC); break;
			case 6:
				messages.push_back(ui_message_text());
				paused.push_back(machine_is_paused(machine));
				EXPECT_EQ(ui_current_handler(), ui_handler_game);
				break;
			case 7: tap(ITEM_ID_F7); break;   // the in-game handler saw it released on frame 7
			case 9: tap(ITEM_ID_3); break;
			case 10: messages.push_back(ui_message_text()); break;
		}
		return frame < 10;
	}), 0);
	EXPECT_EQ(messages, (std::vector<std::string>{ "Save to position b", "Load cancelled", "Load from position 3" }));
	EXPECT_EQ(paused, (std::vector<int>{ 1, 0 }));
}

} // namespace
