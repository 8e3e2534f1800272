// CEM3394 synthesizer voice.
//
// The stream runs at 176,400 Hz. Phases are fractions with 28 fractional bits; the
// oscillator and the filter each advance by a step derived from their control
// voltages. Mixing, filter and gain levels are 0-256.
#include "cem3394.h"

#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/cem3394";

constexpr int SAMPLE_RATE = 44100 * 4;
constexpr int FRACTION_BITS = 28;
constexpr uint32_t FRACTION_ONE = 1u << FRACTION_BITS;
constexpr uint32_t FRACTION_MASK = FRACTION_ONE - 1;
constexpr double FRACTION_ONE_D = double(FRACTION_ONE);
constexpr uint32_t FILTER_CHANGE_BITS = 0xf8000000u;
constexpr int PULSE_LEVEL = 6450;

enum { WAVE_TRIANGLE = 1, WAVE_SAWTOOTH = 2, WAVE_PULSE = 4 };

struct cem3394_state
{
	stream *channel;
	int index;
	void (*external)(int, int, int16_t *);
	double vco_zero_freq;
	double filter_zero_freq;
	double values[8];
	uint8_t wave_select;
	uint32_t volume;
	uint32_t mixer_internal;
	uint32_t mixer_external;
	uint32_t position;
	uint32_t step;
	uint32_t filter_position;
	uint32_t filter_step;
	uint32_t modulation_depth;
	int16_t last_ext;
	uint32_t pulse_width;
	double inv_sample_rate;
	int sample_rate;
	int16_t *mixer_buffer;
	int16_t *external_buffer;
};

static cem3394_state *chip_token(int chip)
{
	return static_cast<cem3394_state *>(sndti_token(SOUND_CEM3394, chip));
}

// A fraction of 2^28 from a double, with non-finite and out-of-range values held in
// range instead of an undefined conversion.
static uint32_t to_fraction(double value)
{
	if (!(value > 0.0))
		return 0;
	if (value >= 4294967295.0)
		return 0xffffffffu;
	return uint32_t(value);
}

// The triangle's level from a phase: rising over the first half, falling over the second.
static inline int triangle_level(uint32_t pos)
{
	int a = int((pos >> 14) & 0x1fff);
	if (pos & (1u << 27))
		a = 0x2000 - a;
	return a;
}

static void render_block(cem3394_state *chip, stream_sample_t *buffer, int samples)
{
	int int_volume = int((chip->volume * chip->mixer_internal) / 256);
	int ext_volume = (chip->external != nullptr) ? int((chip->volume * chip->mixer_external) / 256) : 0;
	uint32_t step = chip->step;
	int16_t *mix = chip->mixer_buffer;
	int16_t *ext = chip->external_buffer;

	if (step > chip->filter_step)
		int_volume = int(uint32_t(int_volume) / (step - chip->filter_step));

	if (int_volume == 0 && ext_volume == 0)
	{
		memset(buffer, 0, size_t(samples) * sizeof(*buffer));
		return;
	}

	if (ext_volume != 0)
	{
		uint32_t fpos = chip->filter_position;
		uint32_t vpos = chip->position;
		uint32_t depth = (chip->filter_step >> 14) * (chip->modulation_depth >> 14);
		uint32_t max_step = chip->filter_step + depth;
		depth >>= 13;
		chip->external(chip->index, samples, ext);
		for (int i = 0; i < samples; i++)
		{
			uint32_t newfpos = fpos + max_step - depth * uint32_t(triangle_level(vpos));
			vpos += step;
			if ((newfpos ^ fpos) & FILTER_CHANGE_BITS)
				chip->last_ext = ext[i];
			else
				ext[i] = chip->last_ext;
			fpos = newfpos & FRACTION_MASK;
		}
		chip->filter_position = fpos;
	}

	if (int_volume != 0)
	{
		uint32_t end_pos = 0;
		if (!(chip->wave_select & (WAVE_TRIANGLE | WAVE_SAWTOOTH | WAVE_PULSE)) && ext_volume == 0)
			logerror("%f V didn't cut it\n", chip->values[CEM3394_WAVE_SELECT]);

		if (chip->wave_select & WAVE_PULSE)
		{
			uint32_t pos = chip->position;
			if (step <= chip->pulse_width)
			{
				for (int i = 0; i < samples; i++)
				{
					mix[i] = int16_t(pos < chip->pulse_width ? PULSE_LEVEL : 0);
					pos = (pos + step) & FRACTION_MASK;
				}
			}
			else
			{
				int16_t level = int16_t(int64_t(chip->pulse_width) * PULSE_LEVEL / step);
				for (int i = 0; i < samples; i++)
				{
					pos += step;
					mix[i] = (pos & FRACTION_ONE) ? level : 0;
					pos &= FRACTION_MASK;
				}
			}
			end_pos = pos;
		}
		else
			memset(mix, 0, size_t(samples) * sizeof(*mix));

		if (chip->wave_select & WAVE_SAWTOOTH)
		{
			uint32_t pos = chip->position;
			for (int i = 0; i < samples; i++)
			{
				mix[i] = int16_t(mix[i] + int((pos >> 14) & 0x3fff) - 0x2000);
				pos = (pos + step) & FRACTION_MASK;
			}
			end_pos = pos;
		}

		if (chip->wave_select & WAVE_TRIANGLE)
		{
			uint32_t pos = chip->position;
			for (int i = 0; i < samples; i++)
			{
				int a = triangle_level(pos);
				mix[i] = int16_t(mix[i] + a + (a >> 2));
				pos = (pos + step) & FRACTION_MASK;
			}
			end_pos = pos;
		}

		chip->position = end_pos & FRACTION_MASK;
	}

	for (int i = 0; i < samples; i++)
	{
		int32_t out = 0;
		if (int_volume != 0)
			out += int_volume * mix[i];
		if (ext_volume != 0)
			out += ext_volume * ext[i];
		buffer[i] = out / 128;
	}
}

static void cem3394_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	cem3394_state *chip = static_cast<cem3394_state *>(param);
	stream_sample_t *buffer = outputs[0];
	// the work buffers hold one second
	while (samples > 0)
	{
		int block = (samples > chip->sample_rate) ? chip->sample_rate : samples;
		render_block(chip, buffer, block);
		buffer += block;
		samples -= block;
	}
}

static uint32_t compute_db_volume(double voltage)
{
	if (voltage >= 4.0)
		return 256;
	if (voltage <= 0.0)
		return 0;
	double db;
	if (voltage >= 2.5)
		db = (4.0 - voltage) * (1.0 / 1.5) * 20.0;
	else
	{
		db = std::pow(2.0, 2.5 - voltage) * 20.0;
		if (db < 50.0)
			return 0;
	}
	return uint32_t(256.0 * std::pow(0.891251, db));
}

void cem3394_set_voltage(int chipnum, int input, double voltage)
{
	cem3394_state *chip = chip_token(chipnum);
	if (input < 0 || input > 7 || voltage == chip->values[input])
		return;
	chip->values[input] = voltage;
	stream_update(chip->channel);

	switch (input)
	{
		case CEM3394_VCO_FREQUENCY:
			chip->step = to_fraction(chip->vco_zero_freq * std::pow(2.0, -voltage * (1.0 / 0.75)) * chip->inv_sample_rate * FRACTION_ONE_D);
			break;

		case CEM3394_MODULATION_AMOUNT:
			if (voltage < 0.0)
				chip->modulation_depth = to_fraction(0.01 * FRACTION_ONE_D);
			else if (voltage > 3.5)
				chip->modulation_depth = to_fraction(2.0 * FRACTION_ONE_D);
			else
				chip->modulation_depth = to_fraction(((voltage * (1.0 / 3.5)) * 1.99 + 0.01) * FRACTION_ONE_D);
			break;

		case CEM3394_WAVE_SELECT:
			chip->wave_select &= ~(WAVE_TRIANGLE | WAVE_SAWTOOTH);
			if (voltage >= -0.5 && voltage <= -0.2)
				chip->wave_select |= WAVE_TRIANGLE;
			else if (voltage >= 0.9 && voltage <= 1.5)
				chip->wave_select |= WAVE_TRIANGLE | WAVE_SAWTOOTH;
			else if (voltage >= 2.3 && voltage <= 3.9)
				chip->wave_select |= WAVE_SAWTOOTH;
			break;

		case CEM3394_PULSE_WIDTH:
			if (voltage < 0.0)
			{
				chip->pulse_width = 0;
				chip->wave_select &= ~WAVE_PULSE;
			}
			else
			{
				chip->pulse_width = to_fraction((0.25 + 0.5 * (voltage * 0.5)) * FRACTION_ONE_D);
				chip->wave_select |= WAVE_PULSE;
			}
			break;

		case CEM3394_MIXER_BALANCE:
			if (voltage >= 0.0)
			{
				chip->mixer_internal = compute_db_volume(3.55 - voltage);
				chip->mixer_external = compute_db_volume(3.55 + voltage * 0.25 * 0.45);
			}
			else
			{
				chip->mixer_internal = compute_db_volume(3.55 - voltage * 0.25 * 0.45);
				chip->mixer_external = compute_db_volume(3.55 + voltage);
			}
			break;

		case CEM3394_FILTER_RESONANCE:
			break;

		case CEM3394_FILTER_FREQENCY:
			chip->filter_step = to_fraction(chip->filter_zero_freq * std::pow(2.0, -voltage * (1.0 / 0.375)) * chip->inv_sample_rate * FRACTION_ONE_D);
			break;

		case CEM3394_FINAL_GAIN:
			chip->volume = compute_db_volume(voltage);
			break;
	}
}

double cem3394_get_parameter(int chipnum, int input)
{
	cem3394_state *chip = chip_token(chipnum);
	if (input < 0 || input > 7)
		return 0.0;
	double v = chip->values[input];
	switch (input)
	{
		case CEM3394_VCO_FREQUENCY:
			return chip->vco_zero_freq * std::pow(2.0, -v * (1.0 / 0.75));
		case CEM3394_MODULATION_AMOUNT:
			if (v < 0.0) return 0.01;
			if (v > 3.5) return 2.0;
			return (v * (1.0 / 3.5)) * 1.99 + 0.01;
		case CEM3394_WAVE_SELECT:
			return v;
		case CEM3394_PULSE_WIDTH:
			if (v <= 0.0) return 0.0;
			if (v >= 2.0) return 1.0;
			return v * 0.5;
		case CEM3394_MIXER_BALANCE:
			return v * 0.25;
		case CEM3394_FILTER_RESONANCE:
			if (v < 0.0) return 0.0;
			if (v > 2.5) return 1.0;
			return v * (1.0 / 2.5);
		case CEM3394_FILTER_FREQENCY:
			return chip->filter_zero_freq * std::pow(2.0, -v * (1.0 / 0.375));
		case CEM3394_FINAL_GAIN:
		{
			if (v >= 4.0) return 0.0;
			if (v <= 0.0) return 90.0;
			if (v >= 2.5) return (4.0 - v) * (1.0 / 1.5) * 20.0;
			double db = std::pow(2.0, 2.5 - v) * 20.0;
			return db < 90.0 ? 90.0 : db;
		}
		default:
			return 0.0;
	}
}

static void *cem3394_start(int index, int clock, const void *config)
{
	(void)clock;
	const cem3394_interface *intf = static_cast<const cem3394_interface *>(config);
	cem3394_state *chip = static_cast<cem3394_state *>(restrack_malloc(sizeof(cem3394_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->index = index;
	chip->sample_rate = SAMPLE_RATE;
	chip->inv_sample_rate = 1.0 / SAMPLE_RATE;
	chip->channel = stream_create(0, 1, SAMPLE_RATE, chip, cem3394_render);
	if (intf != nullptr)
	{
		chip->vco_zero_freq = intf->vco_zero_freq;
		chip->filter_zero_freq = intf->filter_zero_freq;
		chip->external = intf->external;
	}
	chip->mixer_buffer = static_cast<int16_t *>(restrack_malloc(SAMPLE_RATE * sizeof(int16_t), SOURCE_FILE, __LINE__));
	chip->external_buffer = static_cast<int16_t *>(restrack_malloc(SAMPLE_RATE * sizeof(int16_t), SOURCE_FILE, __LINE__));

	uint32_t n = uint32_t(index);
	state_save_register_memory("cem3394", n, "chip->values", chip->values, 8, 8);
	state_save_register_memory("cem3394", n, "chip->wave_select", &chip->wave_select, 1, 1);
	state_save_register_memory("cem3394", n, "chip->volume", &chip->volume, 4, 1);
	state_save_register_memory("cem3394", n, "chip->mixer_internal", &chip->mixer_internal, 4, 1);
	state_save_register_memory("cem3394", n, "chip->mixer_external", &chip->mixer_external, 4, 1);
	state_save_register_memory("cem3394", n, "chip->position", &chip->position, 4, 1);
	state_save_register_memory("cem3394", n, "chip->step", &chip->step, 4, 1);
	state_save_register_memory("cem3394", n, "chip->filter_position", &chip->filter_position, 4, 1);
	state_save_register_memory("cem3394", n, "chip->filter_step", &chip->filter_step, 4, 1);
	state_save_register_memory("cem3394", n, "chip->modulation_depth", &chip->modulation_depth, 4, 1);
	state_save_register_memory("cem3394", n, "chip->last_ext", &chip->last_ext, 2, 1);
	state_save_register_memory("cem3394", n, "chip->pulse_width", &chip->pulse_width, 4, 1);
	return chip;
}

static void cem3394_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void cem3394_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(cem3394_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(cem3394_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "CEM3394"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Analog Synth"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_CEM3394, cem3394_get_info);
