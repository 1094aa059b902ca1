// The editing half of the nuclide database dialog: the record of the database file (save and
// add, with their checks) and the user's own mass excess in the user mass-excess file (store,
// undo, delete). The database library rewrites the file through a temporary copy when it
// sorts, so a failure leaves the old file; every failure is told and changes nothing else.

#include <algorithm>
#include <string>

#include "dialogs/nuclides/DBDlg.h"
#include "physics/DatabaseSearch.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "platform/owl/BusyWindow.h"

namespace {

constexpr const char* kCheckCaption = "Check abundance cell!";
constexpr const char* kUserFileFailure = "Writing to file..\nProbaly the file is protected";
constexpr std::size_t kPrivateTextCharacters = 12;  // after the "*", in a 13-character field
constexpr int kUserTableMarked = 1;
constexpr int kUserTableUnmarked = 0;

// Digits and "." only (an empty text passes): the half-life cells of the unit rows.
bool IsPlainNumber(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// An error cell read as a number; a cell without a digit holds no value (-777).
double ErrorCellValue(const std::string& text) {
  if (text.find_first_of("0123456789") == std::string::npos) return -777.0;
  return ReadLeadingNumber(text);
}

// The fields a save writes from the value cells and the error cells (fields 5, 6 and 7 share
// the error field 16, which the binding-energy error cell holds).
struct CellField {
  int id;
  int field;
};
constexpr CellField kSavedCells[] = {
    {IDC_DB_MASS_EXCESS, 5},  {IDC_DB_BINDING, 6},         {IDC_DB_S2N, 8},
    {IDC_DB_S2P, 9},          {IDC_DB_QALPHA, 10},         {IDC_DB_S1N, 11},
    {IDC_DB_S1P, 12},         {IDC_DB_BINDING_ERROR, 16},  {IDC_DB_S2N - kDbErrorCellOffset, 18},
    {IDC_DB_S2P - kDbErrorCellOffset, 19}, {IDC_DB_QALPHA - kDbErrorCellOffset, 20},
    {IDC_DB_S1N - kDbErrorCellOffset, 21}, {IDC_DB_S1P - kDbErrorCellOffset, 22},
};

// A new record's fields 5 .. 12 and 15 .. 22: unknown.
constexpr int kFirstValueField = 5;
constexpr int kLastField = 22;

}  // namespace

void TDBDlg::SaveRecord() {
  if (mode_ == kDbUserFileMode) {
    SaveUserValue();
    Refresh();
    return;
  }
  SaveDatabaseRecord();
}

bool TDBDlg::SaveUserValue() {
  const double value = ReadLeadingNumber(CellText(IDC_DB_MASS_EXCESS));
  const double error = ErrorCellValue(CellText(IDC_DB_MASS_EXCESS_ERROR));
  WriteUserValue(value, error, kUserTableMarked);
  if (!GlobalMass || !GlobalMass->SaveUserTable()) {
    MessageBox(kUserFileFailure, "Error!", win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  modified_ = false;
  inUserFile_ = true;
  return true;
}

void TDBDlg::WriteUserValue(double value, double error, int marker) {
  if (GlobalMass)
    GlobalMass->SetUserValue(nucleus_->GetAInt(), nucleus_->GetZ(), value, error, static_cast<std::int8_t>(marker));
}

bool TDBDlg::SaveDatabaseRecord() {
  // Only the nucleus's own record may be written: without one the current record is another's.
  if (!found_ || !FindNuclideRecord(*nucleus_)) {
    MessageBox("The database has no record of this nucleus.\nClick \"Add Record\" to make one.", "Error!",
               win::MB_OK | win::MB_ICONSTOP);
    return false;
  }
  const int row = SelectedUnitRow();
  std::string value;
  std::string error;
  if (row == kHalfLifeRowPrivate) {
    value = "*" + CellText(IDC_DB_HALF_LIFE).substr(0, kPrivateTextCharacters);
    error = "*" + CellText(IDC_DB_HALF_LIFE_ERROR).substr(0, kPrivateTextCharacters);
  } else if (row > kHalfLifeRowStable) {
    // "unbound" and "unknown" have no value; the error stays as this record holds it.
    value = "*";
    error = ReadDbFieldText(NuclideDatabase, kDbFieldHalfLifeError);
  } else {
    value = CellText(IDC_DB_HALF_LIFE);
    error = CellText(IDC_DB_HALF_LIFE_ERROR);
    if (!IsPlainNumber(value)) {
      MessageBox("T_1/2 cell contains wrong symbols!", kCheckCaption, win::MB_OK | win::MB_ICONSTOP);
      return false;
    }
    if (!IsPlainNumber(error)) {
      MessageBox("dT_1/2 cell contains wrong symbols!", kCheckCaption, win::MB_OK | win::MB_ICONSTOP);
      return false;
    }
    const double abundance = ReadLeadingNumber(value);  // [%]
    if (row == kHalfLifeRowStable && !(abundance > 0 && abundance <= 100)) {
      MessageBox("Abundance should be\nmore than 0, and less\nor equal 100%", kCheckCaption,
                 win::MB_OK | win::MB_ICONSTOP);
      return false;
    }
  }
  bool written = d_putfld(NuclideDatabase, kDbFieldHalfLife, value) == kDbfOk &&
                 d_putfld(NuclideDatabase, kDbFieldHalfLifeUnit, HalfLifeUnitTable[static_cast<std::size_t>(row)].name) ==
                     kDbfOk &&
                 d_putfld(NuclideDatabase, kDbFieldHalfLifeError, error) == kDbfOk;
  for (const CellField& cell : kSavedCells)
    written = written && d_putfld(NuclideDatabase, cell.field, CellText(cell.id)) == kDbfOk;
  written = written && d_putrec(NuclideDatabase, NuclideDatabase.current_record) == kDbfOk;
  if (!written) {
    MessageBox("Writing to file..", "Error!", win::MB_OK | win::MB_ICONSTOP);
    d_getrec(NuclideDatabase, NuclideDatabase.current_record);  // the buffer as the file holds it
    return false;
  }
  // What the next display shows of the half-life row is what was stored.
  halfLifeText_ = value;
  halfLifeErrorText_ = error;
  return true;
}

void TDBDlg::AddRecord() {
  if (mode_ == kDbUserFileMode) {
    TBusyWindow busy(this);
    SaveRecord();
    return;
  }
  if (found_ || FindNuclideRecord(*nucleus_)) return;  // one record per nucleus
  bool written;
  {
    TBusyWindow busy(this);
    written = d_addrec(NuclideDatabase) == kDbfOk;
    if (written) {
      d_blank(NuclideDatabase);
      const int A = nucleus_->GetAInt();
      const int Z = nucleus_->GetZ();
      for (int field = kFirstValueField; field <= kLastField; ++field) d_putfld(NuclideDatabase, field, "*");
      written = d_putfld(NuclideDatabase, kDbFieldKey, std::to_string(nucleus_->GetCode())) == kDbfOk &&
                d_putfld(NuclideDatabase, kDbFieldA, std::to_string(A)) == kDbfOk &&
                d_putfld(NuclideDatabase, 3, nucleus_->GetName(7).substr(0, 2)) == kDbfOk &&
                d_putfld(NuclideDatabase, kDbFieldZ, std::to_string(Z)) == kDbfOk &&
                d_putfld(NuclideDatabase, kDbFieldHalfLife, "0") == kDbfOk &&
                d_putfld(NuclideDatabase, kDbFieldHalfLifeUnit, "ky") == kDbfOk &&
                d_putrec(NuclideDatabase, NuclideDatabase.current_record) == kDbfOk;
      // A blank record left at the end would break the order of the keys.
      if (!written) d_delrec(NuclideDatabase);
    }
    if (written) {
      const int sorted = d_sorting(NuclideDatabase);
      if (sorted != kDbfOk) {
        MessageBox(DbfStatusText(NuclideDatabase, sorted), "Error!", win::MB_OK | win::MB_ICONSTOP);
        return;
      }
    }
  }
  if (!written) {
    MessageBox("Write a record to file!", "Error!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  ShowRecord(false);
}

void TDBDlg::DeleteRecord() {
  if (mode_ != kDbUserFileMode || !inUserFile_) return;
  bool saved;
  {
    TBusyWindow busy(this);
    WriteUserValue(-777.0, -777.0, kUserTableUnmarked);
    saved = GlobalMass && GlobalMass->SaveUserTable();
  }
  if (saved) {
    ShowUserMassExcess();  // the model's value now, with the flags cleared
  } else {
    MessageBox(kUserFileFailure, "Error!", win::MB_OK | win::MB_ICONSTOP);
  }
  Refresh();
}

void TDBDlg::UserValueChanged() {
  if (!ready_ || mode_ != kDbUserFileMode) return;
  WriteUserValue(ReadLeadingNumber(CellText(IDC_DB_MASS_EXCESS)), ErrorCellValue(CellText(IDC_DB_MASS_EXCESS_ERROR)),
                 kUserTableMarked);
  modified_ = true;
  Refresh();
}

int TDBDlg::AskSaveUserValue() {
  if (!ready_ || mode_ == kDbRecordMode || !modified_) return win::IDYES;
  const int answer = MessageBox("Do you want to save the new value in User's ME file?", "ME value has been changed!",
                                win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
  if (answer == win::IDCANCEL) return win::IDCANCEL;
  if (answer == win::IDYES) {
    SaveRecord();
    return win::IDYES;
  }
  modified_ = false;
  // The value before the edit; a nucleus that was not in the file stays out of it.
  if (inUserFile_)
    WriteUserValue(undoMassExcess_, -777.0, kUserTableMarked);
  else
    WriteUserValue(-777.0, -777.0, kUserTableUnmarked);
  return win::IDNO;
}

void TDBDlg::Quit() {
  if (AskSaveUserValue() != win::IDCANCEL) Destroy(win::IDCANCEL);
}
