// Namco 52XX: a trigger looks the sample's byte range up in the ROM's address table;
// the nibbles then play at a fixed rate through two second-order filters.
#include "namco52.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "filter.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/namco52";

struct namco_52xx_chip
{
	const namco_52xx_interface *intf;
	const uint8_t *rom;
	int32_t rom_len;
	stream *channel;
	double n52_pb_cycle;
	double n52_step;
	int32_t n52_start;
	int32_t n52_end;
	int32_t n52_length;
	int32_t n52_pos;
	filter2_context n52_hp_filter;
	filter2_context n52_lp_filter;
};

static namco_52xx_chip *chip_of(int num)
{
	return static_cast<namco_52xx_chip *>(sndti_token(SOUND_NAMCO_52XX, num));
}

// ROM bytes past the region read as 0
static inline uint8_t rom_byte(const namco_52xx_chip *chip, int64_t address)
{
	return (address >= 0 && address < chip->rom_len) ? chip->rom[address] : 0;
}

static void clear_playback(namco_52xx_chip *chip)
{
	chip->n52_start = chip->n52_pos = chip->n52_length = chip->n52_end = 0;
	chip->n52_pb_cycle = 0;
	filter_second_order_reset(&chip->n52_hp_filter);
	filter_second_order_reset(&chip->n52_lp_filter);
}

static void namco_52xx_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	namco_52xx_chip *chip = static_cast<namco_52xx_chip *>(param);
	stream_sample_t *buffer = outputs[0];
	if (chip->n52_start >= chip->n52_end)
	{
		memset(buffer, 0, size_t(samples) * sizeof(*buffer));
		return;
	}
	for (int i = 0; i < samples; i++)
	{
		chip->n52_pb_cycle += chip->n52_step;
		if (chip->n52_pb_cycle >= 1.0)
		{
			const int whole = int(chip->n52_pb_cycle);
			chip->n52_pos += whole;
			chip->n52_pb_cycle -= whole;
		}
		if (chip->n52_pos > chip->n52_length)
		{
			memset(buffer + i, 0, size_t(samples - i) * sizeof(*buffer));
			clear_playback(chip);
			return;
		}
		const uint8_t byte = rom_byte(chip, int64_t(chip->n52_start) + chip->n52_pos / 2);
		const int nibble = (chip->n52_pos & 1) ? byte >> 4 : byte & 15;
		chip->n52_hp_filter.x0 = nibble - 8;
		filter_second_order_step(&chip->n52_hp_filter);
		chip->n52_lp_filter.x0 = chip->n52_hp_filter.y0;
		filter_second_order_step(&chip->n52_lp_filter);
		const double out = chip->n52_lp_filter.y0 * 4095.0;
		buffer[i] = out < -32768.0 ? -32768 : out > 32767.0 ? 32767 : int(out);
	}
}

void namco_52xx_write(int data)
{
	namco_52xx_chip *chip = chip_of(0);
	const int n = data & 0x0f;
	if (n == 0)
		return;
	stream_update(chip->channel);
	chip->n52_start = rom_byte(chip, n - 1) | (rom_byte(chip, n - 1 + 16) << 8);
	chip->n52_end = rom_byte(chip, n) | (rom_byte(chip, n + 16) << 8);
	if (chip->n52_end > chip->rom_len)
		chip->n52_end = chip->rom_len;
	chip->n52_pb_cycle = 0.0;
	chip->n52_length = (chip->n52_end - chip->n52_start) * 2;
	chip->n52_pos = 0;
}

static void namco_52xx_reset(void *token)
{
	clear_playback(static_cast<namco_52xx_chip *>(token));
}

static void namco_52xx_postload(void *param)
{
	namco_52xx_chip *chip = static_cast<namco_52xx_chip *>(param);
	// a restored range and step must be usable: reads are bounded by the ROM anyway
	if (!(chip->n52_step >= 0.0 && chip->n52_step < 65536.0))
		chip->n52_step = 0.0;
	if (!(chip->n52_pb_cycle >= 0.0 && chip->n52_pb_cycle < 1.0))
		chip->n52_pb_cycle = 0.0;
	for (filter2_context *f : { &chip->n52_hp_filter, &chip->n52_lp_filter })
		for (double v : { f->x0, f->x1, f->x2, f->y0, f->y1, f->y2 })
			if (!std::isfinite(v) || std::fabs(v) > 1e9)
			{
				filter_second_order_reset(f);
				break;
			}
	if (chip->n52_start < 0 || chip->n52_end > chip->rom_len || chip->n52_pos < 0 || chip->n52_length < 0)
		clear_playback(chip);
}

static void *namco_52xx_start(int index, int clock, const void *config)
{
	static const namco_52xx_interface default_interface = { REGION_SOUND1, 0, 0, 1, 0, 1, 1 };
	namco_52xx_chip *chip = static_cast<namco_52xx_chip *>(restrack_malloc(sizeof(namco_52xx_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const namco_52xx_interface *>(config) : &default_interface;
	chip->rom = memory_region_base(chip->intf->region);
	chip->rom_len = chip->rom ? int32_t(memory_region_length(chip->intf->region)) : 0;

	const int rate = clock / 32;
	if (rate > 0)
		chip->n52_step = (chip->intf->play_rate != 0 ? chip->intf->play_rate : clock / 384.0) / rate;
	filter2_setup(FILTER_HIGHPASS, chip->intf->hp_filt_fc, 1.0 / chip->intf->hp_filt_q, 1, &chip->n52_hp_filter);
	filter2_setup(FILTER_LOWPASS, chip->intf->lp_filt_fc, 1.0 / chip->intf->lp_filt_q, chip->intf->lp_filt_gain, &chip->n52_lp_filter);
	chip->channel = stream_create(0, 1, rate, chip, namco_52xx_update);
	clear_playback(chip);

	static const char MODULE[] = "namco52xx";
	state_save_register_memory(MODULE, index, "chip->n52_pb_cycle", &chip->n52_pb_cycle, 8, 1);
	state_save_register_memory(MODULE, index, "chip->n52_step", &chip->n52_step, 8, 1);
	state_save_register_memory(MODULE, index, "chip->n52_start", &chip->n52_start, 4, 1);
	state_save_register_memory(MODULE, index, "chip->n52_end", &chip->n52_end, 4, 1);
	state_save_register_memory(MODULE, index, "chip->n52_length", &chip->n52_length, 4, 1);
	state_save_register_memory(MODULE, index, "chip->n52_pos", &chip->n52_pos, 4, 1);
	// the filters' inputs and outputs too, so that a restored sample sounds the same
	state_save_register_memory(MODULE, index, "chip->n52_hp_filter", &chip->n52_hp_filter.x0, 8, 6);
	state_save_register_memory(MODULE, index, "chip->n52_lp_filter", &chip->n52_lp_filter.x0, 8, 6);
	state_save_register_postload_ptr(namco_52xx_postload, chip);
	return chip;
}

static void namco_52xx_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void namco_52xx_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(namco_52xx_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(namco_52xx_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(namco_52xx_reset); break;
		case SNDINFO_STR_NAME:          info->s = "Namco 52XX"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Namco custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_NAMCO_52XX, namco_52xx_get_info);
