// Filters that chip emulations run inside their own updates: a second-order (biquad)
// filter with an op-amp band-pass designer, and a windowed-sinc FIR low-pass with a
// fixed-point evaluator.
#pragma once

#include <cstdint>

/***************************************************************************
    SECOND-ORDER FILTER
***************************************************************************/

enum
{
	FILTER_LOWPASS = 0,
	FILTER_HIGHPASS = 1,
	FILTER_BANDPASS = 2
};

// The caller stores the new input in x0 before a step and reads y0 after it.
struct filter2_context
{
	double x0, x1, x2;        // current and previous inputs
	double y0, y1, y2;        // current and previous outputs
	double a1, a2;
	double b0, b1, b2;
};

// Designs the filter for the machine's sample rate: fc in Hz, damping d, gain.
void filter2_setup(int type, double fc, double d, double gain, filter2_context *filter2);
void filter_second_order_reset(filter2_context *filter2);
void filter_second_order_step(filter2_context *filter2);
// A multiple-feedback op-amp band-pass stage; ohms and farads.
void filter_opamp_m_bandpass_setup(double r1, double r2, double r3, double c1, double c2, filter2_context *filter2);

/***************************************************************************
    FIR LOW-PASS
***************************************************************************/

constexpr int FILTER_ORDER_MAX = 51;
constexpr int FILTER_INT_FRACT = 15;

// Coefficients with 15 fraction bits: xcoeffs[0] is the centre tap, xcoeffs[m] the
// tap m samples from it.
struct filter
{
	int32_t xcoeffs[(FILTER_ORDER_MAX + 1) / 2];
	uint32_t order;           // odd
};

// History: a ring of `order` samples with the newest at `position`; a new sample goes
// at the position after advancing it modulo the order.
struct filter_state
{
	uint32_t position;
	int32_t xprev[FILTER_ORDER_MAX];
};

// freq is the cut-off as a fraction of the sample rate; order at most FILTER_ORDER_MAX.
filter *filter_lp_fir_alloc(double freq, int order);
void filter_free(filter *f);
filter_state *filter_state_alloc();
void filter_state_free(filter_state *s);
void filter_state_reset(filter *f, filter_state *s);
int32_t filter_compute(filter *f, filter_state *s);
