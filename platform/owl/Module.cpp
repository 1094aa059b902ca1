#include "platform/owl/Module.h"

#include <map>

namespace {

std::map<int, TModule::IconFactory>& Icons() {
  static std::map<int, TModule::IconFactory> icons;
  return icons;
}

std::map<int, TModule::CursorFactory>& Cursors() {
  static std::map<int, TModule::CursorFactory> cursors;
  return cursors;
}

}  // namespace

void TModule::RegisterIcon(int id, IconFactory make) { Icons()[id] = std::move(make); }

void TModule::RegisterCursor(int id, CursorFactory make) { Cursors()[id] = std::move(make); }

QIcon TModule::LoadIcon(int id) {
  const auto it = Icons().find(id);
  return it == Icons().end() ? QIcon() : it->second();
}

QCursor TModule::LoadCursor(int id) {
  const auto it = Cursors().find(id);
  return it == Cursors().end() ? QCursor(Qt::ArrowCursor) : it->second();
}
