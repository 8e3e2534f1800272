// The opcode table of mode set 3 (native M=1 X=1).
#include "g65816table.h"

const g65816_opcode_map g65816_opcodes_m3 = g65816ops::opcode_table<3>;
