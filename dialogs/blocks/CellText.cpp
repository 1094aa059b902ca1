#include "dialogs/blocks/CellText.h"

#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"

std::string CellNumber(const char* format, double value) { return ShownNumber(format, value); }

double CellDouble(const std::string& text, std::size_t limit) { return ReadLeadingNumber(text, limit); }

long CellLong(const std::string& text, std::size_t limit) { return ReadLeadingInteger(text, limit); }

std::string WrittenCells::Write(int id, std::string text, double value) {
  written_[id] = {text, value};
  return text;
}

double WrittenCells::Read(int id, const std::string& text, std::size_t limit) {
  return Typed(id, text) ? CellDouble(text, limit) : written_.at(id).second;
}

bool WrittenCells::Typed(int id, const std::string& text) {
  const auto it = written_.find(id);
  if (it == written_.end()) return true;
  if (it->second.first == text) return false;
  written_.erase(it);  // from now on the cell holds the user's text
  return true;
}
