// The Pac-Man board end to end: the program kivo runs the synthetic "puckman" set as a
// user would, and the test checks from outside: the final snapshot against its own model
// of the board's video, the tone and silence in the WAV file, the DIP defaults echoed on
// screen and the watchdog reset in the log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "assembler.h"
#include "pacmanmodel.h"
#include "pacmanset.h"
#include "tempdir.h"
#include "xdisplay.h"

extern char **environ;

namespace {

// Tile-memory index shown at tilemap column col (0-35), row row (0-27).
int memory_index(int col, int row)
{
	if (col >= 2 && col <= 33)
		return (col - 2) + 32 * (row + 2);
	static const int side_base[4] = { 0x3c2, 0x3e2, 0x002, 0x022 };   // columns 0, 1, 34, 35
	return side_base[col < 2 ? col : col - 32] + row;
}

// The 288x224 screen before the cabinet's rotation, as RGB.
// A tile written by a cheat: its memory index and code (index -1: none).
std::vector<uint32_t> model_screen(const pacman_set &set, const uint8_t echo[4], int cheat_index = -1, int cheat_tile = 0)
{
	const pacman_video_model model{ set.gfx, set.proms, 0x1000 };
	std::vector<uint32_t> screen(288 * 224);
	for (int row = 0; row < 28; row++)
		for (int col = 0; col < 36; col++)
		{
			const int index = memory_index(col, row);
			int tile = index & 0xff;
			if (index >= int(pacman_set_echo_index) && index < int(pacman_set_echo_index) + 4)
				tile = echo[index - pacman_set_echo_index];
			if (index == cheat_index)
				tile = cheat_tile;
			const int code = model.code_of(index >> 5);
			for (int y = 0; y < 8; y++)
				for (int x = 0; x < 8; x++)
					screen[(row * 8 + y) * 288 + col * 8 + x] = model.rgb(code, model.tile_pen(tile, x, y));
		}
	model_sprite sprites[8];
	for (int n = 0; n < 8; n++)
	{
		const pacman_set_sprite &s = pacman_set_sprites[n];
		sprites[n] = { s.code, s.flipx, s.flipy, s.color, s.xbyte, s.ybyte };
	}
	model.draw_sprites(screen, 288, sprites);
	return screen;
}

// ---- running the program ----

struct run_result
{
	int code = -1;
	std::string out, err;
};

class PacmanRun : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-pacman" };
	char program[PATH_MAX] = "";
	pacman_set set;

	void build(bool starve)
	{
		if (realpath("kivo", program) == nullptr)
			GTEST_SKIP() << "the kivo program is not built in the working directory";
		std::string error;
		set = pacman_set_build(starve, error);
		ASSERT_FALSE(set.program.empty()) << error;
		ASSERT_TRUE(pacman_set_write(set, dir.file("roms")));
	}

	run_result run(const std::string &args)
	{
		run_result r;
		const std::string command = "cd '" + dir.path() + "' && '" + program + "' puckman -rompath roms -video none -nothrottle "
			+ args + " >out.txt 2>err.txt";
		const int status = system(command.c_str());
		r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		r.out = file_text(dir.file("out.txt"));
		r.err = file_text(dir.file("err.txt"));
		return r;
	}
};

// 16-bit mono samples of a canonical WAV file, and its rate.
std::vector<int16_t> read_wav(const std::string &path, int &rate, int &channels)
{
	std::vector<uint8_t> data;
	std::vector<int16_t> samples;
	if (!read_file(path, data) || data.size() < 44 || memcmp(data.data(), "RIFF", 4) != 0)
		return samples;
	channels = data[22] | data[23] << 8;
	rate = data[24] | data[25] << 8 | data[26] << 16 | data[27] << 24;
	size_t pos = 12;
	while (pos + 8 <= data.size())
	{
		const uint32_t len = data[pos + 4] | data[pos + 5] << 8 | data[pos + 6] << 16 | uint32_t(data[pos + 7]) << 24;
		if (memcmp(&data[pos], "data", 4) == 0)
		{
			for (size_t i = pos + 8; i + 1 < data.size() && i + 1 < pos + 8 + len; i += 2)
				samples.push_back(int16_t(data[i] | data[i + 1] << 8));
			break;
		}
		pos += 8 + len;
	}
	return samples;
}

// "IN0" and "IN1" read all ones at rest; "DSW 1" its defaults: 1 coin 1 credit (0x01),
// 3 lives (0x08), bonus at 10000 (0x00), normal difficulty (0x40), normal names (0x80);
// "DSW 2" has no switches and reads 0
const uint8_t echo_at_rest[4] = { 0xff, 0xff, 0xc9, 0x00 };

TEST_F(PacmanRun, RunsToTheEndWithPictureToneAndDipDefaults)
{
	build(false);
	const run_result r = run("-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.out << r.err;

	const std::vector<uint32_t> expected = model_screen(set, echo_at_rest);

	std::vector<uint32_t> picture;
	// the snapshot shows the screen turned for the cabinet; read back as the board draws it
	ASSERT_TRUE(read_board_snapshot(dir.file("snap/puckman/final.png"), picture)) << r.err;
	std::string first;
	EXPECT_EQ(count_wrong(expected, picture, 288, first), 0) << "first at " << first;

	// the echo tiles alone, so that a wrong input or DIP value is named
	for (int n = 0; n < 4; n++)
	{
		const int col = 2 + int(pacman_set_echo_index) + n - 0x40;
		int same = 0;
		for (int y = 0; y < 8; y++)
			for (int x = 0; x < 8; x++)
				same += picture[y * 288 + col * 8 + x] == as_shown(expected[y * 288 + col * 8 + x]);
		EXPECT_EQ(same, 64) << "echo of port " << n;
	}

	// voice 0 at frequency 0x1000 of a 96 kHz clock: 96000 * 0x1000 / 2^20 = 375 Hz, for
	// the first 30 frames; then silence
	int rate = 0, channels = 0;
	const std::vector<int16_t> wav = read_wav(dir.file("out.wav"), rate, channels);
	ASSERT_GT(rate, 0);
	ASSERT_EQ(channels, 2);
	const size_t frames = wav.size() / 2;
	ASSERT_GE(frames, size_t(rate) * 19 / 10);
	auto sample = [&](size_t i) { return int(wav[i * 2]); };
	// count rising crossings between 0.1 s and 0.4 s
	int rising = 0;
	const size_t from = size_t(rate) / 10, to = size_t(rate) * 4 / 10;
	int peak = 0;
	for (size_t i = from; i < to; i++)
	{
		peak = std::max(peak, std::abs(sample(i)));
		if (sample(i - 1) < 0 && sample(i) >= 0)
			rising++;
	}
	EXPECT_GT(peak, 1000);
	const double hz = rising / (double(to - from) / rate);
	EXPECT_NEAR(hz, 375.0, 4.0);
	// silent from 0.6 s on
	int loud = 0;
	for (size_t i = size_t(rate) * 6 / 10; i < frames; i++)
		loud += sample(i) != 0;
	EXPECT_EQ(loud, 0);
}

TEST_F(PacmanRun, StarvedWatchdogResetsTheBoard)
{
	build(true);
	const run_result r = run("-seconds_to_run 1 -log");
	ASSERT_EQ(r.code, 0) << r.out << r.err;
	const std::string log = file_text(dir.file("error.log"));
	size_t count = 0;
	for (size_t pos = log.find("reset caused by the (vblank) watchdog"); pos != std::string::npos; pos = log.find("reset caused by the (vblank) watchdog", pos + 1))
		count++;
	// about 61 frames: a reset every 16 vertical blanks
	EXPECT_GE(count, 3u) << log;
	EXPECT_LE(count, 4u) << log;
}

TEST_F(PacmanRun, FedWatchdogNeverResets)
{
	build(false);
	const run_result r = run("-seconds_to_run 1 -log");
	ASSERT_EQ(r.code, 0) << r.out << r.err;
	EXPECT_EQ(file_text(dir.file("error.log")).find("watchdog"), std::string::npos);
}

TEST_F(PacmanRun, MissingRomsEndWithCode2)
{
	build(false);
	ASSERT_EQ(remove(dir.file("roms/puckman/pacman.5f").c_str()), 0);
	const run_result r = run("-seconds_to_run 1");
	EXPECT_EQ(r.code, 2);
	EXPECT_NE((r.out + r.err).find("pacman.5f"), std::string::npos) << r.out << r.err;
}

// ---- the program in a real window ----

// kivo started directly (no shell) in the test's folder with an environment of the
// test's choosing, its output in out.txt and err.txt there.
class kivo_process
{
public:
	kivo_process(const std::string &program, const std::string &folder, const std::vector<std::string> &args,
	             const std::vector<std::string> &env_changes)
	{
		std::vector<std::string> env;
		for (char **e = environ; *e != nullptr; e++)
		{
			const std::string entry = *e;
			bool replaced = false;
			for (const std::string &change : env_changes)
				replaced |= entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
			if (!replaced)
				env.push_back(entry);
		}
		env.insert(env.end(), env_changes.begin(), env_changes.end());
		std::vector<char *> envp, argv;
		for (std::string &e : env)
			envp.push_back(e.data());
		envp.push_back(nullptr);
		std::vector<std::string> all{ program };
		all.insert(all.end(), args.begin(), args.end());
		for (std::string &a : all)
			argv.push_back(a.data());
		argv.push_back(nullptr);

		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
		posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
		posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
			m_pid = -1;
		posix_spawn_file_actions_destroy(&actions);
	}
	~kivo_process()
	{
		if (running())
		{
			kill(m_pid, SIGKILL);
			wait(true);
		}
	}
	kivo_process(const kivo_process &) = delete;
	kivo_process &operator=(const kivo_process &) = delete;

	bool started() const { return m_pid > 0; }
	bool running() const { return m_pid > 0 && m_code == -2; }
	// Checks (or waits) for the end; the exit code then in code(), -1 for a signal.
	void wait(bool block)
	{
		if (!running())
			return;
		int status = 0;
		pid_t got;
		do
			got = waitpid(m_pid, &status, block ? 0 : WNOHANG);
		while (got < 0 && errno == EINTR);
		if (got == m_pid)
			m_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}
	int code() const { return m_code; }

private:
	pid_t m_pid = -1;
	int m_code = -2;   // still running
};

// The top-left width x height pixels of an X window dump (xwd's format: a big-endian
// header, the colour entries, then the pixels in the byte order the header gives, 24 or
// 32 bits each) as RGB; false unless it is a readable true-colour dump at least that large.
bool read_xwd_corner(const std::string &path, int width, int height, std::vector<uint32_t> &pixels)
{
	std::vector<uint8_t> data;
	if (!read_file(path, data) || data.size() < 100)
		return false;
	auto field = [&](int n) {
		const uint8_t *p = &data[size_t(n) * 4];
		return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
	};
	const uint32_t header_size = field(0), image_width = field(4), image_height = field(5), byte_order = field(7);
	const uint32_t bytes_per_pixel = field(11) / 8, bytes_per_line = field(12), ncolors = field(19);
	if (field(1) != 7 || (bytes_per_pixel != 3 && bytes_per_pixel != 4) || field(14) != 0xff0000 || field(15) != 0x00ff00
	    || field(16) != 0x0000ff || image_width < uint32_t(width) || image_height < uint32_t(height)
	    || bytes_per_line < bytes_per_pixel * uint32_t(width) || ncolors > 0x10000)
		return false;
	const size_t base = size_t(header_size) + size_t(ncolors) * 12;
	if (base + size_t(bytes_per_line) * height > data.size())
		return false;
	pixels.resize(size_t(width) * height);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			const uint8_t *p = &data[base + size_t(y) * bytes_per_line + size_t(x) * bytes_per_pixel];
			uint32_t value = 0;
			for (uint32_t i = 0; i < bytes_per_pixel; i++)
				value |= uint32_t(p[byte_order == 0 ? i : bytes_per_pixel - 1 - i]) << (8 * i);
			pixels[size_t(y) * width + x] = value & 0xffffff;
		}
	return true;
}

// The set in a window on a private X server with sound through SDL's dummy driver: the
// run ends by itself with code 0, and the window, read back from the server while it
// runs, shows the board's picture turned for the cabinet (no window manager: the window
// sits at the server's top-left corner), as does the final snapshot.
TEST_F(PacmanRun, RunsInAWindowWithDummySound)
{
	build(false);
	if (IsSkipped())
		return;
	private_display display;
	if (!display.valid())
		GTEST_SKIP() << "Xvfb could not start: no display to open a window on";

	kivo_process kivo(program, dir.path(),
	                  { "puckman", "-rompath", "roms", "-window", "-resolution0", "224x288", "-nokeepaspect", "-nofilter",
	                    "-seconds_to_run", "5", "-snapshot_directory", "snap", "-skip_gameinfo" },
	                  { "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy" });
	ASSERT_TRUE(kivo.started());

	const std::vector<uint32_t> expected = model_screen(set, echo_at_rest);
	// the window is read back until it shows the picture or the run ends (the first
	// frames are still black); a run that hangs is ended after two minutes
	int fewest_wrong = -1;
	std::string first, grab_messages;
	const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
	while (kivo.running() && std::chrono::steady_clock::now() < give_up)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		if (fewest_wrong == 0)
		{
			kivo.wait(false);
			continue;
		}
		const tool_run grab = run_tool({ "xwd", "-root", "-screen", "-silent", "-display", display.name(), "-out", dir.file("window.xwd") },
		                               dir.file("xwd.txt"));
		std::vector<uint32_t> turned, board;
		if (grab.status != 0 || !read_xwd_corner(dir.file("window.xwd"), 224, 288, turned))
			grab_messages = grab.output;
		else
		{
			board_from_turned(turned, board);
			std::string where;
			const int wrong = count_wrong(expected, board, 288, where);
			if (fewest_wrong < 0 || wrong < fewest_wrong)
			{
				fewest_wrong = wrong;
				first = where;
			}
		}
		kivo.wait(false);
	}
	kivo.wait(true);
	EXPECT_EQ(kivo.code(), 0) << file_text(dir.file("out.txt")) << file_text(dir.file("err.txt"));
	EXPECT_EQ(fewest_wrong, 0) << "first wrong window pixel (board) at " << first << "; " << grab_messages;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(read_board_snapshot(dir.file("snap/puckman/final.png"), picture)) << file_text(dir.file("err.txt"));
	EXPECT_EQ(count_wrong(expected, picture, 288, first), 0) << "first at " << first;
}

// Whether the grab shows a highlighted (yellow) menu line: the selection menu is up.
bool is_yellow(uint32_t p)
{
	return ((p >> 16) & 0xff) > 0xc0 && ((p >> 8) & 0xff) > 0xc0 && (p & 0xff) < 0x40;
}

int yellow_pixels(const std::vector<uint32_t> &pixels)
{
	int count = 0;
	for (uint32_t p : pixels)
		count += is_yellow(p);
	return count;
}

// xdotool on the private display (the pointer moved, keys pressed, ...).
tool_run xdotool(const private_display &display, const std::string &folder, const std::vector<std::string> &args)
{
	std::vector<std::string> argv = { "env", "DISPLAY=" + display.name(), "xdotool" };
	argv.insert(argv.end(), args.begin(), args.end());
	return run_tool(argv, folder + "/xdotool.txt");
}

// Keys pressed one after the other into the focused window through the X test
// extension, each held for 150 ms and released for 150 ms, so that a busy program still
// sees every press in one of its frames.
tool_run press_keys(const private_display &display, const std::string &folder, const std::vector<std::string> &keys)
{
	std::vector<std::string> args;
	for (const std::string &key : keys)
		args.insert(args.end(), { "keydown", key, "sleep", "0.15", "keyup", key, "sleep", "0.15" });
	return xdotool(display, folder, args);
}

// Grabs the window until its highlighted (yellow) menu line has stayed the same for a
// second, at most 30 seconds: the program has caught up with the keys.
bool settled_menu(const std::function<bool(std::vector<uint32_t> &)> &grab, std::vector<uint32_t> &pixels)
{
	const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	std::vector<uint32_t> last;
	int same = 0;
	while (std::chrono::steady_clock::now() < give_up)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(250));
		if (!grab(pixels) || yellow_pixels(pixels) < 100)
		{
			same = 0;
			continue;
		}
		bool equal = last.size() == pixels.size();
		for (size_t i = 0; equal && i < pixels.size(); i++)
			equal = is_yellow(pixels[i]) == is_yellow(last[i]);
		same = equal ? same + 1 : 0;
		if (same >= 4)
			return true;
		last = pixels;
	}
	return false;
}

// No game name: the program shows the game-selection menu over the sets found along
// "rompath" (the window read back from the server), typed text ranks "puckman" above
// "jrpacman" (whose folder holds no files, so choosing it would be refused), Enter runs
// the chosen set as a new pass, which runs until "seconds_to_run" and leaves its final
// snapshot; the run then ends with code 0.
TEST_F(PacmanRun, NoGameNameRunsTheSelectionMenuAndTheChosenGame)
{
	build(false);
	if (IsSkipped())
		return;
	private_display display;
	if (!display.valid())
		GTEST_SKIP() << "Xvfb could not start: no display to open a window on";
	ASSERT_TRUE(std::filesystem::create_directories(dir.file("roms/jrpacman")));

	kivo_process kivo(program, dir.path(),
	                  { "-rompath", "roms", "-window", "-resolution0", "640x480", "-nokeepaspect", "-nofilter",
	                    "-seconds_to_run", "2", "-snapshot_directory", "snap" },
	                  { "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy" });
	ASSERT_TRUE(kivo.started());

	auto grab = [&](std::vector<uint32_t> &pixels) {
		const tool_run run = run_tool({ "xwd", "-root", "-screen", "-silent", "-display", display.name(), "-out", dir.file("menu.xwd") },
		                              dir.file("xwd.txt"));
		return run.status == 0 && read_xwd_corner(dir.file("menu.xwd"), 640, 480, pixels);
	};
	// the menu, up with its own random order before anything is typed
	std::vector<uint32_t> shown;
	const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
	while (kivo.running() && std::chrono::steady_clock::now() < give_up && (!grab(shown) || yellow_pixels(shown) < 100))
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		kivo.wait(false);
	}
	ASSERT_TRUE(kivo.running()) << file_text(dir.file("err.txt"));
	ASSERT_GE(yellow_pixels(shown), 100) << "no menu in the window";

	// the pointer in the window gives it the keyboard (there is no window manager);
	// "jr" highlights one set, "puck" after erasing it the other: the highlighted
	// line's yellow text differs between the two grabs
	ASSERT_EQ(xdotool(display, dir.path(), { "mousemove", "100", "100" }).status, 0);
	std::vector<uint32_t> first_pick, second_pick;
	ASSERT_EQ(press_keys(display, dir.path(), { "j", "r" }).status, 0);
	ASSERT_TRUE(settled_menu(grab, first_pick));
	ASSERT_EQ(press_keys(display, dir.path(), { "BackSpace", "BackSpace", "p", "u", "c", "k" }).status, 0);
	ASSERT_TRUE(settled_menu(grab, second_pick));
	int changed = 0;
	for (size_t i = 0; i < first_pick.size(); i++)
		changed += is_yellow(first_pick[i]) != is_yellow(second_pick[i]);
	EXPECT_GT(changed, 100) << "typing did not change the highlighted set";
	ASSERT_EQ(press_keys(display, dir.path(), { "Return" }).status, 0);

	// the chosen set runs to "seconds_to_run"; the run then ends (pressing Escape leaves
	// the menu it returns to, should it still be up)
	bool escaped = false;
	while (kivo.running() && std::chrono::steady_clock::now() < give_up)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		kivo.wait(false);
		if (kivo.running() && !escaped && std::filesystem::exists(dir.file("snap/puckman/final.png")))
		{
			std::this_thread::sleep_for(std::chrono::seconds(1));
			kivo.wait(false);
			if (kivo.running())
				escaped = press_keys(display, dir.path(), { "Escape" }).status == 0;
		}
	}
	kivo.wait(true);
	EXPECT_EQ(kivo.code(), 0) << file_text(dir.file("out.txt")) << file_text(dir.file("err.txt"));

	std::vector<uint32_t> picture;
	ASSERT_TRUE(read_board_snapshot(dir.file("snap/puckman/final.png"), picture)) << file_text(dir.file("err.txt"));
	std::string first;
	EXPECT_EQ(count_wrong(model_screen(set, echo_at_rest), picture, 288, first), 0) << "first at " << first;
}

// The cheat menus in the program's window: Tab opens the main menu, "Cheat" (third from
// the end, reached upwards) the cheat menu, its first line the list of cheats, where
// Right turns the one cheat of "cheat.dat" on. The page is read back from the server
// with the cheat's name highlighted, and the cheat then writes its tile into video
// memory every frame, which the final snapshot shows.
TEST_F(PacmanRun, CheatMenuInTheWindowTurnsACheatOn)
{
	build(false);
	if (IsSkipped())
		return;
	private_display display;
	if (!display.valid())
		GTEST_SKIP() << "Xvfb could not start: no display to open a window on";
	const std::string cheats = ":puckman:00000000:4100:00000041:FFFFFFFF:Tile Cheat:Writes tile 41\n";
	ASSERT_TRUE(write_file(dir.file("cheat.dat"), cheats.data(), cheats.size()));

	kivo_process kivo(program, dir.path(),
	                  { "puckman", "-rompath", "roms", "-cheat", "-window", "-resolution0", "640x480", "-nokeepaspect",
	                    "-nofilter", "-seconds_to_run", "10", "-snapshot_directory", "snap" },
	                  { "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy" });
	ASSERT_TRUE(kivo.started());
	std::vector<uint32_t> pixels;
	auto grab = [&]() {
		const tool_run run = run_tool({ "xwd", "-root", "-screen", "-silent", "-display", display.name(), "-out", dir.file("menu.xwd") },
		                              dir.file("xwd.txt"));
		return run.status == 0 && read_xwd_corner(dir.file("menu.xwd"), 640, 480, pixels);
	};
	// the game's picture first: the window is up and takes keys
	const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
	auto lit = [&]() {
		int count = 0;
		for (uint32_t p : pixels)
			count += p != 0;
		return count;
	};
	while (kivo.running() && std::chrono::steady_clock::now() < give_up && (!grab() || lit() < 1000))
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
	ASSERT_TRUE(kivo.running()) << file_text(dir.file("err.txt"));
	ASSERT_EQ(yellow_pixels(pixels), 0) << "no menu yet";

	ASSERT_EQ(xdotool(display, dir.path(), { "mousemove", "100", "100" }).status, 0);
	ASSERT_EQ(press_keys(display, dir.path(), { "Tab", "Up", "Up", "Up", "Return", "Return", "Right" }).status, 0);
	EXPECT_TRUE(settled_menu([&](std::vector<uint32_t> &out) { const bool ok = grab(); out = pixels; return ok; }, pixels))
		<< "no highlighted menu line in the window";

	kivo.wait(true);
	EXPECT_EQ(kivo.code(), 0) << file_text(dir.file("out.txt")) << file_text(dir.file("err.txt"));
	std::vector<uint32_t> picture;
	ASSERT_TRUE(read_board_snapshot(dir.file("snap/puckman/final.png"), picture)) << file_text(dir.file("err.txt"));
	std::string first;
	EXPECT_EQ(count_wrong(model_screen(set, echo_at_rest, 0x100, 0x41), picture, 288, first), 0) << "first at " << first;
}

// A video driver SDL does not know ends the start with the host's message and code -1.
TEST_F(PacmanRun, UnknownVideoDriverEndsWithSdlsError)
{
	build(false);
	if (IsSkipped())
		return;
	kivo_process kivo(program, dir.path(), { "puckman", "-rompath", "roms", "-window", "-seconds_to_run", "1" },
	                  { "SDL_VIDEODRIVER=nosuchdriver", "SDL_AUDIODRIVER=dummy" });
	ASSERT_TRUE(kivo.started());
	kivo.wait(true);
	EXPECT_EQ(kivo.code(), 255);
	const std::string err = file_text(dir.file("err.txt"));
	EXPECT_EQ(err.rfind("Could not initialize SDL: ", 0), 0u) << err;
	EXPECT_EQ(err.substr(err.size() < 2 ? 0 : err.size() - 2), ".\n") << err;
}

} // namespace
