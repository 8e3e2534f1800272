// Validity checks of the game-driver data and of the host the build assumes.
#pragma once

#include <cstdint>

struct game_driver;
struct machine_config;
struct input_port_entry;

// Number of region types the region-length table covers.
constexpr int VALIDITY_REGION_TYPES = 176;

// Checks the drivers of the given driver's source file, or every driver when given
// none; 0 passed, 1 failed. The checks of the host run once per process, and a source
// file once checked is not checked again.
int validity_checks(const game_driver *driver);

// The checks of one driver, by its index in the driver list; each gives 1 on any error.
int validity_check_driver(int drivnum, const machine_config *config);
int validity_check_roms(int drivnum, const machine_config *config, uint32_t *region_length);
int validity_check_cpus(int drivnum, const machine_config *config, const uint32_t *region_length);
int validity_check_inputs(int drivnum, const machine_config *config, input_port_entry *memory);
int validity_check_sound(int drivnum, const machine_config *config);
