// The block-move template behind every element drawer: one row walker, instantiated per
// destination pixel type, pixel rule (transparency mode), source kind (one pen a byte or
// two 4-bit pens a byte) and priority use. Each rule says what one source pen does to
// one destination pixel and, with priority, to its priority byte; the walker handles
// clipping skips, flips and the loop shapes, so no pixel loop tests the mode.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "alpha.h"
#include "drawgfx.h"

namespace drawgfx_blockmove {

// How a rule's rows are walked (the results equal a plain per-pixel loop).
enum row_shape
{
	SHAPE_PIXEL,      // one pixel at a time
	SHAPE_UNROLL8,    // eight pixels per step
	SHAPE_WORDS,      // aligned 32-bit source reads, each byte tested on its own
	SHAPE_WORDS_SKIP  // the same, and four transparent pens skip at once
};

// Colour values: a pen of the colour's pen block, or a raw offset plus the pen.
struct remapped
{
	const uint32_t *pens;
	uint32_t operator()(uint32_t pen) const { return pens[pen]; }
};
struct raw
{
	uint32_t color;
	uint32_t operator()(uint32_t pen) const { return color + pen; }
};

// What every rule carries for the priority protocol.
struct pri_args
{
	const uint32_t *shadow;   // the machine's active shadow map
	uint32_t pmask;           // bit n set: hidden where the priority code is n
};

// The zoom drawer's protocol: the same fields, its own stores (overloads below).
struct zoom_pri_args : pri_args
{
};

inline bool pri_hidden(uint8_t p, uint32_t pmask)
{
	return ((pmask >> (p & 0x1f)) & 1) != 0;
}

// Where a pixel's shadow lies in the shadow map: indexed pixels are their own index;
// a 32-bit colour is looked up by the top five bits of red, green and blue.
template<typename T>
inline uint32_t shadow_index(uint32_t d)
{
	if constexpr (sizeof(T) == 4)
		return ((d >> 9) & 0x7c00) | ((d >> 6) & 0x03e0) | ((d >> 3) & 0x001f);
	else
		return d;
}

// The priority store of element drawing. At 8 and 16 bits: drawn unless hidden, through
// the shadow map over a shadow marker; the byte becomes PRI_DRAWN either way. At 32 bits
// a hidden pixel changes nothing and a marker does not darken; the draw clears it.
template<typename T>
inline void pri_store(T &d, uint8_t &p, const pri_args &a, uint32_t v)
{
	if constexpr (sizeof(T) == 4)
	{
		if (!pri_hidden(p, a.pmask))
		{
			d = T(v);
			p = uint8_t((p & 0x7f) | PRI_DRAWN);
		}
	}
	else
	{
		if (!pri_hidden(p, a.pmask))
			d = T((p & PRI_SHADOW) ? a.shadow[v] : v);
		p = uint8_t((p & 0x7f) | PRI_DRAWN);
	}
}

// A PENMODE_SOURCE pixel of the pen-table modes: the ordinary store.
template<typename T>
inline void pri_table_store(T &d, uint8_t &p, const pri_args &a, uint32_t v)
{
	pri_store(d, p, a, v);
}

// A PENMODE_SHADOW pixel with priority. At 8 and 16 bits: shadowed once, or twice over a
// marker; the code stays and the marker is set unless drivers asked for no marks. At 32
// bits a hidden or already marked pixel is left alone, any other darkened and marked.
template<typename T>
inline void pri_shadow(T &d, uint8_t &p, const pri_args &a, int nomark)
{
	if constexpr (sizeof(T) == 4)
	{
		(void)nomark;
		if (pri_hidden(p, a.pmask) || (p & PRI_SHADOW) != 0)
			return;
		d = T(a.shadow[shadow_index<T>(d)]);
		p = uint8_t(p | PRI_SHADOW);
	}
	else
	{
		if (!pri_hidden(p, a.pmask))
			d = T((p & PRI_SHADOW) ? a.shadow[a.shadow[d]] : a.shadow[d]);
		p = uint8_t(nomark ? (p & 0x7f) : ((p & 0x7f) | PRI_SHADOW));
	}
}

// Zoomed drawing: drawn unless hidden, never through the shadow map, and the whole byte
// becomes PRI_DRAWN either way.
template<typename T>
inline void pri_store(T &d, uint8_t &p, const zoom_pri_args &a, uint32_t v)
{
	if (!pri_hidden(p, a.pmask))
		d = T(v);
	p = PRI_DRAWN;
}

// Its pen-table pixels keep element drawing's store of each depth.
template<typename T>
inline void pri_table_store(T &d, uint8_t &p, const zoom_pri_args &a, uint32_t v)
{
	pri_store(d, p, static_cast<const pri_args &>(a), v);
}

// Its shadows darken once; without marks the byte stays as it was.
template<typename T>
inline void pri_shadow(T &d, uint8_t &p, const zoom_pri_args &a, int nomark)
{
	if constexpr (sizeof(T) == 4)
		pri_shadow(d, p, static_cast<const pri_args &>(a), nomark);
	else
	{
		if (!pri_hidden(p, a.pmask))
			d = T(a.shadow[d]);
		if (!nomark)
			p = uint8_t(p | PRI_SHADOW);
	}
}

template<typename T>
inline uint32_t blend_pixel(uint32_t d, uint32_t s, uint32_t sf, uint32_t df)
{
	if constexpr (sizeof(T) == 4)
		return blend_rgb32(d, s, sf, df);
	else
		return blend_rgb15(d, s, sf, df);
}

/***************************************************************************
    PIXEL RULES
***************************************************************************/

// Every rule takes the priority protocol as its base: element drawing's by default, the
// zoom drawer's for scaled elements.
template<class Src, class Base = pri_args>
struct rule_opaque : Base
{
	static constexpr row_shape shape = SHAPE_UNROLL8;
	Src src;
	template<typename T> void plain(T &d, uint32_t pen) const { d = T(src(pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { pri_store(d, p, *this, src(pen)); }
};

// TRANS_PEN: the transparent pen is skipped.
template<class Src, class Base = pri_args>
struct rule_pen : Base
{
	static constexpr row_shape shape = SHAPE_WORDS_SKIP;
	Src src;
	uint32_t transpen;
	template<typename T> void plain(T &d, uint32_t pen) const { if (pen != transpen) d = T(src(pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { if (pen != transpen) pri_store(d, p, *this, src(pen)); }
};

// TRANS_PENS: pens whose bit is set in the mask are skipped; pens above 31 never are.
template<class Src, class Base = pri_args>
struct rule_pens : Base
{
	static constexpr row_shape shape = SHAPE_WORDS;
	Src src;
	uint32_t transmask;
	bool opaque(uint32_t pen) const { return pen > 31 || ((transmask >> pen) & 1) == 0; }
	template<typename T> void plain(T &d, uint32_t pen) const { if (opaque(pen)) d = T(src(pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { if (opaque(pen)) pri_store(d, p, *this, src(pen)); }
};

// TRANS_COLOR: skipped where the pen's colour-table entry is the transparent colour.
template<class Base = pri_args>
struct rule_color : Base
{
	static constexpr row_shape shape = SHAPE_PIXEL;
	remapped src;
	const uint16_t *indices;    // the colour's entries of the colour table
	uint32_t transcolor;
	template<typename T> void plain(T &d, uint32_t pen) const { if (indices[pen] != transcolor) d = T(src(pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { if (indices[pen] != transcolor) pri_store(d, p, *this, src(pen)); }
};

// TRANS_COLOR of the zoom drawer: skipped where the pen's value is the transparent pen value.
template<class Base = pri_args>
struct rule_color_pen : Base
{
	static constexpr row_shape shape = SHAPE_PIXEL;
	remapped src;
	uint32_t transvalue;
	template<typename T> void plain(T &d, uint32_t pen) const { if (src(pen) != transvalue) d = T(src(pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { if (src(pen) != transvalue) pri_store(d, p, *this, src(pen)); }
};

// TRANS_PEN_TABLE: any pen but the transparent one acts by pen_mode_table.
template<class Src, class Base = pri_args>
struct rule_pen_table : Base
{
	static constexpr row_shape shape = SHAPE_PIXEL;
	Src src;
	uint32_t transpen;
	int nomark;
	template<typename T> void plain(T &d, uint32_t pen) const
	{
		if (pen == transpen)
			return;
		uint8_t penmode = pen_mode_table[pen];
		if (penmode == PENMODE_SOURCE)
			d = T(src(pen));
		else if (penmode == PENMODE_SHADOW)
			d = T(this->shadow[shadow_index<T>(d)]);
	}
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const
	{
		if (pen == transpen)
			return;
		uint8_t penmode = pen_mode_table[pen];
		if (penmode == PENMODE_SOURCE)
			pri_table_store(d, p, *this, src(pen));
		else if (penmode == PENMODE_SHADOW)
			pri_shadow(d, p, *this, nomark);
	}
};

// TRANS_BLEND_RAW: the value is ORed into the destination.
template<class Src, class Base = pri_args>
struct rule_or : Base
{
	static constexpr row_shape shape = SHAPE_WORDS_SKIP;
	Src src;
	uint32_t transpen;
	template<typename T> void plain(T &d, uint32_t pen) const { if (pen != transpen) d = T(d | src(pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { if (pen != transpen) pri_store(d, p, *this, d | src(pen)); }
};

// TRANS_ALPHA: blended at the global level.
template<class Base = pri_args>
struct rule_alpha : Base
{
	static constexpr row_shape shape = SHAPE_WORDS_SKIP;
	remapped src;
	uint32_t transpen;
	template<typename T> uint32_t value(T d, uint32_t pen) const
	{
		return blend_pixel<T>(d, src(pen), blend_state.source_factor, blend_state.dest_factor);
	}
	template<typename T> void plain(T &d, uint32_t pen) const { if (pen != transpen) d = T(value(d, pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { if (pen != transpen) pri_store(d, p, *this, value(d, pen)); }
};

// TRANS_ALPHA_RANGE: each pen at its own level; 255 is a plain copy.
template<class Base = pri_args>
struct rule_alpha_range : Base
{
	static constexpr row_shape shape = SHAPE_PIXEL;
	remapped src;
	uint32_t transpen;
	template<typename T> uint32_t value(T d, uint32_t pen) const
	{
		uint32_t a = pen_alpha_table[pen];
		return (a == 255) ? src(pen) : blend_pixel<T>(d, src(pen), a, 256 - a);
	}
	template<typename T> void plain(T &d, uint32_t pen) const { if (pen != transpen) d = T(value(d, pen)); }
	template<typename T> void pri(T &d, uint8_t &p, uint32_t pen) const { if (pen != transpen) pri_store(d, p, *this, value(d, pen)); }
};

/***************************************************************************
    RULE SELECTION
***************************************************************************/

// What a mode's rule is built from, once per drawn element.
struct rule_inputs
{
	const uint32_t *shadow;    // the machine's active shadow map
	uint32_t pmask;
	const uint32_t *pens;      // the colour's pen block
	uint32_t color;            // raw colour offset
	uint32_t transparent;      // pen, pen mask or colour, as the mode reads it
	const uint16_t *indices;   // the pen block's colour-table entries; null without a table
	int nomark;
};

// Builds the rule of a mode with the priority protocol Base and hands it to f, once per
// call, so each mode has its own instantiation of the caller's loops. Returns false for
// a mode that has no rule; TRANS_COLOR without a colour table draws nothing.
template<typename T, class Base, class F>
bool with_rule(int mode, const rule_inputs &in, F &&f)
{
	auto make = [&](auto rule) {
		rule.shadow = in.shadow;
		rule.pmask = in.pmask;
		return rule;
	};
	constexpr bool zoom = std::is_same_v<Base, zoom_pri_args>;
	switch (mode)
	{
		case TRANS_OPAQUE: { auto r = make(rule_opaque<remapped, Base>{}); r.src.pens = in.pens; f(r); return true; }
		case TRANS_OPAQUE_RAW: { auto r = make(rule_opaque<raw, Base>{}); r.src.color = in.color; f(r); return true; }
		case TRANS_PEN: { auto r = make(rule_pen<remapped, Base>{}); r.src.pens = in.pens; r.transpen = in.transparent; f(r); return true; }
		case TRANS_PEN_RAW: { auto r = make(rule_pen<raw, Base>{}); r.src.color = in.color; r.transpen = in.transparent; f(r); return true; }
		case TRANS_PENS: { auto r = make(rule_pens<remapped, Base>{}); r.src.pens = in.pens; r.transmask = in.transparent; f(r); return true; }
		case TRANS_PENS_RAW: { auto r = make(rule_pens<raw, Base>{}); r.src.color = in.color; r.transmask = in.transparent; f(r); return true; }
		case TRANS_COLOR:
			if constexpr (zoom)
			{
				auto r = make(rule_color_pen<Base>{});
				r.src.pens = in.pens;
				r.transvalue = in.transparent;
				f(r);
			}
			else if (in.indices != nullptr)
			{
				auto r = make(rule_color<Base>{});
				r.src.pens = in.pens;
				r.indices = in.indices;
				r.transcolor = in.transparent;
				f(r);
			}
			return true;
		case TRANS_PEN_TABLE: { auto r = make(rule_pen_table<remapped, Base>{}); r.src.pens = in.pens; r.transpen = in.transparent; r.nomark = in.nomark; f(r); return true; }
		case TRANS_PEN_TABLE_RAW: { auto r = make(rule_pen_table<raw, Base>{}); r.src.color = in.color; r.transpen = in.transparent; r.nomark = in.nomark; f(r); return true; }
		case TRANS_BLEND_RAW: { auto r = make(rule_or<raw, Base>{}); r.src.color = in.color; r.transpen = in.transparent; f(r); return true; }
		case TRANS_ALPHA:
		case TRANS_ALPHA_RANGE:
			// blending needs direct colour: 8-bit destinations have no blending members
			if constexpr (sizeof(T) > 1)
			{
				if (mode == TRANS_ALPHA)
				{
					auto r = make(rule_alpha<Base>{});
					r.src.pens = in.pens;
					r.transpen = in.transparent;
					f(r);
				}
				else
				{
					auto r = make(rule_alpha_range<Base>{});
					r.src.pens = in.pens;
					r.transpen = in.transparent;
					f(r);
				}
			}
			return true;
		default:
			return false;
	}
}

/***************************************************************************
    ROW WALKER
***************************************************************************/

template<bool Pri, typename T, class Rule>
inline void apply(const Rule &rule, T *d, uint8_t *p, uint32_t pen)
{
	if constexpr (Pri)
		rule.template pri<T>(*d, *p, pen);
	else
		rule.template plain<T>(*d, pen);
}

// One row of one-pen-a-byte source: n pixels from s, written from d stepping by dir.
template<bool Pri, typename T, class Rule>
inline void row_unpacked(const Rule &rule, const uint8_t *s, T *d, uint8_t *p, int32_t n, int32_t dir)
{
	if constexpr (Rule::shape == SHAPE_UNROLL8)
	{
		for (; n >= 8; n -= 8, s += 8, d += 8 * dir)
		{
			for (int k = 0; k < 8; k++)
				apply<Pri>(rule, d + k * dir, Pri ? p + k * dir : p, s[k]);
			if constexpr (Pri)
				p += 8 * dir;
		}
	}
	else if constexpr (Rule::shape == SHAPE_WORDS || Rule::shape == SHAPE_WORDS_SKIP)
	{
		for (; n > 0 && (reinterpret_cast<uintptr_t>(s) & 3) != 0; n--, s++, d += dir)
		{
			apply<Pri>(rule, d, p, *s);
			if constexpr (Pri)
				p += dir;
		}
		// four equal transparent pens skip as one word; a pen above 255 never matches
		uint32_t skipword = 0;
		bool can_skip = false;
		if constexpr (Rule::shape == SHAPE_WORDS_SKIP)
		{
			can_skip = rule.transpen <= 0xff;
			skipword = rule.transpen * 0x01010101u;
		}
		for (; n >= 4; n -= 4, s += 4, d += 4 * dir)
		{
			uint32_t word;
			memcpy(&word, s, 4);
			if (!can_skip || word != skipword)
				for (int k = 0; k < 4; k++)
					apply<Pri>(rule, d + k * dir, Pri ? p + k * dir : p, s[k]);
			if constexpr (Pri)
				p += 4 * dir;
		}
	}
	for (; n > 0; n--, s++, d += dir)
	{
		apply<Pri>(rule, d, p, *s);
		if constexpr (Pri)
			p += dir;
	}
}

// One row of packed source from column c: an odd column is the high nibble of its byte.
template<bool Pri, typename T, class Rule>
inline void row_packed(const Rule &rule, const uint8_t *row, int32_t c, T *d, uint8_t *p, int32_t n, int32_t dir)
{
	const uint8_t *s = row + (c >> 1);
	if ((c & 1) != 0 && n > 0)
	{
		apply<Pri>(rule, d, p, *s++ >> 4);
		d += dir;
		if constexpr (Pri)
			p += dir;
		n--;
	}
	for (; n >= 2; n -= 2, s++, d += 2 * dir)
	{
		uint8_t pair = *s;
		apply<Pri>(rule, d, p, pair & 0x0f);
		apply<Pri>(rule, d + dir, Pri ? p + dir : p, pair >> 4);
		if constexpr (Pri)
			p += 2 * dir;
	}
	if (n > 0)
		apply<Pri>(rule, d, p, *s & 0x0f);
}

// The block move: copies the clipped element into the drawn area. The destination and
// priority pointers address pixel (x0, y0); flips mirror the element in its rectangle.
template<typename T, class Rule, bool Packed, bool Pri>
void blockmove(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
               int32_t leftskip, int32_t topskip, int flipx, int flipy,
               T *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
               const Rule &rule, uint8_t *pri)
{
	int32_t ydir = 1, xdir = 1;
	if (flipy)
	{
		topskip = srcheight - dstheight - topskip;
		dst += intptr_t(dstheight - 1) * dstmodulo;
		if constexpr (Pri)
			pri += intptr_t(dstheight - 1) * dstmodulo;
		ydir = -1;
	}
	if (flipx)
	{
		leftskip = srcwidth - dstwidth - leftskip;
		dst += dstwidth - 1;
		if constexpr (Pri)
			pri += dstwidth - 1;
		xdir = -1;
	}
	src += intptr_t(topskip) * srcmodulo;
	intptr_t rowstep = intptr_t(ydir) * dstmodulo;

	for (int32_t y = 0; y < dstheight; y++)
	{
		if constexpr (Packed)
			row_packed<Pri>(rule, src, leftskip, dst, pri, dstwidth, xdir);
		else
			row_unpacked<Pri>(rule, src + leftskip, dst, pri, dstwidth, xdir);
		src += srcmodulo;
		dst += rowstep;
		if constexpr (Pri)
			pri += rowstep;
	}
}

} // namespace drawgfx_blockmove
