#pragma once
// The compound dictionary "compound.dat" in the program's bin folder: common materials with
// their formulas and densities in four categories, from which the material editor fills a
// layer.
//
// The file is text, read a whole line at a time. A line whose first character is '*' starts
// the next category (the first one category 0, ..., the fourth category 3; lines before the
// first '*' and in any later category are ignored). Every other line is a compound:
//   name,formula,density [g/cm3]
// A formula lists element symbols of one or two letters, each followed by an optional atom
// count (missing or 0: 1); blanks are skipped, so elements are told apart by their counts or
// by blanks ("C2H4", "C 2 H 4"; "CH4" is the one symbol CH with count 4).
// Of a line longer than 199 characters the first 199 are read; lines with fewer than two commas
// there are skipped.

#include <array>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Compound;

inline constexpr int kCompoundCategories = 4;
inline constexpr int kGasCategory = 3;
inline constexpr std::size_t kCompoundLineLimit = 199;
inline constexpr std::size_t kFormulaLimit = 21;  // characters of a formula that are read
inline constexpr int kFormulaElementLimit = 5;    // elements of a formula that are read
inline constexpr const char* kCompoundFileName = "compound.dat";

// "Nuclear physics materials", "Plastic-Polimers", "Liquids", "Gases".
const char* CompoundCategoryName(int category);

// One element of a formula: its two-character symbol (a one-letter symbol padded with a
// blank, "C ") and its atom count (at least 1).
struct FormulaElement {
  std::string symbol;
  int atoms = 1;
  friend bool operator==(const FormulaElement&, const FormulaElement&) = default;
};

// The elements of a formula, read from its first 21 characters; at most five.
std::vector<FormulaElement> ParseCompoundFormula(std::string_view formula);

struct CompoundEntry {
  std::string name;
  std::string formula;
  std::string densityText;  // as the file gives it
  double density = 0.0;     // [g/cm3]
  // The list row: the name from column 0, the formula from column 32, the density text from
  // column 54 and one blank after it (a longer field pushes the next one on by one blank).
  std::string ListRow() const;
};

// The compounds of each category, in the order of the file.
using CompoundDictionary = std::array<std::vector<CompoundEntry>, kCompoundCategories>;

CompoundDictionary ReadCompoundDictionary(std::istream& in);
// std::nullopt when the file cannot be opened.
std::optional<CompoundDictionary> ReadCompoundDictionaryFile(const std::filesystem::path& path);
// The dictionary's place: the bin folder's "compound.dat".
std::filesystem::path CompoundDictionaryPath();

// Fills the material with the compound: a gas for the gas category, a solid otherwise; slots
// 1 to 4 off, then one slot per element of the formula with its atom count; the density of
// the entry (not above 0: 1.0 g/cm3). Thickness, angle, errors and resolutions stay. The
// material must allow a mixture for more than one element.
void ApplyCompoundEntry(const CompoundEntry& entry, int category, Compound& material);
