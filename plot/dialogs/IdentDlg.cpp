/*
 * Lets the user set how the labels, values, grids and cell borders of a two-dimensional plot are
 * drawn, with an outer dialog for the options and an inner one for a single text style. The outer
 * dialog works on its own copy of the caller's options, and the inner one gets a reference to one
 * style inside that copy. The caller's options change when the outer Ok assigns the whole copy
 * back, so Quit there also drops styles already accepted in the inner dialog. Static tables
 * describe most controls, and the constructors create them first and then look them up by id.
 */
#include "plot/dialogs/IdentDlg.h"

#include <cstdio>

#include "documents/startup/ProgramSettingsFile.h"
#include "platform/owl/ColorDialog.h"
#include "platform/owl/ControlTable.h"

namespace {

using K = TControlKind;

// A list index and its step differ by kFirstStep: index 0 is -3, index 3 is 0 and index 9 is +6.
// Filling the lists and reading them back both use this constant, so the two directions stay in
// agreement when the range changes.
constexpr int kFirstStep = -3, kStepCount = 10;  // the list items -3 .. +6

// Indexed by showMode, in the order of the show-mode radio buttons in kOptionRows.
const char* const kShowModeTexts[kStyleShowModes] = {"Always", "If good seen", "Never"};
// Indexed by colourMode in radio-button order, so 2 is "Black+Shading" here and "Black Color +
// White Shading" in the style dialog. A further mode needs an entry here, a row with the next id
// in kOptionRows and a larger kStyleColourModes.
const char* const kColourModeTexts[kStyleColourModes] = {
    "Black Color", "White Color", "Black+Shading", "White+Shading", "Palette", "B/W+Shading"};

// The first number of a cell is the id of the group box that holds the control, or 0 for the
// dialog itself. "Text1" and "Text2" are replaced by the style summaries when the window is set
// up.
const TControlRow kIdentRows[] = {
    {IDC_IDENT_GROUP, K::kGroupBox, "Identification labels  (A,Z)", {0, 0, 0}},
    {IDC_IDENT_SETTINGS, K::kButton, "settings", {IDC_IDENT_GROUP, 0, 0}},
    {IDC_IDENT_SUMMARY, K::kStatic, "Text1", {IDC_IDENT_GROUP, 1, 0}},
    {IDC_IDENT_VALUES_GROUP, K::kGroupBox, "Values  (CS,T_1/2 and so on)", {0, 0, 1}},
    {IDC_IDENT_SHOW_DIMENSION, K::kCheckBox, "Show Dimension text", {IDC_IDENT_VALUES_GROUP, 0, 0}},
    {IDC_IDENT_VALUES_SETTINGS, K::kButton, "settings", {IDC_IDENT_VALUES_GROUP, 1, 0}},
    {IDC_IDENT_VALUES_SUMMARY, K::kStatic, "Text2", {IDC_IDENT_VALUES_GROUP, 2, 0}},
    {IDC_IDENT_HALF_LIFE_GROUP, K::kGroupBox, "Show T1/2 values ", {0, 1, 0}},
    {IDC_IDENT_ALL_SECONDS, K::kRadioButton, "all in seconds", {IDC_IDENT_HALF_LIFE_GROUP, 0, 0}},
    {IDC_IDENT_UNITS, K::kRadioButton, "ms,sec,day,year..", {IDC_IDENT_HALF_LIFE_GROUP, 1, 0}},
    {IDC_IDENT_SECOND_GROUP, K::kGroupBox, "Show dimension \"second\" as", {0, 1, 1}},
    {IDC_IDENT_SEC, K::kRadioButton, "\"sec\"", {IDC_IDENT_SECOND_GROUP, 0, 0}},
    {IDC_IDENT_S, K::kRadioButton, "\"s\"", {IDC_IDENT_SECOND_GROUP, 0, 1}},
    {IDC_IDENT_GRIDS, K::kCheckBox, "Draw grids", {0, 2, 0}},
    {IDC_IDENT_GREEN_LINES, K::kCheckBox,
     "Draw vertical and horizontal green lines to underline the projectile", {0, 3, 0, 1, 2}},
    {IDC_IDENT_CELL_BORDERS, K::kCheckBox, "Draw cell borders", {0, 4, 0}},
};

// Separate from kIdentRows because the constructor creates the border colour swatch by hand
// between the two tables.
const TControlRow kIdentLowerRows[] = {
    {IDC_IDENT_MAKE_DEFAULT, K::kCheckBox, "Make it default", {0, 5, 0}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

// The radio buttons of a group need consecutive ids in mode order: the constructor finds button i
// at the first id plus i, and i is the value stored in the style. The captions with id -1 are
// never looked up.
const TControlRow kOptionRows[] = {
    {IDC_STYLE_SHOW_GROUP, K::kGroupBox, "Show mode", {0, 0, 0, 1, 2}},
    {IDC_STYLE_SHOW_FIRST, K::kRadioButton, "Show Always", {IDC_STYLE_SHOW_GROUP, 0, 0}},
    {IDC_STYLE_SHOW_FIRST + 1, K::kRadioButton, "Show if good seen", {IDC_STYLE_SHOW_GROUP, 1, 0}},
    {IDC_STYLE_SHOW_FIRST + 2, K::kRadioButton, "Do not show", {IDC_STYLE_SHOW_GROUP, 2, 0}},
    {IDC_STYLE_COLOUR_GROUP, K::kGroupBox, "Font Colors", {0, 1, 0, 1, 2}},
    {IDC_STYLE_COLOUR_FIRST, K::kRadioButton, "Black Color", {IDC_STYLE_COLOUR_GROUP, 0, 0}},
    {IDC_STYLE_COLOUR_FIRST + 1, K::kRadioButton, "White Color", {IDC_STYLE_COLOUR_GROUP, 1, 0}},
    {IDC_STYLE_COLOUR_FIRST + 2, K::kRadioButton, "Black Color + White Shading",
     {IDC_STYLE_COLOUR_GROUP, 2, 0}},
    {IDC_STYLE_COLOUR_FIRST + 3, K::kRadioButton, "White Color + Black Shading",
     {IDC_STYLE_COLOUR_GROUP, 3, 0}},
    {IDC_STYLE_COLOUR_FIRST + 4, K::kRadioButton, "Palette", {IDC_STYLE_COLOUR_GROUP, 4, 0}},
    {IDC_STYLE_COLOUR_FIRST + 5, K::kRadioButton, "Palette + B/W Shading",
     {IDC_STYLE_COLOUR_GROUP, 5, 0}},
    {IDC_STYLE_ITALIC, K::kCheckBox, "Italic", {0, 2, 0}},
    {IDC_STYLE_BOLD, K::kCheckBox, "Bold", {0, 3, 0}},
    {IDC_STYLE_UNDERLINE, K::kCheckBox, "Underline", {0, 4, 0}},
    {-1, K::kStatic, "Height", {0, 5, 0}},
    {IDC_STYLE_HEIGHT, K::kComboBox, "", {0, 5, 1}},
    {-1, K::kStatic, "Width", {0, 6, 0}},
    {IDC_STYLE_WIDTH, K::kComboBox, "", {0, 6, 1}},
    {-1, K::kStatic, "Vertical\nShift", {0, 7, 0}},
    {IDC_STYLE_SHIFT, K::kComboBox, "", {0, 7, 1}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

int Flag(const TCheckBox* box) { return box->IsChecked() ? 1 : 0; }

// Empties the list first, so filling it again does not double the entries. The step is turned into
// an index by subtracting kFirstStep: +2 selects entry 2 - (-3) = 5.
void FillSteps(TComboBox* list, int step) {
  list->ClearList();
  for (int i = 0; i < kStepCount; ++i) {
    char text[8];
    // The plus flag gives zero and positive steps a sign too, as in "+0" and "+6".
    std::snprintf(text, sizeof text, "%+1d", kFirstStep + i);
    list->AddString(text);
  }
  list->SetSelIndex(step - kFirstStep);
}

// The index of the first checked button; `unchanged` when none is.
template <std::size_t N>
int FirstChecked(TRadioButton* const (&buttons)[N], int unchanged) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i]->IsChecked()) return static_cast<int>(i);
  return unchanged;
}

const char* YesNo(int flag) { return flag ? "Yes" : "no"; }

// The array size is deduced from the table, so the range check follows the table when entries are
// added. An index outside it gives an empty text, and the summary line then ends after its colon.
template <std::size_t N>
const char* TextOf(const char* const (&texts)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? texts[index] : "";
}

}  // namespace

std::string CellLabelStyleSummary(const CellLabelStyle& s) {
  char text[400];
  // snprintf cuts the text at the buffer size instead of writing past it, so longer mode names
  // would shorten the summary from its end.
  std::snprintf(text, sizeof text,
                "Height   : %+d\nWidth    : %+d\nItalic      : %s\nBold      : %s\nULine    : "
                "%s\nShow     : %s\nColor     : %s\nVertShift : %+d\n",
                s.height, s.width, YesNo(s.italic), YesNo(s.bold), YesNo(s.underline),
                TextOf(kShowModeTexts, s.showMode), TextOf(kColourModeTexts, s.colourMode),
                s.verticalShift);
  return text;
}

// TIdentOptionDlg -------------------------------------------------------------------------------

TIdentOptionDlg::TIdentOptionDlg(TWindow* parent, CellLabelStyle& style,
                                 const std::string& caption, int /*resourceId*/)
    : TDialog(parent, caption), style_(style) {
  CreateControls(this, kOptionRows);
  for (int i = 0; i < kStyleShowModes; ++i)
    showButtons[i] = ControlById<TRadioButton>(IDC_STYLE_SHOW_FIRST + i);
  for (int i = 0; i < kStyleColourModes; ++i)
    colourButtons[i] = ControlById<TRadioButton>(IDC_STYLE_COLOUR_FIRST + i);
  italicBox = ControlById<TCheckBox>(IDC_STYLE_ITALIC);
  boldBox = ControlById<TCheckBox>(IDC_STYLE_BOLD);
  underlineBox = ControlById<TCheckBox>(IDC_STYLE_UNDERLINE);
  heightList = ControlById<TComboBox>(IDC_STYLE_HEIGHT);
  widthList = ControlById<TComboBox>(IDC_STYLE_WIDTH);
  shiftList = ControlById<TComboBox>(IDC_STYLE_SHIFT);
}

void TIdentOptionDlg::SetupWindow() {
  TDialog::SetupWindow();
  italicBox->SetChecked(style_.italic);
  boldBox->SetChecked(style_.bold);
  underlineBox->SetChecked(style_.underline);
  // A stored mode outside the range leaves the whole group unchecked; CmOk then gets that same
  // value back from FirstChecked and keeps it.
  for (int i = 0; i < kStyleShowModes; ++i)
    showButtons[i]->SetChecked(i == style_.showMode);
  for (int i = 0; i < kStyleColourModes; ++i)
    colourButtons[i]->SetChecked(i == style_.colourMode);
  FillSteps(heightList, style_.height);
  FillSteps(widthList, style_.width);
  FillSteps(shiftList, style_.verticalShift);
}

// Writes directly into the style the caller passed by reference. Until this point the choices live
// in the controls alone, so Quit leaves the style as it was.
void TIdentOptionDlg::CmOk() {
  style_.showMode = FirstChecked(showButtons, style_.showMode);
  style_.colourMode = FirstChecked(colourButtons, style_.colourMode);
  style_.italic = Flag(italicBox);
  style_.bold = Flag(boldBox);
  style_.underline = Flag(underlineBox);
  // Reverses FillSteps: index 4 becomes 4 + (-3) = +1.
  style_.height = heightList->GetSelIndex() + kFirstStep;
  style_.width = widthList->GetSelIndex() + kFirstStep;
  style_.verticalShift = shiftList->GetSelIndex() + kFirstStep;
  Destroy(win::IDOK);
}

// TIdentDlg -------------------------------------------------------------------------------------

TIdentDlg::TIdentDlg(TWindow* parent, CellLabelOptions& target, int /*resourceId*/)
    : TDialog(parent, "2D-plot: Identification, values"), working_(target), target_(target) {
  // The rows must be created before the ControlById calls below, which fetch the controls by their
  // ids.
  CreateControls(this, kIdentRows);
  borderSwatch = new TColorControl(this, IDC_IDENT_BORDER_COLOUR, TColor(target.borderColour));
  borderSwatch->SetLayoutCell({0, 4, 1});
  CreateControls(this, kIdentLowerRows);
  identSummary = ControlById<TStatic>(IDC_IDENT_SUMMARY);
  valuesSummary = ControlById<TStatic>(IDC_IDENT_VALUES_SUMMARY);
  showDimensionBox = ControlById<TCheckBox>(IDC_IDENT_SHOW_DIMENSION);
  allSecondsButton = ControlById<TRadioButton>(IDC_IDENT_ALL_SECONDS);
  unitsButton = ControlById<TRadioButton>(IDC_IDENT_UNITS);
  secButton = ControlById<TRadioButton>(IDC_IDENT_SEC);
  sButton = ControlById<TRadioButton>(IDC_IDENT_S);
  gridsBox = ControlById<TCheckBox>(IDC_IDENT_GRIDS);
  greenLinesBox = ControlById<TCheckBox>(IDC_IDENT_GREEN_LINES);
  cellBordersBox = ControlById<TCheckBox>(IDC_IDENT_CELL_BORDERS);
  makeDefaultBox = ControlById<TCheckBox>(IDC_IDENT_MAKE_DEFAULT);
  // These handlers act on the working copy while the dialog is open. The remaining check boxes and
  // radio buttons have no handler and are read in CmOk.
  SetCommandHandler(IDC_IDENT_SETTINGS, [this] { EditStyle(false); });
  SetCommandHandler(IDC_IDENT_VALUES_SETTINGS, [this] { EditStyle(true); });
  SetCommandHandler(IDC_IDENT_CELL_BORDERS, [this] { UpdateBorderControls(); });
  SetCommandHandler(IDC_IDENT_BORDER_COLOUR, [this] { ChooseBorderColour(); });
}

void TIdentDlg::SetupWindow() {
  TDialog::SetupWindow();
  showDimensionBox->SetChecked(working_.showDimension);
  // Zero selects "all in seconds" and any other value the mixed units, so exactly one button of
  // the pair is checked. The pair for the "second" text follows the same rule.
  allSecondsButton->SetChecked(working_.halfLifeUnits == 0);
  unitsButton->SetChecked(working_.halfLifeUnits != 0);
  secButton->SetChecked(working_.secondAsS == 0);
  sButton->SetChecked(working_.secondAsS != 0);
  gridsBox->SetChecked(working_.drawGrids);
  cellBordersBox->SetChecked(working_.drawCellBorders);
  greenLinesBox->SetChecked(working_.drawProjectileLines);
  borderSwatch->SetColor(TColor(working_.borderColour));
  UpdateSummaries();
  // Has to come after cellBordersBox is set, because it reads the box back into the working copy;
  // called earlier, it would overwrite the stored flag with the state of a box not yet filled.
  UpdateBorderControls();
}

void TIdentDlg::UpdateSummaries() {
  identSummary->SetText(CellLabelStyleSummary(working_.identification));
  valuesSummary->SetText(CellLabelStyleSummary(working_.values));
}

void TIdentDlg::UpdateBorderControls() {
  // Stored at each call, which is why CmOk does not read this box again.
  working_.drawCellBorders = Flag(cellBordersBox);
  borderSwatch->Show(working_.drawCellBorders != 0);
}

// The style dialog edits the working copy in place, so its result code is not needed: after Quit
// the summaries are simply rewritten with the same text.
void TIdentDlg::EditStyle(bool values) {
  if (values)
    TIdentOptionDlg(this, working_.values, "Option: Values").Execute();
  else
    TIdentOptionDlg(this, working_.identification, "Option: Identification").Execute();
  UpdateSummaries();
}

void TIdentDlg::ChooseBorderColour() {
  TChooseColorDialog::TData data;
  // CC_RGBINIT makes the Windows colour dialog open with the colour given in data as its
  // selection.
  data.Flags = CC_RGBINIT;
  data.Color = TColor(working_.borderColour);
  // Any result other than Ok leaves both the working colour and the swatch untouched.
  if (TChooseColorDialog(this, data).Execute() != win::IDOK) return;
  working_.borderColour = data.Color.GetValue();
  borderSwatch->SetColor(data.Color);
}

// Collects the controls that have no handler; the styles, the border flag and the border colour
// are already in the working copy.
void TIdentDlg::CmOk() {
  working_.showDimension = Flag(showDimensionBox);
  working_.halfLifeUnits = allSecondsButton->IsChecked() ? 0 : 1;
  working_.secondAsS = secButton->IsChecked() ? 0 : 1;
  working_.drawGrids = Flag(gridsBox);
  // A projectile-lines value of 2 (set by a plot command) stays while the box is checked.
  if (Flag(greenLinesBox) == 0)
    working_.drawProjectileLines = 0;
  else if (working_.drawProjectileLines == 0)
    working_.drawProjectileLines = 1;
  // The single place where the caller's options are written, done after all fields are collected
  // so that they change together.
  target_ = working_;
  if (makeDefaultBox->IsChecked()) {
    // The default is replaced before the settings are written, so that the file receives the new
    // values rather than the previous ones.
    DefaultCellLabelOptions = working_;
    WriteProgramSettings();
  }
  Destroy(win::IDOK);
}
