#pragma once
// The descriptors that the set-up document reader and writer walk: one entry per key line,
// one section per "[name]" header. Which value an entry stands for is bound when the
// section list is built; the line syntax lives in SetupLine.h.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class BeamParamShape;
class BLOCK_Compound;
class Celement;
class Compound;
class Cproj;
class Creglage;
class Ctarget;
class s_slit_one;

// Value type codes of the entry lines.
enum SetupValueType : std::int32_t {
  kSetupText = 0,
  kSetupInt = 1,
  kSetupDouble = 2,
  kSetupNucleus = 3,
  kSetupIntensity = 4,
  kSetupTwoChoice = 6,
  kSetupIngredient = 10,
  kSetupThickness = 11,
  // The thickness of a wedge or a material block, which may be negative where the block is a
  // layer crossed backwards in a reversed line (BackwardLayers.h).
  kSetupReversibleThickness = 79,
  kSetupThicknessDefect = 13,
  kSetupShort = 17,
  kSetupSlitInterval = 18,
  kSetupSlitSwitches = 19,
  kSetupMatrixRow = 20,
  kSetupFlagByte = 24,
  kSetupSettingFragment = 33,
  kSetupMainIngredient = 47,
  kSetupBeamSetting = 54,
  kSetupChargeStateUse = 70,
  kSetupWord = 72,
  kSetupMassMethod = 43,
  kSetupMassDataBase = 44,
  kSetupMassFormula = 45,
  kSetupFissionClassValues = 49,  // "%.3e %.2f %.2f" of an abrasion-fission class
  kSetupCrossSectionFile = 46,       // the cross-section list's file, "NULL" none
  kSetupUserDifferentialCount = 74,
  kSetupMCGate = 75,           // in use, kind, lower and upper bound
  kSetupMCGateComponent = 76,  // mode, RF flag and three block words  // "[DiffCS%04d]" sections written / to read
  // The value types of block sections (BlockValueTypes.h) are bound as SetupBlockValue.
  kSetupEnergyResolution = 12,
  kSetupCalibration = 14,
  kSetupBrho = 16,
  kSetupBlockName = 21,
  kSetupBlockLength = 22,
  kSetupCalibrationFile = 23,
  kSetupBlockAvailable = 25,
  kSetupZmQ = 26,
  kSetupDriftMode = 27,
  kSetupResolutions = 32,
  kSetupProfileMode = 34,
  kSetupSlopeAngle = 36,
  kSetupCurvedFileName = 37,
  kSetupCalculateFor = 38,
  kSetupRotationAngle = 39,
  kSetupGasPressure = 40,
  kSetupGasDensity = 41,
  kSetupGasFill = 42,
  kSetupShowLength = 48,
  kSetupCurvedStoredInside = 50,
  kSetupCurvedReadInside = 51,
  kSetupCurvedProfileData = 52,
  kSetupRfFrequency = 55,
  kSetupRfGap = 56,
  kSetupRfVoltageMode = 57,
  kSetupRfField = 58,
  kSetupRfVoltage = 59,
  kSetupProductionTarget = 60,
  kSetupRegionFile = 61,
  kSetupSecondOrder = 62,
  kSetupThirdOrder = 63,
  kSetupHighOrderLine = 64,
  kSetupCustomFileName = 65,
  kSetupCustomStoredInside = 66,
  kSetupCustomReadInside = 67,
  kSetupCustomShapeData = 68,
  kSetupOuterMatrixFile = 71,
  kSetupTransitTimeFactor = 73,
  kSetupSEMethod = 77,
  kSetupFieldFit = 78,
  kSetupReverseMode = 80,  // of a material block (a wedge's is a plain integer)
  kSetupDone = -777,  // a run-time entry already written or read
};

// A text entry's buffer: at most capacity bytes are ever stored.
struct SetupText {
  std::string* text = nullptr;
  std::size_t capacity = 0;
  // A free comment of several lines: an empty value reads as an empty comment (not "NULL"), and
  // the bare lines (without "=") below its line are its further lines.
  bool comment = false;
};

// An integer variable that is written as one of two texts (each with its trailing blanks).
struct TwoChoice {
  int* variable = nullptr;
  int valueA = 0;
  int valueB = 1;
  const char* textA = "";
  const char* textB = "";
};

// A number reached through its record's getter and setter.
struct SetupDoubleAccess {
  std::function<double()> get;
  std::function<void(double)> set;
};

// An integer reached through its record's getter and setter.
struct SetupIntAccess {
  std::function<int()> get;
  std::function<void(int)> set;
};

// Six consecutive numbers: a row of a 6x6 transfer matrix.
struct SetupMatrixRow {
  double* values = nullptr;
};

// What an entry writes: the value text, and the unit and comment when the type replaces the
// entry's own (the intensity writes its unit word, a two-choice record its two texts).
struct SetupValueText {
  SetupValueText(std::string valueText, std::optional<std::string> unitWord = std::nullopt,
                 std::optional<std::string> commentText = std::nullopt)
      : value(std::move(valueText)), unit(std::move(unitWord)), comment(std::move(commentText)) {}

  std::string value;
  std::optional<std::string> unit;
  std::optional<std::string> comment;
};

// What puts a kept value back exactly as it was (LineSnapshot.h).
using SetupValueRestore = std::function<void()>;

// A value that only a block's own operations reach: its written form (none: no line) and
// its parser (the value text and the packed version of the file read). A value whose text
// does not give it back as it is (a line the writer leaves out, "NULL" that a new block reads
// as its default, a name that reading looks up or a file that reading loads) keeps itself: `keep`
// takes it as it is now and returns what puts it back.
struct SetupBlockValue {
  std::function<std::optional<SetupValueText>()> write;
  std::function<void(const char* value, int packedVersion)> read;
  std::function<SetupValueRestore()> keep = {};
};

// The program value an entry stands for.
using SetupTarget =
    std::variant<std::monostate, SetupText, int*, bool*, double*, SetupDoubleAccess, SetupIntAccess,
                 std::int16_t*, std::uint8_t*, TwoChoice*, Celement*, Cproj*, Creglage*, Compound*,
                 Ctarget*, BLOCK_Compound*, s_slit_one*, BeamParamShape*, double (*)[6],
                 SetupMatrixRow, SetupBlockValue>;

// The values a number entry accepts, beyond the limits of its target's type: a value outside
// is refused (the target keeps its value) and reported with the key and the line.
struct SetupRange {
  double minimum = -std::numeric_limits<double>::max();
  double maximum = std::numeric_limits<double>::max();
  bool minimumExcluded = false;  // the minimum itself is refused (a value above it is taken)
};

struct SetupEntry {
  SetupEntry() = default;
  SetupEntry(std::string keyText, std::int32_t typeCode, SetupTarget boundTarget,
             std::string formatText = {}, std::string unitText = {}, std::string commentText = {},
             std::function<void()> action = {})
      : key(std::move(keyText)),
        type(typeCode),
        target(boundTarget),
        format(std::move(formatText)),
        unit(std::move(unitText)),
        comment(std::move(commentText)),
        afterRead(std::move(action)) {}

  std::string key;  // at most 24 characters
  std::int32_t type = kSetupText;
  SetupTarget target;
  std::string format;  // printf format; for ingredient lines the ingredient index "0".."4"
  std::string unit;
  std::string comment;
  std::function<void()> afterRead;  // called after every line read into this entry
  SetupRange range;                 // of kSetupInt, kSetupShort and kSetupDouble values
};

// Section kinds.
enum SetupSectionKind {
  kSectionDocument = 0,       // skipped when a configuration is written or read
  kSectionConfiguration = 1,  // also part of a configuration
  kSectionCurvedProfile = 5,  // a wedge's curved-profile data (free text)
  kSectionCustomShape = 6,    // a wedge's custom-shape data (free text)
};

struct SetupSection {
  std::string name;
  int kind = kSectionDocument;
  std::vector<SetupEntry> entries;
};

using SetupSectionList = std::vector<SetupSection>;
