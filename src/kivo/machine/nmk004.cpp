// NMK004 sound controller: no CPU runs here; the sequencer below interprets the sound
// ROM's command table, channel start lists and sequences and reaches the world only
// through YM2203 and OKIM6295 register writes. All ROM reads wrap inside 64 KB.
#include "machine/nmk004.h"

#include <cstring>

#include "kivo.h"
#include "machine/chiputil.h"
#include "sound/2203intf.h"
#include "sound/okim6295.h"
#include "timer.h"

namespace {

constexpr uint16_t SAMPLE_TABLE_LOW = 0xefe0;
constexpr uint16_t SAMPLE_TABLE_HIGH = 0xefe2;
constexpr uint16_t FM_ENVELOPE_TABLE = 0xefe4;
constexpr uint16_t FM_NOTE_TABLE = 0xefe6;
constexpr uint16_t NOTE_LENGTH_TABLE = 0xefe8;
constexpr uint16_t PSG_ENVELOPE_TABLE = 0xefee;
constexpr uint16_t COMMAND_TABLE = 0xeff0;
constexpr uint16_t PSG_PERIOD_TABLE = 0xeff2;

constexpr int STACK_DEPTH = 16;
// Tokens one channel may run in one tick before the sequence counts as runaway (a jump
// to itself would otherwise never end the tick).
constexpr int TOKEN_LIMIT = 4096;

// Sequence position, loop and call stack: what every channel kind shares.
struct sequence
{
	uint16_t pointer;
	uint16_t loop_pointer;
	uint8_t loop_count;
	uint16_t stack[STACK_DEPTH];
	uint8_t depth;
};

struct fm_channel
{
	sequence seq;
	uint8_t note, flags, keyon_mask;
	uint8_t instrument[24];   // DT/MUL x4, current TL x4, KS/AR, AM/DR, SR, SL/RR x4 each
	uint8_t fb_alg;
	uint16_t frequency;
	uint8_t octave;
	uint16_t note_timer, length;
	uint8_t envelope;
	uint16_t envelope_timer, envelope_start, envelope_current;
	uint16_t base_frequency;
	uint8_t tl[4];
	uint8_t new_note;
};

struct psg_channel
{
	sequence seq;
	uint8_t flags;
	uint16_t note_timer, length;
	uint8_t envelope_timer;
	uint8_t envelope, envelope_position, octave_offset, note;
};

struct effects_channel
{
	sequence seq;
	uint8_t flags;
	uint16_t timer, length;
};

struct nmk004_state
{
	const uint8_t *rom;
	uint32_t rom_length;
	uint8_t *samples[2];
	uint32_t sample_length[2];
	uint8_t command, reply, last_reply, last_command;
	uint8_t oki_busy;
	uint8_t mixer;   // the last value of YM2203 register 7
	fm_channel fm[6];
	psg_channel psg[3];
	effects_channel effects[8];
};

nmk004_state nmk004;

void board_ym_address(uint8_t reg) { YM2203_control_port_0_w(0, reg); }
void board_ym_data(uint8_t data) { YM2203_write_port_0_w(0, data); }
uint8_t board_ym_status() { return YM2203_status_port_0_r(0); }
uint8_t board_oki_status(int chip) { return uint8_t(OKIM6295_status_r(chip)); }
void board_oki_command(int chip, uint8_t data) { OKIM6295_data_w(chip, data); }

const nmk004_bus board_bus = { board_ym_address, board_ym_data, board_ym_status, board_oki_status, board_oki_command };
const nmk004_bus *bus = &board_bus;

void ym_write(uint8_t reg, uint8_t data)
{
	bus->ym_address(reg);
	bus->ym_data(data);
}

uint8_t rom_byte(uint32_t address)
{
	address &= 0xffff;
	return (nmk004.rom != nullptr && address < nmk004.rom_length) ? nmk004.rom[address] : 0xff;
}

uint16_t rom_word(uint32_t address)
{
	return uint16_t(rom_byte(address) | rom_byte(address + 1) << 8);
}

uint8_t next_byte(sequence &seq)
{
	return rom_byte(seq.pointer++);
}

uint16_t next_word(sequence &seq)
{
	const uint16_t word = rom_word(seq.pointer);
	seq.pointer = uint16_t(seq.pointer + 2);
	return word;
}

uint16_t note_length(uint8_t byte)
{
	return rom_word(rom_word(NOTE_LENGTH_TABLE) + 2u * (byte & 0x7f));
}

// The flow-control tokens every channel kind shares (0xF6-0xFA); false for any other.
// A call past 16 levels is refused (the sequence jumps without keeping its return), a
// return with nothing to return to ends the channel: both are logged.
enum class flow { not_flow, done, ended };

flow run_flow_token(sequence &seq, uint8_t token, const char *kind, int channel)
{
	switch (token)
	{
		case 0xf6:
			seq.pointer = next_word(seq);
			return flow::done;
		case 0xf7:
			seq.loop_count = next_byte(seq);
			seq.loop_pointer = seq.pointer;
			return flow::done;
		case 0xf8:
			if (--seq.loop_count != 0)
				seq.pointer = seq.loop_pointer;
			return flow::done;
		case 0xf9:
		{
			const uint16_t target = next_word(seq);
			if (seq.depth < STACK_DEPTH)
				seq.stack[seq.depth++] = seq.pointer;
			else
				logerror("%s channel %d: calls nested past %d levels\n", kind, channel, STACK_DEPTH);
			seq.pointer = target;
			return flow::done;
		}
		case 0xfa:
			if (seq.depth == 0)
			{
				logerror("%s channel %d: return without a call\n", kind, channel);
				return flow::ended;
			}
			seq.pointer = seq.stack[--seq.depth];
			return flow::done;
		default:
			return flow::not_flow;
	}
}

bool runaway(int &tokens, const char *kind, int channel)
{
	if (++tokens <= TOKEN_LIMIT)
		return false;
	logerror("%s channel %d: more than %d tokens in one tick\n", kind, channel, TOKEN_LIMIT);
	return true;
}

/***************************************************************************
    FM SLOTS
***************************************************************************/

void fm_end(fm_channel &fm)
{
	fm.flags = 0x40;
	memset(&fm.instrument[4], 0x7f, 4);
	memset(&fm.instrument[20], 0x0f, 4);
}

// False when the slot ended this tick (its TL and SL/RR stay as the end set them).
bool fm_sequence(int slot)
{
	fm_channel &fm = nmk004.fm[slot];
	sequence &seq = fm.seq;
	int tokens = 0;
	uint8_t byte = next_byte(seq);
	// 0xEF is read as a token here too, and refused
	while (byte >= 0xef)
	{
		if (runaway(tokens, "fm", slot))
		{
			fm_end(fm);
			return false;
		}
		switch (byte)
		{
			case 0xf0:
				fm.flags |= 0x40;
				fm.keyon_mask = next_byte(seq);
				if (slot < 3 || !(nmk004.fm[slot - 3].flags & 0x80))
					ym_write(0x28, uint8_t(slot % 3));
				break;
			case 0xf1:
				fm.flags |= 0x40;
				for (int i = 0; i < 4; i++)
					fm.instrument[i] = next_byte(seq);
				break;
			case 0xf2:
				fm.flags |= 0x40;
				for (int i = 0; i < 4; i++)
					fm.tl[i] = next_byte(seq);
				break;
			case 0xf3:
				fm.flags |= 0x40;
				for (int i = 8; i < 24; i++)
					fm.instrument[i] = next_byte(seq);
				break;
			case 0xf4:
				fm.flags |= 0x40;
				fm.fb_alg = next_byte(seq);
				break;
			case 0xf5:
				next_byte(seq);
				break;
			case 0xfb:
				fm.octave = next_byte(seq);
				break;
			case 0xfc:
				fm.flags |= 0x0a;
				break;
			case 0xfd:
				fm.flags &= uint8_t(~0x02);
				break;
			case 0xfe:
				fm.envelope = next_byte(seq);
				if (fm.envelope == 0)
					fm.flags &= uint8_t(~0x10);
				else
				{
					fm.envelope_start = rom_word(rom_word(FM_ENVELOPE_TABLE) + 2u * (fm.envelope - 1u));
					fm.envelope_timer = rom_word(fm.envelope_start);
					fm.envelope_current = uint16_t(fm.envelope_start + 2);
					fm.flags |= 0x10;
				}
				break;
			case 0xff:
				fm_end(fm);
				return false;
			default:
				switch (run_flow_token(seq, byte, "fm", slot))
				{
					case flow::ended: fm_end(fm); return false;
					case flow::done: break;
					case flow::not_flow: fatalerror("fm channel %d unsupported token %02x", slot, byte);
				}
				break;
		}
		byte = next_byte(seq);
	}

	if (!(byte & 0x80))
	{
		fm.note = byte;
		if ((byte & 0x0f) == 0x0c)
			fm.flags |= 0x04;
		else
		{
			fm.base_frequency = uint16_t(rom_word(rom_word(FM_NOTE_TABLE) + 2u * (byte & 0x0f))
			                             | (((fm.octave * 16 + byte) << 7) & 0x7800));
			fm.flags &= uint8_t(~0x04);
			fm.new_note = 1;
		}
		byte = rom_byte(seq.pointer);
		if (byte & 0x80)
			seq.pointer++;
	}
	if (byte & 0x80)
		fm.length = note_length(byte);
	fm.note_timer = fm.length;
	if (!(fm.flags & 0x04) && ((fm.flags & 0x08) || !(fm.flags & 0x02)))
		fm.flags = uint8_t((fm.flags & ~0x08) | 0x60);
	return true;
}

void fm_envelope(fm_channel &fm)
{
	if (!(fm.flags & 0x10) || (fm.flags & 0x20) || fm.new_note)
	{
		if (fm.flags & 0x20)
		{
			fm.envelope_timer = rom_word(fm.envelope_start);
			fm.envelope_current = uint16_t(fm.envelope_start + 2);
		}
		fm.new_note = 0;
		memcpy(&fm.instrument[4], fm.tl, 4);
		fm.frequency = fm.base_frequency;
	}
	else if (fm.envelope_timer == 0)
	{
		memcpy(&fm.instrument[4], fm.tl, 4);
		const int8_t delta = int8_t(rom_byte(fm.envelope_current + 1u));
		fm.frequency = uint16_t(fm.base_frequency + delta * 4);
		fm.envelope_timer = rom_byte(fm.envelope_current + 2u);
		fm.envelope_current = uint16_t(fm.envelope_current + 3);
		const uint8_t control = rom_byte(fm.envelope_current);
		if (control == 0x80)
			fm.envelope_current = uint16_t(fm.envelope_start + 2);
		else if (control == 0x88)
			fm.flags &= uint8_t(~0x10);
	}
}

void fm_slot_tick(int slot)
{
	fm_channel &fm = nmk004.fm[slot];
	if (fm.note_timer != 0)
		fm.note_timer--;
	if (fm.envelope_timer != 0)
		fm.envelope_timer--;
	if (fm.flags & 0x01)
	{
		fm.flags = 0x80;
		fm.note_timer = 0;
	}
	if ((fm.flags & 0x80) && fm.note_timer == 0 && !fm_sequence(slot))
		return;
	fm_envelope(fm);
}

void write_instrument(const fm_channel &fm, int c)
{
	static const uint8_t registers[24] = {
		0x30, 0x38, 0x34, 0x3c, 0x40, 0x48, 0x44, 0x4c, 0x50, 0x58, 0x54, 0x5c,
		0x60, 0x68, 0x64, 0x6c, 0x70, 0x78, 0x74, 0x7c, 0x80, 0x88, 0x84, 0x8c,
	};
	for (int i = 0; i < 24; i++)
		ym_write(uint8_t(registers[i] + c), fm.instrument[i]);
}

// Slot c (music) owns FM channel c while active; slot c+3 sounds in its gaps.
void fm_output(int c)
{
	fm_channel &a = nmk004.fm[c];
	fm_channel &b = nmk004.fm[c + 3];
	const bool a_active = (a.flags & 0x80) != 0;
	if (a.flags & 0x40)
	{
		a.flags &= uint8_t(~0x40);
		write_instrument(a, c);
	}
	if (b.flags & 0x40)
	{
		b.flags &= uint8_t(~0x40);
		if (!a_active)
			write_instrument(b, c);
	}
	const fm_channel &source = a_active ? a : b;
	ym_write(uint8_t(0xb0 + c), source.fb_alg);
	ym_write(uint8_t(0xa4 + c), uint8_t(source.frequency >> 8));
	ym_write(uint8_t(0xa0 + c), uint8_t(source.frequency));
	if (a.flags & 0x20)
	{
		a.flags &= uint8_t(~0x20);
		ym_write(0x28, uint8_t(c | a.keyon_mask));
	}
	if (b.flags & 0x20)
	{
		b.flags &= uint8_t(~0x20);
		if (!a_active)
			ym_write(0x28, uint8_t(c | b.keyon_mask));
	}
}

/***************************************************************************
    PSG CHANNELS
***************************************************************************/

void psg_mixer(int n, bool noise)
{
	// noise on: the tone-disable bit cleared and the noise-disable bit set; off: the reverse
	if (noise)
		nmk004.mixer = uint8_t((nmk004.mixer & ~(1 << n)) | (8 << n));
	else
		nmk004.mixer = uint8_t((nmk004.mixer | (1 << n)) & ~(8 << n));
	ym_write(0x07, nmk004.mixer);
}

// Tokens up to the next note; false when the channel ended.
bool psg_tokens(int n, psg_channel &psg, uint8_t &byte)
{
	sequence &seq = psg.seq;
	int tokens = 0;
	while ((byte & 0xf0) == 0xf0)
	{
		if (runaway(tokens, "psg", n))
		{
			psg.flags = 0;
			return false;
		}
		switch (byte)
		{
			case 0xf0:
				psg.flags |= 0x20;
				break;
			case 0xf1:
				psg.flags &= uint8_t(~0x60);
				psg_mixer(n, false);
				break;
			case 0xf2: case 0xf3: case 0xf4: case 0xf5:
				psg.envelope = next_byte(seq);
				break;
			case 0xfb: case 0xfc: case 0xfd: case 0xfe:
				psg.octave_offset = next_byte(seq);
				break;
			case 0xff:
				psg.flags = 0;
				psg.envelope = 0;
				ym_write(uint8_t(8 + n), 0);
				return false;
			default:
				if (run_flow_token(seq, byte, "psg", n) == flow::ended)
				{
					psg.flags = 0;
					return false;
				}
				break;
		}
		byte = next_byte(seq);
	}
	return true;
}

void psg_note(int n, psg_channel &psg, uint8_t note)
{
	if ((note & 0x0f) > 0x0c)
		fatalerror("PSG channel %d invalid note %02x", n, note);
	psg.note = note;
	const uint8_t next = rom_byte(psg.seq.pointer);
	if (next & 0x80)
	{
		psg.seq.pointer++;
		psg.length = note_length(next);
	}
	psg.note_timer = psg.length;
	psg.envelope_timer = 0;
	psg.flags |= 0x08;
	if (note == 0x0c)
	{
		psg.flags |= 0x0a;
		return;
	}
	psg.flags &= uint8_t(~0x02);
	if (!(psg.flags & 0x20))
	{
		const uint32_t shift = uint32_t(note >> 4) + psg.octave_offset;
		const uint16_t word = rom_word(rom_word(PSG_PERIOD_TABLE) + 2u * (note & 0x0f));
		const uint16_t period = shift < 16 ? uint16_t(word >> shift) : 0;
		ym_write(uint8_t(2 * n + 1), (period >> 8) & 0x0f);
		ym_write(uint8_t(2 * n), period & 0xff);
	}
	else
	{
		if (!(psg.flags & 0x40))
		{
			psg.flags |= 0x40;
			psg_mixer(n, true);
		}
		ym_write(0x06, note);
	}
}

void psg_tick(int n)
{
	psg_channel &psg = nmk004.psg[n];
	if (psg.note_timer != 0)
		psg.note_timer--;
	if (psg.envelope_timer != 0)
		psg.envelope_timer--;
	if (psg.flags & 0x04)
	{
		psg.flags = uint8_t((psg.flags & ~0x04) | 0x01);
		if (psg.flags & 0x20)
		{
			psg.flags &= uint8_t(~0x60);
			psg_mixer(n, false);
		}
		psg.octave_offset = 0;
		psg.note_timer = 0;
		psg.envelope_timer = 0;
	}
	if (!(psg.flags & 0x01))
		return;
	if (psg.note_timer == 0)
	{
		uint8_t byte = next_byte(psg.seq);
		if (!psg_tokens(n, psg, byte))
			return;
		psg_note(n, psg, byte);
	}
	if (psg.envelope_timer == 0)
	{
		const uint16_t envelope = rom_word(rom_word(PSG_ENVELOPE_TABLE) + 2u * psg.envelope);
		if (psg.flags & 0x08)
		{
			psg.flags &= uint8_t(~0x08);
			psg.envelope_position = 0;
		}
		const uint8_t level = rom_byte(envelope + uint32_t(psg.envelope_position));
		psg.envelope_timer = rom_byte(envelope + uint32_t(psg.envelope_position) + 1);
		psg.envelope_position = uint8_t(psg.envelope_position + 2);
		ym_write(uint8_t(8 + n), ((psg.flags & 0x02) ? 0 : level) & 0x0f);
	}
}

/***************************************************************************
    EFFECTS CHANNELS
***************************************************************************/

void effects_tick(int n)
{
	effects_channel &fx = nmk004.effects[n];
	sequence &seq = fx.seq;
	if (fx.timer != 0)
		fx.timer--;
	if (fx.flags & 0x01)
	{
		fx.flags = 0x80;
		fx.timer = 0;
	}
	if (!(fx.flags & 0x80) || fx.timer != 0)
		return;

	int tokens = 0;
	uint8_t byte = next_byte(seq);
	while (byte >= 0xef)
	{
		if (runaway(tokens, "effects", n))
		{
			fx.flags = 0;
			return;
		}
		switch (byte)
		{
			case 0xef:
				nmk004_play_sample(next_byte(seq));
				break;
			case 0xfc: case 0xfd:
				break;
			case 0xff:
				fx.flags = 0;
				return;
			default:
				switch (run_flow_token(seq, byte, "effects", n))
				{
					case flow::ended: fx.flags = 0; return;
					case flow::done: break;
					case flow::not_flow: fatalerror("effects channel %d unsupported token %02x", n, byte);
				}
				break;
		}
		byte = next_byte(seq);
	}
	if (!(byte & 0x80))
	{
		if (byte != 0x0c)
			logerror("effects channel %d invalid token %02x\n", n, byte);
		byte = rom_byte(seq.pointer);
		if (byte & 0x80)
			seq.pointer++;
	}
	if (byte & 0x80)
		fx.length = note_length(byte);
	fx.timer = fx.length;
}

/***************************************************************************
    COMMANDS
***************************************************************************/

void start_sequence(sequence &seq, uint16_t start)
{
	seq.pointer = start;
	seq.depth = 0;
}

void run_command(uint8_t command)
{
	const uint16_t entry = rom_word(rom_word(COMMAND_TABLE) + 2u * command);
	if ((entry >> 8) == 0)
	{
		nmk004_play_sample(entry & 0xff);
		return;
	}
	uint16_t list = entry;
	// a list that never ends stops once it has walked the whole ROM
	for (int triples = 0; triples < 0x10000 / 3; triples++)
	{
		const uint8_t channel = rom_byte(list);
		if (channel == 0xff || channel == 0xef)
			return;
		const uint16_t start = rom_word(list + 1u);
		list = uint16_t(list + 3);
		if (channel < 6)
		{
			start_sequence(nmk004.fm[channel].seq, start);
			nmk004.fm[channel].flags |= 0x01;
		}
		else if (channel < 9)
		{
			start_sequence(nmk004.psg[channel - 6].seq, start);
			nmk004.psg[channel - 6].flags |= 0x04;
		}
		else if (channel < 17)
		{
			start_sequence(nmk004.effects[channel - 9].seq, start);
			nmk004.effects[channel - 9].flags |= 0x01;
		}
		else
			fatalerror("too many effects channels");
	}
	logerror("NMK004 command %02x: start list without an end\n", command);
}

void real_nmk004_init(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	(void)param;
	nmk004_init(memory_region_base(REGION_CPU2), memory_region_length(REGION_CPU2), memory_region_base(REGION_SOUND1),
	            memory_region_length(REGION_SOUND1), memory_region_base(REGION_SOUND2), memory_region_length(REGION_SOUND2));
}

} // namespace

void nmk004_set_bus(const nmk004_bus *new_bus)
{
	bus = (new_bus != nullptr) ? new_bus : &board_bus;
}

void nmk004_init(const uint8_t *rom, uint32_t rom_length, uint8_t *sound1, uint32_t sound1_length, uint8_t *sound2,
                 uint32_t sound2_length)
{
	static const uint8_t init_table[] = {
		0x07, 0x38, 0x08, 0x00, 0x09, 0x00, 0x0a, 0x00, 0x24, 0xb3, 0x25, 0x00, 0x26, 0xf9, 0x27, 0x15,
		0x28, 0x00, 0x28, 0x01, 0x28, 0x02, 0x40, 0x00, 0x41, 0x00, 0x42, 0x00, 0x44, 0x00, 0x45, 0x00,
		0x46, 0x00, 0x48, 0x00, 0x49, 0x00, 0x4a, 0x00, 0x4c, 0x00, 0x4d, 0x00, 0x4e, 0x00, 0xff,
	};
	memset(&nmk004, 0, sizeof(nmk004));
	nmk004.rom = rom;
	nmk004.rom_length = rom_length;
	nmk004.samples[0] = sound1;
	nmk004.sample_length[0] = sound1_length;
	nmk004.samples[1] = sound2;
	nmk004.sample_length[1] = sound2_length;

	bus->ym_address(0x2f);
	for (size_t i = 0; init_table[i] != 0xff; i += 2)
		ym_write(init_table[i], init_table[i + 1]);
	nmk004.mixer = 0x38;
	nmk004.oki_busy = 0;
	nmk004_play_sample(0);
}

void nmk004_start(running_machine *machine)
{
	(void)machine;
	memset(&nmk004, 0, sizeof(nmk004));
	timer_set_oneshot(ATTOTIME_ZERO, nullptr, 0, real_nmk004_init, __FILE__, __LINE__, "real_nmk004_init");
}

void nmk004_play_sample(int code)
{
	const uint16_t table = rom_word((code & 0x80) ? SAMPLE_TABLE_HIGH : SAMPLE_TABLE_LOW);
	const uint16_t entry = uint16_t(table + 2 * (code & 0x7f));
	const uint8_t select = rom_byte(entry), options = rom_byte(entry + 1u);
	const int chip = select >> 7;
	const int phrase = select & 0x7f;
	if (phrase == 0)
	{
		bus->oki_command(chip, 0x78);
		return;
	}
	const int voice = options & 3;
	const int bank = (options >> 2) & 3;
	const uint8_t busy_bit = uint8_t(1 << (chip * 4 + voice));
	if (!(options & 0x80) && (nmk004.oki_busy & busy_bit))
		return;
	nmk004.oki_busy |= busy_bit;
	bus->oki_command(chip, uint8_t(8 << voice));
	// the bank's 128 KB copied into the chip's window at 0x20000, where the region has both
	uint8_t *samples = nmk004.samples[chip];
	const uint32_t source = 0x40000u + uint32_t(bank) * 0x20000u;
	if (bank != 3 && samples != nullptr && nmk004.sample_length[chip] >= source + 0x20000u)
		memcpy(samples + 0x20000, samples + source, 0x20000);
	bus->oki_command(chip, uint8_t(0x80 | phrase));
	bus->oki_command(chip, uint8_t((16 << voice) | ((options >> 4) & 7)));
}

void nmk004_tick(int irq)
{
	if (irq == 0 || !(bus->ym_status() & 1))
		return;
	nmk004.oki_busy = uint8_t(((bus->oki_status(1) << 4) | (bus->oki_status(0) & 0x0f)) & 0xff);
	nmk004.reply = nmk004.command;
	if (nmk004.command != nmk004.last_command)
	{
		nmk004.last_command = nmk004.command;
		run_command(nmk004.command);
	}
	for (int slot = 0; slot < 6; slot++)
		fm_slot_tick(slot);
	for (int c = 0; c < 3; c++)
		fm_output(c);
	for (int n = 0; n < 3; n++)
		psg_tick(n);
	for (int n = 0; n < 8; n++)
		effects_tick(n);
	ym_write(0x27, 0x15);
}

WRITE16_HANDLER(NMK004_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) != 0)
		return;
	logerror("%06x: NMK004_w %02x\n", chip_log_pc(), data & 0xff);
	nmk004.command = uint8_t(data);
}

READ16_HANDLER(NMK004_r)
{
	(void)offset;
	(void)mem_mask;
	if (nmk004.reply != nmk004.last_reply)
	{
		logerror("%06x: NMK004_r %02x\n", chip_log_pc(), nmk004.reply);
		nmk004.last_reply = nmk004.reply;
	}
	return nmk004.reply;
}
