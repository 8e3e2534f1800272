// Input recording and playback: the options "record" and "playback" name files in the
// "input_directory" search path holding one 32-bit word (most significant byte first) per
// handled port read, after a 32-byte header with the game's short name. Extended files
// (read only) carry a longer header and each frame's emulation speed.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "fileio.h"
#include "inptport.h"
#include "kivo.h"
#include "options.h"
#include "ui.h"

static const char SOURCE_FILE[] = "src/emu/inptrecord";

namespace {

constexpr int HEADER_SIZE = 32;
constexpr int EXT_HEADER_SIZE = 84;
constexpr int EXT_NAME_OFFSET = 7;
constexpr int EXT_NAME_SIZE = 9;
constexpr int EXT_VERSION_OFFSET = 16;
constexpr int EXT_VERSION_SIZE = 32;
constexpr int EXT_TIME_OFFSET = 48;

// Whether the playback file is a plain one, and an extended file's speed statistics.
bool playback_plain;
double playback_speed;
int32_t playback_frames;
double playback_speed_sum;

[[noreturn]] void record_fatal(int line, const char *message)
{
	fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, line);
}

uint32_t read_be32(const uint8_t *p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A text field of a header that may lack its terminating zero.
std::string header_text(const uint8_t *field, size_t size)
{
	size_t length = 0;
	while (length < size && field[length] != 0)
		length++;
	return std::string(reinterpret_cast<const char *>(field), length);
}

void end_playback(running_machine *machine)
{
	fileio_close(machine->input_playback_file);
	machine->input_playback_file = nullptr;
	if (playback_plain)
		popup_message("End of playback");
	else
	{
		double average = (playback_frames != 0) ? playback_speed_sum / playback_frames : 0.0;
		popup_message("End of playback - %i frames - Average speed %f%%", int(playback_frames), average);
		print_info("End of playback - %i frames - Average speed %f%%\n", int(playback_frames), average);
	}
}

} // namespace

void input_port_playback_open(running_machine *machine)
{
	playback_plain = true;
	playback_speed = 0;
	playback_frames = 0;
	playback_speed_sum = 0;

	options *opts = get_core_options();
	const char *filename = (opts != nullptr) ? options_get_string(opts, "playback") : nullptr;
	if (filename != nullptr && filename[0] != 0)
	{
		if (fileio_open("input_directory", filename, OPEN_FLAG_READ, &machine->input_playback_file) != FILERR_NONE)
		{
			machine->input_playback_file = nullptr;
			record_fatal(__LINE__, "Failed to open file for playback");
		}
		fileio_file *file = machine->input_playback_file;

		uint8_t header[EXT_HEADER_SIZE] = {};
		uint32_t got = fileio_read(file, header, 7);
		fileio_seek(file, 0, SEEK_SET);
		std::string gamename;
		if (got < 7 || memcmp(header, "XINP\0\0\0", 7) != 0)
		{
			playback_plain = true;
			print_info("This INP file is not an extended INP file, extra info not available\n");
			got = fileio_read(file, header, HEADER_SIZE);
			if (got == 0 || !isalnum(header[0]))
			{
				// no header: the port values start at the beginning
				fileio_seek(file, 0, SEEK_SET);
				filename = nullptr;
			}
			else if (got < HEADER_SIZE)
				record_fatal(__LINE__, "Failed to open file for playback");
			else
				gamename = header_text(header, HEADER_SIZE);
		}
		else
		{
			playback_plain = false;
			print_info("Extended INP file info:\n");
			if (fileio_read(file, header, EXT_HEADER_SIZE) != EXT_HEADER_SIZE)
				record_fatal(__LINE__, "Failed to open file for playback");
			print_info("Version string: %s\n", header_text(header + EXT_VERSION_OFFSET, EXT_VERSION_SIZE).c_str());
			time_t start = time_t(int32_t(read_be32(header + EXT_TIME_OFFSET)));
			const char *when = ctime(&start);
			print_info("Start time: %s\n", (when != nullptr) ? when : "?\n");
			gamename = header_text(header + EXT_NAME_OFFSET, EXT_NAME_SIZE);
		}

		if (filename != nullptr)
		{
			if (gamename != machine->short_name)
				fatalerror("Input file is for game '%s', not for current game '%s'\n", gamename.c_str(), machine->short_name);
			print_info("Playing back previously recorded game %s\n", machine->short_name);
		}
	}

	filename = (opts != nullptr) ? options_get_string(opts, "record") : nullptr;
	if (filename != nullptr && filename[0] != 0)
	{
		if (fileio_open("input_directory", filename, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, &machine->input_record_file) != FILERR_NONE)
		{
			machine->input_record_file = nullptr;
			record_fatal(__LINE__, "Failed to open file for recording");
		}
		uint8_t header[HEADER_SIZE] = {};
		strncpy(reinterpret_cast<char *>(header), machine->short_name, HEADER_SIZE - 1);
		if (fileio_write(machine->input_record_file, header, HEADER_SIZE) != HEADER_SIZE)
		{
			fileio_close(machine->input_record_file);
			machine->input_record_file = nullptr;
		}
	}
}

void input_port_playback_record(int port, uint32_t value)
{
	running_machine *machine = current_machine;
	if (machine == nullptr)
		return;

	if (machine->input_playback_file != nullptr)
	{
		uint8_t word[4];
		if (fileio_read(machine->input_playback_file, word, 4) == 4)
		{
			value = read_be32(word);
			input_port_set_playback_value(port, value);
		}
		else
			end_playback(machine);
	}

	if (machine->input_record_file != nullptr)
	{
		uint8_t word[4] = { uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value) };
		if (fileio_write(machine->input_record_file, word, 4) != 4)
		{
			fileio_close(machine->input_record_file);
			machine->input_record_file = nullptr;
		}
	}
}

void input_port_playback_frame()
{
	running_machine *machine = current_machine;
	if (machine == nullptr || machine->input_playback_file == nullptr || playback_plain)
		return;

	uint8_t data[12];
	if (fileio_read(machine->input_playback_file, data, 12) < 8)
		return;
	uint64_t bits = (uint64_t(read_be32(data)) << 32) | read_be32(data + 4);
	memcpy(&playback_speed, &bits, sizeof(playback_speed));
	playback_speed_sum += playback_speed * 100.0;
	playback_frames++;
}
