// MB3773 watchdog: a timer re-armed for 5 s by every falling clock edge.
#include "mb3773.h"

#include <cstdint>

#include "chiputil.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/machine/mb3773";

namespace {

constexpr attotime WATCHDOG_PERIOD = { 5, 0 };

timer *watchdog_timer;
uint8_t ck;

void watchdog_timeout(running_machine *machine, void *, int32_t)
{
	schedule_soft_reset(machine);
}

void mb3773_exit(running_machine *)
{
	watchdog_timer = nullptr;
}

} // namespace

void mb3773_init()
{
	watchdog_timer = timer_alloc(watchdog_timeout, nullptr, SOURCE_FILE, __LINE__, "watchdog_timeout");
	timer_adjust(watchdog_timer, WATCHDOG_PERIOD, 0, ATTOTIME_ZERO);
	ck = 0;
	chip_clear_at_exit(mb3773_exit);
	state_save_register_memory("globals", 0, "ck", &ck, 1, 1);
}

void mb3773_set_ck(int state)
{
	if (state == 0 && ck != 0 && watchdog_timer != nullptr)
		timer_adjust(watchdog_timer, WATCHDOG_PERIOD, 0, ATTOTIME_ZERO);
	ck = uint8_t(state);
}
