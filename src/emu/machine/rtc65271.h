// RTC65271 real-time clock: the 64 registers of the common CMOS clock layout (clock,
// alarm, control registers A-D, 50 bytes of RAM) and 4 KB of extended RAM in 128 pages
// of 32 bytes, supplied by the driver.
#pragma once

#include <cstdint>

struct fileio_file;

// Receives the interrupt output: 1 asserted, 0 released.
typedef void (*rtc65271_interrupt_func)(int state);

void rtc65271_init(uint8_t *xram, rtc65271_interrupt_func interrupt_callback);
uint8_t rtc65271_r(int xramsel, uint32_t offset);
void rtc65271_w(int xramsel, uint32_t offset, uint8_t data);
// 0 on success, 1 on a short file or an unknown format version (what was read stays).
int rtc65271_file_load(fileio_file *file);
int rtc65271_file_save(fileio_file *file);
