#include "plot/dialogs/PlotDialogServices.h"

#include <utility>

#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"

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

NucleusChooser& InstalledNucleusChooser() {
  static NucleusChooser chooser;
  return chooser;
}
FusionCalculatorOpener& InstalledFusionCalculatorOpener() {
  static FusionCalculatorOpener opener;
  return opener;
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

NucleusChooser SetNucleusChooser(NucleusChooser chooser) {
  return std::exchange(InstalledNucleusChooser(), std::move(chooser));
}
FusionCalculatorOpener SetFusionCalculatorOpener(FusionCalculatorOpener opener) {
  return std::exchange(InstalledFusionCalculatorOpener(), std::move(opener));
}

bool ChooseNucleus(TWindow* parent, Celement& nucleus, const std::string& caption) {
  const NucleusChooser& chooser = InstalledNucleusChooser();
  return chooser ? chooser(parent, nucleus, caption) : false;
}

void OpenFusionCalculator(TWindow* parent) {
  if (const FusionCalculatorOpener& opener = InstalledFusionCalculatorOpener()) {
    opener(parent);
    return;
  }
  win::MessageBox(parent ? parent->GetHandle() : nullptr,
                  "\"Fusion calculator\"\n\nThis feature is not available in this version of ORSO++ yet.",
                  "Not available yet", win::MB_OK | win::MB_ICONINFORMATION);
}

namespace {

MaterialEditor& InstalledMaterialEditor() {
  static MaterialEditor editor;
  return editor;
}

}  // namespace

MaterialEditor SetMaterialEditor(MaterialEditor editor) {
  return std::exchange(InstalledMaterialEditor(), std::move(editor));
}

bool EditMaterial(TWindow* parent, Compound& material, const std::string& caption) {
  if (const MaterialEditor& editor = InstalledMaterialEditor()) return editor(parent, material, caption);
  win::MessageBox(parent ? parent->GetHandle() : nullptr,
                  "\"Material editor\"\n\nThis feature is not available in this version of ORSO++ yet.",
                  "Not available yet", win::MB_OK | win::MB_ICONINFORMATION);
  return false;
}
