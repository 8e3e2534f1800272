// An output-channel callback for the tests: the text goes to the end of the std::string
// given as the channel's parameter.
#pragma once

#include <cstdarg>

void capture_output(void *param, const char *format, va_list argptr);
