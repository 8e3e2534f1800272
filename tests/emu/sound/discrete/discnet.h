// Small discrete networks for the tests: a list builder whose inputs are node numbers
// or constants, a probe node that records a node's value at every sample, and a
// harness run at a chosen sample rate.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "sndintrf.h"
#include "sound/discrete.h"
#include "soundharness.h"

// A node number as an input value.
constexpr double N(int n) { return double(NODE(n)); }

inline discrete_node_descriptor disc_node(int32_t node, int32_t module, std::initializer_list<double> inputs,
	const void *custom = nullptr, const char *name = "test node")
{
	discrete_node_descriptor d = {};
	d.node = node;
	d.module = module;
	d.active_inputs = int32_t(inputs.size());
	int k = 0;
	for (double v : inputs)
	{
		if (k == DISCRETE_MAX_INPUTS)
			break;
		const bool is_node = v == std::trunc(v) && v > double(NODE_START) && v <= double(NODE_SPECIAL);
		d.input_node[k] = is_node ? int32_t(v) : NODE_NC;
		d.initial[k] = v;
		k++;
	}
	d.custom = custom;
	d.name = name;
	return d;
}

inline discrete_node_descriptor disc_end()
{
	return disc_node(NODE_NC, DSS_NULL, {}, nullptr, "End Marker");
}

// A network under test: its nodes, then probes and an output, then the end marker.
class disc_net
{
public:
	explicit disc_net(int rate = 48000, int machine_rate = 48000) : h(machine_rate), m_rate(rate) {}

	void add(int n, int32_t module, std::initializer_list<double> inputs, const void *custom = nullptr)
	{
		m_nodes.push_back(disc_node(NODE(n), module, inputs, custom));
	}
	void add_special(int32_t module, std::initializer_list<double> inputs)
	{
		m_nodes.push_back(disc_node(NODE_SPECIAL, module, inputs));
	}

	// Records node n at every sample (the probes sit at nodes 290 and up).
	void probe(int n)
	{
		auto p = std::make_unique<probe_data>();
		p->info.reset = probe_reset;
		p->info.step = probe_step;
		p->info.contextsize = 0;
		p->info.custom = p.get();
		m_nodes.push_back(disc_node(NODE(290 + int(m_probes.size())), DST_CUSTOM, { N(n) }, &p->info));
		m_probes.push_back(std::move(p));
	}

	// Starts the chip: with no output node yet, the first probed node becomes output 0.
	void start(bool with_output = true)
	{
		if (with_output && !m_has_output())
			m_nodes.push_back(disc_node(NODE_SPECIAL, DSO_OUTPUT, { m_nodes.empty() ? 0.0 : double(m_nodes[0].node), 1 }));
		m_nodes.push_back(disc_end());
		h.add_chip(SOUND_DISCRETE, m_rate, m_nodes.data());
		h.start();
	}

	// Runs n samples; the values probe i recorded so far.
	void run(int64_t n) { h.run_samples(n); }
	void run_to(int64_t n) { h.run_to_sample(n); }
	const std::vector<double> &values(int probe = 0) const { return m_probes[size_t(probe)]->values; }
	const std::vector<int32_t> &output(int o = 0) { return h.output(0, o); }
	discrete_network *network() { return static_cast<discrete_network *>(h.token(0)); }
	double node_value(int n) { return discrete_find_node(network(), NODE(n))->output; }

	sound_harness h;

private:
	struct probe_data
	{
		discrete_custom_info info;
		std::vector<double> values;
	};

	static void probe_reset(discrete_node *node)
	{
		static_cast<probe_data *>(const_cast<void *>(node->custom))->values.clear();
	}
	static void probe_step(discrete_node *node)
	{
		static_cast<probe_data *>(const_cast<void *>(node->custom))->values.push_back(*node->input[0]);
	}

	bool m_has_output() const
	{
		for (const auto &d : m_nodes)
			if (d.node == NODE_SPECIAL && d.module == DSO_OUTPUT)
				return true;
		return false;
	}

	int m_rate;
	std::vector<discrete_node_descriptor> m_nodes;
	std::vector<std::unique_ptr<probe_data>> m_probes;
};

// Renders n samples of a one-node network and returns the node's values.
inline std::vector<double> render_node(int32_t module, std::initializer_list<double> inputs, int64_t n,
	const void *custom = nullptr, int rate = 48000)
{
	disc_net net(rate);
	net.add(1, module, inputs, custom);
	net.probe(1);
	net.start();
	net.run(n);
	return net.values();
}

// Rising crossings of a level in a recorded signal.
inline std::vector<size_t> crossings_up(const std::vector<double> &v, double level)
{
	std::vector<size_t> at;
	for (size_t i = 1; i < v.size(); i++)
		if (v[i - 1] < level && v[i] >= level)
			at.push_back(i);
	return at;
}

// The average distance between rising crossings, in samples.
inline double period_of(const std::vector<double> &v, double level)
{
	const std::vector<size_t> at = crossings_up(v, level);
	if (at.size() < 2)
		return 0;
	return double(at.back() - at.front()) / double(at.size() - 1);
}
