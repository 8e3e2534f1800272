// MSM6242: reads come from the held record while CD bit 0 (hold) is set, else from the
// current date and time; the time itself cannot be set.
#include "msm6242.h"

#include <cstring>

#include "chiputil.h"
#include "kivo.h"

namespace {

struct msm6242_state
{
	uint8_t reg[3];                 // CD, CE, CF
	machine_time_fields hold_time;
};

msm6242_state msm;
bool exit_registered;

void msm6242_exit(running_machine *)
{
	memset(&msm, 0, sizeof(msm));
	exit_registered = false;
}

void register_exit()
{
	if (!exit_registered && current_machine != nullptr && machine_get_phase(current_machine) == MACHINE_PHASE_INIT)
	{
		chip_clear_at_exit(msm6242_exit);
		exit_registered = true;
	}
}

machine_time_fields current_time()
{
	machine_datetime systime;
	machine_get_current_datetime(current_machine, &systime);
	return systime.local_time;
}

} // namespace

READ8_HANDLER(msm6242_r)
{
	register_exit();
	const machine_time_fields t = (msm.reg[0] & 1) ? msm.hold_time : current_time();
	switch (offset)
	{
		case 0: return t.second % 10;
		case 1: return t.second / 10;
		case 2: return t.minute % 10;
		case 3: return t.minute / 10;
		case 4:
		case 5:
		{
			int hour = t.hour;
			int pm = 0;
			if (!(msm.reg[2] & 0x04))
			{
				pm = hour >= 12 ? 4 : 0;
				hour %= 12;
				if (hour == 0)
					hour = 12;
			}
			return offset == 4 ? uint8_t(hour % 10) : uint8_t((hour / 10) | pm);
		}
		case 6: return t.mday % 10;
		case 7: return t.mday / 10;
		case 8: return (t.month + 1) % 10;
		case 9: return (t.month + 1) / 10;
		case 10: return uint8_t((t.year % 100) % 10);
		case 11: return uint8_t((t.year % 100) / 10);
		case 12: return t.wday;
		case 13: return msm.reg[0];
		case 14: return msm.reg[1];
		case 15: return msm.reg[2];
		default:
			logerror("%04x: MSM6242 unmapped offset %02X read\n", chip_log_pc(), offset);
			return 0;
	}
}

WRITE8_HANDLER(msm6242_w)
{
	register_exit();
	switch (offset)
	{
		case 13:
			msm.reg[0] = data;
			if (data & 1)
				msm.hold_time = current_time();
			break;
		case 14:
			msm.reg[1] = data;
			break;
		case 15:
			// the 12/24-hour bit changes only while the reset bit is set
			if (((msm.reg[2] ^ data) & 0x04) && !(msm.reg[2] & 0x01))
				break;
			msm.reg[2] = data;
			break;
		default:
			logerror("%04x: MSM6242 unmapped offset %02X written with %02X\n", chip_log_pc(), offset, data);
			break;
	}
}

READ16_HANDLER(msm6242_lsb_r)
{
	(void)mem_mask;
	return msm6242_r(offset);
}

WRITE16_HANDLER(msm6242_lsb_w)
{
	if ((mem_mask & 0x00ff) == 0)
		msm6242_w(offset, uint8_t(data));
}
