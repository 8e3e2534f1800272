// TMP68301 timers and interrupt controller.
//
// Registers (byte offsets): 0x80/82/84 external interrupt levels, 0x8e/90/92 timer
// levels, 0x94 mask (bit n external n, bit 8+n timer n), 0x9a vector base (bits 7-5);
// timer n at 0x200 + 0x20 n: control, then maximum counts 1 and 2 at +4 and +6.
#include "tmp68301.h"

#include <algorithm>

#include "chiputil.h"
#include "cpuint.h"
#include "kivo.h"
#include "mconfig.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/machine/tmp68301";

uint16_t *tmp68301_regs;

namespace {

timer *tmp68301_timer[3];
uint8_t irq_vector[8];
int IE[3];

uint16_t reg(uint32_t byte_offset)
{
	return tmp68301_regs != nullptr ? tmp68301_regs[(byte_offset >> 1) & (TMP68301_REGS_WORDS - 1)] : 0;
}

void set_irq(int level, uint8_t vector)
{
	irq_vector[level & 7] = vector;
	cpu_set_input_line(0, level & 7, LINE_HOLD);
}

void tmp68301_update_timer(int n)
{
	if (tmp68301_timer[n] == nullptr)
		return;
	const uint16_t tcr = reg(0x200 + 0x20 * n);
	const uint16_t max1 = reg(0x204 + 0x20 * n);
	const uint16_t max2 = reg(0x206 + 0x20 * n);
	timer_adjust(tmp68301_timer[n], ATTOTIME_NEVER, n, ATTOTIME_ZERO);

	const int which_max = (tcr >> 4) & 3;
	const uint32_t max = (which_max == 1) ? max1 : (which_max == 2) ? max2 : 0;
	attotime duration = ATTOTIME_ZERO;
	if (((tcr >> 14) & 3) == 0 && max != 0)
	{
		const int clock = (current_machine != nullptr) ? int(current_machine->config->cpu[0].clock) : 0;
		const int prescale = std::min((tcr >> 10) & 0xf, 8);
		duration = chip_cycles(clock, max << prescale);
	}
	if (!(tcr & 0x0002))
	{
		if (attotime_compare(duration, ATTOTIME_ZERO) != 0)
			timer_adjust(tmp68301_timer[n], duration, n, ATTOTIME_ZERO);
		else
			logerror("CPU #0 PC %06X: TMP68301 error, timer %d duration is 0\n", chip_log_pc(), n);
	}
}

void tmp68301_timer_callback(running_machine *, void *, int32_t param)
{
	const int n = param & 3;
	if (n > 2)
		return;
	const uint16_t tcr = reg(0x200 + 0x20 * n);
	if ((tcr & 0x0004) && !(reg(0x94) & (0x100 << n)))
	{
		const int level = reg(0x8e + 2 * n) & 7;
		set_irq(level, uint8_t((reg(0x9a) & 0xe0) + 4 + n));
	}
	if (tcr & 0x0080)
		tmp68301_update_timer(n);
}

void tmp68301_update_irq_state()
{
	for (int n = 0; n < 3; n++)
		if (IE[n] && !(reg(0x94) & (1 << n)))
		{
			const int level = reg(0x80 + 2 * n) & 7;
			IE[n] = 0;
			set_irq(level, uint8_t((reg(0x9a) & 0xe0) + n));
		}
}

void tmp68301_exit(running_machine *)
{
	for (timer *&t : tmp68301_timer)
		t = nullptr;
}

} // namespace

void tmp68301_init()
{
	for (int n = 0; n < 3; n++)
		tmp68301_timer[n] = timer_alloc(tmp68301_timer_callback, nullptr, SOURCE_FILE, __LINE__, "tmp68301_timer_callback");
	for (int &pending : IE)
		pending = 0;
	for (uint8_t &v : irq_vector)
		v = 0;
	chip_clear_at_exit(tmp68301_exit);
	state_save_register_memory("tmp68301", 0, "irq_vector", irq_vector, 1, 8);
	state_save_register_memory("tmp68301", 0, "IE", IE, 4, 3);
	cpu_set_irq_callback(0, tmp68301_irq_callback);
}

int tmp68301_irq_callback(int level)
{
	return irq_vector[level & 7];
}

WRITE16_HANDLER(tmp68301_regs_w)
{
	if (tmp68301_regs == nullptr)
		return;
	offset &= TMP68301_REGS_WORDS - 1;
	tmp68301_regs[offset] = uint16_t((tmp68301_regs[offset] & mem_mask) | (data & ~mem_mask));
	if ((mem_mask & 0x00ff) == 0)
	{
		const uint32_t byte_offset = offset * 2;
		if (byte_offset == 0x200 || byte_offset == 0x220 || byte_offset == 0x240)
			tmp68301_update_timer(int((byte_offset - 0x200) / 0x20));
	}
}

void tmp68301_external_interrupt_0() { IE[0] = 1; tmp68301_update_irq_state(); }
void tmp68301_external_interrupt_1() { IE[1] = 1; tmp68301_update_irq_state(); }
void tmp68301_external_interrupt_2() { IE[2] = 1; tmp68301_update_irq_state(); }
