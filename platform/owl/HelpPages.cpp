#include "platform/owl/HelpPages.h"

#include <filesystem>
#include <map>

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

bool OpenHelpPage(const std::string& page) {
  const std::string target = DocumentationBase() + page;
  if (!IsAddress(target)) {
    const std::string file = target.substr(0, target.find('#'));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
      win::MessageBox(nullptr, "The manual is not installed:\n" + file, "Help",
                      win::MB_OK | win::MB_ICONINFORMATION);
      return false;
    }
  }
  return win::OpenDocument(target);
}

void RegisterHelpContext(unsigned long context, const std::string& page) { HelpContextPages()[context] = page; }

bool OpenHelpContext(const std::string& helpFile, unsigned long context) {
  const auto page = HelpContextPages().find(context);
  if (page != HelpContextPages().end()) return OpenHelpPage(page->second);
  return win::OpenDocument(helpFile);
}
