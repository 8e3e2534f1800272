// Driver support devices: the ticket dispenser's motor and sensor timing, the MB14241
// shifter and the NMK112's bank copies, bank wrapping and offset checks.
#include <cstring>
#include <vector>

#include "../../emu/machine/chiptest.h"
#include "machine/generic.h"
#include "machine/mb14241.h"
#include "machine/nmk112.h"
#include "machine/ticket.h"
#include "output.h"

namespace {

constexpr int64_t MS = TEST_ATTOS_PER_MS;

class Ticket : public ChipTest
{
protected:
	// Sensor toggles seen by sampling every millisecond.
	int toggles_until(int64_t end)
	{
		int toggles = 0;
		uint8_t last = ticket_dispenser_r(0);
		while (now_attos() < end)
		{
			advance_by(MS);
			const uint8_t status = ticket_dispenser_r(0);
			toggles += (status != last);
			last = status;
		}
		return toggles;
	}
};

TEST_F(Ticket, OneSecondOfMotorGivesTenTogglesAndFiveTickets)
{
	ticket_dispenser_init(100, 1, 1);
	EXPECT_EQ(ticket_dispenser_r(0), 0x00) << "active high: not dispensing reads 0";
	const int64_t start = now_attos();
	ticket_dispenser_w(0, 0x80);
	advance_by(50 * MS);
	ticket_dispenser_w(0, 0xff);            // already running: the period goes on
	EXPECT_EQ(toggles_until(start + 1000 * MS + MS / 2), 10);
	EXPECT_EQ(dispensed_tickets, 5u);
	EXPECT_EQ(output_get_value("led2"), 0) << "the tenth toggle ends a ticket";

	advance_to(start + 1050 * MS);
	ticket_dispenser_w(0, 0x00);            // off: the status stays as it was
	EXPECT_EQ(ticket_dispenser_r(0), 0x00);
	EXPECT_EQ(output_get_value("led2"), 0);
	ticket_dispenser_w(0, 0x80);            // on again: a fresh period from now
	advance_by(99 * MS);
	EXPECT_EQ(ticket_dispenser_r(0), 0x00);
	advance_by(2 * MS);
	EXPECT_EQ(ticket_dispenser_r(0), 0x80);
	EXPECT_EQ(output_get_value("led2"), 1);
	EXPECT_EQ(dispensed_tickets, 6u);
}

TEST_F(Ticket, ActiveLowMotorAndSecondDispenser)
{
	ticket_dispenser_init(100, 0, 0);
	EXPECT_EQ(ticket_dispenser_1_r(0), 0x80);
	ticket_dispenser_1_w(0, 0x80);          // motor active low: bit set is off
	advance_by(300 * MS);
	EXPECT_EQ(dispensed_tickets, 0u);
	ticket_dispenser_1_w(0, 0x00);
	advance_by(150 * MS);
	EXPECT_EQ(ticket_dispenser_1_r(0), 0x00) << "dispensing reads 0 when active low";
	EXPECT_EQ(dispensed_tickets, 1u);
	EXPECT_EQ(ticket_dispenser_0_r(0), 0x80) << "dispenser 0 is idle";
}

TEST_F(ChipTest, ShifterWindowAndInvertedCount)
{
	mb14241_init(0);
	mb14241_0_shift_data_w(0, 0x12);
	mb14241_0_shift_data_w(0, 0x34);        // shift_data = 0x1a09
	struct row { uint8_t count; uint8_t result; };
	for (row r : { row{ 0xff, 0x09 }, row{ 0xfd, 0x82 }, row{ 0xf8, 0x34 }, row{ 0x07, 0x09 } })
	{
		mb14241_0_shift_count_w(0, r.count);
		EXPECT_EQ(mb14241_0_shift_result_r(0), r.result) << int(r.count);
	}
}

class NMK112 : public ChipTest
{
protected:
	// A region of the sample space plus `banks` banks, each filled with its number.
	uint8_t *make_rom(uint32_t type, int banks)
	{
		uint8_t *rom = tm.add_region(type, 0x40000 + banks * 0x10000);
		for (int b = 0; b < banks; b++)
			memset(rom + 0x40000 + b * 0x10000, 0x10 + b, 0x10000);
		for (int b = 0; b < banks; b++)
			for (int q = 0; q < 4; q++)
				rom[0x40000 + b * 0x10000 + q * 0x100] = uint8_t(0x80 + b * 4 + q);  // phrase-table marks
		return rom;
	}
};

TEST_F(NMK112, BankCopiesWithAndWithoutThePagedTable)
{
	uint8_t *rom = make_rom(REGION_SOUND1, 3);
	uint8_t *rom2 = make_rom(REGION_SOUND2, 4);
	NMK112_set_paged_table(0, 1);
	NMK112_set_paged_table(1, 0);

	NMK112_okibank_w(2, 1);                 // chip 0, window 2, bank 1, paged
	EXPECT_EQ(rom[0x20000], 0x84) << "the window itself";
	EXPECT_EQ(rom[0x2ffff], 0x11);
	EXPECT_EQ(rom[0x200], 0x86) << "the window's quarter of the phrase table";

	NMK112_okibank_w(0, 2);                 // window 0, paged: the table quarters stay apart
	EXPECT_EQ(rom[0x000], 0x88);
	EXPECT_EQ(rom[0x200], 0x86) << "window 2's quarter kept";
	EXPECT_EQ(rom[0x400], 0x12);
	EXPECT_EQ(rom[0xffff], 0x12);

	NMK112_okibank_w(4 + 3, 3);             // chip 1, window 3, unpaged
	EXPECT_EQ(rom2[0x30000], 0x8c);
	EXPECT_EQ(rom2[0x3ffff], 0x13);
	EXPECT_EQ(rom2[0x300], 0x00) << "no table copy";

	// selecting the same bank again copies nothing; bank 3 of three wraps to bank 0
	rom[0x20000] = 0xee;
	NMK112_okibank_w(2, 1);
	EXPECT_EQ(rom[0x20000], 0xee);
	NMK112_okibank_w(2, 3);
	EXPECT_EQ(rom[0x20001], 0x10);

	// offsets past the eight windows are ignored, 16-bit writes take the low byte only
	std::vector<uint8_t> before(rom, rom + 0x40000);
	NMK112_okibank_w(8, 2);
	NMK112_okibank_w(200, 2);
	NMK112_okibank_lsb_w(1, 0x0102, 0x00ff);
	EXPECT_EQ(std::vector<uint8_t>(rom, rom + 0x40000), before);
	NMK112_okibank_lsb_w(1, 0xff02, 0xff00);
	EXPECT_EQ(rom[0x10001], 0x12);
	EXPECT_EQ(rom[0x100], 0x89);
}

TEST_F(NMK112, NextRunStartsWithNoBankSelected)
{
	uint8_t *rom = make_rom(REGION_SOUND1, 2);
	NMK112_set_paged_table(0, 0);
	NMK112_okibank_w(1, 1);
	EXPECT_EQ(rom[0x10001], 0x11);
	tm.stop();

	test_machine next;
	next.start_core();
	uint8_t *fresh = next.add_region(REGION_SOUND1, 0x40000 + 2 * 0x10000);
	fresh[0x40000 + 0x10000 + 0x101] = 0x77;
	NMK112_okibank_w(1, 1);                 // the same bank as last run: copied again
	EXPECT_EQ(fresh[0x10101], 0x77);
	EXPECT_EQ(fresh[0x101], 0x77) << "the phrase table is paged again";
}

} // namespace
