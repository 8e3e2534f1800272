// Playmark sound-controller latches and the PIC program loader.
#include "machine/playmark.h"

#include "cpuexec.h"
#include "kivo.h"
#include "machine/eeprom.h"
#include "sound/okim6295.h"

uint16_t playmark_snd_command;
uint16_t playmark_snd_flag;
uint8_t playmark_oki_control;
uint8_t playmark_oki_command;
uint32_t playmark_old_oki_bank;

static void oki_write(uint8_t data)
{
	OKIM6295_data_0_w(0, data);
}

static uint8_t oki_status()
{
	return OKIM6295_status_0_r(0);
}

static void oki_bank(uint32_t base)
{
	OKIM6295_set_bank_base(0, int(base));
}

static uint32_t sound1_length()
{
	return memory_region_length(REGION_SOUND1);
}

playmark_oki_port playmark_oki = { oki_write, oki_status, oki_bank, sound1_length };

void playmark_sound_reset_latches()
{
	playmark_snd_command = 0;
	playmark_snd_flag = 0;
	playmark_oki_control = 0;
	playmark_oki_command = 0;
	playmark_old_oki_bank = 0;
}

WRITE16_HANDLER(playmark_snd_command_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) != 0)
		return;
	playmark_snd_command = data & 0xff;
	playmark_snd_flag = 1;
	cpu_yield();
}

// Bank b shows "sound1" from (b - 1) x 0x40000; banks whose start lies past the region
// (bank 0 among them, as the start wraps) are ignored.
WRITE8_HANDLER(playmark_oki_banking_w)
{
	(void)offset;
	const uint32_t bank = data & 7;
	if (bank == playmark_old_oki_bank)
		return;
	playmark_old_oki_bank = bank;
	const uint32_t base = (bank << 18) - 0x40000u;
	if (base < playmark_oki.sample_length())
		playmark_oki.set_bank_base(base);
}

WRITE8_HANDLER(playmark_oki_w)
{
	(void)offset;
	playmark_oki_command = data;
}

WRITE8_HANDLER(playmark_snd_control_w)
{
	(void)offset;
	playmark_oki_control = data;
	if ((data & 0x38) == 0x18)
		playmark_oki.write(playmark_oki_command);
}

READ8_HANDLER(playmark_snd_command_r)
{
	(void)offset;
	switch (playmark_oki_control & 0x38)
	{
		case 0x30: return uint8_t(playmark_snd_command & 0xff);
		case 0x28: return uint8_t(playmark_oki.status() & 0x0f);
		default: return 0;
	}
}

READ8_HANDLER(playmark_snd_flag_r)
{
	(void)offset;
	if (playmark_snd_flag)
	{
		playmark_snd_flag = 0;
		return 0x00;
	}
	return 0x40;
}

READ8_HANDLER(PIC16C5X_T0_clk_r)
{
	(void)offset;
	return 0;
}

/***************************************************************************
    PIC PROGRAM LOADER
***************************************************************************/

// A digit's value: 0-15 for hex digits, above 15 for anything else.
static uint32_t hex_digit(uint8_t c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	const uint8_t upper = uint8_t(c & ~0x20);
	if (upper >= 'A' && upper <= 'Z')
		return uint32_t(upper - 'A' + 10);
	return c;
}

int playmark_pic_hex_convert(const uint8_t *text, size_t length, uint16_t *words, size_t word_count)
{
	constexpr size_t LAST_POSITION = 0x2d4b;
	size_t out = 0;
	int config = -1;
	size_t pos = 0;
	while (pos <= LAST_POSITION && pos < length)
	{
		if (pos + 41 <= length && text[pos] == ':' && text[pos + 1] == '1' && text[pos + 2] == '0')
		{
			for (size_t pair = 0; pair < 8; pair++)
			{
				const uint8_t *d = text + pos + 9 + 4 * pair;
				const uint32_t d0 = hex_digit(d[0]), d1 = hex_digit(d[1]), d2 = hex_digit(d[2]), d3 = hex_digit(d[3]);
				if (d0 > 15 || d1 > 15 || d2 > 15 || d3 > 15)
					continue;
				if (out < word_count)
					words[out] = uint16_t((d2 << 12) | (d3 << 8) | (d0 << 4) | d1);
				out++;
			}
			pos += 41;
		}
		if (pos + 13 <= length && text[pos] == ':' && text[pos + 1] == '0' && text[pos + 2] == '2' && text[pos + 3] == '1')
		{
			const uint8_t *d = text + pos + 9;
			config = int(((hex_digit(d[2]) << 12) | (hex_digit(d[3]) << 8) | (hex_digit(d[0]) << 4) | hex_digit(d[1])) & 0xffff);
			break;
		}
		pos++;
	}
	return config;
}

/***************************************************************************
    EEPROM
***************************************************************************/

// 6 address bits, 16 data bits: 64 words.
const eeprom_interface playmark_eeprom_interface =
{
	6, 16, "*110", "*101", nullptr, "*10000xxxx", "*10011xxxx", 0, 5
};

void playmark_nvram_handler(running_machine *machine, fileio_file *file, int read_or_write)
{
	(void)machine;
	if (read_or_write)
		eeprom_save(file);
	else
	{
		eeprom_init(&playmark_eeprom_interface);
		if (file != nullptr)
			eeprom_load(file);
		else
		{
			static const uint8_t zeros[128] = {};
			eeprom_set_data(zeros, sizeof(zeros));
		}
	}
}
