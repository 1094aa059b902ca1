#pragma once
// The lists a reader's message gives: short whatever the file holds (millions of lines refused),
// so that the message is built at once and its box reads on any screen. What it quotes of a
// file is cut by ShownInMessage (FileLines.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Entries of one list that a message shows; the rest are counted.
inline constexpr std::size_t kListedEntries = 20;

// The entries of one list of a message ("line 12: ..."): the first kListedEntries are kept, the
// others only counted.
class MessageList {
 public:
  void Add(std::string text);
  // Whether an entry added now is listed: one that is not need not be put into words.
  bool HasRoom() const { return count_ < kListedEntries; }
  // Appends a note to the entry added as the entry-th (from 0), when it is listed.
  void Annotate(std::size_t entry, std::string_view note);
  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  const std::vector<std::string>& Texts() const { return texts_; }
  void Clear() { texts_.clear(), count_ = 0; }
  // The heading, the listed entries one a line, and "... and N more" for the others.
  std::string Text(std::string_view heading) const;

 private:
  std::vector<std::string> texts_;
  std::size_t count_ = 0;
};

}  // namespace win
