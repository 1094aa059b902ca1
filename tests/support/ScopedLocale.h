#pragma once
// The C library's locale (every category) set for one scope and restored afterwards: the locale
// a desktop gives, as Qt's application object takes it at start-up (setlocale(LC_ALL, "")).

#include <clocale>
#include <string>

// A locale with a decimal comma, generated on the test machines by the test command
// (localedef -i de_DE -f UTF-8 de_DE.UTF-8).
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
    set_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, old_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // Whether the machine has the locale (otherwise nothing changed).
  bool IsSet() const { return set_; }

 private:
  std::string old_;
  bool set_ = false;
};

// Whether the machine has the locale.
inline bool IsLocaleInstalled(const char* name) { return ScopedLocale(name).IsSet(); }
