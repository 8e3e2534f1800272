// Pacific Novelty Mr. F. Lea video: see video/mrflea.h.
#include "video/mrflea.h"

#include "drawgfx.h"
#include "kivo.h"
#include "video/generic.h"

static uint8_t mrflea_gfx_bank;

void video_start_mrflea(running_machine *machine)
{
	(void)machine;
}

// Tile i of the 0x400 takes the byte as its code's low byte; the half of the window it
// is written through gives bit 8.
WRITE8_HANDLER(mrflea_videoram_w)
{
	const uint32_t tile = offset & 0x3ff;
	videoram[tile] = data;
	videoram[tile + 0x400] = uint8_t((offset >> 10) & 1);
}

// Writing byte 2 of a record stores the code's low byte with bit 8 clear, byte 3 with
// bit 8 set.
WRITE8_HANDLER(mrflea_spriteram_w)
{
	offset &= 0xff;
	if (offset & 2)
	{
		spriteram[offset | 1] = offset & 1;
		offset &= ~1u;
	}
	spriteram[offset] = data;
}

WRITE8_HANDLER(mrflea_gfx_bank_w)
{
	(void)offset;
	mrflea_gfx_bank = data;
	if (data & ~0x14)
		logerror("unknown gfx bank: 0x%02x\n", data);
}

uint32_t video_update_mrflea(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	const uint32_t base = ((mrflea_gfx_bank & 0x04) ? 0x400u : 0u) + ((mrflea_gfx_bank & 0x10) ? 0x200u : 0u);
	for (uint32_t row = 0; row < 32; row++)
		for (uint32_t col = 0; col < 32; col++)
		{
			const uint32_t i = row * 32 + col;
			drawgfx(dest, machine->gfx[1], base + videoram[i] + 256u * videoram[i + 0x400], 0, 0, 0, int(8 * col), int(8 * row),
			        cliprect, TRANS_OPAQUE, 0);
		}

	const rectangle &visible = machine->screens[0].visarea;
	rectangle clip = { visible.min_x + 16, visible.max_x - 24, visible.min_y, visible.max_y };
	if (clip.min_x < cliprect->min_x)
		clip.min_x = cliprect->min_x;
	if (clip.max_x > cliprect->max_x)
		clip.max_x = cliprect->max_x;
	if (clip.min_y < cliprect->min_y)
		clip.min_y = cliprect->min_y;
	if (clip.max_y > cliprect->max_y)
		clip.max_y = cliprect->max_y;
	for (uint32_t n = 0; n < 64; n++)
	{
		const uint8_t *s = &spriteram[4 * n];
		const uint32_t code = s[2] + 256u * s[3];
		const int x = s[1] - 3;
		drawgfx(dest, machine->gfx[0], code, 0, 0, 0, x, s[0] - 13, &clip, TRANS_PEN, 0);
		drawgfx(dest, machine->gfx[0], code, 0, 0, 0, x, s[0] + 243, &clip, TRANS_PEN, 0);
	}
	return 0;
}
