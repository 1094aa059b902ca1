/*
 * Shows rows and columns in a Qt tree view that is driven through TListWindow. The model belongs
 * to the TListWindow and not to the view, so rows and columns can be filled in before the widget
 * exists. The view draws what the model answers, and the model asks the owner for texts, pictures
 * and colours. Left clicks and key presses travel the other way: they reach the owner's handlers
 * first, and Qt acts on them when DefaultProcessing is called. After SetColumnsFitTexts, redraw
 * requests also measure the columns again.
 */
#include "platform/owl/ListWindow.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/owl/DialogBody.h"

namespace {

QColor QtColor(const TColor& c) { return QColor(c.Red(), c.Green(), c.Blue()); }

Qt::Alignment AlignmentOf(TListWindColumn::TFormat format) {
  switch (format) {
    case TListWindColumn::Center: return Qt::AlignCenter;
    case TListWindColumn::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

// --- TImageList

TImageList::TImageList(int width, int height, int initial, int /*grow*/) : width_(width), height_(height) {
  // A negative count would become a huge size when cast, so it counts as 0.
  pictures_.reserve(static_cast<std::size_t>(std::max(initial, 0)));
}

// Returns the index that items carry as imageIndex. A null picture is stored too and takes an
// index of its own. Other sizes are scaled to fit inside the cell with their proportions kept: in
// a 16 x 16 list a 32 x 16 picture becomes 16 x 8.
int TImageList::Add(const QPixmap& picture) {
  const bool fits = picture.isNull() || (picture.width() == width_ && picture.height() == height_);
  pictures_.push_back(fits ? picture : picture.scaled(width_, height_, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return GetImageCount() - 1;
}

void TImageList::RemoveAll() { pictures_.clear(); }

// An index out of range, such as -1, gives an empty picture. It is static because the caller gets
// a reference, which must outlive the call.
const QPixmap& TImageList::GetImage(int index) const {
  static const QPixmap none;
  return index >= 0 && index < GetImageCount() ? pictures_[static_cast<std::size_t>(index)] : none;
}

// --- The rows and columns as the view reads them

class ListWindowModel final : public QAbstractTableModel {
 public:
  explicit ListWindowModel(TListWindow& owner) : owner_(owner) {}

  // Rows have no children: with a valid parent the count must be 0, or the tree view would look
  // for rows nested under each row.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(items.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
      // Texts beyond column 0 are not stored in the rows; GetItemText asks the owner's callback
      // for them whenever the view wants the cell.
      case Qt::DisplayRole: return QString::fromStdString(owner_.GetItemText(row, column));
      case Qt::DecorationRole:
        if (column == 0 && owner_.GetImageList())
          return owner_.GetImageList()->GetImage(items[static_cast<std::size_t>(row)].imageIndex);
        return {};
      case Qt::TextAlignmentRole:
        return static_cast<int>(AlignmentOf(columns[static_cast<std::size_t>(column)].format));
      case Qt::ForegroundRole: return QtColor(owner_.GetTextColor());
      case Qt::BackgroundRole: return QtColor(owner_.GetTextBkColor());
      default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const TListWindColumn& c = columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return QString::fromStdString(c.text);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(AlignmentOf(c.format));
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Qt needs the announcement before and after the change to keep the view and its selection in
  // step. The index must already lie within the rows (the end included), which InsertItem sees to
  // by clamping it.
  void InsertRow(int index, const TListWindItem& item) {
    beginInsertRows({}, index, index);
    items.insert(items.begin() + index, item);
    endInsertRows();
  }
  void RemoveRow(int index) {
    beginRemoveRows({}, index, index);
    items.erase(items.begin() + index);
    endRemoveRows();
  }
  void Clear() {
    beginResetModel();
    items.clear();
    endResetModel();
  }
  void InsertColumn(int index, const TListWindColumn& column) {
    beginInsertColumns({}, index, index);
    columns.insert(columns.begin() + index, column);
    endInsertColumns();
  }
  // Both ends are included. Without a row or a column there is no corner cell to name, so nothing
  // is sent.
  void Refresh(int first, int last) {
    if (items.empty() || columns.empty()) return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
  }

  // TListWindow reads both vectors directly, but rows and columns must be added and removed
  // through the methods above, or the view is not told. A column's width may be written directly,
  // since the view takes its widths from the header.
  std::vector<TListWindItem> items;
  std::vector<TListWindColumn> columns;

 private:
  TListWindow& owner_;
};

// --- The view: its mouse and key presses go to the owner's handlers first

class ListWindowView final : public QTreeView {
 public:
  ListWindowView(TListWindow& owner, QWidget* parent) : QTreeView(parent), owner_(owner) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The owner's handlers are for the left button; the other buttons go straight to Qt.
    if (event->button() != Qt::LeftButton) return QTreeView::mousePressEvent(event);
    Route([this, event] { QTreeView::mousePressEvent(event); }, [this] { owner_.EvLButtonDown(); });
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QTreeView::mouseDoubleClickEvent(event);
    Route([this, event] { QTreeView::mouseDoubleClickEvent(event); }, [this] { owner_.EvLButtonDblClk(); });
  }
  void keyPressEvent(QKeyEvent* event) override {
    Route([this, event] { QTreeView::keyPressEvent(event); }, [this, event] { owner_.EvKeyDown(event->key()); });
  }

 private:
  // Leaves Qt's own handling with the owner while the handler runs, so the handler decides whether
  // and when it happens. What was not used is dropped afterwards, because it holds a pointer to an
  // event that is valid only during this call.
  void Route(std::function<void()> platform, const std::function<void()>& handler) {
    owner_.pendingDefault_ = std::move(platform);
    handler();
    owner_.pendingDefault_ = nullptr;
  }
  TListWindow& owner_;
};

// --- TListWindow

TListWindow::TListWindow(TWindow* parent, int id)
    : TControl(parent, id, {}), model_(std::make_unique<ListWindowModel>(*this)) {}

TListWindow::~TListWindow() {
  // The view goes before the model it shows.
  if (QTreeView* view = View()) view->setModel(nullptr);
}

QWidget* TListWindow::CreateWidget(QWidget* parentWidget) {
  auto* view = new ListWindowView(*this, parentWidget);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  // Qt takes one height for all rows, which GetItemHeight and GetCountPerPage count on when they
  // measure row 0 alone.
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A stretched last column would not keep the width set for it, and FitColumnsToTexts needs every
  // column to do so.
  view->header()->setStretchLastSection(false);
  view->header()->setSectionsMovable(false);
  // The model goes in before the widths are set: the header has no sections to resize until it
  // knows the columns.
  view->setModel(model_.get());
  if (images_) view->setIconSize(QSize(images_->GetWidth(), images_->GetHeight()));
  for (int c = 0; c < GetColumnCount(); ++c) view->header()->resizeSection(c, GetColumnWidth(c));
  QPalette palette = view->palette();
  palette.setColor(QPalette::Base, QtColor(bkColor_));
  palette.setColor(QPalette::Text, QtColor(textColor_));
  view->setPalette(palette);
  return view;
}

QTreeView* TListWindow::View() const { return static_cast<QTreeView*>(GetWidget()); }

// Runs the Qt handling that Route left for the current event. It is taken out before it runs, so a
// second call for the same event does nothing, and neither does a call outside an event.
void TListWindow::DefaultProcessing() {
  if (!pendingDefault_) return;
  const auto platform = std::move(pendingDefault_);
  pendingDefault_ = nullptr;
  platform();
}

// The index is clamped and the one really used is returned: with 3 columns, 10 appends at 3 and -1
// inserts at 0.
int TListWindow::InsertColumn(int index, const TListWindColumn& column) {
  index = std::clamp(index, 0, GetColumnCount());
  model_->InsertColumn(index, column);
  if (IsCreated()) View()->header()->resizeSection(index, column.width);
  return index;
}

int TListWindow::GetColumnCount() const { return static_cast<int>(model_->columns.size()); }

// Once the view exists its header is asked, since the user may have dragged a column to a width
// the model does not know.
int TListWindow::GetColumnWidth(int column) const {
  if (column < 0 || column >= GetColumnCount()) return 0;
  if (IsCreated()) return View()->header()->sectionSize(column);
  return model_->columns[static_cast<std::size_t>(column)].width;
}

bool TListWindow::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount()) return false;
  model_->columns[static_cast<std::size_t>(column)].width = width;
  if (IsCreated()) View()->header()->resizeSection(column, width);
  return true;
}

std::string TListWindow::GetColumnText(int column) const {
  return column >= 0 && column < GetColumnCount() ? model_->columns[static_cast<std::size_t>(column)].text : "";
}

TListWindColumn::TFormat TListWindow::GetColumnFormat(int column) const {
  return column >= 0 && column < GetColumnCount() ? model_->columns[static_cast<std::size_t>(column)].format
                                                  : TListWindColumn::Left;
}

// Clamped like a column's index. The columns are not fitted here; that waits for the next redraw
// request.
int TListWindow::InsertItem(const TListWindItem& item, int index) {
  index = std::clamp(index, 0, GetItemCount());
  model_->InsertRow(index, item);
  return index;
}

bool TListWindow::DeleteAnItem(int index) {
  if (index < 0 || index >= GetItemCount()) return false;
  model_->RemoveRow(index);
  return true;
}

bool TListWindow::DeleteAllItems() {
  model_->Clear();
  return true;
}

int TListWindow::GetItemCount() const { return static_cast<int>(model_->items.size()); }

// Column 0 can be read even when no column has been inserted yet, hence the lower bound of 1.
std::string TListWindow::GetItemText(int item, int subItem) const {
  if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= std::max(GetColumnCount(), 1)) return {};
  if (subItem == 0) return model_->items[static_cast<std::size_t>(item)].text;
  return dispInfo_ ? dispInfo_(item, subItem) : std::string();
}

int TListWindow::GetItemImage(int item) const {
  return item >= 0 && item < GetItemCount() ? model_->items[static_cast<std::size_t>(item)].imageIndex : -1;
}

void TListWindow::SetImageList(TImageList* images, int /*which*/) {
  // Just the pointer is kept and nothing here deletes it, so the picture list must live as long as
  // it is set.
  images_ = images;
  if (IsCreated() && images_) View()->setIconSize(QSize(images_->GetWidth(), images_->GetHeight()));
}

TImageList* TListWindow::GetImageList(int /*which*/) const { return images_; }

// Finds the lowest selected row after start, or -1. Start at -1 to include row 0: with row 4
// selected, -1 gives 4 and 4 gives -1, which ends a loop that feeds the result back in.
int TListWindow::GetNextItem(int start, int /*flags*/) const {
  if (!IsCreated()) return -1;
  const QModelIndexList rows = View()->selectionModel()->selectedRows();
  int found = -1;
  for (const QModelIndex& index : rows)
    if (index.row() > start && (found < 0 || index.row() < found)) found = index.row();
  return found;
}

// Selecting replaces the earlier selection and makes the row the current one for the keyboard;
// deselecting leaves the current row where it is.
bool TListWindow::SetSel(int index, bool select) {
  if (!IsCreated() || index < 0 || index >= GetItemCount()) return false;
  QItemSelectionModel* selection = View()->selectionModel();
  const QModelIndex cell = model_->index(index, 0);
  if (select)
    selection->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else
    selection->select(cell, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  return true;
}

void TListWindow::Invalidate() { RedrawItems(0, GetItemCount() - 1); }

// Both ends are included and cut to the rows there are. An empty list gives 0 to -1, so nothing is
// redrawn and the result is false.
bool TListWindow::RedrawItems(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, GetItemCount() - 1);
  if (first > last) return false;
  model_->Refresh(first, last);
  // Texts from the callback can change without the model noticing, so this is where the columns
  // are measured again.
  FitColumnsToTexts();
  if (IsCreated()) View()->viewport()->update();
  return true;
}

// The rule gives a column's designed width for a given list width. Call this when the widget
// exists and has its designed size: the client width read here is the one the fitting starts from
// and, but for a narrow screen, does not go below.
void TListWindow::SetColumnsFitTexts(ColumnWidthRule designed) {
  designedWidth_ = std::move(designed);
  designedClientWidth_ = GetClientWidth();
  FitColumnsToTexts();
}

void TListWindow::FitColumnsToTexts() {
  if (!designedWidth_ || !IsCreated()) return;
  QTreeView* view = View();
  const int count = GetColumnCount();
  // What each column's texts need: the widest cell as the view draws it (picture and margins
  // included), and the header's text with a margin.
  const QHeaderView& header = *view->header();
  const int headerMargin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  std::vector<int> needed(static_cast<std::size_t>(count));
  for (int c = 0; c < count; ++c) {
    // The cast is needed because QTreeView makes sizeHintForColumn protected, while its base class
    // has it public.
    const int cells = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c);
    const int title = header.fontMetrics().horizontalAdvance(QString::fromStdString(GetColumnText(c))) + headerMargin;
    needed[static_cast<std::size_t>(c)] = std::max(cells, title);
  }
  const auto width = [&](int c, int clientWidth) {
    return std::max(designedWidth_(c, clientWidth), needed[static_cast<std::size_t>(c)]);
  };
  const auto total = [&](int clientWidth) {
    int sum = 0;
    for (int c = 0; c < count; ++c) sum += width(c, clientWidth);
    return sum;
  };
  // The narrowest list whose columns all have their room: the columns short of room at a width
  // keep what they need, the others grow in proportion to the list, so the next width follows
  // from theirs; a few steps settle it.
  int client = designedClientWidth_;
  // Example: two columns designed at half the list each, a list of 200 and needs of 150 and 40.
  // The total is 150 + 100 = 250, too wide; kept is 150 and growing 0.5, so the next width is 150
  // / 0.5 = 300, where 150 + 150 fits and the loop ends.
  for (int step = 0; step < count + 2 && total(client) > client; ++step) {
    int kept = 0;
    double growing = 0;  // the others' share of the list's width
    for (int c = 0; c < count; ++c)
      if (designedWidth_(c, client) < needed[static_cast<std::size_t>(c)])
        kept += needed[static_cast<std::size_t>(c)];
      else
        growing += static_cast<double>(designedWidth_(c, client)) / client;
    // At least one pixel more each step, so that rounding cannot stall the loop. When the growing
    // columns alone take the whole width or more, the division has no usable result and the total
    // is taken instead.
    client = std::max(client + 1, growing < 1 ? static_cast<int>(std::ceil(kept / (1 - growing))) : total(client));
  }
  if (total(client) > client) client = total(client);
  // As designed at least, but within the screen beside the frame and margins of the window
  // around the list (a narrow or scaled screen): the list scrolls its columns sideways itself.
  constexpr int kWindowAroundList = 64;  // [pixels]
  client = std::min(std::max(client, designedClientWidth_),
                    ScreenAreaOf(*view).width() - kWindowAroundList - 2 * view->frameWidth());
  // Worked out at the final width: where the screen has cut the list short, each column still gets
  // what its texts need.
  for (int c = 0; c < count; ++c) SetColumnWidth(c, width(c, client));
  // The client width lies inside the frame, so the frame is added on both sides.
  view->setFixedWidth(client + 2 * view->frameWidth());
}

// Cells ask for this colour each time they are drawn, so a redraw is enough once the view exists.
void TListWindow::SetTextColor(const TColor& color) {
  textColor_ = color;
  Invalidate();
}

void TListWindow::SetTextBkColor(const TColor& color) {
  textBkColor_ = color;
  Invalidate();
}

// Colours the view's ground, while SetTextBkColor colours the cells. Before the view exists the
// colour is just kept, and CreateWidget applies it.
void TListWindow::SetBkColor(const TColor& color) {
  bkColor_ = color;
  if (!IsCreated()) return;
  QPalette palette = View()->palette();
  palette.setColor(QPalette::Base, QtColor(color));
  View()->setPalette(palette);
}

int TListWindow::GetClientWidth() const {
  if (!IsCreated()) return 0;
  return View()->width() - 2 * View()->frameWidth();
}

// Looks up the row just inside the viewport's top left corner; 0 also stands for no row found
// there.
int TListWindow::GetTopIndex() const {
  if (!IsCreated() || GetItemCount() == 0) return 0;
  const QModelIndex top = View()->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

int TListWindow::GetItemHeight() const {
  if (!IsCreated() || GetItemCount() == 0) return 0;
  return View()->sizeHintForRow(0);
}

// Counts whole rows: a viewport of 105 pixels with rows of 20 gives 5. A row taller than the
// viewport still counts as 1, while 0 means no view or no rows.
int TListWindow::GetCountPerPage() const {
  const int height = GetItemHeight();
  if (height <= 0) return 0;
  const int page = View()->viewport()->height() / height;
  return std::max(page, 1);
}

bool TListWindow::EnsureVisible(int index, bool /*partialOk*/) {
  if (!IsCreated() || index < 0 || index >= GetItemCount()) return false;
  View()->scrollTo(model_->index(index, 0));
  return true;
}

void TListWindow::SetFocus() {
  if (IsCreated()) View()->setFocus();
}
