// A walk through the block, model and application dialogs that only cancels them leaves the
// document byte for byte as it was, and the document unmodified: in the started application with
// the example document and a calculated rate.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/Dialog.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/support/ParamCases.h"
#include "transport/RunState.h"

namespace {

struct DialogGroup {
  const char* name;
  std::span<const WindowCase> (*cases)();
  int fewestDialogs;  // of the group's windows, at least so many are dialogs the walk cancels
};
PRINT_CASE_AS_NAME(DialogGroup)

// Opening it computes cross sections for seconds; it edits only the user cross-section list, and
// opening and cancelling it is checked with its own tests.
bool SlowToOpen(const WindowCase& row) { return std::string_view(row.className) == "TCSDlg"; }

class CancelWalk : public ExampleDocumentApp, public testing::WithParamInterface<DialogGroup> {
 protected:
  static int BlockCount() {
    int n = 0;
    for (BLOCK* b = BlockLine.first; b; b = b->GetNext()) ++n;
    return n;
  }

  // Opens the dialog of the row as the user does and cancels it. False when the row opens no
  // dialog of its own on the example line (a window without Cancel, or a block the example
  // lacks, which the context adds to the line for the while).
  bool OpenAndCancel(const WindowCase& row) {
    const int blocks = BlockCount();
    WindowContext context(Main());
    const std::shared_ptr<TWindow> window = row.open(context);
    auto* dialog = dynamic_cast<TDialog*>(window.get());
    if (dialog == nullptr || BlockCount() != blocks) return false;
    EXPECT_TRUE(dialog->Create()) << row.className;
    QApplication::processEvents();
    if (dialog->IsCreated()) dialog->CmCancel();
    QApplication::processEvents();
    return true;
  }
};

TEST_P(CancelWalk, CancelledDialogsLeaveTheDocumentAsItWas) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  DocumentModified = false;
  std::string document = SetupText(kSetupModeDocument);
  int walked = 0;
  for (const WindowCase& row : GetParam().cases()) {
    if (SlowToOpen(row) || !OpenAndCancel(row)) continue;
    ++walked;
    const std::string now = SetupText(kSetupModeDocument);
    EXPECT_EQ(ChangedLines(document, now), std::vector<std::string>{}) << row.className;
    EXPECT_FALSE(DocumentModified) << row.className;
    // Each dialog is judged on its own: the next starts from what this one left.
    document = now;
    DocumentModified = false;
  }
  EXPECT_GE(walked, GetParam().fewestDialogs);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CancelWalk,
                         testing::Values(DialogGroup{"Blocks", BlockWindowCases, 20},
                                         DialogGroup{"Models", ModelWindowCases, 20},
                                         DialogGroup{"Application", ApplicationWindowCases, 15}),
                         CaseName());

}  // namespace
