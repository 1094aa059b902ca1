#pragma once
// What a person does to a set-up document or configuration by hand, beyond what an editor does
// without being asked (tests/support/OrdinaryEdits.h): sections moved, pasted again or deleted,
// lines deleted or given twice, keys misspelt or written with tabs, the line ends of another
// system. Each edit reads as written, or is told in words that name the line and what was taken.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace hand_edits {

// The section "[name]" up to the next header or banner: where it starts and ends in the text.
inline std::pair<std::size_t, std::size_t> SectionSpan(const std::string& text, const std::string& name) {
  const std::size_t start = text.find("\n[" + name + "]\n") + 1;
  std::size_t end = text.find('\n', start) + 1;
  while (end < text.size() && text[end] != '[' && text[end] != '{') end = text.find('\n', end) + 1;
  return {start, end};
}

inline std::string MovedToTheEnd(std::string text, const std::string& name) {
  const auto [start, end] = SectionSpan(text, name);
  const std::string section = text.substr(start, end - start);
  return text.erase(start, end - start) + section;
}

// The section moved behind the last section of its block, before the next banner.
inline std::string MovedToTheEndOfItsBlock(std::string text, const std::string& name) {
  const auto [start, end] = SectionSpan(text, name);
  const std::string section = text.substr(start, end - start);
  text.insert(text.find("\n{", end) + 1, section);
  return text.erase(start, end - start);
}

inline std::string Deleted(std::string text, const std::string& name) {
  const auto [start, end] = SectionSpan(text, name);
  return text.erase(start, end - start);
}

// A copy of the section, with `what` replaced by `by`, pasted at the end of the file.
inline std::string PastedAgainAtTheEnd(const std::string& text, const std::string& name, const std::string& what,
                                       const std::string& by) {
  const auto [start, end] = SectionSpan(text, name);
  std::string section = text.substr(start, end - start);
  return text + section.replace(section.find(what), what.size(), by);
}

// The line that holds `marker`, from its start to its line end.
inline std::pair<std::size_t, std::size_t> LineSpan(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  return {text.rfind('\n', at) + 1, text.find('\n', at)};
}

inline std::string LineDeleted(std::string text, const std::string& marker) {
  const auto [start, end] = LineSpan(text, marker);
  return text.erase(start, end + 1 - start);
}

// The line put after the one that holds `marker`.
inline std::string LineAddedAfter(std::string text, const std::string& marker, const std::string& line) {
  return text.insert(LineSpan(text, marker).second + 1, line + "\n");
}

// The line that holds `marker` replaced by another.
inline std::string LineReplaced(std::string text, const std::string& marker, const std::string& line) {
  const auto [start, end] = LineSpan(text, marker);
  return text.replace(start, end - start, line);
}

// The line put before the one that holds `marker`.
inline std::string LineAddedBefore(std::string text, const std::string& marker, const std::string& line) {
  return text.insert(LineSpan(text, marker).first, line + "\n");
}

// The file as a writer of an earlier version wrote it: its version line names that version.
inline std::string OfVersion(std::string text, const std::string& version) {
  return text.replace(0, text.find('\n'), "Version " + version);
}

inline std::string Replaced(std::string text, const std::string& what, const std::string& by) {
  return text.replace(text.find(what), what.size(), by);
}

// The line end of the line that holds `marker` a lone carriage return.
inline std::string LoneCarriageReturnAfter(std::string text, const std::string& marker) {
  text[LineSpan(text, marker).second] = '\r';
  return text;
}

// Each run of blanks left of "=" one tab, in headers too: "Target\tcontents", "[cross\tsections]".
inline std::string EveryKeyOfTabs(const std::string& text) {
  std::string out;
  bool inKey = true;
  for (const char c : text) {
    if (c == '\n') inKey = true;
    if (c == '=') inKey = false;
    if (inKey && c == ' ') {
      if (out.empty() || out.back() != '\t') out += '\t';
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace hand_edits
