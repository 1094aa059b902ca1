/*
 * Runs a modal dialog over two global records, the list UserCrossSectionList and
 * MechanismOptions.crossSectionList. Clicks take effect at once: ReadOptions turns the option
 * controls into one options value and StoreOptions writes it to both records, while the load, copy
 * and remove commands work directly on the rows. SetupWindow keeps a copy of both sets of options,
 * and CmCancel puts these back but not the rows. changed_ gathers what happened in between, and
 * closing by OK or Cancel tells the opener when it is set. ready_ must be true before ReadOptions
 * and UpdateControls do anything.
 */
#include "dialogs/models/CSfileDlg.h"
#include "dialogs/nuclides/CSDlg.h"

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "dialogs/models/DialogColours.h"
#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/CalculatedCrossSectionCopy.h"
#include "dialogs/models/settings/CrossSectionListChart.h"
#include "models/CSfile.h"
#include "models/CrossSectionsFolder.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/WriteFailure.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "settings/MakeDefaultMask.h"

namespace {

constexpr const char* kHelpPage = "7_5/orso++_7_5.pdf#page=20";
constexpr TColor kBackground(195, 195, 200);
constexpr const char* kFilter = "CS files (*.cs)|*.cs|";
// Frames of the layout.
constexpr int kFileGroup = 5701;
constexpr int kLoadGroup = 5702;
constexpr int kKeepGroup = 5703;
constexpr int kMemoryGroup = 5704;
constexpr int kFormatGroup = 5705;

// Read anew at each call, so the counts and the copy command follow the reaction set at that
// moment.
int CurrentMechanism() { return MechanismOptions.reaction; }


win::FileDialogData FileData(unsigned flags, const std::string& folder) {
  win::FileDialogData data;
  data.flags = flags;
  data.filter = kFilter;
  data.defaultExtension = "cs";
  data.initialFolder = folder;
  return data;
}

}  // namespace

// An empty notifier is replaced by one that reports to the opener. folder_ has to stay declared
// before openData_ and saveData_ in the class, because members are initialised in declaration
// order and both file choices take their starting folder from it.
TCSfileDlg::TCSfileDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Cross section file"),
      notifier_(notifier ? std::move(notifier) : NotifierToOpener(parent)),
      folder_(CrossSectionsFolder()),
      openData_(FileData(win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY, folder_)),
      saveData_(FileData(win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY, folder_)) {
  // The file and what can be done with it.
  Place(new TGroupBox(this, kFileGroup, ""), TLayoutCell{0, 0, 0, 1, 2});
  // The caption and the two "0" counts further down are placeholders; UpdateControls overwrites
  // them during SetupWindow.
  fileTitle = Place(new TStatic(this, IDC_CSFILE_TITLE, "ORSOstandard"), kFileGroup, 0, 0);
  Place(new TButton(this, IDC_CSFILE_BROWSE, "Browse"), kFileGroup, 0, 1);
  viewButton = Place(new TButton(this, IDC_CSFILE_VIEW, "View"), kFileGroup, 0, 2);
  Place(new TButton(this, IDC_CSFILE_CS_DIALOG, "CS dialog"), kFileGroup, 0, 3);
  saveAsButton = Place(new TButton(this, IDC_CSFILE_SAVE_AS, "Save As"), kFileGroup, 0, 4);
  Place(new TGroupBox(this, kLoadGroup, "Load cross sections from file"), 0, 1, 0);
  loadButton = Place(new TButton(this, IDC_CSFILE_LOAD, "Load CS to memory"), kLoadGroup, 0, 0);
  appendRadio = Place(new TRadioButton(this, IDC_CSFILE_APPEND, "Append to existing CS"), kLoadGroup, 1, 0);
  overwriteRadio = Place(new TRadioButton(this, IDC_CSFILE_OVERWRITE, "Overwrite  existing CS"), kLoadGroup, 2, 0);
  Place(new TGroupBox(this, kKeepGroup, "Method to keep User CS"), 0, 1, 1);
  attachedRadio = Place(new TRadioButton(this, IDC_CSFILE_ATTACHED, "Attached CS file"), kKeepGroup, 0, 0);
  insideRadio = Place(new TRadioButton(this, IDC_CSFILE_INSIDE, "Inside ORSO++ file"), kKeepGroup, 1, 0);

  // The user cross sections in memory.
  Place(new TGroupBox(this, kMemoryGroup, ""), TLayoutCell{0, 2, 0, 1, 2});
  PlaceLabel(this, "Number of User CS for this reaction =", {kMemoryGroup, 0, 0});
  mechanismCount = Place(new TStatic(this, IDC_CSFILE_MECHANISM_COUNT, "0"), kMemoryGroup, 0, 1);
  PlaceLabel(this, "Total Number of User CS =", {kMemoryGroup, 1, 0});
  totalCount = Place(new TStatic(this, IDC_CSFILE_TOTAL_COUNT, "0"), kMemoryGroup, 1, 1);
  showInPlotBox =
      Place(new TCheckBox(this, IDC_CSFILE_SHOW_IN_PLOT, "Show User CS in Cross section plots"), kMemoryGroup, 0, 2);
  chi2Box = Place(new TCheckBox(this, IDC_CSFILE_CHI2, "Calculate and show Chi2 between\nUser and Calculated CS"),
                  kMemoryGroup, 1, 2);
  plotButton = Place(new TButton(this, IDC_CSFILE_PLOT, "2D-Plot  of User(memory) CS"), kMemoryGroup, 2, 0);
  copyButton = Place(new TButton(this, IDC_CSFILE_COPY, "Copy AA (OrsFus,Fiss) CS to memory"), kMemoryGroup, 2, 1);
  removeAllButton = Place(new TButton(this, IDC_CSFILE_REMOVE_ALL, "Remove all CS from memory"), kMemoryGroup, 2, 2);

  Place(new TGroupBox(this, kFormatGroup, "Cross section file format"), TLayoutCell{0, 3, 0, 1, 2});
  PlaceLabel(this,
             "ASCII file; lines beginning with \"!\" are comments.\n"
             "Five columns: Z, N, CS value, CS error, reaction order number R#\n"
             "(the error is 0 when the fourth column is absent);\n"
             "columns are separated by blanks, tabulators or commas.",
             {kFormatGroup, 0, 0});
  PlaceLabel(this,
             "User cross sections are the cross sections in memory. Calculated ones:\n"
             "abrasion-ablation, fusion-evaporation (OrsFus), Coulomb fission, abrasion-fission.",
             {kFormatGroup, 1, 0});
  makeDefaultBox = new TCheckBox(this, IDC_CSFILE_MAKE_DEFAULT, "Make default");
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_CSFILE_HELP, "Help");

  // The six option controls share one handler that reads the whole set again, so no click needs to
  // know which control it came from.
  for (int id : {IDC_CSFILE_APPEND, IDC_CSFILE_OVERWRITE, IDC_CSFILE_ATTACHED, IDC_CSFILE_INSIDE,
                 IDC_CSFILE_SHOW_IN_PLOT, IDC_CSFILE_CHI2})
    SetCommandHandler(id, [this] { ReadOptions(); });
  SetCommandHandler(IDC_CSFILE_BROWSE, [this] { CmBrowse(); });
  SetCommandHandler(IDC_CSFILE_VIEW, [this] { CmView(); });
  SetCommandHandler(IDC_CSFILE_LOAD, [this] { CmLoad(); });
  SetCommandHandler(IDC_CSFILE_SAVE_AS, [this] { CmSaveAs(); });
  SetCommandHandler(IDC_CSFILE_CS_DIALOG, [this] { CmCrossSectionDialog(); });
  SetCommandHandler(IDC_CSFILE_COPY, [this] { CmCopyCalculated(); });
  SetCommandHandler(IDC_CSFILE_REMOVE_ALL, [this] { CmRemoveAll(); });
  SetCommandHandler(IDC_CSFILE_PLOT, [this] { CmPlotList(); });
  SetCommandHandler(IDC_CSFILE_HELP, [this] { CmHelp(); });
}

void TCSfileDlg::SetupWindow() {
  TDialog::SetupWindow();
  // With ready_ false, ReadOptions returns at once, so a click handler run while the buttons are
  // being set cannot store a half-filled set of options.
  ready_ = changed_ = hasFile_ = false;
  comment_ = " ";
  if (UserCrossSectionList.GetFileName()) {
    filePath_ = UserCrossSectionList.FilePath(true);
    hasFile_ = true;
  }
  // Two copies are needed because the list and the settings record may differ on opening, while
  // StoreOptions gives both the same value. Cancel can then return to each its own.
  savedListOptions_ = UserCrossSectionList.Options();
  savedSettings_ = MechanismOptions.crossSectionList;
  // The controls show the list's options, not the record's. In the two pairs of radio buttons 0
  // selects the first button and any other value the second.
  const CrossSectionListOptions& shown = savedListOptions_;
  (shown.appendOverwrite == 0 ? appendRadio : overwriteRadio)->Check();
  (shown.attachedInside == 0 ? attachedRadio : insideRadio)->Check();
  showInPlotBox->SetChecked(shown.showInPlot);
  chi2Box->SetChecked(shown.chi2);
  makeDefaultBox->Uncheck();
  // Must come before UpdateControls, which would otherwise return at once and leave the
  // placeholders on the screen.
  ready_ = true;
  UpdateControls();
}

std::optional<TCtlColors> TCSfileDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  return TintedDialogColours(kind, kBackground);
}

void TCSfileDlg::StoreOptions(const CrossSectionListOptions& options) {
  MechanismOptions.crossSectionList = options;
  UserCrossSectionList.TakeOptions(options);
}

// Builds a complete options value from the controls, 0 standing for the first radio button of a
// pair and 1 for the second.
void TCSfileDlg::ReadOptions() {
  if (!ready_) return;
  CrossSectionListOptions options;
  options.appendOverwrite = appendRadio->IsChecked() ? 0 : 1;
  options.attachedInside = attachedRadio->IsChecked() ? 0 : 1;
  options.showInPlot = showInPlotBox->IsChecked() ? 1 : 0;
  options.chi2 = chi2Box->IsChecked() ? 1 : 0;
  // Compared before StoreOptions hands the list the new value; afterwards there would be no
  // difference left to see. The flag is not taken back: switching the box from 0 to 1 and back to
  // 0 still leads to a notification on closing. The other three options do not set it.
  if (options.chi2 != UserCrossSectionList.Chi2) changed_ = true;
  StoreOptions(options);
}

// Call this after anything that alters the rows or the file. Saving and removing depend on the
// total, plotting on the rows of the current reaction: with 12 rows in memory and none for this
// reaction, "Save As" and "Remove all" are enabled and the plot button is grey.
void TCSfileDlg::UpdateControls() {
  if (!ready_) return;
  const int mechanism = CurrentMechanism();
  const int ofMechanism = UserCrossSectionList.Count(mechanism, 0);
  const int total = UserCrossSectionList.Count(-1, 0);
  mechanismCount->SetText(std::to_string(ofMechanism));
  totalCount->SetText(std::to_string(total));
  viewButton->EnableWindow(hasFile_);
  loadButton->EnableWindow(hasFile_);
  saveAsButton->EnableWindow(total > 0);
  removeAllButton->EnableWindow(total > 0);
  plotButton->EnableWindow(ofMechanism > 0);
  copyButton->EnableWindow(HasCalculatedCrossSections(mechanism));
  fileTitle->SetText(hasFile_ ? FileTitle(filePath_, false) : "--no file --");
}

// Choosing a file only names it; the rows stay as they are until CmLoad, so changed_ is not
// touched. Leaving the file choice without a file changes neither the path nor the list's file
// name.
void TCSfileDlg::CmBrowse() {
  if (hasFile_) openData_.fileName = AbsoluteIn(filePath_);
  if (!win::ChooseFileToOpen(GetHandle(), openData_)) return;
  savePath_ = openData_.fileName;
  filePath_ = openData_.fileName;
  // Shortens the path in place, which is why AbsoluteIn is needed wherever a full path is wanted
  // again.
  RemovePathPrefix(filePath_, folder_);
  UserCrossSectionList.SetFileName(filePath_);
  hasFile_ = true;
  UpdateControls();
}

std::string TCSfileDlg::AbsoluteIn(const std::string& path) const {
  // AppendPath alters its argument, so it is given a copy and the stored path keeps its short
  // form.
  std::string absolute = path;
  AppendPath(absolute, folder_);
  return absolute;
}

void TCSfileDlg::CmView() {
  if (!hasFile_) return;
  OpenTextFileWindow(this, AbsoluteIn(filePath_), kTextWindowFrame);
}

// Reads the file into the list and takes the outcome from the result: -2 brings the message about
// an absent file, and only a positive value keeps hasFile_ set. After 0 or a negative value "View"
// and "Load" turn grey until a file is chosen again. changed_ is set whatever the result.
void TCSfileDlg::CmLoad() {
  UserCrossSectionList.SetFileName(filePath_);
  const int result = UserCrossSectionList.Read(1);
  // Kept as the starting text for the comment editor of CmSaveAs; when the list has no comment the
  // former text stays.
  if (const auto& comment = UserCrossSectionList.GetComment()) comment_ = *comment;
  if (result == -2) MessageBox("File is absent!", FileTitle(filePath_, false), win::MB_OK | win::MB_ICONSTOP);
  hasFile_ = result > 0;
  changed_ = true;
  UpdateControls();
}

// Asks for the file first and the comment second, and leaving either question writes nothing.
// filePath_ is not altered, so "View" and "Load" still refer to the file chosen before.
void TCSfileDlg::CmSaveAs() {
  if (hasFile_) saveData_.fileName = AbsoluteIn(filePath_);
  if (!win::ChooseFileToSave(GetHandle(), saveData_)) return;
  if (!EditComments(this, comment_)) return;
  savePath_ = saveData_.fileName;
  std::string name = savePath_;
  RemovePathPrefix(name, folder_);
  if (UserCrossSectionList.Write(name, comment_) == -2)
    MessageBox(win::WriteFailureText("error: open file", UserCrossSectionList.FilePath(true)),
               FileTitle(savePath_, false), win::MB_OK | win::MB_ICONSTOP);
}

void TCSfileDlg::CmCrossSectionDialog() {
  // The total is taken before and after the nested modal dialog, and a difference marks the list
  // as changed.
  const int rowsBefore = UserCrossSectionList.Count(-1, 0);
  TCSDlg(this, &CurrentNucleus).Execute();
  if (UserCrossSectionList.Count(-1, 0) != rowsBefore) changed_ = true;
  UpdateControls();
}

// The button for this is enabled only when HasCalculatedCrossSections finds results for the
// current reaction, so the copy is counted as a change without a further test.
void TCSfileDlg::CmCopyCalculated() {
  CopyCalculatedCrossSections(UserCrossSectionList, CurrentMechanism());
  changed_ = true;
  UpdateControls();
}

void TCSfileDlg::CmRemoveAll() {
  // The rows have to be counted before Clear; emptying a list that is already empty is not a
  // change.
  if (UserCrossSectionList.Count(-1, 0) > 0) changed_ = true;
  UserCrossSectionList.Clear();
  UpdateControls();
}

void TCSfileDlg::CmPlotList() { ReadEvaporationCodeFile(this, {}, kChartCrossSections, false); }

void TCSfileDlg::CmHelp() { OpenHelpPage(kHelpPage); }

// Used by Cancel as well as OK, because loaded, copied or removed rows outlast a Cancel and
// results computed from them must be dropped.
void TCSfileDlg::NotifyWhenChanged() {
  if (changed_) notifier_.Notify({kCmSetupChanged, kCmClearModelCalculations});
}

// The options were stored click by click, so OK has nothing left to write. The box is read before
// Destroy closes the window.
void TCSfileDlg::CmOk() {
  const bool makeDefault = makeDefaultBox->IsChecked();
  Destroy(win::IDOK);
  NotifyWhenChanged();
  if (makeDefault) SetMakeDefaultBit(kMakeDefaultCrossSectionFile);
}

// The options go back before the notification, so that a receiver which reads them finds the
// restored values.
void TCSfileDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  MechanismOptions.crossSectionList = savedSettings_;
  UserCrossSectionList.TakeOptions(savedListOptions_);
  NotifyWhenChanged();
}

// Passes no notifier, so the constructor makes the one that reports to parent.
int RunUserCrossSections(TWindow* parent) { return TCSfileDlg(parent).Execute(); }
