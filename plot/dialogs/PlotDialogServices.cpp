#include "plot/dialogs/PlotDialogServices.h"

#include <utility>

namespace {

CommentsEditor& InstalledCommentsEditor() {
  static CommentsEditor editor;
  return editor;
}
TextLinesWindowOpener& InstalledTextLinesWindowOpener() {
  static TextLinesWindowOpener opener;
  return opener;
}
CalibrationEditor& InstalledCalibrationEditor() {
  static CalibrationEditor editor;
  return editor;
}

}  // namespace

CommentsEditor SetCommentsEditor(CommentsEditor editor) {
  return std::exchange(InstalledCommentsEditor(), std::move(editor));
}
TextLinesWindowOpener SetTextLinesWindowOpener(TextLinesWindowOpener opener) {
  return std::exchange(InstalledTextLinesWindowOpener(), std::move(opener));
}
CalibrationEditor SetCalibrationEditor(CalibrationEditor editor) {
  return std::exchange(InstalledCalibrationEditor(), std::move(editor));
}

bool EditComments(TWindow* parent, std::string& text) {
  const CommentsEditor& editor = InstalledCommentsEditor();
  return editor ? editor(parent, text) : true;
}

void OpenTextLinesWindow(TWindow* parent, const std::string& caption,
                         const std::vector<std::string>& lines) {
  if (const TextLinesWindowOpener& opener = InstalledTextLinesWindowOpener())
    opener(parent, caption, lines);
}

bool EditCalibration(TWindow* parent, Calibration& calibration, const std::string& title) {
  const CalibrationEditor& editor = InstalledCalibrationEditor();
  return editor ? editor(parent, calibration, title) : false;
}
