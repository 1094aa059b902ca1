#pragma once
// TPlotContourDlg ("Contour dialog"): what the first pane of a plot window holds as contour,
// and the actions on it: create a new one (the dialog ends with OK and the window starts
// drawing), delete it, load it from and save it to "*.contour" files with a comment, and list
// its contents in a text window.

#include <string>

#include "platform/owl/Dialog.h"
#include "platform/owl/FileDialogs.h"

class TMyPlot;

inline constexpr int kPlotContourDialogResource = 11304;

enum PlotContourDlgIds {
  IDC_CONTOUR_STATUS = 12780,
  IDC_CONTOUR_NEW = 12781,
  IDC_CONTOUR_DELETE = 12782,
  IDC_CONTOUR_LOAD = 12783,
  IDC_CONTOUR_SAVE = 12784,
  IDC_CONTOUR_VIEW = 12785,
  IDC_CONTOUR_COUNT = 12787,
  IDC_CONTOUR_FILE = 12788,
};

class TPlotContourDlg : public TDialog {
 public:
  // plotWindow: the window of the pane (its caption names the plot; it repaints after a change).
  TPlotContourDlg(TWindow* parent, TWindow* plotWindow, TMyPlot& pane,
                  int resourceId = kPlotContourDialogResource);

  void SetupWindow() override;
  void UpdateStatus();
  void CmDelete();
  void CmLoad();
  void CmSave();
  void CmView();
  // The five lines proposed as comment of a contour not saved yet: date and program version,
  // plot name, axis titles and number of points, with CR LF between them.
  std::string BuildHeader() const;

  const std::string& Comment() const { return comment_; }
  TOpenSaveDialog::TData& OpenData() { return openData_; }
  TOpenSaveDialog::TData& SaveData() { return saveData_; }

  TStatic* statusText;
  TStatic* pointCountText;
  TStatic* fileText;
  TButton* deleteButton;
  TButton* saveButton;
  TButton* viewButton;

 private:
  void RepaintPlot();
  void ReportFileError(const std::string& path);

  TWindow* plotWindow_;
  TMyPlot& pane_;
  TOpenSaveDialog::TData openData_;
  TOpenSaveDialog::TData saveData_;
  std::string lastPath_;
  std::string comment_;  // the comment of the contour file, as long as the user makes it
};
