// The test game of the input tests and its fake host devices.
#include "inputtest.h"

#include <cstdarg>
#include <cstdio>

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
	fake_devices_clear();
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
	fake_devices_clear();
	return result;
}
