// Yamaha YMF278B wave-table part: header loading, pitch, envelope and mixing of the 24
// slots; the three register sides, the timers with their flags and IRQ, and the
// sound-chip interface.
#include "ymf278b.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/ymf278b";

static const int32_t pan_left[16] = { 0, 8, 16, 24, 32, 40, 48, 256, 256, 0, 0, 0, 0, 0, 0, 0 };
static const int32_t pan_right[16] = { 0, 0, 0, 0, 0, 0, 0, 0, 256, 256, 48, 40, 32, 24, 16, 8 };

static inline uint8_t rom_byte(const YMF278BChip *chip, uint64_t address)
{
	return address < chip->rom_length ? chip->rom[address] : 0;
}

/***************************************************************************
    ENGINE
***************************************************************************/

uint32_t ymf278b_rate_divisor(int rate)
{
	if (rate > 59)
		return 240;
	uint32_t d = (15u << (21 - rate / 4)) / uint32_t(4 + rate % 4);
	if ((rate % 4 != 0 && rate <= 47) || rate == 51)
		d += 2;
	return d;
}

uint32_t ymf278b_rate_step(const YMF278BSlot *slot, int r, uint32_t distance)
{
	if (r == 0)
		return 0;
	int rate;
	if (r == 15)
		rate = 63;
	else
	{
		rate = 4 * r;
		if (slot->rate_correction != 15)
			rate += 2 * (slot->octave + slot->rate_correction) + ((slot->fnum >> 9) & 1);
	}
	if (rate < 4)
		return 0;
	rate = std::min(rate, 63);
	return distance / ymf278b_rate_divisor(rate);
}

static void ymf278b_envelope_next(YMF278BSlot *slot)
{
	switch (slot->env_stage)
	{
		case 0:
			slot->env_atten_limit = 0x80000000u;
			slot->env_atten = 0x7fffffffu;
			slot->env_stage = 1;
			[[fallthrough]];
		case 1:
			slot->env_atten = 0;
			slot->env_stage = 2;
			if (slot->decay_level != 0)
			{
				slot->env_atten_step = ymf278b_rate_step(slot, slot->decay1_rate, uint32_t(slot->decay_level) << 26);
				slot->env_atten_limit = uint32_t(slot->decay_level) << 26;
				break;
			}
			[[fallthrough]];
		case 2:
			slot->env_atten_step = ymf278b_rate_step(slot, slot->decay2_rate, uint32_t(256 - 8 * slot->decay_level) << 23);
			slot->env_stage = 3;
			slot->env_atten_limit = 0x80000000u;
			break;
		case 3:
		case 5:
			slot->playing = 0;
			slot->env_atten = 0x80000000u;
			slot->env_atten_step = 0;
			slot->env_atten_limit = 0;
			break;
		case 4:
			slot->env_atten_step = ymf278b_rate_step(slot, slot->release_rate, 0x80000000u - slot->env_atten);
			slot->env_stage = 5;
			slot->env_atten_limit = 0x80000000u;
			break;
		default:
			break;
	}
}

static void load_header(YMF278BChip *chip, YMF278BSlot *slot)
{
	const int w = slot->wave_number & 511;
	uint64_t at = uint64_t(w) * 12;
	if (w > 383 && chip->header_bank != 0)
		at = uint64_t(chip->header_bank & 7) * 0x80000 + uint64_t(w - 384) * 12;
	uint8_t b[12];
	for (int i = 0; i < 12; i++)
		b[i] = rom_byte(chip, at + uint64_t(i));
	switch (b[0] >> 6)
	{
		case 0: slot->sample_bits = 8; break;
		case 1: slot->sample_bits = 12; break;
		case 2: slot->sample_bits = 16; break;
		default: break;
	}
	slot->start_address = (uint32_t(b[0] & 0x3f) << 16) | (uint32_t(b[1]) << 8) | b[2];
	slot->loop_position = ((uint32_t(b[3]) << 8) | b[4]) << 16;
	slot->end_position = ((0x10000u - ((uint32_t(b[5]) << 8) | b[6])) & 0xffff) << 16;
	slot->lfo_speed = (b[7] >> 3) & 7;
	slot->vib_depth = b[7] & 7;
	slot->attack_rate = b[8] >> 4;
	slot->decay1_rate = b[8] & 15;
	slot->decay_level = b[9] >> 4;
	slot->decay2_rate = b[9] & 15;
	slot->rate_correction = b[10] >> 4;
	slot->release_rate = b[10] & 15;
	slot->am_level = b[11] & 7;
}

static void key_on(YMF278BSlot *slot)
{
	slot->playing = 1;
	const int shift = slot->octave + 7;
	slot->pitch_step = shift < 0 ? 0 : (uint32_t(slot->fnum | 1024) << shift) >> 2;
	slot->position = 0;
	slot->env_stage = 0;
	slot->env_atten_step = 0;
	slot->env_atten_limit = 0x80000000u;
	slot->env_atten = 0x80000000u;
	ymf278b_envelope_next(slot);
}

static void key_off(YMF278BSlot *slot)
{
	if (slot->playing)
	{
		slot->env_stage = 4;
		ymf278b_envelope_next(slot);
	}
}

static inline int32_t fetch(const YMF278BChip *chip, const YMF278BSlot *slot)
{
	const uint32_t p = slot->position >> 16;
	const uint64_t start = slot->start_address;
	switch (slot->sample_bits)
	{
		case 8:
			return int16_t(rom_byte(chip, start + p) << 8);
		case 12:
		{
			const uint64_t base = start + uint64_t(slot->position >> 17) * 3;
			if (p & 1)
				return int16_t((rom_byte(chip, base + 2) << 8) | ((rom_byte(chip, base + 1) << 4) & 0xf0));
			return int16_t((rom_byte(chip, base) << 8) | (rom_byte(chip, base + 1) & 0xf0));
		}
		case 16:
			return int16_t((rom_byte(chip, start + 2 * uint64_t(p)) << 8) | rom_byte(chip, start + 2 * uint64_t(p) + 1));
		default:
			return 0;                   // no header has set a format yet
	}
}

static void render(YMF278BChip *chip, stream_sample_t **outputs, int count)
{
	int32_t *mix = chip->mix;
	memset(mix, 0, sizeof(int32_t) * 2 * size_t(count));
	for (YMF278BSlot &slot : chip->slots)
	{
		if (!slot.playing)
			continue;
		for (int n = 0; n < count; n++)
		{
			const int32_t sample = fetch(chip, &slot);
			const int base = slot.total_level + int(slot.env_atten >> 23);
			mix[2 * n] += (sample * chip->ymf278b_volume[base + chip->ymf278b_pan_left[slot.pan & 15]]) >> 17;
			mix[2 * n + 1] += (sample * chip->ymf278b_volume[base + chip->ymf278b_pan_right[slot.pan & 15]]) >> 17;

			slot.position += slot.pitch_step;
			if (slot.position >= slot.end_position)
			{
				slot.position = slot.position - slot.end_position + slot.loop_position;
				if (slot.position >= slot.end_position)
				{
					slot.env_atten = 0x80000000u;
					slot.env_atten_step = 0;
					slot.env_atten_limit = 0;
					slot.playing = 0;
					slot.position = 0;
					slot.pitch_step = 0;
				}
			}
			slot.env_atten += slot.env_atten_step;
			if (int32_t(slot.env_atten - slot.env_atten_limit) >= 0)
				ymf278b_envelope_next(&slot);
		}
	}
	// 64-bit products: a 32-bit one overflows with a few loud slots
	const int64_t ml = chip->ymf278b_mix_level[chip->pcm_left_level & 7];
	const int64_t mr = chip->ymf278b_mix_level[chip->pcm_right_level & 7];
	for (int n = 0; n < count; n++)
	{
		outputs[0][n] = stream_sample_t((mix[2 * n] * ml) >> 16);
		outputs[1][n] = stream_sample_t((mix[2 * n + 1] * mr) >> 16);
	}
}

static void ymf278b_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	YMF278BChip *chip = static_cast<YMF278BChip *>(param);
	int done = 0;
	while (done < samples)
	{
		const int n = std::min(samples - done, YMF278B_MIX_PAIRS);
		stream_sample_t *outs[2] = { outputs[0] + done, outputs[1] + done };
		render(chip, outs, n);
		done += n;
	}
}

/***************************************************************************
    TIMERS AND REGISTERS
***************************************************************************/

// A timer unit (80,800 ns for timer A, 323,100 ns for B at 33,868,800 Hz) times a count,
// scaled to the chip's clock.
static attotime timer_period(const YMF278BChip *chip, uint32_t unit_ns, uint32_t count)
{
	const int clock = chip->clock > 0 ? chip->clock : 33868800;
	const unsigned __int128 as = (unsigned __int128)unit_ns * 1000000000ull * 33868800ull / unsigned(clock);
	const attotime unit = { 0, attoseconds_t(std::min<unsigned __int128>(as, 999999999999999999ull)) };
	return attotime_mul(unit, count);
}

static void timer_a_reset(YMF278BChip *chip)
{
	if (chip->timer_control & 1)
	{
		const attotime period = timer_period(chip, 80800, 256u - chip->timer_a_count);
		timer_adjust(chip->timer_a, period, 0, period);
	}
	else
		timer_adjust(chip->timer_a, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}

static void timer_b_reset(YMF278BChip *chip)
{
	if (chip->timer_control & 2)
	{
		const attotime period = timer_period(chip, 323100, 256u - chip->timer_b_count);
		timer_adjust(chip->timer_b, period, 0, period);
	}
	else
		timer_adjust(chip->timer_b, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}

static void timer_expired(YMF278BChip *chip, uint8_t mask_bit, uint8_t flag)
{
	if (chip->timer_control & mask_bit)
		return;
	chip->timer_flags |= flag;
	const int old = chip->irq_line;
	chip->irq_line = 1;
	if (old != 1 && chip->irq_callback)
		chip->irq_callback(1);
}

static void ymf278b_timer_a_tick(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	timer_expired(static_cast<YMF278BChip *>(ptr), 0x40, 0x40);
}

static void ymf278b_timer_b_tick(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	timer_expired(static_cast<YMF278BChip *>(ptr), 0x20, 0x20);
}

static void ymf278b_write_a(YMF278BChip *chip, uint8_t r, uint8_t d)
{
	switch (r)
	{
		case 2:
			chip->timer_a_count = d;
			timer_a_reset(chip);
			break;
		case 3:
			chip->timer_b_count = d;
			timer_b_reset(chip);
			break;
		case 4:
		{
			if (d & 0x80)
				chip->timer_flags = 0;
			else
			{
				const uint8_t old = chip->timer_control;
				chip->timer_control = d;
				chip->timer_flags &= uint8_t(~d);
				if ((old ^ d) & 1)
					timer_a_reset(chip);
				if ((old ^ d) & 2)
					timer_b_reset(chip);
			}
			const int line = chip->timer_flags ? 1 : 0;
			if (line != chip->irq_line)
			{
				chip->irq_line = line;
				if (chip->irq_callback)
					chip->irq_callback(line);
			}
			break;
		}
		default:
			logerror("YMF278B:  Port A write %02x, %02x\n", r, d);
			break;
	}
}

static void ymf278b_write_c(YMF278BChip *chip, uint8_t r, uint8_t d)
{
	if (r >= 0x08 && r <= 0xf7)
	{
		YMF278BSlot *slot = &chip->slots[(r - 8) % 24];
		switch ((r - 8) / 24)
		{
			case 0:
				slot->wave_number = uint16_t((slot->wave_number & 0x100) | d);
				load_header(chip, slot);
				break;
			case 1:
				slot->wave_number = uint16_t((slot->wave_number & 0xff) | ((d & 1) << 8));
				slot->fnum = uint16_t((slot->fnum & 0x380) | (d >> 1));
				break;
			case 2:
				slot->fnum = uint16_t((slot->fnum & 0x7f) | ((d & 7) << 7));
				slot->octave = int8_t((d >> 4) >= 8 ? (d >> 4) - 16 : (d >> 4));
				break;
			case 3:
				slot->level_direct = d & 1;
				slot->total_level = d >> 1;
				break;
			case 4:
				slot->pan = d & 15;
				if (d & 0x80)
					key_on(slot);
				else
					key_off(slot);
				break;
			case 5:
				slot->lfo_speed = (d >> 3) & 7;
				slot->vib_depth = d & 7;
				break;
			case 6:
				slot->attack_rate = d >> 4;
				slot->decay1_rate = d & 15;
				break;
			case 7:
				slot->decay_level = d >> 4;
				slot->decay2_rate = d & 15;
				break;
			case 8:
				slot->rate_correction = d >> 4;
				slot->release_rate = d & 15;
				break;
			default:
				slot->am_level = d & 7;
				break;
		}
		return;
	}
	switch (r)
	{
		case 2:
			chip->memory_mode = d & 1;
			chip->header_bank = (d >> 2) & 7;
			break;
		case 3: chip->memory_address = (chip->memory_address & 0x00ffff) | (uint32_t(d) << 16); break;
		case 4: chip->memory_address = (chip->memory_address & 0xff00ff) | (uint32_t(d) << 8); break;
		case 5: chip->memory_address = (chip->memory_address & 0xffff00) | d; break;
		case 0xf8:
			chip->fm_left_level = d & 7;
			chip->fm_right_level = (d >> 3) & 7;
			break;
		case 0xf9:
			chip->pcm_left_level = d & 7;
			chip->pcm_right_level = (d >> 3) & 7;
			break;
		default:
			break;
	}
}

static inline YMF278BChip *chip_of(int n) { return static_cast<YMF278BChip *>(sndti_token(SOUND_YMF278B, n)); }

#define YMF278B_HANDLERS(n) \
	WRITE8_HANDLER(YMF278B_control_port_##n##_A_w) { (void)offset; chip_of(n)->port_a = data; } \
	WRITE8_HANDLER(YMF278B_data_port_##n##_A_w) { (void)offset; YMF278BChip *c = chip_of(n); ymf278b_write_a(c, c->port_a, data); } \
	WRITE8_HANDLER(YMF278B_control_port_##n##_B_w) { (void)offset; chip_of(n)->port_b = data; } \
	WRITE8_HANDLER(YMF278B_data_port_##n##_B_w) { (void)offset; logerror("YMF278B:  Port B write %02x, %02x\n", chip_of(n)->port_b, data); } \
	WRITE8_HANDLER(YMF278B_control_port_##n##_C_w) { (void)offset; chip_of(n)->port_c = data; } \
	WRITE8_HANDLER(YMF278B_data_port_##n##_C_w) { (void)offset; YMF278BChip *c = chip_of(n); ymf278b_write_c(c, c->port_c, data); } \
	READ8_HANDLER(YMF278B_status_port_##n##_r) { (void)offset; YMF278BChip *c = chip_of(n); return uint8_t((c->irq_line == 1 ? 0x80 : 0) | c->timer_flags); } \
	READ8_HANDLER(ymf278b_read_zero_##n) { (void)offset; return 0; }
YMF278B_HANDLERS(0)
YMF278B_HANDLERS(1)

/***************************************************************************
    INTERFACE
***************************************************************************/

// Restored fields that index tables or select code paths are brought back into range.
static void ymf278b_postload(void *param)
{
	YMF278BChip *chip = static_cast<YMF278BChip *>(param);
	for (YMF278BSlot &s : chip->slots)
	{
		s.wave_number &= 511;
		s.fnum &= 1023;
		s.octave = int8_t(std::clamp<int>(s.octave, -8, 7));
		s.total_level &= 127;
		s.pan &= 15;
		s.decay1_rate &= 15; s.decay_level &= 15; s.decay2_rate &= 15;
		s.rate_correction &= 15; s.release_rate &= 15;
		if (s.sample_bits != 8 && s.sample_bits != 12 && s.sample_bits != 16)
			s.sample_bits = 0;
		s.env_stage = std::clamp(s.env_stage, 0, 5);
		s.start_address &= 0x3fffff;
	}
	chip->header_bank &= 7;
	chip->pcm_left_level &= 7; chip->pcm_right_level &= 7;
	chip->fm_left_level &= 7; chip->fm_right_level &= 7;
	chip->irq_line = chip->irq_line ? 1 : 0;
}

static void register_state(YMF278BChip *chip, int index)
{
	static const char M[] = "ymf278b";
	for (int i = 0; i < 24; i++)
	{
		YMF278BSlot *s = &chip->slots[i];
		const uint32_t inst = uint32_t(index * 24 + i);
#define SLOT_ITEM(f) state_save_register_memory(M, inst, "chip->slots[i]." #f, &s->f, sizeof(s->f), 1)
		SLOT_ITEM(wave_number); SLOT_ITEM(fnum); SLOT_ITEM(octave); SLOT_ITEM(level_direct);
		SLOT_ITEM(total_level); SLOT_ITEM(pan); SLOT_ITEM(lfo_speed); SLOT_ITEM(vib_depth); SLOT_ITEM(am_level);
		SLOT_ITEM(attack_rate); SLOT_ITEM(decay1_rate); SLOT_ITEM(decay_level); SLOT_ITEM(decay2_rate);
		SLOT_ITEM(rate_correction); SLOT_ITEM(release_rate); SLOT_ITEM(pitch_step); SLOT_ITEM(position);
		SLOT_ITEM(playing); SLOT_ITEM(sample_bits); SLOT_ITEM(start_address); SLOT_ITEM(loop_position);
		SLOT_ITEM(end_position); SLOT_ITEM(env_stage); SLOT_ITEM(env_atten); SLOT_ITEM(env_atten_step);
		SLOT_ITEM(env_atten_limit);
#undef SLOT_ITEM
	}
#define CHIP_ITEM(f) state_save_register_memory(M, uint32_t(index), "chip->" #f, &chip->f, sizeof(chip->f), 1)
	CHIP_ITEM(header_bank); CHIP_ITEM(memory_mode); CHIP_ITEM(memory_address);
	CHIP_ITEM(fm_left_level); CHIP_ITEM(fm_right_level); CHIP_ITEM(pcm_left_level); CHIP_ITEM(pcm_right_level);
	CHIP_ITEM(timer_a_count); CHIP_ITEM(timer_b_count); CHIP_ITEM(timer_control); CHIP_ITEM(timer_flags);
	CHIP_ITEM(irq_line); CHIP_ITEM(port_a); CHIP_ITEM(port_b); CHIP_ITEM(port_c);
#undef CHIP_ITEM
	state_save_register_postload_ptr(ymf278b_postload, chip);
}

static void build_tables(YMF278BChip *chip)
{
	for (int i = 0; i < 1024; i++)
		chip->ymf278b_volume[i] = i < 256 ? int32_t(std::pow(2.0, -i / 16.0) * 65536.0) : 0;
	for (int i = 0; i < 16; i++)
	{
		chip->ymf278b_pan_left[i] = pan_left[i];
		chip->ymf278b_pan_right[i] = pan_right[i];
	}
	for (int k = 0; k < 7; k++)
		chip->ymf278b_mix_level[k] = chip->ymf278b_volume[8 * (k + 1)];
	chip->ymf278b_mix_level[7] = 0;
}

static void *ymf278b_start(int index, int clock, const void *config)
{
	static const ymf278b_interface default_interface = { REGION_SOUND1, nullptr };
	const ymf278b_interface *intf = config ? static_cast<const ymf278b_interface *>(config) : &default_interface;
	YMF278BChip *chip = static_cast<YMF278BChip *>(restrack_malloc(sizeof(YMF278BChip), SOURCE_FILE, __LINE__));
	memset(static_cast<void *>(chip), 0, sizeof(*chip));
	chip->index = index;
	chip->rom = memory_region_base(intf->region);
	chip->rom_length = chip->rom ? memory_region_length(intf->region) : 0;
	chip->irq_callback = intf->irq_callback;
	chip->timer_a = timer_alloc(ymf278b_timer_a_tick, chip, SOURCE_FILE, __LINE__, "ymf278b_timer_a_tick");
	chip->timer_b = timer_alloc(ymf278b_timer_b_tick, chip, SOURCE_FILE, __LINE__, "ymf278b_timer_b_tick");
	chip->irq_line = 0;
	chip->clock = clock;
	chip->mix = static_cast<int32_t *>(restrack_malloc(sizeof(int32_t) * 2 * YMF278B_MIX_PAIRS, SOURCE_FILE, __LINE__));
	chip->chan = stream_create(0, 2, clock / 768, chip, ymf278b_stream_update);
	build_tables(chip);
	register_state(chip, index);
	return chip;
}

static void ymf278b_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void ymf278b_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ymf278b_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ymf278b_start); break;
		case SNDINFO_STR_NAME:          info->s = "YMF278B"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YMF278B, ymf278b_get_info);
