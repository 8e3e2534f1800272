// The texture copy table: plain copies of each host texture format with pixel replication
// for the prescale factors, and the Scale2x family of magnifiers applied while copying.
#include <cstdint>

#include "drawogl.h"
#include "kivo.h"
#include "rendersw.h"

const char *const texture_format_names[SDL_TEXFORMAT_COUNT] = {
	"ARGB32", "RGB32", "RGB32_PALETTED", "YUV16", "YUV16_PALETTED", "PALETTE16", "RGB15", "RGB15_PALETTE", "PALETTE16A"
};

namespace {

// One source texel converted to the texel written. Row is the source row, x the column;
// YCbCr texels read their pair's chroma. Texel is uint32_t or uint16_t.
template <int Format, typename Texel>
struct convert;

inline uint16_t to555(uint32_t c) { return uint16_t(0x8000 | ((c >> 9) & 0x7c00) | ((c >> 6) & 0x03e0) | ((c >> 3) & 0x001f)); }

template <> struct convert<SDL_TEXFORMAT_ARGB32, uint32_t>
{
	using source = uint32_t;
	static uint32_t get(const source *row, int x, int, const uint32_t *) { return row[x]; }
};
template <> struct convert<SDL_TEXFORMAT_RGB32, uint32_t>
{
	using source = uint32_t;
	static uint32_t get(const source *row, int x, int, const uint32_t *) { return row[x] | 0xff000000; }
};
template <> struct convert<SDL_TEXFORMAT_RGB32_PALETTED, uint32_t>
{
	using source = uint32_t;
	static uint32_t get(const source *row, int x, int, const uint32_t *pal)
	{
		uint32_t p = row[x];
		return 0xff000000 | pal[0x200 + ((p >> 16) & 0xff)] | pal[0x100 + ((p >> 8) & 0xff)] | pal[p & 0xff];
	}
};
// YCbCr: OpenGL here has no YCbCr texture format, so the texels are converted to RGB.
template <bool Lookup>
inline uint32_t yuv_texel(const uint16_t *row, int x, int width, const uint32_t *pal)
{
	int first = x & ~1;
	int second = (first + 1 < width) ? first + 1 : first;
	uint32_t y = row[x] >> 8;
	if (Lookup)
		y = pal[y] & 0xff;
	return 0xff000000 | yuv_to_rgb(y, row[first] & 0xff, row[second] & 0xff);
}
template <> struct convert<SDL_TEXFORMAT_YUY16, uint32_t>
{
	using source = uint16_t;
	static uint32_t get(const source *row, int x, int w, const uint32_t *pal) { return yuv_texel<false>(row, x, w, pal); }
};
template <> struct convert<SDL_TEXFORMAT_YUY16_PALETTED, uint32_t>
{
	using source = uint16_t;
	static uint32_t get(const source *row, int x, int w, const uint32_t *pal) { return yuv_texel<true>(row, x, w, pal); }
};
template <> struct convert<SDL_TEXFORMAT_PALETTE16, uint32_t>
{
	using source = uint16_t;
	static uint32_t get(const source *row, int x, int, const uint32_t *pal) { return 0xff000000 | pal[row[x]]; }
};
template <> struct convert<SDL_TEXFORMAT_PALETTE16, uint16_t>
{
	using source = uint16_t;
	static uint16_t get(const source *row, int x, int, const uint32_t *pal) { return to555(pal[row[x]]); }
};
template <> struct convert<SDL_TEXFORMAT_RGB15, uint32_t>
{
	using source = uint16_t;
	static uint32_t get(const source *row, int x, int, const uint32_t *)
	{
		uint32_t p = row[x];
		return 0xff000000 | ((p & 0x7c00) << 9) | ((p & 0x03e0) << 6) | ((p & 0x001f) << 3) | ((p & 0x001c) >> 2);
	}
};
template <> struct convert<SDL_TEXFORMAT_RGB15, uint16_t>
{
	using source = uint16_t;
	static uint16_t get(const source *row, int x, int, const uint32_t *) { return uint16_t(row[x] | 0x8000); }
};
template <> struct convert<SDL_TEXFORMAT_RGB15_PALETTED, uint32_t>
{
	using source = uint16_t;
	static uint32_t get(const source *row, int x, int, const uint32_t *pal)
	{
		uint32_t p = row[x];
		return 0xff000000 | pal[0x40 + ((p >> 10) & 0x1f)] | pal[0x20 + ((p >> 5) & 0x1f)] | pal[p & 0x1f];
	}
};
template <> struct convert<SDL_TEXFORMAT_RGB15_PALETTED, uint16_t>
{
	using source = uint16_t;
	static uint16_t get(const source *row, int x, int, const uint32_t *pal)
	{
		uint32_t p = row[x];
		uint32_t r = pal[(p >> 10) & 0x1f] & 0xff, g = pal[(p >> 5) & 0x1f] & 0xff, b = pal[p & 0x1f] & 0xff;
		return uint16_t(0x8000 | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
	}
};
template <> struct convert<SDL_TEXFORMAT_PALETTE16A, uint32_t>
{
	using source = uint16_t;
	static uint32_t get(const source *row, int x, int, const uint32_t *pal) { return pal[row[x]]; }
};

template <typename C>
inline const typename C::source *source_row(const render_texref *src, int y)
{
	return static_cast<const typename C::source *>(src->base) + intptr_t(y) * src->rowpixels;
}

// Converts source row y into out (width texels).
template <int Format, typename Texel>
inline void convert_row(Texel *out, const render_texref *src, int y)
{
	using C = convert<Format, Texel>;
	const typename C::source *row = source_row<C>(src, y);
	const int width = int(src->width);
	for (int x = 0; x < width; x++)
		out[x] = C::get(row, x, width, src->palette);
}

// The plain copy: every texel replicated x prescale times across, every row y prescale
// times down, after the border.
template <int Format, typename Texel>
void copy_plain(texture_info *t, const render_texref *src)
{
	using C = convert<Format, Texel>;
	const int width = int(src->width), height = int(src->height);
	const intptr_t pitch = t->rawwidth;
	Texel *dst = static_cast<Texel *>(t->data) + intptr_t(t->borderpix) * pitch;
	for (int y = 0; y < height; y++)
	{
		const typename C::source *row = source_row<C>(src, y);
		Texel *first = dst + t->borderpix;
		Texel *out = first;
		if (t->xprescale == 1)
			for (int x = 0; x < width; x++)
				*out++ = C::get(row, x, width, src->palette);
		else
			for (int x = 0; x < width; x++)
			{
				Texel v = C::get(row, x, width, src->palette);
				for (int i = 0; i < t->xprescale; i++)
					*out++ = v;
			}
		dst += pitch;
		for (int i = 1; i < t->yprescale; i++, dst += pitch)
			for (int x = 0; x < width * t->xprescale; x++)
				dst[t->borderpix + x] = first[x];
	}
}

// One source row's worth of output rows of the Scale2x family for the prescale pair;
// leaves dst on the last row written.
template <typename Texel>
void scale2x_kernel(Texel *&dst, const Texel *prev, const Texel *cur, const Texel *next, const texture_info *t, int width)
{
	const int xs = t->xprescale, ys = t->yprescale;
	const intptr_t pitch = t->rawwidth;
	if (!((xs == 2 || xs == 3) && (ys == 2 || ys == 3)))
		return;
	const int border = t->borderpix;
	Texel *rows[3] = { dst, dst + pitch, dst + (ys - 1) * pitch };
	// the rows of this call: (2,2) and (3,2) two, (2,3) and (3,3) three
	for (int r = 0; r < ys; r++)
		if (border)
		{
			rows[r][0] = 0;
			rows[r][1 + width * xs] = 0;
		}
	for (int x = 0; x < width; x++)
	{
		const int l = (x > 0) ? x - 1 : x, rr = (x + 1 < width) ? x + 1 : x;
		const Texel A = prev[l], B = prev[x], C = prev[rr];
		const Texel D = cur[l], E = cur[x], F = cur[rr];
		const Texel G = next[l], H = next[x], I = next[rr];
		const bool edge = B != H && D != F;
		Texel *o[3] = { rows[0] + border + x * xs, rows[1] + border + x * xs, rows[2] + border + x * xs };
		Texel *top = o[0], *bottom = o[ys - 1];
		// the middle-row rules of the 3-row outputs
		const Texel midl = (edge && ((D == B && E != G) || (D == H && E != A))) ? D : E;
		const Texel midr = (edge && ((B == F && E != I) || (H == F && E != C))) ? F : E;
		if (xs == 2)
		{
			top[0] = (edge && D == B) ? D : E;
			top[1] = (edge && B == F) ? F : E;
			bottom[0] = (edge && D == H) ? D : E;
			bottom[1] = (edge && H == F) ? F : E;
			if (ys == 3)
			{
				o[1][0] = midl;
				o[1][1] = midr;
			}
		}
		else
		{
			top[0] = (edge && D == B) ? D : E;
			top[1] = (edge && ((D == B && E != C) || (B == F && E != A))) ? B : E;
			top[2] = (edge && B == F) ? F : E;
			bottom[0] = (edge && D == H) ? D : E;
			bottom[1] = (edge && ((D == H && E != I) || (H == F && E != G))) ? H : E;
			bottom[2] = (edge && H == F) ? F : E;
			if (ys == 3)
			{
				o[1][0] = midl;
				o[1][1] = E;
				o[1][2] = midr;
			}
		}
	}
	dst += (ys - 1) * pitch;
}

// The Scale2x copy: each source row converted once into a ring of three rows.
template <int Format, typename Texel>
void copy_scale2x(texture_info *t, const render_texref *src)
{
	const int xs = t->xprescale, ys = t->yprescale;
	if (xs < 2 || ys < 2)
	{
		copy_plain<Format, Texel>(t, src);
		return;
	}
	const int width = int(src->width), height = int(src->height);
	const intptr_t pitch = t->rawwidth;
	Texel *dst = static_cast<Texel *>(t->data) + intptr_t(t->borderpix) * pitch;
	const Texel *rows[3];
	Texel *ring = static_cast<Texel *>(t->effectbuf);
	// the source row k sits in slot k % 3
	auto fetch = [&](int k) {
		if constexpr (Format == SDL_TEXFORMAT_ARGB32 && sizeof(Texel) == 4)
			rows[k % 3] = static_cast<const Texel *>(src->base) + intptr_t(k) * src->rowpixels;
		else
		{
			Texel *slot = ring + intptr_t(k % 3) * width;
			convert_row<Format, Texel>(slot, src, k);
			rows[k % 3] = slot;
		}
	};
	fetch(0);
	if (height == 1)
	{
		scale2x_kernel<Texel>(dst, rows[0], rows[0], rows[0], t, width);
		return;
	}
	fetch(1);
	scale2x_kernel<Texel>(dst, rows[0], rows[0], rows[1], t, width);
	for (int r = 1; r <= height - 2; r++)
	{
		dst += pitch;
		fetch(r + 1);
		scale2x_kernel<Texel>(dst, rows[(r - 1) % 3], rows[r % 3], rows[(r + 1) % 3], t, width);
	}
	dst += pitch;
	scale2x_kernel<Texel>(dst, rows[(height - 2) % 3], rows[(height - 1) % 3], rows[(height - 1) % 3], t, width);
}

// Scale2x on YCbCr texels is refused: the run ends.
void copy_yuv_refused(texture_info *, const render_texref *)
{
	print_error("ERROR: Scale2X not supported for YUV textures\n");
	if (current_machine != nullptr)
		schedule_exit(current_machine);
}

// The table entries of one format for one texel width.
template <int Format, typename Texel>
constexpr texture_copy_func plain_entry = copy_plain<Format, Texel>;
template <int Format, typename Texel>
constexpr texture_copy_func effect_entry = copy_scale2x<Format, Texel>;

// [effect][format]
const texture_copy_func copy_table32[2][SDL_TEXFORMAT_COUNT] = {
	{ plain_entry<0, uint32_t>, plain_entry<1, uint32_t>, plain_entry<2, uint32_t>, plain_entry<3, uint32_t>, plain_entry<4, uint32_t>,
	  plain_entry<5, uint32_t>, plain_entry<6, uint32_t>, plain_entry<7, uint32_t>, plain_entry<8, uint32_t> },
	{ effect_entry<0, uint32_t>, effect_entry<1, uint32_t>, effect_entry<2, uint32_t>, copy_yuv_refused, copy_yuv_refused,
	  effect_entry<5, uint32_t>, effect_entry<6, uint32_t>, effect_entry<7, uint32_t>, effect_entry<8, uint32_t> },
};
const texture_copy_func copy_table16[2][SDL_TEXFORMAT_COUNT] = {
	{ plain_entry<0, uint32_t>, plain_entry<1, uint32_t>, plain_entry<2, uint32_t>, plain_entry<3, uint32_t>, plain_entry<4, uint32_t>,
	  plain_entry<5, uint16_t>, plain_entry<6, uint16_t>, plain_entry<7, uint16_t>, plain_entry<8, uint32_t> },
	{ effect_entry<0, uint32_t>, effect_entry<1, uint32_t>, effect_entry<2, uint32_t>, copy_yuv_refused, copy_yuv_refused,
	  effect_entry<5, uint16_t>, effect_entry<6, uint16_t>, effect_entry<7, uint16_t>, effect_entry<8, uint32_t> },
};

} // namespace

texture_copy_func texture_copy_lookup(bool sixteen_bit, int effect, int format)
{
	if (effect < 0 || effect > 1 || format < 0 || format >= SDL_TEXFORMAT_COUNT)
		return nullptr;
	return sixteen_bit ? copy_table16[effect][format] : copy_table32[effect][format];
}

int texture_copy_bytes(bool sixteen_bit, int format)
{
	return (sixteen_bit && format >= SDL_TEXFORMAT_PALETTE16 && format <= SDL_TEXFORMAT_RGB15_PALETTED) ? 2 : 4;
}
