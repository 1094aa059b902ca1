#pragma once
// Resources by numeric id: icons and cursors that the program registers once (its own
// pictures, drawn in code) and loads by id, as windows and dialogs do.

#include <QCursor>
#include <QIcon>
#include <functional>

class TModule {
 public:
  using IconFactory = std::function<QIcon()>;
  using CursorFactory = std::function<QCursor()>;

  static void RegisterIcon(int id, IconFactory make);
  static void RegisterCursor(int id, CursorFactory make);

  // A null icon for an id nobody registered.
  static QIcon LoadIcon(int id);
  // The arrow for an id nobody registered.
  static QCursor LoadCursor(int id);
};
