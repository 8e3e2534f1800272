// N2A03 sound unit.
//
// The stream runs at clock / 4; every channel counts CPU clocks in a float phase
// accumulator that loses clocks_per_sample per output sample. Envelopes, sweeps and
// length counters count output samples: one frame is samples_per_frame samples of the
// screen's frame rate, and the effective rate is a whole number of samples per frame.
#include "nes_apu.h"

#include <cstring>

#include "cpu/m6502/m6502.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/nes_apu";

constexpr int NOISE_LONG = 16384;
constexpr int NOISE_SHORT = 93;
constexpr int SAMPLE_SPACE = 0x10000;
// Upward sweeps stop growing the period here: far above every audible period, and
// far from overflowing.
constexpr int32_t FREQ_CEILING = 0x3fffffff;

static const uint8_t LENGTH_FRAMES[32] =
{
	5, 127, 10, 1, 19, 2, 40, 3, 80, 4, 30, 5, 7, 6, 13, 7,
	6, 8, 12, 9, 24, 10, 48, 11, 96, 12, 36, 13, 8, 14, 16, 15
};
static const int DUTY_THRESHOLD[4] = { 2, 4, 8, 12 };
static const int FREQ_LIMIT[8] = { 1023, 1365, 1638, 1820, 1927, 1985, 2016, 2032 };
static const int NOISE_PERIOD[16] = { 4, 8, 16, 32, 64, 96, 128, 160, 202, 254, 380, 508, 762, 1016, 2034, 2046 };
static const int DPCM_PERIOD[16] = { 428, 380, 340, 320, 286, 254, 226, 214, 190, 160, 142, 128, 106, 85, 72, 54 };

struct square_t
{
	uint8_t regs[4];
	int32_t vbl_length;
	int32_t freq;          // 16.16 CPU clocks
	float phaseacc;
	float output_vol;
	float env_phase;
	float sweep_phase;
	uint8_t adder;
	uint8_t env_vol;
	uint8_t enabled;
};

struct triangle_t
{
	uint8_t regs[4];
	int32_t linear_length;
	int32_t vbl_length;
	int32_t write_latency;
	float phaseacc;
	float output_vol;
	uint8_t adder;
	uint8_t counter_started;
	uint8_t enabled;
};

struct noise_t
{
	uint8_t regs[4];
	int32_t cur_pos;
	int32_t vbl_length;
	float phaseacc;
	float output_vol;
	float env_phase;
	uint8_t env_vol;
	uint8_t enabled;
};

struct dpcm_t
{
	uint8_t regs[4];
	uint32_t address;
	uint32_t length;
	int32_t bits_left;
	float phaseacc;
	float output_vol;
	uint8_t cur_byte;
	uint8_t enabled;
	uint8_t irq_occurred;
	const uint8_t *cpu_mem;
	uint32_t cpu_mem_length;
	int8_t vol;
};

struct apu_t
{
	square_t squ[2];
	triangle_t tri;
	noise_t noi;
	dpcm_t dpcm;
	uint8_t regs[0x17];
	int32_t buf_pos;
};

struct n2a03_apu_state
{
	apu_t APU;
	float clocks_per_sample;
	int32_t samples_per_frame;
	int32_t effective_rate;
	uint8_t noise_table[NOISE_LONG];
	int32_t length_table[32];
	int32_t frame_multiples[32];
	int32_t quarter_frame_multiples[128];
	stream *channel;
};

static n2a03_apu_state *chip_token(int chip)
{
	return static_cast<n2a03_apu_state *>(sndti_token(SOUND_N2A03, chip));
}

/***************************************************************************
    CHANNELS
***************************************************************************/

// Envelope shared by the squares and the noise: one step every (rate + 1) frames.
template<typename Channel>
static void step_envelope(const n2a03_apu_state *info, Channel &chan)
{
	chan.env_phase -= 4;
	while (chan.env_phase < 0)
	{
		chan.env_phase += float(info->frame_multiples[chan.regs[0] & 15]);
		if (chan.regs[0] & 0x20)
			chan.env_vol = uint8_t((chan.env_vol + 1) & 15);
		else if (chan.env_vol < 15)
			chan.env_vol++;
	}
}

template<typename Channel>
static int envelope_volume(const Channel &chan)
{
	return (chan.regs[0] & 0x10) ? (chan.regs[0] & 15) : 15 - chan.env_vol;
}

static int render_square(n2a03_apu_state *info, square_t &chan)
{
	if (!chan.enabled)
		return 0;

	step_envelope(info, chan);

	if (chan.vbl_length > 0 && !(chan.regs[0] & 0x20))
		chan.vbl_length--;
	if (chan.vbl_length == 0)
		return 0;

	int shift = chan.regs[1] & 7;
	if ((chan.regs[1] & 0x80) && shift != 0)
	{
		chan.sweep_phase -= 2;
		while (chan.sweep_phase < 0)
		{
			chan.sweep_phase += float(info->frame_multiples[(chan.regs[1] >> 4) & 7]);
			if (chan.regs[1] & 0x08)
				chan.freq -= chan.freq >> shift;
			else
				chan.freq = (chan.freq > FREQ_CEILING - (chan.freq >> shift)) ? FREQ_CEILING : chan.freq + (chan.freq >> shift);
		}
	}

	int period = chan.freq >> 16;
	if ((!(chan.regs[1] & 0x08) && period > FREQ_LIMIT[shift]) || period < 4)
		return 0;

	chan.phaseacc -= info->clocks_per_sample;
	while (chan.phaseacc < 0)
	{
		chan.phaseacc += float(period);
		chan.adder = uint8_t((chan.adder + 1) & 15);
	}

	int output = envelope_volume(chan);
	if (chan.adder < DUTY_THRESHOLD[chan.regs[0] >> 6])
		output = -output;
	chan.output_vol = float(output);
	return output;
}

static int render_triangle(n2a03_apu_state *info, triangle_t &chan)
{
	if (!chan.enabled)
		return 0;

	if (!chan.counter_started && !(chan.regs[0] & 0x80))
	{
		if (chan.write_latency)
			chan.write_latency--;
		if (chan.write_latency == 0)
			chan.counter_started = 1;
	}

	if (chan.counter_started)
	{
		if (chan.linear_length > 0)
			chan.linear_length--;
		if (chan.vbl_length == 0)
			return 0;
		if (!(chan.regs[0] & 0x80))
		{
			chan.vbl_length--;
			if (chan.vbl_length == 0)
				return 0;
		}
	}

	int period = (chan.regs[3] & 7) * 256 + chan.regs[2];
	if (chan.linear_length == 0 || period <= 2)
		return 0;

	chan.phaseacc -= info->clocks_per_sample;
	while (chan.phaseacc < 0)
	{
		chan.phaseacc += float(period + 1);
		chan.adder = uint8_t((chan.adder + 1) & 31);
		int output = 2 * (chan.adder & 7);
		if (chan.adder & 8)
			output = 16 - output;
		if (chan.adder & 16)
			output = -output;
		chan.output_vol = float(output);
	}
	return int(chan.output_vol);
}

static int render_noise(n2a03_apu_state *info, noise_t &chan)
{
	if (!chan.enabled)
		return 0;

	step_envelope(info, chan);

	if (!(chan.regs[0] & 0x20) && chan.vbl_length > 0)
		chan.vbl_length--;
	if (chan.vbl_length == 0)
		return 0;

	chan.phaseacc -= info->clocks_per_sample;
	while (chan.phaseacc < 0)
	{
		chan.phaseacc += float(NOISE_PERIOD[chan.regs[2] & 15]);
		chan.cur_pos++;
		if ((chan.cur_pos == NOISE_SHORT && (chan.regs[2] & 0x80)) || chan.cur_pos >= NOISE_LONG)
			chan.cur_pos = 0;
	}

	int volume = envelope_volume(chan);
	uint8_t entry = info->noise_table[chan.cur_pos];
	int output = (entry > volume) ? volume : entry;
	if (entry & 0x80)
		output = -output;
	chan.output_vol = float(output);
	return output;
}

static void dpcm_start(dpcm_t &chan)
{
	chan.address = 0xc000u + 64u * chan.regs[2];
	chan.length = 16u * chan.regs[3] + 1u;
	chan.bits_left = int32_t(chan.length * 8);
	chan.enabled = 1;
	chan.vol = 0;
}

// A sample byte of the CPU's address space; addresses wrap at 64 KB, and a region
// shorter than that reads as silence beyond its end.
static uint8_t dpcm_fetch(const dpcm_t &chan)
{
	uint32_t address = chan.address & (SAMPLE_SPACE - 1);
	if (chan.cpu_mem == nullptr || address >= chan.cpu_mem_length)
		return 0;
	return chan.cpu_mem[address];
}

static int render_dpcm(n2a03_apu_state *info, dpcm_t &chan)
{
	int vol = chan.vol;
	if (chan.enabled)
	{
		chan.phaseacc -= info->clocks_per_sample;
		while (chan.phaseacc < 0)
		{
			chan.phaseacc += float(DPCM_PERIOD[chan.regs[0] & 15]);

			if (chan.length == 0)
			{
				chan.enabled = 0;
				vol = 0;
				if (chan.regs[0] & 0x40)
				{
					dpcm_start(chan);
					chan.irq_occurred = 0;
				}
				else
				{
					if (chan.regs[0] & 0x80)
					{
						chan.irq_occurred = 1;
						n2a03_irq();
					}
					break;
				}
			}

			chan.bits_left--;
			int bit_pos = 7 - (chan.bits_left & 7);
			if (bit_pos == 7)
			{
				chan.cur_byte = dpcm_fetch(chan);
				chan.address = (chan.address + 1) & (SAMPLE_SPACE - 1);
				chan.length--;
			}
			vol += (chan.cur_byte & (1 << bit_pos)) ? 2 : -2;
		}
	}
	if (vol > 63)
		vol = 63;
	else if (vol < -64)
		vol = -64;
	chan.vol = int8_t(vol);
	chan.output_vol = float(vol);
	return vol;
}

static void n2a03_apu_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	n2a03_apu_state *info = static_cast<n2a03_apu_state *>(param);
	stream_sample_t *buffer = outputs[0];
	apu_t &apu = info->APU;

	for (int i = 0; i < samples; i++)
	{
		int sum = render_square(info, apu.squ[0]);
		sum += render_square(info, apu.squ[1]);
		sum += render_triangle(info, apu.tri);
		sum += render_noise(info, apu.noi);
		sum += render_dpcm(info, apu.dpcm);
		if (sum > 127)
			buffer[i] = 0x7f00;
		else if (sum < -128)
			buffer[i] = -0x8000;
		else
			buffer[i] = sum * 256;
	}
}

/***************************************************************************
    REGISTERS
***************************************************************************/

static void apu_write(n2a03_apu_state *info, offs_t offset, uint8_t data)
{
	apu_t &apu = info->APU;
	if (offset >= sizeof(apu.regs))
		return;
	apu.regs[offset] = data;
	stream_update(info->channel);

	switch (offset)
	{
		case 0x00: case 0x01: case 0x04: case 0x05:
			apu.squ[offset >> 2].regs[offset & 3] = data;
			break;

		case 0x02: case 0x06:
		{
			square_t &chan = apu.squ[offset >> 2];
			chan.regs[2] = data;
			if (chan.enabled)
				chan.freq = (((chan.regs[3] & 7) << 8) + data + 1) << 16;
			break;
		}

		case 0x03: case 0x07:
		{
			square_t &chan = apu.squ[offset >> 2];
			chan.regs[3] = data;
			if (chan.enabled)
			{
				chan.vbl_length = info->length_table[data >> 3];
				chan.env_vol = 0;
				chan.freq = (((data & 7) << 8) + chan.regs[2] + 1) << 16;
			}
			break;
		}

		case 0x08:
			apu.tri.regs[0] = data;
			if (apu.tri.enabled && !apu.tri.counter_started)
				apu.tri.linear_length = info->quarter_frame_multiples[data & 0x7f];
			break;

		case 0x09: case 0x0a:
			apu.tri.regs[offset - 0x08] = data;
			break;

		case 0x0b:
			apu.tri.write_latency = 3;
			apu.tri.regs[3] = data;
			if (apu.tri.enabled)
			{
				apu.tri.counter_started = 0;
				apu.tri.vbl_length = info->length_table[data >> 3];
				apu.tri.linear_length = info->quarter_frame_multiples[apu.tri.regs[0] & 0x7f];
			}
			break;

		case 0x0c: case 0x0d: case 0x0e:
			apu.noi.regs[offset - 0x0c] = data;
			break;

		case 0x0f:
			apu.noi.regs[3] = data;
			if (apu.noi.enabled)
			{
				apu.noi.vbl_length = info->length_table[data >> 3];
				apu.noi.env_vol = 0;
			}
			break;

		case 0x10:
			apu.dpcm.regs[0] = data;
			if (!(data & 0x80))
				apu.dpcm.irq_occurred = 0;
			break;

		case 0x11:
			apu.dpcm.regs[1] = data & 0x7f;
			apu.dpcm.vol = int8_t((data & 0x7f) - 64);
			break;

		case 0x12: case 0x13:
			apu.dpcm.regs[offset - 0x10] = data;
			break;

		case 0x15:
			for (int i = 0; i < 2; i++)
			{
				apu.squ[i].enabled = (data >> i) & 1;
				if (!apu.squ[i].enabled)
					apu.squ[i].vbl_length = 0;
			}
			if (data & 0x04)
				apu.tri.enabled = 1;
			else
			{
				apu.tri.enabled = 0;
				apu.tri.vbl_length = 0;
				apu.tri.linear_length = 0;
				apu.tri.counter_started = 0;
				apu.tri.write_latency = 0;
			}
			if (data & 0x08)
				apu.noi.enabled = 1;
			else
			{
				apu.noi.enabled = 0;
				apu.noi.vbl_length = 0;
			}
			if (data & 0x10)
			{
				if (!apu.dpcm.enabled)
					dpcm_start(apu.dpcm);
			}
			else
				apu.dpcm.enabled = 0;
			apu.dpcm.irq_occurred = 0;
			break;

		default:
			break;
	}
}

static uint8_t apu_read(n2a03_apu_state *info, offs_t offset)
{
	apu_t &apu = info->APU;
	if (offset == 0x15)
		return uint8_t((apu.dpcm.irq_occurred ? 0x80 : 0) | (apu.dpcm.enabled ? 0x10 : 0));
	if (offset >= sizeof(apu.regs))
		return 0;
	return apu.regs[offset];
}

WRITE8_HANDLER(NESPSG_0_w) { apu_write(chip_token(0), offset, data); }
WRITE8_HANDLER(NESPSG_1_w) { apu_write(chip_token(1), offset, data); }
READ8_HANDLER(NESPSG_0_r) { return apu_read(chip_token(0), offset); }
READ8_HANDLER(NESPSG_1_r) { return apu_read(chip_token(1), offset); }

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// A restored noise position indexes the noise table, and restored DPCM fields steer
// the sample fetches: they are brought back inside their ranges.
static void n2a03_apu_postload(void *param)
{
	n2a03_apu_state *info = static_cast<n2a03_apu_state *>(param);
	apu_t &apu = info->APU;
	if (apu.noi.cur_pos < 0 || apu.noi.cur_pos >= NOISE_LONG)
		apu.noi.cur_pos = 0;
	apu.dpcm.address &= SAMPLE_SPACE - 1;
	if (apu.dpcm.vol > 63)
		apu.dpcm.vol = 63;
	else if (apu.dpcm.vol < -64)
		apu.dpcm.vol = -64;
	for (square_t &chan : apu.squ)
		if (chan.freq < 0 || chan.freq > FREQ_CEILING)
			chan.freq = FREQ_CEILING;
}

static void register_square(int instance, square_t &chan)
{
	static const char MODULE[] = "apu";
	uint32_t n = uint32_t(instance);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].regs", chan.regs, 1, 4);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].vbl_length", &chan.vbl_length, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].freq", &chan.freq, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].phaseacc", &chan.phaseacc, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].output_vol", &chan.output_vol, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].env_phase", &chan.env_phase, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].sweep_phase", &chan.sweep_phase, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].adder", &chan.adder, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].env_vol", &chan.env_vol, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.squ[i].enabled", &chan.enabled, 1, 1);
}

static void *n2a03_apu_start(int index, int clock, const void *config)
{
	running_machine *machine = current_machine;
	attoseconds_t refresh = (machine != nullptr) ? machine->screens[0].refresh : 0;
	if (refresh <= 0)
	{
		logerror("N2A03 sound #%d: no screen gives the frame rate its counters need\n", index);
		return nullptr;
	}
	double frame_rate = double(ATTOS_PER_SECOND) / double(refresh);
	int32_t samples_per_frame = int32_t(double(clock / 4) / frame_rate);
	int32_t effective_rate = int32_t(double(samples_per_frame) * frame_rate);
	if (clock < 4 || samples_per_frame <= 0 || effective_rate <= 0)
	{
		logerror("N2A03 sound #%d: clock %d gives no samples per frame\n", index, clock);
		return nullptr;
	}

	n2a03_apu_state *info = static_cast<n2a03_apu_state *>(restrack_malloc(sizeof(n2a03_apu_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->samples_per_frame = samples_per_frame;
	info->effective_rate = effective_rate;
	info->clocks_per_sample = float(clock) / float(effective_rate);

	// each chip builds its own table from the same seed
	uint32_t x = 0x11;
	for (int i = 0; i < NOISE_LONG; i++)
	{
		x = (x >> 1) | (((x ^ (x >> 1)) & 1) << 12);
		info->noise_table[i] = uint8_t(x & 0xff);
	}

	for (int i = 0; i < 32; i++)
	{
		info->length_table[i] = LENGTH_FRAMES[i] * samples_per_frame;
		info->frame_multiples[i] = (i + 1) * samples_per_frame;
	}
	for (int i = 0; i < 128; i++)
		info->quarter_frame_multiples[i] = (i * samples_per_frame) >> 2;

	const n2a03_sound_config *cfg = static_cast<const n2a03_sound_config *>(config);
	if (cfg != nullptr)
	{
		info->APU.dpcm.cpu_mem = memory_region_base(cfg->region);
		info->APU.dpcm.cpu_mem_length = memory_region_length(cfg->region);
	}

	info->channel = stream_create(0, 1, clock / 4, info, n2a03_apu_render);

	apu_t &apu = info->APU;
	register_square(index, apu.squ[0]);
	register_square(index + 100, apu.squ[1]);

	static const char MODULE[] = "apu";
	uint32_t n = uint32_t(index);
	state_save_register_memory(MODULE, n, "info->APU.tri.regs", apu.tri.regs, 1, 4);
	state_save_register_memory(MODULE, n, "info->APU.tri.linear_length", &apu.tri.linear_length, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.tri.vbl_length", &apu.tri.vbl_length, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.tri.write_latency", &apu.tri.write_latency, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.tri.phaseacc", &apu.tri.phaseacc, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.tri.output_vol", &apu.tri.output_vol, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.tri.adder", &apu.tri.adder, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.tri.counter_started", &apu.tri.counter_started, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.tri.enabled", &apu.tri.enabled, 1, 1);

	state_save_register_memory(MODULE, n, "info->APU.noi.regs", apu.noi.regs, 1, 4);
	state_save_register_memory(MODULE, n, "info->APU.noi.cur_pos", &apu.noi.cur_pos, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.noi.vbl_length", &apu.noi.vbl_length, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.noi.phaseacc", &apu.noi.phaseacc, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.noi.output_vol", &apu.noi.output_vol, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.noi.env_phase", &apu.noi.env_phase, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.noi.env_vol", &apu.noi.env_vol, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.noi.enabled", &apu.noi.enabled, 1, 1);

	state_save_register_memory(MODULE, n, "info->APU.dpcm.regs", apu.dpcm.regs, 1, 4);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.address", &apu.dpcm.address, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.length", &apu.dpcm.length, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.bits_left", &apu.dpcm.bits_left, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.phaseacc", &apu.dpcm.phaseacc, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.output_vol", &apu.dpcm.output_vol, 4, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.cur_byte", &apu.dpcm.cur_byte, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.enabled", &apu.dpcm.enabled, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.irq_occurred", &apu.dpcm.irq_occurred, 1, 1);
	state_save_register_memory(MODULE, n, "info->APU.dpcm.vol", &apu.dpcm.vol, 1, 1);

	state_save_register_memory(MODULE, n, "info->APU.regs", apu.regs, 1, sizeof(apu.regs));
	state_save_register_memory(MODULE, n, "info->APU.buf_pos", &apu.buf_pos, 4, 1);
	state_save_register_postload_ptr(n2a03_apu_postload, info);

	return info;
}

static void nesapu_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void nesapu_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(nesapu_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(n2a03_apu_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "N2A03"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Nintendo custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_N2A03, nesapu_get_info);
