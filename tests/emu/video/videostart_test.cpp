#include <gtest/gtest.h>

#include "snapshot.h"
#include "video/generic.h"
#include "videotest.h"

namespace {

constexpr uint32_t BUFFERS_SPRITERAM = 0x40;

class VideoStartTest : public ::testing::Test
{
protected:
	video_machine vm;
	void TearDown() override
	{
		spriteram_size = 0;
		spriteram_2_size = 0;
	}
};

TEST_F(VideoStartTest, BufferedSpriteRamNeedsSpriteRam)
{
	vm.add_screen(0, 32, 32, { 0, 31, 0, 31 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
	vm.tm.config.total_colors = 16;
	vm.tm.config.video_attributes = BUFFERS_SPRITERAM;
	spriteram_size = 0;
	EXPECT_FATAL(vm.tm, vm.start(), "Video buffers spriteram but spriteram_size is 0");
}

TEST_F(VideoStartTest, BufferedSpriteRamSharesOneBlockPerView)
{
	vm.add_screen(0, 32, 32, { 0, 31, 0, 31 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
	vm.tm.config.total_colors = 16;
	vm.tm.config.video_attributes = BUFFERS_SPRITERAM;
	spriteram_size = 0x100;
	spriteram_2_size = 0x40;
	vm.start();
	ASSERT_NE(buffered_spriteram, nullptr);
	ASSERT_NE(buffered_spriteram_2, nullptr);
	EXPECT_EQ(static_cast<void *>(buffered_spriteram16), static_cast<void *>(buffered_spriteram));
	EXPECT_EQ(static_cast<void *>(buffered_spriteram32), static_cast<void *>(buffered_spriteram));
	EXPECT_EQ(static_cast<void *>(buffered_spriteram16_2), static_cast<void *>(buffered_spriteram_2));
	// the whole size is usable
	buffered_spriteram[0xff] = 0x5a;
	buffered_spriteram_2[0x3f] = 0xa5;
	EXPECT_EQ(buffered_spriteram[0xff], 0x5a);
}

TEST_F(VideoStartTest, SnapshotsNeedScreenZero)
{
	// only screen 1: no snapshot target, so no snapshot bitmap and no movie
	vm.add_screen(1, 32, 32, { 0, 31, 0, 31 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
	vm.tm.config.total_colors = 16;
	vm.start();
	EXPECT_EQ(video_get_snapshot_bitmap(&vm.tm.machine, 1), nullptr);
	video_movie_begin_recording(&vm.tm.machine, 1, "never.mng");
	EXPECT_FALSE(video_is_movie_active(&vm.tm.machine, 1));
}

TEST_F(VideoStartTest, SnapshotBitmapShowsTheVisibleAreaThroughThePalette)
{
	vm.add_screen(0, 32, 24, { 2, 29, 4, 19 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
	vm.tm.config.total_colors = 16;
	vm.start();
	for (int i = 0; i < 16; i++)
		palette_entry_set_color(vm.tm.machine.palette_object, i, MAKE_RGB(uint8_t(i * 16), uint8_t(255 - i), uint8_t(i)));
	screen_info *info = vm.info(0);
	bitmap *screen = info->bitmap[info->curtexture];
	for (int y = 0; y < 24; y++)
		for (int x = 0; x < 32; x++)
			*BITMAP_ADDR16(screen, y, x) = uint16_t((x + y) & 15);
	// the screen shows once the machine runs, through its container's colour tables;
	// the texture and the container hold what a frame update puts there
	vm.tm.priv.phase = MACHINE_PHASE_RUNNING;
	rectangle shown = { 2, 30, 4, 20 };
	render_texture_set_bitmap(info->texture[info->curtexture], screen, &shown, 0, TEX_PAL16);
	render_container_add_quad(render_container_get_screen(0), 0.0f, 0.0f, 1.0f, 1.0f, 0xffffffff, info->texture[info->curtexture], PRIMFLAG_SCREENTEX);
	bitmap *snap = video_get_snapshot_bitmap(&vm.tm.machine, 0);
	ASSERT_NE(snap, nullptr);
	ASSERT_EQ(snap->width, 28);
	ASSERT_EQ(snap->height, 16);
	const render_container *container = render_container_get_screen(0);
	auto v = [&](int i) { return uint8_t(container->bcglookup256[0][i]); };
	for (int y = 0; y < 16; y++)
		for (int x = 0; x < 28; x++)
		{
			int pen = (x + 2 + y + 4) & 15;
			ASSERT_EQ(*BITMAP_ADDR32(snap, y, x) & 0xffffff, uint32_t(MAKE_RGB(v(pen * 16), v(255 - pen), v(pen)))) << x << "," << y;
		}
	// the same size reuses the bitmap
	EXPECT_EQ(video_get_snapshot_bitmap(&vm.tm.machine, 0), snap);
}

} // namespace
