// SP0250: a frame plays for pitch x repeat samples; the next complete frame is taken
// from the FIFO on the sample after. A periodic timer keeps the stream running at the
// chip's rate so that DRQ follows even when nothing else updates it.
#include "sp0250.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/sp0250";

struct sp0250_filter
{
	int16_t F, B;
	int16_t z1, z2;
};

struct sp0250_state
{
	int16_t amp;
	uint8_t pitch;
	uint8_t repeat;
	int pcount;
	int rcount;
	int playing;
	uint32_t RNG;
	stream *channel;
	int voiced;
	uint8_t fifo[15];
	int fifo_pos;
	void (*drq)(int state);
	sp0250_filter filter[6];
};

static const uint16_t sp0250_coefs[128] =
{
	0, 9, 17, 25, 33, 41, 49, 57, 65, 73, 81, 89, 97, 105, 113, 121,
	129, 137, 145, 153, 161, 169, 177, 185, 193, 201, 203, 217, 225, 233, 241, 249,
	257, 265, 273, 281, 289, 297, 301, 305, 309, 313, 317, 321, 325, 329, 333, 337,
	341, 345, 349, 353, 357, 361, 365, 369, 373, 377, 381, 385, 389, 393, 397, 401,
	405, 409, 413, 417, 421, 425, 427, 429, 431, 433, 435, 437, 439, 441, 443, 445,
	447, 449, 451, 453, 455, 457, 459, 461, 463, 465, 467, 469, 471, 473, 475, 477,
	479, 481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 491, 492, 493, 494, 495,
	496, 497, 498, 499, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511
};

static int16_t coefficient(uint8_t code)
{
	const int16_t magnitude = int16_t(sp0250_coefs[code & 0x7f]);
	return (code & 0x80) ? magnitude : int16_t(-magnitude);
}

static void set_drq(sp0250_state *sp, int state)
{
	if (sp->drq != nullptr)
		sp->drq(state);
}

static void load_values(sp0250_state *sp)
{
	sp->filter[0].B = coefficient(sp->fifo[0]);
	sp->filter[0].F = coefficient(sp->fifo[1]);
	sp->amp = int16_t((sp->fifo[2] & 0x1f) << (sp->fifo[2] >> 5));
	sp->filter[1].B = coefficient(sp->fifo[3]);
	sp->filter[1].F = coefficient(sp->fifo[4]);
	sp->pitch = sp->fifo[5];
	sp->filter[2].B = coefficient(sp->fifo[6]);
	sp->filter[2].F = coefficient(sp->fifo[7]);
	sp->repeat = sp->fifo[8] & 0x3f;
	sp->voiced = sp->fifo[8] & 0x40;
	sp->filter[3].B = coefficient(sp->fifo[9]);
	sp->filter[3].F = coefficient(sp->fifo[10]);
	sp->filter[4].B = coefficient(sp->fifo[11]);
	sp->filter[4].F = coefficient(sp->fifo[12]);
	sp->filter[5].B = coefficient(sp->fifo[13]);
	sp->filter[5].F = coefficient(sp->fifo[14]);
	sp->fifo_pos = 0;
	set_drq(sp, 1);

	sp->pcount = 0;
	sp->rcount = 0;
	for (sp0250_filter &f : sp->filter)
		f.z1 = f.z2 = 0;
	sp->playing = 1;
}

static void sp0250_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	sp0250_state *sp = static_cast<sp0250_state *>(param);
	stream_sample_t *output = outputs[0];
	for (int i = 0; i < length; i++)
	{
		if (sp->playing)
		{
			int16_t z0;
			if (sp->voiced)
				z0 = sp->pcount == 0 ? sp->amp : 0;
			else
			{
				if (sp->RNG & 1)
				{
					z0 = sp->amp;
					sp->RNG ^= 0x24000;
				}
				else
					z0 = int16_t(-sp->amp);
				sp->RNG >>= 1;
			}

			for (sp0250_filter &f : sp->filter)
			{
				z0 = int16_t(z0 + ((f.z1 * f.F) >> 8) + ((f.z2 * f.B) >> 9));
				f.z2 = f.z1;
				f.z1 = z0;
			}
			output[i] = z0 << 3;

			if (++sp->pcount >= sp->pitch)
			{
				sp->pcount = 0;
				if (++sp->rcount >= sp->repeat)
					sp->playing = 0;
			}
		}
		else
			output[i] = 0;

		if (!sp->playing && sp->fifo_pos == 15)
			load_values(sp);
	}
}

static void sp0250_timer_tick(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	stream_update(static_cast<sp0250_state *>(ptr)->channel);
}

WRITE8_HANDLER(sp0250_w)
{
	(void)offset;
	sp0250_state *sp = static_cast<sp0250_state *>(sndti_token(SOUND_SP0250, 0));
	if (sp->fifo_pos == 15)
		return;
	sp->fifo[sp->fifo_pos++] = data;
	if (sp->fifo_pos == 15)
		set_drq(sp, 0);
}

static void *sp0250_start(int index, int clock, const void *config)
{
	(void)index;
	sp0250_state *sp = static_cast<sp0250_state *>(restrack_malloc(sizeof(sp0250_state), SOURCE_FILE, __LINE__));
	memset(sp, 0, sizeof(*sp));
	sp->RNG = 1;
	sp->drq = config ? static_cast<const sp0250_interface *>(config)->drq_callback : nullptr;
	set_drq(sp, 1);

	if (clock > 0)
	{
		const attotime period = attotime_mul(attotime{ 0, ATTOS_PER_SECOND / clock }, 336);
		timer_pulse(period, sp, 0, sp0250_timer_tick, SOURCE_FILE, __LINE__, "sp0250_timer_tick");
	}
	sp->channel = stream_create(0, 1, clock / 336, sp, sp0250_update);
	return sp;
}

static void sp0250_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void sp0250_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(sp0250_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(sp0250_start); break;
		case SNDINFO_STR_NAME:          info->s = "SP0250"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "GI speech"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.1"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_SP0250, sp0250_get_info);
