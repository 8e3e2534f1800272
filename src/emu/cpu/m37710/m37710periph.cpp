// M37710 on-chip peripherals: the register block, the eight timers and the interrupt
// controller. Timer callbacks carry their CPU's number and switch to its record.
#include "m37710periph.h"

#include "cpuexec.h"
#include "kivo.h"
#include "m37710.h"

namespace {

m37710i_cpu_struct &cpu = m37710i_cpu;

constexpr uint32_t COUNT_START = 0x40;

// The interrupt control register of lines 0-15.
constexpr uint8_t control_register[16] =
	{ 0x70, 0x73, 0x74, 0x71, 0x72, 0x7c, 0x7b, 0x7a, 0x79, 0x78, 0x77, 0x76, 0x75, 0x7f, 0x7e, 0x7d };

// Cycles of the CPU clock per count, by the mode register's bits 6-7.
constexpr uint32_t prescale[4] = { 2, 16, 64, 512 };

// The I/O port behind a block address, or -1: ports P0-P8 and the A-D results.
int io_port(uint32_t address)
{
	switch (address)
	{
		case 0x02: return 0; case 0x03: return 1; case 0x06: return 2; case 0x07: return 3;
		case 0x0a: return 4; case 0x0b: return 5; case 0x0e: return 6; case 0x0f: return 7;
		case 0x12: return 8;
		default: return address >= 0x20 && address <= 0x2f ? int(0x10 + address - 0x20) : -1;
	}
}

// Timer i expires: re-armed with its period, its request raised, a waiting CPU woken.
template<int I> void timer_expired(running_machine *, void *, int32_t cpunum)
{
	cpuintrf_push_context(cpunum);
	timer_adjust(cpu.timers[I], cpu.reload[I], cpunum, ATTOTIME_ZERO);
	cpu.m37710_regs[0x75 + I] |= 0x04;
	cpu.set_line(12 - I, 3);
	cpu_triggerint(cpunum);
	cpuintrf_pop_context();
}

const timer_callback timer_callbacks[8] =
	{ timer_expired<0>, timer_expired<1>, timer_expired<2>, timer_expired<3>,
	  timer_expired<4>, timer_expired<5>, timer_expired<6>, timer_expired<7> };
const char *const timer_names[8] =
	{ "m37710_timer_a0_cb", "m37710_timer_a1_cb", "m37710_timer_a2_cb", "m37710_timer_a3_cb",
	  "m37710_timer_a4_cb", "m37710_timer_b0_cb", "m37710_timer_b1_cb", "m37710_timer_b2_cb" };

// Count start: a bit that goes from 0 to 1 starts its timer in timer mode; clearing a
// bit only changes the stored bit, the timer runs on.
void write_count_start(uint8_t value)
{
	for (int i = 0; i < 8; i++)
	{
		if (!(value & (1 << i)) || (cpu.m37710_regs[COUNT_START] & (1 << i)))
			continue;
		cpu.m37710_regs[COUNT_START] |= uint8_t(1 << i);
		const uint8_t mode = cpu.m37710_regs[0x56 + i];
		if ((mode & 3) != 0)
			continue;
		const int cpunum = cpu_getactivecpu();
		const int clock = cpunum_get_clock(cpunum);
		if (clock <= 0)
			continue;
		const attoseconds_t cycle = ATTOS_PER_SECOND / clock;
		const uint32_t count = cpu.m37710_regs[0x46 + 2 * i] | cpu.m37710_regs[0x47 + 2 * i] << 8;
		const attotime period = attotime_mul(attotime_mul(attotime{ 0, cycle }, prescale[mode >> 6]), count + 1);
		timer_adjust(cpu.timers[i], period, cpunum, ATTOTIME_ZERO);
		cpu.reload[i] = period;
	}
	cpu.m37710_regs[COUNT_START] = value;
}

}   // anonymous namespace

uint8_t m37710_internal_r(uint32_t address)
{
	address &= 0x7f;
	const int port = io_port(address);
	if (port >= 0)
		return io_read_byte_8(offs_t(port));
	if (address == 0x35)
		return 0xff;
	if (address == 0x70)
		return cpu.m37710_regs[0x70] | 0x08;
	return cpu.m37710_regs[address];
}

void m37710_internal_w(uint32_t address, uint8_t data)
{
	address &= 0x7f;
	const int port = io_port(address);
	if (port >= 0)
		io_write_byte_8(offs_t(port), data);
	else if (address == COUNT_START)
		write_count_start(data);
	else if (address != 0x60)
		cpu.m37710_regs[address] = data;
}

READ16_HANDLER(m37710_internal_word_r)
{
	(void)mem_mask;   // both bytes are always read
	uint32_t low = m37710_internal_r(offset * 2);
	return uint16_t(low | m37710_internal_r(offset * 2 + 1) << 8);
}

WRITE16_HANDLER(m37710_internal_word_w)
{
	if (mem_mask == 0)
	{
		m37710_internal_w(offset * 2, data & 0xff);
		m37710_internal_w(offset * 2 + 1, data >> 8);
	}
	else if (mem_mask == 0x00ff)
		m37710_internal_w(offset * 2 + 1, data >> 8);
	else if (mem_mask == 0xff00)
		m37710_internal_w(offset * 2, data & 0xff);
}

ADDRESS_MAP_START(m37710_internal_map, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x000000, 0x00007f) AM_READWRITE(m37710_internal_word_r, m37710_internal_word_w)
	AM_RANGE(0x000080, 0x00027f) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

void m37710i_timers_init()
{
	for (int i = 0; i < 8; i++)
		cpu.timers[i] = timer_alloc(timer_callbacks[i], nullptr, "src/emu/cpu/m37710/m37710periph", __LINE__, timer_names[i]);
}

void m37710i_line_change(int line, int state)
{
	if (line < 0 || line > 15)
		return;
	if (state == 0)
	{
		cpu.line_irq &= ~(1u << line);
		cpu.m37710_regs[control_register[line]] |= 0x08;
		return;
	}
	if (state >= 1 && state <= 3)
	{
		cpu.line_irq |= 1u << line;
		cpu.m37710_regs[control_register[line]] &= ~0x08;
	}
	// with interrupts masked an asserted line ends a WIT without an entry
	if (cpu.flag_i && (cpu.stopped & 1))
		cpu.stopped &= ~1u;
}

void m37710i_external_tick(int timer, int state)
{
	if (state == 0 || timer < 0 || timer > 7 || !(cpu.m37710_regs[COUNT_START] & (1 << timer)))
		return;
	if ((cpu.m37710_regs[0x56 + timer] & 3) != 1)
	{
		logerror("M37710: external tick for timer %d, not in event counter mode!\n", timer);
		return;
	}
	uint8_t &low = cpu.m37710_regs[0x46 + 2 * timer];
	low++;
	if (low == 0)
		cpu.m37710_regs[0x47 + 2 * timer]++;
}

// Among the asserted lines with a level above IPL the highest level wins; on a tie the
// highest line number. Lines up to 12 are released when taken, external inputs stay.
void m37710i_update_irqs()
{
	if (cpu.flag_i)
		return;
	int best = -1;
	int winner = -1;
	const uint32_t pending = cpu.line_irq & 0xffff;
	for (int n = 15; n >= 0; n--)
	{
		if (!(pending & (1u << n)))
			continue;
		const int level = cpu.m37710_regs[control_register[n]] & 7;
		if (level > best && uint32_t(level) > cpu.ipl)
		{
			best = level;
			winner = n;
		}
	}
	if (winner < 0)
		return;
	if (cpu.irq_callback != nullptr)
		cpu.irq_callback(winner);
	cpu.stopped &= ~1u;
	cpu.m37710_regs[control_register[winner]] &= ~0x08;
	if (winner <= 12)
		cpu.set_line(winner, 0);
	m37710i_interrupt_entry(uint32_t(best), 0xffd6 + 2 * uint32_t(winner));
}
