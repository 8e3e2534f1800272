#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dstring.h"

namespace {

// A dstring freed at the end of the scope.
struct scoped_dstring
{
	dstring *str = dstring_alloc();
	explicit scoped_dstring(const char *text = "") { dstring_copy_c(str, text); }
	~scoped_dstring() { dstring_free(str); }
	operator dstring *() const { return str; }
	std::string text() const { return dstring_cstr(str); }
};

int sign(int value)
{
	return (value > 0) - (value < 0);
}

TEST(DString, NewStringUsesInlineBuffer)
{
	dstring *str = dstring_alloc();
	EXPECT_EQ(str->text, str->inline_buf);
	EXPECT_EQ(str->alloc, 248u);
	EXPECT_STREQ(dstring_cstr(str), "");
	EXPECT_EQ(dstring_len(str), 0);
	dstring_free(str);
}

TEST(DString, GrowsOutOfInlineBufferWithSlackAndNeverShrinks)
{
	scoped_dstring s;
	std::string a247(247, 'a');
	dstring_copy_c(s, a247.c_str());
	EXPECT_EQ(s.str->text, s.str->inline_buf) << "247 characters fit the inline buffer";

	std::string long_text(300, 'x');
	dstring_insert_c(s, -1, long_text.c_str());
	EXPECT_NE(s.str->text, s.str->inline_buf);
	EXPECT_EQ(s.str->alloc, 547u + 256u);
	EXPECT_EQ(s.text(), a247 + long_text);

	scoped_dstring t;
	dstring_insert_c(t, -1, long_text.c_str());
	EXPECT_EQ(t.str->alloc, 556u);
	char *block = t.str->text;
	dstring_copy_c(t, std::string(100, 'y').c_str());
	EXPECT_EQ(t.str->text, block) << "a shorter text stays in the grown block";
	EXPECT_EQ(t.str->alloc, 556u);
	EXPECT_EQ(t.text(), std::string(100, 'y'));
}

TEST(DString, GrowthRefusedLeavesTextUnchanged)
{
	scoped_dstring s("keep");
	// No block this large can be made; the source is never read.
	dstring_copy_chars(s, "abc", INT_MAX);
	EXPECT_EQ(s.text(), "keep");
	dstring_insert_chars(s, 0, "abc", INT_MAX - 2);
	EXPECT_EQ(s.text(), "keep");
}

TEST(DString, CopyForms)
{
	scoped_dstring s, other("hello world");
	dstring_copy_chars(s, "abcdef", 3);
	EXPECT_EQ(s.text(), "abc");
	dstring_copy(s, other);
	EXPECT_EQ(s.text(), "hello world");
	dstring_copy(s, s);
	EXPECT_EQ(s.text(), "hello world");
	dstring_copy_chars(s, "", 0);
	EXPECT_EQ(s.text(), "");

	struct { int start, count; const char *expect; } cases[] = {
		{ 0, -1, "hello world" }, { 6, -1, "world" }, { 6, 3, "wor" }, { 6, 100, "world" },
		{ -5, 5, "hello" }, { 11, -1, "" }, { 50, 3, "" }, { 3, 0, "" },
	};
	for (const auto &c : cases)
	{
		dstring_copy_substr(s, other, c.start, c.count);
		EXPECT_EQ(s.text(), c.expect) << "start " << c.start << " count " << c.count;
	}
}

TEST(DString, InsertPositions)
{
	struct { int position; const char *expect; } cases[] = {
		{ 0, "XYabcdef" }, { 3, "abcXYdef" }, { 6, "abcdefXY" },
		{ -1, "abcdefXY" }, { 7, "abcdefXY" }, { 1000, "abcdefXY" }, { -7, "abcdefXY" },
	};
	for (const auto &c : cases)
	{
		scoped_dstring s("abcdef"), xy("XY");
		dstring_insert_c(s, c.position, "XY");
		EXPECT_EQ(s.text(), c.expect) << "insert_c at " << c.position;
		dstring_copy_c(s, "abcdef");
		dstring_insert(s, c.position, xy);
		EXPECT_EQ(s.text(), c.expect) << "insert at " << c.position;
		dstring_copy_c(s, "abcdef");
		dstring_insert_chars(s, c.position, "XYZ", 2);
		EXPECT_EQ(s.text(), c.expect) << "insert_chars at " << c.position;
	}

	scoped_dstring s("abcdef"), other("0123456789");
	dstring_insert_substr(s, 2, other, 8, -1);
	EXPECT_EQ(s.text(), "ab89cdef");
	dstring_insert_substr(s, 0, other, -3, 2);
	EXPECT_EQ(s.text(), "01ab89cdef");
	dstring_insert_substr(s, 0, other, 20, 2);
	EXPECT_EQ(s.text(), "01ab89cdef");
}

// A string inserted into itself, across the move to a heap block, keeps its text.
TEST(DString, InsertOwnTextAcrossGrowth)
{
	std::string base = std::string(120, 'a') + std::string(120, 'b');
	struct { int position; } cases[] = { { 0 }, { 60 }, { 120 }, { 200 }, { -1 } };
	for (const auto &c : cases)
	{
		scoped_dstring s(base.c_str());
		dstring_insert(s, c.position, s);
		std::string expect = base;
		size_t at = (c.position < 0) ? base.size() : size_t(c.position);
		expect.insert(at, base);
		EXPECT_EQ(s.text(), expect) << "at " << c.position;
		EXPECT_NE(s.str->text, s.str->inline_buf);

		scoped_dstring t(base.c_str());
		dstring_insert_substr(t, c.position, t, 100, 40);
		expect = base;
		expect.insert(at, base.substr(100, 40));
		EXPECT_EQ(t.text(), expect) << "substr at " << c.position;
	}
}

TEST(DString, CopyOwnPart)
{
	scoped_dstring s("abcdefgh");
	dstring_copy_substr(s, s, 2, 3);
	EXPECT_EQ(s.text(), "cde");
	dstring_copy_chars(s, dstring_cstr(s) + 1, 2);
	EXPECT_EQ(s.text(), "de");
}

TEST(DString, Substr)
{
	struct { int start, count; const char *expect; } cases[] = {
		{ 2, -1, "cdef" }, { 0, 2, "ab" }, { 10, -1, "" }, { 6, 1, "" },
		{ -2, 3, "abc" }, { 4, 99, "ef" }, { 1, 0, "" },
	};
	for (const auto &c : cases)
	{
		scoped_dstring s("abcdef");
		dstring_substr(s, c.start, c.count);
		EXPECT_EQ(s.text(), c.expect) << "start " << c.start << " count " << c.count;
	}
}

TEST(DString, PrintfReturnsLengthAndCutsLongOutput)
{
	scoped_dstring s("old");
	EXPECT_EQ(dstring_printf(s, "%s-%d-%04x", "ab", -12, 0xbeef), 11);
	EXPECT_EQ(s.text(), "ab--12-beef");

	std::string big(5000, 'q');
	EXPECT_EQ(dstring_printf(s, "%s", big.c_str()), 4095);
	EXPECT_EQ(s.text(), big.substr(0, 4095));

	EXPECT_EQ(dstring_printf(s, "%s", ""), 0);
	EXPECT_EQ(s.text(), "");
}

TEST(DString, Trim)
{
	struct { const char *in, *out; } cases[] = {
		{ "  abc  ", "abc" }, { "\t\n a b \r\v\f", "a b" }, { "abc", "abc" },
		{ "     ", "" }, { "", "" }, { "x ", "x" }, { " x", "x" },
	};
	for (const auto &c : cases)
	{
		scoped_dstring s(c.in);
		dstring_trim(s);
		EXPECT_EQ(s.text(), c.out) << "[" << c.in << "]";
	}
}

TEST(DString, CharacterEdits)
{
	scoped_dstring s("a.b.c..d");
	dstring_delete_char(s, '.');
	EXPECT_EQ(s.text(), "abcd");
	dstring_copy_c(s, "a/b\\c\\d");
	dstring_replace_char(s, '\\', '/');
	EXPECT_EQ(s.text(), "a/b/c/d");
	dstring_copy_c(s, "MiXeD 123 \xe9");
	dstring_upper(s);
	EXPECT_EQ(s.text(), "MIXED 123 \xe9");
	dstring_lower(s);
	EXPECT_EQ(s.text(), "mixed 123 \xe9");
	dstring_copy_c(s, "x\xe9y\xe9");
	dstring_delete_char(s, 0xe9);
	EXPECT_EQ(s.text(), "xy") << "character codes above 127 match the signed bytes";
}

TEST(DString, CountedComparison)
{
	struct { const char *str, *text; int count, expect_sign; } cases[] = {
		{ "abc", "abcdef", 3, 0 },   // all three matched and the string ends
		{ "abcd", "abc", 3, 1 },     // all three matched, the string goes on
		{ "ab", "abc", 3, -1 },      // the string ends first
		{ "abc", "abd", 3, -1 },
		{ "abd", "abc", 3, 1 },
		{ "abc", "ab", 3, 1 },       // the text ends first
		{ "", "", 3, 0 },
		{ "", "x", 0, 0 },
		{ "x", "y", 0, 1 },
		{ "abc", "abc", -1, 0 },
		{ "abc", "abcd", -1, -1 },
		{ "\x80", "a", 1, -1 },      // characters are signed
	};
	for (const auto &c : cases)
	{
		scoped_dstring s(c.str);
		EXPECT_EQ(sign(dstring_cmp_chars(s, c.text, c.count)), c.expect_sign)
			<< "[" << c.str << "] vs [" << c.text << "] count " << c.count;
	}
	scoped_dstring s("ABCd");
	EXPECT_EQ(dstring_icmp_chars(s, "abc", 3), 1);
	EXPECT_EQ(dstring_icmp_chars(s, "abcD", 4), 0);
	EXPECT_LT(dstring_icmp_chars(s, "abCe", 4), 0);
}

TEST(DString, WholeAndSubstringComparisons)
{
	scoped_dstring s("Hello"), same("Hello"), upper("HELLO"), other("xxHelloxx");
	EXPECT_EQ(dstring_cmp(s, same), 0);
	EXPECT_EQ(dstring_cmp_c(s, "Hello"), 0);
	EXPECT_GT(dstring_cmp_c(s, "Hell"), 0);
	EXPECT_LT(dstring_cmp_c(s, "Hellp"), 0);
	EXPECT_NE(dstring_cmp(s, upper), 0);
	EXPECT_EQ(dstring_icmp(s, upper), 0);
	EXPECT_EQ(dstring_icmp_c(s, "hELLo"), 0);
	EXPECT_LT(dstring_icmp_c(s, "hELLoo"), 0);

	EXPECT_EQ(dstring_cmp_substr(s, other, 2, 5), 0);
	EXPECT_EQ(dstring_cmp_substr(s, other, 2, 4), 1);
	EXPECT_NE(dstring_cmp_substr(s, other, 1, 5), 0);
	EXPECT_LT(dstring_cmp_substr(s, other, 2, -1), 0);
	EXPECT_EQ(dstring_icmp_substr(upper, other, 2, 5), 0);
	EXPECT_GT(dstring_icmp_substr(upper, other, 100, 5), 0);
}

TEST(DString, Searches)
{
	scoped_dstring s("abcabc"), pat("ca"), empty;
	struct { int start, ch, expect; } chars[] = {
		{ 0, 'b', 1 }, { 2, 'b', 4 }, { 5, 'b', -1 }, { 6, 'b', -1 }, { 10, 'b', -1 },
		{ -1, 'a', -1 }, { 0, 0, 6 }, { 10, 0, 6 }, { -3, 0, 6 }, { 0, 'z', -1 },
	};
	for (const auto &c : chars)
		EXPECT_EQ(dstring_find_char(s, c.start, c.ch), c.expect) << "find '" << char(c.ch) << "' from " << c.start;

	struct { int start, ch, expect; } rchars[] = {
		{ 0, 'b', 4 }, { 4, 'b', 4 }, { 5, 'b', -1 }, { 0, 'a', 3 }, { 10, 'a', -1 }, { 0, 0, 6 },
	};
	for (const auto &c : rchars)
		EXPECT_EQ(dstring_rfind_char(s, c.start, c.ch), c.expect) << "rfind '" << char(c.ch) << "' from " << c.start;

	struct { int start; const char *text; int expect; } texts[] = {
		{ 0, "bc", 1 }, { 2, "bc", 4 }, { 5, "bc", -1 }, { 0, "", 0 }, { 3, "", 3 },
		{ 9, "", 6 }, { -1, "a", -1 }, { 0, "abcabcx", -1 },
	};
	for (const auto &c : texts)
		EXPECT_EQ(dstring_find_c(s, c.start, c.text), c.expect) << "find \"" << c.text << "\" from " << c.start;

	EXPECT_EQ(dstring_find(s, 0, pat), 2);
	EXPECT_EQ(dstring_find(s, 3, pat), -1);
	EXPECT_EQ(dstring_find(s, 1, empty), 1);
}

TEST(StringHelpers, CaseInsensitiveCompare)
{
	struct { const char *a, *b; int n, expect_sign; } cases[] = {
		{ "abc", "ABC", 99, 0 }, { "abc", "abd", 99, -1 }, { "abd", "ABC", 99, 1 },
		{ "ab", "abc", 99, -1 }, { "abc", "ab", 99, 1 }, { "", "", 99, 0 },
		{ "abcX", "ABCy", 3, 0 }, { "abcX", "ABCy", 4, -1 }, { "a", "b", 0, 0 },
		{ "ab", "AB", 5, 0 }, { "\xe9", "a", 99, -1 },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(sign(util_strnicmp(c.a, c.b, c.n)), c.expect_sign) << c.a << " / " << c.b << " n " << c.n;
		if (c.n == 99)
		{
			EXPECT_EQ(sign(util_stricmp(c.a, c.b)), c.expect_sign) << c.a << " / " << c.b;
		}
	}
	EXPECT_EQ(util_stricmp("a", "c"), 'a' - 'c');
}

TEST(StringHelpers, WildcardCompare)
{
	struct { const char *a, *b; bool match; } cases[] = {
		{ "pac*", "pacman", true }, { "pac*", "pacland", true }, { "pac*", "pa", false },
		{ "pa?man", "pa", false }, { "pa?man", "pacman", true }, { "pa?", "pa", true },
		{ "", "anything", true }, { "*", "", true }, { "PacMan", "pacman", true },
		{ "pacman", "pacmen", false }, { "longname1", "longname2", true },
		{ "abc", "abcd", false }, { "a*c", "abxyz", true },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(util_wildcard_compare(c.a, c.b) == 0, c.match) << c.a << " / " << c.b;
		EXPECT_EQ(util_wildcard_compare(c.b, c.a) == 0, c.match) << c.b << " / " << c.a;
	}
}

TEST(StringHelpers, Strdup)
{
	EXPECT_EQ(util_strdup(nullptr), nullptr);
	const char *text = "copy me";
	char *copy = util_strdup(text);
	ASSERT_NE(copy, nullptr);
	EXPECT_NE(copy, text);
	EXPECT_STREQ(copy, text);
	free(copy);
}

} // namespace
