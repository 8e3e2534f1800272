// The user interface's text table: the default texts by number, and the language file
// that replaces them ("[LangInfo]" with its keys, "[Strings]" with each default text
// followed by its translation).
#include "uitext.h"

#include <cstdlib>
#include <cstring>

#include "fileio.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/uitext";

namespace {

const char *const default_text[] = {
	"KIVO",
	"Usage of emulators in conjunction with ROMs you don't own is forbidden by copyright law.",
	"IF YOU ARE NOT LEGALLY ENTITLED TO PLAY \"%s\" ON THIS EMULATOR, PRESS ESC.",
	"Otherwise, type OK or move the joystick left then right to continue",
	"Return to Main Menu",
	"Return to Prior Menu",
	"Press Any Key",
	"On",
	"Off",
	"NA",
	"OK",
	"INVALID",
	"(none)",
	"CPU",
	"Address",
	"Value",
	"Sound",
	"sound",
	"stereo",
	"Vector Game",
	"Screen Resolution",
	"Text",
	"Volume",
	"Relative",
	"ALL CHANNELS",
	"Brightness",
	"Contrast",
	"Gamma",
	"Vector Flicker",
	"Overclock",
	"ALL CPUS",
	"History not available",
	"\xc2\xab",
	"\xc2\xbb",
	"(more)",
	"(more)",
	"",
	"",
	"There are known problems with this game",
	"The colors aren't 100% accurate.",
	"The colors are completely wrong.",
	"The video emulation isn't 100% accurate.",
	"The sound emulation isn't 100% accurate.",
	"The game lacks sound.",
	"Screen flipping in cocktail mode is not supported.",
	"THIS GAME DOESN'T WORK. You won't be able to make it work correctly.  Don't bother.",
	"The game has protection which isn't fully emulated.",
	"There are working clones of this game. They are:",
	"One or more ROMs/CHDs for this game are incorrect. The game may not run correctly.",
	"Type OK or move the joystick left then right to continue",
	"Input (general)",
	"Dip Switches",
	"Analog Controls",
	"Calibrate Joysticks",
	"Bookkeeping Info",
	"Input (this Game)",
	"Game Information",
	"Game History",
	"Reset Game",
	"Select New Game",
	"Return to Game",
	"Exit",
	"Cheat",
	"Memory Card",
	"Digital Speed",
	"Autocenter Speed",
	"Reverse",
	"Sensitivity",
	"User Interface",
	"Player 1 Controls",
	"Player 2 Controls",
	"Player 3 Controls",
	"Player 4 Controls",
	"Player 5 Controls",
	"Player 6 Controls",
	"Player 7 Controls",
	"Player 8 Controls",
	"Other Controls",
	"Return to Groups",
	"Uptime",
	"Tickets dispensed",
	"Coin",
	"(locked)",
	"Card Number:",
	"Load Selected Card",
	"Eject Current Card",
	"Create New Card",
	"Error loading memory card",
	"Memory card loaded",
	"Memory card ejected",
	"Memory card created",
	"Error creating memory card",
	"(Card may already exist)",
	"Enable/Disable a Cheat",
	"Add/Edit a Cheat",
	"Start a New Cheat Search",
	"Continue Search",
	"View Last Results",
	"Restore Previous Results",
	"Configure Watchpoints",
	"General Help",
	"Options",
	"Reload Database",
	"Watchpoint",
	"Disabled",
	"Cheats",
	"Watchpoints",
	"More Info",
	"More Info for",
	"Name",
	"Description",
	"Activation Key",
	"Code",
	"Max",
	"Set",
	"Cheat conflict found: disabling",
	"Help not available yet",
	"Number of bytes",
	"Display Type",
	"Label Type",
	"Label",
	"X Position",
	"Y Position",
	"Watch",
	"Hex",
	"Decimal",
	"Binary",
	"Lives (or another value)",
	"Timers (+/- some value)",
	"Energy (greater or less)",
	"Status (bits or flags)",
	"Slow But Sure (changed or not)",
	"Default Search Speed",
	"Fast",
	"Medium",
	"Slow",
	"Very Slow",
	"All Memory",
	"Select Memory Areas",
	"Matches found",
	"Search not initialized",
	"No previous values saved",
	"Previous values already restored",
	"Restoration successful",
	"Select a value",
	"All values saved",
	"One match found - added to list",
	"Refresh rate",
	"Decoding Graphics",
	"Video Options",
	"Screen #",
	"Rotate Clockwise",
	"Rotate Counter-clockwise",
	"Flip X",
	"Flip Y",
	"Driver Configuration",
	nullptr
};

// The default lists, numbered one after the other.
const char *const *const default_text_lists[] = { default_text, nullptr };

// Lines are read up to 255 bytes, line end included, and a terminator.
constexpr int MAX_LINE = 256;

const char **text_table;
ui_lang_info lang_info;

enum section_kind { SECTION_NONE, SECTION_LANGINFO, SECTION_STRINGS };

// The next line without its line end, or null at the end of the file. A line longer
// than the buffer is read to its end and reported as over-long.
char *read_line(fileio_file *file, char *line, bool *overlong)
{
	*overlong = false;
	if (fileio_gets(line, MAX_LINE, file) == nullptr)
		return nullptr;
	size_t length = strcspn(line, "\r\n");
	if (line[length] == 0 && length == size_t(MAX_LINE - 1))
	{
		char rest[MAX_LINE];
		*overlong = true;
		while (fileio_gets(rest, MAX_LINE, file) != nullptr && strpbrk(rest, "\r\n") == nullptr)
		{
		}
	}
	line[length] = 0;
	return line;
}

void copy_info(char *dest, const char *value)
{
	strncpy(dest, value, sizeof(lang_info.language) - 1);
	dest[sizeof(lang_info.language) - 1] = 0;
}

void read_langinfo(char *line)
{
	char *equals = strchr(line, '=');
	if (equals == nullptr)
		return;
	*equals = 0;
	const char *key = line, *value = equals + 1;
	if (strcmp(key, "Version") == 0)
		lang_info.version = int32_t(strtol(value, nullptr, 10));
	else if (strcmp(key, "Language") == 0)
		copy_info(lang_info.language, value);
	else if (strcmp(key, "Author") == 0)
		copy_info(lang_info.author, value);
	else if (strcmp(key, "Font") == 0)
		copy_info(lang_info.font, value);
}

// Every default text equal to the line takes the next line of the file as its text.
void read_translation(fileio_file *file, const char *line)
{
	char original[MAX_LINE];
	strcpy(original, line);
	int number = 0;
	for (const char *const *const *list = default_text_lists; *list != nullptr; list++)
		for (const char *const *text = *list; *text != nullptr; text++, number++)
		{
			if (strcmp(*text, original) != 0)
				continue;
			char translation[MAX_LINE];
			bool overlong;
			if (read_line(file, translation, &overlong) == nullptr)
				return;
			if (!overlong)
				text_table[number] = restrack_strdup(translation, SOURCE_FILE, __LINE__);
		}
}

void read_language_file(fileio_file *file)
{
	section_kind section = SECTION_NONE;
	char line[MAX_LINE];
	bool overlong;
	while (read_line(file, line, &overlong) != nullptr)
	{
		// comments, blank lines, and lines too long to be any text
		if (line[0] == ';' || line[0] == 0 || overlong)
			continue;
		if (line[0] == '[')
		{
			char *name = line + 1;
			name[strcspn(name, "]")] = 0;
			section = (strcmp(name, "LangInfo") == 0) ? SECTION_LANGINFO : (strcmp(name, "Strings") == 0) ? SECTION_STRINGS : SECTION_NONE;
			continue;
		}
		if (section == SECTION_LANGINFO)
			read_langinfo(line);
		else if (section == SECTION_STRINGS)
			read_translation(file, line);
	}
}

} // namespace

int uitext_init(fileio_file *langfile)
{
	int count = 0;
	for (const char *const *const *list = default_text_lists; *list != nullptr; list++)
		for (const char *const *text = *list; *text != nullptr; text++)
			count++;

	text_table = static_cast<const char **>(restrack_malloc(sizeof(text_table[0]) * size_t(count), SOURCE_FILE, __LINE__));
	int number = 0;
	for (const char *const *const *list = default_text_lists; *list != nullptr; list++)
		for (const char *const *text = *list; *text != nullptr; text++)
			text_table[number++] = *text;

	memset(&lang_info, 0, sizeof(lang_info));
	if (langfile != nullptr)
		read_language_file(langfile);
	return 0;
}

const char *uitext_get(int number)
{
	return text_table[number];
}

const ui_lang_info *uitext_language_info()
{
	return &lang_info;
}
