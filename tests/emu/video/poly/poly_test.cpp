#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scopedenv.h"
#include "video/poly.h"

namespace {

constexpr int W = 160, H = 120;

// What the callbacks draw into: each pixel becomes the polygon's tag plus its first
// parameter, and every call's line is checked against the frame.
struct canvas
{
	std::vector<uint32_t> pixels = std::vector<uint32_t>(W * H, 0);
	std::atomic<int> stray_lines{ 0 };
	std::atomic<uint64_t> drawn{ 0 };
};

void draw_span(void *dest, int32_t y, const poly_extent *extent, const void *extra, int threadid)
{
	(void)threadid;
	canvas *c = static_cast<canvas *>(dest);
	if (y < 0 || y >= H || extent->startx < 0 || extent->stopx > W)
	{
		if (extent->startx < extent->stopx)
			c->stray_lines++;
		return;
	}
	uint32_t tag = *static_cast<const uint32_t *>(extra);
	for (int x = extent->startx; x < extent->stopx; x++)
		c->pixels[y * W + x] = tag * 1000 + uint32_t(std::lround(extent->param[0].start + extent->param[0].dpdx * float(x - extent->startx)));
	c->drawn += uint64_t(std::max(0, extent->stopx - extent->startx));
}

struct scene_vertex_source
{
	uint32_t state;
	float next(float range) { state = state * 1664525u + 1013904223u; return float(state >> 8) / float(1u << 24) * range; }
};

// A fixed mix of overlapping triangles, fans, quads and polygons with tags; returns the
// pixels the calls reported.
uint64_t draw_scene(poly_manager *poly, canvas &c)
{
	scene_vertex_source rng{ 42 };
	const rectangle clip = { 4, W - 5, 2, H - 3 }, whole = { 0, W - 1, 0, H - 1 };
	uint64_t reported = 0;
	for (uint32_t n = 0; n < 300; n++)
	{
		*static_cast<uint32_t *>(poly_get_extra_data(poly)) = n;
		poly_vertex v[6];
		for (poly_vertex &vertex : v)
		{
			vertex.x = rng.next(W + 40) - 20;
			vertex.y = rng.next(H + 40) - 20;
			vertex.p[0] = rng.next(200);
		}
		const rectangle *cliprect = (n % 3 == 0) ? &whole : &clip;
		switch (n % 4)
		{
			case 0: reported += poly_render_triangle(poly, &c, cliprect, draw_span, 1, &v[0], &v[1], &v[2]); break;
			case 1: reported += poly_render_triangle_fan(poly, &c, cliprect, draw_span, 1, 5, v); break;
			case 2:
			{
				// a convex quad: an axis-aligned box with a sheared side
				poly_vertex q[4] = { v[0], v[0], v[0], v[0] };
				q[1].x += 30; q[2].x += 40; q[2].y += 25; q[3].y += 20;
				q[2].p[0] = v[1].p[0];
				reported += poly_render_quad(poly, &c, cliprect, draw_span, 1, &q[0], &q[1], &q[2], &q[3]);
				break;
			}
			default:
			{
				poly_vertex hex[6];
				for (int k = 0; k < 6; k++)
				{
					hex[k] = v[k];
					hex[k].x = v[0].x + 20 * std::cos(float(k) * 1.0472f);
					hex[k].y = v[0].y + 20 * std::sin(float(k) * 1.0472f);
				}
				reported += poly_render_polygon(poly, &c, cliprect, draw_span, 1, 6, hex);
				break;
			}
		}
	}
	poly_wait(poly, "end of scene");
	return reported;
}

TEST(PolyTest, QueuedUnitsDrawWhatTheCallerDraws)
{
	canvas reference;
	poly_manager *poly = poly_alloc(4, sizeof(uint32_t), POLY_NO_QUEUE | POLY_QUAD_UNITS);
	uint64_t reported = draw_scene(poly, reference);
	poly_free(poly);
	EXPECT_EQ(reference.stray_lines, 0);
	EXPECT_EQ(reference.drawn, reported);
	EXPECT_GT(reported, 10000u);

	for (int threads : { 1, 2, 3, 4, 8, 16 })
		for (int max_polys : { 2, 64 })   // a small pool forces waits part-way
		{
			scoped_env processors("OSDPROCESSORS", std::to_string(threads).c_str());
			canvas queued;
			poly = poly_alloc(max_polys, sizeof(uint32_t), POLY_QUAD_UNITS);
			EXPECT_EQ(draw_scene(poly, queued), reported);
			poly_free(poly);
			EXPECT_TRUE(queued.pixels == reference.pixels) << threads << " threads, " << max_polys << " polygons";
		}
}

TEST(PolyTest, Rounding)
{
	EXPECT_EQ(poly_round(10.5f), 10);
	EXPECT_EQ(poly_round(10.51f), 11);
	EXPECT_EQ(poly_round(-0.5f), -1);
	EXPECT_EQ(poly_round(-0.49f), 0);
}

// Lines and spans of single triangles, run on the caller's thread.
struct line_log
{
	std::vector<int32_t> lines;
	std::vector<std::pair<int, int>> spans;
	std::vector<float> starts;
};

void log_span(void *dest, int32_t y, const poly_extent *extent, const void *extra, int threadid)
{
	(void)extra;
	(void)threadid;
	line_log *log = static_cast<line_log *>(dest);
	log->lines.push_back(y);
	log->spans.push_back({ extent->startx, extent->stopx });
	log->starts.push_back(extent->param[0].start);
}

TEST(PolyTest, TriangleLinesAndEdges)
{
	poly_manager *poly = poly_alloc(8, 4, POLY_NO_QUEUE);
	line_log log;
	poly_vertex a = { 10, 5, { 0 } }, b = { 30, 30, { 0 } }, c = { 0, 30, { 0 } };
	EXPECT_GT(poly_render_triangle(poly, &log, nullptr, log_span, 0, &a, &b, &c), 0u);
	poly_wait(poly, "test");
	ASSERT_EQ(log.lines.size(), 25u);
	for (size_t i = 0; i < log.lines.size(); i++)
		EXPECT_EQ(log.lines[i], int32_t(5 + i));

	// a flat triangle draws nothing, unless the bottom edge is included
	poly_vertex f1 = { 0, 10.2f, { 0 } }, f2 = { 20, 10.4f, { 0 } }, f3 = { 5, 10.5f, { 0 } };
	EXPECT_EQ(poly_render_triangle(poly, &log, nullptr, log_span, 0, &f1, &f2, &f3), 0u);
	poly_free(poly);
	poly = poly_alloc(8, 4, POLY_NO_QUEUE | POLY_BOTTOM_EDGE | POLY_RIGHT_EDGE);
	log = {};
	EXPECT_GT(poly_render_triangle(poly, &log, nullptr, log_span, 0, &f1, &f2, &f3), 0u);
	poly_wait(poly, "test");
	EXPECT_EQ(log.lines, std::vector<int32_t>{ 10 });

	// a parameter is interpolated to pixel centres: p = x here
	log = {};
	poly_vertex p1 = { 0, 0, { 0 } }, p2 = { 40, 0, { 40 } }, p3 = { 0, 40, { 0 } };
	const rectangle clip = { 8, 100, 3, 3 };
	poly_render_triangle(poly, &log, &clip, log_span, 1, &p1, &p2, &p3);
	poly_wait(poly, "test");
	ASSERT_EQ(log.lines.size(), 1u);
	EXPECT_EQ(log.spans[0].first, 8);
	EXPECT_NEAR(log.starts[0], 8.5f, 1e-4);
	poly_free(poly);
}

TEST(PolyTest, ExtraDataAndFans)
{
	poly_manager *poly = poly_alloc(8, sizeof(uint32_t), POLY_NO_QUEUE | POLY_QUAD_UNITS);
	canvas c;
	*static_cast<uint32_t *>(poly_get_extra_data(poly)) = 1;
	*static_cast<uint32_t *>(poly_get_extra_data(poly)) = 2;
	poly_vertex a = { 10, 10, { 0 } }, b = { 30, 10, { 0 } }, d = { 10, 30, { 0 } };
	poly_render_triangle(poly, &c, nullptr, draw_span, 1, &a, &b, &d);
	poly_wait(poly, "test");
	EXPECT_EQ(c.pixels[15 * W + 12], 2000u) << "the block handed out last";
	// after a wait the block in force stays in force
	poly_render_triangle(poly, &c, nullptr, draw_span, 1, &a, &b, &d);
	poly_wait(poly, "test");
	EXPECT_EQ(c.pixels[15 * W + 12], 2000u);

	// a quad fan of five vertices is (0, 1, 2, 3) and (0, 3, 4, 4)
	poly_vertex fan[5] = { { 0, 0, { 0 } }, { 40, 0, { 0 } }, { 40, 20, { 0 } }, { 40, 40, { 0 } }, { 0, 40, { 0 } } };
	uint32_t total = poly_render_quad_fan(poly, &c, nullptr, draw_span, 0, 5, fan);
	uint32_t first = poly_render_quad(poly, &c, nullptr, draw_span, 0, &fan[0], &fan[1], &fan[2], &fan[3]);
	uint32_t second = poly_render_quad(poly, &c, nullptr, draw_span, 0, &fan[0], &fan[3], &fan[4], &fan[4]);
	EXPECT_EQ(total, first + second);
	EXPECT_GT(second, 0u);
	poly_wait(poly, "test");
	poly_free(poly);
}

TEST(PolyTest, ClipToZ)
{
	poly_vertex in[3] = { { 0, 0, { 1 } }, { 10, 0, { -1 } }, { 0, 10, { 1 } } };
	poly_vertex out[6];
	EXPECT_EQ(poly_clip_to_z(in, 3, out, 1, 0.0f), 4);
	EXPECT_FLOAT_EQ(out[1].x, 5.0f);
	EXPECT_FLOAT_EQ(out[1].p[0], 0.0f);
	EXPECT_EQ(poly_clip_to_z(in, 3, out, 1, 5.0f), 0);
	EXPECT_EQ(poly_clip_to_z(in, 3, out, 1, -5.0f), 3);
}

// The lowest and highest line and column a callback saw, from any thread.
struct bounds_log
{
	std::atomic<int32_t> miny{ INT32_MAX }, maxy{ INT32_MIN }, minx{ INT32_MAX }, maxx{ INT32_MIN };
	std::atomic<uint32_t> calls{ 0 };
};

void log_bounds(void *dest, int32_t y, const poly_extent *extent, const void *extra, int threadid)
{
	(void)extra;
	(void)threadid;
	bounds_log *log = static_cast<bounds_log *>(dest);
	auto lower = [](std::atomic<int32_t> &a, int32_t v) { for (int32_t old = a.load(); v < old && !a.compare_exchange_weak(old, v);) {} };
	auto raise = [](std::atomic<int32_t> &a, int32_t v) { for (int32_t old = a.load(); v > old && !a.compare_exchange_weak(old, v);) {} };
	lower(log->miny, y);
	raise(log->maxy, y);
	if (extent->startx < extent->stopx)
	{
		lower(log->minx, extent->startx);
		raise(log->maxx, extent->stopx);
	}
	log->calls++;
}

// Coordinates far outside the 16-bit screen space, or not numbers at all, neither
// overrun the pools nor reach the callbacks outside the 16-bit line range.
TEST(PolyTest, WildCoordinatesStayBounded)
{
	const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
	for (uint8_t flags : { uint8_t(POLY_NO_QUEUE | POLY_QUAD_UNITS), uint8_t(POLY_QUAD_UNITS) })
	{
		poly_manager *poly = poly_alloc(1, 4, flags);
		bounds_log log;
		poly_vertex a = { 0, -1e30f, { 0 } }, b = { 1e30f, 1e30f, { 0 } }, c = { -1e30f, 1e30f, { 0 } };
		EXPECT_GT(poly_render_triangle(poly, &log, nullptr, log_bounds, 0, &a, &b, &c), 0u);
		poly_vertex q[4] = { a, b, { 1e30f, 5e29f, { 0 } }, c };
		EXPECT_GT(poly_render_polygon(poly, &log, nullptr, log_bounds, 0, 4, q), 0u);
		poly_vertex bad = { nan, 5, { 0 } }, far = { 5, inf, { 0 } };
		EXPECT_EQ(poly_render_triangle(poly, &log, nullptr, log_bounds, 0, &a, &bad, &c), 0u);
		poly_vertex quad[4] = { a, b, far, c };
		EXPECT_EQ(poly_render_polygon(poly, &log, nullptr, log_bounds, 0, 4, quad), 0u);
		poly_wait(poly, "test");
		poly_free(poly);
		EXPECT_GT(log.calls.load(), 8u);
		EXPECT_GE(log.miny.load(), -32768);
		EXPECT_LE(log.maxy.load(), 32767);
		EXPECT_GE(log.minx.load(), -32768);
		EXPECT_LE(log.maxx.load(), 32767);
	}
}

} // namespace
