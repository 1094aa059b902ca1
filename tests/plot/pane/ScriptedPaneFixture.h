#pragma once
// A transmission Monte Carlo pane of 1000 x 900 over 0 .. 10 in x and y whose one tracker is
// a scripted one, with fresh mechanism and Monte Carlo options. A test sets its tracker up in
// ConfigureTracker, before the tracker joins the pane.

#include <gtest/gtest.h>

#include "montecarlo/MonteCarloSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/plot/pane/PaneRendering.h"
#include "tests/plot/pane/ScriptedTracker.h"

class ScriptedPaneTest : public testing::Test {
 protected:
  void SetUp() override {
    MechanismOptions = {};
    MonteCarloOptions = {};
    pane_.InitColourScalePane(kPaneTransmissionMonteCarlo);
    pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
    pane_.InitMcTrackers(1);
    tracker_ = new ScriptedTracker;
    ConfigureTracker(*tracker_);
    pane_.AddMcTracker(tracker_);
    pane_.mcState = 0;
  }
  void TearDown() override { pane_.FreeMcTrackers(); }
  virtual void ConfigureTracker(ScriptedTracker& /*tracker*/) {}

  TMyPlot pane_{nullptr};
  ScriptedTracker* tracker_ = nullptr;
};
