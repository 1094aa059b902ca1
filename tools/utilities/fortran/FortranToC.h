#pragma once
// Converting FORTRAN 77 files to C with the outside converter f2c (the Debian package f2c),
// started directly with its argument list, never through a shell. The converter writes into a
// private temporary folder; the C file then takes its place beside the FORTRAN file or in a
// chosen folder, and replaces an existing file only when the caller's question says yes. A file
// that does not convert leaves nothing behind and is told with the lines of its errors.
//
// The C files include "f2c.h" and are linked with the converter's library: with the Debian
// package libf2c2-dev, cc -c name.c, and -lf2c -lm for the program.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kFortranConverterName = "f2c";
// The file patterns of FORTRAN sources the converter takes (f2c itself reads .f and .F; the
// others are handed to it under a .f name).
inline constexpr const char* kFortranFilePatterns = "*.f;*.F;*.for;*.FOR;*.f77;*.F77;*.ftn;*.FTN";

// The converter found on PATH; empty when it is not installed.
std::filesystem::path FindFortranConverter();

// One message of the converter about a line of the FORTRAN file ("Error on line 3 of x.f:
// unbalanced parentheses, statement skipped"); a message that goes on over several lines is
// one message.
struct FortranMessage {
  bool error = false;  // an error (else a warning)
  int line = 0;        // the line of the FORTRAN file, from 1
  std::string text;    // what the converter says, without "Error on line 3 of x.f: "
};
std::vector<FortranMessage> ParseConverterMessages(const std::string& output);

struct FortranOptions {
  std::filesystem::path outputFolder;  // empty: beside each FORTRAN file
  bool ansiC = true;                   // ANSI C with prototypes (-A); else the converter's K&R C
};

enum class FortranOutcome {
  kConverted,     // the C file is written
  kNotConverted,  // the converter found errors (or failed): nothing is written
  kKept,          // the C file exists and the answer was to keep it
  kUnreadable,    // the FORTRAN file cannot be read
  kNotWritten,    // converted, but the C file could not be written
  kNotStarted,    // the converter could not be started
};

struct FortranConversion {
  std::filesystem::path source;
  std::filesystem::path cFile;  // where the C file goes
  FortranOutcome outcome = FortranOutcome::kNotConverted;
  std::string output;                     // the converter's messages as it wrote them
  std::vector<FortranMessage> messages;   // its messages about lines
  std::string reason;                     // unreadable or not written: why, in words
};

// Asked before an existing C file is replaced: true replaces it.
using ReplaceQuestion = std::function<bool(const std::filesystem::path& cFile)>;

// The C file of a FORTRAN file: its name with the extension ".c", in the output folder or
// beside it.
std::filesystem::path CFileOf(const std::filesystem::path& source, const FortranOptions& options);

// Converts one FORTRAN file with the converter at `converter`.
FortranConversion ConvertFortranFile(const std::filesystem::path& converter, const std::filesystem::path& source,
                                     const FortranOptions& options, const ReplaceQuestion& mayReplace);

// What the user reads about one conversion: a first line with the outcome ("x.f: converted to
// /path/x.c", "y.f: not converted, error on line 3: ...", "x.f: not written, /path/x.c exists
// and was kept") and the converter's messages under it.
std::vector<std::string> ConversionReport(const FortranConversion& conversion);
