#pragma once
// The value types that only block sections use: each binds an entry to one value of a
// block, written and read through the block's own operations. `format` is the entry's
// printf format where the type writes by it.

#include <numbers>
#include <optional>
#include <string>

#include "documents/setup/SetupEntry.h"

class BLOCK;
class BLOCK_Optic;
class BLOCK_Drift;
class BLOCK_Rotate;
class BLOCK_GFS;
class BLOCK_Compound_CS;
class BLOCK_Buncher;
class Calibration;
class ClassCalculateForBlock;
class EfficiensyRegionFile;
struct FitRange;
class Ctarget;

// The largest magnitude that a block editor's cell of 30 characters (digits, a point and a
// sign) holds: a block's number beyond it is refused, as no editor holds it and what the block
// derives from it (its length from its parts, a voltage from a field and a gap) would overflow.
inline constexpr double kLargestBlockCellValue = 1e30;
// The longest a bend may be [m]: a round bound above the arc of the editor's largest radius
// (1e30 m) and angle (1e30 degrees), which is 1.7e58 m.
inline constexpr double kLongestBendArc = 1e60;
static_assert(kLongestBendArc > kLargestBlockCellValue * kLargestBlockCellValue * std::numbers::pi / 180.0);

// The leading integer of the value of the entry being read when it lies from lowest to highest;
// otherwise the value is refused (SetupIo.refused) and nothing is returned.
std::optional<int> IntegerWithin(const char* value, int lowest, int highest);
// The entry, accepting only values from minimum to maximum.
SetupEntry WithRange(SetupEntry entry, double minimum, double maximum);
// The entry of a switch or a choice of two, accepting only 0 and 1.
SetupEntry Switch(SetupEntry entry);
// A field sign, +1 or -1 ("%d"); 0 and other values are refused.
SetupBlockValue FieldSignValue(int& sign);
// A second-order element of a fit constraint, i j k as three digits from 1 to 6 ("%d", 111..666).
SetupBlockValue SecondOrderCodeValue(int& code);

// 12: energy resolution "%1d,%.4f" (mode 0 in %, 1 in MeV, and its value).
SetupBlockValue EnergyResolutionValue(Ctarget& layer);
// 32: time (ns), X and Y (mm) resolutions.
SetupBlockValue ResolutionsValue(Ctarget& layer);
// 14: a measured quantity's linear calibration, direction flag, slope, offset and file.
SetupBlockValue CalibrationValue(Calibration& calibration);
// 16: the block's rigidity [T m], "%.5f".
SetupBlockValue BrhoValue(BLOCK_Optic& block);
// 21: the block's name and its constant-name flag.
SetupBlockValue BlockNameValue(BLOCK& block);
// 22: the block's length [m].
SetupBlockValue BlockLengthValue(BLOCK& block, const std::string& format);
// 23 and 71: the calibration file and the outside-matrix file of an optical block.
SetupBlockValue CalibrationFileValue(BLOCK_Optic& block, const std::string& format);
SetupBlockValue OuterMatrixFileValue(BLOCK_Optic& block, const std::string& format);
// 25: the block is in use exactly when the value is 1.
SetupBlockValue BlockAvailableValue(BLOCK& block);
// 26: the charge-state setting Z - Q.
SetupBlockValue ZmQValue(BLOCK_Optic& block, const std::string& format);
// 77: the method of an optical block (0 S-block, 1 E-block).
SetupBlockValue SEMethodValue(BLOCK_Optic& block);
// 62: the block holds a second-order matrix.
SetupBlockValue SecondOrderValue(BLOCK_Optic& block);
// 63: the number of high-order lines; reading a positive count marks the block and asks for
// that many lines (SetupIo.highOrderLinesToRead).
SetupBlockValue ThirdOrderValue(BLOCK_Optic& block);
// 64: high-order line `index` of the block's list (writing), or a line appended (reading).
SetupBlockValue HighOrderLineValue(BLOCK_Optic& block, int index);
// 78: a field-fit record "use gate lower upper"; no line while it is not in use.
SetupBlockValue FieldFitValue(FitRange& range);
// 27 and 48: the drift's mode and what it shows (clamped to 0..3).
SetupBlockValue DriftModeValue(BLOCK_Drift& drift, const std::string& format);
SetupBlockValue ShowLengthValue(BLOCK_Drift& drift, const std::string& format);
// 38: the block an element is calculated for, by name ("NULL" none); the name is looked up
// after the line's blocks are read (CalculateForNames.h).
SetupBlockValue CalculateForValue(ClassCalculateForBlock& reference, const std::string& format);
// 39: the rotation angle [deg]; the matrix follows.
SetupBlockValue RotationAngleValue(BLOCK_Rotate& block, const std::string& format);
// 40, 41, 42: gas pressure [Torr], density at 760 Torr and filling of a gas-filled dipole.
SetupBlockValue GasPressureValue(BLOCK_GFS& block, const std::string& format);
SetupBlockValue GasDensityValue(BLOCK_GFS& block, const std::string& format);
SetupBlockValue GasFillValue(BLOCK_GFS& block, const std::string& format);
// 55 to 59: manual frequency, gap, field-or-voltage mode, field and voltage of an RF block
// (the RF separator or the buncher).
template <class RfBlock>
SetupBlockValue RfValue(RfBlock& block, int type, const std::string& format);
// 73: the buncher's transit-time factor given by hand.
SetupBlockValue TransitTimeFactorValue(BLOCK_Buncher& block, const std::string& format);
// 60: the matter block is a production target.
SetupBlockValue ProductionTargetValue(BLOCK_Compound_CS& block);
// 80: how the layer of a wedge or a material block is crossed ("DirectReverse", 0 to 2,
// separator/LayerThickness.h). A wedge writes it always; a material block where its layer is
// crossed backwards and in every material block of a line turned around, whose older documents
// tell it by the thickness's sign alone (BackwardLayers.h). Read with the block's sections, it is
// judged with the thickness once the block is read whole (and noted as given,
// SetupIo.reverseModeGiven); read alone, at once: a mode under which the layer may not hold its
// thickness is refused.
SetupBlockValue ReverseModeValue(BLOCK_Compound_CS& block);
// 61: an efficiency region's file ("NULL" none); reading a name reads the file.
SetupBlockValue RegionFileValue(EfficiensyRegionFile& file);

// A file-name value as written: the name by the format, "NULL" when there is none.
std::string FileNameText(const std::string& name, const std::string& format);
// A file-name value as read: empty when it begins with "NULL", a blank or a line break; else
// the value without trailing blanks.
std::string FileNameOfValue(const char* value);
