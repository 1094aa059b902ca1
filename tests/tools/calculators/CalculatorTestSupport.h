#pragma once
// The calculators' tests start from a fresh program state with a short line (target 9Be
// 100 mg/cm2, stripper C 10 mg/cm2) and the calculators' kept values of a program start.

#include <memory>

#include "BuildPaths.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "platform/dbf/Dbf.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "tools/calculators/CalculatorGlobals.h"

class CalculatorLine : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    ResetCalculatorGlobals();
  }
  void TearDown() override {
    ResetCalculatorGlobals();
    GlobalMass.reset();
    ShortLine::TearDown();
  }
  // The masses of AME2020 from the nuclide database the build writes (without them every
  // nuclide weighs A u and a proton less than 1 u).
  void LoadEvaluatedMasses() {
    StartupStage = 10;  // the tables answer after start-up
    NuclideDatabase.filename = (std::filesystem::path(ORSO_BIN_DIR) / "orso2013.dbf").string();
    ASSERT_EQ(d_open(NuclideDatabase), kDbfOk);
    GlobalMass = std::make_unique<s_mass>(0, 0, 2, folder_.Path() / "user.vur");
    GlobalMass->ReadDatabaseMasses();
    GlobalMass->RebuildActiveTable();
  }

 private:
  TemporaryFolder folder_;
};
