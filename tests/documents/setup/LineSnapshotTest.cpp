// The snapshot of the line: it tells a changed line from one that was only looked at, whatever
// block value changed and even when a value was changed back, and puts every changed value back
// into the same block objects, to the last bit, with what the file leaves out of them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "documents/setup/LineSnapshot.h"
#include "physics/Compound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/LineOptics.h"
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

TEST_F(LineSnapshotTest, RestorePutsTheChangedValuesBackIntoTheSameBlocks) {
  const OPTICAL_MATRIX matrix = drift_->OwnMatrix();
  const std::string name = drift_->GetName();
  const double thickness = BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
  const struct {
    const char* name;
    std::function<void()> change;
    bool written;  // the file holds the value
  } cases[] = {
      {"rigidity and radius",
       [this] {
         dipole_->SetRadius(2.5);
         dipole_->SetBrho(3.1);
       },
       true},
      {"drift length, its matrix recomputed", [this] { drift_->SetLength(4.0, false); }, true},
      {"matrix element", [this] { drift_->OwnMatrix()[0][1] = 1.234567890123; }, true},
      {"name", [this] { drift_->SetName("Q1", true); }, true},
      {"calibration file", [this] { dipole_->SetCalibrationFile("magnet.cal"); }, true},
      {"fit range in use", [this] { dipole_->BFitting() = {-5.0, 5.0, 1.0, 1, 0}; }, true},
      {"bounds of a fit range not in use", [this] { dipole_->BFitting().lower = -7.5; }, false},
      {"target thickness", [] { BlockLine.target->SetThicknessInUnit(2.5 * 1000, kMgCm2AlongBeam); }, true},
  };
  for (const auto& c : cases) {
    const double brho = dipole_->GetBrho(), radius = dipole_->GetRadius(), field = dipole_->GetField();
    const double length = drift_->GetLength(true);
    LineSnapshot snapshot;
    c.change();
    EXPECT_EQ(snapshot.LineDiffers(), c.written) << c.name;
    EXPECT_EQ(snapshot.Restore(), c.written) << c.name;
    EXPECT_FALSE(snapshot.LineDiffers()) << c.name;
    EXPECT_EQ(dipole_->GetBrho(), brho) << c.name;
    EXPECT_EQ(dipole_->GetRadius(), radius) << c.name;
    EXPECT_EQ(dipole_->GetField(), field) << c.name;
    EXPECT_EQ(drift_->GetLength(true), length) << c.name;
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) EXPECT_EQ(drift_->OwnMatrix()[i][j], matrix[i][j]) << c.name << i << j;
    EXPECT_EQ(drift_->GetName(), name) << c.name;
    EXPECT_FALSE(dipole_->GetCalibrationFile()) << c.name;
    EXPECT_EQ(dipole_->BFitting().use, 0) << c.name;
    EXPECT_EQ(dipole_->BFitting().lower, FitRange{}.lower) << c.name;
    EXPECT_EQ(BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam), thickness) << c.name;
  }
}

// A recomputation the line waited for when the snapshot was taken is still asked for once the line
// is put back.
TEST_F(LineSnapshotTest, RestoreKeepsTheLinesRequestForARecomputation) {
  LineChangedFlag = true;
  LineOpticsModified = true;
  LineSnapshot snapshot;
  dipole_->SetBrho(3.1);
  EXPECT_TRUE(snapshot.Restore());
  EXPECT_TRUE(LineChangedFlag);
  EXPECT_TRUE(LineOpticsModified);
  LineChangedFlag = LineOpticsModified = false;
}

// Blocks that left the line or came into it leave the snapshot nothing to put back into.
TEST_F(LineSnapshotTest, ALineWhoseBlocksCameOrWentIsNotPutBack) {
  LineSnapshot snapshot;
  dipole_->SetBrho(3.5);
  delete drift_;
  EXPECT_TRUE(snapshot.LineDiffers());
  EXPECT_FALSE(snapshot.Restore());
  EXPECT_EQ(dipole_->GetBrho(), 3.5);
}

TEST_F(LineSnapshotTest, AnAddedBlockChangesTheLine) {
  const LineSnapshot snapshot;
  new BLOCK_Drift(nullptr, drift_);
  NumberSections();
  EXPECT_TRUE(snapshot.LineDiffers());
}

}  // namespace
