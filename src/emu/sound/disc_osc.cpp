// Discrete analog oscillators: CMOS inverter rings, Norton op-amp oscillators and VCOs,
// and the Schmitt-trigger RC oscillator. Each integrates its capacitor through the
// sample and spends the rest of a sample in the new state after a threshold.
#include <algorithm>
#include <cmath>

#include "discrete.h"
#include "kivo.h"

/***************************************************************************
    INVERTER OSCILLATOR
***************************************************************************/

constexpr int DISC_OSC_INVERTER_OUT_IS_LOGIC = 0x10;

struct dss_inverter_osc_context
{
	double w;
	double wc;
	double vCap;
	double vG2_old;
	double Rp;
	double R1;
	double R2;
	double C;
	double tf_a;
	double tf_b;
};

static inline double inverter_tf(const dss_inverter_osc_context *c, const discrete_inverter_osc_desc *info, double x)
{
	x /= info->vB;
	if (x > 0)
		return info->vB * std::exp(-c->tf_a * std::pow(x, c->tf_b));
	return info->vB;
}

static int inverter_type(discrete_node *node, const discrete_inverter_osc_desc *info)
{
	const int type = info->options & 0x0f;
	if (type > 4)
		fatalerror("DISCRETE_INVERTER_OSC - Wrong type on NODE_%02d", NODE_INDEX(node->node));
	return type;
}

static void dss_inverter_osc_step(discrete_node *node)
{
	dss_inverter_osc_context *c = static_cast<dss_inverter_osc_context *>(node->context);
	const discrete_inverter_osc_desc *info = static_cast<const discrete_inverter_osc_desc *>(node->custom);
	if (info == nullptr)
		return;
	const int type = inverter_type(node, info);
	const double T = discrete_sample_time();

	double vI = c->vCap + c->vG2_old;
	double vG1, vG2, vG3;
	switch (type)
	{
		case 3:
			vI = std::min(DISCRETE_INPUT(0), vI + 0.7);
			break;
		case 4:
			vI = std::max(DISCRETE_INPUT(0), vI - 0.7);
			break;
		default:
			break;
	}
	if (type == 0 || type == 2)
	{
		vG1 = inverter_tf(c, info, vI);
		vG2 = inverter_tf(c, info, vG1);
		vG3 = inverter_tf(c, info, vG2);
	}
	else
	{
		vG1 = 0;
		vG3 = inverter_tf(c, info, vI);
		vG2 = inverter_tf(c, info, vG3);
	}

	bool clamped = false;
	if (info->clamp >= 0)
	{
		if (vI < -info->clamp)
		{
			vI = -info->clamp;
			clamped = type <= 2;
		}
		else if (vI > info->vB + info->clamp)
		{
			vI = info->vB + info->clamp;
			clamped = type <= 2;
		}
	}

	double diff;
	if (type <= 2)
	{
		if (!clamped)
			diff = (vG3 - (c->vCap + vG2)) * (1 - std::exp(c->w * T));
		else
		{
			const double target = vI * c->R1 / (c->Rp + c->R1) + vG3 * c->Rp / (c->Rp + c->R1) - (c->vCap + vG2);
			diff = target * (1 - std::exp(c->wc * T));
		}
	}
	else
	{
		double rMix = c->R1 * c->R2 / (c->R1 + c->R2);
		const double s = (vG3 - vG2) / c->R1 + (DISCRETE_INPUT(1) - vG2) / c->R2;
		double vMix = rMix * s;
		if (type == 3 ? vMix < vI - vG2 - 0.7 : vMix > vI - vG2 + 0.7)
		{
			rMix = 1.0 / (1.0 / rMix + 1.0 / c->Rp);
			vMix = rMix * (s + (type == 3 ? vI - 0.7 : vI + 0.7) / c->Rp - vG2 / c->Rp);
		}
		diff = (vMix - c->vCap) * (1 - std::exp(-T / (rMix * c->C)));
	}

	c->vCap += diff;
	c->vG2_old = vG2;
	node->output = type == 2 ? vG1 : vG3;
	if (info->options & DISC_OSC_INVERTER_OUT_IS_LOGIC)
		node->output = node->output > info->vInFall ? 1 : 0;
}

static void dss_inverter_osc_reset(discrete_node *node)
{
	dss_inverter_osc_context *c = static_cast<dss_inverter_osc_context *>(node->context);
	const discrete_inverter_osc_desc *info = static_cast<const discrete_inverter_osc_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	inverter_type(node, info);
	c->R1 = DISCRETE_INPUT(2);
	c->Rp = DISCRETE_INPUT(3);
	c->C = DISCRETE_INPUT(4);
	c->R2 = DISCRETE_INPUT(5);
	c->w = -1.0 / (c->R1 * c->C);
	c->wc = -1.0 / ((c->R1 * c->Rp / (c->R1 + c->Rp)) * c->C);
	c->vCap = 0;
	c->vG2_old = 0;
	c->tf_b = (std::log(-std::log(info->vOutLow / info->vB)) - std::log(-std::log(info->vOutHigh / info->vB)))
		/ std::log(info->vInRise / info->vInFall);
	c->tf_a = std::exp(-(c->tf_b * std::log(info->vInRise / info->vB) - std::log(-std::log(info->vOutLow / info->vB))));
}

/***************************************************************************
    OP-AMP OSCILLATOR
***************************************************************************/

constexpr uint32_t DISC_OP_AMP_OSCILLATOR_1 = 0x00;
constexpr uint32_t DISC_OP_AMP_OSCILLATOR_VCO_1 = 0x80;
constexpr uint32_t DISC_OP_AMP_OSCILLATOR_VCO_2 = 0x90;
constexpr uint32_t DISC_OP_AMP_OSCILLATOR_VCO_3 = 0xa0;
constexpr uint32_t DISC_OP_AMP_IS_NORTON = 0x01;
constexpr uint32_t DISC_OP_AMP_OSCILLATOR_OUT_SQW = 0x02;

struct dss_op_amp_osc_context
{
	const double *r[8];       // host pointers first: left out of save states
	uint32_t type;
	uint8_t flip_flop;
	uint8_t flip_flop_xor;
	uint8_t output_type;
	double v_out_high;
	double threshold_low;
	double threshold_high;
	double v_cap;
	double r_total;
	double i_fixed;
	double temp1;
	double temp2;
	double temp3;
};

static void dss_op_amp_osc_step(discrete_node *node)
{
	dss_op_amp_osc_context *c = static_cast<dss_op_amp_osc_context *>(node->context);
	const discrete_op_amp_osc_desc *info = static_cast<const discrete_op_amp_osc_desc *>(node->custom);
	if (info == nullptr)
		return;
	const double r1 = *c->r[0], r2 = *c->r[1], r3 = *c->r[2], r4 = *c->r[3];
	const double r5 = *c->r[4], r6 = *c->r[5], r7 = *c->r[6], r8 = *c->r[7];
	const double enable = DISCRETE_INPUT(0);
	double i_c = 0, i_d = 0;
	bool force = false;

	switch (c->type)
	{
		case DISC_OP_AMP_OSCILLATOR_VCO_1 | DISC_OP_AMP_IS_NORTON:
		{
			double v = DISCRETE_INPUT(1);
			if (r7 != 0)
			{
				v = c->i_fixed + DISCRETE_INPUT(1) / r7;
				if (r8 != 0)
					v += DISCRETE_INPUT(2) / r8;
				v *= c->r_total;
			}
			i_d = (v - 0.5) / r1;
			i_c = (v - 0.5) / r2 - i_d;
			force = enable == 0;
			break;
		}
		case DISC_OP_AMP_OSCILLATOR_1 | DISC_OP_AMP_IS_NORTON:
			c->threshold_low = (c->v_out_high / r5 - 0.5 / r4) * r3 + 0.5;
			c->threshold_high = (c->v_out_high / r5 + (c->v_out_high - 0.5) / r4) * r3 + 0.5;
			i_d = c->v_out_high / r1;
			i_c = (c->v_out_high - 0.5) / r2 - i_d;
			break;
		case DISC_OP_AMP_OSCILLATOR_VCO_1:
		{
			const double v = DISCRETE_INPUT(1);
			i_d = (v - v * c->temp1) / r1;
			i_c = -(v * c->temp2 - v * c->temp1) / c->temp3;
			break;
		}
		case DISC_OP_AMP_OSCILLATOR_VCO_2 | DISC_OP_AMP_IS_NORTON:
		{
			const double i = DISCRETE_INPUT(1) / r1;
			i_d = i - c->temp1;
			i_c = c->temp2 - i;
			if (i_d < 0)
			{
				i_d = -i_d;
				force = true;
			}
			break;
		}
		case DISC_OP_AMP_OSCILLATOR_VCO_3 | DISC_OP_AMP_IS_NORTON:
			i_d = c->i_fixed + (DISCRETE_INPUT(1) - 0.5) / r1;
			if (r6 != 0)
				i_d += (DISCRETE_INPUT(2) - 0.5) / r6;
			i_c = c->temp1 - i_d;
			break;
		default:
			break;
	}

	if (c->type != (DISC_OP_AMP_OSCILLATOR_VCO_1 | DISC_OP_AMP_IS_NORTON) && (discrete_int(enable) & 0xff) == 0)
	{
		node->output = 0;
		return;
	}

	double dt = discrete_sample_time();
	double v = c->v_cap;
	int transitions = 0;
	for (int guard = 0; guard < DISCRETE_MAX_SWITCHES; guard++)
	{
		if (c->flip_flop != c->flip_flop_xor || force)
		{
			v += dt * i_c / info->c;
			if (v <= c->threshold_high)
				break;
			c->flip_flop = c->flip_flop_xor;
			transitions++;
			if (force)
			{
				v = std::min(v, c->v_out_high);
				break;
			}
			dt = (v - c->threshold_high) * info->c / i_c;
			v = c->threshold_high;
		}
		else
		{
			v -= dt * i_d / info->c;
			if (v >= c->threshold_low)
				break;
			c->flip_flop ^= 1;
			transitions++;
			dt = (c->threshold_low - v) * info->c / i_d;
			v = c->threshold_low;
		}
		if (dt == 0)
			break;
	}
	c->v_cap = v;

	if (!c->output_type)
		node->output = v;
	else
		node->output = (transitions == 2 ? 1 - c->flip_flop : c->flip_flop) * c->v_out_high;
}

static void dss_op_amp_osc_reset(discrete_node *node)
{
	dss_op_amp_osc_context *c = static_cast<dss_op_amp_osc_context *>(node->context);
	const discrete_op_amp_osc_desc *info = static_cast<const discrete_op_amp_osc_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;

	const double *values[8] = { &info->r1, &info->r2, &info->r3, &info->r4, &info->r5, &info->r6, &info->r7, &info->r8 };
	for (int k = 0; k < 8; k++)
	{
		c->r[k] = values[k];
		const double v = *values[k];
		if (v > double(NODE_START) && v <= double(NODE_SPECIAL) && v == std::trunc(v))
		{
			const discrete_node *rn = discrete_find_node(nullptr, int32_t(v));
			if (rn == nullptr)
				fatalerror("DISCRETE_OP_AMP_OSC - NODE_%02d referenced a non existent node NODE_%02d", NODE_INDEX(node->node), int(v) - NODE_START);
			c->r[k] = &rn->output;
		}
	}
	const double r1 = *c->r[0], r2 = *c->r[1], r3 = *c->r[2], r4 = *c->r[3];
	const double r5 = *c->r[4], r6 = *c->r[5], r7 = *c->r[6], r8 = *c->r[7];
	const double vP = info->vP;

	c->output_type = (info->type & DISC_OP_AMP_OSCILLATOR_OUT_SQW) ? 1 : 0;
	c->type = info->type & 0xf1;
	c->flip_flop = 1;
	c->flip_flop_xor = 0;
	switch (c->type)
	{
		case DISC_OP_AMP_OSCILLATOR_VCO_1 | DISC_OP_AMP_IS_NORTON:
		{
			c->flip_flop = 0;
			c->flip_flop_xor = 1;
			c->i_fixed = 0.5 / r1 + 0.5 / r2;
			double g = 1.0 / r1 + 1.0 / r2 + 1.0 / r7;
			if (r6 != 0)
			{
				c->i_fixed += vP / r6;
				g += 1.0 / r6;
			}
			if (r8 != 0)
				g += 1.0 / r8;
			c->r_total = 1.0 / g;
			const double v = (vP - 0.5) / r5;
			c->threshold_low = (v - (vP - 1) / r4) * r3 + 0.5;
			c->threshold_high = (v + 0.5 / r4) * r3 + 0.5;
			break;
		}
		case DISC_OP_AMP_OSCILLATOR_VCO_1:
		{
			const double a = vP * 0.5 / r4;
			const double b = (vP - 1.5) / r3;
			const double t = 1.0 / (1.0 / r3 + 1.0 / r4);
			c->threshold_high = (a + b) * t;
			c->threshold_low = a * t;
			c->temp1 = r5 / (r5 + r2);
			c->temp2 = r6 / (r6 + r1);
			c->temp3 = 1.0 / (1.0 / r1 + 1.0 / r6);
			break;
		}
		case DISC_OP_AMP_OSCILLATOR_VCO_2 | DISC_OP_AMP_IS_NORTON:
		case DISC_OP_AMP_OSCILLATOR_VCO_3 | DISC_OP_AMP_IS_NORTON:
		{
			if (c->type == (DISC_OP_AMP_OSCILLATOR_VCO_2 | DISC_OP_AMP_IS_NORTON))
			{
				c->temp1 = (vP - 0.5) / r2;
				c->temp2 = (vP - 0.5) * (1.0 / r2 + 1.0 / r6);
			}
			else
			{
				c->i_fixed = r7 != 0 ? (vP - 0.5) / r7 : 0;
				c->temp1 = (vP - 1) / r2;
			}
			const double v = (vP - 0.5) / r5;
			c->threshold_low = (v - 0.5 / r4) * r3 + 0.5;
			c->threshold_high = (v + (vP - 1) / r4) * r3 + 0.5;
			break;
		}
		default:
			break;
	}
	c->v_out_high = (info->type & DISC_OP_AMP_IS_NORTON) ? vP - 0.5 : vP - 1.5;
	c->v_cap = 0;
	dss_op_amp_osc_step(node);
}

/***************************************************************************
    SCHMITT OSCILLATOR
***************************************************************************/

constexpr int DISC_SCHMITT_OSC_IN_IS_VOLTAGE = 0x01;
constexpr int DISC_SCHMITT_OSC_ENAB_MASK = 0x06;
constexpr int DISC_SCHMITT_OSC_ENAB_IS_AND = 0x00;
constexpr int DISC_SCHMITT_OSC_ENAB_IS_NAND = 0x02;
constexpr int DISC_SCHMITT_OSC_ENAB_IS_OR = 0x04;
constexpr int DISC_SCHMITT_OSC_ENAB_IS_NOR = 0x06;

struct dss_schmitt_osc_context
{
	double ration_in;
	double ratio_feedback;
	double v_cap;
	double rc;
	double exponent;
	int32_t state;
	int32_t enable_type;
	uint8_t input_is_voltage;
};

static void dss_schmitt_osc_step(discrete_node *node)
{
	dss_schmitt_osc_context *c = static_cast<dss_schmitt_osc_context *>(node->context);
	const discrete_schmitt_osc_desc *info = static_cast<const discrete_schmitt_osc_desc *>(node->custom);
	if (info == nullptr)
		return;

	double supply;
	if (c->input_is_voltage)
		supply = c->ration_in * DISCRETE_INPUT(1);
	else
		supply = DISCRETE_INPUT(1) != 0 ? c->ration_in * info->vGate : 0;

	double e = c->exponent;
	double vS = c->v_cap;
	double v = vS;
	for (int guard = 0; guard < DISCRETE_MAX_SWITCHES; guard++)
	{
		v = e * (supply + (c->state ? c->ratio_feedback : 0) - vS) + vS;
		double t;
		if (c->state == 0 && v < info->trshFall)
		{
			t = c->rc * std::log(1.0 / (1.0 - (info->trshFall - v) / vS));
			e = 1.0 - std::exp(-t / c->rc);
			c->state = 1;
			vS = info->trshFall;
		}
		else if (c->state == 1 && v > info->trshRise)
		{
			t = c->rc * std::log(1.0 / (1.0 - (v - info->trshRise) / (info->vGate - vS)));
			e = 1.0 - std::exp(-t / c->rc);
			c->state = 0;
			vS = info->trshRise;
		}
		else
			break;
		if (t == 0)
			break;
	}
	c->v_cap = v;

	const bool g = discrete_int(DISCRETE_INPUT(0)) != 0;
	const bool st = c->state != 0;
	bool out;
	switch (c->enable_type)
	{
		case DISC_SCHMITT_OSC_ENAB_IS_AND:  out = g && st; break;
		case DISC_SCHMITT_OSC_ENAB_IS_NAND: out = !(g && st); break;
		case DISC_SCHMITT_OSC_ENAB_IS_OR:   out = g || st; break;
		default:                            out = !(g || st); break;
	}
	node->output = out ? DISCRETE_INPUT(2) : 0;
}

static void dss_schmitt_osc_reset(discrete_node *node)
{
	dss_schmitt_osc_context *c = static_cast<dss_schmitt_osc_context *>(node->context);
	const discrete_schmitt_osc_desc *info = static_cast<const discrete_schmitt_osc_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->enable_type = info->options & DISC_SCHMITT_OSC_ENAB_MASK;
	c->input_is_voltage = (info->options & DISC_SCHMITT_OSC_IN_IS_VOLTAGE) ? 1 : 0;
	c->ration_in = info->rFeedback / (info->rIn + info->rFeedback);
	c->ratio_feedback = info->rIn / (info->rIn + info->rFeedback) * info->vGate;
	c->rc = (info->rIn * info->rFeedback / (info->rIn + info->rFeedback)) * info->c;
	c->exponent = 1.0 - std::exp(-1.0 / (c->rc * discrete_sample_rate()));
	c->state = 1;
	c->v_cap = 0;
	node->output = info->options == 0 ? DISCRETE_INPUT(2) : 0;
}

const discrete_module discrete_oscillator_modules[] =
{
	{ DSS_INVERTER_OSC, "DSS_INVERTER_OSC", sizeof(dss_inverter_osc_context), dss_inverter_osc_reset, dss_inverter_osc_step, 0 },
	{ DSS_OP_AMP_OSC,   "DSS_OP_AMP_OSC",   sizeof(dss_op_amp_osc_context), dss_op_amp_osc_reset, dss_op_amp_osc_step, int32_t(sizeof(const double *) * 8) },
	{ DSS_SCHMITT_OSC,  "DSS_SCHMITT_OSC",  sizeof(dss_schmitt_osc_context), dss_schmitt_osc_reset, dss_schmitt_osc_step, 0 },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};
