/*
 * Converts numbers to and from edit text with to_chars and from_chars, which ignore the locale;
 * both readers first strip the leading characters that from_chars would reject.
 */
#include "plot/dialogs/DialogNumbers.h"

#include <charconv>
#include <string_view>

#include "physics/NumberText.h"

namespace {

std::string_view NumberHead(const std::string& text) {
  std::string_view view = text;
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  // Only one plus is dropped: "+5" reads 5, but "++5" finds no number and gives 0.
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  return view;
}

}  // namespace

std::string NumberText(char kind, int precision, double value) {
  // Any kind other than 'f' or 'e' is written in the general format.
  const std::chars_format format = kind == 'f'   ? std::chars_format::fixed
                                   : kind == 'e' ? std::chars_format::scientific
                                                 : std::chars_format::general;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  std::string text(buffer, result.ptr);
  TrimNumberText(text);
  return text;
}

double ReadNumberText(const std::string& text) {
  const std::string_view head = NumberHead(text);
  double value = 0;
  std::from_chars(head.data(), head.data() + head.size(), value);
  return value;
}

long ReadIntegerText(const std::string& text) {
  const std::string_view head = NumberHead(text);
  // The zero stays when no digits are found or the number does not fit a long.
  long value = 0;
  std::from_chars(head.data(), head.data() + head.size(), value);
  return value;
}
