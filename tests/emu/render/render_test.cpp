// Primitive lists with their pools and locks, textures with their scaled copies, and
// containers with their colour lookups.
#include "rendertest.h"

#include <malloc.h>

#include <atomic>
#include <thread>

#include "emupal.h"
#include "osdcore.h"
#include "emupal.h"
#include "rendfont.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                                         void (*free_hook)(const volatile void *));
static long allocations;
static void count_malloc(const volatile void *, size_t) { allocations++; }
static void count_free(const volatile void *) {}
#endif

namespace {

using PrimitiveListTest = RenderTest;

int count_prims(const render_primitive_list &list)
{
	int count = 0;
	for (const render_primitive *prim = list.head; prim != nullptr; prim = prim->next)
		count++;
	return count;
}

void add_prims(render_primitive_list *list, const bitmap *bm, int count)
{
	for (int i = 0; i < count; i++)
	{
		render_primitive *prim = render_primitive_alloc(PRIM_QUAD);
		render_primitive_append(list, prim);
	}
	render_primitive_list_add_reference(list, bm);
}

TEST_F(PrimitiveListTest, PooledPrimitivesComeBackZeroed)
{
	render_primitive_list list;
	render_primitive_list_init(&list);
	render_primitive *prim = render_primitive_alloc(PRIM_QUAD);
	prim->flags = 0x1234;
	prim->texture.base = &list;
	prim->texcoords.br.u = 0.5f;
	render_primitive_append(&list, prim);
	render_primitive_list_release(&list);
	EXPECT_EQ(list.head, nullptr);
	EXPECT_EQ(list.tail, &list.head);

	// the same record, cleared
	render_primitive *again = render_primitive_alloc(PRIM_LINE);
	EXPECT_EQ(again, prim);
	EXPECT_EQ(again->type, PRIM_LINE);
	EXPECT_EQ(again->flags, 0u);
	EXPECT_EQ(again->texture.base, nullptr);
	EXPECT_EQ(again->texcoords.br.u, 0.0f);
	render_primitive_append(&list, again);
	render_primitive_list_exit(&list);
}

TEST_F(PrimitiveListTest, AppendPrependAndReferencesOnce)
{
	render_primitive_list list;
	render_primitive_list_init(&list);
	bitmap *bm = filled_bitmap(4, 4, 0);
	render_primitive *a = render_primitive_alloc(PRIM_QUAD), *b = render_primitive_alloc(PRIM_QUAD), *c = render_primitive_alloc(PRIM_QUAD);
	render_primitive_append(&list, b);
	render_primitive_prepend(&list, a, a);
	render_primitive_append(&list, c);
	EXPECT_EQ(list.head, a);
	EXPECT_EQ(a->next, b);
	EXPECT_EQ(b->next, c);
	EXPECT_EQ(list.tail, &c->next);

	render_primitive_list_add_reference(&list, bm);
	render_primitive_list_add_reference(&list, bm);
	ASSERT_NE(list.references, nullptr);
	EXPECT_EQ(list.references->next, nullptr);

	// invalidating another bitmap leaves the list; this one empties it
	bitmap *other = filled_bitmap(1, 1, 0);
	render_primitive_list_invalidate(&list, other);
	EXPECT_EQ(count_prims(list), 3);
	render_primitive_list_invalidate(&list, bm);
	EXPECT_EQ(list.head, nullptr);
	EXPECT_EQ(list.tail, &list.head);
	EXPECT_EQ(list.references, nullptr);

	// prepending into an empty list moves the tail
	render_primitive *d = render_primitive_alloc(PRIM_QUAD);
	render_primitive_prepend(&list, d, d);
	EXPECT_EQ(list.tail, &d->next);
	render_primitive_list_exit(&list);
	bitmap_free(bm);
	bitmap_free(other);
}

// A drawer walking the list under its lock never sees it change: invalidation waits for
// the lock and then empties the list.
TEST_F(PrimitiveListTest, InvalidationWaitsForTheReader)
{
	render_primitive_list list;
	render_primitive_list_init(&list);
	bitmap *bm = filled_bitmap(4, 4, 0);
	add_prims(&list, bm, 50);

	std::atomic<int> stage{0};
	std::atomic<bool> stable{true};
	std::thread reader([&] {
		osd_lock_acquire(list.lock);
		stage = 1;
		for (int pass = 0; pass < 200; pass++)
		{
			if (count_prims(list) != 50)
				stable = false;
			std::this_thread::yield();
		}
		stage = 2;
		osd_lock_release(list.lock);
	});
	while (stage.load() == 0)
		std::this_thread::yield();
	render_primitive_list_invalidate(&list, bm);
	EXPECT_EQ(stage.load(), 2);
	reader.join();
	EXPECT_TRUE(stable.load());
	EXPECT_EQ(list.head, nullptr);
	render_primitive_list_exit(&list);
	bitmap_free(bm);
}

TEST_F(PrimitiveListTest, OrientationsComposeAndReverse)
{
	EXPECT_EQ(orientation_add(ROT90, ROT90), ROT180);
	EXPECT_EQ(orientation_add(ROT90, ROT180), ROT270);
	for (int a = 0; a < 8; a++)
		EXPECT_EQ(orientation_add(a, orientation_reverse(a)), 0) << a;
	EXPECT_EQ(orientation_reverse(ROT90), ROT270);
	// the coordinate table: rotating by 90 puts the texture's bottom-left at the top-left
	EXPECT_EQ(render_oriented_texcoords[ROT90].tl.u, 0.0f);
	EXPECT_EQ(render_oriented_texcoords[ROT90].tl.v, 1.0f);
}

/***************************************************************************
    TEXTURES
***************************************************************************/

using TextureTest = RenderTest;

int scaler_calls;
void counting_scaler(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param)
{
	scaler_calls++;
	render_texture_resample_scaler(dest, source, sbounds, param);
}

TEST_F(TextureTest, DefaultSourceWithoutBitmap)
{
	render_texture *texture = render_texture_alloc(nullptr, nullptr);
	EXPECT_EQ(texture->format, TEX_ARGB32);
	render_texture_set_bitmap(texture, nullptr, nullptr, 0, TEX_ARGB32);
	EXPECT_EQ(texture->max_x - texture->min_x, 1000);
	EXPECT_EQ(texture->max_y - texture->min_y, 1000);
	render_texref ref;
	EXPECT_EQ(render_texture_fetch(texture, 10, 10, &ref, nullptr), 0);
	render_texture_free(texture);
}

// Every source format is handed out with its texel size and palette.
TEST_F(TextureTest, DirectTexelsPerFormat)
{
	palette_t *palette = palette_alloc(64, 1);
	tm.machine.palette_object = palette;
	const struct
	{
		int format;
		bitmap_format bmformat;
		int bytes;
		bool paletted;
	} cases[] = {
		{ TEX_PAL16, BITMAP_FORMAT_INDEXED16, 2, true },
		{ TEX_PAL16A, BITMAP_FORMAT_INDEXED16, 2, true },
		{ TEX_RGB15, BITMAP_FORMAT_RGB15, 2, false },
		{ TEX_YUY16, BITMAP_FORMAT_YUY16, 2, false },
		{ TEX_RGB32, BITMAP_FORMAT_RGB32, 4, false },
		{ TEX_ARGB32, BITMAP_FORMAT_ARGB32, 4, false },
	};
	for (const auto &c : cases)
	{
		bitmap *bm = bitmap_alloc(20, 10, c.bmformat);
		render_texture *texture = render_texture_alloc(nullptr, nullptr);
		rectangle source = { 3, 13, 2, 8 };
		render_texture_set_bitmap(texture, bm, &source, 16, c.format);
		render_primitive_list list;
		render_primitive_list_init(&list);
		render_texref ref = {};
		ASSERT_EQ(render_texture_fetch(texture, 50, 50, &ref, &list), 1);
		EXPECT_EQ(ref.base, static_cast<uint8_t *>(bm->base) + (2 * bm->rowpixels + 3) * c.bytes) << c.format;
		EXPECT_EQ(ref.width, 10u);
		EXPECT_EQ(ref.height, 6u);
		EXPECT_EQ(ref.rowpixels, uint32_t(bm->rowpixels));
		EXPECT_EQ(ref.palette, c.paletted ? palette_get_adjusted_colors(palette) + 16 : nullptr) << c.format;
		EXPECT_TRUE(render_primitive_list_references(&list, bm));
		// every fetch of a direct texture is a new sequence
		render_texref again;
		render_texture_fetch(texture, 50, 50, &again, &list);
		EXPECT_EQ(again.seqid, ref.seqid + 1);
		render_primitive_list_exit(&list);
		render_texture_free(texture);
		bitmap_free(bm);
	}
	tm.machine.palette_object = nullptr;
	palette_deref(palette);
}

TEST_F(TextureTest, ScaledCopiesAreMadeOnceAndReused)
{
	bitmap *bm = filled_bitmap(8, 8, 0xff336699);
	render_texture *texture = render_texture_alloc(counting_scaler, nullptr);
	render_texture_set_bitmap(texture, bm, nullptr, 0, TEX_ARGB32);
	scaler_calls = 0;

	render_texref ref;
	// the source size itself needs no copy
	ASSERT_EQ(render_texture_fetch(texture, 8, 8, &ref, nullptr), 1);
	EXPECT_EQ(ref.base, bm->base);
	EXPECT_EQ(scaler_calls, 0);
	// one size off makes a copy, once
	ASSERT_EQ(render_texture_fetch(texture, 9, 8, &ref, nullptr), 1);
	EXPECT_NE(ref.base, bm->base);
	EXPECT_EQ(ref.width, 9u);
	uint32_t seqid = ref.seqid;
	ASSERT_EQ(render_texture_fetch(texture, 9, 8, &ref, nullptr), 1);
	EXPECT_EQ(scaler_calls, 1);
	EXPECT_EQ(ref.seqid, seqid);
	EXPECT_EQ(static_cast<const uint32_t *>(ref.base)[4], 0xff336699u);   // inside; the edges fade
	// a size of 0 is taken as 1
	ASSERT_EQ(render_texture_fetch(texture, 0, 0, &ref, nullptr), 1);
	EXPECT_EQ(ref.width, 1u);

	// a new bitmap drops the copies
	render_texture_set_bitmap(texture, bm, nullptr, 0, TEX_ARGB32);
	for (const render_texture_scaled &scaled : texture->scaled)
		EXPECT_EQ(scaled.bm, nullptr);
	render_texture_free(texture);
	bitmap_free(bm);
}

int gate_answer;
int gate(running_machine *, int, int) { return gate_answer; }

TEST_F(TextureTest, RescaleGateDefersNewCopies)
{
	bitmap *bm = filled_bitmap(4, 4, 0xffffffff);
	render_texture *texture = render_texture_alloc(render_texture_resample_scaler, nullptr);
	render_texture_set_bitmap(texture, bm, nullptr, 0, TEX_ARGB32);
	render_set_rescale_gate(gate);
	render_texref ref;
	gate_answer = 0;
	EXPECT_EQ(render_texture_fetch(texture, 16, 16, &ref, nullptr), 0);
	gate_answer = 1;
	EXPECT_EQ(render_texture_fetch(texture, 16, 16, &ref, nullptr), 1);
	// an existing copy is not asked about
	gate_answer = 0;
	EXPECT_EQ(render_texture_fetch(texture, 16, 16, &ref, nullptr), 1);
	render_set_rescale_gate(nullptr);
	render_texture_free(texture);
	bitmap_free(bm);
}

// Copies still referenced by the list being built are never reused; a ninth size stops.
TEST_F(TextureTest, LiveCopiesAreNotReused)
{
	bitmap *bm = filled_bitmap(4, 4, 0xffffffff);
	render_texture *texture = render_texture_alloc(render_texture_resample_scaler, nullptr);
	render_texture_set_bitmap(texture, bm, nullptr, 0, TEX_ARGB32);
	render_primitive_list list;
	render_primitive_list_init(&list);
	render_texref ref;
	for (int size = 10; size < 18; size++)
		ASSERT_EQ(render_texture_fetch(texture, size, size, &ref, &list), 1);
	EXPECT_FATAL(tm, render_texture_fetch(texture, 30, 30, &ref, &list), "Too many live texture instances!");

	// released, the oldest copy makes room
	render_primitive_list_release(&list);
	ASSERT_EQ(render_texture_fetch(texture, 30, 30, &ref, &list), 1);
	EXPECT_EQ(texture->scaled[0].bm->width, 30);
	render_primitive_list_exit(&list);
	render_texture_free(texture);
	bitmap_free(bm);
}

/***************************************************************************
    CONTAINERS
***************************************************************************/

using ContainerTest = RenderTest;

TEST_F(ContainerTest, LookupsFollowBrightnessContrastGamma)
{
	render_container *container = render_container_alloc(nullptr);
	int below = 0;
	for (int i = 0; i < 256; i++)
		if (int(container->bcglookup256[0][i]) == i - 1)
			below++;
	EXPECT_EQ(below, 71);
	EXPECT_EQ(container->bcglookup256[0][0], 0u);
	EXPECT_EQ(container->bcglookup256[0][1], 1u);
	EXPECT_EQ(container->bcglookup256[0][2], 1u);
	EXPECT_EQ(container->bcglookup256[0][3], 3u);
	EXPECT_EQ(container->bcglookup256[0][255], 255u);
	EXPECT_EQ(container->bcglookup256[2][255], 255u << 16);
	EXPECT_EQ(container->bcglookup32[3][31], 255u << 24);

	render_container_set_brightness(container, 0.0f);
	for (int i = 0; i < 256; i++)
		ASSERT_EQ(container->bcglookup256[0][i], 0u) << i;
	render_container_set_brightness(container, 2.0f);
	for (int i = 0; i < 256; i++)
		ASSERT_EQ(container->bcglookup256[0][i], 255u) << i;
	render_container_set_brightness(container, 1.0f);
	render_container_set_gamma(container, 2.0f);
	EXPECT_EQ(render_container_get_gamma(container), 2.0f);
	EXPECT_GT(container->bcglookup256[0][64], 64u);
	render_container_free(container);
}

TEST_F(ContainerTest, PaletteLookupKeepsItsAlpha)
{
	palette_t *palette = palette_alloc(32, 1);
	palette_entry_set_color(palette, 5, MAKE_RGB(0x10, 0x20, 0x30));
	render_container *container = render_container_alloc(palette_client_alloc(palette));
	EXPECT_EQ(container->bcglookup[5], 0xff0f1f2fu);   // 0x10 comes out one below, and so on
	render_container_set_palette_alpha(container, 5, 0x40);
	EXPECT_EQ(container->bcglookup[5], 0x400f1f2fu);

	palette_entry_set_color(palette, 5, MAKE_RGB(0xff, 0, 0));
	render_container_update_palette(container);
	EXPECT_EQ(container->bcglookup[5], 0x40ff0000u);
	render_container_free(container);
	palette_deref(palette);
}

TEST_F(ContainerTest, ItemsAreCollectedInOrder)
{
	render_container *container = render_container_alloc(nullptr);
	render_font *font = render_font_load(nullptr);
	render_container_add_line(container, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0xff800000, PRIMFLAG_BLENDMODE(BLEND_ADD));
	render_container_add_quad(container, 0, 0, 1, 1, 0x80ffffff, nullptr, PRIMFLAG_SCREENTEX);
	render_container_add_char(container, 0.0f, 0.0f, 0.5f, 1.0f, 0xffffffff, font, 'A');

	render_item *line = container->items;
	ASSERT_NE(line, nullptr);
	EXPECT_EQ(line->type, PRIM_LINE);
	EXPECT_FLOAT_EQ(line->color.r, 128 * 0.003921569f);
	EXPECT_EQ(line->width, 0.5f);
	render_item *quad = line->next;
	EXPECT_EQ(quad->type, PRIM_QUAD);
	EXPECT_EQ(quad->flags, PRIMFLAG_SCREENTEX);
	EXPECT_FLOAT_EQ(quad->color.a, 128 * 0.003921569f);
	render_item *ch = quad->next;
	EXPECT_EQ(ch->flags, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
	EXPECT_EQ(ch->internal, INTERNAL_FLAG_CHAR);
	EXPECT_NE(ch->texture, nullptr);
	EXPECT_FLOAT_EQ(ch->bounds.x1, 6.0f / 11.0f * 0.5f);
	EXPECT_FLOAT_EQ(ch->bounds.y1, 0.5f);
	EXPECT_EQ(container->tail, &ch->next);

	render_container_empty(container);
	EXPECT_TRUE(render_container_is_empty(container));
	EXPECT_EQ(container->tail, &container->items);
	render_font_release(font);
	render_container_free(container);
}

TEST_F(ContainerTest, OverlayTilesTheImage)
{
	render_container *container = render_container_alloc(nullptr);
	bitmap *overlay = filled_bitmap(2, 2, 0xff000000);
	*BITMAP_ADDR32(overlay, 0, 0) = 0xffffffff;
	render_container_set_overlay_bitmap(container, overlay);
	ASSERT_NE(container->overlaytexture, nullptr);
	render_texref ref;
	ASSERT_EQ(render_texture_fetch(container->overlaytexture, 5, 3, &ref, nullptr), 1);
	const uint32_t *px = static_cast<const uint32_t *>(ref.base);
	EXPECT_EQ(px[0], 0xffffffffu);
	EXPECT_EQ(px[2], 0xffffffffu);
	EXPECT_EQ(px[4], 0xffffffffu);
	EXPECT_EQ(px[1], 0xff000000u);
	EXPECT_EQ(px[2 * ref.rowpixels + 2], 0xffffffffu);
	render_container_set_overlay_bitmap(container, nullptr);
	EXPECT_EQ(container->overlaytexture, nullptr);
	render_container_free(container);
	bitmap_free(overlay);
}

// Once the pools have grown, a frame of list building, container items and texture
// fetches allocates nothing.
TEST_F(ContainerTest, FrameBuildAllocatesNothingInSteadyState)
{
	render_container *container = render_container_alloc(nullptr);
	bitmap *bm = filled_bitmap(16, 16, 0xff102030);
	render_texture *texture = render_texture_alloc(render_texture_resample_scaler, nullptr);
	render_texture_set_bitmap(texture, bm, nullptr, 0, TEX_ARGB32);
	render_primitive_list lists[2];
	render_primitive_list_init(&lists[0]);
	render_primitive_list_init(&lists[1]);

	auto frame = [&](int n) {
		render_container_empty(container);
		for (int i = 0; i < 40; i++)
			render_container_add_quad(container, 0, 0, 1, 1, 0xffffffff, texture, 0);
		render_primitive_list *list = &lists[n & 1];
		osd_lock_acquire(list->lock);
		render_primitive_list_release(list);
		for (render_item *item = container->items; item != nullptr; item = item->next)
		{
			render_primitive *prim = render_primitive_alloc(item->type);
			prim->bounds = item->bounds;
			render_texture_fetch(item->texture, 64, 48, &prim->texture, list);
			render_primitive_append(list, prim);
		}
		osd_lock_release(list->lock);
	};
	for (int n = 0; n < 4; n++)
		frame(n);

#if defined(__SANITIZE_ADDRESS__)
	static const int hooked = __sanitizer_install_malloc_and_free_hooks(count_malloc, count_free);
	ASSERT_NE(hooked, 0);
	allocations = 0;
#endif
	const struct mallinfo2 before = mallinfo2();
	for (int n = 0; n < 100; n++)
		frame(n);
	const struct mallinfo2 after = mallinfo2();
	EXPECT_EQ(after.uordblks, before.uordblks);
#if defined(__SANITIZE_ADDRESS__)
	EXPECT_EQ(allocations, 0);
#endif
	EXPECT_EQ(count_prims(lists[1]), 40);

	render_primitive_list_exit(&lists[0]);
	render_primitive_list_exit(&lists[1]);
	render_texture_free(texture);
	bitmap_free(bm);
	render_container_free(container);
}

} // namespace
