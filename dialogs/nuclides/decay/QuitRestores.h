#pragma once
// The settings a dialog changes live and puts back when the user leaves it without OK: each
// watched setting keeps the value it had when watched until Restore puts it back or Keep
// forgets it.

#include <functional>
#include <vector>

class QuitRestores {
 public:
  template <class T>
  void Watch(T& setting) {
    restores_.push_back([&setting, saved = setting] { setting = saved; });
  }
  void Restore() {
    for (const auto& restore : restores_) restore();
    restores_.clear();
  }
  void Keep() { restores_.clear(); }

 private:
  std::vector<std::function<void()>> restores_;
};
