// MB14241 shifter: the shift count is written inverted.
#include "mb14241.h"

#include <cstdint>

#include "state.h"

namespace {

struct mb14241
{
	uint16_t shift_data;
	uint8_t shift_count;
};

constexpr int MAX_MB14241 = 1;
mb14241 chips[MAX_MB14241];

} // namespace

void mb14241_init(int num)
{
	if (num < 0 || num >= MAX_MB14241)
		return;
	chips[num] = mb14241{};
	state_save_register_memory("mb14241", num, "chips[num].shift_data", &chips[num].shift_data, 2, 1);
	state_save_register_memory("mb14241", num, "chips[num].shift_count", &chips[num].shift_count, 1, 1);
}

WRITE8_HANDLER(mb14241_0_shift_count_w)
{
	(void)offset;
	chips[0].shift_count = uint8_t(~data & 7);
}

WRITE8_HANDLER(mb14241_0_shift_data_w)
{
	(void)offset;
	chips[0].shift_data = uint16_t((chips[0].shift_data >> 8) | (data << 7));
}

READ8_HANDLER(mb14241_0_shift_result_r)
{
	(void)offset;
	// the count is 0-7 (a loaded state could hold more)
	return uint8_t(chips[0].shift_data >> (chips[0].shift_count & 7));
}
