// DS1302: a command byte arrives least significant bit first over eight rising clock
// edges; read data then leaves least significant bit first, and a write's data bits
// follow the command. Clock registers read the start date and time; writes to them are
// ignored.
#include "ds1302.h"

#include <cstdint>
#include <cstring>

#include "bcd.h"
#include "chiputil.h"
#include "kivo.h"

namespace {

struct ds1302_state
{
	uint8_t bit_count;
	uint8_t out_byte;
	uint8_t command;
	uint32_t shift_in;
	uint8_t last_clk;
	uint8_t sram[32];
};

ds1302_state ds;
bool exit_registered;

void ds1302_exit(running_machine *)
{
	memset(&ds, 0, sizeof(ds));
	exit_registered = false;
}

void register_exit()
{
	if (!exit_registered && current_machine != nullptr && machine_get_phase(current_machine) == MACHINE_PHASE_INIT)
	{
		chip_clear_at_exit(ds1302_exit);
		exit_registered = true;
	}
}

void command_complete()
{
	const uint8_t value = uint8_t(ds.shift_in);
	machine_datetime systime;
	machine_get_base_datetime(current_machine, &systime);
	const machine_time_fields &t = systime.local_time;
	switch (value)
	{
		case 0x81: ds.out_byte = uint8_t(dec_to_bcd(t.second)); break;
		case 0x83: ds.out_byte = uint8_t(dec_to_bcd(t.minute)); break;
		case 0x85: ds.out_byte = uint8_t(dec_to_bcd(t.hour)); break;
		case 0x87: ds.out_byte = uint8_t(dec_to_bcd(t.mday)); break;
		case 0x89: ds.out_byte = uint8_t(dec_to_bcd(uint32_t(t.month) + 1)); break;
		case 0x8b: ds.out_byte = uint8_t(dec_to_bcd(t.wday)); break;
		case 0x8d: ds.out_byte = uint8_t(dec_to_bcd(uint32_t(t.year % 100))); break;
		default:
			ds.out_byte = value > 0xc0 ? ds.sram[(value >> 1) & 0x1f] : 0;
			break;
	}
	ds.command = value;
	ds.bit_count++;
}

void write_complete()
{
	if (ds.command & 1)
		return;
	if (ds.command < 0x80 || ds.command > 0x8c)
		ds.out_byte = 0;
	if (ds.command > 0xc0)
		ds.sram[(ds.command >> 1) & 0x1f] = uint8_t(ds.shift_in >> 9);
}

} // namespace

void ds1302_rst_w(int state)
{
	register_exit();
	if (state == 0)
	{
		ds.command = 0;
		ds.bit_count = 0;
		ds.last_clk = 0;
		ds.shift_in = 0;
	}
}

void ds1302_dat_w(int state)
{
	// bits past the register's width are dropped
	if (ds.bit_count >= 32)
		return;
	if (state)
		ds.shift_in |= 1u << ds.bit_count;
	else
		ds.shift_in &= ~(1u << ds.bit_count);
}

int ds1302_dat_r()
{
	const int bit = int(ds.bit_count) - 9;
	if (bit < 0 || bit > 7)
		return 0;
	return (ds.out_byte >> bit) & 1;
}

void ds1302_clk_w(int state)
{
	if (state && state != ds.last_clk)
	{
		ds.bit_count++;
		if (ds.bit_count == 8)
			command_complete();
		else if (ds.bit_count == 17)
			write_complete();
	}
	ds.last_clk = uint8_t(state);
}
