#pragma once
// TStatusBar: the bar at the bottom of a decorated frame. On its left the message area (the
// text of SetText, replaced by the hint of a highlighted menu item or button while there is
// one); then its gadgets, each a text field of a fixed width in characters. Child windows
// (a check box) may stand on it at positions of their own.
//
// Every text is shown whole, on a narrow or scaled screen too: a message longer than the room
// beside the gadgets takes a line of its own above them (and wraps when longer than the bar); a
// hint longer than the message area covers the whole bar while it is shown. A hint goes when
// another window takes the keys (a dialog opens, a menu closes): it belongs to what the mouse
// points at, not to what the user has chosen since.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/GdiObjects.h"
#include "platform/owl/Window.h"

class QGridLayout;
class QLabel;
class QStatusBar;

// Borders of gadgets.
enum class TBorderStyle { kNone, kPlain, kRaised, kRecessed };
// Alignment of a text gadget's text.
enum class TAlign { kLeft, kCenter, kRight };

// A text field of the status bar, at least numChars average characters of the bar's font wide.
class TTextGadget {
 public:
  TTextGadget(int id, TBorderStyle border, TAlign align, int numChars, const std::string& text = {});
  ~TTextGadget();
  TTextGadget(const TTextGadget&) = delete;
  TTextGadget& operator=(const TTextGadget&) = delete;

  int GetId() const { return id_; }
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  // Its rectangle in the status bar's client coordinates (empty before the bar exists).
  TRect GetBounds() const;
  // Room kept free at the left end of the field [pixels] (for a control standing there).
  void SetLeftMargin(int pixels) { leftMargin_ = pixels; }
  // Called whenever the gadget moves or changes its size (the bar lays itself out).
  void SetBoundsChangedHandler(std::function<void()> handler);

 private:
  friend class TStatusBar;
  QLabel* MakeLabel(const QFont& font);

  struct BoundsWatcher final : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::function<void()> onChange;
  };

  int id_;
  TBorderStyle border_;
  TAlign align_;
  int numChars_;
  int leftMargin_ = 0;
  std::string text_;
  QLabel* label_ = nullptr;  // owned by the status bar's widget
  BoundsWatcher boundsWatcher_;
};

class TStatusBar : public TWindow {
 public:
  // font: the font of the message area and the gadgets; modeIndicators (the keyboard modes of
  // the classic bar) are not shown.
  TStatusBar(TWindow* parent, TBorderStyle border, bool modeIndicators, const TFont& font);

  // Appends a gadget (owned by the bar) after the message area and the gadgets before it.
  void Insert(std::unique_ptr<TTextGadget> gadget);
  TTextGadget* GadgetWithId(int id) const;
  const std::vector<std::unique_ptr<TTextGadget>>& Gadgets() const { return gadgets_; }

  // The message area: SetText sets its text (the hint stays in front while one is shown);
  // SetHintText shows a hint, an empty one removes it.
  void SetText(const std::string& text);
  std::string GetText() const { return text_; }
  void SetHintText(const std::string& hint);
  // What the message area shows: the hint while there is one, else the text.
  std::string GetShownText() const;

  QStatusBar* Bar() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  // Watches the face of the bar, whose size decides where the message and a hint go, and holds
  // the connections to Qt's bar: destroyed first of the members, it tells this bar nothing after.
  struct FaceWatcher final : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::function<void()> onSizeKnown;
  };

  QLabel* NewTextLabel(QWidget* parent) const;
  void AddGadgetLabel(TTextGadget& gadget);
  // Puts the message beside the gadgets or on a line of its own, and shows the hint (Qt's
  // status-bar message) in the message area or over the whole bar.
  void ShowTexts();
  bool MessageFitsBesideGadgets() const;

  TBorderStyle border_;
  TFont font_;
  std::string text_;
  QWidget* face_ = nullptr;  // the message area and the gadgets, owned by the bar's widget
  QGridLayout* grid_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* wideHint_ = nullptr;  // a hint over the whole bar
  bool messageOnOwnLine_ = false;
  std::vector<std::unique_ptr<TTextGadget>> gadgets_;
  FaceWatcher faceWatcher_;
};
