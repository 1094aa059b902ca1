#pragma once
// The block list of the line dialogs (control 150): TMListWindow, a list in report view whose
// double click edits the selected block (command 142, sent) and whose mouse and key presses
// tell the dialog that the selection may have changed (command 111, posted, so the list has
// moved its selection before the dialog looks), and the filling that the three dialogs share.

#include <functional>
#include <memory>

#include "platform/owl/ListWindow.h"
#include "separator/editing/LineLists.h"

class BLOCK;
class TDialog;

inline constexpr int IDC_BLOCK_LIST = 150;
inline constexpr int CM_SELECTION_CHANGED = 111;
inline constexpr int CM_EDIT_BLOCK = 142;
inline constexpr int CM_HELP = 9;

class TMListWindow : public TListWindow {
 public:
  TMListWindow(TWindow* parent, int id);
  void EvLButtonDblClk() override;
  void EvLButtonDown() override;
  void EvKeyDown(int key) override;
  // The list's size in the dialog [pixels], as its dialog resource gives it; it widens for
  // columns that need more room.
  void SetSize(int width, int height);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  int width_ = 0;
  int height_ = 0;
};

// One line list of a dialog: the list window, its row pictures and the list it shows. The cells
// beyond column 0 come from `cell` (row, column) whenever the list is drawn.
class LineListView {
 public:
  using CellText = std::function<std::string(int row, int column)>;

  // Creates the list in the dialog at a layout cell, `width` by `height` pixels.
  LineListView(TDialog* dialog, LineList list, const TLayoutCell& place, int width, int height, CellText cell);
  // The list window belongs to the dialog; it keeps no picture of this view.
  ~LineListView();
  LineListView(const LineListView&) = delete;
  LineListView& operator=(const LineListView&) = delete;
  // Colours, the image list and the columns scaled to the list's width, each at least as wide
  // as its texts (the dialog's set-up). The dialog opens with the keyboard in the list: the
  // arrow keys choose the block to edit.
  void Setup();
  // Rows and pictures made again from the line, in beam order; returns the row count.
  int Fill();
  int RowCount() const { return images_.GetImageCount(); }
  // The first selected row, or -1.
  int SelectedRow() const;
  void Select(int row);
  // Scrolls the row into view when it lies outside the rows shown.
  void ShowRow(int row);
  TMListWindow& Window() const { return *window_; }
  LineList List() const { return list_; }

 private:
  TMListWindow* window_;
  TImageList images_;
  LineList list_;
};

// Gives a dialog the application's large and small icons.
void TakeApplicationIcons(TDialog& dialog);

// Clears a ready flag while a dialog writes its own cells and sets it back afterwards.
class CellsBeingFilled {
 public:
  explicit CellsBeingFilled(bool& ready) : ready_(ready), saved_(ready) { ready_ = false; }
  ~CellsBeingFilled() { ready_ = saved_; }
  CellsBeingFilled(const CellsBeingFilled&) = delete;
  CellsBeingFilled& operator=(const CellsBeingFilled&) = delete;

 private:
  bool& ready_;
  bool saved_;
};
