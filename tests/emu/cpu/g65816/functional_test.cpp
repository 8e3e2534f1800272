// The public NMOS 6502 functional test in emulation mode: a 64 KiB image that runs from
// 0x0400 and ends in a jump-to-itself loop, at 0x3469 when every test passed.
#include <string>

#include "cpu/g65816/g65816.h"
#include "flatmachine.h"

#include <gtest/gtest.h>

TEST(G65816Functional, EmulationModeReachesSuccessLoop)
{
	const std::string path = std::string(KIVO_TESTDATA_DIR) + "/6502/6502_functional_test.bin";
	flat_machine m(CPU_G65816);
	m.start();
	ASSERT_TRUE(m.load_file(path.c_str(), 0x0000)) << path;
	m.set_pc(0x0400);

	auto trapped = [](flat_machine &fm) {
		const uint16_t pc = uint16_t(fm.get_info(CPUINFO_INT_PC));
		const uint8_t *ram = fm.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	const int64_t cycles = m.run_until(trapped, int64_t(200) * 1000 * 1000, 100000);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x3469) << "stopped in the test at " << std::hex << m.get_info(CPUINFO_INT_PC);
	EXPECT_EQ(m.reg(G65816_E), 1);
	RecordProperty("cycles", std::to_string(cycles));
}
