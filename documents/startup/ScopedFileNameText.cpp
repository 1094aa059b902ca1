#include "documents/startup/ScopedFileNameText.h"

#include "documents/startup/FileNameTable.h"

ScopedFileNameText::ScopedFileNameText(int slot, std::string_view text) : slot_(slot), saved_(FileNameText(slot)) {
  SetFileNameText(slot, text);
}

ScopedFileNameText::~ScopedFileNameText() { SetFileNameText(slot_, saved_); }
