// TMS36XX organ tone generator.
//
// The stream runs at clock x 64. Each voice toggles at its frequency and sounds at its
// volume, which decays by one every 1 / decay of a second's worth of counts. Tunes
// restart voices step by step, alternating between the two banks of six footages.
#include "tms36xx.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/tms36xx";

constexpr int VMAX = 32767;
constexpr int TUNE_STEPS = 96;
constexpr int NOTES = 13;

typedef uint16_t tune_step[6];

// Built-in tunes 1-3: only their opening steps are known; the rest of the melody
// data is still to be supplied, and its steps (all zero) restart no voice.
static const tune_step tune1[TUNE_STEPS] =
{
	{ 4871, 0, 0, 2435, 0, 0 }, { 7298, 0, 0, 0, 0, 0 }, { 4871, 0, 0, 0, 0, 0 }, { 7298, 0, 0, 0, 0, 0 },
};
static const tune_step tune2[TUNE_STEPS] =
{
	{ 5467, 10935, 21870, 0, 0, 0 }, { 5160, 10321, 20642, 0, 0, 0 },
	{ 5467, 10935, 21870, 0, 0, 0 }, { 5160, 10321, 20642, 0, 0, 0 },
};
static const tune_step tune3[TUNE_STEPS] =
{
	{ 4096, 8192, 16384, 1366, 2733, 5467 }, { 0, 0, 0, 0, 0, 0 },
	{ 4096, 8192, 16384, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0 },
};
// Single notes: 16', 8', 5 1/3', 4', 2 2/3', 2'.
static const tune_step tune4[NOTES] =
{
	{ 1149, 2298, 2896, 4597, 5792, 9195 }, { 1217, 2435, 3068, 4871, 6137, 9742 },
	{ 1290, 2580, 3250, 5160, 6501, 10321 }, { 1366, 2733, 3444, 5467, 6888, 10935 },
	{ 1448, 2896, 3649, 5792, 7298, 11585 }, { 1534, 3068, 3866, 6137, 7732, 12274 },
	{ 1625, 3250, 4096, 6501, 8192, 13003 }, { 1722, 3444, 4339, 6888, 8679, 13777 },
	{ 1824, 3649, 4597, 7298, 9195, 14596 }, { 1933, 3866, 4871, 7732, 9742, 15464 },
	{ 2048, 4096, 5160, 8192, 10321, 16384 }, { 2169, 4339, 5467, 8679, 10935, 17358 },
	{ 2298, 4597, 5792, 9195, 11585, 18390 },
};
static const tune_step *const tunes[5] = { nullptr, tune1, tune2, tune3, tune4 };
static const int tune_length[5] = { 0, TUNE_STEPS, TUNE_STEPS, TUNE_STEPS, NOTES };

// The fields the rendering reads: saved as one block.
struct tms36xx_voices
{
	int32_t octave;
	int32_t speed;
	int32_t tune_counter;
	int32_t note_counter;
	int32_t voices;
	int32_t shift;
	int32_t vol[12];
	int32_t vol_counter[12];
	int32_t decay[12];
	int32_t counter[12];
	int32_t frequency[12];
	int32_t output;
	int32_t enable;
	int32_t tune_num;
	int32_t tune_ofs;
	int32_t tune_max;
};

struct tms36xx_state
{
	const char *subtype;
	stream *channel;
	int32_t samplerate;
	int32_t basefreq;
	tms36xx_voices v;
	const tms36xx_interface *intf;
};

static tms36xx_state *chip_token(int chip)
{
	return static_cast<tms36xx_state *>(sndti_token(SOUND_TMS36XX, chip));
}

static void tms36xx_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	tms36xx_state *tms = static_cast<tms36xx_state *>(param);
	tms36xx_voices &v = tms->v;
	stream_sample_t *buffer = outputs[0];
	const int r = tms->samplerate;

	if (v.tune_num == 0 || v.voices == 0)
	{
		memset(buffer, 0, size_t(samples) * sizeof(*buffer));
		return;
	}

	const tune_step *tune = tunes[v.tune_num];
	for (int s = 0; s < samples; s++)
	{
		for (int i = 0; i < 12; i++)
		{
			if (v.vol[i] <= 0)
				continue;
			v.vol_counter[i] -= v.decay[i];
			while (v.vol_counter[i] <= 0)
			{
				v.vol_counter[i] += r;
				if (v.vol[i]-- <= 0)
				{
					v.frequency[i] = 0;
					v.vol[i] = 0;
					break;
				}
			}
		}

		v.tune_counter -= v.speed;
		if (v.tune_counter <= 0)
		{
			int n = (-v.tune_counter / r) + 1;
			v.tune_counter += n * r;
			v.note_counter -= n;
			if (v.note_counter <= 0)
			{
				v.note_counter += VMAX;
				if (v.tune_ofs < v.tune_max)
				{
					v.shift ^= 6;
					for (int f = 0; f < 6; f++)
					{
						int factor = tune[v.tune_ofs][f];
						if (factor == 0)
							continue;
						int voice = v.shift + f;
						v.frequency[voice] = int32_t(int64_t(factor) * (int64_t(tms->basefreq) << v.octave) / 1024);
						v.vol[voice] = VMAX;
					}
					v.tune_ofs++;
				}
			}
		}

		int sum = 0;
		for (int i = 0; i < 12; i++)
		{
			if (!(v.enable & (1 << i)) || v.frequency[i] == 0)
				continue;
			v.counter[i] -= v.frequency[i];
			while (v.counter[i] <= 0)
			{
				v.counter[i] += r;
				v.output ^= 1 << i;
			}
			if (v.output & (1 << i))
				sum += v.vol[i];
		}
		buffer[s] = sum / v.voices;
	}
}

void mm6221aa_tune_w(int chip, int tune)
{
	tms36xx_state *tms = chip_token(chip);
	tune &= 3;
	if (tune == tms->v.tune_num)
		return;
	logerror("%s tune:%X\n", tms->subtype, tune);
	stream_update(tms->channel);
	tms->v.tune_num = tune;
	tms->v.tune_ofs = 0;
	tms->v.tune_max = tune_length[tune];
}

void tms36xx_note_w(int chip, int octave, int note)
{
	tms36xx_state *tms = chip_token(chip);
	if (note < 0 || note > 12)
		return;
	octave &= 3;
	logerror("%s octave:%X note:%X\n", tms->subtype, octave, note);
	stream_update(tms->channel);
	tms36xx_voices &v = tms->v;
	v.tune_counter = 0;
	v.note_counter = 0;
	for (int i = 0; i < 12; i++)
	{
		v.vol_counter[i] = 0;
		v.counter[i] = 0;
	}
	v.octave = octave;
	v.tune_num = 4;
	v.tune_ofs = note;
	v.tune_max = note + 1;
}

static void tms3617_enable(tms36xx_state *tms, int enable)
{
	int mask = (enable & 0x3f) * 65;
	if (mask == tms->v.enable)
		return;
	stream_update(tms->channel);

	static const char *const footages[6] = { " 16'", " 8'", " 5 1/3'", " 4'", " 2 2/3'", " 2'" };
	char names[64] = "";
	int bits = 0;
	for (int j = 0; j < 6; j++)
		if (enable & (1 << j))
		{
			strcat(names, footages[j]);
			bits++;
		}
	logerror("%s enable voices%s\n", tms->subtype, bits ? names : " none");
	tms->v.enable = mask;
	tms->v.voices = 2 * bits;
}

void tms3617_enable_w(int chip, int enable)
{
	tms3617_enable(chip_token(chip), enable);
}

// Restored tune positions index the tune tables and the octave shifts the base
// frequency: they are brought back inside their ranges.
static void tms36xx_postload(void *param)
{
	tms36xx_voices &v = static_cast<tms36xx_state *>(param)->v;
	if (v.tune_num < 0 || v.tune_num > 4)
		v.tune_num = 0;
	if (v.tune_max < 0 || v.tune_max > tune_length[v.tune_num])
		v.tune_max = tune_length[v.tune_num];
	if (v.tune_ofs < 0)
		v.tune_ofs = 0;
	v.octave &= 3;
	v.shift = (v.shift == 6) ? 6 : 0;
	int bits = 0;
	for (int j = 0; j < 6; j++)
		bits += (v.enable >> j) & 1;
	v.voices = 2 * bits;
}

static void *tms36xx_start(int index, int clock, const void *config)
{
	const tms36xx_interface *intf = static_cast<const tms36xx_interface *>(config);
	if (intf == nullptr || clock <= 0)
	{
		logerror("TMS36xx #%d: needs a configuration and a clock\n", index);
		return nullptr;
	}
	tms36xx_state *tms = static_cast<tms36xx_state *>(restrack_malloc(sizeof(tms36xx_state), SOURCE_FILE, __LINE__));
	memset(tms, 0, sizeof(*tms));
	tms->intf = intf;
	tms->subtype = (intf->subtype != nullptr) ? intf->subtype : "TMS36xx";
	tms->samplerate = clock * 64;
	tms->basefreq = clock;
	tms->channel = stream_create(0, 1, tms->samplerate, tms, tms36xx_render);

	int enable = 0;
	for (int j = 0; j < 6; j++)
		if (intf->decay[j] > 0)
		{
			double d = VMAX / intf->decay[j];
			tms->v.decay[j] = tms->v.decay[j + 6] = (d > 2147483647.0) ? 2147483647 : int32_t(d);
			enable |= 0x41 << j;
		}
	double speed = (intf->speed > 0) ? VMAX / intf->speed : VMAX;
	tms->v.speed = (speed > 2147483647.0) ? 2147483647 : int32_t(speed);
	tms3617_enable(tms, enable);

	logerror("TMS36xx samplerate    %d\n", tms->samplerate);
	logerror("TMS36xx basefreq      %d\n", tms->basefreq);
	logerror("TMS36xx decay         %d,%d,%d,%d,%d,%d\n", tms->v.decay[0], tms->v.decay[1], tms->v.decay[2],
		tms->v.decay[3], tms->v.decay[4], tms->v.decay[5]);
	logerror("TMS36xx speed         %d\n", tms->v.speed);

	state_save_register_memory("tms36xx", uint32_t(index), "tms->voices", &tms->v, 4, sizeof(tms->v) / 4);
	state_save_register_postload_ptr(tms36xx_postload, tms);
	return tms;
}

static void tms36xx_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void tms36xx_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(tms36xx_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(tms36xx_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "TMS36XX"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "TI PSG"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_TMS36XX, tms36xx_get_info);
