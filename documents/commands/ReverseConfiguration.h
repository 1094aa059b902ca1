#pragma once
// The reverse configuration: the line behind the stripper turned around, so that a fragment
// selected at the end can be followed back towards the target. Kind 0 turns the optics around
// and goes forward (dipoles bend the other way, pole faces exchanged, slits mirrored); kind 1
// goes backwards through the same elements (beam-line drifts flip R12 and R34). The reversed
// set-up is then offered for saving under "<name>_Oreverse.zad" or "<name>_Creverse.zad".

#include "documents/commands/DocumentCommandHost.h"

class BLOCK;

enum ReverseKind { kReverseTurnAround = 0, kReverseBackwards = 1 };

// Changes one block for the kind; true when it changed.
bool ReverseBlock(BLOCK& block, int kind);

// Reverses the line in memory, then runs Save As on the proposed name.
void CreateReverseConfiguration(DocumentCommandHost& host, int kind);
