#include "dialogs/blocks/line/LineList.h"

#include <QApplication>
#include <QTreeView>

#include "platform/owl/Dialog.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/PostedMessages.h"
#include "separator/editing/LineColumns.h"

namespace {

constexpr int kPictureWidth = 31;
constexpr int kPictureHeight = 20;
constexpr int kPictureRoom = 15;
constexpr int kPictureGrowth = 5;
const TColor kListText{50, 0, 100};
const TColor kListBackground{220, 230, 249};

TListWindColumn::TFormat FormatOf(ColumnAlignment alignment) {
  return alignment == ColumnAlignment::kCentre ? TListWindColumn::Center : TListWindColumn::Left;
}

}  // namespace

// --- TMListWindow

TMListWindow::TMListWindow(TWindow* parent, int id) : TListWindow(parent, id) {}

void TMListWindow::EvLButtonDblClk() { SendCommand(GetParentO(), CM_EDIT_BLOCK); }

void TMListWindow::EvLButtonDown() {
  DefaultProcessing();
  PostCommand(GetParentO(), CM_SELECTION_CHANGED);
}

void TMListWindow::EvKeyDown(int) {
  DefaultProcessing();
  PostCommand(GetParentO(), CM_SELECTION_CHANGED);
}

void TMListWindow::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

QWidget* TMListWindow::CreateWidget(QWidget* parentWidget) {
  QWidget* view = TListWindow::CreateWidget(parentWidget);
  // As the resource gives it; wider when its columns need it (LineListView::Setup).
  if (width_ > 0 && height_ > 0) view->setFixedSize(width_, height_);
  return view;
}

// --- LineListView

LineListView::LineListView(TDialog* dialog, LineList list, const TLayoutCell& place, int width, int height,
                           CellText cell)
    : window_(new TMListWindow(dialog, IDC_BLOCK_LIST)),
      images_(kPictureWidth, kPictureHeight, kPictureRoom, kPictureGrowth),
      list_(list) {
  window_->SetLayoutCell(place);
  window_->SetDispInfoHandler(std::move(cell));
  window_->SetSize(width, height);
}

LineListView::~LineListView() { window_->SetImageList(nullptr, LVSIL_SMALL); }

void LineListView::Setup() {
  window_->SetTextColor(kListText);
  window_->SetTextBkColor(kListBackground);
  window_->SetBkColor(kListBackground);
  window_->SetImageList(&images_, LVSIL_SMALL);
  const auto columns = ListColumns(list_);
  const int width = window_->GetClientWidth();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const int column = static_cast<int>(c);
    window_->InsertColumn(column, {columns[c].header, ScaledColumnWidth(list_, column, width),
                                   FormatOf(columns[c].alignment)});
  }
  // No field value, name or label is cut: its column widens, and the list with it.
  window_->SetColumnsFitTexts([list = list_](int column, int clientWidth) {
    return ScaledColumnWidth(list, column, clientWidth);
  });
  window_->SetFocus();
}

int LineListView::Fill() {
  images_.RemoveAll();
  window_->DeleteAllItems();
  window_->SetImageList(&images_, LVSIL_SMALL);
  const std::vector<BLOCK*> blocks = ListedBlocks(list_);
  // From the last block to the first, each row at the top: the rows stand in beam order.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    const int picture = images_.Add(PictureById(RowPicture(list_, **it)));
    window_->InsertItem({RowLabel(list_, **it), picture}, 0);
  }
  window_->FitColumnsToTexts();
  return RowCount();
}

int LineListView::SelectedRow() const { return window_->GetNextItem(-1, LVNI_SELECTED); }

void LineListView::Select(int row) { window_->SetSel(row, true); }

void LineListView::ShowRow(int row) {
  if (window_->GetItemHeight() <= 0) return;
  const int top = window_->GetTopIndex();
  if (row < top || row >= top + window_->GetCountPerPage()) window_->EnsureVisible(row, false);
}

void TakeApplicationIcons(TDialog& dialog) {
  if (dialog.IsCreated()) dialog.GetWidget()->setWindowIcon(QApplication::windowIcon());
}
