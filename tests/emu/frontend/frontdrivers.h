// Game drivers of the front-end tests: sets to audit and identify, games to list, and one
// driver per fault the validity checks look for (each in a source file of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "driver.h"

// The contents the ROM lists' hashes were computed from: seed 1-8 with their lengths.
std::vector<uint8_t> rom_pattern(int seed, size_t length);
// The fuse map whose binary form is the "pal.bin" ROM of palgame, as JEDEC text.
extern const char palgame_fuses_text[];

extern const game_driver goodset_driver, cloneset_driver, dumpset_driver, biosroot_driver, onbios_driver;
extern const game_driver smpgame_driver, smpnone_driver, diskgame_driver, palgame_driver, listgame_driver;

// Drivers with a deliberate fault, and the message the checks give for it.
struct faulty_driver
{
	const game_driver *driver;
	const char *message;
};
extern const faulty_driver faulty_drivers[];
extern const int faulty_driver_count;
