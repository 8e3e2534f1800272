// OPL3 engine and register interface (YMF262).
#include "ymf262.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "oplslot.h"
#include "state.h"

using namespace opltables;
using namespace oplslot;

namespace {

constexpr int LEVEL_SIZE = 13 * 512;    // also the silent sine value
constexpr uint32_t ENV_QUIET = 416;
constexpr uint32_t INSTANT_ATTACK_FROM = 76;

struct opl3_tables
{
	int32_t level[LEVEL_SIZE];
	uint32_t sine[8 * 1024];
	opl3_tables()
	{
		build_level_table(level, 13, 2, true);
		const uint32_t *w0 = full_sine();
		for (int i = 0; i < 1024; i++)
		{
			sine[i] = w0[i];
			sine[1024 + i] = (i & 512) ? LEVEL_SIZE : w0[i];
			sine[2048 + i] = w0[i & 511];
			sine[3072 + i] = (i & 256) ? LEVEL_SIZE : w0[i & 255];
			sine[4096 + i] = (i & 512) ? LEVEL_SIZE : w0[(2 * i) & 1023];
			sine[5120 + i] = (i & 512) ? LEVEL_SIZE : w0[(2 * i) & 511];
			sine[6144 + i] = (i & 512) ? 1 : 0;
			uint32_t x = (i & 512) ? uint32_t(1023 - i) * 16 + 1 : uint32_t(i) * 16;
			sine[7168 + i] = std::min<uint32_t>(x, LEVEL_SIZE);
		}
	}
};

const opl3_tables &tables()
{
	static const opl3_tables t;
	return t;
}

inline int32_t op_level(const opl3_tables &t, uint32_t env, uint32_t wave_index)
{
	uint32_t p = (env << 4) + t.sine[wave_index];
	return p < uint32_t(LEVEL_SIZE) ? t.level[p] : 0;
}

inline uint32_t slot_env(const opl3_slot &op, uint32_t am)
{
	return uint32_t(op.tl_ksl + op.volume) + (am & op.AMmask);
}

inline int32_t op_calc(const opl3_tables &t, const opl3_slot &op, uint32_t env, int32_t pm)
{
	return op_level(t, env, op.wavetable + (((op.Cnt >> 16) + uint32_t(pm)) & 1023));
}

inline int32_t op1_calc(const opl3_tables &t, const opl3_slot &op, uint32_t env, int32_t m)
{
	uint32_t p = (op.Cnt & 0xffff0000u) + (op.FB ? uint32_t(m) << op.FB : 0);
	return op_level(t, env, op.wavetable + ((p >> 16) & 1023));
}

/***************************************************************************
    STATUS AND TIMERS
***************************************************************************/

void status_set(opl3_chip *chip, uint8_t flag)
{
	chip->status |= flag & chip->statusmask;
	if (!(chip->status & 0x80) && (chip->status & 0x7f))
	{
		chip->status |= 0x80;
		if (chip->irq_handler)
			chip->irq_handler(chip->irq_param, 1);
	}
}

void status_reset(opl3_chip *chip, uint8_t flag)
{
	chip->status &= uint8_t(~flag);
	if ((chip->status & 0x80) && !(chip->status & 0x7f))
	{
		chip->status &= 0x7f;
		if (chip->irq_handler)
			chip->irq_handler(chip->irq_param, 0);
	}
}

void status_set_mask(opl3_chip *chip, uint8_t mask)
{
	chip->statusmask = mask;
	status_set(chip, 0);
	status_reset(chip, 0);
}

/***************************************************************************
    CHANNELS
***************************************************************************/

inline bool is_first_of_pair(const opl3_chip *chip, int c)
{
	return chip->opl3_mode && (c % 9) < 3 && chip->P_CH[c].four_op;
}

inline bool is_second_of_pair(const opl3_chip *chip, int c)
{
	int b = c % 9;
	return chip->opl3_mode && b >= 3 && b < 6 && chip->P_CH[c - 3].four_op;
}

// The channel whose frequency and key scaling an operator of channel c follows.
inline int source_channel(const opl3_chip *chip, int c)
{
	return is_second_of_pair(chip, c) ? c - 3 : c;
}

inline void refresh_op(const opl3_channel &src, opl3_slot &op)
{
	refresh_frequency(op, src.base_step, src.kcode, INSTANT_ATTACK_FROM);
}

inline void refresh_tl_ksl(const opl3_channel &src, opl3_slot &op)
{
	op.tl_ksl = int32_t(op.TL + (src.ksl_level >> op.ksl));
}

void route_pair(opl3_chip *chip, int p)
{
	opl3_channel &a = chip->P_CH[p], &b = chip->P_CH[p + 3];
	bool series = !a.SLOT[0].CON && !b.SLOT[0].CON;
	a.SLOT[0].target = OPL3_TO_M1;
	a.SLOT[1].target = series ? uint8_t(OPL3_TO_M2) : uint8_t(OPL3_TO_CHANNEL + p);
	b.SLOT[0].target = OPL3_TO_M1;
	b.SLOT[1].target = uint8_t(OPL3_TO_CHANNEL + p + 3);
}

void set_routing(opl3_chip *chip, int c)
{
	if (is_first_of_pair(chip, c))
		route_pair(chip, c);
	else if (is_second_of_pair(chip, c))
		route_pair(chip, c - 3);
	else
	{
		opl3_channel &ch = chip->P_CH[c];
		ch.SLOT[0].target = ch.SLOT[0].CON ? uint8_t(OPL3_TO_CHANNEL + c) : uint8_t(OPL3_TO_M1);
		ch.SLOT[1].target = uint8_t(OPL3_TO_CHANNEL + c);
	}
}

void set_timers(opl3_chip *chip, int v)
{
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

void key_channel(opl3_chip *chip, int c, bool on)
{
	auto key = [on](opl3_channel &ch) {
		for (opl3_slot &op : ch.SLOT)
		{
			if (on)
				key_on(op, 1);
			else
				key_off(op, ~1u);
		}
	};
	if (is_first_of_pair(chip, c))
	{
		key(chip->P_CH[c]);
		key(chip->P_CH[c + 3]);
	}
	else if (!is_second_of_pair(chip, c))
		key(chip->P_CH[c]);
}

void set_block_fnum(opl3_chip *chip, int c, uint32_t value)
{
	opl3_channel &ch = chip->P_CH[c];
	if (value == ch.block_fnum)
		return;
	ch.block_fnum = value;
	ch.ksl_level = ksl_table[value >> 6];
	ch.base_step = chip->fnum_table[value & 0x3ff] >> (7 - (value >> 10));
	ch.kcode = uint8_t((value & 0x1c00) >> 9);
	ch.kcode |= uint8_t((chip->note_select & 0x40) ? (value & 0x100) >> 8 : (value & 0x200) >> 9);
	if (is_second_of_pair(chip, c))
		return;
	int last = is_first_of_pair(chip, c) ? c + 3 : c;
	for (int k = c; k <= last; k += 3)
		for (opl3_slot &op : chip->P_CH[k].SLOT)
		{
			refresh_tl_ksl(ch, op);
			refresh_op(ch, op);
		}
}

void write_register(opl3_chip *chip, int r, int v)
{
	r &= 0x1ff;
	v &= 0xff;
	int ch_offset = 0;
	if (r & 0x100)
	{
		switch (r)
		{
			case 0x101:
				return;
			case 0x104:
			{
				static const int pairs[6] = { 0, 1, 2, 9, 10, 11 };
				for (int i = 0; i < 6; i++)
					chip->P_CH[pairs[i]].four_op = uint8_t((v >> i) & 1);
				return;
			}
			case 0x105:
				chip->opl3_mode = uint8_t(v & 1);
				return;
			default:
				if (r < 0x120)
					logerror("YMF262: write to unknown register (set#2): %03x value=%02x\n", r, v);
				break;
		}
		ch_offset = 9;
	}
	bool set2 = ch_offset != 0;
	r &= 0xff;
	switch (r & 0xe0)
	{
		case 0x00:
			switch (r & 0x1f)
			{
				case 0x01: break;
				case 0x02: chip->T[0] = (256 - v) * 4; break;
				case 0x03: chip->T[1] = (256 - v) * 16; break;
				case 0x04:
					if (v & 0x80)
						status_reset(chip, 0x60);
					else
					{
						status_reset(chip, uint8_t(v & 0x60));
						status_set_mask(chip, uint8_t(~v & 0x60));
						set_timers(chip, v);
					}
					break;
				case 0x08: chip->note_select = uint8_t(v); break;
				default:
					logerror("YMF262: write to unknown register: %02x value=%02x\n", r, v);
					break;
			}
			return;

		case 0x20: case 0x40: case 0x60: case 0x80: case 0xe0:
		{
			int slot = slot_map[r & 0x1f];
			if (slot < 0)
				return;
			int c = slot / 2 + ch_offset;
			opl3_slot &op = chip->P_CH[c].SLOT[slot & 1];
			const opl3_channel &src = chip->P_CH[source_channel(chip, c)];
			switch (r & 0xe0)
			{
				case 0x20:
					op.mul = mul_table[v & 0x0f];
					op.KSR = (v & 0x10) ? 0 : 2;
					op.eg_type = uint8_t(v & 0x20);
					op.vib = uint8_t(v & 0x40);
					op.AMmask = (v & 0x80) ? ~0u : 0;
					refresh_op(src, op);
					break;
				case 0x40:
					op.ksl = uint8_t((v >> 6) ? 3 - (v >> 6) : 31);
					op.TL = uint32_t(v & 0x3f) << 2;
					refresh_tl_ksl(src, op);
					break;
				case 0x60:
					op.ar = (v >> 4) ? 16 + ((v >> 4) << 2) : 0;
					op.dr = (v & 0x0f) ? 16 + ((v & 0x0f) << 2) : 0;
					set_attack(op, INSTANT_ATTACK_FROM);
					set_decay(op);
					break;
				case 0x80:
					op.sl = sl_table[v >> 4];
					op.rr = (v & 0x0f) ? 16 + ((v & 0x0f) << 2) : 0;
					set_release(op);
					break;
				case 0xe0:
					op.waveform = uint8_t(v & 7);
					op.wavetable = uint32_t(v & (chip->opl3_mode ? 7 : 3)) * 1024;
					break;
			}
			return;
		}

		case 0xa0:
			if (r == 0xbd)
			{
				if (set2)
					return;
				chip->lfo_am_depth = uint8_t(v & 0x80);
				chip->lfo_pm_depth_range = (v & 0x40) ? 8 : 0;
				chip->rhythm = uint8_t(v & 0x3f);
				const struct { int c, s, bit; } keys[6] =
					{ { 6, 0, 0x10 }, { 6, 1, 0x10 }, { 7, 0, 0x01 }, { 7, 1, 0x08 }, { 8, 0, 0x04 }, { 8, 1, 0x02 } };
				for (const auto &k : keys)
				{
					opl3_slot &op = chip->P_CH[k.c].SLOT[k.s];
					if ((v & 0x20) && (v & k.bit))
						key_on(op, 2);
					else
						key_off(op, ~2u);
				}
				return;
			}
			[[fallthrough]];
		case 0xc0:
		{
			if ((r & 0x0f) > 8)
				return;
			int c = (r & 0x0f) + ch_offset;
			opl3_channel &ch = chip->P_CH[c];
			if ((r & 0xe0) == 0xc0)
			{
				for (int n = 0; n < 4; n++)
					chip->output_mask[4 * c + n] = (!chip->opl3_mode || (v & (0x10 << n))) ? ~0u : 0;
				int fb = (v >> 1) & 7;
				ch.SLOT[0].FB = uint8_t(fb ? fb + 7 : 0);
				ch.SLOT[0].CON = uint8_t(v & 1);
				set_routing(chip, c);
				return;
			}
			uint32_t value;
			if (!(r & 0x10))
				value = (ch.block_fnum & 0x1f00) | uint32_t(v);
			else
			{
				value = (uint32_t(v & 0x1f) << 8) | (ch.block_fnum & 0xff);
				key_channel(chip, c, v & 0x20);
			}
			set_block_fnum(chip, c, value);
			return;
		}
	}
}

/***************************************************************************
    SAMPLES
***************************************************************************/

// acc[0] M1, acc[1] M2, acc[2 + c] the sum of channel c.
inline void two_op(const opl3_tables &t, opl3_channel &ch, int32_t *acc, uint32_t am)
{
	acc[OPL3_TO_M1] = 0;
	acc[OPL3_TO_M2] = 0;
	opl3_slot &op1 = ch.SLOT[0];
	int32_t m = op1.op1_out[0] + op1.op1_out[1];
	op1.op1_out[0] = op1.op1_out[1];
	op1.op1_out[1] = 0;
	uint32_t env = slot_env(op1, am);
	if (env < ENV_QUIET)
		op1.op1_out[1] = op1_calc(t, op1, env, m);
	acc[op1.target] += op1.op1_out[1];

	opl3_slot &op2 = ch.SLOT[1];
	env = slot_env(op2, am);
	if (env < ENV_QUIET)
		acc[op2.target] += op_calc(t, op2, env, acc[OPL3_TO_M1]);
}

inline void second_half(const opl3_tables &t, opl3_channel &ch, int32_t *acc, uint32_t am)
{
	acc[OPL3_TO_M1] = 0;
	opl3_slot &op1 = ch.SLOT[0];
	uint32_t env = slot_env(op1, am);
	if (env < ENV_QUIET)
		acc[op1.target] += op_calc(t, op1, env, acc[OPL3_TO_M2]);
	opl3_slot &op2 = ch.SLOT[1];
	env = slot_env(op2, am);
	if (env < ENV_QUIET)
		acc[op2.target] += op_calc(t, op2, env, acc[OPL3_TO_M1]);
}

inline void rhythm(const opl3_tables &t, opl3_chip *chip, int32_t *acc, uint32_t am, uint32_t noise)
{
	int32_t *out = acc + OPL3_TO_CHANNEL;
	opl3_channel &bd = chip->P_CH[6];
	int32_t pm = 0;
	opl3_slot &op1 = bd.SLOT[0];
	int32_t m = op1.op1_out[0] + op1.op1_out[1];
	op1.op1_out[0] = op1.op1_out[1];
	if (!op1.CON)
		pm = op1.op1_out[0];
	op1.op1_out[1] = 0;
	uint32_t env = slot_env(op1, am);
	if (env < ENV_QUIET)
		op1.op1_out[1] = op1_calc(t, op1, env, m);
	env = slot_env(bd.SLOT[1], am);
	if (env < ENV_QUIET)
		out[6] += 2 * op_calc(t, bd.SLOT[1], env, pm);

	opl3_slot &hh = chip->P_CH[7].SLOT[0], &sd = chip->P_CH[7].SLOT[1];
	opl3_slot &tom = chip->P_CH[8].SLOT[0], &cym = chip->P_CH[8].SLOT[1];
	uint32_t c7 = hh.Cnt >> 16, c8 = cym.Cnt >> 16;
	bool r1 = rhythm_r1(c7), r2 = rhythm_r2(c8);
	env = slot_env(hh, am);
	if (env < ENV_QUIET)
		out[7] += 2 * op_level(t, env, hh.wavetable + high_hat_phase(r1, r2, noise));
	env = slot_env(sd, am);
	if (env < ENV_QUIET)
		out[7] += 2 * op_level(t, env, sd.wavetable + snare_phase(c7, noise));
	env = slot_env(tom, am);
	if (env < ENV_QUIET)
		out[8] += 2 * op_level(t, env, tom.wavetable + ((tom.Cnt >> 16) & 1023));
	env = slot_env(cym, am);
	if (env < ENV_QUIET)
		out[8] += 2 * op_level(t, env, cym.wavetable + cymbal_phase(r1, r2));
}

inline void pair_calc(const opl3_tables &t, opl3_chip *chip, int c, int32_t *acc, uint32_t am)
{
	two_op(t, chip->P_CH[c], acc, am);
	if (chip->P_CH[c].four_op)
		second_half(t, chip->P_CH[c + 3], acc, am);
	else
		two_op(t, chip->P_CH[c + 3], acc, am);
}

} // namespace

/***************************************************************************
    INTERFACE
***************************************************************************/

const int32_t *opl3_level_table() { return tables().level; }
const uint32_t *opl3_sine_table() { return tables().sine; }

opl3_chip *opl3_create(int clock, int rate)
{
	tables();
	eg_inc_table();
	opl3_chip *chip = static_cast<opl3_chip *>(calloc(1, sizeof(opl3_chip)));
	if (chip == nullptr)
		return nullptr;
	chip->clock = clock;
	chip->rate = rate;
	chip->freq_base = (rate != 0 && clock > 0) ? (clock / 288.0) / rate : 0;
	chip->timer_base = attotime_mul({ 0, clock > 0 ? ATTOS_PER_SECOND / clock : 0 }, 288);
	for (int i = 0; i < 1024; i++)
		chip->fnum_table[i] = uint32_t(i * 64 * chip->freq_base * 64);
	chip->lfo_am_step = uint32_t(262144.0 * chip->freq_base);
	chip->lfo_pm_step = uint32_t(16384.0 * chip->freq_base);
	chip->noise_step = uint32_t(65536.0 * chip->freq_base);
	chip->eg_timer_step = uint32_t(65536.0 * chip->freq_base);
	chip->eg_timer_period = 65536;
	opl3_reset(chip);
	return chip;
}

void opl3_destroy(opl3_chip *chip)
{
	free(chip);
}

void opl3_reset(opl3_chip *chip)
{
	chip->eg_timer = 0;
	chip->eg_cnt = 0;
	chip->noise_rng = 1;
	chip->note_select = 0;
	status_reset(chip, 0x60);
	write_register(chip, 0x01, 0);
	write_register(chip, 0x02, 0);
	write_register(chip, 0x03, 0);
	write_register(chip, 0x04, 0);
	for (int r = 0xff; r >= 0x20; r--)
		write_register(chip, r, 0);
	for (int r = 0x1ff; r >= 0x120; r--)
		write_register(chip, r, 0);
	for (opl3_channel &ch : chip->P_CH)
		for (opl3_slot &op : ch.SLOT)
		{
			op.state = 0;
			op.volume = 511;
		}
}

int opl3_write(opl3_chip *chip, int port, int value)
{
	value &= 0xff;
	switch (port & 3)
	{
		case 0:
			chip->address = uint32_t(value);
			break;
		case 2:
			if (chip->opl3_mode & 1)
				chip->address = uint32_t(value) | 0x100;
			else
				chip->address = (value == 5) ? 0x105 : uint32_t(value);
			break;
		default:
			if (chip->update_handler)
				chip->update_handler(chip->update_param, 0);
			write_register(chip, int(chip->address), value);
			break;
	}
	return chip->status >> 7;
}

uint8_t opl3_read(opl3_chip *chip, int port)
{
	return (port & 3) == 0 ? chip->status : 0;
}

int opl3_timer_over(opl3_chip *chip, int c)
{
	c &= 1;
	status_set(chip, c ? 0x20 : 0x40);
	if (chip->timer_handler)
		chip->timer_handler(chip->timer_param, c, attotime_mul(chip->timer_base, uint32_t(chip->T[c])));
	return chip->status >> 7;
}

void opl3_set_timer_handler(opl3_chip *chip, opl3_timer_fn handler, void *param) { chip->timer_handler = handler; chip->timer_param = param; }
void opl3_set_irq_handler(opl3_chip *chip, opl3_irq_fn handler, void *param) { chip->irq_handler = handler; chip->irq_param = param; }
void opl3_set_update_handler(opl3_chip *chip, opl3_update_fn handler, void *param) { chip->update_handler = handler; chip->update_param = param; }

void opl3_update(opl3_chip *chip, int32_t **buffers, int length)
{
	const opl3_tables &t = tables();
	const uint8_t *inc = eg_inc_table();
	bool rhythm_on = chip->rhythm & 0x20;
	int32_t acc[OPL3_TO_CHANNEL + 18];
	int32_t *channel_out = acc + OPL3_TO_CHANNEL;
	for (int i = 0; i < length; i++)
	{
		chip->lfo_am_cnt += chip->lfo_am_step;
		if (chip->lfo_am_cnt >= (210u << 24))
			chip->lfo_am_cnt -= 210u << 24;
		uint32_t am = lfo_am_table[chip->lfo_am_cnt >> 24] >> (chip->lfo_am_depth ? 0 : 2);
		chip->lfo_pm_cnt += chip->lfo_pm_step;
		int32_t pm_index = int32_t(((chip->lfo_pm_cnt >> 24) & 7) | chip->lfo_pm_depth_range);

		memset(acc, 0, sizeof(acc));
		for (int c = 0; c < 3; c++)
			pair_calc(t, chip, c, acc, am);
		if (rhythm_on)
			rhythm(t, chip, acc, am, chip->noise_rng & 1);
		else
			for (int c = 6; c < 9; c++)
				two_op(t, chip->P_CH[c], acc, am);
		for (int c = 9; c < 12; c++)
			pair_calc(t, chip, c, acc, am);
		for (int c = 15; c < 18; c++)
			two_op(t, chip->P_CH[c], acc, am);

		for (int n = 0; n < 4; n++)
		{
			int32_t sum = 0;
			for (int c = 0; c < 18; c++)
				sum += channel_out[c] & int32_t(chip->output_mask[4 * c + n]);
			buffers[n][i] = std::clamp(sum, -32768, 32767);
		}

		chip->eg_timer += chip->eg_timer_step;
		while (chip->eg_timer >= chip->eg_timer_period && chip->eg_timer_period != 0)
		{
			chip->eg_timer -= chip->eg_timer_period;
			chip->eg_cnt++;
			for (opl3_channel &ch : chip->P_CH)
				for (opl3_slot &op : ch.SLOT)
					eg_step(op, chip->eg_cnt, inc);
		}
		for (opl3_channel &ch : chip->P_CH)
			for (opl3_slot &op : ch.SLOT)
				phase_step(op, ch.block_fnum, chip->fnum_table, pm_index);
		noise_advance(chip->noise_rng, chip->noise_p, chip->noise_step);
	}
}

/***************************************************************************
    SAVE STATE
***************************************************************************/

void opl3_postload(opl3_chip *chip)
{
	for (opl3_channel &ch : chip->P_CH)
	{
		ch.block_fnum &= 0x1fff;
		ch.kcode &= 0x0f;
		ch.four_op &= 1;
		ch.ksl_level = ksl_table[ch.block_fnum >> 6];
		ch.base_step = chip->fnum_table[ch.block_fnum & 0x3ff] >> (7 - (ch.block_fnum >> 10));
		for (opl3_slot &op : ch.SLOT)
		{
			op.ar = std::min<uint32_t>(op.ar, 76);
			op.dr = std::min<uint32_t>(op.dr, 76);
			op.rr = std::min<uint32_t>(op.rr, 76);
			op.KSR = op.KSR ? 2 : 0;
			op.ksl = std::min<uint8_t>(op.ksl, 31);
			op.rate_key = std::min<uint8_t>(op.rate_key, 15);
			op.FB = op.FB ? std::clamp<uint8_t>(op.FB, 8, 14) : 0;
			op.CON &= 1;
			op.state = std::min<uint8_t>(op.state, 4);
			op.TL = std::min<uint32_t>(op.TL, 252);
			op.tl_ksl = std::clamp<int32_t>(op.tl_ksl, 0, 252 + 224);
			op.volume = std::clamp(op.volume, 0, 511);
			op.sl = std::min<uint32_t>(op.sl, 496);
			op.key &= 7;
			op.waveform &= 7;
			op.wavetable = std::min<uint32_t>(op.wavetable, 7 * 1024) & ~1023u;
			op.target = std::min<uint8_t>(op.target, OPL3_TO_CHANNEL + 17);
			op.op1_out[0] = std::clamp(op.op1_out[0], -32768, 32767);
			op.op1_out[1] = std::clamp(op.op1_out[1], -32768, 32767);
			set_all_rates(op, INSTANT_ATTACK_FROM);
		}
	}
	chip->rhythm &= 0x3f;
	chip->opl3_mode &= 1;
	chip->address &= 0x1ff;
	chip->lfo_am_cnt %= 210u << 24;
	chip->lfo_pm_depth_range = chip->lfo_pm_depth_range ? 8 : 0;
	chip->lfo_am_depth &= 0x80;
	for (uint32_t &m : chip->output_mask)
		m = m ? ~0u : 0;
	for (int c = 0; c < 2; c++)
	{
		chip->T[c] = std::clamp(chip->T[c], 4 << (2 * c), 1024 << (2 * c));
		chip->st[c] &= 1;
	}
	chip->statusmask &= 0x60;
}

static void opl3_postload_ptr(void *param)
{
	opl3_postload(static_cast<opl3_chip *>(param));
}

void opl3_save_state(opl3_chip *chip, int index)
{
	uint32_t n = uint32_t(index);
	char module[64];
#define SAVE(obj, field) state_save_register_memory(module, n, #field, &(obj).field, sizeof((obj).field), 1)
	for (int c = 0; c < 18; c++)
	{
		opl3_channel &ch = chip->P_CH[c];
		snprintf(module, sizeof(module), "YMF262.CH%d", c);
		SAVE(ch, block_fnum); SAVE(ch, kcode); SAVE(ch, four_op);
		for (int s = 0; s < 2; s++)
		{
			opl3_slot &op = ch.SLOT[s];
			snprintf(module, sizeof(module), "YMF262.CH%d.SLOT%d", c, s + 1);
			SAVE(op, ar); SAVE(op, dr); SAVE(op, rr); SAVE(op, KSR); SAVE(op, ksl); SAVE(op, rate_key);
			SAVE(op, mul); SAVE(op, Cnt); SAVE(op, phase_step); SAVE(op, FB); SAVE(op, target);
			SAVE(op, CON); SAVE(op, eg_type); SAVE(op, state); SAVE(op, TL); SAVE(op, tl_ksl);
			SAVE(op, volume); SAVE(op, sl); SAVE(op, key); SAVE(op, AMmask); SAVE(op, vib);
			SAVE(op, waveform); SAVE(op, wavetable);
			state_save_register_memory(module, n, "op1_out", op.op1_out, 4, 2);
		}
	}
	snprintf(module, sizeof(module), "YMF262");
	SAVE(*chip, eg_cnt); SAVE(*chip, eg_timer); SAVE(*chip, lfo_am_depth); SAVE(*chip, lfo_pm_depth_range);
	SAVE(*chip, lfo_am_cnt); SAVE(*chip, lfo_pm_cnt); SAVE(*chip, noise_rng); SAVE(*chip, noise_p);
	SAVE(*chip, opl3_mode); SAVE(*chip, rhythm); SAVE(*chip, address); SAVE(*chip, status);
	SAVE(*chip, statusmask); SAVE(*chip, note_select);
#undef SAVE
	state_save_register_memory(module, n, "output_mask", chip->output_mask, 4, 72);
	state_save_register_memory(module, n, "T", chip->T, 4, 2);
	state_save_register_memory(module, n, "st", chip->st, 1, 2);
	state_save_register_postload_ptr(opl3_postload_ptr, chip);
}
