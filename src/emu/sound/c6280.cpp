// HuC6280 sound generator.
//
// The stream runs at clock / 16. A waveform channel's 17-bit counter advances by the
// wave frequency table entry of its period each sample; bits 12-16 pick the waveform
// step. Volumes combine channel, balance and master levels in 1.5 dB steps.
#include "c6280.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "cpu/h6280/h6280.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/c6280";

struct c6280_channel
{
	uint16_t frequency;
	uint8_t control;
	uint8_t balance;
	uint8_t waveform[32];
	uint8_t index;
	int16_t dda;
	uint8_t noise_control;
	uint32_t noise_counter;
	uint32_t counter;
};

struct c6280_state
{
	stream *channel;
	uint8_t select;
	uint8_t balance;
	uint8_t lfo_frequency;
	uint8_t lfo_control;
	c6280_channel channels[8];
	uint8_t noise_data;            // the current noise level, 0 or 31
	int16_t volume_table[32];
	uint32_t noise_freq_tab[32];
	uint32_t wave_freq_tab[4096];
};

static const int scale_tab[16] = { 0x00, 0x03, 0x05, 0x07, 0x09, 0x0b, 0x0d, 0x0f, 0x10, 0x13, 0x15, 0x17, 0x19, 0x1b, 0x1d, 0x1f };

static void c6280_write(c6280_state *p, int offset, uint8_t data)
{
	c6280_channel &q = p->channels[p->select & 7];
	switch (offset & 0x0f)
	{
		case 0x00: p->select = data & 7; break;
		case 0x01: p->balance = data; break;
		case 0x02: q.frequency = uint16_t((q.frequency & 0x0f00) | data); break;
		case 0x03: q.frequency = uint16_t((q.frequency & 0x00ff) | ((data << 8) & 0x0f00)); break;
		case 0x04:
			if ((q.control & 0x40) && !(data & 0x40))
				q.index = 0;
			q.control = data;
			break;
		case 0x05: q.balance = data; break;
		case 0x06:
			switch (q.control & 0xc0)
			{
				case 0x00:
				case 0x80:
					q.waveform[q.index & 0x1f] = data & 0x1f;
					q.index = (q.index + 1) & 0x1f;
					break;
				case 0xc0:
					q.dda = data & 0x1f;
					break;
				default:
					break;
			}
			break;
		case 0x07: q.noise_control = data; break;
		case 0x08: p->lfo_frequency = data; break;
		case 0x09: p->lfo_control = data; break;
		default: break;
	}
}

static void c6280_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	c6280_state *p = static_cast<c6280_state *>(param);
	stream_sample_t *left = outputs[0], *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(*left));
	memset(right, 0, size_t(samples) * sizeof(*right));

	int lmal = scale_tab[(p->balance >> 4) & 0x0f];
	int rmal = scale_tab[p->balance & 0x0f];

	for (int ch = 0; ch < 6; ch++)
	{
		c6280_channel &q = p->channels[ch];
		if (!(q.control & 0x80))
			continue;

		int lal = scale_tab[(q.balance >> 4) & 0x0f];
		int ral = scale_tab[q.balance & 0x0f];
		int al = q.control & 0x1f;
		int vll = (0x1f - lal) + (0x1f - al) + (0x1f - lmal);
		int vlr = (0x1f - ral) + (0x1f - al) + (0x1f - rmal);
		int16_t vl = p->volume_table[vll > 0x1f ? 0x1f : vll];
		int16_t vr = p->volume_table[vlr > 0x1f ? 0x1f : vlr];

		if (ch >= 4 && (q.noise_control & 0x80))
		{
			uint32_t step = p->noise_freq_tab[(q.noise_control & 0x1f) ^ 0x1f];
			for (int i = 0; i < samples; i++)
			{
				q.noise_counter += step;
				if (q.noise_counter >= 0x800)
					p->noise_data = (machine_random(current_machine) & 1) ? 0x1f : 0;
				q.noise_counter &= 0x7ff;
				left[i] += int16_t(vl * (p->noise_data - 16));
				right[i] += int16_t(vr * (p->noise_data - 16));
			}
		}
		else if (q.control & 0x40)
		{
			for (int i = 0; i < samples; i++)
			{
				left[i] += int16_t(vl * (q.dda - 16));
				right[i] += int16_t(vr * (q.dda - 16));
			}
		}
		else
		{
			uint32_t step = p->wave_freq_tab[q.frequency & 0x0fff];
			for (int i = 0; i < samples; i++)
			{
				int offset = (q.counter >> 12) & 0x1f;
				q.counter = (q.counter + step) & 0x1ffff;
				int data = q.waveform[offset];
				left[i] += int16_t(vl * (data - 16));
				right[i] += int16_t(vr * (data - 16));
			}
		}
	}
}

static void c6280_chip_write(int chip, offs_t offset, uint8_t data)
{
	c6280_state *p = static_cast<c6280_state *>(sndti_token(SOUND_C6280, chip));
	h6280io_set_buffer(data);
	stream_update(p->channel);
	c6280_write(p, int(offset), data);
}

WRITE8_HANDLER(C6280_0_w) { c6280_chip_write(0, offset, data); }
WRITE8_HANDLER(C6280_1_w) { c6280_chip_write(1, offset, data); }
READ8_HANDLER(C6280_r) { (void)offset; return h6280io_get_buffer(); }

static void *c6280_start(int index, int clock, const void *config)
{
	(void)config;
	int rate = clock / 16;
	if (rate <= 0)
	{
		logerror("HuC6280 PSG #%d: clock %d gives no sample rate\n", index, clock);
		return nullptr;
	}
	c6280_state *p = static_cast<c6280_state *>(restrack_malloc(sizeof(c6280_state), SOURCE_FILE, __LINE__));
	memset(p, 0, sizeof(*p));

	double r = double(clock) / double(rate);
	for (int i = 0; i < 4096; i++)
		p->wave_freq_tab[(i + 1) & 0xfff] = uint32_t(r * 4096.0 / double(i + 1));
	for (int i = 0; i < 32; i++)
		p->noise_freq_tab[i] = uint32_t(r * 32.0 / double(i + 1));

	// 1.5 dB per step, 48 dB over 32 steps
	double level = 65535.0 / 6.0 / 32.0;
	double step = 48.0 / 32.0;
	for (int i = 0; i < 31; i++)
	{
		p->volume_table[i] = int16_t(level);
		level /= std::pow(10.0, step / 20.0);
	}
	p->volume_table[31] = 0;

	p->channel = stream_create(0, 2, rate, p, c6280_render);

	// everything the registers and the rendering change, from the select register on
	state_save_register_memory("c6280", uint32_t(index), "p->regs", &p->select, 1,
		uint32_t(offsetof(c6280_state, volume_table) - offsetof(c6280_state, select)));
	return p;
}

static void c6280_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void c6280_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(c6280_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(c6280_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "HuC6280"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "????"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_C6280, c6280_get_info);
