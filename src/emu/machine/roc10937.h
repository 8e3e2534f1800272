// ROC10937 vacuum fluorescent display controller: up to three 16-character displays of
// 16-segment characters with point and comma, shown through the named outputs "vfd"
// (display d, position j is index d x 16 + j).
#pragma once

#include <cstdint>

constexpr int ROC10937_MAX_DISPLAYS = 3;

void roc10937_init(int id, int type, int reversed);
void roc10937_reset(int id);
// 1 when the display changed.
int roc10937_write_byte(int id, int data);
// Serial input, bits inverted, most significant first.
void roc10937_shift_data(int id, int bit);
void roc10937_update_outputs(int id);
uint32_t *roc10937_get_segments(int id);
uint32_t *roc10937_get_outputs(int id);
char *roc10937_get_string(int id);
