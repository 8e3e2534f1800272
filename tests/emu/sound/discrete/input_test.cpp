// Discrete input nodes: data written through the handlers of chip 0, pulses, constants
// and adjusters read from input ports.
#include "discnet.h"

#include <cmath>

#include "inptport.h"
#include "streams.h"
#include "testmachine.h"
#include "timer.h"

namespace {

TEST(DiscreteInput, WritesStoreByNodeType)
{
	disc_net net;
	net.add(1, DSS_INPUT_DATA, { 2, 1, 0 });
	net.add(2, DSS_INPUT_LOGIC, { 3, 0, 0 });
	net.add(3, DSS_INPUT_NOT, { 10, 5, 0 });
	net.add(4, DST_RCFILTER, { 1, N(1), 1000, 1e-6, 0 });
	net.add_special(DSO_OUTPUT, { N(1), 1 });
	net.start();

	// reset values: data 0, logic 0, not-of-0 = 1
	EXPECT_EQ(net.node_value(1), 1);
	EXPECT_EQ(net.node_value(2), 0);
	EXPECT_EQ(net.node_value(3), 15);

	struct { int node; uint8_t data; uint8_t stored; double output; } const writes[] =
	{
		{ 1, 0x80, 0x80, 0x80 * 2 + 1 }, { 1, 0xff, 0xff, 0xff * 2 + 1 },
		{ 2, 0x80, 1, 3 }, { 2, 0x40, 1, 3 }, { 2, 0, 0, 0 },
		{ 3, 0x10, 0, 5 }, { 3, 0, 1, 15 },
	};
	for (const auto &w : writes)
	{
		SCOPED_TRACE(w.node);
		discrete_sound_w(offs_t(NODE(w.node)), w.data);
		EXPECT_EQ(discrete_sound_r(offs_t(NODE(w.node))), w.stored);
		net.run(1);
		EXPECT_EQ(net.node_value(w.node), w.output);
	}

	// not input nodes, or no node at all: writes are ignored and reads give 0
	discrete_sound_w(offs_t(NODE(4)), 9);
	discrete_sound_w(offs_t(NODE(77)), 9);
	discrete_sound_w(offs_t(NODE(300)), 9);
	discrete_sound_w(0xffffffff, 9);
	EXPECT_EQ(discrete_sound_r(offs_t(NODE(4))), 0);
	EXPECT_EQ(discrete_sound_r(offs_t(NODE(77))), 0);
	EXPECT_EQ(discrete_sound_r(0x12345678), 0);
}

TEST(DiscreteInput, AWriteTakesEffectAtItsTime)
{
	disc_net net;
	net.add(1, DSS_INPUT_DATA, { 1, 0, 0 });
	net.probe(1);
	net.start();
	net.h.play({ { 10, nullptr, 0, 0, [] { discrete_sound_w(offs_t(NODE(1)), 7); } },
	             { 20, nullptr, 0, 0, [] { discrete_sound_w(offs_t(NODE(1)), 7); } } });
	net.run_to(30);
	const std::vector<double> &v = net.values();
	ASSERT_EQ(v.size(), 30u);
	EXPECT_EQ(v[9], 0);
	EXPECT_EQ(v[10], 7);
	EXPECT_EQ(v[29], 7);
}

TEST(DiscreteInput, APulseLastsOneSample)
{
	disc_net net;
	net.add(1, DSS_INPUT_PULSE, { 100, 50, 0 });
	net.probe(1);
	net.start();
	net.run(3);
	discrete_sound_w(offs_t(NODE(1)), 1);
	net.run(3);
	EXPECT_EQ(net.values(), (std::vector<double>{ 0, 0, 0, 1, 0, 0 }));
}

TEST(DiscreteInput, ConstantHoldsItsValue)
{
	EXPECT_EQ(render_node(DSS_CONSTANT, { -2.25 }, 3), (std::vector<double>(3, -2.25)));
}

TEST(DiscreteInput, AdjustmentFollowsItsPort)
{
	disc_net net;
	// linear 0..10 and logarithmic 1..1000 over port values 0..255 of port 3
	net.add(1, DSS_ADJUSTMENT, { 1, 0, 10, 0, 3, 0, 255 });
	net.add(2, DSS_ADJUSTMENT, { 1, 1, 1000, 1, 3, 0, 255 });
	net.add(3, DSS_INPUT_LOGIC, { 1, 0, 1 });
	net.add(4, DSS_ADJUSTMENT, { N(3), 0, 0, 1, 3, 0, 255 });   // logarithmic with minimum 0 uses log10(1)
	net.add(5, DSS_ADJUSTMENT, { N(3), 0, 10, 0, 3, 0, 255 });
	net.probe(5);
	net.start();

	input_port_set_digital(3, 51, 0xff);
	net.run(1);
	EXPECT_NEAR(net.node_value(1), 2.0, 1e-12);
	EXPECT_NEAR(net.node_value(2), std::pow(10.0, 0.6), 1e-9);
	EXPECT_NEAR(net.node_value(4), 1.0, 1e-12);

	// disabled gives 0; enabled again at the same port value it stays 0 until the port moves
	discrete_sound_w(offs_t(NODE(3)), 0);
	net.run(1);
	EXPECT_EQ(net.node_value(5), 0);
	discrete_sound_w(offs_t(NODE(3)), 1);
	net.run(2);
	EXPECT_EQ(net.node_value(5), 0);
	input_port_set_digital(3, 255, 0xff);
	net.run(1);
	EXPECT_NEAR(net.node_value(5), 10.0, 1e-12);
	input_port_set_digital(3, 0, 0xff);
}

TEST(DiscreteInput, AdjustmentWithAnUnknownTagIsFatal)
{
	test_machine tm;
	tm.machine.samplerate = 48000;
	tm.start_core();
	sndintrf_init();
	streams_init(&tm.machine, ATTOS_PER_SECOND / 50);
	const discrete_node_descriptor nodes[] =
	{
		disc_node(NODE(12), DSS_ADJUSTMENT, { 1, 0, 10, 0, 0, 0, 255 }, "VR2"),
		disc_node(NODE_SPECIAL, DSO_OUTPUT, { N(12), 1 }),
		disc_end(),
	};
	EXPECT_FATAL(tm, sndintrf_init_sound(0, SOUND_DISCRETE, 0, nodes), "DISCRETE_ADJUSTMENT_TAG - NODE_12 has invalid tag");
	tm.stop();
}

void ramp_source(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	int32_t *next = static_cast<int32_t *>(param);
	for (int i = 0; i < samples; i++)
		outputs[0][i] = (*next)++;
}

TEST(DiscreteInput, StreamInputsReadTheStartOfEachUpdate)
{
	test_machine tm;
	tm.machine.samplerate = 48000;
	tm.start_core();
	sndintrf_init();
	streams_init(&tm.machine, ATTOS_PER_SECOND / 50);
	const discrete_node_descriptor nodes[] =
	{
		disc_node(NODE(1), DSS_INPUT_STREAM, { 0, 2, 0.5 }),
		disc_node(NODE_SPECIAL, DSO_OUTPUT, { N(1), 1 }),
		disc_end(),
	};
	ASSERT_EQ(sndintrf_init_sound(0, SOUND_DISCRETE, 48000, nodes), 0);
	discrete_network *info = static_cast<discrete_network *>(sndti_token(SOUND_DISCRETE, 0));
	EXPECT_EQ(discrete_find_node(info, NODE(1))->output, 0);   // no buffer yet

	int32_t next = 100;
	stream *source = stream_create(0, 1, 48000, &next, ramp_source);
	stream_set_input(info->discrete_stream, 0, source, 0, 1.0f);
	const attotime at = { 0, ATTOS_PER_SECOND / 100 };
	timer_advance_to(at);
	int count = 0;
	const stream_sample_t *out = stream_get_output_since_last_update(info->discrete_stream, 0, &count);
	ASSERT_GT(count, 10);
	// one update: every sample reads the update's first input sample
	for (int i = 0; i < count; i++)
		EXPECT_EQ(out[i], 100 * 2) << i;   // 200.5 truncated
	tm.stop();
}

} // namespace
