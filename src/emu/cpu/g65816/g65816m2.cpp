// The opcode table of mode set 2 (native M=1 X=0).
#include "g65816table.h"

const g65816_opcode_map g65816_opcodes_m2 = g65816ops::opcode_table<2>;
