// ST0016 sound: each voice adds a 16.16 frequency to its position; the first pass ends
// at the sample end and later passes at the loop end, both returning to the loop start.
#include "st0016.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/st0016";

static const uint32_t SOUND_RAM_SIZE = 0x200000;

uint8_t *st0016_register_ram;

struct st0016_voice
{
	int32_t position;
	int32_t fraction;
	int32_t looped;
};

struct st0016_chip
{
	stream *channel;
	uint8_t **p_soundram;
	st0016_voice voice[8];
};

static st0016_chip *chip_of(int num)
{
	return static_cast<st0016_chip *>(sndti_token(SOUND_ST0016, num));
}

static uint32_t addr24(const uint8_t *r)
{
	return uint32_t(r[0]) | (uint32_t(r[1]) << 8) | (uint32_t(r[2]) << 16);
}

static void st0016_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	st0016_chip *chip = static_cast<st0016_chip *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(*left));
	memset(right, 0, size_t(samples) * sizeof(*right));
	const uint8_t *ram = chip->p_soundram ? *chip->p_soundram : nullptr;
	uint8_t *regs = st0016_register_ram;
	if (ram == nullptr || regs == nullptr)
		return;

	// the sums go straight into the outputs, which are scaled at the end
	for (int v = 0; v < 8; v++)
	{
		uint8_t *r = regs + 32 * v;
		if (!(r[0x16] & 6))
			continue;
		st0016_voice &vo = chip->voice[v];
		const int64_t start = addr24(r + 0x00);
		const int64_t loop_start = addr24(r + 0x04);
		const int64_t loop_end = addr24(r + 0x08);
		const int64_t end = addr24(r + 0x0c);
		const int32_t freq = r[0x10] | (r[0x11] << 8);
		const int lvol = int8_t(r[0x14]);
		const int rvol = int8_t(r[0x15]);
		for (int i = 0; i < samples; i++)
		{
			const int16_t s = int16_t(int8_t(ram[uint32_t(start + vo.position) & (SOUND_RAM_SIZE - 1)]) * 256);
			left[i] += (s * lvol) >> 8;
			right[i] += (s * rvol) >> 8;
			vo.fraction += freq;
			vo.position += vo.fraction >> 16;
			vo.fraction &= 0xffff;
			if (vo.looped)
			{
				if (start + vo.position >= loop_end)
					vo.position = int32_t(loop_start - start);
			}
			else if (start + vo.position >= end)
			{
				if (r[0x16] & 1)
				{
					vo.position = int32_t(loop_start - start);
					vo.looped = 1;
				}
				else
				{
					r[0x16] = 0;
					vo.position = vo.fraction = 0;
					break;
				}
			}
		}
	}
	for (int i = 0; i < samples; i++)
	{
		left[i] >>= 4;
		right[i] >>= 4;
	}
}

WRITE8_HANDLER(st0016_snd_w)
{
	st0016_chip *chip = chip_of(0);
	uint8_t *regs = st0016_register_ram;
	if (regs == nullptr || offset >= 0x100)
		return;
	const uint8_t old = regs[offset];
	regs[offset] = data;
	if (data != old && (offset & 0x1f) == 0x16 && data != 0)
	{
		st0016_voice &vo = chip->voice[offset >> 5];
		vo.position = vo.fraction = vo.looped = 0;
	}
}

static void st0016_postload(void *param)
{
	st0016_chip *chip = static_cast<st0016_chip *>(param);
	for (st0016_voice &vo : chip->voice)
	{
		vo.fraction &= 0xffff;
		// positions stay within the 24-bit address range so that stepping cannot overflow
		if (vo.position < -0x1000000 || vo.position > 0x1000000)
			vo.position = 0;
	}
}

static void *st0016_start(int index, int clock, const void *config)
{
	(void)clock;
	st0016_chip *chip = static_cast<st0016_chip *>(restrack_malloc(sizeof(st0016_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	if (config)
		chip->p_soundram = static_cast<const st0016_interface *>(config)->p_soundram;
	chip->channel = stream_create(0, 2, 44100, chip, st0016_update);

	// saved so that a restored state resumes playing (the registers are the board's)
	state_save_register_memory("ST0016", index, "chip->vpos", chip->voice, 4, 8 * 3);
	state_save_register_postload_ptr(st0016_postload, chip);
	return chip;
}

static void st0016_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void st0016_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(st0016_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(st0016_start); break;
		case SNDINFO_STR_NAME:          info->s = "ST0016"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Seta custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_ST0016, st0016_get_info);
