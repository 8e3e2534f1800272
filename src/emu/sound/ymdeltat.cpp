// Delta-T ADPCM unit.
//
// Positions count nibbles (byte address × 2, plus 1 for the low nibble). Every access
// to the sample memory is checked against its size where it happens: addresses the
// guest rewrites after a start cannot take the unit outside the memory; a position
// that leaves it ends the sample as its end address would.
#include "ymdeltat.h"

#include "kivo.h"
#include "state.h"

static const uint8_t memory_type_shift[4] = { 3, 0, 0, 0 };

static const int32_t acc_table[16] = { 1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15 };
static const int32_t step_table[16] = { 57, 57, 57, 57, 77, 102, 128, 153, 57, 57, 57, 57, 77, 102, 128, 153 };

constexpr uint32_t ADDRESS_WRAP = 1u << 25;

static inline int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
	return (v < lo) ? lo : (v > hi) ? hi : v;
}

// A double truncated toward zero into a signed 32-bit value, saturating.
static inline int32_t to_s32(double v)
{
	if (v != v)
		return 0;
	if (v >= 2147483647.0)
		return INT32_MAX;
	if (v <= -2147483648.0)
		return INT32_MIN;
	return int32_t(v);
}

static inline uint32_t to_u32(double v)
{
	if (!(v > 0.0))
		return 0;
	if (v >= 4294967296.0)
		return 0xffffffffu;
	return uint32_t(v);
}

static inline void flag_set(deltat_unit *unit, uint8_t bits)
{
	if (unit->status_set != nullptr && bits != 0)
		unit->status_set(unit->status_owner, bits);
}

static inline void flag_reset(deltat_unit *unit, uint8_t bits)
{
	if (unit->status_reset != nullptr && bits != 0)
		unit->status_reset(unit->status_owner, bits);
}

static inline bool in_memory(const deltat_unit *unit, uint32_t byte)
{
	return unit->memory != nullptr && byte < unit->memory_size;
}

// Reaching the end without repeat: the end flag, and the unit stops.
static void end_of_sample(deltat_unit *unit)
{
	flag_set(unit, unit->eos_bit);
	unit->prev_acc = 0;
	unit->portstate = 0;
	unit->busy = 0;
	unit->adpcml = 0;
}

static inline int address_shift(const deltat_unit *unit)
{
	int shift = unit->address_shift - unit->memory_shift;
	return (shift > 0) ? shift : 0;
}

static void compute_start(deltat_unit *unit)
{
	unit->start = uint32_t((unit->regs[3] << 8) | unit->regs[2]) << address_shift(unit);
}

static void compute_end(deltat_unit *unit)
{
	unit->end = ((uint32_t((unit->regs[5] << 8) | unit->regs[4]) + 1) << address_shift(unit)) - 1;
}

static void compute_limit(deltat_unit *unit)
{
	unit->limit = uint32_t((unit->regs[13] << 8) | unit->regs[12]) << address_shift(unit);
}

static void control1_write(deltat_unit *unit, int value)
{
	if (unit->chip_mode == 1)
		value |= 0x20;
	unit->portstate = uint8_t(value & 0xf1);
	const bool starting = (value & 0x80) != 0;

	if (starting)
	{
		unit->busy = 1;
		unit->adpcmd = 127;
		unit->now_data = 0;
		unit->now_step = 0;
		unit->acc = 0;
		unit->prev_acc = 0;
		unit->adpcml = 0;
	}

	if (unit->portstate & 0x20)
	{
		unit->dummy_reads = 2;
		unit->now_addr = unit->start << 1;
		if (unit->memory == nullptr || unit->memory_size == 0)
		{
			logerror("YM Delta-T ADPCM rom not mapped\n");
			unit->busy = 0;
			unit->portstate = 0;
			// a program waiting for the end of its sample gets it
			if (starting)
				flag_set(unit, unit->eos_bit);
			return;
		}
		if (unit->end >= unit->memory_size)
		{
			logerror("YM Delta-T ADPCM end out of range: $%08x\n", unit->end);
			unit->end = unit->memory_size - 1;
		}
		if (unit->start >= unit->memory_size)
		{
			logerror("YM Delta-T ADPCM start out of range: $%08x\n", unit->start);
			unit->portstate = 0;
			unit->busy = 0;
			if (starting)
				flag_set(unit, unit->eos_bit);
			return;
		}
	}
	else
		unit->now_addr = 0;

	if (unit->portstate & 0x01)
	{
		unit->busy = 0;
		unit->portstate = 0;
		flag_set(unit, unit->brdy_bit);
	}
}

static void control2_write(deltat_unit *unit, int value)
{
	if (unit->chip_mode == 1)
		value |= 0x01;
	unit->pan = &unit->output_base[(value >> 6) & 3];
	if ((value & 3) != (unit->last_control2 & 3))
	{
		uint8_t shift = memory_type_shift[value & 3];
		if (shift != unit->memory_shift)
		{
			unit->memory_shift = shift;
			compute_start(unit);
			compute_end(unit);
			compute_limit(unit);
		}
	}
	unit->last_control2 = uint8_t(value);
}

static void data_write(deltat_unit *unit, int value)
{
	switch (unit->portstate & 0xe0)
	{
		case 0x60:   // recording into the sample memory
			if (unit->dummy_reads)
			{
				unit->now_addr = unit->start << 1;
				unit->dummy_reads = 0;
			}
			if (unit->now_addr != (unit->end << 1) && in_memory(unit, unit->now_addr >> 1))
			{
				unit->memory[unit->now_addr >> 1] = uint8_t(value);
				unit->now_addr += 2;
				flag_reset(unit, unit->brdy_bit);
				flag_set(unit, unit->brdy_bit);
			}
			else
				flag_set(unit, unit->eos_bit);
			break;

		case 0x80:   // playback of bytes the CPU feeds
			unit->cpu_data = uint8_t(value);
			flag_reset(unit, unit->brdy_bit);
			break;
	}
}

void deltat_write(deltat_unit *unit, int reg, int value)
{
	if (reg < 0 || reg > 15)
		return;
	value &= 0xff;
	unit->regs[reg] = uint8_t(value);

	switch (reg)
	{
		case 0x00: control1_write(unit, value); break;
		case 0x01: control2_write(unit, value); break;
		case 0x02: case 0x03: compute_start(unit); break;
		case 0x04: case 0x05: compute_end(unit); break;
		case 0x08: data_write(unit, value); break;
		case 0x09: case 0x0a:
			unit->delta_n = (unit->regs[10] << 8) | unit->regs[9];
			unit->step = to_u32(double(unit->delta_n) * unit->freq_base);
			break;
		case 0x0b:
		{
			int32_t old = unit->volume;
			unit->volume = (value * (unit->output_range / 256)) / 32768;
			if (old != 0)
				unit->adpcml = to_s32(double(unit->adpcml) / double(old) * double(unit->volume));
			break;
		}
		case 0x0c: case 0x0d: compute_limit(unit); break;
	}
}

uint8_t deltat_read(deltat_unit *unit)
{
	if ((unit->portstate & 0xe0) != 0x20)
		return 0;
	if (unit->dummy_reads)
	{
		unit->now_addr = unit->start << 1;
		unit->dummy_reads--;
		return 0;
	}
	if (unit->now_addr != (unit->end << 1) && in_memory(unit, unit->now_addr >> 1))
	{
		uint8_t v = unit->memory[unit->now_addr >> 1];
		unit->now_addr += 2;
		flag_reset(unit, unit->brdy_bit);
		flag_set(unit, unit->brdy_bit);
		return v;
	}
	flag_set(unit, unit->eos_bit);
	return 0;
}

void deltat_reset(deltat_unit *unit, int pan, int chip_mode)
{
	unit->chip_mode = uint8_t(chip_mode);
	if (chip_mode == 1)
	{
		unit->last_control2 = 1;
		unit->portstate = 0x20;
	}
	else
	{
		unit->last_control2 = 0;
		unit->portstate = 0;
	}
	unit->memory_shift = memory_type_shift[unit->last_control2 & 3];
	unit->limit = ~0u;
	unit->pan = &unit->output_base[pan & 3];
	unit->adpcmd = 127;
	unit->adpcml = 0;
	unit->now_addr = 0;
	unit->now_step = 0;
	unit->step = 0;
	unit->start = 0;
	unit->end = 0;
	unit->volume = 0;
	unit->acc = 0;
	unit->prev_acc = 0;
	flag_set(unit, unit->brdy_bit);
}

static inline void decode_nibble(deltat_unit *unit, int n)
{
	unit->prev_acc = unit->acc;
	unit->acc = clamp(unit->acc + (acc_table[n] * unit->adpcmd) / 8, -32768, 32767);
	unit->adpcmd = clamp((unit->adpcmd * step_table[n]) / 64, 127, 24576);
}

// Memory playback of the nibbles due in this sample; false when the sample ended.
static bool play_memory(deltat_unit *unit, uint32_t count)
{
	while (count-- != 0)
	{
		if (unit->now_addr == (unit->limit << 1))
			unit->now_addr = 0;
		if (unit->now_addr == (unit->end << 1))
		{
			if (!(unit->portstate & 0x10))
			{
				end_of_sample(unit);
				return false;
			}
			unit->now_addr = unit->start << 1;
			unit->acc = 0;
			unit->adpcmd = 127;
			unit->prev_acc = 0;
		}
		int n;
		if (unit->now_addr & 1)
			n = unit->now_data & 0x0f;
		else
		{
			uint32_t byte = unit->now_addr >> 1;
			if (!in_memory(unit, byte))
			{
				end_of_sample(unit);
				return false;
			}
			unit->now_data = unit->memory[byte];
			n = unit->now_data >> 4;
		}
		unit->now_addr = (unit->now_addr + 1) & (ADDRESS_WRAP - 1);
		decode_nibble(unit, n);
	}
	return true;
}

static void play_cpu_data(deltat_unit *unit, uint32_t count)
{
	while (count-- != 0)
	{
		int n;
		if (unit->now_addr & 1)
		{
			n = unit->now_data & 0x0f;
			unit->now_data = unit->cpu_data;
			flag_set(unit, unit->brdy_bit);
		}
		else
			n = unit->now_data >> 4;
		unit->now_addr++;
		decode_nibble(unit, n);
	}
}

void deltat_calc(deltat_unit *unit)
{
	const uint8_t mode = unit->portstate & 0xe0;
	if (mode != 0xa0 && mode != 0x80)
		return;

	unit->now_step += unit->step;
	if (unit->now_step >= 0x10000)
	{
		uint32_t count = unit->now_step >> 16;
		unit->now_step &= 0xffff;
		if (mode == 0xa0)
		{
			if (!play_memory(unit, count))
				return;
		}
		else
			play_cpu_data(unit, count);
	}

	int64_t mix = int64_t(unit->prev_acc) * (0x10000 - int32_t(unit->now_step)) + int64_t(unit->acc) * int32_t(unit->now_step);
	unit->adpcml = int32_t(mix >> 16) * unit->volume;
	*unit->pan += unit->adpcml;
}

void deltat_postload(deltat_unit *unit, const uint8_t *regs, uint16_t replay)
{
	// loaded values that index the memory, shift or scale are brought into range
	unit->portstate &= 0xf1;
	unit->busy &= 1;
	unit->now_step &= 0xffff;
	unit->acc = clamp(unit->acc, -32768, 32767);
	unit->prev_acc = clamp(unit->prev_acc, -32768, 32767);
	unit->adpcmd = clamp(unit->adpcmd, 127, 24576);
	unit->now_addr &= ADDRESS_WRAP - 1;
	if (unit->memory != nullptr && (unit->now_addr >> 1) > unit->memory_size)
		unit->now_addr = unit->memory_size << 1;

	unit->volume = 0;
	for (int r = 1; r < 16; r++)
		if (r != 8 && (replay & (1u << r)))
			deltat_write(unit, r, regs[r]);
	unit->regs[0] = regs[0];
	// the data register is not written again: it would record a byte twice or take
	// the ready flag away
	unit->regs[8] = regs[8];
	unit->cpu_data = regs[8];

	// the end as the start of the sample clamped it
	if ((unit->portstate & 0x20) && unit->memory != nullptr && unit->memory_size != 0 && unit->end >= unit->memory_size)
		unit->end = unit->memory_size - 1;
	if (in_memory(unit, unit->now_addr >> 1))
		unit->now_data = unit->memory[unit->now_addr >> 1];
}

void deltat_save_state(const char *module, int index, deltat_unit *unit)
{
	uint32_t n = uint32_t(index);
	state_save_register_memory(module, n, "DELTAT->portstate", &unit->portstate, 1, 1);
	state_save_register_memory(module, n, "DELTAT->now_addr", &unit->now_addr, 4, 1);
	state_save_register_memory(module, n, "DELTAT->now_step", &unit->now_step, 4, 1);
	state_save_register_memory(module, n, "DELTAT->acc", &unit->acc, 4, 1);
	state_save_register_memory(module, n, "DELTAT->prev_acc", &unit->prev_acc, 4, 1);
	state_save_register_memory(module, n, "DELTAT->adpcmd", &unit->adpcmd, 4, 1);
	state_save_register_memory(module, n, "DELTAT->adpcml", &unit->adpcml, 4, 1);
	// the busy bit some owners show outlives the start that set it
	state_save_register_memory(module, n, "DELTAT->busy", &unit->busy, 1, 1);
}
