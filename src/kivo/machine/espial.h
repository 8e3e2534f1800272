// What the Orca boards share: the Espial board's palette, machine reset, the main CPU's
// interrupt pair and its interrupt enable, the sound command latch and the whole sound
// CPU side (maps and NMI enable); and the plain 60 Hz screen these boards configure.
#pragma once

#include <cstdint>

#include "mconfig.h"
#include "memory.h"

struct running_machine;

// One of the three resistor-weighted bits of a colour gun: 0x21, 0x47 and 0x97.
inline uint8_t orca_gun(int bit0, int bit1, int bit2)
{
	return uint8_t(0x21 * (bit0 & 1) + 0x47 * (bit1 & 1) + 0x97 * (bit2 & 1));
}
// Sets palette entry n of a machine without a colour-table object.
void orca_set_color(running_machine *machine, uint32_t n, uint8_t r, uint8_t g, uint8_t b);

// A 60 Hz screen "main" with a 16-bit indexed bitmap, the given size, visible area and
// vertical blank in microseconds; raster video.
void orca_add_screen(machine_config *config, int width, int height, rectangle visarea, int vblank_usec);
// The "mono" speaker and one AY-3-8910 feeding it with the gain; returns the chip.
sound_config *orca_add_ay8910(machine_config *config, const char *tag, uint32_t clock, float gain, const void *chip_config);

// The Espial palette: two PROMs of (colour count) 4-bit entries.
void palette_init_espial(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);

// Main CPU interrupts disabled by a zero-delay timer; the sound CPU's NMI disabled.
void machine_reset_espial(running_machine *machine);
// Two per frame: IRQ 0 held on the first call, an NMI pulse on the last.
void orca_main_vblank_interrupt();
// Four (or eight) per frame: an NMI pulse while the sound CPU has enabled it.
void orca_sound_vblank_nmi();

WRITE8_HANDLER(zodiac_master_soundlatch_w);
WRITE8_HANDLER(zodiac_master_interrupt_enable_w);
WRITE8_HANDLER(espial_sound_nmi_enable_w);

// The sound CPU's program read and write maps and its I/O write map.
ADDRESS_MAP_EXTERN(espial_sound_readmem);
ADDRESS_MAP_EXTERN(espial_sound_writemem);
ADDRESS_MAP_EXTERN(espial_sound_writeport);

// The address-map slots of a CPU: program read and write, I/O read and write.
constexpr int ORCA_MAP_READ = 0, ORCA_MAP_WRITE = 1, ORCA_MAP_IO_READ = 4, ORCA_MAP_IO_WRITE = 5;

// The sound CPU of the Espial and Zodiack boards: maps and the NMI generator.
void orca_configure_sound_cpu(cpu_config *cpu, int nmis_per_frame);
