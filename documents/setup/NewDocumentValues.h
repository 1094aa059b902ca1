#pragma once
// The values of a new document: what the global sections of a set-up document hold once the
// program has started, before any document is opened. A document is read over them, so that a
// value its file does not give, or gives in a form that is refused, is a new document's value
// and never one of the document read before (which Save would otherwise write into this one
// unseen). The refusal message says what each refused setting holds now.

#include <optional>
#include <string>

#include "documents/setup/SetupEntry.h"

class Compound;

// Keeps the values of the global sections as they stand (at the end of start-up).
void CaptureNewDocumentValues();
// Forgets them (at the program's end): documents are then read over the values in force.
void ForgetNewDocumentValues();
bool NewDocumentValuesKnown();

// The global sections take the values of a new document, without a word (before a document is
// read; nothing when none were captured).
void TakeNewDocumentValues();

// The value an entry writes, as a refusal message tells what its setting holds now ("140 MeV/u");
// nothing when it writes no line.
std::optional<std::string> EntryValueNow(const SetupEntry& entry);

// Whether SettleRefusedEntries will make the layer a new document's: a layer of the target or the
// stripper that refused one of its lines while a document is read over a new document's values.
bool BecomesNewDocumentLayer(const Compound* layer);

// After the lines of a section list have been read (while its entries live): a material layer of the target or the
// stripper that refused one of its lines becomes the new document's layer, whole (withLayers,
// a document being read; a layer of some lines only would be another target, or an empty one);
// then each refused value the message lists is told with what its setting holds now.
void SettleRefusedEntries(bool withLayers);
