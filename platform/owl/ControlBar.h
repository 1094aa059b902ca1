#pragma once
// Tool bars: a TDockableControlBar holds buttons with glyphs (bitmaps by resource id) that
// send their command ids, and separators of given widths; the user may drag it out of its
// harbor and dock it again. THarbor is the docking place of a decorated frame.

#include <string>
#include <variant>
#include <vector>

#include "platform/owl/Frame.h"
#include "platform/owl/GdiObjects.h"
#include "platform/owl/Window.h"

class QAction;
class QObject;
class QToolBar;

// A button: the glyph (TModule::LoadBitmap) and the command it sends; its tool tip is the
// command's hint (TModule::LoadString), which the status bar shows while the pointer moves over
// the button.
struct TButtonGadget {
  int glyphId;
  int commandId;
};
// An empty gap of a width in pixels.
struct TSeparatorGadget {
  int width;
};

class TDockableControlBar : public TWindow {
 public:
  TDockableControlBar(TWindow* parent, const TFont& font, const std::string& caption);

  void Insert(const TButtonGadget& button);
  void Insert(const TSeparatorGadget& separator);

  QToolBar* Bar() const;
  // The button of a command (null before Create or when there is none).
  QAction* ButtonOf(int commandId) const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void LayoutChildren() override;

 private:
  void AddGadget(const std::variant<TButtonGadget, TSeparatorGadget>& gadget);

  TFont font_;
  std::vector<std::variant<TButtonGadget, TSeparatorGadget>> gadgets_;
  QObject* hints_ = nullptr;  // shows a button's hint as the pointer moves over it; owned by the bar
};

class THarbor {
 public:
  explicit THarbor(TDecoratedFrame& frame) : frame_(frame) {}
  void Insert(TDockableControlBar& bar, TLocation location) { frame_.Insert(bar, location); }

 private:
  TDecoratedFrame& frame_;
};
