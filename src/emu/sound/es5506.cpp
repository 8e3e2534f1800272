// ES5505/ES5506 voice engine and register interface.
//
// Each active voice fetches two neighbouring 16-bit words at its 21.11 position,
// interpolates, runs the result through two low-pass poles and two poles whose kind
// the control word selects, steps its volume and filter ramps while the envelope
// counter lasts, and mixes into a pair of 32-bit blocks. The ES5505's 16-bit registers
// are translated into the ES5506's internal voice fields.
#include "es5506.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/es5506";

static const int MAX_SAMPLES = 10000;

enum
{
	CONTROL_STOP0 = 0x0001,
	CONTROL_STOP1 = 0x0002,
	CONTROL_LEI = 0x0004,
	CONTROL_LPE = 0x0008,
	CONTROL_BLE = 0x0010,
	CONTROL_IRQE = 0x0020,
	CONTROL_DIR = 0x0040,
	CONTROL_IRQ = 0x0080,
	CONTROL_LP_MASK = 0x0300,
	CONTROL_CMPD = 0x2000,
	CONTROL_STOPMASK = CONTROL_STOP0 | CONTROL_STOP1,
	CONTROL_LOOPMASK = CONTROL_LPE | CONTROL_BLE
};

struct es5506_voice
{
	uint32_t control;
	uint32_t step;
	uint32_t start;
	uint32_t left_volume;
	uint32_t end;
	uint32_t left_ramp;
	uint32_t position;
	uint32_t right_volume;
	uint32_t right_ramp;
	uint32_t envelope_count;
	uint32_t coef2;
	uint32_t coef2_ramp;
	uint32_t coef1;
	uint32_t coef1_ramp;
	int32_t pole4;
	int32_t pole3;
	int32_t pole3_prev;
	int32_t pole2;
	int32_t pole2_prev;
	int32_t pole1;
	uint32_t bank_offset;
	uint8_t ramp_counter;
	uint32_t position_mask;
};

// A bank's sample words; reads past `words` give silence.
struct sample_region
{
	const uint8_t *base;
	uint32_t words;
};

struct es5506_chip
{
	stream *channel;
	uint32_t sample_rate;
	sample_region region[4];
	uint32_t write_latch;
	uint32_t read_latch;
	uint32_t clock;
	void (*irq_callback)(int state);
	uint16_t (*port_read_callback)();
	uint8_t page;
	uint8_t active_voices;
	uint8_t mode;
	uint8_t aux10;
	uint8_t aux11;
	uint8_t aux12;
	uint8_t irq_voice;
	es5506_voice voices[32];
	int32_t scratch[2][MAX_SAMPLES];
	int16_t compressed_table[256];
	uint16_t volume_table[4096];
	bool is_5505;
};

/***************************************************************************
    TABLES
***************************************************************************/

static void build_tables(es5506_chip *chip)
{
	for (int i = 0; i < 256; i++)
	{
		const uint16_t raw = uint16_t((i << 8) | 0x80);
		const int exponent = raw >> 13;
		uint16_t mantissa = uint16_t((raw << 3) & 0xfc00);
		if (exponent == 0)
			chip->compressed_table[i] = int16_t(int16_t(mantissa) >> 7);
		else
		{
			mantissa = uint16_t((~mantissa & 0x8000) | (mantissa >> 1));
			chip->compressed_table[i] = int16_t(int16_t(mantissa) >> (7 - exponent));
		}
	}
	for (int i = 0; i < 4096; i++)
		chip->volume_table[i] = uint16_t((0x80000 | ((i & 0xff) << 11)) >> (20 - (i >> 8)));
}

/***************************************************************************
    VOICE ENGINE
***************************************************************************/

enum { FORMAT_SILENT, FORMAT_COMPRESSED, FORMAT_PCM16 };

static inline uint32_t clamp16(int64_t value)
{
	return value < 0 ? 0 : value > 0xffff ? 0xffff : uint32_t(value);
}

template <int Format>
static inline int32_t fetch(const es5506_chip *chip, const sample_region &r, uint64_t index)
{
	if (index >= r.words)
		return 0;
	uint16_t word;
	memcpy(&word, r.base + index * 2, 2);
	if (Format == FORMAT_COMPRESSED)
		return chip->compressed_table[word >> 8];
	return int16_t(word);
}

static inline int32_t lowpass(int64_t coef, int32_t in, int32_t pole)
{
	return int32_t(pole + coef * (int64_t(in) - pole) / 16384);
}

static inline int32_t highpass(int64_t coef, int32_t in, int32_t in_prev, int32_t pole)
{
	return int32_t(int64_t(in) - in_prev + coef * pole / 32768 + pole / 2);
}

static inline void apply_filter(es5506_voice &v, int32_t s)
{
	const int64_t c1 = v.coef1 >> 2, c2 = v.coef2 >> 2;
	v.pole1 = lowpass(c1, s, v.pole1);
	v.pole2_prev = v.pole2;
	v.pole2 = lowpass(c1, v.pole1, v.pole2);
	v.pole3_prev = v.pole3;
	switch ((v.control & CONTROL_LP_MASK) >> 8)
	{
		case 0:
			v.pole3 = highpass(c2, v.pole2, v.pole2_prev, v.pole3);
			v.pole4 = highpass(c2, v.pole3, v.pole3_prev, v.pole4);
			break;
		case 1:
			v.pole3 = lowpass(c1, v.pole2, v.pole3);
			v.pole4 = highpass(c2, v.pole3, v.pole3_prev, v.pole4);
			break;
		case 2:
			v.pole3 = lowpass(c2, v.pole2, v.pole3);
			v.pole4 = lowpass(c2, v.pole3, v.pole4);
			break;
		default:
			v.pole3 = lowpass(c1, v.pole2, v.pole3);
			v.pole4 = lowpass(c2, v.pole3, v.pole4);
			break;
	}
}

static inline bool ramp_applies(uint32_t ramp, uint8_t counter)
{
	return (ramp & 0xff) && (!(ramp & 0x80000000u) || !(counter & 7));
}

static inline void envelope_step(es5506_voice &v)
{
	v.envelope_count--;
	if (v.left_ramp & 0xff)
		v.left_volume = clamp16(int64_t(v.left_volume) + int8_t(v.left_ramp));
	if (v.right_ramp & 0xff)
		v.right_volume = clamp16(int64_t(v.right_volume) + int8_t(v.right_ramp));
	if (ramp_applies(v.coef1_ramp, v.ramp_counter))
		v.coef1 = clamp16(int64_t(v.coef1) + int8_t(v.coef1_ramp));
	if (ramp_applies(v.coef2_ramp, v.ramp_counter))
		v.coef2 = clamp16(int64_t(v.coef2) + int8_t(v.coef2_ramp));
	v.ramp_counter++;
}

// One step covering the samples of a block after the voice stopped.
static void envelope_bulk(es5506_voice &v, uint32_t remaining)
{
	const uint32_t count = std::min(remaining, v.envelope_count);
	v.envelope_count -= count;
	if (v.left_ramp & 0xff)
		v.left_volume = clamp16(int64_t(v.left_volume) + int64_t(count) * int8_t(v.left_ramp));
	if (v.right_ramp & 0xff)
		v.right_volume = clamp16(int64_t(v.right_volume) + int64_t(count) * int8_t(v.right_ramp));
	if (ramp_applies(v.coef1_ramp, v.ramp_counter))
		v.coef1 = clamp16(int64_t(v.coef1) + int64_t(count) * int8_t(v.coef1_ramp));
	if (ramp_applies(v.coef2_ramp, v.ramp_counter))
		v.coef2 = clamp16(int64_t(v.coef2) + int64_t(count) * int8_t(v.coef2_ramp));
	v.ramp_counter = uint8_t(v.ramp_counter + count);
}

// Runs a voice in one direction until the block ends, the voice stops or it turns
// round; returns the samples done.
template <int Format, bool Backward>
static int run_voice(const es5506_chip *chip, es5506_voice &v, const sample_region &r, int32_t *left, int32_t *right, int n)
{
	const uint32_t mask = v.position_mask;
	uint32_t pos = v.position;
	for (int i = 0; i < n; i++)
	{
		if (Format != FORMAT_SILENT)
		{
			const int32_t s1 = fetch<Format>(chip, r, uint64_t(v.bank_offset) + (pos >> 11));
			const int32_t s2 = fetch<Format>(chip, r, uint64_t(v.bank_offset) + (((pos + 0x800) & mask) >> 11));
			const int32_t f = int32_t(pos & 0x7ff);
			apply_filter(v, (s1 * (2048 - f) + s2 * f) >> 11);
		}
		if (v.envelope_count)
			envelope_step(v);
		if (Format != FORMAT_SILENT)
		{
			const int64_t out = v.pole4;
			left[i] = int32_t(uint32_t(left[i]) + uint32_t((out * chip->volume_table[(v.left_volume >> 4) & 0xfff]) >> 11));
			right[i] = int32_t(uint32_t(right[i]) + uint32_t((out * chip->volume_table[(v.right_volume >> 4) & 0xfff]) >> 11));
		}
		pos = Backward ? (pos - v.step) & mask : (pos + v.step) & mask;
		if (!(v.control & CONTROL_LEI) && (Backward ? pos < v.start : pos > v.end))
		{
			if (v.control & CONTROL_IRQE)
				v.control |= CONTROL_IRQ;
			switch (v.control & CONTROL_LOOPMASK)
			{
				case 0:
					v.control |= CONTROL_STOP0;
					v.position = pos;
					return i + 1;
				case CONTROL_LPE:
					pos = Backward ? (v.end - (v.start - pos)) & mask : (v.start + (pos - v.end)) & mask;
					break;
				case CONTROL_BLE:
					pos = Backward ? (v.end - (v.start - pos)) & mask : (v.start + (pos - v.end)) & mask;
					v.control = (v.control & ~uint32_t(CONTROL_LOOPMASK)) | CONTROL_LEI;
					break;
				default:
					pos = Backward ? (v.start + (v.start - pos)) & mask : (v.end - (pos - v.end)) & mask;
					v.control ^= CONTROL_DIR;
					v.position = pos;
					return i + 1;
			}
		}
	}
	v.position = pos;
	return n;
}

template <int Format>
static void render_voice(const es5506_chip *chip, es5506_voice &v, const sample_region &r, int32_t *left, int32_t *right, int n)
{
	int done = 0;
	while (done < n && !(v.control & CONTROL_STOPMASK))
	{
		if (v.control & CONTROL_DIR)
			done += run_voice<Format, true>(chip, v, r, left + done, right + done, n - done);
		else
			done += run_voice<Format, false>(chip, v, r, left + done, right + done, n - done);
	}
	if (done < n)
		envelope_bulk(v, uint32_t(n - done));
}

static void es5506_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	es5506_chip *chip = static_cast<es5506_chip *>(param);
	int offset = 0;
	while (offset < samples)
	{
		const int n = std::min(samples - offset, MAX_SAMPLES);
		int32_t *left = chip->scratch[0], *right = chip->scratch[1];
		memset(left, 0, size_t(n) * sizeof(left[0]));
		memset(right, 0, size_t(n) * sizeof(right[0]));
		for (int vn = 0; vn <= (chip->active_voices & 0x1f); vn++)
		{
			es5506_voice &v = chip->voices[vn];
			const int bank = (v.control >> 14) & 3;
			const sample_region &r = chip->region[bank];
			if (v.start == v.end)
				v.control |= CONTROL_STOP0;
			if (!r.base)
			{
				logerror("NULL region base %d\n", bank);
				render_voice<FORMAT_SILENT>(chip, v, r, left, right, n);
			}
			else if (v.control & CONTROL_CMPD)
				render_voice<FORMAT_COMPRESSED>(chip, v, r, left, right, n);
			else
				render_voice<FORMAT_PCM16>(chip, v, r, left, right, n);
			if (v.control & CONTROL_IRQ)
			{
				logerror("IRQ raised on voice %d!!\n", vn);
				if (chip->irq_voice & 0x80)
				{
					chip->irq_voice = uint8_t(vn);
					v.control &= ~uint32_t(CONTROL_IRQ);
					if (chip->irq_callback)
						chip->irq_callback(1);
				}
			}
		}
		for (int i = 0; i < n; i++)
		{
			outputs[0][offset + i] = left[i] >> 4;
			outputs[1][offset + i] = right[i] >> 4;
		}
		offset += n;
	}
}

/***************************************************************************
    START AND STATE
***************************************************************************/

static uint32_t rate_for(const es5506_chip *chip)
{
	return chip->clock / (16 * (uint32_t(chip->active_voices & 0x1f) + 1));
}

static void es5506_postload(void *param)
{
	es5506_chip *chip = static_cast<es5506_chip *>(param);
	chip->active_voices &= 0x1f;
	chip->page &= 0x7f;
	// the rate is clock / 512 until the active-voices register is written
	if (chip->sample_rate != rate_for(chip))
		chip->sample_rate = chip->clock / 512;
	stream_set_sample_rate(chip->channel, int(chip->sample_rate));
}

static void register_state(es5506_chip *chip, const char *module, int index)
{
	state_save_register_item(module, index, chip->sample_rate);
	state_save_register_item(module, index, chip->write_latch);
	state_save_register_item(module, index, chip->read_latch);
	state_save_register_item(module, index, chip->page);
	state_save_register_item(module, index, chip->active_voices);
	state_save_register_item(module, index, chip->mode);
	state_save_register_item(module, index, chip->aux10);
	state_save_register_item(module, index, chip->aux11);
	state_save_register_item(module, index, chip->aux12);
	state_save_register_item(module, index, chip->irq_voice);
	for (int j = 0; j < 32; j++)
	{
		es5506_voice &v = chip->voices[j];
		struct field { const char *name; void *data; uint8_t size; };
		const field fields[] = {
			{ "control", &v.control, 4 }, { "step", &v.step, 4 }, { "start", &v.start, 4 },
			{ "left_volume", &v.left_volume, 4 }, { "end", &v.end, 4 }, { "left_ramp", &v.left_ramp, 4 },
			{ "position", &v.position, 4 }, { "right_volume", &v.right_volume, 4 }, { "right_ramp", &v.right_ramp, 4 },
			{ "envelope_count", &v.envelope_count, 4 }, { "coef2", &v.coef2, 4 }, { "coef2_ramp", &v.coef2_ramp, 4 },
			{ "coef1", &v.coef1, 4 }, { "coef1_ramp", &v.coef1_ramp, 4 }, { "pole4", &v.pole4, 4 },
			{ "pole3", &v.pole3, 4 }, { "pole3_prev", &v.pole3_prev, 4 }, { "pole2", &v.pole2, 4 },
			{ "pole2_prev", &v.pole2_prev, 4 }, { "pole1", &v.pole1, 4 }, { "bank_offset", &v.bank_offset, 4 },
			{ "ramp_counter", &v.ramp_counter, 1 } };
		for (const field &f : fields)
		{
			char name[48];
			snprintf(name, sizeof(name), "chip->voice[%02d].%s", j, f.name);
			state_save_register_memory(module, uint32_t(index), name, f.data, f.size, 1);
		}
	}
	state_save_register_postload_ptr(es5506_postload, chip);
}

static void *start_common(int index, int clock, const es5506_interface *intf, bool is_5505)
{
	es5506_chip *chip = static_cast<es5506_chip *>(restrack_malloc(sizeof(es5506_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->is_5505 = is_5505;
	build_tables(chip);
	chip->sample_rate = uint32_t(clock / 512);
	chip->channel = stream_create(0, 2, int(chip->sample_rate), chip, es5506_update);
	const int regions[4] = { intf->region0, intf->region1, intf->region2, intf->region3 };
	for (int n = 0; n < 4; n++)
	{
		const uint8_t *base = regions[n] ? memory_region_base(regions[n]) : nullptr;
		chip->region[n].base = base;
		chip->region[n].words = base ? memory_region_length(regions[n]) / 2 : 0;
	}
	chip->clock = uint32_t(clock);
	chip->irq_callback = intf->irq_callback;
	chip->port_read_callback = intf->port_read_callback;
	chip->irq_voice = 0x80;
	for (es5506_voice &v : chip->voices)
	{
		v.control = CONTROL_STOPMASK;
		v.left_volume = v.right_volume = 0xffff;
		v.position_mask = is_5505 ? 0x7fffffff : 0xffffffff;
	}
	register_state(chip, is_5505 ? "ES5505" : "ES5506", index);
	return chip;
}

static void *es5506_start(int index, int clock, const void *config)
{
	static const es5506_interface none = {};
	return start_common(index, clock, config ? static_cast<const es5506_interface *>(config) : &none, false);
}

static void *es5505_start(int index, int clock, const void *config)
{
	es5506_interface intf = {};
	if (config)
	{
		const es5505_interface *c = static_cast<const es5505_interface *>(config);
		intf.region0 = c->region0;
		intf.region1 = c->region1;
		intf.irq_callback = c->irq_callback;
		intf.port_read_callback = c->port_read_callback;
	}
	return start_common(index, clock, &intf, true);
}

/***************************************************************************
    SHARED REGISTER EFFECTS
***************************************************************************/

static void set_active_voices(es5506_chip *chip, uint32_t value)
{
	chip->active_voices = uint8_t(value & 0x1f);
	chip->sample_rate = rate_for(chip);
	stream_set_sample_rate(chip->channel, int(chip->sample_rate));
}

static uint32_t read_port(const es5506_chip *chip)
{
	return chip->port_read_callback ? chip->port_read_callback() : 0;
}

static uint32_t read_irq_voice(es5506_chip *chip)
{
	const uint32_t result = chip->irq_voice;
	chip->irq_voice = 0x80;
	if (chip->irq_callback)
		chip->irq_callback(0);
	return result;
}

static int32_t &pole_field(es5506_voice &v, int n)
{
	int32_t *poles[6] = { &v.pole4, &v.pole3, &v.pole3_prev, &v.pole2, &v.pole2_prev, &v.pole1 };
	return *poles[n];
}

/***************************************************************************
    ES5506 REGISTERS
***************************************************************************/

static int32_t sign_extend18(uint32_t value)
{
	return int32_t(value << 14) >> 14;
}

static void es5506_reg_write(es5506_chip *chip, int reg, uint32_t data)
{
	es5506_voice &v = chip->voices[chip->page & 0x1f];
	if (reg == 15)
	{
		chip->page = uint8_t(data & 0x7f);
		return;
	}
	if (chip->page < 0x20)
	{
		switch (reg)
		{
			case 0: v.control = data & 0xffff; break;
			case 1: v.step = data & 0x1ffff; break;
			case 2: v.left_volume = data & 0xffff; break;
			case 3: v.left_ramp = (data >> 8) & 0xff; break;
			case 4: v.right_volume = data & 0xffff; break;
			case 5: v.right_ramp = (data >> 8) & 0xff; break;
			case 6: v.envelope_count = data & 0x1ff; v.ramp_counter = 0; break;
			case 7: v.coef2 = data & 0xffff; break;
			case 8: v.coef2_ramp = ((data >> 8) & 0xff) | ((data & 1) << 31); break;
			case 9: v.coef1 = data & 0xffff; break;
			case 10: v.coef1_ramp = ((data >> 8) & 0xff) | ((data & 1) << 31); break;
			case 11: set_active_voices(chip, data); break;
			case 12: chip->mode = uint8_t(data & 0x1f); break;
			default: break;
		}
	}
	else if (chip->page < 0x40)
	{
		switch (reg)
		{
			case 0: v.control = data & 0xffff; break;
			case 1: v.start = data & 0xfffff800; break;
			case 2: v.end = data & 0xffffff80; break;
			case 3: v.position = data; break;
			case 4: case 5: case 6: case 7: case 8: case 9: pole_field(v, reg - 4) = sign_extend18(data); break;
			case 10: chip->aux10 = uint8_t(data & 0x7f); break;
			case 11: chip->aux11 = uint8_t(data & 0x7f); break;
			case 12: chip->aux12 = uint8_t(data & 0x7f); break;
			default: break;
		}
	}
}

static uint32_t ramp_read(uint32_t ramp)
{
	return ((ramp & 0xff) << 8) | (ramp >> 31);
}

static uint32_t es5506_reg_read(es5506_chip *chip, int reg)
{
	es5506_voice &v = chip->voices[chip->page & 0x1f];
	if (reg == 15)
		return chip->page;
	if (reg == 13)
		return read_port(chip);
	if (chip->page >= 0x40)
		return reg == 14 ? chip->irq_voice : 0;
	if (reg == 14)
		return read_irq_voice(chip);
	if (chip->page < 0x20)
	{
		switch (reg)
		{
			case 0: return v.control;
			case 1: return v.step;
			case 2: return v.left_volume;
			case 3: return (v.left_ramp & 0xff) << 8;
			case 4: return v.right_volume;
			case 5: return (v.right_ramp & 0xff) << 8;
			case 6: return v.envelope_count;
			case 7: return v.coef2;
			case 8: return ramp_read(v.coef2_ramp);
			case 9: return v.coef1;
			case 10: return ramp_read(v.coef1_ramp);
			case 11: return chip->active_voices;
			default: return chip->mode;
		}
	}
	switch (reg)
	{
		case 0: return v.control;
		case 1: return v.start;
		case 2: return v.end;
		case 3: return v.position;
		case 10: return chip->aux10;
		case 11: return chip->aux11;
		case 12: return chip->aux12;
		default: return uint32_t(pole_field(v, reg - 4)) & 0x3ffff;
	}
}

static es5506_chip *es5506_chip_of(int num)
{
	return static_cast<es5506_chip *>(sndti_token(SOUND_ES5506, num));
}

static es5506_chip *es5505_chip_of(int num)
{
	return static_cast<es5506_chip *>(sndti_token(SOUND_ES5505, num));
}

static uint8_t es5506_byte_r(es5506_chip *chip, offs_t offset)
{
	const int shift = 8 * (3 - int(offset & 3));
	if ((offset & 3) == 0)
	{
		stream_update(chip->channel);
		chip->read_latch = es5506_reg_read(chip, int((offset >> 2) & 0x0f));
	}
	return uint8_t(chip->read_latch >> shift);
}

static void es5506_byte_w(es5506_chip *chip, offs_t offset, uint8_t data)
{
	const int shift = 8 * (3 - int(offset & 3));
	chip->write_latch = (chip->write_latch & ~(0xffu << shift)) | (uint32_t(data) << shift);
	if ((offset & 3) != 3)
		return;
	stream_update(chip->channel);
	es5506_reg_write(chip, int((offset >> 2) & 0x0f), chip->write_latch);
	chip->write_latch = 0;
}

READ8_HANDLER(ES5506_data_0_r) { return es5506_byte_r(es5506_chip_of(0), offset); }
READ8_HANDLER(ES5506_data_1_r) { return es5506_byte_r(es5506_chip_of(1), offset); }
WRITE8_HANDLER(ES5506_data_0_w) { es5506_byte_w(es5506_chip_of(0), offset, data); }
WRITE8_HANDLER(ES5506_data_1_w) { es5506_byte_w(es5506_chip_of(1), offset, data); }
READ16_HANDLER(ES5506_data_0_word_r) { (void)mem_mask; return es5506_byte_r(es5506_chip_of(0), offset); }
READ16_HANDLER(ES5506_data_1_word_r) { (void)mem_mask; return es5506_byte_r(es5506_chip_of(1), offset); }
WRITE16_HANDLER(ES5506_data_0_word_w) { if (!(mem_mask & 0x00ff)) es5506_byte_w(es5506_chip_of(0), offset, uint8_t(data)); }
WRITE16_HANDLER(ES5506_data_1_word_w) { if (!(mem_mask & 0x00ff)) es5506_byte_w(es5506_chip_of(1), offset, uint8_t(data)); }

// The voice number comes from the driver: masked to the 32 voices.
void ES5506_voice_bank_0_w(int voice, int bank) { es5506_chip_of(0)->voices[voice & 0x1f].bank_offset = uint32_t(bank); }
void ES5506_voice_bank_1_w(int voice, int bank) { es5506_chip_of(1)->voices[voice & 0x1f].bank_offset = uint32_t(bank); }
void ES5505_voice_bank_0_w(int voice, int bank) { es5505_chip_of(0)->voices[voice & 0x1f].bank_offset = uint32_t(bank); }
void ES5505_voice_bank_1_w(int voice, int bank) { es5505_chip_of(1)->voices[voice & 0x1f].bank_offset = uint32_t(bank); }

/***************************************************************************
    ES5505 REGISTERS
***************************************************************************/

// Replaces the bits of `mask` in `field` with `bits` (already in place).
static inline void put(uint32_t &field, uint32_t mask, uint32_t bits)
{
	field = (field & ~mask) | (bits & mask);
}

static void es5505_control_w(es5506_voice &v, uint16_t data, bool low, bool high)
{
	if (low)
	{
		put(v.control, 0x00fb, data);
		put(v.control, 0x4000, uint32_t(data) << 12);
	}
	if (high)
	{
		put(v.control, 0x0c00, uint32_t(data) << 2);
		put(v.control, 0x0300, uint32_t(data) >> 2);
	}
}

static uint32_t es5505_control_r(const es5506_voice &v)
{
	return (v.control & 0xfb) | ((v.control >> 12) & 0x04) | ((v.control >> 2) & 0x300) | ((v.control << 2) & 0xc00) | 0xf000;
}

static void es5505_reg_write(es5506_chip *chip, int reg, uint16_t data, bool low, bool high)
{
	es5506_voice &v = chip->voices[chip->page & 0x1f];
	const uint32_t d = data;
	if (chip->page < 0x40)
	{
		switch (reg)
		{
			case 0: es5505_control_w(v, data, low, high); return;
			case 13: if (low) set_active_voices(chip, d); return;
			case 15: if (low) chip->page = uint8_t(d & 0x7f); return;
			default: break;
		}
	}
	if (chip->page < 0x20)
	{
		// each lane writes its own bits of the internal field
		uint32_t *field = nullptr;
		uint32_t low_mask = 0, high_mask = 0;
		int low_shift = 0, high_shift = 0;
		switch (reg)
		{
			case 1: field = &v.step; low_mask = 0x1fe; high_mask = 0x1fe00; low_shift = high_shift = 1; break;
			case 2: field = &v.start; low_mask = 0x03fc0000; high_mask = 0x7c000000; low_shift = high_shift = 18; break;
			case 3: field = &v.start; low_mask = 0x380; high_mask = 0x3fc00; low_shift = high_shift = 2; break;
			case 4: field = &v.end; low_mask = 0x03fc0000; high_mask = 0x7c000000; low_shift = high_shift = 18; break;
			case 5: field = &v.end; low_mask = 0x380; high_mask = 0x3fc00; low_shift = high_shift = 2; break;
			case 6: field = &v.coef2; low_mask = 0xf0; high_mask = 0xff00; break;
			case 7: field = &v.coef1; low_mask = 0xf0; high_mask = 0xff00; break;
			case 8: field = &v.left_volume; high_mask = 0xff00; break;
			case 9: field = &v.right_volume; high_mask = 0xff00; break;
			case 10: field = &v.position; low_mask = 0x03fc0000; high_mask = 0x7c000000; low_shift = high_shift = 18; break;
			case 11: field = &v.position; low_mask = 0x3fc; high_mask = 0x3fc00; low_shift = high_shift = 2; break;
			default: return;
		}
		if (low)
			put(*field, low_mask, (d & 0xff) << low_shift);
		if (high)
			put(*field, high_mask, (d & 0xff00) << high_shift);
	}
	else if (chip->page < 0x40)
	{
		if (reg >= 1 && reg <= 6)
		{
			int32_t &pole = pole_field(v, reg - 1);
			if (low)
				pole = int32_t((uint32_t(pole) & ~0xffu) | (d & 0xff));
			if (high)
				pole = int16_t((d & 0xff00) | (uint32_t(pole) & 0xff));
		}
	}
	else
	{
		switch (reg)
		{
			case 8: chip->mode = uint8_t(d & 7); break;
			case 13: if (low) set_active_voices(chip, d); break;
			case 15: if (low) chip->page = uint8_t(d & 0x7f); break;
			default: break;
		}
	}
}

static uint32_t es5505_reg_read(es5506_chip *chip, int reg)
{
	es5506_voice &v = chip->voices[chip->page & 0x1f];
	if (chip->page >= 0x40)
	{
		switch (reg)
		{
			case 8: return chip->mode;
			case 9: return read_port(chip);
			case 15: return chip->page;
			default: return 0;
		}
	}
	switch (reg)
	{
		case 0: return es5505_control_r(v);
		case 13: return chip->active_voices;
		case 14: return read_irq_voice(chip);
		case 15: return chip->page;
		default: break;
	}
	if (chip->page < 0x20)
	{
		switch (reg)
		{
			case 1: return v.step >> 1;
			case 2: return v.start >> 18;
			case 3: return v.start >> 2;
			case 4: return v.end >> 18;
			case 5: return v.end >> 2;
			case 6: return v.coef2;
			case 7: return v.coef1;
			case 8: return v.left_volume;
			case 9: return v.right_volume;
			case 10: return v.position >> 18;
			case 11: return v.position >> 2;
			default: return 0;
		}
	}
	if (reg < 1 || reg > 6)
		return 0;
	if (reg == 6 && (v.control & CONTROL_STOPMASK))
	{
		// a stopped voice's pole 1 reads the sample word under its position
		const int bank = (v.control >> 14) & 3;
		const sample_region &r = chip->region[bank];
		if (r.base)
		{
			const uint64_t index = uint64_t(v.bank_offset) + (v.position >> 11);
			const int32_t word = fetch<FORMAT_PCM16>(chip, r, index);
			v.pole1 = word;
			logerror("%02x %08x ==> %08x\n", unsigned(uint16_t(word)), unsigned(bank), unsigned(index));
		}
	}
	return uint32_t(pole_field(v, reg - 1)) & 0xffff;
}

static uint16_t es5505_r(es5506_chip *chip, offs_t offset)
{
	stream_update(chip->channel);
	return uint16_t(es5505_reg_read(chip, int(offset & 0x0f)) & 0xffff);
}

static void es5505_w(es5506_chip *chip, offs_t offset, uint16_t data, uint16_t mem_mask)
{
	stream_update(chip->channel);
	es5505_reg_write(chip, int(offset & 0x0f), data, !(mem_mask & 0x00ff), !(mem_mask & 0xff00));
}

READ16_HANDLER(ES5505_data_0_r) { (void)mem_mask; return es5505_r(es5505_chip_of(0), offset); }
READ16_HANDLER(ES5505_data_1_r) { (void)mem_mask; return es5505_r(es5505_chip_of(1), offset); }
WRITE16_HANDLER(ES5505_data_0_w) { es5505_w(es5505_chip_of(0), offset, data, mem_mask); }
WRITE16_HANDLER(ES5505_data_1_w) { es5505_w(es5505_chip_of(1), offset, data, mem_mask); }

/***************************************************************************
    INFO
***************************************************************************/

static void es5506_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

static void es5506_nothing(void *token)
{
	(void)token;
}

static void common_get_info(uint32_t state, sound_info_value *info)
{
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(es5506_set_info); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(es5506_nothing); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(es5506_nothing); break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Ensoniq Wavetable"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

void es5506_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_START: info->f = reinterpret_cast<genf *>(es5506_start); break;
		case SNDINFO_STR_NAME:  info->s = "ES5506"; break;
		default: common_get_info(state, info); break;
	}
}

void es5505_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_START: info->f = reinterpret_cast<genf *>(es5505_start); break;
		case SNDINFO_STR_NAME:  info->s = "ES5505"; break;
		default: common_get_info(state, info); break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_ES5505, es5505_get_info);
SOUND_TYPE_REGISTRATION(SOUND_ES5506, es5506_get_info);
