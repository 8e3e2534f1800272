// Output capture into a string, whatever the length of the text.
#include "outputcapture.h"

#include <cstdio>
#include <string>

void capture_output(void *param, const char *format, va_list argptr)
{
	va_list measure;
	va_copy(measure, argptr);
	const int length = vsnprintf(nullptr, 0, format, measure);
	va_end(measure);
	if (length <= 0)
		return;

	std::string &text = *static_cast<std::string *>(param);
	const size_t end = text.size();
	text.resize(end + size_t(length) + 1);
	vsnprintf(&text[end], size_t(length) + 1, format, argptr);
	text.resize(end + size_t(length));
}
