// MB87078 electronic volume control.
//
// Gain index per channel: 0-64 for 0 dB down to -32 dB in 0.5 dB steps, 65 for mute.
// Control bytes: bits 1-0 channel, bit 2 enable, bit 3 force 0 dB, bit 4 force -32 dB.
#include "mb87078.h"

#include <array>
#include <cmath>

#include "state.h"

namespace {

constexpr int GAIN_MUTE = 65;

struct mb87078_state
{
	const MB87078interface *intf;
	int gain[4];
	int channel_latch;
	uint8_t latch[2][4];
	uint8_t reset_comp;
};

mb87078_state chips[MAX_MB87078];

float index_to_decibel(int index)
{
	return (index == GAIN_MUTE) ? -256.0f : -0.5f * float(index);
}

const std::array<int, GAIN_MUTE + 1> &percent_table()
{
	static const std::array<int, GAIN_MUTE + 1> table = [] {
		std::array<int, GAIN_MUTE + 1> t{};
		for (int i = 0; i < GAIN_MUTE; i++)
			t[size_t(i)] = int(std::floor(100.0 * std::pow(10.0, double(index_to_decibel(i)) / 20.0)));
		t[GAIN_MUTE] = 0;
		return t;
	}();
	return table;
}

mb87078_state *find_chip(int chip)
{
	return (chip >= 0 && chip < MAX_MB87078) ? &chips[chip] : nullptr;
}

void gain_recalc(mb87078_state *c)
{
	for (int ch = 0; ch < 4; ch++)
	{
		const uint8_t control = c->latch[1][ch];
		int index;
		if (!(control & 0x04))
			index = GAIN_MUTE;
		else if (control & 0x10)
			index = 64;
		else if (control & 0x08)
			index = 0;
		else
			index = c->latch[0][ch] ^ 0x3f;
		if (index != c->gain[ch])
		{
			c->gain[ch] = index;
			if (c->intf != nullptr && c->intf->gain_changed != nullptr)
				c->intf->gain_changed(ch, percent_table()[size_t(index)]);
		}
	}
}

// A loaded gain index or channel that does not fit its table is taken as reset.
void mb87078_postload(void *param)
{
	mb87078_state *c = static_cast<mb87078_state *>(param);
	for (int &gain : c->gain)
		if (gain < 0 || gain > GAIN_MUTE)
			gain = 0;
	c->channel_latch &= 3;
}

} // namespace

void mb87078_init(int chip, const MB87078interface *intf)
{
	mb87078_state *c = find_chip(chip);
	if (c == nullptr)
		return;
	*c = mb87078_state{};
	c->intf = intf;
	state_save_register_memory("mb87078", chip, "gain", c->gain, 4, 4);
	state_save_register_memory("mb87078", chip, "channel_latch", &c->channel_latch, 4, 1);
	state_save_register_memory("mb87078", chip, "latch", c->latch, 1, 8);
	state_save_register_memory("mb87078", chip, "reset_comp", &c->reset_comp, 1, 1);
	state_save_register_postload_ptr(mb87078_postload, c);
	mb87078_reset_comp_w(chip, 0);
	mb87078_reset_comp_w(chip, 1);
}

void mb87078_reset_comp_w(int chip, int level)
{
	mb87078_state *c = find_chip(chip);
	if (c == nullptr)
		return;
	c->reset_comp = uint8_t(level);
	if (level == 0)
		for (int ch = 0; ch < 4; ch++)
		{
			c->latch[1][ch] = uint8_t(4 + ch);
			c->latch[0][ch] = 0x3f;
		}
	gain_recalc(c);
}

void mb87078_data_w(int chip, int data, int dsel)
{
	mb87078_state *c = find_chip(chip);
	if (c == nullptr || c->reset_comp == 0)
		return;
	if (dsel == 0)
		c->latch[0][c->channel_latch] = uint8_t(data & 0x3f);
	else
	{
		c->channel_latch = data & 3;
		c->latch[1][c->channel_latch] = uint8_t(data & 0x1f);
	}
	gain_recalc(c);
}

float mb87078_gain_decibel_r(int chip, int channel)
{
	const mb87078_state *c = find_chip(chip);
	return c ? index_to_decibel(c->gain[channel & 3]) : 0.0f;
}

int mb87078_gain_percent_r(int chip, int channel)
{
	const mb87078_state *c = find_chip(chip);
	return c ? percent_table()[size_t(c->gain[channel & 3])] : 0;
}
