#include "physics/reactions/FissionBarrierTable.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "numerics/NoValue.h"
#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr std::size_t kLineCharacters = 199;

// A number at the start of the token (as the C library reads it), or none for a word.
std::optional<double> NumberOf(const std::string& token) {
  const char* begin = token.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  return value;
}

double BarrierOrNoValue(const std::optional<double>& value) {
  return value && *value > 0 ? *value : kNoValue;
}

}  // namespace

// --- s_FB_user

s_FB_user::s_FB_user(int A, int Z, double inner, double outer)
    : A_(A), Z_(Z), key_(MakeKey(A, Z)), inner_(inner), outer_(outer) {}

s_FB_user::~s_FB_user() {
  if (previous_) previous_->next_ = next_;
  if (next_) next_->previous_ = previous_;
}

void s_FB_user::SetBarriers(double inner, double outer) {
  inner_ = inner;
  outer_ = outer;
}

double s_FB_user::Value(int column) const {
  switch (column) {
    case kInnerBarrier:
      return inner_ >= 0 ? inner_ : kNoValue;
    case kOuterBarrier:
      return outer_ >= 0 ? outer_ : kNoValue;
    case kLargerBarrier:
      if (inner_ >= 0 || outer_ >= 0) return std::max(inner_, outer_);
      return kNoValue;
    default:
      return kNoValue;
  }
}

// --- s_FB_table

s_FB_table::s_FB_table(const std::string& path) { Read(path); }

s_FB_table::~s_FB_table() {
  while (tail_) {
    s_FB_user* previous = tail_->GetPrevious();
    delete tail_;
    tail_ = previous;
  }
}

bool s_FB_table::Read(const std::string& path) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return false;
  win::FileLines file(*text);
  std::string line;
  while (file.Next(line)) {
    if (line.size() > kLineCharacters) line.resize(kLineCharacters);
    if (!line.empty() && line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<std::string> tokens;
    for (std::string token; fields >> token && tokens.size() < 4;) tokens.push_back(token);
    if (tokens.size() < 3) continue;
    const std::optional<double> Z = NumberOf(tokens[0]);
    const std::optional<double> A = NumberOf(tokens[1]);
    if (!Z || !A || static_cast<int>(*Z) <= 0 || static_cast<int>(*A) <= 0) continue;
    const double inner = BarrierOrNoValue(NumberOf(tokens[2]));
    const double outer = tokens.size() > 3 ? BarrierOrNoValue(NumberOf(tokens[3])) : kNoValue;
    AddOrUpdate(static_cast<int>(*A), static_cast<int>(*Z), inner, outer);
  }
  return true;
}

void s_FB_table::AddOrUpdate(int A, int Z, double inner, double outer) {
  if (Find(A, Z)) {
    current_->SetBarriers(inner, outer);
    return;
  }
  auto* record = new s_FB_user(A, Z, inner, outer);
  if (!head_) {
    head_ = tail_ = record;
    return;
  }
  tail_->SetNext(record);
  record->SetPrevious(tail_);
  tail_ = record;
}

bool s_FB_table::Find(int A, int Z) {
  current_ = nullptr;
  const int key = s_FB_user::MakeKey(A, Z);
  for (s_FB_user* record = head_; record; record = record->GetNext()) {
    if (record->GetKey() == key) {
      current_ = record;
      return true;
    }
  }
  return false;
}

double s_FB_table::Barrier(int A, int Z, int column) {
  if (!head_) return kBarrierTableEmpty;
  if (!Find(A, Z)) return kBarrierTableNucleusAbsent;
  return current_->Value(column);
}

int s_FB_table::GetCount() const {
  int count = 0;
  for (const s_FB_user* record = head_; record; record = record->GetNext()) ++count;
  return count;
}

// --- The four tables of the program

namespace {

std::array<std::unique_ptr<s_FB_table>, kLastTableBarrierModel - kFirstTableBarrierModel + 1>&
LoadedTables() {
  static std::array<std::unique_ptr<s_FB_table>,
                    kLastTableBarrierModel - kFirstTableBarrierModel + 1>
      tables;
  return tables;
}

bool IsTableModel(int model) {
  return model >= kFirstTableBarrierModel && model <= kLastTableBarrierModel;
}

}  // namespace

std::string FissionBarrierTableFileName(int model) {
  switch (model) {
    case 3:
      return "fis-barrier-etfsi.dat";
    case 4:
      return "fis-barrier-user.dat";
    case 5:
      return "fis-barrier-Tessik08.dat";
    case 6:
      return "fis-barrier-Tessik15.dat";
    default:
      return {};
  }
}

void LoadFissionBarrierTables(const std::string& binFolder) {
  for (int model = kFirstTableBarrierModel; model <= kLastTableBarrierModel; ++model) {
    const std::filesystem::path path =
        std::filesystem::path(binFolder) / FissionBarrierTableFileName(model);
    SetFissionBarrierTable(model, std::make_unique<s_FB_table>(path.string()));
  }
}

void ReleaseFissionBarrierTables() {
  for (auto& table : LoadedTables()) table.reset();
}

s_FB_table* FissionBarrierTableOf(int model) {
  return IsTableModel(model) ? LoadedTables()[model - kFirstTableBarrierModel].get() : nullptr;
}

void SetFissionBarrierTable(int model, std::unique_ptr<s_FB_table> table) {
  if (IsTableModel(model)) LoadedTables()[model - kFirstTableBarrierModel] = std::move(table);
}
