#include "app/SchemeOptDlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandIds.h"
#include "documents/setup/SetupDocument.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/ColorDialog.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MainWindowCommands.h"
#include "settings/MakeDefaultMask.h"

namespace {

using K = TControlKind;
constexpr int kEditCharacters = 25;
constexpr int kKindCharacters = 50;
constexpr int kLabelColumn = 0, kEditColumn = 1, kNoteColumn = 2;

// The block kinds of the combo box, in the order of the colours.
constexpr const char* kKindEntries[kSchemeColourCount] = {
    "target",        "stripper",     "dipole",        "electric dipole",     "quadruple brush",
    "wedge",         "wien filter",  "material",      "drift",               "slits",
    "beam rotation", "shift",        "selected block", "gas-filled block",   "compensating dipole",
    "Faraday cup",   "RF separator", "RF buncher",    "Solenoid",            "Delay block",
    "Fitting block", "disable block"};

const TControlRow kRows[] = {
    {-1, K::kStatic, "Initial spectrometer angle\n(it is saved in config. file)", {0, 0, kLabelColumn}},
    {IDC_SCHEME_ANGLE, K::kEdit, "", {0, 0, kEditColumn}, "0-9.+ -", kEditCharacters},
    {-1, K::kStatic, "degrees", {0, 0, kNoteColumn}},
    {-1, K::kStatic, "Width of scheme\n(in isotope cells)", {0, 1, kLabelColumn}},
    {IDC_SCHEME_WIDTH, K::kEdit, "", {0, 1, kEditColumn}, nullptr, kEditCharacters},
    {-1, K::kStatic, "[default 6]", {0, 1, kNoteColumn}},
    {-1, K::kStatic, "Height of scheme\n(in isotope cells)", {0, 2, kLabelColumn}},
    {IDC_SCHEME_HEIGHT, K::kEdit, "", {0, 2, kEditColumn}, nullptr, kEditCharacters},
    {-1, K::kStatic, "[default 2]", {0, 2, kNoteColumn}},
    {-1, K::kStatic, "Margins (points)", {0, 3, kLabelColumn}},
    {IDC_SCHEME_MARGIN, K::kEdit, "", {0, 3, kEditColumn}, nullptr, kEditCharacters},
    {-1, K::kStatic, "[default 20]", {0, 3, kNoteColumn}},
    {IDC_SCHEME_COLOUR_GROUP, K::kGroupBox, "Block color in scheme", {0, 4, 0, 1, 3}},
    {IDC_SCHEME_KIND, K::kComboBox, "", {IDC_SCHEME_COLOUR_GROUP, 0, 0}, nullptr, kKindCharacters},
};

const TControlRow kLowerRows[] = {
    {IDC_SCHEME_BACKGROUND_GROUP, K::kGroupBox, "Background", {0, 5, 0, 1, 3}},
    {IDC_SCHEME_GREY, K::kRadioButton, "Grey", {IDC_SCHEME_BACKGROUND_GROUP, 0, 0}},
    {IDC_SCHEME_BLACK, K::kRadioButton, "Black", {IDC_SCHEME_BACKGROUND_GROUP, 0, 1}},
    {IDC_SCHEME_MAKE_DEFAULT, K::kCheckBox, "Make default", {0, 6, 0}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

// The text of an edit, at most as long as the dialog reads it.
std::string Read(const TEdit* edit) { return edit->GetText().substr(0, kEditCharacters); }

}  // namespace

TSchemeOptDlg::TSchemeOptDlg(TWindow* parent, int /*resourceId*/)
    : TDialog(parent, "Spectrometer Scheme Options") {
  CreateControls(this, kRows);
  swatch = new TColorControl(this, IDC_SCHEME_SWATCH, TColor::Black);
  swatch->SetLayoutCell({IDC_SCHEME_COLOUR_GROUP, 0, 1});
  CreateControls(this, kLowerRows);
  angleEdit = ControlById<TEdit>(IDC_SCHEME_ANGLE);
  widthEdit = ControlById<TEdit>(IDC_SCHEME_WIDTH);
  heightEdit = ControlById<TEdit>(IDC_SCHEME_HEIGHT);
  marginEdit = ControlById<TEdit>(IDC_SCHEME_MARGIN);
  widthEdit->SetValidator(new TRangeValidator(1, 20));
  heightEdit->SetValidator(new TRangeValidator(1, 20));
  marginEdit->SetValidator(new TRangeValidator(1, 100));
  makeDefaultBox = ControlById<TCheckBox>(IDC_SCHEME_MAKE_DEFAULT);
  kindCombo = ControlById<TComboBox>(IDC_SCHEME_KIND);
  greyButton = ControlById<TRadioButton>(IDC_SCHEME_GREY);
  blackButton = ControlById<TRadioButton>(IDC_SCHEME_BLACK);
  SetCommandHandler(IDC_SCHEME_KIND, [this] { ShowSelected(); });
  SetCommandHandler(IDC_SCHEME_SWATCH, [this] { ChooseColor(); });
}

void TSchemeOptDlg::SetupWindow() {
  TDialog::SetupWindow();
  ready_ = false;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", SetupDocument.schemeAngle);
  std::string angle = buffer;
  TrimNumberText(angle);
  angleEdit->SetText(angle);
  widthEdit->SetText(std::to_string(SchemeOptions.width));
  heightEdit->SetText(std::to_string(SchemeOptions.height));
  marginEdit->SetText(std::to_string(SchemeOptions.margin));
  makeDefaultBox->Uncheck();
  kindCombo->ClearList();
  for (const char* entry : kKindEntries) kindCombo->AddString(entry);
  kindCombo->SetSelIndex(0);
  workingColours_ = SchemeOptions.colours;
  greyButton->SetChecked(SchemeOptions.background == 0);
  blackButton->SetChecked(SchemeOptions.background == 1);
  ready_ = true;
  ShowSelected();
}

void TSchemeOptDlg::ShowSelected() {
  if (!ready_) return;
  const int selected = kindCombo->GetSelIndex();
  if (selected < 0 || selected >= kSchemeColourCount) return;
  currentKind_ = selected;
  swatch->SetColor(WorkingColour(currentKind_));
}

void TSchemeOptDlg::ChooseColor() {
  TChooseColorDialog::TData data;
  data.Flags = CC_RGBINIT;
  data.Color = TColor::Black;
  if (TChooseColorDialog(this, data).Execute() != win::IDOK) return;
  workingColours_[static_cast<std::size_t>(currentKind_)] = data.Color.GetValue();
  ShowSelected();
}

void TSchemeOptDlg::CmOk() {
  // A value a validator refused keeps the dialog open and stores nothing.
  if (!CanClose()) return;
  const int oldBackground = SchemeOptions.background;
  SchemeOptions.background = greyButton->IsChecked() ? 0 : 1;
  SchemeOptions.colours = workingColours_;
  SetupDocument.schemeAngle = ReadLeadingNumber(Read(angleEdit));
  SchemeOptions.width = std::atoi(Read(widthEdit).c_str());
  SchemeOptions.height = std::atoi(Read(heightEdit).c_str());
  SchemeOptions.margin = std::atoi(Read(marginEdit).c_str());
  Destroy(win::IDOK);
  if (SchemeOptions.background == oldBackground) {
    SendMainWindowCommand(kCmLayoutSideWindows);
  } else {
    // The new background picture is loaded when the window is made again.
    SendMainWindowCommand(kCmToggleScheme);
    SendMainWindowCommand(kCmToggleScheme);
  }
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultScheme);
}
