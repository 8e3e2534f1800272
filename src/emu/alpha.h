// Alpha blending: the global blend level, the per-pen levels, the blend arithmetic on
// 15-bit and 32-bit RGB values and the translucent block moves.
#pragma once

#include <cstdint>

// The weights of source and destination; set together, so they add up to 256.
struct blend_factors
{
	uint32_t source_factor;
	uint32_t dest_factor;
};

extern blend_factors blend_state;
// Level of each source pen in TRANS_ALPHA_RANGE: 255 draws the pen unblended. Set by
// drivers and kept for the life of the program.
extern uint8_t pen_alpha_table[256];

// Level 0 keeps the destination, 128 is an even mix, 256 gives the source.
inline void set_blend_level(uint32_t level)
{
	blend_state.source_factor = level;
	blend_state.dest_factor = 256 - level;
}

// Each channel is weighted where it lies and the weighted mean truncated; bit 15 of the
// result is 0. Blue needs no mask: the weights add up to 256.
inline uint32_t blend_rgb15(uint32_t d, uint32_t s, uint32_t sf, uint32_t df)
{
	return (((s & 0x001f) * sf + (d & 0x001f) * df) >> 8) |
	       ((((s & 0x03e0) * sf + (d & 0x03e0) * df) >> 8) & 0x03e0) |
	       ((((s & 0x7c00) * sf + (d & 0x7c00) * df) >> 8) & 0x7c00);
}

// The same on 0x00RRGGBB; bits 24-31 of the result are 0.
inline uint32_t blend_rgb32(uint32_t d, uint32_t s, uint32_t sf, uint32_t df)
{
	return (((s & 0x0000ff) * sf + (d & 0x0000ff) * df) >> 8) |
	       ((((s & 0x00ff00) * sf + (d & 0x00ff00) * df) >> 8) & 0x00ff00) |
	       ((((s & 0xff0000) * sf + (d & 0xff0000) * df) >> 8) & 0xff0000);
}

// TRANS_ALPHA block moves: one pen per source byte, every flip, blended at the global
// level. The 16-bit members take 15-bit RGB destinations, the 32-bit ones 32-bit RGB.
void alpha_move16(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                  int32_t leftskip, int32_t topskip, int flipx, int flipy,
                  uint16_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                  const uint32_t *paldata, uint32_t transpen);
void alpha_move16_pri(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                      int32_t leftskip, int32_t topskip, int flipx, int flipy,
                      uint16_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                      const uint32_t *paldata, uint8_t *pri, uint32_t pmask, uint32_t transpen);
void alpha_move32(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                  int32_t leftskip, int32_t topskip, int flipx, int flipy,
                  uint32_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                  const uint32_t *paldata, uint32_t transpen);
void alpha_move32_pri(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                      int32_t leftskip, int32_t topskip, int flipx, int flipy,
                      uint32_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                      const uint32_t *paldata, uint8_t *pri, uint32_t pmask, uint32_t transpen);
