// The 65C816 opcode matrix, written once over the mode set; each mode set's source
// instantiates it (g65816m0.cpp to g65816m4.cpp).
#pragma once

#include "g65816ops.h"

namespace g65816ops {

template<int M>
constexpr g65816_opcode_map opcode_table =
{
/* 00 */ op_software_interrupt<M, 0xffe6, 0xfffe>, acc_read<M, DPIX, ORA>,  op_software_interrupt<M, 0xffe4, 0xfff4>, acc_read<M, SR, ORA>,
/* 04 */ rmw<M, DP, TSB>,             acc_read<M, DP, ORA>,     rmw<M, DP, ASL>,          acc_read<M, DPIL, ORA>,
/* 08 */ op_push<M, RP>,              acc_read<M, IMM, ORA>,    rmw<M, ACC, ASL>,         op_push<M, RD>,
/* 0C */ rmw<M, ABS, TSB>,            acc_read<M, ABS, ORA>,    rmw<M, ABS, ASL>,         acc_read<M, ABL, ORA>,
/* 10 */ op_branch<M, PL>,            acc_read<M, DPIY, ORA>,   acc_read<M, DPI, ORA>,    acc_read<M, SRIY, ORA>,
/* 14 */ rmw<M, DP, TRB>,             acc_read<M, DPX, ORA>,    rmw<M, DPX, ASL>,         acc_read<M, DPILY, ORA>,
/* 18 */ flag<CLC>,                   acc_read<M, ABY, ORA>,    rmw<M, ACC, INC>,         transfer<M, TCS>,
/* 1C */ rmw<M, ABS, TRB>,            acc_read<M, ABX, ORA>,    rmw<M, ABX, ASL>,         acc_read<M, ALX, ORA>,
/* 20 */ op_jsr<M>,                   acc_read<M, DPIX, AND>,   op_jsl<M>,                acc_read<M, SR, AND>,
/* 24 */ acc_read<M, DP, BIT>,        acc_read<M, DP, AND>,     rmw<M, DP, ROL>,          acc_read<M, DPIL, AND>,
/* 28 */ op_pull<M, RP>,              acc_read<M, IMM, AND>,    rmw<M, ACC, ROL>,         op_pull<M, RD>,
/* 2C */ acc_read<M, ABS, BIT>,       acc_read<M, ABS, AND>,    rmw<M, ABS, ROL>,         acc_read<M, ABL, AND>,
/* 30 */ op_branch<M, MI>,            acc_read<M, DPIY, AND>,   acc_read<M, DPI, AND>,    acc_read<M, SRIY, AND>,
/* 34 */ acc_read<M, DPX, BIT>,       acc_read<M, DPX, AND>,    rmw<M, DPX, ROL>,         acc_read<M, DPILY, AND>,
/* 38 */ flag<SEC>,                   acc_read<M, ABY, AND>,    rmw<M, ACC, DEC>,         transfer<M, TSC>,
/* 3C */ acc_read<M, ABX, BIT>,       acc_read<M, ABX, AND>,    rmw<M, ABX, ROL>,         acc_read<M, ALX, AND>,
/* 40 */ op_rti<M>,                   acc_read<M, DPIX, EOR>,   op_wdm,                   acc_read<M, SR, EOR>,
/* 44 */ op_block_move<M, -1>,        acc_read<M, DP, EOR>,     rmw<M, DP, LSR>,          acc_read<M, DPIL, EOR>,
/* 48 */ op_push<M, RA>,              acc_read<M, IMM, EOR>,    rmw<M, ACC, LSR>,         op_push<M, RK>,
/* 4C */ op_jump<JUMP_ABS>,           acc_read<M, ABS, EOR>,    rmw<M, ABS, LSR>,         acc_read<M, ABL, EOR>,
/* 50 */ op_branch<M, VC>,            acc_read<M, DPIY, EOR>,   acc_read<M, DPI, EOR>,    acc_read<M, SRIY, EOR>,
/* 54 */ op_block_move<M, 1>,         acc_read<M, DPX, EOR>,    rmw<M, DPX, LSR>,         acc_read<M, DPILY, EOR>,
/* 58 */ flag<CLI>,                   acc_read<M, ABY, EOR>,    op_push<M, RY>,           transfer<M, TCD>,
/* 5C */ op_jump<JUMP_LONG>,          acc_read<M, ABX, EOR>,    rmw<M, ABX, LSR>,         acc_read<M, ALX, EOR>,
/* 60 */ op_rts<M>,                   acc_read<M, DPIX, ADC>,   op_per<M>,                acc_read<M, SR, ADC>,
/* 64 */ store<M, DP, STZ>,           acc_read<M, DP, ADC>,     rmw<M, DP, ROR>,          acc_read<M, DPIL, ADC>,
/* 68 */ op_pull<M, RA>,              acc_read<M, IMM, ADC>,    rmw<M, ACC, ROR>,         op_rtl<M>,
/* 6C */ op_jump<JUMP_IND>,           acc_read<M, ABS, ADC>,    rmw<M, ABS, ROR>,         acc_read<M, ABL, ADC>,
/* 70 */ op_branch<M, VS>,            acc_read<M, DPIY, ADC>,   acc_read<M, DPI, ADC>,    acc_read<M, SRIY, ADC>,
/* 74 */ store<M, DPX, STZ>,          acc_read<M, DPX, ADC>,    rmw<M, DPX, ROR>,         acc_read<M, DPILY, ADC>,
/* 78 */ flag<SEI>,                   acc_read<M, ABY, ADC>,    op_pull<M, RY>,           transfer<M, TDC>,
/* 7C */ op_jump<JUMP_INDX>,          acc_read<M, ABX, ADC>,    rmw<M, ABX, ROR>,         acc_read<M, ALX, ADC>,
/* 80 */ op_bra<M>,                   store<M, DPIX, STA>,      op_brl,                   store<M, SR, STA>,
/* 84 */ store<M, DP, STY>,           store<M, DP, STA>,        store<M, DP, STX>,        store<M, DPIL, STA>,
/* 88 */ step_index<M, true, -1>,     bit_imm<M>,               transfer<M, TXA>,         op_push<M, RB>,
/* 8C */ store<M, ABS, STY>,          store<M, ABS, STA>,       store<M, ABS, STX>,       store<M, ABL, STA>,
/* 90 */ op_branch<M, CC>,            store<M, DPIY, STA>,      store<M, DPI, STA>,       store<M, SRIY, STA>,
/* 94 */ store<M, DPX, STY>,          store<M, DPX, STA>,       store<M, DPY, STX>,       store<M, DPILY, STA>,
/* 98 */ transfer<M, TYA>,            store<M, ABY, STA>,       transfer<M, TXS>,         transfer<M, TXY>,
/* 9C */ store<M, ABS, STZ>,          store<M, ABX, STA>,       store<M, ABX, STZ>,       store<M, ALX, STA>,
/* A0 */ idx_read<M, IMM, LDY>,       acc_read<M, DPIX, LDA>,   idx_read<M, IMM, LDX>,    acc_read<M, SR, LDA>,
/* A4 */ idx_read<M, DP, LDY>,        acc_read<M, DP, LDA>,     idx_read<M, DP, LDX>,     acc_read<M, DPIL, LDA>,
/* A8 */ transfer<M, TAY>,            acc_read<M, IMM, LDA>,    transfer<M, TAX>,         op_pull<M, RB>,
/* AC */ idx_read<M, ABS, LDY>,       acc_read<M, ABS, LDA>,    idx_read<M, ABS, LDX>,    acc_read<M, ABL, LDA>,
/* B0 */ op_branch<M, CS>,            acc_read<M, DPIY, LDA>,   acc_read<M, DPI, LDA>,    acc_read<M, SRIY, LDA>,
/* B4 */ idx_read<M, DPX, LDY>,       acc_read<M, DPX, LDA>,    idx_read<M, DPY, LDX>,    acc_read<M, DPILY, LDA>,
/* B8 */ flag<CLV>,                   acc_read<M, ABY, LDA>,    transfer<M, TSX>,         transfer<M, TYX>,
/* BC */ idx_read<M, ABX, LDY>,       acc_read<M, ABX, LDA>,    idx_read<M, ABY, LDX>,    acc_read<M, ALX, LDA>,
/* C0 */ idx_read<M, IMM, CPY>,       acc_read<M, DPIX, CMP>,   rep_sep<M, false>,        acc_read<M, SR, CMP>,
/* C4 */ idx_read<M, DP, CPY>,        acc_read<M, DP, CMP>,     rmw<M, DP, DEC>,          acc_read<M, DPIL, CMP>,
/* C8 */ step_index<M, true, 1>,      acc_read<M, IMM, CMP>,    step_index<M, false, -1>, op_stop<1>,
/* CC */ idx_read<M, ABS, CPY>,       acc_read<M, ABS, CMP>,    rmw<M, ABS, DEC>,         acc_read<M, ABL, CMP>,
/* D0 */ op_branch<M, NE>,            acc_read<M, DPIY, CMP>,   acc_read<M, DPI, CMP>,    acc_read<M, SRIY, CMP>,
/* D4 */ op_pei<M>,                   acc_read<M, DPX, CMP>,    rmw<M, DPX, DEC>,         acc_read<M, DPILY, CMP>,
/* D8 */ flag<CLD>,                   acc_read<M, ABY, CMP>,    op_push<M, RX>,           op_stop<2>,
/* DC */ op_jump<JUMP_IND_LONG>,      acc_read<M, ABX, CMP>,    rmw<M, ABX, DEC>,         acc_read<M, ALX, CMP>,
/* E0 */ idx_read<M, IMM, CPX>,       acc_read<M, DPIX, SBC>,   rep_sep<M, true>,         acc_read<M, SR, SBC>,
/* E4 */ idx_read<M, DP, CPX>,        acc_read<M, DP, SBC>,     rmw<M, DP, INC>,          acc_read<M, DPIL, SBC>,
/* E8 */ step_index<M, false, 1>,     acc_read<M, IMM, SBC>,    op_nop,                   transfer<M, XBA>,
/* EC */ idx_read<M, ABS, CPX>,       acc_read<M, ABS, SBC>,    rmw<M, ABS, INC>,         acc_read<M, ABL, SBC>,
/* F0 */ op_branch<M, EQ>,            acc_read<M, DPIY, SBC>,   acc_read<M, DPI, SBC>,    acc_read<M, SRIY, SBC>,
/* F4 */ op_pea<M>,                   acc_read<M, DPX, SBC>,    rmw<M, DPX, INC>,         acc_read<M, DPILY, SBC>,
/* F8 */ flag<SED>,                   acc_read<M, ABY, SBC>,    op_pull<M, RX>,           op_xce<M>,
/* FC */ op_jsr_indx<M>,              acc_read<M, ABX, SBC>,    rmw<M, ABX, INC>,         acc_read<M, ALX, SBC>,
};

}   // namespace g65816ops

// The opcode tables of the five mode sets.
extern const g65816_opcode_map g65816_opcodes_m0;
extern const g65816_opcode_map g65816_opcodes_m1;
extern const g65816_opcode_map g65816_opcodes_m2;
extern const g65816_opcode_map g65816_opcodes_m3;
extern const g65816_opcode_map g65816_opcodes_m4;
