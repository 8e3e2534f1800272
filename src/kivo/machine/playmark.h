// The Playmark sound controller's side of the board: the command latch the 68000 fills,
// the PIC16C57's port handlers that pass bytes on to the OKI and switch its sample bank,
// and the loader that turns the PIC program, kept as Intel HEX text, into program words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory.h"

struct running_machine;
struct fileio_file;
struct eeprom_interface;

extern uint16_t playmark_snd_command;
extern uint16_t playmark_snd_flag;
extern uint8_t playmark_oki_control;
extern uint8_t playmark_oki_command;
extern uint32_t playmark_old_oki_bank;

// Where the port handlers reach the OKI; by default chip 0 and the "sound1" region.
struct playmark_oki_port
{
	void (*write)(uint8_t data);
	uint8_t (*status)();
	void (*set_bank_base)(uint32_t base);
	uint32_t (*sample_length)();
};
extern playmark_oki_port playmark_oki;

WRITE16_HANDLER(playmark_snd_command_w);
WRITE8_HANDLER(playmark_oki_banking_w);
WRITE8_HANDLER(playmark_oki_w);
WRITE8_HANDLER(playmark_snd_control_w);
READ8_HANDLER(playmark_snd_command_r);
READ8_HANDLER(playmark_snd_flag_r);
READ8_HANDLER(PIC16C5X_T0_clk_r);

// Clears the latches (the driver's start values).
void playmark_sound_reset_latches();

// Converts the HEX text: 16-byte data records fill words from 0 on in file order, each
// word's low byte first; a word with a non-hex digit is dropped. Returns the
// configuration word, or -1 when the text has no configuration record.
int playmark_pic_hex_convert(const uint8_t *text, size_t length, uint16_t *words, size_t word_count);

// The Playmark serial EEPROM (64 words of 16 bits) and its NVRAM handler: saved to the
// NVRAM file, or loaded from it, or 128 zero bytes when there is none.
extern const eeprom_interface playmark_eeprom_interface;
void playmark_nvram_handler(running_machine *machine, fileio_file *file, int read_or_write);
