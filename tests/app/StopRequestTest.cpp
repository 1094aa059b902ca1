// Stopping a rate run with Esc in the started application: only an Esc pressed while the run
// goes on asks whether to stop it, not one that closed a menu or a dialog before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "app/CommandIds.h"
#include "tests/app/AppFixture.h"
#include "transport/CalcListOperations.h"
#include "transport/records/CalcList.h"

namespace {

constexpr const char* kStopQuestion = "Do you really want to cancel calculations?";

class StopRequest : public StartedAppFixture {};

TEST_F(StopRequest, EscPressedBeforeTheRunAsksNothing) {
  QTest::keyClick(Main()->GetWidget(), Qt::Key_Escape);  // e.g. closing a menu
  SendMainWindowCommand(kCmAllNuclei);
  EXPECT_FALSE(Shown(kStopQuestion));
}

TEST_F(StopRequest, EscDuringTheRunAsksAndYesStopsIt) {
  SendMainWindowCommand(kCmTuneSettingFragment);  // so that the nuclei reach the end of the line
  SendMainWindowCommand(kCmAllNuclei);
  const int allNuclei = CalcList.Last() + 1;
  ClearAllCalculations();
  box_->Answer(win::IDYES);
  // Reaches the program once the run lets the waiting events through.
  QCoreApplication::postEvent(Main()->GetWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  SendMainWindowCommand(kCmAllNuclei);
  EXPECT_TRUE(Shown(kStopQuestion));
  EXPECT_LT(CalcList.Last() + 1, allNuclei);
}

}  // namespace
