// OPN engine and the YM2203 and YM2612/YM3438 chips.
//
// Operators look up a logarithmic sine and turn attenuation into level through an
// exponential table; frequencies come from a table of phase steps per F-number that
// the prescaler setter derives from the clock, the output rate and the prescaler.
#include "fm.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmtables.h"
#include "okiadpcm_tables.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

using namespace fmtables;

enum { EG_OFF = 0, EG_REL, EG_SUS, EG_DEC, EG_ATT };

// Slot records in register order are operators 1, 3, 2, 4.
enum { SLOT1 = 0, SLOT3 = 1, SLOT2 = 2, SLOT4 = 3 };

/***************************************************************************
    TABLES
***************************************************************************/

static const uint8_t fnum_keycode_table[16] = { 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3 };

static const uint32_t sustain_level_table[16] =
{
	0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 992
};

static const uint8_t lfo_samples_per_step[8] = { 108, 77, 71, 67, 62, 44, 8, 5 };

static const uint8_t am_depth_shift_table[4] = { 8, 3, 1, 0 };

// Contribution of F-number bit b + 4 at each PM depth, for the positions of a quarter wave.
static const uint8_t pm_output_table[7 * 8][8] =
{
	// bit 0, depths 0-7
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 1, 1, 1, 1 },
	// bit 1, depths 0-7
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 1, 1, 1, 1 },
	{ 0, 0, 1, 1, 2, 2, 2, 3 },
	// bit 2, depths 0-7
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 1 },
	{ 0, 0, 0, 0, 1, 1, 1, 1 },
	{ 0, 0, 1, 1, 2, 2, 2, 3 },
	{ 0, 0, 2, 3, 4, 4, 5, 6 },
	// bit 3, depths 0-7
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 0, 0, 1, 1 },
	{ 0, 0, 0, 0, 1, 1, 1, 1 },
	{ 0, 0, 0, 1, 1, 1, 1, 2 },
	{ 0, 0, 1, 1, 2, 2, 2, 3 },
	{ 0, 0, 2, 3, 4, 4, 5, 6 },
	{ 0, 0, 4, 6, 8, 8, 10, 12 },
	// bit 4, depths 0-7
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 1, 1, 1, 1 },
	{ 0, 0, 0, 1, 1, 1, 2, 2 },
	{ 0, 0, 1, 1, 2, 2, 3, 3 },
	{ 0, 0, 1, 2, 2, 2, 3, 4 },
	{ 0, 0, 2, 3, 4, 4, 5, 6 },
	{ 0, 0, 4, 6, 8, 8, 10, 12 },
	{ 0, 0, 8, 12, 16, 16, 20, 24 },
	// bit 5, depths 0-7
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 2, 2, 2, 2 },
	{ 0, 0, 0, 2, 2, 2, 4, 4 },
	{ 0, 0, 2, 2, 4, 4, 6, 6 },
	{ 0, 0, 2, 4, 4, 4, 6, 8 },
	{ 0, 0, 4, 6, 8, 8, 10, 12 },
	{ 0, 0, 8, 12, 16, 16, 20, 24 },
	{ 0, 0, 16, 24, 32, 32, 40, 48 },
	// bit 6, depths 0-7
	{ 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 4, 4, 4, 4 },
	{ 0, 0, 0, 4, 4, 4, 8, 8 },
	{ 0, 0, 4, 4, 8, 8, 12, 12 },
	{ 0, 0, 4, 8, 8, 8, 12, 16 },
	{ 0, 0, 8, 12, 16, 16, 20, 24 },
	{ 0, 0, 16, 24, 32, 32, 40, 48 },
	{ 0, 0, 32, 48, 64, 64, 80, 96 },
};

int32_t opn_pm_table[128 * 8 * 32];

int opn_init_tables()
{
	build_level_and_sine();

	for (int f = 0; f < 128; f++)
		for (int depth = 0; depth < 8; depth++)
			for (int s = 0; s < 8; s++)
			{
				uint8_t v = 0;
				for (int b = 0; b < 7; b++)
					if (f & (1 << b))
						v = uint8_t(v + pm_output_table[b * 8 + depth][s]);
				int32_t *row = &opn_pm_table[f * 256 + depth * 32];
				row[s] = v;
				row[(s ^ 7) + 8] = v;
				row[s + 16] = -v;
				row[(s ^ 7) + 24] = -v;
			}
	return 1;
}

// A double truncated into an unsigned 32-bit value (values of 2^31 and more included).
static inline uint32_t to_u32(double v)
{
	if (!(v > 0.0))
		return 0;
	if (v >= 4294967296.0)
		return 0xffffffffu;
	return uint32_t(v);
}

void opn_set_prescaler(opn_engine *OPN, int pres, int timer_pres, int ssg_pres)
{
	opn_state *ST = &OPN->ST;

	ST->freq_base = (ST->rate != 0 && pres != 0) ? (double(ST->clock) / double(ST->rate)) / double(pres) : 0.0;
	OPN->eg_timer_step = to_u32(ST->freq_base * 65536.0);
	OPN->eg_timer_period = 3 * 65536;
	ST->timer_prescaler = timer_pres;

	if (ssg_pres != 0 && ST->ssg != nullptr)
		ST->ssg->set_clock(ST->param, int(int64_t(ST->clock) * 2 / ssg_pres));

	for (int d = 0; d < 4; d++)
		for (int k = 0; k < 32; k++)
		{
			double rate = double(detune_rom[d][k]) * 1024.0 * ST->freq_base * 65536.0 * (1.0 / (1 << 20));
			int32_t v = int32_t(rate);
			ST->detune_table[d][k] = v;
			ST->detune_table[d + 4][k] = -v;
		}

	for (int i = 0; i < 4096; i++)
		OPN->fnum_table[i] = to_u32(double(i) * 32.0 * ST->freq_base * 64.0);

	for (int i = 0; i < 8; i++)
		OPN->lfo_step_table[i] = to_u32((1.0 / lfo_samples_per_step[i]) * 16777216.0 * ST->freq_base);
}

/***************************************************************************
    STATUS, IRQ AND TIMERS
***************************************************************************/

void opn_status_set(opn_state *ST, int bits)
{
	ST->status |= uint8_t(bits);
	if (!ST->irq && (ST->status & ST->irqmask))
	{
		ST->irq = 1;
		if (ST->irq_handler != nullptr)
			ST->irq_handler(ST->param, 1);
	}
}

void opn_status_reset(opn_state *ST, int bits)
{
	ST->status &= uint8_t(~bits);
	if (ST->irq && !(ST->status & ST->irqmask))
	{
		ST->irq = 0;
		if (ST->irq_handler != nullptr)
			ST->irq_handler(ST->param, 0);
	}
}

void opn_irqmask_set(opn_state *ST, int mask)
{
	ST->irqmask = uint8_t(mask);
	opn_status_set(ST, 0);
	opn_status_reset(ST, 0);
}

void opn_busy_set(opn_state *ST)
{
	attotime period = { 0, (ST->clock > 0) ? ATTOS_PER_SECOND / ST->clock : 0 };
	ST->busy_expiry_time = attotime_add(timer_get_time(), attotime_mul(period, uint32_t(ST->timer_prescaler)));
}

int opn_status_read(opn_state *ST)
{
	if (ST->busy_expiry_time.seconds != 0 || ST->busy_expiry_time.attoseconds != 0)
	{
		if (attotime_compare(ST->busy_expiry_time, timer_get_time()) > 0)
			return ST->status | 0x80;
		ST->busy_expiry_time = ATTOTIME_ZERO;
	}
	return ST->status;
}

static inline void slot_key_on(opn_slot *SLOT)
{
	if (!SLOT->key_on)
	{
		SLOT->key_on = 1;
		SLOT->phase = 0;
		SLOT->state = EG_ATT;
	}
}

static inline void slot_key_off(opn_slot *SLOT)
{
	if (SLOT->key_on)
	{
		SLOT->key_on = 0;
		if (SLOT->state > EG_REL)
			SLOT->state = EG_REL;
	}
}

// One overflow of timer A (0) or B (anything else); returns the IRQ line.
static int opn_timer_over(opn_engine *OPN, int c, void (*update)(void *param))
{
	opn_state *ST = &OPN->ST;
	if (c != 0)
	{
		if (ST->mode & 0x08)
			opn_status_set(ST, 2);
		ST->TBC = (256 - ST->TB) << 4;
		if (ST->timer_handler != nullptr)
			ST->timer_handler(ST->param, 1, ST->TBC * ST->timer_prescaler, ST->clock);
	}
	else
	{
		update(ST->param);
		if (ST->mode & 0x04)
			opn_status_set(ST, 1);
		ST->TAC = 1024 - ST->TA;
		if (ST->timer_handler != nullptr)
			ST->timer_handler(ST->param, 0, ST->TAC * ST->timer_prescaler, ST->clock);
		if (ST->mode & 0x80)
		{
			// CSM: channel 3 keys on; no key off follows
			opn_channel *CH = &OPN->channels[2];
			slot_key_on(&CH->SLOT[SLOT1]);
			slot_key_on(&CH->SLOT[SLOT2]);
			slot_key_on(&CH->SLOT[SLOT3]);
			slot_key_on(&CH->SLOT[SLOT4]);
		}
	}
	return ST->irq;
}

void opn_host_timer(timer *host, int count, int clock)
{
	if (count == 0 || clock <= 0)
	{
		timer_enable(host, 0);
		return;
	}
	attotime period = attotime_mul({ 0, (clock > 0) ? ATTOS_PER_SECOND / clock : 0 }, uint32_t(count));
	if (!timer_enable(host, 1))
		timer_adjust(host, period, 0, ATTOTIME_ZERO);
}

/***************************************************************************
    REGISTERS
***************************************************************************/

static inline void rate_pair(int index, uint8_t *shift, uint8_t *select)
{
	*shift = eg_rate_shift_table[size_t(index) & 127];
	*select = eg_rate_select_table[size_t(index) & 127];
}

static inline void attack_pair(opn_slot *SLOT)
{
	int index = SLOT->attack_rate + SLOT->key_scale_rate;
	if (index >= 94)
	{
		SLOT->attack_shift = 0;
		SLOT->attack_select = EG_ROW_INSTANT;
	}
	else
		rate_pair(index, &SLOT->attack_shift, &SLOT->attack_select);
}

// Points a channel's operator outputs and its delay for an algorithm.
static void set_algorithm(opn_engine *OPN, opn_channel *CH, int c)
{
	int32_t *out = &OPN->channel_out[c];
	int32_t *op2 = &OPN->op2_input, *op3 = &OPN->op3_input, *op4 = &OPN->op4_input, *delay = &OPN->delay_register;
	struct route { int32_t *op1, *op3, *op2, *delay; };
	const route routes[8] =
	{
		{ op2, op4, delay, op3 },
		{ delay, op4, delay, op3 },
		{ op4, op4, delay, op3 },
		{ op2, op4, delay, op4 },
		{ op2, op4, out, delay },
		{ nullptr, out, out, op3 },
		{ op2, out, out, delay },
		{ out, out, out, delay },
	};
	const route &r = routes[CH->algorithm & 7];
	CH->op1_target = r.op1;
	CH->op3_target = r.op3;
	CH->op2_target = r.op2;
	CH->delay_target = r.delay;
	CH->op4_target = out;
}

// F-number and block into the channel's frequency fields.
static inline void set_frequency(opn_engine *OPN, opn_channel *CH, int fn, int block)
{
	CH->kcode = uint8_t((block << 2) | fnum_keycode_table[fn >> 7]);
	CH->fc = OPN->fnum_table[fn * 2] >> (7 - block);
	CH->frequency_word = uint32_t(block << 11) | uint32_t(fn);
}

void opn_write_reg(opn_engine *OPN, int r, int v)
{
	v &= 0xff;
	int c = r & 3;
	if (c == 3)
		return;
	const bool bank0 = r < 0x100;
	if (!bank0)
		c += 3;
	r &= 0xff;

	opn_channel *CH = &OPN->channels[c];
	opn_slot *SLOT = &CH->SLOT[(r >> 2) & 3];

	switch (r & 0xf0)
	{
		case 0x30:   // DT, MUL
			SLOT->multiple = (v & 0x0f) ? (v & 0x0f) * 2 : 1;
			SLOT->detune = OPN->ST.detune_table[(v >> 4) & 7];
			CH->SLOT[SLOT1].phase_step = -1;
			break;

		case 0x40:   // TL
			SLOT->total_level = (v & 0x7f) << 3;
			break;

		case 0x50:   // KS, AR
		{
			uint8_t old_ksr = SLOT->key_scale_shift;
			SLOT->attack_rate = (v & 0x1f) ? 32 + ((v & 0x1f) << 1) : 0;
			SLOT->key_scale_shift = uint8_t(3 - (v >> 6));
			if (SLOT->key_scale_shift != old_ksr)
				CH->SLOT[SLOT1].phase_step = -1;
			else
				attack_pair(SLOT);
			break;
		}

		case 0x60:   // AM, D1R
			SLOT->decay_rate = (v & 0x1f) ? 32 + ((v & 0x1f) << 1) : 0;
			rate_pair(SLOT->decay_rate + SLOT->key_scale_rate, &SLOT->decay_shift, &SLOT->decay_select);
			if (OPN->type & 2)
				SLOT->am_mask = (v & 0x80) ? ~0u : 0;
			break;

		case 0x70:   // D2R
			SLOT->sustain_rate = (v & 0x1f) ? 32 + ((v & 0x1f) << 1) : 0;
			rate_pair(SLOT->sustain_rate + SLOT->key_scale_rate, &SLOT->sustain_shift, &SLOT->sustain_select);
			break;

		case 0x80:   // SL, RR
			SLOT->sustain_level = sustain_level_table[v >> 4];
			SLOT->release_rate = 34 + ((v & 0x0f) << 2);
			rate_pair(SLOT->release_rate + SLOT->key_scale_rate, &SLOT->release_shift, &SLOT->release_select);
			break;

		case 0x90:   // SSG-EG
			SLOT->ssg_eg = uint8_t(v & 0x0f);
			SLOT->ssg_flags = uint8_t((v & 4) >> 1);
			break;

		case 0xa0:
			switch ((r >> 2) & 3)
			{
				case 0:
					set_frequency(OPN, CH, ((OPN->ST.fn_h & 7) << 8) + v, OPN->ST.fn_h >> 3);
					CH->SLOT[SLOT1].phase_step = -1;
					break;
				case 1:
					OPN->ST.fn_h = uint8_t(v & 0x3f);
					break;
				case 2:
					if (bank0)
					{
						int fn = ((OPN->SL3.fn_h & 7) << 8) + v;
						int block = OPN->SL3.fn_h >> 3;
						OPN->SL3.kcode[c] = uint8_t((block << 2) | fnum_keycode_table[fn >> 7]);
						OPN->SL3.fc[c] = OPN->fnum_table[fn * 2] >> (7 - block);
						OPN->channels[2].SLOT[SLOT1].phase_step = -1;
					}
					break;
				case 3:
					if (bank0)
						OPN->SL3.fn_h = uint8_t(v & 0x3f);
					break;
			}
			break;

		case 0xb0:
			switch ((r >> 2) & 3)
			{
				case 0:
				{
					int feedback = (v >> 3) & 7;
					CH->algorithm = uint8_t(v & 7);
					CH->feedback = uint8_t(feedback ? feedback + 6 : 0);
					set_algorithm(OPN, CH, c);
					break;
				}
				case 1:
					if (OPN->type & 2)
					{
						CH->pm_depth = (v & 7) * 32;
						CH->am_shift = am_depth_shift_table[(v >> 4) & 3];
						OPN->pan_masks[c * 2] = (v & 0x80) ? ~0u : 0;
						OPN->pan_masks[c * 2 + 1] = (v & 0x40) ? ~0u : 0;
					}
					break;
			}
			break;
	}
}

void opn_write_mode(opn_engine *OPN, int r, int v)
{
	opn_state *ST = &OPN->ST;
	v &= 0xff;
	switch (r)
	{
		case 0x22:   // LFO
			if (OPN->type & 2)
				OPN->lfo_step = (v & 8) ? OPN->lfo_step_table[v & 7] : 0;
			break;

		case 0x24: ST->TA = (ST->TA & 0x003) | (v << 2); break;
		case 0x25: ST->TA = (ST->TA & 0x3fc) | (v & 3); break;
		case 0x26: ST->TB = uint8_t(v); break;

		case 0x27:   // timer control
			ST->mode = uint32_t(v);
			if (v & 0x20)
				opn_status_reset(ST, 2);
			if (v & 0x10)
				opn_status_reset(ST, 1);
			if (v & 0x02)
			{
				if (ST->TBC == 0)
				{
					ST->TBC = (256 - ST->TB) << 4;
					if (ST->timer_handler != nullptr)
						ST->timer_handler(ST->param, 1, ST->TBC * ST->timer_prescaler, ST->clock);
				}
			}
			else if (ST->TBC != 0)
			{
				ST->TBC = 0;
				if (ST->timer_handler != nullptr)
					ST->timer_handler(ST->param, 1, 0, ST->clock);
			}
			if (v & 0x01)
			{
				if (ST->TAC == 0)
				{
					ST->TAC = 1024 - ST->TA;
					if (ST->timer_handler != nullptr)
						ST->timer_handler(ST->param, 0, ST->TAC * ST->timer_prescaler, ST->clock);
				}
			}
			else if (ST->TAC != 0)
			{
				ST->TAC = 0;
				if (ST->timer_handler != nullptr)
					ST->timer_handler(ST->param, 0, 0, ST->clock);
			}
			break;

		case 0x28:   // key on/off
		{
			int c = v & 3;
			if (c == 3)
				break;
			if ((v & 4) && (OPN->type & 4))
				c += 3;
			opn_channel *CH = &OPN->channels[c];
			static const int order[4][2] = { { 0x10, SLOT1 }, { 0x20, SLOT2 }, { 0x40, SLOT3 }, { 0x80, SLOT4 } };
			for (const auto &o : order)
			{
				if (v & o[0])
					slot_key_on(&CH->SLOT[o[1]]);
				else
					slot_key_off(&CH->SLOT[o[1]]);
			}
			break;
		}
	}
}

void opn_prescaler_write(opn_engine *OPN, int sel, int pre_divider)
{
	static const int opn_pres[4] = { 2 * 12, 2 * 12, 6 * 12, 3 * 12 };
	static const int ssg_pres[4] = { 1, 1, 4, 2 };
	opn_state *ST = &OPN->ST;

	switch (sel)
	{
		case 0: ST->prescaler_sel = 2; break;
		case 1: break;
		case 0x2d: ST->prescaler_sel |= 2; break;
		case 0x2e: ST->prescaler_sel |= 1; break;
		case 0x2f: ST->prescaler_sel = 0; break;
	}
	int s = ST->prescaler_sel & 3;
	opn_set_prescaler(OPN, opn_pres[s] * pre_divider, opn_pres[s] * pre_divider, ssg_pres[s] * pre_divider);
}

void opn_reset_channels(opn_state *ST, opn_channel *CH, int count)
{
	ST->mode = 0;
	ST->TA = 0;
	ST->TAC = 0;
	ST->TB = 0;
	ST->TBC = 0;
	for (int c = 0; c < count; c++)
	{
		CH[c].fc = 0;
		for (opn_slot &SLOT : CH[c].SLOT)
		{
			SLOT.ssg_eg = 0;
			SLOT.ssg_flags = 0;
			SLOT.state = EG_OFF;
			SLOT.volume = 1023;
			SLOT.volume_out = 1023;
		}
	}
}

/***************************************************************************
    SAMPLE GENERATION
***************************************************************************/

static inline void refresh_slot(opn_slot *SLOT, uint32_t fc, uint32_t kc)
{
	kc &= 31;
	SLOT->phase_step = int32_t(((fc + uint32_t(SLOT->detune[kc])) * uint32_t(SLOT->multiple)) >> 1);

	uint8_t ksr = uint8_t(kc >> SLOT->key_scale_shift);
	if (ksr != SLOT->key_scale_rate)
	{
		SLOT->key_scale_rate = ksr;
		attack_pair(SLOT);
		rate_pair(SLOT->decay_rate + ksr, &SLOT->decay_shift, &SLOT->decay_select);
		rate_pair(SLOT->sustain_rate + ksr, &SLOT->sustain_shift, &SLOT->sustain_select);
		rate_pair(SLOT->release_rate + ksr, &SLOT->release_shift, &SLOT->release_select);
	}
}

void opn_refresh_channel(opn_engine *OPN, opn_channel *CH)
{
	if (CH->SLOT[SLOT1].phase_step != -1)
		return;
	if (CH == &OPN->channels[2] && (OPN->ST.mode & 0xc0))
	{
		refresh_slot(&CH->SLOT[SLOT1], OPN->SL3.fc[1], OPN->SL3.kcode[1]);
		refresh_slot(&CH->SLOT[SLOT2], OPN->SL3.fc[2], OPN->SL3.kcode[2]);
		refresh_slot(&CH->SLOT[SLOT3], OPN->SL3.fc[0], OPN->SL3.kcode[0]);
		refresh_slot(&CH->SLOT[SLOT4], CH->fc, CH->kcode);
	}
	else
	{
		refresh_slot(&CH->SLOT[SLOT1], CH->fc, CH->kcode);
		refresh_slot(&CH->SLOT[SLOT2], CH->fc, CH->kcode);
		refresh_slot(&CH->SLOT[SLOT3], CH->fc, CH->kcode);
		refresh_slot(&CH->SLOT[SLOT4], CH->fc, CH->kcode);
	}
}

void opn_advance_lfo(opn_engine *OPN)
{
	if (OPN->lfo_step == 0)
	{
		OPN->lfo_am = 0;
		OPN->lfo_pm = 0;
		return;
	}
	OPN->lfo_counter += OPN->lfo_step;
	uint32_t pos = (OPN->lfo_counter >> 24) & 127;
	OPN->lfo_am = (pos < 64) ? pos * 2 : 126 - (pos - 64) * 2;
	OPN->lfo_pm = pos >> 2;
}

void opn_advance_eg(opn_engine *OPN, opn_channel *CH)
{
	const uint32_t cnt = OPN->eg_counter;
	for (opn_slot &SLOT : CH->SLOT)
	{
		uint8_t toggle = 0;
		switch (SLOT.state)
		{
			case EG_ATT:
				if (!(cnt & ((1u << SLOT.attack_shift) - 1)))
				{
					SLOT.volume += (~SLOT.volume * eg_increment_table[SLOT.attack_select + ((cnt >> SLOT.attack_shift) & 7)]) >> 4;
					if (SLOT.volume <= 0)
					{
						SLOT.volume = 0;
						SLOT.state = EG_DEC;
					}
				}
				break;

			case EG_DEC:
				if (!(cnt & ((1u << SLOT.decay_shift) - 1)))
				{
					int inc = eg_increment_table[SLOT.decay_select + ((cnt >> SLOT.decay_shift) & 7)];
					SLOT.volume += (SLOT.ssg_eg & 8) ? inc * 4 : inc;
					if (uint32_t(SLOT.volume) >= SLOT.sustain_level)
						SLOT.state = EG_SUS;
				}
				break;

			case EG_SUS:
				if (!(cnt & ((1u << SLOT.sustain_shift) - 1)))
				{
					int inc = eg_increment_table[SLOT.sustain_select + ((cnt >> SLOT.sustain_shift) & 7)];
					if (SLOT.ssg_eg & 8)
					{
						SLOT.volume += inc * 4;
						if (SLOT.volume > 1022)
						{
							SLOT.volume = 1023;
							if (SLOT.ssg_eg & 1)
							{
								if (!(SLOT.ssg_flags & 1))
									toggle = uint8_t((SLOT.ssg_eg & 2) | 1);
							}
							else
							{
								toggle = uint8_t(SLOT.ssg_eg & 2);
								SLOT.state = EG_ATT;
							}
						}
					}
					else
					{
						SLOT.volume += inc;
						if (SLOT.volume > 1022)
							SLOT.volume = 1023;
					}
				}
				break;

			case EG_REL:
				if (!(cnt & ((1u << SLOT.release_shift) - 1)))
				{
					SLOT.volume += eg_increment_table[SLOT.release_select + ((cnt >> SLOT.release_shift) & 7)];
					if (SLOT.volume > 1022)
					{
						SLOT.volume = 1023;
						SLOT.state = EG_OFF;
					}
				}
				break;
		}

		SLOT.volume_out = uint32_t(SLOT.volume + SLOT.total_level);
		if ((SLOT.ssg_eg & 8) && (SLOT.ssg_flags & 2))
			SLOT.volume_out ^= 1023;
		SLOT.ssg_flags ^= toggle;
	}
}

static inline int32_t op_calc(uint32_t phase, uint32_t env, uint32_t m)
{
	uint32_t idx = (((phase & 0xffff0000u) + m) >> 16) & 1023;
	uint32_t p = (env << 3) + sine_table[idx];
	return (p < uint32_t(LEVEL_TABLE_SIZE)) ? level_table[p] : 0;
}

void opn_channel_calc(opn_engine *OPN, opn_channel *CH)
{
	const uint32_t am = OPN->lfo_am >> CH->am_shift;

	OPN->op3_input = OPN->op2_input = OPN->op4_input = OPN->delay_register = 0;
	*CH->delay_target = CH->delay_value;

	// operator 1 with its feedback, routed one sample late
	opn_slot *SLOT = &CH->SLOT[SLOT1];
	uint32_t e = SLOT->volume_out + (am & SLOT->am_mask);
	int32_t sum = CH->op1_out[0] + CH->op1_out[1];
	CH->op1_out[0] = CH->op1_out[1];
	if (CH->op1_target == nullptr)
		OPN->delay_register = OPN->op2_input = OPN->op4_input = CH->op1_out[0];
	else
		*CH->op1_target += CH->op1_out[0];
	CH->op1_out[1] = 0;
	if (e < ENV_QUIET)
		CH->op1_out[1] = op_calc(SLOT->phase, e, CH->feedback ? uint32_t(sum) << CH->feedback : 0);

	SLOT = &CH->SLOT[SLOT3];
	e = SLOT->volume_out + (am & SLOT->am_mask);
	if (e < ENV_QUIET)
		*CH->op3_target += op_calc(SLOT->phase, e, uint32_t(OPN->op3_input) << 15);

	SLOT = &CH->SLOT[SLOT2];
	e = SLOT->volume_out + (am & SLOT->am_mask);
	if (e < ENV_QUIET)
		*CH->op2_target += op_calc(SLOT->phase, e, uint32_t(OPN->op2_input) << 15);

	SLOT = &CH->SLOT[SLOT4];
	e = SLOT->volume_out + (am & SLOT->am_mask);
	if (e < ENV_QUIET)
		*CH->op4_target += op_calc(SLOT->phase, e, uint32_t(OPN->op4_input) << 15);

	CH->delay_value = OPN->delay_register;

	// phases, with the LFO's phase modulation on the channel's own frequency
	int32_t offset = 0;
	if (CH->pm_depth != 0)
		offset = opn_pm_table[((CH->frequency_word >> 4) & 127) * 256 + uint32_t(CH->pm_depth) + OPN->lfo_pm];
	if (offset == 0)
	{
		for (opn_slot &s : CH->SLOT)
			s.phase += uint32_t(s.phase_step);
	}
	else
	{
		uint32_t w = CH->frequency_word * 2 + uint32_t(offset);
		uint32_t block = (w >> 12) & 7;
		uint32_t fn = w & 4095;
		uint32_t kc = (block << 2) | fnum_keycode_table[fn >> 8];
		uint32_t fc = OPN->fnum_table[fn] >> (7 - block);
		for (opn_slot &s : CH->SLOT)
			s.phase += ((fc + uint32_t(s.detune[kc])) * uint32_t(s.multiple)) >> 1;
	}
}

// Channel sets a chip computes: every channel (the first three on the YM2203), and the
// YM2610's four.
static const int all_channels[6] = { 0, 1, 2, 3, 4, 5 };
static const int ym2610_channels[4] = { 1, 2, 4, 5 };

// The envelope timer of one output sample: ticks every computed channel as often as it
// overflows.
static inline void advance_eg_timer(opn_engine *OPN, const int *chans, int count)
{
	OPN->eg_timer += OPN->eg_timer_step;
	while (OPN->eg_timer >= OPN->eg_timer_period)
	{
		OPN->eg_timer -= OPN->eg_timer_period;
		OPN->eg_counter++;
		for (int i = 0; i < count; i++)
			opn_advance_eg(OPN, &OPN->channels[chans[i]]);
	}
}

static inline void refresh_channels(opn_engine *OPN, const int *chans, int count)
{
	for (int i = 0; i < count; i++)
		opn_refresh_channel(OPN, &OPN->channels[chans[i]]);
}

static inline int32_t clamp16(int32_t v)
{
	return (v > 32767) ? 32767 : (v < -32768) ? -32768 : v;
}

/***************************************************************************
    SAVE STATE
***************************************************************************/

void opn_save_state_st(const char *module, int instance, opn_state *ST)
{
	uint32_t n = uint32_t(instance);
	state_save_register_memory(module, n, "ST->busy_expiry_time.seconds", &ST->busy_expiry_time.seconds, 4, 1);
	state_save_register_memory(module, n, "ST->busy_expiry_time.attoseconds", &ST->busy_expiry_time.attoseconds, 8, 1);
	state_save_register_memory(module, n, "ST->address", &ST->address, 1, 1);
	state_save_register_memory(module, n, "ST->irq", &ST->irq, 1, 1);
	state_save_register_memory(module, n, "ST->irqmask", &ST->irqmask, 1, 1);
	state_save_register_memory(module, n, "ST->status", &ST->status, 1, 1);
	state_save_register_memory(module, n, "ST->mode", &ST->mode, 4, 1);
	state_save_register_memory(module, n, "ST->prescaler_sel", &ST->prescaler_sel, 1, 1);
	state_save_register_memory(module, n, "ST->fn_h", &ST->fn_h, 1, 1);
	state_save_register_memory(module, n, "ST->TA", &ST->TA, 4, 1);
	state_save_register_memory(module, n, "ST->TAC", &ST->TAC, 4, 1);
	state_save_register_memory(module, n, "ST->TB", &ST->TB, 1, 1);
	state_save_register_memory(module, n, "ST->TBC", &ST->TBC, 4, 1);
}

void opn_save_state_channels(const char *module, int instance, opn_channel *CH, int count)
{
	static const int slot_numbers[4] = { 1, 3, 2, 4 };
	char name[64];
	uint32_t n = uint32_t(instance);
	for (int ch = 0; ch < count; ch++, CH++)
	{
		snprintf(name, sizeof(name), "%s.CH%d", module, ch);
		state_save_register_memory(name, n, "CH->op1_out", CH->op1_out, 4, 2);
		state_save_register_memory(name, n, "CH->fc", &CH->fc, 4, 1);
		// the one-sample delay is sound still to come
		state_save_register_memory(name, n, "CH->delay_value", &CH->delay_value, 4, 1);
		for (int s = 0; s < 4; s++)
		{
			opn_slot *SLOT = &CH->SLOT[s];
			snprintf(name, sizeof(name), "%s.CH%d.SLOT%d", module, ch, slot_numbers[s]);
			state_save_register_memory(name, n, "SLOT->phase", &SLOT->phase, 4, 1);
			state_save_register_memory(name, n, "SLOT->state", &SLOT->state, 1, 1);
			state_save_register_memory(name, n, "SLOT->volume", &SLOT->volume, 4, 1);
			// key and SSG-EG flags decide how the note goes on
			state_save_register_memory(name, n, "SLOT->key_on", &SLOT->key_on, 4, 1);
			state_save_register_memory(name, n, "SLOT->ssg_flags", &SLOT->ssg_flags, 1, 1);
		}
	}
}

// Engine counters that the envelope and LFO timing depend on.
static void opn_save_state_timing(const char *module, int instance, opn_engine *OPN)
{
	uint32_t n = uint32_t(instance);
	state_save_register_memory(module, n, "OPN->eg_counter", &OPN->eg_counter, 4, 1);
	state_save_register_memory(module, n, "OPN->eg_timer", &OPN->eg_timer, 4, 1);
	state_save_register_memory(module, n, "OPN->lfo_counter", &OPN->lfo_counter, 4, 1);
}

static void opn_save_state_sl3(const char *module, int instance, const char *prefix, opn_sl3 *SL3)
{
	char name[64];
	uint32_t n = uint32_t(instance);
	snprintf(name, sizeof(name), "%s->OPN.SL3.fc", prefix);
	state_save_register_memory(module, n, name, SL3->fc, 4, 3);
	snprintf(name, sizeof(name), "%s->OPN.SL3.fn_h", prefix);
	state_save_register_memory(module, n, name, &SL3->fn_h, 1, 1);
	snprintf(name, sizeof(name), "%s->OPN.SL3.kcode", prefix);
	state_save_register_memory(module, n, name, SL3->kcode, 1, 3);
}

// After a load: brings loaded values that index tables, set shifts or overflow back
// into range, rebuilds each channel's key code and frequency word from its saved
// registers, and the operators' attenuation from their loaded envelopes.
static void opn_postload_common(opn_engine *OPN, const uint8_t *regs, int channels)
{
	opn_state *ST = &OPN->ST;
	ST->prescaler_sel &= 3;
	ST->fn_h &= 0x3f;
	ST->TA &= 0x3ff;
	if (ST->TAC < 0 || ST->TAC > 1024)
		ST->TAC = 1024 - ST->TA;
	if (ST->TBC < 0 || ST->TBC > 256 * 16)
		ST->TBC = (256 - ST->TB) << 4;
	OPN->SL3.fn_h &= 0x3f;
	for (uint8_t &kc : OPN->SL3.kcode)
		kc &= 31;

	for (int c = 0; c < channels; c++)
	{
		opn_channel *CH = &OPN->channels[c];
		int bank = (c >= 3) ? 0x100 : 0;
		int hi = regs[bank + 0xa4 + c % 3];
		int fn = ((hi & 7) << 8) | regs[bank + 0xa0 + c % 3];
		int block = (hi >> 3) & 7;
		CH->kcode = uint8_t((block << 2) | fnum_keycode_table[fn >> 7]);
		CH->frequency_word = uint32_t(block << 11) | uint32_t(fn);
		for (opn_slot &SLOT : CH->SLOT)
		{
			if (SLOT.state > EG_ATT)
				SLOT.state = EG_OFF;
			if (SLOT.volume < 0 || SLOT.volume > 4095)
				SLOT.volume = 1023;
			SLOT.key_on = SLOT.key_on ? 1 : 0;
			SLOT.ssg_flags &= 3;
			SLOT.volume_out = uint32_t(SLOT.volume + SLOT.total_level);
			if ((SLOT.ssg_eg & 8) && (SLOT.ssg_flags & 2))
				SLOT.volume_out ^= 1023;
		}
	}
}

// Replays the operator and channel registers 0x30-0x9D and 0xB0-0xB6 from a chip's
// register copy, the second bank's right after the first's when the chip has two.
// 0xB6 holds the third channel's pan and LFO sensitivity.
static void opn_replay_regs(opn_engine *OPN, const uint8_t *regs, bool two_banks)
{
	for (int r = 0x30; r <= 0xb6; r++)
	{
		if ((r & 3) == 3 || (r >= 0x9e && r < 0xb0))
			continue;
		opn_write_reg(OPN, r, regs[r]);
		if (two_banks)
			opn_write_reg(OPN, r | 0x100, regs[r | 0x100]);
	}
}

// Replays the SSG registers after a load. The SSG restores its own state; rewriting the
// envelope shape would restart it. The latched address is put back last.
static void opn_replay_ssg(opn_engine *OPN, const uint8_t *regs)
{
	for (int r = 0; r < 16; r++)
		if (r != 13)
		{
			OPN->ST.ssg->write(OPN->ST.param, 0, r);
			OPN->ST.ssg->write(OPN->ST.param, 1, regs[r]);
		}
	OPN->ST.ssg->write(OPN->ST.param, 0, OPN->ST.address & 0x0f);
}

// A reset's register write, kept in the chip's register copy as well so that a state
// saved afterwards replays what the chip really holds.
static inline void opn_reset_reg(opn_engine *OPN, uint8_t *regs, int r, int v)
{
	regs[r] = uint8_t(v);
	opn_write_reg(OPN, r, v);
}

// The register writes of a six-channel reset: both speakers on, every operator and
// channel register cleared, the second bank's write right after the first's.
static void opn_reset_regs_two_banks(opn_engine *OPN, uint8_t *regs)
{
	for (int r = 0xb6; r >= 0xb4; r--)
	{
		opn_reset_reg(OPN, regs, r, 0xc0);
		opn_reset_reg(OPN, regs, r | 0x100, 0xc0);
	}
	for (int r = 0xb2; r >= 0x30; r--)
	{
		opn_reset_reg(OPN, regs, r, 0);
		opn_reset_reg(OPN, regs, r | 0x100, 0);
	}
}

/***************************************************************************
    YM2203
***************************************************************************/

// What every OPN chip's start fills in the same way.
static void opn_engine_setup(opn_engine *OPN, int type, opn_channel *channels, void *param, int clock, int rate,
                             opn_timer_handler timer_handler, opn_irq_handler irq_handler)
{
	OPN->ST.param = param;
	OPN->type = type;
	OPN->channels = channels;
	OPN->ST.clock = clock;
	OPN->ST.rate = rate;
	OPN->ST.timer_handler = timer_handler;
	OPN->ST.irq_handler = irq_handler;
}

// The part of a reset shared by every OPN chip: interrupt mask, mode, envelope clock,
// status and channels.
static void opn_reset_common(opn_engine *OPN, opn_channel *channels, int count)
{
	opn_irqmask_set(&OPN->ST, 0x03);
	OPN->ST.busy_expiry_time = ATTOTIME_ZERO;
	opn_write_mode(OPN, 0x27, 0x30);
	OPN->eg_timer = 0;
	OPN->eg_counter = 0;
	opn_status_reset(&OPN->ST, 0xff);
	opn_reset_channels(&OPN->ST, channels, count);
}

ym2203_chip *ym2203_init(void *param, int index, int clock, int rate,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler,
                         const opn_ssg_interface *ssg)
{
	ym2203_chip *chip = static_cast<ym2203_chip *>(calloc(1, sizeof(ym2203_chip)));
	if (chip == nullptr)
		return nullptr;
	if (!opn_init_tables())
	{
		free(chip);
		return nullptr;
	}

	opn_engine *OPN = &chip->OPN;
	opn_engine_setup(OPN, OPN_TYPE_YM2203, chip->CH, param, clock, rate, timer_handler, irq_handler);
	OPN->ST.ssg = ssg;
	ym2203_reset_chip(chip);

	static const char MODULE[] = "YM2203";
	state_save_register_memory(MODULE, uint32_t(index), "F2203->REGS", chip->REGS, 1, 256);
	opn_save_state_st(MODULE, index, &OPN->ST);
	opn_save_state_channels(MODULE, index, chip->CH, 3);
	opn_save_state_sl3(MODULE, index, "F2203", &OPN->SL3);
	opn_save_state_timing(MODULE, index, OPN);
	return chip;
}

void ym2203_shutdown(ym2203_chip *chip)
{
	free(chip);
}

void ym2203_reset_chip(ym2203_chip *chip)
{
	opn_engine *OPN = &chip->OPN;
	OPN->ST.prescaler_sel = 2;
	opn_set_prescaler(OPN, 72, 72, 4);
	OPN->ST.ssg->reset(OPN->ST.param);
	opn_reset_common(OPN, chip->CH, 3);
	for (int r = 0xb2; r >= 0x30; r--)
		opn_reset_reg(OPN, chip->REGS, r, 0);
}

int ym2203_write(ym2203_chip *chip, int a, int v)
{
	opn_engine *OPN = &chip->OPN;
	v &= 0xff;
	if (!(a & 1))
	{
		OPN->ST.address = uint8_t(v);
		if (v < 16)
			OPN->ST.ssg->write(OPN->ST.param, 0, v);
		if (v >= 0x2d && v <= 0x2f)
			opn_prescaler_write(OPN, v, 1);
	}
	else
	{
		int r = OPN->ST.address;
		chip->REGS[r] = uint8_t(v);
		if (r < 0x10)
			OPN->ST.ssg->write(OPN->ST.param, a, v);
		else if (r >= 0x20 && r < 0x30)
		{
			ym2203_update_request(OPN->ST.param);
			opn_write_mode(OPN, r, v);
		}
		else
		{
			ym2203_update_request(OPN->ST.param);
			opn_write_reg(OPN, r, v);
		}
		opn_busy_set(&OPN->ST);
	}
	return OPN->ST.irq;
}

int ym2203_read(ym2203_chip *chip, int a)
{
	opn_engine *OPN = &chip->OPN;
	if (a & 1)
		return (OPN->ST.address < 16) ? (OPN->ST.ssg->read(OPN->ST.param) & 0xff) : 0;
	return opn_status_read(&OPN->ST);
}

void ym2203_update_one(ym2203_chip *chip, int32_t *buffer, int length)
{
	opn_engine *OPN = &chip->OPN;
	refresh_channels(OPN, all_channels, 3);
	OPN->lfo_am = 0;
	OPN->lfo_pm = 0;

	for (int i = 0; i < length; i++)
	{
		OPN->channel_out[0] = OPN->channel_out[1] = OPN->channel_out[2] = 0;
		advance_eg_timer(OPN, all_channels, 3);
		opn_channel_calc(OPN, &chip->CH[0]);
		opn_channel_calc(OPN, &chip->CH[1]);
		opn_channel_calc(OPN, &chip->CH[2]);
		buffer[i] = clamp16(OPN->channel_out[0] + OPN->channel_out[1] + OPN->channel_out[2]);
	}
}

int ym2203_timer_over(ym2203_chip *chip, int c)
{
	return opn_timer_over(&chip->OPN, c, ym2203_update_request);
}

void ym2203_postload(ym2203_chip *chip)
{
	if (chip == nullptr)
		return;
	opn_engine *OPN = &chip->OPN;
	opn_prescaler_write(OPN, 1, 1);
	opn_replay_ssg(OPN, chip->REGS);
	opn_replay_regs(OPN, chip->REGS, false);
	opn_postload_common(OPN, chip->REGS, 3);
}

/***************************************************************************
    YM2612 / YM3438
***************************************************************************/

ym2612_chip *ym2612_init(void *param, int index, int clock, int rate,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler)
{
	ym2612_chip *chip = static_cast<ym2612_chip *>(calloc(1, sizeof(ym2612_chip)));
	if (chip == nullptr)
		return nullptr;
	if (!opn_init_tables())
	{
		free(chip);
		return nullptr;
	}

	opn_engine *OPN = &chip->OPN;
	opn_engine_setup(OPN, OPN_TYPE_YM2612, chip->CH, param, clock, rate, timer_handler, irq_handler);
	ym2612_reset_chip(chip);

	static const char MODULE[] = "YM2612";
	state_save_register_memory(MODULE, uint32_t(index), "F2612->REGS", chip->REGS, 1, 512);
	opn_save_state_st(MODULE, index, &OPN->ST);
	opn_save_state_channels(MODULE, index, chip->CH, 6);
	opn_save_state_sl3(MODULE, index, "F2612", &OPN->SL3);
	state_save_register_memory(MODULE, uint32_t(index), "F2612->addr_A1", &chip->addr_A1, 1, 1);
	opn_save_state_timing(MODULE, index, OPN);
	return chip;
}

void ym2612_shutdown(ym2612_chip *chip)
{
	free(chip);
}

void ym2612_reset_chip(ym2612_chip *chip)
{
	opn_engine *OPN = &chip->OPN;
	opn_set_prescaler(OPN, 6 * 24, 6 * 24, 0);
	opn_reset_common(OPN, chip->CH, 6);
	opn_reset_regs_two_banks(OPN, chip->REGS);
	chip->dac_enable = 0;
}

int ym2612_write(ym2612_chip *chip, int a, int v)
{
	opn_engine *OPN = &chip->OPN;
	v &= 0xff;
	switch (a & 3)
	{
		case 0:
			OPN->ST.address = uint8_t(v);
			chip->addr_A1 = 0;
			break;

		case 1:
		{
			if (chip->addr_A1 != 0)
				break;
			int r = OPN->ST.address;
			chip->REGS[r] = uint8_t(v);
			if (r == 0x2a)
			{
				ym2612_update_request(OPN->ST.param);
				chip->dac_out = (v - 0x80) << 7;
			}
			else if (r == 0x2b)
				chip->dac_enable = uint32_t(v & 0x80);
			else if (r >= 0x20 && r < 0x30)
			{
				ym2612_update_request(OPN->ST.param);
				opn_write_mode(OPN, r, v);
			}
			else
			{
				ym2612_update_request(OPN->ST.param);
				opn_write_reg(OPN, r, v);
			}
			break;
		}

		case 2:
			OPN->ST.address = uint8_t(v);
			chip->addr_A1 = 1;
			break;

		case 3:
		{
			if (chip->addr_A1 != 1)
				break;
			int r = OPN->ST.address | 0x100;
			chip->REGS[r] = uint8_t(v);
			ym2612_update_request(OPN->ST.param);
			opn_write_reg(OPN, r, v);
			break;
		}
	}
	return OPN->ST.irq;
}

int ym2612_read(ym2612_chip *chip, int a)
{
	if (a & 3)
		logerror("YM2612 #%p:A=%d read unmapped area\n", chip->OPN.ST.param, a);
	return opn_status_read(&chip->OPN.ST);
}

void ym2612_update_one(ym2612_chip *chip, int32_t **buffers, int length)
{
	opn_engine *OPN = &chip->OPN;
	int32_t *bufL = buffers[0];
	int32_t *bufR = buffers[1];
	const bool dac = chip->dac_enable != 0;
	const int32_t dac_out = chip->dac_out;

	refresh_channels(OPN, all_channels, 6);

	for (int i = 0; i < length; i++)
	{
		opn_advance_lfo(OPN);
		for (int c = 0; c < 6; c++)
			OPN->channel_out[c] = 0;
		advance_eg_timer(OPN, all_channels, 6);
		for (int c = 0; c < 5; c++)
			opn_channel_calc(OPN, &chip->CH[c]);
		if (dac)
			OPN->channel_out[5] += dac_out;
		else
			opn_channel_calc(OPN, &chip->CH[5]);

		int32_t left = 0, right = 0;
		for (int c = 0; c < 6; c++)
		{
			left += OPN->channel_out[c] & int32_t(OPN->pan_masks[2 * c]);
			right += OPN->channel_out[c] & int32_t(OPN->pan_masks[2 * c + 1]);
		}
		bufL[i] = clamp16(left);
		bufR[i] = clamp16(right);
	}
}

int ym2612_timer_over(ym2612_chip *chip, int c)
{
	return opn_timer_over(&chip->OPN, c, ym2612_update_request);
}

void ym2612_postload(ym2612_chip *chip)
{
	if (chip == nullptr)
		return;
	opn_engine *OPN = &chip->OPN;
	chip->dac_out = (chip->REGS[0x2a] - 0x80) << 7;
	chip->dac_enable = chip->REGS[0x2b] & 0x80;
	chip->addr_A1 &= 1;
	opn_replay_regs(OPN, chip->REGS, true);
	// the LFO rate lives only in its register
	opn_write_mode(OPN, 0x22, chip->REGS[0x22]);
	opn_postload_common(OPN, chip->REGS, 6);
}

/***************************************************************************
    ADPCM-A UNIT
***************************************************************************/

static constexpr std::array<int32_t, 49 * 16> build_adpcma_decode_table()
{
	std::array<int32_t, 49 * 16> table {};
	for (int s = 0; s < 49; s++)
		for (int n = 0; n < 16; n++)
		{
			int32_t v = ((2 * (n & 7) + 1) * oki_adpcm_step_size[size_t(s)]) / 8;
			table[size_t(s * 16 + n)] = (n & 8) ? -v : v;
		}
	return table;
}

constexpr std::array<int32_t, 49 * 16> adpcma_decode_table = build_adpcma_decode_table();

static const int32_t adpcma_index_adjust[8] = { -16, -16, -16, -16, 32, 80, 112, 144 };

// Position increment of channel c: the YM2608's rhythm channels 4 and 5 run at half rate.
// The frequency base is rounded to single precision first, as the chip's tables are.
static uint32_t adpcma_step(const ym2610_chip *chip, int c)
{
	float base = float(chip->OPN.ST.freq_base);
	float scaled = base * 65536.0f;
	double divisor = (chip->rhythm && c >= 4) ? 6.0 : 3.0;
	return to_u32(double(scaled) / divisor);
}

static void adpcma_update_level(ym2610_chip *chip, adpcma_channel *ch)
{
	int level = chip->adpcma_total_level + ch->instrument_level;
	if (level >= 63)
	{
		ch->level_mul = 0;
		ch->level_shift = 0;
	}
	else
	{
		ch->level_mul = int8_t(15 - (level & 7));
		ch->level_shift = uint8_t(1 + (level >> 3));
	}
	ch->adpcm_out = ((ch->adpcm_acc * ch->level_mul) >> ch->level_shift) & ~3;
}

// A channel that ends, or cannot play, raises its end flag.
static inline void adpcma_stop(ym2610_chip *chip, adpcma_channel *ch)
{
	ch->flag = 0;
	chip->adpcm_arrivedEndAddress |= ch->flag_mask;
}

static void adpcma_key_on(ym2610_chip *chip, int c)
{
	adpcma_channel *ch = &chip->adpcma_channels[c];
	ch->step = adpcma_step(chip, c);
	ch->now_step = 0;
	ch->now_addr = ch->start << 1;
	ch->adpcm_acc = 0;
	ch->adpcm_step = 0;
	ch->adpcm_out = 0;
	ch->flag = 1;
	if (chip->adpcma_rom == nullptr || chip->adpcma_rom_size == 0)
	{
		logerror("YM2608-YM2610: ADPCM-A rom not mapped\n");
		adpcma_stop(chip, ch);
		return;
	}
	if (ch->end >= chip->adpcma_rom_size)
		logerror("YM2610: ADPCM-A end out of range: $%08x\n", ch->end);
	if (ch->start >= chip->adpcma_rom_size)
	{
		logerror("YM2608-YM2610: ADPCM-A start out of range: $%08x\n", ch->start);
		adpcma_stop(chip, ch);
	}
}

void adpcma_write(ym2610_chip *chip, int reg, int value)
{
	if (reg < 0 || reg >= 48)
		return;
	value &= 0xff;
	chip->adpcma_regs[reg] = uint32_t(value);

	if (reg == 0x00)
	{
		for (int c = 0; c < 6; c++)
			if (value & (1 << c))
			{
				if (value & 0x80)
					chip->adpcma_channels[c].flag = 0;
				else
					adpcma_key_on(chip, c);
			}
		return;
	}
	if (reg == 0x01)
	{
		chip->adpcma_total_level = uint8_t(~value & 0x3f);
		for (adpcma_channel &ch : chip->adpcma_channels)
			adpcma_update_level(chip, &ch);
		return;
	}

	int c = reg & 7;
	if (c >= 6)
		return;
	adpcma_channel *ch = &chip->adpcma_channels[c];
	const uint32_t *regs = chip->adpcma_regs;
	switch (reg & 0x38)
	{
		case 0x08:
			ch->instrument_level = uint8_t(~value & 0x1f);
			adpcma_update_level(chip, ch);
			ch->pan = &chip->adpcma_slots[(value >> 6) & 3];
			break;
		case 0x10: case 0x18:
			ch->start = ((regs[0x18 + c] << 8) | regs[0x10 + c]) << 8;
			break;
		case 0x20: case 0x28:
			ch->end = (((regs[0x28 + c] << 8) | regs[0x20 + c]) << 8) + 255;
			break;
	}
}

void adpcma_calc_channel(ym2610_chip *chip, adpcma_channel *ch)
{
	ch->now_step += ch->step;
	if (ch->now_step >= 0x10000)
	{
		uint32_t count = ch->now_step >> 16;
		ch->now_step &= 0xffff;
		const uint32_t end_nibble = (ch->end << 1) & 0x1ffffe;
		do
		{
			if ((ch->now_addr & 0x1fffff) == end_nibble)
			{
				adpcma_stop(chip, ch);
				return;
			}
			int n;
			if (ch->now_addr & 1)
				n = ch->now_data & 0x0f;
			else
			{
				// a position past the memory ends the sample as its end address would
				uint32_t byte = ch->now_addr >> 1;
				if (byte >= chip->adpcma_rom_size)
				{
					adpcma_stop(chip, ch);
					return;
				}
				ch->now_data = chip->adpcma_rom[byte];
				n = ch->now_data >> 4;
			}
			ch->now_addr++;
			ch->adpcm_acc += adpcma_decode_table[size_t(ch->adpcm_step + n)];
			if (ch->adpcm_acc & ~0x7ff)
				ch->adpcm_acc |= ~0xfff;
			else
				ch->adpcm_acc &= 0xfff;
			ch->adpcm_step += adpcma_index_adjust[n & 7];
			if (ch->adpcm_step > 768)
				ch->adpcm_step = 768;
			else if (ch->adpcm_step < 0)
				ch->adpcm_step = 0;
		} while (--count != 0);
		ch->adpcm_out = ((ch->adpcm_acc * ch->level_mul) >> ch->level_shift) & ~3;
	}
	*ch->pan += ch->adpcm_out;
}

void adpcma_save_state(const char *module, int index, adpcma_channel *channels)
{
	char name[64];
	uint32_t n = uint32_t(index);
	for (int c = 0; c < 6; c++)
	{
		adpcma_channel *ch = &channels[c];
		snprintf(name, sizeof(name), "%s.CH%d", module, c);
		state_save_register_memory(name, n, "adpcm->flag", &ch->flag, 1, 1);
		state_save_register_memory(name, n, "adpcm->now_data", &ch->now_data, 1, 1);
		state_save_register_memory(name, n, "adpcm->now_addr", &ch->now_addr, 4, 1);
		state_save_register_memory(name, n, "adpcm->now_step", &ch->now_step, 4, 1);
		state_save_register_memory(name, n, "adpcm->adpcm_acc", &ch->adpcm_acc, 4, 1);
		state_save_register_memory(name, n, "adpcm->adpcm_step", &ch->adpcm_step, 4, 1);
		state_save_register_memory(name, n, "adpcm->adpcm_out", &ch->adpcm_out, 4, 1);
	}
}

// Loaded channel values that index the decode table or the memory, or overflow the
// mix, are brought back into range; the outputs follow from the replayed levels.
static void adpcma_postload(ym2610_chip *chip)
{
	for (adpcma_channel &ch : chip->adpcma_channels)
	{
		ch.flag &= 1;
		ch.now_step &= 0xffff;
		if (ch.adpcm_step < 0)
			ch.adpcm_step = 0;
		if (ch.adpcm_step > 768)
			ch.adpcm_step = 768;
		ch.adpcm_step &= ~15;
		if (ch.adpcm_acc & ~0x7ff)
			ch.adpcm_acc |= ~0xfff;
		else
			ch.adpcm_acc &= 0xfff;
		if ((ch.now_addr >> 1) > chip->adpcma_rom_size)
			ch.now_addr = chip->adpcma_rom_size << 1;
	}
}

/***************************************************************************
    YM2608 / YM2610 FAMILY
***************************************************************************/

static bool adpcm_chip_setup(ym2610_chip *chip, void *param, int clock, int rate,
                             opn_timer_handler timer_handler, opn_irq_handler irq_handler,
                             const opn_ssg_interface *ssg)
{
	if (!opn_init_tables())
		return false;
	opn_engine_setup(&chip->OPN, OPN_TYPE_YM2610, chip->CH, param, clock, rate, timer_handler, irq_handler);
	chip->OPN.ST.ssg = ssg;
	chip->deltat.status_owner = chip;
	return true;
}

static void adpcm_chip_save_state(ym2610_chip *chip, const char *module, const char *prefix, int index)
{
	opn_engine *OPN = &chip->OPN;
	char name[64];
	uint32_t n = uint32_t(index);
	snprintf(name, sizeof(name), "%s->REGS", prefix);
	state_save_register_memory(module, n, name, chip->REGS, 1, 512);
	opn_save_state_st(module, index, &OPN->ST);
	opn_save_state_channels(module, index, chip->CH, 6);
	opn_save_state_sl3(module, index, prefix, &OPN->SL3);
	snprintf(name, sizeof(name), "%s->addr_A1", prefix);
	state_save_register_memory(module, n, name, &chip->addr_A1, 1, 1);
	if (!chip->rhythm)
		state_save_register_memory(module, n, "F2610->adpcm_arrivedEndAddress", &chip->adpcm_arrivedEndAddress, 1, 1);
	adpcma_save_state(module, index, chip->adpcma_channels);
	deltat_save_state(module, index, &chip->deltat);
	opn_save_state_timing(module, index, OPN);
}

// The reset steps the family shares, from the SSG reset on: the OPN part, the ADPCM-A
// channels' common fields and the Delta-T unit with the chip's address granularity and
// mode. The chip sets its prescaler before and its sample addresses after.
static void adpcm_chip_reset(ym2610_chip *chip, uint8_t address_shift, int chip_mode)
{
	opn_engine *OPN = &chip->OPN;
	OPN->ST.ssg->reset(OPN->ST.param);
	opn_reset_common(OPN, chip->CH, 6);
	opn_reset_regs_two_banks(OPN, chip->REGS);

	for (int c = 0; c < 6; c++)
	{
		adpcma_channel *ch = &chip->adpcma_channels[c];
		ch->step = adpcma_step(chip, c);
		ch->now_addr = 0;
		ch->now_step = 0;
		ch->level_mul = 0;
		ch->pan = &chip->adpcma_slots[3];
		ch->flag = 0;
		ch->adpcm_acc = 0;
		ch->adpcm_step = 0;
		ch->adpcm_out = 0;
	}
	chip->adpcma_total_level = 0x3f;
	chip->adpcm_arrivedEndAddress = 0;

	deltat_unit *dt = &chip->deltat;
	dt->output_base = chip->deltat_slots;
	dt->address_shift = address_shift;
	dt->output_range = 1 << 23;
	dt->freq_base = OPN->ST.freq_base;
	deltat_reset(dt, 3, chip_mode);
}

// The family's render loop over a set of FM channels.
static void adpcm_chip_update(ym2610_chip *chip, int32_t **buffers, int length, const int *chans, int count)
{
	opn_engine *OPN = &chip->OPN;
	int32_t *bufL = buffers[0];
	int32_t *bufR = buffers[1];
	int32_t *a = chip->adpcma_slots;
	int32_t *d = chip->deltat_slots;

	refresh_channels(OPN, chans, count);

	for (int i = 0; i < length; i++)
	{
		opn_advance_lfo(OPN);
		for (int k = 0; k < count; k++)
			OPN->channel_out[chans[k]] = 0;
		a[0] = a[1] = a[2] = a[3] = 0;
		d[0] = d[1] = d[2] = d[3] = 0;
		advance_eg_timer(OPN, chans, count);
		for (int k = 0; k < count; k++)
			opn_channel_calc(OPN, &chip->CH[chans[k]]);
		if (chip->deltat.portstate & 0x80)
			deltat_calc(&chip->deltat);
		for (adpcma_channel &ch : chip->adpcma_channels)
			if (ch.flag)
				adpcma_calc_channel(chip, &ch);

		int32_t left = a[2] + a[3] + ((d[2] + d[3]) >> 9);
		int32_t right = a[1] + a[3] + ((d[1] + d[3]) >> 9);
		for (int k = 0; k < count; k++)
		{
			int c = chans[k];
			left += (OPN->channel_out[c] >> 1) & int32_t(OPN->pan_masks[2 * c]);
			right += (OPN->channel_out[c] >> 1) & int32_t(OPN->pan_masks[2 * c + 1]);
		}
		bufL[i] = clamp16(left);
		bufR[i] = clamp16(right);
	}
}

// The post-load steps the family shares.
static void adpcm_chip_postload(ym2610_chip *chip)
{
	opn_engine *OPN = &chip->OPN;
	chip->addr_A1 &= 1;
	opn_replay_ssg(OPN, chip->REGS);
	opn_replay_regs(OPN, chip->REGS, true);
	opn_write_mode(OPN, 0x22, chip->REGS[0x22]);
	opn_postload_common(OPN, chip->REGS, 6);
	adpcma_postload(chip);
}

/***************************************************************************
    YM2610 / YM2610B
***************************************************************************/

static void ym2610_deltat_status_set(void *owner, uint8_t bits)
{
	static_cast<ym2610_chip *>(owner)->adpcm_arrivedEndAddress |= bits;
}

static void ym2610_deltat_status_reset(void *owner, uint8_t bits)
{
	static_cast<ym2610_chip *>(owner)->adpcm_arrivedEndAddress &= uint8_t(~bits);
}

ym2610_chip *ym2610_init(void *param, int index, int clock, int rate,
                         const uint8_t *adpcma_rom, uint32_t adpcma_size,
                         uint8_t *deltat_rom, uint32_t deltat_size,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler,
                         const opn_ssg_interface *ssg)
{
	ym2610_chip *chip = static_cast<ym2610_chip *>(calloc(1, sizeof(ym2610_chip)));
	if (chip == nullptr)
		return nullptr;
	if (!adpcm_chip_setup(chip, param, clock, rate, timer_handler, irq_handler, ssg))
	{
		free(chip);
		return nullptr;
	}
	chip->adpcma_rom = adpcma_rom;
	chip->adpcma_rom_size = (adpcma_rom != nullptr) ? adpcma_size : 0;
	deltat_unit *dt = &chip->deltat;
	dt->memory = deltat_rom;
	dt->memory_size = (deltat_rom != nullptr) ? deltat_size : 0;
	dt->status_set = ym2610_deltat_status_set;
	dt->status_reset = ym2610_deltat_status_reset;
	dt->eos_bit = 0x80;
	dt->brdy_bit = 0;

	ym2610_reset_chip(chip);
	adpcm_chip_save_state(chip, "YM2610", "F2610", index);
	return chip;
}

void ym2610_shutdown(ym2610_chip *chip)
{
	free(chip);
}

void ym2610_reset_chip(ym2610_chip *chip)
{
	opn_set_prescaler(&chip->OPN, 144, 144, 8);
	adpcm_chip_reset(chip, 8, 1);
	for (int c = 0; c < 6; c++)
	{
		adpcma_channel *ch = &chip->adpcma_channels[c];
		ch->start = 0;
		ch->end = 0;
		ch->flag_mask = uint8_t(1 << c);
	}
}

int ym2610_write(ym2610_chip *chip, int a, int v)
{
	opn_engine *OPN = &chip->OPN;
	v &= 0xff;
	switch (a & 3)
	{
		case 0:
			OPN->ST.address = uint8_t(v);
			chip->addr_A1 = 0;
			if (v < 16)
				OPN->ST.ssg->write(OPN->ST.param, 0, v);
			break;

		case 1:
		{
			if (chip->addr_A1 != 0)
				break;
			int r = OPN->ST.address;
			chip->REGS[r] = uint8_t(v);
			switch (r & 0xf0)
			{
				case 0x00:
					OPN->ST.ssg->write(OPN->ST.param, a, v);
					break;
				case 0x10:
					ym2610_update_request(OPN->ST.param);
					switch (r)
					{
						case 0x10: case 0x11: case 0x12: case 0x13: case 0x14: case 0x15:
						case 0x19: case 0x1a: case 0x1b:
							deltat_write(&chip->deltat, r - 0x10, v);
							break;
						case 0x1c:   // flag control: a set bit clears its end flag and masks it
							for (int c = 0; c < 6; c++)
								chip->adpcma_channels[c].flag_mask = uint8_t(~v & (1 << c));
							chip->deltat.eos_bit = uint8_t(~v & 0x80);
							chip->adpcm_arrivedEndAddress &= uint8_t(~v);
							break;
						default:
							logerror("YM2610: write to unknown deltat register %02x val=%02x\n", r, v);
							break;
					}
					break;
				case 0x20:
					ym2610_update_request(OPN->ST.param);
					opn_write_mode(OPN, r, v);
					break;
				default:
					ym2610_update_request(OPN->ST.param);
					opn_write_reg(OPN, r, v);
					break;
			}
			break;
		}

		case 2:
			OPN->ST.address = uint8_t(v);
			chip->addr_A1 = 1;
			break;

		case 3:
		{
			if (chip->addr_A1 != 1)
				break;
			ym2610_update_request(OPN->ST.param);
			int r = OPN->ST.address;
			chip->REGS[r | 0x100] = uint8_t(v);
			if (r < 0x30)
				adpcma_write(chip, r, v);
			else
				opn_write_reg(OPN, r | 0x100, v);
			break;
		}
	}
	return OPN->ST.irq;
}

int ym2610_read(ym2610_chip *chip, int a)
{
	opn_engine *OPN = &chip->OPN;
	switch (a & 3)
	{
		case 0:
			return opn_status_read(&OPN->ST) & 0x83;
		case 1:
			if (OPN->ST.address < 16)
				return OPN->ST.ssg->read(OPN->ST.param) & 0xff;
			return (OPN->ST.address == 0xff) ? 1 : 0;
		case 2:
			return chip->adpcm_arrivedEndAddress;
		default:
			return 0;
	}
}

void ym2610_update_one(ym2610_chip *chip, int32_t **buffers, int length)
{
	// a YM2610 has no channels 0 and 3: a program keying them expects a YM2610B
	for (int c : { 0, 3 })
		if (chip->CH[c].SLOT[SLOT4].key_on)
			logerror("YM2610-%p.CH%d is playing,Check whether the type of the chip is YM2610B\n", chip->OPN.ST.param, c);
	adpcm_chip_update(chip, buffers, length, ym2610_channels, 4);
}

void ym2610b_update_one(ym2610_chip *chip, int32_t **buffers, int length)
{
	adpcm_chip_update(chip, buffers, length, all_channels, 6);
}

int ym2610_timer_over(ym2610_chip *chip, int c)
{
	return opn_timer_over(&chip->OPN, c, ym2610_update_request);
}

void ym2610_postload(ym2610_chip *chip)
{
	if (chip == nullptr)
		return;
	adpcm_chip_postload(chip);
	const uint8_t *regs = chip->REGS;
	adpcma_write(chip, 0x01, regs[0x101]);
	for (int r = 0x08; r <= 0x0d; r++)
	{
		adpcma_write(chip, r, regs[0x100 + r]);
		adpcma_write(chip, r + 0x08, regs[0x108 + r]);
		adpcma_write(chip, r + 0x10, regs[0x110 + r]);
		adpcma_write(chip, r + 0x18, regs[0x118 + r]);
		adpcma_write(chip, r + 0x20, regs[0x120 + r]);
	}
	// the end flags the flag-control register masks
	for (int c = 0; c < 6; c++)
		chip->adpcma_channels[c].flag_mask = uint8_t(~regs[0x1c] & (1 << c));
	chip->deltat.eos_bit = uint8_t(~regs[0x1c] & 0x80);
	// only the unit registers this chip forwards: 0x1C is its flag control, and 0x16-0x18
	// and 0x1D-0x1F never reach the unit
	const uint16_t forwarded = 0x003e | 0x0e00;
	deltat_postload(&chip->deltat, &regs[0x10], forwarded);
}

/***************************************************************************
    YM2608
***************************************************************************/

static void ym2608_deltat_status_set(void *owner, uint8_t bits)
{
	opn_status_set(&static_cast<ym2608_chip *>(owner)->OPN.ST, bits);
}

static void ym2608_deltat_status_reset(void *owner, uint8_t bits)
{
	opn_status_reset(&static_cast<ym2608_chip *>(owner)->OPN.ST, bits);
}

// The start and end bytes of the six rhythm sounds in the built-in table.
static const uint16_t rhythm_bounds[6][2] =
{
	{ 0x0000, 0x01bf }, { 0x01c0, 0x043f }, { 0x0440, 0x1b7f },
	{ 0x1b80, 0x1cff }, { 0x1d00, 0x1f7f }, { 0x1f80, 0x1fff },
};

ym2608_chip *ym2608_init(void *param, int index, int clock, int rate,
                         uint8_t *deltat_rom, uint32_t deltat_size,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler,
                         const opn_ssg_interface *ssg)
{
	ym2608_chip *chip = static_cast<ym2608_chip *>(calloc(1, sizeof(ym2608_chip)));
	if (chip == nullptr)
		return nullptr;
	if (!adpcm_chip_setup(chip, param, clock, rate, timer_handler, irq_handler, ssg))
	{
		free(chip);
		return nullptr;
	}
	chip->rhythm = 1;
	chip->adpcma_rom = ym2608_rhythm_rom.data();
	chip->adpcma_rom_size = uint32_t(ym2608_rhythm_rom.size());
	deltat_unit *dt = &chip->deltat;
	dt->memory = deltat_rom;
	dt->memory_size = (deltat_rom != nullptr) ? deltat_size : 0;
	dt->status_set = ym2608_deltat_status_set;
	dt->status_reset = ym2608_deltat_status_reset;
	dt->eos_bit = 0x04;
	dt->brdy_bit = 0x08;

	ym2608_reset_chip(chip);
	adpcm_chip_save_state(chip, "YM2608", "F2608", index);
	// the flags the program enabled are part of the chip's state
	state_save_register_memory("YM2608", uint32_t(index), "F2608->flag_enable", &chip->flag_enable, 1, 1);
	return chip;
}

void ym2608_shutdown(ym2608_chip *chip)
{
	free(chip);
}

static void ym2608_prescaler(ym2608_chip *chip, int sel)
{
	opn_prescaler_write(&chip->OPN, sel, 2);
	chip->deltat.freq_base = chip->OPN.ST.freq_base;
}

// Register 0x29: bit 7 opens channels 3-5 to key-on writes, bits 0-4 enable IRQ sources.
static void ym2608_irq_enable_write(ym2608_chip *chip, int v)
{
	opn_engine *OPN = &chip->OPN;
	if (v & 0x80)
		OPN->type |= 4;
	else
		OPN->type &= uint8_t(~4);
	chip->irq_enable = uint8_t(v & 0x1f);
	opn_irqmask_set(&OPN->ST, chip->irq_enable & chip->flag_enable);
}

void ym2608_reset_chip(ym2608_chip *chip)
{
	opn_engine *OPN = &chip->OPN;
	ym2608_prescaler(chip, 0);
	OPN->type &= uint8_t(~4);
	chip->irq_enable = 0x1f;
	chip->flag_enable = 0xe3;   // the Delta-T end and ready flags start hidden
	adpcm_chip_reset(chip, 5, 0);
	opn_irqmask_set(&OPN->ST, chip->irq_enable & chip->flag_enable);
	for (int c = 0; c < 6; c++)
	{
		adpcma_channel *ch = &chip->adpcma_channels[c];
		ch->start = rhythm_bounds[c][0];
		ch->end = rhythm_bounds[c][1];
		ch->flag_mask = 0;
	}
}

int ym2608_write(ym2608_chip *chip, int a, int v)
{
	opn_engine *OPN = &chip->OPN;
	v &= 0xff;
	switch (a & 3)
	{
		case 0:
			OPN->ST.address = uint8_t(v);
			chip->addr_A1 = 0;
			if (v < 16)
				OPN->ST.ssg->write(OPN->ST.param, 0, v);
			if (v >= 0x2d && v <= 0x2f)
				ym2608_prescaler(chip, v);
			break;

		case 1:
		{
			if (chip->addr_A1 != 0)
				break;
			int r = OPN->ST.address;
			chip->REGS[r] = uint8_t(v);
			switch (r & 0xf0)
			{
				case 0x00:
					OPN->ST.ssg->write(OPN->ST.param, a, v);
					break;
				case 0x10:
					ym2608_update_request(OPN->ST.param);
					adpcma_write(chip, r - 0x10, v);
					break;
				case 0x20:
					if (r == 0x29)
						ym2608_irq_enable_write(chip, v);
					else
					{
						ym2608_update_request(OPN->ST.param);
						opn_write_mode(OPN, r, v);
					}
					break;
				default:
					ym2608_update_request(OPN->ST.param);
					opn_write_reg(OPN, r, v);
					break;
			}
			break;
		}

		case 2:
			OPN->ST.address = uint8_t(v);
			chip->addr_A1 = 1;
			break;

		case 3:
		{
			if (chip->addr_A1 != 1)
				break;
			int r = OPN->ST.address;
			chip->REGS[r | 0x100] = uint8_t(v);
			ym2608_update_request(OPN->ST.param);
			if (r < 0x10)
			{
				if (r == 0x0e)
					logerror("YM2608: write to DAC data (unimplemented) value=%02x\n", v);
				else
					deltat_write(&chip->deltat, r, v);
			}
			else if (r == 0x10)
			{
				if (v & 0x80)
				{
					// every flag but the Delta-T ready flag is cleared
					OPN->ST.status &= 0x08;
					opn_status_reset(&OPN->ST, 0);
				}
				else
				{
					chip->flag_enable = uint8_t(~(v & 0x1f));
					opn_irqmask_set(&OPN->ST, chip->irq_enable & chip->flag_enable);
				}
			}
			else if (r >= 0x20)
				opn_write_reg(OPN, r | 0x100, v);
			break;
		}
	}
	return OPN->ST.irq;
}

int ym2608_read(ym2608_chip *chip, int a)
{
	opn_engine *OPN = &chip->OPN;
	switch (a & 3)
	{
		case 0:
			return opn_status_read(&OPN->ST) & 0x83;
		case 1:
			if (OPN->ST.address < 16)
				return OPN->ST.ssg->read(OPN->ST.param) & 0xff;
			return (OPN->ST.address == 0xff) ? 1 : 0;
		case 2:
			return (opn_status_read(&OPN->ST) & (chip->flag_enable | 0x80)) | (chip->deltat.busy ? 0x20 : 0);
		default:
			if (OPN->ST.address == 0x08)
				return deltat_read(&chip->deltat);
			if (OPN->ST.address == 0x0f)
			{
				logerror("YM2608 A/D convertion is accessed but not implemented !\n");
				return 0x80;
			}
			return 0;
	}
}

void ym2608_update_one(ym2608_chip *chip, int32_t **buffers, int length)
{
	adpcm_chip_update(chip, buffers, length, all_channels, 6);
	// an end flag raised during the update reaches the IRQ line
	opn_status_set(&chip->OPN.ST, 0);
}

int ym2608_timer_over(ym2608_chip *chip, int c)
{
	return opn_timer_over(&chip->OPN, c, ym2608_update_request);
}

void ym2608_postload(ym2608_chip *chip)
{
	if (chip == nullptr)
		return;
	const uint8_t *regs = chip->REGS;
	ym2608_prescaler(chip, 1);
	ym2608_irq_enable_write(chip, regs[0x29]);
	adpcm_chip_postload(chip);
	adpcma_write(chip, 0x01, regs[0x11]);
	for (int c = 0; c < 6; c++)
		adpcma_write(chip, 0x08 + c, regs[0x18 + c]);
	deltat_postload(&chip->deltat, &regs[0x100]);
}
