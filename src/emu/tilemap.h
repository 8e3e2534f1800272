// Tilemaps.
#pragma once

struct tilemap;

// Flip attributes: bit 0 flips horizontally, bit 1 vertically; null means every tilemap.
void tilemap_set_flip(tilemap *tmap, int attributes);
