// DS2404: a command plans the protocol states that follow it (address bytes, end
// offset, then the operation); the counter runs on a 256 Hz timer.
#include "ds2404.h"

#include <cstring>
#include <initializer_list>

#include "chiputil.h"
#include "fileio.h"
#include "kivo.h"
#include "timer.h"

namespace {

enum
{
	DS2404_STATE_IDLE = 0,
	DS2404_STATE_COMMAND_ROM,
	DS2404_STATE_COMMAND,
	DS2404_STATE_ADDRESS1,
	DS2404_STATE_ADDRESS2,
	DS2404_STATE_OFFSET,
	DS2404_STATE_INIT_COMMAND,
	DS2404_STATE_READ_MEMORY,
	DS2404_STATE_WRITE_SCRATCHPAD,
	DS2404_STATE_READ_SCRATCHPAD,
	DS2404_STATE_COPY_SCRATCHPAD
};

constexpr int SCRATCHPAD_LAST = 31;

struct ds2404_chip
{
	uint16_t address;
	uint16_t offset;
	uint16_t end_offset;
	uint8_t a1;
	uint8_t a2;
	uint8_t sram[512];
	uint8_t ram[32];
	uint8_t rtc[5];
	int states[8];
	int state_ptr;
};

ds2404_chip ds;

time_t host_time_now()
{
	return time(nullptr);
}

void ds2404_exit(running_machine *)
{
	memset(&ds, 0, sizeof(ds));
}

uint8_t mem_read(uint16_t address)
{
	if (address < 0x200)
		return ds.sram[address];
	if (address >= 0x202 && address <= 0x206)
		return ds.rtc[address - 0x202];
	return 0;
}

void mem_write(uint16_t address, uint8_t data)
{
	if (address < 0x200)
		ds.sram[address] = data;
	else if (address >= 0x202 && address <= 0x206)
		ds.rtc[address - 0x202] = data;
}

int current_state()
{
	return ds.states[ds.state_ptr & 7];
}

void advance()
{
	if (ds.state_ptr < 7)
		ds.state_ptr++;
}

void plan(std::initializer_list<int> states)
{
	memset(ds.states, 0, sizeof(ds.states));
	int i = 0;
	for (int state : states)
		ds.states[i++] = state;
	ds.state_ptr = 0;
}

void ds2404_tick(running_machine *, void *, int32_t)
{
	for (int i = 0; i < 5; i++)
		if (++ds.rtc[i] != 0)
			break;
}

} // namespace

time_t (*ds2404_host_time)() = host_time_now;

void ds2404_init(int ref_year, int ref_month, int ref_day)
{
	memset(&ds, 0, sizeof(ds));

	struct tm ref;
	memset(&ref, 0, sizeof(ref));
	ref.tm_year = ref_year - 1900;
	ref.tm_mon = ref_month - 1;
	ref.tm_mday = ref_day;
	ref.tm_isdst = -1;
	const time_t ref_time = mktime(&ref);
	const uint64_t seconds = uint64_t(int64_t(ds2404_host_time()) - int64_t(ref_time));
	for (int i = 1; i < 5; i++)
		ds.rtc[i] = uint8_t(seconds >> (8 * (i - 1)));

	chip_clear_at_exit(ds2404_exit);
	const attotime tick = attotime{ 0, ATTOS_PER_SECOND / 256 };
	timer *t = timer_alloc(ds2404_tick, nullptr, "src/emu/machine/ds2404", __LINE__, "DS2404_tick");
	timer_adjust(t, tick, 0, tick);
}

void ds2404_1w_reset()
{
	ds.state_ptr = 0;
	ds.states[0] = DS2404_STATE_COMMAND_ROM;
}

void ds2404_3w_reset()
{
	ds.state_ptr = 0;
	ds.states[0] = DS2404_STATE_COMMAND;
}

void ds2404_write(uint8_t data)
{
	switch (current_state())
	{
		case DS2404_STATE_COMMAND_ROM:
			if (data != 0xcc)
				fatalerror("DS2404: Unknown ROM command %02X", data);
			ds.state_ptr = 0;
			ds.states[0] = DS2404_STATE_COMMAND;
			break;

		case DS2404_STATE_COMMAND:
			switch (data)
			{
				case 0x55:
					plan({ DS2404_STATE_ADDRESS1, DS2404_STATE_ADDRESS2, DS2404_STATE_OFFSET, DS2404_STATE_INIT_COMMAND, DS2404_STATE_COPY_SCRATCHPAD });
					break;
				case 0xf0:
					plan({ DS2404_STATE_ADDRESS1, DS2404_STATE_ADDRESS2, DS2404_STATE_INIT_COMMAND, DS2404_STATE_READ_MEMORY });
					break;
				case 0x0f:
					plan({ DS2404_STATE_ADDRESS1, DS2404_STATE_ADDRESS2, DS2404_STATE_INIT_COMMAND, DS2404_STATE_WRITE_SCRATCHPAD });
					break;
				default:
					fatalerror("DS2404: Unknown command %02X", data);
			}
			break;

		case DS2404_STATE_ADDRESS1:
			ds.a1 = data;
			advance();
			break;

		case DS2404_STATE_ADDRESS2:
			ds.a2 = data;
			advance();
			break;

		case DS2404_STATE_OFFSET:
			ds.end_offset = data;
			advance();
			break;

		case DS2404_STATE_WRITE_SCRATCHPAD:
			if (ds.offset <= SCRATCHPAD_LAST)
				ds.ram[ds.offset++] = data;
			break;

		default:
			break;
	}

	if (current_state() == DS2404_STATE_INIT_COMMAND)
	{
		const uint16_t target = uint16_t((ds.a2 << 8) | ds.a1);
		switch (ds.states[(ds.state_ptr + 1) & 7])
		{
			case DS2404_STATE_READ_MEMORY:
				ds.address = uint16_t(target - 1);
				break;

			case DS2404_STATE_WRITE_SCRATCHPAD:
			case DS2404_STATE_READ_SCRATCHPAD:
				ds.address = target;
				ds.offset = target & 0x1f;
				break;

			case DS2404_STATE_COPY_SCRATCHPAD:
			{
				// the copy never reads past the scratchpad
				const int last = ds.end_offset > SCRATCHPAD_LAST ? SCRATCHPAD_LAST : ds.end_offset;
				ds.address = target;
				for (int i = 0; i <= last; i++)
					mem_write(uint16_t(ds.address + i), ds.ram[i]);
				break;
			}
		}
		advance();
	}
}

uint8_t ds2404_read()
{
	switch (current_state())
	{
		case DS2404_STATE_READ_MEMORY:
			return mem_read(ds.address);

		case DS2404_STATE_READ_SCRATCHPAD:
			if (ds.offset <= SCRATCHPAD_LAST)
				return ds.ram[ds.offset++];
			return 0;

		default:
			return 0;
	}
}

void ds2404_clk()
{
	if (current_state() == DS2404_STATE_READ_MEMORY)
		ds.address++;
}

void ds2404_load(fileio_file *file)
{
	if (file != nullptr)
		fileio_read(file, ds.sram, sizeof(ds.sram));
}

void ds2404_save(fileio_file *file)
{
	if (file != nullptr)
		fileio_write(file, ds.sram, sizeof(ds.sram));
}
