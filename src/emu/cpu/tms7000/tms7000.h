// Texas Instruments TMS7000 8-bit microcontroller (and its P46 variant, which reads
// peripheral register P46 through D7 00): 128-byte register file and the peripheral file
// (interrupt control, timer 1, ports A-D) inside the program space, a page-0 stack.
#pragma once

#include <cstdint>

#include "cpuintrf.h"
#include "memory.h"

// Input lines: INT1, INT2 (timer 1 raises it itself) and INT3.
constexpr int TMS7000_IRQ1_LINE = 0;
constexpr int TMS7000_IRQ2_LINE = 1;
constexpr int TMS7000_IRQ3_LINE = 2;

// I/O addresses of the ports.
constexpr uint32_t TMS7000_PORTA = 0, TMS7000_PORTB = 1, TMS7000_PORTC = 2, TMS7000_PORTD = 3;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int TMS7000_PC = 1, TMS7000_SP = 2, TMS7000_ST = 3, TMS7000_IDLE = 4,
	TMS7000_T1_CL = 5, TMS7000_T1_PS = 6, TMS7000_T1_DEC = 7;

struct tms7000_state
{
	uint16_t pc;
	uint8_t sp;
	uint8_t st;
	uint8_t irq_state[3];
	uint8_t rf[128];
	uint8_t pf[256];
	cpu_irq_callback irq_callback;
	uint8_t t1_capture_latch;
	int8_t t1_prescaler;
	int16_t t1_decrementer;
	uint8_t idle_state;
	// Cycles left to timer 1's next clock, kept per CPU so that two TMS7000s keep their
	// own timer phase (saved with the rest).
	int32_t cycle_divider;
};

extern int32_t tms7000_icount;

void tms7000_info(uint32_t state, cpu_info_value *info);
void tms7000_p46_info(uint32_t state, cpu_info_value *info);

uint8_t tms7000_internal_r(offs_t offset);
void tms7000_internal_w(offs_t offset, uint8_t data);
uint8_t tms70x0_pf_r(offs_t offset);
void tms70x0_pf_w(offs_t offset, uint8_t data);
