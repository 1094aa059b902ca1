#pragma once
// One key of the option file: a row of the key table (OptionKeyTable.h) with its section, key,
// kind, default, written form, target and make-default group. The reader and the writer walk
// the rows; no key has code of its own except the few hooks named in its row.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

class Compound;
struct OptionsReadResult;

// How a value is written and read.
enum class OptionKind {
  kInteger,        // written with its format ("%d", "%1d"); read as a whole number
  kShort,          // as kInteger, kept in 16 bits
  kFlagByte,       // written "%d" of 1 or 0; any value other than 0 reads 1
  kReal,           // written with its format; read as a decimal real
  kRealToInteger,  // written "%d"; read as a real that must be whole ("1", "1.0", "1e3"; not "1.9")
  kColour,         // an RGB word written "%ul" (the number and the letter l)
  kText,           // the text itself; read cut to the buffer capacity minus 1 (numbers are read whole)
  kLayer,          // a material layer: "detector" and "ingradient" lines (CompoundProfile.h)
};

// What the reader does with the key.
enum class OptionRead {
  kWithDefault,  // the file's value, else the row's default
  kValueInForce, // the file's value, else the value the target holds
  kFixedValue,   // the file is not looked at: the target takes the row's number
  kNotRead,      // written only (the key is read in another section)
  kReadOnly,     // the file's value, else the value in force; never written (a former spelling)
};

struct TextTarget {
  std::string* text;
  std::size_t capacity;  // buffer size: at most capacity - 1 characters are kept
};

using OptionTarget =
    std::variant<int*, double*, std::uint32_t*, std::uint8_t*, TextTarget, Compound*>;

// Make-default groups: the bit of the first mask word, or 32 + the bit of the second word.
inline constexpr int SecondWordGroup(int bit) { return 32 + bit; }

struct OptionKey {
  std::string section;       // read from and written to
  std::string key;
  OptionKind kind = OptionKind::kInteger;
  double number = 0;         // default of the number kinds (kFixedValue: the value set)
  std::string text;          // default of kText and kLayer (the "detector" line)
  std::string format = "%d";
  OptionTarget target;
  int group = 0;
  OptionRead read = OptionRead::kWithDefault;
  // When not empty: the section where earlier versions wrote the key; read from there when
  // `section` lacks it.
  std::string formerSection;
  bool trimNumber = false;   // the written number passes through TrimNumberText
  // The values the number kinds accept (set from the target's type; narrowed with Within): a
  // file's value outside, or a value that is no finite number, is refused and the key keeps
  // its default.
  double minimum = -std::numeric_limits<double>::max();
  double maximum = std::numeric_limits<double>::max();
  void (*beforeRead)() = nullptr;
  void (*afterRead)(OptionsReadResult& result) = nullptr;
  void (*beforeWrite)() = nullptr;

  // Narrows the accepted values to [lowest, highest].
  OptionKey& Within(double lowest, double highest) {
    minimum = lowest;
    maximum = highest;
    return *this;
  }
  // An index into a list whose length the file does not know: any int from 0.
  OptionKey& AsIndex() { return Within(0, std::numeric_limits<int>::max()); }
  // Read from the file and written back under the same section and key.
  bool RoundTrips() const {
    return read != OptionRead::kFixedValue && read != OptionRead::kNotRead && read != OptionRead::kReadOnly;
  }
};

// The target's value as a number (kText and kLayer: 0), and the setter of the number kinds
// (kShort keeps 16 bits, kFlagByte 0 or 1, kRealToInteger truncates).
double GetOptionNumber(const OptionKey& row);
void SetOptionNumber(const OptionKey& row, double value);

// Builds the rows of one section; each adder returns its row, whose read rule and hooks the
// caller may then change.
// The values a number kind's target type holds (reals: every finite number).
struct NumberBounds {
  double lowest = -std::numeric_limits<double>::max();
  double highest = std::numeric_limits<double>::max();
};
NumberBounds TypeBounds(OptionKind kind);

class OptionSectionRows {
 public:
  OptionSectionRows(std::string section, int group) : section_(std::move(section)), group_(group) {}

  OptionKey& Int(std::string key, int value, int* target, std::string format = "%d");
  OptionKey& Short(std::string key, int value, int* target);
  OptionKey& FlagByte(std::string key, int value, std::uint8_t* target);
  OptionKey& Real(std::string key, double value, std::string format, double* target);
  OptionKey& RealToInt(std::string key, double value, int* target);
  OptionKey& Colour(std::string key, std::uint32_t value, std::uint32_t* target);
  OptionKey& Text(std::string key, std::string value, std::size_t capacity, std::string* target);
  OptionKey& Layer(std::string defaultLine, Compound* target);

  // The rows that follow belong to another group.
  void SetGroup(int group) { group_ = group; }
  std::vector<OptionKey>& Rows() { return rows_; }

 private:
  OptionKey& Add(std::string key, OptionKind kind, double number, std::string format, OptionTarget target);

  std::string section_;
  int group_;
  std::vector<OptionKey> rows_;
};
