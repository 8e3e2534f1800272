// The maps and register writes of mode set 2 (2 x M + X).
#include "m37710ops.h"

const m37710ops::opcode_map m37710i_opcodes_m2 = m37710ops::main_map<2>;
const m37710ops::opcode_map m37710i_opcodes42_m2 = m37710ops::map42<2>;
const m37710ops::opcode_map m37710i_opcodes89_m2 = m37710ops::map89<2>;
const m37710_set_reg_func m37710i_set_reg_m2 = m37710ops::set_reg<2>;
