#include "montecarlo/McIsotopeList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "physics/MechanismNames.h"
#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/UserFileReading.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kMaxZ = 200;
constexpr int kMaxN = 200;
constexpr int kUnreadable = -777;  // a field that begins with a letter

bool IsSeparator(char c) { return c != '\0' && std::strchr("\t ,()[]{|}", c) != nullptr; }
bool IsLineEnd(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// Walks the fields of one line.
class FieldCursor {
 public:
  explicit FieldCursor(const char* text) : p_(text) {}

  // The next field as an integer (reading stops at its first non-numeric character, a field
  // that begins with a letter reads -777); false at the end of the line or for a field that
  // holds no number at all.
  bool Read(int& value) {
    SkipSeparators();
    if (IsLineEnd(*p_)) return false;
    if (*p_ >= 'B' && *p_ <= 'y') {
      value = kUnreadable;
    } else {
      char* end = nullptr;
      const long v = std::strtol(p_, &end, 10);
      if (end == p_) return false;
      value = static_cast<int>(std::clamp<long>(v, -1000000, 1000000));
      p_ = end;
    }
    while (!IsLineEnd(*p_) && !IsSeparator(*p_)) ++p_;
    return true;
  }
  // Whether another field follows.
  bool MoreFollows() {
    SkipSeparators();
    return !IsLineEnd(*p_);
  }
  const char* Position() const { return p_; }
  void MoveTo(const char* p) { p_ = p; }

 private:
  void SkipSeparators() {
    while (IsSeparator(*p_)) ++p_;
  }
  const char* p_;
};

// The record a Good or Trouble line gives: every result column 1, the mechanism in column 2.
Ccalc RecordOfLine(const McListLine& line) {
  Ccalc record(line.Z, line.N);
  record.SetResultsToOne();
  record.SetReactionMechanism(line.mechanism);
  for (std::size_t i = 0; i < line.charges.size(); ++i)
    record.SetStageCharge(static_cast<int>(i), line.charges[i]);
  return record;
}

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[300];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

McListLine ParseMcIsotopeListLine(const std::string& text, int stageCount) {
  McListLine line;
  if (!text.empty() && (text[0] == '!' || text[0] == ';')) {
    line.kind = McListLineKind::kComment;
    return line;
  }
  // The line's own end (a carriage return before it included) is no field separator of the
  // reaction search below.
  std::string body = text.substr(0, text.find('\n'));
  while (!body.empty() && body.back() == '\r') body.pop_back();

  FieldCursor fields(body.c_str());
  if (!fields.Read(line.Z) || !fields.Read(line.N)) return line;
  if (const char* r = std::strchr(fields.Position(), 'R')) {
    fields.MoveTo(r + 1);
  } else if (const char* cr = std::strchr(fields.Position(), '\r')) {
    fields.MoveTo(cr + 1);
  } else {
    line.reactionMissing = true;
  }
  if (!fields.Read(line.mechanism)) return line;
  if (line.Z < 1 || line.Z > kMaxZ || line.N < 0 || line.N > kMaxN || line.mechanism < 0 ||
      line.mechanism >= kMcListMechanisms || !fields.MoreFollows())
    return line;

  const int stages = std::max(1, stageCount);
  line.charges.assign(static_cast<std::size_t>(stages), line.Z);
  line.kind = McListLineKind::kGood;
  for (int i = 0; i < stages; ++i) {
    int q = 0;
    const bool read = fields.Read(q);
    const bool last = i == stages - 1;
    if (!read || q < 1 || q > line.Z || !(last || fields.MoreFollows())) {
      // From here on every stage keeps the fully stripped charge.
      line.kind = McListLineKind::kTrouble;
      break;
    }
    line.charges[static_cast<std::size_t>(i)] = q;
  }
  return line;
}

McListReading ReadMcIsotopeListFile(const std::string& path) {
  McListReading reading;
  ClearSecondCalcList();
  const win::UserTextFile file = win::OpenUserTextFile(path);
  if (!file) return reading;
  reading.opened = true;
  const int stageCount = Creglage(1, 0).GetChargeStateCount();

  std::string text;
  while (win::ReadFileLine(file.get(), text, kMcListLineLength)) {
    ++reading.total;
    // An empty line (also of blanks only) is no isotope: an editor leaves them, at the end too.
    if (win::IsBlankLine(text)) continue;
    const McListLine line = ParseMcIsotopeListLine(text, stageCount);
    // A reaction read from the bare number after N warns even when the line then fails.
    if (line.reactionMissing) reading.reactionWarning = true;
    switch (line.kind) {
      case McListLineKind::kComment: continue;
      case McListLineKind::kBad: ++reading.bad; continue;
      case McListLineKind::kTrouble:
        ++reading.trouble;
        reading.chargeWarning = true;
        break;
      case McListLineKind::kGood: ++reading.good; break;
    }
    ++reading.perMechanism[static_cast<std::size_t>(line.mechanism)];
    if (SecondCalcList.IsFull())
      ++reading.dropped;
    else
      AppendToSecondCalcList(RecordOfLine(line));
  }
  return reading;
}

std::string McListWarning(const McListReading& reading) {
  if (reading.chargeWarning) return kMcListChargeWarning;
  if (reading.reactionWarning) return kMcListReactionWarning;
  return {};
}

std::vector<std::string> McListReading::ReportLines(const std::string& path) const {
  std::vector<std::string> lines = {" ", "File: " + path, " ", " ", "_______LINES_______", " ",
                                    Format("Total:\t%d", total), Format("Good:\t%d", good),
                                    Format("Bad:\t%d", bad), Format("Trouble:\t%d", trouble)};
  if (dropped > 0)
    lines.push_back(Format("Left out, the list holds at most %d records:\t%d",
                           kSecondCalcListCapacity, dropped));
  for (const char* text : {" ", " ", "______Reactions_____", " "}) lines.emplace_back(text);
  for (int m = 0; m < kMcListMechanisms; ++m)
    if (perMechanism[static_cast<std::size_t>(m)] > 0)
      lines.push_back(Format("%02d__%s:\t%d", m, MechanismName(m).c_str(),
                             perMechanism[static_cast<std::size_t>(m)]));
  return lines;
}

std::string McIsotopeListText(const CalcResultList& list, int& written) {
  std::string text = "; Z\tN\tReaction\tQ1\tQ2.. \n";
  written = std::min(list.Last() + 1, kSecondCalcListCapacity);
  for (int i = 0; i < written; ++i) {
    const Ccalc& record = *list.At(i);
    text += Format("%d\t%d\tR%d", record.GetZ(), record.GetN(), record.GetReactionMechanism());
    const int stages = std::max(1, record.GetChargeStateCount());
    for (int s = 0; s < stages; ++s) text += Format("\t%d+", record.GetStageCharge(s));
    text += '\n';
  }
  return text;
}

int WriteMcIsotopeListFile(const std::string& path, int& leftOut) {
  int written = 0;
  const std::string text = McIsotopeListText(CalcList, written);
  leftOut = CalcList.Last() + 1 - written;
  if (!win::WriteFileAtomically(path, text)) return -1;
  CopyCalcListToSecondList();
  return written;
}
