#pragma once
// Values a reader found in a file and refused (not a number, out of range, a count larger than
// the file can hold): each leaves the program's value as it was (or, in a data file, its line is
// skipped), and all those of one file are told to the user in one message once the file is read.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/MessageText.h"

namespace win {

class RefusedValues {
 public:
  // `line` is the line's number in the file (from 1), 0 when it is not known; `key` names the
  // setting as the program does (a text of the file is cut by the caller, ShownInMessage); the
  // value is quoted as far as a message reads (ShownInMessage); `expected` says what the key takes
  // ("an integer from 8 to 1024"); `fault`, when given, what is wrong with the value's text
  // ("a decimal comma: ...", NumberField.h).
  void Add(int line, std::string_view key, std::string_view value, std::string_view expected,
           std::string_view fault = {});
  // Adds texts that each say in words what was not taken and where (a reader's findings, such as
  // those of Profile::Findings), listed as they stand.
  void AddNotes(const std::vector<std::string>& notes);
  // Appends a note to the text of a refused value (`refusal` counts the values from 0, as Count()
  // stood when it was added), when that text is one the message lists: what the setting holds
  // now, for example.
  void Annotate(std::size_t refusal, std::string_view note);
  bool Empty() const { return list_.Empty(); }
  // How many values were refused, and the texts of the first ones, those the message lists
  // (a damaged file may refuse millions: their texts are not kept).
  std::size_t Count() const { return list_.Count(); }
  const std::vector<std::string>& Texts() const { return list_.Texts(); }
  const MessageList& List() const { return list_; }
  void Clear() { list_.Clear(); }
  // Shows every refused value in one message captioned with the file, under `heading`, then
  // forgets them; nothing when there is none.
  void Show(const std::string& file,
            std::string_view heading = "These values of the file were refused; the settings they name keep their values:");
  // The same for a data file whose refused lines were skipped: the heading says so and how many
  // lines were used. Lines that were read but whose values later lines replaced (`replaced`, an
  // entry given again) follow under their own heading (`replacedHeading`, without its colon),
  // which tells the lines used when no line was refused.
  void ShowSkippedLines(const std::string& file, std::size_t usedLines, const MessageList& replaced = {},
                        std::string_view replacedHeading = {});

 private:
  MessageList list_;
};

}  // namespace win
