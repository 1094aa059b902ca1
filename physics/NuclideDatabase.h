#pragma once
// The read side of the nuclide database: one record per nuclide, sorted by the key
// Z x 1000 + N in field 1. Energies in MeV; a field whose text begins with "*" or "Absent!"
// holds no value (-777).

#include "platform/dbf/Dbf.h"

class Celement;

// The nuclide and isomer database files. The application shell writes each path into its
// handle and opens it at start-up, and closes both at the end.
extern DBF NuclideDatabase;
extern DBF IsomerDatabase;

// Closes both (the end of the application, and tests).
void CloseNuclearDatabases();

// Fields of a nuclide record read by the physics code (1-based).
enum NuclideDbField : int {
  kDbFieldKey = 1,
  kDbFieldA = 2,
  kDbFieldZ = 4,
  kDbFieldMassExcess = 5,
  kDbFieldBindingEnergy = 6,
  kDbFieldBetaDecayEnergy = 7,
  kDbFieldS2n = 8,
  kDbFieldS2p = 9,
  kDbFieldQAlpha = 10,
  kDbFieldSn = 11,
  kDbFieldSp = 12,
  kDbFieldHalfLife = 13,         // value; natural abundance [%] when stable; a note when private
  kDbFieldHalfLifeUnit = 14,     // a unit of HalfLifeUnitTable
  kDbFieldHalfLifeError = 15,    // in the unit of the value
  kDbFieldMassExcessError = 16,  // error of fields 5 and 6
};

// Property codes of GetNuclidePropertyFromDb.
enum NuclidePropertyCode : int {
  kPropertySn = 0,
  kPropertyS2n = 1,
  kPropertySp = 2,
  kPropertyS2p = 3,
  kPropertyQAlpha = 4,
  kPropertyBetaMinusEnergy = 5,
  kPropertyBetaPlusEnergy = 6,  // minus the beta-minus energy of the daughter (Z - 1, N + 1)
  kPropertyHalfLife = 7,        // [s], through GetHalfLifeFromDb
  kPropertyMassExcess = 8,
  kPropertyBindingEnergy = 9,
  kPropertyBindingPerNucleon = 10,
  // 11..20: the raw error fields of codes 0..9 (code 20 divided by A).
  kPropertyLastCode = 20,
};

// Makes the record of (Z, N) current in the nuclide database: false when Z >= 130 or N is
// outside 0..999 (the file is not touched), when the key is not in the file, or when the
// library fails to go to a record. The search starts from the current record.
bool FindNuclideRecord(const Celement& nuclide);

// The property of a code above [MeV], or -777. error is set to -777 first and written only
// for codes 0..9 (from the property's error field) and code 7 (the half-life error [s]).
// Codes 10 and 20 are divided by A. Codes 6 and 17 (beta plus) need the daughter's record too.
double GetNuclidePropertyFromDb(const Celement& nuclide, int code, double& error);
