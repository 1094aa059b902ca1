#pragma once
// What the results of the list are calculated from, and the one decision whether they still
// hold. A calculation reads the blocks of the line, the beam (projectile, energy, intensity), the
// setting fragment, the reaction mechanisms selected and the settings of their models, the
// secondary reactions and targets, the charge-state and distribution options, the user's cross
// sections, and the data files of masses, isomers, ionisation, fission barriers and decays: what
// the document holds of them, the option settings of the models and the names of the data files
// (they may differ from the document's, or be held by no file). A command that
// may have changed one of them (a dialog's OK, a tuning, a refresh) asks once, at its end,
// whether they differ from those the results were calculated from: the results go only when they
// do. So an OK without a change, a change put back before the dialog closed and a tuning that
// leaves the line as it was keep them.
//
// No input of the results: the document's own texts (file name, date, comment, attached files),
// the corners of the last area, and the settings of the identification plot, the gamma detector,
// the Monte Carlo and the fits.

#include <string>

#include "documents/setup/LineSnapshot.h"

class CalculationInputs {
 public:
  // The inputs as they are now.
  CalculationInputs();
  CalculationInputs(const CalculationInputs&) = delete;
  CalculationInputs& operator=(const CalculationInputs&) = delete;

  // Whether an input differs from this record now; a line whose blocks came or went differs.
  bool Differ() const;

  // The settings that are inputs, as the document and the option file write them, and the data
  // files' names.
  static std::string SettingsText();

 private:
  LineSnapshot line_;
  std::string settings_;
};

// The results in the list stand on the inputs as they are now: they were just cleared, or read
// with their document.
void NoteInputsOfResults();
// Whether an input differs from those noted with the results; true while none are noted.
bool InputsOfResultsChanged();
// Nothing noted any more (the main window closes; tests).
void ForgetInputsOfResults();
