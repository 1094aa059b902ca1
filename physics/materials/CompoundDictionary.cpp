#include "physics/materials/CompoundDictionary.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "physics/Compound.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr std::size_t kFormulaColumn = 32;
constexpr std::size_t kDensityColumn = 54;

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// Pads the row with blanks up to the column, or by one blank when it reaches it already.
void PadTo(std::string& row, std::size_t column) {
  row.append(row.size() < column ? column - row.size() : 1, ' ');
}

std::optional<CompoundEntry> ParseCompoundLine(std::string_view line) {
  const auto firstComma = line.find(',');
  if (firstComma == std::string_view::npos) return std::nullopt;
  const auto secondComma = line.find(',', firstComma + 1);
  if (secondComma == std::string_view::npos) return std::nullopt;
  CompoundEntry entry;
  entry.name = Trimmed(line.substr(0, firstComma));
  entry.formula = Trimmed(line.substr(firstComma + 1, secondComma - firstComma - 1));
  entry.densityText = Trimmed(line.substr(secondComma + 1));
  entry.density = std::atof(entry.densityText.c_str());
  return entry;
}

}  // namespace

const char* CompoundCategoryName(int category) {
  static constexpr std::array<const char*, kCompoundCategories> names = {
      "Nuclear physics materials", "Plastic-Polimers", "Liquids", "Gases"};
  return category >= 0 && category < kCompoundCategories ? names[static_cast<std::size_t>(category)] : "";
}

std::vector<FormulaElement> ParseCompoundFormula(std::string_view formula) {
  formula = formula.substr(0, kFormulaLimit);
  std::vector<FormulaElement> elements;
  std::size_t i = 0;
  while (i < formula.size() && elements.size() < static_cast<std::size_t>(kFormulaElementLimit)) {
    if (!IsLetter(formula[i])) {
      ++i;
      continue;
    }
    FormulaElement element;
    element.symbol.assign(1, formula[i]);
    ++i;
    if (i < formula.size() && IsLetter(formula[i])) {
      element.symbol += formula[i];
      ++i;
    } else {
      element.symbol += ' ';
    }
    while (i < formula.size() && formula[i] == ' ') ++i;
    int atoms = 0;
    for (; i < formula.size() && IsDigit(formula[i]); ++i)
      if (atoms < 100000) atoms = atoms * 10 + (formula[i] - '0');
    element.atoms = atoms > 0 ? atoms : 1;
    elements.push_back(element);
  }
  return elements;
}

std::string CompoundEntry::ListRow() const {
  std::string row = name;
  PadTo(row, kFormulaColumn);
  row += formula;
  PadTo(row, kDensityColumn);
  return row + densityText + ' ';
}

namespace {

CompoundDictionary ReadCompoundDictionaryText(std::string_view text) {
  CompoundDictionary dictionary;
  int category = -1;
  std::string line;
  win::FileLines lines(text);
  while (lines.Next(line)) {
    // Of a longer line its first characters are read (never part of a character), the rest passed
    // over.
    if (line.size() > kCompoundLineLimit) line = std::string(win::Utf8Prefix(line, kCompoundLineLimit));
    if (line.starts_with('*')) {
      ++category;
      continue;
    }
    if (category < 0 || category >= kCompoundCategories) continue;
    if (auto entry = ParseCompoundLine(line)) dictionary[static_cast<std::size_t>(category)].push_back(*entry);
  }
  return dictionary;
}

}  // namespace

CompoundDictionary ReadCompoundDictionary(std::istream& in) {
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ReadCompoundDictionaryText(text);
}

std::optional<CompoundDictionary> ReadCompoundDictionaryFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return std::nullopt;
  return ReadCompoundDictionaryText(*text);
}

std::filesystem::path CompoundDictionaryPath() { return ProgramBinFolder() / kCompoundFileName; }

void ApplyCompoundEntry(const CompoundEntry& entry, int category, Compound& material) {
  Compound work(material);
  if (category == kGasCategory)
    work.SetGas();
  else
    work.SetSolid();
  for (int slot = 1; slot < kIngredientSlots; ++slot) work.SetIngredientUsed(slot, false, false);
  int slot = 0;
  for (const FormulaElement& element : ParseCompoundFormula(entry.formula)) {
    work.SetIngredientUsed(slot, true, false);
    std::string symbol = element.symbol;
    work.SetIngredientFromText(slot, symbol, false);
    work.SetIngredientAtoms(slot, element.atoms, false);
    ++slot;
  }
  work.SetDensity(entry.density);
  material.Assign(work);
}
