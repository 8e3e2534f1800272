// Motorola MC146818 real-time clock with 128 bytes of battery-backed registers and RAM
// behind an index port and a data port; the clock advances once per emulated second in
// BCD or binary and the register file is kept in the NVRAM file.
#pragma once

#include <cstdint>

#include "memory.h"

struct fileio_file;
struct running_machine;

constexpr int MC146818_STANDARD = 0;
constexpr int MC146818_IGNORE_CENTURY = 1;   // the year counts from 2000

void mc146818_init(int type);
void mc146818_set_time();
void mc146818_load();
void mc146818_save();
void mc146818_load_stream(fileio_file *file);
void mc146818_save_stream(fileio_file *file);
void nvram_handler_mc146818(running_machine *machine, fileio_file *file, int read_or_write);

READ8_HANDLER(mc146818_port_r);
WRITE8_HANDLER(mc146818_port_w);
READ16_HANDLER(mc146818_port16le_r);
WRITE16_HANDLER(mc146818_port16le_w);
READ32_HANDLER(mc146818_port32le_r);
WRITE32_HANDLER(mc146818_port32le_w);
READ64_HANDLER(mc146818_port64be_r);
WRITE64_HANDLER(mc146818_port64be_w);
