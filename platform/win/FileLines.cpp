#include "platform/win/FileLines.h"

#include <algorithm>

#include "platform/win/NumberField.h"

namespace win {

bool FileLines::Next(std::string& line) {
  if (next_ >= text_.size()) return false;
  const std::size_t end = std::min(text_.find('\n', next_), text_.size());
  unended_ = end == text_.size();
  line.assign(text_.substr(next_, end - next_));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  next_ = end + 1;
  ++number_;
  return true;
}

bool FileLines::NextFilled(std::string& line) {
  while (Next(line))
    if (!IsBlankLine(line)) return true;
  return false;
}

bool IsBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsFieldBlank); }

}  // namespace win
