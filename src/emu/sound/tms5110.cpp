// TMS5110 chip core. Bits arrive one at a time from the M0 callback into a 64-entry
// FIFO; the parser asks for exactly the bits each field group lacks.
#include "tms5110.h"

#include <cstdlib>
#include <cstring>

#include "lpc.h"
#include "restrack.h"
#include "state.h"

static const char SOURCE_FILE[] = "src/emu/sound/tms5110";

struct tms5110_state
{
	uint8_t fifo[64];
	uint8_t fifo_head;
	uint8_t fifo_tail;
	uint8_t fifo_count;
	uint8_t PDC;
	uint8_t CTL_pins;
	uint8_t speaking_now;
	uint8_t speak_delay_frames;
	uint8_t talk_status;
	int (*M0_callback)();

	uint16_t old_energy, old_pitch;
	int32_t old_k[10];
	uint16_t new_energy, new_pitch;
	int32_t new_k[10];
	uint16_t current_energy, current_pitch;
	int32_t current_k[10];
	uint16_t target_energy, target_pitch;
	int32_t target_k[10];

	uint8_t interp_count;
	uint8_t sample_count;
	int32_t pitch_count;
	int32_t u[11];
	int32_t x[10];
	int32_t RNG;
};

static const uint16_t energytable[16] = { 0, 2, 4, 6, 8, 12, 16, 22, 32, 46, 66, 94, 126, 170, 228, 511 };
static const uint16_t pitchtable[32] =
{
	0, 15, 16, 17, 19, 21, 22, 25, 26, 29, 32, 36, 40, 42, 46, 50,
	55, 60, 64, 68, 72, 76, 80, 84, 86, 93, 101, 110, 120, 132, 144, 159
};
static const int16_t k1table[32] =
{
	-32064, -31872, -31808, -31680, -31552, -31424, -31232, -30848, -30592, -30336, -30016, -29696, -29376, -28928, -28480, -27968,
	-26368, -24320, -21696, -18432, -14528, -10112, -5184, -64, 5120, 10048, 14464, 18368, 21568, 24256, 26304, 27904
};
static const int16_t k2table[32] =
{
	-20992, -19392, -17536, -15616, -13504, -11200, -8832, -6336, -3776, -1152, 1536, 4096, 6720, 9152, 11520, 13760,
	15872, 17792, 19584, 21184, 22656, 23936, 25088, 26112, 27008, 27840, 28480, 29120, 29632, 30080, 30464, 32384
};
static const int16_t k3table[16] = { -28224, -24768, -21312, -17856, -14400, -10944, -7488, -4032, -576, 2880, 6272, 9728, 13184, 16640, 20096, 23552 };
static const int16_t k4table[16] = { -20992, -17472, -13888, -10304, -6784, -3200, 320, 3904, 7424, 11008, 14592, 18112, 21696, 25216, 28800, 32384 };
static const int16_t k5table[16] = { -20992, -18048, -15040, -12096, -9088, -6144, -3200, -192, 2752, 5760, 8704, 11648, 14656, 17600, 20608, 23552 };
static const int16_t k6table[16] = { -16384, -13568, -10752, -7872, -5056, -2240, 640, 3456, 6272, 9152, 11968, 14848, 17664, 20480, 23360, 26176 };
static const int16_t k7table[16] = { -19712, -16640, -13568, -10496, -7488, -4416, -1344, 1728, 4800, 7808, 10880, 13952, 17024, 20096, 23104, 26176 };
static const int16_t k8table[8] = { -16384, -10304, -4224, 1856, 7936, 14016, 20096, 26176 };
static const int16_t k9table[8] = { -16384, -11264, -6144, -960, 4160, 9344, 14464, 19648 };
static const int16_t k10table[8] = { -13120, -8448, -3776, 896, 5568, 10240, 14976, 19648 };

static const int interp_divisor[8] = { 8, 8, 8, 4, 4, 2, 2, 1 };

// Values restored from a state file are brought back into what they index.
static void tms5110_postload(void *param)
{
	tms5110_state *tms = static_cast<tms5110_state *>(param);
	tms->fifo_head &= 63;
	tms->fifo_tail &= 63;
	if (tms->fifo_count > 64)
		tms->fifo_count = 64;
	tms->CTL_pins &= 15;
	tms->interp_count %= 25;
	tms->sample_count %= 200;
	if (tms->pitch_count < 0)
		tms->pitch_count = 0;
}

tms5110_state *tms5110_create(const char *module, int index)
{
	tms5110_state *tms = static_cast<tms5110_state *>(checked_malloc(sizeof(tms5110_state), SOURCE_FILE, __LINE__));
	memset(tms, 0, sizeof(*tms));

	state_save_register_memory(module, index, "tms->fifo", tms->fifo, 1, 64);
	state_save_register_memory(module, index, "tms->fifo_head", &tms->fifo_head, 1, 1);
	state_save_register_memory(module, index, "tms->fifo_tail", &tms->fifo_tail, 1, 1);
	state_save_register_memory(module, index, "tms->fifo_count", &tms->fifo_count, 1, 1);
	state_save_register_memory(module, index, "tms->PDC", &tms->PDC, 1, 1);
	state_save_register_memory(module, index, "tms->CTL_pins", &tms->CTL_pins, 1, 1);
	state_save_register_memory(module, index, "tms->speaking_now", &tms->speaking_now, 1, 1);
	state_save_register_memory(module, index, "tms->speak_delay_frames", &tms->speak_delay_frames, 1, 1);
	state_save_register_memory(module, index, "tms->talk_status", &tms->talk_status, 1, 1);
	state_save_register_memory(module, index, "tms->old_energy", &tms->old_energy, 2, 1);
	state_save_register_memory(module, index, "tms->old_pitch", &tms->old_pitch, 2, 1);
	state_save_register_memory(module, index, "tms->old_k", tms->old_k, 4, 10);
	state_save_register_memory(module, index, "tms->new_energy", &tms->new_energy, 2, 1);
	state_save_register_memory(module, index, "tms->new_pitch", &tms->new_pitch, 2, 1);
	state_save_register_memory(module, index, "tms->new_k", tms->new_k, 4, 10);
	state_save_register_memory(module, index, "tms->current_energy", &tms->current_energy, 2, 1);
	state_save_register_memory(module, index, "tms->current_pitch", &tms->current_pitch, 2, 1);
	state_save_register_memory(module, index, "tms->current_k", tms->current_k, 4, 10);
	state_save_register_memory(module, index, "tms->target_energy", &tms->target_energy, 2, 1);
	state_save_register_memory(module, index, "tms->target_pitch", &tms->target_pitch, 2, 1);
	state_save_register_memory(module, index, "tms->target_k", tms->target_k, 4, 10);
	state_save_register_memory(module, index, "tms->interp_count", &tms->interp_count, 1, 1);
	state_save_register_memory(module, index, "tms->sample_count", &tms->sample_count, 1, 1);
	state_save_register_memory(module, index, "tms->pitch_count", &tms->pitch_count, 4, 1);
	state_save_register_memory(module, index, "tms->u", tms->u, 4, 11);
	state_save_register_memory(module, index, "tms->x", tms->x, 4, 10);
	state_save_register_memory(module, index, "tms->RNG", &tms->RNG, 4, 1);
	state_save_register_postload_ptr(tms5110_postload, tms);
	return tms;
}

void tms5110_destroy(tms5110_state *chip)
{
	free(chip);
}

void tms5110_set_M0_callback(tms5110_state *chip, int (*func)())
{
	chip->M0_callback = func;
}

void tms5110_reset_chip(tms5110_state *tms)
{
	memset(tms->fifo, 0, sizeof(tms->fifo));
	tms->fifo_head = tms->fifo_tail = tms->fifo_count = 0;
	tms->CTL_pins = 0;
	tms->RNG = 0x1fff;
	tms->talk_status = tms->speak_delay_frames = tms->speaking_now = 0;

	tms->old_energy = tms->new_energy = tms->current_energy = tms->target_energy = 0;
	tms->old_pitch = tms->new_pitch = tms->current_pitch = tms->target_pitch = 0;
	memset(tms->old_k, 0, sizeof(tms->old_k));
	memset(tms->new_k, 0, sizeof(tms->new_k));
	memset(tms->current_k, 0, sizeof(tms->current_k));
	memset(tms->target_k, 0, sizeof(tms->target_k));
	tms->interp_count = tms->sample_count = 0;
	tms->pitch_count = 0;
	memset(tms->u, 0, sizeof(tms->u));
	memset(tms->x, 0, sizeof(tms->x));
}

void tms5110_CTL_set(tms5110_state *tms, int data)
{
	tms->CTL_pins = uint8_t(data & 0x0f);
}

void tms5110_PDC_set(tms5110_state *tms, int data)
{
	const uint8_t level = uint8_t(data & 1);
	if (tms->PDC == level)
		return;
	tms->PDC = level;
	if (level != 0)
		return;
	switch (tms->CTL_pins & 0x0e)
	{
		case 0x00:  // stop
			tms->speaking_now = tms->talk_status = 0;
			break;
		case 0x0a:  // speak
			tms->speaking_now = 1;
			break;
		default:
			break;
	}
}

int tms5110_status_read(tms5110_state *tms)
{
	return tms->talk_status;
}

int tms5110_ready_read(tms5110_state *tms)
{
	return tms->fifo_count < 63;
}

// Asks M0 for the bits the FIFO lacks for a group of `count`.
static void request_bits(tms5110_state *tms, int count)
{
	for (int i = tms->fifo_count; i < count; i++)
	{
		if (tms->M0_callback == nullptr)
			return;
		const int bit = tms->M0_callback() & 1;
		if (tms->fifo_count < 64)
		{
			tms->fifo[tms->fifo_tail] = uint8_t(bit);
			tms->fifo_tail = (tms->fifo_tail + 1) & 63;
			tms->fifo_count++;
		}
	}
}

static int extract_bits(tms5110_state *tms, int count)
{
	int val = 0;
	while (count--)
	{
		int bit = 0;
		if (tms->fifo_count)
		{
			bit = tms->fifo[tms->fifo_head];
			tms->fifo_head = (tms->fifo_head + 1) & 63;
			tms->fifo_count--;
		}
		val = (val << 1) | bit;
	}
	return val;
}

static void parse_frame(tms5110_state *tms)
{
	request_bits(tms, 4);
	const int energy = extract_bits(tms, 4);
	tms->new_energy = energytable[energy];
	if (energy == 0)
	{
		memset(tms->new_k, 0, sizeof(tms->new_k));
		return;
	}
	if (energy == 15)
	{
		tms->fifo_head = tms->fifo_tail = tms->fifo_count = 0;
		return;
	}

	request_bits(tms, 1);
	const int repeat = extract_bits(tms, 1);
	request_bits(tms, 5);
	const int pitch = extract_bits(tms, 5);
	tms->new_pitch = pitchtable[pitch];
	if (repeat)
		return;

	request_bits(tms, pitch == 0 ? 18 : 39);
	tms->new_k[0] = k1table[extract_bits(tms, 5)];
	tms->new_k[1] = k2table[extract_bits(tms, 5)];
	tms->new_k[2] = k3table[extract_bits(tms, 4)];
	tms->new_k[3] = k4table[extract_bits(tms, 4)];
	if (pitch == 0)
	{
		for (int i = 4; i < 10; i++)
			tms->new_k[i] = 0;
		return;
	}
	tms->new_k[4] = k5table[extract_bits(tms, 4)];
	tms->new_k[5] = k6table[extract_bits(tms, 4)];
	tms->new_k[6] = k7table[extract_bits(tms, 4)];
	tms->new_k[7] = k8table[extract_bits(tms, 3)];
	tms->new_k[8] = k9table[extract_bits(tms, 3)];
	tms->new_k[9] = k10table[extract_bits(tms, 3)];
}

static void jump_to_new(tms5110_state *tms)
{
	tms->current_pitch = tms->target_pitch = tms->new_pitch;
	memcpy(tms->current_k, tms->new_k, sizeof(tms->current_k));
	memcpy(tms->target_k, tms->new_k, sizeof(tms->target_k));
}

void tms5110_process(tms5110_state *tms, int16_t *buffer, unsigned int size)
{
	int buf_count = 0;

	if (!tms->speaking_now)
		goto empty;

	if (!tms->talk_status)
	{
		// the first bit after a speak command is a dummy
		if (tms->M0_callback != nullptr)
			tms->M0_callback();
		tms->new_energy = tms->new_pitch = 0;
		memset(tms->new_k, 0, sizeof(tms->new_k));
		tms->talk_status = 1;
	}

	while (size > 0 && tms->speaking_now)
	{
		if (tms->interp_count == 0 && tms->sample_count == 0)
		{
			tms->old_energy = tms->new_energy;
			tms->old_pitch = tms->new_pitch;
			memcpy(tms->old_k, tms->new_k, sizeof(tms->old_k));

			if (tms->old_energy == 511)
			{
				tms->pitch_count = 0;
				tms->interp_count = tms->sample_count = 0;
				tms->current_energy = tms->target_energy = 0;
				tms->talk_status = tms->speaking_now = 0;
				goto empty;
			}

			parse_frame(tms);

			tms->current_energy = tms->old_energy;
			tms->current_pitch = tms->old_pitch;
			memcpy(tms->current_k, tms->old_k, sizeof(tms->current_k));

			if (tms->new_energy == 511)
			{
				tms->target_energy = 0;
				tms->target_pitch = tms->old_pitch;
				memcpy(tms->target_k, tms->old_k, sizeof(tms->target_k));
			}
			else if ((tms->old_energy == 0 && tms->new_energy != 0) || (tms->old_pitch == 0 && tms->new_pitch != 0) ||
					(tms->old_pitch != 0 && tms->new_pitch == 0))
			{
				tms->target_energy = tms->new_energy;
				jump_to_new(tms);
			}
			else
			{
				tms->target_energy = tms->new_energy;
				tms->target_pitch = tms->new_pitch;
				memcpy(tms->target_k, tms->new_k, sizeof(tms->target_k));
			}
		}
		else if (tms->interp_count == 0)
		{
			const int d = interp_divisor[tms->sample_count / 25];
			tms->current_energy = uint16_t(tms->current_energy + (int(tms->target_energy) - int(tms->current_energy)) / d);
			tms->current_pitch = uint16_t(tms->current_pitch + (int(tms->target_pitch) - int(tms->current_pitch)) / d);
			for (int i = 0; i < 10; i++)
				tms->current_k[i] += int32_t((int64_t(tms->target_k[i]) - tms->current_k[i]) / d);
		}

		if (tms->current_energy == 0)
			tms->u[10] = 0;
		else if (tms->old_pitch == 0)
		{
			const int r = (tms->RNG & 1) ? -64 : 64;
			const int32_t rng = tms->RNG;
			tms->RNG = (rng >> 1) | ((((rng >> 12) ^ (rng >> 10) ^ (rng >> 9) ^ rng) & 1) << 12);
			tms->u[10] = (r * tms->current_energy) / 256;
		}
		else
			tms->u[10] = (lpc_chirp_table[tms->pitch_count % 51] * tms->current_energy) / 256;

		lpc_lattice(tms->current_k, tms->u, tms->x);
		buffer[buf_count++] = int16_t(lpc_ti_output(tms->u[0]));

		tms->sample_count = (tms->sample_count + 1) % 200;
		tms->pitch_count = tms->current_pitch ? (tms->pitch_count + 1) % tms->current_pitch : 0;
		tms->interp_count = (tms->interp_count + 1) % 25;
		size--;
	}

empty:
	while (size > 0)
	{
		tms->sample_count = (tms->sample_count + 1) % 200;
		tms->interp_count = (tms->interp_count + 1) % 25;
		buffer[buf_count++] = 0;
		size--;
	}
}

// Both the TMS5110 interface and the M58817 render through this.
void tms5110_render(tms5110_state *chip, int32_t *buffer, int length)
{
	int16_t sample_data[10000];
	while (length > 0)
	{
		const int chunk = length < 10000 ? length : 10000;
		tms5110_process(chip, sample_data, unsigned(chunk));
		for (int i = 0; i < chunk; i++)
			*buffer++ = sample_data[i];
		length -= chunk;
	}
}
