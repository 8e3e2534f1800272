// K054539: channels step a 16-bit fraction through the ROM (forwards or backwards),
// mix into two outputs through volume and pan tables and send into a 16384-entry
// reverb ring that is read back a programmable delay later.
#include "k054539.h"

#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/k054539";

struct k054539_channel
{
	int32_t position;
	int32_t fraction;
	int32_t value;
	int32_t previous_value;
};

struct k054539_state
{
	const k054539_interface *intf;
	double volume_table[256];
	double pan_table[15];
	double gain[8];
	uint8_t position_latch[8][3];
	int32_t flags;
	uint8_t regs[0x230];
	uint8_t *ram;
	int32_t reverb_position;
	int32_t cur_ptr;
	int32_t zone_limit;
	int32_t zone;            // the selected zone: -1 none yet, 0x80 the RAM, else a ROM bank
	const uint8_t *rom;
	uint32_t rom_length;
	uint32_t rom_mask;
	stream *channel;
	k054539_channel channels[8];
};

static const int16_t dpcm_table[16] =
{
	0, 256, 1024, 2304, 4096, 6400, 9216, 12544,
	-16384, -12544, -9216, -6400, -4096, -2304, -1024, -256
};

static k054539_state *chip_of(int num)
{
	return static_cast<k054539_state *>(sndti_token(SOUND_K054539, num));
}

// the reverb ring: the RAM's first 32 KB as 16384 values in host order
static inline int16_t *reverb_ring(k054539_state *chip)
{
	return reinterpret_cast<int16_t *>(chip->ram);
}

// ROM bytes past the region (the mask can reach beyond it) read as 0
static inline uint8_t rom_byte(const k054539_state *chip, uint32_t address)
{
	return address < chip->rom_length ? chip->rom[address] : 0;
}

static int pan_index(int value)
{
	if (value >= 0x11 && value <= 0x1f)
		return value - 0x11;
	if (value >= 0x81 && value <= 0x8f)
		return value - 0x81;
	return 7;
}

static void key_on(k054539_state *chip, int c)
{
	if (!(chip->regs[0x22f] & 0x80))
		chip->regs[0x22c] |= uint8_t(1 << c);
}

static void key_off(k054539_state *chip, int c)
{
	if (!(chip->regs[0x22f] & 0x80))
		chip->regs[0x22c] &= uint8_t(~(1 << c));
}

// Renders one channel of sample type T (0 8-bit, 1 16-bit, 2 DPCM) into the outputs and
// the reverb ring; returns false when the sample ended without a loop.
template <int T>
static bool render_channel(k054539_state *chip, int c, k054539_channel &ch, int32_t step, bool reverse,
	double m0, double m1, double mr, int d, stream_sample_t *out0, stream_sample_t *out1, int samples)
{
	const uint8_t *base = chip->regs + 0x20 * c;
	const uint32_t loop_start = ((uint32_t(base[0x0a]) << 16) | (uint32_t(base[0x09]) << 8) | base[0x08]) & chip->rom_mask;
	const bool loop = chip->regs[0x201 + 2 * c] & 1;
	const uint32_t increment = reverse ? uint32_t(T == 1 ? -2 : -1) : uint32_t(T == 1 ? 2 : 1);
	const int32_t correction = reverse ? 0x10000 : -0x10000;
	int16_t *ring = reverb_ring(chip);

	uint32_t position = uint32_t(ch.position);
	int32_t fraction = ch.fraction;
	int32_t value = ch.value;
	int32_t previous = ch.previous_value;
	bool alive = true;

	if (T == 2)
	{
		position = position * 2 + ((fraction >> 15) & 1);
		fraction = (fraction << 1) & 0xffff;
	}

	for (int i = 0; i < samples && alive; i++)
	{
		fraction = int32_t(uint32_t(fraction) + uint32_t(step));
		while (fraction & ~0xffff)
		{
			fraction += correction;
			position += increment;
			previous = value;
			if (T == 0)
			{
				uint8_t byte = rom_byte(chip, position);
				if (byte == 0x80)
				{
					if (loop && rom_byte(chip, loop_start) != 0x80)
					{
						position = loop_start;
						byte = rom_byte(chip, position);
					}
					else
					{
						alive = false;
						break;
					}
				}
				value = int16_t(byte << 8);
			}
			else if (T == 1)
			{
				auto word = [&](uint32_t at) { return int16_t(rom_byte(chip, at) | (rom_byte(chip, at + 1) << 8)); };
				int16_t v = word(position);
				if (v == -0x8000)
				{
					if (loop && word(loop_start) != -0x8000)
					{
						position = loop_start;
						v = word(position);
					}
					else
					{
						alive = false;
						break;
					}
				}
				value = v;
			}
			else
			{
				uint8_t byte = rom_byte(chip, position >> 1);
				if (byte == 0x88)
				{
					if (loop && rom_byte(chip, loop_start) != 0x88)
					{
						position = loop_start * 2;
						byte = rom_byte(chip, position >> 1);
					}
					else
					{
						alive = false;
						break;
					}
				}
				const int nibble = (position & 1) ? byte >> 4 : byte & 15;
				int32_t v = previous + dpcm_table[nibble];
				value = v < -32768 ? -32768 : v > 32767 ? 32767 : v;
			}
		}
		if (!alive)
			break;
		out0[i] += int16_t(int(value * m0));
		out1[i] += int16_t(int(value * m1));
		ring[d] = int16_t(ring[d] + int(value * mr));
		d = (d + 1) & 0x3fff;
	}

	if (T == 2)
	{
		fraction = (fraction >> 1) | ((position & 1) ? 0x8000 : 0);
		position >>= 1;
	}
	ch.position = int32_t(position);
	ch.fraction = fraction;
	ch.value = value;
	ch.previous_value = previous;
	return alive;
}

static void k054539_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	k054539_state *chip = static_cast<k054539_state *>(param);
	stream_sample_t *out0 = outputs[0];
	stream_sample_t *out1 = outputs[1];
	memset(out0, 0, size_t(samples) * sizeof(*out0));
	memset(out1, 0, size_t(samples) * sizeof(*out1));
	if (!(chip->regs[0x22f] & 1))
		return;

	const int r = chip->reverb_position;
	chip->reverb_position = (r + samples) & 0x3fff;

	for (int c = 0; c < 8; c++)
	{
		if (!(chip->regs[0x22c] & (1 << c)))
			continue;
		uint8_t *base = chip->regs + 0x20 * c;
		int32_t step = int32_t(base[0] | (base[1] << 8) | (base[2] << 16));
		const int vol = base[3];
		int rvol = vol + base[4];
		if (rvol > 255)
			rvol = 255;
		const int p = pan_index(base[5]);
		const double g = chip->gain[c];
		auto cap = [](double m) { return m > 1.8 ? 1.8 : m; };
		const double m0 = cap(g * (chip->volume_table[vol] * chip->pan_table[p]));
		const double m1 = cap(g * (chip->volume_table[vol] * chip->pan_table[14 - p]));
		const double mr = cap(g * chip->volume_table[rvol] * 0.5);
		const int d = (r + ((base[6] | (base[7] << 8)) >> 3)) & 0x3fff;

		const uint32_t pos = ((uint32_t(base[0x0e]) << 16) | (uint32_t(base[0x0d]) << 8) | base[0x0c]) & chip->rom_mask;
		const uint8_t mode = chip->regs[0x200 + 2 * c];
		const bool reverse = mode & 0x20;
		if (reverse)
			step = -step;

		k054539_channel &ch = chip->channels[c];
		if (uint32_t(ch.position) != pos)
		{
			ch.position = int32_t(pos);
			ch.fraction = ch.value = ch.previous_value = 0;
		}

		bool alive = true;
		switch (mode & 0x0c)
		{
			case 0x0: alive = render_channel<0>(chip, c, ch, step, reverse, m0, m1, mr, d, out0, out1, samples); break;
			case 0x4: alive = render_channel<1>(chip, c, ch, step, reverse, m0, m1, mr, d, out0, out1, samples); break;
			case 0x8: alive = render_channel<2>(chip, c, ch, step, reverse, m0, m1, mr, d, out0, out1, samples); break;
			default: break;
		}
		if (!alive)
			key_off(chip, c);
		if (!(chip->regs[0x22f] & 0x80))
		{
			base[0x0c] = uint8_t(ch.position);
			base[0x0d] = uint8_t(ch.position >> 8);
			base[0x0e] = uint8_t(ch.position >> 16);
		}
	}

	int16_t *ring = reverb_ring(chip);
	if (!(chip->flags & K054539_DISABLE_REVERB))
		for (int i = 0; i < samples; i++)
		{
			const int v = ring[(r + i) & 0x3fff];
			out0[i] += v;
			out1[i] += v;
		}
	for (int i = 0; i < samples; i++)
		ring[(r + i) & 0x3fff] = 0;
}

static void k054539_irq(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	k054539_state *chip = static_cast<k054539_state *>(ptr);
	if (chip->regs[0x22f] & 0x20)
		chip->intf->irq();
}

static bool latching(const k054539_state *chip)
{
	return (chip->flags & K054539_UPDATE_AT_KEYON) && (chip->regs[0x22f] & 1);
}

static void select_zone(k054539_state *chip, int value)
{
	chip->zone = value;
	chip->zone_limit = value == 0x80 ? 0x4000 : 0x20000;
}

static uint8_t zone_byte(const k054539_state *chip)
{
	if (chip->zone < 0)
		return 0;
	if (chip->zone == 0x80)
		return chip->ram[chip->cur_ptr];
	return rom_byte(chip, uint32_t(chip->zone) * 0x20000u + uint32_t(chip->cur_ptr));
}

static void advance_zone(k054539_state *chip)
{
	if (++chip->cur_ptr >= chip->zone_limit)
		chip->cur_ptr = 0;
}

void K054539_write(int num, int reg, int data)
{
	k054539_state *chip = chip_of(num);
	if (reg < 0 || reg >= 0x230)
		return;
	if (reg < 0x100 && latching(chip))
	{
		const int low = reg & 0x1f;
		if (low >= 0x0c && low <= 0x0e)
			chip->position_latch[reg >> 5][low - 0x0c] = uint8_t(data);
		else
			chip->regs[reg] = uint8_t(data);
		return;
	}
	switch (reg)
	{
		case 0x13f:
			if (chip->intf->apan)
			{
				const int p = (data >= 0x11 && data <= 0x1f) ? data - 0x11 : 7;
				chip->intf->apan(chip->pan_table[p], chip->pan_table[14 - p]);
			}
			break;
		case 0x214:
			for (int c = 0; c < 8; c++)
				if (data & (1 << c))
				{
					if (latching(chip))
						memcpy(chip->regs + 0x20 * c + 0x0c, chip->position_latch[c], 3);
					key_on(chip, c);
				}
			break;
		case 0x215:
			for (int c = 0; c < 8; c++)
				if (data & (1 << c))
					key_off(chip, c);
			break;
		case 0x22d:
			if (chip->regs[0x22e] == 0x80 && chip->zone == 0x80)
				chip->ram[chip->cur_ptr] = uint8_t(data);
			advance_zone(chip);
			break;
		case 0x22e:
			select_zone(chip, data & 0xff);
			chip->cur_ptr = 0;
			break;
		default: break;
	}
	chip->regs[reg] = uint8_t(data);
}

int K054539_read(int num, int reg)
{
	k054539_state *chip = chip_of(num);
	if (reg < 0 || reg >= 0x230)
		return 0;
	if (reg == 0x22d)
	{
		if (!(chip->regs[0x22f] & 0x10))
			return 0;
		const uint8_t byte = zone_byte(chip);
		advance_zone(chip);
		return byte;
	}
	return chip->regs[reg];
}

void K054539_init_flags(int num, int flags)
{
	chip_of(num)->flags = flags;
}

void K054539_set_gain(int num, int channel, double gain)
{
	if (gain >= 0)
		chip_of(num)->gain[channel & 7] = gain;
}

WRITE8_HANDLER(K054539_0_w) { K054539_write(0, int(offset), data); }
WRITE8_HANDLER(K054539_1_w) { K054539_write(1, int(offset), data); }
READ8_HANDLER(K054539_0_r) { return uint8_t(K054539_read(0, int(offset))); }
READ8_HANDLER(K054539_1_r) { return uint8_t(K054539_read(1, int(offset))); }

static void k054539_postload(void *param)
{
	k054539_state *chip = static_cast<k054539_state *>(param);
	if (chip->zone >= 0)
		select_zone(chip, chip->regs[0x22e]);
	else
		chip->zone_limit = 0;
	if (chip->cur_ptr < 0 || chip->cur_ptr >= chip->zone_limit)
		chip->cur_ptr = 0;
	chip->reverb_position &= 0x3fff;
}

static void *k054539_start(int index, int clock, const void *config)
{
	static const k054539_interface default_interface = { REGION_SOUND1, nullptr, nullptr };
	k054539_state *chip = static_cast<k054539_state *>(restrack_malloc(sizeof(k054539_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	for (double &g : chip->gain)
		g = 1.0;
	chip->intf = config ? static_cast<const k054539_interface *>(config) : &default_interface;
	for (int i = 0; i < 256; i++)
		chip->volume_table[i] = std::pow(10.0, (-36.0 * i / 64.0) / 20.0) * 0.25;
	for (int i = 0; i < 15; i++)
		chip->pan_table[i] = std::sqrt(double(i)) / std::sqrt(14.0);
	chip->flags = K054539_UPDATE_AT_KEYON;

	const size_t ram_size = 0x8000 + size_t(clock > 0 ? clock / 50 : 0) * 2;
	chip->ram = static_cast<uint8_t *>(restrack_malloc(ram_size, SOURCE_FILE, __LINE__));
	memset(chip->ram, 0, ram_size);
	chip->zone = -1;

	chip->rom = memory_region_base(chip->intf->region);
	chip->rom_length = chip->rom ? memory_region_length(chip->intf->region) : 0;
	chip->rom_mask = 0xffffffffu;
	for (int bit = 0; bit < 32; bit++)
		if ((1u << bit) >= chip->rom_length)
		{
			chip->rom_mask = (1u << bit) - 1;
			break;
		}

	if (chip->intf->irq)
		timer_pulse(attotime{ 0, 2083333333333333LL }, chip, 0, k054539_irq, SOURCE_FILE, __LINE__, "K054539_irq");

	chip->channel = stream_create(0, 2, clock, chip, k054539_update);

	static const char MODULE[] = "K054539";
	state_save_register_memory(MODULE, index, "info->regs", chip->regs, 1, 0x230);
	// the whole reverb ring, so that echoes in flight survive a load
	state_save_register_memory(MODULE, index, "info->ram", chip->ram, 1, 0x8000);
	state_save_register_memory(MODULE, index, "info->cur_ptr", &chip->cur_ptr, 4, 1);
	state_save_register_memory(MODULE, index, "info->zone", &chip->zone, 4, 1);
	state_save_register_memory(MODULE, index, "info->reverb_position", &chip->reverb_position, 4, 1);
	state_save_register_memory(MODULE, index, "info->position_latch", chip->position_latch, 1, 24);
	state_save_register_memory(MODULE, index, "info->channels", chip->channels, 4, 32);
	state_save_register_postload_ptr(k054539_postload, chip);
	return chip;
}

static void k054539_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void k054539_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(k054539_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(k054539_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "K054539"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Konami custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_K054539, k054539_get_info);
