// Writes a synthetic ROM set for any driver: the test gives the contents of each memory
// region as the board should see it after loading (16-bit CPU and big-endian regions in
// their big-endian byte order, before any conversion to the host's), and the files of the driver's ROM
// list are cut from those images (offsets, lengths, continued and reloaded parts,
// nibble loads, interleaved and byte-swapped loads) and written to rompath/<short name>.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct game_driver;

// Region type (REGION_CPU1 ...) to the region's contents; missing regions and bytes
// past an image's end are written as 0.
using rom_region_images = std::map<uint32_t, std::vector<uint8_t>>;

bool rom_set_write(const game_driver *driver, const rom_region_images &images, const std::string &rompath);
// The regions as the loader fills them from the files rom_set_write writes (holes
// between files stay 0, reloaded parts repeat their file).
rom_region_images rom_set_loaded(const game_driver *driver, const rom_region_images &images);
