#pragma once
// TToolBox: a strip of picture buttons (TButtonGadget) in a grid of a given number of columns,
// filled row by row in the order of insertion. A button shows the picture with its picture
// id (platform/owl/Pictures.h), shows its hint when the mouse enters it, and sends its command
// id to the tool box's EvCommand when clicked.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Window.h"

class QToolButton;

class TButtonGadget {
 public:
  TButtonGadget(int pictureId, int commandId) : pictureId_(pictureId), id_(commandId) {}

  int GetId() const { return id_; }
  int GetPictureId() const { return pictureId_; }
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 private:
  friend class TToolBox;
  int pictureId_;
  int id_;
  bool enabled_ = true;
  QToolButton* button_ = nullptr;  // while the tool box's widget exists
};

class TToolBox : public TWindow {
 public:
  explicit TToolBox(TWindow* parent, int columns = 1);
  ~TToolBox() override;

  // Appends a button (the tool box owns it); after Create the strip is laid out again.
  void Insert(TButtonGadget* gadget);
  // Takes the button out and deletes it; false when it is not in the tool box.
  bool Remove(TButtonGadget* gadget);
  const std::vector<std::unique_ptr<TButtonGadget>>& Gadgets() const { return gadgets_; }
  // The command ids of the buttons, in their order.
  std::vector<int> GadgetIds() const;
  // The hint of a command id (shown as the button's tooltip).
  void SetHintSource(std::function<std::string(int id)> hint) { hint_ = std::move(hint); }
  std::string HintOf(int id) const { return hint_ ? hint_(id) : std::string(); }
  // The size the strip needs in pixels.
  TSize GetDesiredSize() const;
  // As many columns as the strip needs to show every button within `height` pixels (one at
  // least); laid out again when that changes. Returns the strip's size.
  TSize FitToHeight(int height);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void LayoutChildren() override;

 private:
  void Rebuild();

  int columns_;
  std::vector<std::unique_ptr<TButtonGadget>> gadgets_;
  std::function<std::string(int)> hint_;
};
