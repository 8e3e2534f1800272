// The opcode table of mode set 0 (native M=0 X=0).
#include "g65816table.h"

const g65816_opcode_map g65816_opcodes_m0 = g65816ops::opcode_table<0>;
