// The maps and register writes of mode set 3 (2 x M + X).
#include "m37710ops.h"

const m37710ops::opcode_map m37710i_opcodes_m3 = m37710ops::main_map<3>;
const m37710ops::opcode_map m37710i_opcodes42_m3 = m37710ops::map42<3>;
const m37710ops::opcode_map m37710i_opcodes89_m3 = m37710ops::map89<3>;
const m37710_set_reg_func m37710i_set_reg_m3 = m37710ops::set_reg<3>;
