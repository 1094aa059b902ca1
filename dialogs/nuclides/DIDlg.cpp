/*
 * Browses and edits the gamma-ray records of the isomer database, one record at a time. The
 * display can start from either side: Refresh takes nucleus_ and looks up its first record, while
 * ShowDatabaseRecord reads a record by number and takes the nucleus from it. Both end in
 * ShowRecord, which sets record_, position_ and count_ and enables the buttons to match. The
 * editing methods work on the record buffer of IsomerDatabase, so the shown record is read into it
 * before it is changed or deleted; after a write the file is sorted by key and record_ follows the
 * record to its new number. Closing the dialog rebuilds the isomer list from which other code
 * works.
 */
#include "dialogs/nuclides/DIDlg.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/DBDlg.h"
#include "dialogs/nuclides/DatabaseDialogs.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/IsomerDatabaseChoice.h"
#include "models/NuclideCodeTables.h"
#include "physics/DatabaseSearch.h"
#include "physics/Globals.h"
#include "physics/IsomerDatabase.h"
#include "physics/LineParsing.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NuclideDatabase.h"
#include "platform/owl/BusyWindow.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/MainWindowCommands.h"
#include "transport/IsomerList.h"

namespace {

constexpr int kCellCharacters = 30;
// Step refuses to move the nucleus past these limits.
constexpr int kHighestZ = 200;
constexpr int kHighestN = 500;
constexpr int kHelpContext = 18909;
constexpr unsigned kHelpContextCommand = 1;  // HELP_CONTEXT of the help call
constexpr int kRecordGroup = 16701;

constexpr const char* kErrorFilter = "(-} ";

// One row of the dialog: its label and unit, the value field (the error field follows it when
// the row has one), the characters its value cell takes and a new record's value.
struct IsomerRow {
  const char* label;
  const char* unit;
  // Field number of the value; with hasError set the error is in field + 1, so the gamma energy
  // uses fields 4 and 5.
  int field;
  bool hasError;
  const char* filter;
  // A single blank here also makes AddRecord store a blank error instead of "AP".
  const char* newValue;
};
// The order matters: the row index selects the cells, ShowRecord treats rows from 9 on as free
// text, and AddRecord takes the energy for the key from row 0.
constexpr std::array<IsomerRow, kIsomerRowCount> kRows = {{
    {"Gamma energy", "keV", 4, true, "0-9. ", "50"},
    {"Isomeric ratio\n(level population)", "%", 6, true, "0-9. ", "10"},
    {"T 1/2", "us", 8, true, "0-9.eE+ -", "1"},
    {"Level energy", "keV", 10, true, kErrorFilter, "50"},
    {"J pi", "", 12, false, kErrorFilter, " "},
    {"I gamma", "%", 13, true, kErrorFilter, "100"},
    {"M gamma", "", 15, false, kErrorFilter, " "},
    {"M ratio", "", 16, true, kErrorFilter, " "},
    {"Conversion Coef.", "", 18, true, kErrorFilter, " "},
    {"Data source", "", 20, false, kErrorFilter, "ORSO"},
    {"User Name", "", 21, false, kErrorFilter, " "},
}};
constexpr int kFieldA = 2;
constexpr int kFieldZ = 3;

// The delete failures the library reports, by -code.
constexpr std::array<const char*, 4> kDeleteFailures = {
    "-1: Database file is protected", "-2: Error to remove a file", "-3: Error to rename a file",
    "-4: Error to open a database"};



// The key of a gamma ray of (A, Z): its integer energy [keV] numbers it within the nucleus.
std::string IsomerKey(int A, int Z, double gammaEnergy_keV) {
  // A = 100, Z = 50 and 50.7 keV give 100000000 + 500000 + 50 = 100500050. The fraction is
  // dropped, so 50.2 and 50.7 keV share a key. The energy has four digits; 10000 keV would carry
  // into the digits of Z, which is why SaveRecord checks the limit first. Within the limits of
  // Step, A is at most 700 and the key fits in 32 bits.
  const unsigned long key = static_cast<unsigned long>(A) * 1000000UL + static_cast<unsigned long>(Z) * 10000UL +
                            static_cast<unsigned long>(gammaEnergy_keV);
  return std::to_string(key);
}

}  // namespace

TDIDlg::TDIDlg(TWindow* parent, int resource) : TDIDlg(parent, static_cast<const Celement&>(CurrentNucleus), resource) {}

// Works on its own nucleus made from Z and N. Stepping changes only this one; Find is the method
// that also changes CurrentNucleus.
TDIDlg::TDIDlg(TWindow* parent, const Celement& nucleus, int resource)
    : TDialog(parent, "Isomer Database"), nucleus_(std::make_unique<Celement>(nucleus.GetZ(), nucleus.GetN())) {
  (void)resource;
  BuildControls();
}

void TDIDlg::BuildControls() {
  Place(new TGroupBox(this, kDatabaseNucleusGroup, "Nucleus"), 0, 0, 0);
  const int g = kDatabaseNucleusGroup;
  PlaceDatabaseNucleusControls(this, false);
  PlaceLabel(this, "Current isomeric gamma ray", {g, 6, 0, 1, 3});
  Place(new TStatic(this, IDC_ISO_POSITION, ""), g, 6, 3);
  PlaceLabel(this, "Total number of isomer gamma rays\nfor this isotope", {g, 7, 0, 1, 3});
  Place(new TStatic(this, IDC_ISO_COUNT, ""), g, 7, 3);

  Place(new TGroupBox(this, kRecordGroup, "Isomeric gamma ray"), 0, 1, 0);
  PlaceLabel(this, "Value", {kRecordGroup, 0, 1});
  PlaceLabel(this, "Error", {kRecordGroup, 0, 2});
  // Each row gets an error cell, even one without an error field, so IsomerErrorCell(r) can be
  // looked up for any row. SetupWindow hides the cells that have no field behind them.
  for (int r = 0; r < kIsomerRowCount; ++r) {
    const IsomerRow& row = kRows[static_cast<std::size_t>(r)];
    PlaceLabel(this, row.label, {kRecordGroup, r + 1, 0});
    PlaceNumberEdit(this, IsomerValueCell(r), row.filter, kCellCharacters, {kRecordGroup, r + 1, 1});
    PlaceNumberEdit(this, IsomerErrorCell(r), kErrorFilter, kCellCharacters, {kRecordGroup, r + 1, 2});
    PlaceLabel(this, row.unit, {kRecordGroup, r + 1, 3});
  }

  new TButton(this, IDC_DB_SAVE, "Save");
  new TButton(this, IDC_DB_ADD_RECORD, "Add Record");
  new TButton(this, IDC_DB_DELETE_RECORD, "Delete Record");
  new TButton(this, IDC_DB_SHOW_STRUCTURE, "Show Structure");
  new TButton(this, IDC_DB_HELP, "Help");
  new TButton(this, win::IDCANCEL, "Quit");

  SetCommandHandler(IDC_DB_PREVIOUS_RECORD, [this] { StepRecord(-1); });
  SetCommandHandler(IDC_DB_NEXT_RECORD, [this] { StepRecord(+1); });
  SetCommandHandler(IDC_DB_Z_DOWN, [this] { Step(-1, 0); });
  SetCommandHandler(IDC_DB_Z_UP, [this] { Step(+1, 0); });
  SetCommandHandler(IDC_DB_N_DOWN, [this] { Step(0, -1); });
  SetCommandHandler(IDC_DB_N_UP, [this] { Step(0, +1); });
  SetCommandHandler(IDC_DB_FIND, [this] { Find(); });
  SetCommandHandler(IDC_DB_SHOW_STRUCTURE, [this] { ShowDatabaseListing(this, IsomerDatabase, "orso_isomer.lst"); });
  SetCommandHandler(IDC_DB_SAVE, [this] { SaveRecord(); });
  SetCommandHandler(IDC_DB_ADD_RECORD, [this] { AddRecord(); });
  SetCommandHandler(IDC_DB_DELETE_RECORD, [this] { DeleteRecord(); });
  SetCommandHandler(IDC_DB_HELP,
                    [this] { WinHelp(FileNameText(kSlotHelpFile), kHelpContextCommand, kHelpContext); });
}

bool TDIDlg::DatabaseWritable() const {
  // Needs both an open file and read-write access; the buttons and the three editing methods rely
  // on this test.
  return IsomerDatabase.handle && IsomerDatabase.access_mode == kDbfAccessReadWrite;
}

void TDIDlg::SetupWindow() {
  TDialog::SetupWindow();
  GetControl(win::IDOK)->Show(false);  // the dialog closes through "Quit" only
  for (int r = 0; r < kIsomerRowCount; ++r)
    if (!kRows[static_cast<std::size_t>(r)].hasError) GetControl(IsomerErrorCell(r))->Show(false);
  // Set before the first display, because StepRecord does nothing until then.
  ready_ = true;
  // Adding needs no existing record, so this button is set once here. Save and Delete depend on
  // the record shown and are set by ShowRecord.
  GetControl(IDC_DB_ADD_RECORD)->EnableWindow(DatabaseWritable());
  if (!DatabaseWritable()) {
    const QString why = QString::fromStdString(ReadOnlyIsomerDatabaseText(IsomerDatabase.filename));
    for (const int button : {IDC_DB_ADD_RECORD, IDC_DB_DELETE_RECORD}) {
      ControlById<TButton>(button)->SetText("\"Read only\" mode");
      ControlById<TButton>(button)->GetWidget()->setToolTip(why);
    }
  }
  Refresh();
  // A nucleus without isomers would open an empty dialog. The step moves on from where the search
  // left the database, so a record is shown if the file has one that can be read.
  if (count_ == 0) StepRecord(+1);
}

// Runs for each way of closing, including the forced one in DeleteRecord, and rebuilds the list
// even if nothing was edited.
void TDIDlg::Destroy(int returnValue) {
  RebuildIsomerList();
  TDialog::Destroy(returnValue);
}

// Goes back to the first gamma ray of the nucleus and rereads the cells, so text typed but not
// saved is replaced.
void TDIDlg::Refresh() {
  ShowNucleus();
  ShowRecord(false);
}

void TDIDlg::ShowNucleus() {
  ControlById<TStatic>(IDC_DB_A)->SetText(std::to_string(nucleus_->GetAInt()));
  ControlById<TStatic>(IDC_DB_SYMBOL)->SetText(nucleus_->GetName(7));
  ControlById<TStatic>(IDC_DB_Z)->SetText(std::to_string(nucleus_->GetZ()));
  ControlById<TStatic>(IDC_DB_N)->SetText(std::to_string(nucleus_->GetN()));
  ControlById<TStatic>(IDC_DB_STATE)->SetText(NucleusStateText(GetIsoTableCode(*nucleus_)));
}

// With keepCurrent the database must already stand on a record of nucleus_, as ShowDatabaseRecord
// and the editing methods arrange; otherwise the first record of the nucleus is looked up.
void TDIDlg::ShowRecord(bool keepCurrent) {
  // Carries the request into the search: 1 asks for the first gamma ray, kKeepCurrentIsomer for
  // the one the database stands on.
  position_ = keepCurrent ? kKeepCurrentIsomer : 1;
  count_ = FindIsomerRecords(*nucleus_, position_);
  // Taken even when nothing was found, so that StepRecord has a place in the file to go on from.
  record_ = IsomerDatabase.current_record;
  // A count of zero or below is shown as gamma ray 0 of 0.
  if (count_ < 1) count_ = position_ = 0;
  std::string recordNumber = " ";
  if (count_ == 0) {
    for (int r = 0; r < kIsomerRowCount; ++r) {
      for (int id : {IsomerValueCell(r), IsomerErrorCell(r)}) {
        ControlById<TEdit>(id)->SetText("Absent!");
        ControlById<TEdit>(id)->SetReadOnly(true);
      }
    }
    // The leading digits of the key this nucleus would have, with stars for the four energy
    // digits: A = 100 and Z = 50 show "10050****".
    ControlById<TStatic>(IDC_DB_KEY)->SetText(std::to_string(nucleus_->GetAInt() * 100 + nucleus_->GetZ()) + "****");
  } else {
    for (int r = 0; r < kIsomerRowCount; ++r) {
      const IsomerRow& row = kRows[static_cast<std::size_t>(r)];
      // The data source and the user name are texts: only their trailing blanks go.
      const auto shown = [r](std::string text) {
        TrimSpaces(text, r < 9);
        return text;
      };
      auto* value = ControlById<TEdit>(IsomerValueCell(r));
      value->SetText(shown(ReadDbFieldText(IsomerDatabase, row.field)));
      value->SetReadOnly(false);
      // The hidden error cell of such a row may still hold an old "Absent!"; SaveRecord does not
      // read it.
      if (!row.hasError) continue;
      auto* error = ControlById<TEdit>(IsomerErrorCell(r));
      error->SetText(shown(ReadDbFieldText(IsomerDatabase, row.field + 1)));
      error->SetReadOnly(false);
    }
    ControlById<TStatic>(IDC_DB_KEY)->SetText(FieldTextWithoutBlanks(IsomerDatabase, 1));
    recordNumber = std::to_string(record_);
  }
  const bool editable = count_ > 0 && DatabaseWritable();
  GetControl(IDC_DB_DELETE_RECORD)->EnableWindow(editable);
  GetControl(IDC_DB_SAVE)->EnableWindow(editable);
  ControlById<TStatic>(IDC_DB_RECORD_NUMBER)->SetText(recordNumber);
  ControlById<TStatic>(IDC_ISO_POSITION)->SetText(std::to_string(position_));
  ControlById<TStatic>(IDC_ISO_COUNT)->SetText(std::to_string(count_));
}

// --- navigation ----------------------------------------------------------------------------------

void TDIDlg::Step(int dZ, int dN) {
  const int Z = nucleus_->GetZ() + dZ;
  const int N = nucleus_->GetN() + dN;
  // A step out of range leaves the nucleus as it is: from Z = 1 a step down would give 0 and is
  // ignored. The display is refreshed in either case.
  if (Z >= 1 && Z <= kHighestZ && N >= 0 && N <= kHighestN) nucleus_->Set(Z, N, Z);
  Refresh();
}

// Reads record record_ into the buffer again, as the database's current record or its buffer may
// have changed since the display. Record numbers start at 1; 0 or a number past the end gives
// false without a read.
bool TDIDlg::TakeShownRecord() {
  return record_ >= 1 && record_ <= IsomerDatabase.record_count && d_getrec(IsomerDatabase, record_) == kDbfOk;
}

void TDIDlg::StepRecord(int delta) {
  // An empty file must stop here, since the clamp below needs an upper bound of at least 1.
  if (!ready_ || !IsomerDatabase.handle || IsomerDatabase.record_count == 0) return;
  // Signed 64-bit arithmetic keeps a step back from record 0 at -1, which the clamp turns into 1;
  // unsigned it would wrap to a huge number and land on the last record.
  const std::int64_t wanted = static_cast<std::int64_t>(record_) + delta;
  ShowDatabaseRecord(static_cast<std::uint32_t>(std::clamp<std::int64_t>(wanted, 1, IsomerDatabase.record_count)));
}

// The record decides the nucleus here: A = 100 and Z = 50 in its fields give N = 50. A failed read
// returns before anything on the screen changes. The record just read stays current, which
// ShowRecord(true) needs.
void TDIDlg::ShowDatabaseRecord(std::uint32_t record) {
  if (d_getrec(IsomerDatabase, record) != kDbfOk) return;
  const int A = std::atoi(FieldTextWithoutBlanks(IsomerDatabase, kFieldA).c_str());
  const int Z = std::atoi(FieldTextWithoutBlanks(IsomerDatabase, kFieldZ).c_str());
  nucleus_->Set(Z, A - Z, Z);
  ShowNucleus();
  ShowRecord(true);
}

void TDIDlg::Find() {
  // The main window's chooser works on CurrentNucleus, so it is set to the nucleus shown first and
  // read back afterwards. If the chooser leaves it alone, the dialog keeps its nucleus.
  RunHidden([this] {
    CurrentNucleus.AssignFullyStripped(*nucleus_);
    SendMainWindowCommand(kCmChooseCurrentNucleus);
  });
  nucleus_->Set(CurrentNucleus.GetZ(), CurrentNucleus.GetN(), CurrentNucleus.GetZ());
  Refresh();
}

// --- editing -------------------------------------------------------------------------------------

bool TDIDlg::GammaEnergyAllowed(const std::string& text) {
  if (ReadLeadingNumber(text) < kIsomerGammaEnergyLimit_keV) return true;
  MessageBox("The gamma energy must be below 10000 keV:\nthe record key holds at most 9999 keV per nucleus.",
             "Check cells!", win::MB_OK | win::MB_ICONSTOP);
  return false;
}

// Appends a record, fills the buffer with the starting values of kRows, writes it and sorts the
// file. A nucleus may have several records, so an existing one does not prevent this. The busy
// window lives in its own block and is gone before a message box opens.
void TDIDlg::AddRecord() {
  if (!DatabaseWritable()) return;
  const int A = nucleus_->GetAInt();
  const int Z = nucleus_->GetZ();
  bool written;
  int sorted = kDbfOk;
  {
    TBusyWindow busy(this);
    written = d_addrec(IsomerDatabase) == kDbfOk;
    if (written) {
      // Clears the buffer, so fields not set below do not keep the contents of an earlier record.
      d_blank(IsomerDatabase);
      written = d_putfld(IsomerDatabase, 1, IsomerKey(A, Z, std::atof(kRows[0].newValue))) == kDbfOk &&
                d_putfld(IsomerDatabase, kFieldA, std::to_string(A)) == kDbfOk &&
                d_putfld(IsomerDatabase, kFieldZ, std::to_string(Z)) == kDbfOk;
      // After the first failure the && chain skips the remaining writes, and the appended record
      // is removed below.
      for (const IsomerRow& row : kRows) {
        written = written && d_putfld(IsomerDatabase, row.field, row.newValue) == kDbfOk;
        if (row.hasError)
          written = written && d_putfld(IsomerDatabase, row.field + 1,
                                        std::string(row.newValue) == " " ? " " : "AP") == kDbfOk;
      }
      written = written && d_putrec(IsomerDatabase, IsomerDatabase.current_record) == kDbfOk;
      // A blank record left at the end would break the order of the keys.
      if (!written) d_delrec(IsomerDatabase);
    }
    if (written) {
      sorted = d_sorting(IsomerDatabase);
      // Read after the sort, because the record was appended at the end and now stands at the
      // place of its key.
      record_ = IsomerDatabase.current_record;
    }
  }
  if (!written) {
    MessageBox("Write a record to file!", "Error!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // A failed sort is reported, but the record is already written, so the display still goes on.
  if (sorted != kDbfOk) MessageBox(DbfStatusText(IsomerDatabase, sorted), "Error!", win::MB_OK | win::MB_ICONSTOP);
  TakeShownRecord();
  ShowRecord(true);
}

// Copies the cells into the buffer of the shown record, rebuilds its key, writes it and sorts the
// file. The energy is checked before the buffer is touched, so a refused value leaves the record
// and the typed text as they are.
void TDIDlg::SaveRecord() {
  if (count_ == 0 || !DatabaseWritable()) return;
  const std::string gammaEnergy = ControlById<TEdit>(IsomerValueCell(kIsomerRowGammaEnergy))->GetText();
  if (!GammaEnergyAllowed(gammaEnergy)) return;
  std::string userName = ControlById<TEdit>(IsomerValueCell(kIsomerRowUserName))->GetText();
  TrimSpaces(userName, true);
  if (userName.empty())
    MessageBox("Enter your name\nin the \"User name\" field!", "Field is empty!", win::MB_OK | win::MB_ICONSTOP);
  // The fields the cells do not hold (A and Z) come from the record shown.
  bool written = TakeShownRecord();
  for (int r = 0; r < kIsomerRowCount; ++r) {
    const IsomerRow& row = kRows[static_cast<std::size_t>(r)];
    written = written && d_putfld(IsomerDatabase, row.field, ControlById<TEdit>(IsomerValueCell(r))->GetText()) == kDbfOk;
    if (row.hasError)
      written = written &&
                d_putfld(IsomerDatabase, row.field + 1, ControlById<TEdit>(IsomerErrorCell(r))->GetText()) == kDbfOk;
  }
  // The key contains the energy, so it must change with it: for A = 100 and Z = 50, going from 50
  // to 1200.6 keV turns 100500050 into 100501200. The record may then be out of order, hence the
  // sort below.
  const std::string key = IsomerKey(nucleus_->GetAInt(), nucleus_->GetZ(), ReadLeadingNumber(gammaEnergy));
  // Writes to record_, the record on the screen, and not to whichever record the database calls
  // current.
  written = written && d_putfld(IsomerDatabase, 1, key) == kDbfOk && d_putrec(IsomerDatabase, record_) == kDbfOk;
  if (!written) {
    MessageBox("Writing to file..", "Error!", win::MB_OK | win::MB_ICONSTOP);
  } else {
    int sorted;
    {
      TBusyWindow busy(this);
      // The sort follows the current record to its new place.
      TakeShownRecord();
      sorted = d_sorting(IsomerDatabase);
      record_ = IsomerDatabase.current_record;
    }
    if (sorted != kDbfOk) MessageBox(DbfStatusText(IsomerDatabase, sorted), "Error!", win::MB_OK | win::MB_ICONSTOP);
  }
  // After a failed write this replaces the partly filled buffer with what the file holds; after a
  // successful one it reads the record at its sorted place.
  TakeShownRecord();
  ShowRecord(true);
}

void TDIDlg::DeleteRecord() {
  if (count_ == 0 || !DatabaseWritable()) return;
  // Both No and Cancel leave the record alone.
  if (MessageBox("Do you want to delete this database record ???", "\"Delete a record\" command",
                 win::MB_YESNOCANCEL | win::MB_ICONQUESTION) != win::IDYES)
    return;
  const std::uint32_t deleted = record_;
  int result;
  {
    TBusyWindow busy(this);
    // Never another record than the one the user was asked about.
    result = TakeShownRecord() ? d_delrec(IsomerDatabase) : kDbfNoCurrentRecord;
  }
  if (result != kDbfOk) {
    // Codes -1 to -4 select entries 0 to 3, so -3 gives "Error to rename a file". Other codes are
    // shown as the number followed by the library's text.
    const std::string text = result <= -1 && result >= -4 ? kDeleteFailures[static_cast<std::size_t>(-result - 1)]
                                                          : std::to_string(result) + ": " + DbfStatusText(IsomerDatabase, result);
    MessageBox(text, "\"Delete Record\" command ", win::MB_OK | win::MB_ICONSTOP);
    // With the database not reopened there are no records left to show, so the dialog closes.
    if (result == kDbfReopenFailed) {
      Destroy(win::IDCANCEL);
      return;
    }
  }
  // With no record left the clamp below would have an upper bound of 0; Refresh shows the nucleus
  // with "Absent!" cells instead.
  if (IsomerDatabase.record_count == 0) {
    Refresh();
    return;
  }
  // Moves to the record before the deleted one: after deleting 5 it shows 4, and after deleting 1
  // it shows the new record 1. That record may belong to another nucleus, which the dialog then
  // takes over.
  ShowDatabaseRecord(std::clamp<std::uint32_t>(deleted > 1 ? deleted - 1 : 1, 1, IsomerDatabase.record_count));
}
