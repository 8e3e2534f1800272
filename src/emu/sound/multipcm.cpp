// MultiPCM: a voice keyed on takes its start, length and loop from the ROM's sample
// table; its position advances by an 18-bit fraction; keying off a looping voice fades
// it out linearly over the release length of its sample.
#include "multipcm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/multipcm";

static const int VOICES = 28;
static const int STEP_MAX = ((0x40000 + 4095 * 64) << 7);   // pitch 0x7FFF

// channel number -> voice; -1 selects none
static const int8_t voice_map[32] = {
	0, 1, 2, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, 12, 13, -1,
	14, 15, 16, 17, 18, 19, 20, -1, 21, 22, 23, 24, 25, 26, 27, -1 };

static const int release_lengths[16] = {
	0, 300, 800, 1400, 2100, 3000, 4000, 5200, 6600, 8200, 10000, 12000, 14500, 17500, 21000, 25000 };

struct multipcm_sample
{
	uint32_t start;
	uint32_t length;
	uint32_t loop;
	uint8_t byte8, byte9, release;
};

struct multipcm_voice
{
	uint8_t active;
	uint8_t loop;
	int32_t end;
	int32_t loopst;
	int32_t pan;
	int32_t vol;
	uint32_t base;        // ROM offset of the sample
	int32_t ptdelta;      // 0x40000 = one ROM sample per output sample
	int32_t ptoffset;
	int32_t ptsum;
	int32_t relamt;
	int32_t relcount;
	uint8_t relstage;
	uint8_t has_base;
};

struct multipcm_chip
{
	stream *channel;
	uint8_t registers[VOICES][8];
	int32_t bankL, bankR;
	multipcm_voice voices[VOICES];
	int32_t curreg, curvoice;
	const uint8_t *rom;
	uint32_t rom_length;
	int32_t steps[4097];
	int32_t volume[128];
	int32_t pantable[16];
	multipcm_sample samples[512];
};

static multipcm_chip *chip_of(int num)
{
	return static_cast<multipcm_chip *>(sndti_token(SOUND_MULTIPCM, num));
}

// where a sample starts for a voice: starts above 1 MB take the bank its pan selects
static uint32_t sample_base(const multipcm_chip *chip, const multipcm_sample &s, int pan)
{
	uint32_t start = s.start;
	if (start > 0xfffff)
		start = (start & 0xfffff) + uint32_t(pan <= 7 ? chip->bankL : chip->bankR);
	return start;
}

static void multipcm_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	multipcm_chip *chip = static_cast<multipcm_chip *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(*left));
	memset(right, 0, size_t(samples) * sizeof(*right));

	for (multipcm_voice &v : chip->voices)
	{
		if (!v.active && !v.relstage)
			continue;
		const int lgain = (v.vol * chip->pantable[15 - v.pan]) >> 8;
		const int rgain = (v.vol * chip->pantable[v.pan]) >> 8;
		int32_t pos = v.ptoffset, sum = v.ptsum, relcount = v.relcount;
		for (int i = 0; i < samples; i++)
		{
			pos += sum >> 18;
			sum &= 0x3ffff;
			if (pos >= v.end)
			{
				if (!v.loop)
				{
					v.active = 0;
					break;
				}
				pos = v.loopst;
			}
			// bytes past the ROM read as silence
			const uint64_t at = uint64_t(v.base) + uint32_t(pos);
			const int s = at < chip->rom_length ? int(int8_t(chip->rom[at])) : 0;
			if (!v.relstage)
			{
				left[i] += (lgain * s) >> 2;
				right[i] += (rgain * s) >> 2;
			}
			else
			{
				const int k = relcount++;
				if (v.relamt < relcount)
				{
					v.relstage = 0;
					break;
				}
				const float x = 1.0f - float(k) / float(v.relamt);
				left[i] += (s * int(x * float(lgain))) >> 2;
				right[i] += (s * int(x * float(rgain))) >> 2;
			}
			sum += v.ptdelta;
		}
		v.ptoffset = pos;
		v.ptsum = sum;
		v.relcount = relcount;
	}
}

static void write_slot(multipcm_chip *chip, int vn, int reg, uint8_t data)
{
	multipcm_voice &v = chip->voices[vn];
	chip->registers[vn][reg] = data;
	switch (reg)
	{
		case 0:
			v.pan = (int8_t(data) >> 4) + 8;
			break;
		case 2:
		case 3:
		{
			const int p = int16_t((chip->registers[vn][3] << 8) + chip->registers[vn][2]);
			const int m = std::abs(p);
			const int octave = m >> 12, f = m & 0xfff;
			v.ptdelta = p >= 0 ? chip->steps[f] << octave : chip->steps[0x1000 - f] >> (octave + 1);
			break;
		}
		case 4:
			if (data & 0x80)
			{
				const multipcm_sample &s = chip->samples[chip->registers[vn][1]];
				v.base = sample_base(chip, s, v.pan);
				v.has_base = 1;
				v.relamt = release_lengths[15 - s.release];
				v.end = int32_t(s.length);
				v.loopst = int32_t(s.loop);
				v.relstage = 0;
				v.active = 1;
				v.ptoffset = 0;
				v.ptsum = 0;
			}
			else
			{
				v.active = 0;
				v.relcount = 0;
				if (v.loop && v.has_base)
					v.relstage = 1;
			}
			break;
		case 5:
			v.vol = chip->volume[data >> 1];
			v.loop = (data & 1) || v.loopst == 0;
			break;
		default:
			break;
	}
}

static void reg_w(int which, offs_t offset, uint8_t data)
{
	multipcm_chip *chip = chip_of(which);
	stream_update(chip->channel);
	switch (offset)
	{
		case 0:
			if (chip->curvoice >= 0 && chip->curvoice < VOICES)
				write_slot(chip, chip->curvoice, chip->curreg, data);
			break;
		case 1:
			chip->curvoice = voice_map[data & 0x1f];
			break;
		case 2:
			chip->curreg = data > 7 ? 7 : data;
			break;
		default:
			break;
	}
}

WRITE8_HANDLER(MultiPCM_reg_0_w) { reg_w(0, offset, data); }
WRITE8_HANDLER(MultiPCM_reg_1_w) { reg_w(1, offset, data); }
READ8_HANDLER(MultiPCM_reg_0_r) { (void)offset; return 0; }
READ8_HANDLER(MultiPCM_reg_1_r) { (void)offset; return 0; }

void MultiPCM_set_bank(int which, uint32_t leftoffs, uint32_t rightoffs)
{
	multipcm_chip *chip = chip_of(which);
	chip->bankL = int32_t(leftoffs);
	chip->bankR = int32_t(rightoffs);
}

static void multipcm_postload(void *param)
{
	multipcm_chip *chip = static_cast<multipcm_chip *>(param);
	chip->curreg &= 7;
	for (int vn = 0; vn < VOICES; vn++)
	{
		multipcm_voice &v = chip->voices[vn];
		// loaded values are brought back into the ranges the chip itself produces
		v.pan &= 15;
		v.vol = v.vol < 0 ? 0 : v.vol > 255 ? 255 : v.vol;
		v.ptdelta = v.ptdelta < 0 ? 0 : v.ptdelta > STEP_MAX ? STEP_MAX : v.ptdelta;
		// the fraction holds the last step until the next sample carries it
		if (v.ptsum < 0 || v.ptsum >= 0x40000 + STEP_MAX)
			v.ptsum = 0;
		if (v.ptoffset < 0 || v.ptoffset > 0x10000)
			v.ptoffset = 0;
		if (v.end < 0 || v.end > 0x10000)
			v.end = 0;
		if (v.loopst < 0 || v.loopst > 0x10000)
			v.loopst = 0;
		// the base is not saved: the voice's sample number and pan find it again
		v.base = sample_base(chip, chip->samples[chip->registers[vn][1]], v.pan);
		v.has_base = 1;
		v.relcount = 0;
	}
}

static void *multipcm_start(int index, int clock, const void *config)
{
	static const multipcm_interface default_interface = { 0 };
	const multipcm_interface *intf = config ? static_cast<const multipcm_interface *>(config) : &default_interface;
	multipcm_chip *chip = static_cast<multipcm_chip *>(restrack_malloc(sizeof(multipcm_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));

	double a = 255.0;
	for (int i = 0; i < 128; i++)
	{
		chip->volume[i] = int32_t(a);
		a /= pow(10.0, 0.01875);
	}
	chip->volume[127] = 0;
	for (int j = 0; j < 16; j++)
		chip->pantable[j] = int32_t(sqrt(double(j)) * 65.84071688552608);
	chip->pantable[15] = 255;   // the full level (the product rounds just below it)
	for (int j = 0; j < 4097; j++)
		chip->steps[j] = int32_t((1.0 + double(j) / 4096.0) * 0x40000);

	chip->rom = memory_region_base(intf->region);
	chip->rom_length = chip->rom ? memory_region_length(intf->region) : 0;
	chip->channel = stream_create(0, 2, int(clock / 360.0), chip, multipcm_update);

	for (int n = 0; n < 511; n++)
	{
		const uint32_t o = uint32_t(n) * 12;
		if (o + 12 > chip->rom_length)
			break;
		const uint8_t *e = chip->rom + o;
		multipcm_sample &s = chip->samples[n];
		s.start = (uint32_t(e[0]) << 16) | (uint32_t(e[1]) << 8) | e[2];
		if (s.start == 0 || s.start == 0xffffff)
		{
			s.start = 0;
			s.length = 0;
		}
		else
			s.length = 0xffffu - ((uint32_t(e[5]) << 8) | e[6]);
		s.loop = (uint32_t(e[3]) << 8) | e[4];
		s.byte8 = e[8];
		s.byte9 = e[9];
		// indexes above 15 have no release length: the longest-numbered one serves
		s.release = e[10] > 15 ? 15 : e[10];
	}

	char module[32];
	snprintf(module, sizeof(module), "MultiPCM %d", index);
	state_save_register_memory(module, index, "mpcm->bankL", &chip->bankL, 4, 1);
	state_save_register_memory(module, index, "mpcm->bankR", &chip->bankR, 4, 1);
	state_save_register_memory(module, index, "mpcm->registers[0]", chip->registers, 1, sizeof(chip->registers));
	state_save_register_memory(module, index, "mpcm->curreg", &chip->curreg, 4, 1);
	state_save_register_memory(module, index, "mpcm->curvoice", &chip->curvoice, 4, 1);
	for (int v = 0; v < VOICES; v++)
	{
		multipcm_voice &vo = chip->voices[v];
		snprintf(module, sizeof(module), "MultiPCM %d v %d", index, v);
		state_save_register_memory(module, index, "mpcm->Voices[v].active", &vo.active, 1, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].loop", &vo.loop, 1, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].end", &vo.end, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].loopst", &vo.loopst, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].pan", &vo.pan, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].vol", &vo.vol, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].ptdelta", &vo.ptdelta, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].ptoffset", &vo.ptoffset, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].ptsum", &vo.ptsum, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].relamt", &vo.relamt, 4, 1);
		state_save_register_memory(module, index, "mpcm->Voices[v].relstage", &vo.relstage, 1, 1);
	}
	state_save_register_postload_ptr(multipcm_postload, chip);
	return chip;
}

static void multipcm_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void multipcm_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(multipcm_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(multipcm_start); break;
		case SNDINFO_STR_NAME:          info->s = "MultiPCM"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Sega custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_MULTIPCM, multipcm_get_info);
