#pragma once
// Shared ground of the choose-a-nucleus dialog tests: a fresh program state with a line of
// target and stripper, a small isotope table, scripted message boxes and the main window's
// commands recorded; a chart pick is scripted through the main window's command sink.

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/nuclides/CNSDlg.h"
#include "documents/setup/SetupDocument.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

class NucleusDialogTest : public LineDialogTest {
 protected:
  void SetUp() override {
    LineDialogTest::SetUp();
    ResetNuclideCodeTables();
    ResetSetupDocument();
    SetIsoTableCode(Celement(82, 126), 1);   // 208Pb stable
    SetIsoTableCode(Celement(20, 28), 3);    // 48Ca beta- (enough for the state texts)
    SetIsoTableCode(Celement(92, 146), 5);   // 238U alpha
  }
  void TearDown() override {
    ResetNuclideCodeTables();
    ResetSetupDocument();
    LineDialogTest::TearDown();
  }
  // The user picks the nucleus (Z, N) on the chart when the main window is asked to.
  void ScriptChartPick(int Z, int N) {
    SetMainWindowCommandSink([this, Z, N](int id, CommandDelivery delivery) {
      if (id == kCmChooseOnChart) CurrentNucleus.SetFullyStripped(Z, N, Z);
      given_.push_back(id);
      (void)delivery;
    });
  }
  static void Write(const TDialog& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }
  static std::string Text(const TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  std::vector<int> given_;
};
