// uPD4990A serial calendar chip: counters advanced by the driver once per video frame,
// set and read over a serial port (data, clock and command strobe).
#pragma once

#include <cstdint>

void pd4990a_register_state();
// Bit 0 data in, bit 1 clock, bit 2 command strobe.
void pd4990a_serial_w(int data);
int pd4990a_databit_r();
int pd4990a_testbit_r();
void pd4990a_frame_tick();
