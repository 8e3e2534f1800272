// HC55516: rendered at a fixed high rate; the output ramps linearly from the value at
// the previous clock to the value the newest clock reached.
#include "hc55516.h"

#include <cmath>
#include <cstring>

#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/hc55516";

static constexpr double FILTER_MAX = 1.0954;
static constexpr double FILTER_MIN = 0.0416;

struct hc55516_data
{
	stream *channel;
	int sample_rate;
	uint8_t last_clock;
	uint8_t databit;
	uint8_t shiftreg;
	int16_t curr_value;
	int16_t next_value;
	uint32_t update_count;
	double filter;
	double integrator;
};

// The syllabic filter's charge and decay factor and the integrator's leak, computed
// once; every chip reads the same values.
struct hc55516_constants
{
	double charge;
	double decay;
	double leak;
};

static const hc55516_constants &constants()
{
	static const hc55516_constants values = { std::pow(std::exp(-1.0), 1.0 / 64.0), std::pow(std::exp(-1.0), 1.0 / 64.0), std::pow(std::exp(-1.0), 1.0 / 16.0) };
	return values;
}

static hc55516_data *chip_of(int num)
{
	return static_cast<hc55516_data *>(sndti_token(SOUND_HC55516, num));
}

static void hc55516_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	hc55516_data *chip = static_cast<hc55516_data *>(param);
	stream_sample_t *buffer = outputs[0];
	if (length <= 0)
		return;

	chip->update_count += uint32_t(length);
	if (chip->update_count > uint32_t(chip->sample_rate / 32))
	{
		// no clock for 1/32 s: the output decays to silence
		chip->update_count = uint32_t(chip->sample_rate);
		chip->next_value = 0;
	}

	const int32_t slope = (int32_t(chip->next_value) - chip->curr_value) / length;
	int32_t sample = chip->curr_value;
	for (int i = 0; i < length; i++, sample += slope)
		buffer[i] = sample;
	chip->curr_value = chip->next_value;
}

void hc55516_clock_w(int num, int state)
{
	hc55516_data *chip = chip_of(num);
	const uint8_t clock = uint8_t(state & 1);
	const uint8_t diffclock = clock ^ chip->last_clock;
	chip->last_clock = clock;
	if (!diffclock || !clock)
		return;

	const hc55516_constants &k = constants();
	chip->update_count = 0;
	if (chip->databit)
	{
		chip->shiftreg = ((chip->shiftreg << 1) | 1) & 7;
		chip->integrator += chip->filter;
	}
	else
	{
		chip->shiftreg = (chip->shiftreg << 1) & 7;
		chip->integrator -= chip->filter;
	}
	chip->integrator *= k.leak;

	if (chip->shiftreg == 0 || chip->shiftreg == 7)
	{
		chip->filter = FILTER_MAX - (FILTER_MAX - chip->filter) * k.charge;
		if (chip->filter > FILTER_MAX)
			chip->filter = FILTER_MAX;
	}
	else
	{
		chip->filter *= k.decay;
		if (chip->filter < FILTER_MIN)
			chip->filter = FILTER_MIN;
	}

	// a soft limit toward +/-32768
	const double temp = chip->integrator * 10000.0;
	const double limited = temp >= 0 ? temp / (1.0 + temp / 32768.0) : temp / (1.0 - temp / 32768.0);
	chip->next_value = std::isfinite(limited) ? int16_t(limited) : 0;

	stream_update(chip->channel);
}

void hc55516_digit_w(int num, int data)
{
	chip_of(num)->databit = uint8_t(data & 1);
}

void hc55516_clock_clear_w(int num)
{
	hc55516_clock_w(num, 0);
}

void hc55516_clock_set_w(int num)
{
	hc55516_clock_w(num, 1);
}

void hc55516_digit_clock_clear_w(int num, int data)
{
	hc55516_digit_w(num, data);
	hc55516_clock_w(num, 0);
}

WRITE8_HANDLER(hc55516_0_clock_w) { (void)offset; hc55516_clock_w(0, data); }
WRITE8_HANDLER(hc55516_1_clock_w) { (void)offset; hc55516_clock_w(1, data); }
WRITE8_HANDLER(hc55516_0_clock_clear_w) { (void)offset; (void)data; hc55516_clock_clear_w(0); }
WRITE8_HANDLER(hc55516_1_clock_clear_w) { (void)offset; (void)data; hc55516_clock_clear_w(1); }
WRITE8_HANDLER(hc55516_0_clock_set_w) { (void)offset; (void)data; hc55516_clock_set_w(0); }
WRITE8_HANDLER(hc55516_1_clock_set_w) { (void)offset; (void)data; hc55516_clock_set_w(1); }
WRITE8_HANDLER(hc55516_0_digit_w) { (void)offset; hc55516_digit_w(0, data); }
WRITE8_HANDLER(hc55516_1_digit_w) { (void)offset; hc55516_digit_w(1, data); }
WRITE8_HANDLER(hc55516_0_digit_clock_clear_w) { (void)offset; hc55516_digit_clock_clear_w(0, data); }
WRITE8_HANDLER(hc55516_1_digit_clock_clear_w) { (void)offset; hc55516_digit_clock_clear_w(1, data); }

// Values restored from a state file that the rendering relies on are made finite.
static void hc55516_postload(void *param)
{
	hc55516_data *chip = static_cast<hc55516_data *>(param);
	if (!std::isfinite(chip->filter))
		chip->filter = 0.0;
	if (!std::isfinite(chip->integrator))
		chip->integrator = 0.0;
	chip->shiftreg &= 7;
}

static void *hc55516_start(int index, int clock, const void *config)
{
	(void)config;
	hc55516_data *chip = static_cast<hc55516_data *>(restrack_malloc(sizeof(hc55516_data), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	constants();
	chip->sample_rate = clock ? clock : 192000;
	chip->channel = stream_create(0, 1, chip->sample_rate, chip, hc55516_update);

	static const char module[] = "hc55516";
	state_save_register_memory(module, index, "chip->last_clock", &chip->last_clock, 1, 1);
	state_save_register_memory(module, index, "chip->databit", &chip->databit, 1, 1);
	state_save_register_memory(module, index, "chip->shiftreg", &chip->shiftreg, 1, 1);
	state_save_register_memory(module, index, "chip->curr_value", &chip->curr_value, 2, 1);
	state_save_register_memory(module, index, "chip->next_value", &chip->next_value, 2, 1);
	state_save_register_memory(module, index, "chip->update_count", &chip->update_count, 4, 1);
	state_save_register_memory(module, index, "chip->filter", &chip->filter, 8, 1);
	state_save_register_memory(module, index, "chip->integrator", &chip->integrator, 8, 1);
	state_save_register_postload_ptr(hc55516_postload, chip);
	return chip;
}

static void hc55516_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void hc55516_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(hc55516_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(hc55516_start); break;
		case SNDINFO_STR_NAME:          info->s = "HC55516"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Gaelco custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_HC55516, hc55516_get_info);
