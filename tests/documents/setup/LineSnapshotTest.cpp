// The snapshot of the blocks after the stripper: it tells a changed line from one that was only
// looked at, whatever block value changed and even when a value was changed back.

#include <gtest/gtest.h>

#include "documents/setup/LineSnapshot.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/Sections.h"
#include "tests/separator/LineTestSupport.h"

namespace {

class LineSnapshotTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    dipole_ = new BLOCK_D(kBlockDipole, nullptr, LineStripper());
    dipole_->SetBrho(3.0);
    drift_ = new BLOCK_Drift(nullptr, dipole_);
    NumberSections();
  }
  BLOCK_D* dipole_ = nullptr;
  BLOCK_Drift* drift_ = nullptr;
};

TEST_F(LineSnapshotTest, TellsAChangedBlockValueFromAnUntouchedLine) {
  const double acceptance = drift_->GetComponentX().angularAcceptance;  // [mrad]
  const struct {
    const char* name;
    std::function<void()> change, undo;
  } cases[] = {
      {"rigidity", [this] { dipole_->SetBrho(3.1); }, [this] { dipole_->SetBrho(3.0); }},
      {"acceptance", [this] { drift_->GetComponentX().angularAcceptance = 12.5; },
       [&] { drift_->GetComponentX().angularAcceptance = acceptance; }},
      {"name", [this] { drift_->SetName("Q1", true); }, [this] { drift_->SetName(nullptr, false); }},
  };
  for (const auto& c : cases) {
    const LineSnapshot snapshot;
    EXPECT_FALSE(snapshot.LineDiffers()) << c.name;
    c.change();
    EXPECT_TRUE(snapshot.LineDiffers()) << c.name;
    c.undo();
    EXPECT_FALSE(snapshot.LineDiffers()) << c.name << " changed back";
  }
}

TEST_F(LineSnapshotTest, AnAddedBlockChangesTheLine) {
  const LineSnapshot snapshot;
  new BLOCK_Drift(nullptr, drift_);
  NumberSections();
  EXPECT_TRUE(snapshot.LineDiffers());
}

}  // namespace
