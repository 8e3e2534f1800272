// The TMS9980A build of the TMS9900-family core.
#include "99xxcore.h"

int32_t tms9980a_icount;

void tms9980a_get_info(uint32_t state, cpu_info_value *info) { tms99xx::core<tms99xx::TMS9980A>::get_info(state, info); }

CPU_TYPE_REGISTRATION(CPU_TMS9980, tms9980a_get_info);
