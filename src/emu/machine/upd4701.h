// NEC uPD4701 two-axis incremental encoder counter with three switch inputs, between a
// trackball and the game CPU. One chip (number 0).
#pragma once

#include <cstdint>

void uPD4701_init(int chip);
void uPD4701_ul_w(int chip, int data);
void uPD4701_xy_w(int chip, int data);
void uPD4701_cs_w(int chip, int data);
void uPD4701_resetx_w(int chip, int data);
void uPD4701_resety_w(int chip, int data);
int uPD4701_d_r(int chip);
int uPD4701_sf_r(int chip);
int uPD4701_cf_r(int chip);
void uPD4701_x_add(int chip, int dx);
void uPD4701_y_add(int chip, int dy);
void uPD4701_switches_set(int chip, int data);
