#pragma once
// Sets a variable for a while and puts its former value back when the scope ends, by any exit
// (return, stop request, exception).

#include <utility>

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), saved_(variable) {
    variable_ = std::move(value);
  }
  // Keeps the current value and restores it at the end of the scope.
  explicit ScopedValue(T& variable) : variable_(variable), saved_(variable) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { variable_ = saved_; }

  const T& Saved() const { return saved_; }

 private:
  T& variable_;
  T saved_;
};
