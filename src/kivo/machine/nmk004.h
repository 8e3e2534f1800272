// NMK004 sound controller: takes one command byte from the 68000 and sequences music and
// effects from its sound ROM ("cpu2") on the YM2203 and the two OKIM6295s, ticked by
// the YM2203's timer A interrupt.
#pragma once

#include <cstdint>

#include "memory.h"

// What the sequencer drives. The board's chips by default; a test may put its own in.
struct nmk004_bus
{
	void (*ym_address)(uint8_t reg);
	void (*ym_data)(uint8_t data);
	uint8_t (*ym_status)();
	uint8_t (*oki_status)(int chip);
	void (*oki_command)(int chip, uint8_t data);
};

// nullptr: the YM2203 #0 and OKIM6295 #0 and #1 of the board.
void nmk004_set_bus(const nmk004_bus *bus);

WRITE16_HANDLER(NMK004_w);
READ16_HANDLER(NMK004_r);

// Machine reset of the NMK004 boards: the initialisation runs once every chip is reset.
void nmk004_start(running_machine *machine);
// The initialisation itself on the given sound ROM and sample regions (the timer of
// nmk004_start calls it with "cpu2", "sound1" and "sound2").
void nmk004_init(const uint8_t *rom, uint32_t rom_length, uint8_t *sound1, uint32_t sound1_length, uint8_t *sound2,
                 uint32_t sound2_length);
// The YM2203 interrupt handler of the NMK004 boards: one sequencer tick per timer A.
void nmk004_tick(int irq);
void nmk004_play_sample(int code);
