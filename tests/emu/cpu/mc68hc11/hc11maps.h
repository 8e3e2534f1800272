// The MC68HC11 core's opcode maps as documented: page 1, the page after prefix 0x18
// (rows without entries left out), and the opcodes after prefixes 0x1A and 0xCD. Each
// cell: mnemonic, mode mark and cycle count (prefix included); empty cells are invalid.
#pragma once

namespace hc11test {

inline const char map_page1[] = R"(
| 0x |  |  |  |  |  | ASLD -3 | TAP -2 | TPA -2 | INX -3 | DEX -3 |  |  |  |  | CLI -2 | SEI -2 |
| 1x |  |  |  |  |  |  | TAB -2 |  | page 2 |  | page 3 | ABA -2 |  |  |  |  |
| 2x | BRA r3 |  |  |  |  | BCS r3 | BNE r3 | BEQ r3 |  |  | BPL r3 |  |  |  |  | BLE r3 |
| 3x |  |  | PULA -4 | PULB -4 |  |  | PSHA -3 | PSHB -3 | PULX -5 | RTS -5 | ABX -3 |  | PSHX -4 |  |  |  |
| 4x |  |  |  |  |  |  |  |  |  |  |  |  | INCA -2 | TSTA -2 |  | CLRA -2 |
| 5x |  |  |  |  |  |  |  |  |  |  |  |  |  | TSTB -2 |  | CLRB -2 |
| 6x |  |  |  |  |  |  |  |  |  |  |  |  |  | TST x6 |  | CLR x6 |
| 7x |  |  |  |  |  |  |  |  |  |  |  |  |  | TST e6 | JMP e3 | CLR e6 |
| 8x |  | CMPA #2 |  |  | ANDA #2 | BITA #2 | LDAA #2 |  | EORA #2 | ADCA #2 | ORAA #2 | ADDA #2 | CPX #4 | BSR r6 | LDS #3 | XGDX -3 |
| 9x |  | CMPA d3 |  |  | ANDA d3 | BITA d3 | LDAA d3 | STAA d3 | EORA d3 | ADCA d3 | ORAA d3 | ADDA d3 | CPX d5 | JSR d5 | LDS d4 |  |
| Ax |  | CMPA x4 |  |  | ANDA x4 | BITA x4 | LDAA x4 | STAA x4 | EORA x4 | ADCA x4 | ORAA x4 | ADDA x4 | CPX x6 | JSR x6 | LDS x5 |  |
| Bx |  | CMPA e4 |  |  | ANDA e4 | BITA e4 | LDAA e4 | STAA e4 | EORA e4 | ADCA e4 | ORAA e4 | ADDA e4 | CPX e6 | JSR e6 | LDS e5 |  |
| Cx |  | CMPB #2 |  | ADDD #4 | ANDB #2 | BITB #2 | LDAB #2 |  | EORB #2 | ADCB #2 | ORAB #2 | ADDB #2 | LDD #3 | page 4 | LDX #3 |  |
| Dx |  | CMPB d3 |  | ADDD d5 | ANDB d3 | BITB d3 | LDAB d3 | STAB d3 | EORB d3 | ADCB d3 | ORAB d3 | ADDB d3 | LDD d4 | STD d4 | LDX d4 |  |
| Ex |  | CMPB x4 |  | ADDD x6 | ANDB x4 | BITB x4 | LDAB x4 | STAB x4 | EORB x4 | ADCB x4 | ORAB x4 | ADDB x4 | LDD x5 | STD x5 | LDX x5 |  |
| Fx |  | CMPB e4 |  | ADDD e6 | ANDB e4 | BITB e4 | LDAB e4 | STAB e4 | EORB e4 | ADCB e4 | ORAB e4 | ADDB e4 | LDD e5 | STD e5 | LDX e5 |  |
)";

inline const char map_page2[] = R"(
| 0x |  |  |  |  |  |  |  |  | INY -4 | DEY -4 |  |  |  |  |  |  |
| 3x |  |  |  |  |  |  |  |  | PULY -6 |  | ABY -4 |  | PSHY -5 |  |  |  |
| 6x |  |  |  |  |  |  |  |  |  |  |  |  |  | TST y7 |  | CLR y7 |
| 8x |  |  |  |  |  |  |  |  |  |  |  |  | CPY #5 |  |  | XGDY -4 |
| Ax |  | CMPA y5 |  |  | ANDA y5 | BITA y5 | LDAA y5 | STAA y5 | EORA y5 | ADCA y5 | ORAA y5 | ADDA y5 |  | JSR y7 | LDS y6 |  |
| Cx |  |  |  |  |  |  |  |  |  |  |  |  |  |  | LDY #4 |  |
| Dx |  |  |  |  |  |  |  |  |  |  |  |  |  |  | LDY d5 |  |
| Ex |  | CMPB y5 |  | ADDD y7 | ANDB y5 | BITB y5 | LDAB y5 | STAB y5 | EORB y5 | ADCB y5 | ORAB y5 | ADDB y5 | LDD y6 | STD y6 | LDY y6 |  |
| Fx |  |  |  |  |  |  |  |  |  |  |  |  |  |  | LDY e6 |  |
)";

inline const char map_page34[] = R"(
| 0x1A | 0x83 | CPD | immediate, 16-bit | 5 |
| 0x1A | 0x93 | CPD | direct | 6 |
| 0x1A | 0xA3 | CPD | indexed by IX | 7 |
| 0x1A | 0xB3 | CPD | extended | 7 |
| 0x1A | 0xEE | LDY | indexed by IX | 6 |
| 0xCD | 0xA3 | CPD | indexed by IY | 7 |
| 0xCD | 0xAC | CPX | indexed by IY | 7 |
| 0xCD | 0xEE | LDX | indexed by IY | 6 |
)";

}   // namespace hc11test
