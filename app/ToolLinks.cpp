#include "app/ToolLinks.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "physics/ElementNames.h"
#include "platform/win/Shell.h"

std::vector<std::string> SplitProgramArguments(const std::string& setting) {
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false;
  bool inArgument = false;
  for (char c : setting) {
    if (c == '"') {
      quoted = !quoted;
      inArgument = true;
    } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (inArgument) arguments.push_back(std::exchange(current, {}));
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

std::string ContactMailAddress(const std::string& mail) {
  return "mailto:" + mail + "?subject=ORSO%20-%20Version%2010.0.10";
}

std::string IsotopeAbstractAddress(const std::string& base, int Z, int A, const std::string& symbol) {
  std::string element(ElementFullName(Z));
  for (char& c : element) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  char folder[64];
  std::snprintf(folder, sizeof folder, "%02d-%s", Z, element.c_str());
  char file[64];
  std::snprintf(file, sizeof file, "/%d-%s-%d.pdf", Z, symbol.c_str(), A);
  return base + folder + file;
}

namespace {

DesktopLaunchers& CurrentLaunchers() {
  static DesktopLaunchers launchers;
  if (!launchers.startProgram)
    launchers.startProgram = [](const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& folder) {
      return win::StartProgram(program, arguments, folder);
    };
  if (!launchers.openAddress) launchers.openAddress = [](const std::string& a) { return win::OpenDocument(a); };
  return launchers;
}

}  // namespace

const DesktopLaunchers& Launchers() { return CurrentLaunchers(); }

DesktopLaunchers SetDesktopLaunchers(DesktopLaunchers launchers) {
  return std::exchange(CurrentLaunchers(), std::move(launchers));
}
