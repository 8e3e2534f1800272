// Discrete filter nodes: bilinear first- and second-order filters, RC charge and
// discharge networks, op-amp active filters and a transistor RC integrator.
#include <algorithm>
#include <cmath>

#include "discrete.h"

#define ENABLE (DISCRETE_INPUT(0) != 0)

enum { DISC_FILTER_LOWPASS = 0, DISC_FILTER_HIGHPASS = 1, DISC_FILTER_BANDPASS = 2 };


/***************************************************************************
    COEFFICIENT DESIGN
***************************************************************************/

struct discrete_filter_coeff
{
	double x1, x2;
	double y1, y2;
	double a1, a2;
	double b0, b1, b2;
};

static void calculate_filter1_coefficients(double fc, int type, double *a1, double *b0, double *b1)
{
	const double two_over_t = 2.0 * discrete_sample_rate();
	const double w = two_over_t * std::tan(M_PI * fc / discrete_sample_rate());
	const double den = two_over_t + w;
	*a1 = (w - two_over_t) / den;
	if (type == DISC_FILTER_LOWPASS)
		*b0 = *b1 = w / den;
	else if (type == DISC_FILTER_HIGHPASS)
	{
		*b0 = two_over_t / den;
		*b1 = -*b0;
	}
}

static void calculate_filter2_coefficients(double fc, double d, int type, discrete_filter_coeff *c)
{
	const double two_over_t = 2.0 * discrete_sample_rate();
	const double w = two_over_t * std::tan(M_PI * fc / discrete_sample_rate());
	const double w2 = w * w, t2 = two_over_t * two_over_t;
	const double den = w2 + t2 + two_over_t * w * d;
	c->a1 = 2.0 * (w2 - t2) / den;
	c->a2 = (w2 + t2 - two_over_t * w * d) / den;
	switch (type)
	{
		case DISC_FILTER_LOWPASS:
			c->b0 = c->b2 = w2 / den;
			c->b1 = 2.0 * c->b0;
			break;
		case DISC_FILTER_HIGHPASS:
			c->b0 = c->b2 = t2 / den;
			c->b1 = -2.0 * c->b0;
			break;
		case DISC_FILTER_BANDPASS:
			c->b0 = two_over_t * w * d / den;
			c->b1 = 0;
			c->b2 = -c->b0;
			break;
		default:
			break;
	}
}

/***************************************************************************
    FIRST AND SECOND ORDER
***************************************************************************/

static void dst_filter1_step(discrete_node *node)
{
	discrete_filter_coeff *c = static_cast<discrete_filter_coeff *>(node->context);
	const double g = ENABLE ? 1.0 : 0.0;
	node->output = -c->a1 * c->y1 + c->b0 * g * DISCRETE_INPUT(1) + c->b1 * c->x1;
	c->x1 = g * DISCRETE_INPUT(1);
	c->y1 = node->output;
}

static void dst_filter1_reset(discrete_node *node)
{
	discrete_filter_coeff *c = static_cast<discrete_filter_coeff *>(node->context);
	calculate_filter1_coefficients(DISCRETE_INPUT(2), discrete_int(DISCRETE_INPUT(3)), &c->a1, &c->b0, &c->b1);
	node->output = 0;
}

static void dst_rcfilterN_reset(discrete_node *node)
{
	discrete_filter_coeff *c = static_cast<discrete_filter_coeff *>(node->context);
	const double fc = 1.0 / (2 * M_PI * DISCRETE_INPUT(2) * DISCRETE_INPUT(3));
	calculate_filter1_coefficients(fc, DISC_FILTER_LOWPASS, &c->a1, &c->b0, &c->b1);
	node->output = 0;
}

static void dst_rcdiscN_step(discrete_node *node)
{
	discrete_filter_coeff *c = static_cast<discrete_filter_coeff *>(node->context);
	const double v = ENABLE ? DISCRETE_INPUT(1) : 0.0;
	node->output = v > c->x1 ? v : -c->a1 * c->y1;
	c->x1 = v;
	c->y1 = node->output;
}

struct dst_rcdisc2N_context
{
	double x1, y1;
	double a1[2], b0[2], b1[2];
};

static void dst_rcdisc2N_step(discrete_node *node)
{
	dst_rcdisc2N_context *c = static_cast<dst_rcdisc2N_context *>(node->context);
	const int set = DISCRETE_INPUT(0) == 0 ? 0 : 1;
	const double in = set ? DISCRETE_INPUT(3) : DISCRETE_INPUT(1);
	node->output = -c->a1[set] * c->y1 + c->b0[set] * in + c->b1[set] * c->x1;
	c->x1 = in;
	c->y1 = node->output;
}

static void dst_rcdisc2N_reset(discrete_node *node)
{
	dst_rcdisc2N_context *c = static_cast<dst_rcdisc2N_context *>(node->context);
	const double fc0 = 1.0 / (2 * M_PI * DISCRETE_INPUT(2) * DISCRETE_INPUT(5));
	const double fc1 = 1.0 / (2 * M_PI * DISCRETE_INPUT(4) * DISCRETE_INPUT(5));
	calculate_filter1_coefficients(fc0, DISC_FILTER_LOWPASS, &c->a1[0], &c->b0[0], &c->b1[0]);
	calculate_filter1_coefficients(fc1, DISC_FILTER_LOWPASS, &c->a1[1], &c->b0[1], &c->b1[1]);
	node->output = 0;
}

static void dst_filter2_step(discrete_node *node)
{
	discrete_filter_coeff *c = static_cast<discrete_filter_coeff *>(node->context);
	const double g = ENABLE ? 1.0 : 0.0;
	node->output = c->b0 * g * DISCRETE_INPUT(1) + c->b1 * c->x1 + c->b2 * c->x2 - c->a1 * c->y1 - c->a2 * c->y2;
	c->x2 = c->x1;
	c->x1 = g * DISCRETE_INPUT(1);
	c->y2 = c->y1;
	c->y1 = node->output;
}

static void dst_filter2_reset(discrete_node *node)
{
	discrete_filter_coeff *c = static_cast<discrete_filter_coeff *>(node->context);
	calculate_filter2_coefficients(DISCRETE_INPUT(2), DISCRETE_INPUT(3), discrete_int(DISCRETE_INPUT(4)), c);
	node->output = 0;
}

/***************************************************************************
    RC AND CR FILTERS
***************************************************************************/

struct dst_rcfilter_context
{
	double exponent;
	double vCap;
};

static void dst_rcfilter_step(discrete_node *node)
{
	dst_rcfilter_context *c = static_cast<dst_rcfilter_context *>(node->context);
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	discrete_follow(&c->vCap, DISCRETE_INPUT(1) - DISCRETE_INPUT(4), c->exponent);
	node->output = c->vCap + DISCRETE_INPUT(4);
}

static void dst_rcfilter_reset(discrete_node *node)
{
	dst_rcfilter_context *c = static_cast<dst_rcfilter_context *>(node->context);
	c->exponent = discrete_rc_exponent(DISCRETE_INPUT(2), DISCRETE_INPUT(3));
	c->vCap = 0;
	node->output = 0;
}

static void dst_crfilter_step(discrete_node *node)
{
	dst_rcfilter_context *c = static_cast<dst_rcfilter_context *>(node->context);
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	node->output = DISCRETE_INPUT(1) - c->vCap;
	discrete_follow(&c->vCap, DISCRETE_INPUT(1) - DISCRETE_INPUT(4), c->exponent);
}

static void dst_crfilter_reset(discrete_node *node)
{
	dst_rcfilter_context *c = static_cast<dst_rcfilter_context *>(node->context);
	c->exponent = discrete_rc_exponent(DISCRETE_INPUT(2), DISCRETE_INPUT(3));
	c->vCap = 0;
	node->output = DISCRETE_INPUT(1);
}

/***************************************************************************
    RC DISCHARGE FAMILY
***************************************************************************/

struct dst_rcdisc_context
{
	int32_t state;
	double t;
	double exponent0;
	double exponent1;
	double vCap;
};

static void dst_rcdisc_step(discrete_node *node)
{
	dst_rcdisc_context *c = static_cast<dst_rcdisc_context *>(node->context);
	if (c->state == 0)
	{
		if (ENABLE)
		{
			c->t = 0;
			c->state = 1;
		}
		node->output = 0;
	}
	else if (!ENABLE)
		c->state = 0;
	else
	{
		node->output = DISCRETE_INPUT(1) * std::exp(c->t / c->exponent0);
		c->t += discrete_sample_time();
	}
}

static void dst_rcdisc_reset(discrete_node *node)
{
	dst_rcdisc_context *c = static_cast<dst_rcdisc_context *>(node->context);
	node->output = 0;
	c->state = 0;
	c->t = 0;
	c->exponent0 = -DISCRETE_INPUT(2) * DISCRETE_INPUT(3);
}

static void dst_rcdisc2_step(discrete_node *node)
{
	dst_rcdisc_context *c = static_cast<dst_rcdisc_context *>(node->context);
	const bool sw = DISCRETE_INPUT(0) != 0;
	const double target = sw ? DISCRETE_INPUT(3) : DISCRETE_INPUT(1);
	const double tc = sw ? c->exponent1 : c->exponent0;
	node->output += (target - node->output) * (1.0 - std::exp(discrete_sample_time() / tc));
}

static void dst_rcdisc2_reset(discrete_node *node)
{
	dst_rcdisc_context *c = static_cast<dst_rcdisc_context *>(node->context);
	node->output = 0;
	c->exponent0 = -DISCRETE_INPUT(2) * DISCRETE_INPUT(5);
	c->exponent1 = -DISCRETE_INPUT(4) * DISCRETE_INPUT(5);
}

static void dst_rcdisc3_step(discrete_node *node)
{
	dst_rcdisc_context *c = static_cast<dst_rcdisc_context *>(node->context);
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	const double d = DISCRETE_INPUT(1) - node->output;
	const double tc = (d < -0.5) ? c->exponent1 : c->exponent0;
	node->output += d * (1.0 - std::exp(discrete_sample_time() / tc));
}

static void dst_rcdisc3_reset(discrete_node *node)
{
	dst_rcdisc_context *c = static_cast<dst_rcdisc_context *>(node->context);
	node->output = 0;
	c->exponent0 = -DISCRETE_INPUT(2) * DISCRETE_INPUT(4);
	c->exponent1 = -discrete_parallel(DISCRETE_INPUT(2), DISCRETE_INPUT(3)) * DISCRETE_INPUT(4);
}

struct dst_rcdisc4_context
{
	int32_t type;
	double max_out;
	double vC1;
	double v[2];
	double exp[2];
};

static void dst_rcdisc4_step(discrete_node *node)
{
	dst_rcdisc4_context *c = static_cast<dst_rcdisc4_context *>(node->context);
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	if (c->type == 1 || c->type == 3)
	{
		const int s = DISCRETE_INPUT(1) != 0 ? 1 : 0;
		discrete_follow(&c->vC1, c->v[s], c->exp[s]);
		node->output = c->vC1;
	}
	if (node->output < 0)
		node->output = 0;
	if (node->output > c->max_out)
		node->output = c->max_out;
}

static void dst_rcdisc4_reset(discrete_node *node)
{
	dst_rcdisc4_context *c = static_cast<dst_rcdisc4_context *>(node->context);
	const double r1 = DISCRETE_INPUT(2), r2 = DISCRETE_INPUT(3), r3 = DISCRETE_INPUT(4);
	const double c1 = DISCRETE_INPUT(5), vP = DISCRETE_INPUT(6);
	const double type = DISCRETE_INPUT(7);
	node->output = 0;
	c->type = 0;
	c->max_out = 0;
	if (!(r1 > 0 && r2 > 0 && c1 > 0 && vP >= 3 && type >= 1 && type <= 3))
		return;
	c->type = discrete_int(type);
	c->vC1 = 0;
	c->max_out = vP - 1.5;
	if (c->type == 1)
	{
		const double v = vP - 0.5;
		const double r = discrete_parallel(r1, r3);
		c->v[1] = r * v / (r + r2) + 0.5;
		c->exp[1] = discrete_rc_exponent(discrete_parallel(r2, r), c1);
		c->v[0] = r3 * v / (r3 + r2) + 0.5;
		c->exp[0] = discrete_rc_exponent(discrete_parallel(r2, r3), c1);
	}
	else if (c->type == 3)
	{
		const double r = r1 + 500;
		c->v[1] = r2 / (r + r2) * 4.5;
		c->exp[1] = discrete_rc_exponent(discrete_parallel(r, r2), c1);
		c->v[0] = 0;
		c->exp[0] = discrete_rc_exponent(r2, c1);
	}
}

static void dst_rcdisc5_step(discrete_node *node)
{
	dst_rcdisc_context *c = static_cast<dst_rcdisc_context *>(node->context);
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	double v = DISCRETE_INPUT(1) - 0.7;
	if (v < 0)
		v = 0;
	if (v < node->output)
		node->output += node->output * (std::exp(discrete_sample_time() / c->exponent0) - 1);
	else
		node->output = v;
}

/***************************************************************************
    TRANSISTOR INTEGRATOR, MODULATED DISCHARGE
***************************************************************************/

struct dst_rcintegrate_context
{
	int32_t type;
	double gain_r1_r2;
	double f;
	double vCap;
	double vCE;
	double exponent0;
	double exponent1;
};

static void dst_rcintegrate_step(discrete_node *node)
{
	dst_rcintegrate_context *c = static_cast<dst_rcintegrate_context *>(node->context);
	const double in = DISCRETE_INPUT(1);
	const double R1 = DISCRETE_INPUT(2), R2 = DISCRETE_INPUT(3), R3 = DISCRETE_INPUT(4);
	const double C = DISCRETE_INPUT(5), vP = DISCRETE_INPUT(6);
	const double T = discrete_sample_time();
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}

	double vE, iC, q;
	if (c->vCap * R2 / (R2 + R1) <= in - 0.7)
	{
		const double e = std::exp(T / c->exponent0);
		const double vR = vP - c->vCE;
		const double a = vR * c->gain_r1_r2 - c->vCap;
		c->vCap += a * (1 - e);
		iC = -a * (C / c->exponent0) * e;
		const double i = iC + (iC * R1 + c->vCap) / R2;
		q = vR / i;
		vE = vR * (q - R3) / q;
	}
	else
	{
		const double e = std::exp(T / c->exponent1);
		const double a = -c->vCap;
		c->vCap += a * (1 - e);
		vE = c->vCap * R2 / (R2 + R1);
		q = vE / (a * (C / c->exponent1) * e);
		iC = 0;
	}
	if (vE + 0.7 < in)
		vE = in - 0.7;
	double vC = vP - q * std::exp((in - vE) / 0.026 - 1) * 6.93e-15;
	if (vC > vP - 0.1)
		vC = vP - 0.1;
	double s;
	if (vC > 0.1)
		s = vC * 0.1;
	else
	{
		vC = 0.1;
		s = 0.01;
	}
	c->vCE = (vP - vE - iC * R3) * 0.9 + s;

	switch (c->type)
	{
		case 1: node->output = vE; break;
		case 2: node->output = std::max(0.0, vP - iC * R3); break;
		default: node->output = c->vCap; break;
	}
}

static void dst_rcintegrate_reset(discrete_node *node)
{
	dst_rcintegrate_context *c = static_cast<dst_rcintegrate_context *>(node->context);
	const double R1 = DISCRETE_INPUT(2), R2 = DISCRETE_INPUT(3), R3 = DISCRETE_INPUT(4);
	const double C = DISCRETE_INPUT(5);
	node->output = 0;
	c->type = discrete_int(DISCRETE_INPUT(7));
	c->vCap = 0;
	c->vCE = 0;
	c->gain_r1_r2 = R2 / (R2 + R3);
	c->exponent0 = c->gain_r1_r2 * -(R3 + (R1 / R2) * R3 + R1) * C;
	c->exponent1 = -(R1 + R2) * C;
}

struct dst_rcdisc_mod_context
{
	double v_cap;
};

static void dst_rcdisc_mod_step(discrete_node *node)
{
	dst_rcdisc_mod_context *c = static_cast<dst_rcdisc_mod_context *>(node->context);
	const double in1 = DISCRETE_INPUT(1), in2 = DISCRETE_INPUT(2);
	const double R1 = DISCRETE_INPUT(3), R2 = DISCRETE_INPUT(4), R3 = DISCRETE_INPUT(5), R4 = DISCRETE_INPUT(6);
	const double C = DISCRETE_INPUT(7), vP = DISCRETE_INPUT(8);
	const double T = discrete_sample_time();
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	double r = in1 <= 0.5 ? R1 + R2 : R2;
	if (r < 1)
		r = 1;
	const double vt = in1 <= 0.5 ? vP : 0;
	const double r2 = in2 <= 0.6 ? R4 : discrete_parallel(R3, R4);
	const double d = vt - c->v_cap;
	if (r2 * d / (r + r2) >= -0.6)
	{
		c->v_cap += d * (1 - std::exp(-T / ((r + r2) * C)));
		node->output = in2 <= 0.6 ? (vt - c->v_cap) * R4 / (r + R4) : 0;
	}
	else
	{
		c->v_cap += ((vt + 0.6) - c->v_cap) * (1 - std::exp(-T / (r * C)));
		node->output = in2 <= 0.6 ? -0.6 : 0;
	}
}

static void dst_rcdisc_mod_reset(discrete_node *node)
{
	static_cast<dst_rcdisc_mod_context *>(node->context)->v_cap = 0;
	node->output = 0;
}

/***************************************************************************
    OP-AMP FILTERS
***************************************************************************/

constexpr int DISC_OP_AMP_IS_NORTON = 0x01;
constexpr int DISC_OP_AMP_FILTER_IS_LOW_PASS_1 = 0x00;
constexpr int DISC_OP_AMP_FILTER_IS_HIGH_PASS_1 = 0x10;
constexpr int DISC_OP_AMP_FILTER_IS_BAND_PASS_1 = 0x20;
constexpr int DISC_OP_AMP_FILTER_IS_BAND_PASS_1M = 0x30;
constexpr int DISC_OP_AMP_FILTER_IS_HIGH_PASS_0 = 0x40;
constexpr int DISC_OP_AMP_FILTER_IS_BAND_PASS_0 = 0x50;

struct dst_op_amp_filt_context
{
	int32_t type;
	int32_t is_norton;
	double vRef;
	double vP;
	double vN;
	double rTotal;
	double iFixed;
	double exponentC1, exponentC2, exponentC3;
	double rRatio;
	double vC1, vC1b, vC2, vC3;
	double gain;
	double x1, x2, y1, y2;
	double a1, a2, b0, b1, b2;
};

static void dst_op_amp_filt_step(discrete_node *node)
{
	dst_op_amp_filt_context *c = static_cast<dst_op_amp_filt_context *>(node->context);
	const discrete_op_amp_filt_info *info = static_cast<const discrete_op_amp_filt_info *>(node->custom);
	if (!ENABLE || info == nullptr)
	{
		node->output = 0;
		return;
	}

	double v;
	if (c->is_norton)
		v = std::max(0.0, DISCRETE_INPUT(1) - 0.5);
	else
	{
		v = DISCRETE_INPUT(1) - c->vRef;
		v = c->iFixed + v / info->r1;
		if (info->r2 != 0)
			v += (DISCRETE_INPUT(2) - c->vRef) / info->r2;
		v *= c->rTotal;
	}

	switch (c->type)
	{
		case DISC_OP_AMP_FILTER_IS_LOW_PASS_1:
			discrete_follow(&c->vC1, v, c->exponentC1);
			node->output = c->vC1 * c->gain + info->vRef;
			break;
		case DISC_OP_AMP_FILTER_IS_HIGH_PASS_1:
			node->output = (v - c->vC1) * c->gain + info->vRef;
			discrete_follow(&c->vC1, v, c->exponentC1);
			break;
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_1:
		{
			const double o = v - c->vC2;
			discrete_follow(&c->vC2, v, c->exponentC2);
			discrete_follow(&c->vC1, o, c->exponentC1);
			node->output = c->vC1 * c->gain + info->vRef;
			break;
		}
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_1M:
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_1M | DISC_OP_AMP_IS_NORTON:
			node->output = c->b0 * v + c->b1 * c->x1 + c->b2 * c->x2 - c->a1 * c->y1 - c->a2 * c->y2 + c->vRef;
			c->x2 = c->x1;
			c->x1 = v;
			c->y2 = c->y1;
			break;
		case DISC_OP_AMP_FILTER_IS_HIGH_PASS_0 | DISC_OP_AMP_IS_NORTON:
		{
			const double o = v - c->vC1;
			discrete_follow(&c->vC1, v, c->exponentC1);
			node->output = (c->iFixed - o / c->rTotal) * info->rF;
			break;
		}
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_0 | DISC_OP_AMP_IS_NORTON:
		{
			discrete_follow(&c->vC1, v, c->exponentC1);
			discrete_follow(&c->vC2, c->vC1, c->exponentC2);
			const double o = c->vC2 - c->vC3;
			discrete_follow(&c->vC3, c->vC2, c->exponentC3);
			node->output = (c->iFixed - o / c->rTotal) * info->rF;
			break;
		}
		default:
			break;
	}

	if (node->output < c->vN)
		node->output = c->vN;
	if (node->output > c->vP)
		node->output = c->vP;
	c->y1 = node->output - c->vRef;
}

static void dst_op_amp_filt_reset(discrete_node *node)
{
	dst_op_amp_filt_context *c = static_cast<dst_op_amp_filt_context *>(node->context);
	const discrete_op_amp_filt_info *info = static_cast<const discrete_op_amp_filt_info *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;

	const int type = discrete_int(DISCRETE_INPUT(3));
	c->type = type & 0xf1;
	c->is_norton = type & DISC_OP_AMP_IS_NORTON;

	if (c->is_norton)
	{
		c->vRef = 0;
		c->rTotal = info->r1;
		if (c->type == (DISC_OP_AMP_FILTER_IS_BAND_PASS_0 | DISC_OP_AMP_IS_NORTON))
			c->rTotal += info->r2 + info->r3;
		c->iFixed = (info->vP - 0.5) / info->r4;
		c->vP = info->vP - 0.5;
		c->vN = info->vN;
	}
	else
	{
		c->vRef = info->vRef;
		c->vP = info->vP - 1.5;
		c->vN = info->vN;
		double g = 1.0 / info->r1;
		if (info->r2 != 0)
			g += 1.0 / info->r2;
		if (info->r3 != 0)
			g += 1.0 / info->r3;
		c->rTotal = 1.0 / g;
		c->iFixed = 0;
		c->rRatio = info->rF / (c->rTotal + info->rF);
		c->gain = -info->rF / c->rTotal;
	}

	switch (c->type)
	{
		case DISC_OP_AMP_FILTER_IS_LOW_PASS_1:
			c->exponentC1 = discrete_rc_exponent(info->rF, info->c1);
			break;
		case DISC_OP_AMP_FILTER_IS_HIGH_PASS_1:
			c->exponentC1 = discrete_rc_exponent(c->rTotal, info->c1);
			break;
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_1:
			c->exponentC1 = discrete_rc_exponent(info->rF, info->c1);
			c->exponentC2 = discrete_rc_exponent(c->rTotal, info->c2);
			break;
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_1M | DISC_OP_AMP_IS_NORTON:
			c->rTotal = discrete_parallel(info->r1, info->r2);
			[[fallthrough]];
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_1M:
		{
			const double fc = 1.0 / (2 * M_PI * std::sqrt(c->rTotal * info->rF * info->c1 * info->c2));
			const double d = (info->c1 + info->c2) / std::sqrt(info->rF / c->rTotal * info->c1 * info->c2);
			discrete_filter_coeff coeff = {};
			calculate_filter2_coefficients(fc, d, DISC_FILTER_BANDPASS, &coeff);
			const double gain = -info->rF / c->rTotal * info->c2 / (info->c1 + info->c2);
			c->a1 = coeff.a1;
			c->a2 = coeff.a2;
			c->b0 = coeff.b0 * gain;
			c->b1 = coeff.b1 * gain;
			c->b2 = coeff.b2 * gain;
			c->vRef = c->is_norton ? (info->vP - 0.5) / info->r3 * info->rF : info->vRef;
			break;
		}
		case DISC_OP_AMP_FILTER_IS_HIGH_PASS_0 | DISC_OP_AMP_IS_NORTON:
			c->exponentC1 = discrete_rc_exponent(info->r1, info->c1);
			break;
		case DISC_OP_AMP_FILTER_IS_BAND_PASS_0 | DISC_OP_AMP_IS_NORTON:
			c->exponentC1 = discrete_rc_exponent(discrete_parallel(info->r1, info->r2 + info->r3 + info->r4), info->c1);
			c->exponentC2 = discrete_rc_exponent(discrete_parallel(info->r1 + info->r2, info->r3 + info->r4), info->c2);
			c->exponentC3 = discrete_rc_exponent(info->r1 + info->r2 + info->r3 + info->r4, info->c3);
			break;
		default:
			break;
	}

	c->vC1 = c->vC1b = c->vC2 = c->vC3 = 0;
	node->output = info->vRef;
}

const discrete_module discrete_filter_modules[] =
{
	{ DST_FILTER1,     "DST_FILTER1",     sizeof(discrete_filter_coeff), dst_filter1_reset, dst_filter1_step, 0 },
	{ DST_FILTER2,     "DST_FILTER2",     sizeof(discrete_filter_coeff), dst_filter2_reset, dst_filter2_step, 0 },
	{ DST_CRFILTER,    "DST_CRFILTER",    sizeof(dst_rcfilter_context), dst_crfilter_reset, dst_crfilter_step, 0 },
	{ DST_OP_AMP_FILT, "DST_OP_AMP_FILT", sizeof(dst_op_amp_filt_context), dst_op_amp_filt_reset, dst_op_amp_filt_step, 0 },
	{ DST_RCDISC,      "DST_RCDISC",      sizeof(dst_rcdisc_context), dst_rcdisc_reset, dst_rcdisc_step, 0 },
	{ DST_RCDISC2,     "DST_RCDISC2",     sizeof(dst_rcdisc_context), dst_rcdisc2_reset, dst_rcdisc2_step, 0 },
	{ DST_RCDISC3,     "DST_RCDISC3",     sizeof(dst_rcdisc_context), dst_rcdisc3_reset, dst_rcdisc3_step, 0 },
	{ DST_RCDISC4,     "DST_RCDISC4",     sizeof(dst_rcdisc4_context), dst_rcdisc4_reset, dst_rcdisc4_step, 0 },
	{ DST_RCDISC5,     "DST_RCDISC5",     sizeof(dst_rcdisc_context), dst_rcdisc_reset, dst_rcdisc5_step, 0 },
	{ DST_RCINTEGRATE, "DST_RCINTEGRATE", sizeof(dst_rcintegrate_context), dst_rcintegrate_reset, dst_rcintegrate_step, 0 },
	{ DST_RCDISC_MOD,  "DST_RCDISC_MOD",  sizeof(dst_rcdisc_mod_context), dst_rcdisc_mod_reset, dst_rcdisc_mod_step, 0 },
	{ DST_RCFILTER,    "DST_RCFILTER",    sizeof(dst_rcfilter_context), dst_rcfilter_reset, dst_rcfilter_step, 0 },
	{ DST_RCFILTERN,   "DST_RCFILTERN",   sizeof(discrete_filter_coeff), dst_rcfilterN_reset, dst_filter1_step, 0 },
	{ DST_RCDISCN,     "DST_RCDISCN",     sizeof(discrete_filter_coeff), dst_rcfilterN_reset, dst_rcdiscN_step, 0 },
	{ DST_RCDISC2N,    "DST_RCDISC2N",    sizeof(dst_rcdisc2N_context), dst_rcdisc2N_reset, dst_rcdisc2N_step, 0 },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};
