// POKEY: four-channel polynomial sound generator with interval timers, interrupts,
// potentiometer scanning, keyboard, serial port and a random-number register.
// Up to four chips are reached through the handlers (pokey1_* ... pokey4_*).
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

// Interrupt bits, shared by IRQEN, IRQST and the interrupt callback's mask.
constexpr int POKEY_IRQ_BREAK = 0x80;
constexpr int POKEY_IRQ_KEYBOARD = 0x40;
constexpr int POKEY_IRQ_SERIN = 0x20;
constexpr int POKEY_IRQ_SEROUT_READY = 0x10;
constexpr int POKEY_IRQ_SEROUT_DONE = 0x08;
constexpr int POKEY_IRQ_TIMER4 = 0x04;
constexpr int POKEY_IRQ_TIMER2 = 0x02;
constexpr int POKEY_IRQ_TIMER1 = 0x01;

// A pot reader: called with the pot number, returns its position (above 228 reads
// as 228), or -1 when the pot gives no value.
typedef int (*pokey_pot_read)(offs_t pot);

// A chip's configuration; a chip without one has no callbacks.
struct pokey_interface
{
	pokey_pot_read pot_r[8];
	read8_handler allpot_r;
	read8_handler serin_r;           // called with the register offset
	write8_handler serout_w;         // called with the register offset and the byte
	void (*interrupt_cb)(int mask);
};

READ8_HANDLER(pokey1_r);
READ8_HANDLER(pokey2_r);
READ8_HANDLER(pokey3_r);
READ8_HANDLER(pokey4_r);
WRITE8_HANDLER(pokey1_w);
WRITE8_HANDLER(pokey2_w);
WRITE8_HANDLER(pokey3_w);
WRITE8_HANDLER(pokey4_w);

// Four chips in one 64-byte window: offsets 0x00-0x1f hold registers 0-7 of chips
// 0-3, 0x20-0x3f registers 8-15.
READ8_HANDLER(quad_pokey_r);
WRITE8_HANDLER(quad_pokey_w);

// Serial input arrives after that many chip clocks.
void pokey1_serin_after(int clocks);
void pokey2_serin_after(int clocks);
void pokey3_serin_after(int clocks);
void pokey4_serin_after(int clocks);

void pokey1_break_key(int shift);
void pokey2_break_key(int shift);
void pokey3_break_key(int shift);
void pokey4_break_key(int shift);

void pokey1_key_event(int code, int pressed);
void pokey2_key_event(int code, int pressed);
void pokey3_key_event(int code, int pressed);
void pokey4_key_event(int code, int pressed);

void pokey_get_info(void *token, uint32_t state, sound_info_value *info);
