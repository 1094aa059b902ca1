#include "tests/app/WindowClassScan.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n");
  const auto last = text.find_last_not_of(" \t\n");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// "public TRFGapDlg<BLOCK_Kicker>" -> "TRFGapDlg"; "public ns::TBase" -> "TBase".
std::string BaseName(std::string base) {
  static const std::regex access(R"(^\s*(public|protected|private)?\s*(virtual\s+)?)");
  base = std::regex_replace(base, access, "");
  if (const auto angle = base.find('<'); angle != std::string::npos) base.erase(angle);
  if (const auto scope = base.rfind("::"); scope != std::string::npos) base.erase(0, scope + 2);
  return Trimmed(base);
}

// The base list split at the commas outside template arguments.
std::vector<std::string> Bases(const std::string& list) {
  std::vector<std::string> bases;
  std::string current;
  int depth = 0;
  for (const char ch : list) {
    if (ch == '<') ++depth;
    if (ch == '>') --depth;
    if (ch == ',' && depth == 0) {
      bases.push_back(BaseName(current));
      current.clear();
    } else {
      current += ch;
    }
  }
  bases.push_back(BaseName(current));
  return bases;
}

}  // namespace

std::map<std::string, std::vector<std::string>> DeclaredClasses(const std::filesystem::path& root,
                                                                const std::vector<std::string>& folders) {
  // "class TName final : public TBase, public Other {" (a nested "class A::B" is skipped).
  static const std::regex declaration(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:(?!:)\s*([^{;()]*)\{)");
  std::map<std::string, std::vector<std::string>> classes;
  for (const std::string& folder : folders)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it)
        classes[(*it)[1].str()] = Bases((*it)[2].str());
    }
  return classes;
}

std::set<std::string> DerivedClasses(const std::map<std::string, std::vector<std::string>>& classes,
                                     const std::string& base) {
  std::set<std::string> derived;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, bases] : classes) {
      if (derived.count(name)) continue;
      for (const std::string& b : bases)
        if (b == base || derived.count(b)) {
          derived.insert(name);
          grew = true;
          break;
        }
    }
  }
  return derived;
}
