// The vector generators: one engine that walks a display list in vector memory under
// the control of the board's state PROM (memory region "user1"), and the handler sets
// of the digital generator and the six analog variants. Drawn points collect in the
// engine and go to the vector display when the CPU starts the generator again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory.h"

struct running_machine;

// Vector memory the drivers supply, with its size in bytes (fetches past the size read
// 0); colour RAM likewise, in bytes or 16-bit words.
extern uint8_t *avgdvg_vectorram;
extern size_t avgdvg_vectorram_size;
extern uint16_t *avgdvg_vectorram16;
extern size_t avgdvg_vectorram16_size;
extern uint8_t *avgdvg_colorram;
extern size_t avgdvg_colorram_size;
extern uint16_t *avgdvg_colorram16;
extern size_t avgdvg_colorram16_size;

void video_start_dvg(running_machine *machine);
void video_start_avg(running_machine *machine);
void video_start_avg_starwars(running_machine *machine);
void video_start_avg_tempest(running_machine *machine);
void video_start_avg_mhavoc(running_machine *machine);
void video_start_avg_bzone(running_machine *machine);
void video_start_avg_quantum(running_machine *machine);

WRITE8_HANDLER(avgdvg_go_w);
WRITE8_HANDLER(avgdvg_reset_w);
WRITE16_HANDLER(avgdvg_go_word_w);
WRITE16_HANDLER(avgdvg_reset_word_w);

int avgdvg_halted();
void avg_set_flip_x(int flip);
void avg_set_flip_y(int flip);
