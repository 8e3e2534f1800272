// Resistor-network colours.
#include "resnet.h"

#include <cstdlib>

#include "kivo.h"
#include "restrack.h"

namespace {

// Conductance of an absent pull resistor: practically an open circuit.
constexpr double ABSENT_CONDUCTANCE = 1e-12;

inline double pull_conductance(int r)
{
	return (r != 0) ? 1.0 / r : ABSENT_CONDUCTANCE;
}

// Output of the divider between the low side (to minval) and the high side (to maxval),
// each given as its summed conductance.
double divider_output(int minval, int maxval, double g_low, double g_high)
{
	double r_low = 1.0 / g_low;
	double r_high = 1.0 / g_high;
	double v = (maxval - minval) * r_low / (r_low + r_high) + minval;
	if (v < minval)
		v = minval;
	if (v > maxval)
		v = maxval;
	return v;
}

struct net_desc
{
	int count;
	const int *res;
	double *out;
	int pulldown;
	int pullup;
};

// Checks the nets as both ladder functions do; false (after logging) when unusable.
bool check_nets(const net_desc *nets, const char *funcname)
{
	int networks_no = 0;
	for (int n = 0; n < MAX_NETS; n++)
	{
		int count = nets[n].count;
		if (count > MAX_RES_PER_NET)
		{
			logerror(" ERROR: res_net.h: %s(): too many resistors in net #%i. The maximum allowed is %i, the number requested was: %i\n",
			         funcname, n, MAX_RES_PER_NET, count);
			return false;
		}
		if (count > 0)
			networks_no++;
	}
	if (networks_no < 1)
	{
		logerror(" ERROR: res_net.h: %s(): no input data\n", funcname);
		return false;
	}
	return true;
}

} // namespace

double compute_resistor_weights(
	int minval, int maxval, double scaler,
	int count_1, const int *resistances_1, double *weights_1, int pulldown_1, int pullup_1,
	int count_2, const int *resistances_2, double *weights_2, int pulldown_2, int pullup_2,
	int count_3, const int *resistances_3, double *weights_3, int pulldown_3, int pullup_3)
{
	const net_desc nets[MAX_NETS] = {
		{ count_1, resistances_1, weights_1, pulldown_1, pullup_1 },
		{ count_2, resistances_2, weights_2, pulldown_2, pullup_2 },
		{ count_3, resistances_3, weights_3, pulldown_3, pullup_3 },
	};
	if (!check_nets(nets, "compute_resistor_weights"))
		return 0.0;

	double w[MAX_NETS][MAX_RES_PER_NET];
	double max_sum = 0.0;
	int max_net = -1;
	for (int n = 0; n < MAX_NETS; n++)
	{
		const net_desc &net = nets[n];
		if (net.count <= 0)
			continue;
		double sum = 0.0;
		for (int i = 0; i < net.count; i++)
		{
			double g_high = pull_conductance(net.pullup);
			double g_low = pull_conductance(net.pulldown);
			for (int j = 0; j < net.count; j++)
			{
				if (net.res[j] == 0)
					continue;
				if (j == i)
					g_high += 1.0 / net.res[j];
				else
					g_low += 1.0 / net.res[j];
			}
			w[n][i] = divider_output(minval, maxval, g_low, g_high);
			sum += w[n][i];
		}
		if (max_net < 0 || sum > max_sum)
		{
			max_sum = sum;
			max_net = n;
		}
	}

	double scale = (scaler < 0.0) ? maxval / max_sum : scaler;
	for (int n = 0; n < MAX_NETS; n++)
		for (int i = 0; i < nets[n].count; i++)
			nets[n].out[i] = scale * w[n][i];
	return scale;
}

double compute_resistor_net_outputs(
	int minval, int maxval, double scaler,
	int count_1, const int *resistances_1, double *outputs_1, int pulldown_1, int pullup_1,
	int count_2, const int *resistances_2, double *outputs_2, int pulldown_2, int pullup_2,
	int count_3, const int *resistances_3, double *outputs_3, int pulldown_3, int pullup_3)
{
	const net_desc nets[MAX_NETS] = {
		{ count_1, resistances_1, outputs_1, pulldown_1, pullup_1 },
		{ count_2, resistances_2, outputs_2, pulldown_2, pullup_2 },
		{ count_3, resistances_3, outputs_3, pulldown_3, pullup_3 },
	};
	if (!check_nets(nets, "compute_resistor_net_outputs"))
		return 0.0;

	// unscaled outputs of every combination, per net
	double *o[MAX_NETS] = { nullptr, nullptr, nullptr };
	double maxout = minval;
	double minout = maxval;
	for (int n = 0; n < MAX_NETS; n++)
	{
		const net_desc &net = nets[n];
		if (net.count <= 0)
			continue;
		uint32_t combos = 1u << net.count;
		o[n] = static_cast<double *>(checked_malloc(sizeof(double) * combos, __FILE__, __LINE__));
		for (uint32_t c = 0; c < combos; c++)
		{
			double g_high = pull_conductance(net.pullup);
			double g_low = pull_conductance(net.pulldown);
			for (int j = 0; j < net.count; j++)
			{
				if (net.res[j] == 0)
					continue;
				if ((c >> j) & 1)
					g_high += 1.0 / net.res[j];
				else
					g_low += 1.0 / net.res[j];
			}
			double v = divider_output(minval, maxval, g_low, g_high);
			o[n][c] = v;
			if (v > maxout)
				maxout = v;
			if (v < minout)
				minout = v;
		}
	}

	double scale = (scaler < 0.0) ? maxval / (maxout - minout) : scaler;
	for (int n = 0; n < MAX_NETS; n++)
	{
		if (o[n] == nullptr)
			continue;
		uint32_t combos = 1u << nets[n].count;
		for (uint32_t c = 0; c < combos; c++)
			nets[n].out[c] = scale * (o[n][c] - minout);
		free(o[n]);
	}
	return scale;
}

namespace {

// Applies an amplifier type to min_out and cut; 0 and custom keep them.
void apply_amplifier(uint32_t type, double &min_out, double &cut)
{
	switch (type)
	{
		case RES_NET_AMP_GLOBAL:
		case RES_NET_AMP_CUSTOM:
			break;
		case RES_NET_AMP_NONE:
			min_out = 0.0;
			cut = 0.0;
			break;
		case RES_NET_AMP_FLOOR:
			min_out = 0.9;
			cut = 0.0;
			break;
		case RES_NET_AMP_DROP:
			min_out = 0.0;
			cut = 0.7;
			break;
		default:
			fatalerror("compute_res_net: Unknown amplifier type");
	}
}

void apply_bias(uint32_t options, double &v_bias)
{
	switch (options & RES_NET_VBIAS_MASK)
	{
		case RES_NET_VBIAS_5V: v_bias = 5.0; break;
		case RES_NET_VBIAS_4V: v_bias = 4.0; break;
		default: break;
	}
}

} // namespace

int compute_res_net(int inputs, int channel, const res_net_info *di)
{
	const res_net_channel &ch = di->channel[channel];
	double r_gnd = ch.r_gnd;
	double v_bias = ch.v_bias;
	double cut = ch.cut;
	double min_out = ch.min_out;

	apply_amplifier(di->options & RES_NET_AMP_MASK, min_out, cut);
	double vcc = ((di->options & RES_NET_VCC_MASK) == RES_NET_VCC_CUSTOM) ? di->vcc : 5.0;
	apply_bias(di->options, v_bias);

	double v_ol, v_oh, rout = 0.0;
	int open_collector;
	switch (di->options & RES_NET_VIN_MASK)
	{
		case RES_NET_VIN_OPEN_COLLECTOR:
			v_ol = 0.05;
			v_oh = vcc;
			open_collector = 1;
			break;
		case RES_NET_VIN_VCC:
			v_ol = 0.0;
			v_oh = vcc;
			open_collector = 0;
			break;
		case RES_NET_VIN_TTL:
			v_ol = 0.05;
			v_oh = 4.0;
			open_collector = 0;
			rout = 50.0;
			break;
		default:
			v_ol = di->v_ol;
			v_oh = di->v_oh;
			open_collector = di->open_collector;
			break;
	}

	apply_amplifier(ch.options & RES_NET_AMP_MASK, min_out, cut);
	apply_bias(ch.options, v_bias);

	if ((di->options & RES_NET_OUT_MASK) == RES_NET_OUT_5K6_LOAD)
		r_gnd = (r_gnd != 0.0) ? r_gnd * 5600.0 / (r_gnd + 5600.0) : 5600.0;

	int count = ch.count;
	if (count > 8)
		count = 8;

	double num = 0.0, den = 0.0;
	for (int j = 0; j < count; j++)
		if (ch.r[j] != 0.0 && ((inputs >> j) & 1) == 0)
		{
			num += v_ol / ch.r[j];
			den += 1.0 / ch.r[j];
		}
	if (ch.r_bias != 0.0)
	{
		num += v_bias / ch.r_bias;
		den += 1.0 / ch.r_bias;
	}
	if (r_gnd != 0.0)
		den += 1.0 / r_gnd;

	// TTL outputs stop driving once the node sits above their high level
	if ((di->options & RES_NET_VIN_MASK) == RES_NET_VIN_TTL && den != 0.0 && v_oh < num / den)
		open_collector = 1;

	if (!open_collector)
		for (int j = 0; j < count; j++)
			if (ch.r[j] != 0.0 && ((inputs >> j) & 1) != 0)
			{
				num += v_oh / (rout + ch.r[j]);
				den += 1.0 / (rout + ch.r[j]);
			}

	// a channel where nothing conducts sits at 0 V
	double v = ((den != 0.0) ? num / den : 0.0) - cut;
	if (v < min_out)
		v = min_out;

	switch (di->options & RES_NET_OUT_MASK)
	{
		case RES_NET_OUT_INVERT:
			v = vcc - v;
			break;
		case RES_NET_OUT_INVERT_CLAMP:
			v = vcc - v - 0.7;
			if (v < 0.0)
				v = 0.0;
			if (v > vcc - 1.4)
				v = vcc - 1.4;
			break;
		default:
			break;
	}
	return int(v * 255.0 / vcc + 0.4);
}

uint32_t *compute_res_net_range(const uint8_t *prom, const res_net_decode *rdi, const res_net_info *di)
{
	int entries = rdi->end - rdi->start + 1;
	if (entries < 0)
		entries = 0;
	// the decode record holds at most RES_NET_MAX_COMP components per channel
	int numcomp = rdi->numcomp;
	if (numcomp > RES_NET_MAX_COMP)
		numcomp = RES_NET_MAX_COMP;
	uint32_t *rgb = static_cast<uint32_t *>(checked_malloc(sizeof(uint32_t) * (entries ? entries : 1), __FILE__, __LINE__));
	for (int i = rdi->start; i <= rdi->end; i++)
	{
		uint8_t in[3] = { 0, 0, 0 };
		for (int j = 0; j < numcomp; j++)
			for (int k = 0; k < 3; k++)
			{
				int idx = j * 3 + k;
				uint8_t s = prom[i + rdi->offset[idx]];
				int shift = rdi->shift[idx];
				uint32_t t = (shift >= 0) ? uint32_t(s) >> shift : uint32_t(s) << -shift;
				in[k] |= uint8_t(t & rdi->mask[idx] & 0xff);
			}
		uint32_t r = uint32_t(compute_res_net(in[0], 0, di)) & 0xff;
		uint32_t g = uint32_t(compute_res_net(in[1], 1, di)) & 0xff;
		uint32_t b = uint32_t(compute_res_net(in[2], 2, di)) & 0xff;
		rgb[i - rdi->start] = (r << 16) | (g << 8) | b;
	}
	return rgb;
}
