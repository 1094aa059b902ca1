#pragma once
// Hooks: the functions and objects through which a lower layer reaches code above it (a
// window or dialog of the application, a service of the main window). Each hook is one named
// global object, defined in the source file that calls it; it registers itself when the
// program is loaded, so that every hook can be listed. The application installs each of them
// at start (app/ProgramHooks.cpp); a layer used without the application (tests, tools) gets
// the hook's fallback.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class HookSlot {
 public:
  explicit HookSlot(std::string name);
  HookSlot(const HookSlot&) = delete;
  HookSlot& operator=(const HookSlot&) = delete;

  const std::string& Name() const { return name_; }
  virtual bool IsInstalled() const = 0;

 protected:
  ~HookSlot() = default;  // hooks are static objects, never deleted through the base

 private:
  std::string name_;
};

// Every hook of the program, in the order they were loaded.
const std::vector<const HookSlot*>& ProgramHooks();
// The names of the hooks that nothing has installed.
std::vector<std::string> HooksLeftAtFallback();

// A hook holding a T that tests true when set: a std::function, a pointer or a shared_ptr.
template <class T>
class Hook final : public HookSlot {
 public:
  explicit Hook(std::string name, T fallback = T{}) : HookSlot(std::move(name)), fallback_(std::move(fallback)) {}

  // Installs the value (an empty one brings the fallback back); returns the one installed before.
  T Install(T value) { return std::exchange(installed_, std::move(value)); }
  bool IsInstalled() const override { return static_cast<bool>(installed_); }
  // The installed value, else the fallback (which may be empty).
  const T& Get() const { return installed_ ? installed_ : fallback_; }
  // Calls the installed function, else the fallback.
  template <class... Arguments>
  decltype(auto) operator()(Arguments&&... arguments) const {
    return Get()(std::forward<Arguments>(arguments)...);
  }

 private:
  T installed_{};
  T fallback_;
};

// A hook kept elsewhere (a member of a record of services, an entry of a registry), listed
// under its name with the test of whether it is installed.
class HookCheck final : public HookSlot {
 public:
  HookCheck(std::string name, std::function<bool()> installed)
      : HookSlot(std::move(name)), installed_(std::move(installed)) {}
  bool IsInstalled() const override { return installed_(); }

 private:
  std::function<bool()> installed_;
};
