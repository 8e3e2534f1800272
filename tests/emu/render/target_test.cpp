// The stand-in render target over a started video machine: two lists taken in turn,
// each emptied when the screen bitmap it points into is invalidated.
#include <gtest/gtest.h>

#include "../video/videotest.h"
#include "osdcore.h"
#include "render.h"
#include "rendersw.h"

namespace {

TEST(RenderTarget, ListsAlternateAndInvalidate)
{
	video_machine vm;
	vm.add_screen(0, 64, 48, { 0, 63, 0, 47 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_RGB32);
	vm.start();
	ASSERT_NE(render_container_get_screen(0), nullptr);
	EXPECT_EQ(render_container_get_screen(1), nullptr);
	ASSERT_NE(render_container_ui(), nullptr);

	render_target *target = render_target_alloc(nullptr, 0);
	render_target_set_view(target, 0);
	render_target_set_bounds(target, 64, 48, 0);
	const render_primitive_list *first = render_target_get_primitives(target);
	const render_primitive_list *second = render_target_get_primitives(target);
	const render_primitive_list *third = render_target_get_primitives(target);
	EXPECT_NE(first, second);
	EXPECT_EQ(first, third);
	ASSERT_NE(first->head, nullptr);
	ASSERT_NE(second->head, nullptr);

	// invalidating the screen bitmap empties both lists; a reader then finds them empty
	screen_info *info = vm.info(0);
	render_invalidate_bitmap(info->bitmap[info->curtexture]);
	for (const render_primitive_list *list : { first, second })
	{
		osd_lock_acquire(list->lock);
		EXPECT_EQ(list->head, nullptr);
		EXPECT_EQ(list->tail, &list->head);
		osd_lock_release(list->lock);
	}
	render_target_free(target);
}

} // namespace
