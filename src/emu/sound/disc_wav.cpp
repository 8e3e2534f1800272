// Discrete source nodes: counters, the programmable note divider, LFSR and random
// noise, and ideal sine, square, triangle and sawtooth waves.
#include <cmath>

#include "discrete.h"
#include "kivo.h"

static constexpr double TWO_PI = 2.0 * M_PI;

// A sample never counts more clocks than this (a clock of about 3 GHz at 48 kHz), so a
// runaway clock input cannot stall the step pass.
static constexpr int MAX_CLOCKS_PER_SAMPLE = 1 << 16;

static inline int clamp_clocks(int n)
{
	if (n < 0)
		return 0;
	return n > MAX_CLOCKS_PER_SAMPLE ? MAX_CLOCKS_PER_SAMPLE : n;
}

// The internal clock: whole clock periods that ended in this sample.
static inline int internal_clocks(double *t_left, double t_clock)
{
	const double cycles = (*t_left + discrete_sample_time()) / t_clock;
	const int clocks = discrete_int(cycles);
	*t_left = t_clock * (cycles - clocks);
	if (!std::isfinite(*t_left))
		*t_left = 0;
	return clocks;
}

// Clocks of a clock type in this sample: an edge of the level for types 0 and 1 (the
// level is kept in *last), the value itself for types 2 and 3.
static inline int count_clocks(int clock_type, int clock, int32_t *last)
{
	switch (clock_type)
	{
		case DISC_CLK_ON_F_EDGE:
		case DISC_CLK_ON_R_EDGE:
		{
			const int level = clock != 0;
			if (level == *last)
				return 0;
			*last = level;
			return level == clock_type ? 1 : 0;
		}
		case DISC_CLK_BY_COUNT:
		case DISC_CLK_IS_FREQ:
			return clamp_clocks(clock);
		default:
			return 0;
	}
}

/***************************************************************************
    COUNTER
***************************************************************************/

struct dss_counter_context
{
	int32_t clock_type;
	int32_t out_type;
	int32_t is_7492;
	int32_t last;
	int32_t count;
	double t_clock;
	double t_left;
};

// The 7492's divide-by-six outputs for counts 0-5.
static const int counter_7492_table[6] = { 0, 1, 2, 4, 5, 6 };

static inline double counter_output(const dss_counter_context *context)
{
	if (!context->is_7492)
		return context->count;
	return (context->count >= 0 && context->count < 6) ? counter_7492_table[context->count] : 0;
}

static void dss_counter_step(discrete_node *node)
{
	dss_counter_context *context = static_cast<dss_counter_context *>(node->context);
	const int clock = context->clock_type == DISC_CLK_IS_FREQ ? internal_clocks(&context->t_left, context->t_clock)
		: discrete_int(DISCRETE_INPUT(2));

	if (DISCRETE_INPUT(1) != 0)
	{
		context->count = discrete_int(DISCRETE_INPUT(5));
		node->output = context->is_7492 ? 0 : context->count;
		return;
	}
	if (DISCRETE_INPUT(0) == 0)
	{
		node->output = counter_output(context);
		return;
	}

	const int max = discrete_int(DISCRETE_INPUT(3));
	const bool up = DISCRETE_INPUT(4) != 0;
	for (int n = count_clocks(context->clock_type, clock, &context->last); n > 0; n--)
	{
		if (up)
			context->count = context->count >= max ? 0 : context->count + 1;
		else
			context->count = context->count <= 0 ? max : context->count - 1;
	}
	node->output = counter_output(context);
}

static void dss_counter_reset(discrete_node *node)
{
	dss_counter_context *context = static_cast<dss_counter_context *>(node->context);
	context->clock_type = discrete_int(DISCRETE_INPUT(6));
	context->is_7492 = 0;
	if (context->clock_type == DISC_COUNTER_IS_7492)
	{
		context->is_7492 = 1;
		context->clock_type = DISC_CLK_ON_F_EDGE;
	}
	context->out_type = 0;
	context->last = 0;
	context->t_clock = context->clock_type == DISC_CLK_IS_FREQ ? 1.0 / DISCRETE_INPUT(2) : 0;
	context->t_left = 0;
	context->count = discrete_int(DISCRETE_INPUT(5));
	node->output = DISCRETE_INPUT(5);
}

/***************************************************************************
    NOTE
***************************************************************************/

struct dss_note_context
{
	int32_t clock_type;
	int32_t out_type;
	int32_t last;
	double t_clock;
	double t_left;
	int32_t max1;
	int32_t max2;
	int32_t count1;
	int32_t count2;
};

static void dss_note_step(discrete_node *node)
{
	dss_note_context *context = static_cast<dss_note_context *>(node->context);
	double x_time = 0;
	int clock;
	if (context->clock_type == DISC_CLK_IS_FREQ)
	{
		clock = internal_clocks(&context->t_left, context->t_clock);
		if (clock != 0)
			x_time = context->t_left / discrete_sample_time();
	}
	else
	{
		clock = discrete_int(DISCRETE_INPUT(1));
		x_time = DISCRETE_INPUT(1) - clock;
	}

	if (DISCRETE_INPUT(0) == 0)
	{
		node->output = 0;
		return;
	}

	int n = count_clocks(context->clock_type, clock, &context->last);
	if (DISCRETE_INPUT(2) == DISCRETE_INPUT(3))
		n = 0;

	const int last_count2 = context->count2;
	for (; n > 0; n--)
	{
		context->count1++;
		if (context->count1 > context->max1)
		{
			context->count1 = discrete_int(DISCRETE_INPUT(2));
			context->count2++;
			if (context->count2 > context->max2)
				context->count2 = 0;
		}
	}

	node->output = context->count2;
	if (context->count2 != last_count2)
	{
		if ((context->out_type & DISC_OUT_IS_ENERGY) && x_time != 0)
			node->output = context->count2 > last_count2 ? last_count2 + x_time : last_count2 - x_time;
		else if (context->out_type & DISC_OUT_HAS_XTIME)
			node->output = context->count2 + x_time;
	}
}

static void dss_note_reset(discrete_node *node)
{
	dss_note_context *context = static_cast<dss_note_context *>(node->context);
	const int type = discrete_int(DISCRETE_INPUT(5));
	context->clock_type = type & 3;
	context->out_type = type & 0x30;
	context->last = DISCRETE_INPUT(1) != 0;
	context->t_clock = context->clock_type == DISC_CLK_IS_FREQ ? 1.0 / DISCRETE_INPUT(1) : 0;
	context->t_left = 0;
	context->count1 = discrete_int(DISCRETE_INPUT(2));
	context->count2 = 0;
	context->max1 = discrete_int(DISCRETE_INPUT(3));
	context->max2 = discrete_int(DISCRETE_INPUT(4));
	node->output = 0;
}

/***************************************************************************
    LFSR NOISE
***************************************************************************/

struct dss_lfsr_context
{
	uint32_t lfsr_reg;
	int32_t last;
	double t_clock;
	double t_left;
	uint8_t reset_on_high;
	uint8_t invert_output;
	uint8_t out_is_f0;
};

static uint32_t lfsr_function(int fn, uint32_t in0, uint32_t in1, uint32_t mask)
{
	in0 &= mask;
	in1 &= mask;
	switch (fn)
	{
		case 0:  return in0 ^ in1;
		case 1:  return in0 | in1;
		case 2:  return in0 & in1;
		case 3:  return mask ^ (in0 ^ in1);
		case 4:  return mask ^ (in0 | in1);
		case 5:  return mask ^ (in0 & in1);
		case 6:  return in0;
		case 7:  return in1;
		case 8:  return mask ^ in0;
		case 9:  return mask ^ in1;
		case 10: return in0 | in1;
		case 11:
		case 12: return mask ^ (in0 ^ in1);
		default: return 0;
	}
}

// Bit numbers from the driver's block, kept inside the 32-bit register.
static inline int lfsr_bit(int32_t n) { return n & 31; }
static inline int lfsr_length(const discrete_lfsr_desc *d) { return d->bitlength < 0 ? 0 : (d->bitlength > 30 ? 30 : d->bitlength); }

static inline void lfsr_output(discrete_node *node, int v)
{
	const dss_lfsr_context *context = static_cast<const dss_lfsr_context *>(node->context);
	if (context->invert_output)
		v ^= 1;
	node->output = DISCRETE_INPUT(3) * (v ? 0.5 : -0.5) + DISCRETE_INPUT(5);
}

static void dss_lfsr_reset(discrete_node *node)
{
	dss_lfsr_context *context = static_cast<dss_lfsr_context *>(node->context);
	const discrete_lfsr_desc *d = static_cast<const discrete_lfsr_desc *>(node->custom);
	if (d == nullptr)
		return;
	const int bl = lfsr_length(d);
	context->reset_on_high = (d->flags & DISC_LFSR_FLAG_RESET_TYPE_H) ? 1 : 0;
	context->invert_output = (d->flags & DISC_LFSR_FLAG_OUT_INVERT) ? 1 : 0;
	context->out_is_f0 = (d->flags & DISC_LFSR_FLAG_OUTPUT_F0) ? 1 : 0;
	context->last = DISCRETE_INPUT(2) != 0;
	context->t_clock = d->clock_type == DISC_CLK_IS_FREQ ? 1.0 / DISCRETE_INPUT(2) : 0;
	context->t_left = 0;

	uint32_t reg = uint32_t(d->reset_value);
	const uint32_t f = lfsr_function(d->feedback_function0, reg >> lfsr_bit(d->feedback_bitsel0), reg >> lfsr_bit(d->feedback_bitsel1), 1);
	reg = (reg | (f << bl)) & ((2u << bl) - 1);
	context->lfsr_reg = reg;
	lfsr_output(node, (reg >> lfsr_bit(d->output_bit)) & 1);
}

static void dss_lfsr_step(discrete_node *node)
{
	dss_lfsr_context *context = static_cast<dss_lfsr_context *>(node->context);
	const discrete_lfsr_desc *d = static_cast<const discrete_lfsr_desc *>(node->custom);
	if (d == nullptr)
	{
		node->output = 0;
		return;
	}
	const int clock = d->clock_type == DISC_CLK_IS_FREQ ? internal_clocks(&context->t_left, context->t_clock)
		: discrete_int(DISCRETE_INPUT(2));

	if ((DISCRETE_INPUT(1) != 0) == (context->reset_on_high != 0))
	{
		dss_lfsr_reset(node);
		return;
	}

	const int bl = lfsr_length(d);
	const uint32_t mask = (1u << bl) - 1;
	for (int n = count_clocks(d->clock_type, clock, &context->last); n > 0; n--)
	{
		uint32_t reg = context->lfsr_reg;
		uint32_t b = (reg >> bl) & 1;
		b = lfsr_function(d->feedback_function1, b, DISCRETE_INPUT(4) != 0 ? 1 : 0, 1);
		b *= uint32_t(d->feedback_function2_mask);
		reg = lfsr_function(d->feedback_function2, b, reg << 1, mask);
		const uint32_t f = lfsr_function(d->feedback_function0, reg >> lfsr_bit(d->feedback_bitsel0), reg >> lfsr_bit(d->feedback_bitsel1), 1);
		reg = (reg | (f << bl)) & ((2u << bl) - 1);
		context->lfsr_reg = reg;
		lfsr_output(node, context->out_is_f0 ? int(f) : int((reg >> lfsr_bit(d->output_bit)) & 1));
	}

	if (DISCRETE_INPUT(0) == 0)
		node->output = 0;
}

/***************************************************************************
    RANDOM NOISE AND IDEAL WAVES
***************************************************************************/

struct dss_phase_context
{
	double phase;
};

struct dss_sawtooth_context
{
	double phase;
	int32_t type;
};

static inline double phase_from_degrees(double degrees)
{
	return std::fmod(degrees / 360.0 * TWO_PI, TWO_PI);
}

static inline double advance_phase(double phase, double frequency)
{
	return std::fmod(TWO_PI * frequency / discrete_sample_rate() + phase, TWO_PI);
}

// A new value is drawn once the phase reaches a full turn: with "exceeds", a frequency
// that divides the sample rate lands exactly on 2 pi and would never draw.
static void dss_noise_step(discrete_node *node)
{
	dss_phase_context *context = static_cast<dss_phase_context *>(node->context);
	if (DISCRETE_INPUT(0) == 0)
		node->output = 0;
	else if (context->phase >= TWO_PI)
	{
		const int r = int(machine_random(current_machine) & 0x7fff) - 0x4000;
		node->output = DISCRETE_INPUT(2) / 2 * (r > 0 ? r / 16383.0 : r / 16384.0) + DISCRETE_INPUT(3);
	}
	context->phase = std::fmod(context->phase, TWO_PI) + TWO_PI * DISCRETE_INPUT(1) / discrete_sample_rate();
}

static void dss_noise_reset(discrete_node *node)
{
	static_cast<dss_phase_context *>(node->context)->phase = 0;
	dss_noise_step(node);
}

static void dss_sinewave_step(discrete_node *node)
{
	dss_phase_context *context = static_cast<dss_phase_context *>(node->context);
	node->output = DISCRETE_INPUT(0) != 0 ? DISCRETE_INPUT(2) / 2.0 * std::sin(context->phase) + DISCRETE_INPUT(3) : 0;
	context->phase = advance_phase(context->phase, DISCRETE_INPUT(1));
}

static void dss_sinewave_reset(discrete_node *node)
{
	static_cast<dss_phase_context *>(node->context)->phase = phase_from_degrees(DISCRETE_INPUT(4));
	dss_sinewave_step(node);
}

static void dss_squarewave_step(discrete_node *node)
{
	dss_phase_context *context = static_cast<dss_phase_context *>(node->context);
	const double trigger = (100.0 - DISCRETE_INPUT(3)) / 100.0 * TWO_PI;
	node->output = DISCRETE_INPUT(0) != 0 ? DISCRETE_INPUT(2) * (context->phase > trigger ? 0.5 : -0.5) + DISCRETE_INPUT(4) : 0;
	context->phase = advance_phase(context->phase, DISCRETE_INPUT(1));
}

static void dss_squarewave_reset(discrete_node *node)
{
	static_cast<dss_phase_context *>(node->context)->phase = phase_from_degrees(DISCRETE_INPUT(5));
	dss_squarewave_step(node);
}

static void dss_trianglewave_step(discrete_node *node)
{
	dss_phase_context *context = static_cast<dss_phase_context *>(node->context);
	const double p = context->phase;
	const double t = p < M_PI ? p / (M_PI / 2) - 1 : 3 - p / (M_PI / 2);
	node->output = DISCRETE_INPUT(0) != 0 ? DISCRETE_INPUT(2) * t * 0.5 + DISCRETE_INPUT(3) : 0;
	context->phase = advance_phase(context->phase, DISCRETE_INPUT(1));
}

static void dss_trianglewave_reset(discrete_node *node)
{
	static_cast<dss_phase_context *>(node->context)->phase = phase_from_degrees(DISCRETE_INPUT(4));
	dss_trianglewave_step(node);
}

static void dss_sawtoothwave_step(discrete_node *node)
{
	dss_sawtooth_context *context = static_cast<dss_sawtooth_context *>(node->context);
	const double amp = DISCRETE_INPUT(2);
	const double a = context->type ? amp - amp * context->phase / TWO_PI : amp * context->phase / TWO_PI;
	node->output = DISCRETE_INPUT(0) != 0 ? a - amp / 2 + DISCRETE_INPUT(3) : 0;
	context->phase = advance_phase(context->phase, DISCRETE_INPUT(1));
}

static void dss_sawtoothwave_reset(discrete_node *node)
{
	dss_sawtooth_context *context = static_cast<dss_sawtooth_context *>(node->context);
	context->phase = phase_from_degrees(DISCRETE_INPUT(5));
	context->type = DISCRETE_INPUT(4) != 0;
	dss_sawtoothwave_step(node);
}

static void dss_squarewave2_step(discrete_node *node)
{
	dss_phase_context *context = static_cast<dss_phase_context *>(node->context);
	if (DISCRETE_INPUT(0) == 0)
	{
		node->output = 0;
		return;
	}
	const double total = DISCRETE_INPUT(2) + DISCRETE_INPUT(3);
	const double trigger = DISCRETE_INPUT(2) / total * TWO_PI;
	context->phase = std::fmod(TWO_PI / (total * discrete_sample_rate()) + context->phase, TWO_PI);
	node->output = DISCRETE_INPUT(1) * (context->phase > trigger ? 0.5 : -0.5) + DISCRETE_INPUT(4);
}

static void dss_squarewave2_reset(discrete_node *node)
{
	dss_phase_context *context = static_cast<dss_phase_context *>(node->context);
	const double total = DISCRETE_INPUT(2) + DISCRETE_INPUT(3);
	context->phase = total != 0 ? std::fmod(DISCRETE_INPUT(5) / total * TWO_PI, TWO_PI) : 0;
	dss_squarewave2_step(node);
}

struct dss_squarewfix_context
{
	int32_t flip_flop;
	double sample_step;
	double t_left;
	double t_off;
	double t_on;
};

// Toggles the level until the time left is positive again; a sample never toggles
// more often than the clock limit allows.
static void squarewfix_toggle(dss_squarewfix_context *context)
{
	for (int guard = 0; context->t_left <= 0; guard++)
	{
		if (guard == MAX_CLOCKS_PER_SAMPLE)
		{
			context->t_left = context->sample_step;
			break;
		}
		context->flip_flop = context->flip_flop ? 0 : 1;
		context->t_left += context->flip_flop ? context->t_on : context->t_off;
	}
}

static void dss_squarewfix_step(discrete_node *node)
{
	dss_squarewfix_context *context = static_cast<dss_squarewfix_context *>(node->context);
	context->t_left -= context->sample_step;
	squarewfix_toggle(context);

	if (DISCRETE_INPUT(0) == 0)
	{
		node->output = 0;
		return;
	}
	const double period = 1.0 / DISCRETE_INPUT(1);
	context->t_on = DISCRETE_INPUT(3) / 100.0 * period;
	context->t_off = period - context->t_on;
	node->output = DISCRETE_INPUT(2) * (context->flip_flop ? 0.5 : -0.5) + DISCRETE_INPUT(4);
}

static void dss_squarewfix_reset(discrete_node *node)
{
	dss_squarewfix_context *context = static_cast<dss_squarewfix_context *>(node->context);
	context->flip_flop = 1;
	context->sample_step = 1.0 / discrete_sample_rate();
	const double period = 1.0 / DISCRETE_INPUT(1);
	double f = DISCRETE_INPUT(5) / 360.0;
	f -= std::trunc(f);
	if (f < 0)
		f += 1;
	context->t_on = DISCRETE_INPUT(3) / 100.0 * period;
	context->t_off = period - context->t_on;
	context->t_left = -f * period;
	squarewfix_toggle(context);
	dss_squarewfix_step(node);
}

static void dss_adsr_step(discrete_node *node)
{
	node->output = 0;
}

const discrete_module discrete_source_modules[] =
{
	{ DSS_COUNTER,      "DSS_COUNTER",      sizeof(dss_counter_context), dss_counter_reset, dss_counter_step, 0 },
	{ DSS_LFSR_NOISE,   "DSS_LFSR_NOISE",   sizeof(dss_lfsr_context), dss_lfsr_reset, dss_lfsr_step, 0 },
	{ DSS_NOTE,         "DSS_NOTE",         sizeof(dss_note_context), dss_note_reset, dss_note_step, 0 },
	{ DSS_NOISE,        "DSS_NOISE",        sizeof(dss_phase_context), dss_noise_reset, dss_noise_step, 0 },
	{ DSS_SAWTOOTHWAVE, "DSS_SAWTOOTHWAVE", sizeof(dss_sawtooth_context), dss_sawtoothwave_reset, dss_sawtoothwave_step, 0 },
	{ DSS_SINEWAVE,     "DSS_SINEWAVE",     sizeof(dss_phase_context), dss_sinewave_reset, dss_sinewave_step, 0 },
	{ DSS_SQUAREWAVE,   "DSS_SQUAREWAVE",   sizeof(dss_phase_context), dss_squarewave_reset, dss_squarewave_step, 0 },
	{ DSS_SQUAREWFIX,   "DSS_SQUAREWFIX",   sizeof(dss_squarewfix_context), dss_squarewfix_reset, dss_squarewfix_step, 0 },
	{ DSS_SQUAREWAVE2,  "DSS_SQUAREWAVE2",  sizeof(dss_phase_context), dss_squarewave2_reset, dss_squarewave2_step, 0 },
	{ DSS_TRIANGLEWAVE, "DSS_TRIANGLEWAVE", sizeof(dss_phase_context), dss_trianglewave_reset, dss_trianglewave_step, 0 },
	{ DSS_ADSR,         "DSS_ADSR",         0, dss_adsr_step, dss_adsr_step, 0 },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};
