// The TMS9900 build of the TMS9900-family core.
#include "99xxcore.h"

int32_t tms9900_icount;

void tms9900_get_info(uint32_t state, cpu_info_value *info) { tms99xx::core<tms99xx::TMS9900>::get_info(state, info); }

CPU_TYPE_REGISTRATION(CPU_TMS9900, tms9900_get_info);
