// Memory regions: slots by index or by type, first-free allocation, release, and the
// fatal error when every slot is taken.
#include <gtest/gtest.h>

#include <cstring>

#include "kivo.h"

namespace {

class MemRegionTest : public testing::Test
{
protected:
	void SetUp() override
	{
		memset(&machine, 0, sizeof(machine));
		memset(&priv, 0, sizeof(priv));
		machine.private_data = &priv;
		saved = current_machine;
		current_machine = &machine;
	}

	void TearDown() override
	{
		for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
			memory_region_free(&machine, slot);
		current_machine = saved;
	}

	running_machine machine;
	machine_private priv;
	running_machine *saved = nullptr;
};

using MemRegionDeathTest = MemRegionTest;

TEST_F(MemRegionTest, LookupByTypeFindsTheRegionWhateverItsSlot)
{
	uint8_t *gfx = memory_region_alloc(&machine, REGION_GFX1, 0x100, REGIONFLAG_DISPOSE);
	uint8_t *cpu = memory_region_alloc(&machine, REGION_CPU1, 0x4000, REGIONFLAG_16BIT | REGIONFLAG_BIGENDIAN);
	ASSERT_NE(gfx, nullptr);
	ASSERT_NE(cpu, nullptr);

	EXPECT_EQ(memory_region_base(REGION_CPU1), cpu);
	EXPECT_EQ(memory_region_length(REGION_CPU1), 0x4000u);
	EXPECT_EQ(memory_region_type(&machine, REGION_CPU1), uint32_t(REGION_CPU1));
	EXPECT_EQ(memory_region_flags(&machine, REGION_CPU1), REGIONFLAG_16BIT | REGIONFLAG_BIGENDIAN);

	// slot indexes below 32 name the slot, whatever its type
	EXPECT_EQ(memory_region_base(0), gfx);
	EXPECT_EQ(memory_region_type(&machine, 0), uint32_t(REGION_GFX1));
	EXPECT_EQ(memory_region_base(1), cpu);
	EXPECT_EQ(memory_region_flags(&machine, 0), REGIONFLAG_DISPOSE);

	// the memory is usable over its whole length
	memset(cpu, 0x5a, 0x4000);
	EXPECT_EQ(cpu[0x3fff], 0x5a);
}

TEST_F(MemRegionTest, AbsentRegionsReadAsEmpty)
{
	memory_region_alloc(&machine, REGION_USER1, 16, 0);
	struct { int num; } cases[] = { { 1 }, { 31 }, { -1 }, { REGION_CPU2 }, { REGION_PLDS }, { 32 }, { 0x1000 } };
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.num);
		EXPECT_EQ(memory_region_base(c.num), nullptr);
		EXPECT_EQ(memory_region_length(c.num), 0u);
		EXPECT_EQ(memory_region_type(&machine, c.num), 0u);
		EXPECT_EQ(memory_region_flags(&machine, c.num), 0u);
		memory_region_free(&machine, c.num); // ignored
	}
	EXPECT_NE(memory_region_base(REGION_USER1), nullptr);
}

TEST_F(MemRegionTest, SameTypeTwiceFindsTheLowerSlotThenTheOther)
{
	uint8_t *first = memory_region_alloc(&machine, REGION_SOUND1, 8, 0);
	uint8_t *second = memory_region_alloc(&machine, REGION_SOUND1, 12, 0);
	EXPECT_EQ(memory_region_base(REGION_SOUND1), first);

	memory_region_free(&machine, REGION_SOUND1);
	EXPECT_EQ(memory_region_base(0), nullptr);
	EXPECT_EQ(memory_region_length(0), 0u);
	EXPECT_EQ(memory_region_base(REGION_SOUND1), second);
	EXPECT_EQ(memory_region_length(REGION_SOUND1), 12u);

	memory_region_free(&machine, REGION_SOUND1);
	EXPECT_EQ(memory_region_base(REGION_SOUND1), nullptr);
}

TEST_F(MemRegionTest, FreedSlotIsReusedFirst)
{
	memory_region_alloc(&machine, REGION_CPU1, 4, 0);
	memory_region_alloc(&machine, REGION_GFX1, 4, 0);
	memory_region_alloc(&machine, REGION_GFX2, 4, 0);
	memory_region_free(&machine, REGION_GFX1);

	uint8_t *user = memory_region_alloc(&machine, REGION_USER2, 4, 0);
	EXPECT_EQ(memory_region_base(1), user);
	EXPECT_EQ(memory_region_type(&machine, 1), uint32_t(REGION_USER2));
	EXPECT_EQ(memory_region_type(&machine, 2), uint32_t(REGION_GFX2));
}

TEST_F(MemRegionTest, ThirtyTwoSlotsFillUp)
{
	for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
		ASSERT_NE(memory_region_alloc(&machine, REGION_USER1 + (slot % 20), 1, 0), nullptr);
	EXPECT_NE(memory_region_base(31), nullptr);
}

TEST_F(MemRegionDeathTest, ThirtyThirdRegionIsFatal)
{
	for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
		memory_region_alloc(&machine, REGION_USER1, 1, 0);
	EXPECT_EXIT(memory_region_alloc(&machine, REGION_USER2, 1, 0), testing::ExitedWithCode(3), "Out of memory regions!");
}

TEST_F(MemRegionDeathTest, ZeroLengthIsFatal)
{
	EXPECT_EXIT(memory_region_alloc(&machine, REGION_USER2, 0, 0), testing::ExitedWithCode(3), "Attempted to malloc zero bytes \\(src/emu/kivo:[0-9]+\\)");
}

} // namespace
