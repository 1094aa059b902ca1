#include "platform/win/RefusedValues.h"

#include "platform/win/FileLines.h"
#include "platform/win/MessageBox.h"

namespace win {
namespace {

// A damaged file may refuse thousands of values: the message lists the first ones.
constexpr std::size_t kListedRefusals = 20;

}  // namespace

void RefusedValues::Add(int line, std::string_view key, std::string_view value,
                        std::string_view expected, std::string_view fault) {
  if (count_++ >= kListedRefusals) return;
  std::string text = line > 0 ? "line " + std::to_string(line) + ": " : std::string();
  text += std::string(key) + " = " + ShownInMessage(value);
  text += " (" + (fault.empty() ? std::string() : std::string(fault) + "; ") + "expected " +
          std::string(expected) + ")";
  texts_.push_back(std::move(text));
}

void RefusedValues::AddNotes(const std::vector<std::string>& notes) {
  for (const std::string& note : notes)
    if (count_++ < kListedRefusals) texts_.push_back(note);
}

void RefusedValues::Annotate(std::size_t refusal, std::string_view note) {
  if (refusal < texts_.size()) texts_[refusal] += std::string(note);
}

void RefusedValues::Show(const std::string& file, std::string_view heading) {
  if (Empty()) return;
  std::string message = std::string(heading) + "\n";
  for (const std::string& text : texts_) message += "\n" + text;
  if (count_ > texts_.size()) message += "\n... and " + std::to_string(count_ - texts_.size()) + " more";
  Clear();
  MessageBox(nullptr, message, file, MB_OK | MB_ICONWARNING);
}

void RefusedValues::ShowSkippedLines(const std::string& file, std::size_t usedLines) {
  Show(file, "These lines of the file were refused and skipped; " + std::to_string(usedLines) +
                 (usedLines == 1 ? " line was" : " lines were") + " used:");
}

}  // namespace win
