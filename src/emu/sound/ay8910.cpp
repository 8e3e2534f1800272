// AY-3-8910 family programmable sound generator.
//
// The stream runs at clock / 8 samples per second and each sample spans 2 time units
// (one unit is 4 input clocks). Tone flip-flops toggle every Period units, the 17-bit
// noise register advances every PeriodN units, the envelope steps every PeriodE units.
// Each output sample is the time a channel's gated flip-flop spent high, times its
// amplitude.
#include "ay8910.h"

#include <cstdio>
#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/ay8910";

// Time units per output sample.
constexpr int STEP = 2;

enum
{
	AY_AFINE = 0, AY_ACOARSE, AY_BFINE, AY_BCOARSE, AY_CFINE, AY_CCOARSE,
	AY_NOISEPER, AY_ENABLE, AY_AVOL, AY_BVOL, AY_CVOL,
	AY_EFINE, AY_ECOARSE, AY_ESHAPE, AY_PORTA, AY_PORTB
};

struct ay8910_state
{
	int index;                 // instance number for the log and the save state
	int streams;               // 1 (channels summed) or 3
	int ready;                 // silent until the first reset
	stream *channel;
	read8_handler portRead[2];    // ports A and B
	write8_handler portWrite[2];
	int register_latch;
	uint8_t Regs[16];
	int lastEnable;
	// tone channels A, B and C
	int Period[3];
	int Count[3];
	uint32_t Vol[3];
	uint8_t Envelope[3];
	uint8_t Output[3];
	int PeriodN, PeriodE;
	int CountN, CountE;
	uint32_t VolE;
	uint8_t OutputN;
	int8_t CountEnv;
	uint8_t Hold, Alternate, Attack, Holding;
	int RNG;
	uint32_t VolTable[32];
};

static const ay8910_interface default_interface = { nullptr, nullptr, nullptr, nullptr };

// The program counter of the running CPU for the log, -1 when none runs.
static uint32_t current_pc()
{
	if (cpu_getactivecpu() < 0)
		return 0xffffffff;
	return uint32_t(activecpu_get_info_int(CPUINFO_INT_PC));
}

/***************************************************************************
    REGISTERS
***************************************************************************/

// Port p (0 A, 1 B): its direction bit in the enable register (1 output).
constexpr uint8_t port_output_bit(int port) { return uint8_t(0x40 << port); }

// The envelope's level goes to every channel that follows it.
static void apply_envelope(ay8910_state *PSG)
{
	for (int ch = 0; ch < 3; ch++)
		if (PSG->Envelope[ch])
			PSG->Vol[ch] = PSG->VolE;
}

// A new period keeps the time already spent: the pending toggle moves by the difference.
static void set_period(int *period, int *count, int value, int minimum)
{
	int old = *period;
	*period = (value == 0) ? minimum : value;
	*count += *period - old;
	if (*count <= 0)
		*count = 1;
}

static void ay8910_set_register(ay8910_state *PSG, int r, int v)
{
	PSG->Regs[r] = uint8_t(v);

	switch (r)
	{
		case AY_AFINE: case AY_ACOARSE:
		case AY_BFINE: case AY_BCOARSE:
		case AY_CFINE: case AY_CCOARSE:
		{
			int ch = r >> 1;
			int fine = AY_AFINE + 2 * ch, coarse = fine + 1;
			PSG->Regs[coarse] &= 0x0f;
			set_period(&PSG->Period[ch], &PSG->Count[ch], (PSG->Regs[fine] + 256 * PSG->Regs[coarse]) * STEP, STEP);
			break;
		}

		case AY_NOISEPER:
			PSG->Regs[AY_NOISEPER] &= 0x1f;
			set_period(&PSG->PeriodN, &PSG->CountN, PSG->Regs[AY_NOISEPER] * STEP, STEP);
			break;

		case AY_ENABLE:
			// a port changing direction drives its latch (output) or floats high (input)
			for (int port = 0; port < 2; port++)
			{
				uint8_t bit = port_output_bit(port);
				if (PSG->lastEnable == -1 || (PSG->lastEnable & bit) != (PSG->Regs[AY_ENABLE] & bit))
					if (PSG->portWrite[port] != nullptr)
						PSG->portWrite[port](0, (PSG->Regs[AY_ENABLE] & bit) ? PSG->Regs[AY_PORTA + port] : 0xff);
			}
			PSG->lastEnable = PSG->Regs[AY_ENABLE];
			break;

		case AY_AVOL:
		case AY_BVOL:
		case AY_CVOL:
		{
			PSG->Regs[r] &= 0x1f;
			uint8_t envelope = PSG->Regs[r] & 0x10;
			uint32_t level = PSG->Regs[r] & 0x0f;
			PSG->Envelope[r - AY_AVOL] = envelope;
			PSG->Vol[r - AY_AVOL] = envelope ? PSG->VolE : PSG->VolTable[level ? level * 2 + 1 : 0];
			break;
		}

		case AY_EFINE:
		case AY_ECOARSE:
			set_period(&PSG->PeriodE, &PSG->CountE, (PSG->Regs[AY_EFINE] + 256 * PSG->Regs[AY_ECOARSE]) * STEP, 1);
			break;

		case AY_ESHAPE:
			// bit 3 continue, bit 2 attack, bit 1 alternate, bit 0 hold
			PSG->Regs[AY_ESHAPE] &= 0x0f;
			PSG->Attack = (PSG->Regs[AY_ESHAPE] & 0x04) ? 0x1f : 0x00;
			if ((PSG->Regs[AY_ESHAPE] & 0x08) == 0)
			{
				// one cycle, then silent: hold, and alternate back to 0 after a rise
				PSG->Hold = 1;
				PSG->Alternate = PSG->Attack;
			}
			else
			{
				PSG->Hold = PSG->Regs[AY_ESHAPE] & 0x01;
				PSG->Alternate = PSG->Regs[AY_ESHAPE] & 0x02;
			}
			PSG->CountE = PSG->PeriodE;
			PSG->CountEnv = 0x1f;
			PSG->Holding = 0;
			PSG->VolE = PSG->VolTable[PSG->CountEnv ^ PSG->Attack];
			apply_envelope(PSG);
			break;

		case AY_PORTA:
		case AY_PORTB:
		{
			int port = r - AY_PORTA;
			char name = char('A' + port);
			if (PSG->Regs[AY_ENABLE] & port_output_bit(port))
			{
				if (PSG->portWrite[port] != nullptr)
					PSG->portWrite[port](0, PSG->Regs[r]);
				else
					logerror("warning - write %02x to 8910 #%d Port %c\n", PSG->Regs[r], PSG->index, name);
			}
			else
				logerror("warning: write to 8910 #%d Port %c set as input - ignored\n", PSG->index, name);
			break;
		}
	}
}

static void ay8910_write_reg(ay8910_state *PSG, int data)
{
	int r = PSG->register_latch;
	if (r > 15)
		return;

	// the ports do not affect the sound
	if (r < 14)
	{
		if (r == AY_ESHAPE || PSG->Regs[r] != data)
			stream_update(PSG->channel);
	}
	ay8910_set_register(PSG, r, data);
}

/***************************************************************************
    RENDERING
***************************************************************************/

// Advances one tone generator by `step` units; returns the units it spent high when gated.
static inline int tone_step(int *count, uint8_t *output, int period, int step, int gated)
{
	int high = 0;

	if (gated)
	{
		if (*output)
			high += *count;
		*count -= step;
		while (*count <= 0)
		{
			*count += period;
			if (*count > 0)
			{
				*output ^= 1;
				if (*output)
					high += period;
				break;
			}
			// a whole period passed: one half of it high
			*count += period;
			high += period;
		}
		if (*output)
			high -= *count;
	}
	else
	{
		*count -= step;
		while (*count <= 0)
		{
			*count += period;
			if (*count > 0)
			{
				*output ^= 1;
				break;
			}
			*count += period;
		}
	}
	return high;
}

static void ay8910_render(void *param, stream_sample_t **inputs, stream_sample_t **buffer, int length)
{
	(void)inputs;
	ay8910_state *PSG = static_cast<ay8910_state *>(param);

	if (!PSG->ready)
	{
		for (int output = 0; output < PSG->streams; output++)
			memset(buffer[output], 0, length * sizeof(*buffer[output]));
		return;
	}

	// Channels that cannot toggle audibly in this block have their counters pushed past
	// it: a disabled tone is held high, and a silent channel just does not toggle.
	int blocklen = STEP * length;
	uint8_t enable = PSG->Regs[AY_ENABLE];
	for (int ch = 0; ch < 3; ch++)
	{
		uint8_t disable_bit = uint8_t(0x01 << ch);
		if ((enable & disable_bit) || PSG->Regs[AY_AVOL + ch] == 0)
		{
			if (PSG->Count[ch] <= blocklen)
				PSG->Count[ch] += blocklen;
			if (enable & disable_bit)
				PSG->Output[ch] = 1;
		}
	}
	// with all noise disabled the noise register does not advance
	if ((enable & 0x38) == 0x38)
		if (PSG->CountN <= blocklen)
			PSG->CountN += blocklen;

	int outn = PSG->OutputN | enable;

	for (int sample = 0; sample < length; sample++)
	{
		int vol[3] = { 0, 0, 0 };
		int left = STEP;

		do
		{
			int nextevent = (PSG->CountN < left) ? PSG->CountN : left;

			// a channel's noise disable bit (3 + channel) gates its tone
			for (int ch = 0; ch < 3; ch++)
				vol[ch] += tone_step(&PSG->Count[ch], &PSG->Output[ch], PSG->Period[ch], nextevent, outn & (0x08 << ch));

			PSG->CountN -= nextevent;
			if (PSG->CountN <= 0)
			{
				// 17-bit register, taps at bits 0 and 3; the output follows bit 0 XOR bit 1
				if ((PSG->RNG ^ (PSG->RNG >> 1)) & 1)
				{
					PSG->OutputN = uint8_t(~PSG->OutputN);
					outn = PSG->OutputN | enable;
				}
				if (PSG->RNG & 1)
					PSG->RNG ^= 0x24000;
				PSG->RNG >>= 1;
				PSG->CountN += PSG->PeriodN;
			}

			left -= nextevent;
		} while (left > 0);

		// envelope
		if (!PSG->Holding)
		{
			PSG->CountE -= STEP;
			if (PSG->CountE <= 0)
			{
				do
				{
					PSG->CountEnv--;
					PSG->CountE += PSG->PeriodE;
				} while (PSG->CountE <= 0);

				if (PSG->CountEnv < 0)
				{
					if (PSG->Hold)
					{
						if (PSG->Alternate)
							PSG->Attack ^= 0x1f;
						PSG->Holding = 1;
						PSG->CountEnv = 0;
					}
					else
					{
						// an odd number of wraps flips the direction
						if (PSG->Alternate && (PSG->CountEnv & 0x20))
							PSG->Attack ^= 0x1f;
						PSG->CountEnv &= 0x1f;
					}
				}

				PSG->VolE = PSG->VolTable[(PSG->CountEnv ^ PSG->Attack) & 0x1f];
				apply_envelope(PSG);
			}
		}

		if (PSG->streams == 3)
		{
			for (int ch = 0; ch < 3; ch++)
				buffer[ch][sample] = stream_sample_t((uint32_t(vol[ch]) * PSG->Vol[ch]) >> 1);
		}
		else
			buffer[0][sample] = stream_sample_t((uint32_t(vol[0]) * PSG->Vol[0] + uint32_t(vol[1]) * PSG->Vol[1] + uint32_t(vol[2]) * PSG->Vol[2]) >> 1);
	}
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// 32 levels 1.5 dB apart, from 32767 down; entry 0 is silence.
static void build_mixer_table(ay8910_state *PSG)
{
	double out = 0x7fff;
	for (int i = 31; i > 0; i--)
	{
		PSG->VolTable[i] = uint32_t(out + 0.5);
		out /= 1.188502227;
	}
	PSG->VolTable[0] = 0;
}

// Values restored from a save state that would stall the generators are made valid.
static void ay8910_postload(void *param)
{
	ay8910_state *PSG = static_cast<ay8910_state *>(param);
	int *periods[] = { &PSG->Period[0], &PSG->Period[1], &PSG->Period[2], &PSG->PeriodN, &PSG->PeriodE };
	for (int *period : periods)
		if (*period < 1)
			*period = 1;
	PSG->register_latch &= 0x0f;
}

static void register_state(ay8910_state *PSG)
{
	static const char MODULE[] = "AY8910";
	int n = PSG->index;
	state_save_register_memory(MODULE, n, "PSG->register_latch", &PSG->register_latch, 4, 1);
	state_save_register_memory(MODULE, n, "PSG->Regs", PSG->Regs, 1, 16);
	state_save_register_memory(MODULE, n, "PSG->lastEnable", &PSG->lastEnable, 4, 1);
	// per-channel items carry the channel's letter
	for (int ch = 0; ch < 3; ch++)
	{
		struct { const char *field; void *data; uint8_t size; } items[] = {
			{ "Period", &PSG->Period[ch], 4 }, { "Count", &PSG->Count[ch], 4 }, { "Vol", &PSG->Vol[ch], 4 },
			{ "Envelope", &PSG->Envelope[ch], 1 }, { "Output", &PSG->Output[ch], 1 },
		};
		for (const auto &item : items)
		{
			char name[24];
			snprintf(name, sizeof(name), "PSG->%s%c", item.field, char('A' + ch));
			state_save_register_memory(MODULE, n, name, item.data, item.size, 1);
		}
	}
	state_save_register_memory(MODULE, n, "PSG->PeriodN", &PSG->PeriodN, 4, 1);
	state_save_register_memory(MODULE, n, "PSG->PeriodE", &PSG->PeriodE, 4, 1);
	state_save_register_memory(MODULE, n, "PSG->CountN", &PSG->CountN, 4, 1);
	state_save_register_memory(MODULE, n, "PSG->CountE", &PSG->CountE, 4, 1);
	state_save_register_memory(MODULE, n, "PSG->VolE", &PSG->VolE, 4, 1);
	state_save_register_memory(MODULE, n, "PSG->OutputN", &PSG->OutputN, 1, 1);
	state_save_register_memory(MODULE, n, "PSG->CountEnv", &PSG->CountEnv, 1, 1);
	state_save_register_memory(MODULE, n, "PSG->Hold", &PSG->Hold, 1, 1);
	state_save_register_memory(MODULE, n, "PSG->Alternate", &PSG->Alternate, 1, 1);
	state_save_register_memory(MODULE, n, "PSG->Attack", &PSG->Attack, 1, 1);
	state_save_register_memory(MODULE, n, "PSG->Holding", &PSG->Holding, 1, 1);
	state_save_register_memory(MODULE, n, "PSG->RNG", &PSG->RNG, 4, 1);
	state_save_register_postload_ptr(ay8910_postload, PSG);
}

void *ay8910_start_ym(int sndtype, int index, int clock, int streams,
                      read8_handler portAread, read8_handler portBread,
                      write8_handler portAwrite, write8_handler portBwrite)
{
	(void)sndtype;
	ay8910_state *PSG = static_cast<ay8910_state *>(restrack_malloc(sizeof(ay8910_state), SOURCE_FILE, __LINE__));
	memset(PSG, 0, sizeof(*PSG));

	PSG->index = index;
	PSG->streams = (streams == 1) ? 1 : 3;
	PSG->portRead[0] = portAread;
	PSG->portRead[1] = portBread;
	PSG->portWrite[0] = portAwrite;
	PSG->portWrite[1] = portBwrite;

	PSG->channel = stream_create(0, PSG->streams, clock / 8, PSG, ay8910_render);
	stream_set_sample_rate(PSG->channel, clock / 8);

	build_mixer_table(PSG);
	register_state(PSG);
	return PSG;
}

void ay8910_stop_ym(void *chip)
{
	(void)chip;
}

void ay8910_reset_ym(void *chip)
{
	ay8910_state *PSG = static_cast<ay8910_state *>(chip);

	PSG->register_latch = 0;
	PSG->RNG = 1;
	memset(PSG->Output, 0, sizeof(PSG->Output));
	PSG->OutputN = 0xff;
	PSG->lastEnable = -1;   // the first enable write drives both ports
	for (int i = 0; i < AY_PORTA; i++)
		ay8910_set_register(PSG, i, 0);
	PSG->ready = 1;
}

void ay8910_set_clock_ym(void *chip, int clock)
{
	ay8910_state *PSG = static_cast<ay8910_state *>(chip);
	stream_set_sample_rate(PSG->channel, clock / 8);
}

void ay8910_write_ym(void *chip, int addr, int data)
{
	ay8910_state *PSG = static_cast<ay8910_state *>(chip);

	if (addr & 1)
		ay8910_write_reg(PSG, data & 0xff);
	else
		PSG->register_latch = data & 0x0f;
}

int ay8910_read_ym(void *chip)
{
	ay8910_state *PSG = static_cast<ay8910_state *>(chip);
	int r = PSG->register_latch;

	if (r > 15)
		return 0;

	if (r == AY_PORTA || r == AY_PORTB)
	{
		int port = r - AY_PORTA;
		char name = char('A' + port);
		if (PSG->Regs[AY_ENABLE] & port_output_bit(port))
			logerror("warning: read from 8910 #%d Port %c set as output\n", PSG->index, name);
		if (PSG->portRead[port] != nullptr)
			PSG->Regs[r] = PSG->portRead[port](0);
		else
			logerror("PC %04x: warning - read 8910 #%d Port %c\n", current_pc(), PSG->index, name);
	}
	return PSG->Regs[r];
}

// A stand-alone chip numbers itself 16 and up, beside the FM chips' SSG parts.
static void *ay8910_chip_start(int index, int clock, const void *config)
{
	const ay8910_interface *intf = (config != nullptr) ? static_cast<const ay8910_interface *>(config) : &default_interface;
	return ay8910_start_ym(SOUND_AY8910, index + 16, clock, 3,
	                       intf->portAread, intf->portBread, intf->portAwrite, intf->portBwrite);
}

static void ay8910_chip_stop(void *chip)
{
	ay8910_stop_ym(chip);
}

static void ay8910_chip_reset(void *chip)
{
	ay8910_reset_ym(chip);
}

static void ay8910_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

void AY8910_set_volume(int chip, int channel, int volume)
{
	ay8910_state *PSG = static_cast<ay8910_state *>(sndti_token(SOUND_AY8910, chip));
	// a single-output chip has only output 0
	for (int ch = 0; ch < PSG->streams; ch++)
		if (channel == ch || channel == -1)
			stream_set_output_gain(PSG->channel, ch, float(volume / 100.0));
}

static inline void *family_chip(int n)
{
	return sndti_token(SOUND_AY8910, n);
}

#define AY8910_HANDLERS(n) \
	WRITE8_HANDLER(AY8910_control_port_##n##_w) { (void)offset; ay8910_write_ym(family_chip(n), 0, data); } \
	WRITE8_HANDLER(AY8910_write_port_##n##_w) { (void)offset; ay8910_write_ym(family_chip(n), 1, data); } \
	READ8_HANDLER(AY8910_read_port_##n##_r) { (void)offset; return uint8_t(ay8910_read_ym(family_chip(n))); } \
	WRITE16_HANDLER(AY8910_control_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ay8910_write_ym(family_chip(n), 0, data & 0xff); } \
	WRITE16_HANDLER(AY8910_control_port_##n##_msb_w) { (void)offset; if ((mem_mask & 0xff00) == 0) ay8910_write_ym(family_chip(n), 0, data >> 8); } \
	WRITE16_HANDLER(AY8910_write_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ay8910_write_ym(family_chip(n), 1, data & 0xff); } \
	WRITE16_HANDLER(AY8910_write_port_##n##_msb_w) { (void)offset; if ((mem_mask & 0xff00) == 0) ay8910_write_ym(family_chip(n), 1, data >> 8); } \
	READ16_HANDLER(AY8910_read_port_##n##_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(ay8910_read_ym(family_chip(n)) & 0xff); } \
	READ16_HANDLER(AY8910_read_port_##n##_msb_r) { (void)offset; (void)mem_mask; return uint16_t((ay8910_read_ym(family_chip(n)) & 0xff) << 8); }
AY8910_HANDLERS(0) AY8910_HANDLERS(1) AY8910_HANDLERS(2) AY8910_HANDLERS(3) AY8910_HANDLERS(4)

/***************************************************************************
    INFO FUNCTIONS
***************************************************************************/

void ay8910_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_INT_ALIAS:         info->i = SOUND_AY8910; break;
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ay8910_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ay8910_chip_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ay8910_chip_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ay8910_chip_reset); break;
		case SNDINFO_STR_NAME:          info->s = "AY-3-8910A"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "PSG"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

// The other types differ only in their name.
#define AY8910_VARIANT_INFO(fn, name) \
	void fn(void *token, uint32_t state, sound_info_value *info) \
	{ \
		if (state == SNDINFO_STR_NAME) \
			info->s = name; \
		else \
			ay8910_get_info(token, state, info); \
	}
AY8910_VARIANT_INFO(ay8912_get_info, "AY-3-8912A")
AY8910_VARIANT_INFO(ay8913_get_info, "AY-3-8913A")
AY8910_VARIANT_INFO(ay8930_get_info, "AY8930")
AY8910_VARIANT_INFO(ym2149_get_info, "YM2149")
AY8910_VARIANT_INFO(ym3439_get_info, "YM3439")
AY8910_VARIANT_INFO(ymz284_get_info, "YMZ284")
AY8910_VARIANT_INFO(ymz294_get_info, "YMZ294")

SOUND_TYPE_REGISTRATION(SOUND_AY8910, ay8910_get_info);
SOUND_TYPE_REGISTRATION(SOUND_AY8912, ay8912_get_info);
SOUND_TYPE_REGISTRATION(SOUND_AY8913, ay8913_get_info);
SOUND_TYPE_REGISTRATION(SOUND_AY8930, ay8930_get_info);
SOUND_TYPE_REGISTRATION(SOUND_YM2149, ym2149_get_info);
SOUND_TYPE_REGISTRATION(SOUND_YM3439, ym3439_get_info);
SOUND_TYPE_REGISTRATION(SOUND_YMZ284, ymz284_get_info);
SOUND_TYPE_REGISTRATION(SOUND_YMZ294, ymz294_get_info);
