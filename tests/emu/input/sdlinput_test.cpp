// Host input through SDL inside a run: the devices and items it registers, SDL events
// (handed over directly and through SDL's own queue) becoming item states, the key map
// and joystick map files, and the host's default input types.
#include "inputtest.h"

#include <SDL/SDL.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "scopedenv.h"
#include "sdlinput.h"
#include "sdloptions.h"
#include "osdepend.h"
#include "sdlvideo.h"

namespace {

INPUT_PORTS_START(none)
	PORT_START_TAG("IN0")
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_BUTTON1)
INPUT_PORTS_END

void capture_warning(void *param, const char *format, va_list argptr)
{
	char buffer[1024];
	vsnprintf(buffer, sizeof(buffer), format, argptr);
	static_cast<std::string *>(param)->append(buffer);
}

SDL_Event key_event(bool down, SDLKey key)
{
	SDL_Event event = {};
	event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
	event.key.keysym.sym = key;
	return event;
}

class HostInputTest : public InputRunTest
{
protected:
	std::string warnings;
	output_callback prev_warning = nullptr;
	void *prev_warning_param = nullptr;

	void SetUp() override
	{
		InputRunTest::SetUp();
		options_add_definitions(opts, sdl_options);
		set_option("verbose", "1");
		set_option("joystick", "1");
		set_option("mouse", "1");
		set_output_channel(OUTPUT_CHANNEL_WARNING, capture_warning, &warnings, &prev_warning, &prev_warning_param);
	}
	void TearDown() override
	{
		set_output_channel(OUTPUT_CHANNEL_WARNING, prev_warning, prev_warning_param, nullptr, nullptr);
		InputRunTest::TearDown();
	}
	void write_text(const char *name, const char *text)
	{
		write_file(dir.file(name), text, strlen(text));
	}
	// A run whose host input starts in the init (plus the extra registrations) and whose
	// checks run in the first frame.
	int check(run_body extra, run_body body)
	{
		return run(ipt_none, [&](running_machine *machine) {
			sdlinput_init(machine);
			if (extra)
				extra(machine);
		}, body);
	}
};

TEST_F(HostInputTest, KeysFollowKeyEvents)
{
	ASSERT_EQ(check(nullptr, [](running_machine *) {
		SDL_Event down = key_event(true, SDLK_q), up = key_event(false, SDLK_q);
		sdlinput_handle_event(&down);
		EXPECT_TRUE(input_code_pressed(KEYCODE_Q));
		EXPECT_FALSE(input_code_pressed(KEYCODE_W));
		sdlinput_handle_event(&up);
		EXPECT_FALSE(input_code_pressed(KEYCODE_Q));
		// the enter item reads the return key; caps lock stays down once toggled
		SDL_Event ret = key_event(true, SDLK_RETURN), caps = key_event(false, SDLK_CAPSLOCK);
		sdlinput_handle_event(&ret);
		sdlinput_handle_event(&caps);
		EXPECT_TRUE(input_code_pressed(KEYCODE_ENTER));
		EXPECT_TRUE(input_code_pressed(KEYCODE_CAPSLOCK));
		EXPECT_EQ(code_name(KEYCODE_ENTER), "RETURN");
		EXPECT_EQ(code_name(KEYCODE_ASTERISK), "ASTERIX");
	}), 0) << errors;
}

TEST_F(HostInputTest, MouseKeepsTheLastMotionOfAFrame)
{
	ASSERT_EQ(check(nullptr, [](running_machine *) {
		SDL_Event motion = {};
		motion.type = SDL_MOUSEMOTION;
		motion.motion.xrel = 5;
		motion.motion.yrel = -3;
		sdlinput_handle_event(&motion);
		motion.motion.xrel = -2;
		motion.motion.yrel = 7;
		sdlinput_handle_event(&motion);
		EXPECT_EQ(input_code_value(MOUSECODE_AXIS_INDEXED(0, ITEM_ID_XAXIS)), -2 * 512);
		EXPECT_EQ(input_code_value(MOUSECODE_AXIS_INDEXED(0, ITEM_ID_YAXIS)), 7 * 512);
		SDL_Event button = {};
		button.type = SDL_MOUSEBUTTONDOWN;
		button.button.button = 3;
		sdlinput_handle_event(&button);
		EXPECT_TRUE(input_code_pressed(MOUSECODE_BUTTON_INDEXED(0, 3)));
		sdlinput_poll();
		EXPECT_EQ(input_code_value(MOUSECODE_AXIS_INDEXED(0, ITEM_ID_XAXIS)), 0) << "each frame starts without motion";
	}), 0) << errors;
}

TEST_F(HostInputTest, EventsPushedIntoSdlsQueueArePumped)
{
	scoped_env driver("SDL_VIDEODRIVER", "dummy");
	ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
	ASSERT_NE(SDL_SetVideoMode(64, 64, 0, 0), nullptr) << SDL_GetError();
	ASSERT_EQ(check(nullptr, [](running_machine *) {
		SDL_Event down = key_event(true, SDLK_z);
		ASSERT_EQ(SDL_PushEvent(&down), 0);
		sdlinput_poll();
		EXPECT_TRUE(input_code_pressed(KEYCODE_Z));
	}), 0) << errors;
	SDL_Quit();
}

// The host keys are read by the host frame update: Control+F5 inverts "filter" once per
// press, however many frames the keys are held.
TEST_F(HostInputTest, HostKeyActsOncePerPress)
{
	ASSERT_EQ(check(nullptr, [](running_machine *) {
		const int before = video_config.filter;
		SDL_Event ctrl = key_event(true, SDLK_LCTRL), f5 = key_event(true, SDLK_F5), f5_up = key_event(false, SDLK_F5);
		sdlinput_handle_event(&ctrl);
		sdlinput_handle_event(&f5);
		osd_update(1);
		EXPECT_EQ(video_config.filter, !before);
		osd_update(1);
		osd_update(1);
		EXPECT_EQ(video_config.filter, !before) << "held keys act once";
		sdlinput_handle_event(&f5_up);
		osd_update(1);
		sdlinput_handle_event(&f5);
		osd_update(1);
		EXPECT_EQ(video_config.filter, before);
		// F5 alone is not the host key
		SDL_Event ctrl_up = key_event(false, SDLK_LCTRL);
		sdlinput_handle_event(&f5_up);
		sdlinput_handle_event(&ctrl_up);
		osd_update(1);
		sdlinput_handle_event(&f5);
		osd_update(1);
		EXPECT_EQ(video_config.filter, before);
	}), 0) << errors;
}

TEST_F(HostInputTest, KeymapMovesItemsAndReportsBadLines)
{
	write_text("keymap.dat",
		"# item  sdl key  two numbers  ui text\n"
		"\n"
		"ITEM_ID_A SDLK_q 0x71 0x71 Q as A\n"
		"ITEM_ID_B SDLK_BOGUS 0 0 nothing\n"
		"ITEM_ID_BOGUS SDLK_a 0 0 nothing\n");
	set_option("keymap", "1");
	set_option("keymap_file", dir.file("keymap.dat").c_str());
	ASSERT_EQ(check(nullptr, [](running_machine *) {
		SDL_Event down = key_event(true, SDLK_q);
		sdlinput_handle_event(&down);
		EXPECT_TRUE(input_code_pressed(KEYCODE_A));
		EXPECT_TRUE(input_code_pressed(KEYCODE_Q)) << "the Q item still reads its own key";
		EXPECT_EQ(code_name(KEYCODE_A), "Q as A");
	}), 0) << errors;
	EXPECT_NE(warnings.find("Keymap: Error on line 4 - sdl key not found: ITEM_ID_B SDLK_BOGUS 0 0 nothing\n"), std::string::npos) << warnings;
	EXPECT_NE(warnings.find("Keymap: Error on line 5 - kivo key not found: ITEM_ID_BOGUS SDLK_a 0 0 nothing\n"), std::string::npos) << warnings;
	EXPECT_NE(verbose.find("Keymap: Processed 5 lines\n"), std::string::npos) << verbose;
}

TEST_F(HostInputTest, MissingKeymapFallsBackToTheDefaults)
{
	set_option("keymap", "1");
	set_option("keymap_file", dir.file("nothing.dat").c_str());
	ASSERT_EQ(check(nullptr, [](running_machine *) {
		SDL_Event down = key_event(true, SDLK_a);
		sdlinput_handle_event(&down);
		EXPECT_TRUE(input_code_pressed(KEYCODE_A));
	}), 0) << errors;
	EXPECT_NE(warnings.find("Keymap: Unable to open keymap"), std::string::npos) << warnings;
}

TEST_F(HostInputTest, JoymapGivesLogicalNumbers)
{
	write_text("joymap.dat",
		"# id name\n"
		"10 Too Far\n"
		"f   Game    Pad  \n"
		"3 Twin\n"
		"5 Twin\n"
		"nonsense\n");
	set_option("remapjoys", "1");
	set_option("remapjoyfile", dir.file("joymap.dat").c_str());
	ASSERT_EQ(check([](running_machine *) {
		sdlinput_add_joystick(" Game  Pad", 0, 2, 2, 1, nullptr);
		sdlinput_add_joystick("Twin", 1, 1, 1, 0, nullptr);
		sdlinput_add_joystick("Twin", 2, 1, 1, 0, nullptr);
		sdlinput_add_joystick("", 3, 1, 0, 0, nullptr);
	}, [](running_machine *) {
		EXPECT_NE(code_name(JOYCODE_AXIS_INDEXED(0, ITEM_ID_XAXIS)).find("J16 A0 Game Pad"), std::string::npos);
		EXPECT_NE(code_name(JOYCODE_BUTTON_INDEXED(1, 1)).find("J4 button 0"), std::string::npos);
		EXPECT_NE(code_name(JOYCODE_BUTTON_INDEXED(2, 1)).find("J6 button 0"), std::string::npos);
		// the unnamed one takes the lowest id no row holds
		EXPECT_NE(code_name(JOYCODE_AXIS_INDEXED(3, ITEM_ID_XAXIS)).find("J1 A0 Unknown"), std::string::npos);

		// a diagonal hat reads two directions; the hat items follow the axes and buttons
		SDL_Event hat = {};
		hat.type = SDL_JOYHATMOTION;
		hat.jhat.which = 0;
		hat.jhat.value = SDL_HAT_RIGHTUP;
		sdlinput_handle_event(&hat);
		std::string pressed;
		for (uint32_t id = ITEM_ID_FIRST_OTHER; id < ITEM_ID_FIRST_OTHER + 4; id++)
			pressed += input_code_pressed(JOYCODE_ITEM_INDEXED(0, input_item_id(id))) ? '1' : '0';
		EXPECT_EQ(pressed, "1001") << "up and right of up, down, left, right";

		SDL_Event axis = {};
		axis.type = SDL_JOYAXISMOTION;
		axis.jaxis.which = 0;
		axis.jaxis.axis = 1;
		axis.jaxis.value = -32768;
		sdlinput_handle_event(&axis);
		axis.jaxis.axis = 60;   // beyond the axis slots: ignored
		sdlinput_handle_event(&axis);
		EXPECT_EQ(input_code_value(JOYCODE_AXIS_INDEXED(0, ITEM_ID_YAXIS)), -65536);
	}), 0) << errors;
	EXPECT_NE(warnings.find("Joymap: Error reading map: Line 2: 10 Too Far\n"), std::string::npos) << warnings;
	EXPECT_NE(warnings.find("Joymap: Error reading map: Line 6: nonsense\n"), std::string::npos) << warnings;
	EXPECT_NE(verbose.find("Joymap: Logical id 15: Game Pad\n"), std::string::npos) << verbose;
}

TEST_F(HostInputTest, JoymapRowsBeyondTheMapAreReported)
{
	std::string text;
	for (int row = 0; row < 33; row++)
		text += "1 Pad " + std::to_string(row) + "\n";
	write_text("joymap.dat", text.c_str());
	set_option("remapjoys", "1");
	set_option("remapjoyfile", dir.file("joymap.dat").c_str());
	ASSERT_EQ(check(nullptr, nullptr), 0) << errors;
	EXPECT_NE(verbose.find("Joymap: Logical id 1: Pad 31\n"), std::string::npos) << verbose;
	EXPECT_EQ(verbose.find("Joymap: Logical id 1: Pad 32\n"), std::string::npos);
	EXPECT_NE(warnings.find("Joymap: Error reading map: Line 33: 1 Pad 32\n"), std::string::npos) << warnings;
}

TEST_F(HostInputTest, HostDefaultTypes)
{
	for (bool unsupported : { false, true })
	{
		scoped_env env("SDLKIVO_UNSUPPORTED", unsupported ? "1" : nullptr);
		ASSERT_EQ(check(nullptr, [&](running_machine *) {
			EXPECT_STREQ(input_type_to_token(IPT_OSD_1, 0), "TOGGLE_FULLSCREEN");
			EXPECT_EQ(seq_tokens(input_type_seq(IPT_OSD_1, 0, SEQ_TYPE_STANDARD)), "KEYCODE_ENTER KEYCODE_LALT");
			EXPECT_EQ(seq_tokens(input_type_seq(IPT_UI_CONFIGURE, 0, SEQ_TYPE_STANDARD)), "KEYCODE_TAB NOT KEYCODE_LALT NOT KEYCODE_RALT");
			EXPECT_STREQ(input_type_to_token(IPT_UI_FAST_FORWARD, 0), "FAST_FORWARD");
			EXPECT_EQ(std::string(input_type_to_token(IPT_OSD_8, 0)) == "DECREASE_EFFECT", unsupported);
			EXPECT_EQ(seq_tokens(input_type_seq(IPT_UI_FRAMESKIP_DEC, 0, SEQ_TYPE_STANDARD)) == "KEYCODE_F8 NOT KEYCODE_LCONTROL", unsupported);
		}), 0) << errors;
	}
}

} // namespace
