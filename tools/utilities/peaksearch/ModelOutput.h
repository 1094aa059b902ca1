#pragma once
// The file a model spectrum is written to. Nothing reaches the named file until the whole
// spectrum is written: binary forms go into a temporary file beside it (held as the spectrum's
// handle) that is renamed over it, text forms into memory that replaces the file in one step.
// Without Commit the file stays as it was.

#include <cstdio>
#include <string>

#include "documents/spectra/Spectrum.h"
#include "documents/spectra/TextLines.h"

class ModelOutput {
 public:
  explicit ModelOutput(G_spectre& output) : output_(output) {}
  ~ModelOutput();
  ModelOutput(const ModelOutput&) = delete;
  ModelOutput& operator=(const ModelOutput&) = delete;

  // False when the output cannot be created.
  bool Open();
  // The text stream of the text forms (null for binary forms).
  std::FILE* Text() const { return text_ ? text_->get() : nullptr; }
  // Puts the written spectrum in place of the file; false when that fails.
  bool Commit();

 private:
  G_spectre& output_;
  std::unique_ptr<MemoryTextFile> text_;
  std::string temporary_;
};
