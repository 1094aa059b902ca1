#pragma once
// Plot command tests on the evaluated masses and a chart of nuclide codes: the chart plot and
// database plot memories and the code tables fresh before and after each test, the plot
// windows closed afterwards.

#include "models/NuclideCodeTables.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/chains/PlotChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

class DatabaseChartTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetCSPlotMemory();
    DatabasePlotMemory = {};
    ResetNuclideCodeTables();
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetCSPlotMemory();
    DatabasePlotMemory = {};
    ResetNuclideCodeTables();
    EvaluatedMasses::TearDown();
  }
};
