// Texas Instruments 9900 family: the TMS9900 (16-bit bus), the TMS9980A (8-bit bus,
// 14 address bits) and the TMS9995 (8-bit bus, on-chip RAM, decrementer, MID trap),
// built from one core (99xxcore.h). Registers R0-R15 live in memory at WP.
#pragma once

#include <cstdint>

#include "cpuintrf.h"
#include "timer.h"

// Register numbers (selector 95 + n and 0x20006 + n); R0-R15 are 5-20.
constexpr int TMS99XX_PC = 1;
constexpr int TMS99XX_WP = 2;
constexpr int TMS99XX_STATUS = 3;
constexpr int TMS99XX_IR = 4;
constexpr int TMS99XX_R0 = 5;

// Input lines: 0-2 the interrupt inputs, 32 the LOAD input.
constexpr int TMS99XX_LINE_LOAD = 32;

typedef void (*tms99xx_idle_func)(int state);

struct tms99xx_config
{
	tms99xx_idle_func idle_callback;
};

struct tms9995_config
{
	int auto_wait_state;
	tms99xx_idle_func idle_callback;
	int is_mp9537;
};

struct tms99xx_context
{
	uint16_t WP;
	uint16_t PC;
	uint16_t STATUS;
	uint16_t IR;
	uint8_t interrupt_pending;
	uint8_t load_state;
	uint8_t irq_level;
	uint8_t irq_state;
	cpu_irq_callback irq_callback;
	uint8_t IDLE;
	uint8_t disable_interrupt_recognition;
	tms99xx_idle_func idle_callback;
};

struct tms9995_context
{
	uint16_t WP;
	uint16_t PC;
	uint16_t STATUS;
	uint16_t IR;
	uint8_t interrupt_pending;
	uint8_t load_state;
	uint8_t irq_level;
	uint8_t int_state;
	uint8_t int_latch;
	cpu_irq_callback irq_callback;
	uint8_t IDLE;
	uint8_t RAM[256];
	uint8_t decrementer_enabled;
	uint16_t decrementer_interval;
	uint16_t decrementer_count;
	timer *decrementer_timer;
	uint16_t flag;
	uint8_t MID_flag;
	uint8_t memory_wait_states_byte;
	uint8_t memory_wait_states_word;
	uint8_t is_mp9537;
	uint8_t disable_interrupt_recognition;
	tms99xx_idle_func idle_callback;
};

extern int32_t tms9900_icount;
extern int32_t tms9980a_icount;
extern int32_t tms9995_icount;

void tms9900_get_info(uint32_t state, cpu_info_value *info);
void tms9980a_get_info(uint32_t state, cpu_info_value *info);
void tms9995_get_info(uint32_t state, cpu_info_value *info);
