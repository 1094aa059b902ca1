/*
 * Asks for a *.cs4 file and passes the chosen one to ReadEvaporationCodeFile for the cross-section
 * chart. One static dialog record serves all calls, which carries the choice over; a cancelled
 * dialog leaves before the folder is updated.
 */
#include "app/EvaporationCodePlot.h"

#include <filesystem>

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "dialogs/models/settings/CrossSectionListChart.h"
#include "documents/startup/FileNameTable.h"
#include "platform/owl/FileDialogs.h"

namespace {

win::FileDialogData& EvaporationResultsFile() {
  static win::FileDialogData data = [] {
    win::FileDialogData d;
    d.flags = win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST;
    d.filter = "PACE4 & GEMINI cross section files (*.cs4)|*.cs4|";
    d.defaultExtension = "cs4";
    return d;
  }();
  // Stands outside the one-time initialiser: the table's folder is looked up again as long as none
  // is set, and a folder chosen earlier wins.
  if (data.initialFolder.empty()) data.initialFolder = FileNameText(kSlotCrossSectionsFolder);
  return data;
}

}  // namespace

void PlotPaceGeminiResults(TWindow* parent) {
  win::FileDialogData& data = EvaporationResultsFile();
  if (TFileOpenDialog(parent, data).Execute() != win::IDOK) return;
  data.initialFolder = std::filesystem::path(data.fileName).parent_path().string();
  ReadEvaporationCodeFile(parent, data.fileName, kChartCrossSections, false);
}
