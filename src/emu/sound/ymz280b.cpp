// Yamaha YMZ280B: each voice decodes source samples at its own rate into a scratch
// buffer and is resampled with linear interpolation (14-bit fractions) into a stereo
// stream at clock / 192. A voice that needs more than the scratch buffer holds in one
// update is generated in several chunks. ROM reads past the region give 0.
#include "ymz280b.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/ymz280b";

constexpr int MAX_SAMPLE_CHUNK = 10000;
constexpr uint32_t FRAC_ONE_14 = 0x4000;

static const int diff_lookup[16] = { 1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15 };
static const int index_scale[8] = { 0x0e6, 0x0e6, 0x0e6, 0x0e6, 0x133, 0x199, 0x200, 0x266 };

static const char *const irq_timer_names[8] =
{
	"update_irq_state_cb[0]", "update_irq_state_cb[1]", "update_irq_state_cb[2]", "update_irq_state_cb[3]",
	"update_irq_state_cb[4]", "update_irq_state_cb[5]", "update_irq_state_cb[6]", "update_irq_state_cb[7]",
};

struct YMZ280BVoice
{
	uint8_t playing;
	uint8_t keyon;
	uint8_t looping;
	uint8_t mode;
	uint16_t fnum;
	uint8_t level;
	uint8_t pan;
	uint32_t start;
	uint32_t stop;
	uint32_t loop_start;
	uint32_t loop_end;
	uint32_t position;
	int32_t signal;
	int32_t step;
	int32_t loop_signal;
	int32_t loop_step;
	int32_t loop_count;
	int32_t output_left;
	int32_t output_right;
	uint32_t output_delta;
	uint32_t output_pos;
	int16_t last_sample;
	int16_t curr_sample;
	uint8_t irq_schedule;
};

struct ymz280b_state
{
	stream *channel;
	const uint8_t *region_base;
	uint32_t region_length;
	uint8_t current_register;
	uint8_t status_register;
	uint8_t irq_state;
	uint8_t irq_mask;
	uint8_t irq_enable;
	uint8_t keyon_enable;
	double master_clock;
	void (*irq_callback)(int);
	YMZ280BVoice voice[8];
	uint32_t rom_readback_addr;
	uint8_t (*ext_read)(offs_t);
	void (*ext_write)(offs_t, uint8_t);
	int16_t *scratch;
};

static ymz280b_state *chip_of(int num)
{
	return static_cast<ymz280b_state *>(sndti_token(SOUND_YMZ280B, num));
}

static inline uint8_t rom_byte(const ymz280b_state *chip, uint32_t address)
{
	return (address < chip->region_length) ? chip->region_base[address] : 0;
}

/***************************************************************************
    VOICE PARAMETERS AND INTERRUPTS
***************************************************************************/

static void update_step(const ymz280b_state *chip, YMZ280BVoice *voice)
{
	const double frequency = (voice->mode == 1) ? double(voice->fnum & 0x0ff) : double(voice->fnum & 0x1ff);
	const double rate = chip->master_clock * (frequency + 1.0) * (1.0 / 256.0);
	const double denominator = chip->master_clock + chip->master_clock;
	voice->output_delta = (denominator > 0.0) ? uint32_t(rate * double(FRAC_ONE_14) / denominator) : 0;
}

static void update_volumes(YMZ280BVoice *voice)
{
	const int level = voice->level;
	const int pan = voice->pan & 15;
	if (pan == 8)
		voice->output_left = voice->output_right = level;
	else if (pan < 8)
	{
		voice->output_left = level;
		voice->output_right = level * pan / 8;
	}
	else
	{
		voice->output_left = level * (15 - pan) / 8;
		voice->output_right = level;
	}
}

static void update_irq_state(ymz280b_state *chip)
{
	const int irq_bits = chip->status_register & chip->irq_mask;
	if (chip->irq_enable && irq_bits)
	{
		if (!chip->irq_state)
		{
			chip->irq_state = 1;
			if (chip->irq_callback)
				chip->irq_callback(1);
			else
				logerror("YMZ280B: IRQ generated, but no callback specified!");
		}
	}
	else if (chip->irq_state)
	{
		chip->irq_state = 0;
		if (chip->irq_callback)
			chip->irq_callback(0);
		else
			logerror("YMZ280B: IRQ generated, but no callback specified!");
	}
}

static void update_irq_state_cb(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	ymz280b_state *chip = static_cast<ymz280b_state *>(ptr);
	YMZ280BVoice *voice = &chip->voice[param & 7];
	if (voice->irq_schedule)
	{
		voice->playing = 0;
		chip->status_register |= uint8_t(1 << (param & 7));
		update_irq_state(chip);
		voice->irq_schedule = 0;
	}
}

/***************************************************************************
    SOURCE-SAMPLE GENERATORS
***************************************************************************/

// Each returns how many of the requested samples it could not produce.
static int generate_adpcm(const ymz280b_state *chip, YMZ280BVoice *voice, int16_t *buffer, int samples)
{
	uint32_t position = voice->position;
	int32_t signal = voice->signal;
	int32_t step = voice->step;

	while (samples)
	{
		const uint8_t byte = rom_byte(chip, position / 2);
		const int nibble = (position & 1) ? (byte & 15) : (byte >> 4);
		signal += (step * diff_lookup[nibble]) / 8;
		if (signal > 32767) signal = 32767;
		else if (signal < -32768) signal = -32768;
		step = (step * index_scale[nibble & 7]) >> 8;
		if (step > 0x6000) step = 0x6000;
		else if (step < 0x7f) step = 0x7f;
		*buffer++ = int16_t(signal);
		samples--;
		position++;

		if (voice->looping)
		{
			if (position == voice->loop_start && voice->loop_count == 0)
			{
				voice->loop_signal = signal;
				voice->loop_step = step;
			}
			if (position >= voice->loop_end && voice->keyon)
			{
				position = voice->loop_start;
				signal = voice->loop_signal;
				step = voice->loop_step;
				voice->loop_count++;
			}
		}
		if (position >= voice->stop)
			break;
	}

	voice->position = position;
	voice->signal = signal;
	voice->step = step;
	return samples;
}

template <int BITS>
static int generate_pcm(const ymz280b_state *chip, YMZ280BVoice *voice, int16_t *buffer, int samples)
{
	uint32_t position = voice->position;
	while (samples)
	{
		if (BITS == 8)
		{
			*buffer++ = int16_t(int8_t(rom_byte(chip, position / 2)) * 256);
			position += 2;
		}
		else
		{
			*buffer++ = int16_t(rom_byte(chip, position / 2) | (rom_byte(chip, position / 2 + 1) << 8));
			position += 4;
		}
		samples--;
		if (voice->looping && position >= voice->loop_end && voice->keyon)
			position = voice->loop_start;
		if (position >= voice->stop)
			break;
	}
	voice->position = position;
	return samples;
}

/***************************************************************************
    RENDERING
***************************************************************************/

// Generates the next chunk of source samples of a voice into the scratch buffer: as many
// as `samples` output samples need, at most the buffer's size. Samples the voice could
// not produce decay its last sample towards 0; a voice that ended here schedules its
// interrupt. Returns the number of samples in the buffer.
static int generate_chunk(ymz280b_state *chip, int v, int samples)
{
	YMZ280BVoice *voice = &chip->voice[v];
	int16_t *buffer = chip->scratch;
	const uint64_t needed = (uint64_t(voice->output_pos) + uint64_t(samples) * voice->output_delta + FRAC_ONE_14) >> 14;
	const int count = (needed > uint64_t(MAX_SAMPLE_CHUNK)) ? MAX_SAMPLE_CHUNK : int(needed);

	int left;
	if (!voice->playing)
		left = count;
	else
		switch (voice->mode)
		{
			case 1: left = generate_adpcm(chip, voice, buffer, count); break;
			case 2: left = generate_pcm<8>(chip, voice, buffer, count); break;
			case 3: left = generate_pcm<16>(chip, voice, buffer, count); break;
			default:
				memset(buffer, 0, sizeof(int16_t) * size_t(count));
				left = 0;
				break;
		}

	if (left != 0)
	{
		const int base = count - left;
		int32_t t = (base == 0) ? voice->curr_sample : buffer[base - 1];
		for (int i = 0; i < left; i++)
		{
			t = (t > 0) ? ((t * 15) >> 4) : -((-t * 15) >> 4);
			buffer[base + i] = int16_t(t);
		}
		if (base != 0)
		{
			voice->playing = 0;
			timer_set_oneshot(ATTOTIME_ZERO, chip, v, update_irq_state_cb, SOURCE_FILE, __LINE__, irq_timer_names[v]);
			voice->irq_schedule = 1;
		}
	}
	return count;
}

static void render_voice(ymz280b_state *chip, int v, stream_sample_t *lacc, stream_sample_t *racc, int samples)
{
	YMZ280BVoice *voice = &chip->voice[v];
	const int32_t left_mul = voice->output_left;
	const int32_t right_mul = voice->output_right;
	const uint32_t delta = voice->output_delta;
	int32_t prev = voice->last_sample;
	int32_t curr = voice->curr_sample;
	uint32_t pos = voice->output_pos;

	// output samples between prev and curr until the position crosses to the next source sample
	auto interpolate = [&]()
	{
		while (samples > 0 && pos < FRAC_ONE_14)
		{
			const int32_t s = (prev * int32_t(FRAC_ONE_14 - pos) + curr * int32_t(pos)) >> 14;
			*lacc++ += s * left_mul;
			*racc++ += s * right_mul;
			pos += delta;
			samples--;
		}
	};

	interpolate();

	while (pos >= FRAC_ONE_14)
	{
		pos -= FRAC_ONE_14;
		voice->output_pos = pos;
		voice->curr_sample = int16_t(curr);
		const int count = generate_chunk(chip, v, samples);
		const int16_t *source = chip->scratch;
		int index = 0;
		prev = curr;
		curr = source[index++];

		for (;;)
		{
			interpolate();
			// a crossing takes the next source sample, also right after the last output
			if (pos < FRAC_ONE_14 || index >= count)
				break;
			pos -= FRAC_ONE_14;
			prev = curr;
			curr = source[index++];
		}
		// a crossing left over means the chunk ran out: the next chunk follows
	}

	voice->output_pos = pos;
	voice->last_sample = int16_t(prev);
	voice->curr_sample = int16_t(curr);
}

static void ymz280b_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	ymz280b_state *chip = static_cast<ymz280b_state *>(param);
	stream_sample_t *lacc = outputs[0];
	stream_sample_t *racc = outputs[1];
	memset(lacc, 0, size_t(length) * sizeof(*lacc));
	memset(racc, 0, size_t(length) * sizeof(*racc));

	for (int v = 0; v < 8; v++)
		if (chip->voice[v].playing || chip->voice[v].curr_sample != 0)
			render_voice(chip, v, lacc, racc, length);

	for (int i = 0; i < length; i++)
	{
		lacc[i] /= 256;
		racc[i] /= 256;
	}
}

/***************************************************************************
    REGISTERS
***************************************************************************/

static void write_to_register(ymz280b_state *chip, int data)
{
	stream_update(chip->channel);
	const int reg = chip->current_register;

	if (reg < 0x80)
	{
		YMZ280BVoice *voice = &chip->voice[(reg >> 2) & 7];
		uint32_t *address = nullptr;
		switch (reg & 0xe3)
		{
			case 0x00:
				voice->fnum = uint16_t((voice->fnum & 0x100) | (data & 0xff));
				update_step(chip, voice);
				break;

			case 0x01:
				voice->fnum = uint16_t((voice->fnum & 0xff) | ((data & 0x01) << 8));
				voice->looping = uint8_t((data & 0x10) >> 4);
				voice->mode = uint8_t((data & 0x60) >> 5);
				if (!voice->keyon && (data & 0x80) && chip->keyon_enable)
				{
					voice->playing = 1;
					voice->position = voice->start;
					voice->signal = voice->loop_signal = 0;
					voice->step = voice->loop_step = 0x7f;
					voice->loop_count = 0;
					voice->irq_schedule = 0;
				}
				if (voice->keyon && !(data & 0x80) && !voice->looping)
				{
					voice->playing = 0;
					voice->irq_schedule = 0;
				}
				voice->keyon = uint8_t((data & 0x80) >> 7);
				update_step(chip, voice);
				break;

			case 0x02:
				voice->level = uint8_t(data);
				update_volumes(voice);
				break;

			case 0x03:
				voice->pan = uint8_t(data & 0x0f);
				update_volumes(voice);
				break;

			case 0x20: case 0x40: case 0x60: address = &voice->start; break;
			case 0x21: case 0x41: case 0x61: address = &voice->loop_start; break;
			case 0x22: case 0x42: case 0x62: address = &voice->loop_end; break;
			case 0x23: case 0x43: case 0x63: address = &voice->stop; break;

			default:
				logerror("YMZ280B: unknown register write %02X = %02X\n", reg, data);
				break;
		}
		if (address != nullptr)
		{
			// the byte address bits 16-23, 8-15 or 0-7, as nibble address bits 17-24, 9-16 or 1-8
			const int shift = ((reg & 0x60) == 0x20) ? 17 : ((reg & 0x60) == 0x40) ? 9 : 1;
			*address = (*address & ~(0xffu << shift)) | (uint32_t(data & 0xff) << shift);
		}
	}
	else
	{
		switch (reg)
		{
			case 0x84:
				chip->rom_readback_addr = (chip->rom_readback_addr & 0x00ffff) | (uint32_t(data & 0xff) << 16);
				break;
			case 0x85:
				chip->rom_readback_addr = (chip->rom_readback_addr & 0xff00ff) | (uint32_t(data & 0xff) << 8);
				break;
			case 0x86:
				chip->rom_readback_addr = (chip->rom_readback_addr & 0xffff00) | uint32_t(data & 0xff);
				break;
			case 0x87:
				if (chip->ext_write)
					chip->ext_write(chip->rom_readback_addr, uint8_t(data));
				else
					logerror("YMZ280B attempted RAM write to %X\n", chip->rom_readback_addr);
				break;
			case 0xfe:
				chip->irq_mask = uint8_t(data);
				update_irq_state(chip);
				break;
			case 0xff:
				chip->irq_enable = uint8_t((data & 0x10) >> 4);
				update_irq_state(chip);
				if (chip->keyon_enable && !(data & 0x80))
					for (YMZ280BVoice &voice : chip->voice)
					{
						voice.playing = 0;
						voice.irq_schedule = 0;
					}
				else if (!chip->keyon_enable && (data & 0x80))
					for (YMZ280BVoice &voice : chip->voice)
						if (voice.keyon && voice.looping)
							voice.playing = 1;
				chip->keyon_enable = uint8_t((data & 0x80) >> 7);
				break;
			default:
				logerror("YMZ280B: unknown register write %02X = %02X\n", reg, data);
				break;
		}
	}
}

static int compute_status(ymz280b_state *chip)
{
	if (chip->current_register == 0x86)
		return rom_byte(chip, chip->rom_readback_addr);
	stream_update(chip->channel);
	const int result = chip->status_register;
	chip->status_register = 0;
	update_irq_state(chip);
	return result;
}

static uint8_t ext_mem_read(ymz280b_state *chip)
{
	uint8_t result = chip->ext_read ? chip->ext_read(chip->rom_readback_addr - 1) : 0;
	chip->rom_readback_addr = (chip->rom_readback_addr + 1) & 0xffffff;
	return result;
}

#define YMZ280B_HANDLERS(n) \
	READ8_HANDLER(YMZ280B_status_##n##_r) { (void)offset; return uint8_t(compute_status(chip_of(n))); } \
	READ16_HANDLER(YMZ280B_status_##n##_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(compute_status(chip_of(n))); } \
	READ16_HANDLER(YMZ280B_status_##n##_msb_r) { (void)offset; (void)mem_mask; return uint16_t(compute_status(chip_of(n)) << 8); } \
	WRITE8_HANDLER(YMZ280B_register_##n##_w) { (void)offset; chip_of(n)->current_register = data; } \
	WRITE16_HANDLER(YMZ280B_register_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) chip_of(n)->current_register = uint8_t(data & 0xff); } \
	WRITE16_HANDLER(YMZ280B_register_##n##_msb_w) { (void)offset; if ((mem_mask & 0xff00) == 0) chip_of(n)->current_register = uint8_t(data >> 8); } \
	WRITE8_HANDLER(YMZ280B_data_##n##_w) { (void)offset; write_to_register(chip_of(n), data); } \
	WRITE16_HANDLER(YMZ280B_data_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) write_to_register(chip_of(n), data & 0xff); } \
	WRITE16_HANDLER(YMZ280B_data_##n##_msb_w) { (void)offset; if ((mem_mask & 0xff00) == 0) write_to_register(chip_of(n), data >> 8); } \
	READ8_HANDLER(YMZ280B_ext_mem_##n##_r) { (void)offset; return ext_mem_read(chip_of(n)); }
YMZ280B_HANDLERS(0)
YMZ280B_HANDLERS(1)

/***************************************************************************
    START AND STATE
***************************************************************************/

static void ymz280b_postload(void *param)
{
	ymz280b_state *chip = static_cast<ymz280b_state *>(param);
	for (int j = 0; j < 8; j++)
	{
		YMZ280BVoice *voice = &chip->voice[j];
		voice->mode &= 3;
		voice->pan &= 15;
		voice->fnum &= 0x1ff;
		voice->step = (voice->step < 0x7f) ? 0x7f : (voice->step > 0x6000) ? 0x6000 : voice->step;
		voice->loop_step = (voice->loop_step < 0x7f) ? 0x7f : (voice->loop_step > 0x6000) ? 0x6000 : voice->loop_step;
		voice->output_pos &= FRAC_ONE_14 - 1;
		update_volumes(voice);
		update_step(chip, voice);
		if (voice->irq_schedule)
			timer_set_oneshot(ATTOTIME_ZERO, chip, j, update_irq_state_cb, SOURCE_FILE, __LINE__, irq_timer_names[j]);
	}
	chip->rom_readback_addr &= 0xffffff;
}

static void *ymz280b_start(int index, int clock, const void *config)
{
	static const ymz280b_interface default_interface = { REGION_SOUND1, nullptr, nullptr, nullptr };
	const ymz280b_interface *intf = config ? static_cast<const ymz280b_interface *>(config) : &default_interface;
	ymz280b_state *chip = static_cast<ymz280b_state *>(restrack_malloc(sizeof(ymz280b_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));

	chip->ext_read = intf->ext_read;
	chip->ext_write = intf->ext_write;
	chip->irq_callback = intf->irq_callback;
	chip->master_clock = double(clock) / 384.0;
	chip->region_base = memory_region_base(intf->region);
	chip->region_length = chip->region_base ? memory_region_length(intf->region) : 0;
	chip->channel = stream_create(0, 2, int(chip->master_clock * 2.0), chip, ymz280b_update);
	chip->scratch = static_cast<int16_t *>(restrack_malloc(sizeof(int16_t) * MAX_SAMPLE_CHUNK, SOURCE_FILE, __LINE__));

	static const char MODULE[] = "YMZ280B";
	state_save_register_memory(MODULE, index, "chip->current_register", &chip->current_register, 1, 1);
	state_save_register_memory(MODULE, index, "chip->status_register", &chip->status_register, 1, 1);
	state_save_register_memory(MODULE, index, "chip->irq_state", &chip->irq_state, 1, 1);
	state_save_register_memory(MODULE, index, "chip->irq_mask", &chip->irq_mask, 1, 1);
	state_save_register_memory(MODULE, index, "chip->irq_enable", &chip->irq_enable, 1, 1);
	state_save_register_memory(MODULE, index, "chip->keyon_enable", &chip->keyon_enable, 1, 1);
	state_save_register_memory(MODULE, index, "chip->rom_readback_addr", &chip->rom_readback_addr, 4, 1);
	for (int j = 0; j < 8; j++)
	{
		YMZ280BVoice *v = &chip->voice[j];
		const int inst = index * 8 + j;
		static const char VMODULE[] = "YMZ280B.voice";
		state_save_register_memory(VMODULE, inst, "chip->voice[j].playing", &v->playing, 1, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].keyon", &v->keyon, 1, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].looping", &v->looping, 1, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].mode", &v->mode, 1, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].fnum", &v->fnum, 2, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].level", &v->level, 1, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].pan", &v->pan, 1, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].start", &v->start, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].stop", &v->stop, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].loop_start", &v->loop_start, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].loop_end", &v->loop_end, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].position", &v->position, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].signal", &v->signal, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].step", &v->step, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].loop_signal", &v->loop_signal, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].loop_step", &v->loop_step, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].loop_count", &v->loop_count, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].output_left", &v->output_left, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].output_right", &v->output_right, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].output_pos", &v->output_pos, 4, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].last_sample", &v->last_sample, 2, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].curr_sample", &v->curr_sample, 2, 1);
		state_save_register_memory(VMODULE, inst, "chip->voice[j].irq_schedule", &v->irq_schedule, 1, 1);
	}
	state_save_register_postload_ptr(ymz280b_postload, chip);
	return chip;
}

static void ymz280b_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void ymz280b_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ymz280b_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ymz280b_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "YMZ280B"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha Wavetable"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YMZ280B, ymz280b_get_info);
