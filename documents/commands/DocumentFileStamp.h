#pragma once
// What the document's file held when this program last opened or saved it, so that Save can
// tell whether another program (a second ORSO++ on the same document, an editor) has written the
// file since, and ask before it replaces that program's work.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

struct DocumentFileStamp {
  std::filesystem::path file;
  std::uintmax_t size = 0;  // [bytes]
  std::size_t hash = 0;     // of the bytes: a change within the same second and size is seen
};

// The stamp of the file as it stands; nothing when it cannot be read.
std::optional<DocumentFileStamp> StampOfFile(const std::filesystem::path& file);

// Whether the file at the stamp's place holds other bytes than it did (or can no longer be read);
// false when it is gone: nothing of another program would be replaced.
bool ChangedSinceStamped(const DocumentFileStamp& stamp);
