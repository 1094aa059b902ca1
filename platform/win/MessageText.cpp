#include "platform/win/MessageText.h"

namespace win {
namespace {

bool IsQuoteBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A byte that continues a UTF-8 character (10xxxxxx).
bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string QuotedExcerpt(std::string_view text) {
  while (!text.empty() && IsQuoteBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsQuoteBlank(text.back())) text.remove_suffix(1);
  std::string quoted;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') continue;
    if (!ContinuesCharacter(text[i]) && characters++ == kQuotedLength) return quoted + "...";
    quoted += text[i];
  }
  return quoted;
}

void MessageList::Add(std::string text) {
  if (count_++ < kListedEntries) texts_.push_back(std::move(text));
}

void MessageList::Annotate(std::size_t entry, std::string_view note) {
  if (entry < texts_.size()) texts_[entry] += note;
}

std::string MessageList::Text(std::string_view heading) const {
  std::string text = std::string(heading) + "\n";
  for (const std::string& entry : texts_) text += "\n" + entry;
  if (count_ > texts_.size()) text += "\n... and " + std::to_string(count_ - texts_.size()) + " more";
  return text;
}

}  // namespace win
