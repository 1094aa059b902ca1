#pragma once
// Integer settings that documents and reports write as words: a choice record binds a setting
// to one text per value. The program's three records exist from the last start-up stage to
// the teardown.

#include <string>
#include <string_view>
#include <vector>

struct ValueTextChoice {
  int* setting;
  int smallest;
  int largest;
  std::vector<std::string> texts;  // one per value from smallest to largest

  // The text of the setting's value; empty outside the range.
  std::string Text() const;
  // Sets the setting to the value whose text the text begins with (blanks at the end of a
  // text do not count); false, the setting unchanged, when none matches.
  bool SetFromText(std::string_view text) const;
};

enum ChoiceTableIndex {
  kChoiceChargeStates = 0,      // the charge-state mode: "No ", "Yes"
  kChoiceCrossSectionFile = 1,  // the cross-section source: "Fit ", "File"
  kChoiceAcquisitionStart = 2,  // the start of the time of flight: "Detector", "RF      "
};

// The record of an index; null before the choice tables are made.
const ValueTextChoice* GetChoiceTable(int index);
void MakeChoiceTables();
void FreeChoiceTables();
