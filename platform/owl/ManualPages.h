#pragma once
// Where each Help button of the program leads in the manual (the Markdown pages of the
// documentation folder): the help keys the windows ask for and the help contexts of the
// program's help file, each with its page and section ("blocks.md#wien-filter").

#include <span>
#include <string>

struct ManualPageRow {
  const char* key;   // what a window asks for: a page path or a help context number
  const char* page;  // page of the manual, with the section after '#'
};

// The manual page of a help key; a key of no row is itself a page of the manual
// ("calculators.md#goodies"), so windows may name their page directly.
std::string ManualPageOf(const std::string& key);
// The manual page of a help context; the contents page for a context of no row.
std::string ManualPageOfContext(unsigned long context);

// Every row, for the test that finds each page and section.
std::span<const ManualPageRow> ManualPageRows();
// The contents page of the manual.
inline constexpr const char* kManualContentsPage = "index.md";
