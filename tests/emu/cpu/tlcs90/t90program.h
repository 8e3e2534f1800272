// The self-checking C program compiled for the TLCS-90 with sdcc -mtlcs90 at test time.
#pragma once

#include <string>
#include <vector>

#include "assembler.h"
#include "selfcheck.h"

// The image from address 0: the start-up code jumps from 0x0000 to 0x0100, sets SP in
// the on-chip RAM and calls main; code from 0x0200, data from 0x8000.
inline std::vector<uint8_t> t90_program(bool forever, std::string *messages)
{
	std::vector<std::string> options = { "--code-loc", "0x0200", "--data-loc", "0x8000" };
	if (forever)
		options.push_back("-DFOREVER");
	return compile_sdcc("-mtlcs90", selfcheck_c_source(), options, messages);
}
