#pragma once
// Validators of edit controls. A validator checks each keystroke (IsValidInput: the
// text as it would become) and the whole text when the dialog closes (IsValid); Error
// tells the user what is allowed.

#include <bitset>
#include <string>

class TWindow;

class TValidator {
 public:
  virtual ~TValidator() = default;
  // The typed text as the user meant it, before it is checked; the default keeps it.
  virtual std::string AsMeant(const std::string& text) const { return text; }
  // Whether text may stand while the user types.
  virtual bool IsValidInput(const std::string& text) const { return true; }
  // Whether text is a complete, acceptable value.
  virtual bool IsValid(const std::string& text) const { return IsValidInput(text); }
  // Reports an invalid value to the user.
  virtual void Error(TWindow* owner) const;
};

// Accepts only characters of a set written as in "0-9.eE+ -": single characters and
// ranges "a-z"; a '-' that cannot make a range (at an end, or between characters in falling
// order as in "+- ") is itself a member. A set with the decimal point but no comma takes a
// typed comma for the point: a decimal comma (the decimal key of a German keypad, a habit of
// comma locales) becomes the point the program reads.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(const std::string& characterSet);
  std::string AsMeant(const std::string& text) const override;
  bool IsValidInput(const std::string& text) const override;
  void Error(TWindow* owner) const override;
  bool Accepts(char c) const { return allowed_[static_cast<unsigned char>(c)]; }

 private:
  std::string characterSet_;
  std::bitset<256> allowed_;
};

// Whole numbers in [min, max].
class TRangeValidator : public TFilterValidator {
 public:
  TRangeValidator(long min, long max);
  bool IsValid(const std::string& text) const override;
  void Error(TWindow* owner) const override;

 private:
  long min_;
  long max_;
};
