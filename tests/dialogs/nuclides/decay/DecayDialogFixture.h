#pragma once
// Shared ground of the decay calculator tests: the evaluated masses and the nuclide database
// the build writes, fresh settings, the current nucleus set per test, and readers of the
// dialogs' controls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "physics/Globals.h"
#include "platform/owl/Dialog.h"
#include "settings/MechanismOptions.h"
#include "tests/models/HalfLifeTestSupport.h"
#include "tests/support/DialogTesting.h"

class DecayDialogTest : public HalfLifeData {
 protected:
  void SetUp() override {
    HalfLifeData::SetUp();
    ResetMechanismOptions();
  }
  void TearDown() override {
    ResetMechanismOptions();
    HalfLifeData::TearDown();
  }
  template <class Dialog>
  std::unique_ptr<Dialog> Open(int Z, int N) {
    CurrentNucleus.SetFullyStripped(Z, N, Z);
    auto d = std::make_unique<Dialog>(nullptr);
    EXPECT_TRUE(d->Create());
    d->Show();
    return d;
  }
  static std::string Text(const TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  static double Number(const TDialog& d, int id) { return std::atof(Text(d, id).c_str()); }
  static bool Shown(const TDialog& d, int id) { return d.GetControl(id)->IsWindowVisible(); }
  static void Choose(TDialog& d, int radioId) { Click(d.GetControl(radioId)); }
};
