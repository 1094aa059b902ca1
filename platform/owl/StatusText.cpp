#include "platform/owl/StatusText.h"

#include <utility>

namespace {

StatusTextShower& Shower() {
  static StatusTextShower shower;
  return shower;
}

}  // namespace

StatusTextShower SetStatusTextShower(StatusTextShower shower) {
  return std::exchange(Shower(), std::move(shower));
}

void ShowStatusText(const std::string& text) {
  if (Shower()) Shower()(text);
}
