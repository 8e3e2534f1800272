// Namco NA: each stream update runs two ticks of the 64 sequences and the 32 voices,
// then mixes the voices that sound. Sequences are byte code in the main program's
// memory; control words there start them and show that they run.
#include "namcona.h"

#include <cstddef>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/namcona";

// a sequence that jumps or calls without ever waiting stops for the tick after this many
static const int MAX_COMMANDS_PER_TICK = 1024;

struct namcona_sequence
{
	uint8_t master_volume;
	uint8_t tempo_factor;
	uint8_t tick_unit;
	int32_t pc;
	int32_t wait;
	int32_t channel_voice[8];
	int32_t call_stack[4];
	int32_t call_depth;
	int32_t loop_a;
	int32_t loop_b;
	int32_t toggle;
};

static_assert(offsetof(namcona_sequence, toggle) - offsetof(namcona_sequence, pc) == 17 * 4, "saved as one block");

struct namcona_voice
{
	int32_t flags, format, start, end, loop, tuning, bank, rate, position;
	int32_t pitch_target, pitch_prev, volume, pan, left_level, right_level;
	int32_t transpose, fine, note_skip, key_delay, key_delay_count;
	int32_t lfo_program, lfo_index, lfo_speed, lfo_depth, lfo_ptr, lfo_phase, lfo_offset;
	int32_t env_table, env_release, env_ptr, env_hold, env_rate, env_level, env_target;
	int32_t pan_env_ptr, pan_env_rate, pan_env_count, pan_env_on;
	int32_t glide_speed, glide_on, pitch_current;
};

struct namcona_chip
{
	int sample_rate;
	stream *channel;
	int16_t *mix_buffer;
	int32_t pitch_table[255];
	uint16_t *memory;
	uint32_t metadata;       // byte address of the metadata in the memory
	uint32_t memory_size;
	namcona_sequence sequences[64];
	namcona_voice voices[32];
};

static const uint16_t env_rates[128] =
{
	0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 34, 36, 39, 42, 45, 48, 51, 55, 59, 64, 68, 73, 79,
	84, 90, 97, 104, 112, 120, 129, 138, 148, 159, 170, 183, 196, 210, 225, 242, 259, 278, 298, 320, 343, 368, 395, 427,
	455, 488, 523, 561, 602, 645, 692, 742, 796, 854, 916, 982, 1053, 1130, 1212, 1300, 1394, 1495, 1604, 1720, 1845,
	1978, 2122, 2276, 2441, 2618, 2808, 3011, 3230, 3464, 3715, 3985, 4274, 4584, 4916, 5272, 5655, 6065, 6505, 6976,
	7482, 8025, 8607, 9231, 9900, 10618, 11388, 12214, 13099, 14049, 15068, 16160, 17332, 18589, 19937, 21382, 22933,
	24596, 26379, 28292, 30343, 32543, 34903, 37434, 40148, 43059, 46181, 49530, 53121, 56973, 61104, 65535
};

/***************************************************************************
    MEMORY
***************************************************************************/

// byte n is the high byte of word n / 2 when n is even; past the memory reads 0
static inline uint8_t mem_byte(const namcona_chip *chip, uint32_t n)
{
	if (n >= chip->memory_size)
		return 0;
	const uint16_t word = chip->memory[n >> 1];
	return (n & 1) ? uint8_t(word) : uint8_t(word >> 8);
}

static inline uint8_t meta_byte(const namcona_chip *chip, int32_t n)
{
	return mem_byte(chip, chip->metadata + uint32_t(n));
}

static inline int32_t le16(const namcona_chip *chip, int32_t n)
{
	return meta_byte(chip, n) | (meta_byte(chip, n + 1) << 8);
}

static inline uint16_t control_word(const namcona_chip *chip, int s)
{
	const uint32_t word = (0x820u >> 1) + uint32_t(s);
	return word * 2 + 1 < chip->memory_size ? chip->memory[word] : 0;
}

static inline void set_control_word(namcona_chip *chip, int s, uint16_t value)
{
	const uint32_t word = (0x820u >> 1) + uint32_t(s);
	if (word * 2 + 1 < chip->memory_size)
		chip->memory[word] = value;
}

static inline uint8_t fetch(namcona_chip *chip, namcona_sequence &seq)
{
	return meta_byte(chip, seq.pc++);
}

static inline int32_t fetch16(namcona_chip *chip, namcona_sequence &seq)
{
	const int32_t v = le16(chip, seq.pc);
	seq.pc += 2;
	return v;
}

/***************************************************************************
    CHANNEL COMMANDS
***************************************************************************/

static void reset_voice(namcona_voice &v)
{
	v.flags = 0;
	v.glide_speed = 0;
	v.pan = 128;
	v.bank = 0;
	v.volume = 128;
	v.transpose = v.fine = v.lfo_program = v.lfo_speed = v.lfo_depth = 0;
	v.env_table = v.env_release = v.pan_env_ptr = v.note_skip = v.key_delay = 0;
}

static uint32_t sample_base(const namcona_voice &v)
{
	return (uint32_t(v.bank) << 17) + 0x20000u;
}

static void select_instrument(namcona_chip *chip, namcona_voice &v, int value)
{
	const int32_t entry = le16(chip, 2) + 10 * value;
	const uint32_t base = sample_base(v);
	v.format = le16(chip, entry);
	v.start = int32_t((base | (uint32_t(le16(chip, entry + 2)) * 2)) << 10);
	v.end = int32_t((base | (uint32_t(le16(chip, entry + 4)) * 2)) << 10);
	v.loop = int32_t((base + uint32_t(le16(chip, entry + 6)) * 2) << 10);
	v.tuning = int16_t(le16(chip, entry + 8));
	v.fine = v.transpose = 0;
	v.flags = 0;
}

static void direct_sample(namcona_chip *chip, namcona_voice &v, int value)
{
	const int32_t entry = le16(chip, 4) + 10 * value;
	const uint32_t base = sample_base(v);
	v.format = le16(chip, entry);
	v.left_level = meta_byte(chip, entry + 2);
	v.right_level = meta_byte(chip, entry + 3);
	const int frequency = le16(chip, entry + 4);
	v.start = v.loop = v.position = int32_t((base | (uint32_t(le16(chip, entry + 6)) * 2)) << 10);
	v.end = int32_t((base + uint32_t(le16(chip, entry + 8)) * 2) << 10);
	v.rate = int32_t((85334.0f / float(chip->sample_rate)) * float(frequency)) >> 6;
	v.flags = 2;
}

static void note(namcona_voice &v, int value)
{
	if (value == 255)
	{
		v.env_hold = 1;
		return;
	}
	if (v.note_skip > 0)
	{
		v.note_skip--;
		return;
	}
	v.pitch_prev = v.pitch_target;
	v.pitch_target = value << 8;
	v.key_delay_count = v.key_delay;
	v.flags |= 4;
}

static void channel_command(namcona_chip *chip, int s, namcona_sequence &seq, int command, int c, int value)
{
	namcona_voice &v = chip->voices[seq.channel_voice[c] & 31];
	switch (command)
	{
		case 0x06: note(v, value); break;
		case 0x07: select_instrument(chip, v, value); break;
		case 0x08: v.volume = value * seq.master_volume / 256; break;
		case 0x0c: v.transpose = value; break;
		case 0x0d: v.fine = value; break;
		case 0x0e: v.lfo_program = value; break;
		case 0x0f: v.lfo_speed = value; break;
		case 0x10: v.note_skip = value; break;
		case 0x11: v.env_release = value; break;
		case 0x12: v.lfo_depth = value; break;
		case 0x13: v.env_table = le16(chip, le16(chip, 10) + 2 * value); break;
		case 0x14: v.key_delay = value; break;
		case 0x16: v.pan = value; v.pan_env_rate = 0; break;
		case 0x17:
			v.pan_env_ptr = le16(chip, 12) + 4 * value;
			v.pan_env_rate = int8_t(meta_byte(chip, v.pan_env_ptr + 3));
			break;
		case 0x1b: direct_sample(chip, v, value); break;
		case 0x20:
		{
			const int n = s >= 2 ? (value + 16) & 0xff : value;
			if (n <= 31)
			{
				seq.channel_voice[c] = n;
				reset_voice(chip->voices[n]);
			}
			break;
		}
		case 0x22: v.glide_speed = (-value) & 0xff; break;
		default: break;   // 0x24: operands consumed only
	}
}

static bool is_channel_command(int command)
{
	switch (command)
	{
		case 0x06: case 0x07: case 0x08: case 0x0c: case 0x0d: case 0x0e: case 0x0f: case 0x10:
		case 0x11: case 0x12: case 0x13: case 0x14: case 0x16: case 0x17: case 0x1b: case 0x20:
		case 0x22: case 0x24:
			return true;
		default:
			return false;
	}
}

/***************************************************************************
    SEQUENCES
***************************************************************************/

static void end_sequence(namcona_chip *chip, int s)
{
	set_control_word(chip, s, control_word(chip, s) & ~0x80);
}

static void sequence_tick(namcona_chip *chip, int s)
{
	namcona_sequence &seq = chip->sequences[s];
	const uint16_t control = control_word(chip, s);
	if (control & 0x40)
	{
		memset(&seq, 0, sizeof(seq));
		if (s == 0)
		{
			for (namcona_voice &v : chip->voices)
				v.flags = 0;
			for (int i = 0; i < 64; i++)
				set_control_word(chip, i, control_word(chip, i) & ~0x80);
		}
		seq.pc = le16(chip, le16(chip, 0) + 2 * (control >> 8));
		set_control_word(chip, s, uint16_t((control & ~0x40) | 0x80));
	}
	if (s == 1 && (control & 0x80) && !(control_word(chip, 0) & 0x80))
		end_sequence(chip, 1);

	for (int budget = 0; control_word(chip, s) & 0x80; budget++)
	{
		if (budget >= MAX_COMMANDS_PER_TICK)
			return;
		if (seq.wait != 0)
		{
			seq.wait--;
			return;
		}
		const uint8_t b = fetch(chip, seq);
		if (b & 0x80)
		{
			seq.wait = seq.tick_unit * ((b & 0x7f) + 1);
			continue;
		}
		const int command = b & 0x3f;
		if (is_channel_command(command))
		{
			const int mask = fetch(chip, seq);
			const bool shared = b & 0x40;
			const int shared_value = shared ? fetch(chip, seq) : 0;
			for (int c = 0; c < 8; c++)
				if (mask & (0x80 >> c))
					channel_command(chip, s, seq, command, c, shared ? shared_value : fetch(chip, seq));
			if (command == 0x06 || command == 0x1b)
				seq.wait = seq.tick_unit;
			continue;
		}
		switch (command)
		{
			case 0x01: seq.master_volume = fetch(chip, seq); break;
			case 0x02: seq.tempo_factor = fetch(chip, seq); break;
			case 0x03:
				seq.tick_unit = uint8_t(fetch(chip, seq) * seq.tempo_factor);
				if (seq.tick_unit == 0)
					seq.tick_unit = 1;
				break;
			case 0x04:
			{
				const int32_t target = fetch16(chip, seq);
				if (seq.call_depth < 4)
					seq.call_stack[seq.call_depth++] = seq.pc;
				else
					logerror("sound/namcona.c stack overflow!\n");
				seq.pc = target;
				break;
			}
			case 0x05:
				if (seq.call_depth <= 0)
					end_sequence(chip, s);
				else
					seq.pc = seq.call_stack[--seq.call_depth];
				break;
			case 0x09: seq.pc = le16(chip, seq.pc); break;
			case 0x0a:
			{
				const int count = fetch(chip, seq);
				const int32_t target = fetch16(chip, seq);
				if (seq.loop_a < count)
				{
					seq.loop_a++;
					seq.pc = target;
				}
				else
					seq.loop_a = 0;
				break;
			}
			case 0x0b:
			{
				const int count = fetch(chip, seq);
				const int32_t target = fetch16(chip, seq);
				if (seq.loop_b < count)
					seq.loop_b++;
				else
				{
					seq.loop_b = 0;
					seq.pc = target;
				}
				break;
			}
			case 0x19:
			{
				const int32_t target = fetch16(chip, seq);
				if (seq.toggle == 0)
				{
					seq.toggle = 1;
					seq.pc = target;
				}
				else
					seq.toggle = 0;
				break;
			}
			case 0x1c: seq.pc += 2; break;
			case 0x1e:
			{
				const int n = fetch(chip, seq);
				const int song = fetch(chip, seq);
				if (n < 64)
				{
					set_control_word(chip, n, uint16_t((song << 8) | 0x80));
					namcona_sequence &other = chip->sequences[n];
					memset(&other, 0, sizeof(other));
					other.pc = le16(chip, 0x12 + 2 * song);
				}
				break;
			}
			case 0x23:
			{
				int group = fetch(chip, seq);
				const int value = fetch(chip, seq);
				if (group == 5)
					group = 3;
				if (group > 3)
					break;
				if (s >= 2)
					group += 4;
				for (int i = 0; i < 4; i++)
					chip->voices[4 * group + i].bank = value;
				break;
			}
			default:
				end_sequence(chip, s);
				break;
		}
	}
}

/***************************************************************************
    VOICES
***************************************************************************/

// loads the envelope step at env_ptr, following a jump marker once
static void env_load(namcona_chip *chip, namcona_voice &v)
{
	for (int hops = 0; hops < 2; hops++)
	{
		const int rate = meta_byte(chip, v.env_ptr);
		const int arg = meta_byte(chip, v.env_ptr + 1);
		if (rate != 0)
		{
			v.env_rate = env_rates[rate & 0x7f];
			v.env_target = arg << 8;
			v.env_ptr += 2;
			return;
		}
		if (arg == 0x80)
			return;   // hold
		if (arg > 0x80)
		{
			v.env_ptr = 0;
			v.flags &= ~1;
			return;
		}
		v.env_ptr = v.env_table + arg;
	}
}

static void voice_tick(namcona_chip *chip, namcona_voice &v)
{
	if (v.flags & 4)
	{
		if (v.key_delay_count != 0)
			v.key_delay_count--;
		else
		{
			v.flags = (v.flags & ~4) | 1;
			v.position = v.start;
			if (v.lfo_program != 0)
			{
				v.lfo_index = v.lfo_program;
				v.lfo_ptr = le16(chip, le16(chip, 8) + 2 * v.lfo_program);
			}
			else
				v.lfo_ptr = 0;
			v.lfo_offset = v.lfo_phase = 0;
			v.env_ptr = v.env_table;
			v.env_hold = v.env_release > 0 ? v.env_release + 1 : v.env_release;
			if (v.env_ptr)
			{
				v.env_level = 0;
				env_load(chip, v);
			}
			else
				v.env_level = 0xffff;
			if (v.pan_env_ptr && v.pan_env_rate)
			{
				v.pan_env_on = 1;
				v.pan_env_count = meta_byte(chip, v.pan_env_ptr);
				if (v.pan_env_count != 0xfe)
					v.pan = meta_byte(chip, v.pan_env_ptr + 1);
			}
			else
				v.pan_env_on = 0;
			v.glide_on = v.glide_speed;
		}
	}
	if (!(v.flags & 1))
		return;

	if (v.lfo_ptr)
	{
		v.lfo_phase += v.lfo_speed;
		if (v.lfo_phase > 255)
		{
			v.lfo_ptr += v.lfo_phase >> 8;
			v.lfo_phase &= 0xff;
		}
		const int b0 = meta_byte(chip, v.lfo_ptr);
		const int b1 = meta_byte(chip, v.lfo_ptr + 1);
		if (b1 == 0xfe)
			v.lfo_ptr = le16(chip, le16(chip, 8) + 2 * v.lfo_index);
		else if (b1 == 0xfd)
		{
			v.lfo_index = (v.lfo_index + 1) & 0xff;
			v.lfo_ptr = le16(chip, le16(chip, 8) + 2 * v.lfo_index);
		}
		else if (b1 == 0xff)
		{
			v.lfo_offset = ((b0 * 256 - 25600) * v.lfo_depth) / 512;
			v.lfo_ptr = 0;
		}
		else
			v.lfo_offset = ((b0 * (256 - v.lfo_phase) + b1 * v.lfo_phase - 25600) * v.lfo_depth) / 512;
	}

	if (v.env_ptr)
	{
		if (v.env_hold == 1)
		{
			v.env_hold = 0;
			int32_t p = v.env_ptr;
			for (int i = 0; i < 256 && meta_byte(chip, p) != 0; i++)
				p += 2;
			if (meta_byte(chip, p + 1) == 0xff)
			{
				v.env_ptr = 0;
				v.flags &= ~1;
			}
			else
			{
				v.env_ptr = p + 2;
				env_load(chip, v);
			}
		}
		else
		{
			if (v.env_hold > 0)
				v.env_hold--;
			bool reached;
			if (v.env_level < v.env_target)
			{
				v.env_level += v.env_rate;
				reached = v.env_level >= v.env_target;
			}
			else
			{
				v.env_level -= v.env_rate;
				reached = v.env_level <= v.env_target;
			}
			if (reached)
			{
				v.env_level = v.env_target;
				env_load(chip, v);
			}
		}
	}

	if (v.pan_env_on)
	{
		if (v.pan_env_count == 0)
		{
			const int target = meta_byte(chip, v.pan_env_ptr + 2);
			const int step = meta_byte(chip, v.pan_env_ptr + 3);
			if (step < 0x80)
			{
				v.pan += step;
				if (v.pan > 255 || v.pan >= target)
				{
					v.pan = target;
					v.pan_env_on = 0;
				}
			}
			else
			{
				v.pan += step - 256;
				if (v.pan < 0 || v.pan <= target)
				{
					v.pan = target;
					v.pan_env_on = 0;
				}
			}
		}
		else if (v.pan_env_count < 254)
			v.pan_env_count--;
		else
		{
			v.pan += v.pan_env_rate;
			if (v.pan_env_rate < 0 && v.pan < 0)
			{
				v.pan = 0;
				v.pan_env_rate = -v.pan_env_rate;
			}
			else if (v.pan_env_rate > 0 && v.pan > 255)
			{
				v.pan = 255;
				v.pan_env_rate = -v.pan_env_rate;
			}
		}
	}

	if (!v.glide_on)
		v.pitch_current = v.pitch_target;
	else
	{
		const int d = v.pitch_target - v.pitch_prev;
		if (d < 0)
		{
			v.pitch_current -= (v.glide_on * ((-d) / 256 + 1)) / 2;
			if (v.pitch_current < v.pitch_target)
			{
				v.pitch_current = v.pitch_target;
				v.glide_on = 0;
			}
		}
		else
		{
			v.pitch_current += (v.glide_on * (d / 256 + 1)) / 2;
			if (v.pitch_current > v.pitch_target)
			{
				v.pitch_current = v.pitch_target;
				v.glide_on = 0;
			}
		}
	}

	const int p = (v.lfo_offset + v.pitch_current + v.transpose * 256 + v.fine + v.tuning) & 0xffff;
	// the table has 255 entries: indexes 255 and 256 read its last one
	const int i0 = (p >> 8) < 254 ? p >> 8 : 254;
	const int i1 = (p >> 8) + 1 < 254 ? (p >> 8) + 1 : 254;
	v.rate = chip->pitch_table[i0] + ((chip->pitch_table[i1] - chip->pitch_table[i0]) * (p & 0xff)) / 256;
	const int level = ((v.env_level >> 8) * v.volume) / 256;
	v.left_level = (level * (256 - v.pan)) / 256;
	v.right_level = (level * v.pan) / 256;
}

/***************************************************************************
    MIXING
***************************************************************************/

static void mix(namcona_chip *chip, stream_sample_t *left, stream_sample_t *right, int samples)
{
	int16_t *buffer = chip->mix_buffer;
	memset(buffer, 0, size_t(samples) * 2 * sizeof(*buffer));
	for (int c = 0; c < 16; c++)
	{
		namcona_voice &v = (chip->voices[c + 16].flags & 3) ? chip->voices[c + 16] : chip->voices[c];
		if (!(v.flags & 3) || v.rate == 0)
			continue;
		uint32_t position = uint32_t(v.position);
		const uint32_t end = uint32_t(v.end);
		for (int i = 0; i < samples; i++)
		{
			if (position >= end)
			{
				if (v.format & 0x1000)
					position += uint32_t(v.loop) - end;
				else
				{
					v.flags &= ~3;
					break;
				}
			}
			int byte = mem_byte(chip, position >> 10);
			if ((v.format & 0x100) && (byte & 0x80))
				byte = (byte & 0x7f) ^ 0xff;
			const int s = int8_t(byte);
			buffer[2 * i] = int16_t(buffer[2 * i] + (v.left_level * s * 32) / 256);
			buffer[2 * i + 1] = int16_t(buffer[2 * i + 1] + (v.right_level * s * 32) / 256);
			position += uint32_t(v.rate);
		}
		v.position = int32_t(position);
	}
	for (int i = 0; i < samples; i++)
	{
		left[i] = buffer[2 * i];
		right[i] = buffer[2 * i + 1];
	}
}

static void namcona_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	namcona_chip *chip = static_cast<namcona_chip *>(param);
	for (int pass = 0; pass < 2; pass++)
	{
		for (int s = 0; s < 64; s++)
			sequence_tick(chip, s);
		for (namcona_voice &v : chip->voices)
			voice_tick(chip, v);
	}
	// the mix buffer holds one second: longer requests are mixed in pieces
	int done = 0;
	while (done < samples)
	{
		const int n = samples - done < chip->sample_rate ? samples - done : chip->sample_rate;
		if (n <= 0)
		{
			memset(outputs[0] + done, 0, size_t(samples - done) * sizeof(stream_sample_t));
			memset(outputs[1] + done, 0, size_t(samples - done) * sizeof(stream_sample_t));
			return;
		}
		mix(chip, outputs[0] + done, outputs[1] + done, n);
		done += n;
	}
}

/***************************************************************************
    START AND STATE
***************************************************************************/

static void namcona_postload(void *param)
{
	namcona_chip *chip = static_cast<namcona_chip *>(param);
	for (namcona_sequence &seq : chip->sequences)
	{
		if (seq.call_depth < 0 || seq.call_depth > 4)
			seq.call_depth = 0;
		for (int32_t &cv : seq.channel_voice)
			cv &= 31;
	}
}

static void *namcona_start(int index, int clock, const void *config)
{
	static const namcona_interface default_interface = { nullptr, 0, 0 };
	const namcona_interface *intf = config ? static_cast<const namcona_interface *>(config) : &default_interface;
	namcona_chip *chip = static_cast<namcona_chip *>(restrack_malloc(sizeof(namcona_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->sample_rate = clock;
	chip->channel = stream_create(0, 2, clock, chip, namcona_update);
	chip->memory = intf->memory_base;
	chip->memory_size = intf->memory_base ? intf->memory_size & ~1u : 0;
	chip->metadata = uint32_t(intf->metadata_offset) * 2;
	const size_t entries = size_t(clock > 0 ? clock : 1);
	chip->mix_buffer = static_cast<int16_t *>(restrack_malloc(entries * 2 * sizeof(int16_t), SOURCE_FILE, __LINE__));
	for (int i = 0; i < 255; i++)
	{
		double p = 256.0;
		for (int k = 58; k < i; k++)
			p *= 1.059463094;
		for (int k = i; k < 58; k++)
			p /= 1.059463094;
		chip->pitch_table[i] = int32_t(p);
	}

	// not saved by the original design; kept so that a restored state resumes playing
	static const char MODULE[] = "namcona";
	for (int s = 0; s < 64; s++)
	{
		namcona_sequence &seq = chip->sequences[s];
		state_save_register_memory(MODULE, index * 64 + s, "seq->volumes", &seq.master_volume, 1, 3);
		state_save_register_memory(MODULE, index * 64 + s, "seq->state", &seq.pc, 4, 18);
	}
	state_save_register_memory(MODULE, index, "chip->voices", chip->voices, 4, uint32_t(sizeof(chip->voices) / 4));
	state_save_register_postload_ptr(namcona_postload, chip);
	return chip;
}

static void namcona_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

static void namcona_stop(void *token)
{
	(void)token;
}

void namcona_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(namcona_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(namcona_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(namcona_stop); break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "Namco NA"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Namco custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_NAMCONA, namcona_get_info);
