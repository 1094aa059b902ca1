#pragma once
// A slot of the file-name table pointed at another file while a command reads it (a map of a
// facility's files), its former text given back when the scope ends, by whatever exit: the
// user's setting is never left pointing at the command's file.

#include <string>
#include <string_view>

class ScopedFileNameText {
 public:
  ScopedFileNameText(int slot, std::string_view text);
  ~ScopedFileNameText();
  ScopedFileNameText(const ScopedFileNameText&) = delete;
  ScopedFileNameText& operator=(const ScopedFileNameText&) = delete;

 private:
  int slot_;
  std::string saved_;
};
