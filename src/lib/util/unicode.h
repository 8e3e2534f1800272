// Conversion of single characters between UTF-8, UTF-16 and code points.
#pragma once

#include <cstddef>
#include <cstdint>

using unicode_char = uint32_t;

// Decoders return the bytes or units used (at least 1), 0 when given no input and -1
// for an invalid sequence. Encoders return the bytes or units written, or -1 when the
// code point cannot be encoded or the room is too small. On -1 nothing is stored.
int utf8_decode_char(unicode_char *uchar, const char *utf8char, size_t count);
int utf16_decode_char(unicode_char *uchar, const uint16_t *utf16char, size_t count);
int utf16_swapped_decode_char(unicode_char *uchar, const uint16_t *utf16char, size_t count);
int utf8_encode_char(char *utf8string, size_t count, unicode_char uchar);
int utf16_encode_char(uint16_t *utf16string, size_t count, unicode_char uchar);
int utf16_swapped_encode_char(uint16_t *utf16string, size_t count, unicode_char uchar);

// First byte of the character before the given position; one must exist.
const char *utf8_previous_char(const char *utf8string);

// 1 when the NUL-terminated string is valid UTF-8 of valid code points, else 0.
int utf8_is_valid_string(const char *utf8string);

// 1 for a code point up to U+10FFFF that is not a surrogate, else 0.
int unicode_char_is_valid(unicode_char uchar);
