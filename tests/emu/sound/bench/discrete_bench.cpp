// Analog sound: one emulated second of a fixed 50-node discrete network and of the
// SN76477 per iteration. "ns_per_sample" is host time per output sample.
#include <benchmark/benchmark.h>

#include <vector>

#include "sndintrf.h"
#include "sound/discrete.h"
#include "sound/sn76477.h"
#include "soundharness.h"

namespace {

void run_one_second(benchmark::State &state, sound_harness &h)
{
	const int rate = h.sample_rate(0);
	for (auto _ : state)
	{
		h.run_samples(rate);
		benchmark::DoNotOptimize(h.output(0, 0).data());
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * rate);
	state.counters["ns_per_sample"] = benchmark::Counter(double(state.iterations()) * rate * 1e-9,
		benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

discrete_node_descriptor node(int n, int32_t module, std::vector<double> inputs, const void *custom = nullptr)
{
	discrete_node_descriptor d = {};
	d.node = n == 300 ? NODE_SPECIAL : NODE(n);
	d.module = module;
	d.active_inputs = int32_t(inputs.size());
	for (size_t k = 0; k < inputs.size(); k++)
	{
		const double v = inputs[k];
		d.input_node[k] = (v > NODE_START && v <= NODE_SPECIAL) ? int32_t(v) : NODE_NC;
		d.initial[k] = v;
	}
	d.custom = custom;
	d.name = "bench";
	return d;
}

double N(int n) { return double(NODE(n)); }

const discrete_555_desc astable = { DISC_555_OUT_SQW | DISC_555_OUT_AC, 5, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
const discrete_lfsr_desc lfsr = { DISC_CLK_IS_FREQ, 16, 0, 6, 14, 3, 1, 10, 1, 0, 15 };
const discrete_dac_r1_ladder ladder = { 4, { 1000, 2000, 4000, 8000 }, 0, 0, 0, 1e-8 };
const discrete_mixer_desc mixer = { 0, { 10000, 10000, 10000, 10000 }, {}, { 1e-6, 0, 0, 0 }, 0, 10000, 0, 1e-6, 0, 3000 };

// Seven sources, four voices of ten stages and a three-node tail: 50 nodes, the end marker aside.
std::vector<discrete_node_descriptor> bench_network()
{
	std::vector<discrete_node_descriptor> n;
	n.push_back(node(1, DSS_INPUT_DATA, { 1, 0, 9 }));
	n.push_back(node(2, DSS_INPUT_LOGIC, { 1, 0, 1 }));
	n.push_back(node(3, DSS_LFSR_NOISE, { N(2), 0, 12000, 2, 0, 0 }, &lfsr));
	n.push_back(node(4, DSS_COUNTER, { N(2), 0, 440, 15, 1, 0, DISC_CLK_IS_FREQ }));
	n.push_back(node(5, DSS_SINEWAVE, { 1, 5, 2, 0, 0 }));
	n.push_back(node(6, DSS_TRIANGLEWAVE, { 1, 3, 1, 0, 0 }));
	n.push_back(node(7, DST_LOGIC_XOR, { 1, N(2), N(3) }));
	for (int v = 0; v < 4; v++)
	{
		const int b = 10 + v * 10;
		n.push_back(node(b, DSD_555_ASTBL, { N(2), 1000.0 * (v + 1), 10000, 1e-7, -1 }, &astable));
		n.push_back(node(b + 1, DSS_SQUAREWAVE, { 1, 200.0 * (v + 1), 2, 30, 0, 0 }));
		n.push_back(node(b + 2, DST_ADDER, { 1, N(b), N(b + 1), N(5), 0 }));
		n.push_back(node(b + 3, DST_RCFILTER, { 1, N(b + 2), 10000, 1e-8, 0 }));
		n.push_back(node(b + 4, DST_DAC_R1, { 1, N(4), 5 }, &ladder));
		n.push_back(node(b + 5, DST_GAIN, { 1, N(b + 3), 0.5, 0 }));
		n.push_back(node(b + 6, DST_FILTER2, { 1, N(b + 5), 1000, 0.7, 0 }));
		n.push_back(node(b + 7, DST_TRANSFORM, { 1, N(b + 6), N(b + 4), N(3), 0, 0 }, "01*2+"));
		n.push_back(node(b + 8, DST_CRFILTER, { 1, N(b + 7), 1000, 1e-6, 0 }));
		n.push_back(node(b + 9, DST_CLAMP, { 1, N(b + 8), -5, 5, 0 }));
	}
	n.push_back(node(60, DST_MIXER, { 1, N(19), N(29), N(39), N(49) }, &mixer));
	n.push_back(node(61, DST_RCDISC5, { 1, N(60), 1000, 1e-6 }));
	n.push_back(node(300, DSO_OUTPUT, { N(60), 1 }));
	n.push_back(node(0, DSS_NULL, {}));
	return n;
}

void BM_Discrete50Nodes(benchmark::State &state)
{
	static const std::vector<discrete_node_descriptor> network = bench_network();
	sound_harness h;
	h.add_chip(SOUND_DISCRETE, 48000, network.data());
	h.start();
	run_one_second(state, h);
}
BENCHMARK(BM_Discrete50Nodes)->Unit(benchmark::kMillisecond);

void BM_SN76477(benchmark::State &state)
{
	static sn76477_interface intf = {};
	intf.noise_clock_res = 47000;
	intf.noise_filter_res = 100000;
	intf.noise_filter_cap = 1e-9;
	intf.decay_res = 100000;
	intf.attack_decay_cap = 1e-7;
	intf.attack_res = 10000;
	intf.amplitude_res = 100000;
	intf.feedback_res = 50000;
	intf.vco_voltage = 1.0;
	intf.vco_cap = 1e-7;
	intf.vco_res = 100000;
	intf.pitch_voltage = 2.0;
	intf.slf_res = 100000;
	intf.slf_cap = 1e-6;
	intf.one_shot_cap = 1e-6;
	intf.one_shot_res = 100000;
	intf.vco = 1;
	intf.mixer_a = 1;
	intf.mixer_c = 1;    // SLF/VCO/Noise
	intf.envelope_1 = 1;
	intf.envelope_2 = 1;
	sound_harness h;
	h.add_chip(SOUND_SN76477, 0, &intf);
	h.start();
	run_one_second(state, h);
}
BENCHMARK(BM_SN76477)->Unit(benchmark::kMillisecond);

} // namespace
