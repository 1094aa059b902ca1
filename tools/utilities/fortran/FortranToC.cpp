#include "tools/utilities/fortran/FortranToC.h"

#include <stdlib.h>

#include <optional>
#include <regex>
#include <system_error>

#include "platform/win/FileLines.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/Shell.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"

namespace {

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code e;
    std::string pattern = (std::filesystem::temp_directory_path(e) / "orso-f2c-XXXXXX").string();
    if (!e && ::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code e;
    if (!path_.empty()) std::filesystem::remove_all(path_, e);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool HasConverterExtension(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".f" || extension == ".F";
}

// A name the converter cannot take for an option.
std::string ArgumentName(const std::filesystem::path& name) {
  const std::string text = name.string();
  return !text.empty() && text[0] == '-' ? "./" + text : text;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code e;
  return std::filesystem::weakly_canonical(a, e) == std::filesystem::weakly_canonical(b, e);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::filesystem::path FindFortranConverter() { return win::FindProgramOnPath(kFortranConverterName); }

std::vector<FortranMessage> ParseConverterMessages(const std::string& output) {
  // "Error on line 3 of x.f: text", "Warning on line 1: text"; a message goes on in lines
  // that begin with a tab.
  static const std::regex kMessage(R"(^(Error|Warning) on line (\d+)(?: of .*?)?: (.*)$)");
  std::vector<FortranMessage> messages;
  bool inMessage = false;
  win::FileLines lines(output);
  for (std::string line; lines.Next(line);) {
    std::smatch m;
    if (std::regex_match(line, m, kMessage)) {
      messages.push_back({m[1] == "Error", std::stoi(m[2]), m[3]});
      inMessage = true;
    } else if (inMessage && !line.empty() && line[0] == '\t') {
      messages.back().text += " " + line.substr(1);
    } else {
      inMessage = false;
    }
  }
  return messages;
}

std::filesystem::path CFileOf(const std::filesystem::path& source, const FortranOptions& options) {
  const std::filesystem::path name = std::filesystem::path(source.stem()) += ".c";
  return (options.outputFolder.empty() ? source.parent_path() : options.outputFolder) / name;
}

FortranConversion ConvertFortranFile(const std::filesystem::path& converter, const std::filesystem::path& source,
                                     const FortranOptions& options, const ReplaceQuestion& mayReplace) {
  FortranConversion c;
  c.source = source;
  c.cFile = CFileOf(source, options);
  // A pipe or a device would hold the converter up; it reads plain files only.
  if (const std::optional<std::string> refusal = win::NotAPlainFileRefusal(source)) {
    c.outcome = FortranOutcome::kUnreadable;
    c.reason = *refusal;
    return c;
  }
  if (!win::IsReadablePlainFile(source)) {
    c.outcome = FortranOutcome::kUnreadable;
    c.reason = "The file cannot be read.";
    return c;
  }
  if (SameFile(c.cFile, source)) {
    c.outcome = FortranOutcome::kNotWritten;
    c.reason = "The C file would take the place of the FORTRAN file itself.";
    return c;
  }
  const ScratchFolder scratch;
  if (scratch.Path().empty()) {
    c.outcome = FortranOutcome::kNotWritten;
    c.reason = "No temporary folder could be made for the converter.";
    return c;
  }
  // The converter works in the FORTRAN file's folder and writes into the scratch folder. It
  // reads only names ending in .f or .F: another name is handed to it as a copy under such a
  // name, with the file's folder as the folder of its INCLUDE files.
  std::vector<std::string> arguments;
  if (options.ansiC) arguments.push_back("-A");
  arguments.insert(arguments.end(), {"-d", scratch.Path().string()});
  std::string given = ArgumentName(source.filename());
  const std::filesystem::path folder = source.has_parent_path() ? source.parent_path() : std::filesystem::path(".");
  if (!HasConverterExtension(source)) {
    const std::filesystem::path copy = scratch.Path() / (std::filesystem::path(source.stem()) += ".f");
    std::error_code e;
    if (!std::filesystem::copy_file(source, copy, e)) {
      c.outcome = FortranOutcome::kNotWritten;
      c.reason = "The file could not be copied for the converter: " + e.message();
      return c;
    }
    arguments.push_back("-I" + folder.string());
    given = copy.string();
  }
  arguments.push_back(given);
  const win::ProgramRun run = win::RunProgram(converter, arguments, folder);
  if (!run.started) {
    c.outcome = FortranOutcome::kNotStarted;
    return c;
  }
  c.output = HasConverterExtension(source) ? run.output : ReplaceAll(run.output, given, source.filename().string());
  c.messages = ParseConverterMessages(c.output);
  const std::filesystem::path written = scratch.Path() / (std::filesystem::path(source.stem()) += ".c");
  std::string failure;
  const std::optional<std::string> text = win::ReadUserFile(written, win::kLargestUserFile, &failure);
  if (run.exitCode != 0 || !text) {
    c.outcome = FortranOutcome::kNotConverted;
    return c;
  }
  std::error_code e;
  if (std::filesystem::exists(std::filesystem::symlink_status(c.cFile, e)) && !(mayReplace && mayReplace(c.cFile))) {
    c.outcome = FortranOutcome::kKept;
    return c;
  }
  if (!win::WriteFileAtomically(c.cFile, *text, win::LinkAtName::kReplaced)) {
    c.outcome = FortranOutcome::kNotWritten;
    c.reason = win::WriteFailureText("The C file could not be written:", c.cFile);
    return c;
  }
  c.outcome = FortranOutcome::kConverted;
  return c;
}

std::vector<std::string> ConversionReport(const FortranConversion& c) {
  const std::string name = c.source.filename().string();
  std::vector<std::string> lines;
  switch (c.outcome) {
    case FortranOutcome::kConverted: lines.push_back(name + ": converted to " + c.cFile.string()); break;
    case FortranOutcome::kKept:
      lines.push_back(name + ": not written, " + c.cFile.string() + " exists and was kept");
      break;
    case FortranOutcome::kUnreadable: lines.push_back(name + ": not converted. " + c.reason); break;
    case FortranOutcome::kNotWritten: lines.push_back(name + ": not converted. " + c.reason); break;
    case FortranOutcome::kNotStarted:
      lines.push_back(name + ": not converted, the converter " + std::string(kFortranConverterName) +
                      " could not be started");
      break;
    case FortranOutcome::kNotConverted: {
      std::string first = name + ": not converted";
      for (const FortranMessage& m : c.messages)
        if (m.error) {
          first += ", error on line " + std::to_string(m.line) + ": " + m.text;
          break;
        }
      lines.push_back(first);
      break;
    }
  }
  // Under it the converter's own messages as it wrote them.
  win::FileLines output(c.output);
  for (std::string line; output.NextFilled(line);) lines.push_back("    " + line);
  return lines;
}
