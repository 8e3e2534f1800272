// Growable NUL-terminated strings and plain C-string helpers.
#pragma once

#include <cstdarg>
#include <cstdint>

// A string keeps short texts in its inline buffer and moves to a heap block when it
// outgrows it. When memory runs out, a shared empty string stands in; every modifying
// operation leaves that one unchanged, so callers never test for failure.
struct dstring
{
	char *text;           // always NUL-terminated
	uint32_t alloc;       // bytes available at text
	char inline_buf[248]; // text points here until the string outgrows it
};

dstring *dstring_alloc();
void dstring_free(dstring *str);
const char *dstring_cstr(const dstring *str);
int dstring_len(const dstring *str);

dstring *dstring_copy_chars(dstring *str, const char *chars, int count);
dstring *dstring_copy_c(dstring *str, const char *text);
dstring *dstring_copy(dstring *str, const dstring *other);
dstring *dstring_copy_substr(dstring *str, const dstring *other, int start, int count);
dstring *dstring_insert_chars(dstring *str, int position, const char *chars, int count);
dstring *dstring_insert_c(dstring *str, int position, const char *text);
dstring *dstring_insert(dstring *str, int position, const dstring *other);
dstring *dstring_insert_substr(dstring *str, int position, const dstring *other, int start, int count);
dstring *dstring_substr(dstring *str, int start, int count);
int dstring_printf(dstring *str, const char *format, ...) __attribute__((format(printf, 2, 3)));
int dstring_vprintf(dstring *str, const char *format, va_list args);
dstring *dstring_trim(dstring *str);
dstring *dstring_delete_char(dstring *str, int ch);
dstring *dstring_replace_char(dstring *str, int ch, int replacement);
dstring *dstring_upper(dstring *str);
dstring *dstring_lower(dstring *str);

int dstring_cmp_c(const dstring *str, const char *text);
int dstring_cmp(const dstring *str, const dstring *other);
int dstring_cmp_chars(const dstring *str, const char *text, int count);
int dstring_cmp_substr(const dstring *str, const dstring *other, int start, int count);
int dstring_icmp_c(const dstring *str, const char *text);
int dstring_icmp(const dstring *str, const dstring *other);
int dstring_icmp_chars(const dstring *str, const char *text, int count);
int dstring_icmp_substr(const dstring *str, const dstring *other, int start, int count);

int dstring_find_char(const dstring *str, int start, int ch);
int dstring_rfind_char(const dstring *str, int start, int ch);
int dstring_find_c(const dstring *str, int start, const char *text);
int dstring_find(const dstring *str, int start, const dstring *other);

int util_stricmp(const char *a, const char *b);
int util_strnicmp(const char *a, const char *b, int n);
int util_wildcard_compare(const char *a, const char *b);
char *util_strdup(const char *text);
