// A run of a test game whose input ports, devices and options each test chooses. The
// test's init body runs in the game's init function, while the machine initialises (so
// it may register fake devices); an optional frame body runs at the first frame, inside
// the vertical blank. Fatal errors end the run with code 3, as in a real run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "input.h"
#include "inptport.h"
#include "inputseq.h"
#include "kivo.h"
#include "options.h"
#include "tempdir.h"

// A host device whose items read numbers the test sets. Items of the fixed ids read
// state[id]; further items (ids from 140) read extra[n] in the order they were added.
struct fake_device
{
	input_device *device = nullptr;
	int32_t state[ITEM_ID_COUNT] = {};
	int32_t extra[16] = {};
	int extras = 0;
};

fake_device *fake_device_add(input_device_class devclass, const char *name);
void fake_item_add(fake_device *fake, const char *name, input_item_id id);
// A keyboard with every key 1-109, named by their tokens.
fake_device *fake_keyboard(const char *name = "Keyboard");
// A joystick with X, Y and Z axes, buttons 1-4, start and select.
fake_device *fake_joystick(const char *name = "Joystick");
// A mouse with the relative axes "Mouse X" and "Mouse Y" and buttons 1-3.
fake_device *fake_mouse(const char *name = "Mouse");
// A light gun with X and Y axes and buttons 1 and 2.
fake_device *fake_lightgun(const char *name = "Gun");

std::string code_token(input_code code);
std::string code_name(input_code code);
std::string seq_tokens(const input_seq *seq);
std::string seq_name(const input_seq *seq);
input_seq seq_from(const char *tokens);

using run_body = std::function<void(running_machine *machine)>;

class InputRunTest : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	void set_option(const char *name, const char *value);
	// Runs the test game with these ports; the result is the run's exit code.
	int run(const input_port_token *tokens, run_body init, run_body frame = nullptr);

	temp_dir dir{ "kivo-input" };
	options *opts = nullptr;
	std::string errors;    // the error channel, where fatal messages go
	std::string verbose;   // the verbose channel

private:
	output_callback m_prev_error = nullptr;
	void *m_prev_error_param = nullptr;
	output_callback m_prev_verbose = nullptr;
	void *m_prev_verbose_param = nullptr;
};

