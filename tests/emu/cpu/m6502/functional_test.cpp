// The public NMOS 6502 functional test: a 64 KiB image that runs from 0x0400 and ends
// in a jump-to-itself loop, at 0x3469 when every test passed.
#include <chrono>
#include <string>

#include "m6502test.h"

using namespace m6502test;

TEST(M6502Functional, ReachesSuccessLoop)
{
	const std::string path = std::string(KIVO_TESTDATA_DIR) + "/6502/6502_functional_test.bin";
	cpu_fixture f(CPU_M6502);
	ASSERT_TRUE(f.m.load_file(path.c_str(), 0x0000)) << path;
	f.set_pc(0x0400);

	// a loop on itself: JMP to its own address
	auto trapped = [](flat_machine &m) {
		uint16_t pc = uint16_t(m.reg(M6502_PC));
		const uint8_t *ram = m.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	auto start = std::chrono::steady_clock::now();
	int64_t cycles = f.m.run_until(trapped, int64_t(200) * 1000 * 1000, 100000);
	double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

	EXPECT_EQ(f.pc(), 0x3469) << "stopped in the test at " << std::hex << f.pc();
	RecordProperty("cycles", std::to_string(cycles));
	printf("functional test: %lld cycles in %.2f s\n", (long long)cycles, seconds);
}
