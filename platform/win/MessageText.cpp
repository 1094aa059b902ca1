#include "platform/win/MessageText.h"

namespace win {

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
