// Software rasteriser: one template over the destination pixel layout, instantiated for
// 32-bit xRGB and xBGR and 16-bit RGB565 and RGB555 surfaces. All colour arithmetic runs
// at the precision of the destination's fields; 8-bit source components are cut to 5 or
// 6 bits by a right shift.
#include "rendersw.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "kivo.h"

int32_t line_aa_cosine_table[2049];

namespace {

/***************************************************************************
    PIXEL LAYOUTS
***************************************************************************/

struct fmt_rgb888 { using pixel = uint32_t; static constexpr int shift[3] = { 16, 8, 0 }; static constexpr int bits[3] = { 8, 8, 8 }; };
struct fmt_bgr888 { using pixel = uint32_t; static constexpr int shift[3] = { 0, 8, 16 }; static constexpr int bits[3] = { 8, 8, 8 }; };
struct fmt_rgb565 { using pixel = uint16_t; static constexpr int shift[3] = { 11, 5, 0 }; static constexpr int bits[3] = { 5, 6, 5 }; };
struct fmt_rgb555 { using pixel = uint16_t; static constexpr int shift[3] = { 10, 5, 0 }; static constexpr int bits[3] = { 5, 5, 5 }; };

template <int C> using chan = std::integral_constant<int, C>;

template <class F, int C> constexpr uint32_t fmax() { return (1u << F::bits[C]) - 1; }
// A destination component at field precision.
template <class F, int C> inline uint32_t dcomp(uint32_t p) { return (p >> F::shift[C]) & fmax<F, C>(); }
// An 8-bit component of a 0xAARRGGBB colour (channel 0 red, 1 green, 2 blue).
template <int C> inline uint32_t comp8(uint32_t t) { return (t >> (16 - 8 * C)) & 0xff; }
// The same cut to field precision.
template <class F, int C> inline uint32_t tcomp(uint32_t t) { return comp8<C>(t) >> (8 - F::bits[C]); }
// A component masked to its field and moved into place.
template <class F, int C> inline uint32_t place(uint32_t v) { return (v & fmax<F, C>()) << F::shift[C]; }
template <class F, int C> inline uint32_t sat(uint32_t v) { return (v > fmax<F, C>()) ? fmax<F, C>() : v; }

// Builds a pixel from op(chan<C>), which returns component C at field precision.
template <class F, class Op>
inline typename F::pixel compose(Op op)
{
	return typename F::pixel(place<F, 0>(op(chan<0>())) | place<F, 1>(op(chan<1>())) | place<F, 2>(op(chan<2>())));
}

inline int32_t clamp_int(int32_t v, int32_t lo, int32_t hi) { return (v < lo) ? lo : (v > hi) ? hi : v; }

// A colour byte: x * 256 truncated and limited to 0..255.
inline uint32_t color_byte(float x) { return uint32_t(clamp_int(int32_t(x * 256.0f), 0, 255)); }
// A modulation factor: x * 256 truncated and limited to 0..256.
inline uint32_t mod_factor(float x) { return uint32_t(clamp_int(int32_t(x * 256.0f), 0, 256)); }

inline int32_t pixel_edge(float v) { return int32_t(std::floor(v + 0.5f)); }

template <class F>
struct surface
{
	typename F::pixel *base;
	int32_t width, height, pitch;
	typename F::pixel *row(int32_t y) const { return base + intptr_t(y) * pitch; }
};

/***************************************************************************
    RECTANGLES
***************************************************************************/

template <class F>
void draw_rect(const render_primitive *prim, const surface<F> &d)
{
	int32_t x0 = clamp_int(pixel_edge(prim->bounds.x0), 0, d.width);
	int32_t y0 = clamp_int(pixel_edge(prim->bounds.y0), 0, d.height);
	int32_t x1 = clamp_int(pixel_edge(prim->bounds.x1), 0, d.width);
	int32_t y1 = clamp_int(pixel_edge(prim->bounds.y1), 0, d.height);
	if (prim->bounds.x0 > prim->bounds.x1 || prim->bounds.y0 > prim->bounds.y1)
		return;
	const render_color &c = prim->color;
	uint32_t blend = (prim->flags & PRIMFLAG_BLENDMODE_MASK) >> PRIMFLAG_BLENDMODE_SHIFT;

	if (blend == BLEND_NONE || c.a >= 1.0f)
	{
		uint32_t rgb = (color_byte(c.r) << 16) | (color_byte(c.g) << 8) | color_byte(c.b);
		typename F::pixel pix = compose<F>([=](auto ch) { return tcomp<F, decltype(ch)::value>(rgb); });
		for (int32_t y = y0; y < y1; y++)
		{
			typename F::pixel *dst = d.row(y);
			for (int32_t x = x0; x < x1; x++)
				dst[x] = pix;
		}
		return;
	}
	if (c.a < 0.0001f)
		return;

	uint32_t src = (color_byte(c.a * c.r) << 16) | (color_byte(c.a * c.g) << 8) | color_byte(c.a * c.b);
	uint32_t s[3] = { tcomp<F, 0>(src) * 256, tcomp<F, 1>(src) * 256, tcomp<F, 2>(src) * 256 };
	uint32_t inv = mod_factor(1.0f - c.a);
	for (int32_t y = y0; y < y1; y++)
	{
		typename F::pixel *dst = d.row(y);
		for (int32_t x = x0; x < x1; x++)
		{
			uint32_t p = dst[x];
			dst[x] = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return (s[C] + inv * dcomp<F, C>(p)) >> 8;
			});
		}
	}
}

/***************************************************************************
    LINES
***************************************************************************/

void fill_line_table()
{
	if (line_aa_cosine_table[0] != 0)
		return;
	for (int i = 0; i <= 2048; i++)
		line_aa_cosine_table[i] = int32_t(268435456.0 / std::cos(std::atan(i / 2048.0)) + 0.5);
}

// Adds the line colour at coverage k (0..255, or 256 for full) to one pixel, saturating.
template <class F>
struct line_plotter
{
	const surface<F> &d;
	uint32_t c8[3];

	void plot_full(int32_t x, int32_t y) const
	{
		if (x < 0 || x >= d.width || y < 0 || y >= d.height)
			return;
		typename F::pixel &p = d.row(y)[x];
		uint32_t old = p;
		p = compose<F>([&](auto ch) {
			constexpr int C = decltype(ch)::value;
			return sat<F, C>(dcomp<F, C>(old) + (c8[C] >> (8 - F::bits[C])));
		});
	}

	void plot(int32_t x, int32_t y, uint32_t k) const
	{
		if (x < 0 || x >= d.width || y < 0 || y >= d.height)
			return;
		typename F::pixel &p = d.row(y)[x];
		uint32_t old = p;
		p = compose<F>([&](auto ch) {
			constexpr int C = decltype(ch)::value;
			return sat<F, C>(dcomp<F, C>(old) + ((k * c8[C]) >> (16 - F::bits[C])));
		});
	}
};

template <class F>
void draw_line(const render_primitive *prim, const surface<F> &d)
{
	const render_color &c = prim->color;
	line_plotter<F> pl = { d, { uint32_t(int32_t(c.r * 255.0f * c.a)) & 0xff, uint32_t(int32_t(c.g * 255.0f * c.a)) & 0xff,
	                            uint32_t(int32_t(c.b * 255.0f * c.a)) & 0xff } };

	int32_t x0 = int32_t(prim->bounds.x0 * 65536.0f);
	int32_t y0 = int32_t(prim->bounds.y0 * 65536.0f);
	int32_t x1 = int32_t(prim->bounds.x1 * 65536.0f);
	int32_t y1 = int32_t(prim->bounds.y1 * 65536.0f);

	if (!(prim->flags & PRIMFLAG_ANTIALIAS))
	{
		// Bresenham between the nearest pixels, both end points plotted
		x0 = (x0 + 0x8000) >> 16;
		y0 = (y0 + 0x8000) >> 16;
		x1 = (x1 + 0x8000) >> 16;
		y1 = (y1 + 0x8000) >> 16;
		int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
		int32_t sx = (x1 < x0) ? -1 : 1, sy = (y1 < y0) ? -1 : 1;
		int32_t x = x0, y = y0;
		if (dx < dy)
		{
			for (int32_t err = dy / 2;; y += sy)
			{
				pl.plot_full(x, y);
				if (y == y1)
					break;
				err -= dx;
				if (err < 0)
				{
					x += sx;
					err += dy;
				}
			}
		}
		else
		{
			for (int32_t err = dx / 2;; x += sx)
			{
				pl.plot_full(x, y);
				if (x == x1)
					break;
				err -= dy;
				if (err < 0)
				{
					y += sy;
					err += dx;
				}
			}
		}
		return;
	}

	// antialiased: each step along the major axis covers the beam's width across it
	fill_line_table();
	int32_t w = int32_t(prim->width * 65536.0f);
	int64_t beam = (w > 0xffff) ? int64_t(w) << 4 : 0x100000;
	int64_t dx = std::abs(int64_t(x1) - x0), dy = std::abs(int64_t(y1) - y0);
	bool ymajor = dx < dy;
	int32_t major0 = ymajor ? y0 : x0, major1 = ymajor ? y1 : x1;
	int32_t minor0 = ymajor ? x0 : y0, minor1 = ymajor ? x1 : y1;
	int64_t dmajor = ymajor ? dy : dx;
	int32_t step = (major1 < major0) ? -1 : 1;
	int32_t slope = (minor0 == minor1 || dmajor == 0) ? 0 : int32_t(((int64_t(minor1) - minor0) * 65536) / dmajor);
	uint32_t index = uint32_t(std::abs(slope)) >> 5;
	if (index > 2048)
		index = 2048;
	int32_t span = int32_t((beam * line_aa_cosine_table[index]) >> 32);
	int32_t pos = minor0 - (span >> 1);
	int32_t last = major1 >> 16;
	int32_t extent = ymajor ? d.height : d.width;
	auto plot = [&](int32_t m, int32_t n, uint32_t k) {
		if (ymajor)
			pl.plot(n, m, k);
		else
			pl.plot(m, n, k);
	};
	for (int32_t m = major0 >> 16;; m += step, pos += slope)
	{
		if (m >= 0 && m < extent)
		{
			int32_t n = pos >> 16;
			plot(m, n++, (~pos >> 8) & 0xff);
			int32_t t = span + (pos & 0xffff) - 0x10000;
			for (int32_t full = t >> 16; full > 0; full--)
				plot(m, n++, 256);
			plot(m, n, (t >> 8) & 0xff);
		}
		if (m == last)
			break;
	}
}

/***************************************************************************
    TEXELS
***************************************************************************/

// The colour of the texel at (col, row) as 0xAARRGGBB with 8-bit components; the palette
// formats keep the entry's top byte, the direct 32-bit formats their own.
template <int Format, bool Lookup>
inline uint32_t get_texel(const render_texref &tex, int32_t col, int32_t row)
{
	if constexpr (Format == TEX_PAL16 || Format == TEX_PAL16A)
	{
		return tex.palette[(static_cast<const uint16_t *>(tex.base) + intptr_t(row) * tex.rowpixels)[col]];
	}
	else if constexpr (Format == TEX_RGB15)
	{
		uint32_t pix = (static_cast<const uint16_t *>(tex.base) + intptr_t(row) * tex.rowpixels)[col];
		uint32_t r = (pix >> 10) & 0x1f, g = (pix >> 5) & 0x1f, b = pix & 0x1f;
		if constexpr (Lookup)
			return ((tex.palette[r] & 0xff) << 16) | ((tex.palette[g] & 0xff) << 8) | (tex.palette[b] & 0xff);
		else
			return (r << 19) | (g << 11) | (b << 3);
	}
	else if constexpr (Format == TEX_RGB32 || Format == TEX_ARGB32)
	{
		uint32_t pix = (static_cast<const uint32_t *>(tex.base) + intptr_t(row) * tex.rowpixels)[col];
		if constexpr (Lookup)
			return (pix & 0xff000000) | ((tex.palette[comp8<0>(pix)] & 0xff) << 16) | ((tex.palette[comp8<1>(pix)] & 0xff) << 8) |
			       (tex.palette[comp8<2>(pix)] & 0xff);
		else
			return pix;
	}
	else
	{
		// pairs of words: Y in each high byte, Cb in the first low byte, Cr in the second
		const uint16_t *src = static_cast<const uint16_t *>(tex.base) + intptr_t(row) * tex.rowpixels;
		int32_t first = col & ~1;
		int32_t second = (first + 1 < int32_t(tex.width)) ? first + 1 : first;
		uint32_t y = src[col] >> 8;
		if constexpr (Lookup)
			y = tex.palette[y] & 0xff;
		return yuv_to_rgb(y, src[first] & 0xff, src[second] & 0xff);
	}
}

// Walks the quad's pixels, handing each destination pixel and its texel to op. With
// Clamp, sample positions are kept inside the texture (set when the stepping would leave
// it; the render system's own quads never do).
template <class F, int Format, bool Lookup, bool Clamp, class Op>
inline void quad_loop(const render_primitive *prim, typename F::pixel *base, int32_t pitch, const quad_setup_data &s, Op op)
{
	const render_texref &tex = prim->texture;
	const int32_t maxcol = int32_t(tex.width) - 1, maxrow = int32_t(tex.height) - 1;
	for (int32_t y = s.starty; y < s.endy; y++)
	{
		typename F::pixel *dst = base + intptr_t(y) * pitch + s.startx;
		int32_t u = s.startu + (y - s.starty) * s.dudy;
		int32_t v = s.startv + (y - s.starty) * s.dvdy;
		for (int32_t x = s.startx; x < s.endx; x++)
		{
			int32_t col = u >> 16, row = v >> 16;
			if constexpr (Clamp)
			{
				col = clamp_int(col, 0, maxcol);
				row = clamp_int(row, 0, maxrow);
			}
			op(*dst++, get_texel<Format, Lookup>(tex, col, row));
			u += s.dudx;
			v += s.dvdx;
		}
	}
}

inline bool full_color(const render_color &c) { return c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f && c.a >= 1.0f; }

// Per-channel factors mod(channel) and mod(channel * alpha).
struct factors
{
	uint32_t c[3];
	uint32_t ca[3];
	uint32_t a;
	uint32_t inv;
	explicit factors(const render_color &col)
		: c { mod_factor(col.r), mod_factor(col.g), mod_factor(col.b) },
		  ca { mod_factor(col.r * col.a), mod_factor(col.g * col.a), mod_factor(col.b * col.a) },
		  a(mod_factor(col.a)), inv(mod_factor(1.0f - col.a))
	{
	}
};

/***************************************************************************
    QUAD KERNELS
***************************************************************************/

// Screens and artwork: copied, tinted, or blended by the primitive's alpha.
template <class F, int Format, bool Lookup, bool Clamp>
void quad_opaque(const render_primitive *prim, typename F::pixel *dst, int32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	factors f(c);
	if (c.a >= 1.0f)
	{
		if (c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f)
		{
			// plain copies that store the texel word itself
			constexpr bool raw32 = std::is_same_v<F, fmt_rgb888> &&
			                       (((Format == TEX_RGB32 || Format == TEX_ARGB32) && !Lookup) || Format == TEX_PAL16);
			constexpr bool raw15 = std::is_same_v<F, fmt_rgb555> && Format == TEX_RGB15 && !Lookup;
			if constexpr (raw15)
			{
				const render_texref &tex = prim->texture;
				const int32_t maxcol = int32_t(tex.width) - 1, maxrow = int32_t(tex.height) - 1;
				for (int32_t y = s.starty; y < s.endy; y++)
				{
					typename F::pixel *d = dst + intptr_t(y) * pitch + s.startx;
					int32_t u = s.startu + (y - s.starty) * s.dudy;
					int32_t v = s.startv + (y - s.starty) * s.dvdy;
					for (int32_t x = s.startx; x < s.endx; x++, u += s.dudx, v += s.dvdx)
					{
						int32_t col = u >> 16, row = v >> 16;
						if constexpr (Clamp)
						{
							col = clamp_int(col, 0, maxcol);
							row = clamp_int(row, 0, maxrow);
						}
						*d++ = (static_cast<const uint16_t *>(tex.base) + intptr_t(row) * tex.rowpixels)[col];
					}
				}
			}
			else
			{
				quad_loop<F, Format, Lookup, Clamp>(prim, dst, pitch, s, [](typename F::pixel &d, uint32_t t) {
					if constexpr (raw32)
						d = t;
					else
						d = compose<F>([&](auto ch) { return tcomp<F, decltype(ch)::value>(t); });
				});
			}
		}
		else
		{
			quad_loop<F, Format, Lookup, Clamp>(prim, dst, pitch, s, [&](typename F::pixel &d, uint32_t t) {
				d = compose<F>([&](auto ch) {
					constexpr int C = decltype(ch)::value;
					return (f.c[C] * tcomp<F, C>(t)) >> 8;
				});
			});
		}
	}
	else if (c.a >= 0.0001f)
	{
		quad_loop<F, Format, Lookup, Clamp>(prim, dst, pitch, s, [&](typename F::pixel &d, uint32_t t) {
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return (f.ca[C] * tcomp<F, C>(t) + f.inv * dcomp<F, C>(old)) >> 8;
			});
		});
	}
}

// Blended by each texel's own alpha (top byte) and by the primitive's colour.
template <class F, int Format, bool Lookup, bool Clamp>
void quad_texel_alpha(const render_primitive *prim, typename F::pixel *dst, int32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (full_color(c))
	{
		quad_loop<F, Format, Lookup, Clamp>(prim, dst, pitch, s, [](typename F::pixel &d, uint32_t t) {
			uint32_t ta = t >> 24;
			if (ta == 0)
				return;
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return (ta * tcomp<F, C>(t) + (256 - ta) * dcomp<F, C>(old)) >> 8;
			});
		});
	}
	else
	{
		factors f(c);
		quad_loop<F, Format, Lookup, Clamp>(prim, dst, pitch, s, [&](typename F::pixel &d, uint32_t t) {
			uint64_t e = uint64_t(f.a) * (t >> 24);
			if (e == 0)
				return;
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return uint32_t((e * f.c[C] * tcomp<F, C>(t) + (65536 - e) * 256 * dcomp<F, C>(old)) >> 24);
			});
		});
	}
}

// Added to the destination, saturating; texels without colour change nothing. The
// texture coordinates and the destination advance on every pixel.
template <class F, int Format, bool Lookup, bool Clamp>
void quad_add(const render_primitive *prim, typename F::pixel *dst, int32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (full_color(c))
	{
		quad_loop<F, Format, Lookup, Clamp>(prim, dst, pitch, s, [](typename F::pixel &d, uint32_t t) {
			if ((t & 0xffffff) == 0)
				return;
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return sat<F, C>(tcomp<F, C>(t) + dcomp<F, C>(old));
			});
		});
	}
	else
	{
		factors f(c);
		quad_loop<F, Format, Lookup, Clamp>(prim, dst, pitch, s, [&](typename F::pixel &d, uint32_t t) {
			if ((t & 0xffffff) == 0)
				return;
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return sat<F, C>(((f.ca[C] * tcomp<F, C>(t)) >> 8) + dcomp<F, C>(old));
			});
		});
	}
}

// Added by texel alpha (the additive ARGB32 quad, kept out of line).
template <class F, bool Lookup, bool Clamp>
void quad_argb32_add(const render_primitive *prim, typename F::pixel *dst, int32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	if (full_color(c))
	{
		quad_loop<F, TEX_ARGB32, Lookup, Clamp>(prim, dst, pitch, s, [](typename F::pixel &d, uint32_t t) {
			uint32_t ta = t >> 24;
			if (ta == 0)
				return;
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return sat<F, C>(((ta * tcomp<F, C>(t)) >> 8) + dcomp<F, C>(old));
			});
		});
	}
	else
	{
		factors f(c);
		quad_loop<F, TEX_ARGB32, Lookup, Clamp>(prim, dst, pitch, s, [&](typename F::pixel &d, uint32_t t) {
			uint64_t e = uint64_t(f.a) * (t >> 24);
			if (e == 0)
				return;
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return sat<F, C>(uint32_t((e * f.c[C] * tcomp<F, C>(t)) >> 24) + dcomp<F, C>(old));
			});
		});
	}
}

// Multiplies the destination (texel alpha ignored). In the 16-bit layouts a palette
// value enters at 8 bits and the shifts stay those of the 32-bit layouts.
template <class F, bool Lookup, bool Clamp>
void quad_multiply(const render_primitive *prim, typename F::pixel *dst, int32_t pitch, const quad_setup_data &s)
{
	const render_color &c = prim->color;
	auto texel = [](auto ch, uint32_t t) {
		constexpr int C = decltype(ch)::value;
		if constexpr (Lookup)
			return comp8<C>(t);
		else
			return tcomp<F, C>(t);
	};
	auto tbits = [](auto ch) {
		constexpr int C = decltype(ch)::value;
		return Lookup ? 8 : F::bits[C];
	};
	if (full_color(c))
	{
		quad_loop<F, TEX_ARGB32, Lookup, Clamp>(prim, dst, pitch, s, [&](typename F::pixel &d, uint32_t t) {
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return (texel(ch, t) * dcomp<F, C>(old)) >> tbits(ch);
			});
		});
	}
	else
	{
		factors f(c);
		quad_loop<F, TEX_ARGB32, Lookup, Clamp>(prim, dst, pitch, s, [&](typename F::pixel &d, uint32_t t) {
			uint32_t old = d;
			d = compose<F>([&](auto ch) {
				constexpr int C = decltype(ch)::value;
				return (f.ca[C] * texel(ch, t) * dcomp<F, C>(old)) >> (8 + tbits(ch));
			});
		});
	}
}

template <class F>
using quad_kernel = void (*)(const render_primitive *, typename F::pixel *, int32_t, const quad_setup_data &);

// The kernel for the texture format and blend mode, or null for a pair without one.
template <class F, bool Lookup, bool Clamp>
quad_kernel<F> choose_kernel(uint32_t format, uint32_t blend)
{
	bool plain = (blend == BLEND_NONE || blend == BLEND_ALPHA);
	switch (format)
	{
		case TEX_PAL16:
			if (plain)
				return quad_opaque<F, TEX_PAL16, false, Clamp>;
			if (blend == BLEND_ADD)
				return quad_add<F, TEX_PAL16, false, Clamp>;
			break;
		case TEX_PAL16A:
			if (blend == BLEND_ALPHA)
				return quad_texel_alpha<F, TEX_PAL16A, false, Clamp>;
			break;
		case TEX_RGB15:
			if (plain)
				return quad_opaque<F, TEX_RGB15, Lookup, Clamp>;
			if (blend == BLEND_ADD)    // screens over a backdrop
				return quad_add<F, TEX_RGB15, Lookup, Clamp>;
			break;
		case TEX_RGB32:
			if (plain)
				return quad_opaque<F, TEX_RGB32, Lookup, Clamp>;
			if (blend == BLEND_ADD)    // screens over a backdrop
				return quad_add<F, TEX_RGB32, Lookup, Clamp>;
			break;
		case TEX_ARGB32:
			switch (blend)
			{
				case BLEND_NONE: return quad_opaque<F, TEX_ARGB32, Lookup, Clamp>;
				case BLEND_ALPHA: return quad_texel_alpha<F, TEX_ARGB32, Lookup, Clamp>;
				case BLEND_MULTIPLY: return quad_multiply<F, Lookup, Clamp>;
				case BLEND_ADD: return nullptr;    // out of line, below
			}
			break;
		case TEX_YUY16:
			if (blend == BLEND_NONE)
				return quad_opaque<F, TEX_YUY16, Lookup, Clamp>;
			break;
	}
	fatalerror("Unknown texformat(%d)/blendmode(%d) combo\n", int(format), int(blend));
}

// Pixel bounds and 16.16 stepping of a textured quad, sampling at pixel centres. A quad
// cut by the surface's left or top edge starts sampling where its first drawn pixel lies.
template <class F>
void setup_quad(const render_primitive *prim, const surface<F> &d, quad_setup_data &s)
{
	int32_t ux0 = pixel_edge(prim->bounds.x0);
	int32_t uy0 = pixel_edge(prim->bounds.y0);
	s.startx = clamp_int(ux0, 0, d.width);
	s.starty = clamp_int(uy0, 0, d.height);
	s.endx = clamp_int(pixel_edge(prim->bounds.x1), 0, d.width);
	s.endy = clamp_int(pixel_edge(prim->bounds.y1), 0, d.height);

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
	s.startu += (s.startx - ux0) * s.dudx + (s.starty - uy0) * s.dudy;
	s.startv += (s.startx - ux0) * s.dvdx + (s.starty - uy0) * s.dvdy;
}

// Whether every sample of the quad lies inside the texture: the stepping is affine, so
// the extremes are at the corner pixels.
bool samples_inside(const render_primitive *prim, const quad_setup_data &s, int format)
{
	int64_t nx = s.endx - s.startx - 1, ny = s.endy - s.starty - 1;
	int64_t w = prim->texture.width, h = prim->texture.height;
	if (format == TEX_YUY16)
		w &= ~int64_t(1);    // a lone last column has no partner word
	for (int corner = 0; corner < 4; corner++)
	{
		int64_t cx = (corner & 1) ? nx : 0, cy = (corner & 2) ? ny : 0;
		int64_t u = s.startu + cx * s.dudx + cy * s.dudy;
		int64_t v = s.startv + cx * s.dvdx + cy * s.dvdy;
		if (u < 0 || (u >> 16) >= w || v < 0 || (v >> 16) >= h)
			return false;
	}
	return true;
}

template <class F>
void draw_quad(const render_primitive *prim, const surface<F> &d)
{
	uint32_t format = (prim->flags & PRIMFLAG_TEXFORMAT_MASK) >> PRIMFLAG_TEXFORMAT_SHIFT;
	uint32_t blend = (prim->flags & PRIMFLAG_BLENDMODE_MASK) >> PRIMFLAG_BLENDMODE_SHIFT;
	bool lookup = prim->texture.palette != nullptr;
	// the palette formats cannot be drawn without their palette
	if ((format == TEX_PAL16 || format == TEX_PAL16A) && !lookup)
		return;
	// a key without a kernel stops the run even when the quad covers no pixel
	quad_kernel<F> kernel = lookup ? choose_kernel<F, true, false>(format, blend) : choose_kernel<F, false, false>(format, blend);

	quad_setup_data s;
	setup_quad(prim, d, s);
	if (s.startx >= s.endx || s.starty >= s.endy || prim->texture.width == 0 || prim->texture.height == 0)
		return;
	bool inside = samples_inside(prim, s, int(format));

	if (kernel == nullptr)
	{
		if (!inside)
			lookup ? quad_argb32_add<F, true, true>(prim, d.base, d.pitch, s) : quad_argb32_add<F, false, true>(prim, d.base, d.pitch, s);
		else if (lookup)
			quad_argb32_add<F, true, false>(prim, d.base, d.pitch, s);
		else
			quad_argb32_add<F, false, false>(prim, d.base, d.pitch, s);
		return;
	}
	if (!inside)
		kernel = lookup ? choose_kernel<F, true, true>(format, blend) : choose_kernel<F, false, true>(format, blend);
	kernel(prim, d.base, d.pitch, s);
}

template <class F>
void draw_primitives(const render_primitive *list, const surface<F> &d)
{
	for (const render_primitive *prim = list; prim != nullptr; prim = prim->next)
	{
		if (prim->type == PRIM_LINE)
			draw_line(prim, d);
		else if (prim->type == PRIM_QUAD)
		{
			if (prim->texture.base == nullptr)
				draw_rect(prim, d);
			else
				draw_quad(prim, d);
		}
	}
}

} // namespace

/***************************************************************************
    INSTANCES
***************************************************************************/

#define RENDERSW_INSTANCE(prefix, format) \
	void prefix##_draw_primitives(const render_primitive *list, void *base, int32_t width, int32_t height, int32_t pitch) \
	{ \
		draw_primitives<format>(list, surface<format> { static_cast<format::pixel *>(base), width, height, pitch }); \
	} \
	void prefix##_draw_line(const render_primitive *prim, void *base, int32_t width, int32_t height, int32_t pitch) \
	{ \
		draw_line<format>(prim, surface<format> { static_cast<format::pixel *>(base), width, height, pitch }); \
	} \
	void prefix##_draw_rect(const render_primitive *prim, void *base, int32_t width, int32_t height, int32_t pitch) \
	{ \
		draw_rect<format>(prim, surface<format> { static_cast<format::pixel *>(base), width, height, pitch }); \
	} \
	void prefix##_draw_quad(const render_primitive *prim, void *base, int32_t width, int32_t height, int32_t pitch) \
	{ \
		draw_quad<format>(prim, surface<format> { static_cast<format::pixel *>(base), width, height, pitch }); \
	} \
	void prefix##_draw_quad_argb32_add(const render_primitive *prim, void *base, int32_t pitch, const quad_setup_data *setup) \
	{ \
		format::pixel *dst = static_cast<format::pixel *>(base); \
		if (prim->texture.palette != nullptr) \
			quad_argb32_add<format, true, true>(prim, dst, pitch, *setup); \
		else \
			quad_argb32_add<format, false, true>(prim, dst, pitch, *setup); \
	}

RENDERSW_INSTANCE(rgb888, fmt_rgb888)
RENDERSW_INSTANCE(bgr888, fmt_bgr888)
RENDERSW_INSTANCE(rgb565, fmt_rgb565)
RENDERSW_INSTANCE(rgb555, fmt_rgb555)

#undef RENDERSW_INSTANCE

void snapshot_draw_primitives(const render_primitive *list, void *dstdata, uint32_t width, uint32_t height, uint32_t pitch)
{
	rgb888_draw_primitives(list, dstdata, int32_t(width), int32_t(height), int32_t(pitch));
}

void snapshot_draw_quad_argb32_add(const render_primitive *prim, void *dstdata, uint32_t pitch, const quad_setup_data *setup)
{
	rgb888_draw_quad_argb32_add(prim, dstdata, int32_t(pitch), setup);
}
