// C140: voices step a 16-bit fraction from a start to an end address, interpolating
// between bytes, and mix into 16-bit buffers that wrap before the final clamp.
#include "c140.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/c140";

struct c140_voice
{
	int32_t fraction;
	int32_t pos;
	int32_t keyed;
	int32_t last_sample;
	int32_t prev_sample;
	int32_t delta_sample;
	int32_t bank;
	int32_t mode;
	int32_t play_start;
	int32_t play_end;
	int32_t play_loop;
};

struct c140_chip
{
	int sample_rate;
	stream *channel;
	int banking_type;
	int16_t *mixer_buffer_left;
	int16_t *mixer_buffer_right;
	int base_rate;
	const uint8_t *rom;
	uint32_t rom_length;
	uint8_t regs[0x200];
	int16_t pcmtbl[8];
	c140_voice voices[24];
};

static c140_chip *chip_of(int num)
{
	return static_cast<c140_chip *>(sndti_token(SOUND_C140, num));
}

// where a voice's data begins in the ROM, by address layout
static int64_t voice_address(const c140_chip *chip, int v, const c140_voice &vo)
{
	const int64_t a = int64_t(vo.play_start) + (int64_t(vo.bank) << 16);
	switch (chip->banking_type)
	{
		case C140_TYPE_SYSTEM2: return ((a >> 2) & 0x80000) | (a & 0x7ffff);
		case C140_TYPE_SYSTEM21_A: return ((a >> 1) & 0x180000) + (a & 0x7ffff);
		case C140_TYPE_SYSTEM21_B:
			return ((a >> 2) & 0x40000) + (a & 0x3ffff) + ((a & 0x40000) ? 0x80000 : 0) + ((a & 0x200000) ? 0x100000 : 0);
		case C140_TYPE_ASIC219:
		{
			static const int group_bank[4] = { 0x1f7, 0x1f1, 0x1f3, 0x1f5 };
			return a + (int64_t(chip->regs[group_bank[(v >> 2) & 3]] & 3) << 17);
		}
		default: return 0;
	}
}

static void render(c140_chip *chip, int samples)
{
	int16_t *lmix = chip->mixer_buffer_left;
	int16_t *rmix = chip->mixer_buffer_right;
	memset(lmix, 0, size_t(samples) * sizeof(*lmix));
	memset(rmix, 0, size_t(samples) * sizeof(*rmix));
	const float pitch_factor = float(double(2 * chip->base_rate) / double(chip->sample_rate));
	const int voices = chip->banking_type == C140_TYPE_ASIC219 ? 16 : 24;
	const bool asic = chip->banking_type == C140_TYPE_ASIC219;

	for (int v = 0; v < voices; v++)
	{
		c140_voice &vo = chip->voices[v];
		const uint8_t *r = chip->regs + v * 16;
		const int frequency = (r[2] << 8) | r[3];
		if (!vo.keyed || frequency == 0)
			continue;
		const int lvol = (r[1] * 32) / 24;
		const int rvol = (r[0] * 32) / 24;
		const int32_t step = int32_t(pitch_factor * float(frequency));
		const int64_t base = voice_address(chip, v, vo);
		const int32_t length = vo.play_end - vo.play_start;
		const int32_t loop = vo.play_loop - vo.play_start;
		const bool compressed = (vo.mode & 0x08) && !asic;
		const bool inverted = asic && (vo.mode & 0x40);

		int32_t fraction = vo.fraction, pos = vo.pos;
		int32_t last = vo.last_sample, prev = vo.prev_sample, delta = vo.delta_sample;
		auto byte_at = [&](int32_t p) -> int8_t {
			const int64_t at = base + p;
			return (chip->rom && at >= 0 && at < int64_t(chip->rom_length)) ? int8_t(chip->rom[at]) : 0;
		};
		for (int i = 0; i < samples; i++)
		{
			const int32_t t = fraction + step;
			const int32_t advance = (t >> 16) & 0x7fff;
			pos += advance;
			fraction = t & 0xffff;
			if (pos >= length)
			{
				if (vo.mode & 0x10)
					pos = loop;
				else
				{
					vo.keyed = 0;
					break;
				}
			}
			if (compressed)
			{
				const int b = byte_at(pos);
				const int s = b >> 3;
				const int value = s < 0 ? (s * (1 << (b & 7))) - chip->pcmtbl[b & 7] : (s << (b & 7)) + chip->pcmtbl[b & 7];
				prev = last;
				delta = value - prev;
				last = value;
				const int out = prev + ((fraction * delta) >> 16);
				lmix[i] = int16_t(lmix[i] + ((lvol * out) >> 10));
				rmix[i] = int16_t(rmix[i] + ((rvol * out) >> 10));
			}
			else
			{
				if (advance)
				{
					prev = last;
					int b = byte_at(pos);
					if (inverted)
						b = int8_t(b ^ 0x80);
					last = b;
					delta = last - prev;
				}
				const int out = prev + ((fraction * delta) >> 16);
				lmix[i] = int16_t(lmix[i] + ((lvol * out) >> 5));
				rmix[i] = int16_t(rmix[i] + ((rvol * out) >> 5));
			}
		}
		vo.fraction = fraction;
		vo.pos = pos;
		vo.last_sample = last;
		vo.prev_sample = prev;
		vo.delta_sample = delta;
	}
}

static void c140_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	c140_chip *chip = static_cast<c140_chip *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	// the mix buffers hold one second: longer requests are rendered in pieces
	while (samples > 0)
	{
		const int n = samples < chip->sample_rate ? samples : chip->sample_rate;
		if (n <= 0)
		{
			memset(left, 0, size_t(samples) * sizeof(*left));
			memset(right, 0, size_t(samples) * sizeof(*right));
			return;
		}
		render(chip, n);
		for (int i = 0; i < n; i++)
		{
			const int l = chip->mixer_buffer_left[i] * 8;
			const int r = chip->mixer_buffer_right[i] * 8;
			left[i] = l < -32768 ? -32768 : l > 32767 ? 32767 : l;
			right[i] = r < -32768 ? -32768 : r > 32767 ? 32767 : r;
		}
		left += n;
		right += n;
		samples -= n;
	}
}

READ8_HANDLER(C140_r)
{
	return chip_of(0)->regs[offset & 0x1ff];
}

WRITE8_HANDLER(C140_w)
{
	c140_chip *chip = chip_of(0);
	stream_update(chip->channel);
	offset &= 0x1ff;
	if (chip->banking_type == C140_TYPE_ASIC219 && offset >= 0x1f8)
		offset -= 8;
	chip->regs[offset] = data;
	if (offset < 0x180 && (offset & 0x0f) == 5)
	{
		c140_voice &vo = chip->voices[offset >> 4];
		if (data & 0x80)
		{
			const uint8_t *r = chip->regs + (offset & 0x1f0);
			vo.fraction = vo.pos = vo.delta_sample = vo.last_sample = vo.prev_sample = 0;
			vo.keyed = 1;
			vo.bank = r[4];
			vo.mode = data;
			const int scale = chip->banking_type == C140_TYPE_ASIC219 ? 2 : 1;
			vo.play_start = ((r[6] << 8) | r[7]) * scale;
			vo.play_end = ((r[8] << 8) | r[9]) * scale;
			vo.play_loop = ((r[10] << 8) | r[11]) * scale;
		}
		else
			vo.keyed = 0;
	}
}

void C140_set_base(int which, void *base)
{
	(void)which;
	c140_chip *chip = chip_of(0);
	stream_update(chip->channel);
	chip->rom = static_cast<const uint8_t *>(base);
}

static void c140_postload(void *param)
{
	c140_chip *chip = static_cast<c140_chip *>(param);
	// positions stay within a 17-bit range so that stepping cannot overflow
	for (c140_voice &vo : chip->voices)
	{
		vo.fraction &= 0xffff;
		if (vo.pos < -0x20000 || vo.pos > 0x20000 || vo.play_start < 0 || vo.play_start > 0x20000 ||
			vo.play_end < 0 || vo.play_end > 0x20000 || vo.play_loop < 0 || vo.play_loop > 0x20000)
		{
			vo.keyed = 0;
			vo.pos = 0;
		}
	}
}

static void *c140_start(int index, int clock, const void *config)
{
	static const c140_interface default_interface = { C140_TYPE_SYSTEM2, 0 };
	const c140_interface *intf = config ? static_cast<const c140_interface *>(config) : &default_interface;
	c140_chip *chip = static_cast<c140_chip *>(restrack_malloc(sizeof(c140_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->banking_type = intf->banking_type;
	chip->sample_rate = chip->base_rate = clock;
	chip->channel = stream_create(0, 2, clock, chip, c140_update);
	if (intf->region != 0)
	{
		chip->rom = memory_region_base(intf->region);
		chip->rom_length = chip->rom ? memory_region_length(intf->region) : 0;
	}
	int sum = 0;
	for (int i = 0; i < 8; i++)
	{
		chip->pcmtbl[i] = int16_t(sum);
		sum += 16 << i;
	}
	const size_t entries = size_t(clock > 0 ? clock : 1);
	chip->mixer_buffer_left = static_cast<int16_t *>(restrack_malloc(entries * 2 * sizeof(int16_t), SOURCE_FILE, __LINE__));
	chip->mixer_buffer_right = chip->mixer_buffer_left + entries;

	// not saved by the original design; kept so that a restored state resumes playing
	static const char MODULE[] = "C140";
	state_save_register_memory(MODULE, index, "info->REG", chip->regs, 1, 0x200);
	state_save_register_memory(MODULE, index, "info->voi", chip->voices, 4, 24 * 11);
	state_save_register_postload_ptr(c140_postload, chip);
	return chip;
}

static void c140_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void c140_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(c140_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(c140_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "C140"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Namco PCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_C140, c140_get_info);
