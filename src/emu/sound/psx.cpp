// PlayStation SPU: a keyed-on voice decodes one 16-byte ADPCM block (28 samples) at a
// time into its block buffer and steps a 16.12 offset through it at its pitch; block
// flags mark loop starts, ends and repeats. Each voice's contribution is clamped into
// the outputs in voice order.
#include "psx.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "machine/chiputil.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/psx";

static const int VOICES = 24;
static const uint32_t SPU_RAM_WORDS = 0x40000;
static const uint32_t SPU_RAM_MASK = SPU_RAM_WORDS - 1;
static const int SAMPLES_PER_BLOCK = 28;
static const uint32_t BLOCK_END = SAMPLES_PER_BLOCK << 12;   // 0x1C000

struct psx_spu_chip
{
	const psx_spu_interface *intf;
	uint32_t *m_p_n_psxram;
	size_t m_n_psxramsize;
	uint16_t m_n_mainvolumeleft;
	uint16_t m_n_mainvolumeright;
	uint16_t m_n_reverberationdepthleft;
	uint16_t m_n_reverberationdepthright;
	uint32_t m_n_voiceon;
	uint32_t m_n_voiceoff;
	uint32_t m_n_modulationmode;
	uint32_t m_n_noisemode;
	uint32_t m_n_reverbmode;
	uint32_t m_n_channelonoff;
	uint16_t m_n_reverbworkareastart;
	uint16_t m_n_irqaddress;
	uint32_t m_n_spuoffset;
	uint16_t m_n_spudata;
	uint16_t m_n_spucontrol;
	uint32_t m_n_spustatus;
	uint16_t m_n_cdvolumeleft;
	uint16_t m_n_cdvolumeright;
	uint16_t m_n_externalvolumeleft;
	uint16_t m_n_externalvolumeright;
	uint16_t m_p_n_volumeleft[VOICES];
	uint16_t m_p_n_volumeright[VOICES];
	uint16_t m_p_n_pitch[VOICES];
	uint16_t m_p_n_address[VOICES];
	uint16_t m_p_n_attackdecaysustain[VOICES];
	uint16_t m_p_n_sustainrelease[VOICES];
	uint16_t m_p_n_adsrvolume[VOICES];
	uint16_t m_p_n_repeataddress[VOICES];
	uint32_t m_p_n_effect[16];
	uint16_t *m_p_n_spuram;
	uint32_t m_p_n_blockaddress[VOICES];
	uint32_t m_p_n_blockoffset[VOICES];
	uint32_t m_p_n_blockstatus[VOICES];
	int16_t m_p_n_blockbuffer[VOICES * SAMPLES_PER_BLOCK];
	int16_t m_p_n_s1[VOICES];
	int16_t m_p_n_s2[VOICES];
	uint32_t m_n_loop[VOICES];
	stream *channel;
	uint32_t delay;   // the delay register of the handlers below, not saved
};

// Filters 5-15 have no coefficients: they use the last filter of the table.
static const int filter_coefficients[5][2] = { { 0, 0 }, { 60, 0 }, { 115, -52 }, { 98, -55 }, { 122, -60 } };

static psx_spu_chip *chip_of(int num)
{
	return static_cast<psx_spu_chip *>(sndti_token(SOUND_SPU, num));
}

static int volume_of(uint16_t reg)
{
	if (reg & 0x8000)
		return (reg & 0x7f) << 7;
	if (reg & 0x4000)
		return -(reg & 0x3fff);
	return reg;
}

static void decode_block(psx_spu_chip *chip, int v)
{
	uint32_t address = chip->m_p_n_blockaddress[v] & SPU_RAM_MASK;
	if ((chip->m_n_spucontrol & 0x40) != 0)
	{
		const uint32_t irq = uint32_t(chip->m_n_irqaddress) * 4;
		if (irq >= address && irq <= address + 7 && chip->intf->irq_set)
			chip->intf->irq_set(0x200);
	}
	const uint16_t header = chip->m_p_n_spuram[address];
	const int shift = header & 0x0f;
	const int filter = std::min((header >> 4) & 0x0f, 4);
	const int f0 = filter_coefficients[filter][0], f1 = filter_coefficients[filter][1];
	const int flags = header >> 8;
	if (flags & 0x04)
		chip->m_n_loop[v] = address;
	address = (address + 1) & SPU_RAM_MASK;
	int16_t *out = &chip->m_p_n_blockbuffer[v * SAMPLES_PER_BLOCK];
	int32_t s1 = chip->m_p_n_s1[v], s2 = chip->m_p_n_s2[v];
	for (int w = 0; w < 7; w++)
	{
		const uint16_t word = chip->m_p_n_spuram[address];
		address = (address + 1) & SPU_RAM_MASK;
		for (int k = 0; k < 4; k++)
		{
			const int32_t n = int16_t(uint16_t(((word >> (4 * k)) & 0x0f) << 12)) >> shift;
			const int16_t value = int16_t(n + ((f0 * s1) >> 6) + ((f1 * s2) >> 6));
			*out++ = value;
			s2 = s1;
			s1 = value;
		}
	}
	chip->m_p_n_s1[v] = int16_t(s1);
	chip->m_p_n_s2[v] = int16_t(s2);
	if (flags & 0x01)
	{
		if (flags == 3)
			address = chip->m_n_loop[v] & SPU_RAM_MASK;
		else
			chip->m_p_n_blockstatus[v] = 0;
	}
	chip->m_p_n_blockaddress[v] = address;
	chip->m_p_n_blockoffset[v] %= BLOCK_END;
}

static void psx_spu_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	psx_spu_chip *chip = static_cast<psx_spu_chip *>(param);
	stream_sample_t *left = outputs[0], *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(stream_sample_t));
	memset(right, 0, size_t(samples) * sizeof(stream_sample_t));
	for (int v = 0; v < VOICES; v++)
	{
		const int lvol = volume_of(chip->m_p_n_volumeleft[v]), rvol = volume_of(chip->m_p_n_volumeright[v]);
		const uint32_t pitch = chip->m_p_n_pitch[v];
		const int16_t *buffer = &chip->m_p_n_blockbuffer[v * SAMPLES_PER_BLOCK];
		for (int i = 0; i < samples; i++)
		{
			if (chip->m_p_n_blockoffset[v] >= BLOCK_END)
			{
				if (chip->m_p_n_blockstatus[v] == 0)
					break;
				decode_block(chip, v);
			}
			const int32_t sample = buffer[chip->m_p_n_blockoffset[v] >> 12];
			chip->m_p_n_blockoffset[v] += pitch;
			left[i] = std::clamp(left[i] + (lvol * sample) / 16384, -32768, 32767);
			right[i] = std::clamp(right[i] + (rvol * sample) / 16384, -32768, 32767);
		}
	}
}

/***************************************************************************
    REGISTERS
***************************************************************************/

// One log line, prefixed with the running CPU's program counter.
static void log_line(const char *format, ...) KIVO_PRINTF(1, 2);
static void log_line(const char *format, ...)
{
	char text[128];
	va_list args;
	va_start(args, format);
	vsnprintf(text, sizeof(text), format, args);
	va_end(args);
	logerror("%08x: %s", chip_log_pc(), text);
}

static inline bool low_half(uint32_t mask) { return (mask & 0x0000ffff) == 0; }
static inline bool high_half(uint32_t mask) { return (mask & 0xffff0000) == 0; }

static void write_halves(uint16_t &low, uint16_t &high, uint32_t data, uint32_t mask)
{
	if (low_half(mask))
		low = uint16_t(data);
	if (high_half(mask))
		high = uint16_t(data >> 16);
}

static void combine(uint32_t &reg, uint32_t data, uint32_t mask)
{
	reg = (data & ~mask) | (reg & mask);
}

READ32_HANDLER(psx_spu_r)
{
	psx_spu_chip *chip = chip_of(0);
	stream_update(chip->channel);
	if (offset < VOICES * 4)
	{
		const int v = int(offset / 4);
		switch (offset % 4)
		{
			case 2: return (uint32_t(chip->m_p_n_sustainrelease[v]) << 16) | chip->m_p_n_attackdecaysustain[v];
			case 3: return (uint32_t(chip->m_p_n_repeataddress[v]) << 16) | chip->m_p_n_adsrvolume[v];
			default:
				log_line("psx_spu_r( %08x, %08x ) channel %d reg %d\n", unsigned(offset), unsigned(mem_mask), v, int(offset % 4));
				return 0;
		}
	}
	switch (offset)
	{
		case 98: return chip->m_n_voiceon;
		case 99: return chip->m_n_voiceoff;
		case 100: return chip->m_n_modulationmode;
		case 101: return chip->m_n_noisemode;
		case 102: return chip->m_n_reverbmode;
		case 105: return ((chip->m_n_spuoffset >> 2) << 16) | chip->m_n_irqaddress;
		case 106: return (uint32_t(chip->m_n_spucontrol) << 16) | chip->m_n_spudata;
		case 107: return chip->m_n_spustatus;
		default:
			log_line("psx_spu_r( %08x, %08x ) %08x\n", unsigned(offset), unsigned(mem_mask), unsigned(0xc00 + offset * 4));
			return 0;
	}
}

WRITE32_HANDLER(psx_spu_w)
{
	psx_spu_chip *chip = chip_of(0);
	stream_update(chip->channel);
	if (offset < VOICES * 4)
	{
		const int v = int(offset / 4);
		switch (offset % 4)
		{
			case 0: write_halves(chip->m_p_n_volumeleft[v], chip->m_p_n_volumeright[v], data, mem_mask); break;
			case 1: write_halves(chip->m_p_n_pitch[v], chip->m_p_n_address[v], data, mem_mask); break;
			case 2: write_halves(chip->m_p_n_attackdecaysustain[v], chip->m_p_n_sustainrelease[v], data, mem_mask); break;
			default: write_halves(chip->m_p_n_adsrvolume[v], chip->m_p_n_repeataddress[v], data, mem_mask); break;
		}
		return;
	}
	switch (offset)
	{
		case 96: write_halves(chip->m_n_mainvolumeleft, chip->m_n_mainvolumeright, data, mem_mask); return;
		case 97: write_halves(chip->m_n_reverberationdepthleft, chip->m_n_reverberationdepthright, data, mem_mask); return;
		case 98:
			chip->m_n_voiceon = data & ~mem_mask;
			for (int v = 0; v < VOICES; v++)
				if (chip->m_n_voiceon & (1u << v))
				{
					chip->m_p_n_blockaddress[v] = (uint32_t(chip->m_p_n_address[v]) << 2) & SPU_RAM_MASK;
					chip->m_p_n_blockoffset[v] = BLOCK_END;
					chip->m_p_n_s1[v] = 0;
					chip->m_p_n_s2[v] = 0;
					chip->m_p_n_blockstatus[v] = 1;
				}
			return;
		case 99: chip->m_n_voiceoff = data & ~mem_mask; return;
		case 100: combine(chip->m_n_modulationmode, data, mem_mask); return;
		case 101: combine(chip->m_n_noisemode, data, mem_mask); return;
		case 102: combine(chip->m_n_reverbmode, data, mem_mask); return;
		case 103: combine(chip->m_n_channelonoff, data, mem_mask); return;
		case 104:
			if (high_half(mem_mask))
				chip->m_n_reverbworkareastart = uint16_t(data >> 16);
			if (low_half(mem_mask))
				break;
			return;
		case 105:
			if (low_half(mem_mask))
				chip->m_n_irqaddress = uint16_t(data);
			if (high_half(mem_mask))
				chip->m_n_spuoffset = (data >> 16) * 4;
			return;
		case 106:
			if (low_half(mem_mask))
			{
				chip->m_n_spudata = uint16_t(data);
				chip->m_p_n_spuram[chip->m_n_spuoffset & SPU_RAM_MASK] = uint16_t(data);
				chip->m_n_spuoffset = (chip->m_n_spuoffset + 1) & SPU_RAM_MASK;
			}
			if (high_half(mem_mask))
				chip->m_n_spucontrol = uint16_t(data >> 16);
			return;
		case 107:
			combine(chip->m_n_spustatus, data, mem_mask);
			chip->m_n_spustatus &= 0xf800ffff;
			return;
		case 108: write_halves(chip->m_n_cdvolumeleft, chip->m_n_cdvolumeright, data, mem_mask); return;
		case 109: write_halves(chip->m_n_externalvolumeleft, chip->m_n_externalvolumeright, data, mem_mask); return;
		default:
			if (offset >= 112 && offset < 128)
			{
				combine(chip->m_p_n_effect[offset - 112], data, mem_mask);
				return;
			}
			break;
	}
	log_line("psx_spu_w( %08x, %08x, %08x ) %08x\n", unsigned(offset), unsigned(mem_mask), unsigned(data), unsigned(0xc00 + offset * 4));
}

READ32_HANDLER(psx_spu_delay_r)
{
	(void)offset;
	(void)mem_mask;
	return chip_of(0)->delay;
}

WRITE32_HANDLER(psx_spu_delay_w)
{
	(void)offset;
	psx_spu_chip *chip = chip_of(0);
	chip->delay = (data & ~mem_mask) | (chip->delay & mem_mask);
}

/***************************************************************************
    DMA
***************************************************************************/

// Whether a main-RAM word lies inside the board's RAM.
static inline bool in_main_ram(const psx_spu_chip *chip, uint32_t byte_address)
{
	return chip->m_p_n_psxram && size_t(byte_address) + 4 <= chip->m_n_psxramsize;
}

static void spu_read(uint32_t address, int32_t count)
{
	psx_spu_chip *chip = chip_of(0);
	for (int32_t i = 0; i < count; i++)
	{
		const uint32_t word_address = (address + uint32_t(i) * 4) & ~3u;
		const uint32_t offset = chip->m_n_spuoffset & SPU_RAM_MASK;
		if (in_main_ram(chip, word_address))
			chip->m_p_n_psxram[word_address / 4] = (uint32_t(chip->m_p_n_spuram[(offset + 1) & SPU_RAM_MASK]) << 16) | chip->m_p_n_spuram[offset];
		chip->m_n_spuoffset = (offset + 2) & SPU_RAM_MASK;
	}
}

static void spu_write(uint32_t address, int32_t count)
{
	psx_spu_chip *chip = chip_of(0);
	for (int32_t i = 0; i < count; i++)
	{
		const uint32_t word_address = (address + uint32_t(i) * 4) & ~3u;
		const uint32_t offset = chip->m_n_spuoffset & SPU_RAM_MASK;
		const uint32_t w = in_main_ram(chip, word_address) ? chip->m_p_n_psxram[word_address / 4] : 0;
		chip->m_p_n_spuram[offset] = uint16_t(w);
		chip->m_p_n_spuram[(offset + 1) & SPU_RAM_MASK] = uint16_t(w >> 16);
		chip->m_n_spuoffset = (offset + 2) & SPU_RAM_MASK;
	}
}

/***************************************************************************
    START AND INFO
***************************************************************************/

static void psx_spu_postload(void *param)
{
	psx_spu_chip *chip = static_cast<psx_spu_chip *>(param);
	chip->m_n_spuoffset &= SPU_RAM_MASK;
	for (int v = 0; v < VOICES; v++)
	{
		chip->m_p_n_blockaddress[v] &= SPU_RAM_MASK;
		chip->m_n_loop[v] &= SPU_RAM_MASK;
	}
}

static void *psx_spu_start(int index, int clock, const void *config)
{
	(void)clock;
	static const psx_spu_interface none = {};
	psx_spu_chip *chip = static_cast<psx_spu_chip *>(restrack_malloc(sizeof(psx_spu_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const psx_spu_interface *>(config) : &none;
	chip->m_p_n_psxram = chip->intf->p_psxram ? *chip->intf->p_psxram : nullptr;
	chip->m_n_psxramsize = (chip->m_p_n_psxram && chip->intf->p_psxramsize) ? *chip->intf->p_psxramsize : 0;
	chip->m_p_n_spuram = static_cast<uint16_t *>(restrack_malloc(SPU_RAM_WORDS * 2, SOURCE_FILE, __LINE__));
	memset(chip->m_p_n_spuram, 0, SPU_RAM_WORDS * 2);

	state_save_register_item("psx", index, chip->m_n_mainvolumeleft);
	state_save_register_item("psx", index, chip->m_n_mainvolumeright);
	state_save_register_item("psx", index, chip->m_n_reverberationdepthleft);
	state_save_register_item("psx", index, chip->m_n_reverberationdepthright);
	state_save_register_item("psx", index, chip->m_n_voiceon);
	state_save_register_item("psx", index, chip->m_n_voiceoff);
	state_save_register_item("psx", index, chip->m_n_modulationmode);
	state_save_register_item("psx", index, chip->m_n_noisemode);
	state_save_register_item("psx", index, chip->m_n_reverbmode);
	state_save_register_item("psx", index, chip->m_n_channelonoff);
	state_save_register_item("psx", index, chip->m_n_reverbworkareastart);
	state_save_register_item("psx", index, chip->m_n_irqaddress);
	state_save_register_item("psx", index, chip->m_n_spuoffset);
	state_save_register_item("psx", index, chip->m_n_spudata);
	state_save_register_item("psx", index, chip->m_n_spucontrol);
	state_save_register_item("psx", index, chip->m_n_spustatus);
	state_save_register_item("psx", index, chip->m_n_cdvolumeleft);
	state_save_register_item("psx", index, chip->m_n_cdvolumeright);
	state_save_register_item("psx", index, chip->m_n_externalvolumeleft);
	state_save_register_item("psx", index, chip->m_n_externalvolumeright);
	state_save_register_item_array("psx", index, chip->m_p_n_volumeleft);
	state_save_register_item_array("psx", index, chip->m_p_n_volumeright);
	state_save_register_item_array("psx", index, chip->m_p_n_pitch);
	state_save_register_item_array("psx", index, chip->m_p_n_address);
	state_save_register_item_array("psx", index, chip->m_p_n_attackdecaysustain);
	state_save_register_item_array("psx", index, chip->m_p_n_sustainrelease);
	state_save_register_item_array("psx", index, chip->m_p_n_adsrvolume);
	state_save_register_item_array("psx", index, chip->m_p_n_repeataddress);
	state_save_register_item_array("psx", index, chip->m_p_n_effect);
	state_save_register_memory("psx", uint32_t(index), "chip->m_p_n_spuram", chip->m_p_n_spuram, 2, SPU_RAM_WORDS);
	state_save_register_item_array("psx", index, chip->m_p_n_blockaddress);
	state_save_register_item_array("psx", index, chip->m_p_n_blockoffset);
	state_save_register_item_array("psx", index, chip->m_p_n_blockstatus);
	state_save_register_item_array("psx", index, chip->m_p_n_blockbuffer);
	state_save_register_item_array("psx", index, chip->m_p_n_s1);
	state_save_register_item_array("psx", index, chip->m_p_n_s2);
	state_save_register_item_array("psx", index, chip->m_n_loop);
	state_save_register_postload_ptr(psx_spu_postload, chip);

	if (chip->intf->spu_install_read_handler)
		chip->intf->spu_install_read_handler(4, spu_read);
	if (chip->intf->spu_install_write_handler)
		chip->intf->spu_install_write_handler(4, spu_write);
	chip->channel = stream_create(0, 2, 44100, chip, psx_spu_update);
	return chip;
}

static void psx_spu_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void psxspu_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(psx_spu_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(psx_spu_start); break;
		case SNDINFO_STR_NAME:          info->s = "SPU"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Sony custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_SPU, psxspu_get_info);
