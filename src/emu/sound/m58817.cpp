// M58817: a phrase is a CTL 0 strobe, then per address nibble a CTL 2 strobe and a
// strobe carrying the nibble, then a CTL 8 strobe and a strobe carrying 0x0A. Only
// falling DRQ edges act.
#include "m58817.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "samples.h"
#include "state.h"
#include "streams.h"
#include "tms5110.h"

static const char SOURCE_FILE[] = "src/emu/sound/m58817";

struct m58817_state
{
	const m58817_interface *intf;
	stream *channel;
	tms5110_state *chip;
	uint8_t state;
	uint8_t drq;
	uint8_t nibbles[4];
	uint8_t ctl;
	int32_t count;
	int32_t address;
	int32_t speech_rom_bitnum;
};

static m58817_state *info_of()
{
	return static_cast<m58817_state *>(sndti_token(SOUND_M58817, 0));
}

static bool rom_mode(const m58817_state *info)
{
	return info->chip != nullptr;
}

// The M0 callback: the next bit of the speech ROM, most significant bit of each byte
// first; 0 before the ROM's start and past its end.
static int speech_rom_read_bit()
{
	m58817_state *info = info_of();
	const int32_t n = info->speech_rom_bitnum;
	int bit = 0;
	const uint8_t *rom = memory_region_base(info->intf->rom_region);
	if (n >= 0 && rom != nullptr && uint32_t(n >> 3) < memory_region_length(info->intf->rom_region))
		bit = (rom[n >> 3] >> (7 - (n & 7))) & 1;
	if (info->speech_rom_bitnum < INT32_MAX)
		info->speech_rom_bitnum++;
	return bit;
}

static void m58817_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	tms5110_render(static_cast<m58817_state *>(param)->chip, outputs[0], length);
}

static void pdc_pulse(tms5110_state *chip)
{
	tms5110_PDC_set(chip, 0);
	tms5110_PDC_set(chip, 1);
	tms5110_PDC_set(chip, 0);
}

static void m58817_postload(void *param)
{
	m58817_state *info = static_cast<m58817_state *>(param);
	if (info->count < 0)
		info->count = 0;
	if (info->count > 4)
		info->count = 4;
	for (uint8_t &nibble : info->nibbles)
		nibble &= 0x0f;
}

static void *m58817_start(int index, int clock, const void *config)
{
	static const m58817_interface default_interface = { 0, {} };
	m58817_state *info = static_cast<m58817_state *>(restrack_malloc(sizeof(m58817_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->intf = config ? static_cast<const m58817_interface *>(config) : &default_interface;
	if (info->intf->rom_region != -1)
		info->chip = tms5110_create("m58817", index);
	sndintrf_register_token(info);

	if (rom_mode(info))
	{
		info->channel = stream_create(0, 1, clock / 80, info, m58817_update);
		tms5110_set_M0_callback(info->chip, speech_rom_read_bit);
		tms5110_reset_chip(info->chip);
	}

	state_save_register_memory("m58817", index, "info->state", &info->state, 1, 1);
	state_save_register_memory("m58817", index, "info->drq", &info->drq, 1, 1);
	state_save_register_memory("m58817", index, "info->nibbles", info->nibbles, 1, 4);
	state_save_register_memory("m58817", index, "info->count", &info->count, 4, 1);
	state_save_register_memory("m58817", index, "info->address", &info->address, 4, 1);
	state_save_register_memory("m58817", index, "info->speech_rom_bitnum", &info->speech_rom_bitnum, 4, 1);
	state_save_register_postload_ptr(m58817_postload, info);
	return info;
}

static void m58817_stop(void *token)
{
	m58817_state *info = static_cast<m58817_state *>(token);
	if (rom_mode(info))
		tms5110_destroy(info->chip);
}

static void m58817_reset(void *token)
{
	m58817_state *info = static_cast<m58817_state *>(token);
	if (rom_mode(info))
		tms5110_reset_chip(info->chip);
	info->count = 0;
	info->ctl = 0;
	info->state = 0;
	info->drq = 0;
}

WRITE8_HANDLER(m58817_ctl_w)
{
	(void)offset;
	info_of()->ctl = data & 0x0f;
}

WRITE8_HANDLER(m58817_drq_w)
{
	(void)offset;
	m58817_state *info = info_of();
	if (rom_mode(info))
		stream_update(info->channel);

	if (data == 0 && info->drq != 0)
	{
		switch (info->state)
		{
			case 0:
				if (info->ctl == 0)
				{
					info->count = 0;
					if (rom_mode(info))
					{
						tms5110_CTL_set(info->chip, 0);
						for (int i = 0; i < 3; i++)
							pdc_pulse(info->chip);
						info->speech_rom_bitnum = 0;
					}
				}
				else if (info->ctl == 2)
					info->state = 1;
				else if (info->ctl == 8)
					info->state = 2;
				else
					logerror("m58817: unknown cmd : 0x%02x\n", info->ctl);
				break;

			case 1:
				// the nibble store holds four; later nibbles are ignored
				if (info->count < 4)
					info->nibbles[info->count++] = info->ctl;
				info->state = 0;
				break;

			case 2:
			{
				if (info->ctl != 0x0a)
					logerror("m58817: expected 0x0A got 0x%02x\n", info->ctl);
				int32_t address = 0;
				for (int i = 0; i < info->count && i < 4; i++)
					address |= int32_t(info->nibbles[i]) << (4 * i);
				info->address = address;
				logerror("m58817: address: 0x%04x\n", address);
				if (rom_mode(info))
				{
					info->speech_rom_bitnum = address * 8 - 1;
					tms5110_CTL_set(info->chip, 0x0a);
					pdc_pulse(info->chip);
				}
				else
				{
					for (int i = 0; i < M58817_MAX_SAMPLES; i++)
						if (info->intf->sample_addr[i] == address)
						{
							sample_start(0, i, 0);
							break;
						}
				}
				info->state = 0;
				break;
			}

			default:
				info->state = 0;
				break;
		}
	}
	info->drq = data;
}

READ8_HANDLER(m58817_status_r)
{
	(void)offset;
	m58817_state *info = info_of();
	if (rom_mode(info))
	{
		stream_update(info->channel);
		return uint8_t(tms5110_status_read(info->chip));
	}
	return uint8_t(sample_playing(0));
}

void m58817_set_frequency(int frequency)
{
	m58817_state *info = info_of();
	if (rom_mode(info))
		stream_set_sample_rate(info->channel, frequency / 80);
}

static void m58817_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void m58817_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(m58817_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(m58817_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(m58817_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(m58817_reset); break;
		case SNDINFO_STR_NAME:          info->s = "M58817"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Mitsubishi Speech"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_M58817, m58817_get_info);
