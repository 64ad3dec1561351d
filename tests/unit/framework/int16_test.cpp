// Int16, the one narrowing of the programs' 16-bit values, and Wrap16, the
// deliberate wrap.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/int16.h"

namespace {

TEST(Int16, KeepsEveryValueInRange)
{
	EXPECT_EQ(Int16(-32768), -32768);
	EXPECT_EQ(Int16(32767), 32767);
	EXPECT_EQ(Int16(uint16_t{32767}), 32767);
	EXPECT_EQ(Int16(int64_t{-5}), -5);
}

TEST(Int16Death, TrapsAValueOutsideInt16InCheckedBuilds)
{
#if defined(LESSONS_CHECK_INT16)
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(Int16(32768), "");
	EXPECT_DEATH(Int16(-32769), "");
	EXPECT_DEATH(Int16(uint16_t{40000}), "");
	// An unsigned value is compared as what it is, not as its bits.
	EXPECT_DEATH(Int16(65535u), "");
#else
	GTEST_SKIP() << "Int16 is unchecked in Release builds";
#endif
}

TEST(Wrap16, WrapsModulo65536)
{
	EXPECT_EQ(Wrap16(32768), -32768);
	EXPECT_EQ(Wrap16(32767 + 1), -32768);
	EXPECT_EQ(Wrap16(65535u), -1);
	EXPECT_EQ(Wrap16(-32769), 32767);
}

}  // namespace
