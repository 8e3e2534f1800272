// OPLL engine and registers (YM2413).
#include "ym2413.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "opltables.h"
#include "state.h"

using namespace opltables;

namespace {

constexpr int LEVEL_SIZE = 11 * 512;
constexpr uint32_t ENV_QUIET = 176;
constexpr int MAX_ATT = 255;

constexpr int opll_rate_row(int i) { return i < 16 ? 14 : i < 68 ? (i - 16) & 3 : i < 76 ? i - 64 : 12; }
constexpr int opll_rate_shift(int i) { return (i >= 16 && i < 68) ? 13 - ((i - 16) >> 2) : 0; }

struct opll_tables
{
	int32_t level[LEVEL_SIZE];
	uint32_t sine[2048];
	uint32_t ksl[128];
	uint8_t rate_select[96];
	uint8_t rate_shift[96];
	int8_t pm[64];
	opll_tables()
	{
		build_level_table(level, 11, 1, false);
		const uint32_t *w0 = full_sine();
		for (int i = 0; i < 1024; i++)
		{
			sine[i] = w0[i];
			sine[1024 + i] = (i & 512) ? LEVEL_SIZE : w0[i];
		}
		static const int K[16] = { 0, 48, 64, 74, 80, 86, 90, 94, 96, 100, 102, 104, 106, 108, 110, 112 };
		for (int b = 0; b < 8; b++)
			for (int f = 0; f < 16; f++)
				ksl[b * 16 + f] = uint32_t(std::max(0, K[f] - 16 * (7 - b)));
		for (int i = 0; i < 96; i++)
		{
			rate_select[i] = uint8_t(opll_rate_row(i) * 8);
			rate_shift[i] = uint8_t(opll_rate_shift(i));
		}
		for (int k = 0; k < 8; k++)
		{
			const int steps[8] = { k, k >> 1, 0, -(k >> 1), -k, -(k >> 1), 0, k >> 1 };
			for (int s = 0; s < 8; s++)
				pm[k * 8 + s] = int8_t(steps[s]);
		}
	}
};

const opll_tables &tables()
{
	static const opll_tables t;
	return t;
}

inline void rate_pair(uint32_t index, uint8_t &shift, uint8_t &select)
{
	const opll_tables &t = tables();
	index = std::min<uint32_t>(index, 95);
	shift = t.rate_shift[index];
	select = t.rate_select[index];
}

inline void set_attack(opll_slot &op)
{
	if (op.ar + op.rate_key < 78)
		rate_pair(op.ar + op.rate_key, op.eg_shift_ar, op.eg_select_ar);
	else
	{
		op.eg_shift_ar = 0;
		op.eg_select_ar = EG_ROW_INSTANT;
	}
}

void refresh_frequency(opll_channel &ch, opll_slot &op)
{
	op.phase_step = ch.base_step * op.mul;
	uint8_t k = uint8_t(ch.kcode >> op.KSR);
	if (op.rate_key != k)
	{
		op.rate_key = k;
		set_attack(op);
		rate_pair(op.dr + k, op.eg_shift_dr, op.eg_select_dr);
		rate_pair(op.rr + k, op.eg_shift_rr, op.eg_select_rr);
	}
	rate_pair((ch.sus ? 36 : 44) + op.rate_key, op.eg_shift_rs, op.eg_select_rs);
	rate_pair(68 + op.rate_key, op.eg_shift_dp, op.eg_select_dp);
}

inline void refresh_tl_ksl(opll_channel &ch, opll_slot &op)
{
	op.tl_ksl = op.TL + (ch.ksl_level >> op.ksl);
}

void set_block_fnum(ym2413_chip *chip, opll_channel &ch, uint32_t value)
{
	if (value == ch.block_fnum)
		return;
	ch.block_fnum = value;
	ch.kcode = uint8_t(value >> 8);
	ch.ksl_level = tables().ksl[value >> 5];
	uint32_t b2 = value * 2;
	ch.base_step = chip->fnum_table[b2 & 0x3ff] >> (7 - (b2 >> 10));
	for (opll_slot &op : ch.SLOT)
	{
		refresh_tl_ksl(ch, op);
		refresh_frequency(ch, op);
	}
}

void key_on(opll_slot &op, uint32_t bit)
{
	if (op.key == 0)
		op.state = 5;
	op.key |= bit;
}

void key_off(opll_slot &op, uint32_t bit)
{
	if (op.key != 0)
	{
		op.key &= ~bit;
		if (op.key == 0 && op.state > 1)
			op.state = 1;
	}
}

// Byte b (0-7) of an instrument applied to a channel.
void apply_instrument_byte(opll_channel &ch, int b, uint8_t v)
{
	switch (b)
	{
		case 0: case 1:
		{
			opll_slot &op = ch.SLOT[b];
			op.AMmask = (v & 0x80) ? ~0u : 0;
			op.vib = uint8_t(v & 0x40);
			op.eg_type = uint8_t(v & 0x20);
			op.KSR = (v & 0x10) ? 0 : 2;
			op.mul = mul_table[v & 0x0f];
			refresh_frequency(ch, op);
			break;
		}
		case 2:
		{
			opll_slot &op = ch.SLOT[0];
			op.ksl = uint8_t((v >> 6) ? 3 - (v >> 6) : 31);
			op.TL = uint32_t(v & 0x3f) << 1;
			refresh_tl_ksl(ch, op);
			break;
		}
		case 3:
		{
			opll_slot &op2 = ch.SLOT[1];
			op2.ksl = uint8_t((v >> 6) ? 3 - (v >> 6) : 31);
			op2.wavetable = (v & 0x10) ? 1024 : 0;
			ch.SLOT[0].wavetable = (v & 0x08) ? 1024 : 0;
			ch.SLOT[0].fb_shift = uint8_t((v & 7) ? (v & 7) + 8 : 0);
			refresh_tl_ksl(ch, op2);
			break;
		}
		case 4: case 5:
		{
			opll_slot &op = ch.SLOT[b - 4];
			op.ar = (v >> 4) ? 16 + ((v >> 4) << 2) : 0;
			op.dr = (v & 0x0f) ? 16 + ((v & 0x0f) << 2) : 0;
			set_attack(op);
			rate_pair(op.dr + op.rate_key, op.eg_shift_dr, op.eg_select_dr);
			break;
		}
		case 6: case 7:
		{
			opll_slot &op = ch.SLOT[b - 6];
			op.sl = uint32_t(v >> 4) * 8;
			op.rr = (v & 0x0f) ? 16 + ((v & 0x0f) << 2) : 0;
			rate_pair(op.rr + op.rate_key, op.eg_shift_rr, op.eg_select_rr);
			break;
		}
	}
}

inline void drum_tl(ym2413_chip *chip, int c)
{
	opll_channel &ch = chip->P_CH[c];
	ch.SLOT[0].TL = uint32_t(chip->instvol[c] >> 4) << 3;
	refresh_tl_ksl(ch, ch.SLOT[0]);
}

/***************************************************************************
    SAMPLES
***************************************************************************/

inline int32_t level(const opll_tables &t, uint32_t env, uint32_t p, uint32_t wavetable)
{
	uint32_t i = (env << 5) + t.sine[wavetable + ((p >> 16) & 1023)];
	return i < uint32_t(LEVEL_SIZE) ? t.level[i] : 0;
}

inline int32_t level_at(const opll_tables &t, uint32_t env, uint32_t index, uint32_t wavetable)
{
	return level(t, env, index << 16, wavetable);
}

inline uint32_t slot_env(const opll_slot &op, uint32_t am)
{
	return op.tl_ksl + uint32_t(op.volume) + (am & op.AMmask);
}

// Operator 1 of a channel; returns the delayed output that modulates operator 2.
inline int32_t modulator(const opll_tables &t, opll_slot &op, uint32_t am)
{
	int32_t out = op.op1_out[0] + op.op1_out[1];
	op.op1_out[0] = op.op1_out[1];
	int32_t pm = op.op1_out[0];
	op.op1_out[1] = 0;
	uint32_t env = slot_env(op, am);
	if (env < ENV_QUIET)
		op.op1_out[1] = level(t, env, (op.phase & 0xffff0000u) + (op.fb_shift ? uint32_t(out) << op.fb_shift : 0), op.wavetable);
	return pm;
}

inline int32_t carrier(const opll_tables &t, const opll_slot &op, uint32_t am, int32_t pm)
{
	uint32_t env = slot_env(op, am);
	if (env >= ENV_QUIET)
		return 0;
	return level(t, env, (op.phase & 0xffff0000u) + (uint32_t(pm) << 17), op.wavetable);
}

inline void eg_advance(opll_slot &op, uint32_t eg_cnt, const uint8_t *inc, bool may_release, bool sus)
{
	auto due = [eg_cnt](uint8_t shift) { return (eg_cnt & ((1u << shift) - 1)) == 0; };
	auto step = [eg_cnt, inc](uint8_t shift, uint8_t select) { return int32_t(inc[select + ((eg_cnt >> shift) & 7)]); };
	switch (op.state)
	{
		case 5:
			if (due(op.eg_shift_dp))
			{
				op.volume += step(op.eg_shift_dp, op.eg_select_dp);
				if (op.volume >= MAX_ATT)
				{
					op.volume = MAX_ATT;
					op.state = 4;
					op.phase = 0;
				}
			}
			break;
		case 4:
			if (due(op.eg_shift_ar))
			{
				op.volume += (~op.volume * step(op.eg_shift_ar, op.eg_select_ar)) >> 2;
				if (op.volume <= 0)
				{
					op.volume = 0;
					op.state = 3;
				}
			}
			break;
		case 3:
			if (due(op.eg_shift_dr))
			{
				op.volume += step(op.eg_shift_dr, op.eg_select_dr);
				if (uint32_t(op.volume) >= op.sl)
					op.state = 2;
			}
			break;
		case 2:
			if (!op.eg_type && due(op.eg_shift_rr))
			{
				op.volume += step(op.eg_shift_rr, op.eg_select_rr);
				if (op.volume >= MAX_ATT)
					op.volume = MAX_ATT;
			}
			break;
		case 1:
			if (may_release)
			{
				bool rs = !op.eg_type || sus;
				uint8_t shift = rs ? op.eg_shift_rs : op.eg_shift_rr;
				uint8_t select = rs ? op.eg_select_rs : op.eg_select_rr;
				if (due(shift))
				{
					op.volume += step(shift, select);
					if (op.volume >= MAX_ATT)
					{
						op.volume = MAX_ATT;
						op.state = 0;
					}
				}
			}
			break;
		default:
			break;
	}
}

} // namespace

const uint8_t ym2413_instrument_rom[19][8] =
{
	{ 0x49, 0x4c, 0x4c, 0x12, 0x00, 0x00, 0x00, 0x00 },
	{ 0x61, 0x61, 0x1e, 0x17, 0xf0, 0x78, 0x00, 0x17 },
	{ 0x13, 0x41, 0x1e, 0x0d, 0xd7, 0xf7, 0x13, 0x13 },
	{ 0x13, 0x01, 0x99, 0x04, 0xf2, 0xf4, 0x11, 0x23 },
	{ 0x21, 0x61, 0x1b, 0x07, 0xaf, 0x64, 0x40, 0x27 },
	{ 0x22, 0x21, 0x1e, 0x06, 0xf0, 0x75, 0x08, 0x18 },
	{ 0x31, 0x22, 0x16, 0x05, 0x90, 0x71, 0x00, 0x13 },
	{ 0x21, 0x61, 0x1d, 0x07, 0x82, 0x80, 0x10, 0x17 },
	{ 0x23, 0x21, 0x2d, 0x16, 0xc0, 0x70, 0x07, 0x07 },
	{ 0x61, 0x61, 0x1b, 0x06, 0x64, 0x65, 0x10, 0x17 },
	{ 0x61, 0x61, 0x0c, 0x18, 0x85, 0xf0, 0x70, 0x07 },
	{ 0x23, 0x01, 0x07, 0x11, 0xf0, 0xa4, 0x00, 0x22 },
	{ 0x97, 0xc1, 0x24, 0x07, 0xff, 0xf8, 0x22, 0x12 },
	{ 0x61, 0x10, 0x0c, 0x05, 0xf2, 0xf4, 0x40, 0x44 },
	{ 0x01, 0x01, 0x55, 0x03, 0xf3, 0x92, 0xf3, 0xf3 },
	{ 0x61, 0x41, 0x89, 0x03, 0xf1, 0xf4, 0xf0, 0x13 },
	{ 0x01, 0x01, 0x16, 0x00, 0xfd, 0xf8, 0x2f, 0x6d },
	{ 0x01, 0x01, 0x00, 0x00, 0xd8, 0xd8, 0xf9, 0xf8 },
	{ 0x05, 0x01, 0x00, 0x00, 0xf8, 0xba, 0x49, 0x55 },
};

const int32_t *ym2413_level_table() { return tables().level; }
const uint32_t *ym2413_sine_table() { return tables().sine; }

ym2413_chip *ym2413_init(int clock, int rate)
{
	tables();
	eg_inc_table();
	ym2413_chip *chip = static_cast<ym2413_chip *>(calloc(1, sizeof(ym2413_chip)));
	if (chip == nullptr)
		return nullptr;
	chip->clock = clock;
	chip->rate = rate;
	chip->freq_base = (rate != 0) ? (clock / 72.0) / rate : 0;
	for (int i = 0; i < 1024; i++)
		chip->fnum_table[i] = uint32_t(i * 64 * chip->freq_base * 64);
	chip->lfo_am_step = uint32_t(262144.0 * chip->freq_base);
	chip->lfo_pm_step = uint32_t(16384.0 * chip->freq_base);
	chip->noise_step = uint32_t(65536.0 * chip->freq_base);
	chip->eg_timer_step = uint32_t(65536.0 * chip->freq_base);
	chip->eg_timer_period = 65536;
	ym2413_reset_chip(chip);
	return chip;
}

void ym2413_shutdown(ym2413_chip *chip)
{
	free(chip);
}

void ym2413_reset_chip(ym2413_chip *chip)
{
	chip->eg_timer = 0;
	chip->eg_cnt = 0;
	chip->noise_rng = 1;
	memcpy(chip->inst_table, ym2413_instrument_rom, sizeof(chip->inst_table));
	ym2413_write_reg(chip, 0x0f, 0);
	for (int r = 0x3f; r >= 0x10; r--)
		ym2413_write_reg(chip, r, 0);
	for (opll_channel &ch : chip->P_CH)
		for (opll_slot &op : ch.SLOT)
		{
			op.wavetable = 0;
			op.state = 0;
			op.volume = MAX_ATT;
		}
}

void ym2413_set_update_handler(ym2413_chip *chip, ym2413_update_fn handler, void *param)
{
	chip->update_handler = handler;
	chip->update_param = param;
}

void ym2413_write(ym2413_chip *chip, int port, int data)
{
	if (!(port & 1))
		chip->address = uint8_t(data);
	else
	{
		if (chip->update_handler)
			chip->update_handler(chip->update_param, 0);
		ym2413_write_reg(chip, chip->address, data);
	}
}

void ym2413_load_instrument(ym2413_chip *chip, int channel, int row)
{
	opll_channel &ch = chip->P_CH[channel % 9];
	const uint8_t *inst = chip->inst_table[row % 19];
	for (int b = 0; b < 8; b++)
		apply_instrument_byte(ch, b, inst[b]);
}

void ym2413_write_reg(ym2413_chip *chip, int r, int v)
{
	r &= 0xff;
	v &= 0xff;
	if (r < 0x08)
	{
		chip->inst_table[0][r] = uint8_t(v);
		int channels = (chip->rhythm & 0x20) ? 6 : 9;
		for (int c = 0; c < channels; c++)
			if ((chip->instvol[c] & 0xf0) == 0)
				apply_instrument_byte(chip->P_CH[c], r, uint8_t(v));
		return;
	}
	if (r == 0x0e)
	{
		if (v & 0x20)
		{
			if (!(chip->rhythm & 0x20))
			{
				logerror("YM2413: Rhythm mode enable\n");
				ym2413_load_instrument(chip, 6, 16);
				ym2413_load_instrument(chip, 7, 17);
				drum_tl(chip, 7);
				ym2413_load_instrument(chip, 8, 18);
				drum_tl(chip, 8);
			}
			const struct { int c, s, bit; } keys[6] =
				{ { 6, 0, 0x10 }, { 6, 1, 0x10 }, { 7, 0, 0x01 }, { 7, 1, 0x08 }, { 8, 0, 0x04 }, { 8, 1, 0x02 } };
			for (const auto &k : keys)
			{
				opll_slot &op = chip->P_CH[k.c].SLOT[k.s];
				if (v & k.bit)
					key_on(op, 2);
				else
					key_off(op, 2);
			}
		}
		else
			for (int c = 6; c < 9; c++)
				for (opll_slot &op : chip->P_CH[c].SLOT)
					key_off(op, 2);
		chip->rhythm = uint8_t(v & 0x3f);
		return;
	}
	if (r < 0x10 || r >= 0x40)
		return;
	int c = r & 0x0f;
	if (c >= 9)
		c -= 9;
	opll_channel &ch = chip->P_CH[c];
	switch (r & 0xf0)
	{
		case 0x10:
			set_block_fnum(chip, ch, (ch.block_fnum & 0xf00) | uint32_t(v));
			break;
		case 0x20:
		{
			for (opll_slot &op : ch.SLOT)
			{
				if (v & 0x10)
					key_on(op, 1);
				else
					key_off(op, 1);
			}
			if (ch.sus != (v & 0x20))
				logerror("chan=%i sus=%2x\n", c, v & 0x20);
			ch.sus = uint8_t(v & 0x20);
			set_block_fnum(chip, ch, (uint32_t(v & 0x0f) << 8) | (ch.block_fnum & 0xff));
			break;
		}
		case 0x30:
		{
			uint8_t old = chip->instvol[c];
			chip->instvol[c] = uint8_t(v);
			ch.SLOT[1].TL = uint32_t(v & 0x0f) << 3;
			refresh_tl_ksl(ch, ch.SLOT[1]);
			if ((chip->rhythm & 0x20) && c >= 6)
			{
				if (c > 6)
					drum_tl(chip, c);
			}
			else if ((old & 0xf0) != (v & 0xf0))
				ym2413_load_instrument(chip, c, v >> 4);
			break;
		}
	}
}

void ym2413_update_one(ym2413_chip *chip, int32_t **buffers, int length)
{
	const opll_tables &t = tables();
	const uint8_t *inc = eg_inc_table();
	bool rhythm = chip->rhythm & 0x20;
	for (int i = 0; i < length; i++)
	{
		int32_t out[2] = { 0, 0 };
		chip->lfo_am_cnt += chip->lfo_am_step;
		if (chip->lfo_am_cnt > 0xd1ffffffu)
			chip->lfo_am_cnt -= 210u << 24;
		uint32_t am = lfo_am_table[std::min<uint32_t>(chip->lfo_am_cnt >> 24, 209)] >> 1;
		chip->lfo_pm_cnt += chip->lfo_pm_step;
		uint32_t pm_index = (chip->lfo_pm_cnt >> 24) & 7;

		int melody = rhythm ? 6 : 9;
		for (int c = 0; c < melody; c++)
		{
			opll_channel &ch = chip->P_CH[c];
			int32_t pm = modulator(t, ch.SLOT[0], am);
			out[0] += carrier(t, ch.SLOT[1], am, pm);
		}
		if (rhythm)
		{
			uint32_t noise = chip->noise_rng & 1;
			opll_channel &bd = chip->P_CH[6];
			int32_t pm = modulator(t, bd.SLOT[0], am);
			out[1] += 2 * carrier(t, bd.SLOT[1], am, pm);

			opll_slot &hh = chip->P_CH[7].SLOT[0], &sd = chip->P_CH[7].SLOT[1];
			opll_slot &tom = chip->P_CH[8].SLOT[0], &cym = chip->P_CH[8].SLOT[1];
			uint32_t c7 = hh.phase >> 16, c8 = cym.phase >> 16;
			bool r1 = rhythm_r1(c7);
			bool r2 = ((c8 >> 3) | (c8 >> 5)) & 1;
			uint32_t env = slot_env(hh, am);
			if (env < ENV_QUIET)
				out[1] += 2 * level_at(t, env, high_hat_phase(r1, r2, noise), hh.wavetable);
			env = slot_env(sd, am);
			if (env < ENV_QUIET)
				out[1] += 2 * level_at(t, env, snare_phase(c7, noise), sd.wavetable);
			env = slot_env(tom, am);
			if (env < ENV_QUIET)
				out[1] += 2 * level(t, env, tom.phase, tom.wavetable);
			env = slot_env(cym, am);
			if (env < ENV_QUIET)
				out[1] += 2 * level_at(t, env, cymbal_phase(r1, r2), cym.wavetable);
		}
		buffers[0][i] = std::clamp(out[0], -32768, 32767);
		buffers[1][i] = std::clamp(out[1], -32768, 32767);

		chip->eg_timer += chip->eg_timer_step;
		while (chip->eg_timer >= chip->eg_timer_period && chip->eg_timer_period != 0)
		{
			chip->eg_timer -= chip->eg_timer_period;
			chip->eg_cnt++;
			bool drums = chip->rhythm & 0x20;
			for (int c = 0; c < 9; c++)
			{
				opll_channel &ch = chip->P_CH[c];
				eg_advance(ch.SLOT[0], chip->eg_cnt, inc, drums && c >= 6, ch.sus);
				eg_advance(ch.SLOT[1], chip->eg_cnt, inc, true, ch.sus);
			}
		}
		for (opll_channel &ch : chip->P_CH)
			for (opll_slot &op : ch.SLOT)
			{
				int32_t d = op.vib ? t.pm[((ch.block_fnum >> 6) & 7) * 8 + pm_index] : 0;
				if (d != 0)
				{
					uint32_t b = ch.block_fnum * 2 + uint32_t(d);
					op.phase += (chip->fnum_table[b & 0x3ff] >> (7 - ((b & 0x1c00) >> 10))) * op.mul;
				}
				else
					op.phase += op.phase_step;
			}
		noise_advance(chip->noise_rng, chip->noise_p, chip->noise_step);
	}
}

/***************************************************************************
    SAVE STATE
***************************************************************************/

void ym2413_postload(ym2413_chip *chip)
{
	for (opll_channel &ch : chip->P_CH)
	{
		ch.block_fnum &= 0xfff;
		ch.sus &= 0x20;
		ch.kcode = uint8_t(ch.block_fnum >> 8);
		ch.ksl_level = tables().ksl[ch.block_fnum >> 5];
		uint32_t b2 = ch.block_fnum * 2;
		ch.base_step = chip->fnum_table[b2 & 0x3ff] >> (7 - (b2 >> 10));
		for (opll_slot &op : ch.SLOT)
		{
			op.ar = std::min<uint32_t>(op.ar, 76);
			op.dr = std::min<uint32_t>(op.dr, 76);
			op.rr = std::min<uint32_t>(op.rr, 76);
			op.KSR = op.KSR ? 2 : 0;
			op.ksl = std::min<uint8_t>(op.ksl, 31);
			op.fb_shift = op.fb_shift ? std::clamp<uint8_t>(op.fb_shift, 9, 15) : 0;
			op.state = std::min<uint8_t>(op.state, 5);
			op.TL = std::min<uint32_t>(op.TL, 126);
			op.volume = std::clamp(op.volume, 0, MAX_ATT);
			op.sl = std::min<uint32_t>(op.sl, 120);
			op.key &= 3;
			op.wavetable = op.wavetable ? 1024 : 0;
			op.op1_out[0] = std::clamp(op.op1_out[0], -32768, 32767);
			op.op1_out[1] = std::clamp(op.op1_out[1], -32768, 32767);
			refresh_tl_ksl(ch, op);
			op.rate_key = uint8_t(~0);     // forces every rate pair to be recomputed
			refresh_frequency(ch, op);
		}
	}
	chip->rhythm &= 0x3f;
	if (chip->lfo_am_cnt > 0xd1ffffffu)
		chip->lfo_am_cnt %= 210u << 24;
}

static void ym2413_postload_ptr(void *param)
{
	ym2413_postload(static_cast<ym2413_chip *>(param));
}

void ym2413_save_state(ym2413_chip *chip, int index)
{
	uint32_t n = uint32_t(index);
	char module[64];
#define SAVE(obj, field) state_save_register_memory(module, n, #field, &(obj).field, sizeof((obj).field), 1)
	for (int c = 0; c < 9; c++)
	{
		opll_channel &ch = chip->P_CH[c];
		snprintf(module, sizeof(module), "YM2413.CH%d", c);
		SAVE(ch, block_fnum);
		SAVE(ch, sus);
		for (int s = 0; s < 2; s++)
		{
			opll_slot &op = ch.SLOT[s];
			snprintf(module, sizeof(module), "YM2413.CH%d.SLOT%d", c, s + 1);
			SAVE(op, ar); SAVE(op, dr); SAVE(op, rr); SAVE(op, KSR); SAVE(op, ksl); SAVE(op, mul);
			SAVE(op, phase); SAVE(op, fb_shift); SAVE(op, eg_type); SAVE(op, state); SAVE(op, TL);
			SAVE(op, volume); SAVE(op, sl); SAVE(op, key); SAVE(op, AMmask); SAVE(op, vib); SAVE(op, wavetable);
			state_save_register_memory(module, n, "op1_out", op.op1_out, 4, 2);
		}
	}
	snprintf(module, sizeof(module), "YM2413");
	SAVE(*chip, eg_cnt); SAVE(*chip, eg_timer); SAVE(*chip, rhythm); SAVE(*chip, lfo_am_cnt);
	SAVE(*chip, lfo_pm_cnt); SAVE(*chip, noise_rng); SAVE(*chip, noise_p); SAVE(*chip, address);
#undef SAVE
	state_save_register_memory(module, n, "instvol", chip->instvol, 1, 9);
	state_save_register_memory(module, n, "inst_table", chip->inst_table, 1, sizeof(chip->inst_table));
	state_save_register_postload_ptr(ym2413_postload_ptr, chip);
}
