// DEC PDP-1 CPU core: 18-bit words in one's complement, run memory cycle by memory
// cycle (fetch, defer, execute, break), with read-in from paper tape, the sequence
// break system (one channel, or sixteen with the type 20 option), extend mode and
// optional hardware multiply and divide. In-out instructions go to 64 handlers.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n); 37 and 38 are write-only commands.
constexpr int PDP1_PC = 1, PDP1_IR = 2, PDP1_MB = 3, PDP1_MA = 4, PDP1_AC = 5, PDP1_IO = 6;
constexpr int PDP1_PF = 7, PDP1_PF1 = 8, PDP1_TA = 14, PDP1_TW = 15, PDP1_SS = 16, PDP1_SS1 = 17;
constexpr int PDP1_SNGL_STEP = 23, PDP1_SNGL_INST = 24, PDP1_EXTEND_SW = 25, PDP1_RUN = 26;
constexpr int PDP1_CYC = 27, PDP1_DEFER = 28, PDP1_BRK_CTR = 29, PDP1_OV = 30, PDP1_RIM = 31;
constexpr int PDP1_SBM = 32, PDP1_EXD = 33, PDP1_IOC = 34, PDP1_IOH = 35, PDP1_IOS = 36;
constexpr int PDP1_START_CLEAR = 37, PDP1_IO_COMPLETE = 38;

// An IOT handler: (IOT code 0-63, completion flag, instruction word, io, ac).
typedef void (*pdp1_iot_handler)(int op2, int nac, int mb, int *io, int ac);

struct pdp1_config
{
	pdp1_iot_handler iot_handlers[64]; // null: a handler that does nothing
	void (*read_tape)();               // read-in tape: puts a word in io and signals ios
	void (*start_clear)();             // called by a start clear
	int extend_support;                // 0 none, 1 32 K words, 2 64 K words
	int hw_mul_div;                    // full multiply and divide instead of the steps
	int type_20_sbs;                   // sixteen-channel sequence break system
};

struct pdp1_core
{
	uint32_t pc, ir, mb, ma, ac, io, pf, ta, tw, ss;
	uint32_t sngl_step, sngl_inst, exs, run, cyc, defer, brk_ctr;
	uint32_t ov;
	uint32_t rim, sbm, exd, ext_address, ioc, ioh, ios;
	uint32_t irq_state;                // the 16 sequence break request lines
	uint32_t break_enable, break_request, break_active;
	uint32_t rim_step;
	uint32_t break_pending, break_channel, break_return, break_hold;
	pdp1_iot_handler iot_handlers[64];
	void (*read_tape)();
	void (*start_clear)();
	uint32_t extend_support, addr_mask, ext_mask, hw_mul_div, type_20_sbs;
};

extern int32_t pdp1_icount;

void pdp1_get_info(uint32_t state, cpu_info_value *info);
