// IDE controller on a 1,024-cylinder, 16-head, 63-sector image written here: identify
// data, CHS and LBA addressing, 256-sector transfers, mixed access sizes on the data
// port, writes, failed reads, interrupts, software reset and bus-master DMA into the
// memory of a Z80.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chd.h"
#include "flatmachine.h"
#include "harddisk.h"
#include "machine/idectrl.h"
#include "tempdir.h"

namespace {

constexpr uint32_t CYLS = 1024, HEADS = 16, SECS = 63;

int irq_line;
int irq_raised;
void irq(int state)
{
	if (state && !irq_line)
		irq_raised++;
	irq_line = state;
}
const ide_interface intf = { irq };

uint8_t pattern(uint32_t lba, uint32_t i)
{
	return uint8_t(lba * 5 + i * 7 + (lba >> 8) + 1);
}

class IDE : public ::testing::Test
{
protected:
	void SetUp() override
	{
		irq_line = 0;
		irq_raised = 0;
		const std::string path = dir.file("hd.chd");
		ASSERT_EQ(chd_create(path.c_str(), uint64_t(CYLS) * HEADS * SECS * 512, 4096, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
		ASSERT_EQ(chd_open(path.c_str(), CHD_OPEN_READWRITE, nullptr, &chd), CHD_ERROR_NONE);
		const char geometry[] = "CYLS:1024,HEADS:16,SECS:63,BPS:512";
		ASSERT_EQ(chd_set_metadata(chd, HARD_DISK_METADATA_TAG, 0, geometry, sizeof(geometry)), CHD_ERROR_NONE);
		hard_disk_file *disk = hard_disk_open(chd);
		ASSERT_NE(disk, nullptr);
		std::vector<uint8_t> sector(512);
		for (uint32_t lba : sectors_written())
		{
			for (uint32_t i = 0; i < 512; i++)
				sector[i] = pattern(lba, i);
			ASSERT_EQ(hard_disk_write(disk, lba, sector.data()), 1u);
		}
		hard_disk_close(disk);
		m.start();
		m.poke8(0, 0x76); // the CPU halts while the controller works
		m.priv.phase = MACHINE_PHASE_INIT; // as a driver's init sees it
		ASSERT_EQ(ide_controller_init_custom(0, &intf, chd), 0);
		m.priv.phase = MACHINE_PHASE_RUNNING;
		ide_controller_reset(0);
	}
	void TearDown() override
	{
		m.stop(); // closes the controller's disk
		chd_close(chd);
	}
	static std::vector<uint32_t> sectors_written()
	{
		std::vector<uint32_t> list;
		for (uint32_t lba = 0; lba < 260; lba++)
			list.push_back(lba);
		list.push_back(2208);
		return list;
	}
	void run_us(int us) { m.test_machine::run_until(attotime_add(timer_get_time(), attotime{ 0, us * TEST_ATTOS_PER_US })); }
	void w(int port, int data) { ide_controller_0_w(port, data); }
	int r(int port) { return ide_controller_0_r(port); }
	// LBA-mode registers.
	void at_lba(uint32_t lba, int count)
	{
		w(0x1f6, 0xe0 | int((lba >> 24) & 0x0f));
		w(0x1f5, int((lba >> 16) & 0xff));
		w(0x1f4, int((lba >> 8) & 0xff));
		w(0x1f3, int(lba & 0xff));
		w(0x1f2, count);
	}
	// One sector from the data port in 16-bit reads.
	std::vector<uint8_t> sector16()
	{
		std::vector<uint8_t> out;
		for (int i = 0; i < 256; i++)
		{
			const uint16_t v = ide_controller16_0_r(0x1f0 / 2, 0);
			out.push_back(uint8_t(v));
			out.push_back(uint8_t(v >> 8));
		}
		return out;
	}
	static std::vector<uint8_t> expected(uint32_t lba)
	{
		std::vector<uint8_t> v(512);
		for (uint32_t i = 0; i < 512; i++)
			v[i] = pattern(lba, i);
		return v;
	}
	uint32_t read_back_lba(uint32_t lba)
	{
		hard_disk_file *disk = hard_disk_open(chd);
		std::vector<uint8_t> s(512);
		hard_disk_read(disk, lba, s.data());
		hard_disk_close(disk);
		return s[0] | (s[1] << 8) | (s[511] << 16);
	}

	temp_dir dir{ "idectrl" };
	chd_file *chd = nullptr;
	flat_machine m{ CPU_Z80 };
};

TEST_F(IDE, IdentifyReportsTheGeometry)
{
	w(0x1f7, 0xec);
	EXPECT_EQ(r(0x3f6) & 0x88, 0x80);
	run_us(10);
	EXPECT_EQ(irq_line, 1);
	EXPECT_EQ(r(0x3f6) & 0xc9, 0x48);
	std::vector<uint8_t> data = sector16();
	auto word = [&](int n) { return data[2 * n] | (data[2 * n + 1] << 8); };
	EXPECT_EQ(word(0), 0x045a);
	EXPECT_EQ(word(1), 1024);
	EXPECT_EQ(word(3), 16);
	EXPECT_EQ(word(6), 63);
	EXPECT_EQ(word(57), 1008);
	EXPECT_EQ(word(60), 0xc000);
	EXPECT_EQ(word(61), 0x000f);
	EXPECT_EQ(word(100), 0xc000);
	EXPECT_EQ(word(27), ('K' << 8) | 'I');
	EXPECT_EQ(word(46), 0x2020);
	EXPECT_EQ(word(23), ('1' << 8) | '.');
	EXPECT_EQ(r(0x1f7) & 0x08, 0);   // the sector is done
	// a driver's patch of the identify data is what the next IDENTIFY returns
	ide_get_features(0)[2] = 0x34;
	w(0x1f7, 0xec);
	run_us(10);
	EXPECT_EQ(sector16()[2], 0x34);
}

TEST_F(IDE, ChsAndLbaRegistersAddressTheSameSector)
{
	struct Case { int head_reg, cyl, sector; };
	const Case cases[] = {
		{ 0xa3, 2, 4 },          // CHS: (2 x 16 + 3) x 63 + 4 - 1 = 2208
		{ 0xe0, 0x0008, 0xa0 },  // LBA 0x0008A0 = 2208
	};
	for (const Case &c : cases)
	{
		w(0x1f6, c.head_reg);
		w(0x1f5, c.cyl >> 8);
		w(0x1f4, c.cyl & 0xff);
		w(0x1f3, c.sector);
		w(0x1f2, 1);
		w(0x1f7, 0x20);
		run_us(100);
		EXPECT_EQ(r(0x1f7) & 0x09, 0x08) << c.head_reg;
		EXPECT_EQ(sector16(), expected(2208)) << c.head_reg;
		EXPECT_EQ(r(0x1f1), 0);
	}
}

TEST_F(IDE, FailedReadEndsWithErrorNotOldData)
{
	// LBA 0x01020304 lies past the image
	at_lba(0, 1);
	w(0x1f7, 0x20);
	run_us(100);
	sector16();
	w(0x1f6, 0xe1);
	w(0x1f5, 0x02);
	w(0x1f4, 0x03);
	w(0x1f3, 0x04);
	w(0x1f2, 1);
	irq_raised = 0;
	w(0x1f7, 0x20);
	run_us(100);
	const int status = r(0x1f7);
	EXPECT_EQ(status & 0x01, 0x01);
	EXPECT_EQ(status & 0x08, 0x00);
	EXPECT_EQ(r(0x1f1), 0x80);
	EXPECT_EQ(irq_raised, 1);
	EXPECT_EQ(ide_controller_0_port_read(0, 0), 0);
}

TEST_F(IDE, CountZeroReadsTwoHundredFiftySixSectors)
{
	at_lba(0, 0);
	w(0x1f7, 0x20);
	for (uint32_t s = 0; s < 256; s++)
	{
		run_us(100);
		ASSERT_EQ(r(0x1f7) & 0x89, 0x08) << s;
		std::vector<uint8_t> data;
		for (int i = 0; i < 128; i++)
		{
			const uint32_t v = ide_controller32_0_r(0x1f0 / 4, 0);
			for (int b = 0; b < 4; b++)
				data.push_back(uint8_t(v >> (8 * b)));
		}
		ASSERT_EQ(data, expected(s)) << s;
	}
	run_us(200);
	EXPECT_EQ(irq_raised, 256);
	EXPECT_EQ(r(0x1f7) & 0x88, 0x00);
	EXPECT_EQ(r(0x1f3), 0xff); // the registers hold the last sector read
	EXPECT_EQ(r(0x1f4), 0x00);
}

TEST_F(IDE, MixedAccessSizesStayInsideTheSector)
{
	at_lba(7, 2);
	w(0x1f7, 0x20);
	run_us(100);
	std::vector<uint8_t> got;
	// 1 + 2 + 4 bytes at a time: 73 rounds reach offset 511, then a 32-bit read takes
	// the last byte and nothing past the sector
	for (int round = 0; round < 73; round++)
	{
		got.push_back(uint8_t(ide_controller_0_r(0x1f0)));
		const uint16_t h = ide_controller16_0_r(0x1f0 / 2, 0);
		got.push_back(uint8_t(h));
		got.push_back(uint8_t(h >> 8));
		const uint32_t v = ide_controller32_0_r(0x1f0 / 4, 0);
		for (int b = 0; b < 4; b++)
			got.push_back(uint8_t(v >> (8 * b)));
	}
	ASSERT_EQ(got.size(), 511u);
	const uint32_t last = ide_controller32_0_r(0x1f0 / 4, 0);
	EXPECT_EQ(last, pattern(7, 511));
	const std::vector<uint8_t> want = expected(7);
	EXPECT_EQ(got, std::vector<uint8_t>(want.begin(), want.begin() + 511));
	// the next sector starts at its first byte
	run_us(100);
	EXPECT_EQ(sector16(), expected(8));
}

TEST_F(IDE, WriteSectorsStoresTheData)
{
	at_lba(300, 2);
	w(0x1f7, 0x30);
	for (int s = 0; s < 2; s++)
	{
		ASSERT_EQ(r(0x3f6) & 0x08, 0x08) << s;
		for (int i = 0; i < 256; i++)
			ide_controller16_0_w(0x1f0 / 2, uint16_t(0x1100 * (s + 1) + i), 0);
		EXPECT_EQ(r(0x3f6) & 0x88, 0x80);
		run_us(100);
		EXPECT_EQ(irq_line, 1) << s;
		r(0x1f7);
	}
	EXPECT_EQ(irq_raised, 2);
	EXPECT_EQ(r(0x1f7) & 0x89, 0x00);
	EXPECT_EQ(read_back_lba(300), 0x001100u | (0x11u << 16));
	EXPECT_EQ(read_back_lba(301), 0x002200u | (0x22u << 16));
}

TEST_F(IDE, InterruptStaysUntilTheStatusIsRead)
{
	w(0x1f7, 0xf9);
	EXPECT_EQ(irq_line, 1);
	r(0x3f6);
	EXPECT_EQ(irq_line, 1);
	r(0x1f7);
	EXPECT_EQ(irq_line, 0);
	// a new command clears it too
	w(0x1f7, 0xf9);
	w(0x1f7, 0x00);
	EXPECT_EQ(irq_line, 0);
}

TEST_F(IDE, SoftwareResetHoldsBusy)
{
	w(0x1f7, 0xf9);
	w(0x3f6, 0x04);
	EXPECT_EQ(r(0x3f6) & 0xc0, 0x80);
	run_us(4900);
	EXPECT_EQ(r(0x3f6) & 0xc0, 0x80);
	run_us(200);
	EXPECT_EQ(r(0x3f6) & 0xfd, 0x50);
	EXPECT_EQ(r(0x1f1), 1);
	EXPECT_EQ(irq_line, 0);
}

TEST_F(IDE, BusMasterDmaFillsMemoryFromTheDescriptorTable)
{
	// two regions: 0x300 bytes at 0x2000, then the last one, 0x100 bytes at 0x4001
	// (bit 0 ignored, so 0x4000)
	const uint8_t table[16] = { 0x00, 0x20, 0, 0, 0x00, 0x03, 0, 0x00,
	                            0x01, 0x40, 0, 0, 0x01, 0x01, 0, 0x80 };
	m.load(0x1000, table, sizeof(table));
	ide_bus_master32_0_w(1, 0x1003, 0); // bits 0-1 cleared
	EXPECT_EQ(ide_bus_master32_0_r(1, 0), 0x1000u);
	at_lba(10, 2);
	w(0x1f7, 0xc8);
	run_us(300);
	EXPECT_EQ(m.peek8(0x2000), 0) << "no transfer before the start bit";
	ide_bus_master32_0_w(0, 0x09, 0xffffff00);
	EXPECT_EQ(ide_bus_master32_0_r(0, 0) & 0x01ff, 0x0009u);
	run_us(250);
	for (uint32_t i = 0; i < 0x300; i += 31)
		ASSERT_EQ(m.peek8(0x2000 + i), pattern(10 + i / 512, i % 512)) << i;
	for (uint32_t i = 0; i < 0x100; i += 17)
		ASSERT_EQ(m.peek8(0x4000 + i), pattern(11, 0x100 + i)) << i;
	EXPECT_EQ(m.peek8(0x4100), 0);
	const uint32_t bm = ide_bus_master32_0_r(0, 0);
	EXPECT_EQ((bm >> 16) & 0x05, 0x04u) << "interrupt bit set, active bit cleared at the end";
	// writing 1 to the interrupt bit clears it
	ide_bus_master32_0_w(0, 0x04 << 16, 0xff00ffff);
	EXPECT_EQ((ide_bus_master32_0_r(0, 0) >> 16) & 0x04, 0u);
}

TEST_F(IDE, InitRefusesWhatItCannotServe)
{
	m.priv.phase = MACHINE_PHASE_INIT;
	EXPECT_EQ(ide_controller_init_custom(0, nullptr, chd), 1);
	const std::string path = dir.file("small.chd");
	ASSERT_EQ(chd_create(path.c_str(), 64 * 256, 1024, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
	chd_file *small = nullptr;
	ASSERT_EQ(chd_open(path.c_str(), CHD_OPEN_READWRITE, nullptr, &small), CHD_ERROR_NONE);
	const char geometry[] = "CYLS:4,HEADS:2,SECS:8,BPS:256";
	ASSERT_EQ(chd_set_metadata(small, HARD_DISK_METADATA_TAG, 0, geometry, sizeof(geometry)), CHD_ERROR_NONE);
	EXPECT_EQ(ide_controller_init_custom(0, &intf, small), 1);
	m.priv.phase = MACHINE_PHASE_RUNNING;
	chd_close(small);
	EXPECT_FATAL(m, ide_controller_init_custom(0, &intf, chd), "ide_controller_init can only be called at init time");
}

} // namespace
