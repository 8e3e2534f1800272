#include <gtest/gtest.h>
#include "flatmachine.h"
#include "cpu/z80/z80.h"

TEST(Z80Smoke, Runs)
{
	cpuintrf_set_type_info(CPU_Z80, z80_get_info);
	flat_machine m(CPU_Z80);
	m.start();
	const uint8_t prog[] = { 0x3e, 0x12, 0x06, 0x34, 0x80, 0x76 };
	m.load(0, prog, sizeof(prog));
	m.run_cycles(100);
	EXPECT_EQ(m.reg(Z80_A), 0x46);
	EXPECT_EQ(m.reg(Z80_HALT), 1);
	m.stop();
}
