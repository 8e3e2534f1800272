// NMK112 sample-bank switcher.
//
// Each OKI chip reads bytes 0x00000-0x3ffff of its region; the banks follow from
// 0x40000. With a paged phrase table, the first 0x400 bytes hold 0x100 bytes per window
// taken from the start of the window's bank.
#include "nmk112.h"

#include <cstdint>
#include <cstring>

#include "kivo.h"

namespace {

constexpr uint32_t BANK_AREA = 0x40000;
constexpr uint32_t BANK_SIZE = 0x10000;
constexpr uint32_t TABLE_SIZE = 0x100;

int paged[2] = { 1, 1 };
uint8_t current_bank[8] = { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff };
bool exit_registered;

// A new run loads the sample regions afresh: what this run selected must not keep the
// next one from copying its banks.
void nmk112_exit(running_machine *)
{
	paged[0] = paged[1] = 1;
	memset(current_bank, 0xff, sizeof(current_bank));
	exit_registered = false;
}

// Called from both entry points: the first one reached while the machine initialises
// arranges the clean-up.
void note_run()
{
	if (!exit_registered && current_machine != nullptr && machine_get_phase(current_machine) == MACHINE_PHASE_INIT)
	{
		add_exit_callback(current_machine, nmk112_exit);
		exit_registered = true;
	}
}

// Copies from the bank area, never past the end of the region.
void copy_from_banks(uint8_t *rom, uint32_t length, uint32_t dest, uint32_t source, uint32_t count)
{
	source += BANK_AREA;
	if (source >= length)
		return;
	if (count > length - source)
		count = length - source;
	memcpy(rom + dest, rom + source, count);
}

} // namespace

void NMK112_set_paged_table(int chip, int value)
{
	note_run();
	paged[chip & 1] = value;
}

WRITE8_HANDLER(NMK112_okibank_w)
{
	// only offsets 0-7 name a window
	if (offset > 7)
		return;
	note_run();
	const int chip = (offset >> 2) & 1;
	const uint32_t window = offset & 3;
	uint8_t *rom = memory_region_base(REGION_SOUND1 + chip);
	const uint32_t length = memory_region_length(REGION_SOUND1 + chip);
	if (rom == nullptr || length <= BANK_AREA)
		return;
	const uint32_t size = length - BANK_AREA;
	const uint32_t bankaddr = (uint32_t(data) * BANK_SIZE) % size;

	if (current_bank[offset] == data)
		return;
	current_bank[offset] = data;

	if (paged[chip] && window == 0)
		copy_from_banks(rom, length, 0x400, bankaddr + 0x400, BANK_SIZE - 0x400);
	else
		copy_from_banks(rom, length, window * BANK_SIZE, bankaddr, BANK_SIZE);
	if (paged[chip])
		copy_from_banks(rom, length, window * TABLE_SIZE, bankaddr + window * TABLE_SIZE, TABLE_SIZE);
}

WRITE16_HANDLER(NMK112_okibank_lsb_w)
{
	if ((mem_mask & 0x00ff) == 0)
		NMK112_okibank_w(offset, uint8_t(data & 0xff));
}
