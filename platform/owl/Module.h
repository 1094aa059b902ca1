#pragma once
// Resources by numeric id: icons, cursors, bitmaps and strings that the program registers once
// (its own pictures are drawn in code) and loads by id, as windows and dialogs do.

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <functional>
#include <string>

class TModule {
 public:
  using IconFactory = std::function<QIcon()>;
  using CursorFactory = std::function<QCursor()>;
  using BitmapFactory = std::function<QPixmap()>;

  static void RegisterIcon(int id, IconFactory make);
  static void RegisterCursor(int id, CursorFactory make);
  static void RegisterBitmap(int id, BitmapFactory make);
  static void RegisterString(int id, const std::string& text);

  // A null icon for an id nobody registered.
  static QIcon LoadIcon(int id);
  // The arrow for an id nobody registered.
  static QCursor LoadCursor(int id);
  // A null pixmap for an id nobody registered.
  static QPixmap LoadBitmap(int id);
  // An empty text for an id nobody registered.
  static std::string LoadString(int id);
};
