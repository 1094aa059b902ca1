/*
 * Turns a help key or a context number into a place in the manual and shows it. Both routes end in
 * OpenHelpPage, which either hands the joined address to the desktop or splits the page at its '#'
 * into a file and a section for the manual's window. The base and the context table are static, so
 * each registration stays in force until it is replaced.
 */
#include "platform/owl/HelpPages.h"

#include <filesystem>
#include <map>

#include "platform/owl/HelpWindow.h"
#include "platform/owl/ManualPages.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Shell.h"

namespace {

std::string& DocumentationBase() {
  static std::string base;
  return base;
}

bool IsAddress(const std::string& base) { return base.find("://") != std::string::npos; }

std::map<unsigned long, std::string>& HelpContextPages() {
  static std::map<unsigned long, std::string> pages;
  return pages;
}

}  // namespace

void SetDocumentationBase(const std::string& base) { DocumentationBase() = base; }

const std::string& GetDocumentationBase() { return DocumentationBase(); }

bool OpenHelpPage(const std::string& key) {
  const std::string page = ManualPageOf(key);
  if (IsAddress(DocumentationBase())) return win::OpenDocument(DocumentationBase() + page);
  const std::size_t hash = page.find('#');
  // Base and page are joined as they stand, so a folder must end with its separator: "doc/" and
  // "blocks.md#wedge" give "doc/blocks.md".
  const std::string file = DocumentationBase() + page.substr(0, hash);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    win::MessageBox(nullptr, "The manual is not installed:\n" + file, "Help", win::MB_OK | win::MB_ICONINFORMATION);
    return false;
  }
  // A section the page lacks still shows the page, at its top.
  ShowManualPage(file, hash == std::string::npos ? std::string() : page.substr(hash + 1));
  return true;
}

void RegisterHelpContext(unsigned long context, const std::string& page) { HelpContextPages()[context] = page; }

bool OpenHelpContext(const std::string&, unsigned long context) {
  const auto page = HelpContextPages().find(context);
  return OpenHelpPage(page != HelpContextPages().end() ? page->second : ManualPageOfContext(context));
}
