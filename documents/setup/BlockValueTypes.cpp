#include "documents/setup/BlockValueTypes.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "documents/setup/BackwardLayers.h"
#include "documents/setup/CalculateForNames.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
#include "physics/ElementTables.h"
#include "platform/win/NumberField.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BlockRFElectrodes.h"
#include "separator/BlockRotate.h"
#include "separator/BlockSolenoid.h"
#include "separator/Calibration.h"
#include "separator/ClassCalculateForBlock.h"
#include "separator/EfficiencyRegions.h"

namespace {

// A slope of zero cannot be inverted: it is stored as this.

// A kept file name as the setters of block files take it (null: none).
const char* NameOrNull(const std::optional<std::string>& name) { return name ? name->c_str() : nullptr; }

std::string NoTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.pop_back();
  return text;
}

// The numbers a block value takes.
struct NumberLimits {
  double lowest = -kLargestBlockCellValue;
  double highest = kLargestBlockCellValue;
};

// Whether a number of the block is its own setting, which the reader limits; one the block
// derives from others (a voltage from the field and the gap) is read, and passed over by the block.
using OwnSetting = std::function<bool()>;

// A number by the entry's format, read back as a decimal number into a setter; a setting beyond
// the limits (by default what a cell of the block's editor holds) is refused.
template <class Get, class Set>
SetupBlockValue NumberValue(const std::string& format, Get get, Set set, NumberLimits limits = {},
                            OwnSetting own = {}) {
  return {[format, get] {
            const double number = get();
            return std::optional<SetupValueText>{win::ExactNumberText(FormatValue(format, number), number)};
          },
          [set, limits, own](const char* value, int) {
            const std::string expected = ExpectedNumberText({limits.lowest, limits.highest}, SetupIo.entryUnit);
            const std::optional<double> number = SetupRealOf(SetupIo.entryKey, value, expected);
            if (!number) return;
            if ((own && !own()) || (*number >= limits.lowest && *number <= limits.highest))
              set(*number);
            else
              RefuseSetupValue(SetupIo.entryKey, value, expected);
          }};
}

}  // namespace

std::optional<int> IntegerWithin(const char* value, int lowest, int highest) {
  const std::optional<long long> number = SetupIntegerWithin(SetupIo.entryKey, value, lowest, highest, INT_MIN, INT_MAX);
  if (!number) return std::nullopt;
  return static_cast<int>(*number);
}

namespace {

// An integer by the entry's format, read back by integer conversion into a setter; a value
// outside [lowest, highest] is refused.
template <class Get, class Set>
SetupBlockValue IntegerValue(const std::string& format, Get get, Set set, int lowest = INT_MIN,
                             int highest = INT_MAX) {
  return {[format, get] {
            return std::optional<SetupValueText>{FormatValue(format, static_cast<int>(get()))};
          },
          [set, lowest, highest](const char* value, int) {
            if (const auto number = IntegerWithin(value, lowest, highest)) set(*number);
          }};
}

}  // namespace

std::string FileNameText(const std::string& name, const std::string& format) {
  return name.empty() ? std::string("NULL") : FormatValue(format, WrittenText(name).c_str());
}

std::string FileNameOfValue(const char* value) {
  if (IsQuotedValue(value)) return TextOfValue(value);
  if (value[0] == '\0' || value[0] == ' ' || value[0] == '\n' || value[0] == '\r' ||
      std::strncmp(value, "NULL", 4) == 0)
    return {};
  return NoTrailingBlanks(value);
}

SetupBlockValue EnergyResolutionValue(Ctarget& layer) {
  return {[&layer] {
            const int mode = layer.GetEnergyResolutionMode();
            return std::optional<SetupValueText>{PrintfText("%1d,", mode) +
                                                 TrimmedExactNumber("%.4f", layer.GetValueAt(mode))};
          },
          [&layer](const char* value, int) {
            const std::string expected = PrintfText("the mode %d (%%) or %d (MeV) and the resolution",
                                                    kEnergyResolutionPercent, kEnergyResolutionMeV);
            const auto fields = SetupListOf(SetupIo.entryKey, value, "ir", expected);
            if (!fields) return;
            const double mode = (*fields)[0];
            // Only the two energy-resolution places of the layer's values may be written.
            if (mode != static_cast<double>(kEnergyResolutionPercent) &&
                mode != static_cast<double>(kEnergyResolutionMeV)) {
              RefuseSetupValue(SetupIo.entryKey, value, expected);
              return;
            }
            if (fields->size() < 2) return;
            const double resolution = (*fields)[1];
            layer.SetValueAt(static_cast<int>(mode), resolution < 0.0 ? 0.0 : resolution);
            layer.SetEnergyResolutionMode(static_cast<int>(mode));
          }};
}

SetupBlockValue ResolutionsValue(Ctarget& layer) {
  return {[&layer] {
            return std::optional<SetupValueText>{TrimmedExactNumber("%.4f", layer.GetTimeResolution(), '\0') + "," +
                                                 TrimmedExactNumber("%.4f", layer.GetXResolution(), '\0') + "," +
                                                 TrimmedExactNumber("%.4f", layer.GetYResolution())};
          },
          [&layer](const char* value, int) {
            const auto fields = SetupListOf(SetupIo.entryKey, value, "rrr", "the time, x and y resolutions");
            if (!fields) return;
            layer.SetTimeResolution((*fields)[0]);
            if (fields->size() > 1) layer.SetXResolution((*fields)[1]);
            if (fields->size() > 2) layer.SetYResolution((*fields)[2]);
          }};
}

SetupBlockValue CalibrationValue(Calibration& calibration) {
  return {[&calibration] {
            const bool direct = calibration.IsDirect();
            return std::optional<SetupValueText>{
                PrintfText("%1d,", direct ? 1 : 0) +
                ExactNumber("%.4g", direct ? calibration.GetSlope() : calibration.GetInverseSlope()) + "," +
                ExactNumber("%.4g", direct ? calibration.GetOffset() : calibration.GetInverseOffset()) + "," +
                calibration.GetUnit()};
          },
          [&calibration](const char* value, int) {
            // direct,slope,offset,unit: the numbers end at the third comma, the unit at a blank.
            const char* unitStart = value;
            for (int commas = 0; commas < 3 && unitStart; ++commas) {
              unitStart = std::strchr(unitStart, ',');
              if (unitStart) ++unitStart;
            }
            const std::string numbers = unitStart ? std::string(value, unitStart - 1) : std::string(value);
            constexpr const char* kExpected = "1 (direct) or 0, the slope, the offset and the unit";
            const auto fields = SetupListOf(SetupIo.entryKey, numbers.c_str(), "irr", kExpected);
            if (!fields || fields->size() < 3) return;
            if (!IsSwitch((*fields)[0])) {
              RefuseSetupValue(SetupIo.entryKey, value, kExpected);
              return;
            }
            // The first number selects the pair the next two give: 1 the direct one.
            if ((*fields)[0] == 1.0)
              calibration.SetCoefficients((*fields)[1], (*fields)[2]);
            else
              calibration.SetInverseCoefficients((*fields)[1], (*fields)[2]);
            if (!unitStart) return;
            const std::string unit(unitStart, std::strcspn(unitStart, " \t\r\n"));
            if (!unit.empty()) calibration.SetUnit(unit);
          }};
}

SetupBlockValue BrhoValue(BLOCK_Optic& block) {
  return {[&block] { return std::optional<SetupValueText>{ExactNumber("%.5f", block.GetBrho())}; },
          [&block](const char* value, int) {
            if (const std::optional<double> brho = SetupFiniteRealOf(SetupIo.entryKey, value))
              block.SetBrho(*brho);
          }};
}

SetupBlockValue BlockNameValue(BLOCK& block) {
  return {[&block] {
            // A name with a comma is quoted: the comma after it ends the name.
            return std::optional<SetupValueText>{
                PrintfText("%s,%d", WrittenText(block.GetName(), ",").c_str(), block.HasUserName() ? 1 : 0)};
          },
          [&block](const char* value, int) {
            const std::size_t quoted = QuotedTextLength(value);
            const char* comma = quoted > 0 && value[quoted] == ',' ? value + quoted : std::strchr(value, ',');
            if (!comma) return;
            const std::string name = quoted > 0 && value + quoted == comma ? UnquotedText({value, quoted})
                                                                            : std::string(value, comma);
            const win::FieldNumber held = win::ReadIntegerField(win::NumberWordOf(comma + 1, SetupIo.entryUnit));
            if (!held.Ok() || !IsSwitch(held.value)) {
              RefuseSetupValue(SetupIo.entryKey, value, "the name, a comma and 1 (held) or 0",
                               win::NumberFaultText(held.fault));
              return;
            }
            NoteBlockNameLine(block, SetupIo.lineNumber);
            // A name that is not held constant is the block's default name in this line.
            if (held.value != 0.0) {
              block.SetName(name.c_str(), true);
            } else {
              block.SetName(nullptr, false);
            }
          }};
}

SetupEntry WithRange(SetupEntry entry, double minimum, double maximum) {
  entry.range = {minimum, maximum};
  return entry;
}

SetupEntry Switch(SetupEntry entry) { return WithRange(std::move(entry), 0, 1); }

SetupBlockValue FieldSignValue(int& sign) {
  return {[&sign] { return std::optional<SetupValueText>{std::to_string(sign)}; },
          [&sign](const char* value, int) {
            const std::optional<double> number = SetupIntegerOf(SetupIo.entryKey, value, "+1 or -1");
            if (!number) return;
            if (*number == 1.0 || *number == -1.0)
              sign = static_cast<int>(*number);
            else
              RefuseSetupValue(SetupIo.entryKey, value, "+1 or -1");
          }};
}

SetupBlockValue SecondOrderCodeValue(int& code) {
  return {[&code] { return std::optional<SetupValueText>{std::to_string(code)}; },
          [&code](const char* value, int) {
            // Three digits i j k, each a coordinate 1..6.
            const std::optional<double> read = SetupIntegerOf(SetupIo.entryKey, value, "three digits i j k, each from 1 to 6");
            if (!read) return;
            const long number = *read >= 100 && *read <= 999 ? static_cast<long>(*read) : 0;
            const auto isCoordinate = [](long digit) { return digit >= 1 && digit <= 6; };
            if (number >= 100 && number <= 999 && isCoordinate(number / 100) && isCoordinate(number / 10 % 10) &&
                isCoordinate(number % 10))
              code = static_cast<int>(number);
            else
              RefuseSetupValue(SetupIo.entryKey, value, "three digits i j k, each from 1 to 6");
          }};
}

SetupBlockValue BlockLengthValue(BLOCK& block, const std::string& format) {
  // A bend's length may be its arc, as long as the editor's largest radius and angle give; the gas
  // of a gas-filled dipole is as thick as the block is long. The RF blocks and the solenoid add
  // their parts up and pass the line over.
  NumberLimits limits;
  if (dynamic_cast<BLOCK_D*>(&block)) limits = {-kLongestBendArc, kLongestBendArc};
  if (dynamic_cast<BLOCK_GFS*>(&block)) limits.lowest = 0.0;
  const bool ofParts = dynamic_cast<BLOCK_RFElectrodes*>(&block) || dynamic_cast<BLOCK_Sol*>(&block);
  return NumberValue(
      format, [&block] { return block.GetLength(true); }, [&block](double metres) { block.SetLength(metres, false); },
      limits, [ofParts] { return !ofParts; });
}

SetupBlockValue CalibrationFileValue(BLOCK_Optic& block, const std::string& format) {
  return {[&block, format] {
            return std::optional<SetupValueText>{
                FileNameText(block.GetCalibrationFile().value_or(""), format)};
          },
          [&block](const char* value, int) {
            if (!IsQuotedValue(value) && std::strncmp(value, "NULL", 4) == 0) return;
            block.SetCalibrationFile(TextOfValue(value).c_str());
          },
          [&block] {
            return [&block, kept = block.GetCalibrationFile()] { block.SetCalibrationFile(NameOrNull(kept)); };
          }};
}

SetupBlockValue OuterMatrixFileValue(BLOCK_Optic& block, const std::string& format) {
  return {[&block, format] {
            return std::optional<SetupValueText>{
                FileNameText(block.GetCosyFile().value_or(""), format)};
          },
          [&block](const char* value, int) {
            if (!IsQuotedValue(value) && std::strncmp(value, "NULL", 4) == 0) return;
            block.SetCosyFile(TextOfValue(value).c_str());
          },
          [&block] { return [&block, kept = block.GetCosyFile()] { block.SetCosyFile(NameOrNull(kept)); }; }};
}

SetupBlockValue BlockAvailableValue(BLOCK& block) {
  return IntegerValue(
      "%d", [&block] { return block.IsAvailable() ? 1 : 0; },
      [&block](int value) { block.SetAvailable(value == 1); }, 0, 1);
}

SetupBlockValue ZmQValue(BLOCK_Optic& block, const std::string& format) {
  return IntegerValue(
      format, [&block] { return block.GetZmQ(); }, [&block](int zmq) { block.SetZmQ(zmq); }, 0,
      kMaxElementZ);  // a count of electrons
}

SetupBlockValue SEMethodValue(BLOCK_Optic& block) {
  return IntegerValue(
      "%d", [&block] { return block.GetSEMethod(); }, [&block](int method) { block.SetSEMethod(method); },
      0, 1);
}

SetupBlockValue SecondOrderValue(BLOCK_Optic& block) {
  return IntegerValue(
      "%d", [&block] { return block.HasSecondOrder() ? 1 : 0; },
      [&block](int value) { block.SetSecondOrder(value == 1); }, 0, 1);
}

SetupBlockValue ThirdOrderValue(BLOCK_Optic& block) {
  return IntegerValue(
      "%d",
      [&block] {
        return block.HasHighOrderLines() ? static_cast<int>(block.GetHighOrderList().size()) : 0;
      },
      [&block](int count) {
        if (count <= 0) return;
        block.SetHighOrderLines(true);
        SetupIo.highOrderLinesToRead = count;
      });
}

SetupBlockValue HighOrderLineValue(BLOCK_Optic& block, int index) {
  return {[&block, index] {
            const HighOrderList& terms = block.GetHighOrderList();
            if (index < 0 || static_cast<std::size_t>(index) >= terms.size())
              return std::optional<SetupValueText>{};
            return std::optional<SetupValueText>{terms[static_cast<std::size_t>(index)].Text()};
          },
          [&block](const char* value, int) {
            block.GetHighOrderList().push_back(HighOrderElement::Parse(value));
          }};
}

SetupBlockValue FieldFitValue(FitRange& range) {
  return {
      [&range] {
        if (range.use == 0) return std::optional<SetupValueText>{};
        return std::optional<SetupValueText>{PrintfText("%d %d ", range.use, static_cast<int>(range.gate)) +
                                             ExactNumber("%.3f", range.lower) + " " +
                                             ExactNumber("%.3f", range.upper)};
      },
      [&range](const char* value, int) {
        // Use, gate, lower and upper bound: a bound written with a decimal comma ("-10,5") would
        // otherwise shift into the next field.
        constexpr const char* kExpected =
            "use (1 or 0), gate (a whole number of 32 bits), lower and upper bound, the lower at most the upper";
        const auto f = SetupItemsOf(SetupIo.entryKey, value, "iirr", 4, kExpected);
        if (!f) return;
        // The gate is written back as a whole number of 32 bits.
        const bool gateHeld = (*f)[1] >= INT_MIN && (*f)[1] <= INT_MAX;
        if (!IsSwitch((*f)[0]) || !gateHeld || (*f)[2] > (*f)[3]) {
          RefuseSetupValue(SetupIo.entryKey, value, kExpected);
          return;
        }
        range.use = static_cast<int>((*f)[0]);
        range.gate = (*f)[1];
        range.lower = (*f)[2];
        range.upper = (*f)[3];
      },
      // A range not in use writes no line, yet holds its bounds.
      [&range] { return [&range, kept = range] { range = kept; }; }};
}

SetupBlockValue DriftModeValue(BLOCK_Drift& drift, const std::string& format) {
  return {[&drift, format] { return std::optional<SetupValueText>{FormatValue(format, drift.GetMode())}; },
          [&drift](const char* value, int packedVersion) {
            // Files before 9.8.10 numbered the electric quadrupole 4: such a mode is converted
            // once the block is read.
            const int highest = packedVersion < kDriftModesVersion ? kDriftOldElectricQuadrupole
                                                                   : kDriftLastMode;
            if (const auto mode = IntegerWithin(value, 0, highest)) drift.SetMode(*mode);
          }};
}

SetupBlockValue ShowLengthValue(BLOCK_Drift& drift, const std::string& format) {
  return IntegerValue(
      format, [&drift] { return drift.GetShowLength(); },
      [&drift](int show) { drift.SetShowLength(show); }, 0, kDriftLastShownQuantity);
}

SetupBlockValue CalculateForValue(ClassCalculateForBlock& reference, const std::string& format) {
  return {[&reference, format] {
            const BLOCK* block = reference.GetCalculateForBlock();
            return std::optional<SetupValueText>{
                FileNameText(block ? block->GetName() : std::string(), format)};
          },
          [&reference](const char* value, int) {
            // "NULL" is how the writer writes no block (none chosen, or the one named gone from
            // the line): read back so, not as the block's default (a wedge's own profile).
            reference.SetCalculateForBlock(nullptr);
            std::string name = FileNameOfValue(value);
            // Looked up once the blocks read have their names.
            if (!name.empty()) NoteCalculateForName(reference, std::move(name), SetupIo.lineNumber);
          },
          [&reference] {
            return [&reference, kept = reference.GetCalculateForBlock()] { reference.SetCalculateForBlock(kept); };
          }};
}

SetupBlockValue RotationAngleValue(BLOCK_Rotate& block, const std::string& format) {
  return NumberValue(
      format, [&block] { return block.GetAngle(); },
      [&block](double degrees) { block.SetAngle(degrees); });
}

SetupBlockValue GasPressureValue(BLOCK_GFS& block, const std::string& format) {
  return NumberValue(
      format, [&block] { return block.GetPressure(); },
      [&block](double torr) { block.SetPressure(torr); });
}

SetupBlockValue GasDensityValue(BLOCK_GFS& block, const std::string& format) {
  return NumberValue(
      format, [&block] { return block.GetDensity760(); },
      [&block](double density) { block.SetDensity760(density); });
}

SetupBlockValue GasFillValue(BLOCK_GFS& block, const std::string& format) {
  return IntegerValue(
      format, [&block] { return block.GetGasFill(); },
      [&block](int mode) { block.SetGasMode(mode); }, 0, 1);
}

template <class RfBlock>
SetupBlockValue RfValue(RfBlock& block, int type, const std::string& format) {
  switch (type) {
    case kSetupRfFrequency:
      return NumberValue(
          format, [&block] { return block.GetManualFrequency(); },
          [&block](double MHz) { block.SetManualFrequency(MHz); });
    case kSetupRfGap:
      return NumberValue(
          format, [&block] { return block.GetGap(); }, [&block](double gap) { block.SetGap(gap); });
    case kSetupRfVoltageMode:
      return IntegerValue(
          format, [&block] { return block.GetVoltageMode(); },
          [&block](int mode) { block.SetVoltageMode(mode); }, 0, 1);
    // Of the field and the voltage, the mode's is the setting and the other follows with the gap.
    case kSetupRfField:
      return NumberValue(
          format, [&block] { return block.GetField(); }, [&block](double field) { block.SetField(field); },
          {}, [&block] { return block.GetVoltageMode() == 0; });
    default:
      return NumberValue(
          format, [&block] { return block.GetVoltage(); }, [&block](double kV) { block.SetVoltage(kV); },
          {}, [&block] { return block.GetVoltageMode() != 0; });
  }
}

template SetupBlockValue RfValue<BLOCK_Kicker>(BLOCK_Kicker&, int, const std::string&);
template SetupBlockValue RfValue<BLOCK_Buncher>(BLOCK_Buncher&, int, const std::string&);

SetupBlockValue TransitTimeFactorValue(BLOCK_Buncher& block, const std::string& format) {
  return NumberValue(
      format, [&block] { return block.GetManualTransitTimeFactor(); },
      [&block](double factor) { block.SetManualTransitTimeFactor(factor); });
}

SetupBlockValue ProductionTargetValue(BLOCK_Compound_CS& block) {
  return IntegerValue(
      "%d", [&block] { return block.IsProductionTarget() ? 1 : 0; },
      [&block](int value) { block.SetProductionTarget(value > 0); }, 0, 1);
}

SetupBlockValue ReverseModeValue(BLOCK_Compound_CS& block) {
  return {[&block]() -> std::optional<SetupValueText> {
            const BLOCK* lineStart = BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr;
            if (block.GetType() == kBlockMaterial && block.GetReverseMode() == 0 && !BeginsTurnedAround(lineStart))
              return std::nullopt;
            return SetupValueText{FormatValue("%d", block.GetReverseMode())};
          },
          [&block](const char* value, int) {
            if (const std::optional<int> mode = IntegerWithin(value, 0, BLOCK_Compound_CS::kLastReverseMode))
              TakeReverseMode(block, *mode, value);
          },
          [&block] { return [&block, mode = block.GetReverseMode()] { block.SetReverseMode(mode); }; }};
}

SetupBlockValue RegionFileValue(EfficiensyRegionFile& file) {
  return {
      [&file] {
        return std::optional<SetupValueText>{FileNameText(file.GetFileName().value_or(""), "%s")};
      },
      [&file](const char* value, int) {
        const std::string name = FileNameOfValue(value);
        file.SetFileName(name.empty() ? nullptr : name.c_str(), !name.empty());
      },
      // With the curve read from the file then, not from the file as it is now.
      [&file] { return [&file, kept = file] { file = kept; }; }};
}
