#include "settings/MakeDefaultMask.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeDefaultMask, BitsAreTakenModulo32AndEachWordHasItsOwn) {
  ResetMakeDefaultMask();
  EXPECT_EQ(SetMakeDefaultBit(33), 2u);
  SetMakeDefaultBit2(kMakeDefaultRadiationSettings);
  EXPECT_EQ(MakeDefaultMask[0], 2u);
  EXPECT_EQ(MakeDefaultMask[1], 4u);
  EXPECT_TRUE(IsMakeDefaultBit2Set(kMakeDefaultRadiationSettings));
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultRadiationSettings));
  ResetMakeDefaultMask();
  EXPECT_TRUE(IsMakeDefaultMaskEmpty());
  EXPECT_EQ(SetMakeDefaultBit(34), 4u);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultShutdown));
  ResetMakeDefaultMask();
}

}  // namespace
