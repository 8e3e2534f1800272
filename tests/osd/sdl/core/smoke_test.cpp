#include <gtest/gtest.h>
#include "osdcore.h"
TEST(Smoke, Builds) { EXPECT_TRUE(true); }
