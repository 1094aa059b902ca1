#include "montecarlo/catcher/ExcitationFile.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "distributions/distribution2.h"

namespace {

constexpr std::string_view kSeparators = "\t ,()[]{|}";

// The next field of the line from pos on, read as a number; none when the line has no further
// field or the field does not begin with a number.
std::optional<double> NextNumber(const std::string& line, std::size_t& pos, bool& hasField) {
  const std::size_t begin = line.find_first_not_of(kSeparators, pos);
  hasField = begin != std::string::npos;
  if (!hasField) return std::nullopt;
  const std::size_t end = std::min(line.find_first_of(kSeparators, begin), line.size());
  pos = end;
  const std::string field = line.substr(begin, end - begin);
  char* stop = nullptr;
  const double value = std::strtod(field.c_str(), &stop);
  if (stop == field.c_str()) return std::nullopt;
  return value;
}

bool IsComment(const std::string& line) { return !line.empty() && (line[0] == '!' || line[0] == ';'); }

}  // namespace

int ReadExcitationFilePass(distribution2* function, int mode, const std::string& path) {
  if (path.empty()) return kExcitationOpenError;
  std::ifstream file(path);
  if (!file.is_open()) return kExcitationOpenError;
  int rows = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!IsComment(line)) {
      std::size_t pos = 0;
      bool hasField = false;
      const std::optional<double> E = NextNumber(line, pos, hasField);
      if (!E) return kExcitationWrongData;
      const std::optional<double> cs = NextNumber(line, pos, hasField);
      if (!cs) return kExcitationWrongData;
      if (mode == 1 && function != nullptr && function->GetLastIndex() >= rows) function->SetPoint(rows, *E, *cs);
      ++rows;
    }
    if (file.eof()) return rows;  // a last line without line break
  }
  return rows <= 1 ? kExcitationReadError : rows;
}

std::string ExcitationFileErrorText(int code) {
  switch (code) {
    case kExcitationOpenError: return "File  open error!\nCheck path";
    case kExcitationReadError: return "File reading error";
    case kExcitationWrongData: return "wrong data";
    case kExcitationWrongRows: return "wrong \"number of rows\" value";
    default: break;
  }
  if (code <= kExcitationFillOffset)
    return "The file changed while it was read (" + ExcitationFileErrorText(code - kExcitationFillOffset) + ")";
  return "Unknown error " + std::to_string(code) + " of the excitation function file";
}
