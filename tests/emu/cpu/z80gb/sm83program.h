// The self-checking C program compiled for the Z80GB with sdcc -msm83 at test time.
#pragma once

#include <string>
#include <vector>

#include "assembler.h"
#include "selfcheck.h"

constexpr uint16_t SM83_MARKER = SELFCHECK_MARKER;
constexpr uint16_t SM83_ENTRY = 0x0100;
constexpr uint8_t SM83_PASS = SELFCHECK_PASS;

// The program's image from address 0 (start-up code at 0x0100, code from 0x0200, data
// from 0xC000); empty on failure with the compiler's messages in *messages.
inline std::vector<uint8_t> sm83_program(bool forever, std::string *messages)
{
	std::vector<std::string> options = { "--code-loc", "0x0200", "--data-loc", "0xC000" };
	if (forever)
		options.push_back("-DFOREVER");
	return compile_sdcc("-msm83", selfcheck_c_source(), options, messages);
}
