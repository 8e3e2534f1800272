// Astrocade sound generator.
//
// The stream runs at the chip clock. Nothing changes between master-oscillator wraps
// and noise clocks (every 64 samples), so the chip is simulated in runs between them.
#include "astrocde.h"

#include <cstring>

#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/astrocde";

struct astrocade_state
{
	stream *channel;
	uint8_t reg[8];
	uint8_t master_count;
	uint16_t vibrato_clock;
	uint8_t noise_clock;
	uint16_t noise_state;
	uint8_t a_count, a_state;
	uint8_t b_count, b_state;
	uint8_t c_count, c_state;
	uint8_t bitswap[256];
};

static void astrocade_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	astrocade_state *chip = static_cast<astrocade_state *>(param);
	stream_sample_t *dest = outputs[0];

	while (samples > 0)
	{
		int run = 256 - chip->master_count;
		if (64 - chip->noise_clock < run)
			run = 64 - chip->noise_clock;
		if (samples < run)
			run = samples;

		int level = 0;
		if (chip->a_state)
			level += chip->reg[6] & 15;
		if (chip->b_state)
			level += chip->reg[6] >> 4;
		if (chip->c_state)
			level += chip->reg[5] & 15;
		if ((chip->reg[5] & 0x20) && (chip->noise_state & 0x4000))
			level += chip->reg[7] >> 4;
		stream_sample_t out = level * 32767 / 60;
		for (int i = 0; i < run; i++)
			dest[i] = out;
		dest += run;
		samples -= run;

		chip->noise_clock = uint8_t(chip->noise_clock + run);
		if (chip->noise_clock >= 64)
		{
			chip->noise_state = uint16_t((chip->noise_state << 1) | (~((chip->noise_state >> 14) ^ (chip->noise_state >> 13)) & 1));
			chip->noise_clock -= 64;
			chip->vibrato_clock++;
		}

		chip->master_count = uint8_t(chip->master_count + run);
		if (chip->master_count == 0)
		{
			if ((chip->reg[5] & 0x10) == 0)
			{
				chip->master_count = uint8_t(~chip->reg[0]);
				if (!(chip->vibrato_clock & (0x0200 << (chip->reg[4] >> 6))))
					chip->master_count = uint8_t(chip->master_count + (chip->reg[4] & 0x3f));
			}
			else
				chip->master_count = uint8_t(uint8_t(~chip->reg[0]) + (chip->bitswap[(chip->noise_state >> 7) & 0xff] & chip->reg[7]));

			if (++chip->a_count == 0)
			{
				chip->a_state ^= 1;
				chip->a_count = uint8_t(~chip->reg[1]);
			}
			if (++chip->b_count == 0)
			{
				chip->b_state ^= 1;
				chip->b_count = uint8_t(~chip->reg[2]);
			}
			if (++chip->c_count == 0)
			{
				chip->c_state ^= 1;
				chip->c_count = uint8_t(~chip->reg[3]);
			}
		}
	}
}

static void astrocade_reset(void *token)
{
	astrocade_state *chip = static_cast<astrocade_state *>(token);
	memset(chip->reg, 0, sizeof(chip->reg));
	chip->master_count = 0;
	chip->vibrato_clock = 0;
	chip->noise_clock = 0;
	chip->noise_state = 0;
	chip->a_count = chip->a_state = 0;
	chip->b_count = chip->b_state = 0;
	chip->c_count = chip->c_state = 0;
}

// A restored noise clock counts up to 64: a larger value would stall the runs.
static void astrocade_postload(void *param)
{
	astrocade_state *chip = static_cast<astrocade_state *>(param);
	chip->noise_clock &= 63;
}

static void *astrocade_start(int index, int clock, const void *config)
{
	(void)config;
	if (clock <= 0)
		return nullptr;
	astrocade_state *chip = static_cast<astrocade_state *>(restrack_malloc(sizeof(astrocade_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	for (int i = 0; i < 256; i++)
	{
		int r = 0;
		for (int b = 0; b < 8; b++)
			if (i & (1 << b))
				r |= 0x80 >> b;
		chip->bitswap[i] = uint8_t(r);
	}
	chip->channel = stream_create(0, 1, clock, chip, astrocade_render);

	uint32_t n = uint32_t(index);
	state_save_register_memory("astrocade", n, "chip->reg", chip->reg, 1, 8);
	state_save_register_memory("astrocade", n, "chip->master_count", &chip->master_count, 1, 1);
	state_save_register_memory("astrocade", n, "chip->vibrato_clock", &chip->vibrato_clock, 2, 1);
	state_save_register_memory("astrocade", n, "chip->noise_clock", &chip->noise_clock, 1, 1);
	state_save_register_memory("astrocade", n, "chip->noise_state", &chip->noise_state, 2, 1);
	state_save_register_memory("astrocade", n, "chip->a_count", &chip->a_count, 1, 1);
	state_save_register_memory("astrocade", n, "chip->a_state", &chip->a_state, 1, 1);
	state_save_register_memory("astrocade", n, "chip->b_count", &chip->b_count, 1, 1);
	state_save_register_memory("astrocade", n, "chip->b_state", &chip->b_state, 1, 1);
	state_save_register_memory("astrocade", n, "chip->c_count", &chip->c_count, 1, 1);
	state_save_register_memory("astrocade", n, "chip->c_state", &chip->c_state, 1, 1);
	// the register file again, per chip, so that two chips do not share one key
	state_save_register_memory("globals", n, "chip->reg", chip->reg, 1, 8);
	state_save_register_postload_ptr(astrocade_postload, chip);
	return chip;
}

static void astrocade_write(int chipnum, offs_t offset, uint8_t data)
{
	astrocade_state *chip = static_cast<astrocade_state *>(sndti_token(SOUND_ASTROCADE, chipnum));
	int r = (offset & 8) ? int((offset >> 8) & 7) : int(offset & 7);
	stream_update(chip->channel);
	chip->reg[r] = data;
}

WRITE8_HANDLER(astrocade_sound1_w) { astrocade_write(0, offset, data); }
WRITE8_HANDLER(astrocade_sound2_w) { astrocade_write(1, offset, data); }

static void astrocade_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void astrocade_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(astrocade_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(astrocade_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(astrocade_reset); break;
		case SNDINFO_STR_NAME:          info->s = "Astrocade"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Bally"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "2.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_ASTROCADE, astrocade_get_info);
