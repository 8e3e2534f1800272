// Microchip PIC16C54/55/56/57/58: 8-bit microcontrollers with 12-bit instruction words,
// a two-level return stack, a banked register file, up to three ports, TMR0 with a
// prescaler and a watchdog. The program space holds host-order 16-bit words.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int PIC16C5x_PC = 1;
constexpr int PIC16C5x_STK0 = 2;
constexpr int PIC16C5x_STK1 = 3;
constexpr int PIC16C5x_FSR = 4;
constexpr int PIC16C5x_W = 5;
constexpr int PIC16C5x_ALU = 6;
constexpr int PIC16C5x_STR = 7;
constexpr int PIC16C5x_OPT = 8;
constexpr int PIC16C5x_TMR0 = 9;
constexpr int PIC16C5x_PRTA = 10;
constexpr int PIC16C5x_PRTB = 11;
constexpr int PIC16C5x_PRTC = 12;
constexpr int PIC16C5x_WDT = 13;
constexpr int PIC16C5x_TRSA = 14;
constexpr int PIC16C5x_TRSB = 15;
constexpr int PIC16C5x_TRSC = 16;
constexpr int PIC16C5x_PSCL = 17;

// I/O space addresses of the ports and the T0 pin.
constexpr uint32_t PIC16C5x_PORTA = 0x00;
constexpr uint32_t PIC16C5x_PORTB = 0x01;
constexpr uint32_t PIC16C5x_PORTC = 0x02;
constexpr uint32_t PIC16C5x_T0 = 0x10;

// The register context. The values kept per chip besides the registers (model, RAM
// mask, reset vector, TMR0 write hold, T0 sample, last ADDWF/SUBWF operand) live here
// too, so that several chips in one machine keep their own.
struct pic16c5x_context
{
	uint16_t PC;
	uint16_t PREVPC;
	uint8_t W;
	uint8_t OPTION;
	uint16_t CONFIG;
	uint8_t ALU;
	uint16_t WDT;
	uint8_t TRISA, TRISB, TRISC;
	uint16_t STACK[2];
	uint16_t prescaler;
	uint32_t opcode;
	uint8_t file[8];            // 0 unused, TMR0, PCL, STATUS, FSR, PORTA, PORTB, PORTC
	int8_t old_data;
	uint8_t old_T0;
	uint8_t picRAMmask;
	int32_t delay_timer;
	int32_t picmodel;
	int32_t reset_vector;
};

extern int pic16c5x_cycles_left;

// The configuration word from the program image; it takes effect at the next power-on
// or watchdog reset.
void pic16c5x_set_config(int data);

void pic16C54_get_info(uint32_t state, cpu_info_value *info);
void pic16C55_get_info(uint32_t state, cpu_info_value *info);
void pic16C56_get_info(uint32_t state, cpu_info_value *info);
void pic16C57_get_info(uint32_t state, cpu_info_value *info);
void pic16C58_get_info(uint32_t state, cpu_info_value *info);
