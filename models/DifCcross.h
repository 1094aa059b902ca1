#pragma once
// A differential cross section kept with a row of a cross-section list: dCS/dOmega [mb/sr]
// against the angle [deg] from 0 to 180, read from its own text file, and the dCS/dTheta
// table and the integrated cross section [mb] derived from it.

#include <memory>
#include <optional>
#include <string>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"

// What DifCcross::ReadFile found in a file.
struct DifferentialFileCounts {
  int commentLines = 0;  // lines beginning with "!" or ";"
  int points = 0;        // points kept (angle 0 to 180, value not below 0)
  int lines = 0;         // every line read
};

class DifCcross {
 public:
  // Points kept from one file at most.
  static constexpr int kMaxPoints = 2000;
  // Intervals of the dCS/dTheta table over 0 to 180 degrees (step 0.1 degree).
  static constexpr int kThetaIntervals = 1800;

  DifCcross() = default;
  DifCcross(const DifCcross& other);
  DifCcross& operator=(const DifCcross& other);
  ~DifCcross() = default;

  // Clears, then copies the dCS/dOmega table, file name, comment, integrated cross section
  // and the energy interval; the dCS/dTheta table is rebuilt on demand.
  void CopyFrom(const DifCcross& other);
  // No tables, no texts, integrated cross section 0.
  void Clear();

  // Each keeps the first line of the text.
  void SetFileName(const std::string& name);
  void SetComment(const std::string& comment);
  const std::optional<std::string>& GetFileName() const { return fileName_; }
  const std::optional<std::string>& GetComment() const { return comment_; }
  // As CSfile::FilePath for the record's file name; also kept as the record's path.
  std::string FilePath(bool absolute);
  const std::string& GetPath() const { return path_; }

  // Reads a differential file into the cleared record: comment lines begin with "!" or ";"
  // (the first, without its first character, becomes the comment); every other line gives an
  // angle [deg] and a value [mb/sr] (0 when the line holds the angle alone), each read whole
  // (win::ReadNumberRow); what follows them (an error column) is not read. A line that breaks
  // that rule or shows a decimal comma, a point outside 0 to 180 degrees or of a
  // value below 0, and every point beyond kMaxPoints are skipped (but counted as lines) and named
  // in one message that tells how many points were used. The points are ordered by angle and,
  // when the file does not reach 0 or 180 degrees, end points holding the nearest measured
  // value are added. Returns the number of points kept (0: no table), -1 without a path,
  // -2 when the file cannot be opened.
  int ReadFile(const std::string& path, DifferentialFileCounts* counts = nullptr);

  // dCS/dTheta = 2 pi sin(theta) dCS/dOmega on 0 to 180 degrees, and its integral [mb],
  // which is stored and returned (0 without a dCS/dOmega table).
  double ComputeThetaDistribution();
  // The dCS/dTheta table, built when missing; null when the integrated cross section is not
  // positive.
  const distribution* GetThetaDistribution();

  const distribution2* GetOmegaDistribution() const { return omega_.get(); }
  // Replaces the dCS/dOmega table (the dCS/dTheta table is then out of date).
  void SetOmegaDistribution(const distribution2& table);
  double GetIntegratedCrossSection() const { return integrated_; }

  // An energy interval kept with the record (set by the differential cross-section dialog).
  double Ex1 = 0.0;
  double Ex2 = 0.0;

 private:
  std::unique_ptr<distribution2> omega_;  // dCS/dOmega [mb/sr] against angle [deg]
  double integrated_ = 0.0;               // [mb]
  std::string path_;
  std::unique_ptr<distribution> theta_;  // dCS/dTheta [mb/sr] against angle [deg]
  std::optional<std::string> fileName_;
  std::optional<std::string> comment_;
};
