// VLM5030: phases reset, idle, setup, wait, run, stop and end; a phrase starts when ST
// falls, from the phrase table at the ROM's start or from a VCU address.
#include "vlm5030.h"

#include <cstring>

#include "kivo.h"
#include "lpc.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/vlm5030";

enum
{
	PH_RESET, PH_IDLE, PH_SETUP, PH_WAIT, PH_RUN, PH_STOP, PH_END
};

struct vlm5030_info
{
	const VLM5030interface *intf;
	stream *channel;
	uint8_t *rom;
	int address_mask;
	uint16_t address;
	uint8_t pin_BSY;
	uint8_t pin_ST;
	uint8_t pin_VCU;
	uint8_t pin_RST;
	uint8_t latch_data;
	uint16_t vcu_addr_h;
	uint8_t parameter;
	uint8_t phase;
	int frame_size;
	int pitch_offset;
	uint8_t interp_step;
	uint8_t interp_count;
	uint8_t sample_count;
	uint8_t pitch_count;
	uint16_t old_energy;
	uint8_t old_pitch;
	int16_t old_k[10];
	uint16_t target_energy;
	uint8_t target_pitch;
	int16_t target_k[10];
	uint16_t new_energy;
	uint8_t new_pitch;
	int16_t new_k[10];
	unsigned int current_energy;
	unsigned int current_pitch;
	int current_k[10];
	int32_t x[10];
	uint32_t rom_length;   // bytes the ROM pointer may be read at
};

static const uint16_t energytable[32] =
{
	0, 2, 4, 6, 10, 12, 14, 18, 22, 26, 30, 34, 38, 44, 48, 54,
	62, 68, 76, 84, 94, 102, 114, 124, 136, 150, 164, 178, 196, 214, 232, 254
};
static const uint8_t pitchtable[32] =
{
	1, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 34, 36, 38, 40, 42,
	44, 46, 50, 54, 58, 62, 66, 70, 74, 78, 86, 94, 102, 110, 118, 126
};
static const int16_t K1_table[64] =
{
	-24898, -25672, -26446, -27091, -27736, -28252, -28768, -29155, -29542, -29929, -30316, -30574, -30832, -30961, -31219, -31348,
	-31606, -31735, -31864, -31864, -31993, -32122, -32122, -32251, -32251, -32380, -32380, -32380, -32509, -32509, -32509, -32509,
	24898, 23995, 22963, 21931, 20770, 19480, 18061, 16642, 15093, 13416, 11610, 9804, 7998, 6063, 3999, 1935,
	0, -1935, -3999, -6063, -7998, -9804, -11610, -13416, -15093, -16642, -18061, -19480, -20770, -21931, -22963, -23995
};
static const int16_t K2_table[32] =
{
	0, -3096, -6321, -9417, -12513, -15351, -18061, -20770, -23092, -25285, -27220, -28897, -30187, -31348, -32122, -32638,
	0, 32638, 32122, 31348, 30187, 28897, 27220, 25285, 23092, 20770, 18061, 15351, 12513, 9417, 6321, 3096
};
static const int16_t K3_table[16] = { 0, -3999, -8127, -12255, -16384, -20383, -24511, -28639, 32638, 28639, 24511, 20383, 16254, 12255, 8127, 3999 };
static const int16_t K5_table[8] = { 0, -8127, -16384, -24511, 32638, 24511, 16254, 8127 };
static const int frame_size_table[8] = { 40, 30, 20, 20, 40, 60, 50, 50 };

static vlm5030_info *info_of()
{
	return static_cast<vlm5030_info *>(sndti_token(SOUND_VLM5030, 0));
}

// A ROM byte; the address wraps through the mask and never leaves the ROM.
static uint8_t rom_byte(const vlm5030_info *chip, int address)
{
	const uint32_t at = uint32_t(address & chip->address_mask);
	return (chip->rom != nullptr && at < chip->rom_length) ? chip->rom[at] : 0;
}

// Reads the frame at the address into new_*; sets interp_count (0 for an end frame).
static void parse_frame(vlm5030_info *chip)
{
	const uint8_t cmd = rom_byte(chip, chip->address);
	if (cmd & 1)
	{
		chip->new_energy = 0;
		chip->new_pitch = 0;
		memset(chip->new_k, 0, sizeof(chip->new_k));
		chip->address++;
		chip->interp_count = (cmd & 2) ? 0 : uint8_t(((cmd >> 2) + 1) * 8);
		return;
	}

	uint64_t bits = 0;
	for (int i = 0; i < 6; i++)
		bits |= uint64_t(rom_byte(chip, chip->address + i)) << (8 * i);
	chip->new_pitch = uint8_t(pitchtable[(bits >> 1) & 0x1f] + chip->pitch_offset);
	chip->new_energy = energytable[(bits >> 6) & 0x1f];
	chip->new_k[9] = K5_table[(bits >> 11) & 7];
	chip->new_k[8] = K5_table[(bits >> 14) & 7];
	chip->new_k[7] = K5_table[(bits >> 17) & 7];
	chip->new_k[6] = K5_table[(bits >> 20) & 7];
	chip->new_k[5] = K5_table[(bits >> 23) & 7];
	chip->new_k[4] = K5_table[(bits >> 26) & 7];
	chip->new_k[3] = K3_table[(bits >> 29) & 15];
	chip->new_k[2] = K3_table[(bits >> 33) & 15];
	chip->new_k[1] = K2_table[(bits >> 37) & 31];
	chip->new_k[0] = K1_table[(bits >> 42) & 63];
	chip->address += 6;
	logerror("VLM5030 %04X voice \n", chip->address);
	chip->interp_count = 4;
}

// The current values i quarters of the way from old to target, i from interp_count.
static void interpolate(vlm5030_info *chip)
{
	const int i = 4 - (chip->interp_count & 3);
	chip->current_energy = unsigned(chip->old_energy + (i * (int(chip->target_energy) - int(chip->old_energy))) / 4);
	if (chip->old_pitch > 1)
		chip->current_pitch = unsigned(chip->old_pitch + (i * (int(chip->target_pitch) - int(chip->old_pitch))) / 4);
	for (int k = 0; k < 10; k++)
		chip->current_k[k] = chip->old_k[k] + (i * (chip->target_k[k] - chip->old_k[k])) / 4;
}

static void vlm5030_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	vlm5030_info *chip = static_cast<vlm5030_info *>(param);
	stream_sample_t *buffer = outputs[0];
	int done = 0;

	if (chip->phase == PH_RUN || chip->phase == PH_STOP)
	{
		while (done < length)
		{
			if (chip->sample_count == 0)
			{
				if (chip->phase == PH_STOP)
				{
					chip->phase = PH_END;
					chip->sample_count = 1;
					break;
				}
				chip->sample_count = uint8_t(chip->frame_size);
				if (chip->interp_count == 0)
				{
					chip->old_energy = chip->new_energy;
					chip->old_pitch = chip->new_pitch;
					memcpy(chip->old_k, chip->new_k, sizeof(chip->old_k));
					parse_frame(chip);
					if (chip->interp_count == 0)
					{
						chip->interp_count = 4;
						chip->phase = PH_STOP;
						chip->sample_count = uint8_t(chip->frame_size);
					}
					chip->current_energy = chip->old_energy;
					chip->current_pitch = chip->old_pitch;
					for (int k = 0; k < 10; k++)
						chip->current_k[k] = chip->old_k[k];
					if (chip->current_energy == 0)
					{
						chip->target_energy = 0;
						chip->target_pitch = uint8_t(chip->current_pitch);
						for (int k = 0; k < 10; k++)
							chip->target_k[k] = int16_t(chip->current_k[k]);
					}
					else
					{
						chip->target_energy = chip->new_energy;
						chip->target_pitch = chip->new_pitch;
						memcpy(chip->target_k, chip->new_k, sizeof(chip->target_k));
					}
				}
				chip->interp_count = uint8_t(chip->interp_count - chip->interp_step);
				interpolate(chip);
			}

			int32_t u[11];
			if (chip->old_energy == 0)
				u[10] = 0;
			else if (chip->old_pitch <= 1)
				u[10] = (machine_random(current_machine) & 1) ? int32_t(chip->current_energy) : -int32_t(chip->current_energy);
			else
				u[10] = chip->pitch_count == 0 ? int32_t(chip->current_energy) : 0;

			lpc_lattice(chip->current_k, u, chip->x);

			if (u[0] > 511)
				buffer[done] = 32704;
			else if (u[0] < -511)
				buffer[done] = -32704;
			else
				buffer[done] = u[0] * 64;
			done++;

			chip->pitch_count = uint8_t(chip->pitch_count + 1);
			if (chip->pitch_count == chip->current_pitch)
				chip->pitch_count = 0;
			chip->sample_count--;
		}
	}

	const int missing = length - done;
	for (int i = done; i < length; i++)
		buffer[i] = 0;
	if (chip->phase == PH_SETUP)
	{
		if (missing >= chip->sample_count)
		{
			chip->phase = PH_WAIT;
			chip->sample_count = 0;
		}
		else
			chip->sample_count = uint8_t(chip->sample_count - missing);
	}
	else if (chip->phase == PH_END)
	{
		if (missing >= chip->sample_count)
		{
			chip->phase = PH_IDLE;
			chip->pin_BSY = 0;
			chip->sample_count = 0;
		}
		else
			chip->sample_count = uint8_t(chip->sample_count - missing);
	}
}

// Interpolation step, frame size and pitch offset from the parameter byte.
static void apply_parameter(vlm5030_info *chip)
{
	const uint8_t p = chip->parameter;
	chip->interp_step = (p & 2) ? 4 : (p & 1) ? 2 : 1;
	chip->frame_size = frame_size_table[(p >> 3) & 7];
	chip->pitch_offset = (p & 0x80) ? -8 : (p & 0x40) ? 8 : 0;
}

static void vlm5030_reset_chip(vlm5030_info *chip)
{
	chip->phase = PH_RESET;
	chip->address = 0;
	chip->vcu_addr_h = 0;
	chip->pin_BSY = 0;
	chip->old_energy = chip->old_pitch = 0;
	chip->new_energy = chip->new_pitch = 0;
	chip->current_energy = chip->current_pitch = 0;
	chip->target_energy = chip->target_pitch = 0;
	memset(chip->old_k, 0, sizeof(chip->old_k));
	memset(chip->new_k, 0, sizeof(chip->new_k));
	memset(chip->current_k, 0, sizeof(chip->current_k));
	memset(chip->target_k, 0, sizeof(chip->target_k));
	memset(chip->x, 0, sizeof(chip->x));
	chip->pitch_count = chip->sample_count = chip->interp_count = 0;
	chip->pitch_offset = 0;
	chip->parameter = 0;
	chip->interp_step = 1;
	chip->frame_size = 40;
}

static void vlm5030_postload(void *param)
{
	vlm5030_info *chip = static_cast<vlm5030_info *>(param);
	apply_parameter(chip);
	chip->current_energy = chip->old_energy;
	chip->current_pitch = chip->old_pitch;
	interpolate(chip);
}

WRITE8_HANDLER(VLM5030_data_w)
{
	(void)offset;
	info_of()->latch_data = data;
}

void VLM5030_st(int level)
{
	vlm5030_info *chip = info_of();
	if (chip->pin_ST == level)
		return;
	stream_update(chip->channel);
	chip->pin_ST = uint8_t(level);
	if (level)
	{
		chip->pin_BSY = 1;
		chip->phase = PH_SETUP;
		chip->sample_count = 1;
		return;
	}
	if (chip->pin_VCU)
	{
		chip->vcu_addr_h = uint16_t(chip->latch_data * 256 + 1);
		return;
	}
	if (chip->vcu_addr_h)
	{
		chip->address = uint16_t((chip->vcu_addr_h & 0xff00) + chip->latch_data);
		chip->vcu_addr_h = 0;
	}
	else
	{
		const int table = (chip->latch_data & 0xfe) + 256 * (chip->latch_data & 1);
		chip->address = uint16_t(rom_byte(chip, table) * 256 + rom_byte(chip, table + 1));
	}
	stream_update(chip->channel);
	chip->phase = PH_RUN;
	chip->interp_count = 4;
	chip->sample_count = uint8_t(chip->frame_size);
}

void VLM5030_rst(int level)
{
	vlm5030_info *chip = info_of();
	if (chip->pin_RST == level)
		return;
	stream_update(chip->channel);
	if (chip->pin_RST && !level)
	{
		chip->parameter = chip->latch_data;
		apply_parameter(chip);
	}
	else if (!chip->pin_RST && level && chip->pin_BSY)
		vlm5030_reset_chip(chip);
	chip->pin_RST = uint8_t(level);
}

void VLM5030_vcu(int level)
{
	info_of()->pin_VCU = uint8_t(level);
}

int VLM5030_bsy()
{
	vlm5030_info *chip = info_of();
	stream_update(chip->channel);
	return chip->pin_BSY;
}

void VLM5030_set_rom(void *speech_rom)
{
	vlm5030_info *chip = info_of();
	chip->rom = static_cast<uint8_t *>(speech_rom);
	// a ROM the driver hands over is read through the mask only
	chip->rom_length = chip->rom != nullptr ? uint32_t(chip->address_mask) + 1 : 0;
}

static void *vlm5030_start(int index, int clock, const void *config)
{
	static const VLM5030interface default_interface = { 0, 0 };
	vlm5030_info *chip = static_cast<vlm5030_info *>(restrack_malloc(sizeof(vlm5030_info), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const VLM5030interface *>(config) : &default_interface;
	sndintrf_register_token(chip);
	vlm5030_reset_chip(chip);
	chip->phase = PH_IDLE;

	chip->rom = memory_region_base(chip->intf->memory_region);
	const uint32_t region_length = memory_region_length(chip->intf->memory_region);
	const uint32_t size = chip->intf->memory_size > 0 ? uint32_t(chip->intf->memory_size) : region_length;
	chip->address_mask = int(size) - 1;
	chip->rom_length = chip->rom != nullptr ? region_length : 0;

	chip->channel = stream_create(0, 1, clock / 440, chip, vlm5030_update);

	static const char module[] = "VLM5030";
	state_save_register_memory(module, index, "chip->address", &chip->address, 2, 1);
	state_save_register_memory(module, index, "chip->pin_BSY", &chip->pin_BSY, 1, 1);
	state_save_register_memory(module, index, "chip->pin_ST", &chip->pin_ST, 1, 1);
	state_save_register_memory(module, index, "chip->pin_VCU", &chip->pin_VCU, 1, 1);
	state_save_register_memory(module, index, "chip->pin_RST", &chip->pin_RST, 1, 1);
	state_save_register_memory(module, index, "chip->latch_data", &chip->latch_data, 1, 1);
	state_save_register_memory(module, index, "chip->vcu_addr_h", &chip->vcu_addr_h, 2, 1);
	state_save_register_memory(module, index, "chip->parameter", &chip->parameter, 1, 1);
	state_save_register_memory(module, index, "chip->phase", &chip->phase, 1, 1);
	state_save_register_memory(module, index, "chip->interp_count", &chip->interp_count, 1, 1);
	state_save_register_memory(module, index, "chip->sample_count", &chip->sample_count, 1, 1);
	state_save_register_memory(module, index, "chip->pitch_count", &chip->pitch_count, 1, 1);
	state_save_register_memory(module, index, "chip->old_energy", &chip->old_energy, 2, 1);
	state_save_register_memory(module, index, "chip->old_pitch", &chip->old_pitch, 1, 1);
	state_save_register_memory(module, index, "chip->old_k", chip->old_k, 2, 10);
	state_save_register_memory(module, index, "chip->target_energy", &chip->target_energy, 2, 1);
	state_save_register_memory(module, index, "chip->target_pitch", &chip->target_pitch, 1, 1);
	state_save_register_memory(module, index, "chip->target_k", chip->target_k, 2, 10);
	state_save_register_memory(module, index, "chip->x", chip->x, 4, 10);
	// the frame read next, so that a phrase resumes with it after a load
	state_save_register_memory(module, index, "chip->new_energy", &chip->new_energy, 2, 1);
	state_save_register_memory(module, index, "chip->new_pitch", &chip->new_pitch, 1, 1);
	state_save_register_memory(module, index, "chip->new_k", chip->new_k, 2, 10);
	state_save_register_postload_ptr(vlm5030_postload, chip);
	return chip;
}

static void vlm5030_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void vlm5030_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(vlm5030_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(vlm5030_start); break;
		case SNDINFO_STR_NAME:          info->s = "VLM5030"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "VLM speech"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_VLM5030, vlm5030_get_info);
