#pragma once
// The shipped example (48Ca on 9Be tuned on 42S) opened as the program opens it, with "Material
// 2" behind the 300 micron silicon detector "Material 1" made a 5000 micron silicon gas-cell
// stand-in: the range optimiser's degrader, stopper and the line's wedge.

#include <gtest/gtest.h>

#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "tests/documents/startup/ExampleDocumentFolders.h"
#include "tools/calculators/RangeOptimizer.h"
#include "tools/calculators/RangeScans.h"
#include "transport/NucleusTransmission.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

class RangeExampleLine : public ExampleDocumentFolders {
 protected:
  void SetUp() override {
    ExampleDocumentFolders::SetUp();
    if (HasFatalFailure()) return;
    for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) {
      if (b->GetName() == "Material 1") degrader = dynamic_cast<BLOCK_Compound*>(b);
      if (b->GetName() == "Material 2") cell = dynamic_cast<BLOCK_Compound*>(b);
      if (auto* w = dynamic_cast<BLOCK_Wedge*>(b)) wedge = w;
    }
    ASSERT_NE(degrader, nullptr);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(wedge, nullptr);
    ASSERT_TRUE(box_.Messages().empty()) << box_.Messages().front().text;
    // "Material 2" becomes a 5000 micron silicon gas-cell stand-in, of the detector's silicon.
    cell->GetMaterial().Assign(degrader->GetMaterial());
    cell->GetMaterial().SetThicknessInUnit(5000, kMicron);
  }

  // A scan of the detector's thickness [micron] with the optics between it and the cell retuned.
  RangeScanSetup Setup(double xmin, double xmax, int steps) const {
    return {.degrader = degrader, .stopper = cell, .wedge = wedge, .xmin = xmin, .xmax = xmax, .steps = steps,
            .retuned = OpticsBetween(degrader, cell)};
  }

  // The line's own rate calculation of the setting fragment ("One nucleus"); its record.
  static int CalculateSettingFragment() {
    CurrentNucleus.Assign(SettingFragment);
    CalcNucleusTransmission(nullptr, 1, false);
    for (int i = 0; i <= CalcList.Last(); ++i)
      if (CalcList.At(i)->IsSameNuclide(SettingFragment)) return i;
    return -1;
  }

  win::ScriptedMessageBox box_;
  BLOCK_Compound* degrader = nullptr;
  BLOCK_Compound* cell = nullptr;
  BLOCK_Wedge* wedge = nullptr;
};
