// Delta-T ADPCM unit: the 4-bit ADPCM sample player of the YM2608, YM2610/YM2610B and
// Y8950. The owning chip embeds the record, supplies the sample memory, the output
// slots, its frequency base and address granularity and two status callbacks, forwards
// the unit's 16 registers and calls deltat_calc once per output sample while the unit
// is started.
#pragma once

#include <cstdint>

typedef void (*deltat_status_fn)(void *owner, uint8_t bits);

struct deltat_unit
{
	uint8_t *memory;            // owner: sample memory, or null
	int32_t *output_base;       // owner: four output slots
	int32_t *pan;               // the slot selected by control 2
	double freq_base;           // owner
	uint32_t memory_size;       // owner: bytes in memory
	int32_t output_range;       // owner: full scale used by the volume register
	uint32_t now_addr;          // position in nibbles
	uint32_t now_step;          // position fraction, 16.16
	uint32_t step;              // increment per output sample, 16.16
	uint32_t start;             // byte addresses
	uint32_t limit;
	uint32_t end;               // inclusive last byte
	int32_t delta_n;
	int32_t volume;
	int32_t acc;                // -32768..32767
	int32_t adpcmd;             // 127..24576
	int32_t adpcml;             // last output
	int32_t prev_acc;
	uint8_t now_data;
	uint8_t cpu_data;
	uint8_t portstate;          // bit 7 start, 6 record, 5 external memory, 4 repeat, 0 reset
	uint8_t last_control2;
	uint8_t address_shift;      // owner
	uint8_t memory_shift;
	uint8_t dummy_reads;
	deltat_status_fn status_set;    // owner; may be null
	deltat_status_fn status_reset;  // owner; may be null
	void *status_owner;         // owner
	uint8_t eos_bit;            // owner: end-of-sample flag bits (0: none)
	uint8_t brdy_bit;           // owner: buffer-ready flag bits (0: none)
	uint8_t busy;
	uint8_t regs[16];
	uint8_t chip_mode;          // 0 YM2608 / Y8950, 1 YM2610 / YM2610B
};

// Registers 1-15 that a post-load replays by default.
constexpr uint16_t DELTAT_REPLAY_ALL = 0xfffe;

void deltat_write(deltat_unit *unit, int reg, int value);
uint8_t deltat_read(deltat_unit *unit);
void deltat_reset(deltat_unit *unit, int pan, int chip_mode);
void deltat_calc(deltat_unit *unit);
// Replays the registers whose bits are set in `replay` (bit r = register r, 1-15) from
// the owner's saved copy; the data register is never replayed as a write.
void deltat_postload(deltat_unit *unit, const uint8_t *regs, uint16_t replay = DELTAT_REPLAY_ALL);
void deltat_save_state(const char *module, int index, deltat_unit *unit);
