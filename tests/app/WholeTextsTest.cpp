// Texts shown whole on a laptop's screen (1366 x 768) at every scale: CTest runs these tests at
// scale 1 (test_app) and at 1.5 and 2 (test_app_scaled). The Beam, Monte Carlo and excitation-
// energy dialogs scroll, if at all, up and down, never sideways.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/DialogBody.h"
#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/app/WindowLayoutChecks.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"

namespace {

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += "\n  " + fault;
  return text;
}

const WindowCase* CaseOf(const std::string& className) {
  for (const WindowCase& c : WindowCases())
    if (className == c.className) return &c;
  return nullptr;
}

// A dialog as the user finds it, and what the user does in it before looking.
struct WideDialog {
  const char* name;
  const char* className;
  void (*use)(QWidget& dialog);  // null: nothing
};
PRINT_CASE_AS_NAME(WideDialog)

// Each row of the beam's emittance shown in 2D, with the shapes and links that come with it.
void CheckEveryShape2D(QWidget& dialog) {
  auto* area = dialog.findChild<QScrollArea*>();
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    if (!box->text().isEmpty() || !box->isEnabled() || box->isChecked()) continue;
    if (area) area->ensureWidgetVisible(box);
    ASSERT_TRUE(ClickThroughWindow(*box));
    EXPECT_TRUE(box->isChecked());
  }
  QApplication::processEvents();
}

const WideDialog kWideDialogs[] = {
    {"Beam", "TBeamDlg", nullptr},
    {"BeamWithShapes2D", "TBeamDlg", CheckEveryShape2D},
    {"MonteCarlo", "TCN_MC_Dlg", nullptr},
    {"ExcitationEnergy", "TApfExDlg", nullptr},
};

class DialogOnTheLaptopScreen : public AppFixture, public testing::WithParamInterface<WideDialog> {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeApp(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
    ASSERT_NE(Start(), nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    MCDialogChoices.open = false;
    AppFixture::TearDown();
  }
};

TEST_P(DialogOnTheLaptopScreen, ScrollsNoControlSidewaysAndShowsEveryTextWhole) {
  const WindowCase* row = CaseOf(GetParam().className);
  ASSERT_NE(row, nullptr);
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = row->open(context);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Create());
  QWidget& dialog = *window->GetWidget();
  dialog.show();
  QApplication::processEvents();
  if (GetParam().use) GetParam().use(dialog);
  SaveWindowPicture(dialog, GetParam().name);

  EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
  const QLayout* body = DialogBodyLayout(dialog);
  ASSERT_NE(body, nullptr);
  for (const QScrollArea* area : dialog.findChildren<QScrollArea*>()) {
    if (!area->widget() || area->widget()->layout() != body) continue;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
        << "the controls take " << area->widget()->width() << " pixels of width, the screen leaves "
        << area->viewport()->width();
  }
  EXPECT_EQ(Lines(TextFitFaults(dialog)), "");
  EXPECT_EQ(Lines(OverlapFaults(dialog)), "");
}

INSTANTIATE_TEST_SUITE_P(WideDialogs, DialogOnTheLaptopScreen, testing::ValuesIn(kWideDialogs), CaseName());

}  // namespace

