// The four opcode grids of the 6800 family, one per map: row =
// high nibble, column = low nibble, each cell the instruction, its addressing mode and
// its cycle count (99 for an illegal or undocumented cell). The tests parse them and
// hold the core's maps, cycle tables and assembled programs against them.
#pragma once

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>

namespace m6800test {

inline const char grid_6800[] = R"(
| 0x | illegal 99 | NOP inh 2 | illegal 99 | illegal 99 | illegal 99 | illegal 99 | TAP inh 2 | TPA inh 2 | INX inh 4 | DEX inh 4 | CLV inh 2 | SEV inh 2 | CLC inh 2 | SEC inh 2 | CLI inh 2 | SEI inh 2 |
| 1x | SBA inh 2 | CBA inh 2 | illegal 99 | illegal 99 | illegal 99 | illegal 99 | TAB inh 2 | TBA inh 2 | illegal 99 | DAA inh 2 | illegal 99 | ABA inh 2 | illegal 99 | illegal 99 | illegal 99 | illegal 99 |
| 2x | BRA rel 4 | BRN rel 99 | BHI rel 4 | BLS rel 4 | BCC rel 4 | BCS rel 4 | BNE rel 4 | BEQ rel 4 | BVC rel 4 | BVS rel 4 | BPL rel 4 | BMI rel 4 | BGE rel 4 | BLT rel 4 | BGT rel 4 | BLE rel 4 |
| 3x | TSX inh 4 | INS inh 4 | PULA inh 4 | PULB inh 4 | DES inh 4 | TXS inh 4 | PSHA inh 4 | PSHB inh 4 | illegal 99 | RTS inh 5 | illegal 99 | RTI inh 10 | illegal 99 | illegal 99 | WAI inh 9 | SWI inh 12 |
| 4x | NEGA inh 2 | illegal 99 | illegal 99 | COMA inh 2 | LSRA inh 2 | illegal 99 | RORA inh 2 | ASRA inh 2 | ASLA inh 2 | ROLA inh 2 | DECA inh 2 | illegal 99 | INCA inh 2 | TSTA inh 2 | illegal 99 | CLRA inh 2 |
| 5x | NEGB inh 2 | illegal 99 | illegal 99 | COMB inh 2 | LSRB inh 2 | illegal 99 | RORB inh 2 | ASRB inh 2 | ASLB inh 2 | ROLB inh 2 | DECB inh 2 | illegal 99 | INCB inh 2 | TSTB inh 2 | illegal 99 | CLRB inh 2 |
| 6x | NEG ind 7 | illegal 99 | illegal 99 | COM ind 7 | LSR ind 7 | illegal 99 | ROR ind 7 | ASR ind 7 | ASL ind 7 | ROL ind 7 | DEC ind 7 | illegal 99 | INC ind 7 | TST ind 7 | JMP ind 4 | CLR ind 7 |
| 7x | NEG ext 6 | illegal 99 | illegal 99 | COM ext 6 | LSR ext 6 | illegal 99 | ROR ext 6 | ASR ext 6 | ASL ext 6 | ROL ext 6 | DEC ext 6 | illegal 99 | INC ext 6 | TST ext 6 | JMP ext 3 | CLR ext 6 |
| 8x | SUBA imm 2 | CMPA imm 2 | SBCA imm 2 | illegal 99 | ANDA imm 2 | BITA imm 2 | LDAA imm 2 | STAA imm 99 | EORA imm 2 | ADCA imm 2 | ORAA imm 2 | ADDA imm 2 | CPX imm 3 | BSR rel 8 | LDS imm 3 | STS imm 99 |
| 9x | SUBA dir 3 | CMPA dir 3 | SBCA dir 3 | illegal 99 | ANDA dir 3 | BITA dir 3 | LDAA dir 3 | STAA dir 4 | EORA dir 3 | ADCA dir 3 | ORAA dir 3 | ADDA dir 3 | CPX dir 4 | JSR dir 99 | LDS dir 4 | STS dir 5 |
| Ax | SUBA ind 5 | CMPA ind 5 | SBCA ind 5 | illegal 99 | ANDA ind 5 | BITA ind 5 | LDAA ind 5 | STAA ind 6 | EORA ind 5 | ADCA ind 5 | ORAA ind 5 | ADDA ind 5 | CPX ind 6 | JSR ind 8 | LDS ind 6 | STS ind 7 |
| Bx | SUBA ext 4 | CMPA ext 4 | SBCA ext 4 | illegal 99 | ANDA ext 4 | BITA ext 4 | LDAA ext 4 | STAA ext 5 | EORA ext 4 | ADCA ext 4 | ORAA ext 4 | ADDA ext 4 | CPX ext 5 | JSR ext 9 | LDS ext 5 | STS ext 6 |
| Cx | SUBB imm 2 | CMPB imm 2 | SBCB imm 2 | illegal 99 | ANDB imm 2 | BITB imm 2 | LDAB imm 2 | STAB imm 99 | EORB imm 2 | ADCB imm 2 | ORAB imm 2 | ADDB imm 2 | illegal 99 | illegal 99 | LDX imm 3 | STX imm 99 |
| Dx | SUBB dir 3 | CMPB dir 3 | SBCB dir 3 | illegal 99 | ANDB dir 3 | BITB dir 3 | LDAB dir 3 | STAB dir 4 | EORB dir 3 | ADCB dir 3 | ORAB dir 3 | ADDB dir 3 | illegal 99 | illegal 99 | LDX dir 4 | STX dir 5 |
| Ex | SUBB ind 5 | CMPB ind 5 | SBCB ind 5 | illegal 99 | ANDB ind 5 | BITB ind 5 | LDAB ind 5 | STAB ind 6 | EORB ind 5 | ADCB ind 5 | ORAB ind 5 | ADDB ind 5 | illegal 99 | illegal 99 | LDX ind 6 | STX ind 7 |
| Fx | SUBB ext 4 | CMPB ext 4 | SBCB ext 4 | illegal 99 | ANDB ext 4 | BITB ext 4 | LDAB ext 4 | STAB ext 5 | EORB ext 4 | ADCB ext 4 | ORAB ext 4 | ADDB ext 4 | illegal 99 | illegal 99 | LDX ext 5 | STX ext 6 |
)";

inline const char grid_6803[] = R"(
| 0x | illegal 99 | NOP inh 2 | illegal 99 | illegal 99 | LSRD inh 3 | ASLD inh 3 | TAP inh 2 | TPA inh 2 | INX inh 3 | DEX inh 3 | CLV inh 2 | SEV inh 2 | CLC inh 2 | SEC inh 2 | CLI inh 2 | SEI inh 2 |
| 1x | SBA inh 2 | CBA inh 2 | illegal 99 | illegal 99 | illegal 99 | illegal 99 | TAB inh 2 | TBA inh 2 | illegal 99 | DAA inh 2 | illegal 99 | ABA inh 2 | illegal 99 | illegal 99 | illegal 99 | illegal 99 |
| 2x | BRA rel 3 | BRN rel 3 | BHI rel 3 | BLS rel 3 | BCC rel 3 | BCS rel 3 | BNE rel 3 | BEQ rel 3 | BVC rel 3 | BVS rel 3 | BPL rel 3 | BMI rel 3 | BGE rel 3 | BLT rel 3 | BGT rel 3 | BLE rel 3 |
| 3x | TSX inh 3 | INS inh 3 | PULA inh 4 | PULB inh 4 | DES inh 3 | TXS inh 3 | PSHA inh 3 | PSHB inh 3 | PULX inh 5 | RTS inh 5 | ABX inh 3 | RTI inh 10 | PSHX inh 4 | MUL inh 10 | WAI inh 9 | SWI inh 12 |
| 4x | NEGA inh 2 | illegal 99 | illegal 99 | COMA inh 2 | LSRA inh 2 | illegal 99 | RORA inh 2 | ASRA inh 2 | ASLA inh 2 | ROLA inh 2 | DECA inh 2 | illegal 99 | INCA inh 2 | TSTA inh 2 | illegal 99 | CLRA inh 2 |
| 5x | NEGB inh 2 | illegal 99 | illegal 99 | COMB inh 2 | LSRB inh 2 | illegal 99 | RORB inh 2 | ASRB inh 2 | ASLB inh 2 | ROLB inh 2 | DECB inh 2 | illegal 99 | INCB inh 2 | TSTB inh 2 | illegal 99 | CLRB inh 2 |
| 6x | NEG ind 6 | illegal 99 | illegal 99 | COM ind 6 | LSR ind 6 | illegal 99 | ROR ind 6 | ASR ind 6 | ASL ind 6 | ROL ind 6 | DEC ind 6 | illegal 99 | INC ind 6 | TST ind 6 | JMP ind 3 | CLR ind 6 |
| 7x | NEG ext 6 | illegal 99 | illegal 99 | COM ext 6 | LSR ext 6 | illegal 99 | ROR ext 6 | ASR ext 6 | ASL ext 6 | ROL ext 6 | DEC ext 6 | illegal 99 | INC ext 6 | TST ext 6 | JMP ext 3 | CLR ext 6 |
| 8x | SUBA imm 2 | CMPA imm 2 | SBCA imm 2 | SUBD imm 4 | ANDA imm 2 | BITA imm 2 | LDAA imm 2 | STAA imm 99 | EORA imm 2 | ADCA imm 2 | ORAA imm 2 | ADDA imm 2 | CPX imm 4 | BSR rel 6 | LDS imm 3 | STS imm 99 |
| 9x | SUBA dir 3 | CMPA dir 3 | SBCA dir 3 | SUBD dir 5 | ANDA dir 3 | BITA dir 3 | LDAA dir 3 | STAA dir 3 | EORA dir 3 | ADCA dir 3 | ORAA dir 3 | ADDA dir 3 | CPX dir 5 | JSR dir 5 | LDS dir 4 | STS dir 4 |
| Ax | SUBA ind 4 | CMPA ind 4 | SBCA ind 4 | SUBD ind 6 | ANDA ind 4 | BITA ind 4 | LDAA ind 4 | STAA ind 4 | EORA ind 4 | ADCA ind 4 | ORAA ind 4 | ADDA ind 4 | CPX ind 6 | JSR ind 6 | LDS ind 5 | STS ind 5 |
| Bx | SUBA ext 4 | CMPA ext 4 | SBCA ext 4 | SUBD ext 6 | ANDA ext 4 | BITA ext 4 | LDAA ext 4 | STAA ext 4 | EORA ext 4 | ADCA ext 4 | ORAA ext 4 | ADDA ext 4 | CPX ext 6 | JSR ext 6 | LDS ext 5 | STS ext 5 |
| Cx | SUBB imm 2 | CMPB imm 2 | SBCB imm 2 | ADDD imm 4 | ANDB imm 2 | BITB imm 2 | LDAB imm 2 | STAB imm 99 | EORB imm 2 | ADCB imm 2 | ORAB imm 2 | ADDB imm 2 | LDD imm 3 | STD imm 99 | LDX imm 3 | STX imm 99 |
| Dx | SUBB dir 3 | CMPB dir 3 | SBCB dir 3 | ADDD dir 5 | ANDB dir 3 | BITB dir 3 | LDAB dir 3 | STAB dir 3 | EORB dir 3 | ADCB dir 3 | ORAB dir 3 | ADDB dir 3 | LDD dir 4 | STD dir 4 | LDX dir 4 | STX dir 4 |
| Ex | SUBB ind 4 | CMPB ind 4 | SBCB ind 4 | ADDD ind 6 | ANDB ind 4 | BITB ind 4 | LDAB ind 4 | STAB ind 4 | EORB ind 4 | ADCB ind 4 | ORAB ind 4 | ADDB ind 4 | LDD ind 5 | STD ind 5 | LDX ind 5 | STX ind 5 |
| Fx | SUBB ext 4 | CMPB ext 4 | SBCB ext 4 | ADDD ext 6 | ANDB ext 4 | BITB ext 4 | LDAB ext 4 | STAB ext 4 | EORB ext 4 | ADCB ext 4 | ORAB ext 4 | ADDB ext 4 | LDD ext 5 | STD ext 5 | LDX ext 5 | STX ext 5 |
)";

inline const char grid_hd63701[] = R"(
| 0x | illegal 99 | NOP inh 1 | illegal 99 | illegal 99 | LSRD inh 1 | ASLD inh 1 | TAP inh 1 | TPA inh 1 | INX inh 1 | DEX inh 1 | CLV inh 1 | SEV inh 1 | CLC inh 1 | SEC inh 1 | CLI inh 1 | SEI inh 1 |
| 1x | SBA inh 1 | CBA inh 1 | ADXS inh 99 | ADXS inh 99 | illegal 99 | illegal 99 | TAB inh 1 | TBA inh 1 | XGDX inh 2 | DAA inh 2 | SLP inh 4 | ABA inh 1 | illegal 99 | illegal 99 | illegal 99 | illegal 99 |
| 2x | BRA rel 3 | BRN rel 3 | BHI rel 3 | BLS rel 3 | BCC rel 3 | BCS rel 3 | BNE rel 3 | BEQ rel 3 | BVC rel 3 | BVS rel 3 | BPL rel 3 | BMI rel 3 | BGE rel 3 | BLT rel 3 | BGT rel 3 | BLE rel 3 |
| 3x | TSX inh 1 | INS inh 1 | PULA inh 3 | PULB inh 3 | DES inh 1 | TXS inh 1 | PSHA inh 4 | PSHB inh 4 | PULX inh 4 | RTS inh 5 | ABX inh 1 | RTI inh 10 | PSHX inh 5 | MUL inh 7 | WAI inh 9 | SWI inh 12 |
| 4x | NEGA inh 1 | illegal 99 | illegal 99 | COMA inh 1 | LSRA inh 1 | illegal 99 | RORA inh 1 | ASRA inh 1 | ASLA inh 1 | ROLA inh 1 | DECA inh 1 | illegal 99 | INCA inh 1 | TSTA inh 1 | illegal 99 | CLRA inh 1 |
| 5x | NEGB inh 1 | illegal 99 | illegal 99 | COMB inh 1 | LSRB inh 1 | illegal 99 | RORB inh 1 | ASRB inh 1 | ASLB inh 1 | ROLB inh 1 | DECB inh 1 | illegal 99 | INCB inh 1 | TSTB inh 1 | illegal 99 | CLRB inh 1 |
| 6x | NEG ind 6 | AIM ind 7 | OIM ind 7 | COM ind 6 | LSR ind 6 | EIM ind 7 | ROR ind 6 | ASR ind 6 | ASL ind 6 | ROL ind 6 | DEC ind 6 | TIM ind 5 | INC ind 6 | TST ind 4 | JMP ind 3 | CLR ind 5 |
| 7x | NEG ext 6 | AIM dir 6 | OIM dir 6 | COM ext 6 | LSR ext 6 | EIM dir 6 | ROR ext 6 | ASR ext 6 | ASL ext 6 | ROL ext 6 | DEC ext 6 | TIM dir 4 | INC ext 6 | TST ext 4 | JMP ext 3 | CLR ext 5 |
| 8x | SUBA imm 2 | CMPA imm 2 | SBCA imm 2 | SUBD imm 3 | ANDA imm 2 | BITA imm 2 | LDAA imm 2 | STAA imm 99 | EORA imm 2 | ADCA imm 2 | ORAA imm 2 | ADDA imm 2 | CPX imm 3 | BSR rel 5 | LDS imm 3 | STS imm 99 |
| 9x | SUBA dir 3 | CMPA dir 3 | SBCA dir 3 | SUBD dir 4 | ANDA dir 3 | BITA dir 3 | LDAA dir 3 | STAA dir 3 | EORA dir 3 | ADCA dir 3 | ORAA dir 3 | ADDA dir 3 | CPX dir 4 | JSR dir 5 | LDS dir 4 | STS dir 4 |
| Ax | SUBA ind 4 | CMPA ind 4 | SBCA ind 4 | SUBD ind 5 | ANDA ind 4 | BITA ind 4 | LDAA ind 4 | STAA ind 4 | EORA ind 4 | ADCA ind 4 | ORAA ind 4 | ADDA ind 4 | CPX ind 5 | JSR ind 5 | LDS ind 5 | STS ind 5 |
| Bx | SUBA ext 4 | CMPA ext 4 | SBCA ext 4 | SUBD ext 5 | ANDA ext 4 | BITA ext 4 | LDAA ext 4 | STAA ext 4 | EORA ext 4 | ADCA ext 4 | ORAA ext 4 | ADDA ext 4 | CPX ext 5 | JSR ext 6 | LDS ext 5 | STS ext 5 |
| Cx | SUBB imm 2 | CMPB imm 2 | SBCB imm 2 | ADDD imm 3 | ANDB imm 2 | BITB imm 2 | LDAB imm 2 | STAB imm 99 | EORB imm 2 | ADCB imm 2 | ORAB imm 2 | ADDB imm 2 | LDD imm 3 | STD imm 99 | LDX imm 3 | STX imm 99 |
| Dx | SUBB dir 3 | CMPB dir 3 | SBCB dir 3 | ADDD dir 4 | ANDB dir 3 | BITB dir 3 | LDAB dir 3 | STAB dir 3 | EORB dir 3 | ADCB dir 3 | ORAB dir 3 | ADDB dir 3 | LDD dir 4 | STD dir 4 | LDX dir 4 | STX dir 4 |
| Ex | SUBB ind 4 | CMPB ind 4 | SBCB ind 4 | ADDD ind 5 | ANDB ind 4 | BITB ind 4 | LDAB ind 4 | STAB ind 4 | EORB ind 4 | ADCB ind 4 | ORAB ind 4 | ADDB ind 4 | LDD ind 5 | STD ind 5 | LDX ind 5 | STX ind 5 |
| Fx | SUBB ext 4 | CMPB ext 4 | SBCB ext 4 | ADDD ext 5 | ANDB ext 4 | BITB ext 4 | LDAB ext 4 | STAB ext 4 | EORB ext 4 | ADCB ext 4 | ORAB ext 4 | ADDB ext 4 | LDD ext 5 | STD ext 5 | LDX ext 5 | STX ext 5 |
)";

inline const char grid_nsc8105[] = R"(
| 0x | illegal 99 | illegal 99 | NOP inh 2 | illegal 99 | illegal 99 | TAP inh 2 | illegal 99 | TPA inh 2 | INX inh 4 | CLV inh 2 | DEX inh 4 | SEV inh 2 | CLC inh 2 | CLI inh 2 | SEC inh 2 | SEI inh 2 |
| 1x | SBA inh 2 | illegal 99 | CBA inh 2 | illegal 99 | illegal 99 | TAB inh 2 | illegal 99 | TBA inh 2 | illegal 99 | illegal 99 | DAA inh 2 | ABA inh 2 | illegal 99 | illegal 99 | illegal 99 | illegal 99 |
| 2x | BRA rel 4 | BHI rel 4 | BRN rel 99 | BLS rel 4 | BCC rel 4 | BNE rel 4 | BCS rel 4 | BEQ rel 4 | BVC rel 4 | BPL rel 4 | BVS rel 4 | BMI rel 4 | BGE rel 4 | BGT rel 4 | BLT rel 4 | BLE rel 4 |
| 3x | TSX inh 4 | PULA inh 4 | INS inh 4 | PULB inh 4 | DES inh 4 | PSHA inh 4 | TXS inh 4 | PSHB inh 4 | illegal 99 | illegal 99 | RTS inh 5 | RTI inh 10 | illegal 99 | WAI inh 9 | illegal 99 | SWI inh 12 |
| 4x | SUBA imm 2 | SBCA imm 2 | CMPA imm 2 | illegal 99 | ANDA imm 2 | LDAA imm 2 | BITA imm 2 | STAA imm 99 | EORA imm 2 | ORAA imm 2 | ADCA imm 2 | ADDA imm 2 | CPX imm 3 | LDS imm 3 | BSR rel 8 | STS imm 99 |
| 5x | SUBA dir 3 | SBCA dir 3 | CMPA dir 3 | illegal 99 | ANDA dir 3 | LDAA dir 3 | BITA dir 3 | STAA dir 4 | EORA dir 3 | ORAA dir 3 | ADCA dir 3 | ADDA dir 3 | CPX dir 4 | LDS dir 4 | JSR dir 99 | STS dir 5 |
| 6x | SUBA ind 5 | SBCA ind 5 | CMPA ind 5 | illegal 99 | ANDA ind 5 | LDAA ind 5 | BITA ind 5 | STAA ind 6 | EORA ind 5 | ORAA ind 5 | ADCA ind 5 | ADDA ind 5 | CPX ind 6 | LDS ind 6 | JSR ind 8 | STS ind 7 |
| 7x | SUBA ext 4 | SBCA ext 4 | CMPA ext 4 | illegal 99 | ANDA ext 4 | LDAA ext 4 | BITA ext 4 | STAA ext 5 | EORA ext 4 | ORAA ext 4 | ADCA ext 4 | ADDA ext 4 | CPX ext 5 | LDS ext 5 | JSR ext 9 | STS ext 6 |
| 8x | NEGA inh 2 | illegal 99 | illegal 99 | COMA inh 2 | LSRA inh 2 | RORA inh 2 | illegal 99 | ASRA inh 2 | ASLA inh 2 | DECA inh 2 | ROLA inh 2 | illegal 99 | INCA inh 2 | illegal 99 | TSTA inh 2 | CLRA inh 2 |
| 9x | NEGB inh 2 | illegal 99 | illegal 99 | COMB inh 2 | LSRB inh 2 | RORB inh 2 | illegal 99 | ASRB inh 2 | ASLB inh 2 | DECB inh 2 | ROLB inh 2 | illegal 99 | INCB inh 2 | illegal 99 | TSTB inh 2 | CLRB inh 2 |
| Ax | NEG ind 7 | illegal 99 | illegal 99 | COM ind 7 | LSR ind 7 | ROR ind 7 | illegal 99 | ASR ind 7 | ASL ind 7 | DEC ind 7 | ROL ind 7 | illegal 99 | INC ind 7 | JMP ind 4 | TST ind 7 | CLR ind 7 |
| Bx | NEG ext 6 | illegal 99 | illegal 99 | COM ext 6 | LSR ext 6 | ROR ext 6 | illegal 99 | ASR ext 6 | ASL ext 6 | DEC ext 6 | ROL ext 6 | illegal 99 | INC ext 6 | JMP ext 3 | TST ext 6 | CLR ext 6 |
| Cx | SUBB imm 2 | SBCB imm 2 | CMPB imm 2 | illegal 99 | ANDB imm 2 | LDAB imm 2 | BITB imm 2 | STAB imm 99 | EORB imm 2 | ORAB imm 2 | ADCB imm 2 | ADDB imm 2 | illegal 99 | LDX imm 3 | illegal 99 | STX imm 99 |
| Dx | SUBB dir 3 | SBCB dir 3 | CMPB dir 3 | illegal 99 | ANDB dir 3 | LDAB dir 3 | BITB dir 3 | STAB dir 4 | EORB dir 3 | ORAB dir 3 | ADCB dir 3 | ADDB dir 3 | illegal 99 | LDX dir 4 | illegal 99 | STX dir 5 |
| Ex | SUBB ind 5 | SBCB ind 5 | CMPB ind 5 | illegal 99 | ANDB ind 5 | LDAB ind 5 | BITB ind 5 | STAB ind 6 | EORB ind 5 | ORAB ind 5 | ADCB ind 5 | ADDB ind 5 | ADCX imm 5 | LDX ind 6 | illegal 99 | STX ind 7 |
| Fx | SUBB ext 4 | SBCB ext 4 | CMPB ext 4 | illegal 99 | ANDB ext 4 | LDAB ext 4 | BITB ext 4 | STAB ext 5 | EORB ext 4 | ORAB ext 4 | ADCB ext 4 | ADDB ext 4 | ADDX ext 4 | LDX ext 5 | illegal 99 | STX ext 6 |
)";

struct grid_cell
{
	std::string text;     // "NOP inh", "illegal"
	int cycles;
};

// The 256 cells of a grid.
inline std::array<grid_cell, 256> parse_grid(const char *grid)
{
	std::array<grid_cell, 256> cells{};
	std::istringstream in(grid);
	std::string line;
	while (std::getline(in, line))
	{
		if (line.size() < 4 || line[0] != '|')
			continue;
		const int row = int(std::strtol(line.substr(2, 1).c_str(), nullptr, 16));
		size_t pos = line.find('|', 1);
		for (int col = 0; col < 16; col++)
		{
			const size_t next = line.find('|', pos + 1);
			std::string cell = line.substr(pos + 1, next - pos - 1);
			cell = cell.substr(cell.find_first_not_of(' '));
			cell = cell.substr(0, cell.find_last_not_of(' ') + 1);
			const size_t space = cell.rfind(' ');
			cells[size_t(row * 16 + col)] = grid_cell{ cell.substr(0, space), std::atoi(cell.c_str() + space + 1) };
			pos = next;
		}
	}
	return cells;
}

}   // namespace m6800test
