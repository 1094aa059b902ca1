#include "dialogs/nuclides/decay/DecayCalculatorDlg.h"
#include "numerics/NoValue.h"

#include <cstdio>

#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/settings/MechanismMethods.h"
#include "dialogs/nuclides/decay/DecayPictures.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/Paths.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"

namespace {

constexpr const char* kHelpPage = "8_3/Halflives_v8_3_140.pdf";

// A list entry without its index ("0: " or "0 - ").
std::string WithoutIndex(const std::string& entry) { return entry.size() > 3 ? entry.substr(3) : std::string(); }

std::string EntryOf(const std::vector<std::string>& entries, int index) {
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(index)]
                                                                : std::string();
}

}  // namespace

std::string DecayMassesText() {
  if (!GlobalMass) return " ";
  const int formula = GlobalMass->GetMassFormula();
  if (GlobalMass->GetMassMethod() == kMassMethodCalculationOnly)
    return FormatText("LDM #%s", EntryOf(MassFormulaEntries(), formula).c_str());
  std::string text = WithoutIndex(EntryOf(MassDatabaseEntries(), GlobalMass->GetMassDataBase()));
  if (GlobalMass->GetMassDataBase() == kMassDataBaseUserFile)
    text += FormatText(" [%s]", FileTitle(GlobalMass->GetUserFilePath().string(), false).c_str());
  return text + FormatText(" + LDM#%d", formula);
}

std::string DecayValueText(const char* format, double value) {
  return value == kNoValue ? std::string(" ") : FormatText(format, value);
}

TDecayCalculatorDlg::TDecayCalculatorDlg(TWindow* parent, const std::string& caption, int resource)
    : TCNSDlg(parent, &CurrentNucleus, caption, kNucleusKindWaitingPick, nullptr, /*deferActivation=*/false, resource) {
  RegisterDecayPictures();
  RegisterModelDialogPictures();
  Place(new TGroupBox(this, kPropertiesGroup, "Properties from Database / Mass formula"), 0, 0, 1);
  Place(new TStatic(this, IDC_DECAY_MODE_TEXT, ""), kPropertiesGroup, 0, 0, 4);
  PlaceLabel(this, "Masses from :", {kPropertiesGroup, 1, 0});
  Place(new TStatic(this, IDC_DECAY_MASSES_TEXT, ""), kPropertiesGroup, 1, 1, 3);
  SetCommandHandler(IDC_DECAY_HELP, [] { OpenHelpPage(kHelpPage); });
}

void TDecayCalculatorDlg::AddButtons(int row) {
  Place(new TCheckBox(this, IDC_DECAY_MAKE_DEFAULT, "Make it default"), 0, row, 0);
  new TGlyphButton(this, win::IDOK, "Ok", kPictureOk);
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);
  new TGlyphButton(this, IDC_DECAY_HELP, "Help", kPictureModelHelp);
}

void TDecayCalculatorDlg::AddStatePicture(int id, int picture, const std::string& caption, const TLayoutCell& cell) {
  Place(new TStatic(this, id, ""), cell)->SetPicture(picture);
  TLayoutCell captionCell = cell;
  ++captionCell.column;
  pictureCaptions_.emplace_back(id, Place(new TStatic(this, -1, caption), captionCell));
}

void TDecayCalculatorDlg::ShowPicture(int id, bool show) {
  ShowControl(id, show);
  for (const auto& [pictureId, caption] : pictureCaptions_)
    if (pictureId == id) caption->Show(show);
}

void TDecayCalculatorDlg::ShowStatePictures(int state, int boundId, int unboundId) {
  ShowPicture(boundId, state == 1);
  ShowPicture(unboundId, state == -1);
}

void TDecayCalculatorDlg::SetText(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id))
    WriteCell(edit, text);
  else
    ControlById<TStatic>(id)->SetText(text);
}

std::string TDecayCalculatorDlg::GetTextOf(int id) const {
  if (auto* edit = ControlById<TEdit>(id)) return edit->GetText();
  return ControlById<TStatic>(id)->GetText();
}

void TDecayCalculatorDlg::ShowControl(int id, bool show) { GetControl(id)->Show(show); }

void TDecayCalculatorDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  ready = false;
  ControlById<TCheckBox>(IDC_DECAY_MAKE_DEFAULT)->Uncheck();
  SetText(IDC_DECAY_MASSES_TEXT, DecayMassesText());
  ShowSettings();
  ready = true;
  CheckNucleus(0);
}

void TDecayCalculatorDlg::NucleusAccepted() {
  if (ready) ShowResults();
}

void TDecayCalculatorDlg::ChangeSetting(const std::function<void()>& change) {
  if (!ready) return;
  change();
  ShowResults();
}

void TDecayCalculatorDlg::CmOk() {
  restores_.Keep();
  if (ControlById<TCheckBox>(IDC_DECAY_MAKE_DEFAULT)->IsChecked()) WriteProgramSettings();
  Destroy(win::IDOK);
}

void TDecayCalculatorDlg::Destroy(int returnValue) {
  restores_.Restore();
  TCNSDlg::Destroy(returnValue);
}
