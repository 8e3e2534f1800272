// SN76477: capacitor voltages charging and discharging at rates derived from the
// component values, flip-flops switching at their thresholds, once per output sample.
#include "sn76477.h"

#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/sn76477";

static constexpr double SMALL = 1e-30;
static constexpr double BIG = 1e30;

static constexpr double ONE_SHOT_CAP_VOLTAGE_MIN = 0;
static constexpr double ONE_SHOT_CAP_VOLTAGE_MAX = 2.5;
static constexpr double SLF_CAP_VOLTAGE_MIN = 0.33;
static constexpr double SLF_CAP_VOLTAGE_MAX = 2.37;
static constexpr double VCO_TO_SLF_VOLTAGE_DIFF = 0.35;
static constexpr double VCO_CAP_VOLTAGE_MIN = SLF_CAP_VOLTAGE_MIN;
static constexpr double VCO_DUTY_CYCLE_50 = 5.0;
static constexpr double VCO_SATURATION_VOLTAGE = 2.72;
static constexpr double VCO_EXTERNAL_VOLTAGE_MAX = 2.35;
static constexpr double NOISE_MAX_VOLTAGE = 5.0;
static constexpr double NOISE_FILTER_HIGH = 3.35;
static constexpr double NOISE_FILTER_LOW = 0.74;
static constexpr double AD_CAP_VOLTAGE_MAX = 4.44;
static constexpr double OUT_CENTER_LEVEL_VOLTAGE = 1.855;
static constexpr double OUT_HIGH_CLIP_THRESHOLD = 3.51;
static constexpr double OUT_LOW_CLIP_THRESHOLD = 0.715;

static const double out_pos_gain[45] =
{
	0, 0, 0, 0, 0, 0, 0, 0, 0,
	0.01, 0.03, 0.11, 0.15, 0.19, 0.21, 0.23, 0.26, 0.29, 0.31, 0.33, 0.36, 0.38, 0.41, 0.43, 0.46,
	0.49, 0.52, 0.54, 0.57, 0.6, 0.62, 0.65, 0.68, 0.7, 0.73, 0.76, 0.8, 0.82, 0.84, 0.87, 0.9,
	0.93, 0.96, 0.98, 1.0
};

static const double out_neg_gain[45] =
{
	0, 0, 0, 0, 0, 0, 0, 0, 0,
	-0.01, -0.02, -0.09, -0.13, -0.15, -0.17, -0.19, -0.22, -0.24, -0.26, -0.28, -0.3, -0.32, -0.34,
	-0.37, -0.39, -0.41, -0.44, -0.46, -0.48, -0.51, -0.53, -0.56, -0.58, -0.6, -0.62, -0.65, -0.67,
	-0.69, -0.72, -0.74, -0.76, -0.78, -0.81, -0.84, -0.85
};

static const char *const mixer_mode_names[8] = { "VCO", "SLF", "Noise", "VCO/Noise", "SLF/Noise", "SLF/VCO/Noise", "SLF/VCO", "Inhibit" };
static const char *const envelope_mode_names[4] = { "VCO", "One-Shot", "Mixer Only", "VCO with Alternating Polarity" };
static const char *const vco_mode_names[2] = { "External (Pin 16)", "Internal (SLF)" };
static const char *const enable_names[2] = { "Enabled", "Inhibited" };

struct sn76477_state
{
	int32_t enable;
	int32_t envelope_mode;
	int32_t vco_mode;
	int32_t mixer_mode;

	double one_shot_res;
	double one_shot_cap;
	int32_t one_shot_cap_voltage_ext;

	double slf_res;
	double slf_cap;
	int32_t slf_cap_voltage_ext;

	double vco_voltage;
	double vco_res;
	double vco_cap;
	int32_t vco_cap_voltage_ext;

	double noise_clock_res;
	int32_t noise_clock_ext;
	int32_t noise_clock;

	double noise_filter_res;
	double noise_filter_cap;
	int32_t noise_filter_cap_voltage_ext;

	double attack_res;
	double decay_res;
	double attack_decay_cap;
	int32_t attack_decay_cap_voltage_ext;

	double amplitude_res;
	double feedback_res;
	double pitch_voltage;

	double one_shot_cap_voltage;
	int32_t one_shot_running_ff;
	double slf_cap_voltage;
	int32_t slf_out_ff;
	double vco_cap_voltage;
	int32_t vco_out_ff;
	int32_t vco_alt_pos_edge_ff;
	double noise_filter_cap_voltage;
	int32_t real_noise_bit_ff;
	int32_t filtered_noise_bit_ff;
	uint32_t noise_gen_count;
	double attack_decay_cap_voltage;
	uint32_t rng;

	stream *channel;
	int32_t index;
	int32_t sample_rate;
};

/***************************************************************************
    RATES (volts per second)
***************************************************************************/

// The shape shared by the one-shot, noise filter, attack and decay rates: a formula
// with both components, big with the resistor alone, small with the capacitor alone.
static double rc_rate(double res, double cap, double with_both)
{
	if (res > 0 && cap > 0)
		return with_both;
	if (res > 0)
		return BIG;
	if (cap > 0)
		return SMALL;
	return 0;
}

static double one_shot_charge_rate(const sn76477_state *sn)
{
	return rc_rate(sn->one_shot_res, sn->one_shot_cap, 2.5 / (sn->one_shot_cap * sn->one_shot_res * 0.8024 + 0.002079));
}

static double one_shot_discharge_rate(const sn76477_state *sn)
{
	if (!(sn->one_shot_res > 0))
		return 0;
	return sn->one_shot_cap > 0 ? 2.5 / (sn->one_shot_cap * 854.7 + 1.795e-5) : BIG;
}

static double slf_charge_rate(const sn76477_state *sn)
{
	if (sn->slf_res > 0 && sn->slf_cap > 0)
		return 2.04 / (sn->slf_cap * sn->slf_res * 0.5885 + 0.0013);
	return 0;
}

static double slf_discharge_rate(const sn76477_state *sn)
{
	if (sn->slf_res > 0 && sn->slf_cap > 0)
		return 2.04 / (sn->slf_cap * sn->slf_res * 0.5413 + 0.001343);
	return 0;
}

static double vco_duty_factor(const sn76477_state *sn)
{
	if (sn->vco_voltage <= 0 || sn->pitch_voltage == VCO_DUTY_CYCLE_50)
		return 0.5;
	const double d = sn->pitch_voltage / sn->vco_voltage * 0.5;
	if (d <= 0.18)
		return 0.82;
	if (d < 1)
		return 1 - d;
	return 0;
}

static double vco_base_rate(const sn76477_state *sn)
{
	if (sn->vco_res > 0 && sn->vco_cap > 0)
		return 3.0592 / (sn->vco_res * sn->vco_cap);
	return 0;
}

static double vco_charge_rate(const sn76477_state *sn)
{
	const double t = vco_duty_factor(sn);
	return t > 0 ? vco_base_rate(sn) / (2 * t) : BIG;
}

static double vco_discharge_rate(const sn76477_state *sn)
{
	return vco_base_rate(sn) * 2 * vco_duty_factor(sn);
}

static double noise_filter_charge_rate(const sn76477_state *sn)
{
	return rc_rate(sn->noise_filter_res, sn->noise_filter_cap, 5.0 / (sn->noise_filter_cap * sn->noise_filter_res * 0.1571 + 1.43e-5));
}

static double noise_filter_discharge_rate(const sn76477_state *sn)
{
	return rc_rate(sn->noise_filter_res, sn->noise_filter_cap, 5.0 / (sn->noise_filter_cap * sn->noise_filter_res * 0.1331 + 1.734e-5));
}

static uint32_t noise_gen_freq(const sn76477_state *sn)
{
	if (sn->noise_clock_res >= 10000 && sn->noise_clock_res <= 3300000)
		return uint32_t(3.391e8 * std::pow(sn->noise_clock_res, -0.8849));
	return 0;
}

static double attack_rate(const sn76477_state *sn)
{
	return rc_rate(sn->attack_res, sn->attack_decay_cap, 4.44 / (sn->attack_res * sn->attack_decay_cap));
}

static double decay_rate(const sn76477_state *sn)
{
	return rc_rate(sn->decay_res, sn->attack_decay_cap, 4.44 / (sn->decay_res * sn->attack_decay_cap));
}

static double output_gain(const sn76477_state *sn)
{
	return sn->amplitude_res > 0 ? sn->feedback_res / sn->amplitude_res * 3.818 + 0.03 : 0;
}

/***************************************************************************
    LOGS
***************************************************************************/

static void log_enable_line(const sn76477_state *sn)
{
	logerror("SN76477 #%d:              Enable line (9): %d [%s]\n", sn->index, sn->enable, enable_names[sn->enable & 1]);
}

static void log_mixer_mode(const sn76477_state *sn)
{
	logerror("SN76477 #%d:           Mixer mode (25-27): %d [%s]\n", sn->index, sn->mixer_mode, mixer_mode_names[sn->mixer_mode & 7]);
}

static void log_envelope_mode(const sn76477_state *sn)
{
	logerror("SN76477 #%d:         Envelope mode (1,28): %d [%s]\n", sn->index, sn->envelope_mode, envelope_mode_names[sn->envelope_mode & 3]);
}

static void log_vco_mode(const sn76477_state *sn)
{
	logerror("SN76477 #%d:                VCO mode (22): %d [%s]\n", sn->index, sn->vco_mode, vco_mode_names[sn->vco_mode & 1]);
}

static void log_one_shot_time(const sn76477_state *sn)
{
	if (sn->one_shot_cap_voltage_ext)
		logerror("SN76477 #%d:        One-shot time (23,24): External (cap = %.2fV)\n", sn->index, sn->one_shot_cap_voltage);
	else if (one_shot_charge_rate(sn) > 0)
		logerror("SN76477 #%d:        One-shot time (23,24): %.4f sec\n", sn->index, ONE_SHOT_CAP_VOLTAGE_MAX / one_shot_charge_rate(sn));
	else
		logerror("SN76477 #%d:        One-shot time (23,24): N/A\n", sn->index);
}

static void log_slf_freq(const sn76477_state *sn)
{
	if (sn->slf_cap_voltage_ext)
		logerror("SN76477 #%d:        SLF frequency (20,21): External (cap = %.2fV)\n", sn->index, sn->slf_cap_voltage);
	else if (slf_charge_rate(sn) > 0 && slf_discharge_rate(sn) > 0)
		logerror("SN76477 #%d:        SLF frequency (20,21): %.2f Hz\n", sn->index,
			1 / ((SLF_CAP_VOLTAGE_MAX - SLF_CAP_VOLTAGE_MIN) / slf_charge_rate(sn) + (SLF_CAP_VOLTAGE_MAX - SLF_CAP_VOLTAGE_MIN) / slf_discharge_rate(sn)));
	else
		logerror("SN76477 #%d:        SLF frequency (20,21): N/A\n", sn->index);
}

static void log_vco_freq(const sn76477_state *sn)
{
	const double r = vco_base_rate(sn);
	if (sn->vco_cap_voltage_ext)
		logerror("SN76477 #%d:        VCO frequency (17,18): External (cap = %.2fV)\n", sn->index, sn->vco_cap_voltage);
	else if (r > 0)
		logerror("SN76477 #%d:        VCO frequency (17,18): %.2f Hz - %.1f Hz\n", sn->index, r / 4.78, r / 0.7);
	else
		logerror("SN76477 #%d:        VCO frequency (17,18): N/A\n", sn->index);
}

static void log_vco_ext_voltage(const sn76477_state *sn)
{
	if (sn->vco_voltage <= VCO_EXTERNAL_VOLTAGE_MAX)
	{
		const double r = vco_base_rate(sn);
		const double min = r / 4.78, max = r / 0.7;
		logerror("SN76477 #%d:        VCO ext. voltage (16): %.2fV (%.2f Hz)\n", sn->index, sn->vco_voltage,
			min + sn->vco_voltage * (max - min) / VCO_EXTERNAL_VOLTAGE_MAX);
	}
	else
		logerror("SN76477 #%d:        VCO ext. voltage (16): %.2fV (saturated, no output)\n", sn->index, sn->vco_voltage);
}

static void log_vco_pitch_voltage(const sn76477_state *sn)
{
	logerror("SN76477 #%d:       VCO pitch voltage (19): %.2fV\n", sn->index, sn->pitch_voltage);
}

static void log_vco_duty_cycle(const sn76477_state *sn)
{
	double duty = 50;
	if (sn->vco_voltage > 0 && sn->pitch_voltage != VCO_DUTY_CYCLE_50)
	{
		duty = sn->pitch_voltage / sn->vco_voltage * 0.5 * 100;
		duty = duty < 18 ? 18 : (duty > 100 ? 100 : duty);
	}
	logerror("SN76477 #%d:       VCO duty cycle (16,19): %.0f%%\n", sn->index, duty);
}

static void log_noise_filter_freq(const sn76477_state *sn)
{
	const double rate = noise_filter_charge_rate(sn);
	if (sn->noise_filter_cap_voltage_ext)
		logerror("SN76477 #%d: Noise filter frequency (5,6): External (cap = %.2fV)\n", sn->index, sn->noise_filter_cap_voltage);
	else if (rate >= 1000000)
		logerror("SN76477 #%d: Noise filter frequency (5,6): Very Large (Filtering Disabled)\n", sn->index);
	else if (rate > 0)
		logerror("SN76477 #%d: Noise filter frequency (5,6): %.0f Hz\n", sn->index, rate / 10);
	else
		logerror("SN76477 #%d: Noise filter frequency (5,6): N/A\n", sn->index);
}

static void log_noise_gen_freq(const sn76477_state *sn)
{
	if (sn->noise_clock_ext)
		logerror("SN76477 #%d:      Noise gen frequency (4): External\n", sn->index);
	else if (noise_gen_freq(sn) > 0)
		logerror("SN76477 #%d:      Noise gen frequency (4): %d Hz\n", sn->index, int(noise_gen_freq(sn)));
	else
		logerror("SN76477 #%d:      Noise gen frequency (4): N/A\n", sn->index);
}

static void log_attack_time(const sn76477_state *sn)
{
	if (sn->attack_decay_cap_voltage_ext)
		logerror("SN76477 #%d:           Attack time (8,10): External (cap = %.2fV)\n", sn->index, sn->attack_decay_cap_voltage);
	else if (attack_rate(sn) > 0)
		logerror("SN76477 #%d:           Attack time (8,10): %.4f sec\n", sn->index, AD_CAP_VOLTAGE_MAX / attack_rate(sn));
	else
		logerror("SN76477 #%d:           Attack time (8,10): N/A\n", sn->index);
}

static void log_decay_time(const sn76477_state *sn)
{
	if (sn->attack_decay_cap_voltage_ext)
		logerror("SN76477 #%d:             Decay time (7, 8): External (cap = %.2fV)\n", sn->index, sn->attack_decay_cap_voltage);
	else
		logerror("SN76477 #%d:             Decay time (7,8): %.4f sec\n", sn->index, AD_CAP_VOLTAGE_MAX / decay_rate(sn));
}

static void log_voltage_out(const sn76477_state *sn)
{
	const double l = output_gain(sn);
	logerror("SN76477 #%d:    Voltage OUT range (11,12): %.2fV - %.2fV (clips above %.2fV)\n", sn->index,
		2.57 - 0.85 * l, 2.57 + l, OUT_HIGH_CLIP_THRESHOLD);
}

static void log_complete_state(const sn76477_state *sn)
{
	log_enable_line(sn);
	log_mixer_mode(sn);
	log_envelope_mode(sn);
	log_vco_mode(sn);
	log_one_shot_time(sn);
	log_slf_freq(sn);
	log_vco_freq(sn);
	log_vco_ext_voltage(sn);
	log_vco_pitch_voltage(sn);
	log_vco_duty_cycle(sn);
	log_noise_filter_freq(sn);
	log_noise_gen_freq(sn);
	log_attack_time(sn);
	log_decay_time(sn);
	log_voltage_out(sn);
}

/***************************************************************************
    RENDERING
***************************************************************************/

static void step_noise_register(sn76477_state *sn)
{
	uint32_t bit;
	if ((sn->rng & 0x1000001f) == 0)
		bit = 1;
	else
		bit = ((sn->rng >> 28) ^ sn->rng) & 1;
	sn->real_noise_bit_ff = int32_t(bit);
	sn->rng = (sn->rng >> 1) | (bit << 30);
}

// A voltage moving by a step toward a limit.
static inline void rise(double *v, double step, double limit)
{
	*v += step;
	if (*v > limit)
		*v = limit;
}

static inline void fall(double *v, double step, double limit)
{
	*v -= step;
	if (*v < limit)
		*v = limit;
}

static void sn76477_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	sn76477_state *sn = static_cast<sn76477_state *>(param);
	stream_sample_t *buffer = outputs[0];

	const double rate = sn->sample_rate;
	const double one_shot_charge_step = one_shot_charge_rate(sn) / rate;
	const double one_shot_discharge_step = one_shot_discharge_rate(sn) / rate;
	const double slf_charge_step = slf_charge_rate(sn) / rate;
	const double slf_discharge_step = slf_discharge_rate(sn) / rate;
	const double vco_charge_step = vco_charge_rate(sn) / rate;
	const double vco_discharge_step = vco_discharge_rate(sn) / rate;
	const double noise_filter_charge_step = noise_filter_charge_rate(sn) / rate;
	const double noise_filter_discharge_step = noise_filter_discharge_rate(sn) / rate;
	const uint32_t noise_gen_freq_v = noise_gen_freq(sn);
	const double attack_step = attack_rate(sn) / rate;
	const double decay_step = decay_rate(sn) / rate;
	const double voltage_out_gain = output_gain(sn);
	const uint32_t sample_rate = uint32_t(sn->sample_rate);

	for (int s = 0; s < samples; s++)
	{
		// one-shot
		if (!sn->one_shot_cap_voltage_ext)
		{
			if (sn->one_shot_running_ff)
				rise(&sn->one_shot_cap_voltage, one_shot_charge_step, ONE_SHOT_CAP_VOLTAGE_MAX);
			else
				fall(&sn->one_shot_cap_voltage, one_shot_discharge_step, ONE_SHOT_CAP_VOLTAGE_MIN);
		}
		if (sn->one_shot_cap_voltage >= ONE_SHOT_CAP_VOLTAGE_MAX)
			sn->one_shot_running_ff = 0;

		// SLF
		if (!sn->slf_cap_voltage_ext)
		{
			if (!sn->slf_out_ff)
				rise(&sn->slf_cap_voltage, slf_charge_step, SLF_CAP_VOLTAGE_MAX);
			else
				fall(&sn->slf_cap_voltage, slf_discharge_step, SLF_CAP_VOLTAGE_MIN);
		}
		if (sn->slf_cap_voltage >= SLF_CAP_VOLTAGE_MAX)
			sn->slf_out_ff = 1;
		else if (sn->slf_cap_voltage <= SLF_CAP_VOLTAGE_MIN)
			sn->slf_out_ff = 0;

		// VCO
		const double vco_max = (sn->vco_mode ? sn->slf_cap_voltage : sn->vco_voltage) + VCO_TO_SLF_VOLTAGE_DIFF;
		if (!sn->vco_cap_voltage_ext)
		{
			if (!sn->vco_out_ff)
				rise(&sn->vco_cap_voltage, vco_charge_step, vco_max);
			else
				fall(&sn->vco_cap_voltage, vco_discharge_step, VCO_CAP_VOLTAGE_MIN);
		}
		if (sn->vco_cap_voltage >= vco_max)
		{
			if (!sn->vco_out_ff)
				sn->vco_alt_pos_edge_ff = !sn->vco_alt_pos_edge_ff;
			sn->vco_out_ff = 1;
		}
		else if (sn->vco_cap_voltage <= VCO_CAP_VOLTAGE_MIN)
			sn->vco_out_ff = 0;

		// noise generator
		if (!sn->noise_clock_ext)
		{
			while (noise_gen_freq_v >= sn->noise_gen_count)
			{
				sn->noise_gen_count += sample_rate;
				step_noise_register(sn);
			}
			sn->noise_gen_count -= noise_gen_freq_v;
		}

		// noise filter
		if (!sn->noise_filter_cap_voltage_ext)
		{
			if (sn->real_noise_bit_ff)
				rise(&sn->noise_filter_cap_voltage, noise_filter_charge_step, NOISE_MAX_VOLTAGE);
			else
				fall(&sn->noise_filter_cap_voltage, noise_filter_discharge_step, 0);
		}
		if (sn->noise_filter_cap_voltage >= NOISE_FILTER_HIGH)
			sn->filtered_noise_bit_ff = 0;
		else if (sn->noise_filter_cap_voltage <= NOISE_FILTER_LOW)
			sn->filtered_noise_bit_ff = 1;

		// envelope
		bool attack;
		switch (sn->envelope_mode & 3)
		{
			case 0:  attack = sn->vco_out_ff != 0; break;
			case 1:  attack = sn->one_shot_running_ff != 0; break;
			case 2:  attack = true; break;
			default: attack = sn->vco_out_ff && sn->vco_alt_pos_edge_ff; break;
		}
		if (!sn->attack_decay_cap_voltage_ext)
		{
			if (attack)
			{
				if (attack_step == 0)
					sn->attack_decay_cap_voltage = AD_CAP_VOLTAGE_MAX;
				else
					rise(&sn->attack_decay_cap_voltage, attack_step, AD_CAP_VOLTAGE_MAX);
			}
			else
			{
				if (decay_step == 0)
					sn->attack_decay_cap_voltage = 0;
				else
					fall(&sn->attack_decay_cap_voltage, decay_step, 0);
			}
		}

		// mixer and output stage
		double voltage_out;
		if (sn->enable || sn->vco_cap_voltage > VCO_SATURATION_VOLTAGE)
			voltage_out = OUT_CENTER_LEVEL_VOLTAGE;
		else
		{
			bool out;
			const bool vco = sn->vco_out_ff != 0, slf = sn->slf_out_ff != 0, noise = sn->filtered_noise_bit_ff != 0;
			switch (sn->mixer_mode & 7)
			{
				case 0:  out = vco; break;
				case 1:  out = slf; break;
				case 2:  out = noise; break;
				case 3:  out = vco && noise; break;
				case 4:  out = slf && noise; break;
				case 5:  out = vco && slf && noise; break;
				case 6:  out = vco && slf; break;
				default: out = false; break;
			}

			// a held capacitor may sit outside 0-4.44 V: the gain index stays in its table
			int index = (sn->attack_decay_cap_voltage > 0 && sn->attack_decay_cap_voltage < 100) ? int(sn->attack_decay_cap_voltage * 10) : 0;
			if (index > 44)
				index = 44;
			if (out)
			{
				const double v = voltage_out_gain * out_pos_gain[index] + 2.57;
				voltage_out = v < OUT_HIGH_CLIP_THRESHOLD ? v - OUT_LOW_CLIP_THRESHOLD : 2.795;
			}
			else
			{
				const double v = voltage_out_gain * out_neg_gain[index] + 2.57;
				voltage_out = v > OUT_LOW_CLIP_THRESHOLD ? v - OUT_LOW_CLIP_THRESHOLD : 0;
			}
		}
		buffer[s] = stream_sample_t((voltage_out / OUT_CENTER_LEVEL_VOLTAGE - 1) * 32767);
	}
}

/***************************************************************************
    SETTERS
***************************************************************************/

static sn76477_state *get_chip(int chip)
{
	return static_cast<sn76477_state *>(sndti_token(SOUND_SN76477, chip));
}

static bool set_int(int chip, int32_t sn76477_state::*field, int32_t value)
{
	sn76477_state *sn = get_chip(chip);
	if (sn->*field == value)
		return false;
	stream_update(sn->channel);
	sn->*field = value;
	return true;
}

static bool set_double(int chip, double sn76477_state::*field, double value)
{
	sn76477_state *sn = get_chip(chip);
	if (sn->*field == value)
		return false;
	stream_update(sn->channel);
	sn->*field = value;
	return true;
}

// Holds a capacitor at a voltage, or releases it with -1.
static bool set_cap_voltage(int chip, double sn76477_state::*voltage, int32_t sn76477_state::*ext, double value)
{
	sn76477_state *sn = get_chip(chip);
	if (value == SN76477_EXTERNAL_VOLTAGE_DISCONNECT)
	{
		if (!(sn->*ext))
			return false;
		stream_update(sn->channel);
		sn->*ext = 0;
		sn->*voltage = 0;
		return true;
	}
	if (sn->*ext && sn->*voltage == value)
		return false;
	stream_update(sn->channel);
	sn->*ext = 1;
	sn->*voltage = value;
	return true;
}

void SN76477_enable_w(int chip, uint32_t data)
{
	sn76477_state *sn = get_chip(chip);
	const int32_t state = data ? 1 : 0;
	if (sn->enable == state)
		return;
	stream_update(sn->channel);
	sn->enable = state;
	if (!state)
	{
		sn->one_shot_running_ff = 1;
		sn->attack_decay_cap_voltage = 0;
	}
	log_enable_line(sn);
}

static void set_mode_bit(int chip, int32_t sn76477_state::*field, int bit, uint32_t data, void (*log)(const sn76477_state *))
{
	sn76477_state *sn = get_chip(chip);
	const int32_t value = data ? (sn->*field | (1 << bit)) : (sn->*field & ~(1 << bit));
	if (set_int(chip, field, value))
		log(sn);
}

void SN76477_mixer_a_w(int chip, uint32_t data) { set_mode_bit(chip, &sn76477_state::mixer_mode, 0, data, log_mixer_mode); }
void SN76477_mixer_b_w(int chip, uint32_t data) { set_mode_bit(chip, &sn76477_state::mixer_mode, 1, data, log_mixer_mode); }
void SN76477_mixer_c_w(int chip, uint32_t data) { set_mode_bit(chip, &sn76477_state::mixer_mode, 2, data, log_mixer_mode); }
void SN76477_envelope_1_w(int chip, uint32_t data) { set_mode_bit(chip, &sn76477_state::envelope_mode, 0, data, log_envelope_mode); }
void SN76477_envelope_2_w(int chip, uint32_t data) { set_mode_bit(chip, &sn76477_state::envelope_mode, 1, data, log_envelope_mode); }

void SN76477_vco_w(int chip, uint32_t data)
{
	if (set_int(chip, &sn76477_state::vco_mode, data ? 1 : 0))
		log_vco_mode(get_chip(chip));
}

void SN76477_noise_clock_w(int chip, uint32_t data)
{
	sn76477_state *sn = get_chip(chip);
	const int32_t state = data ? 1 : 0;
	if (sn->noise_clock == state)
		return;
	stream_update(sn->channel);
	sn->noise_clock = state;
	if (state && sn->noise_clock_ext)
		step_noise_register(sn);
}

void SN76477_set_noise_clock_res(int chip, double data)
{
	sn76477_state *sn = get_chip(chip);
	if (data == 0)
	{
		if (sn->noise_clock_ext)
			return;
		stream_update(sn->channel);
		sn->noise_clock_ext = 1;
	}
	else
	{
		if (!sn->noise_clock_ext && sn->noise_clock_res == data)
			return;
		stream_update(sn->channel);
		sn->noise_clock_ext = 0;
		sn->noise_clock_res = data;
	}
	log_noise_gen_freq(sn);
}

// A setter of one component and the quantities it logs.
#define SN76477_DOUBLE_SETTER(name, field, ...) \
	void name(int chip, double data) \
	{ \
		if (set_double(chip, &sn76477_state::field, data)) \
		{ \
			const sn76477_state *sn = get_chip(chip); \
			void (*const logs[])(const sn76477_state *) = { __VA_ARGS__ }; \
			for (auto log : logs) \
				log(sn); \
		} \
	}

#define SN76477_VOLTAGE_SETTER(name, voltage, ext, ...) \
	void name(int chip, double data) \
	{ \
		if (set_cap_voltage(chip, &sn76477_state::voltage, &sn76477_state::ext, data)) \
		{ \
			const sn76477_state *sn = get_chip(chip); \
			void (*const logs[])(const sn76477_state *) = { __VA_ARGS__ }; \
			for (auto log : logs) \
				log(sn); \
		} \
	}

SN76477_DOUBLE_SETTER(SN76477_set_noise_filter_res, noise_filter_res, log_noise_filter_freq)
SN76477_DOUBLE_SETTER(SN76477_set_noise_filter_cap, noise_filter_cap, log_noise_filter_freq)
SN76477_VOLTAGE_SETTER(SN76477_set_noise_filter_cap_voltage, noise_filter_cap_voltage, noise_filter_cap_voltage_ext, log_noise_filter_freq)
SN76477_DOUBLE_SETTER(SN76477_set_decay_res, decay_res, log_decay_time)
SN76477_DOUBLE_SETTER(SN76477_set_attack_res, attack_res, log_attack_time)
SN76477_DOUBLE_SETTER(SN76477_set_attack_decay_cap, attack_decay_cap, log_attack_time, log_decay_time)
SN76477_VOLTAGE_SETTER(SN76477_set_attack_decay_cap_voltage, attack_decay_cap_voltage, attack_decay_cap_voltage_ext, log_attack_time, log_decay_time)
SN76477_DOUBLE_SETTER(SN76477_set_amplitude_res, amplitude_res, log_voltage_out)
SN76477_DOUBLE_SETTER(SN76477_set_feedback_res, feedback_res, log_voltage_out)
SN76477_DOUBLE_SETTER(SN76477_set_vco_voltage, vco_voltage, log_vco_ext_voltage, log_vco_duty_cycle)
SN76477_DOUBLE_SETTER(SN76477_set_vco_res, vco_res, log_vco_freq)
SN76477_DOUBLE_SETTER(SN76477_set_vco_cap, vco_cap, log_vco_freq)
SN76477_VOLTAGE_SETTER(SN76477_set_vco_cap_voltage, vco_cap_voltage, vco_cap_voltage_ext, log_vco_freq)
SN76477_DOUBLE_SETTER(SN76477_set_pitch_voltage, pitch_voltage, log_vco_pitch_voltage, log_vco_duty_cycle)
SN76477_DOUBLE_SETTER(SN76477_set_slf_res, slf_res, log_slf_freq)
SN76477_DOUBLE_SETTER(SN76477_set_slf_cap, slf_cap, log_slf_freq)
SN76477_VOLTAGE_SETTER(SN76477_set_slf_cap_voltage, slf_cap_voltage, slf_cap_voltage_ext, log_slf_freq)
SN76477_DOUBLE_SETTER(SN76477_set_oneshot_res, one_shot_res, log_one_shot_time)
SN76477_DOUBLE_SETTER(SN76477_set_oneshot_cap, one_shot_cap, log_one_shot_time)
SN76477_VOLTAGE_SETTER(SN76477_set_oneshot_cap_voltage, one_shot_cap_voltage, one_shot_cap_voltage_ext, log_one_shot_time)

/***************************************************************************
    START
***************************************************************************/

static void register_for_save_states(sn76477_state *sn)
{
	const char *module = "sn76744";
	const uint32_t index = uint32_t(sn->index);
#define SN76477_SAVE(field) state_save_register_memory(module, index, "sn->" #field, &sn->field, sizeof(sn->field), 1)
	SN76477_SAVE(enable);
	SN76477_SAVE(envelope_mode);
	SN76477_SAVE(vco_mode);
	SN76477_SAVE(mixer_mode);
	SN76477_SAVE(one_shot_res);
	SN76477_SAVE(one_shot_cap);
	SN76477_SAVE(one_shot_cap_voltage_ext);
	SN76477_SAVE(slf_res);
	SN76477_SAVE(slf_cap);
	SN76477_SAVE(slf_cap_voltage_ext);
	SN76477_SAVE(vco_voltage);
	SN76477_SAVE(vco_res);
	SN76477_SAVE(vco_cap);
	SN76477_SAVE(vco_cap_voltage_ext);
	SN76477_SAVE(noise_clock_res);
	SN76477_SAVE(noise_clock_ext);
	SN76477_SAVE(noise_clock);
	SN76477_SAVE(noise_filter_res);
	SN76477_SAVE(noise_filter_cap);
	SN76477_SAVE(noise_filter_cap_voltage_ext);
	SN76477_SAVE(attack_res);
	SN76477_SAVE(decay_res);
	SN76477_SAVE(attack_decay_cap);
	SN76477_SAVE(attack_decay_cap_voltage_ext);
	SN76477_SAVE(amplitude_res);
	SN76477_SAVE(feedback_res);
	SN76477_SAVE(pitch_voltage);
	SN76477_SAVE(one_shot_cap_voltage);
	SN76477_SAVE(one_shot_running_ff);
	SN76477_SAVE(slf_cap_voltage);
	SN76477_SAVE(slf_out_ff);
	SN76477_SAVE(vco_cap_voltage);
	SN76477_SAVE(vco_out_ff);
	SN76477_SAVE(vco_alt_pos_edge_ff);
	SN76477_SAVE(noise_filter_cap_voltage);
	SN76477_SAVE(real_noise_bit_ff);
	SN76477_SAVE(filtered_noise_bit_ff);
	SN76477_SAVE(noise_gen_count);
	SN76477_SAVE(attack_decay_cap_voltage);
	SN76477_SAVE(rng);
#undef SN76477_SAVE
}

static void *sn76477_start(int sndindex, int clock, const void *config)
{
	const sn76477_interface *intf = static_cast<const sn76477_interface *>(config);
	sn76477_state *sn = static_cast<sn76477_state *>(restrack_malloc(sizeof(sn76477_state), SOURCE_FILE, __LINE__));
	memset(sn, 0, sizeof(*sn));
	sn->index = sndindex;
	sn->channel = stream_create(0, 1, current_machine->samplerate, sn, sn76477_render);
	sn->sample_rate = clock > 0 ? clock : current_machine->samplerate;
	sn->rng = 0;
	sndintrf_register_token(sn);

	if (intf != nullptr)
	{
		sn->enable = intf->enable ? 1 : 0;
		sn->mixer_mode = (intf->mixer_a ? 1 : 0) | (intf->mixer_b ? 2 : 0) | (intf->mixer_c ? 4 : 0);
		sn->envelope_mode = (intf->envelope_1 ? 1 : 0) | (intf->envelope_2 ? 2 : 0);
		sn->vco_mode = intf->vco ? 1 : 0;
		if (intf->noise_clock_res == 0)
			sn->noise_clock_ext = 1;
		else
			sn->noise_clock_res = intf->noise_clock_res;
		sn->noise_filter_res = intf->noise_filter_res;
		sn->noise_filter_cap = intf->noise_filter_cap;
		sn->decay_res = intf->decay_res;
		sn->attack_decay_cap = intf->attack_decay_cap;
		sn->attack_res = intf->attack_res;
		sn->amplitude_res = intf->amplitude_res;
		sn->feedback_res = intf->feedback_res;
		sn->vco_voltage = intf->vco_voltage;
		sn->vco_cap = intf->vco_cap;
		sn->vco_res = intf->vco_res;
		sn->pitch_voltage = intf->pitch_voltage;
		sn->slf_res = intf->slf_res;
		sn->slf_cap = intf->slf_cap;
		sn->one_shot_cap = intf->one_shot_cap;
		sn->one_shot_res = intf->one_shot_res;
	}
	if (!sn->enable)
	{
		sn->one_shot_running_ff = 1;
		sn->attack_decay_cap_voltage = 0;
	}
	sn->vco_cap_voltage = VCO_CAP_VOLTAGE_MIN;
	sn->slf_cap_voltage = SLF_CAP_VOLTAGE_MIN;

	register_for_save_states(sn);
	log_complete_state(sn);
	return sn;
}

void sn76477_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(sn76477_start); break;
		case SNDINFO_STR_NAME:          info->s = "SN76477"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Analog"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "2.1"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_SN76477, sn76477_get_info);
