// Growable NUL-terminated strings and plain C-string helpers.
#include "dstring.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Stand-in for a string that could not be allocated; never modified.
char empty_text[1] = { 0 };
dstring empty_string = { empty_text, 1, { 0 } };

constexpr uint32_t GROWTH_SLACK = 256;
constexpr int PRINTF_BUFFER = 4096;

inline bool is_empty_string(const dstring *str)
{
	return str == &empty_string;
}

inline int fold(char c)
{
	return static_cast<signed char>(tolower(static_cast<unsigned char>(c)));
}

inline int plain(char c)
{
	return static_cast<signed char>(c);
}

// Makes room for `length` characters plus the terminator. Returns false (string
// unchanged) when the string is the shared empty one or memory runs out.
bool ensure_room(dstring *str, int64_t length)
{
	if (is_empty_string(str))
		return false;
	if (length < 0 || length > INT32_MAX - static_cast<int64_t>(GROWTH_SLACK))
		return false;
	if (length + 1 <= str->alloc)
		return true;

	uint32_t newalloc = static_cast<uint32_t>(length) + GROWTH_SLACK;
	char *block = static_cast<char *>(malloc(newalloc));
	if (block == nullptr)
		return false;
	strcpy(block, str->text);
	if (str->text != str->inline_buf)
		free(str->text);
	str->text = block;
	str->alloc = newalloc;
	return true;
}

// Clips start and count against a text of length len by the usual rule and returns
// the resulting count; start is updated in place.
int clip_range(int len, int &start, int count)
{
	if (start < 0)
		start = 0;
	if (start > len)
		start = len;
	if (count < 0 || count > len - start)
		count = len - start;
	return count;
}

// True when the characters start inside the string's own block.
bool overlaps_self(const dstring *str, const char *chars, int count)
{
	uintptr_t begin = reinterpret_cast<uintptr_t>(str->text);
	uintptr_t end = begin + str->alloc;
	uintptr_t first = reinterpret_cast<uintptr_t>(chars);
	return count > 0 && first >= begin && first < end;
}

// Replaces the string's text with count characters.
dstring *copy_chars(dstring *str, const char *chars, int count)
{
	if (count < 0)
		count = 0;
	// A source inside our own block is shorter than the block: no growth, just a move.
	if (overlaps_self(str, chars, count))
	{
		memmove(str->text, chars, count);
		str->text[count] = 0;
		return str;
	}
	if (!ensure_room(str, count))
		return str;
	memcpy(str->text, chars, count);
	str->text[count] = 0;
	return str;
}

dstring *insert_chars(dstring *str, int position, const char *chars, int count)
{
	if (count <= 0 || is_empty_string(str))
		return str;

	int len = dstring_len(str);
	if (position < 0 || position > len)
		position = len;

	// Source inside our own block: note its offset so it can be found again after growth.
	bool self = overlaps_self(str, chars, count);
	ptrdiff_t source_offset = self ? chars - str->text : 0;

	if (!ensure_room(str, static_cast<int64_t>(len) + count))
		return str;

	char *text = str->text;
	memmove(text + position + count, text + position, len - position + 1);

	if (!self)
	{
		memcpy(text + position, chars, count);
		return str;
	}

	// The moved tail may have carried part of the source along with it.
	const char *source = text + source_offset;
	for (int i = 0; i < count; i++)
	{
		ptrdiff_t at = source_offset + i;
		text[position + i] = (at < position) ? source[i] : text[at + count];
	}
	return str;
}

// Counted comparison: see dstring_cmp_chars.
int compare_counted(const char *s, const char *t, int count, bool ignore_case)
{
	int i = 0;
	while ((count < 0 || i < count) && s[i] != 0 && t[i] != 0)
	{
		int a = ignore_case ? fold(s[i]) : plain(s[i]);
		int b = ignore_case ? fold(t[i]) : plain(t[i]);
		if (a != b)
			return a - b;
		i++;
	}
	if (count >= 0 && i == count)
		return (s[i] == 0) ? 0 : 1;
	int a = ignore_case ? fold(s[i]) : plain(s[i]);
	int b = ignore_case ? fold(t[i]) : plain(t[i]);
	return a - b;
}

// Compares the string with a part of another string.
int compare_substr(const dstring *str, const dstring *other, int start, int count, bool ignore_case)
{
	int count_clipped = clip_range(dstring_len(other), start, count);
	return compare_counted(str->text, other->text + start, count_clipped, ignore_case);
}

} // namespace

/* ---------------------------------------------------------------------------
    Creation and access
--------------------------------------------------------------------------- */

dstring *dstring_alloc()
{
	dstring *str = static_cast<dstring *>(malloc(sizeof(dstring)));
	if (str == nullptr)
		return &empty_string;
	str->text = str->inline_buf;
	str->alloc = sizeof(str->inline_buf);
	str->inline_buf[0] = 0;
	return str;
}

void dstring_free(dstring *str)
{
	if (str == nullptr || is_empty_string(str))
		return;
	if (str->text != str->inline_buf)
		free(str->text);
	free(str);
}

const char *dstring_cstr(const dstring *str)
{
	return str->text;
}

int dstring_len(const dstring *str)
{
	return static_cast<int>(strlen(str->text));
}

/* ---------------------------------------------------------------------------
    Modification
--------------------------------------------------------------------------- */

dstring *dstring_copy_chars(dstring *str, const char *chars, int count)
{
	if (is_empty_string(str))
		return str;
	if (count < 0)
		count = static_cast<int>(strlen(chars));
	return copy_chars(str, chars, count);
}

dstring *dstring_copy_c(dstring *str, const char *text)
{
	if (is_empty_string(str))
		return str;
	return copy_chars(str, text, static_cast<int>(strlen(text)));
}

dstring *dstring_copy(dstring *str, const dstring *other)
{
	if (is_empty_string(str) || str == other)
		return str;
	return copy_chars(str, other->text, dstring_len(other));
}

dstring *dstring_copy_substr(dstring *str, const dstring *other, int start, int count)
{
	if (is_empty_string(str))
		return str;
	count = clip_range(dstring_len(other), start, count);
	return copy_chars(str, other->text + start, count);
}

dstring *dstring_insert_chars(dstring *str, int position, const char *chars, int count)
{
	if (count < 0)
		count = static_cast<int>(strlen(chars));
	return insert_chars(str, position, chars, count);
}

dstring *dstring_insert_c(dstring *str, int position, const char *text)
{
	return insert_chars(str, position, text, static_cast<int>(strlen(text)));
}

dstring *dstring_insert(dstring *str, int position, const dstring *other)
{
	return insert_chars(str, position, other->text, dstring_len(other));
}

dstring *dstring_insert_substr(dstring *str, int position, const dstring *other, int start, int count)
{
	count = clip_range(dstring_len(other), start, count);
	return insert_chars(str, position, other->text + start, count);
}

dstring *dstring_substr(dstring *str, int start, int count)
{
	if (is_empty_string(str))
		return str;
	count = clip_range(dstring_len(str), start, count);
	memmove(str->text, str->text + start, count);
	str->text[count] = 0;
	return str;
}

int dstring_printf(dstring *str, const char *format, ...)
{
	va_list args;
	va_start(args, format);
	int result = dstring_vprintf(str, format, args);
	va_end(args);
	return result;
}

int dstring_vprintf(dstring *str, const char *format, va_list args)
{
	char buffer[PRINTF_BUFFER];
	int length = vsnprintf(buffer, sizeof(buffer), format, args);
	if (length < 0)
	{
		buffer[0] = 0;
		length = 0;
	}
	else if (length >= PRINTF_BUFFER)
		length = PRINTF_BUFFER - 1;
	copy_chars(str, buffer, length);
	return length;
}

dstring *dstring_trim(dstring *str)
{
	if (is_empty_string(str))
		return str;
	char *text = str->text;
	int len = dstring_len(str);

	// Overwrite trailing white space with terminators.
	while (len > 0 && isspace(static_cast<unsigned char>(text[len - 1])))
		text[--len] = 0;

	// Then move the text after the leading white space to the start.
	int lead = 0;
	while (lead < len && isspace(static_cast<unsigned char>(text[lead])))
		lead++;
	if (lead > 0)
		memmove(text, text + lead, len - lead + 1);
	return str;
}

dstring *dstring_delete_char(dstring *str, int ch)
{
	if (is_empty_string(str))
		return str;
	char c = static_cast<char>(ch);
	char *dst = str->text;
	for (const char *src = str->text; *src != 0; src++)
		if (*src != c)
			*dst++ = *src;
	*dst = 0;
	return str;
}

dstring *dstring_replace_char(dstring *str, int ch, int replacement)
{
	if (is_empty_string(str))
		return str;
	char c = static_cast<char>(ch);
	char r = static_cast<char>(replacement);
	for (char *p = str->text; *p != 0; p++)
		if (*p == c)
			*p = r;
	return str;
}

dstring *dstring_upper(dstring *str)
{
	if (is_empty_string(str))
		return str;
	for (char *p = str->text; *p != 0; p++)
		*p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
	return str;
}

dstring *dstring_lower(dstring *str)
{
	if (is_empty_string(str))
		return str;
	for (char *p = str->text; *p != 0; p++)
		*p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
	return str;
}

/* ---------------------------------------------------------------------------
    Comparison
--------------------------------------------------------------------------- */

int dstring_cmp_c(const dstring *str, const char *text)
{
	return compare_counted(str->text, text, -1, false);
}

int dstring_cmp(const dstring *str, const dstring *other)
{
	return compare_counted(str->text, other->text, -1, false);
}

int dstring_cmp_chars(const dstring *str, const char *text, int count)
{
	return compare_counted(str->text, text, count, false);
}

int dstring_cmp_substr(const dstring *str, const dstring *other, int start, int count)
{
	return compare_substr(str, other, start, count, false);
}

int dstring_icmp_c(const dstring *str, const char *text)
{
	return compare_counted(str->text, text, -1, true);
}

int dstring_icmp(const dstring *str, const dstring *other)
{
	return compare_counted(str->text, other->text, -1, true);
}

int dstring_icmp_chars(const dstring *str, const char *text, int count)
{
	return compare_counted(str->text, text, count, true);
}

int dstring_icmp_substr(const dstring *str, const dstring *other, int start, int count)
{
	return compare_substr(str, other, start, count, true);
}

/* ---------------------------------------------------------------------------
    Searching
--------------------------------------------------------------------------- */

// A start outside the text searches only its end (the terminator).
static int search_start(int len, int start)
{
	return (start < 0 || start >= len) ? len : start;
}

int dstring_find_char(const dstring *str, int start, int ch)
{
	int len = dstring_len(str);
	char c = static_cast<char>(ch);
	for (int i = search_start(len, start); i <= len; i++)
		if (str->text[i] == c)
			return i;
	return -1;
}

int dstring_rfind_char(const dstring *str, int start, int ch)
{
	int len = dstring_len(str);
	char c = static_cast<char>(ch);
	int first = search_start(len, start);
	for (int i = len; i >= first; i--)
		if (str->text[i] == c)
			return i;
	return -1;
}

int dstring_find_c(const dstring *str, int start, const char *text)
{
	int len = dstring_len(str);
	start = search_start(len, start);
	const char *found = strstr(str->text + start, text);
	return (found != nullptr) ? static_cast<int>(found - str->text) : -1;
}

int dstring_find(const dstring *str, int start, const dstring *other)
{
	return dstring_find_c(str, start, other->text);
}

/* ---------------------------------------------------------------------------
    C-string helpers
--------------------------------------------------------------------------- */

int util_stricmp(const char *a, const char *b)
{
	for (;; a++, b++)
	{
		int ca = fold(*a);
		int cb = fold(*b);
		if (ca != cb || *a == 0)
			return ca - cb;
	}
}

int util_strnicmp(const char *a, const char *b, int n)
{
	for (int i = 0; i < n; i++, a++, b++)
	{
		int ca = fold(*a);
		int cb = fold(*b);
		if (ca != cb || *a == 0)
			return ca - cb;
	}
	return 0;
}

// Fills an 8-character wildcard field from a name: "*" turns the rest of the field
// into "?", a short name is padded with spaces.
static void wildcard_field(char field[9], const char *name)
{
	if (name[0] == 0)
		name = "*";
	int i = 0;
	for (; i < 8 && name[i] != 0; i++)
		field[i] = name[i];
	for (; i < 8; i++)
		field[i] = ' ';
	field[8] = 0;
	char *star = static_cast<char *>(memchr(field, '*', 8));
	if (star != nullptr)
		memset(star, '?', field + 8 - star);
}

int util_wildcard_compare(const char *a, const char *b)
{
	char fa[9], fb[9];
	wildcard_field(fa, a);
	wildcard_field(fb, b);
	for (int i = 0; i < 8; i++)
	{
		if (fa[i] == '?' && fb[i] != '?')
			fa[i] = fb[i];
		else if (fb[i] == '?' && fa[i] != '?')
			fb[i] = fa[i];
	}
	return util_stricmp(fa, fb);
}

char *util_strdup(const char *text)
{
	if (text == nullptr)
		return nullptr;
	size_t size = strlen(text) + 1;
	char *copy = static_cast<char *>(malloc(size));
	if (copy != nullptr)
		memcpy(copy, text, size);
	return copy;
}
