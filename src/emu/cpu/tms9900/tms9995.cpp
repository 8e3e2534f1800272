// The TMS9995 build of the TMS9900-family core.
#include "99xxcore.h"

int32_t tms9995_icount;

void tms9995_get_info(uint32_t state, cpu_info_value *info) { tms99xx::core<tms99xx::TMS9995>::get_info(state, info); }

CPU_TYPE_REGISTRATION(CPU_TMS9995, tms9995_get_info);
