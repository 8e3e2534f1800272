// ICS2115: each playing voice reads one ROM byte per output sample at its 20.12
// position, scales it by its exponent/mantissa volume and adds it to both outputs; at
// its end address it stops and raises its interrupt. The host selects a register and
// writes or reads its low and high bytes through two ports.
#include "ics2115.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/ics2115";

static const int OUTPUT_RATE = 33075;
static const uint64_t TIMER_PERIOD_NS = 15918345;

enum
{
	STATE_ON = 0x01,
	STATE_IRQ = 0x02
};

struct ics2115_voice
{
	uint16_t step;
	uint16_t pos_high;
	uint16_t pos_low;
	uint16_t loop_high;
	uint16_t end_high;
	uint16_t volume;
	uint8_t loop_low;
	uint8_t end_low;
	uint8_t bank;
	uint8_t pan_value;
	uint8_t mode;
	uint8_t control;
	uint8_t vol_start;
	uint8_t vol_end;
	uint8_t vol_control;
	uint8_t voice_state;
};

struct ics2115_timer
{
	uint8_t timer_scale;
	uint8_t timer_preset;
	timer *event;
	uint64_t period;   // nanoseconds
};

struct ics2115_chip
{
	ics2115_interface intf;
	int index;
	const uint8_t *rom;
	uint32_t rom_length;
	int16_t ulaw[256];
	ics2115_voice voices[32];
	ics2115_timer timers[2];
	uint8_t selected_register;
	uint8_t selected_voice;
	uint8_t irq_enable;
	uint8_t timer_pending;
	int irq_line;
	stream *channel;
};

static ics2115_chip *chip_of(int num)
{
	return static_cast<ics2115_chip *>(sndti_token(SOUND_ICS2115, num));
}

static bool any_voice_irq(const ics2115_chip *chip)
{
	for (const ics2115_voice &v : chip->voices)
		if (v.voice_state & STATE_IRQ)
			return true;
	return false;
}

static void recalc_irq(ics2115_chip *chip)
{
	const int line = ((chip->irq_enable & chip->timer_pending) || any_voice_irq(chip)) ? 1 : 0;
	if (line != chip->irq_line)
	{
		chip->irq_line = line;
		if (chip->intf.irq_callback)
			chip->intf.irq_callback(line);
	}
}

static void ics2115_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ics2115_chip *chip = static_cast<ics2115_chip *>(param);
	memset(outputs[0], 0, size_t(samples) * sizeof(stream_sample_t));
	memset(outputs[1], 0, size_t(samples) * sizeof(stream_sample_t));
	bool ended = false;
	for (ics2115_voice &v : chip->voices)
	{
		if (!(v.voice_state & STATE_ON))
			continue;
		uint32_t position = (uint32_t(v.pos_high) << 16) | v.pos_low;
		const uint32_t end = (uint32_t(v.end_high) << 16) | (uint32_t(v.end_low) << 8);
		const uint32_t loop = (uint32_t(v.loop_high) << 16) | (uint32_t(v.loop_low) << 8);
		const uint32_t bank = uint32_t(v.bank & 0x0f) << 20;
		const int32_t vol = int32_t(((uint32_t((v.volume & 0xff0) | 0x1000)) << (v.volume >> 12)) >> 12);
		const uint32_t step = uint32_t(v.step) * 4;
		const bool ulaw = v.mode & 0x01;
		for (int i = 0; i < samples; i++)
		{
			const uint32_t address = bank | (position >> 12);
			const uint8_t byte = address < chip->rom_length ? chip->rom[address] : 0;
			position += step;
			const int32_t s = ulaw ? (vol * chip->ulaw[byte]) >> 21 : (int8_t(byte) * 64 * vol) >> 21;
			outputs[0][i] += s;
			outputs[1][i] += s;
			if (position >= end)
			{
				v.voice_state = uint8_t((v.voice_state & ~STATE_ON) | STATE_IRQ);
				position -= end - loop;
				ended = true;
				break;
			}
		}
		v.pos_high = uint16_t(position >> 16);
		v.pos_low = uint16_t(position);
	}
	if (ended)
		recalc_irq(chip);
}

static void timer_fired(ics2115_chip *chip, int n)
{
	chip->timer_pending |= uint8_t(1 << n);
	recalc_irq(chip);
}

static void timer_cb_0(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	timer_fired(static_cast<ics2115_chip *>(ptr), 0);
}

static void timer_cb_1(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	timer_fired(static_cast<ics2115_chip *>(ptr), 1);
}

static void recalc_timer(ics2115_chip *chip, int n)
{
	ics2115_timer &t = chip->timers[n];
	// any non-zero scale and preset give the same period
	const uint64_t period = (t.timer_scale && t.timer_preset) ? TIMER_PERIOD_NS : 0;
	if (period == t.period)
		return;
	t.period = period;
	if (period == 0)
		timer_adjust(t.event, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	else
	{
		const attotime p = { int32_t(period / 1000000000), attoseconds_t(period % 1000000000) * 1000000000 };
		timer_adjust(t.event, p, 0, p);
	}
}

static void reg_write(ics2115_chip *chip, uint8_t reg, uint8_t data, bool high)
{
	ics2115_voice &v = chip->voices[chip->selected_voice & 0x1f];
	uint16_t *word = nullptr;
	uint8_t *byte = nullptr;
	switch (reg)
	{
		case 0x00: byte = &v.mode; break;
		case 0x01: word = &v.step; break;
		case 0x02: word = &v.loop_high; break;
		case 0x03: byte = &v.loop_low; break;
		case 0x04: word = &v.end_high; break;
		case 0x05: byte = &v.end_low; break;
		case 0x07: byte = &v.vol_start; break;
		case 0x08: byte = &v.vol_end; break;
		case 0x09: word = &v.volume; break;
		case 0x0a: word = &v.pos_high; break;
		case 0x0b: word = &v.pos_low; break;
		case 0x0c: byte = &v.pan_value; break;
		case 0x0d: byte = &v.vol_control; break;
		case 0x11: byte = &v.bank; break;
		case 0x10:
			if (high)
			{
				v.control = data;
				if (data == 0)
					v.voice_state |= STATE_ON;
			}
			return;
		case 0x40: case 0x41:
			if (!high)
			{
				chip->timers[reg & 1].timer_preset = data;
				recalc_timer(chip, reg & 1);
			}
			return;
		case 0x42: case 0x43:
			if (!high)
			{
				chip->timers[reg & 1].timer_scale = data;
				recalc_timer(chip, reg & 1);
			}
			return;
		case 0x4a:
			if (!high)
			{
				chip->irq_enable = data;
				recalc_irq(chip);
			}
			return;
		case 0x4f:
			if (!high)
				chip->selected_voice = data & 0x1f;
			return;
		default:
			return;
	}
	if (word)
		*word = high ? uint16_t((*word & 0x00ff) | (data << 8)) : uint16_t((*word & 0xff00) | data);
	else if (high)
		*byte = data;
}

static uint16_t reg_read(ics2115_chip *chip, uint8_t reg)
{
	switch (reg)
	{
		case 0x0d: return 0x100;
		case 0x0f:
			for (int v = 0; v < 32; v++)
				if (chip->voices[v].voice_state & STATE_IRQ)
				{
					chip->voices[v].voice_state &= ~STATE_IRQ;
					recalc_irq(chip);
					return uint16_t((0x40 | v) << 8);
				}
			return 0xff00;
		case 0x40: case 0x41:
			chip->timer_pending &= uint8_t(~(1 << (reg & 1)));
			recalc_irq(chip);
			return chip->timers[reg & 1].timer_preset;
		case 0x43: return chip->timer_pending & 3;
		case 0x4a: return chip->timer_pending;
		case 0x4b: return 0x80;
		case 0x4c: return 1;
		default: return 0;
	}
}

READ8_HANDLER(ics2115_r)
{
	ics2115_chip *chip = chip_of(0);
	switch (offset & 3)
	{
		case 0:
		{
			if (!chip->irq_line)
				return 0;
			uint8_t status = 0x80;
			if (chip->irq_enable & chip->timer_pending & 3)
				status |= 1;
			if (any_voice_irq(chip))
				status |= 2;
			return status;
		}
		case 1: return chip->selected_register;
		case 2: return uint8_t(reg_read(chip, chip->selected_register));
		default: return uint8_t(reg_read(chip, chip->selected_register) >> 8);
	}
}

WRITE8_HANDLER(ics2115_w)
{
	ics2115_chip *chip = chip_of(0);
	switch (offset & 3)
	{
		case 1: chip->selected_register = data; break;
		case 2: reg_write(chip, chip->selected_register, data, false); break;
		case 3: reg_write(chip, chip->selected_register, data, true); break;
		default: break;
	}
}

static void ics2115_postload(void *param)
{
	ics2115_chip *chip = static_cast<ics2115_chip *>(param);
	chip->selected_voice &= 0x1f;
}

static void *ics2115_start(int index, int clock, const void *config)
{
	(void)clock;
	static const ics2115_interface none = {};
	ics2115_chip *chip = static_cast<ics2115_chip *>(restrack_malloc(sizeof(ics2115_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? *static_cast<const ics2115_interface *>(config) : none;
	chip->index = index;
	chip->rom = chip->intf.region ? memory_region_base(chip->intf.region) : nullptr;
	// the voices address 16 MB at most
	chip->rom_length = chip->rom ? memory_region_length(chip->intf.region) : 0;
	chip->timers[0].event = timer_alloc(timer_cb_0, chip, SOURCE_FILE, __LINE__, "timer_cb_0");
	chip->timers[1].event = timer_alloc(timer_cb_1, chip, SOURCE_FILE, __LINE__, "timer_cb_1");
	for (int i = 0; i < 256; i++)
	{
		const uint8_t u = uint8_t(~i);
		const int m = (((u & 0x0f) * 2) + 33) << ((u >> 4) & 7);
		chip->ulaw[i] = int16_t((u & 0x80) ? 33 - m : m - 33);
	}
	chip->channel = stream_create(0, 2, OUTPUT_RATE, chip, ics2115_update);

	// the chip's registers, so that a load resumes the voices and timers
	state_save_register_item("ICS2115", index, chip->selected_register);
	state_save_register_item("ICS2115", index, chip->selected_voice);
	state_save_register_item("ICS2115", index, chip->irq_enable);
	state_save_register_item("ICS2115", index, chip->timer_pending);
	state_save_register_item("ICS2115", index, chip->irq_line);
	for (int n = 0; n < 2; n++)
	{
		state_save_register_item("ICS2115.timer", index * 2 + n, chip->timers[n].timer_scale);
		state_save_register_item("ICS2115.timer", index * 2 + n, chip->timers[n].timer_preset);
		state_save_register_item("ICS2115.timer", index * 2 + n, chip->timers[n].period);
	}
	for (int n = 0; n < 32; n++)
	{
		ics2115_voice &v = chip->voices[n];
		const int inst = index * 32 + n;
		state_save_register_item("ICS2115.voice", inst, v.step);
		state_save_register_item("ICS2115.voice", inst, v.pos_high);
		state_save_register_item("ICS2115.voice", inst, v.pos_low);
		state_save_register_item("ICS2115.voice", inst, v.loop_high);
		state_save_register_item("ICS2115.voice", inst, v.end_high);
		state_save_register_item("ICS2115.voice", inst, v.volume);
		state_save_register_item("ICS2115.voice", inst, v.loop_low);
		state_save_register_item("ICS2115.voice", inst, v.end_low);
		state_save_register_item("ICS2115.voice", inst, v.bank);
		state_save_register_item("ICS2115.voice", inst, v.pan_value);
		state_save_register_item("ICS2115.voice", inst, v.mode);
		state_save_register_item("ICS2115.voice", inst, v.control);
		state_save_register_item("ICS2115.voice", inst, v.vol_start);
		state_save_register_item("ICS2115.voice", inst, v.vol_end);
		state_save_register_item("ICS2115.voice", inst, v.vol_control);
		state_save_register_item("ICS2115.voice", inst, v.voice_state);
	}
	state_save_register_postload_ptr(ics2115_postload, chip);
	return chip;
}

static void ics2115_reset(void *token)
{
	ics2115_chip *chip = static_cast<ics2115_chip *>(token);
	chip->timer_pending = 0;
	chip->irq_enable = 0;
	memset(chip->voices, 0, sizeof(chip->voices));
	for (ics2115_timer &t : chip->timers)
	{
		timer_adjust(t.event, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
		t.period = 0;
	}
	recalc_irq(chip);
}

static void ics2115_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void ics2115_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ics2115_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ics2115_start); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ics2115_reset); break;
		case SNDINFO_STR_NAME:          info->s = "ICS2115"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "ICS"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.01"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_ICS2115, ics2115_get_info);
