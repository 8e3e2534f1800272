// Discrete circuit stages: the resistor-ladder DAC, the diode mixer, op-amp
// integrators, the final mixer, Norton op-amp stages, the op-amp one-shot and the
// triggered VCA.
#include <algorithm>
#include <cmath>

#include "discrete.h"

#define ENABLE (DISCRETE_INPUT(0) != 0)


// The trigger function of the integrator and the VCA over truncated trigger levels.
static inline bool trigger_function(int code, int t0, int t1, int t2)
{
	switch (code)
	{
		case 1: return t0 != 0;
		case 2: return t0 == 0;
		case 3: return t1 != 0;
		case 4: return t1 == 0;
		case 5: return t2 != 0;
		case 6: return t2 == 0;
		case 7: return t0 != 0 && t1 != 0;
		case 8: return !(t0 != 0 && t1 != 0);
		default: return true;
	}
}

/***************************************************************************
    DAC LADDER, DIODE MIXER
***************************************************************************/

struct dst_dac_r1_context
{
	double i_bias;
	double exponent;
	double r_total;
};

static inline int ladder_length(const discrete_dac_r1_ladder *info)
{
	return std::clamp(info->ladderLength, 0, 8);
}

static void dst_dac_r1_step(discrete_node *node)
{
	dst_dac_r1_context *c = static_cast<dst_dac_r1_context *>(node->context);
	const discrete_dac_r1_ladder *info = static_cast<const discrete_dac_r1_ladder *>(node->custom);
	if (!ENABLE || info == nullptr)
		return;
	const int data = discrete_int(DISCRETE_INPUT(1));
	double v = c->i_bias;
	for (int bit = 0; bit < ladder_length(info); bit++)
		if ((data & (1 << bit)) && info->r[bit] != 0)
			v += DISCRETE_INPUT(2) / info->r[bit];
	v *= c->r_total;
	if (info->cFilter != 0)
		discrete_follow(&node->output, v, c->exponent);
	else
		node->output = v;
}

static void dst_dac_r1_reset(discrete_node *node)
{
	dst_dac_r1_context *c = static_cast<dst_dac_r1_context *>(node->context);
	const discrete_dac_r1_ladder *info = static_cast<const discrete_dac_r1_ladder *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->i_bias = info->rBias != 0 ? info->vBias / info->rBias : 0;
	double g = 0;
	for (int bit = 0; bit < ladder_length(info); bit++)
		if (info->r[bit] != 0)
			g += 1.0 / info->r[bit];
	if (info->rBias != 0)
		g += 1.0 / info->rBias;
	if (info->rGnd != 0)
		g += 1.0 / info->rGnd;
	c->r_total = 1.0 / g;
	if (info->cFilter != 0)
		c->exponent = discrete_rc_exponent(c->r_total, info->cFilter);
}

struct dst_size_context
{
	int32_t size;
};

static void dst_diode_mix_step(discrete_node *node)
{
	const dst_size_context *c = static_cast<const dst_size_context *>(node->context);
	if (!ENABLE)
	{
		node->output = 0;
		return;
	}
	double m = 0;
	const int size = std::clamp(c->size, 0, DISCRETE_MAX_INPUTS - 2);
	for (int i = 0; i < size; i++)
		m = std::max(m, DISCRETE_INPUT(2 + i));
	node->output = std::max(0.0, m - DISCRETE_INPUT(1));
}

static void dst_diode_mix_reset(discrete_node *node)
{
	static_cast<dst_size_context *>(node->context)->size = node->active_inputs - 2;
	dst_diode_mix_step(node);
}

/***************************************************************************
    INTEGRATOR
***************************************************************************/

constexpr uint32_t DISC_INTEGRATE_OP_AMP_1 = 0x00;
constexpr uint32_t DISC_INTEGRATE_OP_AMP_2 = 0x10;
constexpr uint32_t DISC_OP_AMP_IS_NORTON = 0x01;

struct dst_integrate_context
{
	double change;
	double v_max_in;
	double v_max_in_d;
	double v_max_out;
};

static void dst_integrate_step(discrete_node *node)
{
	dst_integrate_context *c = static_cast<dst_integrate_context *>(node->context);
	const discrete_integrate_info *info = static_cast<const discrete_integrate_info *>(node->custom);
	if (info == nullptr)
		return;
	const int t0 = discrete_int(DISCRETE_INPUT(0)), t1 = discrete_int(DISCRETE_INPUT(1));
	const double rate = discrete_sample_rate();

	switch (info->type)
	{
		case DISC_INTEGRATE_OP_AMP_1:
			if (DISCRETE_INPUT(0) != 0)
			{
				node->output = c->v_max_out;
				return;
			}
			node->output -= c->change;
			break;
		case DISC_INTEGRATE_OP_AMP_1 | DISC_OP_AMP_IS_NORTON:
		{
			const double i = std::max(0.0, (DISCRETE_INPUT(0) - 0.5) / info->r2);
			node->output += ((i - c->v_max_in / info->r1) / rate) / info->c;
			break;
		}
		case DISC_INTEGRATE_OP_AMP_2 | DISC_OP_AMP_IS_NORTON:
		{
			const double i_neg = trigger_function(discrete_int(info->f0), t0, t1, 0) ? c->v_max_in_d / info->r1 : 0;
			const double i_pos = trigger_function(discrete_int(info->f1), t0, t1, 0) ? c->v_max_in / info->r2 : 0;
			const double i_pos2 = trigger_function(discrete_int(info->f2), t0, t1, 0) ? c->v_max_in_d / info->r3 : 0;
			node->output += ((i_pos + i_pos2 - i_neg) / rate) / info->c;
			break;
		}
		default:
			break;
	}
	node->output = std::clamp(node->output, 0.0, std::max(0.0, c->v_max_out));
}

static void dst_integrate_reset(discrete_node *node)
{
	dst_integrate_context *c = static_cast<dst_integrate_context *>(node->context);
	const discrete_integrate_info *info = static_cast<const discrete_integrate_info *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	if (info->type & DISC_OP_AMP_IS_NORTON)
	{
		c->v_max_out = info->vP - 0.5;
		c->v_max_in = info->v1 - 0.5;
		c->v_max_in_d = info->v1 - 1.0;
	}
	else
	{
		c->v_max_out = info->vP - 1.5;
		c->change = ((info->v1 - info->v1 * info->r3 / (info->r3 + info->r2)) / info->r1) / discrete_sample_rate() / info->c;
	}
}

/***************************************************************************
    MIXER
***************************************************************************/

constexpr int DISC_MIXER_IS_RESISTOR = 0;
constexpr int DISC_MIXER_IS_OP_AMP = 1;
constexpr int DISC_MIXER_IS_OP_AMP_WITH_RI = 2;
constexpr int DISC_MIXER_HAS_R_NODE = 4;

struct dst_mixer_context
{
	const double *r_node[8];          // host pointers first: left out of save states
	int32_t type;
	int32_t size;
	double r_total;
	double exponent_rc[8];
	double v_cap[8];
	double exponent_c_f;
	double exponent_c_amp;
	double v_cap_f;
	double v_cap_amp;
	double gain;
};

// The RC exponent of input i's coupling capacitor for a resistance by the base type.
static double mixer_input_exponent(const discrete_mixer_desc *info, int type, double r, double c)
{
	switch (type & 3)
	{
		case DISC_MIXER_IS_OP_AMP: break;
		case DISC_MIXER_IS_OP_AMP_WITH_RI: r += info->rI; break;
		default: if (info->rF != 0) r = discrete_parallel(r, info->rF); break;
	}
	return discrete_rc_exponent(r, c);
}

static void dst_mixer_step(discrete_node *node)
{
	dst_mixer_context *c = static_cast<dst_mixer_context *>(node->context);
	const discrete_mixer_desc *info = static_cast<const discrete_mixer_desc *>(node->custom);
	if (!ENABLE || info == nullptr)
	{
		node->output = 0;
		return;
	}
	const int base = c->type & 3;
	const int size = std::clamp(c->size, 0, 8);
	double g = c->r_total;
	double i = 0;
	for (int k = 0; k < size && k + 1 < DISCRETE_MAX_INPUTS; k++)
	{
		double v = DISCRETE_INPUT(k + 1);
		double r = info->r[k];
		if (c->r_node[k] != nullptr)
		{
			const double rn = *c->r_node[k];
			if (rn == 0)
				continue;
			r += rn;
			g += 1.0 / r;
			if (info->c[k] != 0)
				c->exponent_rc[k] = mixer_input_exponent(info, c->type, r, info->c[k]);
		}
		if (r == 0)
			continue;
		if (info->c[k] != 0)
		{
			discrete_follow(&c->v_cap[k], v - info->vRef, c->exponent_rc[k]);
			v -= c->v_cap[k];
		}
		if (base == DISC_MIXER_IS_OP_AMP)
			v = info->vRef - v;
		i += v / r;
	}

	if (base == DISC_MIXER_IS_OP_AMP_WITH_RI)
		i += info->vRef / info->rI;
	double v = i * (base == DISC_MIXER_IS_OP_AMP ? info->rF : 1.0 / g);
	if (base == DISC_MIXER_IS_OP_AMP_WITH_RI)
		v = (info->vRef - v) * c->gain + info->vRef;

	if (info->cF != 0)
	{
		if (c->type & DISC_MIXER_HAS_R_NODE)
			c->exponent_c_f = discrete_rc_exponent(1.0 / g, info->cF);
		discrete_follow(&c->v_cap_f, v - info->vRef, c->exponent_c_f);
		v = c->v_cap_f;
	}
	if (info->cAmp != 0)
	{
		discrete_follow(&c->v_cap_amp, v, c->exponent_c_amp);
		v -= c->v_cap_amp;
	}
	node->output = v * info->gain;
}

static void dst_mixer_reset(discrete_node *node)
{
	dst_mixer_context *c = static_cast<dst_mixer_context *>(node->context);
	const discrete_mixer_desc *info = static_cast<const discrete_mixer_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;

	for (int k = 0; k < 8; k++)
	{
		const discrete_node *rn = info->r_node[k] != 0 ? discrete_find_node(nullptr, info->r_node[k]) : nullptr;
		c->r_node[k] = rn != nullptr ? &rn->output : nullptr;
	}
	c->size = std::clamp(node->active_inputs - 1, 0, 8);
	c->type = (info->type == DISC_MIXER_IS_OP_AMP && info->rI != 0) ? DISC_MIXER_IS_OP_AMP_WITH_RI : info->type & 3;
	c->r_total = 0;
	for (int k = 0; k < c->size; k++)
	{
		c->v_cap[k] = 0;
		if (c->r_node[k] != nullptr)
			c->type |= DISC_MIXER_HAS_R_NODE;
		else
		{
			if (info->r[k] != 0)
				c->r_total += 1.0 / info->r[k];
			if (info->c[k] != 0)
				c->exponent_rc[k] = mixer_input_exponent(info, c->type, info->r[k], info->c[k]);
		}
	}
	if (info->rF != 0 && info->type == DISC_MIXER_IS_RESISTOR)
		c->r_total += 1.0 / info->rF;
	if ((c->type & 3) == DISC_MIXER_IS_OP_AMP_WITH_RI)
		c->r_total += 1.0 / info->rI;

	if (info->cF != 0)
		c->exponent_c_f = discrete_rc_exponent(info->type == DISC_MIXER_IS_OP_AMP ? info->rF : 1.0 / c->r_total, info->cF);
	if (info->cAmp != 0)
		c->exponent_c_amp = discrete_rc_exponent(100000, info->cAmp);
	c->v_cap_f = 0;
	c->v_cap_amp = 0;
	c->gain = (c->type & 3) == DISC_MIXER_IS_OP_AMP_WITH_RI ? info->rF / info->rI : 0;
}

/***************************************************************************
    NORTON OP-AMP STAGE AND ONE-SHOT
***************************************************************************/

struct dst_op_amp_context
{
	uint8_t has_cap;
	uint8_t has_r1;
	uint8_t has_r4;
	double v_max;
	double i_fixed;
	double v_cap;
	double exponent;
};

static void dst_op_amp_step(discrete_node *node)
{
	dst_op_amp_context *c = static_cast<dst_op_amp_context *>(node->context);
	const discrete_op_amp_info *info = static_cast<const discrete_op_amp_info *>(node->custom);
	if (!ENABLE || info == nullptr || info->type != DISC_OP_AMP_IS_NORTON)
	{
		node->output = 0;
		return;
	}
	const double i1 = c->has_r1 ? std::max(0.0, (DISCRETE_INPUT(1) - 0.5) / info->r1) : 0;
	const double i2 = std::max(0.0, (DISCRETE_INPUT(2) - 0.5) / info->r2);
	const double i = i2 - (i1 + c->i_fixed);
	double v;
	if (c->has_cap)
		v = c->has_r4 ? c->v_cap + (i * info->r4 - c->v_cap) * c->exponent : c->v_cap + i / c->exponent;
	else
		v = i * info->r4;
	v = std::min(std::max(v, info->vN), c->v_max);
	c->v_cap = v;
	node->output = v;
}

static void dst_op_amp_reset(discrete_node *node)
{
	dst_op_amp_context *c = static_cast<dst_op_amp_context *>(node->context);
	const discrete_op_amp_info *info = static_cast<const discrete_op_amp_info *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->has_r1 = info->r1 > 0;
	c->has_r4 = info->r4 > 0;
	c->v_max = info->vP - 0.5;
	c->v_cap = 0;
	c->has_cap = 0;
	c->i_fixed = 0;
	if (info->c > 0)
	{
		c->has_cap = 1;
		c->exponent = c->has_r4 ? discrete_rc_exponent(info->r4, info->c) : discrete_sample_rate() * info->c;
	}
	if (info->r3 > 0)
		c->i_fixed = (info->vP - 0.5) / info->r3;
}

struct dst_op_amp_1sht_context
{
	double i_fixed;
	double v_max;
	double r34ratio;
	double v_cap1;
	double v_cap2;
	double exponent1c;
	double exponent1d;
	double exponent2;
};

static void dst_op_amp_1sht_step(discrete_node *node)
{
	dst_op_amp_1sht_context *c = static_cast<dst_op_amp_1sht_context *>(node->context);
	const discrete_op_amp_1sht_desc *info = static_cast<const discrete_op_amp_1sht_desc *>(node->custom);
	if (info == nullptr)
		return;
	const double d = DISCRETE_INPUT(0) - c->v_cap2;
	c->v_cap2 += d * c->exponent2;
	const double i_minus = std::max(0.0, (c->v_cap1 - 0.5) / info->r3);
	node->output = (d / info->r2 + node->output / info->r5 <= i_minus + c->i_fixed) ? info->vN : c->v_max;

	if (c->v_cap1 <= node->output)
		discrete_follow(&c->v_cap1, (node->output - 0.5) * c->r34ratio + 0.5, c->exponent1c);
	else if (c->v_cap1 - node->output <= 0.6)
		discrete_follow(&c->v_cap1, node->output, c->exponent1d);
	else
		c->v_cap1 = node->output + 0.6;
}

static void dst_op_amp_1sht_reset(discrete_node *node)
{
	dst_op_amp_1sht_context *c = static_cast<dst_op_amp_1sht_context *>(node->context);
	const discrete_op_amp_1sht_desc *info = static_cast<const discrete_op_amp_1sht_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->exponent1c = discrete_rc_exponent(discrete_parallel(info->r3, info->r4), info->c1);
	c->exponent1d = discrete_rc_exponent(info->r4, info->c1);
	c->exponent2 = discrete_rc_exponent(info->r2, info->c2);
	c->v_cap1 = c->v_cap2 = 0;
	c->i_fixed = (info->vP - 0.5) / info->r1;
	c->v_max = info->vP - 0.5;
	c->r34ratio = info->r3 / (info->r3 + info->r4);
}

/***************************************************************************
    TRIGGERED VCA
***************************************************************************/

struct dst_tvca_op_amp_context
{
	double v_out_max;
	double v_trig[2];
	double v_trig2;
	double v_trig3;
	double i_fixed;
	double exponent_c[2];
	double exponent_d[2];
	double exponent2[2];     // discharge, charge
	double exponent3[2];
	double v_cap1;
	double v_cap2;
	double v_cap3;
	double r67;
};

static void dst_tvca_op_amp_step(discrete_node *node)
{
	dst_tvca_op_amp_context *c = static_cast<dst_tvca_op_amp_context *>(node->context);
	const discrete_op_amp_tvca_info *info = static_cast<const discrete_op_amp_tvca_info *>(node->custom);
	if (info == nullptr)
		return;
	const int t0 = discrete_int(DISCRETE_INPUT(0)), t1 = discrete_int(DISCRETE_INPUT(1)), t2 = discrete_int(DISCRETE_INPUT(2));
	const int s = trigger_function(info->f3, t0, t1, t2) ? 1 : 0;

	const double i2 = (info->r2 != 0 && trigger_function(info->f0, t0, t1, t2)) ? std::max(0.0, (DISCRETE_INPUT(3) - 0.5) / info->r2) : 0;
	const double i3 = (info->r3 != 0 && trigger_function(info->f1, t0, t1, t2)) ? std::max(0.0, (DISCRETE_INPUT(4) - 0.5) / info->r3) : 0;

	if (trigger_function(info->f2, t0, t1, t2))
		discrete_follow(&c->v_cap1, c->v_trig[s], c->exponent_c[s]);
	else
		discrete_follow(&c->v_cap1, s ? 0.5 : 0.0, c->exponent_d[s]);

	double i1 = s ? (c->v_cap1 - 0.5) / c->r67 : 0;
	if (i1 < 0)
		i1 = 0;
	if (info->r9 != 0)
	{
		const int s4 = trigger_function(info->f4, t0, t1, t2) ? 1 : 0;
		discrete_follow(&c->v_cap2, s4 ? c->v_trig2 : 0.0, c->exponent2[s4]);
		i1 += c->v_cap2 / info->r9;
	}
	if (info->r11 != 0)
	{
		const int s5 = trigger_function(info->f5, t0, t1, t2) ? 1 : 0;
		discrete_follow(&c->v_cap3, s5 ? c->v_trig3 : 0.0, c->exponent3[s5]);
		i1 += c->v_cap3 / info->r11;
	}
	const double i = std::max(0.0, i1 - (i3 + i2 + c->i_fixed));
	node->output = std::min(i * info->r4, c->v_out_max);
}

static void dst_tvca_op_amp_reset(discrete_node *node)
{
	dst_tvca_op_amp_context *c = static_cast<dst_tvca_op_amp_context *>(node->context);
	const discrete_op_amp_tvca_info *info = static_cast<const discrete_op_amp_tvca_info *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->v_out_max = info->vP - 0.5;
	c->r67 = info->r6 + info->r7;
	c->v_trig[0] = (info->v1 - 0.6) * info->r6 / (info->r6 + info->r5);
	c->v_trig[1] = ((info->v1 - 0.6) - 0.5) * c->r67 / (c->r67 + info->r5) + 0.5;
	c->i_fixed = (info->vP - 0.5) / info->r1;
	c->exponent_c[0] = discrete_rc_exponent(discrete_parallel(info->r5, info->r6), info->c1);
	c->exponent_c[1] = discrete_rc_exponent(discrete_parallel(info->r5, c->r67), info->c1);
	c->exponent_d[0] = info->r6 != 0 ? discrete_rc_exponent(info->r6, info->c1) : 0;
	c->exponent_d[1] = discrete_rc_exponent(c->r67, info->c1);
	if (info->r9 != 0)
	{
		c->v_trig2 = ((info->v2 - 0.6) - 0.5) * info->r9 / (info->r9 + info->r8);
		c->exponent2[0] = discrete_rc_exponent(info->r9, info->c2);
		c->exponent2[1] = discrete_rc_exponent(discrete_parallel(info->r8, info->r9), info->c2);
	}
	if (info->r11 != 0)
	{
		c->v_trig3 = ((info->v3 - 0.6) - 0.5) * info->r11 / (info->r11 + info->r10);
		c->exponent3[0] = discrete_rc_exponent(info->r11, info->c3);
		c->exponent3[1] = discrete_rc_exponent(discrete_parallel(info->r10, info->r11), info->c3);
	}
	c->v_cap1 = c->v_cap2 = c->v_cap3 = 0;
	dst_tvca_op_amp_step(node);
}

const discrete_module discrete_stage_modules[] =
{
	{ DST_DAC_R1,      "DST_DAC_R1",      sizeof(dst_dac_r1_context), dst_dac_r1_reset, dst_dac_r1_step, 0 },
	{ DST_DIODE_MIX,   "DST_DIODE_MIX",   sizeof(dst_size_context), dst_diode_mix_reset, dst_diode_mix_step, 0 },
	{ DST_INTEGRATE,   "DST_INTEGRATE",   sizeof(dst_integrate_context), dst_integrate_reset, dst_integrate_step, 0 },
	{ DST_MIXER,       "DST_MIXER",       sizeof(dst_mixer_context), dst_mixer_reset, dst_mixer_step, int32_t(sizeof(const double *) * 8) },
	{ DST_OP_AMP,      "DST_OP_AMP",      sizeof(dst_op_amp_context), dst_op_amp_reset, dst_op_amp_step, 0 },
	{ DST_OP_AMP_1SHT, "DST_OP_AMP_1SHT", sizeof(dst_op_amp_1sht_context), dst_op_amp_1sht_reset, dst_op_amp_1sht_step, 0 },
	{ DST_TVCA_OP_AMP, "DST_TVCA_OP_AMP", sizeof(dst_tvca_op_amp_context), dst_tvca_op_amp_reset, dst_tvca_op_amp_step, 0 },
	{ DST_VCA,         "DST_VCA",         0, nullptr, nullptr, 0 },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};
