// Generic driver handlers: coin counters and lock-outs, LEDs, interrupt enables and
// interrupt generators, watchdog resets, input-port reads, NVRAM and memory cards.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory.h"

struct running_machine;
struct fileio_file;

constexpr int COIN_COUNTERS = 8;

// Memory-card handler actions.
enum
{
	MEMCARD_CREATE = 0,
	MEMCARD_INSERT = 1,
	MEMCARD_EJECT = 2
};

extern uint32_t dispensed_tickets;
extern uint32_t coin_count[COIN_COUNTERS];
extern uint32_t coinlockedout[COIN_COUNTERS];
extern uint32_t servicecoinlockedout[COIN_COUNTERS];

// The NVRAM block: set by drivers or by an address map's base and size pointers.
extern uint8_t *generic_nvram;
extern uint16_t *generic_nvram16;
extern uint32_t *generic_nvram32;
extern size_t generic_nvram_size;

void generic_machine_init(running_machine *machine);

// Coins and LEDs; numbers above 7 are ignored by the coin functions.
void coin_counter_w(int num, int on);
void coin_lockout_w(int num, int on);
void coin_lockout_global_w(int on);
void service_coin_lockout_w(int num, int on);
void set_led_status(int num, int on);

// Interrupt enables.
void cpu_interrupt_enable(int cpunum, int enabled);
WRITE8_HANDLER(interrupt_enable_w);
READ8_HANDLER(interrupt_enable_r);

// Interrupt generators for the running CPU, when its interrupts are enabled.
void nmi_line_pulse();
void nmi_line_assert();
void irq0_line_hold();
void irq0_line_pulse();
void irq0_line_assert();
void irq1_line_hold();
void irq1_line_pulse();
void irq1_line_assert();
void irq2_line_hold();
void irq2_line_pulse();
void irq2_line_assert();
void irq3_line_hold();
void irq3_line_pulse();
void irq3_line_assert();
void irq4_line_hold();
void irq4_line_pulse();
void irq4_line_assert();
void irq5_line_hold();
void irq5_line_pulse();
void irq5_line_assert();
void irq6_line_hold();
void irq6_line_pulse();
void irq6_line_assert();
void irq7_line_hold();
void irq7_line_pulse();
void irq7_line_assert();

// Watchdog resets; the reads return all ones.
WRITE8_HANDLER(watchdog_reset_w);
READ8_HANDLER(watchdog_reset_r);
WRITE16_HANDLER(watchdog_reset16_w);
READ16_HANDLER(watchdog_reset16_r);
WRITE32_HANDLER(watchdog_reset32_w);
READ32_HANDLER(watchdog_reset32_r);

// Input ports 0-31 at three widths.
#define GENERIC_INPUT_PORT_DECLARE(n) \
	READ8_HANDLER(input_port_##n##_r); \
	READ16_HANDLER(input_port_##n##_word_r); \
	READ32_HANDLER(input_port_##n##_dword_r);
GENERIC_INPUT_PORT_DECLARE(0) GENERIC_INPUT_PORT_DECLARE(1) GENERIC_INPUT_PORT_DECLARE(2) GENERIC_INPUT_PORT_DECLARE(3)
GENERIC_INPUT_PORT_DECLARE(4) GENERIC_INPUT_PORT_DECLARE(5) GENERIC_INPUT_PORT_DECLARE(6) GENERIC_INPUT_PORT_DECLARE(7)
GENERIC_INPUT_PORT_DECLARE(8) GENERIC_INPUT_PORT_DECLARE(9) GENERIC_INPUT_PORT_DECLARE(10) GENERIC_INPUT_PORT_DECLARE(11)
GENERIC_INPUT_PORT_DECLARE(12) GENERIC_INPUT_PORT_DECLARE(13) GENERIC_INPUT_PORT_DECLARE(14) GENERIC_INPUT_PORT_DECLARE(15)
GENERIC_INPUT_PORT_DECLARE(16) GENERIC_INPUT_PORT_DECLARE(17) GENERIC_INPUT_PORT_DECLARE(18) GENERIC_INPUT_PORT_DECLARE(19)
GENERIC_INPUT_PORT_DECLARE(20) GENERIC_INPUT_PORT_DECLARE(21) GENERIC_INPUT_PORT_DECLARE(22) GENERIC_INPUT_PORT_DECLARE(23)
GENERIC_INPUT_PORT_DECLARE(24) GENERIC_INPUT_PORT_DECLARE(25) GENERIC_INPUT_PORT_DECLARE(26) GENERIC_INPUT_PORT_DECLARE(27)
GENERIC_INPUT_PORT_DECLARE(28) GENERIC_INPUT_PORT_DECLARE(29) GENERIC_INPUT_PORT_DECLARE(30) GENERIC_INPUT_PORT_DECLARE(31)
#undef GENERIC_INPUT_PORT_DECLARE

// NVRAM: "<short name>.nv" along "nvram_directory".
fileio_file *nvram_fopen(running_machine *machine, uint32_t openflags);
void nvram_load(running_machine *machine);
void nvram_save(running_machine *machine);
void nvram_handler_generic_0fill(running_machine *machine, fileio_file *file, int read_or_write);
void nvram_handler_generic_1fill(running_machine *machine, fileio_file *file, int read_or_write);
void nvram_handler_generic_randfill(running_machine *machine, fileio_file *file, int read_or_write);

// Memory cards: "<short name>/memcard.%03d" along "memcard_directory"; 0 on success.
int memcard_create(int index, int overwrite);
int memcard_insert(int index);
void memcard_eject(running_machine *machine);
// The inserted card, or -1.
int memcard_present();
