// NEC uPD7759: a state machine that spends a fixed number of input clocks in each state.
// In standalone mode the stream update runs it as it renders; in slave mode a timer
// runs it and the DRQ line asks the CPU for every byte. ROM bytes past the region read
// as 0.
#include "upd7759.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/upd7759";

constexpr uint32_t UPD_FRAC_BITS = 20;
constexpr uint32_t UPD_FRAC_ONE = 1 << UPD_FRAC_BITS;

enum
{
	STATE_IDLE, STATE_DROP_DRQ, STATE_START, STATE_FIRST_REQ, STATE_LAST_SAMPLE, STATE_DUMMY1,
	STATE_ADDR_MSB, STATE_ADDR_LSB, STATE_DUMMY2, STATE_BLOCK_HEADER, STATE_NIBBLE_COUNT,
	STATE_NIBBLE_MSN, STATE_NIBBLE_LSN, STATE_COUNT
};

// Columns 8-15 are the negatives of columns 0-7.
static const int step_magnitude[16][8] =
{
	{ 0, 0, 1, 2, 3, 5, 7, 10 }, { 0, 1, 2, 3, 4, 6, 8, 13 },
	{ 0, 1, 2, 4, 5, 7, 10, 15 }, { 0, 1, 3, 4, 6, 9, 13, 19 },
	{ 0, 2, 3, 5, 8, 11, 15, 23 }, { 0, 2, 4, 7, 10, 14, 19, 29 },
	{ 0, 3, 5, 8, 12, 16, 22, 33 }, { 1, 4, 7, 10, 15, 20, 29, 43 },
	{ 1, 4, 8, 13, 18, 25, 35, 53 }, { 1, 6, 10, 16, 22, 31, 43, 64 },
	{ 2, 7, 12, 19, 27, 37, 51, 76 }, { 2, 9, 16, 24, 34, 46, 64, 96 },
	{ 3, 11, 19, 29, 41, 57, 79, 117 }, { 4, 13, 24, 36, 50, 69, 96, 143 },
	{ 4, 16, 29, 44, 62, 85, 118, 175 }, { 6, 20, 36, 54, 76, 104, 144, 214 },
};

static const int state_table[16] = { -1, -1, 0, 0, 1, 2, 2, 3, -1, -1, 0, 0, 1, 2, 2, 3 };

struct upd7759_state
{
	stream *channel;
	uint32_t pos;
	uint32_t step;
	attotime clock_period;
	timer *slave_timer;

	uint8_t fifo_in;
	uint8_t reset;
	uint8_t start;
	uint8_t drq;
	void (*drqcallback)(int param);

	int8_t state;
	int32_t clocks_left;
	uint16_t nibbles_left;
	uint8_t repeat_count;
	int8_t post_drq_state;
	int32_t post_drq_clocks;
	uint8_t req_sample;
	uint8_t last_sample;
	uint8_t block_header;
	uint8_t sample_rate;
	uint8_t first_valid_header;
	uint32_t offset;
	uint32_t repeat_offset;

	int8_t adpcm_state;
	uint8_t adpcm_data;
	int16_t sample;

	uint8_t *rom;
	uint8_t *rombase;
	uint32_t romoffset;
	uint32_t romlength;
};

static upd7759_state *chip_of(int num)
{
	return static_cast<upd7759_state *>(sndti_token(SOUND_UPD7759, num));
}

// The ROM byte at an offset from the bank pointer; 0 past the region.
static uint8_t rom_byte(const upd7759_state *chip, uint32_t offset)
{
	const uint64_t at = uint64_t(chip->romoffset) + offset;
	return (chip->rombase != nullptr && at < chip->romlength) ? chip->rombase[at] : 0;
}

// The next byte of the sample: from the ROM in standalone mode, the port in slave mode.
static uint8_t next_byte(upd7759_state *chip)
{
	if (chip->rombase == nullptr)
		return chip->fifo_in;
	return rom_byte(chip, chip->offset++ & 0x1ffff);
}

static void update_adpcm(upd7759_state *chip, int data)
{
	const int magnitude = step_magnitude[chip->adpcm_state & 15][data & 7];
	chip->sample = int16_t(chip->sample + ((data & 8) ? -magnitude : magnitude));
	int next = chip->adpcm_state + state_table[data & 15];
	chip->adpcm_state = int8_t((next < 0) ? 0 : (next > 15) ? 15 : next);
}

static void advance_state(upd7759_state *chip)
{
	const bool slave = (chip->rombase == nullptr);
	switch (chip->state)
	{
		case STATE_IDLE:
			chip->clocks_left = 4;
			break;

		case STATE_DROP_DRQ:
			chip->drq = 0;
			chip->clocks_left = chip->post_drq_clocks;
			chip->state = chip->post_drq_state;
			// a step that ends the sample stays busy through its clocks (the final
			// header's silence) before the chip goes idle
			if (chip->state == STATE_IDLE && chip->clocks_left > 0)
			{
				chip->state = STATE_DROP_DRQ;
				chip->post_drq_clocks = 0;
			}
			break;

		case STATE_START:
			chip->req_sample = slave ? 0x10 : chip->fifo_in;
			chip->clocks_left = 70;
			chip->state = STATE_FIRST_REQ;
			break;

		case STATE_FIRST_REQ:
			chip->drq = 1;
			chip->clocks_left = 44;
			chip->state = STATE_LAST_SAMPLE;
			break;

		case STATE_LAST_SAMPLE:
			chip->last_sample = slave ? chip->fifo_in : rom_byte(chip, 0);
			chip->drq = 1;
			chip->clocks_left = 28;
			chip->state = (chip->req_sample > chip->last_sample) ? STATE_IDLE : STATE_DUMMY1;
			break;

		case STATE_DUMMY1:
			chip->drq = 1;
			chip->clocks_left = 32;
			chip->state = STATE_ADDR_MSB;
			break;

		case STATE_ADDR_MSB:
			chip->offset = uint32_t(slave ? chip->fifo_in : rom_byte(chip, uint32_t(chip->req_sample) * 2 + 5)) << 9;
			chip->drq = 1;
			chip->clocks_left = 44;
			chip->state = STATE_ADDR_LSB;
			break;

		case STATE_ADDR_LSB:
			chip->offset |= uint32_t(slave ? chip->fifo_in : rom_byte(chip, uint32_t(chip->req_sample) * 2 + 6)) << 1;
			chip->drq = 1;
			chip->clocks_left = 36;
			chip->state = STATE_DUMMY2;
			break;

		case STATE_DUMMY2:
			chip->offset++;
			chip->first_valid_header = 0;
			chip->drq = 1;
			chip->clocks_left = 36;
			chip->state = STATE_BLOCK_HEADER;
			break;

		case STATE_BLOCK_HEADER:
			if (chip->repeat_count)
			{
				chip->repeat_count--;
				chip->offset = chip->repeat_offset;
			}
			chip->block_header = next_byte(chip);
			chip->drq = 1;
			switch (chip->block_header & 0xc0)
			{
				case 0x00:   // silence
					chip->clocks_left = 1024 * ((chip->block_header & 0x3f) + 1);
					chip->state = (chip->block_header == 0 && chip->first_valid_header) ? STATE_IDLE : STATE_BLOCK_HEADER;
					chip->sample = 0;
					chip->adpcm_state = 0;
					break;
				case 0x40:   // 256 nibbles
					chip->sample_rate = uint8_t((chip->block_header & 0x3f) + 1);
					chip->nibbles_left = 256;
					chip->clocks_left = 36;
					chip->state = STATE_NIBBLE_MSN;
					break;
				case 0x80:   // counted nibbles
					chip->sample_rate = uint8_t((chip->block_header & 0x3f) + 1);
					chip->clocks_left = 36;
					chip->state = STATE_NIBBLE_COUNT;
					break;
				default:     // repeat
					chip->repeat_count = uint8_t((chip->block_header & 7) + 1);
					chip->repeat_offset = chip->offset;
					chip->clocks_left = 36;
					chip->state = STATE_BLOCK_HEADER;
					break;
			}
			if (chip->block_header)
				chip->first_valid_header = 1;
			break;

		case STATE_NIBBLE_COUNT:
			chip->nibbles_left = uint16_t(next_byte(chip) + 1);
			chip->drq = 1;
			chip->clocks_left = 36;
			chip->state = STATE_NIBBLE_MSN;
			break;

		case STATE_NIBBLE_MSN:
			chip->adpcm_data = next_byte(chip);
			update_adpcm(chip, chip->adpcm_data >> 4);
			chip->drq = 1;
			chip->clocks_left = chip->sample_rate * 4;
			chip->state = (--chip->nibbles_left == 0) ? STATE_BLOCK_HEADER : STATE_NIBBLE_LSN;
			break;

		case STATE_NIBBLE_LSN:
			update_adpcm(chip, chip->adpcm_data & 15);
			chip->clocks_left = chip->sample_rate * 4;
			chip->state = (--chip->nibbles_left == 0) ? STATE_BLOCK_HEADER : STATE_NIBBLE_MSN;
			break;

		default:
			chip->state = STATE_IDLE;
			chip->clocks_left = 4;
			break;
	}

	// a step that raised DRQ holds it for 21 clocks before going on
	if (chip->drq)
	{
		chip->post_drq_state = chip->state;
		chip->post_drq_clocks = chip->clocks_left - 21;
		chip->state = STATE_DROP_DRQ;
		chip->clocks_left = 21;
	}
}

static void upd7759_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	upd7759_state *chip = static_cast<upd7759_state *>(param);
	int32_t clocks_left = chip->clocks_left;
	int16_t sample = chip->sample;
	const uint32_t step = chip->step;
	uint32_t pos = chip->pos;
	stream_sample_t *buffer = outputs[0];

	if (chip->state != STATE_IDLE)
	{
		for ( ; samples != 0; samples--)
		{
			*buffer++ = sample << 7;
			pos += step;

			if (chip->rombase != nullptr)
			{
				while (pos >= UPD_FRAC_ONE)
				{
					int32_t clocks_this_time = int32_t(pos >> UPD_FRAC_BITS);
					if (clocks_this_time > clocks_left)
						clocks_this_time = clocks_left;
					pos -= uint32_t(clocks_this_time) << UPD_FRAC_BITS;
					clocks_left -= clocks_this_time;
					if (clocks_left == 0)
					{
						advance_state(chip);
						if (chip->state == STATE_IDLE)
							break;
						clocks_left = chip->clocks_left;
						sample = chip->sample;
					}
				}
			}
		}
	}
	for ( ; samples != 0; samples--)
		*buffer++ = 0;

	chip->clocks_left = clocks_left;
	chip->pos = pos;
}

static void upd7759_slave_update(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	upd7759_state *chip = static_cast<upd7759_state *>(ptr);
	const uint8_t olddrq = chip->drq;
	stream_update(chip->channel);
	advance_state(chip);
	logerror("slave_update: DRQ %d->%d\n", olddrq, chip->drq);
	if (olddrq != chip->drq && chip->drqcallback != nullptr)
		chip->drqcallback(chip->drq);
	// a negative count is time already owed: the next step comes at once
	if (chip->state != STATE_IDLE)
		timer_adjust(chip->slave_timer, attotime_mul(chip->clock_period, uint32_t(chip->clocks_left > 0 ? chip->clocks_left : 0)), 0, ATTOTIME_ZERO);
}

static void upd7759_reset(upd7759_state *chip)
{
	chip->pos = 0;
	chip->fifo_in = 0;
	chip->drq = 0;
	chip->state = STATE_IDLE;
	chip->clocks_left = 0;
	chip->nibbles_left = 0;
	chip->repeat_count = 0;
	chip->post_drq_state = STATE_IDLE;
	chip->post_drq_clocks = 0;
	chip->req_sample = 0;
	chip->last_sample = 0;
	chip->block_header = 0;
	chip->sample_rate = 0;
	chip->first_valid_header = 0;
	chip->offset = 0;
	chip->repeat_offset = 0;
	chip->adpcm_state = 0;
	chip->adpcm_data = 0;
	chip->sample = 0;
	if (chip->slave_timer != nullptr)
		timer_adjust(chip->slave_timer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}

// A loaded state must not index past the tables or send the state machine into a
// step that never ends.
static void upd7759_postload(void *param)
{
	upd7759_state *chip = static_cast<upd7759_state *>(param);
	if (chip->state < 0 || chip->state >= STATE_COUNT)
		chip->state = STATE_IDLE;
	if (chip->post_drq_state < 0 || chip->post_drq_state >= STATE_COUNT || chip->post_drq_state == STATE_DROP_DRQ)
		chip->post_drq_state = STATE_IDLE;
	if (chip->adpcm_state < 0 || chip->adpcm_state > 15)
		chip->adpcm_state = 0;
	if (chip->rombase != nullptr && chip->romoffset >= chip->romlength)
		chip->romoffset = 0;
	if (chip->clocks_left < -1024 * 64 || chip->clocks_left > 1024 * 64)
		chip->clocks_left = 4;
	if (chip->post_drq_clocks < -1024 * 64 || chip->post_drq_clocks > 1024 * 64)
		chip->post_drq_clocks = 4;
	chip->rom = (chip->rombase != nullptr) ? chip->rombase + chip->romoffset : nullptr;
}

static void *upd7759_start(int index, int clock, const void *config)
{
	static const upd7759_interface default_interface = { 0, nullptr };
	const upd7759_interface *intf = config ? static_cast<const upd7759_interface *>(config) : &default_interface;
	upd7759_state *chip = static_cast<upd7759_state *>(restrack_malloc(sizeof(upd7759_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));

	chip->channel = stream_create(0, 1, clock / 4, chip, upd7759_update);
	chip->step = 4 << UPD_FRAC_BITS;
	chip->clock_period = attotime{ 0, clock > 0 ? ATTOS_PER_SECOND / clock : 0 };

	if (intf->region != 0)
	{
		chip->rombase = chip->rom = memory_region_base(intf->region);
		chip->romlength = memory_region_length(intf->region);
	}
	else
		chip->slave_timer = timer_alloc(upd7759_slave_update, chip, SOURCE_FILE, __LINE__, "upd7759_slave_update");

	chip->reset = 1;
	chip->start = 1;
	chip->drqcallback = intf->drqcallback;
	upd7759_reset(chip);

	static const char MODULE[] = "upd7759";
	state_save_register_memory(MODULE, index, "chip->pos", &chip->pos, 4, 1);
	state_save_register_memory(MODULE, index, "chip->step", &chip->step, 4, 1);
	state_save_register_memory(MODULE, index, "chip->fifo_in", &chip->fifo_in, 1, 1);
	state_save_register_memory(MODULE, index, "chip->reset", &chip->reset, 1, 1);
	state_save_register_memory(MODULE, index, "chip->start", &chip->start, 1, 1);
	state_save_register_memory(MODULE, index, "chip->drq", &chip->drq, 1, 1);
	state_save_register_memory(MODULE, index, "chip->state", &chip->state, 1, 1);
	state_save_register_memory(MODULE, index, "chip->clocks_left", &chip->clocks_left, 4, 1);
	state_save_register_memory(MODULE, index, "chip->nibbles_left", &chip->nibbles_left, 2, 1);
	state_save_register_memory(MODULE, index, "chip->repeat_count", &chip->repeat_count, 1, 1);
	state_save_register_memory(MODULE, index, "chip->post_drq_state", &chip->post_drq_state, 1, 1);
	state_save_register_memory(MODULE, index, "chip->post_drq_clocks", &chip->post_drq_clocks, 4, 1);
	state_save_register_memory(MODULE, index, "chip->req_sample", &chip->req_sample, 1, 1);
	state_save_register_memory(MODULE, index, "chip->last_sample", &chip->last_sample, 1, 1);
	state_save_register_memory(MODULE, index, "chip->block_header", &chip->block_header, 1, 1);
	state_save_register_memory(MODULE, index, "chip->sample_rate", &chip->sample_rate, 1, 1);
	state_save_register_memory(MODULE, index, "chip->first_valid_header", &chip->first_valid_header, 1, 1);
	state_save_register_memory(MODULE, index, "chip->offset", &chip->offset, 4, 1);
	state_save_register_memory(MODULE, index, "chip->repeat_offset", &chip->repeat_offset, 4, 1);
	state_save_register_memory(MODULE, index, "chip->adpcm_state", &chip->adpcm_state, 1, 1);
	state_save_register_memory(MODULE, index, "chip->adpcm_data", &chip->adpcm_data, 1, 1);
	state_save_register_memory(MODULE, index, "chip->sample", &chip->sample, 2, 1);
	state_save_register_memory(MODULE, index, "chip->romoffset", &chip->romoffset, 4, 1);
	state_save_register_postload_ptr(upd7759_postload, chip);
	return chip;
}

void upd7759_reset_w(int which, uint8_t data)
{
	upd7759_state *chip = chip_of(which);
	const uint8_t oldreset = chip->reset;
	chip->reset = (data != 0);
	stream_update(chip->channel);
	if (oldreset && !chip->reset)
		upd7759_reset(chip);
}

void upd7759_start_w(int which, uint8_t data)
{
	upd7759_state *chip = chip_of(which);
	const uint8_t oldstart = chip->start;
	chip->start = (data != 0);
	logerror("upd7759_start_w: %d->%d\n", oldstart, chip->start);
	stream_update(chip->channel);
	if (chip->state == STATE_IDLE && !oldstart && chip->start && chip->reset)
	{
		chip->state = STATE_START;
		if (chip->slave_timer != nullptr)
			timer_adjust(chip->slave_timer, ATTOTIME_ZERO, 0, ATTOTIME_ZERO);
	}
}

void upd7759_port_w(int which, uint8_t data)
{
	chip_of(which)->fifo_in = data;
}

int upd7759_busy_r(int which)
{
	return chip_of(which)->state == STATE_IDLE;
}

void upd7759_set_bank_base(int which, offs_t base)
{
	upd7759_state *chip = chip_of(which);
	chip->romoffset = base;
	chip->rom = (chip->rombase != nullptr) ? chip->rombase + ((base < chip->romlength) ? base : 0) : nullptr;
}

WRITE8_HANDLER(upd7759_0_start_w) { (void)offset; upd7759_start_w(0, data); }
WRITE8_HANDLER(upd7759_0_reset_w) { (void)offset; upd7759_reset_w(0, data); }
WRITE8_HANDLER(upd7759_0_port_w) { (void)offset; upd7759_port_w(0, data); }
READ8_HANDLER(upd7759_0_busy_r) { (void)offset; return uint8_t(upd7759_busy_r(0)); }

static void upd7759_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void upd7759_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(upd7759_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(upd7759_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "UPD7759"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "NEC ADPCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_UPD7759, upd7759_get_info);
