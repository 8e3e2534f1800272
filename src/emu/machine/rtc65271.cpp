// RTC65271: a one-second timer opens the 1,984 us update window, after which the clock
// advances in BCD or binary; the periodic flag comes from a square-wave timer at the
// rate of register A.
#include "rtc65271.h"

#include <cstring>
#include <initializer_list>

#include "bcd.h"
#include "chiputil.h"
#include "fileio.h"
#include "kivo.h"
#include "timer.h"

namespace {

enum
{
	REG_SECONDS = 0,
	REG_ALARM_SECONDS,
	REG_MINUTES,
	REG_ALARM_MINUTES,
	REG_HOURS,
	REG_ALARM_HOURS,
	REG_DAY_OF_WEEK,
	REG_DATE,
	REG_MONTH,
	REG_YEAR,
	REG_A,
	REG_B,
	REG_C,
	REG_D
};

constexpr uint8_t REG_A_UIP = 0x80;
constexpr uint8_t REG_A_DV = 0x70;
constexpr uint8_t REG_A_RS = 0x0f;
constexpr uint8_t REG_B_SET = 0x80;
constexpr uint8_t REG_B_UIE = 0x10;
constexpr uint8_t REG_B_DM = 0x04;
constexpr uint8_t REG_B_24H = 0x02;
constexpr uint8_t REG_C_IRQF = 0x80;
constexpr uint8_t REG_C_PF = 0x40;
constexpr uint8_t REG_C_AF = 0x20;
constexpr uint8_t REG_C_UF = 0x10;
constexpr uint8_t REG_D_VRT = 0x80;

constexpr int XRAM_PAGE_BYTES = 32;
constexpr int FILE_BYTES = 56 + 4096;

struct rtc65271_chip
{
	uint8_t regs[64];
	int cur_reg;
	uint8_t *xram;
	int cur_xram_page;
	timer *update_timer;
	timer *SQW_timer;
	int SQW_internal_state;
	rtc65271_interrupt_func interrupt_callback;
};

rtc65271_chip rtc;

// Square-wave frequency in Hz by rate; rate 0 is off.
const int SQW_freq_table[16] = { 0, 256, 128, 8192, 4096, 2048, 1024, 512, 256, 128, 64, 32, 16, 8, 4, 2 };

void rtc65271_exit(running_machine *)
{
	memset(&rtc, 0, sizeof(rtc));
}

attotime half_period(int rate)
{
	return attotime{ 0, ATTOS_PER_SECOND / SQW_freq_table[rate] / 2 };
}

bool binary_mode()
{
	return (rtc.regs[REG_B] & REG_B_DM) != 0;
}

int decode(uint8_t value)
{
	return binary_mode() ? value : int(bcd_to_dec(value));
}

uint8_t encode(int value)
{
	return binary_mode() ? uint8_t(value) : uint8_t(dec_to_bcd(uint32_t(value)));
}

// Plus one: binary, or BCD with the units digit carrying and a tens digit of A or more
// wrapping to 0.
uint8_t increment(uint8_t value)
{
	if (binary_mode())
		return uint8_t(value + 1);
	return uint8_t(bcd_adjust(uint32_t(value) + 1));
}

void set_interrupt(int state)
{
	if (state)
		rtc.regs[REG_C] |= REG_C_IRQF;
	else
		rtc.regs[REG_C] &= uint8_t(~REG_C_IRQF);
	if (rtc.interrupt_callback != nullptr)
		rtc.interrupt_callback(state);
}

void day_passes()
{
	uint8_t *r = rtc.regs;
	r[REG_DAY_OF_WEEK] = r[REG_DAY_OF_WEEK] < 7 ? uint8_t(r[REG_DAY_OF_WEEK] + 1) : 1;

	// a month outside 1-12 counts 31 days; the leap year comes from the decoded year,
	// not from the low bits of a BCD byte
	const int month = decode(r[REG_MONTH]);
	if (decode(r[REG_DATE]) < gregorian_days_in_month(month, decode(r[REG_YEAR])))
		r[REG_DATE] = increment(r[REG_DATE]);
	else
	{
		r[REG_DATE] = 1;
		if (month >= 1 && month < 12)
			r[REG_MONTH] = increment(r[REG_MONTH]);
		else
		{
			// December, or a month out of range: back to January of the next year
			r[REG_MONTH] = 1;
			r[REG_YEAR] = decode(r[REG_YEAR]) < 99 ? increment(r[REG_YEAR]) : 0;
		}
	}
}

void advance_clock()
{
	uint8_t *r = rtc.regs;
	if (decode(r[REG_SECONDS]) < 59)
	{
		r[REG_SECONDS] = increment(r[REG_SECONDS]);
		return;
	}
	r[REG_SECONDS] = 0;
	if (decode(r[REG_MINUTES]) < 59)
	{
		r[REG_MINUTES] = increment(r[REG_MINUTES]);
		return;
	}
	r[REG_MINUTES] = 0;

	bool new_day;
	if (r[REG_B] & REG_B_24H)
	{
		if (decode(r[REG_HOURS]) < 23)
			r[REG_HOURS] = increment(r[REG_HOURS]);
		else
			r[REG_HOURS] = 0;
		new_day = r[REG_HOURS] == 0;
	}
	else
	{
		const uint8_t pm = r[REG_HOURS] & 0x80;
		const int hour = decode(r[REG_HOURS] & 0x7f);
		if (hour == 12)
			r[REG_HOURS] = uint8_t(pm | encode(1));
		else if (hour == 11)
			r[REG_HOURS] = uint8_t((pm ^ 0x80) | encode(12));
		else
			r[REG_HOURS] = uint8_t(pm | increment(r[REG_HOURS] & 0x7f));
		new_day = r[REG_HOURS] == encode(12);
	}
	if (new_day)
		day_passes();
}

void rtc_end_update_callback(running_machine *, void *, int32_t)
{
	uint8_t *r = rtc.regs;
	if (!(r[REG_A] & REG_A_UIP))
		return;

	advance_clock();

	r[REG_A] &= uint8_t(~REG_A_UIP);
	r[REG_C] |= REG_C_UF;
	bool alarm = true;
	for (int reg : { REG_SECONDS, REG_MINUTES, REG_HOURS })
		if ((r[reg + 1] & 0xc0) != 0xc0 && r[reg + 1] != r[reg])
			alarm = false;
	if (alarm)
		r[REG_C] |= REG_C_AF | REG_C_UF;

	set_interrupt((r[REG_C] & r[REG_B] & 0x70) != 0);
}

void rtc_begin_update_callback(running_machine *, void *, int32_t)
{
	if ((rtc.regs[REG_A] & REG_A_DV) == 0x20 && !(rtc.regs[REG_B] & REG_B_SET))
	{
		rtc.regs[REG_A] |= REG_A_UIP;
		timer_set_oneshot(attotime{ 0, 1984 * (ATTOS_PER_SECOND / 1000000) }, nullptr, 0, rtc_end_update_callback, "src/emu/machine/rtc65271", __LINE__, "rtc_end_update_callback");
	}
}

void rtc_SQW_callback(running_machine *, void *, int32_t)
{
	const int rate = rtc.regs[REG_A] & REG_A_RS;
	rtc.SQW_internal_state ^= 1;
	if (!rtc.SQW_internal_state)
	{
		rtc.regs[REG_C] |= REG_C_PF;
		set_interrupt((rtc.regs[REG_C] & rtc.regs[REG_B] & 0x70) != 0);
	}
	if (rate != 0)
		timer_adjust(rtc.SQW_timer, half_period(rate), 0, ATTOTIME_ZERO);
}

uint8_t register_read(int reg)
{
	uint8_t value = rtc.regs[reg];
	if (reg == REG_C)
	{
		rtc.regs[REG_C] = 0;
		if (rtc.interrupt_callback != nullptr)
			rtc.interrupt_callback(0);
	}
	else if (reg == REG_D)
		rtc.regs[REG_D] = REG_D_VRT;
	return value;
}

void register_write(int reg, uint8_t data)
{
	uint8_t *r = rtc.regs;
	switch (reg)
	{
		case REG_SECONDS:
			r[reg] = data & 0x7f;
			break;

		case REG_A:
			if ((data ^ r[REG_A]) & REG_A_RS)
			{
				const int rate = data & REG_A_RS;
				if (rate == 0)
				{
					rtc.SQW_internal_state = 0;
					timer_enable(rtc.SQW_timer, 0);
				}
				else
				{
					// the square wave keeps its phase to the one-second update
					const attotime half = half_period(rate);
					const attotime elapsed = timer_timeelapsed(rtc.update_timer);
					timer_adjust(rtc.SQW_timer, attotime_compare(half, elapsed) > 0 ? attotime_sub(half, elapsed) : half, 0, ATTOTIME_ZERO);
				}
			}
			r[REG_A] = uint8_t((r[REG_A] & REG_A_UIP) | (data & 0x7f));
			break;

		case REG_B:
			r[REG_B] = data;
			if (data & REG_B_SET)
			{
				r[REG_B] = data & uint8_t(~REG_B_UIE);
				r[REG_A] &= uint8_t(~REG_A_UIP);
				set_interrupt((r[REG_B] & r[REG_C] & 0x60) != 0);
			}
			break;

		case REG_C:
		case REG_D:
			break;

		default:
			r[reg] = data;
			break;
	}
}

} // namespace

void rtc65271_init(uint8_t *xram, rtc65271_interrupt_func interrupt_callback)
{
	memset(&rtc, 0, sizeof(rtc));
	rtc.xram = xram;
	rtc.interrupt_callback = interrupt_callback;
	chip_clear_at_exit(rtc65271_exit);
	rtc.update_timer = timer_alloc(rtc_begin_update_callback, nullptr, "src/emu/machine/rtc65271", __LINE__, "rtc_begin_update_callback");
	timer_adjust(rtc.update_timer, attotime{ 1, 0 }, 0, attotime{ 1, 0 });
	rtc.SQW_timer = timer_alloc(rtc_SQW_callback, nullptr, "src/emu/machine/rtc65271", __LINE__, "rtc_SQW_callback");
}

uint8_t rtc65271_r(int xramsel, uint32_t offset)
{
	if (xramsel)
	{
		if (offset & 0x20)
			return uint8_t(rtc.cur_xram_page);
		if (rtc.xram == nullptr)
			return 0xff;
		return rtc.xram[rtc.cur_xram_page * XRAM_PAGE_BYTES + (offset & 0x1f)];
	}
	if (!(offset & 1))
		return uint8_t(rtc.cur_reg);
	return register_read(rtc.cur_reg);
}

void rtc65271_w(int xramsel, uint32_t offset, uint8_t data)
{
	if (xramsel)
	{
		if (offset & 0x20)
			rtc.cur_xram_page = data & 0x7f;
		else if (rtc.xram != nullptr)
			rtc.xram[rtc.cur_xram_page * XRAM_PAGE_BYTES + (offset & 0x1f)] = data;
		return;
	}
	if (!(offset & 1))
		rtc.cur_reg = data & 0x3f;
	else
		register_write(rtc.cur_reg, data);
}

int rtc65271_file_load(fileio_file *file)
{
	uint8_t *r = rtc.regs;
	uint8_t buf[6];
	if (fileio_read(file, buf, 1) != 1 || buf[0] != 0)
		return 1;
	if (fileio_read(file, buf, 5) != 5)
		return 1;
	r[REG_A] = buf[0] & 0x70;
	r[REG_B] = buf[1] & 0x87;
	r[REG_ALARM_SECONDS] = buf[2];
	r[REG_ALARM_MINUTES] = buf[3];
	r[REG_ALARM_HOURS] = buf[4];
	if (fileio_read(file, &r[14], 50) != 50)
		return 1;
	if (rtc.xram != nullptr && fileio_read(file, rtc.xram, 4096) != 4096)
		return 1;
	r[REG_D] |= REG_D_VRT;

	machine_datetime systime;
	machine_get_current_datetime(current_machine, &systime);
	const machine_time_fields &t = systime.local_time;
	r[REG_SECONDS] = encode(t.second);
	r[REG_MINUTES] = encode(t.minute);
	if (r[REG_B] & REG_B_24H)
		r[REG_HOURS] = encode(t.hour);
	else
	{
		const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
		r[REG_HOURS] = uint8_t(encode(hour) | (t.hour >= 12 ? 0x80 : 0));
	}
	r[REG_DATE] = encode(t.mday);
	r[REG_DAY_OF_WEEK] = uint8_t(t.wday + 1);
	r[REG_MONTH] = encode(t.month + 1);
	r[REG_YEAR] = encode(t.year % 100);
	return 0;
}

int rtc65271_file_save(fileio_file *file)
{
	uint8_t buf[FILE_BYTES - 4096];
	buf[0] = 0;
	buf[1] = rtc.regs[REG_A] & 0x7f;
	buf[2] = rtc.regs[REG_B] & 0x87;
	buf[3] = rtc.regs[REG_ALARM_SECONDS];
	buf[4] = rtc.regs[REG_ALARM_MINUTES];
	buf[5] = rtc.regs[REG_ALARM_HOURS];
	memcpy(&buf[6], &rtc.regs[14], 50);
	if (fileio_write(file, buf, sizeof(buf)) != sizeof(buf))
		return 1;
	if (rtc.xram != nullptr && fileio_write(file, rtc.xram, 4096) != 4096)
		return 1;
	return 0;
}
