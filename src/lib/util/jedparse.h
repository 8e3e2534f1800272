// JEDEC fuse maps of programmable logic devices: reading and writing the JEDEC text
// transfer format and a compact binary form (a big-endian fuse count, then the fuses).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t JED_MAX_FUSES = 65536;

// Fuse n is bit (n mod 8) of byte n / 8; bits beyond the number of fuses are 0.
struct jedec_fuse_map
{
	uint32_t numfuses;
	uint8_t fusemap[JED_MAX_FUSES / 8];
};

enum
{
	JEDERR_NONE = 0,
	JEDERR_INVALID_DATA = 1,
	JEDERR_BAD_XMIT_SUM = 2,
	JEDERR_BAD_FUSE_SUM = 3
};

// Parses JEDEC text; a fuse number past the map is invalid data. A failed read leaves
// a partly filled map.
int jedec_read_text(const void *data, size_t length, jedec_fuse_map *result);
// Writes the map as JEDEC text; returns the full length and copies every piece that
// fits whole into the buffer.
size_t jedec_write_text(const jedec_fuse_map *jed, void *data, size_t length);

// 0 with the map filled, or 1 for data that is not a valid binary fuse map.
int jedec_read_binary(const void *data, size_t length, jedec_fuse_map *result);
// Writes the binary form when the buffer is large enough; returns its full length.
size_t jedec_write_binary(const jedec_fuse_map *jed, void *data, size_t length);
