#pragma once
// The Results commands of the File menu: make, view and print the results report, which lies
// beside the document with the extension "res". View and print show only a report that the
// same command has just written, never an older one.

#include <string>

#include "documents/commands/DocumentCommandHost.h"

// The report's path: the document path with the extension of its file name replaced by "res"
// (".res" appended to a name without one).
std::string ResultsPathOf(const std::string& documentPath);

// An unnamed document is saved first (Save As). True when the report was written; the status
// bar then names the file.
bool CmResultsMake(DocumentCommandHost& host, int kind);
void CmResultsView(DocumentCommandHost& host, int kind);
void CmResultsPrint(DocumentCommandHost& host, int kind);
