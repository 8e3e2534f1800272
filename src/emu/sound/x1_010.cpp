// X1-010: PCM channels step an 8-bit fraction through 4 KB-aligned ROM ranges;
// waveform channels loop a 128-byte wave while a 16.16 envelope offset walks a
// 128-entry table of left/right nibbles.
#include "x1_010.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/x1_010";

static const int VOL_BASE = 2 * 32 * 256 / 30;   // 546: one step of a 4-bit level

struct x1_010_chip
{
	int rate;
	stream *channel;
	int adr;
	int sound_enable;
	uint8_t reg[0x2000];
	uint8_t hi_word_buf[0x2000];
	uint32_t smp_offset[16];
	uint32_t env_offset[16];
	uint32_t base_clock;
};

static x1_010_chip *chip_of(int num)
{
	return static_cast<x1_010_chip *>(sndti_token(SOUND_X1_010, num));
}

static void x1_010_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	x1_010_chip *info = static_cast<x1_010_chip *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(*left));
	memset(right, 0, size_t(samples) * sizeof(*right));
	if (info->rate <= 0)
		return;

	const uint8_t *rom = memory_region_base(REGION_SOUND1);
	const uint32_t rom_length = rom ? memory_region_length(REGION_SOUND1) : 0;

	for (int ch = 0; ch < 16; ch++)
	{
		uint8_t *reg = info->reg + ch * 8;
		if (!(reg[0] & 1))
			continue;
		if (!(reg[0] & 2))
		{
			// PCM: the sample plays from its start to the 4 KB boundary the end byte names
			const uint32_t start = uint32_t(reg[4]) * 0x1000;
			const uint32_t end = uint32_t(0x100 - reg[5]) * 0x1000;
			const int lvol = (reg[1] >> 4) * VOL_BASE;
			const int rvol = (reg[1] & 0xf) * VOL_BASE;
			int freq = reg[2] & 0x1f;
			if (freq == 0)
				freq = 4;
			const uint32_t step = uint32_t(float(info->base_clock) / 8192.0f * float(freq) * 256.0f / float(info->rate));
			uint32_t offs = info->smp_offset[ch];
			for (int i = 0; i < samples; i++)
			{
				const uint32_t at = start + (offs >> 8);
				if (at >= end)
				{
					reg[0] &= ~1;
					break;
				}
				// bytes past the sample ROM read as silence
				const int d = at < rom_length ? int(int8_t(rom[at])) : 0;
				left[i] += (d * lvol) / 256;
				right[i] += (d * rvol) / 256;
				offs += step;
			}
			info->smp_offset[ch] = offs;
		}
		else
		{
			const int8_t *wave = reinterpret_cast<const int8_t *>(info->reg + 0x1000 + reg[1] * 128);
			const uint8_t *env = info->reg + reg[5] * 128;
			const float c = float(info->base_clock) / 128.0f / 1024.0f / 4.0f;
			const int pitch = (reg[3] << 8) + reg[2];
			const uint32_t step = uint32_t(c * float(pitch) * 256.0f / float(info->rate));
			const uint32_t env_step = uint32_t(c * float(reg[4]) * 65536.0f / float(info->rate));
			uint32_t offs = info->smp_offset[ch];
			uint32_t eoffs = info->env_offset[ch];
			for (int i = 0; i < samples; i++)
			{
				const uint32_t e = eoffs >> 16;
				if ((reg[0] & 4) && e >= 0x80)
				{
					reg[0] &= ~1;
					break;
				}
				const int v = env[e & 0x7f];
				const int lvol = (v >> 4) * VOL_BASE;
				const int rvol = (v & 0xf) * VOL_BASE;
				const int d = wave[(offs >> 8) & 0x7f];
				left[i] += (d * lvol) / 256;
				right[i] += (d * rvol) / 256;
				offs += step;
				eoffs += env_step;
			}
			info->smp_offset[ch] = offs;
			info->env_offset[ch] = eoffs;
		}
	}
}

READ8_HANDLER(seta_sound_r)
{
	x1_010_chip *info = chip_of(0);
	return info->reg[(offset ^ uint32_t(info->adr)) & 0x1fff];
}

WRITE8_HANDLER(seta_sound_w)
{
	x1_010_chip *info = chip_of(0);
	const uint32_t o = (offset ^ uint32_t(info->adr)) & 0x1fff;
	stream_update(info->channel);
	if (o < 0x80 && (o & 7) == 0 && !(info->reg[o] & 1) && (data & 1))
	{
		info->smp_offset[o >> 3] = 0;
		info->env_offset[o >> 3] = 0;
	}
	info->reg[o] = data;
}

READ16_HANDLER(seta_sound_word_r)
{
	(void)mem_mask;
	x1_010_chip *info = chip_of(0);
	return uint16_t((info->hi_word_buf[offset & 0x1fff] << 8) | info->reg[(offset ^ uint32_t(info->adr)) & 0x1fff]);
}

WRITE16_HANDLER(seta_sound_word_w)
{
	(void)mem_mask;
	x1_010_chip *info = chip_of(0);
	info->hi_word_buf[offset & 0x1fff] = uint8_t(data >> 8);
	seta_sound_w(offset, uint8_t(data));
}

void seta_sound_enable_w(int data)
{
	chip_of(0)->sound_enable = data;
}

static void *x1_010_start(int index, int clock, const void *config)
{
	static const x1_010_interface default_interface = { 0 };
	const x1_010_interface *intf = config ? static_cast<const x1_010_interface *>(config) : &default_interface;
	x1_010_chip *info = static_cast<x1_010_chip *>(restrack_malloc(sizeof(x1_010_chip), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->rate = clock / 1024;
	info->base_clock = uint32_t(clock);
	info->adr = intf->adr;
	info->channel = stream_create(0, 2, info->rate, info, x1_010_update);

	// saved so that a restored state resumes playing
	static const char MODULE[] = "x1_010";
	state_save_register_memory(MODULE, index, "info->reg", info->reg, 1, sizeof(info->reg));
	state_save_register_memory(MODULE, index, "info->HI_WORD_BUF", info->hi_word_buf, 1, sizeof(info->hi_word_buf));
	state_save_register_memory(MODULE, index, "info->smp_offset", info->smp_offset, 4, 16);
	state_save_register_memory(MODULE, index, "info->env_offset", info->env_offset, 4, 16);
	state_save_register_memory(MODULE, index, "info->sound_enable", &info->sound_enable, 4, 1);
	return info;
}

static void x1_010_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void x1_010_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(x1_010_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(x1_010_start); break;
		case SNDINFO_STR_NAME:          info->s = "X1-010"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Seta custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_X1_010, x1_010_get_info);
