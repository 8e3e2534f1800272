// Polygon rasteriser: primitives become 8-line work units of spans, queued on a host work
// queue; units of one 8-line band run in queue order through a lock-free chain, units of
// different bands in parallel.
#include "poly.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "osdcore.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/video/poly";

namespace {

constexpr int SCANLINES_PER_BUCKET = 8;
constexpr int TOTAL_BUCKETS = 512 / SCANLINES_PER_BUCKET;
constexpr uint16_t NO_UNIT = 0xffff;
constexpr uint32_t MAX_UNITS = 65535;
constexpr size_t CACHE_LINE = 64;

// Scan lines and span ends live in 16 bits: coordinates are kept inside that range.
constexpr float COORD_MIN = -32768.0f, COORD_MAX = 32767.0f;

struct triangle_extent
{
	int16_t startx, stopx;
};

struct param_plane
{
	float start, dpdx, dpdy;
};

struct polygon_info
{
	poly_manager *poly;
	void *dest;
	void *extra;
	uint8_t numparams;
	uint8_t numverts;
	bool full_extents;          // its units hold poly_extent records, not x ranges
	poly_draw_scanline_func callback;
	int32_t xorigin, yorigin;
	param_plane param[MAX_VERTEX_PARAMS];
};

struct work_unit
{
	polygon_info *polygon;
	std::atomic<uint32_t> count_next;   // lines in bits 0-15, the chained unit's index in 16-31
	int16_t scanline;
	uint16_t previtem;                  // the bucket's unit queued before this one
	// followed by 8 triangle extents, or 8 full extents in quad units
	triangle_extent *tri() { return reinterpret_cast<triangle_extent *>(this + 1); }
	poly_extent *quad() { return reinterpret_cast<poly_extent *>(this + 1); }
};

// An array of equal blocks carved from one zeroed allocation.
struct pool
{
	uint8_t *memory;
	size_t block_size;
	uint32_t count;
	uint32_t next;
	void *at(uint32_t index) const { return memory + size_t(index) * block_size; }
};

pool make_pool(uint32_t count, size_t size)
{
	pool p;
	p.block_size = (size + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE;
	if (p.block_size == 0)
		p.block_size = CACHE_LINE;
	p.count = count;
	p.next = 0;
	p.memory = static_cast<uint8_t *>(checked_malloc(p.block_size * count, SOURCE_FILE, __LINE__));
	memset(p.memory, 0, p.block_size * count);
	return p;
}

} // namespace

struct poly_manager
{
	osd_work_queue *queue;
	pool units;
	pool polygons;
	pool extra;              // block 0 holds the data in force across a wait
	uint8_t flags;
	uint16_t unit_bucket[TOTAL_BUCKETS];
	uint32_t triangles;
	uint32_t quads;
	uint64_t pixels;
};

namespace {

work_unit *unit_at(const poly_manager *poly, uint32_t index)
{
	return static_cast<work_unit *>(poly->units.at(index));
}

// Clamped into the 16-bit coordinate range first, so that no conversion overflows.
int32_t round_coordinate(float x)
{
	return poly_round(std::clamp(x, COORD_MIN, COORD_MAX));
}

void run_unit(work_unit *unit, int threadid);

void *unit_callback(void *param, int threadid)
{
	run_unit(static_cast<work_unit *>(param), threadid);
	return nullptr;
}

void run_unit(work_unit *unit, int threadid)
{
	poly_manager *poly = unit->polygon->poly;

	// wait behind the band's previous unit: it runs this one when it finishes
	if (unit->previtem != NO_UNIT)
	{
		work_unit *prev = unit_at(poly, unit->previtem);
		uint32_t index = uint32_t((reinterpret_cast<uint8_t *>(unit) - poly->units.memory) / poly->units.block_size);
		uint32_t old = prev->count_next.load();
		while (old != 0)
		{
			if (prev->count_next.compare_exchange_weak(old, old | (index << 16)))
				return;
		}
	}

	for (;;)
	{
		const polygon_info *polygon = unit->polygon;
		uint32_t count = unit->count_next.load() & 0xffff;
		for (uint32_t line = 0; line < count; line++)
		{
			int32_t y = unit->scanline + int32_t(line);
			if (polygon->full_extents)
				polygon->callback(polygon->dest, y, &unit->quad()[line], polygon->extra, threadid);
			else
			{
				poly_extent extent;
				extent.startx = unit->tri()[line].startx;
				extent.stopx = unit->tri()[line].stopx;
				for (int p = 0; p < polygon->numparams; p++)
				{
					const param_plane &plane = polygon->param[p];
					extent.param[p].start = plane.start + float(extent.startx - polygon->xorigin) * plane.dpdx +
					                        float(y - polygon->yorigin) * plane.dpdy;
					extent.param[p].dpdx = plane.dpdx;
				}
				polygon->callback(polygon->dest, y, &extent, polygon->extra, threadid);
			}
		}
		uint32_t old = unit->count_next.exchange(0);
		uint32_t chained = old >> 16;
		if (chained == 0)
			return;
		unit = unit_at(poly, chained);
	}
}

// Takes a polygon and the units for lines starty..stopy - 1 (waiting first when the
// pools run short), lets setup(polygon) finish the polygon and fill(unit, first line,
// lines) each unit's extents, then queues the units.
template<class Setup, class Fill>
void queue_primitive(poly_manager *poly, void *dest, poly_draw_scanline_func callback, int paramcount, int numverts,
                     int32_t starty, int32_t stopy, const Setup &setup, const Fill &fill)
{
	if (poly->polygons.next >= poly->polygons.count)
		poly_wait(poly, "Out of polygons");
	else if (poly->units.count - poly->units.next < uint32_t((stopy - starty) >> 3) + 2)
		poly_wait(poly, "Out of work units");

	polygon_info *polygon = static_cast<polygon_info *>(poly->polygons.at(poly->polygons.next++));
	polygon->poly = poly;
	polygon->dest = dest;
	polygon->callback = callback;
	polygon->numparams = uint8_t(paramcount);
	polygon->numverts = uint8_t(std::min(numverts, 255));
	polygon->full_extents = false;
	polygon->extra = poly->extra.at(poly->extra.next - 1);
	setup(polygon);

	uint32_t first = poly->units.next;
	for (int32_t y = starty; y < stopy;)
	{
		int32_t lines = std::min(stopy - y, SCANLINES_PER_BUCKET - (y & (SCANLINES_PER_BUCKET - 1)));
		uint32_t index = poly->units.next++;
		work_unit *unit = unit_at(poly, index);
		int bucket = (y >> 3) & (TOTAL_BUCKETS - 1);
		unit->polygon = polygon;
		unit->scanline = int16_t(y);
		unit->previtem = poly->unit_bucket[bucket];
		poly->unit_bucket[bucket] = uint16_t(index);
		fill(unit, y, lines);
		unit->count_next.store(uint32_t(lines));
		y += lines;
	}
	if (poly->queue != nullptr && poly->units.next > first)
		osd_work_item_queue(poly->queue, unit_callback, int32_t(poly->units.next - first), poly->units.at(first),
		                    int32_t(poly->units.block_size), WORK_ITEM_RELEASE_WHEN_DONE);
}

// The range of lines a primitive may cover: the clip's rows, the 16-bit line numbers and
// the lines the unit pool can hold at once.
void limit_lines(const poly_manager *poly, const rectangle *cliprect, int32_t &starty, int32_t &stopy)
{
	if (cliprect != nullptr)
	{
		starty = std::max(starty, cliprect->min_y);
		stopy = int32_t(std::min<int64_t>(stopy, int64_t(cliprect->max_y) + 1));
	}
	starty = std::max(starty, int32_t(COORD_MIN));
	stopy = std::min(stopy, int32_t(COORD_MAX));
	int64_t capacity = int64_t(poly->units.count - 2) * SCANLINES_PER_BUCKET + SCANLINES_PER_BUCKET - 1;
	if (int64_t(stopy) - starty > capacity)
		stopy = int32_t(starty + capacity);
}

// Horizontal clip of a span, then its stored form: empty spans as (0, 0).
template<typename E>
int32_t store_span(E &extent, int32_t start, int32_t stop, const rectangle *cliprect)
{
	if (cliprect != nullptr)
	{
		start = std::max(start, cliprect->min_x);
		stop = int32_t(std::min<int64_t>(stop, int64_t(cliprect->max_x) + 1));
	}
	start = std::max(start, int32_t(COORD_MIN));
	stop = std::min(stop, int32_t(COORD_MAX));
	if (start < stop)
	{
		extent.startx = int16_t(start);
		extent.stopx = int16_t(stop);
		return stop - start;
	}
	extent.startx = extent.stopx = 0;
	return 0;
}

bool finite_vertices(int numverts, const poly_vertex *v)
{
	for (int i = 0; i < numverts; i++)
		if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y))
			return false;
	return true;
}

} // namespace

int32_t poly_round(float x)
{
	float base = std::floor(x);
	return int32_t(base) + ((x - base) > 0.5f ? 1 : 0);
}

poly_manager *poly_alloc(int max_polys, size_t extra_data_size, uint8_t flags)
{
	poly_manager *poly = static_cast<poly_manager *>(checked_malloc(sizeof(poly_manager), SOURCE_FILE, __LINE__));
	memset(static_cast<void *>(poly), 0, sizeof(*poly));
	uint32_t count = uint32_t(std::max(max_polys, 1));
	size_t unit_size = sizeof(work_unit) + SCANLINES_PER_BUCKET * ((flags & POLY_QUAD_UNITS) ? sizeof(poly_extent) : sizeof(triangle_extent));
	poly->units = make_pool(uint32_t(std::min<uint64_t>(uint64_t(count) * 12, MAX_UNITS)), unit_size);
	poly->polygons = make_pool(count, sizeof(polygon_info));
	// one block more than the count: block 0 carries the data in force across waits
	poly->extra = make_pool(count + 1, extra_data_size);
	poly->extra.next = 1;
	for (uint32_t i = 0; i < poly->units.count; i++)
		new (&unit_at(poly, i)->count_next) std::atomic<uint32_t>(0);
	poly->flags = flags;
	std::fill(std::begin(poly->unit_bucket), std::end(poly->unit_bucket), NO_UNIT);
	poly->queue = (flags & POLY_NO_QUEUE) ? nullptr : osd_work_queue_alloc(WORK_QUEUE_CALLER_HELPS | WORK_QUEUE_SPIN);
	return poly;
}

void poly_free(poly_manager *poly)
{
	if (poly == nullptr)
		return;
	if (poly->queue != nullptr)
		osd_work_queue_free(poly->queue);
	free(poly->units.memory);
	free(poly->polygons.memory);
	free(poly->extra.memory);
	free(poly);
}

void poly_wait(poly_manager *poly, const char *debug_reason)
{
	(void)debug_reason;
	if (poly->queue != nullptr)
	{
		// the pools are reused below: every unit must have finished, however long it takes
		while (!osd_work_queue_wait(poly->queue, 100 * osd_get_ticks_per_second()))
		{
		}
	}
	else
		for (uint32_t i = 0; i < poly->units.next; i++)
			run_unit(unit_at(poly, i), 0);

	poly->units.next = 0;
	poly->polygons.next = 0;
	std::fill(std::begin(poly->unit_bucket), std::end(poly->unit_bucket), NO_UNIT);
	if (poly->extra.next >= 2)
		memcpy(poly->extra.at(0), poly->extra.at(poly->extra.next - 1), poly->extra.block_size);
	poly->extra.next = 1;
}

void *poly_get_extra_data(poly_manager *poly)
{
	if (poly->extra.next + 1 > poly->extra.count)
		poly_wait(poly, "Out of extra data");
	return poly->extra.at(poly->extra.next++);
}

uint32_t poly_render_triangle(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                              int paramcount, const poly_vertex *v1, const poly_vertex *v2, const poly_vertex *v3)
{
	const poly_vertex *verts[3] = { v1, v2, v3 };
	for (const poly_vertex *v : verts)
		if (!finite_vertices(1, v))
			return 0;
	paramcount = std::clamp(paramcount, 0, MAX_VERTEX_PARAMS);

	// sort by y
	const poly_vertex *a = v1, *b = v2, *c = v3;
	if (b->y < a->y)
		std::swap(a, b);
	if (b->y > c->y)
	{
		if (c->y < a->y)
		{
			const poly_vertex *t = c;
			c = b;
			b = a;
			a = t;
		}
		else
			std::swap(b, c);
	}

	int32_t starty = round_coordinate(a->y);
	int32_t stopy = round_coordinate(c->y) + ((poly->flags & POLY_BOTTOM_EDGE) ? 1 : 0);
	int32_t yorigin = starty;
	limit_lines(poly, cliprect, starty, stopy);
	if (stopy - starty < 1)
		return 0;

	auto slope = [](const poly_vertex *p, const poly_vertex *q) { return (q->y == p->y) ? 0.0f : (q->x - p->x) / (q->y - p->y); };
	float dxdy_ab = slope(a, b), dxdy_ac = slope(a, c), dxdy_bc = slope(b, c);
	bool right_edge = (poly->flags & POLY_RIGHT_EDGE) != 0;

	// parameter planes through the three vertices; a triangle without area keeps A's values
	auto setup = [&](polygon_info *polygon) {
		polygon->xorigin = round_coordinate(a->x);
		polygon->yorigin = yorigin;
		float area = (a->x - b->x) * (a->y - c->y) - (a->x - c->x) * (a->y - b->y);
		float d = (area != 0.0f && std::isfinite(1.0f / area)) ? 1.0f / area : 0.0f;
		for (int p = 0; p < paramcount; p++)
		{
			float pa = a->p[p], pb = b->p[p], pc = c->p[p];
			param_plane &plane = polygon->param[p];
			plane.dpdx = d * ((a->y - c->y) * (pa - pb) - (a->y - b->y) * (pa - pc));
			plane.dpdy = d * ((a->x - b->x) * (pa - pc) - (a->x - c->x) * (pa - pb));
			plane.start = pa + (float(polygon->xorigin) + 0.5f - a->x) * plane.dpdx + (float(polygon->yorigin) + 0.5f - a->y) * plane.dpdy;
		}
	};
	uint64_t pixels = 0;
	queue_primitive(poly, dest, callback, paramcount, 3, starty, stopy, setup, [&](work_unit *unit, int32_t y0, int32_t lines) {
		for (int32_t i = 0; i < lines; i++)
		{
			float fy = float(y0 + i) + 0.5f;
			float xa = a->x + (fy - a->y) * dxdy_ac;
			float xb = (fy < b->y) ? a->x + (fy - a->y) * dxdy_ab : b->x + (fy - b->y) * dxdy_bc;
			int32_t ra = round_coordinate(xa), rb = round_coordinate(xb);
			int32_t start = std::min(ra, rb), stop = std::max(ra, rb) + (right_edge ? 1 : 0);
			pixels += uint32_t(store_span(unit->tri()[i], start, stop, cliprect));
		}
	});

	poly->triangles++;
	poly->pixels += pixels;
	return uint32_t(pixels);
}

uint32_t poly_render_triangle_fan(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                                  int paramcount, int numverts, const poly_vertex *v)
{
	uint32_t pixels = 0;
	for (int i = 2; i < numverts; i++)
		pixels += poly_render_triangle(poly, dest, cliprect, callback, paramcount, &v[0], &v[i - 1], &v[i]);
	return pixels;
}

uint32_t poly_render_triangle_custom(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                                     int startscanline, int numscanlines, const poly_extent *extents)
{
	int32_t starty = startscanline;
	int32_t stopy = int32_t(std::min<int64_t>(int64_t(startscanline) + std::max(numscanlines, 0), INT32_MAX));
	limit_lines(poly, cliprect, starty, stopy);
	if (stopy - starty < 1)
		return 0;
	uint64_t pixels = 0;
	auto setup = [](polygon_info *polygon) {
		polygon->xorigin = polygon->yorigin = 0;
	};
	queue_primitive(poly, dest, callback, 0, 3, starty, stopy, setup, [&](work_unit *unit, int32_t y0, int32_t lines) {
		for (int32_t i = 0; i < lines; i++)
		{
			const poly_extent &in = extents[y0 + i - startscanline];
			int32_t start = std::min(in.startx, in.stopx), stop = std::max(in.startx, in.stopx);
			if (cliprect != nullptr)
			{
				start = std::max(start, cliprect->min_x);
				stop = int32_t(std::min<int64_t>(stop, int64_t(cliprect->max_x) + 1));
			}
			// stored as it comes out of the clip, even when empty
			triangle_extent &out = unit->tri()[i];
			out.startx = int16_t(std::clamp(start, int32_t(COORD_MIN), int32_t(COORD_MAX)));
			out.stopx = int16_t(std::clamp(stop, int32_t(COORD_MIN), int32_t(COORD_MAX)));
			if (start < stop)
				pixels += uint32_t(stop - start);
		}
	});
	poly->triangles++;
	poly->pixels += pixels;
	return uint32_t(pixels);
}

uint32_t poly_render_quad(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                          int paramcount, const poly_vertex *v1, const poly_vertex *v2, const poly_vertex *v3, const poly_vertex *v4)
{
	const poly_vertex v[4] = { *v1, *v2, *v3, *v4 };
	return poly_render_polygon(poly, dest, cliprect, callback, paramcount, 4, v);
}

uint32_t poly_render_quad_fan(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                              int paramcount, int numverts, const poly_vertex *v)
{
	uint32_t pixels = 0;
	for (int i = 2; i < numverts; i += 2)
		pixels += poly_render_quad(poly, dest, cliprect, callback, paramcount, &v[0], &v[i - 1], &v[i], &v[std::min(i + 1, numverts - 1)]);
	return pixels;
}

namespace {

// One edge of a chain from the top vertex down: its ends, x slope and parameter slopes.
struct poly_edge
{
	const poly_vertex *v1, *v2;
	float dxdy;
	float dpdy[MAX_VERTEX_PARAMS];
};

} // namespace

uint32_t poly_render_polygon(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                             int paramcount, int numverts, const poly_vertex *v)
{
	// polygons are only drawn by managers whose units carry per-line parameters
	if (numverts < 3 || !(poly->flags & POLY_QUAD_UNITS) || !finite_vertices(numverts, v))
		return 0;
	paramcount = std::clamp(paramcount, 0, MAX_VERTEX_PARAMS);

	int top = 0, bottom = 0;
	for (int i = 1; i < numverts; i++)
	{
		if (v[i].y < v[top].y)
			top = i;
		if (v[i].y > v[bottom].y)
			bottom = i;
	}
	int32_t starty = round_coordinate(v[top].y);
	int32_t stopy = round_coordinate(v[bottom].y) + ((poly->flags & POLY_BOTTOM_EDGE) ? 1 : 0);
	limit_lines(poly, cliprect, starty, stopy);
	if (stopy - starty < 1)
		return 0;

	// the two chains from top to bottom: forward and backward through the vertices
	auto make_edge = [&](int from, int to) {
		poly_edge edge;
		edge.v1 = &v[from];
		edge.v2 = &v[to];
		float dy = edge.v2->y - edge.v1->y;
		edge.dxdy = (dy != 0.0f) ? (edge.v2->x - edge.v1->x) / dy : 0.0f;
		for (int p = 0; p < paramcount; p++)
			edge.dpdy[p] = (dy != 0.0f) ? (edge.v2->p[p] - edge.v1->p[p]) / dy : 0.0f;
		return edge;
	};
	struct chain
	{
		int step;        // +1 forward, -1 backward
		int at;          // the current edge's upper vertex
		poly_edge edge;
	};
	chain fwd = { 1, top, make_edge(top, (top + 1) % numverts) };
	chain back = { -1, top, make_edge(top, (top + numverts - 1) % numverts) };
	bool fwd_left = fwd.edge.dxdy < back.edge.dxdy;
	chain &left = fwd_left ? fwd : back;
	chain &right = fwd_left ? back : fwd;
	float bottomy = v[bottom].y;
	auto advance = [&](chain &c, float fy) {
		// at most once round the polygon
		for (int guard = 0; guard < numverts && fy > c.edge.v2->y && fy < bottomy; guard++)
		{
			int from = (c.at + c.step + numverts) % numverts;
			c.at = from;
			c.edge = make_edge(from, (from + c.step + numverts) % numverts);
		}
	};
	bool right_edge = (poly->flags & POLY_RIGHT_EDGE) != 0;

	uint64_t pixels = 0;
	auto setup = [](polygon_info *polygon) {
		polygon->xorigin = polygon->yorigin = 0;
		polygon->full_extents = true;
	};
	queue_primitive(poly, dest, callback, paramcount, numverts, starty, stopy, setup, [&](work_unit *unit, int32_t y0, int32_t lines) {
		for (int32_t i = 0; i < lines; i++)
		{
			float fy = float(y0 + i) + 0.5f;
			advance(left, fy);
			advance(right, fy);
			float xl = left.edge.v1->x + (fy - left.edge.v1->y) * left.edge.dxdy;
			float xr = right.edge.v1->x + (fy - right.edge.v1->y) * right.edge.dxdy;
			poly_extent &extent = unit->quad()[i];
			float width = xr - xl;
			for (int p = 0; p < paramcount; p++)
			{
				float pl = left.edge.v1->p[p] + (fy - left.edge.v1->y) * left.edge.dpdy[p];
				float pr = right.edge.v1->p[p] + (fy - right.edge.v1->y) * right.edge.dpdy[p];
				extent.param[p].start = pl;
				extent.param[p].dpdx = (width != 0.0f) ? (pr - pl) / width : 0.0f;
			}
			int32_t start = round_coordinate(xl), stop = round_coordinate(xr) + (right_edge ? 1 : 0);
			if (cliprect != nullptr && start < cliprect->min_x)
			{
				for (int p = 0; p < paramcount; p++)
					extent.param[p].start += float(cliprect->min_x - start) * extent.param[p].dpdx;
			}
			pixels += uint32_t(store_span(extent, start, stop, cliprect));
		}
	});
	poly->quads++;
	poly->pixels += pixels;
	return uint32_t(pixels);
}

int poly_clip_to_z(const poly_vertex *v, int numverts, poly_vertex *outv, int paramcount, float clipval)
{
	paramcount = std::clamp(paramcount, 0, MAX_VERTEX_PARAMS);
	int nextout = 0;
	if (numverts < 1)
		return 0;
	const poly_vertex *prev = &v[numverts - 1];
	bool prevclipped = prev->p[0] < clipval;
	for (int i = 0; i < numverts; i++)
	{
		const poly_vertex *cur = &v[i];
		bool clipped = cur->p[0] < clipval;
		if (clipped != prevclipped)
		{
			float f = (clipval - prev->p[0]) / (cur->p[0] - prev->p[0]);
			poly_vertex &o = outv[nextout++];
			o.x = prev->x + f * (cur->x - prev->x);
			o.y = prev->y + f * (cur->y - prev->y);
			for (int p = 0; p < paramcount; p++)
				o.p[p] = prev->p[p] + f * (cur->p[p] - prev->p[p]);
		}
		if (!clipped)
			outv[nextout++] = *cur;
		prev = cur;
		prevclipped = clipped;
	}
	return nextout;
}
