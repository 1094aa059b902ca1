#pragma once
// The list-view control in report view (TListWindow), its columns and items, and the image
// list that gives its rows their pictures (TImageList).
//
// The list has single selection that stays visible without the focus. A row holds the text of
// column 0 and a picture index; the text of the other columns is asked of the owner (the
// display-information request) every time the list is drawn or a cell is read, so the list
// always shows what the owner holds. Mouse and key presses reach the virtual handlers below;
// each may run the platform's own handling (DefaultProcessing) before doing its own.

#include <QPixmap>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Controls.h"
#include "platform/owl/GdiObjects.h"

class QTreeView;
class ListWindowModel;

// Pictures of one size for the rows of lists: the list does not own them.
class TImageList {
 public:
  // Room for `initial` pictures, growing by `grow` (the room is a hint, the list grows as asked).
  TImageList(int width, int height, int initial, int grow);
  // Returns the index of the new picture (scaled to the list's size when it differs).
  int Add(const QPixmap& picture);
  void RemoveAll();
  int GetImageCount() const { return static_cast<int>(pictures_.size()); }
  const QPixmap& GetImage(int index) const;
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<QPixmap> pictures_;
};

struct TListWindColumn {
  enum TFormat { Left, Right, Center };
  std::string text;
  int width = 50;
  TFormat format = Left;
};

struct TListWindItem {
  std::string text;    // column 0
  int imageIndex = -1;  // in the list's small-image list; -1 none
};

// Flags of GetNextItem.
inline constexpr int LVNI_SELECTED = 0x0002;
// Which image list SetImageList attaches.
inline constexpr int LVSIL_SMALL = 1;

class TListWindow : public TControl {
 public:
  // The text of a cell beyond column 0 (item, sub-item), asked whenever it is needed.
  using DispInfoHandler = std::function<std::string(int item, int subItem)>;

  TListWindow(TWindow* parent, int id);
  ~TListWindow() override;

  int InsertColumn(int index, const TListWindColumn& column);
  int GetColumnCount() const;
  int GetColumnWidth(int column) const;
  bool SetColumnWidth(int column, int width);
  std::string GetColumnText(int column) const;
  TListWindColumn::TFormat GetColumnFormat(int column) const;

  // Inserts before row `index` (0 the top); returns the row's index.
  int InsertItem(const TListWindItem& item, int index = 0);
  bool DeleteAnItem(int index);
  bool DeleteAllItems();
  int GetItemCount() const;
  // Column 0 as inserted; other columns from the display-information request.
  std::string GetItemText(int item, int subItem) const;
  int GetItemImage(int item) const;
  void SetDispInfoHandler(DispInfoHandler handler) { dispInfo_ = std::move(handler); }

  void SetImageList(TImageList* images, int which = LVSIL_SMALL);
  TImageList* GetImageList(int which = LVSIL_SMALL) const;

  // The first row after `start` (-1: from the top) that is selected, or -1.
  int GetNextItem(int start, int flags = LVNI_SELECTED) const;
  // Selects one row (the others lose the selection) or clears the selection of a row.
  bool SetSel(int index, bool select);

  // Draws the rows again (their cells are asked again); RedrawItems draws rows first..last.
  void Invalidate();
  bool RedrawItems(int first, int last);

  void SetTextColor(const TColor& color);
  void SetTextBkColor(const TColor& color);
  void SetBkColor(const TColor& color);
  TColor GetTextColor() const { return textColor_; }
  TColor GetTextBkColor() const { return textBkColor_; }

  // The width a column is designed with for a list `clientWidth` pixels wide inside.
  using ColumnWidthRule = std::function<int(int column, int clientWidth)>;
  // Columns that keep every text whole: whenever rows are redrawn (and at FitColumnsToTexts,
  // after rows are inserted), each column takes its designed width, or more where its header or
  // one of its cells needs it; the list then widens, as little as it can, until every column has
  // its room (the other columns growing with it), up to the screen's width (beyond it the list
  // scrolls sideways). The list is designed as wide as it is when this is called; no rule leaves
  // the columns as they are set.
  void SetColumnsFitTexts(ColumnWidthRule designed);
  void FitColumnsToTexts();

  // The inside of the list (without its frame) in pixels.
  int GetClientWidth() const;
  int GetTopIndex() const;
  int GetCountPerPage() const;
  // The height of a row in pixels (0 when the list has no rows).
  int GetItemHeight() const;
  bool EnsureVisible(int index, bool partialOk);
  void SetFocus();
  QTreeView* View() const;

  // Mouse and key handlers; each default runs the platform's handling of the message.
  virtual void EvLButtonDblClk() { DefaultProcessing(); }
  virtual void EvLButtonDown() { DefaultProcessing(); }
  virtual void EvKeyDown(int key) { DefaultProcessing(); }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  // The platform's handling of the message being handled (at most once).
  void DefaultProcessing();

 private:
  friend class ListWindowView;
  std::unique_ptr<ListWindowModel> model_;
  DispInfoHandler dispInfo_;
  TImageList* images_ = nullptr;
  std::function<void()> pendingDefault_;
  TColor textColor_{0, 0, 0};
  TColor textBkColor_{255, 255, 255};
  TColor bkColor_{255, 255, 255};
  ColumnWidthRule designedWidth_;
  int designedClientWidth_ = 0;  // [pixels]
};
