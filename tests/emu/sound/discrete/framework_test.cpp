// The discrete network framework: the checks of a node list with their messages,
// input linking and the previous-sample rule, outputs, sample rates, the CSV and WAV
// logs, reset and save states.
#include "discnet.h"

#include <climits>
#include <string>
#include <unistd.h>

#include "streams.h"
#include "tempdir.h"
#include "testmachine.h"

namespace {

// Starts a discrete chip on a bare machine; the start must end in a fatal error.
void expect_start_fatal(const std::vector<discrete_node_descriptor> &nodes, const char *message)
{
	test_machine tm;
	tm.machine.samplerate = 48000;
	tm.start_core();
	sndintrf_init();
	streams_init(&tm.machine, ATTOS_PER_SECOND / 50);
	EXPECT_FATAL(tm, sndintrf_init_sound(0, SOUND_DISCRETE, 0, nodes.data()), message);
	tm.stop();
}

discrete_node_descriptor out_of(int n)
{
	return disc_node(NODE_SPECIAL, DSO_OUTPUT, { N(n), 1 });
}

std::vector<discrete_node_descriptor> many(int count, discrete_node_descriptor d)
{
	return std::vector<discrete_node_descriptor>(size_t(count), d);
}

std::vector<discrete_node_descriptor> join(std::initializer_list<std::vector<discrete_node_descriptor>> parts)
{
	std::vector<discrete_node_descriptor> all;
	for (const auto &p : parts)
		all.insert(all.end(), p.begin(), p.end());
	return all;
}

TEST(DiscreteFramework, BadNodeListsStopWithTheirMessage)
{
	const discrete_node_descriptor c1 = disc_node(NODE(1), DSS_CONSTANT, { 1 });
	const discrete_node_descriptor end = disc_end();
	discrete_node_descriptor bad_number = c1;
	bad_number.node = 0x50000000;
	discrete_node_descriptor bad_end = end;
	bad_end.node = NODE(5000);
	discrete_node_descriptor eleven = disc_node(NODE(5), DST_ADDER, { 1 });
	eleven.active_inputs = 11;
	std::vector<discrete_node_descriptor> unterminated = many(301, c1);

	struct bad_list
	{
		std::vector<discrete_node_descriptor> nodes;
		const char *message;
	};
	const bad_list cases[] =
	{
		{ { end }, "init_nodes() - Couldn't find an output node" },
		{ { c1, end }, "init_nodes() - Couldn't find an output node" },
		{ { c1, disc_node(NODE(5), DSS_CONSTANT, { 1 }), disc_node(NODE(5), DST_GAIN, { 1 }), out_of(1), end }, "init_nodes() - Duplicate entries for NODE_05" },
		{ { c1, disc_node(NODE_NC, DSS_CONSTANT, { 1 }), out_of(1), end }, "init_nodes() - Duplicate entries for NODE_00" },
		{ { disc_node(NODE(5), 9, { 1 }), out_of(5), end }, "init_nodes() - Unable to find discrete module type 9 for NODE_05" },
		{ { disc_node(NODE(5), 77, { 1 }), out_of(5), end }, "discrete_start() - Invalid function type on NODE_05" },
		{ { disc_node(NODE(5), -2, { 1 }), out_of(5), end }, "discrete_start() - Invalid function type on NODE_05" },
		{ { disc_node(NODE(5), DST_GAIN, { 1, N(7), 1, 0 }), out_of(5), end }, "discrete_start - Node NODE_05 referenced a non existent node NODE_07" },
		{ { disc_node(NODE(5), DST_GAIN, { 1, N(300), 1, 0 }), out_of(5), end }, "discrete_start - Node NODE_05 referenced a non existent node NODE_300" },
		{ { c1, bad_number, out_of(1), end }, "discrete_start() - Invalid node number on node 01 descriptor" },
		{ { c1, out_of(1), bad_end }, "discrete_start() - Invalid node number on node 02 descriptor" },
		{ { c1, out_of(1), disc_node(NODE_SPECIAL, DSS_NULL, {}) }, "init_nodes() - Failed, trying to create unknown special discrete node." },
		{ { eleven, out_of(5), end }, "discrete_start() - Invalid input count 11 on NODE_05" },
		{ { c1, disc_node(NODE_SPECIAL, DST_ADDER, { 1 }), end }, "init_nodes() - Failed, trying to create unknown special discrete node." },
		{ join({ { c1 }, many(17, out_of(1)), { end } }), "init_nodes() - There can not be more then 16 output nodes" },
		{ join({ { c1, out_of(1) }, many(11, disc_node(NODE_SPECIAL, DSO_CSVLOG, { N(1) })), { end } }), "init_nodes() - There can not be more then 10 discrete CSV logs." },
		{ join({ { c1, out_of(1) }, many(11, disc_node(NODE_SPECIAL, DSO_WAVELOG, { N(1), 1 })), { end } }), "init_nodes() - There can not be more then 10 discrete wave logs." },
		{ unterminated, "discrete_start() - Upper limit of 300 nodes exceeded, have you terminated the interface block?" },
	};
	for (const bad_list &c : cases)
	{
		SCOPED_TRACE(c.message);
		expect_start_fatal(c.nodes, c.message);
	}
}

TEST(DiscreteFramework, TooManyInputStreamsIsFatal)
{
	std::vector<discrete_node_descriptor> nodes = { disc_node(NODE(1), DSS_CONSTANT, { 1 }), out_of(1) };
	for (int i = 0; i < 17; i++)
		nodes.push_back(disc_node(NODE(10 + i), DSS_INPUT_STREAM, { double(i), 1, 0 }));
	nodes.push_back(disc_end());
	expect_start_fatal(nodes, "init_nodes() - There can not be more then 16 input stream nodes");
}

TEST(DiscreteFramework, AnEarlierNodeSeesTheLaterNodesPreviousSample)
{
	disc_net net;
	// node 2 counts one per sample from 0; node 1, earlier in the list, reads it
	net.add(1, DST_GAIN, { 1, N(2), 1, 0 });
	net.add(2, DSS_COUNTER, { 1, 0, 1, 1000, 1, 0, DISC_CLK_BY_COUNT });
	net.probe(1);
	net.probe(2);
	net.start();
	net.run(5);
	EXPECT_EQ(net.values(0), (std::vector<double>{ 0, 1, 2, 3, 4 }));
	EXPECT_EQ(net.values(1), (std::vector<double>{ 1, 2, 3, 4, 5 }));
}

TEST(DiscreteFramework, OutputsTruncateAndClampInListOrder)
{
	struct { double value, gain; int32_t expected; } const cases[] =
	{
		{ 40000.7, 1, 40000 }, { -3.9, 1, -3 }, { 2.5, 1000, 2500 },
		{ 3e9, 1, INT32_MAX }, { -3e9, 1, INT32_MIN }, { 1e300, 1e300, INT32_MAX }, { 0.99, -1, 0 },
	};
	disc_net net;
	int n = 1;
	for (const auto &c : cases)
		net.add(n++, DSS_CONSTANT, { c.value });
	n = 1;
	for (const auto &c : cases)
		net.add_special(DSO_OUTPUT, { N(n++), c.gain });
	net.start();
	net.run(3);
	ASSERT_EQ(net.h.output_count(0), int(std::size(cases)));
	for (size_t o = 0; o < std::size(cases); o++)
	{
		SCOPED_TRACE(o);
		ASSERT_EQ(net.output(int(o)).size(), 3u);
		EXPECT_EQ(net.output(int(o))[2], cases[o].expected);
	}
}

TEST(DiscreteFramework, ConstantInputsAndSampleRates)
{
	{
		disc_net at_machine(0, 44100);
		// an input field that is not a node reference reads its value
		at_machine.add(1, DST_ADDER, { 1, 5.0, 0, 0, 0 });
		at_machine.start();
		EXPECT_EQ(at_machine.h.sample_rate(0), 44100);
		EXPECT_EQ(at_machine.network()->sample_rate, 44100);
		at_machine.run(2);
		EXPECT_EQ(at_machine.output()[1], 5);
	}

	disc_net own(48000, 44100);
	own.add(1, DSS_CONSTANT, { 1 });
	own.start();
	EXPECT_EQ(own.h.sample_rate(0), 48000);
	EXPECT_DOUBLE_EQ(own.network()->sample_time, 1.0 / 48000);
}

TEST(DiscreteFramework, NodeLookupStaysInsideTheIndex)
{
	disc_net net;
	net.add(7, DSS_CONSTANT, { 3 });
	net.start();
	EXPECT_EQ(discrete_find_node(net.network(), NODE(7))->output, 3);
	EXPECT_EQ(discrete_find_node(net.network(), NODE(8)), nullptr);
	EXPECT_EQ(discrete_find_node(net.network(), NODE(300)), nullptr);
	EXPECT_EQ(discrete_find_node(net.network(), NODE_START - 1), nullptr);
	EXPECT_EQ(discrete_find_node(net.network(), INT32_MAX), nullptr);
	EXPECT_EQ(discrete_find_node(net.network(), INT32_MIN), nullptr);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_DISCRETE, SNDINFO_STR_NAME), "Discrete");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_DISCRETE, SNDINFO_STR_CORE_FAMILY), "Analog");
}

// Runs a network with logs in a temporary folder, the current one while it runs.
class DiscreteLogs : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(dir.valid());
		ASSERT_NE(getcwd(old_cwd, sizeof(old_cwd)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
	}
	void TearDown() override { EXPECT_EQ(chdir(old_cwd), 0); }

	temp_dir dir{ "discrete" };
	char old_cwd[4096] = {};
};

TEST_F(DiscreteLogs, TwoCsvLogsShareTheSampleNumbers)
{
	{
		disc_net net(1000);
		net.add(1, DSS_COUNTER, { 1, 0, 1, 1000, 1, 0, DISC_CLK_BY_COUNT });
		net.add(12, DST_GAIN, { 1, N(1), 0.5, 0 });
		net.add_special(DSO_OUTPUT, { N(1), 1 });
		net.add_special(DSO_CSVLOG, { N(1), N(12) });
		net.add_special(DSO_CSVLOG, { N(12) });
		net.start();
		net.run(3);
		net.h.stop();
	}
	EXPECT_EQ(file_text(dir.file("discrete0_0.csv")),
		"\"KIVO Discrete System Node Log\"\n"
		"\"Log Version\", 1.0\n"
		"\"Sample Rate\", 1000\n"
		"\n"
		"\"Sample\", \"NODE_ 1\", \"NODE_12\"\n"
		"1, 1.000000, 0.500000\n"
		"3, 2.000000, 1.000000\n"
		"5, 3.000000, 1.500000\n");
	EXPECT_EQ(file_text(dir.file("discrete0_1.csv")),
		"\"KIVO Discrete System Node Log\"\n"
		"\"Log Version\", 1.0\n"
		"\"Sample Rate\", 1000\n"
		"\n"
		"\"Sample\", \"NODE_12\"\n"
		"2, 0.500000\n"
		"4, 1.000000\n"
		"6, 1.500000\n");
}

TEST_F(DiscreteLogs, WaveLogsClampToSixteenBits)
{
	{
		disc_net net(8000);
		net.add(1, DSS_CONSTANT, { 40000 });
		net.add(2, DSS_CONSTANT, { -40000 });
		net.add(3, DSS_CONSTANT, { 1234.9 });
		net.add_special(DSO_OUTPUT, { N(1), 1 });
		net.add_special(DSO_WAVELOG, { N(1), 1 });
		net.add_special(DSO_WAVELOG, { N(2), 1, N(3), -1 });
		net.add_special(DSO_WAVELOG, { N(3) });   // one input: mono, the gain from the unused slot (0)
		net.start();
		net.run(4);
		net.h.stop();
	}
	int rate = 0, channels = 0;
	std::vector<int32_t> samples;
	ASSERT_TRUE(read_wav16(dir.file("discrete0_0.wav"), &rate, &channels, samples));
	EXPECT_EQ(rate, 8000);
	EXPECT_EQ(channels, 1);
	EXPECT_EQ(samples, (std::vector<int32_t>(4, 32767)));
	ASSERT_TRUE(read_wav16(dir.file("discrete0_1.wav"), &rate, &channels, samples));
	EXPECT_EQ(channels, 2);
	EXPECT_EQ(samples, (std::vector<int32_t>{ -32768, -1234, -32768, -1234, -32768, -1234, -32768, -1234 }));
	ASSERT_TRUE(read_wav16(dir.file("discrete0_2.wav"), &rate, &channels, samples));
	EXPECT_EQ(channels, 1);
	EXPECT_EQ(samples, (std::vector<int32_t>(4, 0)));
}

TEST(DiscreteFramework, ResetRestartsEveryNode)
{
	disc_net net;
	net.add(1, DSS_COUNTER, { 1, 0, 1, 1000, 1, 7, DISC_CLK_BY_COUNT });
	net.probe(1);
	net.start();
	net.run(3);
	EXPECT_EQ(net.values(), (std::vector<double>{ 8, 9, 10 }));
	net.h.reset_chips();
	EXPECT_EQ(net.node_value(1), 7);
	net.run(2);
	EXPECT_EQ(net.values(), (std::vector<double>{ 8, 9 }));
}

TEST(DiscreteFramework, SaveStateRestoresOutputsAndContexts)
{
	temp_dir dir("discrete");
	disc_net net;
	net.add(1, DSS_COUNTER, { 1, 0, 1, 100000, 1, 0, DISC_CLK_BY_COUNT });
	net.add(2, DSS_SINEWAVE, { 1, 440, 20000, 0, 0 });
	net.add(3, DST_RCFILTER, { 1, N(2), 1000, 1e-6, 0 });
	net.add(4, DST_ADDER, { 1, N(1), N(3), 0, 0 });
	net.add_special(DSO_OUTPUT, { N(4), 1 });
	net.start();

	const saved_item_map items = saved_items("discrete");
	EXPECT_EQ(items.at(saved_item_key(0, "node000.output")), (saved_item_shape{ 8, 1 }));
	EXPECT_EQ(items.count(saved_item_key(0, "node003.context")), 0u);   // adders keep no context
	EXPECT_EQ(items.count(saved_item_key(0, "node001.context")), 1u);

	net.run(1000);
	net.h.run_until(net.h.next_update());
	ASSERT_TRUE(net.h.save_state(dir.file("d.sta")));
	net.h.clear_output();
	net.run(3000);
	const std::vector<int32_t> first = net.output();
	net.run(777);
	ASSERT_TRUE(net.h.load_state(dir.file("d.sta")));
	net.h.clear_output();
	net.run(3000);
	EXPECT_EQ(net.output(), first);
}

} // namespace
