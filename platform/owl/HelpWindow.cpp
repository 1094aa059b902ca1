#include "platform/owl/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <algorithm>
#include <cctype>

namespace {

// Heading blocks become anchors named after their text, so that links and the Help buttons
// can jump to a section.
void NameSections(QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    QTextCursor cursor(block);
    cursor.select(QTextCursor::BlockUnderCursor);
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

class ManualBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType) override {
    QUrl page = name;
    page.setFragment({});
    if (page != loadedPage_) {
      document()->setBaseUrl(page);
      document()->setMarkdown(ReadText(page.toLocalFile()));
      NameSections(*document());
      loadedPage_ = page;
    }
    if (name.hasFragment())
      scrollToAnchor(name.fragment());
    else
      verticalScrollBar()->setValue(0);
  }

 private:
  QUrl loadedPage_;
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
  browser->setOpenExternalLinks(true);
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
  if (!manual.window) CreateManualWindow();
  const QString path = QFileInfo(QString::fromStdString(file)).absoluteFilePath();
  manual.contents = QUrl::fromLocalFile(QFileInfo(path).dir().filePath("index.md"));
  QUrl page = QUrl::fromLocalFile(path);
  const bool found = section.empty() || HasSection(file, section);
  if (!section.empty() && found) page.setFragment(QString::fromStdString(section));
  manual.browser->setSource(page);
  manual.window->show();
  manual.window->raise();
  manual.window->activateWindow();
  return found;
}

void CloseManualWindow() {
  if (Manual().window) Manual().window->close();
}
