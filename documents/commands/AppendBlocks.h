#pragma once
// File > Append blocks from file: the blocks of another set-up document or configuration go
// into the current line after a block the user picks. The document's name and comment stay.

#include <string>
#include <vector>

#include "documents/commands/DocumentCommandHost.h"

class BLOCK;

inline constexpr const char* kAppendFilter =
    "ORSO++ files (*.zad)|*.zad|ORSO++ Configurations (*.lcn)|*.lcn|";

// The blocks after which appended blocks can go: the stripper and every active block after it.
std::vector<BLOCK*> AppendPointCandidates();

// True when blocks were appended (the set-up is then modified).
bool CmAppendBlocks(DocumentCommandHost& host);
