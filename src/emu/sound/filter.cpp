// Second-order filters by the bilinear transform with pre-warping, and the FIR
// low-pass designer and evaluator.
#include "filter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/sound/filter";

/***************************************************************************
    SECOND-ORDER FILTER
***************************************************************************/

void filter2_setup(int type, double fc, double d, double gain, filter2_context *filter2)
{
	double sample_rate = double(current_machine->samplerate);
	double w = 2.0 * sample_rate * tan(M_PI * fc / sample_rate);
	double w_squared = w * w;
	double two_sr_w_d = 2.0 * sample_rate * w * d;
	double four_sr_squared = 4.0 * sample_rate * sample_rate;
	double den = w_squared + four_sr_squared + two_sr_w_d;

	filter2->a1 = 2.0 * (w_squared - four_sr_squared) / den;
	filter2->a2 = (w_squared + four_sr_squared - two_sr_w_d) / den;

	switch (type)
	{
		case FILTER_LOWPASS:
			filter2->b0 = filter2->b2 = w_squared / den;
			filter2->b1 = 2.0 * filter2->b0;
			break;

		case FILTER_HIGHPASS:
			filter2->b0 = filter2->b2 = four_sr_squared / den;
			filter2->b1 = -2.0 * filter2->b0;
			break;

		case FILTER_BANDPASS:
			filter2->b0 = two_sr_w_d / den;
			filter2->b1 = 0.0;
			filter2->b2 = -filter2->b0;
			break;

		default:
			logerror("filter2_setup() - Invalid filter type for 2nd order filter.");
			break;
	}

	filter2->b0 *= gain;
	filter2->b1 *= gain;
	filter2->b2 *= gain;
}

void filter_second_order_reset(filter2_context *filter2)
{
	filter2->x0 = filter2->x1 = filter2->x2 = 0.0;
	filter2->y0 = filter2->y1 = filter2->y2 = 0.0;
}

void filter_second_order_step(filter2_context *filter2)
{
	filter2->y0 = -filter2->a1 * filter2->y1 - filter2->a2 * filter2->y2 +
	              filter2->b0 * filter2->x0 + filter2->b1 * filter2->x1 + filter2->b2 * filter2->x2;
	filter2->x2 = filter2->x1;
	filter2->x1 = filter2->x0;
	filter2->y2 = filter2->y1;
	filter2->y1 = filter2->y0;
}

void filter_opamp_m_bandpass_setup(double r1, double r2, double r3, double c1, double c2, filter2_context *filter2)
{
	if (r1 == 0.0)
	{
		logerror("filter_opamp_m_bandpass_setup() - r1 can not be 0");
		return;
	}

	double r_in, divider;
	if (r2 == 0.0)
	{
		r_in = r1;
		divider = 1.0;
	}
	else
	{
		r_in = 1.0 / (1.0 / r1 + 1.0 / r2);
		divider = r2 / (r1 + r2);
	}

	double fc = 1.0 / (2.0 * M_PI * sqrt(r_in * r3 * c1 * c2));
	double d = (c1 + c2) / sqrt(r3 * c1 * c2 / r_in);
	double gain = -(r3 / r_in) * c2 / (c1 + c2) * divider;

	filter2_setup(FILTER_BANDPASS, fc, d, gain, filter2);
}

/***************************************************************************
    FIR LOW-PASS
***************************************************************************/

filter *filter_lp_fir_alloc(double freq, int order)
{
	if (order > FILTER_ORDER_MAX)
		fatalerror("Fatal error: %s (%s:%d)", "filter_lp_fir_alloc() called with an order above 51!", SOURCE_FILE, __LINE__);

	filter *f = static_cast<filter *>(checked_malloc(sizeof(*f), SOURCE_FILE, __LINE__));
	memset(f, 0, sizeof(*f));
	int midorder = (order - 1) / 2;

	// the perfect low-pass, windowed
	double gain = 2.0 * freq;
	f->xcoeffs[0] = int32_t(gain * (1 << FILTER_INT_FRACT));
	for (int m = 1; m <= midorder; m++)
	{
		double c = sin(2.0 * M_PI * freq * m) / (M_PI * m);
		c *= 0.54 - 0.46 * cos(2.0 * M_PI * (m + midorder) / (order - 1));
		f->xcoeffs[m] = int32_t(c * (1 << FILTER_INT_FRACT));
		gain += 2.0 * c;
	}

	// unity gain at DC
	for (int m = 0; m <= midorder; m++)
		f->xcoeffs[m] = int32_t(f->xcoeffs[m] / gain);

	// outer taps that came out zero shorten the filter
	while (midorder > 0 && f->xcoeffs[midorder] == 0)
		midorder--;
	f->order = uint32_t(midorder * 2 + 1);
	return f;
}

void filter_free(filter *f)
{
	free(f);
}

filter_state *filter_state_alloc()
{
	filter_state *s = static_cast<filter_state *>(checked_malloc(sizeof(*s), SOURCE_FILE, __LINE__));
	memset(s, 0, sizeof(*s));
	return s;
}

void filter_state_free(filter_state *s)
{
	free(s);
}

void filter_state_reset(filter *f, filter_state *s)
{
	s->position = 0;
	for (uint32_t i = 0; i < f->order; i++)
		s->xprev[i] = 0;
}

// Pairs of samples equally far from the centre, from the outermost pair inward.
int32_t filter_compute(filter *f, filter_state *s)
{
	uint32_t order = f->order;
	uint32_t midorder = order / 2;
	int64_t y = 0;

	uint32_t newer = s->position;
	uint32_t older = newer + 1;
	if (older == order)
		older = 0;

	for (uint32_t k = 0; k < midorder; k++)
	{
		y += int64_t(f->xcoeffs[midorder - k]) * (int64_t(s->xprev[newer]) + s->xprev[older]);
		if (++older == order)
			older = 0;
		newer = (newer == 0) ? order - 1 : newer - 1;
	}
	y += int64_t(f->xcoeffs[0]) * s->xprev[newer];
	return int32_t(y >> FILTER_INT_FRACT);
}
