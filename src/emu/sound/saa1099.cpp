// SAA1099 tone generator.
//
// The stream runs at clock / 256. Each channel's counter loses its frequency in Hz
// every sample and toggles the channel's output each time it wraps by the sample
// rate; channels 1 and 4 clock the envelope generators unless those run from the
// register selects.
#include "saa1099.h"

#include <cstddef>
#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/saa1099";

constexpr int LEFT = 0;
constexpr int RIGHT = 1;
constexpr int ENVELOPE_OFF = 16;

static const int amplitude_lookup[16] =
{
	0, 2047, 4095, 6143, 8191, 10239, 12287, 14335, 16383, 18431, 20479, 22527, 24575, 26623, 28671, 30719
};

struct saa1099_channel
{
	int32_t frequency;
	int32_t freq_enable;
	int32_t noise_enable;
	int32_t octave;
	int32_t amplitude[2];
	int32_t envelope[2];
	double counter;
	double freq;
	int32_t level;
};

struct saa1099_noise
{
	double counter;
	double freq;
	uint32_t level;        // shift register; only its low bits matter
};

struct saa1099_state
{
	stream *channel;
	int32_t noise_params[2];
	int32_t env_enable[2];
	int32_t env_reverse_right[2];
	int32_t env_mode[2];
	int32_t env_bits[2];
	int32_t env_clock[2];
	int32_t env_step[2];
	int32_t all_ch_enable;
	int32_t sync_state;
	int32_t selected_reg;
	saa1099_channel channels[6];
	saa1099_noise noise[2];
	double sample_rate;
	int index;
};

// 8 modes x 64 steps: each 16-step quarter is flat (0 or 15), falling or rising.
enum { Z, F, D, U };
static const uint8_t envelope_quarters[8][4] =
{
	{ Z, Z, Z, Z }, { F, F, F, F }, { D, Z, Z, Z }, { D, D, D, D },
	{ U, D, Z, Z }, { U, D, U, D }, { U, Z, Z, Z }, { U, U, U, U },
};

static int envelope_value(int mode, int step)
{
	int i = step & 15;
	switch (envelope_quarters[mode & 7][(step >> 4) & 3])
	{
		case F: return 15;
		case D: return 15 - i;
		case U: return i;
		default: return 0;
	}
}

static uint32_t current_pc()
{
	if (cpu_getactivecpu() < 0)
		return 0xffffffff;
	return uint32_t(activecpu_get_info_int(CPUINFO_INT_PC));
}

static void saa1099_envelope(saa1099_state *saa, int g)
{
	saa1099_channel *ch = &saa->channels[g * 3];
	if (!saa->env_enable[g])
	{
		for (int i = 0; i < 3; i++)
			ch[i].envelope[LEFT] = ch[i].envelope[RIGHT] = ENVELOPE_OFF;
		return;
	}
	int step = saa->env_step[g] = ((saa->env_step[g] + 1) & 0x3f) | (saa->env_step[g] & 0x20);
	int mask = saa->env_bits[g] ? 14 : 15;
	int value = envelope_value(saa->env_mode[g], step);
	for (int i = 0; i < 3; i++)
	{
		ch[i].envelope[LEFT] = value & mask;
		ch[i].envelope[RIGHT] = saa->env_reverse_right[g] ? ((15 - value) & mask) : (value & mask);
	}
}

static double channel_frequency(const saa1099_channel &ch)
{
	return double(31250 << (ch.octave & 7)) / double(511 - (ch.frequency & 0xff));
}

static void saa1099_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	saa1099_state *saa = static_cast<saa1099_state *>(param);

	if (!saa->all_ch_enable)
	{
		memset(outputs[0], 0, size_t(samples) * sizeof(stream_sample_t));
		memset(outputs[1], 0, size_t(samples) * sizeof(stream_sample_t));
		return;
	}

	for (int g = 0; g < 2; g++)
	{
		switch (saa->noise_params[g])
		{
			case 0: saa->noise[g].freq = 31250.0 * 2; break;
			case 1: saa->noise[g].freq = 31250.0; break;
			case 2: saa->noise[g].freq = 31250.0 / 2; break;
			default: saa->noise[g].freq = saa->channels[g * 3].freq; break;
		}
	}

	for (int j = 0; j < samples; j++)
	{
		int output_l = 0, output_r = 0;
		for (int ch = 0; ch < 6; ch++)
		{
			saa1099_channel &c = saa->channels[ch];
			if (c.freq == 0.0)
				c.freq = channel_frequency(c);
			c.counter -= c.freq;
			while (c.counter < 0)
			{
				c.freq = channel_frequency(c);
				c.level ^= 1;
				c.counter += saa->sample_rate;
				if (ch == 1 && saa->env_clock[0] == 0)
					saa1099_envelope(saa, 0);
				if (ch == 4 && saa->env_clock[1] == 0)
					saa1099_envelope(saa, 1);
			}

			if (c.noise_enable && (saa->noise[ch / 3].level & 1))
			{
				output_l -= c.amplitude[LEFT] * c.envelope[LEFT] / 32;
				output_r -= c.amplitude[RIGHT] * c.envelope[RIGHT] / 32;
			}
			if (c.freq_enable && (c.level & 1))
			{
				output_l += c.amplitude[LEFT] * c.envelope[LEFT] / 16;
				output_r += c.amplitude[RIGHT] * c.envelope[RIGHT] / 16;
			}
		}

		for (int g = 0; g < 2; g++)
		{
			saa1099_noise &n = saa->noise[g];
			n.counter -= n.freq;
			while (n.counter < 0)
			{
				n.counter += saa->sample_rate;
				if (((n.level & 0x4000) == 0) == ((n.level & 0x0040) == 0))
					n.level = (n.level << 1) | 1;
				else
					n.level = n.level << 1;
			}
		}

		outputs[0][j] = output_l / 6;
		outputs[1][j] = output_r / 6;
	}
}

static void control_port_w(int chip, uint8_t data)
{
	saa1099_state *saa = static_cast<saa1099_state *>(sndti_token(SOUND_SAA1099, chip));
	if (data > 28)
		logerror("%04x: (SAA1099 #%d) Unknown register selected\n", current_pc(), chip);
	saa->selected_reg = data & 0x1f;
	if (saa->selected_reg == 0x18 || saa->selected_reg == 0x19)
	{
		// register select clocks the externally clocked envelope generators
		if (saa->env_clock[0])
			saa1099_envelope(saa, 0);
		if (saa->env_clock[1])
			saa1099_envelope(saa, 1);
	}
}

static void write_port_w(int chip, uint8_t data)
{
	saa1099_state *saa = static_cast<saa1099_state *>(sndti_token(SOUND_SAA1099, chip));
	int reg = saa->selected_reg;
	stream_update(saa->channel);

	switch (reg)
	{
		case 0x00: case 0x01: case 0x02: case 0x03: case 0x04: case 0x05:
			saa->channels[reg].amplitude[LEFT] = amplitude_lookup[data & 0x0f];
			saa->channels[reg].amplitude[RIGHT] = amplitude_lookup[(data >> 4) & 0x0f];
			break;

		case 0x08: case 0x09: case 0x0a: case 0x0b: case 0x0c: case 0x0d:
			saa->channels[reg & 7].frequency = data & 0xff;
			break;

		case 0x10: case 0x11: case 0x12:
		{
			int ch = (reg - 0x10) << 1;
			saa->channels[ch].octave = data & 0x07;
			saa->channels[ch + 1].octave = (data >> 4) & 0x07;
			break;
		}

		case 0x14:
			for (int ch = 0; ch < 6; ch++)
				saa->channels[ch].freq_enable = (data >> ch) & 1;
			break;

		case 0x15:
			for (int ch = 0; ch < 6; ch++)
				saa->channels[ch].noise_enable = (data >> ch) & 1;
			break;

		case 0x16:
			saa->noise_params[0] = data & 0x03;
			saa->noise_params[1] = (data >> 4) & 0x03;
			break;

		case 0x18: case 0x19:
		{
			int g = reg - 0x18;
			saa->env_reverse_right[g] = data & 0x01;
			saa->env_mode[g] = (data >> 1) & 0x07;
			saa->env_bits[g] = data & 0x10;
			saa->env_clock[g] = data & 0x20;
			saa->env_enable[g] = data & 0x80;
			saa->env_step[g] = 0;
			break;
		}

		case 0x1c:
			saa->all_ch_enable = data & 0x01;
			saa->sync_state = data & 0x02;
			if (data & 0x02)
			{
				logerror("%04x: (SAA1099 #%d) -reg 0x1c- Chip reset\n", current_pc(), chip);
				for (saa1099_channel &c : saa->channels)
				{
					c.level = 0;
					c.counter = 0.0;
				}
			}
			break;

		default:
			logerror("%04x: (SAA1099 #%d) Unknown operation (reg:%02x, data:%02x)\n", current_pc(), chip, reg, data);
			break;
	}
}

WRITE8_HANDLER(saa1099_control_port_0_w) { (void)offset; control_port_w(0, data); }
WRITE8_HANDLER(saa1099_control_port_1_w) { (void)offset; control_port_w(1, data); }
WRITE8_HANDLER(saa1099_write_port_0_w) { (void)offset; write_port_w(0, data); }
WRITE8_HANDLER(saa1099_write_port_1_w) { (void)offset; write_port_w(1, data); }
WRITE16_HANDLER(saa1099_control_port_0_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) control_port_w(0, uint8_t(data & 0xff)); }
WRITE16_HANDLER(saa1099_control_port_1_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) control_port_w(1, uint8_t(data & 0xff)); }
WRITE16_HANDLER(saa1099_write_port_0_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) write_port_w(0, uint8_t(data & 0xff)); }
WRITE16_HANDLER(saa1099_write_port_1_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) write_port_w(1, uint8_t(data & 0xff)); }

static void *saa1099_start(int index, int clock, const void *config)
{
	(void)config;
	if (clock / 256 <= 0)
	{
		logerror("SAA1099 #%d: clock %d gives no sample rate\n", index, clock);
		return nullptr;
	}
	saa1099_state *saa = static_cast<saa1099_state *>(restrack_malloc(sizeof(saa1099_state), SOURCE_FILE, __LINE__));
	memset(saa, 0, sizeof(*saa));
	saa->index = index;
	saa->sample_rate = double(clock / 256);
	saa->channel = stream_create(0, 2, clock / 256, saa, saa1099_render);
	// everything the rendering reads, from the noise parameters to the sample rate
	state_save_register_memory("saa1099", uint32_t(index), "chip->state", saa->noise_params, 1,
		uint32_t(offsetof(saa1099_state, index) - offsetof(saa1099_state, noise_params)));
	return saa;
}

static void saa1099_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void saa1099_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(saa1099_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(saa1099_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "SAA1099"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Philips"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_SAA1099, saa1099_get_info);
