// S2636 programmable video interface.
//
// Objects are drawn with the zoomed element drawer at scale 1, 2, 4 or 8. Two objects
// collide when drawing the second over the first in the collision bitmap changes the
// first one's pixels within the first one's unscaled box.
#include "video/s2636.h"

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"
#include "video/vidchip.h"

int s2636_x_offset = 0;
int s2636_y_offset = 0;

namespace {

const int block_offset[4] = { 0x00, 0x10, 0x20, 0x40 };

constexpr int REG_SIZE = 0xc0;
constexpr int REG_COLOUR01 = 0xc1;
constexpr int REG_COLOUR23 = 0xc2;
constexpr int REG_COLLISION = 0xcb;

struct object
{
	bool on;
	int x, y;
	uint32_t code;
	int scale;          // 16.16
	int colour;         // 0-7
};

object read_object(const uint8_t *ram, int n)
{
	const int offs = block_offset[n];
	object o;
	o.on = ram[offs + 0x0a] != 0xff;
	o.x = ram[offs + 0x0a] + s2636_x_offset;
	o.y = ram[offs + 0x0c] + s2636_y_offset;
	o.code = uint32_t(offs / 16);
	o.scale = 0x10000 << ((ram[REG_SIZE] >> (2 * n)) & 3);
	const uint8_t colours = ram[n < 2 ? REG_COLOUR01 : REG_COLOUR23];
	o.colour = ((n & 1) ? colours : colours >> 3) & 7;
	return o;
}

// Sum of the collision bitmap's pixels over the object's unscaled box within the clip.
int box_sum(const bitmap *cb, const gfx_element *gfx, const object &o, const rectangle &clip)
{
	const rectangle box = rect_intersect({ o.x, o.x + int(gfx->width) - 1, o.y, o.y + int(gfx->height) - 1 }, clip);
	int sum = 0;
	for (int y = box.min_y; y <= box.max_y; y++)
	{
		const uint8_t *row = BITMAP_ADDR8(cb, y, 0);
		for (int x = box.min_x; x <= box.max_x; x++)
			sum += row[x];
	}
	return sum;
}

bool check_collision(bitmap *cb, const gfx_element *gfx, const object &a, const object &b, const rectangle &clip)
{
	if (!a.on || !b.on || a.x < 0 || a.y < 0 || b.x < 0 || b.y < 0)
		return false;
	drawgfxzoom(cb, gfx, a.code, 1, 0, 0, a.x, a.y, &clip, TRANS_PEN, 0, a.scale, a.scale);
	int sum = box_sum(cb, gfx, a, clip);
	drawgfxzoom(cb, gfx, b.code, 0, 0, 0, b.x, b.y, &clip, TRANS_PEN, 0, b.scale, b.scale);
	sum -= box_sum(cb, gfx, a, clip);
	drawgfxzoom(cb, gfx, a.code, 0, 0, 0, a.x, a.y, &clip, TRANS_PEN, 0, a.scale, a.scale);
	return sum != 0;
}

} // namespace

void s2636_update(running_machine *machine, bitmap *bm, uint8_t *ram, uint8_t *dirty, int gfx_index, bitmap *collision_bitmap)
{
	if (gfx_index < 0 || gfx_index >= MAX_GFX_ELEMENTS)
		return;
	gfx_element *gfx = machine->gfx[gfx_index];
	if (gfx == nullptr || gfx->total <= 4)
		return;
	const gfx_layout *layout = machine->config->gfx_decode[gfx_index].layout;
	const rectangle visarea = machine->screens[0].visarea;

	object objects[4];
	for (int n = 0; n < 4; n++)
	{
		object &o = objects[n];
		o = read_object(ram, n);
		if (!o.on || o.x < 0 || o.y < 0)
			continue;
		if (dirty[n])
		{
			gfx_element_decode_char(gfx, o.code, ram, layout);
			dirty[n] = 0;
		}
		const uint32_t colour = uint32_t(o.colour + 7);
		drawgfxzoom(bm, gfx, o.code, colour, 0, 0, o.x, o.y, &visarea, TRANS_BLEND_RAW, 0, o.scale, o.scale);

		const int offs = block_offset[n];
		if (ram[offs + 0x0b] != 0xff && ram[offs + 0x0d] != 0xfe)
		{
			const int x2 = ram[offs + 0x0b] + s2636_x_offset;
			if (x2 >= 0)
			{
				int y = o.y;
				while (y <= 254)
				{
					y += ram[offs + 0x0d] + 10;
					drawgfxzoom(bm, gfx, o.code, colour, 0, 0, x2, y, &visarea, TRANS_BLEND_RAW, 0, o.scale, o.scale);
				}
			}
		}
	}

	// only what lies inside screen 0's visible area, and inside the collision bitmap
	const rectangle clip = rect_intersect(visarea, bitmap_rect(collision_bitmap));
	static const int pairs[6][2] = { { 0, 1 }, { 0, 2 }, { 0, 3 }, { 1, 2 }, { 1, 3 }, { 2, 3 } };
	uint8_t collision = 0;
	for (int p = 0; p < 6; p++)
		if (check_collision(collision_bitmap, gfx, objects[pairs[p][0]], objects[pairs[p][1]], clip))
			collision |= uint8_t(0x20 >> p);
	ram[REG_COLLISION] = collision;
}
