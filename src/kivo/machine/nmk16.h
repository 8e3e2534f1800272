// NMK 16-bit boards: the two-per-frame vertical-blank interrupt and the coin logic that
// Thunder Dragon and Hacha Mecha Fighter run in their video updates.
#pragma once

#include <cstddef>
#include <cstdint>

// The main RAM (its word 0 is the coin logic's flag word) and the RAM shared with the
// protection MCU (the credit word at byte 0xF00); the address maps fill them.
extern uint16_t *nmk16_mainram;
extern size_t nmk16_mainram_size;
extern uint16_t *nmk16_sharedram;
extern size_t nmk16_sharedram_size;

// IRQ 4 at the vertical blank, IRQ 2 half a frame later.
void nmk_interrupt();

// The coin logic's own state: port 0's low byte this frame and the frame before, and
// the coins counted towards a credit in each slot.
struct nmk16_coin_state
{
	uint8_t previous, current;
	int coins[2];
};

// One frame of the coin logic on port 0's low byte and the two 3-bit coin settings,
// updating the flag word and the credit word.
void nmk16_coin_update(nmk16_coin_state &state, uint8_t port0, int coin_a, int coin_b, uint16_t &flags, uint16_t &credits);

// Once a frame: coins and starts into the credit word. tdragon = 1 reads the coin
// settings from port 3 bits 0-5, 0 from port 2 bits 8-13.
void nmk16_coin_logic(int tdragon);
// Clears the coin counters and the port history (machine start).
void nmk16_coin_logic_reset();
