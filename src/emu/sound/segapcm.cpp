// Sega PCM: each channel walks a 24-bit address (16.8 in the registers plus a fraction
// byte of the chip's own) through its bank of the sample ROM; the CPU sees the state
// in the register RAM, including the stopped bit a one-shot channel sets itself.
#include "segapcm.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/segapcm";

struct segapcm_chip
{
	uint8_t *ram;
	uint8_t low[16];
	const uint8_t *rom;
	uint32_t rom_length;
	int bankshift;
	int bankmask;
	stream *channel;
};

static segapcm_chip *chip_of(int num)
{
	return static_cast<segapcm_chip *>(sndti_token(SOUND_SEGAPCM, num));
}

static void segapcm_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	segapcm_chip *spcm = static_cast<segapcm_chip *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(*left));
	memset(right, 0, size_t(samples) * sizeof(*right));

	for (int ch = 0; ch < 16; ch++)
	{
		uint8_t *regs = spcm->ram + 8 * ch;
		if (regs[0x86] & 1)
			continue;
		const uint32_t bank = uint32_t((regs[0x86] & spcm->bankmask) << spcm->bankshift);
		uint32_t addr = (uint32_t(regs[5]) << 16) | (uint32_t(regs[4]) << 8) | spcm->low[ch];
		const uint32_t loop = (uint32_t(regs[0x85]) << 8) | regs[0x84];
		const uint8_t end = uint8_t(regs[6] + 1);
		const int lvol = regs[2], rvol = regs[3], incr = regs[7];
		int i;
		for (i = 0; i < samples; i++)
		{
			if ((addr >> 16) == end)
			{
				if (regs[0x86] & 2)
				{
					regs[0x86] |= 1;
					break;
				}
				addr = loop << 8;
			}
			// reads past the ROM (a bank beyond its end) give silence
			const uint32_t at = bank + (addr >> 8);
			const int v = at < spcm->rom_length ? int(spcm->rom[at]) - 0x80 : 0;
			left[i] += v * lvol;
			right[i] += v * rvol;
			addr = (addr + uint32_t(incr)) & 0xffffff;
		}
		regs[4] = uint8_t(addr >> 8);
		regs[5] = uint8_t(addr >> 16);
		spcm->low[ch] = (regs[0x86] & 1) ? 0 : uint8_t(addr);
	}
}

WRITE8_HANDLER(SegaPCM_w)
{
	segapcm_chip *spcm = chip_of(0);
	stream_update(spcm->channel);
	spcm->ram[offset & 0x7ff] = data;
}

READ8_HANDLER(SegaPCM_r)
{
	segapcm_chip *spcm = chip_of(0);
	stream_update(spcm->channel);
	return spcm->ram[offset & 0x7ff];
}

static void *segapcm_start(int index, int clock, const void *config)
{
	static const segapcm_interface default_interface = { 0, 0 };
	const segapcm_interface *intf = config ? static_cast<const segapcm_interface *>(config) : &default_interface;
	segapcm_chip *spcm = static_cast<segapcm_chip *>(restrack_malloc(sizeof(segapcm_chip), SOURCE_FILE, __LINE__));
	memset(spcm, 0, sizeof(*spcm));
	spcm->rom = memory_region_base(intf->region);
	spcm->rom_length = spcm->rom ? memory_region_length(intf->region) : 0;
	spcm->ram = static_cast<uint8_t *>(restrack_malloc(0x800, SOURCE_FILE, __LINE__));
	memset(spcm->ram, 0xff, 0x800);

	spcm->bankshift = intf->bank & 0xff;
	int mask = int(uint32_t(intf->bank) >> 16);
	if (mask == 0)
		mask = 0x70;
	uint32_t rom_mask = 1;
	while (rom_mask < spcm->rom_length)
		rom_mask <<= 1;
	rom_mask -= 1;
	spcm->bankmask = mask & int(spcm->bankshift < 32 ? rom_mask >> spcm->bankshift : 0);

	spcm->channel = stream_create(0, 2, clock / 128, spcm, segapcm_update);
	state_save_register_memory("segapcm", index, "spcm->low", spcm->low, 1, 16);
	state_save_register_memory("segapcm", index, "spcm->ram", spcm->ram, 1, 0x800);
	return spcm;
}

static void segapcm_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void segapcm_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(segapcm_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(segapcm_start); break;
		case SNDINFO_STR_NAME:          info->s = "Sega PCM"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Sega custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_SEGAPCM, segapcm_get_info);
