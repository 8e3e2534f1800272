// The opcode table of mode set 1 (native M=0 X=1).
#include "g65816table.h"

const g65816_opcode_map g65816_opcodes_m1 = g65816ops::opcode_table<1>;
