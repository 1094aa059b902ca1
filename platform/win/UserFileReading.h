#pragma once
// Reading a file that the user or a document names (a document, a recent file, a list, a
// profile or calibration that a document refers to): only a plain file is read. A folder, a
// device (/dev/zero would be read for ever) or a pipe (whose reader would wait for a writer) is
// refused at once, and so is a file larger than its format holds, so that no such name can
// hold up the program or fill its memory.
//
// These are the openers of every text file a reader takes: a UTF-8 byte order mark at the start
// of the file, which several editors add (some twice), says nothing of its contents and is passed
// over here, so that no reader takes it for part of the first line. A file of UTF-16 text with its
// mark (little or big endian, as Windows tools write "Unicode" text) is read as the UTF-8 text it
// holds; one whose bytes form no UTF-16 character is refused.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// Why a pipe, a device or a folder is not read.
inline constexpr const char* kNotAPlainFileReason = "It is a pipe, a device or a folder, not a file: it is not read.";

// The largest file read where a format sets no size of its own [bytes]: far beyond any
// document or list the program writes.
inline constexpr std::uintmax_t kLargestUserFile = std::uintmax_t{256} << 20;

// The UTF-8 byte order mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole file as UTF-8 text without a byte order mark at its start; nothing when it cannot be opened, is no
// plain file or is larger than largestBytes, with the reason in words in *refusal when given
// ("No such file or directory", "It is a pipe, a device or a folder, not a file: it is not
// read.").
std::optional<std::string> ReadUserFile(const std::filesystem::path& file,
                                        std::uintmax_t largestBytes = kLargestUserFile,
                                        std::string* refusal = nullptr);

struct UserTextFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UserTextFile = std::unique_ptr<std::FILE, UserTextFileCloser>;

// A text file opened to be read line by line (rays files, spectra, isotope lists: files too
// large, or read too often, to hold whole; ReadFileLine in FileLines.h), at its first line after a
// byte order mark; null when it cannot be opened or is no plain file. A UTF-16 file is read
// whole (up to kLargestUserFile) and given as its UTF-8 text.
UserTextFile OpenUserTextFile(const std::filesystem::path& file);
// Back to the first line of a file OpenUserTextFile opened (after its byte order mark); false
// when the file cannot go back.
bool RewindUserTextFile(std::FILE* file);

// Whether the file is a plain file that this process may read (opened, without waiting, and
// closed again).
bool IsReadablePlainFile(const std::filesystem::path& file);

// kNotAPlainFileReason when something other than a plain file stands at the name (also behind a
// link), found without opening it; nothing for a plain file and for a name without a file.
std::optional<std::string> NotAPlainFileRefusal(const std::filesystem::path& file);

}  // namespace win
