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

#include "fakeinput.h"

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

