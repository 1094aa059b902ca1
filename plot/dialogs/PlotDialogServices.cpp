/*
 * Lets the plot dialogs open other dialogs without depending on their implementations. Each
 * service has a hook that holds a function: a Set... function installs one, and the matching plain
 * function forwards its arguments to the hook. Until something is installed the fallback given
 * here answers, so callers need no test of their own. OpenTextFileLinesWindow is the exception: it
 * has no hook and builds on OpenTextLinesWindow.
 */
#include "plot/dialogs/PlotDialogServices.h"

#include <optional>
#include <utility>

#include "platform/owl/ApplicationOnly.h"
#include "platform/owl/Window.h"
#include "platform/win/FileLines.h"
#include "platform/win/Hook.h"
#include "platform/win/UserFileReading.h"

namespace {

// The fallbacks answer as a user who changes nothing: comments stay as they are, texts are not
// shown, calibration and nucleus choices are cancelled.
Hook<CommentsEditor> commentsHook("comments dialog", [](TWindow*, std::string&) { return true; });
Hook<TextLinesWindowOpener> textLinesHook("text window on lines",
                                          [](TWindow*, const std::string&, const std::vector<std::string>&, bool) {});
// False makes TPlotCalibrationChoiceDlg::EditCalibration drop its working copy.
Hook<CalibrationEditor> calibrationHook("channel calibration dialog",
                                        [](TWindow*, Calibration&, const std::string&) { return false; });
Hook<NucleusChooser> nucleusChooserHook("choice of a nucleus",
                                        [](TWindow*, Celement&, const std::string&) { return false; });
Hook<FusionCalculatorOpener> fusionCalculatorHook("fusion calculator", [](TWindow* parent) {
  TellOpensOnlyInApplication(parent, "Fusion calculator");
});
// Unlike the silent fallbacks above, this one tells the user why nothing opens, and then reports
// the material as not changed.
Hook<MaterialEditor> materialEditorHook("material editor", [](TWindow* parent, Compound&, const std::string&) {
  TellOpensOnlyInApplication(parent, "Material editor");
  return false;
});

}  // namespace

CommentsEditor SetCommentsEditor(CommentsEditor editor) { return commentsHook.Install(std::move(editor)); }
TextLinesWindowOpener SetTextLinesWindowOpener(TextLinesWindowOpener opener) {
  return textLinesHook.Install(std::move(opener));
}
CalibrationEditor SetCalibrationEditor(CalibrationEditor editor) { return calibrationHook.Install(std::move(editor)); }
NucleusChooser SetNucleusChooser(NucleusChooser chooser) { return nucleusChooserHook.Install(std::move(chooser)); }
FusionCalculatorOpener SetFusionCalculatorOpener(FusionCalculatorOpener opener) {
  return fusionCalculatorHook.Install(std::move(opener));
}
MaterialEditor SetMaterialEditor(MaterialEditor editor) { return materialEditorHook.Install(std::move(editor)); }

bool EditComments(TWindow* parent, std::string& text) { return commentsHook(parent, text); }

void OpenTextLinesWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines,
                         bool maximised) {
  textLinesHook(parent, caption, lines, maximised);
}

void OpenTextFileLinesWindow(TWindow* parent, const std::string& path) {
  std::string refusal;
  // An empty optional means the file could not be read, with the reason in refusal. An empty file
  // still yields a text and goes on to the window.
  const std::optional<std::string> text = win::ReadUserFile(path, win::kLargestUserFile, &refusal);
  if (!text) {
    const std::string message = "Can't open file!\n" + refusal;
    // Without a parent the free function shows the message, so the failure is reported in both
    // cases.
    if (parent)
      parent->MessageBox(message, path, win::MB_OK | win::MB_ICONERROR);
    else
      win::MessageBox(nullptr, message, path, win::MB_OK | win::MB_ICONERROR);
    return;
  }
  std::vector<std::string> lines;
  win::FileLines fileLines(*text);
  for (std::string line; fileLines.Next(line);) lines.push_back(line);
  // The path serves as caption, and the maximised argument is left at its default.
  OpenTextLinesWindow(parent, path, lines);
}

bool EditCalibration(TWindow* parent, Calibration& calibration, const std::string& title) {
  return calibrationHook(parent, calibration, title);
}

bool ChooseNucleus(TWindow* parent, Celement& nucleus, const std::string& caption) {
  return nucleusChooserHook(parent, nucleus, caption);
}

void OpenFusionCalculator(TWindow* parent) { fusionCalculatorHook(parent); }

bool EditMaterial(TWindow* parent, Compound& material, const std::string& caption) {
  return materialEditorHook(parent, material, caption);
}
