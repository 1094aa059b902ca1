#pragma once
// A list of user cross sections: rows of nuclei with their cross sections [mb], each tagged
// with the production mechanism index it belongs to, stored as a "*.cs" text file in the
// "CrossSections" folder of the user work folder.
//
// File format: comment lines first, each beginning with "!"; then one row per line,
// "%d %d %8.4g" with Z, N and the cross section, " %8.4g" with the error when it is
// positive, and " R%d" with the tag; no line end after the last row.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/Ccross.h"
#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "platform/win/RefusedValues.h"
#include "settings/MechanismOptions.h"

class CSfile {
 public:
  // Rows a list holds at most.
  static constexpr int kMaxRows = 9999;
  // The largest list file read: every row and as many comment lines, of the 1000 characters a
  // line holds [bytes].
  static constexpr std::uintmax_t kLargestFileBytes = 2 * (kMaxRows + 1) * 1000;
  static constexpr int kRefusedFile = -3;
  // Read mode in which a tagged row also carries two extra values after its tag.
  static constexpr int kReadWithExtras = 2;
  // Highest production mechanism index a row may be tagged with.
  static constexpr int kHighestTag = 11;

  CSfile() = default;
  CSfile(const CSfile&) = delete;
  CSfile& operator=(const CSfile&) = delete;
  CSfile(CSfile&&) = default;
  CSfile& operator=(CSfile&&) = default;

  // The options of section "CSfile" of the settings record.
  void TakeOptions(const CrossSectionListOptions& options);
  // The list's own four options (a document stores them in its "cs_file" section).
  CrossSectionListOptions Options() const;

  // --- Rows by index (past the end: "null", 0, 0, -1, -1, 0, 0) ---
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  std::string GetRowName(int i) const;
  double GetCrossSection(int i) const;
  double GetError(int i) const;
  // The mean of the row's two extra values (0 past the end).
  double GetMeanExtraValue(int i) const;
  int GetTag(int i) const;
  // 2 with a differential record, 1 without.
  int GetDiffCSState(int i) const;
  int GetZ(int i) const;
  int GetN(int i) const;

  // --- Searches (a nucleus matches by Z and A; a negative tag matches any tag) ---
  // With a negative tag and kind 0 the row count; otherwise the rows of the tag whose
  // differential state matches the kind (1 without a record, 2 with one, other: all).
  int Count(int tag, int kind) const;
  // The first row of the nucleus and tag; -777 when none.
  int IndexOf(const Celement& nucleus, int tag) const;
  // The first row of the nucleus with another tag; -777 when none.
  int IndexOfOtherTag(const Celement& nucleus, int tag) const;
  // The tag of the row IndexOf finds; -777 when none.
  int TagOf(const Celement& nucleus, int tag) const;
  // Cross section and error of that row; -777 when none.
  double ValueOf(const Celement& nucleus, int tag) const;
  double ErrorOf(const Celement& nucleus, int tag) const;
  // -777 or null for an index outside the rows.
  double ValueAt(int index) const;
  DifCcross* GetDifCross(int index) const;

  // --- Changes ---
  // -2 when the list is full; an existing row of the nucleus and tag is overwritten (its
  // differential record deleted) and its index returned; otherwise a new row is appended and
  // the new row count returned.
  int AddRow(const Celement& nucleus, double value, double error, int tag, double extra1 = 0.0,
             double extra2 = 0.0);
  // A row holding a copy of the record, with the record's integrated cross section as value
  // (error and extras 0): -1 without a record, -2 when full; otherwise as AddRow.
  int AddDifRow(const Celement& nucleus, int tag, const DifCcross* record);
  // Replaces the row's record by a copy, integrates it and takes the integral as the row's
  // value (error and extras 0): 1; -1 for an index outside the rows, -2 without a record.
  int AttachDifCross(int index, const DifCcross* record);
  // Removes the row of the nucleus and tag (the last row moves into its place); with a
  // negative tag every row of the nucleus. False when there was none.
  bool Remove(const Celement& nucleus, int tag);
  void Clear();

  // --- Names and files ---
  // Keeps the first line of the name as the file name and the comment (when given).
  void SetFileName(const std::optional<std::string>& name,
                   const std::optional<std::string>& comment = std::nullopt);
  void FreeNames();
  const std::optional<std::string>& GetFileName() const { return fileName_; }
  const std::optional<std::string>& GetComment() const { return comment_; }
  // absolute: the "CrossSections" folder joined with the file name (an absolute name stays);
  // otherwise the name with that folder removed from its front. Kept as the list's path.
  std::string FilePath(bool absolute);
  const std::string& GetPath() const { return path_; }

  // Writes the list to the given name and comment, or the list's own when no name is given:
  // 1; -1 without any name, -2 when the file cannot be written (an existing file is then
  // left as it was).
  int Write(const std::optional<std::string>& name = std::nullopt,
            const std::optional<std::string>& comment = std::nullopt);
  // Reads the list's file, adding its rows: 1; -1 without a file name, -2 when the file
  // cannot be opened, kRefusedFile (told in a message) when it is no plain file or is larger
  // than kLargestFileBytes. A row's tag is the number after its "R" (or "r") marker when that is a
  // mechanism index 0 to 11, otherwise the current mechanism of the settings. With
  // AppendOverwrite a read row replaces a row of the same nucleus and tag (and moves to the
  // end). Every number is read whole (win::ReadNumberRow); a row without a marker may also be
  // the seven columns of an initial-set file, whose last three are not kept. A row that breaks
  // the rule, of a nucleus beyond Z 200 or N 500, with a cross section or error below 0 or no
  // finite number, or beyond the rows a list holds, is skipped; the skipped rows are named in
  // one message that also tells how many rows were used.
  int Read(int mode = 0);

  // Why a row of these numbers cannot be kept (nothing when it can): a nucleus of Z 1 to 200
  // and N 0 to 500, a finite cross section not below 0, and an error that is finite and not
  // below 0, or missing (-777).
  static std::optional<std::string> RowProblem(double Z, double N, double value, double error);

  int AppendOverwrite = 1;
  int AttachedInside = 1;
  int ShowCSinPlot = 0;
  int Chi2 = 0;

 private:
  bool IsRow(int i) const { return i >= 0 && i < GetRowCount(); }
  // The comment as the file's comment lines, each beginning with "!".
  std::string CommentLines() const;
  // One row line of the file.
  static std::string RowLine(const Ccross& row);
  // Reads one row line (number `lineNumber` of the file): true when the row was taken; a row
  // that cannot be taken is added to `refused`, an empty line is no row.
  bool ReadRowLine(const std::string& line, int lineNumber, int mode, win::RefusedValues& refused);

  std::vector<std::unique_ptr<Ccross>> rows_;
  std::string path_;
  std::optional<std::string> fileName_;
  std::optional<std::string> comment_;
};

// The cross-section list of the open document.
extern CSfile UserCrossSectionList;

// An empty list as at start-up (tests, and the shell's reset).
void ResetUserCrossSectionList();
