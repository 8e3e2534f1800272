// uPD4990A: commands are the last four bits shifted in before the strobe falls; the
// 48-bit time word goes least significant bit first (seconds, minutes, hours, day,
// weekday and month nibbles, year). Sixty frame ticks make one second.
#include "pd4990a.h"

#include <cstring>

#include "bcd.h"
#include "chiputil.h"
#include "kivo.h"
#include "state.h"

namespace {

struct pd4990a_state
{
	int seconds;
	int minutes;
	int hours;
	int days;
	int month;
	int year;
	int weekday;
	uint32_t shiftlo;
	uint32_t shifthi;
	int retraces;
	int testwaits;
	int maxwaits;
	int testbit;
	int outputbit;
	int bitno;
	uint8_t reading;
	uint8_t writting;
	int clock_line;
	int command_line;
};

constexpr pd4990a_state power_on = { 0x00, 0x00, 0x00, 0x09, 9, 0x73, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 };

pd4990a_state pd = power_on;

void pd4990a_exit(running_machine *)
{
	pd = power_on;
}

uint64_t time_word()
{
	return uint64_t(pd.seconds & 0xff)
		| (uint64_t(pd.minutes & 0xff) << 8)
		| (uint64_t(pd.hours & 0xff) << 16)
		| (uint64_t(pd.days & 0xff) << 24)
		| (uint64_t(pd.weekday & 0x0f) << 32)
		| (uint64_t(pd.month & 0x0f) << 36)
		| (uint64_t(pd.year & 0xff) << 40);
}

uint64_t shift_register()
{
	return uint64_t(pd.shiftlo) | (uint64_t(pd.shifthi) << 32);
}

void set_shift_register(uint64_t value)
{
	pd.shiftlo = uint32_t(value);
	pd.shifthi = uint32_t(value >> 32);
}

// One BCD step; true when the value passed the maximum and went back to the minimum.
bool bcd_increment(int *value, int maximum, int minimum)
{
	const int next = int(bcd_adjust(uint32_t(*value) + 1));
	if (next > maximum)
	{
		*value = minimum;
		return true;
	}
	*value = next;
	return false;
}

void next_day()
{
	pd.weekday = (pd.weekday + 1) % 7;
	if (pd.month < 1 || pd.month > 12)
	{
		bcd_increment(&pd.days, 0x99, 0x00);
		return;
	}
	const int last = int(dec_to_bcd(uint32_t(gregorian_days_in_month(pd.month, int(bcd_to_dec(uint32_t(pd.year) & 0xff))))));
	if (bcd_increment(&pd.days, last, 0x01))
	{
		pd.month++;
		if (pd.month > 12)
		{
			pd.month = 1;
			bcd_increment(&pd.year, 0x99, 0x00);
		}
	}
}

void next_second()
{
	if (bcd_increment(&pd.seconds, 0x59, 0x00) && bcd_increment(&pd.minutes, 0x59, 0x00) && bcd_increment(&pd.hours, 0x23, 0x00))
		next_day();
}

void run_command()
{
	// the four bits before the current position; fewer bits than four read as zeros
	const int low = pd.bitno - 4;
	const uint64_t shift = shift_register();
	const int command = low >= 0 && low < 61 ? int((shift >> low) & 0x0f) : 0;
	switch (command)
	{
		case 1:
			pd.bitno = 0;
			if (pd.reading)
				pd.outputbit = pd.seconds & 1;
			break;
		case 2:
			pd.writting = 0;
			pd.seconds = int(shift & 0xff);
			pd.minutes = int((shift >> 8) & 0xff);
			pd.hours = int((shift >> 16) & 0xff);
			pd.days = int((shift >> 24) & 0xff);
			pd.weekday = int((shift >> 32) & 0x0f);
			pd.month = int((shift >> 36) & 0x0f);
			pd.year = int((shift >> 40) & 0xff);
			break;
		case 3:
			pd.reading = 1;
			break;
		case 7:
			pd.maxwaits = 1;
			break;
		case 8:
			pd.maxwaits = 30;
			break;
		default:
			break;
	}
	pd.bitno = 0;
	set_shift_register(0);
}

} // namespace

void pd4990a_register_state()
{
	pd = power_on;
	chip_clear_at_exit(pd4990a_exit);
	state_save_register_memory("pd4990a", 0, "pd4990a.seconds", &pd.seconds, 4, 1);
	state_save_register_memory("pd4990a", 0, "pd4990a.minutes", &pd.minutes, 4, 1);
	state_save_register_memory("pd4990a", 0, "pd4990a.hours", &pd.hours, 4, 1);
	state_save_register_memory("pd4990a", 0, "pd4990a.days", &pd.days, 4, 1);
	state_save_register_memory("pd4990a", 0, "pd4990a.month", &pd.month, 4, 1);
	state_save_register_memory("pd4990a", 0, "pd4990a.year", &pd.year, 4, 1);
	state_save_register_memory("pd4990a", 0, "pd4990a.weekday", &pd.weekday, 4, 1);
	state_save_register_limits(&pd.weekday, 0, 15);
	state_save_register_memory("pd4990a", 0, "shiftlo", &pd.shiftlo, 4, 1);
	state_save_register_memory("pd4990a", 0, "shifthi", &pd.shifthi, 4, 1);
	state_save_register_memory("pd4990a", 0, "retraces", &pd.retraces, 4, 1);
	state_save_register_memory("pd4990a", 0, "testwaits", &pd.testwaits, 4, 1);
	state_save_register_memory("pd4990a", 0, "maxwaits", &pd.maxwaits, 4, 1);
	state_save_register_memory("pd4990a", 0, "testbit", &pd.testbit, 4, 1);
	state_save_register_memory("pd4990a", 0, "outputbit", &pd.outputbit, 4, 1);
	state_save_register_memory("pd4990a", 0, "bitno", &pd.bitno, 4, 1);
	state_save_register_limits(&pd.bitno, 0, 63);
	state_save_register_memory("pd4990a", 0, "reading", &pd.reading, 1, 1);
	state_save_register_memory("pd4990a", 0, "writting", &pd.writting, 1, 1);
	state_save_register_memory("pd4990a", 0, "clock_line", &pd.clock_line, 4, 1);
	state_save_register_memory("pd4990a", 0, "command_line", &pd.command_line, 4, 1);
}

void pd4990a_serial_w(int data)
{
	if (pd.command_line && !(data & 4))
		run_command();
	pd.command_line = data & 4;

	if (pd.clock_line && !(data & 2))
	{
		// bits beyond the 64-bit register are dropped
		if (pd.bitno < 64)
		{
			uint64_t shift = shift_register();
			if (data & 1)
				shift |= uint64_t(1) << pd.bitno;
			else
				shift &= ~(uint64_t(1) << pd.bitno);
			set_shift_register(shift);
			pd.bitno++;
		}
		if (pd.reading)
		{
			if (pd.bitno <= 47)
				pd.outputbit = int((time_word() >> pd.bitno) & 1);
			if (pd.bitno == 52)
			{
				pd.reading = 0;
				pd.bitno = 0;
				set_shift_register(0);
			}
		}
	}
	pd.clock_line = data & 2;
}

int pd4990a_databit_r()
{
	return pd.outputbit;
}

int pd4990a_testbit_r()
{
	return pd.testbit;
}

void pd4990a_frame_tick()
{
	if (++pd.testwaits >= pd.maxwaits)
	{
		pd.testwaits = 0;
		pd.testbit ^= 1;
	}
	if (++pd.retraces >= 60)
	{
		pd.retraces = 0;
		next_second();
	}
}
