#pragma once
// Texts of the settings dialogs: numbers printed with a printf format ("%.3f", "%.6f", "%.3e",
// "%g", "%d") and tidied by TrimNumberText, always with a point whatever the user's locale;
// numbers read back from a cell; and the edit limits, which the dialog templates count with
// the terminating null.

#include <cstddef>
#include <string>

// value printed with format (one conversion: %.Nf, %.Ne, %.Ng or %d) and trimmed.
std::string SettingsNumberText(const char* format, double value);
// The leading number of text ("12.5abc" reads 12.5; no number reads 0), the first
// `characters` characters only (0: all), independent of the locale.
double ReadSettingsNumber(const std::string& text, std::size_t characters = 0);
// The leading whole number, as text-to-long reads it (a real is cut: "40.9" reads 40).
long ReadSettingsInteger(const std::string& text, std::size_t characters = 0);

// The characters an edit admits when its template limit counts the terminating null.
constexpr std::size_t EditCharacters(std::size_t limitWithNull) {
  return limitWithNull > 0 ? limitWithNull - 1 : 0;
}

// The ready flag of a settings dialog: clear while the dialog fills or rewrites its own
// controls, so that the change handlers it triggers do nothing.
class ReadyFlag {
 public:
  bool IsReady() const { return ready_; }
  void Set() { ready_ = true; }

  // Clears the flag for the scope and puts its state back afterwards.
  class Pause {
   public:
    explicit Pause(ReadyFlag& flag) : flag_(flag), was_(flag.ready_) { flag_.ready_ = false; }
    ~Pause() { flag_.ready_ = was_; }
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    ReadyFlag& flag_;
    bool was_;
  };

 private:
  bool ready_ = false;
};
