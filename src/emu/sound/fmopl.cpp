// OPL engine: YM3526, YM3812 and Y8950.
#include "fmopl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "oplslot.h"
#include "state.h"
#include "timer.h"

using namespace opltables;
using namespace oplslot;

namespace {

constexpr int LEVEL_SIZE = 12 * 512;    // also the silent sine value
constexpr int ENV_QUIET = 384;
constexpr uint32_t NO_INSTANT_ATTACK_BELOW = 78;

struct opl_tables
{
	int32_t level[LEVEL_SIZE];
	uint32_t sine[4 * 1024];
	opl_tables()
	{
		build_level_table(level, 12, 2, false);
		const uint32_t *w0 = full_sine();
		for (int i = 0; i < 1024; i++)
		{
			sine[i] = w0[i];
			sine[1024 + i] = (i & 512) ? LEVEL_SIZE : w0[i];
			sine[2048 + i] = w0[i & 511];
			sine[3072 + i] = (i & 256) ? LEVEL_SIZE : w0[i & 255];
		}
	}
};

const opl_tables &tables()
{
	static const opl_tables t;
	return t;
}

inline int32_t op_level(const opl_tables &t, uint32_t env, uint32_t wave_index)
{
	uint32_t p = (env << 4) + t.sine[wave_index];
	return p < uint32_t(LEVEL_SIZE) ? t.level[p] : 0;
}

inline uint32_t slot_env(const opl_slot &op, uint32_t am)
{
	return uint32_t(op.tl_ksl + op.volume) + (am & op.AMmask);
}

// Operator 1 with feedback; returns its new output.
inline int32_t op1_calc(const opl_tables &t, const opl_slot &op, uint32_t env, int32_t m)
{
	uint32_t p = (op.Cnt & 0xffff0000u) + (op.FB ? uint32_t(m) << op.FB : 0);
	return op_level(t, env, op.wavetable + ((p >> 16) & 1023));
}

inline int32_t op2_calc(const opl_tables &t, const opl_slot &op, uint32_t env, int32_t pm)
{
	return op_level(t, env, op.wavetable + (((op.Cnt >> 16) + uint32_t(pm)) & 1023));
}

/***************************************************************************
    STATUS
***************************************************************************/

void status_set(opl_chip *chip, uint8_t flag)
{
	chip->status |= flag;
	if (!(chip->status & 0x80) && (chip->status & chip->statusmask))
	{
		chip->status |= 0x80;
		if (chip->irq_handler)
			chip->irq_handler(chip->irq_param, 1);
	}
}

void status_reset(opl_chip *chip, uint8_t flag)
{
	chip->status &= uint8_t(~flag);
	if ((chip->status & 0x80) && !(chip->status & chip->statusmask))
	{
		chip->status &= 0x7f;
		if (chip->irq_handler)
			chip->irq_handler(chip->irq_param, 0);
	}
}

void status_set_mask(opl_chip *chip, uint8_t mask)
{
	chip->statusmask = mask;
	status_set(chip, 0);
	status_reset(chip, 0);
}

void deltat_status_set(void *owner, uint8_t bits) { status_set(static_cast<opl_chip *>(owner), bits); }
void deltat_status_reset(void *owner, uint8_t bits) { status_reset(static_cast<opl_chip *>(owner), bits); }

/***************************************************************************
    CHANNEL AND OPERATOR SETUP
***************************************************************************/

void refresh_slot_frequency(opl_channel *ch, opl_slot *op)
{
	refresh_frequency(*op, ch->base_step, ch->kcode, NO_INSTANT_ATTACK_BELOW);
}

void refresh_tl_ksl(opl_channel *ch, opl_slot *op)
{
	op->tl_ksl = int32_t(op->TL + (ch->ksl_level >> op->ksl));
}

void set_block_fnum(opl_chip *chip, opl_channel *ch, uint32_t value)
{
	if (value == ch->block_fnum)
		return;
	ch->block_fnum = value;
	ch->ksl_level = ksl_table[value >> 6];
	ch->base_step = chip->fnum_table[value & 0x3ff] >> (7 - (value >> 10));
	ch->kcode = uint8_t((value & 0x1c00) >> 9);
	ch->kcode |= uint8_t((chip->mode & 0x40) ? (value & 0x100) >> 8 : (value & 0x200) >> 9);
	for (opl_slot &op : ch->SLOT)
	{
		refresh_tl_ksl(ch, &op);
		refresh_slot_frequency(ch, &op);
	}
}

void set_timers(opl_chip *chip, int v)
{
	// timer 2 first, then timer 1
	for (int c = 1; c >= 0; c--)
	{
		uint8_t run = uint8_t((v >> c) & 1);
		if (chip->st[c] != run)
		{
			chip->st[c] = run;
			if (chip->timer_handler)
				chip->timer_handler(chip->timer_param, c, run ? attotime_mul(chip->timer_base, uint32_t(chip->T[c])) : ATTOTIME_ZERO);
		}
	}
}

void write_register(opl_chip *chip, int r, int v)
{
	r &= 0xff;
	v &= 0xff;
	switch (r & 0xe0)
	{
		case 0x00:
			switch (r & 0x1f)
			{
				case 0x01:
					if (chip->chip_type & OPL_TYPE_WAVESEL)
						chip->wavesel = uint8_t(v & 0x20);
					break;
				case 0x02: chip->T[0] = (256 - v) * 4; break;
				case 0x03: chip->T[1] = (256 - v) * 16; break;
				case 0x04:
					if (v & 0x80)
						status_reset(chip, 0x77);
					else
					{
						status_reset(chip, uint8_t(v & 0x70));
						status_set_mask(chip, uint8_t(~v & 0x78));
						set_timers(chip, v);
					}
					break;
				case 0x06:
					if (chip->chip_type & OPL_TYPE_KEYBOARD)
					{
						if (chip->keyboard_write)
							chip->keyboard_write(chip->keyboard_param, uint8_t(v));
						else
							logerror("Y8950: write unmapped KEYBOARD port\n");
					}
					break;
				case 0x07: case 0x09: case 0x0a: case 0x0b: case 0x0c: case 0x0d: case 0x0e:
				case 0x0f: case 0x10: case 0x11: case 0x12:
					if (chip->chip_type & OPL_TYPE_ADPCM)
						deltat_write(chip->deltat, r - 7, v);
					break;
				case 0x08:
					chip->mode = uint8_t(v);
					if (chip->chip_type & OPL_TYPE_ADPCM)
						deltat_write(chip->deltat, 1, v & 0x0f);
					break;
				case 0x15: case 0x16: case 0x17:
					logerror("FMOPL: DAC data register written, but not implemented reg=%02x val=%02x\n", r, v);
					break;
				case 0x18:
					if (chip->chip_type & OPL_TYPE_IO)
						chip->portDirection = uint8_t(v & 0x0f);
					break;
				case 0x19:
					if (chip->chip_type & OPL_TYPE_IO)
					{
						chip->portLatch = uint8_t(v);
						if (chip->port_write)
							chip->port_write(chip->port_param, uint8_t(v & chip->portDirection));
					}
					break;
				default:
					logerror("FMOPL: write to unknown register: %02x\n", r);
					break;
			}
			return;

		case 0x20: case 0x40: case 0x60: case 0x80: case 0xe0:
		{
			int slot = slot_map[r & 0x1f];
			if (slot < 0)
				return;
			opl_channel *ch = &chip->P_CH[slot / 2];
			opl_slot *op = &ch->SLOT[slot & 1];
			switch (r & 0xe0)
			{
				case 0x20:
					op->mul = mul_table[v & 0x0f];
					op->KSR = (v & 0x10) ? 0 : 2;
					op->eg_type = uint8_t(v & 0x20);
					op->vib = uint8_t(v & 0x40);
					op->AMmask = (v & 0x80) ? ~0u : 0;
					refresh_slot_frequency(ch, op);
					break;
				case 0x40:
					op->ksl = uint8_t((v >> 6) ? 3 - (v >> 6) : 31);
					op->TL = uint32_t(v & 0x3f) << 2;
					refresh_tl_ksl(ch, op);
					break;
				case 0x60:
					op->ar = (v >> 4) ? 16 + ((v >> 4) << 2) : 0;
					op->dr = (v & 0x0f) ? 16 + ((v & 0x0f) << 2) : 0;
					set_attack(*op, NO_INSTANT_ATTACK_BELOW);
					set_decay(*op);
					break;
				case 0x80:
					op->sl = sl_table[v >> 4];
					op->rr = (v & 0x0f) ? 16 + ((v & 0x0f) << 2) : 0;
					set_release(*op);
					break;
				case 0xe0:
					if (chip->wavesel)
						op->wavetable = uint16_t((v & 3) * 1024);
					break;
			}
			return;
		}

		case 0xa0:
			if (r == 0xbd)
			{
				chip->lfo_am_depth = uint8_t(v & 0x80);
				chip->lfo_pm_depth_range = (v & 0x40) ? 8 : 0;
				chip->rhythm = uint8_t(v & 0x3f);
				opl_slot *bd1 = &chip->P_CH[6].SLOT[0], *bd2 = &chip->P_CH[6].SLOT[1];
				opl_slot *hh = &chip->P_CH[7].SLOT[0], *sd = &chip->P_CH[7].SLOT[1];
				opl_slot *tom = &chip->P_CH[8].SLOT[0], *cym = &chip->P_CH[8].SLOT[1];
				const struct { opl_slot *op; int bit; } keys[6] =
					{ { bd1, 0x10 }, { bd2, 0x10 }, { hh, 0x01 }, { sd, 0x08 }, { tom, 0x04 }, { cym, 0x02 } };
				for (const auto &k : keys)
				{
					if ((v & 0x20) && (v & k.bit))
						key_on(*k.op, 2);
					else
						key_off(*k.op, ~2u);
				}
				return;
			}
			[[fallthrough]];
		case 0xc0:
		{
			int c = r & 0x0f;
			if (c > 8)
				return;
			opl_channel *ch = &chip->P_CH[c];
			if ((r & 0xe0) == 0xc0)
			{
				opl_slot *op = &ch->SLOT[0];
				int fb = (v >> 1) & 7;
				op->FB = uint8_t(fb ? fb + 7 : 0);
				op->CON = uint8_t(v & 1);
				return;
			}
			uint32_t value;
			if (!(r & 0x10))
				value = (ch->block_fnum & 0x1f00) | uint32_t(v);
			else
			{
				value = (uint32_t(v & 0x1f) << 8) | (ch->block_fnum & 0xff);
				for (opl_slot &op : ch->SLOT)
				{
					if (v & 0x20)
						key_on(op, 1);
					else
						key_off(op, ~1u);
				}
			}
			set_block_fnum(chip, ch, value);
			return;
		}
	}
}

/***************************************************************************
    SAMPLES
***************************************************************************/

struct scratch
{
	int32_t output;
	int32_t phase_mod;
	uint32_t am;
};

inline void channel_calc(const opl_tables &t, opl_channel &ch, scratch &s)
{
	s.phase_mod = 0;
	opl_slot &op1 = ch.SLOT[0];
	int32_t m = op1.op1_out[0] + op1.op1_out[1];
	op1.op1_out[0] = op1.op1_out[1];
	if (op1.CON)
		s.output += op1.op1_out[0];
	else
		s.phase_mod += op1.op1_out[0];
	op1.op1_out[1] = 0;
	uint32_t env = slot_env(op1, s.am);
	if (env < uint32_t(ENV_QUIET))
		op1.op1_out[1] = op1_calc(t, op1, env, m);

	opl_slot &op2 = ch.SLOT[1];
	env = slot_env(op2, s.am);
	if (env < uint32_t(ENV_QUIET))
		s.output += op2_calc(t, op2, env, s.phase_mod);
}

inline void rhythm_calc(const opl_tables &t, opl_chip *chip, scratch &s, uint32_t noise)
{
	// bass drum
	opl_channel &bd = chip->P_CH[6];
	s.phase_mod = 0;
	opl_slot &op1 = bd.SLOT[0];
	int32_t m = op1.op1_out[0] + op1.op1_out[1];
	op1.op1_out[0] = op1.op1_out[1];
	if (!op1.CON)
		s.phase_mod = op1.op1_out[0];
	op1.op1_out[1] = 0;
	uint32_t env = slot_env(op1, s.am);
	if (env < uint32_t(ENV_QUIET))
		op1.op1_out[1] = op1_calc(t, op1, env, m);
	env = slot_env(bd.SLOT[1], s.am);
	if (env < uint32_t(ENV_QUIET))
		s.output += 2 * op2_calc(t, bd.SLOT[1], env, s.phase_mod);

	opl_slot &hh = chip->P_CH[7].SLOT[0], &sd = chip->P_CH[7].SLOT[1];
	opl_slot &tom = chip->P_CH[8].SLOT[0], &cym = chip->P_CH[8].SLOT[1];
	uint32_t c7 = hh.Cnt >> 16, c8 = cym.Cnt >> 16;
	bool r1 = rhythm_r1(c7), r2 = rhythm_r2(c8);

	env = slot_env(hh, s.am);
	if (env < uint32_t(ENV_QUIET))
		s.output += 2 * op_level(t, env, hh.wavetable + high_hat_phase(r1, r2, noise));
	env = slot_env(sd, s.am);
	if (env < uint32_t(ENV_QUIET))
		s.output += 2 * op_level(t, env, sd.wavetable + snare_phase(c7, noise));
	env = slot_env(tom, s.am);
	if (env < uint32_t(ENV_QUIET))
		s.output += 2 * op_level(t, env, tom.wavetable + ((tom.Cnt >> 16) & 1023));
	env = slot_env(cym, s.am);
	if (env < uint32_t(ENV_QUIET))
		s.output += 2 * op_level(t, env, cym.wavetable + cymbal_phase(r1, r2));
}

template <bool ADPCM>
void update_samples(opl_chip *chip, int32_t *buffer, int length)
{
	const opl_tables &t = tables();
	const uint8_t *inc = eg_inc_table();
	bool rhythm = chip->rhythm & 0x20;
	scratch s{};
	for (int i = 0; i < length; i++)
	{
		s.output = 0;
		if constexpr (ADPCM)
			chip->deltat_output[0] = 0;

		chip->lfo_am_cnt += chip->lfo_am_step;
		if (chip->lfo_am_cnt >= (210u << 24))
			chip->lfo_am_cnt -= 210u << 24;
		s.am = lfo_am_table[chip->lfo_am_cnt >> 24] >> (chip->lfo_am_depth ? 0 : 2);
		chip->lfo_pm_cnt += chip->lfo_pm_step;
		int32_t pm_index = int32_t(((chip->lfo_pm_cnt >> 24) & 7) | chip->lfo_pm_depth_range);

		if constexpr (ADPCM)
			if (chip->deltat->portstate & 0x80)
				deltat_calc(chip->deltat);

		for (int c = 0; c < 6; c++)
			channel_calc(t, chip->P_CH[c], s);
		if (!rhythm)
			for (int c = 6; c < 9; c++)
				channel_calc(t, chip->P_CH[c], s);
		else
			rhythm_calc(t, chip, s, chip->noise_rng & 1);

		int32_t out = s.output;
		if constexpr (ADPCM)
			out += chip->deltat_output[0] >> 11;
		buffer[i] = std::clamp(out, -32768, 32767);

		chip->eg_timer += chip->eg_timer_step;
		while (chip->eg_timer >= chip->eg_timer_period && chip->eg_timer_period != 0)
		{
			chip->eg_timer -= chip->eg_timer_period;
			chip->eg_cnt++;
			for (opl_channel &ch : chip->P_CH)
				for (opl_slot &op : ch.SLOT)
					eg_step(op, chip->eg_cnt, inc);
		}
		for (opl_channel &ch : chip->P_CH)
			for (opl_slot &op : ch.SLOT)
				phase_step(op, ch.block_fnum, chip->fnum_table, pm_index);
		noise_advance(chip->noise_rng, chip->noise_p, chip->noise_step);
	}
}

} // namespace

/***************************************************************************
    INTERFACE
***************************************************************************/

const int32_t *opl_level_table() { return tables().level; }
const uint32_t *opl_sine_table() { return tables().sine; }

opl_chip *opl_create(int chip_type, int clock, int rate)
{
	tables();
	eg_inc_table();
	opl_chip *chip = static_cast<opl_chip *>(calloc(1, sizeof(opl_chip)));
	if (chip == nullptr)
		return nullptr;
	chip->chip_type = uint8_t(chip_type);
	chip->clock = clock;
	chip->rate = rate;
	if (chip_type & OPL_TYPE_ADPCM)
		chip->deltat = &chip->adpcm;
	chip->freq_base = (rate != 0 && clock > 0) ? (clock / 72.0) / rate : 0;
	chip->timer_base = attotime_mul({ 0, clock > 0 ? ATTOS_PER_SECOND / clock : 0 }, 72);
	for (int i = 0; i < 1024; i++)
		chip->fnum_table[i] = uint32_t(i * 64 * chip->freq_base * 64);
	chip->lfo_am_step = uint32_t(262144.0 * chip->freq_base);
	chip->lfo_pm_step = uint32_t(16384.0 * chip->freq_base);
	chip->noise_step = uint32_t(65536.0 * chip->freq_base);
	chip->eg_timer_step = uint32_t(65536.0 * chip->freq_base);
	chip->eg_timer_period = 65536;
	if (chip->deltat)
	{
		chip->deltat->status_set = deltat_status_set;
		chip->deltat->status_reset = deltat_status_reset;
		chip->deltat->status_owner = chip;
		chip->deltat->eos_bit = 0x10;
		chip->deltat->brdy_bit = 0x08;
	}
	return chip;
}

void opl_destroy(opl_chip *chip)
{
	free(chip);
}

void opl_update(opl_chip *chip, int32_t *buffer, int length)
{
	if (chip->chip_type & OPL_TYPE_ADPCM)
		update_samples<true>(chip, buffer, length);
	else
		update_samples<false>(chip, buffer, length);
}

void opl_reset(opl_chip *chip)
{
	chip->eg_timer = 0;
	chip->eg_cnt = 0;
	chip->noise_rng = 1;
	chip->mode = 0;
	status_reset(chip, 0x7f);
	write_register(chip, 0x01, 0);
	write_register(chip, 0x02, 0);
	write_register(chip, 0x03, 0);
	write_register(chip, 0x04, 0);
	for (int r = 0xff; r >= 0x20; r--)
		write_register(chip, r, 0);
	for (opl_channel &ch : chip->P_CH)
		for (opl_slot &op : ch.SLOT)
		{
			op.wavetable = 0;
			op.state = 0;
			op.volume = 511;
		}
	if (chip->deltat)
	{
		deltat_unit *unit = chip->deltat;
		unit->freq_base = chip->freq_base;
		unit->output_base = chip->deltat_output;
		unit->address_shift = 5;
		unit->output_range = 1 << 23;
		deltat_reset(unit, 0, 0);
	}
}

int opl_write(opl_chip *chip, int port, int value)
{
	if (!(port & 1))
		chip->address = uint8_t(value);
	else
	{
		if (chip->update_handler)
			chip->update_handler(chip->update_param, 0);
		write_register(chip, chip->address, value);
	}
	return chip->status >> 7;
}

uint8_t opl_read(opl_chip *chip, int port)
{
	if (!(port & 1))
	{
		uint8_t v = chip->status & (chip->statusmask | 0x80);
		if (chip->chip_type & OPL_TYPE_ADPCM)
			v |= chip->deltat->busy & 1;
		return v;
	}
	switch (chip->address)
	{
		case 0x05:
			if (chip->chip_type & OPL_TYPE_KEYBOARD)
			{
				if (chip->keyboard_read)
					return chip->keyboard_read(chip->keyboard_param);
				logerror("Y8950: read unmapped KEYBOARD port\n");
			}
			return 0;
		case 0x0f:
			return (chip->chip_type & OPL_TYPE_ADPCM) ? deltat_read(chip->deltat) : 0;
		case 0x19:
			if (chip->chip_type & OPL_TYPE_IO)
			{
				if (chip->port_read)
					return chip->port_read(chip->port_param);
				logerror("Y8950:read unmapped I/O port\n");
			}
			return 0;
		case 0x1a:
			if (chip->chip_type & OPL_TYPE_ADPCM)
			{
				logerror("Y8950 A/D convertion is accessed but not implemented !\n");
				return 0x80;
			}
			return 0;
		default:
			return 0xff;
	}
}

int opl_timer_over(opl_chip *chip, int c)
{
	c &= 1;
	if (c)
		status_set(chip, 0x20);
	else
	{
		status_set(chip, 0x40);
		if (chip->mode & 0x80)
		{
			if (chip->update_handler)
				chip->update_handler(chip->update_param, 0);
			for (opl_channel &ch : chip->P_CH)
			{
				key_on(ch.SLOT[0], 4);
				key_on(ch.SLOT[1], 4);
				key_off(ch.SLOT[0], ~4u);
				key_off(ch.SLOT[1], ~4u);
			}
		}
	}
	if (chip->timer_handler)
		chip->timer_handler(chip->timer_param, c, attotime_mul(chip->timer_base, uint32_t(chip->T[c])));
	return chip->status >> 7;
}

void opl_host_timer(timer *host, attotime period)
{
	if (attotime_compare(period, ATTOTIME_ZERO) == 0)
		timer_enable(host, 0);
	else
		timer_adjust(host, period, 0, ATTOTIME_ZERO);
}

void opl_set_timer_handler(opl_chip *chip, opl_timer_fn handler, void *param) { chip->timer_handler = handler; chip->timer_param = param; }
void opl_set_irq_handler(opl_chip *chip, opl_irq_fn handler, void *param) { chip->irq_handler = handler; chip->irq_param = param; }
void opl_set_update_handler(opl_chip *chip, opl_update_fn handler, void *param) { chip->update_handler = handler; chip->update_param = param; }

void opl_set_port_handlers(opl_chip *chip, opl_port_write_fn write, opl_port_read_fn read, void *param)
{
	chip->port_write = write;
	chip->port_read = read;
	chip->port_param = param;
}

void opl_set_keyboard_handlers(opl_chip *chip, opl_port_write_fn write, opl_port_read_fn read, void *param)
{
	chip->keyboard_write = write;
	chip->keyboard_read = read;
	chip->keyboard_param = param;
}

void opl_set_deltat_memory(opl_chip *chip, uint8_t *base, uint32_t length)
{
	if (chip->deltat)
	{
		chip->deltat->memory = base;
		chip->deltat->memory_size = base ? length : 0;
	}
}

/***************************************************************************
    SAVE STATE
***************************************************************************/

static void opl_presave(void *param)
{
	opl_chip *chip = static_cast<opl_chip *>(param);
	if (chip->deltat)
		memcpy(chip->deltat_regs, chip->deltat->regs, sizeof(chip->deltat_regs));
}

void opl_postload(opl_chip *chip)
{
	for (opl_channel &ch : chip->P_CH)
	{
		ch.block_fnum &= 0x1fff;
		ch.kcode &= 0x0f;
		ch.ksl_level = ksl_table[ch.block_fnum >> 6];
		ch.base_step = chip->fnum_table[ch.block_fnum & 0x3ff] >> (7 - (ch.block_fnum >> 10));
		for (opl_slot &op : ch.SLOT)
		{
			op.ar = std::min<uint32_t>(op.ar, 76);
			op.dr = std::min<uint32_t>(op.dr, 76);
			op.rr = std::min<uint32_t>(op.rr, 76);
			op.KSR = op.KSR ? 2 : 0;
			op.ksl = std::min<uint8_t>(op.ksl, 31);
			op.FB = op.FB ? std::clamp<uint8_t>(op.FB, 8, 14) : 0;
			op.CON &= 1;
			op.state = std::min<uint8_t>(op.state, 4);
			op.TL = std::min<uint32_t>(op.TL, 252);
			op.volume = std::clamp(op.volume, 0, 511);
			op.sl = std::min<uint32_t>(op.sl, 496);
			op.key &= 7;
			op.wavetable = uint16_t(std::min<uint32_t>(op.wavetable, 3 * 1024) & ~1023u);
			op.op1_out[0] = std::clamp(op.op1_out[0], -32768, 32767);
			op.op1_out[1] = std::clamp(op.op1_out[1], -32768, 32767);
			op.rate_key = uint8_t(ch.kcode >> op.KSR);
			set_all_rates(op, NO_INSTANT_ATTACK_BELOW);
			op.phase_step = ch.base_step * op.mul;
			refresh_tl_ksl(&ch, &op);
		}
	}
	chip->rhythm &= 0x3f;
	chip->lfo_am_cnt %= 210u << 24;
	chip->lfo_pm_depth_range = chip->lfo_pm_depth_range ? 8 : 0;
	chip->lfo_am_depth &= 0x80;
	chip->wavesel &= 0x20;
	for (int c = 0; c < 2; c++)
	{
		chip->T[c] = std::clamp(chip->T[c], 4 << (2 * c), 1024 << (2 * c));
		chip->st[c] &= 1;
	}
	chip->statusmask &= 0x78;
	if (chip->deltat)
	{
		// the unit's registers are replayed so its addresses, step and volume follow them
		uint8_t regs[16];
		memcpy(regs, chip->deltat_regs, sizeof(regs));
		deltat_postload(chip->deltat, regs);
	}
}

static void opl_postload_ptr(void *param)
{
	opl_postload(static_cast<opl_chip *>(param));
}

void opl_save_state(opl_chip *chip, const char *name, int index)
{
	uint32_t n = uint32_t(index);
	char module[64];
	for (int c = 0; c < 9; c++)
	{
		opl_channel *ch = &chip->P_CH[c];
		snprintf(module, sizeof(module), "%s.CH%d", name, c);
		state_save_register_memory(module, n, "CH->block_fnum", &ch->block_fnum, 4, 1);
		state_save_register_memory(module, n, "CH->kcode", &ch->kcode, 1, 1);
		for (int s = 0; s < 2; s++)
		{
			opl_slot *op = &ch->SLOT[s];
			snprintf(module, sizeof(module), "%s.CH%d.SLOT%d", name, c, s + 1);
			state_save_register_memory(module, n, "SLOT->ar", &op->ar, 4, 1);
			state_save_register_memory(module, n, "SLOT->dr", &op->dr, 4, 1);
			state_save_register_memory(module, n, "SLOT->rr", &op->rr, 4, 1);
			state_save_register_memory(module, n, "SLOT->KSR", &op->KSR, 1, 1);
			state_save_register_memory(module, n, "SLOT->ksl", &op->ksl, 1, 1);
			state_save_register_memory(module, n, "SLOT->mul", &op->mul, 1, 1);
			state_save_register_memory(module, n, "SLOT->Cnt", &op->Cnt, 4, 1);
			state_save_register_memory(module, n, "SLOT->FB", &op->FB, 1, 1);
			state_save_register_memory(module, n, "SLOT->op1_out", op->op1_out, 4, 2);
			state_save_register_memory(module, n, "SLOT->CON", &op->CON, 1, 1);
			state_save_register_memory(module, n, "SLOT->eg_type", &op->eg_type, 1, 1);
			state_save_register_memory(module, n, "SLOT->state", &op->state, 1, 1);
			state_save_register_memory(module, n, "SLOT->TL", &op->TL, 4, 1);
			state_save_register_memory(module, n, "SLOT->volume", &op->volume, 4, 1);
			state_save_register_memory(module, n, "SLOT->sl", &op->sl, 4, 1);
			state_save_register_memory(module, n, "SLOT->key", &op->key, 4, 1);
			state_save_register_memory(module, n, "SLOT->AMmask", &op->AMmask, 4, 1);
			state_save_register_memory(module, n, "SLOT->vib", &op->vib, 1, 1);
			state_save_register_memory(module, n, "SLOT->wavetable", &op->wavetable, 2, 1);
		}
	}
	state_save_register_memory(name, n, "OPL->eg_cnt", &chip->eg_cnt, 4, 1);
	state_save_register_memory(name, n, "OPL->eg_timer", &chip->eg_timer, 4, 1);
	state_save_register_memory(name, n, "OPL->rhythm", &chip->rhythm, 1, 1);
	state_save_register_memory(name, n, "OPL->lfo_am_depth", &chip->lfo_am_depth, 1, 1);
	state_save_register_memory(name, n, "OPL->lfo_pm_depth_range", &chip->lfo_pm_depth_range, 1, 1);
	state_save_register_memory(name, n, "OPL->lfo_am_cnt", &chip->lfo_am_cnt, 4, 1);
	state_save_register_memory(name, n, "OPL->lfo_pm_cnt", &chip->lfo_pm_cnt, 4, 1);
	state_save_register_memory(name, n, "OPL->noise_rng", &chip->noise_rng, 4, 1);
	state_save_register_memory(name, n, "OPL->noise_p", &chip->noise_p, 4, 1);
	if (chip->chip_type & OPL_TYPE_WAVESEL)
		state_save_register_memory(name, n, "OPL->wavesel", &chip->wavesel, 1, 1);
	state_save_register_memory(name, n, "OPL->T", chip->T, 4, 2);
	state_save_register_memory(name, n, "OPL->st", chip->st, 1, 2);
	if (chip->chip_type & OPL_TYPE_ADPCM)
	{
		deltat_save_state(name, index, chip->deltat);
		state_save_register_memory(name, n, "DELTAT->regs", chip->deltat_regs, 1, 16);
	}
	if (chip->chip_type & OPL_TYPE_IO)
	{
		state_save_register_memory(name, n, "OPL->portDirection", &chip->portDirection, 1, 1);
		state_save_register_memory(name, n, "OPL->portLatch", &chip->portLatch, 1, 1);
	}
	state_save_register_memory(name, n, "OPL->address", &chip->address, 1, 1);
	state_save_register_memory(name, n, "OPL->status", &chip->status, 1, 1);
	state_save_register_memory(name, n, "OPL->statusmask", &chip->statusmask, 1, 1);
	state_save_register_memory(name, n, "OPL->mode", &chip->mode, 1, 1);
	state_save_register_presave_ptr(opl_presave, chip);
	state_save_register_postload_ptr(opl_postload_ptr, chip);
}
