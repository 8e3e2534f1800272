// NEC V-series CPU core: the V20, V25, V30, V33 and V35, which run the 8086 instruction
// set with NEC's register names and extensions. One context record and one instruction
// set serve every variant; a variant only picks the bus width, the timing column and
// the name it reports.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

constexpr int NEC_INPUT_LINE_IRQ = 0;
constexpr int NEC_INPUT_LINE_NMI = 32;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int NEC_PC = 0, NEC_IP = 1, NEC_AW = 2, NEC_CW = 3, NEC_DW = 4, NEC_BW = 5, NEC_SP = 6,
	NEC_BP = 7, NEC_IX = 8, NEC_IY = 9, NEC_FLAGS = 10, NEC_DS1 = 11, NEC_PS = 12, NEC_SS = 13,
	NEC_DS0 = 14, NEC_VECTOR = 15, NEC_PENDING = 16;

struct nec_memory_interface
{
	uint32_t fetch_xor;    // 0 on the 8-bit bus, 1 on the 16-bit bus
	uint32_t bus16;        // selects the word routines of the 16-bit bus
};

struct nec_context
{
	uint16_t regs_w[8];    // AW, CW, DW, BW, SP, BP, IX, IY (byte halves in host order)
	uint16_t sregs[4];     // DS1, PS, SS, DS0
	uint16_t ip;
	int32_t SignVal;
	uint32_t AuxVal, OverVal, ZeroVal, CarryVal, ParityVal;
	uint8_t TF, IF, DF, MF;
	uint32_t int_vector;
	uint32_t pending_irq;
	uint32_t nmi_state;
	uint32_t irq_state;
	uint8_t no_interrupt;
	cpu_irq_callback irq_callback;
	nec_memory_interface mem;
};

extern int32_t nec_icount;

void nec_get_info(uint32_t state, cpu_info_value *info);
void v20_get_info(uint32_t state, cpu_info_value *info);
void v25_get_info(uint32_t state, cpu_info_value *info);
void v30_get_info(uint32_t state, cpu_info_value *info);
void v33_get_info(uint32_t state, cpu_info_value *info);
void v35_get_info(uint32_t state, cpu_info_value *info);

// The V30MZ: the V-series instruction set on an 8-bit bus with its own cycle counts,
// context record and save-state module "V30MZ".
extern int32_t v30mz_icount;
void v30mz_get_info(uint32_t state, cpu_info_value *info);
