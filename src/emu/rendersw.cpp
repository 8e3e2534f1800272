// Software rasteriser for snapshots and movie frames.
#include "rendersw.h"

#include <cmath>

#include "kivo.h"

namespace {

/***************************************************************************
    HELPERS
***************************************************************************/

inline uint32_t sat8(uint32_t v) { return (v > 255) ? 255 : v; }

inline int32_t clamp_int(int32_t v, int32_t lo, int32_t hi) { return (v < lo) ? lo : (v > hi) ? hi : v; }

inline uint32_t RGB_R(uint32_t c) { return (c >> 16) & 0xff; }
inline uint32_t RGB_G(uint32_t c) { return (c >> 8) & 0xff; }
inline uint32_t RGB_B(uint32_t c) { return c & 0xff; }
inline uint32_t MAKE_RGB(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// Width factor of a line at slope i / 2048, 2^28 / cos(atan(slope)).
uint32_t line_width_table[2049];
bool line_width_table_ready;

void init_line_width_table()
{
	if (line_width_table_ready)
		return;
	for (int i = 0; i <= 2048; i++)
		line_width_table[i] = uint32_t(268435456.0 / std::cos(std::atan(i / 2048.0)) + 0.5);
	line_width_table_ready = true;
}

struct dest_info
{
	uint32_t *base;
	int32_t width, height, pitch;
};

// Adds a colour to a pixel (saturating), when the pixel lies inside the destination.
inline void add_pixel(const dest_info &d, int32_t x, int32_t y, uint32_t r, uint32_t g, uint32_t b)
{
	if (x < 0 || x >= d.width || y < 0 || y >= d.height)
		return;
	uint32_t *p = d.base + intptr_t(y) * d.pitch + x;
	uint32_t c = *p;
	*p = MAKE_RGB(sat8(RGB_R(c) + r), sat8(RGB_G(c) + g), sat8(RGB_B(c) + b));
}

/***************************************************************************
    LINES
***************************************************************************/

void draw_line(const render_primitive *prim, const dest_info &d)
{
	const render_color &c = prim->color;
	uint32_t r = uint32_t(int(c.r * 255.0f * c.a)) & 0xff;
	uint32_t g = uint32_t(int(c.g * 255.0f * c.a)) & 0xff;
	uint32_t b = uint32_t(int(c.b * 255.0f * c.a)) & 0xff;

	int32_t x0 = int32_t(prim->bounds.x0 * 65536.0f);
	int32_t y0 = int32_t(prim->bounds.y0 * 65536.0f);
	int32_t x1 = int32_t(prim->bounds.x1 * 65536.0f);
	int32_t y1 = int32_t(prim->bounds.y1 * 65536.0f);

	if (!(prim->flags & PRIMFLAG_ANTIALIAS))
	{
		// Bresenham between the nearest pixels, both endpoints plotted
		int32_t px0 = (x0 + 0x8000) >> 16, py0 = (y0 + 0x8000) >> 16;
		int32_t px1 = (x1 + 0x8000) >> 16, py1 = (y1 + 0x8000) >> 16;
		int32_t dx = std::abs(px1 - px0), dy = std::abs(py1 - py0);
		int32_t sx = (px1 >= px0) ? 1 : -1, sy = (py1 >= py0) ? 1 : -1;
		if (dx >= dy)
		{
			int32_t err = dx / 2;
			for (int32_t x = px0, y = py0;; x += sx)
			{
				add_pixel(d, x, y, r, g, b);
				if (x == px1)
					break;
				err -= dy;
				if (err < 0)
				{
					y += sy;
					err += dx;
				}
			}
		}
		else
		{
			int32_t err = dy / 2;
			for (int32_t x = px0, y = py0;; y += sy)
			{
				add_pixel(d, x, y, r, g, b);
				if (y == py1)
					break;
				err -= dx;
				if (err < 0)
				{
					x += sx;
					err += dy;
				}
			}
		}
		return;
	}

	// anti-aliased: each step across the minor axis covers the beam width
	init_line_width_table();
	float w = (prim->width < 1.0f) ? 1.0f : prim->width;
	int64_t beam = int64_t(w * 1048576.0f);
	int32_t dx = x1 - x0, dy = y1 - y0;
	bool vertical = std::abs(dx) < std::abs(dy);
	int32_t major0 = vertical ? y0 : x0, major1 = vertical ? y1 : x1;
	int32_t minor0 = vertical ? x0 : y0;
	int32_t dmajor = vertical ? dy : dx, dminor = vertical ? dx : dy;
	int32_t absmajor = std::abs(dmajor);
	int32_t slope = (dminor == 0 || absmajor == 0) ? 0 : int32_t((int64_t(dminor) << 16) / absmajor);
	uint32_t idx = uint32_t(std::abs(slope)) >> 5;
	if (idx > 2048)
		idx = 2048;
	int32_t span = int32_t((beam * int64_t(line_width_table[idx])) >> 32);
	int32_t pos = minor0 - span / 2;
	int32_t step = (major1 >= major0) ? 1 : -1;
	int32_t m = major0 >> 16, mend = major1 >> 16;
	for (;; m += step)
	{
		int32_t p = pos >> 16;
		uint32_t first = 255 - ((uint32_t(pos) >> 8) & 0xff);
		auto plot = [&](int32_t mn, uint32_t f) {
			if (vertical)
				add_pixel(d, mn, m, (r * f) >> 8, (g * f) >> 8, (b * f) >> 8);
			else
				add_pixel(d, m, mn, (r * f) >> 8, (g * f) >> 8, (b * f) >> 8);
		};
		plot(p, first);
		int32_t rest = span + (pos & 0xffff) - 0x10000;
		p++;
		while (rest >= 0x10000)
		{
			plot(p++, 256);
			rest -= 0x10000;
		}
		if (rest > 0)
			plot(p, (uint32_t(rest) >> 8) & 0xff);
		pos += slope;
		if (m == mend)
			break;
	}
}

/***************************************************************************
    UNTEXTURED QUADS
***************************************************************************/

void draw_rect(const render_primitive *prim, const dest_info &d)
{
	int32_t x0 = clamp_int(int32_t(std::floor(prim->bounds.x0 + 0.5f)), 0, d.width);
	int32_t y0 = clamp_int(int32_t(std::floor(prim->bounds.y0 + 0.5f)), 0, d.height);
	int32_t x1 = clamp_int(int32_t(std::floor(prim->bounds.x1 + 0.5f)), 0, d.width);
	int32_t y1 = clamp_int(int32_t(std::floor(prim->bounds.y1 + 0.5f)), 0, d.height);
	if (x0 > x1 || y0 > y1)
		return;
	const render_color &c = prim->color;
	uint32_t blend = (prim->flags & PRIMFLAG_BLENDMODE_MASK) >> PRIMFLAG_BLENDMODE_SHIFT;

	if (blend == BLEND_NONE || c.a >= 1.0f)
	{
		uint32_t r = clamp_int(int32_t(c.r * 256.0f), 0, 255);
		uint32_t g = clamp_int(int32_t(c.g * 256.0f), 0, 255);
		uint32_t b = clamp_int(int32_t(c.b * 256.0f), 0, 255);
		uint32_t pix = MAKE_RGB(r, g, b);
		for (int32_t y = y0; y < y1; y++)
		{
			uint32_t *dst = d.base + intptr_t(y) * d.pitch;
			for (int32_t x = x0; x < x1; x++)
				dst[x] = pix;
		}
	}
	else if (c.a >= 0.0001f)
	{
		uint32_t sr = clamp_int(int32_t(c.a * c.r * 256.0f), 0, 255);
		uint32_t sg = clamp_int(int32_t(c.a * c.g * 256.0f), 0, 255);
		uint32_t sb = clamp_int(int32_t(c.a * c.b * 256.0f), 0, 255);
		uint32_t inv = clamp_int(int32_t((1.0f - c.a) * 256.0f), 0, 256);
		for (int32_t y = y0; y < y1; y++)
		{
			uint32_t *dst = d.base + intptr_t(y) * d.pitch;
			for (int32_t x = x0; x < x1; x++)
			{
				uint32_t p = dst[x];
				dst[x] = MAKE_RGB(((inv * RGB_R(p) + sr * 256) >> 8) & 0xff, ((inv * RGB_G(p) + sg * 256) >> 8) & 0xff,
				                  ((inv * RGB_B(p) + sb * 256) >> 8) & 0xff);
			}
		}
	}
}

/***************************************************************************
    TEXEL SOURCES
***************************************************************************/

inline uint32_t ycc_to_rgb(uint32_t y, uint32_t cb, uint32_t cr)
{
	int32_t c = int32_t(y) - 16, db = int32_t(cb) - 128, dr = int32_t(cr) - 128;
	int32_t r = (298 * c + 409 * dr + 128) >> 8;
	int32_t g = (298 * c - 100 * db - 208 * dr + 128) >> 8;
	int32_t b = (298 * c + 516 * db + 128) >> 8;
	return MAKE_RGB(clamp_int(r, 0, 255), clamp_int(g, 0, 255), clamp_int(b, 0, 255));
}

// The source colour of texel (u, v) as 0xAARRGGBB; palette formats keep the palette
// entry's alpha, the direct formats their own; rgb15 and yuy16 have none.
template <int Format, bool Lookup>
inline uint32_t get_texel(const render_texref &tex, uint32_t u, uint32_t v)
{
	if constexpr (Format == TEX_PAL16 || Format == TEX_PAL16A)
	{
		const uint16_t *src = static_cast<const uint16_t *>(tex.base) + intptr_t(v) * tex.rowpixels;
		return tex.palette[src[u]];
	}
	else if constexpr (Format == TEX_RGB15)
	{
		uint32_t pix = (static_cast<const uint16_t *>(tex.base) + intptr_t(v) * tex.rowpixels)[u];
		uint32_t r = (pix >> 10) & 0x1f, g = (pix >> 5) & 0x1f, b = pix & 0x1f;
		if constexpr (Lookup)
			return MAKE_RGB(tex.palette[r] & 0xff, tex.palette[g] & 0xff, tex.palette[b] & 0xff);
		else
			return MAKE_RGB(r << 3, g << 3, b << 3);
	}
	else if constexpr (Format == TEX_RGB32 || Format == TEX_ARGB32)
	{
		uint32_t pix = (static_cast<const uint32_t *>(tex.base) + intptr_t(v) * tex.rowpixels)[u];
		if constexpr (Lookup)
			return (pix & 0xff000000) | MAKE_RGB(tex.palette[RGB_R(pix)] & 0xff, tex.palette[RGB_G(pix)] & 0xff, tex.palette[RGB_B(pix)] & 0xff);
		else
			return pix;
	}
	else
	{
		const uint16_t *src = static_cast<const uint16_t *>(tex.base) + intptr_t(v) * tex.rowpixels;
		uint32_t y = src[u] >> 8;
		uint32_t cb = src[u & ~1u] & 0xff;
		uint32_t cr = src[u | 1u] & 0xff;
		if constexpr (Lookup)
			y = tex.palette[y] & 0xff;
		return ycc_to_rgb(y, cb, cr);
	}
}

// Walks the quad's pixels, handing each destination pixel and its source texel to op.
template <int Format, bool Lookup, typename Op>
inline void quad_loop(const render_primitive *prim, uint32_t *dstbase, uint32_t pitch, const quad_setup_data &s, Op op)
{
	const render_texref &tex = prim->texture;
	for (int32_t y = s.starty; y < s.endy; y++)
	{
		uint32_t *dst = dstbase + intptr_t(y) * pitch + s.startx;
		int32_t curu = s.startu + (y - s.starty) * s.dudy;
		int32_t curv = s.startv + (y - s.starty) * s.dvdy;
		for (int32_t x = s.startx; x < s.endx; x++)
		{
			op(*dst++, get_texel<Format, Lookup>(tex, uint32_t(curu) >> 16, uint32_t(curv) >> 16));
			curu += s.dudx;
			curv += s.dvdx;
		}
	}
}

inline uint32_t tint(float c) { return clamp_int(int32_t(c * 256.0f), 0, 256); }
inline uint32_t tint_alpha(float c, float a) { return clamp_int(int32_t(c * 256.0f * a), 0, 256); }
inline bool full_colour(const render_color &c) { return c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f; }

/***************************************************************************
    QUAD MEMBERS
***************************************************************************/

// Screens and artwork: copied, tinted, or blended by the primitive's alpha.
template <int Format, bool Lookup>
void quad_opaque(const render_primitive *prim, uint32_t *dst, uint32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (c.a >= 1.0f)
	{
		if (full_colour(c))
		{
			// the plain copy of a direct 32-bit texel keeps its top byte
			constexpr bool keeps_top = (Format == TEX_RGB32 || Format == TEX_ARGB32) && !Lookup;
			quad_loop<Format, Lookup>(prim, dst, pitch, s, [](uint32_t &d, uint32_t t) { d = keeps_top ? t : (t & 0xffffff); });
		}
		else
		{
			uint32_t sr = tint(c.r), sg = tint(c.g), sb = tint(c.b);
			quad_loop<Format, Lookup>(prim, dst, pitch, s, [=](uint32_t &d, uint32_t t) {
				d = MAKE_RGB((sr * RGB_R(t)) >> 8, (sg * RGB_G(t)) >> 8, (sb * RGB_B(t)) >> 8);
			});
		}
	}
	else if (c.a >= 0.0001f)
	{
		uint32_t sr = tint_alpha(c.r, c.a), sg = tint_alpha(c.g, c.a), sb = tint_alpha(c.b, c.a);
		uint32_t inv = clamp_int(int32_t((1.0f - c.a) * 256.0f), 0, 256);
		quad_loop<Format, Lookup>(prim, dst, pitch, s, [=](uint32_t &d, uint32_t t) {
			d = MAKE_RGB(sat8((sr * RGB_R(t) + inv * RGB_R(d)) >> 8), sat8((sg * RGB_G(t) + inv * RGB_G(d)) >> 8),
			             sat8((sb * RGB_B(t) + inv * RGB_B(d)) >> 8));
		});
	}
}

// Blended by each texel's own alpha (top byte), and by the primitive's colour.
template <int Format, bool Lookup>
void quad_texel_alpha(const render_primitive *prim, uint32_t *dst, uint32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (full_colour(c) && c.a >= 1.0f)
	{
		quad_loop<Format, Lookup>(prim, dst, pitch, s, [](uint32_t &d, uint32_t t) {
			uint32_t ta = t >> 24;
			if (ta == 0)
				return;
			uint32_t ia = 256 - ta;
			d = MAKE_RGB((ta * RGB_R(t) + ia * RGB_R(d)) >> 8, (ta * RGB_G(t) + ia * RGB_G(d)) >> 8, (ta * RGB_B(t) + ia * RGB_B(d)) >> 8);
		});
	}
	else
	{
		uint64_t sa = tint(c.a), sr = tint(c.r), sg = tint(c.g), sb = tint(c.b);
		quad_loop<Format, Lookup>(prim, dst, pitch, s, [=](uint32_t &d, uint32_t t) {
			uint64_t a = sa * (t >> 24);
			if (a == 0)
				return;
			uint64_t ia = (65536 - a) * 256;
			d = MAKE_RGB(sat8(uint32_t((a * sr * RGB_R(t) + ia * RGB_R(d)) >> 24)), sat8(uint32_t((a * sg * RGB_G(t) + ia * RGB_G(d)) >> 24)),
			             sat8(uint32_t((a * sb * RGB_B(t) + ia * RGB_B(d)) >> 24)));
		});
	}
}

template <int Format, bool Lookup>
void quad_multiply(const render_primitive *prim, uint32_t *dst, uint32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (full_colour(c) && c.a >= 1.0f)
	{
		quad_loop<Format, Lookup>(prim, dst, pitch, s, [](uint32_t &d, uint32_t t) {
			d = MAKE_RGB((RGB_R(t) * RGB_R(d)) >> 8, (RGB_G(t) * RGB_G(d)) >> 8, (RGB_B(t) * RGB_B(d)) >> 8);
		});
	}
	else
	{
		uint32_t sr = tint_alpha(c.r, c.a), sg = tint_alpha(c.g, c.a), sb = tint_alpha(c.b, c.a);
		quad_loop<Format, Lookup>(prim, dst, pitch, s, [=](uint32_t &d, uint32_t t) {
			d = MAKE_RGB((sr * RGB_R(t) * RGB_R(d)) >> 16, (sg * RGB_G(t) * RGB_G(d)) >> 16, (sb * RGB_B(t) * RGB_B(d)) >> 16);
		});
	}
}

// Additive palette quad: black texels add nothing and are skipped.
void quad_palette16_add(const render_primitive *prim, uint32_t *dst, uint32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (full_colour(c) && c.a >= 1.0f)
	{
		quad_loop<TEX_PAL16, false>(prim, dst, pitch, s, [](uint32_t &d, uint32_t t) {
			if ((t & 0xffffff) == 0)
				return;
			d = MAKE_RGB(sat8(RGB_R(d) + RGB_R(t)), sat8(RGB_G(d) + RGB_G(t)), sat8(RGB_B(d) + RGB_B(t)));
		});
	}
	else
	{
		uint32_t sr = tint_alpha(c.r, c.a), sg = tint_alpha(c.g, c.a), sb = tint_alpha(c.b, c.a);
		quad_loop<TEX_PAL16, false>(prim, dst, pitch, s, [=](uint32_t &d, uint32_t t) {
			if ((t & 0xffffff) == 0)
				return;
			d = MAKE_RGB(sat8(RGB_R(d) + ((sr * RGB_R(t)) >> 8)), sat8(RGB_G(d) + ((sg * RGB_G(t)) >> 8)),
			             sat8(RGB_B(d) + ((sb * RGB_B(t)) >> 8)));
		});
	}
}

template <bool Lookup>
void quad_argb32_add(const render_primitive *prim, uint32_t *dst, uint32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (full_colour(c) && c.a >= 1.0f)
	{
		quad_loop<TEX_ARGB32, Lookup>(prim, dst, pitch, s, [](uint32_t &d, uint32_t t) {
			uint32_t ta = t >> 24;
			if (ta == 0)
				return;
			d = MAKE_RGB(sat8(RGB_R(d) + ((ta * RGB_R(t)) >> 8)), sat8(RGB_G(d) + ((ta * RGB_G(t)) >> 8)),
			             sat8(RGB_B(d) + ((ta * RGB_B(t)) >> 8)));
		});
	}
	else
	{
		uint64_t sa = tint(c.a), sr = tint(c.r), sg = tint(c.g), sb = tint(c.b);
		quad_loop<TEX_ARGB32, Lookup>(prim, dst, pitch, s, [=](uint32_t &d, uint32_t t) {
			uint64_t a = sa * (t >> 24);
			if (a == 0)
				return;
			d = MAKE_RGB(sat8(RGB_R(d) + uint32_t((a * sr * RGB_R(t)) >> 24)), sat8(RGB_G(d) + uint32_t((a * sg * RGB_G(t)) >> 24)),
			             sat8(RGB_B(d) + uint32_t((a * sb * RGB_B(t)) >> 24)));
		});
	}
}

typedef void (*quad_member)(const render_primitive *, uint32_t *, uint32_t, const quad_setup_data &);

// Picks the member with or without the channel lookup.
template <template <int, bool> class M, int Format>
quad_member with_lookup(bool lookup)
{
	return lookup ? M<Format, true>::f : M<Format, false>::f;
}
template <int F, bool L> struct opaque_m { static constexpr quad_member f = quad_opaque<F, L>; };
template <int F, bool L> struct texalpha_m { static constexpr quad_member f = quad_texel_alpha<F, L>; };
template <int F, bool L> struct multiply_m { static constexpr quad_member f = quad_multiply<F, L>; };
template <int F, bool L> struct add_m { static constexpr quad_member f = quad_argb32_add<L>; };

quad_member choose_member(uint32_t format, uint32_t blend, bool lookup)
{
	bool plain = (blend == BLEND_NONE || blend == BLEND_ALPHA);
	switch (format)
	{
		case TEX_PAL16:
			if (plain)
				return quad_opaque<TEX_PAL16, false>;
			if (blend == BLEND_ADD)
				return quad_palette16_add;
			break;
		case TEX_PAL16A:
			if (blend == BLEND_ALPHA)
				return quad_texel_alpha<TEX_PAL16A, false>;
			break;
		case TEX_RGB15:
			if (plain)
				return with_lookup<opaque_m, TEX_RGB15>(lookup);
			break;
		case TEX_RGB32:
			if (plain)
				return with_lookup<opaque_m, TEX_RGB32>(lookup);
			break;
		case TEX_ARGB32:
			switch (blend)
			{
				case BLEND_NONE: return with_lookup<opaque_m, TEX_ARGB32>(lookup);
				case BLEND_ALPHA: return with_lookup<texalpha_m, TEX_ARGB32>(lookup);
				case BLEND_MULTIPLY: return with_lookup<multiply_m, TEX_ARGB32>(lookup);
				case BLEND_ADD: return with_lookup<add_m, TEX_ARGB32>(lookup);
			}
			break;
		case TEX_YUY16:
			if (blend == BLEND_NONE)
				return with_lookup<opaque_m, TEX_YUY16>(lookup);
			break;
	}
	fatalerror("Unknown texformat(%d)/blendmode(%d) combo\n", int(format), int(blend));
}

// Pixel bounds and 16.16 stepping of a textured quad, sampling at pixel centres.
void setup_quad(const render_primitive *prim, const dest_info &d, quad_setup_data &s)
{
	int32_t ux0 = int32_t(std::floor(prim->bounds.x0 + 0.5f));
	int32_t uy0 = int32_t(std::floor(prim->bounds.y0 + 0.5f));
	s.startx = clamp_int(ux0, 0, d.width);
	s.starty = clamp_int(uy0, 0, d.height);
	s.endx = clamp_int(int32_t(std::floor(prim->bounds.x1 + 0.5f)), 0, d.width);
	s.endy = clamp_int(int32_t(std::floor(prim->bounds.y1 + 0.5f)), 0, d.height);

	const render_quad_texuv &tc = prim->texcoords;
	double w = prim->texture.width, h = prim->texture.height;
	double bw = double(prim->bounds.x1) - prim->bounds.x0;
	double bh = double(prim->bounds.y1) - prim->bounds.y0;
	if (bw == 0.0)
		bw = 1.0;
	if (bh == 0.0)
		bh = 1.0;
	s.dudx = int32_t(std::floor((double(tc.tr.u) - tc.tl.u) / bw * w * 65536.0 + 0.5));
	s.dvdx = int32_t(std::floor((double(tc.tr.v) - tc.tl.v) / bw * h * 65536.0 + 0.5));
	s.dudy = int32_t(std::floor((double(tc.bl.u) - tc.tl.u) / bh * w * 65536.0 + 0.5));
	s.dvdy = int32_t(std::floor((double(tc.bl.v) - tc.tl.v) / bh * h * 65536.0 + 0.5));
	s.startu = int32_t(std::floor(w * 65536.0 * tc.tl.u + 0.5)) + (s.dudx + s.dudy) / 2;
	s.startv = int32_t(std::floor(h * 65536.0 * tc.tl.v + 0.5)) + (s.dvdx + s.dvdy) / 2;
	// a quad cut by the destination's edge starts sampling where its first drawn pixel lies
	s.startu += (s.startx - ux0) * s.dudx + (s.starty - uy0) * s.dudy;
	s.startv += (s.startx - ux0) * s.dvdx + (s.starty - uy0) * s.dvdy;
}

} // namespace

void snapshot_draw_quad_argb32_add(const render_primitive *prim, void *dstdata, uint32_t pitch, const quad_setup_data *setup)
{
	if (prim->texture.palette != nullptr)
		quad_argb32_add<true>(prim, static_cast<uint32_t *>(dstdata), pitch, *setup);
	else
		quad_argb32_add<false>(prim, static_cast<uint32_t *>(dstdata), pitch, *setup);
}

void snapshot_draw_primitives(const render_primitive *list, void *dstdata, uint32_t width, uint32_t height, uint32_t pitch)
{
	dest_info d = { static_cast<uint32_t *>(dstdata), int32_t(width), int32_t(height), int32_t(pitch) };
	for (const render_primitive *prim = list; prim != nullptr; prim = prim->next)
	{
		if (prim->type == PRIM_LINE)
			draw_line(prim, d);
		else if (prim->type == PRIM_QUAD)
		{
			if (prim->texture.base == nullptr)
				draw_rect(prim, d);
			else
			{
				uint32_t format = (prim->flags & PRIMFLAG_TEXFORMAT_MASK) >> PRIMFLAG_TEXFORMAT_SHIFT;
				uint32_t blend = (prim->flags & PRIMFLAG_BLENDMODE_MASK) >> PRIMFLAG_BLENDMODE_SHIFT;
				quad_member member = choose_member(format, blend, prim->texture.palette != nullptr);
				quad_setup_data s;
				setup_quad(prim, d, s);
				member(prim, d.base, pitch, s);
			}
		}
	}
}
