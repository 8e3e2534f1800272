// Phoenix sound: see audio/phoenix.h.
#include "audio/phoenix.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "kivo.h"
#include "restrack.h"
#include "sound/custom.h"
#include "sound/discrete.h"
#include "sound/tms36xx.h"
#include "streams.h"

void poly18_fill(uint32_t *table)
{
	uint32_t shiftreg = 0;
	for (int i = 0; i < POLY18_WORDS; i++)
	{
		uint32_t bits = 0;
		for (int j = 0; j < 32; j++)
		{
			bits = (bits >> 1) | (shiftreg << 31);
			if (((shiftreg >> 16) & 1) == ((shiftreg >> 17) & 1))
				shiftreg = (shiftreg << 1) | 1;
			else
				shiftreg <<= 1;
		}
		table[i] = bits;
	}
}

void rc_charge(int32_t &level, int32_t &counter, double t, int32_t rate)
{
	if (level >= PHOENIX_VMAX)
		return;
	counter -= int32_t((PHOENIX_VMAX - level) / t);
	if (counter <= 0)
		level = std::min(PHOENIX_VMAX, level + rc_step(counter, rate));
}

void rc_discharge(int32_t &level, int32_t &counter, double t, int32_t rate)
{
	if (level <= 0)
		return;
	counter -= int32_t(level / t);
	if (counter <= 0)
		level = std::max(0, level - rc_step(counter, rate));
}

int32_t phoenix_noise_sample(phoenix_noise &s, const uint32_t *poly18, uint8_t latch_a, int32_t rate)
{
	// C24: the noise frequency control
	if (latch_a & 0x40)
		rc_discharge(s.c24_level, s.c24_counter, 0.136, rate);
	else
		rc_charge(s.c24_level, s.c24_counter, 0.009044, rate);
	const int32_t vc24 = PHOENIX_VMAX - s.c24_level;

	// C25
	if (latch_a & 0x80)
		rc_charge(s.c25_level, s.c25_counter, 0.009044, rate);
	else
		rc_discharge(s.c25_level, s.c25_counter, 0.3196, rate);
	const int32_t vc25 = s.c25_level;

	s.noise_counter -= phoenix_noise_frequency(vc24, vc25);
	if (s.noise_counter <= 0)
	{
		s.offset = (s.offset + uint32_t(rc_step(s.noise_counter, rate))) & 0x3ffff;
		s.noise_bit = poly18_bit(poly18, s.offset);
	}

	int32_t sum = s.noise_bit ? 0 : vc24;

	// the low-pass follows the noise at most 400 times a second
	s.lowpass_counter -= 400;
	if (s.lowpass_counter <= 0)
	{
		s.lowpass_counter += rate;
		s.lowpass_bit = s.noise_bit;
	}
	if (!s.lowpass_bit)
		sum += vc25;
	return std::clamp(sum / 2, -32768, 32767);
}

/***************************************************************************
    THE NOISE STREAM
***************************************************************************/

struct phoenix_sound_state
{
	uint32_t *poly18;
	stream *channel;
	int32_t rate;
	uint8_t latch_a;
	phoenix_noise noise;
};

static phoenix_sound_state *sound_state;

static void phoenix_sound_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	phoenix_sound_state *s = static_cast<phoenix_sound_state *>(param);
	stream_sample_t *buffer = outputs[0];
	for (int i = 0; i < samples; i++)
		buffer[i] = phoenix_noise_sample(s->noise, s->poly18, s->latch_a, s->rate);
}

static void *phoenix_sound_start(int clock, const custom_sound_callbacks *config)
{
	(void)clock;
	(void)config;
	phoenix_sound_state *s = static_cast<phoenix_sound_state *>(restrack_malloc(sizeof(phoenix_sound_state), __FILE__, __LINE__));
	memset(s, 0, sizeof(*s));
	s->poly18 = static_cast<uint32_t *>(restrack_malloc(POLY18_WORDS * sizeof(uint32_t), __FILE__, __LINE__));
	poly18_fill(s->poly18);
	s->rate = std::max(1, current_machine->samplerate);
	s->channel = stream_create(0, 1, s->rate, s, phoenix_sound_update);
	sound_state = s;
	return s;
}

static void phoenix_sound_stop(void *token)
{
	if (token == sound_state)
		sound_state = nullptr;
}

const custom_sound_callbacks phoenix_custom_interface = { phoenix_sound_start, phoenix_sound_stop, nullptr };

WRITE8_HANDLER(phoenix_sound_control_a_w)
{
	(void)offset;
	phoenix_sound_state *s = sound_state;
	if (s == nullptr || data == s->latch_a)
		return;
	discrete_sound_w(NODE(4), data & 0x0f);
	discrete_sound_w(NODE(5), (data >> 4) & 3);
	stream_update(s->channel);
	s->latch_a = data;
}

WRITE8_HANDLER(phoenix_sound_control_b_w)
{
	(void)offset;
	discrete_sound_w(NODE(1), data & 0x0f);
	discrete_sound_w(NODE(3), data & 0x20);
	discrete_sound_w(NODE(2), data & 0x10);
	mm6221aa_tune_w(0, data >> 6);
}

/***************************************************************************
    THE EFFECT SOUNDS
***************************************************************************/

static const discrete_555_desc phoenix_555_cv = { 6, 5.0, DEFAULT_555_VALUE, DEFAULT_555_VALUE, DEFAULT_555_VALUE };
static const discrete_555_desc phoenix_555 = { 4, 5.0, 4.0, DEFAULT_555_VALUE, DEFAULT_555_VALUE };

static const discrete_comp_adder_table phoenix_c30 = { 0, 1e-8, 2, { 4.7e-7, 1e-6 } };

static const discrete_mixer_desc phoenix_m35 = { 0, { 10000, 10200, 5000 }, {}, {}, 0, 10000, 0, 0, 0, 1 };
static const discrete_mixer_desc phoenix_m36 = { 0, { 5100, 5100 }, {}, {}, 0, 0, 0, 0, 0, 1 };
static const discrete_mixer_desc phoenix_m38 = { 0, { 10000, 5100, 5000 }, {}, {}, 0, 10000, 0, 0, 0, 1 };
static const discrete_mixer_desc phoenix_m90 =
	{ 0, { 57000, 30000, 20000, 20000 }, {}, { 10e-6, 10e-6, 0.1e-6, 10e-6 }, 0, 10000, 0, 10e-6, 0, 40000 };

// Inputs are node numbers (links) or constants, the enable first where a module has one.
struct disc_input { double value; bool link; };
static constexpr disc_input L(int n) { return { double(n), true }; }
static constexpr disc_input K(double v) { return { v, false }; }

static constexpr discrete_node_descriptor dnode(int32_t node, int32_t module, std::initializer_list<disc_input> inputs,
	const void *custom, const char *name)
{
	discrete_node_descriptor d = {};
	d.node = node;
	d.module = module;
	d.active_inputs = int32_t(inputs.size());
	int k = 0;
	for (const disc_input &in : inputs)
	{
		d.input_node[k] = in.link ? NODE(int(in.value)) : NODE_NC;
		d.initial[k] = in.link ? 0 : in.value;
		k++;
	}
	d.custom = custom;
	d.name = name;
	return d;
}

const discrete_node_descriptor phoenix_discrete_interface[] =
{
	dnode(NODE(1), DSS_INPUT_DATA, { K(1), K(0), K(0) }, nullptr, "Input Data"),
	dnode(NODE(2), DSS_INPUT_LOGIC, { K(1), K(0), K(0) }, nullptr, "Input Logic"),
	dnode(NODE(3), DSS_INPUT_LOGIC, { K(1), K(0), K(0) }, nullptr, "Input Logic"),
	dnode(NODE(4), DSS_INPUT_DATA, { K(1), K(0), K(0) }, nullptr, "Input Data"),
	dnode(NODE(5), DSS_INPUT_DATA, { K(1), K(0), K(0) }, nullptr, "Input Data"),
	dnode(NODE(6), DSS_INPUT_LOGIC, { K(1), K(0), K(0) }, nullptr, "Input Logic"),
	dnode(NODE(7), DSS_INPUT_LOGIC, { K(1), K(0), K(0) }, nullptr, "Input Logic"),
	dnode(NODE(20), DST_RCDISC4, { K(1), L(2), K(470), K(100000), K(33000), K(6.8e-6), K(12), K(1) }, nullptr, "RC Discharge 4"),
	dnode(NODE(21), DSD_555_ASTBL, { K(1), K(47000), K(47000), K(1e-9), L(20) }, &phoenix_555_cv, "555 Astable with CV"),
	dnode(NODE(22), DSS_NOTE, { K(1), L(21), L(1), K(15), K(1), K(18) }, nullptr, "Note Generator"),
	dnode(NODE(23), DST_SWITCH, { K(1), L(3), K(3.4), K(3.090909090909091) }, nullptr, "2 Pole Switch"),
	dnode(NODE(24), DST_GAIN, { K(1), L(22), L(23), K(0) }, nullptr, "Multiplier"),
	dnode(NODE(25), DST_RCFILTER, { K(1), L(24), K(9090.90909090909), K(4.7e-8) }, nullptr, "RC Filter"),
	dnode(NODE(10), DST_SWITCH, { K(1), L(3), L(24), L(25) }, nullptr, "2 Pole Switch"),
	dnode(NODE(30), DST_COMP_ADDER, { K(1), L(5) }, &phoenix_c30, "Selectable R or C component Adder"),
	dnode(NODE(31), DST_TRANSFORM, { K(1), L(5), K(2) }, "01&1/", "Transform 2 Nodes"),
	dnode(NODE(32), DST_SWITCH, { K(1), L(31), K(3.4), K(1.7) }, nullptr, "2 Pole Switch"),
	dnode(NODE(33), DSD_555_ASTBL, { K(1), K(47000), K(100000), L(30), K(-1) }, &phoenix_555, "555 Astable"),
	dnode(NODE(34), DSD_555_ASTBL, { K(1), K(510000), K(510000), K(1e-6), K(-1) }, &phoenix_555, "555 Astable"),
	dnode(NODE(35), DST_MIXER, { K(1), L(33), L(34), K(5) }, &phoenix_m35, "Final Mixer 3 Stage"),
	dnode(NODE(36), DST_MIXER, { K(1), L(34), L(35) }, &phoenix_m36, "Final Mixer 2 Stage"),
	dnode(NODE(37), DST_RCFILTER, { K(1), L(36), K(3051.968503937008), K(1e-4) }, nullptr, "RC Filter"),
	dnode(NODE(38), DST_MIXER, { K(1), L(33), L(37), K(5) }, &phoenix_m38, "Final Mixer 3 Stage"),
	dnode(NODE(39), DSD_555_ASTBL, { K(1), K(20000), K(20000), K(1e-9), L(38) }, &phoenix_555_cv, "555 Astable with CV"),
	dnode(NODE(40), DSS_NOTE, { K(1), L(39), L(4), K(15), K(1), K(18) }, nullptr, "Note Generator"),
	dnode(NODE(11), DST_GAIN, { K(1), L(40), L(32), K(0) }, nullptr, "Multiplier"),
	dnode(NODE(90), DST_MIXER, { K(1), L(10), L(11), K(0), K(0) }, &phoenix_m90, "Final Mixer 4 Stage"),
	dnode(NODE_SPECIAL, DSO_OUTPUT, { L(90), K(1) }, nullptr, "Output Node"),
	dnode(NODE_NC, DSS_NULL, {}, nullptr, "End Marker"),
};
