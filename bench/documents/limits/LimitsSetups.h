#pragma once
// The set-ups of the limits page's figures: documents kept beside this program (setups/*.zad),
// each opened as File > Open opens it, then changed as a figure asks and tuned again on its
// setting fragment, as a user would do in the program before a calculation.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

class BLOCK;

// What a figure changes in its document; every value left at its default keeps the document's.
struct SetupChanges {
  std::optional<std::array<double, 6>> beam{};  // x [mm], x' [mrad], y, y', l [mm], delta [%]
  int beamZ = 0, beamN = 0;  // the beam's nucleus, at the document's energy per nucleon ...
  double beamEnergy = 0;     // ... or at this one [MeV/u]
  double target = 0;       // [mg/cm2]
  double degrader = -1;    // the wedge's thickness [micron]
  double slope = 0;        // the wedge's slope [mrad]; 0: as the document (flat)
  double firstSlit = 0;    // half-width of the first dipole's horizontal slits [mm]
  bool secondSlitsOpen = false;  // the slits of the second dipole (of the line's last dipole) off
  bool acceptances = false;      // the blocks' angular acceptances in use
  double firstAcceptance = 0;    // the first dipole's angular acceptance in use [mrad] ...
  int firstAcceptanceShape = 0;  // ... of this shape (kShapeSlits, kShapeEllipse) ...
  double firstAcceptanceY = 0;   // ... and in the vertical plane this one (0: the same)
  int settingZ = 0, settingN = 0;  // the setting fragment the line is tuned on
  // The first dipole's horizontal slits open from this many central widths above the mean of the
  // analytical momentum distribution of the figure's nucleus behind the target, to 100 mm beyond.
  double tailWidths = 0;
  // The line's first material block (the example's "Material 1") as thick as the mean range of the
  // figure's nucleus in it and this many widths of its range distribution there, and the next
  // material block this thick [mg/cm2] (0: as the document).
  std::optional<double> rangeWidths{};
  double nextLayer = 0;
  int rangeLayerElement = 0;  // that first material block made of this element (Z; 0: as the document)

  bool operator==(const SetupChanges&) const = default;
};

// The model started as the program starts it, in a work folder of its own (under a temporary
// home folder, removed at the end), the documents read from the folder given. A straggling shape
// given ("EnerStrag_shape": 0 Gaussian, 1 the default) replaces the documents' own for both
// engines, before the line is tuned.
class LimitsModel {
 public:
  explicit LimitsModel(std::filesystem::path setups, std::optional<int> stragglingShape = std::nullopt);
  ~LimitsModel();
  LimitsModel(const LimitsModel&) = delete;
  LimitsModel& operator=(const LimitsModel&) = delete;

  bool Started() const { return started_; }
  // Opens the document with the changes for nucleus (Z, N) and tunes the line; the error in
  // words, or nothing. The line of the run before serves again when it had the same document and
  // changes, unless its slits are set on the nucleus's tail or a layer on its range.
  std::optional<std::string> Open(const std::string& document, const SetupChanges& changes, int Z, int N);

 private:
  std::filesystem::path setups_;
  std::filesystem::path home_;
  std::optional<int> stragglingShape_;
  bool started_ = false;
  std::optional<std::pair<std::string, SetupChanges>> opened_;
};

// The line's block counted from the stripper (0: behind the target, 1 the block after the
// stripper ...), or the line's last block for -1; null beyond the line.
BLOCK* BlockFromStripper(int place);

