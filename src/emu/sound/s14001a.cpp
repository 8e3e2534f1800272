// S14001A: a state machine steps once every other chip cycle; the other cycles feed
// an eight-value averaging filter. Phones are eight bytes of four 2-bit deltas, played
// forward or, in mirrored syllables, alternately forward and backward.
#include "s14001a.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/s14001a";

static constexpr uint8_t SILENCE = 0x77;

struct s14001a_state
{
	int index;
	stream *channel;
	uint8_t WordInput;
	uint8_t LatchedWord;
	uint16_t SyllableAddress;
	uint16_t PhoneAddress;
	uint8_t PlayParams;
	uint8_t PhoneOffset;
	uint8_t LengthCounter;
	uint8_t RepeatCounter;
	uint8_t OutputCounter;
	uint8_t machineState;
	uint8_t nextstate;
	uint8_t laststate;
	uint8_t resetState;
	uint8_t oddeven;
	uint8_t GlobalSilenceState;
	uint8_t OldDelta;
	uint8_t DACOutput;
	uint8_t audioout;
	const uint8_t *SpeechRom;
	uint32_t rom_length;
	uint8_t filtervals[8];
	uint8_t VSU1000_amp;
	int16_t clock_divider;
	int16_t divider_counter;
};

static const int8_t DeltaTable[4][4] =
{
	{ -51, -51, -17, -17 },
	{ -17, -17, 0, 0 },
	{ 0, 0, 17, 17 },
	{ 17, 17, 51, 51 }
};

static s14001a_state *chip_of()
{
	return static_cast<s14001a_state *>(sndti_token(SOUND_S14001A, 0));
}

// A ROM byte; 0 past the region's end.
static uint8_t rom(const s14001a_state *chip, uint32_t address)
{
	return (chip->SpeechRom != nullptr && address < chip->rom_length) ? chip->SpeechRom[address] : 0;
}

static uint8_t phone_delta(const s14001a_state *chip, int shift)
{
	return (rom(chip, uint32_t(chip->PhoneAddress) + chip->PhoneOffset) >> shift) & 3;
}

static void forward(s14001a_state *chip, int shift)
{
	const uint8_t delta = phone_delta(chip, shift);
	chip->DACOutput = uint8_t(chip->DACOutput + DeltaTable[delta][chip->OldDelta]);
	chip->OldDelta = delta;
}

static void backward(s14001a_state *chip, int shift, bool apply)
{
	const uint8_t delta = phone_delta(chip, shift);
	if (apply)
		chip->DACOutput = uint8_t(chip->DACOutput - DeltaTable[chip->OldDelta][delta]);
	chip->OldDelta = delta;
}

static void push_filter(s14001a_state *chip, uint8_t value)
{
	memmove(&chip->filtervals[1], &chip->filtervals[0], 7);
	chip->filtervals[0] = value;
}

// The end of a phone: the next state after the repeat and length counters.
static uint8_t end_of_phone(s14001a_state *chip)
{
	const bool mirrored = (chip->PlayParams & 0x40) != 0;
	chip->OutputCounter++;
	chip->RepeatCounter++;
	bool syllable_end = false;

	if (chip->RepeatCounter == 8)
	{
		chip->RepeatCounter = uint8_t((chip->PlayParams & 3) * 2);
		if (mirrored && (chip->LengthCounter & 1))
			chip->PhoneAddress += 8;
		chip->LengthCounter++;
		syllable_end = chip->LengthCounter >= 16;
	}

	if (syllable_end)
	{
		chip->SyllableAddress += 2;
		return (chip->PlayParams & 0x80) ? 13 : 3;
	}
	if (!mirrored)
	{
		chip->PhoneAddress += 8;
		chip->PhoneOffset = 0;
		return 5;
	}
	if (chip->OutputCounter & 1)
	{
		chip->PhoneOffset = 7;
		return 9;
	}
	chip->PhoneOffset = 0;
	return 5;
}

static void state_step(s14001a_state *chip)
{
	const uint8_t word = chip->LatchedWord;
	switch (chip->machineState)
	{
		case 1:
			chip->SyllableAddress = uint16_t(rom(chip, 2u * word) * 16);
			chip->nextstate = chip->resetState ? 1 : 2;
			break;
		case 2:
			chip->SyllableAddress |= rom(chip, 2u * word + 1) >> 4;
			chip->nextstate = 3;
			break;
		case 3:
			chip->PhoneAddress = uint16_t(rom(chip, chip->SyllableAddress) * 16);
			chip->nextstate = 4;
			break;
		case 4:
			chip->PlayParams = rom(chip, uint32_t(chip->SyllableAddress) + 1);
			chip->PhoneOffset = 0;
			chip->OutputCounter = 0;
			chip->LengthCounter = (chip->PlayParams >> 1) & 0x0e;
			chip->GlobalSilenceState = (chip->PlayParams >> 5) & 1;
			chip->RepeatCounter = uint8_t((chip->PlayParams & 3) * 2);
			chip->OldDelta = 2;
			chip->DACOutput = 136;
			chip->nextstate = 5;
			break;
		case 5: forward(chip, 6); chip->nextstate = 6; break;
		case 6: forward(chip, 4); chip->nextstate = 7; break;
		case 7: forward(chip, 2); chip->nextstate = 8; break;
		case 8:
			forward(chip, 0);
			chip->PhoneOffset++;
			chip->nextstate = chip->PhoneOffset == 8 ? end_of_phone(chip) : 5;
			break;
		case 9: backward(chip, 0, chip->laststate != 8); chip->nextstate = 10; break;
		case 10: backward(chip, 2, true); chip->nextstate = 11; break;
		case 11: backward(chip, 4, true); chip->nextstate = 12; break;
		case 12:
		{
			backward(chip, 6, true);
			const bool was_zero = chip->PhoneOffset == 0;
			chip->PhoneOffset--;
			chip->nextstate = was_zero ? end_of_phone(chip) : 9;
			break;
		}
		default:   // 0 idle, 13 word finished
			chip->nextstate = 0;
			break;
	}
	chip->laststate = chip->machineState;
	chip->machineState = chip->nextstate;
}

static void chip_cycle(s14001a_state *chip)
{
	chip->oddeven ^= 1;
	if (!chip->oddeven)
	{
		unsigned sum = 0;
		for (uint8_t v : chip->filtervals)
			sum += v;
		chip->audioout = uint8_t(sum / 8);
		push_filter(chip, chip->audioout);
		return;
	}

	uint8_t value = chip->DACOutput;
	if (chip->GlobalSilenceState || ((chip->OutputCounter & 2) && (chip->PlayParams & 0x40)))
	{
		chip->DACOutput = SILENCE;
		chip->OldDelta = 2;
		value = SILENCE;
	}
	chip->audioout = value;
	push_filter(chip, value);
	state_step(chip);
}

static void s14001a_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	s14001a_state *chip = static_cast<s14001a_state *>(param);
	stream_sample_t *buffer = outputs[0];
	for (int i = 0; i < length; i++)
	{
		if (--chip->divider_counter <= 0)
		{
			chip_cycle(chip);
			chip->divider_counter = chip->clock_divider;
		}
		buffer[i] = ((int32_t(chip->audioout) - 128) * 64) * chip->VSU1000_amp;
	}
}

void s14001a_reg_w(int data)
{
	s14001a_state *chip = chip_of();
	stream_update(chip->channel);
	chip->WordInput = uint8_t(data);
}

void s14001a_rst_w(int data)
{
	s14001a_state *chip = chip_of();
	stream_update(chip->channel);
	chip->LatchedWord = chip->WordInput;
	chip->resetState = data == 1;
	if (data == 1)
		chip->machineState = 1;
}

int s14001a_bsy_r()
{
	s14001a_state *chip = chip_of();
	stream_update(chip->channel);
	return chip->machineState != 0;
}

void s14001a_set_volume(int volume)
{
	s14001a_state *chip = chip_of();
	stream_update(chip->channel);
	chip->VSU1000_amp = uint8_t(volume);
}

void s14001a_set_clock(int divider)
{
	s14001a_state *chip = chip_of();
	stream_update(chip->channel);
	// a divider below 1 would stop the chip for good: it counts as 1
	chip->clock_divider = int16_t(divider < 1 ? 1 : divider > 0x7fff ? 0x7fff : divider);
}

static void *s14001a_start(int index, int clock, const void *config)
{
	s14001a_state *chip = static_cast<s14001a_state *>(restrack_malloc(sizeof(s14001a_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->index = index;
	chip->GlobalSilenceState = 1;
	chip->OldDelta = 2;
	chip->DACOutput = SILENCE;
	memset(chip->filtervals, SILENCE, sizeof(chip->filtervals));
	chip->VSU1000_amp = 0;
	chip->clock_divider = 1;
	chip->divider_counter = 1;

	const int region = config ? static_cast<const S14001A_interface *>(config)->region : 0;
	chip->SpeechRom = memory_region_base(region);
	chip->rom_length = chip->SpeechRom != nullptr ? memory_region_length(region) : 0;
	chip->channel = stream_create(0, 1, clock, chip, s14001a_update);
	return chip;
}

static void s14001a_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void s14001a_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(s14001a_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(s14001a_start); break;
		case SNDINFO_STR_NAME:          info->s = "S14001A"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "TSI S14001A"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.11"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_S14001A, s14001a_get_info);
