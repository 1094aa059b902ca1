#pragma once
// A cursor over a typed nuclide text ("48Ca20", "238U 92+90+") for the readers of the
// nuclide records. The text ends at its first NUL, newline or ';'.

#include <cstddef>
#include <string>

class NuclideTextReader {
 public:
  explicit NuclideTextReader(std::string& text);

  bool AtEnd() const { return position_ >= end_; }
  // Where the text ends: its first NUL, newline or ';', else its size.
  std::size_t End() const { return end_; }
  // Skips blanks, signs and other characters below '0'.
  void SkipBelowDigits();

  struct MassNumber {
    bool present = false;
    int value = 0;
  };
  // A mass number when a digit stands at the cursor.
  MassNumber ReadMassNumber();

  // Passes over characters up to the first one above '9', makes it upper case and the next
  // one lower case (in the text), and looks the two up among the element codes of Z 0..200,
  // the first match winning (a tab or the end of the text after a letter is the blank of a
  // one-letter code); with allowOneLetter, a failed two-character search tries the first
  // character alone as a one-letter symbol. Returns Z, or -1 when nothing matched.
  int ReadSymbol(bool allowOneLetter);
  // Where the last symbol search started.
  std::size_t SymbolStart() const { return symbolStart_; }

  // The empty nuclide's own name "gamma" (any case) stands at the cursor.
  bool AtEmptyNuclideName() const;

  // A decimal number at the cursor (0 when no digit stands there).
  int ReadNumber();
  // Moves the cursor to a position (clamped to the end of the text).
  void MoveTo(std::size_t position);
  // Moves past the next c; false (cursor unchanged) when the text holds none.
  bool SkipPast(char c);

 private:
  char At(std::size_t i) const { return i < end_ ? text_[i] : '\0'; }

  std::string& text_;
  std::size_t end_;
  std::size_t position_ = 0;
  std::size_t symbolStart_ = 0;
};
