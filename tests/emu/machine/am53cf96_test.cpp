// AM53CF96: the phase walk of the status register, the FIFO pointer held at its end,
// selection with a command block executed on a hard disk, the completion interrupt,
// the register lanes of the 32-bit bus, and requests for missing devices.
#include <cstring>
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/am53cf96.h"

namespace {

int irqs;
void irq(running_machine *) { irqs++; }

const scsi_config_table devices = { 1, { { 3, 0, &scsihd_class } } };
const am53cf96_interface intf = { &devices, irq };

class AM53CF96 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		irqs = 0;
		am53cf96_init(&intf);
	}
	void TearDown() override { tm.stop(); }
	// Register n of the file through its lane.
	uint8_t rd(int reg) { return (reg & 1) ? uint8_t(am53cf96_r(offs_t(reg / 2), 0xff00ffff) >> 16) : uint8_t(am53cf96_r(offs_t(reg / 2), 0xffffff00)); }
	void wr(int reg, uint8_t v)
	{
		if (reg & 1)
			am53cf96_w(offs_t(reg / 2), uint32_t(v) << 16, 0xff00ffff);
		else
			am53cf96_w(offs_t(reg / 2), v, 0xffffff00);
	}
	void select(int id, std::vector<uint8_t> cdb)
	{
		wr(4, uint8_t(id));
		wr(2, 0x80); // identify message
		cdb.resize(12, 0);
		for (uint8_t b : cdb)
			wr(2, b);
		wr(3, 0xc2); // select with ATN, DMA bit set
	}
};

TEST_F(AM53CF96, StatusReadsWalkThePhases)
{
	wr(3, 0x00);
	std::vector<int> phases;
	for (int i = 0; i < 13; i++)
		phases.push_back(rd(4) & 7);
	EXPECT_EQ(phases, (std::vector<int>{ 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0 }));
	EXPECT_EQ(rd(5), 8);
	// a command starts the walk again
	wr(3, 0x44);
	EXPECT_EQ(rd(4) & 7, 0);
	rd(4);
	EXPECT_EQ(rd(4) & 7, 1);
}

TEST_F(AM53CF96, SelectionRunsTheCommandAndInterruptsLater)
{
	select(3, { 0x12, 0, 0, 0, 36, 0 });
	EXPECT_EQ(rd(6), 4);
	EXPECT_EQ(irqs, 0);
	advance_by(ATTOS_PER_SECOND / 16384);
	EXPECT_EQ(irqs, 1);
	EXPECT_EQ(rd(4) & 0x80, 0x80);
	EXPECT_EQ(rd(5), 8);
	EXPECT_EQ(rd(4) & 0x80, 0x00) << "reading register 5 clears the interrupt bit";
	std::vector<uint8_t> data(40, 0xee);
	am53cf96_read_data(36, data.data());
	EXPECT_EQ(std::string(reinterpret_cast<char *>(&data[8]), 8), " SEAGATE");
	EXPECT_EQ(data[36], 0xee);
	EXPECT_EQ(rd(4) & 0x10, 0x10);
	wr(14, 0);
	EXPECT_EQ(rd(4) & 0x10, 0x00);
	// TEST UNIT READY and PLAY AUDIO commands report sequence step 6
	for (uint8_t opcode : { 0x00, 0x48, 0x4b })
	{
		select(3, { opcode });
		EXPECT_EQ(rd(6), 6) << int(opcode);
	}
}

TEST_F(AM53CF96, FifoPointerStopsAtTheLastSlot)
{
	// twenty bytes: the last five land in slot 15, the command block stays intact
	wr(4, 3);
	const uint8_t bytes[] = { 0x80, 0x12, 0, 0, 0, 36, 0, 0, 0, 0, 0, 0, 0, 0xaa, 0xbb, 1, 2, 3, 4, 5 };
	for (uint8_t b : bytes)
		wr(2, b);
	EXPECT_EQ(rd(2), 0) << "the FIFO reads 0";
	wr(3, 0x42);
	std::vector<uint8_t> data(36, 0);
	am53cf96_read_data(36, data.data());
	EXPECT_EQ(data[9], 'S');
}

TEST_F(AM53CF96, LanesAndIgnoredRegisters)
{
	wr(3, 0x00);
	EXPECT_EQ(am53cf96_r(2, 0xffffff00) & 0xffffff00, 0u);      // register 4 in bits 0-7
	EXPECT_EQ(am53cf96_r(2, 0x00000000), 8u << 16);              // register 5 in bits 16-23
	wr(5, 0x33);
	wr(6, 0x33);
	EXPECT_EQ(rd(5), 8);
	wr(9, 0x5a);
	EXPECT_EQ(rd(9), 0x5a);
	wr(4, 0x0b);                                                 // the ID is not stored
	EXPECT_EQ(rd(4) & 0x08, 0x00);
}

TEST_F(AM53CF96, MissingDevicesAreLogged)
{
	tm.log.clear();
	select(5, { 0x00 });
	uint8_t buffer[4] = { 1, 2, 3, 4 };
	am53cf96_read_data(4, buffer);
	am53cf96_write_data(4, buffer);
	wr(3, 0x02);
	EXPECT_EQ(log_count("53cf96: request for unknown device SCSI ID 5"), 3u);
	EXPECT_EQ(log_count("53cf96: reset request for unknown device SCSI ID 5"), 1u);
	EXPECT_EQ(buffer[0], 1);
	EXPECT_EQ(am53cf96_get_device(5), nullptr);
	EXPECT_EQ(am53cf96_get_device(3), nullptr) << "the disk has no image";
	EXPECT_EQ(log_count("53cf96: fetching dev pointer for SCSI ID 3"), 1u);
	// an ID above 7 reaches slot ID & 7
	wr(4, 11);
	am53cf96_read_data(4, buffer);
	EXPECT_EQ(log_count("unknown device SCSI ID 11"), 0u);
}

} // namespace
