#pragma once
// The trace file of the ray-tracing program (*.motrace): for every ray, samples along its
// path, with "!BLOCK " lines describing the elements and "!RotateZ180" lines where the frame
// turns by 180 degrees about the beam axis. One data line:
//   <ray> Time (unused) S X BX Y BY Z BZ VZ T P BT

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"

// One "!BLOCK " line: number, type code (colour of its mark), d0 ... d5 and a quoted name.
struct MOTER_block {
  int number = -1;
  int typeCode = 0;
  double d0 = 0;
  double d1 = 0;  // start along the trace abscissa
  double d2 = 0;  // end along the trace abscissa
  double d3 = 0;
  double d4 = 0;  // horizontal half-aperture when > 0
  double d5 = 0;  // vertical half-aperture when > 0
  std::string name;
  bool hasName = false;
};

// Raw trace coordinates, in the order of the ray's raw curves.
enum MoterRawCoordinate {
  kRawTime, kRawS, kRawX, kRawBX, kRawY, kRawBY, kRawZ, kRawBZ, kRawT, kRawP, kRawBT, kRawVZ,
  kRawCount
};
enum MoterTrajectoryCurve { kTrajX, kTrajT, kTrajY, kTrajP, kTrajZ, kTrajVZ, kTrajCount };
enum MoterFieldCurve {
  kFieldBX, kFieldBY, kFieldBZ, kFieldDBX, kFieldDBY, kFieldDBZ, kFieldBT, kFieldDBT, kFieldBXYZ,
  kFieldCount
};

const char* MoterRawName(int coordinate);  // "Time", "S", "X", ...

// One ray of the trace file: raw samples by point number, and the curves derived from them
// over the time abscissa.
class MOTER_TraceRay {
 public:
  // pointsPerRay is raised to 2 at least; rotationSlots is the file's largest number of
  // rotations per ray (one more entry is kept).
  MOTER_TraceRay(int pointsPerRay, int rotationSlots);

  int GetNumber() const { return number_; }
  void SetNumber(int number) { number_ = number; }
  int PointCount() const { return pointCount_; }
  distribution& Raw(int coordinate) { return *raw_[coordinate]; }
  const distribution& Raw(int coordinate) const { return *raw_[coordinate]; }
  // Point indices of the "!RotateZ180" lines, -777 in unused entries.
  const std::vector<int>& RotationMarks() const { return rotationMarks_; }
  // Stores a rotation at the point index; false when every entry is taken.
  bool AddRotationMark(int pointIndex);

  // Rebuilds the trajectory and field curves. modify: regularise, smooth over `smoothing`
  // (units of the time abscissa) and differentiate the field curves.
  void BuildCurves(bool modify, double smoothing);
  bool HasCurves() const { return !trajectory_.empty(); }
  const distribution2& Trajectory(int curve) const { return *trajectory_[curve]; }
  const distribution2& Field(int curve) const { return *field_[curve]; }

 private:
  // A copy of a raw curve on the time abscissa.
  std::unique_ptr<distribution2> OnTimeAbscissa(int coordinate) const;
  void CorrectSigns();
  void RegulariseSmoothDifferentiate(double smoothing);

  int number_ = -777;
  int pointCount_;
  std::vector<std::unique_ptr<distribution>> raw_;
  std::vector<int> rotationMarks_;
  std::vector<std::unique_ptr<distribution2>> trajectory_;
  std::vector<std::unique_ptr<distribution2>> field_;
};

// Result codes of ReadMotraceFile (1 on success).
enum MotraceResult {
  kMotraceRead = 1,
  kMotraceCannotOpen = -1,
  kMotraceNoRays = -2,
  kMotraceCannotRewind = -3,
};

// What a trace file holds.
struct MoterTraceData {
  std::vector<std::unique_ptr<MOTER_TraceRay>> rays;
  std::vector<MOTER_block> blocks;
  // The rays, from the first, whose derived curves are built with the viewer's settings: fewer
  // than all while the curves are out of date or after a stopped rebuild.
  std::size_t raysBuilt = 0;

  bool NeedsRebuild() const { return raysBuilt < rays.size(); }
  void MarkCurvesOutOfDate() { raysBuilt = 0; }
};

// Reads a trace file in two passes (count, then fill); lines are read whole, however long.
// On success replaces data's rays and blocks and marks their curves out of date:
// BuildTraceCurves then makes the derived curves. A failure leaves data as it was.
int ReadMotraceFile(const std::string& path, MoterTraceData& data);

// Told the rays built after each ray; false stops the rebuild there.
using TraceCurvesProgress = std::function<bool(int done, int total)>;

// Builds the derived curves of the rays not yet built (a stopped rebuild goes on where it
// stopped); progress (when set) may stop it after any ray, leaving the later rays unbuilt.
void BuildTraceCurves(MoterTraceData& data, bool modify, double smoothing, const TraceCurvesProgress& progress = {});

// The caption under which a failed reading is shown with the file name.
const char* MotraceResultMessage(int result);
