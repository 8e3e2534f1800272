// TSI S14001A speech chip: words from its speech ROM played as delta-modulated phones.
// All handlers act on chip 0.
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct S14001A_interface
{
	int region;   // speech ROM region
};

void s14001a_reg_w(int data);
void s14001a_rst_w(int data);
int s14001a_bsy_r();
void s14001a_set_volume(int volume);
void s14001a_set_clock(int divider);

void s14001a_get_info(void *token, uint32_t state, sound_info_value *info);
