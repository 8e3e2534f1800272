// The test game of the input tests and its fake host devices.
#include "inputtest.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

#include "clifront.h"
#include "driver.h"
#include "dstring.h"
#include "mconfig.h"
#include "romload.h"
#include "validity.h"

namespace {

run_body init_body;
run_body frame_body;
bool init_ran;
bool frame_ran;
std::deque<fake_device> fake_devices;

int32_t fake_state(void *device_internal, void *item_internal)
{
	(void)device_internal;
	return *static_cast<int32_t *>(item_internal);
}

void capture(void *param, const char *format, va_list argptr)
{
	char buffer[4096];
	vsnprintf(buffer, sizeof(buffer), format, argptr);
	static_cast<std::string *>(param)->append(buffer);
}

void test_frame(running_machine *machine)
{
	run_body body = frame_body;
	frame_body = nullptr;
	if (body)
	{
		frame_ran = true;
		body(machine);
	}
	schedule_exit(machine);
}

void test_init(running_machine *machine)
{
	add_frame_callback(machine, test_frame);
	if (init_body)
	{
		init_ran = true;
		init_body(machine);
	}
}

void construct_test(machine_config *config)
{
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = 5;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 255, 16, 239 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
}

const rom_entry rom_none[] = {
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr }
};

INPUT_PORTS_START(empty)
INPUT_PORTS_END

game_driver inputtest_driver = { "src/kivo/drivers/inputtest", "0", "inputtst", "Input Test", "2007", "Test",
	construct_test, ipt_empty, test_init, rom_none, DRIVER_NO_SOUND };

} // namespace

// This program's driver list: the one test game.
const game_driver *const drivers[] = { &inputtest_driver, nullptr };

fake_device *fake_device_add(input_device_class devclass, const char *name)
{
	fake_devices.emplace_back();
	fake_device *fake = &fake_devices.back();
	fake->device = input_device_add(devclass, name, fake);
	return fake;
}

void fake_item_add(fake_device *fake, const char *name, input_item_id id)
{
	int32_t *slot = (id >= ITEM_ID_NEW_SWITCH && id <= ITEM_ID_NEW_RELATIVE_AXIS) ? &fake->extra[fake->extras++] : &fake->state[id];
	input_device_item_add(fake->device, name, slot, id, fake_state);
}

fake_device *fake_keyboard(const char *name)
{
	static const char *const names[] =
	{
		"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
		"T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
		"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
		"ESC", "TILDE", "MINUS", "EQUALS", "BACKSPACE", "TAB", "OPENBRACE", "CLOSEBRACE", "ENTER",
		"COLON", "QUOTE", "BACKSLASH", "BACKSLASH2", "COMMA", "STOP", "SLASH", "SPACE", "INSERT",
		"DEL", "HOME", "END", "PGUP", "PGDN", "LEFT", "RIGHT", "UP", "DOWN",
		"0PAD", "1PAD", "2PAD", "3PAD", "4PAD", "5PAD", "6PAD", "7PAD", "8PAD", "9PAD",
		"SLASHPAD", "ASTERISK", "MINUSPAD", "PLUSPAD", "DELPAD", "ENTERPAD", "PRTSCR", "PAUSE",
		"LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LALT", "RALT", "SCRLOCK", "NUMLOCK",
		"CAPSLOCK", "LWIN", "RWIN", "MENU", "CANCEL",
	};
	fake_device *fake = fake_device_add(DEVICE_CLASS_KEYBOARD, name);
	for (uint32_t id = ITEM_ID_A; id <= ITEM_ID_CANCEL; id++)
		fake_item_add(fake, names[id - 1], input_item_id(id));
	return fake;
}

fake_device *fake_joystick(const char *name)
{
	fake_device *fake = fake_device_add(DEVICE_CLASS_JOYSTICK, name);
	fake_item_add(fake, "X Axis", ITEM_ID_XAXIS);
	fake_item_add(fake, "Y Axis", ITEM_ID_YAXIS);
	fake_item_add(fake, "Z Axis", ITEM_ID_ZAXIS);
	fake_item_add(fake, "Button 1", ITEM_ID_BUTTON1);
	fake_item_add(fake, "Button 2", ITEM_ID_BUTTON2);
	fake_item_add(fake, "Button 3", ITEM_ID_BUTTON3);
	fake_item_add(fake, "Button 4", ITEM_ID_BUTTON4);
	fake_item_add(fake, "Start", ITEM_ID_START);
	fake_item_add(fake, "Select", ITEM_ID_SELECT);
	return fake;
}

fake_device *fake_mouse(const char *name)
{
	fake_device *fake = fake_device_add(DEVICE_CLASS_MOUSE, name);
	fake_item_add(fake, "Mouse X", ITEM_ID_XAXIS);
	fake_item_add(fake, "Mouse Y", ITEM_ID_YAXIS);
	fake_item_add(fake, "Left", ITEM_ID_BUTTON1);
	fake_item_add(fake, "Right", ITEM_ID_BUTTON2);
	fake_item_add(fake, "Middle", ITEM_ID_BUTTON3);
	return fake;
}

fake_device *fake_lightgun(const char *name)
{
	fake_device *fake = fake_device_add(DEVICE_CLASS_LIGHTGUN, name);
	fake_item_add(fake, "Gun X", ITEM_ID_XAXIS);
	fake_item_add(fake, "Gun Y", ITEM_ID_YAXIS);
	fake_item_add(fake, "Trigger", ITEM_ID_BUTTON1);
	fake_item_add(fake, "Reload", ITEM_ID_BUTTON2);
	return fake;
}

std::string code_token(input_code code)
{
	dstring *text = dstring_alloc();
	std::string result = dstring_cstr(input_code_to_token(text, code));
	dstring_free(text);
	return result;
}

std::string code_name(input_code code)
{
	dstring *text = dstring_alloc();
	std::string result = dstring_cstr(input_code_name(text, code));
	dstring_free(text);
	return result;
}

std::string seq_tokens(const input_seq *seq)
{
	dstring *text = dstring_alloc();
	std::string result = dstring_cstr(input_seq_to_tokens(text, seq));
	dstring_free(text);
	return result;
}

std::string seq_name(const input_seq *seq)
{
	dstring *text = dstring_alloc();
	std::string result = dstring_cstr(input_seq_name(text, seq));
	dstring_free(text);
	return result;
}

input_seq seq_from(const char *tokens)
{
	input_seq seq;
	input_seq_from_tokens(tokens, &seq);
	return seq;
}

void InputRunTest::SetUp()
{
	opts = core_options_create(nullptr);
	// keep every file the run reads or writes inside the test's folder
	for (const char *option : { "inipath", "cfg_directory", "nvram_directory", "memcard_directory", "input_directory", "state_directory", "snapshot_directory", "ctrlrpath" })
		options_put_string(opts, option, dir.file(option).c_str(), OPTION_PRIORITY_CMDLINE);
	set_output_channel(OUTPUT_CHANNEL_ERROR, capture, &errors, &m_prev_error, &m_prev_error_param);
	set_output_channel(OUTPUT_CHANNEL_VERBOSE, capture, &verbose, &m_prev_verbose, &m_prev_verbose_param);
}

void InputRunTest::TearDown()
{
	set_output_channel(OUTPUT_CHANNEL_ERROR, m_prev_error, m_prev_error_param, nullptr, nullptr);
	set_output_channel(OUTPUT_CHANNEL_VERBOSE, m_prev_verbose, m_prev_verbose_param, nullptr, nullptr);
	options_release(opts);
	fake_devices.clear();
}

void InputRunTest::set_option(const char *name, const char *value)
{
	options_put_string(opts, name, value, OPTION_PRIORITY_CMDLINE);
}

int InputRunTest::run(const input_port_token *tokens, run_body init, run_body frame)
{
	// the validity checks run once per process; passed on the empty list, they leave each
	// test's own ports to the run's parser
	inputtest_driver.input_ports = ipt_empty;
	EXPECT_EQ(validity_checks(&inputtest_driver), 0);
	inputtest_driver.input_ports = tokens;
	init_body = init;
	frame_body = frame;
	init_ran = frame_ran = false;
	options_put_string(opts, "<UNADORNED0>", "inputtst", OPTION_PRIORITY_CMDLINE);
	int result = machine_run(opts);
	// a run that ended early in a fatal error may not reach the bodies
	if (result == 0)
	{
		EXPECT_EQ(init_ran, bool(init)) << "the init body ran";
		EXPECT_EQ(frame_ran, bool(frame)) << "the frame body ran";
	}
	init_body = nullptr;
	frame_body = nullptr;
	fake_devices.clear();
	return result;
}
