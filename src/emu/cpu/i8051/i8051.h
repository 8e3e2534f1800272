// MCS-51 CPU core (I8051, I8052, I8751, I8752): internal RAM and special function
// registers in the context, ports 0-3 in the I/O space, external data memory (MOVX) in
// the data space, timers 0-2, the serial port and two interrupt priority levels.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Input lines.
constexpr int I8051_INT0_LINE = 0;
constexpr int I8051_INT1_LINE = 1;
constexpr int I8051_RX_LINE = 4;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int I8051_PC = 1, I8051_SP = 2, I8051_PSW = 3, I8051_ACC = 4, I8051_B = 5, I8051_DPH = 6,
              I8051_DPL = 7, I8051_IE = 8, I8051_R0 = 9, I8051_R1 = 10, I8051_R2 = 11, I8051_R3 = 12,
              I8051_R4 = 13, I8051_R5 = 14, I8051_R6 = 15, I8051_R7 = 16, I8051_RB = 17;

typedef void (*i8051_serial_tx_func)(int data);
typedef int (*i8051_serial_rx_func)(int unused);
typedef int (*i8051_eram_address_func)(int address, int mask);

// The serial transmitter (kept per CPU).
struct i8051_serial_tx
{
	uint8_t tx_mode;        // 0 bits timed by clocks, 1 bits clocked by timer 2
	uint8_t tx_busy;
	uint8_t tx_byte;
	uint8_t tx_bits_left;
	uint8_t tx_bit_clocks;
};

struct i8051_context
{
	uint16_t ppc;
	uint16_t pc;
	uint16_t subtype;
	uint8_t cur_irq;
	uint8_t irq_priority;
	uint8_t rwm;
	int32_t prev_used_cycles;
	int32_t int0_state, int1_state;
	uint8_t irq_candidate;
	int32_t irq_candidate_priority;
	uint8_t po, sp, dpl, dph, pcon, tcon, tmod, tl0, tl1, th0, th1, p1, scon, sbuf, p2, ie, p3, ip;
	uint8_t t2con, rcap2l, rcap2h, tl2, th2, psw, acc, b;
	uint8_t int_ram[256];
	uint8_t ram_above_7f;   // 1: indirect accesses above 0x7F reach RAM (8052); 0: the SFRs (8051)
	i8051_serial_tx tx;
	cpu_irq_callback irq_callback;
	i8051_serial_tx_func serial_tx_callback;
	i8051_serial_rx_func serial_rx_callback;
	i8051_eram_address_func eram_address_callback;
};

extern int32_t i8051_icount;

// Driver entry points: the next reset of an MCS-51 CPU takes these.
void i8051_set_serial_tx_callback(i8051_serial_tx_func callback);
void i8051_set_serial_rx_callback(i8051_serial_rx_func callback);
void i8051_set_eram_address_callback(i8051_eram_address_func callback);

void i8051_get_info(uint32_t state, cpu_info_value *info);
void i8052_get_info(uint32_t state, cpu_info_value *info);
void i8751_get_info(uint32_t state, cpu_info_value *info);
void i8752_get_info(uint32_t state, cpu_info_value *info);
