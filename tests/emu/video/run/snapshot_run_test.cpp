// Snapshots, movies and "seconds_to_run" in whole runs. This program has its own driver list.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "clifront.h"
#include "corefile.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "png.h"
#include "render.h"
#include "romload.h"
#include "snapshot.h"
#include "tempdir.h"
#include "video.h"

namespace {

// Screen 0: 40 x 30 direct colour, lines 1-26 and columns 3-34 shown.
constexpr int SW = 40, SH = 30;
constexpr rectangle VIS = { 3, 34, 1, 26 };

uint32_t pattern(int x, int y) { return uint32_t(x * 0x050301 + y * 0x0a0b0c) & 0x00ffffff; }

uint32_t snap_update(running_machine *, int, bitmap *dest, const rectangle *clip)
{
	for (int y = clip->min_y; y <= clip->max_y; y++)
		for (int x = clip->min_x; x <= clip->max_x; x++)
			*BITMAP_ADDR32(dest, y, x) = pattern(x, y);
	return 0;
}

int frame_count;
void (*frame_script)(running_machine *machine, int frame);
std::string run_log;

void count_frames(running_machine *machine)
{
	frame_count++;
	if (frame_script != nullptr)
		frame_script(machine, frame_count);
}

void keep_log(running_machine *, const char *text) { run_log += text; }

void snap_init(running_machine *machine)
{
	frame_count = 0;
	add_frame_callback(machine, count_frames);
	add_logerror_callback(machine, keep_log);
}

void construct_snap(machine_config *config)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
	config->video_update = snap_update;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_RGB32;
	screen->defstate.width = SW;
	screen->defstate.height = SH;
	screen->defstate.visarea = VIS;
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

const rom_entry rom_none[] = {
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr }
};

} // namespace

extern const game_driver snaptest_driver;
const game_driver snaptest_driver = { "src/kivo/drivers/snaptest", "0", "snaptest", "Snapshot Test", "2007", "Test Maker",
                                      construct_snap, ipt_none, snap_init, rom_none, DRIVER_NO_SOUND };

const game_driver *const drivers[] = { &snaptest_driver, nullptr };

namespace {

class SnapshotRunTest : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-snap" };
	char previous_dir[4096] = "";
	options *opts = nullptr;

	void SetUp() override
	{
		ASSERT_NE(getcwd(previous_dir, sizeof(previous_dir)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		opts = core_options_create(nullptr);
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "snapshot_directory", dir.file("snap").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_bool(opts, "throttle", 0, OPTION_PRIORITY_CMDLINE);
		frame_script = nullptr;
		run_log.clear();
	}
	void TearDown() override
	{
		options_release(opts);
		EXPECT_EQ(chdir(previous_dir), 0);
	}
	int run()
	{
		options_put_string(opts, "<UNADORNED0>", "snaptest", OPTION_PRIORITY_CMDLINE);
		return machine_run(opts);
	}

	// The picture read back equals the screen's visible area seen through the colour
	// tables of a screen container with the default settings.
	static void expect_screen(bitmap *bm, const std::string &what)
	{
		ASSERT_NE(bm, nullptr) << what;
		ASSERT_EQ(bm->width, VIS.max_x + 1 - VIS.min_x) << what;
		ASSERT_EQ(bm->height, VIS.max_y + 1 - VIS.min_y) << what;
		render_container *defaults = render_container_alloc(nullptr);
		auto v = [&](uint32_t i) { return uint8_t(defaults->bcglookup256[0][i]); };
		int wrong = 0;
		for (int y = 0; y < bm->height; y++)
			for (int x = 0; x < bm->width; x++)
			{
				uint32_t p = pattern(x + VIS.min_x, y + VIS.min_y);
				wrong += (*BITMAP_ADDR32(bm, y, x) & 0xffffff) != MAKE_RGB(v(RGB_RED(p)), v(RGB_GREEN(p)), v(RGB_BLUE(p)));
			}
		render_container_free(defaults);
		EXPECT_EQ(wrong, 0) << what;
	}

	static bitmap *read_png(const std::string &path)
	{
		core_file *file;
		if (core_file_open(path.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
			return nullptr;
		bitmap *bm = nullptr;
		png_error err = png_read_bitmap(file, &bm);
		core_file_close(file);
		return (err == PNGERR_NONE) ? bm : nullptr;
	}
};

TEST_F(SnapshotRunTest, NumberedSnapshotsReadBackEqualToTheScreen)
{
	// a file already there keeps its number
	ASSERT_EQ(mkdir(dir.file("snap").c_str(), 0755), 0);
	ASSERT_EQ(mkdir(dir.file("snap/snaptest").c_str(), 0755), 0);
	ASSERT_TRUE(write_file(dir.file("snap/snaptest/0000.png"), std::vector<uint8_t>{ 1, 2, 3 }));
	frame_script = [](running_machine *machine, int frame) {
		if (frame == 3)
		{
			video_save_active_screen_snapshots(machine);
			video_save_active_screen_snapshots(machine);
			schedule_exit(machine);
		}
	};
	EXPECT_EQ(run(), 0);
	for (const char *name : { "snap/snaptest/0001.png", "snap/snaptest/0002.png" })
	{
		bitmap *bm = read_png(dir.file(name));
		expect_screen(bm, name);
		bitmap_free(bm);
	}
	EXPECT_NE(access(dir.file("snap/snaptest/0003.png").c_str(), F_OK), 0);

	// both text chunks go with the picture
	core_file *file;
	ASSERT_EQ(core_file_open(dir.file("snap/snaptest/0001.png").c_str(), OPEN_FLAG_READ, &file), FILERR_NONE);
	png_info info;
	memset(&info, 0, sizeof(info));
	ASSERT_EQ(png_read_file(file, &info), PNGERR_NONE);
	core_file_close(file);
	std::string texts;
	for (png_text *t = info.textlist; t != nullptr; t = t->next)
		texts += std::string(t->keyword) + "=" + t->text + ";";
	png_free(&info);
	EXPECT_NE(texts.find("Software=KIVO "), std::string::npos) << texts;
	EXPECT_NE(texts.find("System=Test Maker Snapshot Test;"), std::string::npos) << texts;
}

TEST_F(SnapshotRunTest, SecondsToRunEndsWithFinalPng)
{
	options_put_int(opts, "seconds_to_run", 1, OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(run(), 0);
	// the first drawn frame at or past one emulated second ends the run
	EXPECT_GE(frame_count, 60);
	EXPECT_LE(frame_count, 62);
	bitmap *bm = read_png(dir.file("snap/snaptest/final.png"));
	expect_screen(bm, "final.png");
	bitmap_free(bm);
}

// Splits an MNG file into its frames, each rebuilt as a PNG file in memory.
std::vector<std::vector<uint8_t>> mng_frames(const std::vector<uint8_t> &data, std::string &chunks)
{
	static const uint8_t mng_sig[8] = { 0x8a, 'M', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
	static const uint8_t png_sig[8] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
	std::vector<std::vector<uint8_t>> frames;
	if (data.size() < 8 || memcmp(data.data(), mng_sig, 8) != 0)
		return frames;
	std::vector<uint8_t> cur;
	for (size_t pos = 8; pos + 12 <= data.size();)
	{
		uint32_t len = (uint32_t(data[pos]) << 24) | (data[pos + 1] << 16) | (data[pos + 2] << 8) | data[pos + 3];
		std::string type(reinterpret_cast<const char *>(&data[pos + 4]), 4);
		chunks += type + " ";
		size_t total = 12 + size_t(len);
		if (pos + total > data.size())
			break;
		if (type == "IHDR")
			cur.assign(png_sig, png_sig + 8);
		if (!cur.empty())
			cur.insert(cur.end(), data.begin() + pos, data.begin() + pos + total);
		if (type == "IEND")
		{
			frames.push_back(cur);
			cur.clear();
		}
		pos += total;
	}
	return frames;
}

TEST_F(SnapshotRunTest, MngwriteRecordsAMovieWhoseFramesReadBack)
{
	options_put_string(opts, "mngwrite", "movie.mng", OPTION_PRIORITY_CMDLINE);
	frame_script = [](running_machine *machine, int frame) {
		if (frame == 5)
			schedule_exit(machine);
	};
	EXPECT_EQ(run(), 0);
	std::vector<uint8_t> data;
	ASSERT_TRUE(read_file(dir.file("snap/movie.mng"), data));
	std::string chunks;
	std::vector<std::vector<uint8_t>> frames = mng_frames(data, chunks);
	EXPECT_EQ(chunks.substr(0, 5), "MHDR ");
	EXPECT_EQ(chunks.substr(chunks.size() - 5), "MEND ");
	ASSERT_GE(frames.size(), 4u) << chunks;
	for (size_t i = 0; i < frames.size(); i++)
	{
		core_file *file;
		ASSERT_EQ(core_file_open_ram(frames[i].data(), uint32_t(frames[i].size()), OPEN_FLAG_READ, &file), FILERR_NONE);
		bitmap *bm = nullptr;
		EXPECT_EQ(png_read_bitmap(file, &bm), PNGERR_NONE);
		core_file_close(file);
		expect_screen(bm, "frame " + std::to_string(i));
		bitmap_free(bm);
	}
}

TEST_F(SnapshotRunTest, FailedHeaderWriteEndsTheRecording)
{
	// every write to /dev/full fails: the header fails and the recording stops cleanly
	options_put_string(opts, "snapshot_directory", "/dev", OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "mngwrite", "full", OPTION_PRIORITY_CMDLINE);
	static int active_after;
	active_after = -1;
	frame_script = [](running_machine *machine, int frame) {
		if (frame == 4)
		{
			active_after = video_is_movie_active(machine, 0);
			schedule_exit(machine);
		}
	};
	EXPECT_EQ(run(), 0);
	EXPECT_EQ(active_after, 0);
	EXPECT_NE(run_log.find("Error writing the movie header"), std::string::npos) << run_log;
	EXPECT_EQ(run_log.find("Error writing movie frame"), std::string::npos) << run_log;
}

TEST_F(SnapshotRunTest, FailedOpensAreReported)
{
	// a regular file where the game's folder should be
	ASSERT_EQ(mkdir(dir.file("snap").c_str(), 0755), 0);
	ASSERT_TRUE(write_file(dir.file("snap/snaptest"), std::vector<uint8_t>{ 0 }));
	frame_script = [](running_machine *machine, int frame) {
		if (frame == 2)
		{
			video_save_active_screen_snapshots(machine);
			video_movie_begin_recording(machine, 0, nullptr);
			EXPECT_FALSE(video_is_movie_active(machine, 0));
			schedule_exit(machine);
		}
	};
	EXPECT_EQ(run(), 0);
	EXPECT_NE(run_log.find("Could not open a snapshot file"), std::string::npos) << run_log;
	EXPECT_NE(run_log.find("Could not open the movie file"), std::string::npos) << run_log;
}

} // namespace
