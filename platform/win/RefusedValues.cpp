#include "platform/win/RefusedValues.h"

#include "platform/win/FileLines.h"
#include "platform/win/MessageBox.h"

namespace win {

void RefusedValues::Add(int line, std::string_view key, std::string_view value,
                        std::string_view expected, std::string_view fault) {
  if (!list_.HasRoom()) {
    list_.Add({});  // counted, not put into words
    return;
  }
  std::string text = line > 0 ? "line " + std::to_string(line) + ": " : std::string();
  text += std::string(key) + " = " + ShownInMessage(value);
  text += " (" + (fault.empty() ? std::string() : std::string(fault) + "; ") + "expected " +
          std::string(expected) + ")";
  list_.Add(std::move(text));
}

void RefusedValues::AddNotes(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) list_.Add(list_.HasRoom() ? note : std::string());
}

void RefusedValues::Annotate(std::size_t refusal, std::string_view note) { list_.Annotate(refusal, note); }

void RefusedValues::Show(const std::string& file, std::string_view heading) {
  if (Empty()) return;
  const std::string message = list_.Text(heading);
  Clear();
  MessageBox(nullptr, message, file, MB_OK | MB_ICONWARNING);
}

void RefusedValues::ShowSkippedLines(const std::string& file, std::size_t usedLines, const MessageList& replaced,
                                     std::string_view replacedHeading) {
  if (Empty() && replaced.Empty()) return;
  const std::string used = std::to_string(usedLines) + (usedLines == 1 ? " line was" : " lines were") + " used:";
  std::string message;
  if (!Empty()) message = list_.Text("These lines of the file were refused and skipped; " + used);
  if (!replaced.Empty())
    message += (message.empty() ? "" : "\n\n") +
               replaced.Text(std::string(replacedHeading) + (Empty() ? "; " + used : std::string(":")));
  Clear();
  MessageBox(nullptr, message, file, MB_OK | MB_ICONWARNING);
}

}  // namespace win
