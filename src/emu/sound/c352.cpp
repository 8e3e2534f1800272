// C352: each busy channel steps a 16-bit fraction through its bank, reading two
// neighbouring samples for interpolation, and mixes into four 32-bit buffers whose
// sums are taken >> 3 and wrapped to 16 bits.
#include "c352.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/c352";

enum
{
	C352_FLG_REVERSE = 0x0001,
	C352_FLG_LOOP = 0x0002,
	C352_FLG_NOINTERP = 0x0004,
	C352_FLG_MULAW = 0x0008,
	C352_FLG_NOISE = 0x0010,
	C352_FLG_LINK = 0x0020,
	C352_FLG_LDIR = 0x0040,
	C352_FLG_PHASERL = 0x0080,
	C352_FLG_PHASEFL = 0x0100,
	C352_FLG_PHASEFR = 0x0200,
	C352_FLG_LOOPHIST = 0x0800,
	C352_FLG_KEYOFF = 0x2000,
	C352_FLG_KEYON = 0x4000,
	C352_FLG_BUSY = 0x8000
};

static const int MIX_SAMPLES = 4096;

struct c352_ch
{
	uint8_t vol_l;
	uint8_t vol_r;
	uint8_t vol_l2;
	uint8_t vol_r2;
	uint8_t bank;
	uint16_t noise;
	int16_t noisebuf;
	uint16_t noisecnt;
	uint16_t pitch;
	uint16_t start_addr;
	uint16_t end_addr;
	uint16_t repeat_addr;
	uint32_t flag;
	uint16_t start;
	uint16_t repeat;
	uint32_t current_addr;
	uint32_t pos;
};

struct c352_chip
{
	stream *channel;
	struct c352_ch c352_ch[32];
	const uint8_t *rom;
	int region;
	uint32_t rom_length;
	int sample_rate;
	int32_t mix[4][MIX_SAMPLES];
	int16_t mulaw_table[256];
	uint32_t mseq_reg;
};

static c352_chip *chip_of(int num)
{
	return static_cast<c352_chip *>(sndti_token(SOUND_C352, num));
}

static inline bool between(uint32_t a, uint32_t x, uint32_t y)
{
	return (a < x && x > y) || (a > x && y > x);
}

static inline int16_t read_sample(const c352_chip *chip, uint32_t address, bool mulaw)
{
	// addresses at or past the ROM's end (the second read of a pair can be) read 0
	const uint8_t byte = address < chip->rom_length ? chip->rom[address] : 0;
	return mulaw ? chip->mulaw_table[byte] : int16_t(int8_t(byte) * 256);
}

static void render_channel(c352_chip *chip, struct c352_ch &ch, int samples)
{
	uint32_t pos = ch.pos;
	uint32_t current = ch.current_addr;
	int16_t noisebuf = ch.noisebuf;
	uint16_t noisecnt = ch.noisecnt;
	const uint32_t base = uint32_t(ch.bank) << 16;
	const bool mulaw = ch.flag & C352_FLG_MULAW;

	for (int i = 0; i < samples; i++)
	{
		pos += ch.pitch;
		const uint32_t step = (pos >> 16) & 0x7fff;
		if (step)
			pos &= 0xffff;
		if (current > chip->rom_length)
		{
			ch.flag &= ~uint32_t(C352_FLG_BUSY);
			return;
		}
		const int a = read_sample(chip, current, mulaw);
		const int b = read_sample(chip, current + step, mulaw);
		int s;
		if (ch.flag & C352_FLG_NOISE)
		{
			const uint32_t old = chip->mseq_reg;
			chip->mseq_reg = (old & 0x10000) ? ((old ^ 0x40) << 1) | 1 : old << 1;
			ch.noise = uint16_t((ch.noise << 1) | (chip->mseq_reg & 1));
			const int16_t k = int16_t((ch.noise & 0x7fff) - 0x4000);
			const int index = k >= 128 ? 127 : k < 0 ? 255 : k;
			if (step == 0)
			{
				noisebuf = int16_t(noisebuf + chip->mulaw_table[index]);
				noisecnt++;
				// the count wraps after 65,536 samples at pitch 0
				s = noisecnt ? noisebuf / noisecnt : chip->mulaw_table[127];
			}
			else
			{
				s = noisecnt ? noisebuf / noisecnt : chip->mulaw_table[127];
				noisebuf = 0;
				noisecnt = (ch.flag & C352_FLG_NOINTERP) ? 0 : 1;
			}
		}
		else if (ch.flag & C352_FLG_NOINTERP)
			s = a;
		else
			s = int16_t(int(a + (b - a) * double(pos & 0xffff) / 65536.0));

		chip->mix[0][i] += (((ch.flag & C352_FLG_PHASEFL) ? -s : s) * ch.vol_l) >> 8;
		chip->mix[1][i] += (((ch.flag & C352_FLG_PHASERL) ? -s : s) * ch.vol_r) >> 8;
		chip->mix[2][i] += (((ch.flag & C352_FLG_PHASEFR) ? -s : s) * ch.vol_l2) >> 8;
		chip->mix[3][i] += (s * ch.vol_r2) >> 8;

		const uint32_t e = ch.end_addr, st = ch.start, r = ch.repeat;
		bool ended = false;
		uint32_t next;
		if (!(ch.flag & C352_FLG_REVERSE))
		{
			next = current + step;
			const uint32_t lo = next & 0xffff;
			if ((lo > e && between(lo, st, e)) || (next > (base | 0xffff) && e == 0xffff))
			{
				if (!(ch.flag & C352_FLG_LOOP))
					ended = true;
				else if (!(ch.flag & C352_FLG_LINK))
				{
					next = (next & 0xff0000) + r;
					ch.flag |= C352_FLG_LOOPHIST;
				}
				else
				{
					ch.repeat = ch.repeat_addr;
					ch.flag |= C352_FLG_LOOPHIST;
					next = (uint32_t(ch.start_addr & 0xff) << 16) + ch.repeat_addr;
					const uint16_t old_start = ch.start_addr;
					ch.start_addr = ch.start = ch.repeat_addr;
					ch.bank = uint8_t(old_start & 0xff);
				}
			}
		}
		else if (!(ch.flag & C352_FLG_LOOP))
		{
			next = current - step;
			const uint32_t lo = next & 0xffff;
			if ((lo < e && between(lo, st, e)) || (next < base && e == 0))
				ended = true;
		}
		else if (!(ch.flag & C352_FLG_LDIR))
		{
			next = current + step;
			const uint32_t lo = next & 0xffff;
			if ((lo > e && between(lo, st, e)) || (next > (base | 0xffff) && e == 0xffff))
				ch.flag |= C352_FLG_LDIR | C352_FLG_LOOPHIST;
		}
		else
		{
			next = current - step;
			const uint32_t lo = next & 0xffff;
			if ((lo < r && between(lo, e, st)) || (next < base && r == 0))
			{
				ch.flag &= ~uint32_t(C352_FLG_LDIR);
				ch.flag |= C352_FLG_LOOPHIST;
			}
		}
		if (ended)
		{
			ch.flag = (ch.flag & ~uint32_t(C352_FLG_BUSY)) | C352_FLG_KEYOFF;
			return;
		}
		current = next;
	}
	ch.noisecnt = noisecnt;
	ch.noisebuf = noisebuf;
	ch.pos = pos;
	ch.current_addr = current;
}

static void c352_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	c352_chip *chip = static_cast<c352_chip *>(param);
	int done = 0;
	// the mix buffers hold 4,096 samples: longer requests are rendered in pieces
	while (done < samples)
	{
		const int n = samples - done < MIX_SAMPLES ? samples - done : MIX_SAMPLES;
		for (auto &m : chip->mix)
			memset(m, 0, size_t(n) * sizeof(m[0]));
		for (struct c352_ch &ch : chip->c352_ch)
			if (ch.flag & C352_FLG_BUSY)
				render_channel(chip, ch, n);
		for (int k = 0; k < 4; k++)
			for (int i = 0; i < n; i++)
				outputs[k][done + i] = int16_t(chip->mix[k][i] >> 3);
		done += n;
	}
}

static void key_register(c352_chip *chip)
{
	for (struct c352_ch &ch : chip->c352_ch)
	{
		if (ch.flag & C352_FLG_KEYON)
		{
			ch.current_addr = (uint32_t(ch.bank) << 16) + ch.start_addr;
			ch.start = ch.start_addr;
			ch.repeat = ch.repeat_addr;
			ch.noisebuf = 0;
			ch.noisecnt = 0;
			ch.flag = (ch.flag & ~uint32_t(C352_FLG_LOOPHIST | C352_FLG_KEYON)) | C352_FLG_BUSY;
		}
		else if (ch.flag & C352_FLG_KEYOFF)
			ch.flag &= ~uint32_t(C352_FLG_KEYOFF | C352_FLG_BUSY);
	}
}

READ16_HANDLER(c352_0_r)
{
	(void)mem_mask;
	c352_chip *chip = chip_of(0);
	stream_update(chip->channel);
	const uint32_t address = offset * 2;
	if (address < 0x200 && (address & 0x0f) == 6)
		return uint16_t(chip->c352_ch[address >> 4].flag);
	return 0;
}

WRITE16_HANDLER(c352_0_w)
{
	c352_chip *chip = chip_of(0);
	if (mem_mask != 0)
	{
		logerror("C352: byte-wide write unsupported at this time!\n");
		return;
	}
	stream_update(chip->channel);
	const uint32_t address = offset * 2;
	if (address < 0x200)
	{
		struct c352_ch &ch = chip->c352_ch[address >> 4];
		switch (address & 0x0f)
		{
			case 0x0: ch.vol_l = uint8_t(data); ch.vol_r = uint8_t(data >> 8); break;
			case 0x2: ch.vol_l2 = uint8_t(data); ch.vol_r2 = uint8_t(data >> 8); break;
			case 0x4: ch.pitch = data; break;
			case 0x6: ch.flag = data; break;
			case 0x8: ch.bank = uint8_t(data); break;
			case 0xa: ch.start_addr = data; break;
			case 0xc: ch.end_addr = data; break;
			case 0xe: ch.repeat_addr = data; break;
		}
	}
	else if (address == 0x404)
		key_register(chip);
}

static void *c352_start(int index, int clock, const void *config)
{
	static const c352_interface default_interface = { REGION_SOUND1 };
	const c352_interface *intf = config ? static_cast<const c352_interface *>(config) : &default_interface;
	c352_chip *chip = static_cast<c352_chip *>(restrack_malloc(sizeof(c352_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->region = intf->region;
	chip->rom = memory_region_base(intf->region);
	chip->rom_length = chip->rom ? memory_region_length(intf->region) : 0;
	chip->sample_rate = clock / 192;
	chip->channel = stream_create(0, 4, chip->sample_rate, chip, c352_update);
	for (int i = 0; i < 256; i++)
	{
		double x = (std::exp((i & 0x7f) / 127.0 * std::log(11.0)) - 1.0) * 32752.0 / 10.0;
		if (i & 0x80)
			x = -x;
		chip->mulaw_table[i] = int16_t(x);
	}
	chip->mseq_reg = 0x12345678;

	// the shared noise generator too, so that noise resumes exactly after a load
	state_save_register_memory("C352", index, "info->mseq_reg", &chip->mseq_reg, 4, 1);
	for (int n = 0; n < 32; n++)
	{
		char module[16];
		snprintf(module, sizeof(module), "C352 v %02d", n);
		struct c352_ch &ch = chip->c352_ch[n];
		state_save_register_memory(module, index, "info->c352_ch[i].vol_l", &ch.vol_l, 1, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].vol_r", &ch.vol_r, 1, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].vol_l2", &ch.vol_l2, 1, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].vol_r2", &ch.vol_r2, 1, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].bank", &ch.bank, 1, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].noise", &ch.noise, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].noisebuf", &ch.noisebuf, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].noisecnt", &ch.noisecnt, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].pitch", &ch.pitch, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].start_addr", &ch.start_addr, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].end_addr", &ch.end_addr, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].repeat_addr", &ch.repeat_addr, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].flag", &ch.flag, 4, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].start", &ch.start, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].repeat", &ch.repeat, 2, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].current_addr", &ch.current_addr, 4, 1);
		state_save_register_memory(module, index, "info->c352_ch[i].pos", &ch.pos, 4, 1);
	}
	return chip;
}

static void c352_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void c352_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(c352_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(c352_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "C352"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Namco PCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.1"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_C352, c352_get_info);
