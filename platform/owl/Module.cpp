#include "platform/owl/Module.h"

#include <map>

namespace {

template <class Value>
std::map<int, Value>& Table() {
  static std::map<int, Value> table;
  return table;
}

template <class Value>
const Value* Find(int id) {
  const auto it = Table<Value>().find(id);
  return it == Table<Value>().end() ? nullptr : &it->second;
}

}  // namespace

void TModule::RegisterIcon(int id, IconFactory make) { Table<IconFactory>()[id] = std::move(make); }

void TModule::RegisterCursor(int id, CursorFactory make) { Table<CursorFactory>()[id] = std::move(make); }

void TModule::RegisterBitmap(int id, BitmapFactory make) { Table<BitmapFactory>()[id] = std::move(make); }

void TModule::RegisterString(int id, const std::string& text) { Table<std::string>()[id] = text; }

QIcon TModule::LoadIcon(int id) {
  const IconFactory* make = Find<IconFactory>(id);
  return make ? (*make)() : QIcon();
}

QCursor TModule::LoadCursor(int id) {
  const CursorFactory* make = Find<CursorFactory>(id);
  return make ? (*make)() : QCursor(Qt::ArrowCursor);
}

QPixmap TModule::LoadBitmap(int id) {
  const BitmapFactory* make = Find<BitmapFactory>(id);
  return make ? (*make)() : QPixmap();
}

std::string TModule::LoadString(int id) {
  const std::string* text = Find<std::string>(id);
  return text ? *text : std::string();
}
