// The opcode table of mode set 4 (emulation).
#include "g65816table.h"

const g65816_opcode_map g65816_opcodes_m4 = g65816ops::opcode_table<4>;
