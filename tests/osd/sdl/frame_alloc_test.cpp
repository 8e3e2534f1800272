// A frame of the software drawer allocates nothing once the window is up: the primitive
// list, the window update and the draw reuse what the first frames made. malloc is
// counted by wrapping the C library's allocator (not under the address sanitizer, which
// owns it); only calls from this program's own code count, not those the X library
// makes inside SDL's flip for its round trip to the server.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "osdepend.h"
#include "sdlwindow.h"
#include "screenmachine.h"
#include "videotest.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace {

std::atomic<bool> counting;
std::atomic<long> allocations;

extern "C" char __executable_start;
extern "C" char etext;

inline bool from_program(const void *caller)
{
	return caller >= static_cast<const void *>(&__executable_start) && caller < static_cast<const void *>(&etext);
}

__attribute__((noinline)) void count_allocation()
{
	allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);

void *malloc(size_t size)
{
	if (counting.load(std::memory_order_relaxed) && from_program(__builtin_return_address(0)))
		count_allocation();
	return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
	if (counting.load(std::memory_order_relaxed) && from_program(__builtin_return_address(0)))
		count_allocation();
	return __libc_calloc(count, size);
}

void *realloc(void *block, size_t size)
{
	if (counting.load(std::memory_order_relaxed) && from_program(__builtin_return_address(0)))
		count_allocation();
	return __libc_realloc(block, size);
}
}

namespace {

class FrameAllocTest : public HostVideoTest
{
protected:
	private_display display;    // outlives the SDL video the fixture's tear-down stops
};

TEST_F(FrameAllocTest, SteadyFramesAllocateNothing)
{
	if (!display.valid())
		GTEST_SKIP() << "Xvfb could not start: no display to open a window on";
	setenv("DISPLAY", display.name().c_str(), 1);
	start(288, 224, "x11");
	set("window", "1");
	set("resolution0", "1152x896");
	set("keepaspect", "0");
	set("unevenstretch", "0");
	ASSERT_EQ(video_start(), 0);

	bitmap *bm = bitmap_alloc(288, 224, BITMAP_FORMAT_INDEXED16);
	for (int y = 0; y < 224; y++)
		for (int x = 0; x < 288; x++)
			static_cast<uint16_t *>(bm->base)[y * bm->rowpixels + x] = uint16_t((x + y) & 0xff);
	auto frame = [&]() {
		show(bm, TEX_PAL16);
		osd_update(0);
	};
	for (int i = 0; i < 5; i++)
		frame();
	// the count sees this program's own allocations
	allocations = 0;
	counting = true;
	void *volatile probe = malloc(16);
	counting = false;
	free(probe);
	EXPECT_EQ(allocations.load(), 1);

	allocations = 0;
	counting = true;
	for (int i = 0; i < 20; i++)
		frame();
	counting = false;
	EXPECT_EQ(allocations.load(), 0);
	stop_screen_machine(tm);
	started = false;
	bitmap_free(bm);
}

} // namespace

#endif
