/*
 * Gives the material dialog tests a common start and a way to compare results. The dialogs read
 * and write program-wide state, so the fixture resets it before and after each test, and neither a
 * run order nor a failed test leaks into the next one. The fixture also holds a scripted message
 * box and a command recorder, whose records the tests read after driving a dialog. A cancel test
 * copies the material first and passes both to the comparison, which looks at unused ingredient
 * slots as well as used ones.
 */
#pragma once
// Shared ground of the material dialog tests: a fresh program state, typing into cells,
// running a modal dialog with a script, and the comparison of two materials.

#include <gtest/gtest.h>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/material/MaterialDialogRecords.h"
#include "physics/Compound.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockLine.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/matter/FreshMatterState.h"
#include "tests/support/DialogTesting.h"
#include "transport/RunState.h"

inline void ResetMaterialDialogState() {
  ResetMatterState();
  ResetMechanismOptions();
  ResetMaterialDialogRecords();
  ResetTransportRunState();
  ClearBlockDialogRegistry();
  ResetBlockLine();
  ResetLineInitialBeam();
}

// Every value of a material that a dialog may change.
inline void ExpectSameMaterial(const Compound& a, const Compound& b) {
  for (int i = 0; i < kIngredientSlots; ++i) {
    EXPECT_EQ(a.IsIngredientUsed(i), b.IsIngredientUsed(i)) << i;
    EXPECT_EQ(a.GetIngredientZ(i), b.GetIngredientZ(i)) << i;
    EXPECT_EQ(a.GetIngredientAtoms(i), b.GetIngredientAtoms(i)) << i;
    EXPECT_DOUBLE_EQ(a.GetIngredientWeight(i), b.GetIngredientWeight(i)) << i;
  }
  EXPECT_EQ(a.GetFlags(), b.GetFlags());
  EXPECT_EQ(a.GetFormula(), b.GetFormula());
  EXPECT_DOUBLE_EQ(a.GetDensity(), b.GetDensity());
  EXPECT_DOUBLE_EQ(a.GetAngle(), b.GetAngle());
  for (int unit = 0; unit < kThicknessUnitCount; ++unit)
    EXPECT_DOUBLE_EQ(a.GetThicknessInUnit(unit), b.GetThicknessInUnit(unit)) << unit;
  EXPECT_EQ(a.GetErrorMode(), b.GetErrorMode());
  EXPECT_DOUBLE_EQ(a.GetThicknessError(), b.GetThicknessError());
  EXPECT_EQ(a.GetMainIngredient(), b.GetMainIngredient());
}

class MaterialDialogTest : public testing::Test {
 protected:
  void SetUp() override { ResetMaterialDialogState(); }
  void TearDown() override {
    // Messages still queued are delivered before the reset, while the test's dialog and recorder
    // members exist; left in the queue they could act on the next test's state.
    FlushPostedMessages();
    ResetMaterialDialogState();
  }

  win::ScriptedMessageBox messages_;
  CommandRecorder commands_;
};
