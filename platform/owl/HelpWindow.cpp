#include "platform/owl/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <algorithm>
#include <cctype>

#include "platform/owl/SvgPictures.h"
#include "platform/owl/TopLevelWindows.h"
#include "platform/win/Shell.h"

namespace {

// Heading blocks become anchors named after their text, so that links and the Help buttons
// can jump to a section.
void NameSections(QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    // The heading's own text: the view then goes to the heading, not to the line above it.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({QString::fromStdString(SectionName(block.text().toStdString()))});
    cursor.mergeCharFormat(anchor);
  }
}

QString ReadText(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(in.readAll());
}

ManualLinkUse UseOfManualLinkUrl(const QUrl& link, const QUrl& page) {
  const QUrl target = page.resolved(link);
  const QString scheme = target.scheme().toLower();
  if (scheme == "https" || scheme == "http") return ManualLinkUse::kOpenedOutside;
  if (!target.isLocalFile() || !page.isLocalFile()) return ManualLinkUse::kRefused;
  const QString folder = QDir::cleanPath(QFileInfo(page.toLocalFile()).absolutePath()) + "/";
  const QString file = QDir::cleanPath(target.toLocalFile());
  return file.startsWith(folder) ? ManualLinkUse::kShownHere : ManualLinkUse::kRefused;
}

// The browser loads a page itself (Markdown, by its suffix) for Help buttons, links, Back and
// Forward alike, and tells its new source afterwards: then the sections of the page are named
// and the view goes to the section asked for.
// Figures that are drawings (".svg", the program's own as "qrc:/pictures/...") are drawn at
// the screen's pixel ratio, at most kFigureWidth wide.
class ManualBrowser : public QTextBrowser {
 public:
  explicit ManualBrowser(QWidget* parent) : QTextBrowser(parent) {
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
      NameSections(*document());
      if (source.hasFragment()) scrollToAnchor(source.fragment());
    });
    // Every link is looked at before anything is opened (UseOfManualLink).
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
  }

  QVariant loadResource(int type, const QUrl& name) override {
    if (type != QTextDocument::ImageResource || !name.path().endsWith(".svg", Qt::CaseInsensitive))
      return QTextBrowser::loadResource(type, name);
    const QUrl url = source().resolved(name);
    const QString file = url.scheme() == "qrc" ? ":" + url.path() : url.toLocalFile();
    const QSize size = SvgPictureSize(file);
    if (size.isEmpty()) return {};
    const QSizeF shown = QSizeF(size) * std::min(1.0, kFigureWidth / size.width());
    const qreal ratio = devicePixelRatioF();
    QImage figure((shown * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    figure.setDevicePixelRatio(ratio);
    figure.fill(Qt::white);
    QPainter painter(&figure);
    DrawSvgPicture(painter, file, QRectF(QPointF(0, 0), shown));
    return figure;
  }

 private:
  void FollowLink(const QUrl& link) {
    const QUrl target = source().resolved(link);
    switch (UseOfManualLinkUrl(link, source())) {
      case ManualLinkUse::kShownHere: setSource(target); break;
      case ManualLinkUse::kOpenedOutside: win::OpenDocument(target.toString(QUrl::FullyEncoded).toStdString()); break;
      case ManualLinkUse::kRefused: break;
    }
  }

  static constexpr double kFigureWidth = 720;  // [logical pixels]
};

struct ManualWindow {
  QPointer<QMainWindow> window;
  ManualBrowser* browser = nullptr;
  QUrl contents;
};

ManualWindow& Manual() {
  static ManualWindow manual;
  return manual;
}

void CreateManualWindow() {
  ManualWindow& manual = Manual();
  auto* window = new QMainWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle("ORSO++ Manual");
  auto* browser = new ManualBrowser(window);
  window->setCentralWidget(browser);
  QToolBar* bar = window->addToolBar("Navigation");
  bar->setMovable(false);
  QAction* back = bar->addAction("Back", browser, &QTextBrowser::backward);
  QAction* forward = bar->addAction("Forward", browser, &QTextBrowser::forward);
  bar->addAction("Contents", browser, [browser] { browser->setSource(Manual().contents); });
  back->setEnabled(false);
  forward->setEnabled(false);
  QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  window->resize(820, 680);
  manual.window = window;
  manual.browser = browser;
}

bool HasSection(const std::string& file, const std::string& section) {
  const std::vector<std::string> sections = ManualSections(file);
  return std::find(sections.begin(), sections.end(), section) != sections.end();
}

}  // namespace

std::string SectionName(const std::string& heading) {
  std::string name;
  for (const char c : heading) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_')
      name += static_cast<char>(std::tolower(u));
    else if (c == ' ')
      name += '-';
  }
  return name;
}

ManualLinkUse UseOfManualLink(const std::string& link, const std::string& page) {
  return UseOfManualLinkUrl(QUrl(QString::fromStdString(link)),
                            QUrl::fromLocalFile(QString::fromStdString(page)));
}

std::vector<std::string> ManualSections(const std::string& file) {
  const QString text = ReadText(QString::fromStdString(file));
  std::vector<std::string> sections;
  if (text.isEmpty()) return sections;
  QTextDocument document;
  document.setMarkdown(text);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0) sections.push_back(SectionName(block.text().toStdString()));
  return sections;
}

bool ShowManualPage(const std::string& file, const std::string& section) {
  ManualWindow& manual = Manual();
  // A closed window deletes itself once the loop comes round again: a new one replaces it.
  if (!manual.window || !manual.window->isVisible()) CreateManualWindow();
  const QString path = QFileInfo(QString::fromStdString(file)).absoluteFilePath();
  manual.contents = QUrl::fromLocalFile(QFileInfo(path).dir().filePath("index.md"));
  QUrl page = QUrl::fromLocalFile(path);
  const bool found = section.empty() || HasSection(file, section);
  if (!section.empty() && found) page.setFragment(QString::fromStdString(section));
  // Shown first: the view can go to a section only once it has its size. Above the dialog
  // whose Help was pressed, back from the task bar, active.
  ShowTopLevelWindow(*manual.window);
  manual.browser->setSource(page);
  return found;
}

std::string ShownManualPage() {
  const ManualWindow& manual = Manual();
  if (!manual.window || !manual.window->isVisible()) return {};
  const QUrl source = manual.browser->source();
  std::string page = QFileInfo(source.toLocalFile()).fileName().toStdString();
  if (source.hasFragment()) page += "#" + source.fragment().toStdString();
  return page;
}

void CloseManualWindow() {
  if (Manual().window) Manual().window->close();
}
