// Quiz Panicuru Fantasy video: a background and a text layer of 16x16 tiles, each with a
// 2-bit tile bank, scrolled by four words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint16_t *quizpani_bg_videoram;
extern size_t quizpani_bg_videoram_size;
extern uint16_t *quizpani_txt_videoram;
extern size_t quizpani_txt_videoram_size;
extern uint16_t *quizpani_scrollreg;

uint32_t quizpani_bg_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
void quizpani_video_start(running_machine *machine);
uint32_t quizpani_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE16_HANDLER(quizpani_bg_videoram_w);
WRITE16_HANDLER(quizpani_txt_videoram_w);
WRITE16_HANDLER(quizpani_tilesbank_w);
