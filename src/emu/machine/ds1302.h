// DS1302 clock chip on a three-wire serial port (reset, clock, data), answering with
// the machine's start date and time; 32 bytes of RAM that are not kept.
#pragma once

void ds1302_rst_w(int state);
void ds1302_dat_w(int state);
int ds1302_dat_r();
void ds1302_clk_w(int state);
