// Pleiads-type custom sound: see audio/pleiads.h.
#include "audio/pleiads.h"

#include <algorithm>
#include <cstring>

#include "audio/phoenix.h"
#include "kivo.h"
#include "restrack.h"
#include "sound/custom.h"
#include "sound/tms36xx.h"
#include "streams.h"

constexpr int32_t VMAX = PHOENIX_VMAX;
constexpr int32_t C4_FLOOR = 4587;

const pleiads_constants naughtyb_constants =
	{ 3.3, 2.2, 0.000726, 0.1, 0.1, 0.5, 0.2, 0.0033, 0.1, 100, 78, 351, 322, 1315, 713, 47, 20 };
const pleiads_constants popflame_constants =
	{ 3.3, 2.2, 0.000726, 0.02, 0.02, 0.000242, 0.00022, 0.22, 0.1, 33, 47, 1309, 1108, 1315, 713, 20, 20 };
const pleiads_constants pleiads_constants_set =
	{ 3.3, 2.2, 0.000726, 0.1, 0.1, 0.066, 0.022, 0.0033, 0.1, 33, 47, 351, 582, 1315, 1412, 47, 20 };

void pleiads_generator_init(pleiads_generator &g, const pleiads_constants &k)
{
	memset(&g, 0, sizeof(g));
	g.k = &k;
	g.c4_level = C4_FLOOR;
}

static void flip_on_step(int32_t &counter, int32_t &ff, int32_t rate)
{
	if (counter <= 0)
		ff = (ff + rc_step(counter, rate)) & 1;
}

int32_t pleiads_sample(pleiads_generator &g, const uint32_t *poly18, int32_t rate)
{
	const pleiads_constants &k = *g.k;

	// tone 1: divided 8000 Hz clock
	const int32_t n1 = g.latch_a & 0x0f;
	if (n1 != 15)
	{
		g.tone1_counter -= 8000;
		while (g.tone1_counter <= 0)
		{
			g.tone1_counter += rate;
			if (g.tone1_divider == 15)
			{
				g.tone1_divider = n1;
				g.tone1_ff ^= 1;
			}
			else
				g.tone1_divider++;
		}
	}
	const int32_t tone1 = g.tone1_ff ? 16383 : -16383;

	// B4 sweeps tones 2 and 3
	if (g.latch_b & 0x10)
		rc_charge(g.b4_level, g.b4_counter, k.b4_charge, rate);
	else
		rc_discharge(g.b4_level, g.b4_counter, k.b4_discharge, rate);
	const int32_t v = VMAX - g.b4_level;

	int32_t tone23 = 0;
	if (g.latch_b & 0x20)
	{
		if (v < VMAX)
		{
			g.tone2_counter -= (v * k.tone2_max) >> 15;
			flip_on_step(g.tone2_counter, g.tone2_ff, rate);
			g.tone3_counter -= k.tone3_max / 3 + (v * ((2 * k.tone3_max) / 3)) / 33768;
			flip_on_step(g.tone3_counter, g.tone3_ff, rate);
		}
		tone23 = (((g.tone2_ff ? 0x7fff : -0x7fff) + (g.tone3_ff ? 0x7fff : -0x7fff)) / 2) / 2;
	}

	// C4 never falls below its floor
	if (g.latch_c & 0x10)
		rc_charge(g.c4_level, g.c4_counter, k.c4_charge, rate);
	else if (g.c4_level > C4_FLOOR)
	{
		g.c4_counter -= int32_t((g.c4_level - C4_FLOOR) / k.c4_discharge);
		if (g.c4_counter <= 0)
			g.c4_level = std::max(C4_FLOOR, g.c4_level - rc_step(g.c4_counter, rate));
	}

	if (g.latch_c & 0x20)
		rc_charge(g.c5_level, g.c5_counter, k.c5_charge, rate);
	else
		rc_discharge(g.c5_level, g.c5_counter, k.c5_discharge, rate);

	if (g.latch_a & 0x20)
		rc_charge(g.a5_level, g.a5_counter, k.a5_charge, rate);
	else
		rc_discharge(g.a5_level, g.a5_counter, k.a5_discharge, rate);

	// tone 4: the noise bit switches its frequency between two points of C4
	const int32_t f = g.noise_bit ? g.c4_level + k.d2 * (VMAX - g.c4_level) / (k.d1 + k.d2)
		: k.d1 * g.c4_level / (k.d1 + k.d2);
	g.tone4_counter -= (f * k.tone4_max) >> 15;
	flip_on_step(g.tone4_counter, g.tone4_ff, rate);
	const int32_t amplitude = k.w5 * g.c5_level / (k.w5 + k.wa) + k.wa * g.a5_level / (k.w5 + k.wa);
	const int32_t tone4 = g.tone4_ff ? amplitude : -amplitude;

	// A6: the noise level
	if (g.latch_a & 0x40)
		rc_charge(g.a6_level, g.a6_counter, k.a6_charge, rate);
	else if (g.noise_bit)
		rc_discharge(g.a6_level, g.a6_counter, 0.1, rate);

	g.noise_counter -= (g.latch_a & 0x10) ? (2 * k.noise_freq) / 3 : k.noise_freq / 3;
	if (g.noise_counter <= 0)
	{
		g.offset = (g.offset + uint32_t(rc_step(g.noise_counter, rate))) & 0x3ffff;
		g.noise_bit = poly18_bit(poly18, g.offset);
	}
	int32_t noise = g.noise_bit ? g.a6_level : -g.a6_level;
	if (g.latch_a & 0x80)
		noise += g.noise_bit ? 0x7fff : -0x7fff;

	return std::clamp(tone1 + tone23 + tone4 + noise / 2, -32768, 32767);
}

/***************************************************************************
    THE STREAM
***************************************************************************/

struct pleiads_sound_state
{
	uint32_t *poly18;
	stream *channel;
	int32_t rate;
	pleiads_generator gen;
};

static pleiads_sound_state *sound_state;

static void pleiads_sound_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	pleiads_sound_state *s = static_cast<pleiads_sound_state *>(param);
	stream_sample_t *buffer = outputs[0];
	for (int i = 0; i < samples; i++)
		buffer[i] = pleiads_sample(s->gen, s->poly18, s->rate);
}

static void *common_sound_start(const pleiads_constants &k)
{
	pleiads_sound_state *s = static_cast<pleiads_sound_state *>(restrack_malloc(sizeof(pleiads_sound_state), __FILE__, __LINE__));
	memset(s, 0, sizeof(*s));
	pleiads_generator_init(s->gen, k);
	s->poly18 = static_cast<uint32_t *>(restrack_malloc(POLY18_WORDS * sizeof(uint32_t), __FILE__, __LINE__));
	poly18_fill(s->poly18);
	s->rate = std::max(1, current_machine->samplerate);
	s->channel = stream_create(0, 1, s->rate, s, pleiads_sound_update);
	sound_state = s;
	return s;
}

static void *naughtyb_sound_start(int, const custom_sound_callbacks *) { return common_sound_start(naughtyb_constants); }
static void *popflame_sound_start(int, const custom_sound_callbacks *) { return common_sound_start(popflame_constants); }
static void *pleiads_sound_start(int, const custom_sound_callbacks *) { return common_sound_start(pleiads_constants_set); }

static void pleiads_sound_stop(void *token)
{
	if (token == sound_state)
		sound_state = nullptr;
}

const custom_sound_callbacks naughtyb_custom_interface = { naughtyb_sound_start, pleiads_sound_stop, nullptr };
const custom_sound_callbacks popflame_custom_interface = { popflame_sound_start, pleiads_sound_stop, nullptr };
const custom_sound_callbacks pleiads_custom_interface = { pleiads_sound_start, pleiads_sound_stop, nullptr };

WRITE8_HANDLER(pleiads_sound_control_a_w)
{
	(void)offset;
	pleiads_sound_state *s = sound_state;
	if (s == nullptr || data == s->gen.latch_a)
		return;
	stream_update(s->channel);
	s->gen.latch_a = data;
}

WRITE8_HANDLER(pleiads_sound_control_b_w)
{
	(void)offset;
	pleiads_sound_state *s = sound_state;
	if (s == nullptr || data == s->gen.latch_b)
		return;
	logerror("pleiads_sound_control_b_w $%02x\n", data);
	const int octave = (data >> 6) == 3 ? 2 : data >> 6;
	tms36xx_note_w(0, octave, data & 0x0f);
	stream_update(s->channel);
	s->gen.latch_b = data;
}

WRITE8_HANDLER(pleiads_sound_control_c_w)
{
	(void)offset;
	pleiads_sound_state *s = sound_state;
	if (s == nullptr || data == s->gen.latch_c)
		return;
	logerror("pleiads_sound_control_c_w $%02x\n", data);
	stream_update(s->channel);
	s->gen.latch_c = data;
}
