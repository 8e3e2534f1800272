// VRender0 sound: each keyed channel up to NCH reads its sample at loop begin +
// position >> 10, advances by the clock-divided pitch and loops or ends at loop end.
// The registers are a 64 KB block of 32-bit words.
#include "vrender0.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/vrender0";

static const uint32_t REGISTER_WORDS = 0x4000;
static const uint32_t STATUS = 0x404 / 4;
static const uint32_t CONTROL = 0x600 / 4;

struct vr0_chip
{
	uint16_t *texture;
	uint16_t *frame;
	uint32_t texture_words;
	uint32_t frame_words;
	uint32_t regs[REGISTER_WORDS];
	vr0_interface intf;
	stream *channel;
};

static vr0_chip *chip_of()
{
	return static_cast<vr0_chip *>(sndti_token(SOUND_VRENDER0, 0));
}

static int32_t log_sample(uint8_t u)
{
	const int e = 7 - (u >> 5), m = u & 0x0f;
	const bool s = u & 0x10;
	if (e >= 1)
		return s ? (1 << (e + 7)) + (m << (e + 3)) : -(1 << (e + 8)) + (m << (e + 3));
	return s ? -128 + 8 * m : 8 * m;
}

static void vr0_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	vr0_chip *chip = static_cast<vr0_chip *>(param);
	uint32_t *regs = chip->regs;
	const uint32_t control = regs[CONTROL];
	uint32_t status = regs[STATUS];
	const uint32_t clk = control & 0xff;
	// the status register has bits for 32 channels
	const int nch = std::min<int>((control >> 8) & 0xff, 31);
	const bool texture = control & (1u << 21);
	const bool enable = control & (1u << 31);
	const uint16_t *memory = texture ? chip->texture : chip->frame;
	const uint32_t words = memory ? (texture ? chip->texture_words : chip->frame_words) : 0;
	const uint64_t divider = clk ? 0x1e8000 / (clk + 1) : 0x10000;
	for (int i = 0; i < samples; i++)
	{
		int32_t left = 0, right = 0;
		for (int c = 0; enable && c <= nch; c++)
		{
			if (!(status & (1u << c)))
				continue;
			uint32_t *ch = &regs[c * 8];
			const uint32_t mode = ch[2];
			const uint32_t loop_begin = ch[3] & 0x3fffff, loop_end = ch[4] & 0x3fffff;
			const uint32_t a = loop_begin + (ch[0] >> 10);
			const uint16_t word = a < words ? memory[a] : 0;
			int32_t sample;
			if (mode & (1u << 28))
				sample = log_sample(uint8_t((ch[0] & 0x200) ? word >> 8 : word));
			else if (mode & (1u << 29))
				sample = int8_t(uint8_t((ch[0] & 0x200) ? word >> 8 : word)) * 256;
			else
				sample = int16_t(word);
			ch[0] += uint32_t((divider * (mode & 0xffff)) >> 16);
			if (a >= loop_end)
			{
				if (mode & (1u << 24))
					ch[0] = 0;
				else
				{
					status &= ~(1u << c);
					break;
				}
			}
			left += (int32_t(ch[3] >> 24) * sample) >> 8;
			right += (int32_t(ch[4] >> 24) * sample) >> 8;
		}
		outputs[0][i] = std::clamp(left, -32768, 32767);
		outputs[1][i] = std::clamp(right, -32768, 32767);
	}
	regs[STATUS] = status;
}

READ32_HANDLER(VR0_Snd_Read)
{
	(void)mem_mask;
	vr0_chip *chip = chip_of();
	stream_update(chip->channel);
	return chip->regs[offset & (REGISTER_WORDS - 1)];
}

WRITE32_HANDLER(VR0_Snd_Write)
{
	vr0_chip *chip = chip_of();
	stream_update(chip->channel);
	offset &= REGISTER_WORDS - 1;
	if (offset == STATUS)
	{
		const uint32_t c = data & 0x1f;
		if (data & 0x8000)
		{
			chip->regs[STATUS] |= 1u << c;
			chip->regs[c * 8] = 0;
		}
		else
			chip->regs[STATUS] &= ~(1u << c);
		return;
	}
	chip->regs[offset] = (data & ~mem_mask) | (chip->regs[offset] & mem_mask);
}

void vr0_snd_set_areas(uint16_t *texture, uint16_t *frame, uint32_t texture_words, uint32_t frame_words)
{
	vr0_chip *chip = chip_of();
	if (!chip)
		return;
	chip->texture = texture;
	chip->frame = frame;
	chip->texture_words = texture ? texture_words : 0;
	chip->frame_words = frame ? frame_words : 0;
}

static void *vr0_start(int index, int clock, const void *config)
{
	(void)clock;
	vr0_chip *chip = static_cast<vr0_chip *>(restrack_malloc(sizeof(vr0_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	if (config)
		chip->intf = *static_cast<const vr0_interface *>(config);
	chip->channel = stream_create(0, 2, 44100, chip, vr0_update);
	// the registers hold every channel's position, so they are the whole state
	state_save_register_item_array("VRender0", index, chip->regs);
	return chip;
}

static void vr0_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void vrender0_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(vr0_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(vr0_start); break;
		case SNDINFO_STR_NAME:          info->s = "VRender0"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "???"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_VRENDER0, vrender0_get_info);
