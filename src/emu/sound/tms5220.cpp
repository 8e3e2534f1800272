// TMS5220 chip core. Frames come from the 16-byte FIFO (speak external) or bit-serially
// from the driver's read callback (speak); each frame is interpolated over 200 samples
// in eight steps and drives the lattice with the chirp or the noise register.
#include "tms5220.h"

#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "lpc.h"
#include "restrack.h"
#include "state.h"

static const char SOURCE_FILE[] = "src/emu/sound/tms5220";

struct tms5220_state
{
	uint8_t fifo[16];
	uint8_t fifo_head;
	uint8_t fifo_tail;
	uint8_t fifo_count;
	uint8_t fifo_bits_taken;
	uint8_t tms5220_speaking;
	uint8_t speak_external;
	uint8_t talk_status;
	uint8_t first_frame;
	uint8_t last_frame;
	uint8_t buffer_low;
	uint8_t buffer_empty;
	uint8_t irq_pin;
	void (*irq_func)(int state);

	uint16_t old_energy, old_pitch;
	int32_t old_k[10];
	uint16_t new_energy, new_pitch;
	int32_t new_k[10];
	uint16_t current_energy, current_pitch;
	int32_t current_k[10];
	uint16_t target_energy, target_pitch;
	int32_t target_k[10];
	uint16_t previous_energy;

	uint8_t interp_count;
	uint8_t sample_count;
	uint16_t pitch_count;
	int32_t u[11];
	int32_t x[10];
	int32_t RNG;
	int8_t excitation_data;

	int (*read_callback)(int count);
	void (*load_address_callback)(int data);
	void (*read_and_branch_callback)();
	uint8_t schedule_dummy_read;
	uint8_t data_register;
	uint8_t RDB_flag;
	int variant;
	uint8_t digital_select;
};

static const uint16_t energytable[16] =
{
	0x0000, 0x00c0, 0x0140, 0x01c0, 0x0280, 0x0380, 0x0500, 0x0740,
	0x0a00, 0x0e40, 0x1440, 0x1c80, 0x2840, 0x38c0, 0x5040, 0x7fc0
};

static const uint16_t pitchtable[64] =
{
	0, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
	31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 47, 49,
	51, 53, 54, 57, 59, 61, 63, 66, 69, 71, 73, 77, 79, 81, 85, 87,
	92, 95, 99, 102, 106, 110, 115, 119, 123, 128, 133, 138, 143, 149, 154, 160
};

static const int16_t k1table[32] =
{
	-32064, -31872, -31808, -31680, -31552, -31424, -31232, -30848, -30592, -30336, -30016, -29696, -29376, -28928, -28480, -27968,
	-26368, -24256, -21632, -18368, -14528, -10048, -5184, 0, 5184, 10048, 14528, 18368, 21632, 24256, 26368, 27968
};
static const int16_t k2table[32] =
{
	-20992, -19328, -17536, -15552, -13440, -11200, -8768, -6272, -3712, -1088, 1536, 4160, 6720, 9216, 11584, 13824,
	15936, 17856, 19648, 21248, 22656, 24000, 25152, 26176, 27072, 27840, 28544, 29120, 29632, 30080, 30464, 32384
};
static const int16_t k3table[16] = { -28160, -24832, -21248, -17920, -14336, -11008, -7424, -4096, -512, 2816, 6400, 9728, 13312, 16640, 20224, 23552 };
static const int16_t k4table[16] = { -20992, -17408, -13824, -10240, -6656, -3072, 256, 3840, 7424, 11008, 14592, 18176, 21760, 25344, 28928, 32256 };
static const int16_t k5table[16] = { -20992, -17920, -15104, -12032, -8960, -6144, -3072, -256, 2816, 5888, 8704, 11776, 14592, 17664, 20736, 23552 };
static const int16_t k6table[16] = { -16384, -13568, -10752, -7936, -5120, -2304, 768, 3584, 6400, 9216, 12032, 14848, 17664, 20480, 23296, 26112 };
static const int16_t k7table[16] = { -19712, -16640, -13568, -10496, -7424, -4352, -1280, 1792, 4864, 7936, 11008, 14080, 17152, 20224, 23040, 26112 };
static const int16_t k8table[8] = { -16384, -10240, -4096, 1792, 7936, 14080, 20224, 26112 };
static const int16_t k9table[8] = { -16384, -11264, -6144, -1024, 4096, 9472, 14592, 19712 };
static const int16_t k10table[8] = { -13056, -8448, -3840, 1024, 5632, 8192, 15104, 19712 };

static const int interp_shift[8] = { 3, 3, 3, 2, 2, 1, 1, 0 };

static void set_interrupt_state(tms5220_state *tms, int state)
{
	if (tms->irq_func != nullptr && state != tms->irq_pin)
		tms->irq_func(state);
	tms->irq_pin = uint8_t(state);
}

static void check_buffer_low(tms5220_state *tms)
{
	if (tms->fifo_count <= 8)
	{
		if (!tms->buffer_low)
			set_interrupt_state(tms, 1);
		tms->buffer_low = 1;
	}
	else
		tms->buffer_low = 0;
}

static void empty_fifo(tms5220_state *tms)
{
	tms->fifo_head = tms->fifo_tail = tms->fifo_count = tms->fifo_bits_taken = 0;
}

static void do_dummy_read(tms5220_state *tms)
{
	if (tms->schedule_dummy_read)
	{
		tms->schedule_dummy_read = 0;
		if (tms->read_callback != nullptr)
			tms->read_callback(1);
	}
}

// Values restored from a state file are brought back into what they index.
static void tms5220_postload(void *param)
{
	tms5220_state *tms = static_cast<tms5220_state *>(param);
	tms->fifo_head &= 15;
	tms->fifo_tail &= 15;
	if (tms->fifo_count > 16)
		tms->fifo_count = 16;
	tms->fifo_bits_taken &= 7;
	tms->interp_count %= 25;
	tms->sample_count %= 200;
}

tms5220_state *tms5220_create(int index)
{
	tms5220_state *tms = static_cast<tms5220_state *>(checked_malloc(sizeof(tms5220_state), SOURCE_FILE, __LINE__));
	memset(tms, 0, sizeof(*tms));

	static const char module[] = "tms5220";
	state_save_register_memory(module, index, "tms->fifo", tms->fifo, 1, 16);
	state_save_register_memory(module, index, "tms->fifo_head", &tms->fifo_head, 1, 1);
	state_save_register_memory(module, index, "tms->fifo_tail", &tms->fifo_tail, 1, 1);
	state_save_register_memory(module, index, "tms->fifo_count", &tms->fifo_count, 1, 1);
	state_save_register_memory(module, index, "tms->fifo_bits_taken", &tms->fifo_bits_taken, 1, 1);
	state_save_register_memory(module, index, "tms->tms5220_speaking", &tms->tms5220_speaking, 1, 1);
	state_save_register_memory(module, index, "tms->speak_external", &tms->speak_external, 1, 1);
	state_save_register_memory(module, index, "tms->talk_status", &tms->talk_status, 1, 1);
	state_save_register_memory(module, index, "tms->first_frame", &tms->first_frame, 1, 1);
	state_save_register_memory(module, index, "tms->last_frame", &tms->last_frame, 1, 1);
	state_save_register_memory(module, index, "tms->buffer_low", &tms->buffer_low, 1, 1);
	state_save_register_memory(module, index, "tms->buffer_empty", &tms->buffer_empty, 1, 1);
	state_save_register_memory(module, index, "tms->irq_pin", &tms->irq_pin, 1, 1);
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
	state_save_register_memory(module, index, "tms->previous_energy", &tms->previous_energy, 2, 1);
	state_save_register_memory(module, index, "tms->interp_count", &tms->interp_count, 1, 1);
	state_save_register_memory(module, index, "tms->sample_count", &tms->sample_count, 1, 1);
	state_save_register_memory(module, index, "tms->pitch_count", &tms->pitch_count, 2, 1);
	state_save_register_memory(module, index, "tms->u", tms->u, 4, 11);
	state_save_register_memory(module, index, "tms->x", tms->x, 4, 10);
	state_save_register_memory(module, index, "tms->RNG", &tms->RNG, 4, 1);
	state_save_register_memory(module, index, "tms->excitation_data", &tms->excitation_data, 1, 1);
	state_save_register_memory(module, index, "tms->schedule_dummy_read", &tms->schedule_dummy_read, 1, 1);
	state_save_register_memory(module, index, "tms->data_register", &tms->data_register, 1, 1);
	state_save_register_memory(module, index, "tms->RDB_flag", &tms->RDB_flag, 1, 1);
	state_save_register_memory(module, index, "tms->digital_select", &tms->digital_select, 1, 1);
	state_save_register_postload_ptr(tms5220_postload, tms);
	return tms;
}

void tms5220_destroy(tms5220_state *chip)
{
	free(chip);
}

void tms5220_set_irq(tms5220_state *chip, void (*func)(int state)) { chip->irq_func = func; }
void tms5220_set_read(tms5220_state *chip, int (*func)(int count)) { chip->read_callback = func; }
void tms5220_set_load_address(tms5220_state *chip, void (*func)(int data)) { chip->load_address_callback = func; }
void tms5220_set_read_and_branch(tms5220_state *chip, void (*func)()) { chip->read_and_branch_callback = func; }
void tms5220_set_variant(tms5220_state *chip, int variant) { chip->variant = variant; }

void tms5220_reset_chip(tms5220_state *tms)
{
	empty_fifo(tms);
	tms->irq_pin = 0;
	if (tms->irq_func != nullptr)
		tms->irq_func(0);
	tms->tms5220_speaking = tms->speak_external = tms->talk_status = tms->first_frame = tms->last_frame = 0;
	tms->RDB_flag = 0;
	tms->buffer_low = tms->buffer_empty = 1;

	tms->old_energy = tms->new_energy = tms->current_energy = tms->target_energy = 0;
	tms->old_pitch = tms->new_pitch = tms->current_pitch = tms->target_pitch = 0;
	memset(tms->old_k, 0, sizeof(tms->old_k));
	memset(tms->new_k, 0, sizeof(tms->new_k));
	memset(tms->current_k, 0, sizeof(tms->current_k));
	memset(tms->target_k, 0, sizeof(tms->target_k));

	tms->interp_count = tms->sample_count = 0;
	tms->pitch_count = 0;
	tms->RNG = 0x1fff;
	memset(tms->u, 0, sizeof(tms->u));
	memset(tms->x, 0, sizeof(tms->x));

	if (tms->load_address_callback != nullptr)
		tms->load_address_callback(0);
	tms->schedule_dummy_read = 1;
}

static void process_command(tms5220_state *tms)
{
	if (tms->fifo_bits_taken != 0)
	{
		// the partly used byte at the head goes first
		tms->fifo_bits_taken = 0;
		tms->fifo_head = (tms->fifo_head + 1) & 15;
		tms->fifo_count--;
	}
	if (tms->fifo_count == 0)
		return;

	const int cmd = tms->fifo[tms->fifo_head];
	tms->fifo_head = (tms->fifo_head + 1) & 15;
	tms->fifo_count--;

	switch (cmd & 0x70)
	{
		case 0x10:  // read byte
			do_dummy_read(tms);
			if (tms->read_callback != nullptr)
				tms->data_register = uint8_t(tms->read_callback(8));
			tms->RDB_flag = 1;
			break;

		case 0x30:  // read and branch
			tms->RDB_flag = 0;
			if (tms->read_and_branch_callback != nullptr)
				tms->read_and_branch_callback();
			break;

		case 0x40:  // load address
			if (tms->load_address_callback != nullptr)
				tms->load_address_callback(cmd & 0x0f);
			tms->schedule_dummy_read = 1;
			break;

		case 0x50:  // speak
			do_dummy_read(tms);
			tms->speak_external = 0;
			tms->tms5220_speaking = 1;
			if (!tms->last_frame)
				tms->first_frame = 1;
			tms->talk_status = 1;
			break;

		case 0x60:  // speak external
			tms->RDB_flag = 0;
			tms->speak_external = 1;
			tms->tms5220_speaking = 1;
			if (!tms->buffer_empty)
			{
				tms->buffer_empty = 1;
				set_interrupt_state(tms, 1);
			}
			tms->talk_status = 0;
			break;

		case 0x70:  // reset
			do_dummy_read(tms);
			tms5220_reset_chip(tms);
			break;

		default:
			break;
	}
}

void tms5220_data_write(tms5220_state *tms, int data)
{
	if (tms->fifo_count < 16)
	{
		tms->fifo[tms->fifo_tail] = uint8_t(data);
		tms->fifo_tail = (tms->fifo_tail + 1) & 15;
		tms->fifo_count++;
		if (tms->speak_external)
			tms->buffer_empty = 0;
	}
	check_buffer_low(tms);

	if (!tms->speak_external)
	{
		process_command(tms);
		check_buffer_low(tms);
	}
}

int tms5220_status_read(tms5220_state *tms)
{
	if (tms->RDB_flag)
	{
		tms->RDB_flag = 0;
		return tms->data_register;
	}
	set_interrupt_state(tms, 0);
	return (tms->talk_status << 7) | (tms->buffer_low << 6) | (tms->buffer_empty << 5);
}

int tms5220_ready_read(tms5220_state *tms)
{
	return tms->fifo_count < 15;
}

int tms5220_cycles_to_ready(tms5220_state *tms)
{
	if (tms->fifo_count < 15)
		return 0;
	int answer = 208 - tms->sample_count;
	if (tms->fifo_bits_taken <= 3 && ((tms->fifo[tms->fifo_head & 15] >> tms->fifo_bits_taken) & 15) == 0)
		answer += 200;
	return answer;
}

int tms5220_int_read(tms5220_state *tms)
{
	return tms->irq_pin;
}

// Takes count bits, most significant first, from the FIFO (bit 0 upward in each byte)
// or from the read callback.
static int extract_bits(tms5220_state *tms, int count)
{
	if (!tms->speak_external)
		return tms->read_callback != nullptr ? tms->read_callback(count) : 0;

	int val = 0;
	while (count--)
	{
		val = (val << 1) | ((tms->fifo[tms->fifo_head] >> tms->fifo_bits_taken) & 1);
		if (++tms->fifo_bits_taken >= 8)
		{
			tms->fifo_bits_taken = 0;
			tms->fifo_head = (tms->fifo_head + 1) & 15;
			if (tms->fifo_count)
				tms->fifo_count--;
		}
	}
	return val;
}

static bool bits_available(const tms5220_state *tms, int needed)
{
	return !tms->speak_external || tms->fifo_count * 8 - tms->fifo_bits_taken >= needed;
}

// Parses one frame into new_*; false when the FIFO ran out of data.
static bool parse_frame(tms5220_state *tms)
{
	if (!bits_available(tms, 4))
		return false;
	const int energy = extract_bits(tms, 4);
	tms->new_energy = energytable[energy] >> 6;
	if (energy == 0)
		return true;
	if (energy == 15)
	{
		empty_fifo(tms);
		tms->speak_external = 0;
		tms->tms5220_speaking = 0;
		tms->last_frame = 1;
		return true;
	}

	if (!bits_available(tms, 1))
		return false;
	const int repeat = extract_bits(tms, 1);
	if (!bits_available(tms, 6))
		return false;
	const int pitch = extract_bits(tms, 6);
	tms->new_pitch = pitchtable[pitch];
	if (repeat)
	{
		memcpy(tms->new_k, tms->old_k, sizeof(tms->new_k));
		return true;
	}

	if (!bits_available(tms, pitch == 0 ? 18 : 39))
		return false;
	tms->new_k[0] = k1table[extract_bits(tms, 5)];
	tms->new_k[1] = k2table[extract_bits(tms, 5)];
	tms->new_k[2] = k3table[extract_bits(tms, 4)];
	tms->new_k[3] = (tms->variant == 1 ? k3table : k4table)[extract_bits(tms, 4)];
	if (pitch == 0)
		return true;
	tms->new_k[4] = k5table[extract_bits(tms, 4)];
	tms->new_k[5] = k6table[extract_bits(tms, 4)];
	tms->new_k[6] = k7table[extract_bits(tms, 4)];
	tms->new_k[7] = k8table[extract_bits(tms, 3)];
	tms->new_k[8] = k9table[extract_bits(tms, 3)];
	tms->new_k[9] = k10table[extract_bits(tms, 3)];
	return true;
}

static void report_clip(const char *text)
{
	print_debug("%s", text);
}

void tms5220_process(tms5220_state *tms, int16_t *buffer, unsigned int size)
{
	int buf_count = 0;

tryagain:
	if (!tms->tms5220_speaking && !tms->last_frame)
		goto empty;

	if (!tms->talk_status && tms->speak_external)
	{
		if (tms->fifo_count <= 8)
			goto empty;
		tms->buffer_empty = 0;
		tms->first_frame = 1;
		tms->talk_status = 1;
	}
	if (!tms->talk_status)
		goto empty;

	while (size > 0 && tms->talk_status)
	{
		if (tms->interp_count == 0 && tms->sample_count == 0)
		{
			if (!tms->first_frame)
			{
				tms->old_energy = tms->new_energy;
				tms->old_pitch = tms->new_pitch;
				memcpy(tms->old_k, tms->new_k, sizeof(tms->old_k));
			}
			tms->new_energy = tms->new_pitch = 0;
			memset(tms->new_k, 0, sizeof(tms->new_k));

			if (!tms->first_frame && tms->old_energy == 511)
				tms->buffer_empty = 1;
			else
			{
				if (!parse_frame(tms))
				{
					// out of data: speech ends with the FIFO empty
					tms->buffer_empty = 1;
					tms->last_frame = tms->RDB_flag = tms->tms5220_speaking = tms->speak_external = tms->talk_status = 0;
					empty_fifo(tms);
					set_interrupt_state(tms, 1);
					goto empty;
				}
				if (tms->first_frame)
				{
					tms->old_energy = tms->new_energy;
					tms->old_pitch = tms->new_pitch;
					memcpy(tms->old_k, tms->new_k, sizeof(tms->old_k));
				}
			}
			check_buffer_low(tms);

			tms->first_frame = 0;
			tms->current_energy = tms->old_energy;
			tms->current_pitch = tms->old_pitch;
			memcpy(tms->current_k, tms->old_k, sizeof(tms->current_k));

			if (tms->current_energy == 0)
			{
				tms->target_energy = 0;
				tms->target_pitch = tms->current_pitch;
				memcpy(tms->target_k, tms->current_k, sizeof(tms->target_k));
			}
			if (tms->current_energy == 511)
			{
				// a stop frame played out: the phrase ends here without a sample
				tms->pitch_count = 0;
				tms->current_energy = tms->target_energy = 0;
				tms->last_frame = 0;
				if (tms->tms5220_speaking)
					tms->first_frame = 1;
				else
				{
					tms->talk_status = 0;
					set_interrupt_state(tms, 1);
				}
				goto tryagain;
			}
			else if (tms->new_energy == 511)
			{
				tms->target_energy = 0;
				tms->target_pitch = tms->current_pitch;
				memcpy(tms->target_k, tms->current_k, sizeof(tms->target_k));
			}
			else
			{
				tms->target_energy = tms->new_energy;
				tms->target_pitch = tms->new_pitch;
				for (int i = 0; i < 4; i++)
					tms->target_k[i] = tms->new_k[i];
				if (tms->current_pitch == 0)
					for (int i = 4; i < 10; i++)
						tms->target_k[i] = tms->current_k[i] = 0;
				else
					for (int i = 4; i < 10; i++)
						tms->target_k[i] = tms->new_k[i];
			}
		}
		else if (tms->interp_count == 0)
		{
			const int s = interp_shift[tms->sample_count / 25];
			tms->current_energy = uint16_t(tms->current_energy + ((int(tms->target_energy) - int(tms->current_energy)) >> s));
			if (tms->old_pitch != 0)
				tms->current_pitch = uint16_t(tms->current_pitch + ((int(tms->target_pitch) - int(tms->current_pitch)) >> s));
			for (int i = 0; i < 10; i++)
				tms->current_k[i] += int32_t((int64_t(tms->target_k[i]) - tms->current_k[i]) >> s);
		}

		if (tms->old_energy == 0)
			tms->excitation_data = 0;
		else if (tms->old_pitch == 0)
			tms->excitation_data = (tms->RNG & 1) ? -64 : 64;
		else
			tms->excitation_data = lpc_chirp_table[tms->pitch_count % 51];

		const int32_t rng = tms->RNG;
		tms->RNG = (rng >> 1) | ((((rng >> 12) ^ (rng >> 10) ^ (rng >> 9) ^ rng) & 1) << 12);

		tms->u[10] = (tms->excitation_data * tms->previous_energy) >> 8;
		lpc_lattice(tms->current_k, tms->u, tms->x);
		tms->previous_energy = tms->current_energy;

		int32_t sample = lpc_ti_output(int16_t(tms->u[0]), report_clip);
		if (!tms->digital_select)
			sample &= ~0xff;
		buffer[buf_count++] = int16_t(sample);

		tms->sample_count = (tms->sample_count + 1) % 200;
		tms->pitch_count = tms->current_pitch ? uint16_t((tms->pitch_count + 1) % tms->current_pitch) : 0;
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
