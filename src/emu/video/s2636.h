// S2636 programmable video interface: four single-colour objects whose images live in
// the chip's 256-byte register RAM (kept by the driver), their vertical duplicates and
// the collision register.
#pragma once

#include <cstdint>

struct running_machine;
struct bitmap;

// Moves the chip's coordinates onto the driver's screen.
extern int s2636_x_offset;
extern int s2636_y_offset;

// Draws the four objects of one chip into the bitmap and writes its collision register
// (RAM offset 0xCB). The dirty flags (one per object) ask for the object's image to be
// decoded again from the RAM into element set `gfx_index`; the collision bitmap, 8 bits
// and at least as large as screen 0's visible area, is this function's own scratch.
void s2636_update(running_machine *machine, bitmap *bm, uint8_t *ram, uint8_t *dirty, int gfx_index, bitmap *collision_bitmap);
