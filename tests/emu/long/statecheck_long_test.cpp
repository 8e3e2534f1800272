// The long run of the altered state files: all three alterations of every byte of every
// item but the memory blocks, then many copies with several bytes altered at once.
#include <gtest/gtest.h>

#include "statemachine.h"

TEST(StateCheckLong, EveryAlterationOfEveryItemLoadsOrIsRefused)
{
	state_machine m;
	m.start();
	m.exercise();
	const std::vector<uint8_t> good = m.save();
	ASSERT_FALSE(good.empty());
	state_mutation_counts counts = state_mutate(m, good, 3, 4096, 20000, 7);
	EXPECT_GT(counts.loaded, 0);
	EXPECT_GT(counts.refused, 0);
}
