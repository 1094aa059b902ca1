/*
 * Extends the chain dialog with the choice of data sets, a decay filter and the colour source of
 * two-dimensional maps. The constructor copies the remembered answers of the plot kind into the
 * request, SetupWindow shows them, and the change handlers keep request, memory and visible
 * controls in step. The inherited handlers call the base first, because the rules applied
 * afterwards read the request and CSPlotMemory.Dimension that the base has just updated. The flag
 * ready keeps programmatic changes from being taken for user input. ConfirmChoice checks the range
 * and files before it stores the remaining answers and lets the base close the dialog.
 */
#include "plot/dialogs/PlotCS2DBDlg.h"

#include <filesystem>
#include <fstream>

#include "documents/startup/FileNameTable.h"
#include "models/FissionBarrierPlots.h"
#include "models/IsoTableFiles.h"
#include "physics/FileNameEntries.h"
#include "physics/Paths.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr const char* kAllMethods = "All methods";


win::FileDialogData ColourFileData(const char* filter, const char* extension) {
  win::FileDialogData data;
  data.filter = filter;
  data.defaultExtension = extension;
  data.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  data.initialFolder = ColourFilesFolder();
  return data;
}

}  // namespace

std::string ColourFilesFolder() { return (std::filesystem::path(UserWorkFolder()) / "bin").string(); }

std::string AbsoluteColourFile(int slot) {
  const std::filesystem::path entry(FileNameText(slot));
  return entry.is_absolute() ? entry.string() : (std::filesystem::path(ColourFilesFolder()) / entry).string();
}

// A kind outside 0 to kDatabasePlotKinds - 1 becomes 0, so kind_ can index the arrays of
// DatabasePlotMemory without further checks.
TPlotCS2DB_Dlg::TPlotCS2DB_Dlg(TWindow* parent, int kind, CSPlotChoice& choice, CSPlotRequest& request)
    : TPlotCS2Dlg(parent, choice, request, kDatabasePlotResource),
      kind_(kind >= 0 && kind < kDatabasePlotKinds ? kind : 0),
      isoData_(ColourFileData("Table of Nuclides (*.iso)|*.iso|", "iso")),
      isoListData_(ColourFileData("Description for Table of Nuclides (*.isolist)|*.isolist|", "isolist")) {
  const auto k = static_cast<std::size_t>(kind_);
  request_[kDbRequestDifference] = DatabasePlotMemory.difference[k];
  request_[kDbRequestFirstSet] = DatabasePlotMemory.firstSet[k];
  request_[kDbRequestSecondSet] = DatabasePlotMemory.secondSet[k];
  // The caller announces a hidden check box through this request word before construction; loading
  // the memory over it would make the box visible again.
  if (request_[kDbRequestCheckBox] != kDbCheckBoxHidden) request_[kDbRequestCheckBox] = DatabasePlotMemory.checkBox[k];
  request_[kDbRequestDecayFilter] = DatabasePlotMemory.decayFilter[k];
  // Unlike the answers above, the colour source is one value shared by all kinds.
  request_[kDbRequestColourSource] = DatabasePlotMemory.colourSource;

  const DatabasePlotTexts& texts = DatabasePlotTextsOf(kind_);
  setGroup = new TGroupBox(this, IDC_PLOTDB_SET_GROUP, "Select a data set to plot");
  setGroup->SetLayoutCell({0, 0, kPlotCSExtraColumn, 2, 1});
  oneSetButton = new TRadioButton(this, IDC_PLOTDB_ONE_SET, texts.oneSetRadio);
  oneSetButton->SetLayoutCell({IDC_PLOTDB_SET_GROUP, 0, 0});
  differenceButton = new TRadioButton(this, IDC_PLOTDB_DIFFERENCE, texts.differenceRadio);
  differenceButton->SetLayoutCell({IDC_PLOTDB_SET_GROUP, 1, 0});
  firstList = new TComboBox(this, IDC_PLOTDB_FIRST_LIST);
  firstList->SetLayoutCell({IDC_PLOTDB_SET_GROUP, 2, 0});
  secondList = new TComboBox(this, IDC_PLOTDB_SECOND_LIST);
  secondList->SetLayoutCell({IDC_PLOTDB_SET_GROUP, 3, 0});
  checkBox = new TCheckBox(this, IDC_PLOTDB_CHECK, texts.checkBox);
  checkBox->SetLayoutCell({0, 2, kPlotCSExtraColumn});
  decayLabel = new TStatic(this, IDC_PLOTDB_DECAY_LABEL, "Decay mode filter");
  decayLabel->SetLayoutCell({0, 3, kPlotCSExtraColumn});
  decayList = new TComboBox(this, IDC_PLOTDB_DECAY_LIST);
  decayList->SetLayoutCell({0, 4, kPlotCSExtraColumn});

  colourGroup = new TGroupBox(this, IDC_PLOTDB_COLOUR_GROUP, "Color scale of the two-dimensional map");
  colourGroup->SetLayoutCell({0, kPlotCSFirstFreeRow, 0, 1, kPlotCSExtraColumn + 1});
  internalButton = new TRadioButton(this, IDC_PLOTDB_INTERNAL_COLOURS, "internal database values or calculations");
  internalButton->SetLayoutCell({IDC_PLOTDB_COLOUR_GROUP, 0, 0});
  externalButton = new TRadioButton(this, IDC_PLOTDB_EXTERNAL_COLOURS, "external source: ISO and ISOLIST files");
  externalButton->SetLayoutCell({IDC_PLOTDB_COLOUR_GROUP, 1, 0});
  isoFrame = new TGroupBox(this, IDC_PLOTDB_ISO_FRAME, "ISO");
  isoFrame->SetLayoutCell({IDC_PLOTDB_COLOUR_GROUP, 0, 1, 2, 1});
  isoButton = new TButton(this, IDC_PLOTDB_ISO_BUTTON, "");
  isoButton->SetLayoutCell({IDC_PLOTDB_ISO_FRAME, 0, 0});
  isoListFrame = new TGroupBox(this, IDC_PLOTDB_ISOLIST_FRAME, "ISOLIST");
  isoListFrame->SetLayoutCell({IDC_PLOTDB_COLOUR_GROUP, 0, 2, 2, 1});
  isoListButton = new TButton(this, IDC_PLOTDB_ISOLIST_BUTTON, "");
  isoListButton->SetLayoutCell({IDC_PLOTDB_ISOLIST_FRAME, 0, 0});

  for (int id : {IDC_PLOTDB_ONE_SET, IDC_PLOTDB_DIFFERENCE})
    SetCommandHandler(id, [this] {
      if (ready) DifferenceChanged();
    });
  for (int id : {IDC_PLOTDB_INTERNAL_COLOURS, IDC_PLOTDB_EXTERNAL_COLOURS})
    SetCommandHandler(id, [this] {
      if (ready) ColourSourceChanged();
    });
  SetCommandHandler(IDC_PLOTDB_ISO_BUTTON, [this] { ChooseFile(kSlotIsoTableFile, isoData_, isoButton); });
  SetCommandHandler(IDC_PLOTDB_ISOLIST_BUTTON,
                    [this] { ChooseFile(kSlotDecayModeListFile, isoListData_, isoListButton); });
}

void TPlotCS2DB_Dlg::SetupWindow() {
  TPlotCS2Dlg::SetupWindow();
  // The base has left ready set to true. It is turned off again so that filling the lists and
  // setting the buttons does not run the handlers on half-set controls.
  ready = false;
  const DatabasePlotTexts& texts = DatabasePlotTextsOf(kind_);
  firstList->ClearList();
  for (const std::string& entry : texts.firstList) firstList->AddString(entry);
  // Added at first without asking the rule, so that a remembered selection of this last entry can
  // be restored. DifferenceChanged below runs the rule, which removes the entry again where it is
  // not offered.
  firstList->AddString(kAllMethods);
  secondList->ClearList();
  for (const std::string& entry : texts.secondList) secondList->AddString(entry);
  secondList->AddString(kAllMethods);
  firstList->SetSelIndex(request_[kDbRequestFirstSet]);
  secondList->SetSelIndex(request_[kDbRequestSecondSet]);
  oneSetButton->SetChecked(request_[kDbRequestDifference] == 0);
  differenceButton->SetChecked(request_[kDbRequestDifference] != 0);
  if (request_[kDbRequestCheckBox] == kDbCheckBoxHidden)
    checkBox->Show(false);
  else
    checkBox->SetChecked(request_[kDbRequestCheckBox] == 1);
  decayList->ClearList();
  for (const std::string& entry : DecayModeFilterEntries()) decayList->AddString(entry);
  decayList->SetSelIndex(request_[kDbRequestDecayFilter]);
  internalButton->SetChecked(request_[kDbRequestColourSource] == 0);
  externalButton->SetChecked(request_[kDbRequestColourSource] != 0);
  isoButton->SetText(FileTitle(FileNameText(kSlotIsoTableFile), true));
  isoListButton->SetText(FileTitle(FileNameText(kSlotDecayModeListFile), true));
  ready = true;
  // The handlers were silent while the controls were set, so both are called by hand to bring
  // visibility, enabling and list entries in line with the loaded answers.
  DifferenceChanged();
  ColourSourceChanged();
}

void TPlotCS2DB_Dlg::LowerChanged() {
  TPlotCS2Dlg::LowerChanged();
  FollowAllMethodsRule();
}

void TPlotCS2DB_Dlg::UpperChanged() {
  TPlotCS2Dlg::UpperChanged();
  FollowAllMethodsRule();
}

// The base SetupWindow already gets here through its own ParityChanged call, before this class has
// filled its lists or set its colour buttons; KeepAllMethods and ColourSourceChanged both cope
// with that state.
void TPlotCS2DB_Dlg::ParityChanged() {
  TPlotCS2Dlg::ParityChanged();
  FollowAllMethodsRule();
  ColourSourceChanged();
}

// The base stores the new dimension in CSPlotMemory, which both following calls read, so it has to
// run first.
void TPlotCS2DB_Dlg::DimensionChanged() {
  TPlotCS2Dlg::DimensionChanged();
  FollowAllMethodsRule();
  ColourSourceChanged();
}

// The answer goes into the request and the memory of the kind at once, not only on confirmation.
// The rule is applied last because it depends on the new request word.
void TPlotCS2DB_Dlg::DifferenceChanged() {
  const int difference = oneSetButton->IsChecked() ? 0 : 1;
  request_[kDbRequestDifference] = difference;
  DatabasePlotMemory.difference[static_cast<std::size_t>(kind_)] = difference;
  secondList->Show(difference == 1);
  // For half-lives the two lists take turns: the first serves a single set and the second the
  // difference. The other kinds leave the first list visible in both cases.
  if (kind_ == kDatabasePlotHalfLives) firstList->Show(difference == 0);
  FollowAllMethodsRule();
}

// The parameter entries is the number of regular entries, which is also the index of "All
// methods". With 3 regular entries a count of 4 means that it is present at index 3. Calls that
// change nothing are harmless, so the rule may run after every event.
void TPlotCS2DB_Dlg::KeepAllMethods(TComboBox* list, std::size_t entries, bool offered) {
  const int last = static_cast<int>(entries);
  if (list->GetCount() == 0) return;  // not filled yet
  const bool present = list->GetCount() > last;
  if (offered && !present) {
    list->AddString(kAllMethods);
  } else if (!offered && present) {
    // The selection moves to the last regular entry before the deletion, so the list is not left
    // pointing at a removed entry.
    if (list->GetSelIndex() == last) list->SetSelIndex(last - 1);
    list->DeleteString(last);
  }
}

void TPlotCS2DB_Dlg::FollowAllMethodsRule() {
  const DatabasePlotTexts& texts = DatabasePlotTextsOf(kind_);
  // Saved and restored rather than simply set to true, since the rule also runs while a caller has
  // ready turned off.
  const bool wasReady = ready;
  ready = false;
  KeepAllMethods(firstList, texts.firstList.size(),
                 FirstListOffersAllMethods(kind_, request_, CSPlotMemory.Dimension));
  if (kind_ == kDatabasePlotHalfLives)
    KeepAllMethods(secondList, texts.secondList.size(),
                   SecondListOffersAllMethods(kind_, request_, CSPlotMemory.Dimension));
  ready = wasReady;
}

// Both conditions are needed: the colour source stays remembered while a one-dimensional plot is
// chosen, but the files matter only for a map.
bool TPlotCS2DB_Dlg::ExternalMap() const {
  return CSPlotMemory.Dimension == 1 && request_[kDbRequestColourSource] == 1;
}

void TPlotCS2DB_Dlg::ColourSourceChanged() {
  // With neither button checked, as during the base set-up, the remembered source is kept;
  // otherwise the unset buttons would be read as "external".
  if (internalButton->IsChecked() || externalButton->IsChecked()) {
    DatabasePlotMemory.colourSource = internalButton->IsChecked() ? 0 : 1;
    request_[kDbRequestColourSource] = DatabasePlotMemory.colourSource;
  }
  const bool map = CSPlotMemory.Dimension == 1;
  internalButton->EnableWindow(map);
  externalButton->EnableWindow(map);
  // Evaluated after the request word has been updated, because ExternalMap reads that word and not
  // the buttons.
  const bool external = ExternalMap();
  isoButton->Show(external);
  isoListButton->Show(external);
  isoFrame->EnableWindow(external);
  isoListFrame->EnableWindow(external);
}

void TPlotCS2DB_Dlg::ChooseFile(int slot, win::FileDialogData& data, TButton* button) {
  // The dialog opens at the file now in the slot, in that file's own folder. After a cancel the
  // slot and the button text stay as they were.
  const std::filesystem::path current(AbsoluteColourFile(slot));
  data.initialFolder = current.parent_path().string();
  data.fileName = current.string();
  if (!win::ChooseFileToOpen(GetHandle(), data)) return;
  const std::filesystem::path chosen(data.fileName);
  // A file below the colour folder is stored relative to it, in the form AbsoluteColourFile
  // resolves. With the folder /w/bin, /w/bin/a.iso is stored as a.iso, while /w/x.iso gives
  // ../x.iso and is stored in full. The relative path is empty when no such path exists, for
  // example between different drives, and the full path is stored then too.
  const std::filesystem::path relative = chosen.lexically_relative(ColourFilesFolder());
  const bool inside = !relative.empty() && *relative.begin() != "..";
  SetFileNameText(slot, inside ? relative.string() : chosen.string());
  button->SetText(FileTitle(data.fileName, true));
}

void TPlotCS2DB_Dlg::ConfirmChoice() {
  // The base makes the same test, but only after this method would have stored its answers.
  // Testing here keeps a refused range out of the memory of the kind.
  if (request_[kRequestUpper] < request_[kRequestLower]) {
    win::MessageBox(GetHandle(), "Upper Limit < Lower Limit", "Error!", win::MB_OK | win::MB_ICONERROR);
    return;
  }
  if (ExternalMap()) {
    const std::string iso = AbsoluteColourFile(kSlotIsoTableFile);
    // A negative result means that the table could not be read; the dialog then stays open for
    // another choice.
    if (ReadIsoTableFile(iso) < 0) {
      win::MessageBox(GetHandle(), "Can't open ISO-file!", iso, win::MB_OK | win::MB_ICONERROR);
      return;
    }
    const std::string isoList = AbsoluteColourFile(kSlotDecayModeListFile);
    // The stream is a temporary that only tests whether the file opens; nothing is read from it
    // here.
    if (!std::ifstream(isoList)) {
      win::MessageBox(GetHandle(), "Can't open ISOLIST-file!", isoList, win::MB_OK | win::MB_ICONERROR);
      return;
    }
  }
  const auto k = static_cast<std::size_t>(kind_);
  request_[kDbRequestFirstSet] = firstList->GetSelIndex();
  request_[kDbRequestSecondSet] = secondList->GetSelIndex();
  // No selection, a negative index, is stored as filter 0.
  request_[kDbRequestDecayFilter] = std::max(decayList->GetSelIndex(), 0);
  DatabasePlotMemory.firstSet[k] = request_[kDbRequestFirstSet];
  DatabasePlotMemory.secondSet[k] = request_[kDbRequestSecondSet];
  DatabasePlotMemory.decayFilter[k] = request_[kDbRequestDecayFilter];
  if (request_[kDbRequestCheckBox] != kDbCheckBoxHidden) {
    request_[kDbRequestCheckBox] = checkBox->IsChecked() ? 1 : 0;
    DatabasePlotMemory.checkBox[k] = request_[kDbRequestCheckBox];
  }
  // Comes last because it stores the shared chain answers and closes the window.
  TPlotCS2Dlg::ConfirmChoice();
}

bool ChooseBarrierChains(TWindow* parent, BarrierChainChoice& chains) {
  CSPlotChoice choice{};
  CSPlotRequest request{};
  // Must be set before the dialog is constructed, since the constructor looks at this word to
  // decide whether to load the remembered check box.
  request[kDbRequestCheckBox] = kDbCheckBoxHidden;
  // Any result other than OK leaves chains untouched.
  if (TPlotCS2DB_Dlg(parent, kDatabasePlotBarriers, choice, request).Execute() != win::IDOK) return false;
  chains.chainKind = choice[kChoiceType];
  chains.axisKind = choice[kChoiceAxis];
  chains.difference = request[kDbRequestDifference] == 1;
  chains.modelA = request[kDbRequestFirstSet];
  chains.modelB = request[kDbRequestSecondSet];
  chains.decayFilter = request[kDbRequestDecayFilter];
  chains.decayFilterName = DecayFilterName(chains.decayFilter);
  chains.first = request[kRequestLower];
  chains.last = request[kRequestUpper];
  chains.parity = request[kRequestParity];
  return true;
}
