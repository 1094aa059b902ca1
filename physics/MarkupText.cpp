#include "physics/MarkupText.h"

#include <algorithm>

std::string StripDollars(std::string_view text) {
  std::string plain;
  std::copy_if(text.begin(), text.end(), std::back_inserter(plain),
               [](char c) { return c != '$'; });
  return plain;
}

std::string WithoutMarkup(std::string_view text) {
  std::string plain;
  std::copy_if(text.begin(), text.end(), std::back_inserter(plain),
               [](char c) { return c != '$' && c != '~'; });
  return plain;
}
