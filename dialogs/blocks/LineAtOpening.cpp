#include "dialogs/blocks/LineAtOpening.h"

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "platform/win/MessageBox.h"

namespace {

// Editors of the line's blocks open now, the outermost first.
int openEditors = 0;

}  // namespace

LineAtOpening::LineAtOpening() : nested_(openEditors > 0) { ++openEditors; }

LineAtOpening::~LineAtOpening() { --openEditors; }

bool BlockEditorOpen() { return openEditors > 0; }

void LineAtOpening::PutBack() {
  if (snapshot_.Restore()) PostMainWindowCommand(kCmSetupViewChanged);
}

bool AcceptedLineChange(const std::function<int()>& editor) {
  const LineSnapshot before;
  return editor() == win::IDOK && before.LineDiffers();
}
