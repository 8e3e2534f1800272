// Timekeeper RAM. A one-second timer advances the BCD counters and copies them into the
// RAM unless the program froze the copy (R) or stopped the clock (W or ST); clearing W
// loads the counters from what the program wrote.
#include "timekpr.h"

#include <cstring>

#include "bcd.h"
#include "chiputil.h"
#include "fileio.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "timer.h"

namespace {

constexpr uint8_t CONTROL_W = 0x80;
constexpr uint8_t CONTROL_R = 0x40;
constexpr uint8_t SECONDS_ST = 0x80;
constexpr uint8_t DAY_CEB = 0x20;
constexpr uint8_t DAY_CB = 0x10;
constexpr int REGISTERS = 9;

struct timekeeper_chip
{
	// The counters, in the order of their offsets below.
	uint8_t control;
	uint8_t seconds;
	uint8_t minutes;
	uint8_t hours;
	uint8_t day;
	uint8_t date;
	uint8_t month;
	uint8_t year;
	uint8_t century;
	uint8_t *data;
	int type;
	int size;
	int offset[REGISTERS];     // control ... century; -1 when the type has none
	int offset_flags;
};

enum { REG_CONTROL, REG_SECONDS, REG_MINUTES, REG_HOURS, REG_DAY, REG_DATE, REG_MONTH, REG_YEAR, REG_CENTURY };

struct type_info
{
	int size;
	int offset[REGISTERS];
	int offset_flags;
};

const type_info types[] =
{
	{ 0x2000, { 0x1ff8, 0x1ff9, 0x1ffa, 0x1ffb, 0x1ffc, 0x1ffd, 0x1ffe, 0x1fff, -1 }, -1 },
	{ 0x0800, { 0x7f8, 0x7f9, 0x7fa, 0x7fb, 0x7fc, 0x7fd, 0x7fe, 0x7ff, -1 }, -1 },
	{ 0x2000, { 0x1ff8, 0x1ff9, 0x1ffa, 0x1ffb, 0x1ffc, 0x1ffd, 0x1ffe, 0x1fff, 0x1ff1 }, 0x1ff0 },
};

timekeeper_chip chip0;

void timekeeper_exit(running_machine *)
{
	memset(&chip0, 0, sizeof(chip0));
}

uint8_t *counter(timekeeper_chip *c, int reg)
{
	uint8_t *counters[REGISTERS] = { &c->control, &c->seconds, &c->minutes, &c->hours, &c->day, &c->date, &c->month, &c->year, &c->century };
	return counters[reg];
}

void counters_to_ram(timekeeper_chip *c)
{
	for (int reg = 0; reg < REGISTERS; reg++)
		if (c->offset[reg] >= 0)
			c->data[c->offset[reg]] = *counter(c, reg);
}

void counters_from_ram(timekeeper_chip *c)
{
	for (int reg = 0; reg < REGISTERS; reg++)
		*counter(c, reg) = c->offset[reg] >= 0 ? c->data[c->offset[reg]] : 0;
}

// One BCD step of the field under the mask; true on a carry (back to the minimum).
bool bcd_step(uint8_t *value, uint8_t mask, int minimum, int maximum)
{
	int field = int(bcd_adjust(uint32_t(*value & mask) + 1));
	bool carry = false;
	if (field > int(dec_to_bcd(uint32_t(maximum))))
	{
		field = int(dec_to_bcd(uint32_t(minimum)));
		carry = true;
	}
	*value = uint8_t((*value & ~mask) | (field & mask));
	return carry;
}

void timekeeper_tick(running_machine *, void *, int32_t)
{
	timekeeper_chip *c = &chip0;
	if ((c->seconds & SECONDS_ST) || (c->control & CONTROL_W))
		return;

	if (bcd_step(&c->seconds, 0x7f, 0, 59) && bcd_step(&c->minutes, 0x7f, 0, 59) && bcd_step(&c->hours, 0x3f, 0, 23))
	{
		bcd_step(&c->day, 0x07, 1, 7);
		// February has 29 days in two-digit years divisible by 4 (00 included); a month
		// outside 1-12 counts 31
		const int days = gregorian_days_in_month(int(bcd_to_dec(c->month & 0x1f)), int(bcd_to_dec(c->year)));
		if (bcd_step(&c->date, 0x3f, 1, days) && bcd_step(&c->month, 0x1f, 1, 12) && bcd_step(&c->year, 0xff, 0, 99))
		{
			bcd_step(&c->century, 0xff, 0, 99);
			if (c->type == TIMEKEEPER_TYPE_8K && (c->day & DAY_CEB))
				c->day ^= DAY_CB;
		}
	}

	if (!(c->control & CONTROL_R))
		counters_to_ram(c);
}

void write_byte(offs_t offset, uint8_t value)
{
	timekeeper_chip *c = &chip0;
	if (c->data == nullptr)
		return;
	const int a = int(offset) & (c->size - 1);
	if (a == c->offset[REG_CONTROL])
	{
		if ((c->control & CONTROL_W) && !(value & CONTROL_W))
			counters_from_ram(c);
		c->control = value;
	}
	else if (c->type == TIMEKEEPER_TYPE_8K && a == c->offset[REG_DAY])
		c->day = uint8_t((c->day & ~DAY_CEB) | (value & DAY_CEB));
	else if (c->type == TIMEKEEPER_TYPE_8K && a == c->offset[REG_DATE])
		value &= uint8_t(~0x40);
	else if (c->type == TIMEKEEPER_TYPE_8K_CENTURY && a == c->offset_flags)
		value &= uint8_t(~0x10);
	c->data[a] = value;
}

uint8_t read_byte(offs_t offset)
{
	timekeeper_chip *c = &chip0;
	if (c->data == nullptr)
		return 0;
	return c->data[int(offset) & (c->size - 1)];
}

} // namespace

void timekeeper_init(int chip, int type, uint8_t *data)
{
	if (chip != 0)
	{
		logerror("timekeeper_init( %d ) invalid chip\n", chip);
		return;
	}
	if (type < TIMEKEEPER_TYPE_8K || type > TIMEKEEPER_TYPE_8K_CENTURY)
	{
		logerror("timekeeper_init( %d ) invalid type %d\n", chip, type);
		return;
	}
	timekeeper_chip *c = &chip0;
	memset(c, 0, sizeof(*c));
	const type_info &info = types[type - 1];
	c->type = type;
	c->size = info.size;
	memcpy(c->offset, info.offset, sizeof(c->offset));
	c->offset_flags = info.offset_flags;
	if (data == nullptr)
	{
		data = static_cast<uint8_t *>(restrack_malloc(size_t(c->size), __FILE__, __LINE__));
		memset(data, 0xff, size_t(c->size));
	}
	c->data = data;

	machine_datetime systime;
	machine_get_base_datetime(current_machine, &systime);
	const machine_time_fields &t = systime.local_time;
	c->control = 0;
	c->seconds = uint8_t(dec_to_bcd(t.second));
	c->minutes = uint8_t(dec_to_bcd(t.minute));
	c->hours = uint8_t(dec_to_bcd(t.hour));
	c->day = uint8_t(dec_to_bcd(uint32_t(t.wday) + 1));
	c->date = uint8_t(dec_to_bcd(t.mday));
	c->month = uint8_t(dec_to_bcd(uint32_t(t.month) + 1));
	c->year = uint8_t(dec_to_bcd(uint32_t(t.year % 100)));
	c->century = uint8_t(dec_to_bcd(uint32_t(t.year / 100)));
	chip_clear_at_exit(timekeeper_exit);

	state_save_register_memory("timekeeper", chip, "c->control", &c->control, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->seconds", &c->seconds, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->minutes", &c->minutes, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->hours", &c->hours, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->day", &c->day, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->date", &c->date, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->month", &c->month, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->year", &c->year, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->century", &c->century, 1, 1);
	state_save_register_memory("timekeeper", chip, "c->data", c->data, 1, uint32_t(c->size));

	timer *tick = timer_alloc(timekeeper_tick, nullptr, "src/emu/machine/timekpr", __LINE__, "timekeeper_tick");
	timer_adjust(tick, attotime{ 1, 0 }, 0, attotime{ 1, 0 });
}

void nvram_handler_timekeeper_0(running_machine *, fileio_file *file, int read_or_write)
{
	timekeeper_chip *c = &chip0;
	if (c->data == nullptr)
		return;
	if (read_or_write)
	{
		if (file != nullptr)
			fileio_write(file, c->data, uint32_t(c->size));
		return;
	}
	if (file != nullptr)
		fileio_read(file, c->data, uint32_t(c->size));
	counters_to_ram(c);
}

READ16_HANDLER(timekeeper_0_msb16_r)
{
	if (mem_mask & 0xff00)
		return 0;
	return uint16_t(read_byte(offset) << 8);
}

WRITE16_HANDLER(timekeeper_0_msb16_w)
{
	if ((mem_mask & 0xff00) == 0)
		write_byte(offset, uint8_t(data >> 8));
}

READ32_HANDLER(timekeeper_0_32be_r)
{
	uint32_t result = 0;
	for (int k = 0; k < 4; k++)
	{
		const int shift = 24 - 8 * k;
		if (((mem_mask >> shift) & 0xff) == 0)
			result |= uint32_t(read_byte(offset * 4 + k)) << shift;
	}
	return result;
}

WRITE32_HANDLER(timekeeper_0_32be_w)
{
	for (int k = 0; k < 4; k++)
	{
		const int shift = 24 - 8 * k;
		if (((mem_mask >> shift) & 0xff) == 0)
			write_byte(offset * 4 + k, uint8_t(data >> shift));
	}
}

READ32_HANDLER(timekeeper_0_32le_lsb16_r)
{
	uint32_t result = 0;
	for (int k = 0; k < 2; k++)
		if (((mem_mask >> (16 * k)) & 0xff) == 0)
			result |= uint32_t(read_byte(offset * 2 + k)) << (16 * k);
	return result;
}

WRITE32_HANDLER(timekeeper_0_32le_lsb16_w)
{
	for (int k = 0; k < 2; k++)
		if (((mem_mask >> (16 * k)) & 0xff) == 0)
			write_byte(offset * 2 + k, uint8_t(data >> (16 * k)));
}
