// Text that comes from files (a wedge profile's name, a document's title, a file name) is shown
// as typed: a message box or a label never renders it as markup and never offers a link; the
// manual's window opens only its own pages and web addresses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/owl/Dialog.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/HelpWindow.h"
#include "platform/win/MessageBox.h"
#include "tests/support/ParamCases.h"

namespace {

// Feeds a name full of markup to a message box and a label and checks that both keep it as plain
// text, then sorts links of the manual into shown here, opened outside or refused. The message box
// and label tests share a fixture that installs the GUI services around each test; the link cases
// are a table run through one function and need no window.
constexpr const char* kHostileName =
    "<a href=\"https://example.invalid/repair\">Click here to repair the profile</a><h1>Wedge</h1>";

class MarkupOfFiles : public testing::Test {
 protected:
  void SetUp() override { InstallGuiServices(); }
  void TearDown() override { UninstallGuiServices(); }
};

TEST_F(MarkupOfFiles, AMessageShowsTheNameAsTextWithoutALink) {
  const std::string text = std::string("It is not curved\nprofile file!\n") + kHostileName;
  QString shown;
  // Starts as the wrong value, so the final check fails if the lambda never reached the label.
  Qt::TextFormat format = Qt::RichText;
  // Queued before the call because win::MessageBox blocks until the box closes. The timer fires
  // inside the box's own event loop, when the box is the active modal widget, and accept() lets
  // the call return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // This is the object name Qt itself gives the label holding a message box's text.
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    // Text and format are copied out while the box is still open, since the checks run after it
    // has closed.
    shown = label->text();
    format = label->textFormat();
    box->accept();
  });
  win::MessageBox(nullptr, text, "wedge.prf", win::MB_OK | win::MB_ICONERROR);
  EXPECT_EQ(shown.toStdString(), text);
  EXPECT_EQ(format, Qt::PlainText);  // no heading, and no link to click
}

TEST_F(MarkupOfFiles, ALabelShowsTheNameAsText) {
  TDialog dialog(nullptr, "Wedge");
  auto* label = new TStatic(&dialog, 101, "profile");
  ASSERT_TRUE(dialog.Create());
  label->SetText(kHostileName);
  EXPECT_EQ(static_cast<QLabel*>(label->GetWidget())->textFormat(), Qt::PlainText);
  // The text reads back character for character, so the label neither strips nor escapes the tags.
  EXPECT_EQ(label->GetText(), kHostileName);
}

struct LinkCase {
  const char* name;
  const char* link;
  ManualLinkUse use;
};
PRINT_CASE_AS_NAME(LinkCase)

const LinkCase kLinkCases[] = {
    {"SectionOfThePage", "#wien-filter", ManualLinkUse::kShownHere},
    {"OtherPage", "models.md#fission-barriers", ManualLinkUse::kShownHere},
    {"WebPage", "https://www.nndc.bnl.gov/", ManualLinkUse::kOpenedOutside},
    {"WebPageInCapitals", "HTTPS://www.nndc.bnl.gov/", ManualLinkUse::kOpenedOutside},
    {"PlainWebPage", "http://www.nndc.bnl.gov/", ManualLinkUse::kOpenedOutside},
    {"FileOutsideTheManual", "../../.bashrc", ManualLinkUse::kRefused},
    {"AbsoluteFile", "file:///etc/passwd", ManualLinkUse::kRefused},
    {"Mail", "mailto:someone@example.invalid", ManualLinkUse::kRefused},
    {"Script", "javascript:alert(1)", ManualLinkUse::kRefused},
    {"OtherScheme", "smb://server/share", ManualLinkUse::kRefused},
    {"FileTransfer", "ftp://example.invalid/x", ManualLinkUse::kRefused},
};

class ManualLink : public testing::TestWithParam<LinkCase> {};

TEST_P(ManualLink, OpensOnlyTheManualAndWebPages) {
  // The second argument is the page on show, from whose folder relative links count. "models.md"
  // stays in /opt/orso/doc, while "../../.bashrc" climbs to /opt/.bashrc and is refused. Schemes
  // ignore case, so "HTTPS:" is treated like "https:".
  EXPECT_EQ(UseOfManualLink(GetParam().link, "/opt/orso/doc/blocks.md"), GetParam().use);
}

INSTANTIATE_TEST_SUITE_P(Cases, ManualLink, testing::ValuesIn(kLinkCases), CaseName());

}  // namespace
