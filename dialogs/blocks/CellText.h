#pragma once
// Numbers in the cells of the block dialogs: written with a printf format and tidied (trailing
// zeros dropped; "---" for a missing value, physics/NumberText.h), read back as the user typed
// them, a decimal comma as the point (a cell that holds no number reads as 0, "---" as kNoValue,
// physics/LocaleFreeNumbers.h), from at most the cell's first characters.

#include <map>
#include <string>
#include <utility>

std::string CellNumber(const char* format, double value);
double CellDouble(const std::string& text, std::size_t limit = 16);
long CellLong(const std::string& text, std::size_t limit = 16);

// The numbers a dialog wrote into its cells, to the last digit: a cell that still shows the text
// written reads back as the number written, not as its rounded text (an OK without a change
// leaves the block as it was); a cell the user typed in reads as typed, also when the user types
// the written text again.
class WrittenCells {
 public:
  // The text written into the cell, remembered with the value it stands for; returns the text.
  std::string Write(int id, std::string text, double value);
  double Read(int id, const std::string& text, std::size_t limit);
  // Whether the cell holds what the user typed rather than the text written.
  bool Typed(int id, const std::string& text);

 private:
  std::map<int, std::pair<std::string, double>> written_;  // by cell id: text and value
};
