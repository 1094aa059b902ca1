#pragma once
// Saving the document's cross-section list to its own file before the document is written.
// The file name comes from the document, so it is only ever resolved inside the work
// folder's "CrossSections" folder: a name that points elsewhere (absolute, a network path,
// a drive or a ".." step) is not written to; the list is then stored inside the document.

#include <string>

class CSfile;

// True when the name, taken relative to the "CrossSections" folder (a leading path of that
// folder is removed first), stays inside that folder.
bool IsNameInsideCrossSectionsFolder(const std::string& name);

// When the list is kept in its own file, writes that file; when it has no file name, when the
// name points outside the folder (with a warning) or when the file cannot be written, the list
// is marked as stored inside the document instead.
void SaveCrossSectionListBeforeDocument(CSfile& list);
