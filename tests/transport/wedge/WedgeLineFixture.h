#pragma once
// A short line around a wedge for the tests of the wedge computations: target, stripper, a
// dipole tuned on the setting fragment at 100 MeV/u with a dispersion of its own, a drift with
// a slit right before the wedge, the wedge (aluminium, 1 mm), a drift with a slit right behind
// it and a second dipole. Only the two drifts' slits are in use. A fake probe stands in for the
// transport: it answers from a model of the fragment at the setting block.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDrift.h"
#include "separator/BlockWedge.h"
#include "separator/WedgeEditCompanion.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/wedge/SettingFragmentProbe.h"

// The transport of the tests: a function of the wedge and the setting block; counts its calls.
class FakeProbe : public SettingFragmentProbe {
 public:
  using Model = std::function<SettingBlockBeam(BLOCK* settingBlock, int plane)>;
  explicit FakeProbe(Model model = {}) : model_(std::move(model)) {}
  SettingBlockBeam Transport(BLOCK* settingBlock, int plane) override {
    ++transports;
    lastBlock = settingBlock;
    return model_ ? model_(settingBlock, plane) : SettingBlockBeam{};
  }
  double ReferenceMomentum(BLOCK*) override { return referenceMomentum; }
  void SetModel(Model model) { model_ = std::move(model); }

  int transports = 0;
  BLOCK* lastBlock = nullptr;
  double referenceMomentum = 4000.0;  // [MeV/c]

 private:
  Model model_;
};

// Keeps the titles and last percent of the progress windows opened.
class ProgressRecorder : public win::ProgressSink {
 public:
  void Start(const std::string& title) override { titles.push_back(title); }
  void SetPercent(int percent) override { lastPercent = percent; }
  void SetStatusText(const std::string&) override {}
  void Close() override { ++closed; }
  std::vector<std::string> titles;
  int lastPercent = -1;
  int closed = 0;
};

class WedgeLine : public FreshLine {
 protected:
  static constexpr double kEnergy = 100.0;        // [MeV/u] before the wedge
  static constexpr double kDispersion = 20.0;     // (x|delta) of the first dipole [mm/%]

  void SetUp() override {
    FreshLine::SetUp();
    const double p = MomentumFromEnergy(SettingFragment, kEnergy, 0.0);
    TransportServices.transportSettingFragment = [p] { return p; };
    first = new TestOpticBlock(kBlockDipole, "D1", LineStripper());
    first->SetOwnMomentum(p);
    first->SetLength(1.0, true);
    before = new BLOCK_Drift("Slit before", first);
    SetDispersionBeforeWedge(kDispersion);
    wedge = new BLOCK_Wedge("Wedge", 13, before);
    wedge->SetThicknessInUnit(1000.0, kMicron);
    wedge->SetShapeKind(kWedgeSlope);
    after = new BLOCK_Drift("Slit after", wedge);
    second = new TestOpticBlock(kBlockDipole, "D2", after);
    second->SetLength(1.0, true);
    for (BLOCK* b : {static_cast<BLOCK*>(first), static_cast<BLOCK*>(second)})
      for (int plane = 0; plane < 2; ++plane) b->GetComponent(plane).slit.TurnOff();
    SetSlits(-10.0, 10.0);
    Map();
    previousSink_ = win::SetProgressSink(progress);
    previousProbe_ = InstallSettingFragmentProbe(probe);
    previousPoller_ = win::SetEscapeKeyPoller([this] { return escapeAfter_ >= 0 && polls_++ >= escapeAfter_; });
  }
  void TearDown() override {
    win::SetEscapeKeyPoller(previousPoller_);
    InstallSettingFragmentProbe(previousProbe_);
    win::SetProgressSink(previousSink_);
    FreshLine::TearDown();
  }

  // The slit window at the wedge in x: the slit before gives the low edge, the one after the
  // high edge; -1000 / +1000 leave that side open.
  void SetSlits(double low, double high) {
    SetSlit(before->GetComponent(0).slit, low, 1500.0, low != -1000.0);
    SetSlit(after->GetComponent(0).slit, -1500.0, high, high != 1000.0);
  }
  static void SetSlit(s_slit_one& slit, double left, double right, bool use) {
    slit.SetLowerLimit(-2000.0, kEdgeExchange);
    slit.SetUpperLimit(2000.0, kEdgeExchange);
    slit.SetInterval(left, right, false, kEdgeExchange);
    slit.SetUse(use);
  }
  // (x|delta) of the optics up to the wedge [mm/%]: the first dipole's and the drift's behind it.
  void SetDispersionBeforeWedge(double d) {
    first->CumulativeMatrix()[0][5] = d;
    before->CumulativeMatrix().Assign(first->CumulativeMatrix());
  }
  // Esc is pressed at the n-th check (0: the first).
  void PressEscapeAt(int n) { escapeAfter_ = n; }

  TestOpticBlock* first = nullptr;
  BLOCK_Drift* before = nullptr;
  BLOCK_Wedge* wedge = nullptr;
  BLOCK_Drift* after = nullptr;
  TestOpticBlock* second = nullptr;
  std::shared_ptr<FakeProbe> probe = std::make_shared<FakeProbe>();
  std::shared_ptr<ProgressRecorder> progress = std::make_shared<ProgressRecorder>();
  win::ScriptedMessageBox messages;

 private:
  std::shared_ptr<win::ProgressSink> previousSink_;
  std::shared_ptr<SettingFragmentProbe> previousProbe_;
  win::EscapeKeyPoller previousPoller_;
  int escapeAfter_ = -1;
  int polls_ = 0;
};
