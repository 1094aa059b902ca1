#include "platform/win/ProfileRefusals.h"

#include <cstddef>
#include <vector>

#include "platform/win/Profile.h"
#include "platform/win/RefusedValues.h"

namespace win {

bool ReadCheckedProfileValue(const Profile& profile, std::string_view section, std::string_view key,
                             RefusedValues* refused,
                             const std::function<std::optional<ValueRefusal>(const std::string& value)>& read) {
  std::vector<std::size_t> refusals;  // as counted by `refused`
  const int held = profile.TakeValue(section, key, [&](const Profile::EntryLine& line) {
    const std::optional<ValueRefusal> refusal = read(line.value);
    if (!refusal) return true;
    if (refused) {
      refusals.push_back(refused->Count());
      refused->Add(line.number, "[" + std::string(section) + "] " + std::string(key), line.value, refusal->expected,
                   refusal->fault);
    }
    return false;
  });
  if (held > 0)
    for (const std::size_t refusal : refusals)
      refused->Annotate(refusal, ": the value of line " + std::to_string(held) + " holds.");
  return held > 0;
}

}  // namespace win
