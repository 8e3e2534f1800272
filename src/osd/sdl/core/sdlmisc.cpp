// Host reports and the two-column console printer.
#include "osdcore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void osd_ignore_exception(const char *message)
{
	printf("Ignoring KIVO exception: %s\n", message);
}

namespace {

// Takes the next piece of a text that fits within limit characters: up to a newline,
// else up to the last space inside the limit, else exactly the limit. Returns the
// piece's length and advances the text past the piece and the spaces and newlines
// after it.
int next_piece(const char **text, int limit)
{
	const char *start = *text;
	int length = 0;
	int lastspace = -1;
	while (start[length] != 0 && start[length] != '\n' && length < limit)
	{
		if (start[length] == ' ')
			lastspace = length;
		length++;
	}
	int piece = length;
	if (start[length] != 0 && start[length] != '\n' && start[length] != ' ' && lastspace > 0)
		piece = lastspace;

	const char *rest = start + piece;
	while (*rest == ' ' || *rest == '\n')
		rest++;
	*text = rest;
	return piece;
}

} // namespace

void osd_print_two_columns(const char *left, const char *right)
{
	int width = 79;
	const char *columns = getenv("COLUMNS");
	if (columns != nullptr)
	{
		width = atoi(columns) - 1;
		if (width < 5)
			width = 5;
	}
	int leftwidth = static_cast<int>(width * 0.4);
	int rightwidth = width - leftwidth;

	while (*left != 0 || *right != 0)
	{
		const char *piece = left;
		int length = next_piece(&left, leftwidth - 1);
		printf("%-*.*s", leftwidth, length, piece);
		piece = right;
		length = next_piece(&right, rightwidth - 1);
		printf("%-*.*s\n", rightwidth, length, piece);
	}
}
