// Stand-ins for what sound chips call in CPU cores that are not built yet. Each goes
// when its core lands.
#include "cpu/h6280/h6280.h"

// stand-in until the HuC6280 core lands: the I/O buffer is one held byte
static uint8_t h6280io_buffer;
void h6280io_set_buffer(uint8_t data) { h6280io_buffer = data; } // stand-in until the HuC6280 core lands
uint8_t h6280io_get_buffer() { return h6280io_buffer; } // stand-in until the HuC6280 core lands
