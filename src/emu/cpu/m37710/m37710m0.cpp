// The maps and register writes of mode set 0 (2 x M + X).
#include "m37710ops.h"

const m37710ops::opcode_map m37710i_opcodes_m0 = m37710ops::main_map<0>;
const m37710ops::opcode_map m37710i_opcodes42_m0 = m37710ops::map42<0>;
const m37710ops::opcode_map m37710i_opcodes89_m0 = m37710ops::map89<0>;
const m37710_set_reg_func m37710i_set_reg_m0 = m37710ops::set_reg<0>;
