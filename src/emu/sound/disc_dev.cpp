// Discrete timer devices: the 555 as astable, monostable and constant-current VCO,
// the 555 VCO around an op-amp current source, and the 566 VCO. Each integrates its
// timing capacitor through the sample, switching state at the thresholds and counting
// the switches so that outputs can report sub-sample timing.
#include <algorithm>
#include <cmath>

#include "discrete.h"
#include "kivo.h"

// Logs each supply fault of a 555 node; true when the node is to stay silent.
static bool check_555_supply(const discrete_node *node, double v_pos, double threshold, double trigger)
{
	bool error = false;
	if (threshold > v_pos)
	{
		logerror("[Threshold > B+]");
		error = true;
	}
	if (threshold <= trigger)
	{
		logerror("[Threshold <= Trigger]");
		error = true;
	}
	if (trigger < 0)
	{
		logerror("[Trigger < 0]");
		error = true;
	}
	if (v_pos <= 0)
	{
		logerror("[B+ <= 0]");
		error = true;
	}
	if (error)
		logerror(" - NODE_%d DISABLED!\n", NODE_INDEX(node->node));
	return error;
}

static inline double default_value(double v, double fallback)
{
	return v == DEFAULT_555_VALUE ? fallback : v;
}

// What a sample of a 555 model reports, by output type.
struct timer_sample
{
	int flip_flop;
	int count_f;
	int count_r;
	double x_time;     // time from the last switch to the end of the sample, in samples
};

static double timer_counting_output(int type, const timer_sample &s, double v_out_high, double ac_shift)
{
	switch (type)
	{
		case DISC_555_OUT_COUNT_F: return s.count_f;
		case DISC_555_OUT_COUNT_R: return s.count_r;
		case DISC_555_OUT_ENERGY: return (s.flip_flop ? s.x_time : 1.0 - s.x_time) * v_out_high + ac_shift;
		case DISC_555_OUT_LOGIC_X: return s.x_time + s.flip_flop;
		case DISC_555_OUT_COUNT_F_X: return s.count_f ? s.x_time + s.count_f : 0;
		case DISC_555_OUT_COUNT_R_X: return s.count_r ? s.x_time + s.count_r : 0;
		default: return 0;
	}
}

// A 555 model's output of the given type: the square wave, the capacitor voltage (less
// the given offset for an AC-coupled output) or one of the counting outputs.
static double timer_555_output(int type, const timer_sample &s, double cap_voltage, double cap_offset, double v_out_high, double ac_shift)
{
	switch (type)
	{
		case DISC_555_OUT_SQW: return s.flip_flop * v_out_high + ac_shift;
		case DISC_555_OUT_CAP: return cap_voltage - cap_offset;
		default: return timer_counting_output(type, s, v_out_high, ac_shift);
	}
}

/***************************************************************************
    555 ASTABLE
***************************************************************************/

struct dsd_555_astbl_context
{
	int32_t error;
	int32_t use_ctrlv;
	int32_t output_type;
	int32_t output_is_ac;
	double ac_shift;
	int32_t flip_flop;
	double t_rc_default;
	double cap_voltage;
	double threshold;
	double trigger;
	double v_out_high;
	double v_charge;
};

static void dsd_555_astbl_step(discrete_node *node)
{
	dsd_555_astbl_context *c = static_cast<dsd_555_astbl_context *>(node->context);
	const discrete_555_desc *info = static_cast<const discrete_555_desc *>(node->custom);
	if (info == nullptr)
		return;
	if (DISCRETE_INPUT(0) == 0 || c->error)
	{
		node->output = 0;
		c->cap_voltage = 0;
		c->flip_flop = 1;
		return;
	}

	timer_sample s = { c->flip_flop, 0, 0, 0 };
	if (c->use_ctrlv)
	{
		const double v = DISCRETE_INPUT(4);
		if (v < 0.25)
			return;
		c->threshold = v;
		c->trigger = v / 2;
		if (c->cap_voltage >= c->threshold && s.flip_flop)
		{
			s.flip_flop = 0;
			s.count_f = 1;
		}
		else if (c->cap_voltage <= c->trigger && !s.flip_flop)
		{
			s.flip_flop = 1;
			s.count_r = 1;
		}
	}

	const double r1 = DISCRETE_INPUT(1), r2 = DISCRETE_INPUT(2), cap = DISCRETE_INPUT(3);
	const double T = discrete_sample_time();
	double v;
	double remainder = c->t_rc_default;
	if (cap == 0)
	{
		v = c->v_charge;
		s.flip_flop = 1;
		c->cap_voltage = 0;
	}
	else
	{
		double dt = T;
		double vc = c->cap_voltage;
		v = vc;
		for (int guard = 0; guard < DISCRETE_MAX_SWITCHES; guard++)
		{
			if (!s.flip_flop)
			{
				v = r2 == 0 ? c->trigger : vc * std::exp(-dt / (r2 * cap));
				if (v > c->trigger)
					break;
				s.count_r++;
				s.flip_flop = 1;
				dt = r2 * cap * std::log(1.0 / (1.0 - (c->trigger - v) / vc));
				vc = c->trigger;
			}
			else
			{
				if (r1 == 0)
				{
					v = vc * std::exp(-dt / (cap * 10000000.0));
					break;
				}
				const double r = (info->options & DISC_555_ASTABLE_HAS_FAST_CHARGE_DIODE) ? r2 : r1 + r2;
				v = vc + (c->v_charge - vc) * (1.0 - std::exp(-dt / (r * cap)));
				if (v <= c->threshold)
					break;
				s.count_f++;
				s.flip_flop = 0;
				dt = r * cap * std::log(1.0 / (1.0 - (v - c->threshold) / (c->v_charge - vc)));
				vc = c->threshold;
			}
			remainder = dt;
			if (dt == 0)
				break;
		}
		c->cap_voltage = v;
	}
	c->flip_flop = s.flip_flop;
	s.x_time = remainder / T;

	node->output = timer_555_output(c->output_type, s, v, c->output_is_ac ? c->threshold * 3.0 / 4.0 : 0, c->v_out_high, c->ac_shift);
}

static void dsd_555_astbl_reset(discrete_node *node)
{
	dsd_555_astbl_context *c = static_cast<dsd_555_astbl_context *>(node->context);
	const discrete_555_desc *info = static_cast<const discrete_555_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->use_ctrlv = (node->input_is_node >> 4) & 1;
	c->output_type = info->options & DISC_555_OUT_MASK;
	c->v_out_high = default_value(info->v_out_high, info->v_pos - 1.2);
	if (DISCRETE_INPUT(4) == -1 || c->use_ctrlv)
	{
		c->threshold = default_value(info->threshold, info->v_pos * 2.0 / 3.0);
		c->trigger = default_value(info->trigger, info->v_pos / 3.0);
	}
	else
	{
		c->threshold = DISCRETE_INPUT(4);
		c->trigger = DISCRETE_INPUT(4) / 2;
	}
	c->output_is_ac = (info->options & DISC_555_OUT_AC) ? 1 : 0;
	c->ac_shift = c->output_is_ac ? -c->v_out_high / 2 : 0;
	c->error = check_555_supply(node, info->v_pos, c->threshold, c->trigger);
	c->v_charge = (info->options & DISC_555_ASTABLE_HAS_FAST_CHARGE_DIODE) ? info->v_pos - 0.5 : info->v_pos;
	c->flip_flop = 1;
	c->cap_voltage = 0;
	c->t_rc_default = c->output_type == DISC_555_OUT_ENERGY ? discrete_sample_time() : 0;
	dsd_555_astbl_step(node);
}

/***************************************************************************
    555 MONOSTABLE
***************************************************************************/

struct dsd_555_mstbl_context
{
	int32_t error;
	int32_t trig_is_logic;
	int32_t trig_discharges_cap;
	int32_t output_type;
	int32_t output_is_ac;
	double ac_shift;
	int32_t flip_flop;
	double cap_voltage;
	double threshold;
	double trigger;
	double v_out_high;
};

static void dsd_555_mstbl_step(discrete_node *node)
{
	dsd_555_mstbl_context *c = static_cast<dsd_555_mstbl_context *>(node->context);
	const discrete_555_desc *info = static_cast<const discrete_555_desc *>(node->custom);
	if (info == nullptr)
		return;
	if (DISCRETE_INPUT(0) == 0 || c->error)
	{
		node->output = 0;
		c->cap_voltage = 0;
		c->flip_flop = 0;
		return;
	}

	const bool triggered = c->trig_is_logic ? DISCRETE_INPUT(1) == 0 : DISCRETE_INPUT(1) < c->trigger;
	if (triggered && c->trig_discharges_cap)
		c->cap_voltage = 0;

	if (!c->flip_flop)
	{
		if (triggered)
		{
			c->flip_flop = 1;
			return;
		}
	}
	else
	{
		const double r = DISCRETE_INPUT(2), cap = DISCRETE_INPUT(3);
		if (cap == 0)
		{
			c->flip_flop = 0;
			c->cap_voltage = info->v_pos;
		}
		else
		{
			double v = c->cap_voltage + (info->v_pos - c->cap_voltage) * (1.0 - std::exp(-discrete_sample_time() / (r * cap)));
			if (v >= c->threshold && !triggered)
			{
				c->flip_flop = 0;
				v = 0;
			}
			c->cap_voltage = v;
		}
	}

	switch (c->output_type)
	{
		case DISC_555_OUT_SQW:
			node->output = c->flip_flop * c->v_out_high + c->ac_shift;
			break;
		case DISC_555_OUT_CAP:
			node->output = c->cap_voltage - (c->output_is_ac ? c->threshold * 3.0 / 4.0 : 0);
			break;
		default:
			break;
	}
}

static void dsd_555_mstbl_reset(discrete_node *node)
{
	dsd_555_mstbl_context *c = static_cast<dsd_555_mstbl_context *>(node->context);
	const discrete_555_desc *info = static_cast<const discrete_555_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->output_type = info->options & DISC_555_OUT_MASK;
	if (c->output_type == DISC_555_OUT_COUNT_F || c->output_type == DISC_555_OUT_COUNT_R)
		c->output_type = DISC_555_OUT_SQW;
	c->threshold = default_value(info->threshold, info->v_pos * 2.0 / 3.0);
	c->trigger = default_value(info->trigger, info->v_pos / 3.0);
	c->v_out_high = default_value(info->v_out_high, info->v_pos - 1.2);
	c->output_is_ac = (info->options & DISC_555_OUT_AC) ? 1 : 0;
	c->ac_shift = c->output_is_ac ? -c->v_out_high / 2 : 0;
	c->error = check_555_supply(node, info->v_pos, c->threshold, c->trigger);
	c->trig_is_logic = (info->options & DISC_555_TRIGGER_IS_VOLTAGE) ? 0 : 1;
	c->trig_discharges_cap = (info->options & DISC_555_TRIGGER_DISCHARGES_CAP) ? 1 : 0;
	c->flip_flop = 0;
	c->cap_voltage = 0;
}

/***************************************************************************
    555 CONSTANT-CURRENT VCO
***************************************************************************/

struct dsd_555_cc_context
{
	int32_t error;
	int32_t config;
	int32_t output_type;
	int32_t output_is_ac;
	double ac_shift;
	int32_t flip_flop;
	double t_rc_default;
	double cap_voltage;
	double threshold;
	double trigger;
	double v_out_high;
};

static void dsd_555_cc_step(discrete_node *node)
{
	dsd_555_cc_context *c = static_cast<dsd_555_cc_context *>(node->context);
	const discrete_555_cc_desc *info = static_cast<const discrete_555_cc_desc *>(node->custom);
	if (info == nullptr)
		return;
	if (DISCRETE_INPUT(0) == 0 || c->error)
	{
		node->output = 0;
		c->cap_voltage = 0;
		c->flip_flop = 1;
		return;
	}

	const double r = DISCRETE_INPUT(2), cap = DISCRETE_INPUT(3);
	const double r_bias = DISCRETE_INPUT(4), r_gnd = DISCRETE_INPUT(5), r_dis = DISCRETE_INPUT(6);
	const double T = discrete_sample_time();
	const double vi = DISCRETE_INPUT(1) + info->v_cc_junction;
	double i = (info->v_cc_source - vi) / r;
	if (!(i >= 0))
		i = 0;

	double v_bias = 0, r_discharge = 0, r_charge = 0, v_extra = 0;
	if (info->options & DISC_555_CC_DISCHARGE_PIN)
		v_extra = i * r_dis;
	else
		switch (c->config)
		{
			case 1:
				r_discharge = r_dis;
				break;
			case 2:
				r_charge = r_gnd;
				v_extra = i * r_gnd;
				break;
			case 3:
				r_charge = r_gnd;
				r_discharge = r_dis * r_gnd / (r_dis + r_gnd);
				v_extra = i * r_gnd;
				break;
			case 4:
				v_bias = info->v_pos;
				r_charge = r_bias;
				v_extra = i * r_bias;
				break;
			case 5:
				v_bias = info->v_pos;
				r_discharge = r_dis;
				r_charge = r_bias + r_dis;
				v_extra = i * r_bias;
				break;
			case 6:
				r_charge = r_bias * r_gnd / (r_bias + r_gnd);
				v_bias = r_gnd / (r_bias + r_gnd) * info->v_pos;
				v_extra = i * r_charge;
				break;
			case 7:
			{
				const double sum = r_bias + r_dis + r_gnd;
				r_discharge = r_dis * r_gnd / (r_dis + r_gnd);
				v_bias = r_gnd / sum * info->v_pos;
				r_charge = (r_bias + r_dis) * r_gnd / sum;
				v_extra = r_gnd / sum * i * r_bias;
				break;
			}
			default:
				break;
		}

	timer_sample s = { c->flip_flop, 0, 0, 0 };
	double remainder = c->t_rc_default;
	double dt = T;
	double vc = c->cap_voltage;
	double v = vc;
	for (int guard = 0; guard < DISCRETE_MAX_SWITCHES; guard++)
	{
		if (c->config <= 1)
		{
			if (!s.flip_flop)
			{
				if (r_dis == 0)
				{
					s.count_r++;
					s.flip_flop = 1;
					vc = c->trigger;
					v = vc;
					continue;
				}
				double target = 0;
				if (info->options & DISC_555_CC_DISCHARGE_PIN)
					target = vc >= vi ? vi : v_extra;
				v = vc + (target - vc) * (1.0 - std::exp(-dt / (r_dis * cap)));
				if (v > c->trigger)
					break;
				s.count_r++;
				s.flip_flop = 1;
				dt = r_dis * cap * std::log(1.0 / (1.0 - (c->trigger - v) / vc));
				vc = c->trigger;
			}
			else
			{
				if (i == 0)
				{
					v = vc * std::exp(-dt / (cap * 10000000.0));
					break;
				}
				vc += i * dt / cap;
				v = std::min(vc, vi);
				if (v < c->threshold)
					break;
				s.count_f++;
				s.flip_flop = 0;
				dt = cap * (v - c->threshold) / i;
				vc = c->threshold;
			}
		}
		else
		{
			if (!s.flip_flop)
			{
				if (r_discharge == 0)
				{
					s.count_r++;
					s.flip_flop = 1;
					vc = c->trigger;
					v = vc;
					continue;
				}
				v = vc * std::exp(-dt / (r_discharge * cap));
				if (v > c->trigger)
					break;
				s.count_r++;
				s.flip_flop = 1;
				dt = r_discharge * cap * std::log(1.0 / (1.0 - (c->trigger - v) / vc));
				vc = c->trigger;
			}
			else
			{
				if (i == 0 && r_bias == 0)
				{
					v = vc * std::exp(-dt / (r_gnd * cap));
					break;
				}
				double target;
				if (vi > vc)
					target = v_bias + v_extra;
				else
					target = c->config <= 3 ? vi : v_bias;
				v = vc + (target - vc) * (1.0 - std::exp(-dt / (r_charge * cap)));
				if (v < c->threshold)
					break;
				s.count_f++;
				s.flip_flop = 0;
				dt = r_charge * cap * std::log(1.0 / (1.0 - (v - c->threshold) / (target - vc)));
				vc = c->threshold;
			}
		}
		remainder = dt;
		if (dt == 0)
			break;
	}
	c->cap_voltage = v;
	c->flip_flop = s.flip_flop;
	s.x_time = remainder / T;

	switch (c->output_type)
	{
		case DISC_555_OUT_SQW:
			if (s.count_r && !(c->config & 1))
				node->output = c->ac_shift;
			else
				node->output = s.flip_flop * c->v_out_high + c->ac_shift;
			break;
		case DISC_555_OUT_CAP:
			node->output = v + c->ac_shift;
			break;
		default:
			node->output = timer_counting_output(c->output_type, s, c->v_out_high, c->ac_shift);
			break;
	}
}

static void dsd_555_cc_reset(discrete_node *node)
{
	dsd_555_cc_context *c = static_cast<dsd_555_cc_context *>(node->context);
	const discrete_555_cc_desc *info = static_cast<const discrete_555_cc_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->flip_flop = 1;
	c->cap_voltage = 0;
	c->output_type = info->options & DISC_555_OUT_MASK;
	c->t_rc_default = c->output_type == DISC_555_OUT_ENERGY ? discrete_sample_time() : 0;
	c->threshold = default_value(info->threshold, info->v_pos * 2.0 / 3.0);
	c->trigger = default_value(info->trigger, info->v_pos / 3.0);
	c->v_out_high = default_value(info->v_out_high, info->v_pos - 1.2);
	c->output_is_ac = (info->options & DISC_555_OUT_AC) ? 1 : 0;
	c->ac_shift = c->output_is_ac ? -c->v_out_high / 2 : 0;
	c->error = check_555_supply(node, info->v_pos, c->threshold, c->trigger);
	c->config = (DISCRETE_INPUT(4) > 0 ? 4 : 0) + (DISCRETE_INPUT(5) > 0 ? 2 : 0) + (DISCRETE_INPUT(6) > 0 ? 1 : 0);
	dsd_555_cc_step(node);
}

/***************************************************************************
    555 VCO AROUND AN OP-AMP CURRENT SOURCE
***************************************************************************/

struct dsd_555_vco1_context
{
	int32_t ctrlv_is_node;
	int32_t output_type;
	int32_t output_is_ac;
	double ac_shift;
	int32_t flip_flop;
	double v_out_high;
	double threshold;
	double trigger;
	double i_charge;
	double i_discharge;
	double cap_voltage;
};

static void dsd_555_vco1_step(discrete_node *node)
{
	dsd_555_vco1_context *c = static_cast<dsd_555_vco1_context *>(node->context);
	const discrete_555_vco1_desc *info = static_cast<const discrete_555_vco1_desc *>(node->custom);
	if (info == nullptr)
		return;
	const bool running = DISCRETE_INPUT(0) != 0;
	timer_sample s = { c->flip_flop, 0, 0, 0 };

	if (c->ctrlv_is_node && running)
	{
		const double v = DISCRETE_INPUT(2);
		if (v < 0.25)
			return;
		c->threshold = v;
		c->trigger = v / 2;
		if (c->cap_voltage >= c->threshold && s.flip_flop)
		{
			s.flip_flop = 0;
			s.count_f = 1;
		}
		else if (c->cap_voltage <= c->trigger && !s.flip_flop)
		{
			s.flip_flop = 1;
			s.count_r = 1;
		}
	}

	const double T = discrete_sample_time();
	double remainder = c->output_type == DISC_555_OUT_ENERGY ? T : 0;
	double dt = T;
	double vc = c->cap_voltage;
	double v = vc;
	for (int guard = 0; guard < DISCRETE_MAX_SWITCHES; guard++)
	{
		if (!s.flip_flop)
		{
			v = vc - dt * c->i_discharge / info->c;
			if (!running)
			{
				v = std::max(v, 0.0);
				break;
			}
			if (vc <= c->trigger)
			{
				s.count_r++;
				s.flip_flop = 1;
				v = vc;
				continue;
			}
			if (v > c->trigger)
				break;
			s.count_r++;
			s.flip_flop = 1;
			dt = info->c * (c->trigger - v) / c->i_discharge;
			vc = c->trigger;
		}
		else
		{
			if (!running)
			{
				s.count_f++;
				s.flip_flop = 0;
				continue;
			}
			v = vc + dt * c->i_charge / info->c;
			if (v < c->threshold)
				break;
			s.count_f++;
			s.flip_flop = 0;
			dt = info->c * (v - c->threshold) / c->i_charge;
			vc = c->threshold;
		}
		remainder = dt;
		if (dt == 0)
			break;
	}
	c->cap_voltage = v;
	c->flip_flop = s.flip_flop;
	s.x_time = remainder / T;

	node->output = timer_555_output(c->output_type, s, v, c->output_is_ac ? c->threshold * 3.0 / 4.0 : 0, c->v_out_high, c->ac_shift);
}

static void dsd_555_vco1_reset(discrete_node *node)
{
	dsd_555_vco1_context *c = static_cast<dsd_555_vco1_context *>(node->context);
	const discrete_555_vco1_desc *info = static_cast<const discrete_555_vco1_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->output_type = info->options & DISC_555_OUT_MASK;
	c->v_out_high = default_value(info->v_out_high, info->v_pos - 1.2);
	c->output_is_ac = (info->options & DISC_555_OUT_AC) ? 1 : 0;
	c->ac_shift = c->output_is_ac ? -c->v_out_high / 2 : 0;
	c->flip_flop = 1;
	c->cap_voltage = 0;
	const double ratio = info->r3 / (info->r3 + info->r2);
	c->i_charge = (ratio - info->r4 / (info->r1 + info->r4)) / (info->r1 * info->r4 / (info->r1 + info->r4));
	c->i_discharge = (1 - ratio) / info->r1;
	c->ctrlv_is_node = (node->input_is_node >> 2) & 1;
	if (!c->ctrlv_is_node && DISCRETE_INPUT(2) != -1)
	{
		c->threshold = DISCRETE_INPUT(2);
		c->trigger = DISCRETE_INPUT(2) / 2;
	}
	else
	{
		c->threshold = default_value(info->threshold, info->v_pos * 2.0 / 3.0);
		c->trigger = default_value(info->trigger, info->v_pos / 3.0);
	}
}

/***************************************************************************
    566 VCO
***************************************************************************/

struct dsd_566_context
{
	int32_t error;
	int32_t fall_pending;
	int32_t rise_pending;
	int32_t flip_flop;
	int32_t logic;
	double cap_voltage;
	double v_diff;
	double v_sqr_low;
	double v_sqr_high;
	double threshold_low;
	double threshold_high;
	double tri_offset;
};

static void dsd_566_step(discrete_node *node)
{
	dsd_566_context *c = static_cast<dsd_566_context *>(node->context);
	const discrete_566_desc *info = static_cast<const discrete_566_desc *>(node->custom);
	if (info == nullptr)
		return;
	if (DISCRETE_INPUT(0) == 0 || c->error)
	{
		node->output = 0;
		return;
	}

	const double v_mod = DISCRETE_INPUT(1), r = DISCRETE_INPUT(2), cap = DISCRETE_INPUT(3);
	const double i = (c->v_diff - v_mod) / r;
	double dt = discrete_sample_time();
	double vc = c->cap_voltage;
	double v = vc;
	for (int guard = 0; guard < DISCRETE_MAX_SWITCHES; guard++)
	{
		if (!c->flip_flop)
		{
			v = std::min(vc + dt * i / cap, v_mod);
			if (v < c->threshold_high)
				break;
			dt = v == c->threshold_high ? 0 : cap * (v - c->threshold_high) / i;
			c->flip_flop = 1;
			c->rise_pending = (c->rise_pending + 1) & 3;
			vc = c->threshold_high;
		}
		else
		{
			v = vc - dt * i / cap;
			if (v > c->threshold_low)
				break;
			dt = cap * (c->threshold_low - v) / i;
			c->flip_flop = 0;
			c->fall_pending = (c->fall_pending + 1) & 3;
			vc = c->threshold_low;
		}
		if (dt == 0)
			break;
	}
	c->cap_voltage = v;

	const int out = info->options & 0x30;
	if (out == DISC_566_OUT_TRIANGLE)
	{
		node->output = v - ((info->options & DISC_566_OUT_AC) ? c->tri_offset : 0);
		return;
	}
	if (out != DISC_566_OUT_LOGIC && out != DISC_566_OUT_SQUARE)
		return;

	// every edge shows for at least one sample, even when several fall in one
	if (!c->logic && c->rise_pending > 0)
	{
		c->logic = 1;
		c->rise_pending--;
	}
	else if (c->logic && c->fall_pending > 0)
	{
		c->logic = 0;
		c->fall_pending--;
	}
	else
		c->logic = c->flip_flop;

	if (out == DISC_566_OUT_LOGIC)
		node->output = c->logic;
	else
		node->output = c->logic ? c->v_sqr_high : c->v_sqr_low;
}

static void dsd_566_reset(discrete_node *node)
{
	dsd_566_context *c = static_cast<dsd_566_context *>(node->context);
	const discrete_566_desc *info = static_cast<const discrete_566_desc *>(node->custom);
	node->output = 0;
	if (info == nullptr)
		return;
	c->error = 0;
	if (info->vPlus <= info->vNeg)
	{
		logerror("[vNeg >= vPlus] - NODE_%d DISABLED!\n", NODE_INDEX(node->node));
		c->error = 1;
	}
	c->v_diff = info->vPlus - info->vNeg;
	c->fall_pending = c->rise_pending = 0;
	c->flip_flop = 0;
	c->logic = 0;
	c->cap_voltage = 0;
	c->threshold_high = c->v_diff * 0.5 + info->vNeg;
	c->threshold_low = c->threshold_high - 0.2 * c->v_diff;
	c->v_sqr_low = c->threshold_high;
	c->v_sqr_high = info->vPlus - 0.6;
	c->tri_offset = 0;
	if (info->options & DISC_566_OUT_AC)
	{
		const double h = ((info->vPlus - 0.6) - c->threshold_high) * 0.5;
		c->v_sqr_high = h;
		c->v_sqr_low = -h;
		c->tri_offset = c->threshold_high - 0.1 * c->v_diff;
	}
	dsd_566_step(node);
}

const discrete_module discrete_timer_modules[] =
{
	{ DSD_555_ASTBL, "DSD_555_ASTBL", sizeof(dsd_555_astbl_context), dsd_555_astbl_reset, dsd_555_astbl_step, 0 },
	{ DSD_555_MSTBL, "DSD_555_MSTBL", sizeof(dsd_555_mstbl_context), dsd_555_mstbl_reset, dsd_555_mstbl_step, 0 },
	{ DSD_555_CC,    "DSD_555_CC",    sizeof(dsd_555_cc_context), dsd_555_cc_reset, dsd_555_cc_step, 0 },
	{ DSD_555_VCO1,  "DSD_555_VCO1",  sizeof(dsd_555_vco1_context), dsd_555_vco1_reset, dsd_555_vco1_step, 0 },
	{ DSD_566,       "DSD_566",       sizeof(dsd_566_context), dsd_566_reset, dsd_566_step, 0 },
	{ -1, nullptr, 0, nullptr, nullptr, 0 }
};
