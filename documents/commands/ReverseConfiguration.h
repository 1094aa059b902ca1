#pragma once
// The reverse configuration: the line behind the stripper turned around, so that a fragment
// selected at the end can be followed back towards the target. Kind 0 turns the optics around
// and goes forward (dipoles bend the other way, pole faces exchanged, slits mirrored); kind 1
// goes backwards through the same elements (beam-line drifts flip R12 and R34). The reversed
// set-up is a new document, "<name>_Oreverse.zad" or "<name>_Creverse.zad" proposed.

#include "documents/commands/DocumentCommandHost.h"

class BLOCK;

enum ReverseKind { kReverseTurnAround = 0, kReverseBackwards = 1 };

// Changes one block for the kind; true when it changed.
bool ReverseBlock(BLOCK& block, int kind);

// Asks for the reversed document's name first (Cancel changes nothing), then reverses the line
// in memory as one change of the line (the windows that keep its blocks let go of them: a
// running Monte Carlo plot ends) and saves it under that name.
void CreateReverseConfiguration(DocumentCommandHost& host, int kind);
