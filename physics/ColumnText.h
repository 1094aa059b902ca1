#pragma once
// Lines of the text windows composed in character columns: each text is written at its
// column, the line padded with blanks up to it, and the line ends after the last text.

#include <string>
#include <string_view>

class ColumnText {
 public:
  ColumnText() = default;
  explicit ColumnText(std::string_view start) : text_(start) {}

  // Writes text at column at; what stood from there on is replaced.
  ColumnText& At(std::size_t at, std::string_view text) {
    text_.resize(at, ' ');
    text_ += text;
    return *this;
  }
  // Writes text at column at over what stands there; what stood beyond its end stays.
  ColumnText& Over(std::size_t at, std::string_view text) {
    if (text_.size() < at + text.size()) text_.resize(at + text.size(), ' ');
    text_.replace(at, text.size(), text);
    return *this;
  }
  ColumnText& Append(std::string_view text) {
    text_ += text;
    return *this;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

