// What the TLCS-90 core's sources share: the live context, the operation numbers of
// decoded instructions, operand access, interrupt requests and the timer callbacks.
#pragma once

#include <cstdint>

#include "tlcs90.h"

struct running_machine;

// The one live context; the CPU interface copies it in and out.
extern t90_regs t90_context;
namespace {
[[maybe_unused]] t90_regs &T = t90_context;
}

// Operations: the index of the mnemonic; 16-bit forms add 0x80.
enum
{
	O_UNK, O_NOP, O_EX, O_EXX, O_LD, O_LDW, O_LDA, O_LDI, O_LDIR, O_LDD, O_LDDR, O_CPI, O_CPIR, O_CPD, O_CPDR,
	O_PUSH, O_POP, O_JP, O_JR, O_CALL, O_CALLR, O_RET, O_RETI, O_HALT, O_DI, O_EI, O_SWI, O_DAA, O_CPL, O_NEG,
	O_LDAR, O_RCF, O_SCF, O_CCF, O_TSET, O_BIT, O_SET, O_RES, O_INC, O_DEC, O_INCX, O_DECX, O_INCW, O_DECW,
	O_ADD, O_ADC, O_SUB, O_SBC, O_AND, O_XOR, O_OR, O_CP, O_RLC, O_RRC, O_RL, O_RR, O_SLA, O_SRA, O_SLL, O_SRL,
	O_RLD, O_RRD, O_DJNZ, O_MUL, O_DIV
};
constexpr int O_16 = 0x80;

uint8_t t90_read1_8();
uint8_t t90_read2_8();
void t90_write1_8(uint8_t v);
void t90_write2_8(uint8_t v);
uint16_t t90_read1_16();
uint16_t t90_read2_16();
void t90_write1_16(uint16_t v);
void t90_write2_16(uint16_t v);

// Records a request bit (3-13, or 1 for the NMI) and accepts at once when it may.
void t90_set_irq_line(int bit, int state);
void t90_take_interrupt();

// Timer callbacks: param = CPU number x 8 + timer number.
void t90_timer_callback(running_machine *machine, void *ptr, int32_t param);
void t90_timer4_callback(running_machine *machine, void *ptr, int32_t param);
