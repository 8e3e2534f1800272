// Yamaha YMF271: slot engine (pitch, envelope, LFO, gain, FM kernels, PCM playback),
// group algorithms, register map, timers and the sound-chip interface.
// Built with -ffp-contract=off: the pitch step is double arithmetic and must not change
// from build to build.
#include "ymf271.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/ymf271";

/***************************************************************************
    TABLES
***************************************************************************/

static const double multiple_ratio[16] = { 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
static const double fs_ratio[4] = { 1.0, 0.5, 0.25, 0.125 };
static const int32_t am_depth[4] = { 0, 33124, 16742, 4277 };
static const int64_t modulation_depth[8] = { 16, 8, 4, 2, 1, 32, 64, 128 };
static const int64_t feedback_depth[8] = { 0, 1, 2, 4, 8, 16, 32, 64 };
static const double pitch_cents[8] = { 0, 3.378, 5.0646, 6.7495, 10.1143, 20.1699, 40.1076, 79.307 };
static const double channel_db[16] = { 0, 2.5, 6, 8.5, 12, 14.5, 18.1, 20.6, 24.1, 26.6, 30.1, 32.6, 36.1, 96.1, 96.1, 96.1 };

static const double attack_release_ms[64] = {
	100000000, 100000000, 100000000, 100000000, 6188.12, 4980.68, 4144.76, 3541.04,
	3094.06, 2490.34, 2072.38, 1770.52, 1547.03, 1245.17, 1036.19, 885.26,
	773.51, 622.59, 518.1, 441.63, 386.76, 311.29, 259.05, 221.32,
	193.38, 155.65, 129.52, 110.66, 96.69, 77.82, 64.76, 55.33,
	48.34, 38.91, 32.38, 27.66, 24.17, 19.46, 16.19, 13.83,
	12.09, 9.73, 8.1, 6.92, 6.04, 4.86, 4.05, 3.46,
	3.02, 2.47, 2.14, 1.88, 1.7, 1.38, 1.16, 1.02,
	0.88, 0.7, 0.57, 0.48, 0.43, 0.43, 0.43, 0.07 };

static const double decay_ms[64] = {
	100000000, 100000000, 100000000, 100000000, 93599.64, 74837.91, 62392.02, 53475.56,
	46799.82, 37418.96, 31196.01, 26737.78, 23399.91, 18709.48, 15598, 13368.89,
	11699.95, 9354.74, 7799, 6684.44, 5849.98, 4677.37, 3899.5, 3342.22,
	2924.99, 2338.68, 1949.75, 1671.11, 1462.49, 1169.34, 974.88, 835.56,
	731.25, 584.67, 487.44, 417.78, 365.62, 292.34, 243.72, 208.89,
	182.81, 146.17, 121.86, 104.44, 91.41, 73.08, 60.93, 52.22,
	45.69, 36.55, 33.85, 26.09, 22.83, 18.28, 15.22, 13.03,
	11.41, 9.12, 7.6, 6.51, 5.69, 5.69, 5.69, 5.69 };

static const double lfo_frequency_hz[256] = {
	0.00066, 0.00068, 0.0007, 0.00073, 0.00075, 0.00078, 0.00081, 0.00084, 0.00088, 0.00091, 0.00096, 0.001, 0.00105, 0.00111, 0.00117, 0.00124,
	0.00131, 0.00136, 0.0014, 0.00145, 0.0015, 0.00156, 0.00162, 0.00168, 0.00175, 0.00183, 0.00191, 0.002, 0.0021, 0.00221, 0.00234, 0.00247,
	0.00263, 0.00271, 0.0028, 0.0029, 0.003, 0.00312, 0.00324, 0.00336, 0.0035, 0.00366, 0.00382, 0.00401, 0.00421, 0.00443, 0.00467, 0.00495,
	0.00526, 0.00543, 0.00561, 0.0058, 0.00601, 0.00623, 0.00647, 0.00673, 0.00701, 0.00731, 0.00765, 0.00801, 0.00841, 0.00885, 0.00935, 0.0099,
	0.01051, 0.01085, 0.01122, 0.0116, 0.01202, 0.01246, 0.01294, 0.01346, 0.01402, 0.01463, 0.01529, 0.01602, 0.01682, 0.01771, 0.01869, 0.01979,
	0.02103, 0.02171, 0.02243, 0.0232, 0.02403, 0.02492, 0.02588, 0.02692, 0.02804, 0.02926, 0.03059, 0.03204, 0.03365, 0.03542, 0.03738, 0.03958,
	0.04206, 0.04341, 0.04486, 0.04641, 0.04807, 0.04985, 0.05176, 0.05383, 0.05608, 0.05851, 0.06117, 0.06409, 0.06729, 0.07083, 0.07477, 0.07917,
	0.08411, 0.08683, 0.08972, 0.09282, 0.09613, 0.09969, 0.10353, 0.10767, 0.11215, 0.11703, 0.12235, 0.12817, 0.13458, 0.14167, 0.14954, 0.15833,
	0.16823, 0.17365, 0.17944, 0.18563, 0.19226, 0.19938, 0.20705, 0.21533, 0.2243, 0.23406, 0.2447, 0.25635, 0.26917, 0.28333, 0.29907, 0.31666,
	0.33646, 0.34731, 0.35889, 0.37126, 0.38452, 0.39876, 0.4141, 0.43066, 0.44861, 0.46811, 0.48939, 0.5127, 0.53833, 0.56666, 0.59814, 0.63333,
	0.67291, 0.69462, 0.71777, 0.74252, 0.76904, 0.79753, 0.8282, 0.86133, 0.89722, 0.93623, 0.97878, 1.02539, 1.07666, 1.13333, 1.19629, 1.26666,
	1.34583, 1.38924, 1.43555, 1.48505, 1.53809, 1.59509, 1.6564, 1.72266, 1.79443, 1.87245, 1.95756, 2.05078, 2.15332, 2.26665, 2.39258, 2.53332,
	2.69165, 2.77848, 2.87109, 2.9701, 3.07617, 3.1901, 3.3128, 3.44531, 3.58887, 3.7449, 3.92, 4.10156, 4.30664, 4.53331, 4.78516, 5.06664,
	5.3833, 5.55696, 5.74219, 5.94019, 6.15234, 6.38021, 6.6256, 6.89062, 7.17773, 7.48981, 7.83026, 8.20312, 8.61328, 9.06661, 9.57031, 10.13327,
	10.7666, 11.11391, 11.48438, 11.88039, 12.30469, 12.76042, 13.2512, 13.78125, 13.35547, 14.97962, 15.66051, 16.40625, 17.22656, 18.13322, 19.14062, 20.26654,
	21.5332, 22.96875, 24.60938, 26.5024, 28.71094, 31.32102, 34.45312, 38.28125, 43.06641, 49.21875, 57.42188, 68.90625, 86.13281, 114.84375, 172.26562, 344.53125 };

static const int group_of_address[16] = { 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1 };
static const int pcm_slot_of_address[16] = { 0, 4, 8, -1, 12, 16, 20, -1, 24, 28, 32, -1, 36, 40, 44, -1 };

static double block_ratio(int block)
{
	const int b = (block & 8) ? (block & 15) - 16 : (block & 7);
	return std::ldexp(1.0, 7 + b);
}

static void build_tables(ymf271_tables &t)
{
	const double pi = 3.14159265358979323846;
	for (int j = 0; j < 1024; j++)
	{
		const double d = std::sin((2 * j + 1) * pi / 1024.0);
		const double e = std::sin((4 * j + 1) * pi / 1024.0);
		const bool lo = j < 512;
		t.waves[0][j] = int16_t(d * 32767);
		t.waves[1][j] = int16_t(lo ? d * d * 32767 : d * d * -32768);
		t.waves[2][j] = int16_t(lo ? d * 32767 : d * -32767);
		t.waves[3][j] = int16_t(lo ? d * 32767 : 0);
		t.waves[4][j] = int16_t(lo ? e * 32767 : 0);
		t.waves[5][j] = int16_t(lo ? std::fabs(e) * 32767 : 0);
		t.waves[6][j] = 32767;
		t.waves[7][j] = 0;
	}
	for (int k = 0; k < 256; k++)
	{
		double g[4];
		g[0] = 0;
		g[1] = (k % 128) / 127.0 - (k > 127 ? 1.0 : 0.0);
		g[2] = k <= 127 ? 1.0 : -1.0;
		const double f = (k % 64) / 64.0;
		switch (k / 64)
		{
			case 0: g[3] = f; break;
			case 1: g[3] = 1.0 - f; break;
			case 2: g[3] = -f; break;
			default: g[3] = -(1.0 - f); break;
		}
		for (int w = 0; w < 4; w++)
			for (int p = 0; p < 8; p++)
				t.plfo[w][p][k] = (p == 0 || w == 0) ? 1.0 : std::pow(2.0, g[w] * pitch_cents[p] / 1200.0);
		t.alfo[0][k] = 0;
		t.alfo[1][k] = 0x10000 - 256 * k;
		t.alfo[2][k] = k <= 127 ? 0x10000 : 0;
		t.alfo[3][k] = k <= 127 ? 0x10000 - 512 * k : 512 * (k - 128);
	}
	for (int i = 0; i < 256; i++)
		t.env_gain[i] = int32_t(65536.0 / std::pow(10.0, (i * 0.375) / 20.0));
	for (int i = 0; i < 128; i++)
		t.tl_gain[i] = int32_t(65536.0 / std::pow(10.0, (i * 0.75) / 20.0));
	for (int i = 0; i < 16; i++)
		t.channel_gain[i] = int32_t(65536.0 / std::pow(10.0, channel_db[i] / 20.0));
}

// Built once, read-only afterwards: every chip would build identical contents.
const ymf271_tables &ymf271_get_tables()
{
	static const ymf271_tables *tables = [] {
		static ymf271_tables t;
		build_tables(t);
		return &t;
	}();
	return *tables;
}

/***************************************************************************
    SLOT ENGINE
***************************************************************************/

int64_t ymf271_slot_step(const YMF271Slot *slot)
{
	const double br = block_ratio(slot->block);
	const double mr = multiple_ratio[slot->multiple & 15];
	double st;
	if (slot->waveform == 7)
		st = double((slot->fns | 0x800) * 2) * br * fs_ratio[slot->fs & 3] * mr * slot->lfo_ratio * 0.125;
	else
		st = double(slot->fns * 2) * br * mr * 1024.0 * slot->lfo_ratio / 8192.0;
	return int64_t(st);
}

static int rks(int kc, int keyscale)
{
	switch (keyscale & 7)
	{
		case 0: return 0;
		case 1: return kc >> 3;
		case 2: return kc >> 2;
		case 3: return kc >> 1;
		case 4: return kc;
		case 5: return std::min(kc + 2, 31);
		case 6: return std::min(kc + 4, 31);
		default: return std::min(kc + 8, 31);
	}
}

// Samples (at 44.1 kHz) that a stage of ms milliseconds lasts, saturated to 32 bits.
static uint32_t stage_samples(double ms)
{
	const double n = ms * 44100.0 / 1000.0;
	return n >= 4294967295.0 ? 0xffffffffu : uint32_t(n);
}

static int32_t stage_step(double distance, uint32_t n)
{
	if (n == 0)
		return 0;
	return int32_t(distance / double(n) * 65536.0);
}

static void slot_key_on(YMF271Slot *slot)
{
	slot->stepptr = 0;
	slot->active = 1;
	slot->step = 0;
	slot->step = ymf271_slot_step(slot);

	int low;
	if (slot->waveform == 7)
		low = slot->fns <= 0xff ? 0 : slot->fns <= 0x2ff ? 1 : slot->fns <= 0x4ff ? 2 : 3;
	else
		low = slot->fns <= 0x77f ? 0 : slot->fns <= 0x8ff ? 1 : slot->fns <= 0xa7f ? 2 : 3;
	const int kc = (slot->block & 7) * 4 + low;
	const int r = rks(kc, slot->keyscale);
	auto index = [](int v) { return std::clamp(v, 0, 63); };

	slot->env_attack_step = stage_step(160.0, stage_samples(attack_release_ms[index(slot->ar * 2 + r)]));
	slot->env_decay1_step = stage_step(double(slot->decay1lvl * 16), stage_samples(decay_ms[index(slot->decay1rate * 2 + r)]));
	slot->env_decay2_step = stage_step(255.0, stage_samples(decay_ms[index(slot->decay2rate * 2 + r)]));
	slot->env_release_step = stage_step(255.0, stage_samples(attack_release_ms[index(slot->relrate * 4 + r)]));

	slot->volume = 0x5f0000;
	slot->lfo_step = int32_t(lfo_frequency_hz[slot->lfoFreq] * 256.0 / 44100.0 * 256.0);
	slot->lfo_phase = 0;
	slot->lfo_amplitude = 0;
	slot->lfo_ratio = 0.0;
	slot->env_state = 0;
	slot->feedback_modulation0 = 0;
	slot->feedback_modulation1 = 0;
}

static inline void slot_envelope_advance(YMF271Slot *slot)
{
	switch (slot->env_state)
	{
		case 0:
			slot->volume += slot->env_attack_step;
			if (slot->volume > 0xfeffff)
			{
				slot->volume = 0xff0000;
				slot->env_state = 1;
			}
			break;
		case 1:
			slot->volume -= slot->env_decay1_step;
			if ((255 - slot->decay1lvl * 16) >= (slot->volume >> 16))
				slot->env_state = 2;
			break;
		case 2:
			slot->volume -= slot->env_decay2_step;
			if (slot->volume < 0)
				slot->volume = 0;
			break;
		case 3:
			slot->volume -= slot->env_release_step;
			if (slot->volume <= 0)
			{
				slot->volume = 0;
				slot->active = 0;
			}
			break;
		default:
			break;
	}
}

static inline void slot_lfo_advance(const ymf271_tables &t, YMF271Slot *slot)
{
	slot->lfo_phase += uint32_t(slot->lfo_step);
	const int i = (slot->lfo_phase >> 8) & 0xff;
	slot->lfo_amplitude = t.alfo[slot->lfowave & 3][i];
	slot->lfo_ratio = t.plfo[slot->lfowave & 3][slot->pms & 7][i];
	slot->step = ymf271_slot_step(slot);
}

static inline int64_t slot_gain(const ymf271_tables &t, const YMF271Slot *slot)
{
	int64_t am = 0x10000;
	if (slot->ams & 3)
		am = 0x10000 - ((int64_t(slot->lfo_amplitude) * am_depth[slot->ams & 3]) >> 16);
	const int env_index = std::clamp(255 - (slot->volume >> 16), 0, 255);
	const int64_t env = t.env_gain[env_index];
	return (((am * env) >> 16) * t.tl_gain[slot->tl & 127]) >> 16;
}

// Envelope, LFO and gain of one slot for this sample.
static inline int64_t slot_prepare(const ymf271_tables &t, YMF271Slot *slot)
{
	slot_envelope_advance(slot);
	slot_lfo_advance(t, slot);
	return slot_gain(t, slot);
}

// One wave lookup at a phase, with the slot's gain; the slot then advances.
static inline int32_t slot_output(const ymf271_tables &t, YMF271Slot *slot, int64_t gain, int64_t phase)
{
	const int64_t out = (gain * t.waves[slot->waveform & 7][(phase >> 16) & 1023]) >> 16;
	slot->stepptr += slot->step;
	return int32_t(out);
}

static int32_t slot_operator(const ymf271_tables &t, YMF271Slot *slot, int32_t input)
{
	const int64_t gain = slot_prepare(t, slot);
	const int64_t phase = slot->stepptr + (int64_t(input) << 8) * modulation_depth[slot->feedback & 7];
	return slot_output(t, slot, gain, phase);
}

static int32_t slot_operator_feedback(const ymf271_tables &t, YMF271Slot *slot)
{
	const int64_t gain = slot_prepare(t, slot);
	const int64_t phase = slot->stepptr + slot->feedback_modulation0 + slot->feedback_modulation1;
	const int32_t out = slot_output(t, slot, gain, phase);
	slot->feedback_modulation0 = slot->feedback_modulation1;
	slot->feedback_modulation1 = (int64_t(out) << 8) * feedback_depth[slot->feedback & 7] / 16;
	return out;
}

// a (with feedback) modulates b; `loop`: a's feedback comes from b's output.
static int32_t slot_pair(const ymf271_tables &t, YMF271Slot *a, YMF271Slot *b, bool loop)
{
	const int64_t gain_a = slot_prepare(t, a);
	const int64_t gain_b = slot_prepare(t, b);
	const int64_t fb = (a->feedback_modulation0 + a->feedback_modulation1) / 2;
	a->feedback_modulation0 = a->feedback_modulation1;
	const int32_t a_out = slot_output(t, a, gain_a, a->stepptr + fb);
	const int64_t phase_b = b->stepptr + (int64_t(a_out) << 8) * modulation_depth[b->feedback & 7];
	const int32_t b_out = slot_output(t, b, gain_b, phase_b);
	a->feedback_modulation1 = (int64_t(loop ? b_out : a_out) << 8) * feedback_depth[a->feedback & 7] / 16;
	return b_out;
}

// The sample of a ROM byte, 0 outside the region (or without one).
static inline uint8_t rom_byte(const YMF271Chip *chip, uint64_t address)
{
	return address < chip->rom_length ? chip->rom[address] : 0;
}

static void update_pcm(YMF271Chip *chip, const ymf271_tables &t, int slotnum, int32_t *mix, int count)
{
	YMF271Slot *slot = &chip->slots[slotnum];
	if (!slot->active)
		return;
	if (slot->waveform != 7)
	{
		// a PCM slot set to an FM wave plays nothing
		logerror("Waveform %d in update_pcm !!!\n", slot->waveform);
		return;
	}
	for (int n = 0; n < count; n++)
	{
		const uint64_t p = uint64_t(slot->stepptr >> 16);
		int16_t sample;
		if (slot->bits == 8)
			sample = int16_t(rom_byte(chip, slot->startaddr + p) << 8);
		else
		{
			const uint64_t base = slot->startaddr + (uint64_t(slot->stepptr) >> 17) * 3;
			if (p & 1)
				sample = int16_t((rom_byte(chip, base + 2) << 8) | ((rom_byte(chip, base + 1) << 4) & 0xf0));
			else
				sample = int16_t((rom_byte(chip, base) << 8) | (rom_byte(chip, base + 1) & 0xf0));
		}
		const int64_t gain = slot_prepare(t, slot);
		const int64_t left = std::min<int64_t>((gain * t.channel_gain[slot->ch0_level & 15]) >> 16, 0x10000);
		const int64_t right = std::min<int64_t>((gain * t.channel_gain[slot->ch1_level & 15]) >> 16, 0x10000);
		mix[2 * n] += int32_t((sample * left) >> 16);
		mix[2 * n + 1] += int32_t((sample * right) >> 16);

		slot->stepptr += slot->step;
		if ((slot->stepptr >> 16) > int64_t(slot->endaddr))
			slot->stepptr = (int64_t(slot->loopaddr) << 16) | (slot->stepptr & 0xffff);
	}
}

/***************************************************************************
    GROUP ALGORITHMS
***************************************************************************/

static inline int32_t half(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)) / 2; }

// Adds the listed slots' samples to one mix pair through their channel gains.
static inline void mix_slots(const ymf271_tables &t, int32_t *pair, const YMF271Slot *const *slots, const int32_t *samples, int count)
{
	int64_t l = 0, r = 0;
	for (int i = 0; i < count; i++)
	{
		l += int64_t(samples[i]) * t.channel_gain[slots[i]->ch0_level & 15];
		r += int64_t(samples[i]) * t.channel_gain[slots[i]->ch1_level & 15];
	}
	pair[0] += int32_t(l >> 16);
	pair[1] += int32_t(r >> 16);
}

static void group_mode0(const ymf271_tables &t, YMF271Slot *s1, YMF271Slot *s2, YMF271Slot *s3, YMF271Slot *s4, int32_t *mix, int count)
{
	const int alg = s1->algorithm & 15;
	for (int n = 0; n < count; n++)
	{
		int32_t x1 = 0, x2 = 0, x3 = 0, x4 = 0;
		switch (alg)
		{
			case 0: case 1: x3 = slot_pair(t, s1, s3, alg & 1); x2 = slot_operator(t, s2, x3); x4 = slot_operator(t, s4, x2); break;
			case 2: x1 = slot_operator_feedback(t, s1); x3 = slot_operator(t, s3, 0); x2 = slot_operator(t, s2, half(x1, x3)); x4 = slot_operator(t, s4, x2); break;
			case 3: x3 = slot_operator(t, s3, 0); x2 = slot_operator(t, s2, x3); x1 = slot_operator_feedback(t, s1); x4 = slot_operator(t, s4, half(x2, x1)); break;
			case 4: case 5: x3 = slot_pair(t, s1, s3, alg & 1); x2 = slot_operator(t, s2, 0); x4 = slot_operator(t, s4, half(x2, x3)); break;
			case 6: case 7: case 10: case 11: x3 = slot_pair(t, s1, s3, alg & 1); x2 = slot_operator(t, s2, 0); x4 = slot_operator(t, s4, alg >= 10 ? 0 : x2); break;
			case 8: x1 = slot_operator_feedback(t, s1); x3 = slot_operator(t, s3, 0); x2 = slot_operator(t, s2, x3); x4 = slot_operator(t, s4, x2); break;
			case 9: x2 = slot_operator(t, s2, 0); x3 = slot_operator(t, s3, 0); x4 = slot_operator(t, s4, half(x2, x3)); x1 = slot_operator_feedback(t, s1); break;
			case 12: x1 = slot_operator_feedback(t, s1); x2 = slot_operator(t, s2, x1); x3 = slot_operator(t, s3, x1); x4 = slot_operator(t, s4, x1); break;
			case 13: x1 = slot_operator_feedback(t, s1); x3 = slot_operator(t, s3, 0); x2 = slot_operator(t, s2, x3); x4 = slot_operator(t, s4, 0); break;
			case 14: x1 = slot_operator_feedback(t, s1); x3 = slot_operator(t, s3, x1); x2 = slot_operator(t, s2, 0); x4 = slot_operator(t, s4, x2); break;
			default: x1 = slot_operator_feedback(t, s1); x2 = slot_operator(t, s2, 0); x3 = slot_operator(t, s3, 0); x4 = slot_operator(t, s4, 0); break;
		}
		// mixed slots by algorithm: bit 0 S1 .. bit 3 S4
		static const uint8_t mixed[16] = { 8, 8, 8, 8, 8, 8, 12, 12, 9, 9, 14, 14, 14, 11, 13, 15 };
		const YMF271Slot *ms[4];
		int32_t xs[4];
		int k = 0;
		const YMF271Slot *all[4] = { s1, s2, s3, s4 };
		const int32_t xall[4] = { x1, x2, x3, x4 };
		for (int i = 0; i < 4; i++)
			if (mixed[alg] & (1 << i))
			{
				ms[k] = all[i];
				xs[k++] = xall[i];
			}
		mix_slots(t, &mix[2 * n], ms, xs, k);
	}
}

static void group_mode1_pair(const ymf271_tables &t, YMF271Slot *a, YMF271Slot *b, int32_t *mix, int count)
{
	const int alg = a->algorithm & 3;
	const YMF271Slot *ms[2] = { a, b };
	for (int n = 0; n < count; n++)
	{
		int32_t xs[2];
		if (alg < 2)
		{
			xs[0] = slot_pair(t, a, b, alg & 1);
			mix_slots(t, &mix[2 * n], &ms[1], xs, 1);
		}
		else
		{
			xs[0] = slot_operator_feedback(t, a);
			xs[1] = slot_operator(t, b, alg == 3 ? xs[0] : 0);
			mix_slots(t, &mix[2 * n], ms, xs, 2);
		}
	}
}

static void group_mode2(const ymf271_tables &t, YMF271Slot *s1, YMF271Slot *s2, YMF271Slot *s3, int32_t *mix, int count)
{
	const int alg = s1->algorithm & 7;
	static const uint8_t mixed[8] = { 2, 2, 2, 3, 6, 6, 7, 7 };
	const YMF271Slot *all[3] = { s1, s2, s3 };
	for (int n = 0; n < count; n++)
	{
		int32_t x1 = 0, x2 = 0, x3 = 0;
		switch (alg)
		{
			case 0: case 1: x3 = slot_pair(t, s1, s3, alg & 1); x2 = slot_operator(t, s2, x3); break;
			case 2: x1 = slot_operator_feedback(t, s1); x3 = slot_operator(t, s3, 0); x2 = slot_operator(t, s2, half(x1, x3)); break;
			case 3: x3 = slot_operator(t, s3, 0); x2 = slot_operator(t, s2, x3); x1 = slot_operator_feedback(t, s1); break;
			case 4: case 5: x3 = slot_pair(t, s1, s3, alg & 1); x2 = slot_operator(t, s2, 0); break;
			case 6: x1 = slot_operator_feedback(t, s1); x3 = slot_operator(t, s3, 0); x2 = slot_operator(t, s2, 0); break;
			default: x1 = slot_operator_feedback(t, s1); x3 = slot_operator(t, s3, x1); x2 = slot_operator(t, s2, 0); break;
		}
		const int32_t xall[3] = { x1, x2, x3 };
		const YMF271Slot *ms[3];
		int32_t xs[3];
		int k = 0;
		for (int i = 0; i < 3; i++)
			if (mixed[alg] & (1 << i))
			{
				ms[k] = all[i];
				xs[k++] = xall[i];
			}
		mix_slots(t, &mix[2 * n], ms, xs, k);
	}
}

void ymf271_render(YMF271Chip *chip, stream_sample_t **outputs, int count)
{
	const ymf271_tables &t = ymf271_get_tables();
	int32_t *mix = chip->mix;
	memset(mix, 0, sizeof(int32_t) * 2 * size_t(count));
	for (int g = 0; g < 12; g++)
	{
		YMF271Group *group = &chip->groups[g];
		YMF271Slot *s1 = &chip->slots[g], *s2 = &chip->slots[g + 12], *s3 = &chip->slots[g + 24], *s4 = &chip->slots[g + 36];
		if (group->pfm && group->sync != 3)
			print_debug("Group %d: PFM, Sync = %d, Waveform Slot1 = %d, Slot2 = %d, Slot3 = %d, Slot4 = %d\n",
					g, group->sync, s1->waveform, s2->waveform, s3->waveform, s4->waveform);
		switch (group->sync)
		{
			case 0:
				if (s1->active)
					group_mode0(t, s1, s2, s3, s4, mix, count);
				break;
			case 1:
				if (s1->active)
					group_mode1_pair(t, s1, s3, mix, count);
				if (s2->active)
					group_mode1_pair(t, s2, s4, mix, count);
				break;
			case 2:
				if (s1->active)
					group_mode2(t, s1, s2, s3, mix, count);
				update_pcm(chip, t, g + 36, mix, count);
				break;
			case 3:
				for (int k = 0; k < 4; k++)
					update_pcm(chip, t, g + 12 * k, mix, count);
				break;
			default:
				break;
		}
	}
	for (int n = 0; n < count; n++)
	{
		outputs[0][n] = mix[2 * n] >> 2;
		outputs[1][n] = mix[2 * n + 1] >> 2;
	}
}

static void ymf271_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	YMF271Chip *chip = static_cast<YMF271Chip *>(param);
	// the mix buffer holds YMF271_MIX_PAIRS pairs: longer updates go in pieces
	int done = 0;
	while (done < samples)
	{
		const int n = std::min(samples - done, YMF271_MIX_PAIRS);
		stream_sample_t *outs[2] = { outputs[0] + done, outputs[1] + done };
		ymf271_render(chip, outs, n);
		done += n;
	}
}

/***************************************************************************
    REGISTERS
***************************************************************************/

void ymf271_write_slot(YMF271Chip *chip, YMF271Slot *slot, int reg, uint8_t data)
{
	(void)chip;
	switch (reg & 15)
	{
		case 0:
			slot->extout = (data >> 3) & 15;
			if (data & 1)
				slot_key_on(slot);
			else if (slot->active)
				slot->env_state = 3;
			break;
		case 1: slot->lfoFreq = data; break;
		case 2: slot->lfowave = data & 3; slot->pms = (data >> 3) & 7; slot->ams = (data >> 6) & 3; break;
		case 3: slot->multiple = data & 15; slot->detune = (data >> 4) & 7; break;
		case 4: slot->tl = data & 0x7f; break;
		case 5: slot->ar = data & 0x1f; slot->keyscale = (data >> 5) & 7; break;
		case 6: slot->decay1rate = data & 0x1f; break;
		case 7: slot->decay2rate = data & 0x1f; break;
		case 8: slot->relrate = data & 15; slot->decay1lvl = (data >> 4) & 15; break;
		case 9:
			slot->fns = (slot->fns & 0xf00) | data;
			slot->step = ymf271_slot_step(slot);
			break;
		case 10: slot->fns = (slot->fns & 0xff) | ((data & 15) << 8); slot->block = (data >> 4) & 15; break;
		case 11: slot->waveform = data & 7; slot->feedback = (data >> 4) & 7; slot->accon = (data >> 7) & 1; break;
		case 12: slot->algorithm = data & 15; break;
		case 13: slot->ch0_level = data >> 4; slot->ch1_level = data & 15; break;
		case 14: slot->ch2_level = data >> 4; slot->ch3_level = data & 15; break;
		default: break;
	}
}

static void ymf271_write_fm(YMF271Chip *chip, int bank, uint8_t address, uint8_t data)
{
	const int r = (address >> 4) & 15;
	const int g = group_of_address[address & 15];
	if (g < 0)
		return;                                 // names no group
	const bool fanned = r == 0 || r == 9 || r == 10 || r == 12 || r == 13 || r == 14;
	const int sync = chip->groups[g].sync;
	int banks = 0;                              // bit per slot of the group
	if (fanned)
	{
		if (sync == 0 && bank == 0) banks = 0xf;
		else if (sync == 1 && bank == 0) banks = 0x5;
		else if (sync == 1 && bank == 1) banks = 0xa;
		else if (sync == 2 && bank == 0) banks = 0x7;
	}
	if (banks == 0)
		banks = 1 << bank;
	for (int k = 0; k < 4; k++)
		if (banks & (1 << k))
			ymf271_write_slot(chip, &chip->slots[g + 12 * k], r, data);
}

static void ymf271_write_pcm(YMF271Chip *chip, uint8_t data)
{
	const int r = (chip->pcmreg >> 4) & 15;
	const int s = pcm_slot_of_address[chip->pcmreg & 15];
	if (s < 0 || r > 9)
		return;
	YMF271Slot *slot = &chip->slots[s];
	auto set_byte = [data](uint32_t &field, int byte) { field = (field & ~(0xffu << (8 * byte))) | (uint32_t(data) << (8 * byte)); };
	if (r <= 2)
		set_byte(slot->startaddr, r);
	else if (r <= 5)
		set_byte(slot->endaddr, r - 3);
	else if (r <= 8)
		set_byte(slot->loopaddr, r - 6);
	else
	{
		slot->fs = data & 3;
		slot->bits = (data & 4) ? 12 : 8;
		slot->srcnote = (data >> 3) & 3;
		slot->srcb = (data >> 5) & 7;
	}
}

static attotime clock_ticks(const YMF271Chip *chip, uint32_t ticks)
{
	attotime tick = { 0, chip->clock > 0 ? attoseconds_t(1000000000000000000LL / chip->clock) : 0 };
	return attotime_mul(tick, ticks);
}

static void start_timer_a(YMF271Chip *chip)
{
	const attotime period = clock_ticks(chip, uint32_t(1024 - (chip->timerAVal & 0x3ff)) * 384);
	timer_adjust(chip->timer_a, period, 0, period);
}

static void start_timer_b(YMF271Chip *chip)
{
	const attotime period = clock_ticks(chip, uint32_t(256 - (chip->timerBVal & 0xff)) * 6144);
	timer_adjust(chip->timer_b, period, 0, period);
}

static void timer_tick(YMF271Chip *chip, int bit)
{
	chip->status |= uint8_t(1 << bit);
	if (chip->enable & (4 << bit))
	{
		chip->irqstate |= 1 << bit;
		if (chip->irq_callback)
			chip->irq_callback(1);
	}
}

static void ymf271_timer_a_tick(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	timer_tick(static_cast<YMF271Chip *>(ptr), 0);
}

static void ymf271_timer_b_tick(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	timer_tick(static_cast<YMF271Chip *>(ptr), 1);
}

static void ymf271_write_timer(YMF271Chip *chip, uint8_t data)
{
	const uint8_t t = chip->timerreg;
	if (t <= 0x0f)
	{
		const int g = group_of_address[t & 15];
		if (g >= 0)
		{
			chip->groups[g].sync = data & 3;
			chip->groups[g].pfm = data >> 7;
		}
		return;
	}
	switch (t)
	{
		case 0x10: chip->timerA = (chip->timerA & 0x300) | data; break;
		case 0x11:
			if (data <= 3)
				chip->timerA = (chip->timerA & 0xff) | (data == 3 ? 0 : data << 8);
			break;
		case 0x12: chip->timerB = data; break;
		case 0x13:
			if (data & 1) chip->timerAVal = chip->timerA;
			if (data & 2) chip->timerBVal = chip->timerB;
			if (data & 4) chip->enable |= 4;
			if (data & 8) chip->enable |= 8;
			if (data & 0x10)
			{
				chip->irqstate &= ~1;
				chip->status &= ~1;
				if (chip->irq_callback)
					chip->irq_callback(0);
				start_timer_a(chip);
			}
			if (data & 0x20)
			{
				chip->irqstate &= ~2;
				chip->status &= ~2;
				if (chip->irq_callback)
					chip->irq_callback(0);
				start_timer_b(chip);
			}
			break;
		case 0x14: chip->ext_address = (chip->ext_address & ~0xffu) | data; break;
		case 0x15: chip->ext_address = (chip->ext_address & ~0xff00u) | (uint32_t(data) << 8); break;
		case 0x16:
			chip->ext_read = data >> 7;
			chip->ext_address = (chip->ext_address & 0xffff) | (uint32_t(data & 0x7f) << 16);
			if (!chip->ext_read)
				chip->ext_address = (chip->ext_address + 1) & 0x7fffff;
			break;
		case 0x17:
			if (chip->ext_mem_write)
				chip->ext_mem_write(chip->ext_address, data);
			chip->ext_address = (chip->ext_address + 1) & 0x7fffff;
			break;
		default:
			break;
	}
}

static uint8_t ymf271_read_ext(YMF271Chip *chip)
{
	uint8_t value;
	if (chip->ext_mem_read)
		value = chip->ext_mem_read(chip->ext_address) & 0xff;
	else if (chip->ext_address > 0x7fffff)
		value = 0xff;
	else
		value = rom_byte(chip, chip->ext_address);
	chip->ext_address = (chip->ext_address + 1) & 0x7fffff;
	return value;
}

static void ymf271_write(YMF271Chip *chip, offs_t offset, uint8_t data)
{
	switch (offset)
	{
		case 0: chip->reg0 = data; break;
		case 1: ymf271_write_fm(chip, 0, chip->reg0, data); break;
		case 2: chip->reg1 = data; break;
		case 3: ymf271_write_fm(chip, 1, chip->reg1, data); break;
		case 4: chip->reg2 = data; break;
		case 5: ymf271_write_fm(chip, 2, chip->reg2, data); break;
		case 6: chip->reg3 = data; break;
		case 7: ymf271_write_fm(chip, 3, chip->reg3, data); break;
		case 8: chip->pcmreg = data; break;
		case 9: ymf271_write_pcm(chip, data); break;
		case 12: chip->timerreg = data; break;
		case 13: ymf271_write_timer(chip, data); break;
		default: break;
	}
}

static uint8_t ymf271_read(YMF271Chip *chip, offs_t offset)
{
	switch (offset)
	{
		case 0: return chip->status;
		case 2: return ymf271_read_ext(chip);
		default: return 0;
	}
}

static inline YMF271Chip *chip_of(int n) { return static_cast<YMF271Chip *>(sndti_token(SOUND_YMF271, n)); }

WRITE8_HANDLER(YMF271_0_w) { ymf271_write(chip_of(0), offset, data); }
READ8_HANDLER(YMF271_0_r) { return ymf271_read(chip_of(0), offset); }
WRITE8_HANDLER(YMF271_1_w) { ymf271_write(chip_of(1), offset, data); }
READ8_HANDLER(YMF271_1_r) { return ymf271_read(chip_of(1), offset); }

/***************************************************************************
    INTERFACE
***************************************************************************/

// Restored fields that index tables are brought back into range.
static void ymf271_postload(void *param)
{
	YMF271Chip *chip = static_cast<YMF271Chip *>(param);
	for (YMF271Slot &s : chip->slots)
	{
		s.lfowave &= 3; s.pms &= 7; s.ams &= 3; s.multiple &= 15; s.tl = std::min<uint8_t>(s.tl, 127);
		s.keyscale &= 7; s.block &= 15; s.feedback &= 7; s.waveform = std::min<uint8_t>(s.waveform, 7);
		s.algorithm &= 15; s.ch0_level &= 15; s.ch1_level &= 15; s.fs = std::min<uint8_t>(s.fs, 3);
		s.fns &= 0xfff; s.env_state = std::clamp(s.env_state, 0, 3);
		s.volume = std::clamp(s.volume, 0, 0xff0000);
		// positions, feedback and envelope steps stay where sums cannot overflow
		s.stepptr = std::clamp<int64_t>(s.stepptr, 0, int64_t(1) << 48);
		s.feedback_modulation0 = std::clamp<int64_t>(s.feedback_modulation0, -(int64_t(1) << 40), int64_t(1) << 40);
		s.feedback_modulation1 = std::clamp<int64_t>(s.feedback_modulation1, -(int64_t(1) << 40), int64_t(1) << 40);
		for (int32_t *st : { &s.env_attack_step, &s.env_decay1_step, &s.env_decay2_step, &s.env_release_step })
			*st = std::clamp(*st, 0, 0xff0000);
	}
	for (YMF271Group &g : chip->groups)
		g.sync &= 3;
	chip->ext_address &= 0x7fffff;
	chip->timerA &= 0x3ff; chip->timerB &= 0xff; chip->timerAVal &= 0x3ff; chip->timerBVal &= 0xff;
}

static void register_state(YMF271Chip *chip, int index)
{
	static const char M[] = "ymf271";
	for (int i = 0; i < 48; i++)
	{
		YMF271Slot *s = &chip->slots[i];
		const uint32_t inst = uint32_t(index * 48 + i);
#define SLOT_ITEM(f) state_save_register_memory(M, inst, "chip->slots[i]." #f, &s->f, sizeof(s->f), 1)
		SLOT_ITEM(extout); SLOT_ITEM(lfoFreq); SLOT_ITEM(pms); SLOT_ITEM(ams); SLOT_ITEM(detune);
		SLOT_ITEM(multiple); SLOT_ITEM(tl); SLOT_ITEM(keyscale); SLOT_ITEM(ar); SLOT_ITEM(decay1rate);
		SLOT_ITEM(decay2rate); SLOT_ITEM(decay1lvl); SLOT_ITEM(relrate); SLOT_ITEM(fns); SLOT_ITEM(block);
		SLOT_ITEM(feedback); SLOT_ITEM(waveform); SLOT_ITEM(accon); SLOT_ITEM(algorithm);
		SLOT_ITEM(ch0_level); SLOT_ITEM(ch1_level); SLOT_ITEM(ch2_level); SLOT_ITEM(ch3_level);
		SLOT_ITEM(startaddr); SLOT_ITEM(loopaddr); SLOT_ITEM(endaddr); SLOT_ITEM(fs); SLOT_ITEM(srcnote);
		SLOT_ITEM(srcb); SLOT_ITEM(step); SLOT_ITEM(stepptr); SLOT_ITEM(active); SLOT_ITEM(bits);
		SLOT_ITEM(volume); SLOT_ITEM(env_state); SLOT_ITEM(env_attack_step); SLOT_ITEM(env_decay1_step);
		SLOT_ITEM(env_decay2_step); SLOT_ITEM(env_release_step); SLOT_ITEM(feedback_modulation0);
		SLOT_ITEM(feedback_modulation1); SLOT_ITEM(lfo_phase); SLOT_ITEM(lfo_step); SLOT_ITEM(lfo_amplitude);
		SLOT_ITEM(lfowave);
#undef SLOT_ITEM
	}
	for (int g = 0; g < 12; g++)
	{
		const uint32_t inst = uint32_t(index * 12 + g);
		state_save_register_memory(M, inst, "chip->groups[i].sync", &chip->groups[g].sync, 1, 1);
		state_save_register_memory(M, inst, "chip->groups[i].pfm", &chip->groups[g].pfm, 1, 1);
	}
#define CHIP_ITEM(f) state_save_register_memory(M, uint32_t(index), "chip->" #f, &chip->f, sizeof(chip->f), 1)
	CHIP_ITEM(timerA); CHIP_ITEM(timerB); CHIP_ITEM(timerAVal); CHIP_ITEM(timerBVal); CHIP_ITEM(irqstate);
	CHIP_ITEM(status); CHIP_ITEM(enable); CHIP_ITEM(reg0); CHIP_ITEM(reg1); CHIP_ITEM(reg2); CHIP_ITEM(reg3);
	CHIP_ITEM(pcmreg); CHIP_ITEM(timerreg); CHIP_ITEM(ext_address); CHIP_ITEM(ext_read);
#undef CHIP_ITEM
	state_save_register_postload_ptr(ymf271_postload, chip);
}

static void *ymf271_start(int index, int clock, const void *config)
{
	static const ymf271_interface default_interface = { REGION_SOUND1, nullptr, nullptr, nullptr };
	const ymf271_interface *intf = config ? static_cast<const ymf271_interface *>(config) : &default_interface;
	YMF271Chip *chip = static_cast<YMF271Chip *>(restrack_malloc(sizeof(YMF271Chip), SOURCE_FILE, __LINE__));
	memset(static_cast<void *>(chip), 0, sizeof(*chip));
	chip->index = index;
	chip->clock = clock;
	chip->rom = memory_region_base(intf->region);
	chip->rom_length = chip->rom ? memory_region_length(intf->region) : 0;
	chip->timer_a = timer_alloc(ymf271_timer_a_tick, chip, SOURCE_FILE, __LINE__, "ymf271_timer_a_tick");
	chip->timer_b = timer_alloc(ymf271_timer_b_tick, chip, SOURCE_FILE, __LINE__, "ymf271_timer_b_tick");
	chip->ext_mem_read = intf->ext_mem_read;
	chip->ext_mem_write = intf->ext_mem_write;
	chip->irq_callback = intf->irq_callback;
	ymf271_get_tables();
	chip->mix = static_cast<int32_t *>(restrack_malloc(sizeof(int32_t) * 2 * YMF271_MIX_PAIRS, SOURCE_FILE, __LINE__));
	register_state(chip, index);
	chip->chan = stream_create(0, 2, clock / 384, chip, ymf271_stream_update);
	return chip;
}

static void ymf271_reset(void *token)
{
	YMF271Chip *chip = static_cast<YMF271Chip *>(token);
	for (YMF271Slot &s : chip->slots)
	{
		s.active = 0;
		s.volume = 0;
	}
}

static void ymf271_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void ymf271_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ymf271_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ymf271_start); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ymf271_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YMF271"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YMF271, ymf271_get_info);
