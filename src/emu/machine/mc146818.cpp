// Motorola MC146818 real-time clock.
//
// The once-a-second update decodes the clock registers (BCD or binary per register B
// bit 2) into plain numbers, runs the calendar cascade once and encodes them back. In
// 12-hour mode (register B bit 1 clear) the hours count 12, 1-11 with bit 7 marking
// the afternoon.
#include "mc146818.h"

#include <cstring>

#include "bcd.h"
#include "buslanes.h"
#include "fileio.h"
#include "generic.h"
#include "kivo.h"
#include "timer.h"

namespace {

enum
{
	REG_SECONDS = 0x00,
	REG_MINUTES = 0x02,
	REG_HOURS = 0x04,
	REG_WEEKDAY = 0x06,
	REG_DAY = 0x07,
	REG_MONTH = 0x08,
	REG_YEAR = 0x09,
	REG_A = 0x0a,
	REG_B = 0x0b,
	REG_D = 0x0d,
	REG_CENTURY = 0x32,
};

struct mc146818_state
{
	int type;
	uint8_t index;
	uint8_t data[128];
	attotime last_refresh;
};

mc146818_state rtc;

bool binary_mode() { return rtc.data[REG_B] & 0x04; }
bool hours_24() { return rtc.data[REG_B] & 0x02; }

int decode(int reg)
{
	return binary_mode() ? rtc.data[reg] : int(bcd_to_dec(rtc.data[reg]));
}

void encode(int reg, int value)
{
	rtc.data[reg] = binary_mode() ? uint8_t(value) : uint8_t(dec_to_bcd(uint32_t(value)));
}

// Hours as 0-23, from either hour mode.
int decode_hours()
{
	if (hours_24())
		return decode(REG_HOURS);
	const uint8_t raw = rtc.data[REG_HOURS];
	const bool pm = raw & 0x80;
	rtc.data[REG_HOURS] = raw & 0x7f;
	int hour = decode(REG_HOURS) % 12;
	rtc.data[REG_HOURS] = raw;
	return pm ? hour + 12 : hour;
}

void encode_hours(int hour)
{
	if (hours_24())
	{
		encode(REG_HOURS, hour);
		return;
	}
	const int twelve = hour % 12 == 0 ? 12 : hour % 12;
	encode(REG_HOURS, twelve);
	if (hour >= 12)
		rtc.data[REG_HOURS] |= 0x80;
}

int full_year()
{
	if (rtc.type == MC146818_IGNORE_CENTURY)
		return decode(REG_YEAR) + 2000;
	return decode(REG_YEAR) + 100 * decode(REG_CENTURY);
}

void mc146818_timer(running_machine *, void *, int32_t)
{
	int second = decode(REG_SECONDS) + 1;
	if (second > 59)
	{
		second = 0;
		int minute = decode(REG_MINUTES) + 1;
		if (minute > 59)
		{
			minute = 0;
			int hour = decode_hours() + 1;
			if (hour > 23)
			{
				hour = 0;
				encode(REG_WEEKDAY, (decode(REG_WEEKDAY) + 1) % 7);
				int day = decode(REG_DAY) + 1;
				int month = decode(REG_MONTH);
				if (day > gregorian_days_in_month(month, full_year()))
				{
					day = 1;
					if (++month > 12)
					{
						month = 1;
						int year = decode(REG_YEAR) + 1;
						if (year > 99)
						{
							year = 0;
							if (rtc.type != MC146818_IGNORE_CENTURY)
								encode(REG_CENTURY, (decode(REG_CENTURY) + 1) % 100);
						}
						encode(REG_YEAR, year);
					}
					encode(REG_MONTH, month);
				}
				encode(REG_DAY, day);
			}
			encode_hours(hour);
		}
		encode(REG_MINUTES, minute);
	}
	encode(REG_SECONDS, second);
	rtc.last_refresh = timer_get_time();
}

uint8_t port_r(offs_t offset)
{
	switch (offset)
	{
	case 0:
		return rtc.index;
	case 1:
	{
		const int reg = rtc.index & 0x7f;
		if (reg == REG_A)
		{
			const attotime since = attotime_sub(timer_get_time(), rtc.last_refresh);
			const bool uip = attotime_compare(since, attotime{ 0, ATTOS_PER_SECOND / 32768 }) < 0;
			return uint8_t((rtc.data[REG_A] & 0x7f) | (uip ? 0x80 : 0x00));
		}
		if (reg == REG_D)
			return rtc.data[REG_D] | 0x80;
		return rtc.data[reg];
	}
	default:
		return 0;
	}
}

void port_w(offs_t offset, uint8_t data)
{
	if (offset == 0)
		rtc.index = data;
	else if (offset == 1)
		rtc.data[rtc.index & 0x7f] = data;
}

} // namespace

void mc146818_init(int type)
{
	std::memset(&rtc, 0, sizeof(rtc));
	rtc.type = type;
	rtc.last_refresh = timer_get_time();
	timer_pulse(attotime{ 1, 0 }, nullptr, 0, mc146818_timer, __FILE__, __LINE__, "mc146818_timer");
	mc146818_set_time();
}

void mc146818_set_time()
{
	machine_datetime now{};
	machine_get_base_datetime(current_machine, &now);
	const machine_time_fields &t = now.local_time;
	encode_hours(t.hour);
	if (rtc.type != MC146818_IGNORE_CENTURY)
		encode(REG_CENTURY, (t.year / 100) % 100);
	encode(REG_SECONDS, t.second);
	encode(REG_MINUTES, t.minute);
	encode(REG_DAY, t.mday);
	encode(REG_MONTH, t.month + 1);
	encode(REG_YEAR, t.year % 100);
	rtc.data[REG_WEEKDAY] = t.wday;
	rtc.data[REG_B] = uint8_t((rtc.data[REG_B] & ~1) | (t.is_dst ? 1 : 0));
}

void mc146818_load_stream(fileio_file *file)
{
	fileio_read(file, rtc.data, sizeof(rtc.data));
}

void mc146818_save_stream(fileio_file *file)
{
	fileio_write(file, rtc.data, sizeof(rtc.data));
}

void mc146818_load()
{
	fileio_file *file = nvram_fopen(current_machine, OPEN_FLAG_READ);
	if (file != nullptr)
	{
		mc146818_load_stream(file);
		fileio_close(file);
	}
}

void mc146818_save()
{
	fileio_file *file = nvram_fopen(current_machine, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS);
	if (file != nullptr)
	{
		mc146818_save_stream(file);
		fileio_close(file);
	}
}

void nvram_handler_mc146818(running_machine *machine, fileio_file *file, int read_or_write)
{
	(void)machine;
	if (file == nullptr)
		mc146818_set_time();
	else if (read_or_write)
		mc146818_save_stream(file);
	else
		mc146818_load_stream(file);
}

READ8_HANDLER(mc146818_port_r) { return port_r(offset); }
WRITE8_HANDLER(mc146818_port_w) { port_w(offset, data); }
READ16_HANDLER(mc146818_port16le_r) { return lanes_read<uint16_t, false>(offset, mem_mask, port_r); }
WRITE16_HANDLER(mc146818_port16le_w) { lanes_write<uint16_t, false>(offset, data, mem_mask, port_w); }
READ32_HANDLER(mc146818_port32le_r) { return lanes_read<uint32_t, false>(offset, mem_mask, port_r); }
WRITE32_HANDLER(mc146818_port32le_w) { lanes_write<uint32_t, false>(offset, data, mem_mask, port_w); }
READ64_HANDLER(mc146818_port64be_r) { return lanes_read<uint64_t, true>(offset, mem_mask, port_r); }
WRITE64_HANDLER(mc146818_port64be_w) { lanes_write<uint64_t, true>(offset, data, mem_mask, port_w); }
