// MSM5232 tone generator.
//
// The stream runs at clock / 16. Each tone voice's 8-bit counter steps every divider
// period (16.16 sample units); a footage's level over a sample is the time its
// counter bit was high. Envelope levels run from 0 to 32768 in steps timed by the
// capacitor-derived rates.
#include "msm5232.h"

#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/msm5232";

constexpr int VMAX = 32768;
constexpr int VMIN = 0;
constexpr int STEP = 0x10000;

struct msm5232_voice
{
	uint8_t mode;              // 0 tone, 1 noise
	int32_t TG_count_period;
	int32_t TG_count;
	uint8_t TG_cnt;
	uint8_t TG_out16, TG_out8, TG_out4, TG_out2;
	int32_t egvol;
	int32_t eg_sect;           // 0 attack, 1 decay, 2 release, -1 idle
	int32_t counter;
	int32_t eg;
	uint8_t eg_arm;
	double ar_rate, dr_rate, rr_rate;
	int32_t pitch;
};

// Everything the rendering reads, without pointers: saved as one block.
struct msm5232_context
{
	msm5232_voice voi[8];
	uint32_t EN_out16[2], EN_out8[2], EN_out4[2], EN_out2[2];
	int32_t noise_cnt, noise_step, noise_rng, noise_clocks;
	uint32_t UpdateStep;
	double ar_tbl[8];
	double dr_tbl[16];
	uint8_t control1, control2;
	int32_t chip_clock, rate;
	double external_capacity[8];
};

struct msm5232_state
{
	stream *channel;
	msm5232_context c;
};

// Pitch ROM: bits 9-11 the counter bit of the 16' output, bits 0-8 the divider.
static uint16_t rom_entry(int code)
{
	static const uint16_t dividers[12] = { 478, 451, 426, 402, 379, 358, 338, 319, 301, 284, 268, 253 };
	static const uint16_t first[13] = { 506, 478, 451, 426, 402, 379, 358, 338, 319, 301, 284, 268, 253 };
	if (code <= 12)
		return uint16_t((7 << 9) | first[code]);
	if (code <= 84)
		return uint16_t(((6 - (code - 13) / 12) << 9) | dividers[(code - 13) % 12]);
	if (code <= 86)
		return uint16_t((1 << 9) | 253);
	return uint16_t((7 << 9) | 13);
}

// Envelope steps derived from the rates; a rate of zero (no capacitor) or a
// non-finite value gives a defined step instead of an undefined conversion.
static int64_t envelope_steps(double level, double rate)
{
	double steps = level / rate;
	if (!(steps == steps))
		return 0;
	if (steps > 1e9)
		return 1000000000;
	if (steps < -1e9)
		return -1000000000;
	return int64_t(steps);
}

/***************************************************************************
    REGISTERS
***************************************************************************/

static void msm5232_write(msm5232_context &c, int offset, uint8_t data)
{
	if (offset > 0x0d)
		return;

	if (offset < 8)
	{
		msm5232_voice &v = c.voi[offset];
		if (!(data & 0x80))
		{
			v.eg_sect = v.eg_arm ? 1 : 2;
			return;
		}
		if (data >= 0xd8)
		{
			v.mode = 1;
			v.eg_sect = 0;
			return;
		}
		int code = data & 0x7f;
		if (v.pitch != code)
		{
			v.pitch = code;
			uint16_t entry = rom_entry(code);
			int n = (entry >> 9) & 7;
			int divider = entry & 0x1ff;
			v.TG_count_period = int32_t((c.UpdateStep * uint32_t(divider)) >> 1);
			v.TG_out16 = uint8_t(1 << n);
			v.TG_out8 = uint8_t(1 << (n > 1 ? n - 1 : 0));
			v.TG_out4 = uint8_t(1 << (n > 2 ? n - 2 : 0));
			v.TG_out2 = uint8_t(1 << (n > 3 ? n - 3 : 0));
		}
		v.mode = 0;
		v.eg_sect = 0;
		return;
	}

	int group = offset & 1;
	switch (offset)
	{
		case 0x08: case 0x09:
			for (int i = 0; i < 4; i++)
				c.voi[group * 4 + i].ar_rate = c.ar_tbl[data & 7] * c.external_capacity[group * 4 + i];
			break;

		case 0x0a: case 0x0b:
			for (int i = 0; i < 4; i++)
				c.voi[group * 4 + i].dr_rate = c.dr_tbl[data & 15] * c.external_capacity[group * 4 + i];
			break;

		case 0x0c: case 0x0d:
			if (group == 0)
				c.control1 = data;
			else
				c.control2 = data;
			for (int i = 0; i < 4; i++)
				c.voi[group * 4 + i].eg_arm = data & 0x10;
			c.EN_out16[group] = (data & 1) ? ~0u : 0;
			c.EN_out8[group] = (data & 2) ? ~0u : 0;
			c.EN_out4[group] = (data & 4) ? ~0u : 0;
			c.EN_out2[group] = (data & 8) ? ~0u : 0;
			break;
	}
}

/***************************************************************************
    RENDERING
***************************************************************************/

static void advance_counter(msm5232_voice &v, int rate, int64_t steps)
{
	int64_t counter = int64_t(v.counter) - steps;
	int64_t n = 0;
	if (counter <= 0)
	{
		n = -counter / rate + 1;
		counter += n * rate;
	}
	v.counter = int32_t(counter);
	if (n > 0)
	{
		if (v.eg_sect == 0)
			v.eg = int32_t((v.eg + n > VMAX) ? VMAX : v.eg + n);
		else
			v.eg = int32_t((v.eg - n < VMIN) ? VMIN : v.eg - n);
	}
}

static void eg_voices_advance(msm5232_context &c)
{
	for (msm5232_voice &v : c.voi)
	{
		switch (v.eg_sect)
		{
			case 0:
				if (v.eg < VMAX)
					advance_counter(v, c.rate, envelope_steps(double(VMAX - v.eg), v.ar_rate));
				if (!v.eg_arm && v.eg > 26213)
					v.eg_sect = 1;
				v.egvol = v.eg / 16;
				break;

			case 1:
			case 2:
				if (v.eg <= VMIN)
					v.eg_sect = -1;
				else
					advance_counter(v, c.rate, envelope_steps(double(v.eg - VMIN), v.eg_sect == 1 ? v.dr_rate : v.rr_rate));
				v.egvol = v.eg / 16;
				break;

			default:
				break;
		}
	}
}

static int group_output(msm5232_context &c, int group)
{
	int o16 = 0, o8 = 0, o4 = 0, o2 = 0;
	for (int i = 0; i < 4; i++)
	{
		msm5232_voice &v = c.voi[group * 4 + i];
		int l16, l8, l4, l2;
		if (v.mode == 0)
		{
			int64_t a16 = (v.TG_cnt & v.TG_out16) ? v.TG_count : 0;
			int64_t a8 = (v.TG_cnt & v.TG_out8) ? v.TG_count : 0;
			int64_t a4 = (v.TG_cnt & v.TG_out4) ? v.TG_count : 0;
			int64_t a2 = (v.TG_cnt & v.TG_out2) ? v.TG_count : 0;
			int64_t count = int64_t(v.TG_count) - STEP;
			int64_t period = (v.TG_count_period > 0) ? v.TG_count_period : STEP;
			while (count <= 0)
			{
				count += period;
				v.TG_cnt++;
				if (v.TG_cnt & v.TG_out16) a16 += period;
				if (v.TG_cnt & v.TG_out8) a8 += period;
				if (v.TG_cnt & v.TG_out4) a4 += period;
				if (v.TG_cnt & v.TG_out2) a2 += period;
			}
			v.TG_count = int32_t(count);
			if (v.TG_cnt & v.TG_out16) a16 -= count;
			if (v.TG_cnt & v.TG_out8) a8 -= count;
			if (v.TG_cnt & v.TG_out4) a4 -= count;
			if (v.TG_cnt & v.TG_out2) a2 -= count;
			l16 = int(a16) - 0x8000;
			l8 = int(a8) - 0x8000;
			l4 = int(a4) - 0x8000;
			l2 = int(a2) - 0x8000;
		}
		else
		{
			l16 = (c.noise_clocks & 8) ? 0x8000 : -0x8000;
			l8 = (c.noise_clocks & 4) ? 0x8000 : -0x8000;
			l4 = (c.noise_clocks & 2) ? 0x8000 : -0x8000;
			l2 = (c.noise_clocks & 1) ? 0x8000 : -0x8000;
		}
		o16 += (l16 * v.egvol) >> 16;
		o8 += (l8 * v.egvol) >> 16;
		o4 += (l4 * v.egvol) >> 16;
		o2 += (l2 * v.egvol) >> 16;
	}
	int out = int(uint32_t(o16) & c.EN_out16[group]) + int(uint32_t(o8) & c.EN_out8[group])
	        + int(uint32_t(o4) & c.EN_out4[group]) + int(uint32_t(o2) & c.EN_out2[group]);
	if (out > 32767)
		out = 32767;
	else if (out < -32768)
		out = -32768;
	return out;
}

static void msm5232_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	msm5232_context &c = static_cast<msm5232_state *>(param)->c;
	for (int i = 0; i < samples; i++)
	{
		eg_voices_advance(c);
		outputs[0][i] = group_output(c, 0);
		outputs[1][i] = group_output(c, 1);

		c.noise_cnt += c.noise_step;
		int cnt = c.noise_cnt >> 16;
		c.noise_cnt &= 0xffff;
		for (; cnt > 0; cnt--)
		{
			int before = c.noise_rng & (1 << 16);
			if (c.noise_rng & 1)
				c.noise_rng ^= 0x28000;
			c.noise_rng >>= 1;
			if ((c.noise_rng & (1 << 16)) != before)
				c.noise_clocks++;
		}
	}
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

static void init_voices(msm5232_context &c)
{
	for (int i = 0; i < 8; i++)
	{
		msm5232_write(c, i, 0x80);
		msm5232_write(c, i, 0x00);
	}
	c.noise_cnt = 0;
	c.noise_rng = 1;
	c.noise_clocks = 0;
	c.control1 = 0;
	c.control2 = 0;
	for (int g = 0; g < 2; g++)
		c.EN_out16[g] = c.EN_out8[g] = c.EN_out4[g] = c.EN_out2[g] = 0;
}

// Restored envelope sections and noise counts are brought back to values the
// renderer accepts.
static void msm5232_postload(void *param)
{
	msm5232_context &c = static_cast<msm5232_state *>(param)->c;
	for (msm5232_voice &v : c.voi)
	{
		if (v.eg_sect < -1 || v.eg_sect > 2)
			v.eg_sect = -1;
		if (v.eg < VMIN || v.eg > VMAX)
			v.eg = VMIN;
		v.egvol = v.eg / 16;
		if (v.TG_count_period < 1)
			v.TG_count_period = STEP;
	}
	if (c.noise_step < 0)
		c.noise_step = 0;
	if (c.rate < 1)
		c.rate = 44100;
}

static void *msm5232_start(int index, int clock, const void *config)
{
	msm5232_state *chip = static_cast<msm5232_state *>(restrack_malloc(sizeof(msm5232_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	msm5232_context &c = chip->c;
	const msm5232_interface *intf = static_cast<const msm5232_interface *>(config);

	int rate = clock / 16;
	if (rate <= 0)
		rate = 44100;
	c.chip_clock = clock;
	c.rate = rate;
	if (intf != nullptr)
		for (int i = 0; i < 8; i++)
			c.external_capacity[i] = intf->capacitors[i];

	double clk = (clock > 0) ? double(clock) : 1.0;
	c.UpdateStep = uint32_t(double(rate) * 65536.0 / clk);
	c.noise_step = int32_t(clk / rate * 512);
	double scale = clk / 2119040.0;
	for (int i = 0; i < 8; i++)
	{
		c.ar_tbl[i] = std::pow(2.0, i) / scale * 1400.0;
		c.dr_tbl[i] = std::pow(2.0, i) / scale * 28750.0;
		c.dr_tbl[i + 8] = 6.25 * std::pow(2.0, i) / scale * 28750.0;
	}
	for (int i = 0; i < 8; i++)
	{
		msm5232_voice &v = c.voi[i];
		v.ar_rate = c.ar_tbl[0] * c.external_capacity[i];
		v.dr_rate = c.dr_tbl[0] * c.external_capacity[i];
		v.rr_rate = c.dr_tbl[0] * c.external_capacity[i];
		v.eg_sect = -1;
		v.eg = 0;
		v.eg_arm = 0;
		v.pitch = -1;
	}
	init_voices(c);

	chip->channel = stream_create(0, 2, rate, chip, msm5232_render);
	state_save_register_memory("msm5232", uint32_t(index), "chip->context", &chip->c, 1, sizeof(chip->c));
	state_save_register_postload_ptr(msm5232_postload, chip);
	return chip;
}

static void msm5232_reset(void *token)
{
	init_voices(static_cast<msm5232_state *>(token)->c);
}

static void msm5232_chip_write(int index, offs_t offset, uint8_t data)
{
	msm5232_state *chip = static_cast<msm5232_state *>(sndti_token(SOUND_MSM5232, index));
	stream_update(chip->channel);
	msm5232_write(chip->c, int(offset), data);
}

WRITE8_HANDLER(MSM5232_0_w) { msm5232_chip_write(0, offset, data); }
WRITE8_HANDLER(MSM5232_1_w) { msm5232_chip_write(1, offset, data); }

static void msm5232_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

static void msm5232_stop(void *token)
{
	(void)token;
}

void msm5232_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(msm5232_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(msm5232_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(msm5232_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(msm5232_reset); break;
		case SNDINFO_STR_NAME:          info->s = "MSM5232"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "ADPCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_MSM5232, msm5232_get_info);
