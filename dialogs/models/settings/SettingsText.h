#pragma once
// Texts of the settings dialogs: the numbers of their cells (physics/LocaleFreeNumbers.h), the
// edit limits, which the dialog templates count with the terminating null, and the ready flag.

#include <cstddef>

#include "physics/LocaleFreeNumbers.h"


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
