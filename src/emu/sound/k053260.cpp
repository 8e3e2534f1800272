// K053260: each channel steps a 16-bit fraction through `length` bytes from its start
// and bank; packed channels decode a nibble per half byte into a leaky level.
#include "k053260.h"

#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/k053260";

struct k053260_channel
{
	uint32_t pitch;
	uint32_t length;
	uint32_t start;
	uint32_t bank;
	uint32_t volume;
	int32_t playing;
	uint32_t pan;
	uint32_t position;
	int32_t loop;
	int32_t packed;
	int32_t packed_value;
};

struct k053260_state
{
	stream *channel;
	int32_t mode;
	uint8_t regs[0x30];
	const uint8_t *rom;
	int32_t rom_size;        // the last valid offset; -1 without a ROM
	uint32_t *rate_table;
	k053260_channel channels[4];
	const k053260_interface *intf;
};

static const int8_t packed_table[16] = { 0, 1, 2, 4, 8, 16, 32, 64, -128, -64, -32, -16, -8, -4, -2, -1 };

static k053260_state *chip_of(int num)
{
	return static_cast<k053260_state *>(sndti_token(SOUND_K053260, num));
}

static uint32_t current_pc()
{
	if (cpu_getactivecpu() < 0)
		return 0xffffffff;
	return uint32_t(activecpu_get_info_int(CPUINFO_INT_PC));
}

static void k053260_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	k053260_state *chip = static_cast<k053260_state *>(param);
	const int64_t rom_size = chip->rom_size;
	int64_t base[4];
	uint32_t delta[4];
	int mult0[4], mult1[4];
	for (int c = 0; c < 4; c++)
	{
		const k053260_channel &ch = chip->channels[c];
		// start, bank and length may change after key-on: every read is checked
		base[c] = int64_t(ch.start) + (int64_t(ch.bank) << 16);
		delta[c] = chip->rate_table[ch.pitch & 0xfff];
		if (ch.packed)
			delta[c] /= 2;
		mult1[c] = int(ch.volume * ch.pan);
		mult0[c] = int(ch.volume * (8 - ch.pan));
	}
	const bool output_on = chip->mode & 2;

	for (int i = 0; i < samples; i++)
	{
		int sum0 = 0, sum1 = 0;
		for (int c = 0; c < 4; c++)
		{
			k053260_channel &ch = chip->channels[c];
			if (!ch.playing)
				continue;
			if ((ch.position >> 16) >= ch.length)
			{
				ch.packed_value = 0;
				if (ch.loop)
					ch.position = 0;
				else
				{
					ch.playing = 0;
					continue;
				}
			}
			const int64_t at = base[c] + (ch.position >> 16);
			const uint8_t byte = (at >= 0 && at <= rom_size) ? chip->rom[at] : 0;
			int sample;
			if (ch.packed)
			{
				if (ch.position == 0 || ((ch.position ^ (ch.position - delta[c])) & 0x8000))
				{
					const int nibble = (ch.position & 0x8000) ? byte >> 4 : byte & 15;
					int v = ((ch.packed_value * 62) >> 6) + packed_table[nibble];
					ch.packed_value = v < -128 ? -128 : v > 127 ? 127 : v;
				}
				sample = int8_t(ch.packed_value);
			}
			else
				sample = int8_t(byte);
			ch.position += delta[c];
			if (output_on)
			{
				sum1 += (sample * mult1[c]) >> 2;
				sum0 += (sample * mult0[c]) >> 2;
			}
		}
		outputs[0][i] = sum0 < -32768 ? -32768 : sum0 > 32767 ? 32767 : sum0;
		outputs[1][i] = sum1 < -32768 ? -32768 : sum1 > 32767 ? 32767 : sum1;
	}
}

void K053260_write(int num, int offset, int data)
{
	k053260_state *chip = chip_of(num);
	if (offset < 0 || offset > 0x2f)
	{
		logerror("K053260: Writing past registers\n");
		return;
	}
	stream_update(chip->channel);
	data &= 0xff;

	if (offset == 0x28)
	{
		const int changed = data ^ chip->regs[0x28];
		for (int c = 0; c < 4; c++)
		{
			if (!(changed & (1 << c)))
				continue;
			k053260_channel &ch = chip->channels[c];
			if (data & (1 << c))
			{
				ch.playing = 1;
				ch.position = 0;
				ch.packed_value = 0;
				const int32_t s = int32_t(ch.start + (ch.bank << 16));
				const int32_t e = s + int32_t(ch.length) - 1;
				if (s > chip->rom_size)
				{
					logerror("K53260: Attempting to start playing past the end of the rom ( start = %06x, end = %06x ).\n", s, e);
					ch.playing = 0;
				}
				else if (e > chip->rom_size)
				{
					logerror("K53260: Attempting to play past the end of the rom ( start = %06x, end = %06x ).\n", s, e);
					ch.length = uint32_t(chip->rom_size - s);
				}
			}
			else
				ch.playing = 0;
		}
		chip->regs[0x28] = uint8_t(data);
		return;
	}

	chip->regs[offset] = uint8_t(data);
	if (offset >= 0x08 && offset < 0x28)
	{
		k053260_channel &ch = chip->channels[(offset - 8) >> 3];
		switch (offset & 7)
		{
			case 0: ch.pitch = (ch.pitch & 0xf00) | uint32_t(data); break;
			case 1: ch.pitch = (ch.pitch & 0x0ff) | (uint32_t(data & 0x0f) << 8); break;
			case 2: ch.length = (ch.length & 0xff00) | uint32_t(data); break;
			case 3: ch.length = (ch.length & 0x00ff) | (uint32_t(data) << 8); break;
			case 4: ch.start = (ch.start & 0xff00) | uint32_t(data); break;
			case 5: ch.start = (ch.start & 0x00ff) | (uint32_t(data) << 8); break;
			case 6: ch.bank = uint32_t(data); break;
			case 7: ch.volume = (uint32_t(data & 0x7f) << 1) | uint32_t(data & 1); break;
		}
		return;
	}
	switch (offset)
	{
		case 0x2a:
			for (int c = 0; c < 4; c++)
			{
				chip->channels[c].loop = (data >> c) & 1;
				chip->channels[c].packed = (data >> (c + 4)) & 1;
			}
			break;
		case 0x2c:
			chip->channels[0].pan = uint32_t(data & 7);
			chip->channels[1].pan = uint32_t((data >> 3) & 7);
			break;
		case 0x2d:
			chip->channels[2].pan = uint32_t(data & 7);
			chip->channels[3].pan = uint32_t((data >> 3) & 7);
			break;
		case 0x2f:
			chip->mode = data & 7;
			break;
		default: break;
	}
}

int K053260_read(int num, int offset)
{
	k053260_state *chip = chip_of(num);
	if (offset < 0 || offset > 0x2f)
		return 0;
	if (offset == 0x29)
	{
		int status = 0;
		for (int c = 0; c < 4; c++)
			if (chip->channels[c].playing)
				status |= 1 << c;
		return status;
	}
	if (offset == 0x2e && (chip->mode & 1))
	{
		k053260_channel &ch = chip->channels[0];
		const uint32_t address = ch.start + (ch.position >> 16) + (ch.bank << 16);
		ch.position += 0x10000;
		if (int64_t(address) > chip->rom_size)
		{
			logerror("%06x: K53260: Attempting to read past rom size in rom Read Mode (offs = %06x, size = %06x).\n",
				current_pc(), address, uint32_t(chip->rom_size));
			return 0;
		}
		return chip->rom[address];
	}
	return chip->regs[offset];
}

WRITE8_HANDLER(K053260_0_w) { K053260_write(0, int(offset), data); }
WRITE8_HANDLER(K053260_1_w) { K053260_write(1, int(offset), data); }
WRITE16_HANDLER(K053260_0_lsb_w) { if ((mem_mask & 0xff) == 0) K053260_write(0, int(offset), data & 0xff); }
WRITE16_HANDLER(K053260_1_lsb_w) { if ((mem_mask & 0xff) == 0) K053260_write(1, int(offset), data & 0xff); }
READ8_HANDLER(K053260_0_r) { return uint8_t(K053260_read(0, int(offset))); }
READ8_HANDLER(K053260_1_r) { return uint8_t(K053260_read(1, int(offset))); }
READ16_HANDLER(K053260_0_lsb_r) { (void)mem_mask; return uint16_t(K053260_read(0, int(offset))); }
READ16_HANDLER(K053260_1_lsb_r) { (void)mem_mask; return uint16_t(K053260_read(1, int(offset))); }

static void k053260_postload(void *param)
{
	k053260_state *chip = static_cast<k053260_state *>(param);
	for (k053260_channel &ch : chip->channels)
	{
		ch.pitch &= 0xfff;
		ch.pan &= 7;
		ch.length &= 0xffff;
		ch.packed_value = ch.packed_value < -128 ? -128 : ch.packed_value > 127 ? 127 : ch.packed_value;
	}
}

static void *k053260_start(int index, int clock, const void *config)
{
	static const k053260_interface default_interface = { REGION_SOUND1, nullptr };
	k053260_state *chip = static_cast<k053260_state *>(restrack_malloc(sizeof(k053260_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const k053260_interface *>(config) : &default_interface;
	chip->rom = memory_region_base(chip->intf->region);
	chip->rom_size = chip->rom ? int32_t(memory_region_length(chip->intf->region)) - 1 : -1;

	const int rate = clock / 32;
	chip->channel = stream_create(0, 2, rate, chip, k053260_update);
	chip->rate_table = static_cast<uint32_t *>(restrack_malloc(4096 * sizeof(uint32_t), SOURCE_FILE, __LINE__));
	for (int i = 0; i < 4096; i++)
	{
		const double t = double(clock) / double(4096 - i);
		uint32_t entry = 0;
		if (rate != 0 && t != 0)
			entry = uint32_t(65536.0 / (double(rate) / t));
		chip->rate_table[i] = entry ? entry : 1;
	}

	if (chip->intf->irq && clock > 0)
		timer_pulse(attotime{ 0, 32 * (ATTOS_PER_SECOND / clock) }, nullptr, 0, chip->intf->irq, SOURCE_FILE, __LINE__, "ic->intf->irq");

	// not saved by the original design; kept so that a restored state resumes playing
	static const char MODULE[] = "K053260";
	state_save_register_memory(MODULE, index, "ic->mode", &chip->mode, 4, 1);
	state_save_register_memory(MODULE, index, "ic->regs", chip->regs, 1, 0x30);
	state_save_register_memory(MODULE, index, "ic->channels", chip->channels, 4, 4 * 11);
	state_save_register_postload_ptr(k053260_postload, chip);
	return chip;
}

static void k053260_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void k053260_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(k053260_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(k053260_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "K053260"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Konami custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_K053260, k053260_get_info);
