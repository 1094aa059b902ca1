/*
 * Shows the energies and half-lives of one nuclide and lets the user edit them, either in the
 * nuclide database or in a user mass-excess file. Step, Find and a mode change first settle an
 * unsaved user value through AskSaveUserValue, then reload with ShowUserMassExcess and Refresh,
 * which runs down through ShowNucleus and ShowRecord to ShowHalfLifePanel. StepRecord works the
 * other way round: it moves to a database record and takes the nucleus from it. The flags mode_,
 * found_, inUserFile_ and modified_ decide which controls are open, so they must be set before
 * ShowRecord reaches its last part. ready_ is lowered while the code itself writes cells.
 */
#include "dialogs/nuclides/DBDlg.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/DBcalculDlg.h"
#include "dialogs/nuclides/DatabaseDialogs.h"
#include "dialogs/nuclides/DatabaseAboutDlg.h"
#include "documents/startup/ModelStartup.h"
#include "models/NuclideCodeTables.h"
#include "models/NuclideHalfLife.h"
#include "physics/DatabaseSearch.h"
#include "physics/ElementNames.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/LineParsing.h"
#include "physics/MassModel.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "physics/Paths.h"
#include "physics/reactions/NuclideProperties.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/MainWindowCommands.h"

namespace {

constexpr int kValuesGroup = 16701;
constexpr int kHalfLifeGroup = 16702;
constexpr int kHalfLifePanelGroup = 16703;
constexpr int kUnitLabel = 16704;

constexpr int kCellCharacters = 13;
constexpr int kHighestZ = 200;
constexpr int kHighestN = 500;

// Glyph pictures of the step buttons.

constexpr const char* kHalfLifeFilter = "0-9> <=.@#$%^&*[]A-Za-z+-";
constexpr const char* kSignedValueFilter = "0-9*.-";
constexpr const char* kUnsignedValueFilter = "0-9*.";

constexpr const char* kRecordModeText = "Put  \" * \"  into a cell  If  value is unknown ";

// The nine value cells with the database field and the property code of each.
struct ValueRow {
  int id;
  const char* label;
  int field;     // nuclide database field of the value; the error field is field + 10 (+ 16 for 5 and 6)
  int property;  // GetNuclideProperty code
};
// Field 0 marks the two beta decay energies: ShowRecord skips them when it copies database fields
// and computes them from the masses instead.
constexpr std::array<ValueRow, 9> kValueRows = {{
    {IDC_DB_MASS_EXCESS, "Mass Excess", 5, kMassExcessProperty},
    {IDC_DB_BINDING, "Binding Energy", 6, kBindingEnergy},
    {IDC_DB_BETA_MINUS, "Beta- decay energy", 0, kQBetaMinus},
    {IDC_DB_BETA_PLUS, "Beta+ decay energy", 0, kQBetaPlus},
    {IDC_DB_S2N, "S 2n", 8, kS2n},
    {IDC_DB_S2P, "S 2p", 9, kS2p},
    {IDC_DB_QALPHA, "Q alpha", 10, kQAlpha},
    {IDC_DB_S1N, "S 1n", 11, kSn},
    {IDC_DB_S1P, "S 1p", 12, kSp},
}};

// The error field of a value field: 16 serves the mass excess and the binding energy.
int ErrorFieldOf(int field) { return field <= 6 ? 16 : field + 10; }



// "%.4f", or " " for no value.
std::string ValueOrBlank(double value) { return value == -777.0 ? " " : FormatText("%.4f", value); }

// The user mass-excess file's name without folder and extension.
std::string UserFileTitle() {
  // Without mass data the title is empty, and the mode item reads "1 - User's ME file ()".
  if (!GlobalMass) return {};
  std::string title = FileTitle(GlobalMass->GetUserFilePath().string(), false);
  return title;
}

int CurrentMassFormula() { return GlobalMass ? GlobalMass->GetMassFormula() : 0; }

}  // namespace

TDBDlg::TDBDlg(TWindow* parent, int resource) : TDBDlg(parent, static_cast<const Celement&>(CurrentNucleus), resource) {}

// Works on its own copy of Z and N, so stepping through nuclei leaves CurrentNucleus alone until
// Find or Discovery hands the nucleus over.
TDBDlg::TDBDlg(TWindow* parent, const Celement& nucleus, int resource)
    : TDialog(parent, "Databases"), nucleus_(std::make_unique<Celement>(nucleus.GetZ(), nucleus.GetN())) {
  (void)resource;
  // The starting mode follows the mass table the program is using; without GlobalMass the dialog
  // starts on the database records.
  mode_ = GlobalMass && GlobalMass->GetMassDataBase() == 1 ? kDbUserFileMode : kDbRecordMode;
  BuildControls();
}

// Only creates and connects the controls. The lists get their items in SetupWindow, and the first
// values arrive with the ModeChanged call there.
void TDBDlg::BuildControls() {
  // The mode and its explanation.
  Place(new TComboBox(this, IDC_DB_MODE), 0, 0, 0, 2);
  Place(new TStatic(this, IDC_DB_MODE_TEXT, ""), 0, 0, 2, 2);

  // The nucleus, its steps and the record steps.
  Place(new TGroupBox(this, kDatabaseNucleusGroup, "Nucleus"), 0, 1, 0, 2);
  const int g = kDatabaseNucleusGroup;
  PlaceDatabaseNucleusControls(this, true);
  Place(new TGlyphButton(this, IDC_DB_DISCOVERY, "Discovery", 0), g, 5, 3);

  // The energies with their errors.
  Place(new TGroupBox(this, kValuesGroup, "Energies"), 0, 2, 0, 2);
  PlaceLabel(this, "Value", {kValuesGroup, 0, 1});
  PlaceLabel(this, "Error", {kValuesGroup, 0, 2});
  int row = 1;
  for (const ValueRow& v : kValueRows) {
    PlaceLabel(this, v.label, {kValuesGroup, row, 0});
    PlaceNumberEdit(this, v.id, v.id == IDC_DB_BINDING ? kUnsignedValueFilter : kSignedValueFilter, kCellCharacters,
                    {kValuesGroup, row, 1});
    // An error cell's id is the id of its value cell minus kDbErrorCellOffset. The display code
    // finds error cells by this rule alone, so new rows must keep it.
    PlaceNumberEdit(this, v.id - kDbErrorCellOffset, kUnsignedValueFilter, kCellCharacters, {kValuesGroup, row, 2});
    PlaceLabel(this, "MeV", {kValuesGroup, row, 3});
    ++row;
  }

  // The half-life of the record.
  Place(new TGroupBox(this, kHalfLifeGroup, "Half-life"), 0, 3, 0);
  PlaceLabel(this, "T_{1/2}", {kHalfLifeGroup, 0, 0}, IDC_DB_HALF_LIFE_LABEL);
  PlaceNumberEdit(this, IDC_DB_HALF_LIFE, kHalfLifeFilter, kCellCharacters, {kHalfLifeGroup, 0, 1});
  PlaceLabel(this, "dT_{1/2}", {kHalfLifeGroup, 1, 0}, IDC_DB_HALF_LIFE_ERROR_LABEL);
  PlaceNumberEdit(this, IDC_DB_HALF_LIFE_ERROR, kHalfLifeFilter, kCellCharacters, {kHalfLifeGroup, 1, 1});
  PlaceLabel(this, "Unit", {kHalfLifeGroup, 2, 0}, kUnitLabel);
  Place(new TComboBox(this, IDC_DB_UNIT), kHalfLifeGroup, 2, 1);

  // The half-life from the database and the systematics.
  Place(new TGroupBox(this, kHalfLifePanelGroup, "Half-life, s"), 0, 3, 1);
  const std::array<const char*, 4> captions = {"Experimental\n(database)", "beta decay", "alpha decay",
                                               "proton emission"};
  // The four result cells have consecutive ids from IDC_DB_EXPERIMENTAL_HALF_LIFE on, so the order
  // of the captions has to match the order of those ids.
  for (int i = 0; i < 4; ++i) {
    PlaceLabel(this, captions[static_cast<std::size_t>(i)], {kHalfLifePanelGroup, 0, i});
    Place(new TStatic(this, IDC_DB_EXPERIMENTAL_HALF_LIFE + i, " "), kHalfLifePanelGroup, 1, i);
  }

  // The commands (bottom row).
  new TButton(this, IDC_DB_SAVE, "Save");
  new TButton(this, IDC_DB_ADD_RECORD, "Add Record");
  new TButton(this, IDC_DB_DELETE_RECORD, "Delete Record");
  new TButton(this, IDC_DB_SHOW_STRUCTURE, "Show Structure");
  new TButton(this, IDC_DB_CALCULATIONS, "calculations");
  new TButton(this, IDC_DB_HELP, "Help");
  new TButton(this, win::IDCANCEL, "Quit");

  SetCommandHandler(IDC_DB_UNIT, [this] { UnitChanged(); });
  SetCommandHandler(IDC_DB_MODE, [this] { ModeChanged(); });
  // Only the mass excess and its error report typing, because the other energies are read-only in
  // user-file mode.
  SetChangeHandler(IDC_DB_MASS_EXCESS, [this] { UserValueChanged(); });
  SetChangeHandler(IDC_DB_MASS_EXCESS_ERROR, [this] { UserValueChanged(); });
  SetCommandHandler(IDC_DB_PREVIOUS_RECORD, [this] { StepRecord(-1); });
  SetCommandHandler(IDC_DB_NEXT_RECORD, [this] { StepRecord(+1); });
  SetCommandHandler(IDC_DB_Z_DOWN, [this] { Step(-1, 0); });
  SetCommandHandler(IDC_DB_Z_UP, [this] { Step(+1, 0); });
  SetCommandHandler(IDC_DB_N_DOWN, [this] { Step(0, -1); });
  SetCommandHandler(IDC_DB_N_UP, [this] { Step(0, +1); });
  SetCommandHandler(IDC_DB_FIND, [this] { Find(); });
  SetCommandHandler(IDC_DB_SHOW_STRUCTURE, [this] { ShowStructure(); });
  SetCommandHandler(IDC_DB_SAVE, [this] { SaveRecord(); });
  SetCommandHandler(IDC_DB_ADD_RECORD, [this] { AddRecord(); });
  SetCommandHandler(IDC_DB_DELETE_RECORD, [this] { DeleteRecord(); });
  // The nucleus is read when the button is pressed, so the calculations start from the one shown
  // at that moment.
  SetCommandHandler(IDC_DB_CALCULATIONS, [this] { TDBcalculDlg(this, *nucleus_).Execute(); });
  SetCommandHandler(IDC_DB_DISCOVERY, [this] { Discovery(); });
  SetCommandHandler(IDC_DB_HELP, [this] { TDatabaseAboutDlg(this).Execute(); });
}

void TDBDlg::SetupWindow() {
  TDialog::SetupWindow();
  GetControl(win::IDOK)->Show(false);  // the dialog closes through "Quit" only
  auto* units = ControlById<TComboBox>(IDC_DB_UNIT);
  // Units are added in table order, so a list index is also a row of HalfLifeUnitTable;
  // SelectedUnitRow and ShowRecord exchange the two freely.
  for (const HalfLifeUnit& unit : HalfLifeUnitTable) units->AddString(unit.name);
  units->SetSelIndex(1);
  auto* modes = ControlById<TComboBox>(IDC_DB_MODE);
  modes->AddString("0 - AME2020 (database)");
  modes->AddString("1 - User's ME file (" + UserFileTitle() + ")");
  // The item number equals the mode value, which is why mode_ can serve as the index here and in
  // ModeChanged.
  modes->SetSelIndex(mode_);
  // Raised only now, because ModeChanged and Refresh return at once while it is false; the call
  // below then does the first complete fill.
  ready_ = true;
  ModeChanged();
}

// --- helpers ---------------------------------------------------------------------------------

std::string TDBDlg::CellText(int id) const {
  // Looks for an edit first and then for a static text, so callers need not know which kind an id
  // belongs to; an id that is neither gives an empty string.
  if (auto* edit = ControlById<TEdit>(id)) return edit->GetText();
  if (auto* text = ControlById<TStatic>(id)) return text->GetText();
  return {};
}

void TDBDlg::SetCell(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id))
    edit->SetText(text);
  else if (auto* label = ControlById<TStatic>(id))
    label->SetText(text);
}

// Writes a cell with ready_ lowered, so that a handler testing the flag can tell the program's
// text from the user's. The former state is restored rather than set to true, which keeps a call
// made while the flag was already down from raising it early.
void TDBDlg::WriteQuietly(int id, const std::string& text) {
  const bool ready = ready_;
  ready_ = false;
  SetCell(id, text);
  ready_ = ready;
}

void TDBDlg::EnableControl(int id, bool enable) {
  if (TControl* control = GetControl(id)) control->EnableWindow(enable);
}

void TDBDlg::ShowControl(int id, bool show) {
  if (TControl* control = GetControl(id)) control->Show(show);
}

int TDBDlg::SelectedUnitRow() const {
  const int row = ControlById<TComboBox>(IDC_DB_UNIT)->GetSelIndex();
  // No selection counts as the unknown unit, for which the half-life cells are blank.
  return row < 0 ? kHalfLifeRowUnknown : row;
}

bool TDBDlg::DatabaseWritable() const {
  return NuclideDatabase.handle && NuclideDatabase.access_mode == kDbfAccessReadWrite;
}

// --- modes and display -----------------------------------------------------------------------

void TDBDlg::ModeChanged() {
  if (!ready_) return;
  auto* modes = ControlById<TComboBox>(IDC_DB_MODE);
  // The question comes before mode_ changes, because an unsaved value belongs to the mode being
  // left.
  if (AskSaveUserValue() == win::IDCANCEL) {
    // The question was cancelled: the mode stays, and so does its item.
    ready_ = false;
    // Puts the list back on the old mode; ready_ is down meanwhile, so a notification from this
    // selection would return at the top instead of asking again.
    modes->SetSelIndex(mode_);
    ready_ = true;
    return;
  }
  mode_ = modes->GetSelIndex() == kDbUserFileMode ? kDbUserFileMode : kDbRecordMode;
  const bool recordMode = mode_ == kDbRecordMode;
  EnableControl(IDC_DB_SHOW_STRUCTURE, recordMode);
  for (int id : std::initializer_list<int>{IDC_DB_PREVIOUS_RECORD, IDC_DB_NEXT_RECORD, IDC_DB_RECORD_NUMBER, kHalfLifeGroup,
                 IDC_DB_HALF_LIFE_LABEL, IDC_DB_HALF_LIFE, kUnitLabel, IDC_DB_UNIT})
    ShowControl(id, recordMode);
  // Has to follow the assignment of mode_, which ShowHalfLifeErrorRow tests.
  ShowHalfLifeErrorRow(SelectedUnitRow());
  ShowControl(IDC_DB_MASS_EXCESS_ERROR, !recordMode);
  for (const ValueRow& v : kValueRows) {
    if (v.id == IDC_DB_MASS_EXCESS) continue;
    // The beta decay energies are computed from masses, so they cannot be edited in either mode.
    const bool alwaysReadOnly = v.id == IDC_DB_BETA_MINUS || v.id == IDC_DB_BETA_PLUS;
    ControlById<TEdit>(v.id)->SetReadOnly(alwaysReadOnly || !recordMode);
  }
  ControlById<TEdit>(IDC_DB_BETA_MINUS - kDbErrorCellOffset)->SetReadOnly(true);
  ControlById<TEdit>(IDC_DB_BETA_PLUS - kDbErrorCellOffset)->SetReadOnly(true);
  // Runs before Refresh because it sets inUserFile_ and modified_, which ShowRecord uses for the
  // explanation and the buttons.
  if (!recordMode) ShowUserMassExcess();
  Refresh();
}

void TDBDlg::Refresh() {
  if (!ready_) return;
  ShowNucleusTexts();
  ShowControl(IDC_DB_DISCOVERY, GetIsoTableCode2(*nucleus_) != 0);
  // The database may stand on another nucleus's record, so false makes ShowRecord search for this
  // one.
  ShowNucleus(false);
}

void TDBDlg::ShowNucleusTexts() {
  SetCell(IDC_DB_A, std::to_string(nucleus_->GetAInt()));
  SetCell(IDC_DB_Z, std::to_string(nucleus_->GetZ()));
  SetCell(IDC_DB_ELEMENT_NAME, std::string(ElementFullName(nucleus_->GetZ())));
}

void TDBDlg::ShowNucleus(bool recordIsCurrent) {
  ShowNucleusTexts();
  SetCell(IDC_DB_SYMBOL, nucleus_->GetName(7).substr(0, 2));
  SetCell(IDC_DB_N, std::to_string(nucleus_->GetN()));
  SetCell(IDC_DB_KEY, std::to_string(nucleus_->GetCode()));
  SetCell(IDC_DB_STATE, NucleusStateText(GetIsoTableCode(*nucleus_)));
  ShowRecord(recordIsCurrent);
}

// Fills the cells from the source that mode_ selects, then opens or closes cells and buttons by
// the flags. Pass true for recordIsCurrent only when the database already stands on this nucleus's
// record: the search is then skipped and the fields are read as they are.
void TDBDlg::ShowRecord(bool recordIsCurrent) {
  const int formula = CurrentMassFormula();
  std::string recordNumber = " ";
  if (mode_ == kDbUserFileMode) {
    if (!inUserFile_)
      SetCell(IDC_DB_MODE_TEXT, "LDM calculation.\nClick \"add record\" to put it in ME file");
    else
      SetCell(IDC_DB_MODE_TEXT, modified_ ? "ME value has been modified!" : "Data from User's ME file");
    const int userTable = MakeMassModelCode(0, 2, formula);
    for (const ValueRow& v : kValueRows) {
      // This cell holds what ShowUserMassExcess wrote or what the user has typed since, and
      // rewriting it would lose the typing.
      if (v.id == IDC_DB_MASS_EXCESS) continue;
      // -777 means "no value" throughout; if the call leaves it unchanged, ValueOrBlank turns it
      // into a blank cell.
      double error = -777.0;
      const double value = ShownNuclideProperty(*nucleus_, v.property, error, userTable, false);
      WriteQuietly(v.id, ValueOrBlank(value));
      WriteQuietly(v.id - kDbErrorCellOffset, ValueOrBlank(error));
    }
    EnableControl(IDC_DB_ADD_RECORD, !inUserFile_);
  } else {
    SetCell(IDC_DB_MODE_TEXT, kRecordModeText);
    // The field reads below take whatever record the database stands on, so they are valid only
    // after a successful search or with recordIsCurrent.
    found_ = recordIsCurrent || FindNuclideRecord(*nucleus_);
    if (found_) {
      for (const ValueRow& v : kValueRows) {
        if (v.field == 0) continue;
        WriteQuietly(v.id, FieldTextWithoutBlanks(NuclideDatabase, v.field));
        // For S 2n the value is in field 8 and the error in field 18. The mass excess error is
        // written separately after the loop.
        if (v.id != IDC_DB_MASS_EXCESS)
          WriteQuietly(v.id - kDbErrorCellOffset, FieldTextWithoutBlanks(NuclideDatabase, ErrorFieldOf(v.field)));
      }
      WriteQuietly(IDC_DB_MASS_EXCESS_ERROR, FieldTextWithoutBlanks(NuclideDatabase, kDbFieldMassExcessError));
      const int unitRow = [] {
        const int r = FindHalfLifeUnitRow(ReadDbFieldText(NuclideDatabase, kDbFieldHalfLifeUnit));
        // A unit text that is not in the table is treated as unknown, so the index given to the
        // list is a valid row.
        return r == kHalfLifeRowNone ? kHalfLifeRowUnknown : r;
      }();
      // The texts are kept in members so that UnitChanged can show them again under another unit,
      // or bring them back after a blank one, without reading the record anew.
      halfLifeText_ = ReadDbFieldText(NuclideDatabase, kDbFieldHalfLife);
      halfLifeErrorText_ = ReadDbFieldText(NuclideDatabase, kDbFieldHalfLifeError);
      // A private entry is free text in which spaces count, so it is left untrimmed.
      if (unitRow != kHalfLifeRowPrivate) {
        TrimSpaces(halfLifeText_, true);
        TrimSpaces(halfLifeErrorText_, true);
      }
      recordNumber = std::to_string(NuclideDatabase.current_record);
      // The beta decay energies come from the database masses.
      const int databaseTable = MakeMassModelCode(0, 1, formula);
      for (int id : {IDC_DB_BETA_MINUS, IDC_DB_BETA_PLUS}) {
        double error = -777.0;
        const double value =
            ShownNuclideProperty(*nucleus_, id == IDC_DB_BETA_MINUS ? kQBetaMinus : kQBetaPlus, error, databaseTable, false);
        WriteQuietly(id, ValueOrBlank(value));
        WriteQuietly(id - kDbErrorCellOffset, ValueOrBlank(error));
      }
      // UnitChanged reads the unit back from the list and the texts from the members, so both must
      // be in place before it is called.
      ControlById<TComboBox>(IDC_DB_UNIT)->SetSelIndex(unitRow);
      UnitChanged();
    } else {
      for (const ValueRow& v : kValueRows) {
        WriteQuietly(v.id, "Absent!");
        WriteQuietly(v.id - kDbErrorCellOffset, "Absent!");
      }
      WriteQuietly(IDC_DB_HALF_LIFE, "Absent!");
      WriteQuietly(IDC_DB_HALF_LIFE_ERROR, "Absent!");
      // UnitChanged is not called in this branch: for the unknown unit it would replace "Absent!"
      // with blanks. The cells are closed directly instead.
      ControlById<TComboBox>(IDC_DB_UNIT)->SetSelIndex(kHalfLifeRowUnknown);
      EnableControl(IDC_DB_HALF_LIFE, false);
      EnableControl(IDC_DB_HALF_LIFE_ERROR, false);
      ShowHalfLifeErrorRow(kHalfLifeRowUnknown);
    }
    EnableControl(IDC_DB_UNIT, found_);
    EnableControl(IDC_DB_ADD_RECORD, !found_ && DatabaseWritable());
    SetCell(IDC_DB_RECORD_NUMBER, recordNumber);
  }
  const bool recordMode = mode_ == kDbRecordMode;
  for (const ValueRow& v : kValueRows) {
    EnableControl(v.id, (recordMode && found_) || !recordMode);
    EnableControl(v.id - kDbErrorCellOffset, recordMode && found_);
  }
  // Delete is offered only for a nucleus that the user's file holds, never for a database record.
  EnableControl(IDC_DB_DELETE_RECORD, !recordMode && inUserFile_);
  // A nucleus without a record has nothing to save: the current record is another nucleus's.
  EnableControl(IDC_DB_SAVE, (modified_ && inUserFile_) || (recordMode && found_ && DatabaseWritable()));
  // A database open for reading only says so on the record buttons, and their tip says why and
  // how the user may edit records.
  const bool readOnly = recordMode && !DatabaseWritable();
  const QString why =
      readOnly ? QString::fromStdString(ReadOnlyNuclideDatabaseText(NuclideDatabase.filename)) : QString();
  for (const auto& [id, caption] : {std::pair{IDC_DB_SAVE, "Save"}, std::pair{IDC_DB_ADD_RECORD, "Add Record"}}) {
    // The caption is written on each pass, since the same buttons serve both modes and must get
    // their normal names back after a read-only display.
    ControlById<TButton>(id)->SetText(readOnly ? "\"Read only\" mode" : caption);
    GetControl(id)->GetWidget()->setToolTip(why);
  }
  ShowHalfLifePanel();
}

void TDBDlg::ShowHalfLifePanel() {
  bool unbound = IsParticleUnbound(*nucleus_, nullptr);
  double error = -777.0;
  double v = EstimatedHalfLife(*nucleus_, kEstimateDatabase, false, error);
  std::string text = unbound ? "unbound" : " ";
  // From 1e20 s on the nuclide counts as stable. A negative result, including the -777 mark,
  // leaves the "unbound" or blank text chosen above.
  if (v >= 1e20)
    text = "stable";
  else if (v >= 0)
    text = FormatText("%.2e", v);
  SetCell(IDC_DB_EXPERIMENTAL_HALF_LIFE, text);

  // Open decays without a model value: the short half-lives the estimates put in, starred.
  const auto positive = [this](int property) {
    double e = -777.0;
    return GetNuclideProperty(*nucleus_, property, e, 0, false) > 0;
  };
  text = " ";
  // The text is reset to a blank before each column, so an unbound nucleus shows nothing here
  // rather than the previous column's text.
  if (!unbound) {
    v = EstimatedHalfLife(*nucleus_, kEstimateBetaTable, false, error);
    if (v != -777.0)
      text = FormatText("%.2e", v);
    else if (positive(kQBetaMinus) || positive(kQBetaPlus))
      text = StarredStandInHalfLifeText(kOpenBetaDecayHalfLife_s);
  }
  SetCell(IDC_DB_BETA_HALF_LIFE, text);

  text = " ";
  if (!unbound) {
    v = EstimatedHalfLife(*nucleus_, kEstimateAlphaDecay, false, error);
    double e = -777.0;
    // An estimate is used whatever Q alpha is. Without one, a Q alpha of 6.1 MeV gives the starred
    // text and exactly 6.0 leaves the cell blank.
    if (v != -777.0)
      text = FormatText("%.2e", v);
    else if (GetNuclideProperty(*nucleus_, kQAlpha, e, 0, false) > 6.0)  // strictly above 6 MeV
      text = StarredStandInHalfLifeText(kOpenAlphaDecayHalfLife_s);
  }
  SetCell(IDC_DB_ALPHA_HALF_LIFE, text);

  // Unlike the beta and alpha columns this one is filled for unbound nuclei too; a negative result
  // is itself the sign of proton instability. The blank starts above 1e19 s, so 5e19 is blank here
  // but a number in the database column.
  v = EstimatedHalfLife(*nucleus_, kEstimateProtonEmission, false, error);
  if (v < 0)
    text = "xp-unbound";
  else if (v > 1e19)
    text = " ";
  else
    text = FormatText("%.1e", v);
  SetCell(IDC_DB_PROTON_HALF_LIFE, text);
}

void TDBDlg::UnitChanged() {
  const int row = SelectedUnitRow();
  ShowHalfLifeCells(row);
  ShowHalfLifeErrorRow(row);
}

// Shows the stored texts in the form the unit row calls for, without altering them. Unbound and
// unknown rows have no number, so their cells are blanked and closed as well.
void TDBDlg::ShowHalfLifeCells(int row) {
  const bool blank = row == kHalfLifeRowUnbound || row == kHalfLifeRowUnknown;
  const bool privateEntry = row == kHalfLifeRowPrivate;
  const auto shown = [&](const std::string& text) {
    if (blank) return std::string(" ");
    // A private "*abc" is shown as "abc". The test for empty text matters, because substr(1) on an
    // empty string throws.
    return privateEntry && !text.empty() ? text.substr(1) : text;  // without the "*"
  };
  WriteQuietly(IDC_DB_HALF_LIFE, shown(halfLifeText_));
  WriteQuietly(IDC_DB_HALF_LIFE_ERROR, shown(halfLifeErrorText_));
  EnableControl(IDC_DB_HALF_LIFE, !blank);
  EnableControl(IDC_DB_HALF_LIFE_ERROR, !blank);
  SetCell(IDC_DB_HALF_LIFE_LABEL,
          row == kHalfLifeRowStable ? "Abundance,%" : (privateEntry ? "Private string" : "T_{1/2}"));
  // For a stable nuclide the label is left as it was, since ShowHalfLifeErrorRow hides the error
  // row then.
  if (row != kHalfLifeRowStable) SetCell(IDC_DB_HALF_LIFE_ERROR_LABEL, privateEntry ? "comment" : "dT_{1/2}");
}

void TDBDlg::ShowHalfLifeErrorRow(int row) {
  // The rows from stable to unknown carry no half-life error, and user-file mode shows no record
  // half-life at all.
  const bool shown = mode_ == kDbRecordMode && (row < kHalfLifeRowStable || row > kHalfLifeRowUnknown);
  ShowControl(IDC_DB_HALF_LIFE_ERROR_LABEL, shown);
  ShowControl(IDC_DB_HALF_LIFE_ERROR, shown);
}

// Loads the mass excess of the nucleus from the user table and starts a new editing state:
// modified_ is cleared and undoMassExcess_ takes the loaded value. An unsaved entry is forgotten
// by this, so callers settle it with AskSaveUserValue first.
void TDBDlg::ShowUserMassExcess() {
  if (!ready_ || mode_ != kDbUserFileMode || !GlobalMass) return;
  inUserFile_ = GlobalMass->GetMarker(nucleus_->GetAInt(), nucleus_->GetZ(), 2) == 1;
  modified_ = false;
  double error = -777.0;
  const double value =
      GetNuclideProperty(*nucleus_, kMassExcessProperty, error, MakeMassModelCode(0, 2, CurrentMassFormula()), false);
  undoMassExcess_ = value;
  auto* errorCell = ControlById<TEdit>(IDC_DB_MASS_EXCESS_ERROR);
  // Where the table gives no error, the error cell is locked and left blank.
  errorCell->SetReadOnly(error == -777.0);
  WriteQuietly(IDC_DB_MASS_EXCESS, FormatText("%.4f", value));
  WriteQuietly(IDC_DB_MASS_EXCESS_ERROR, error == -777.0 ? " " : FormatText("%.4f", error));
}

// --- navigation ------------------------------------------------------------------------------

void TDBDlg::Step(int dZ, int dN) {
  if (AskSaveUserValue() == win::IDCANCEL) return;
  const int Z = nucleus_->GetZ() + dZ;
  const int N = nucleus_->GetN() + dN;
  // A step beyond Z 1 .. 200 or N 0 .. 500 is ignored: from Z = 1 a step down leaves the nucleus
  // as it is, and the display is merely reloaded.
  if (Z >= 1 && Z <= kHighestZ && N >= 0 && N <= kHighestN) nucleus_->Set(Z, N, Z);
  ShowUserMassExcess();
  Refresh();
}

void TDBDlg::StepRecord(int delta) {
  if (!NuclideDatabase.handle || NuclideDatabase.record_count == 0) return;
  // Signed 64-bit arithmetic lets a step back from record 1 give 0, which the clamp turns into 1
  // again; an unsigned count would wrap round to a huge number and land on the last record.
  const std::int64_t wanted = static_cast<std::int64_t>(NuclideDatabase.current_record) + delta;
  const auto record = static_cast<std::uint32_t>(std::clamp<std::int64_t>(wanted, 1, NuclideDatabase.record_count));
  if (!ready_ || d_getrec(NuclideDatabase, record) != kDbfOk) return;
  // The record gives A and Z, so N is their difference: A = 40 and Z = 18 give N = 22.
  const int A = std::atoi(FieldTextWithoutBlanks(NuclideDatabase, kDbFieldA).c_str());
  const int Z = std::atoi(FieldTextWithoutBlanks(NuclideDatabase, kDbFieldZ).c_str());
  nucleus_->Set(Z, A - Z, Z);
  ShowControl(IDC_DB_DISCOVERY, GetIsoTableCode2(*nucleus_) != 0);
  // The record just read belongs to this nucleus. Passing true saves a search and keeps the
  // database on exactly this record, so the next step continues from here.
  ShowNucleus(true);
}

// Exchanges the nucleus with the main window's chooser through the global CurrentNucleus: it is
// set to the shown nucleus before the command and read back afterwards. If the choice leaves it
// unchanged, the dialog stays on its nucleus.
void TDBDlg::Find() {
  if (AskSaveUserValue() == win::IDCANCEL) return;
  RunHidden([this] {
    CurrentNucleus.AssignFullyStripped(*nucleus_);
    SendMainWindowCommand(kCmChooseCurrentNucleus);
  });
  nucleus_->Set(CurrentNucleus.GetZ(), CurrentNucleus.GetN(), CurrentNucleus.GetZ());
  ShowUserMassExcess();
  Refresh();
}

void TDBDlg::Discovery() {
  // The command carries no nucleus, so CurrentNucleus has to be set before it is sent.
  CurrentNucleus.AssignFullyStripped(*nucleus_);
  SendMainWindowCommand(kCmDiscoveryDocument);
}

void TDBDlg::ShowStructure() { ShowDatabaseListing(this, NuclideDatabase, "orsodbf.lst"); }
