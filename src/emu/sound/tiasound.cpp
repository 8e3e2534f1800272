// TIA sound generator.
//
// Every clock tick each channel's divide-by-N counter counts down; on expiry the
// 5-bit polynomial advances and, as the control selects, clocks the channel's output:
// a pure toggle, a divide-by-3 toggle, or the 4-, 5- or 9-bit polynomial's bit. The
// sample counter (8.8 fixed point) picks which ticks give output samples.
#include "tiasound.h"

#include <cstdlib>
#include <cstring>

constexpr int POLY4_SIZE = 15;
constexpr int POLY5_SIZE = 31;
constexpr int POLY9_SIZE = 511;

// Control values and bits.
constexpr uint8_t SET_TO_1 = 0x00;
constexpr uint8_t POLY5_POLY5 = 0x0b;
constexpr uint8_t POLY5_DIV3 = 0x0f;
constexpr uint8_t POLY9 = 0x08;
constexpr uint8_t DIV3_MASK = 0x0c;

struct tia_sound_state
{
	uint8_t AUDC[2];
	uint8_t AUDF[2];
	uint16_t AUDV[2];
	uint16_t Outvol[2];
	int gain;
	uint8_t Bit4[POLY4_SIZE];
	uint8_t Bit5[POLY5_SIZE];
	uint8_t Bit9[POLY9_SIZE];
	uint8_t P4[2];
	uint8_t P5[2];
	uint16_t P9[2];
	uint8_t Div_n_cnt[2];
	uint8_t Div_n_max[2];
	uint8_t Div_3_cnt[2];
	uint16_t Samp_n_max;
	uint16_t Samp_n_cnt;
	int oversampling;
};

static const uint8_t Div31[POLY5_SIZE] = { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

// Entry i is the register's low bit before step i.
static void poly_init(uint8_t *table, int size, unsigned x, int tap, int top)
{
	for (int i = 0; i < size; i++)
	{
		table[i] = uint8_t(x & 1);
		x = (x >> 1) | ((((x >> tap) ^ x) & 1) << top);
	}
}

tia_sound_state *tia_chip_create(int clock, int sample_rate, int gain)
{
	if (clock <= 0 || sample_rate <= 0)
		return nullptr;
	tia_sound_state *tia = static_cast<tia_sound_state *>(malloc(sizeof(tia_sound_state)));
	if (tia == nullptr)
		return nullptr;
	memset(tia, 0, sizeof(*tia));
	tia->gain = gain;
	poly_init(tia->Bit4, POLY4_SIZE, 15, 1, 3);
	poly_init(tia->Bit5, POLY5_SIZE, 31, 2, 4);
	poly_init(tia->Bit9, POLY9_SIZE, 511, 4, 8);

	int64_t step = int64_t(clock) * 256 / sample_rate;
	if (step < 256)
	{
		tia->oversampling = 1;
		step = int64_t(sample_rate) * 256 / clock;
	}
	tia->Samp_n_max = uint16_t(step > 0xffff ? 0xffff : step);
	tia->Samp_n_cnt = tia->Samp_n_max;
	for (int chan = 0; chan < 2; chan++)
		tia->Div_3_cnt[chan] = 3;
	return tia;
}

void tia_chip_free(tia_sound_state *chip)
{
	free(chip);
}

void tia_chip_write(tia_sound_state *tia, int offset, uint8_t data)
{
	int chan;
	switch (offset)
	{
		case 0x15: case 0x16:
			chan = offset - 0x15;
			tia->AUDC[chan] = data & 0x0f;
			break;
		case 0x17: case 0x18:
			chan = offset - 0x17;
			tia->AUDF[chan] = data & 0x1f;
			break;
		case 0x19: case 0x1a:
			chan = offset - 0x19;
			tia->AUDV[chan] = uint16_t((data & 0x0f) << 10);
			break;
		default:
			return;
	}

	uint8_t new_val;
	if (tia->AUDC[chan] == SET_TO_1 || tia->AUDC[chan] == POLY5_POLY5)
	{
		new_val = 0;
		tia->Outvol[chan] = tia->AUDV[chan];
	}
	else
	{
		new_val = uint8_t(tia->AUDF[chan] + 1);
		if ((tia->AUDC[chan] & DIV3_MASK) == DIV3_MASK && tia->AUDC[chan] != POLY5_DIV3)
			new_val = uint8_t(new_val * 3);
	}

	if (new_val != tia->Div_n_max[chan])
	{
		tia->Div_n_max[chan] = new_val;
		// the current period completes first, unless the counter was stopped or stops now
		if (tia->Div_n_cnt[chan] == 0 || new_val == 0)
			tia->Div_n_cnt[chan] = new_val;
	}
}

static void clock_channel(tia_sound_state *tia, int chan)
{
	const uint8_t audc = tia->AUDC[chan];
	const uint8_t prev_bit5 = tia->Bit5[tia->P5[chan]];
	if (++tia->P5[chan] == POLY5_SIZE)
		tia->P5[chan] = 0;
	const uint8_t bit5 = tia->Bit5[tia->P5[chan]];

	bool clocked = (audc & 0x02) == 0
		|| ((audc & 0x01) == 0 && Div31[tia->P5[chan]])
		|| ((audc & 0x01) != 0 && bit5)
		|| (audc == POLY5_DIV3 && bit5 != prev_bit5);
	if (!clocked)
		return;

	uint16_t &out = tia->Outvol[chan];
	if (audc & 0x04)
	{
		if (audc == POLY5_DIV3)
		{
			if (bit5 != prev_bit5 && --tia->Div_3_cnt[chan] == 0)
			{
				tia->Div_3_cnt[chan] = 3;
				out = out ? 0 : tia->AUDV[chan];
			}
		}
		else
			out = out ? 0 : tia->AUDV[chan];
	}
	else if (audc & 0x08)
	{
		if (audc == POLY9)
		{
			if (++tia->P9[chan] >= POLY9_SIZE)
				tia->P9[chan] = 0;
			out = tia->Bit9[tia->P9[chan]] ? tia->AUDV[chan] : 0;
		}
		else if (audc & 0x02)
			out = (out || (audc & 0x01)) ? 0 : tia->AUDV[chan];
		else
			out = bit5 ? tia->AUDV[chan] : 0;
	}
	else
	{
		if (++tia->P4[chan] >= POLY4_SIZE)
			tia->P4[chan] = 0;
		out = tia->Bit4[tia->P4[chan]] ? tia->AUDV[chan] : 0;
	}
}

void tia_chip_render(tia_sound_state *tia, int32_t *buffer, int length)
{
	while (length > 0)
	{
		for (int chan = 0; chan < 2; chan++)
		{
			if (tia->Div_n_cnt[chan] > 1)
				tia->Div_n_cnt[chan]--;
			else if (tia->Div_n_cnt[chan] == 1)
			{
				tia->Div_n_cnt[chan] = tia->Div_n_max[chan];
				clock_channel(tia, chan);
			}
		}

		const int32_t sample = tia->Outvol[0] + tia->Outvol[1];
		if (!tia->oversampling)
		{
			tia->Samp_n_cnt = uint16_t(tia->Samp_n_cnt - 256);
			if (tia->Samp_n_cnt < 256)
			{
				tia->Samp_n_cnt = uint16_t(tia->Samp_n_cnt + tia->Samp_n_max);
				*buffer++ = sample;
				length--;
			}
		}
		else
		{
			do
			{
				tia->Samp_n_cnt = uint16_t(tia->Samp_n_cnt - 256);
				*buffer++ = sample;
				length--;
			} while (tia->Samp_n_cnt >= 256 && length > 0);
			tia->Samp_n_cnt = uint16_t(tia->Samp_n_cnt + tia->Samp_n_max);
		}
	}
}
