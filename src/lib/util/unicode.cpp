// Conversion of single characters between UTF-8, UTF-16 and code points.
#include "unicode.h"

#include <cstring>

namespace {

inline uint16_t swap16(uint16_t value)
{
	return static_cast<uint16_t>((value << 8) | (value >> 8));
}

template <bool Swapped>
int utf16_decode(unicode_char *uchar, const uint16_t *units, size_t count)
{
	if (units == nullptr || count == 0)
		return 0;
	uint16_t first = Swapped ? swap16(units[0]) : units[0];
	if (first < 0xd800 || first > 0xdfff)
	{
		*uchar = first;
		return 1;
	}
	if (first > 0xdbff || count < 2)
		return -1;
	uint16_t second = Swapped ? swap16(units[1]) : units[1];
	if (second < 0xdc00 || second > 0xdfff)
		return -1;
	*uchar = (((first & 0x3ffu) << 10) | (second & 0x3ffu)) + 0x10000;
	return 2;
}

template <bool Swapped>
int utf16_encode(uint16_t *units, size_t count, unicode_char uchar)
{
	if (!unicode_char_is_valid(uchar))
		return -1;
	if (uchar < 0x10000)
	{
		if (count < 1)
			return -1;
		uint16_t unit = static_cast<uint16_t>(uchar);
		units[0] = Swapped ? swap16(unit) : unit;
		return 1;
	}
	if (count < 2)
		return -1;
	unicode_char v = uchar - 0x10000;
	uint16_t first = static_cast<uint16_t>(0xd800 | (v >> 10));
	uint16_t second = static_cast<uint16_t>(0xdc00 | (v & 0x3ff));
	units[0] = Swapped ? swap16(first) : first;
	units[1] = Swapped ? swap16(second) : second;
	return 2;
}

} // namespace

int unicode_char_is_valid(unicode_char uchar)
{
	return (uchar <= 0x10ffff && (uchar < 0xd800 || uchar > 0xdfff)) ? 1 : 0;
}

int utf8_decode_char(unicode_char *uchar, const char *utf8char, size_t count)
{
	if (utf8char == nullptr || count == 0)
		return 0;

	unsigned first = static_cast<unsigned char>(utf8char[0]);
	unsigned extra;
	unicode_char value;
	unicode_char minimum;
	if (first < 0x80)
	{
		*uchar = first;
		return 1;
	}
	else if (first < 0xc0)
		return -1;
	else if (first < 0xe0) { extra = 1; value = first & 0x1f; minimum = 0x80; }
	else if (first < 0xf0) { extra = 2; value = first & 0x0f; minimum = 0x800; }
	else if (first < 0xf8) { extra = 3; value = first & 0x07; minimum = 0x10000; }
	else if (first < 0xfc) { extra = 4; value = first & 0x03; minimum = 0x200000; }
	else if (first < 0xfe) { extra = 5; value = first & 0x01; minimum = 0x4000000; }
	else
		return -1;

	if (count < extra + 1)
		return -1;
	for (unsigned i = 1; i <= extra; i++)
	{
		unsigned byte = static_cast<unsigned char>(utf8char[i]);
		if (byte < 0x80 || byte > 0xbf)
			return -1;
		value = (value << 6) | (byte & 0x3f);
	}
	if (value < minimum)
		return -1;
	*uchar = value;
	return static_cast<int>(extra + 1);
}

int utf16_decode_char(unicode_char *uchar, const uint16_t *utf16char, size_t count)
{
	return utf16_decode<false>(uchar, utf16char, count);
}

int utf16_swapped_decode_char(unicode_char *uchar, const uint16_t *utf16char, size_t count)
{
	return utf16_decode<true>(uchar, utf16char, count);
}

int utf8_encode_char(char *utf8string, size_t count, unicode_char uchar)
{
	if (!unicode_char_is_valid(uchar))
		return -1;

	unsigned char out[4];
	int length;
	if (uchar < 0x80)
	{
		out[0] = static_cast<unsigned char>(uchar);
		length = 1;
	}
	else if (uchar < 0x800)
	{
		out[0] = static_cast<unsigned char>(0xc0 | (uchar >> 6));
		out[1] = static_cast<unsigned char>(0x80 | (uchar & 0x3f));
		length = 2;
	}
	else if (uchar < 0x10000)
	{
		out[0] = static_cast<unsigned char>(0xe0 | (uchar >> 12));
		out[1] = static_cast<unsigned char>(0x80 | ((uchar >> 6) & 0x3f));
		out[2] = static_cast<unsigned char>(0x80 | (uchar & 0x3f));
		length = 3;
	}
	else
	{
		out[0] = static_cast<unsigned char>(0xf0 | (uchar >> 18));
		out[1] = static_cast<unsigned char>(0x80 | ((uchar >> 12) & 0x3f));
		out[2] = static_cast<unsigned char>(0x80 | ((uchar >> 6) & 0x3f));
		out[3] = static_cast<unsigned char>(0x80 | (uchar & 0x3f));
		length = 4;
	}
	if (count < static_cast<size_t>(length))
		return -1;
	memcpy(utf8string, out, length);
	return length;
}

int utf16_encode_char(uint16_t *utf16string, size_t count, unicode_char uchar)
{
	return utf16_encode<false>(utf16string, count, uchar);
}

int utf16_swapped_encode_char(uint16_t *utf16string, size_t count, unicode_char uchar)
{
	return utf16_encode<true>(utf16string, count, uchar);
}

const char *utf8_previous_char(const char *utf8string)
{
	do
		utf8string--;
	while ((static_cast<unsigned char>(*utf8string) & 0xc0) == 0x80);
	return utf8string;
}

int utf8_is_valid_string(const char *utf8string)
{
	size_t remaining = strlen(utf8string);
	while (remaining > 0)
	{
		unicode_char uchar = 0;
		int used = utf8_decode_char(&uchar, utf8string, remaining);
		if (used <= 0 || uchar == 0 || !unicode_char_is_valid(uchar))
			return 0;
		utf8string += used;
		remaining -= used;
	}
	return 1;
}
