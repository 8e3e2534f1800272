// Pieces shared by the Pac-Man, Jr. Pac-Man and Pengo board configurations.
#pragma once

#include "mconfig.h"
#include "memory.h"

// The 384x264 raw screen of the Pac-Man board (6.144 MHz pixel clock), 288x224 shown.
void pacman_add_raw_screen(machine_config *config);
// The "mono" speaker and a three-voice Namco chip on "sound1" feeding it.
void pacman_add_namco_sound(machine_config *config, const char *tag);
// Video: the family's palette, 512 colours, the given decode table and video start.
void pacman_set_video(machine_config *config, const gfx_decode_entry *decode, machine_callback_func video_start);

// I/O port 0: the vector of the next interrupt; clears a held line.
WRITE8_HANDLER(pacman_interrupt_vector_w);
