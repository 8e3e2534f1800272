// ES5503: each running oscillator reads one byte per output sample at its accumulator
// position inside its table; a zero byte halts it, the table's end restarts or halts
// it by mode, and swap mode starts the partner oscillator. A per-oscillator timer
// brings the stream up to date when an oscillator started with its interrupt enabled
// should reach its end, so that the interrupt is seen in time.
#include "es5503.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/es5503";

static const int MIX_PAIRS = 48000;
static const int OSCILLATORS = 32;
static const uint32_t WAVE_SPACE = 0x20000;   // 128 KB addressable

static const uint16_t wavesizes[8] = { 256, 512, 1024, 2048, 4096, 8192, 16384, 32768 };
static const uint32_t wavemasks[8] = { 0x1ff00, 0x1fe00, 0x1fc00, 0x1f800, 0x1f000, 0x1e000, 0x1c000, 0x18000 };
static const uint32_t accmasks[8] = { 0xff, 0x1ff, 0x3ff, 0x7ff, 0xfff, 0x1fff, 0x3fff, 0x7fff };

enum
{
	MODE_FREE = 0,
	MODE_ONESHOT = 1,
	MODE_SYNC = 2,
	MODE_SWAP = 3
};

struct es5503_chip;

struct es5503_osc
{
	es5503_chip *chip;
	uint16_t freq;
	uint16_t wtsize;
	uint8_t control;
	uint8_t vol;
	uint8_t data;
	uint32_t wavetblpointer;
	uint8_t wavetblsize;
	uint8_t resolution;
	uint32_t accumulator;
	uint8_t irqpend;
	struct timer *osc_timer;
};

struct es5503_chip
{
	es5503_osc oscillators[OSCILLATORS];
	const uint8_t *wave_ram;
	uint32_t wave_length;
	int index;
	stream *channel;
	void (*irq_callback)(int state);
	uint8_t (*adc_read_callback)(int);
	int8_t last_oscillator;
	uint32_t irq_status;
	uint32_t clock;
	uint32_t output_rate;
	int32_t mix[2][MIX_PAIRS];
};

// The register allows up to 127 oscillators; only 32 exist.
static inline int oscillator_limit(const es5503_chip *chip)
{
	return std::min<int>(chip->last_oscillator & 0x7f, OSCILLATORS - 1);
}

// Bytes outside the wave memory read as the silent level.
static inline uint8_t wave_byte(const es5503_chip *chip, uint32_t address)
{
	return address < chip->wave_length ? chip->wave_ram[address] : 0x80;
}

static inline uint32_t wave_address(const es5503_osc &osc, uint32_t position)
{
	const int s = osc.wavetblsize & 7;
	return (osc.wavetblpointer & wavemasks[s]) + (position & accmasks[s]);
}

static inline int wave_shift(const es5503_osc &osc)
{
	return 9 + (osc.resolution & 7) - (osc.wavetblsize & 7);
}

static void raise_irq(es5503_chip *chip, es5503_osc &osc)
{
	if (osc.control & 0x08)
	{
		osc.irqpend = 1;
		if (chip->irq_callback)
			chip->irq_callback(1);
	}
}

// End of a wave: halt (or, in free run at the table's end, restart), hand over to the
// partner in swap mode, and interrupt when enabled.
static void end_of_wave(es5503_chip *chip, int n, bool zero_byte)
{
	es5503_osc &osc = chip->oscillators[n];
	const int mode = (osc.control >> 1) & 3;
	if (!zero_byte && mode == MODE_FREE)
		osc.accumulator = 0;
	else
	{
		osc.control |= 0x01;
		if (mode == MODE_SWAP)
		{
			es5503_osc &partner = chip->oscillators[n ^ 1];
			partner.accumulator = 0;
			partner.control &= ~0x01;
		}
	}
	raise_irq(chip, osc);
}

static void es5503_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	es5503_chip *chip = static_cast<es5503_chip *>(param);
	int offset = 0;
	while (offset < samples)
	{
		const int n = std::min(samples - offset, MIX_PAIRS);
		memset(chip->mix[0], 0, size_t(n) * sizeof(int32_t));
		memset(chip->mix[1], 0, size_t(n) * sizeof(int32_t));
		const int last = oscillator_limit(chip);
		for (int o = 0; o <= last; o++)
		{
			es5503_osc &osc = chip->oscillators[o];
			if (osc.control & 0x01)
				continue;
			const int shift = wave_shift(osc);
			const uint32_t end = uint32_t(osc.wtsize) - 1;
			int32_t *mix = chip->mix[(osc.control & 0x10) ? 0 : 1];
			uint32_t acc = osc.accumulator;
			for (int i = 0; i < n; i++)
			{
				const uint32_t position = acc >> shift;
				acc += osc.freq;
				const uint8_t byte = wave_byte(chip, wave_address(osc, position));
				osc.data = byte;
				if (byte == 0)
				{
					osc.accumulator = acc;
					end_of_wave(chip, o, true);
					acc = osc.accumulator;
					break;
				}
				mix[i] += int8_t(byte ^ 0x80) * osc.vol;
				if (position >= end)
				{
					osc.accumulator = acc;
					end_of_wave(chip, o, false);
					acc = osc.accumulator;
					if (osc.control & 0x01)
						break;
				}
			}
			osc.accumulator = acc;
		}
		for (int i = 0; i < n; i++)
		{
			outputs[0][offset + i] = chip->mix[0][i] >> 1;
			outputs[1][offset + i] = chip->mix[1][i] >> 1;
		}
		offset += n;
	}
}

static void es5503_timer_cb(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	stream_update(static_cast<es5503_osc *>(ptr)->chip->channel);
}

// Steps from accumulator 0 until a zero byte or the table's end, jumping a whole
// position at a time so that slow oscillators cost no more than fast ones.
static uint32_t measure_wave(const es5503_chip *chip, const es5503_osc &osc)
{
	const int shift = wave_shift(osc);
	const uint64_t end = uint64_t(osc.wtsize) - 1;
	uint64_t acc = 0, count = 0;
	for (;;)
	{
		const uint64_t position = acc >> shift;
		if (position >= end || wave_byte(chip, wave_address(osc, uint32_t(position))) == 0)
			break;
		const uint64_t next = (position + 1) << shift;
		const uint64_t steps = (next - acc + osc.freq - 1) / osc.freq;
		acc += steps * osc.freq;
		count += steps;
	}
	return uint32_t(std::min<uint64_t>(count, UINT32_MAX));
}

static void control_w(es5503_chip *chip, es5503_osc &osc, uint8_t data)
{
	if (!(osc.control & 0x01) && (data & 0x01))
		timer_adjust(osc.osc_timer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	else if ((osc.control & 0x01) && !(data & 0x01))
	{
		osc.accumulator = 0;
		if ((data & 0x08) && osc.freq != 0 && chip->output_rate != 0)
		{
			const uint32_t count = measure_wave(chip, osc);
			const attotime period = attotime_mul(attotime{ 0, ATTOS_PER_SECOND / chip->output_rate }, count);
			timer_adjust(osc.osc_timer, period, 0, period);
		}
	}
	osc.control = data;
}

static uint32_t rate_for(const es5503_chip *chip)
{
	return (chip->clock >> 3) / (uint32_t(chip->last_oscillator & 0x7f) + 2);
}

static es5503_chip *chip_of(int num)
{
	return static_cast<es5503_chip *>(sndti_token(SOUND_ES5503, num));
}

uint8_t ES5503_reg_0_r(int offset)
{
	es5503_chip *chip = chip_of(0);
	stream_update(chip->channel);
	offset &= 0xff;
	if (offset < 0xe0)
	{
		es5503_osc &osc = chip->oscillators[offset & 0x1f];
		switch (offset & 0xe0)
		{
			case 0x00: return uint8_t(osc.freq);
			case 0x20: return uint8_t(osc.freq >> 8);
			case 0x40: return osc.vol;
			case 0x60: return osc.data;
			case 0x80: return uint8_t(osc.wavetblpointer >> 8);
			case 0xa0: return osc.control;
			default:
				return uint8_t(((osc.wavetblsize & 7) << 3) | ((osc.wavetblpointer & 0x10000) ? 0x40 : 0) | (osc.resolution & 7));
		}
	}
	switch (offset)
	{
		case 0xe0:
		{
			uint8_t result = uint8_t(chip->irq_status);
			const int last = oscillator_limit(chip);
			for (int n = 0; n <= last; n++)
			{
				es5503_osc &osc = chip->oscillators[n];
				if (osc.irqpend)
				{
					result = uint8_t(n << 1);
					chip->irq_status = uint32_t(n << 1) | 0x80;
					osc.irqpend--;
					if (chip->irq_callback)
						chip->irq_callback(0);
					break;
				}
			}
			for (int n = 0; n <= last; n++)
				if (chip->oscillators[n].irqpend)
				{
					if (chip->irq_callback)
						chip->irq_callback(1);
					break;
				}
			return result;
		}
		case 0xe1: return uint8_t((chip->last_oscillator & 0x7f) << 1);
		case 0xe2: return chip->adc_read_callback ? chip->adc_read_callback(0) : 0;
		default: return 0;
	}
}

void ES5503_reg_0_w(int offset, uint8_t data)
{
	es5503_chip *chip = chip_of(0);
	stream_update(chip->channel);
	offset &= 0xff;
	if (offset < 0xe0)
	{
		es5503_osc &osc = chip->oscillators[offset & 0x1f];
		switch (offset & 0xe0)
		{
			case 0x00: osc.freq = uint16_t((osc.freq & 0xff00) | data); break;
			case 0x20: osc.freq = uint16_t((osc.freq & 0x00ff) | (data << 8)); break;
			case 0x40: osc.vol = data; break;
			case 0x60: break;
			case 0x80: osc.wavetblpointer = uint32_t(data) << 8; break;
			case 0xa0: control_w(chip, osc, data); break;
			default:
				if (data & 0x40)
					osc.wavetblpointer |= 0x10000;
				else
					osc.wavetblpointer &= 0xffff;
				osc.wavetblsize = (data >> 3) & 7;
				osc.wtsize = wavesizes[osc.wavetblsize];
				osc.resolution = data & 7;
				break;
		}
	}
	else if (offset == 0xe1)
	{
		chip->last_oscillator = int8_t(data >> 1);
		chip->output_rate = rate_for(chip);
		stream_set_sample_rate(chip->channel, int(chip->output_rate));
	}
}

static void es5503_postload(void *param)
{
	es5503_chip *chip = static_cast<es5503_chip *>(param);
	for (es5503_osc &osc : chip->oscillators)
	{
		osc.wavetblsize &= 7;
		osc.resolution &= 7;
		osc.wtsize = wavesizes[osc.wavetblsize];
	}
	chip->last_oscillator &= 0x7f;
	if (chip->output_rate != rate_for(chip))
		chip->output_rate = chip->clock / 272;
	stream_set_sample_rate(chip->channel, int(chip->output_rate));
}

static void *es5503_start(int index, int clock, const void *config)
{
	static const es5503_interface none = {};
	const es5503_interface *intf = config ? static_cast<const es5503_interface *>(config) : &none;
	es5503_chip *chip = static_cast<es5503_chip *>(restrack_malloc(sizeof(es5503_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->irq_callback = intf->irq_callback;
	chip->adc_read_callback = intf->adc_read_callback;
	chip->wave_ram = intf->wave_memory;
	chip->wave_length = intf->wave_memory ? (intf->wave_memory_length ? std::min(intf->wave_memory_length, WAVE_SPACE) : WAVE_SPACE) : 0;
	chip->index = index;
	chip->clock = uint32_t(clock);
	chip->irq_status = 0x80;
	for (int n = 0; n < OSCILLATORS; n++)
	{
		es5503_osc &osc = chip->oscillators[n];
		char module[32];
		snprintf(module, sizeof(module), "ES5503 %d osc %d", index, n);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].freq", &osc.freq, 2, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].wtsize", &osc.wtsize, 2, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].control", &osc.control, 1, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].vol", &osc.vol, 1, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].data", &osc.data, 1, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].wavetblpointer", &osc.wavetblpointer, 4, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].wavetblsize", &osc.wavetblsize, 1, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].resolution", &osc.resolution, 1, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].accumulator", &osc.accumulator, 4, 1);
		state_save_register_memory(module, uint32_t(index), "chip->oscillators[osc].irqpend", &osc.irqpend, 1, 1);
		osc.data = 0x80;
		osc.wtsize = wavesizes[0];
		osc.osc_timer = timer_alloc(es5503_timer_cb, &osc, SOURCE_FILE, __LINE__, "es5503_timer_cb");
		osc.chip = chip;
	}
	// the oscillator count and interrupt status too, so that a load resumes at its rate
	state_save_register_item("ES5503", index, chip->last_oscillator);
	state_save_register_item("ES5503", index, chip->irq_status);
	state_save_register_item("ES5503", index, chip->output_rate);
	state_save_register_postload_ptr(es5503_postload, chip);
	chip->output_rate = uint32_t(clock / 272);
	chip->last_oscillator = 1;
	chip->channel = stream_create(0, 2, int(chip->output_rate), chip, es5503_update);
	return chip;
}

static void es5503_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void es5503_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(es5503_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(es5503_start); break;
		case SNDINFO_STR_NAME:          info->s = "ES5503"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Ensoniq ES550x"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_ES5503, es5503_get_info);
