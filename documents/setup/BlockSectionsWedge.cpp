// The wedge's settings section and its two profiles (curved profile and custom shape), each
// stored in the document after its own section header or read from its file in the
// "degrader" folder.

#include <cmath>
#include <memory>
#include <sstream>

#include "documents/setup/BlockSectionTables.h"
#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupFolders.h"
#include "documents/setup/SetupValues.h"
#include "physics/Paths.h"
#include "platform/win/MessageBox.h"
#include "separator/BlockWedge.h"

namespace {

// One of the wedge's two profiles with its file name and its stored-in-the-file flag.
class WedgeProfileSlot {
 public:
  WedgeProfileSlot(BLOCK_Wedge& wedge, int kind) : wedge_(wedge), kind_(kind) {}

  bool IsCurved() const { return kind_ == kProfileCurved; }
  int Mode() const { return IsCurved() ? kWedgeCurved : kWedgeCustom; }
  const std::string& FileName() const {
    return IsCurved() ? wedge_.GetProfileFileName() : wedge_.GetCustomFileName();
  }
  void SetFileName(const char* name) {
    IsCurved() ? wedge_.SetCurvedFileName(name) : wedge_.SetCustomFileName(name);
  }
  bool ReadInside() const {
    return IsCurved() ? wedge_.GetProfileReadInternal() : wedge_.GetCustomReadInternal();
  }
  void SetReadInside(int flag) {
    IsCurved() ? wedge_.SetProfileReadInternal(flag) : wedge_.SetCustomReadInternal(flag);
  }
  CurvedProfileBase* Profile() const {
    return IsCurved() ? static_cast<CurvedProfileBase*>(wedge_.GetCurvedProfile())
                      : wedge_.GetCustomShape();
  }
  // The profile is kept in the document itself.
  bool StoredInside() const { return ReadInside() && Profile() && Profile()->HasData(); }
  // A new empty profile, to be filled from the document or a file.
  CurvedProfileBase& CreateEmpty() {
    if (IsCurved()) {
      wedge_.SetCurvedProfile(std::make_unique<CurvedProfile>());
    } else {
      wedge_.SetCustomShape(std::make_unique<CustomShape>());
    }
    return *Profile();
  }
  void Delete() {
    if (IsCurved()) {
      wedge_.SetCurvedProfile(nullptr);
    } else {
      wedge_.SetCustomShape(nullptr);
    }
  }
  BLOCK_Wedge& Wedge() const { return wedge_; }
  int Kind() const { return kind_; }
  // The profile as it is now; what is returned puts it back (into the wedge's profile object when
  // it has one).
  SetupValueRestore KeepProfile() const {
    std::shared_ptr<CurvedProfileBase> kept;
    if (Profile()) {
      kept = IsCurved() ? std::shared_ptr<CurvedProfileBase>(std::make_shared<CurvedProfile>())
                        : std::make_shared<CustomShape>();
      kept->Assign(*Profile());
    }
    return [slot = *this, kept]() mutable {
      if (!kept) return slot.Delete();
      (slot.Profile() ? *slot.Profile() : slot.CreateEmpty()).Assign(*kept);
    };
  }

 private:
  BLOCK_Wedge& wedge_;
  int kind_;
};

// Reads the profile from its file in the "degrader" folder and scales it to the wedge's
// thickness; a file that cannot be read is reported and the wedge becomes homogeneous.
void ReadExternalProfile(WedgeProfileSlot slot) {
  if (slot.FileName().empty()) {
    if (slot.Wedge().GetProfileMode() == slot.Mode())
      ReportBrokenWedgeProfile(slot.Wedge(), slot.Kind(), "", 0);
    return;
  }
  std::string path = slot.FileName();
  AppendPath(path, DegraderFolder());
  CurvedProfileBase& profile = slot.CreateEmpty();
  const int code = profile.LoadFile(nullptr, path, nullptr);
  if (code != kProfileLoaded) {
    ReportBrokenWedgeProfile(slot.Wedge(), slot.Kind(), slot.FileName(), code);
    return;
  }
  profile.SetThickness(slot.Wedge().GetThicknessInUnit(kMicronAlongBeam));
}

SetupBlockValue ProfileFileNameValue(WedgeProfileSlot slot) {
  return {[slot] { return std::optional<SetupValueText>{FileNameText(slot.FileName(), "%s")}; },
          [slot](const char* value, int) mutable {
            const std::string name = FileNameOfValue(value);
            if (!name.empty()) slot.SetFileName(name.c_str());
          },
          [slot] {
            return [slot, kept = slot.FileName()]() mutable { slot.SetFileName(kept.empty() ? nullptr : kept.c_str()); };
          }};
}

// 50 and 66: the profile is stored in this file; reading 1 makes an empty profile that the
// profile's own section fills.
SetupBlockValue StoredInsideValue(WedgeProfileSlot slot) {
  return {[slot] { return std::optional<SetupValueText>{slot.StoredInside() ? "1" : "0"}; },
          [slot](const char* value, int) mutable {
            const std::optional<double> inside = SetupIntegerOf(SetupIo.entryKey, value, "1 (internal) or 0");
            if (inside && *inside > 0) slot.CreateEmpty();
          },
          // It follows the profile and its read-inside flag, which keep themselves.
          [] { return SetupValueRestore([] {}); }};
}

// 51 and 67: the profile is read from this file; 0 with a file name reads that file at once.
SetupBlockValue ReadInsideValue(WedgeProfileSlot slot) {
  return {[slot] { return std::optional<SetupValueText>{slot.StoredInside() ? "1" : "0"}; },
          [slot](const char* value, int) mutable {
            const std::optional<double> read = SetupIntegerOf(SetupIo.entryKey, value, "1 (yes) or 0");
            if (!read) return;
            const int flag = *read != 0 ? 1 : 0;
            slot.SetReadInside(flag);
            if (flag == 0) ReadExternalProfile(slot);
          },
          [slot] { return [slot, kept = slot.ReadInside() ? 1 : 0]() mutable { slot.SetReadInside(kept); }; }};
}

// 52 and 68: the profile text written in place of entry lines; reading gets the text of the
// file from the line after the section header.
SetupBlockValue ProfileDataValue(WedgeProfileSlot slot) {
  return {[slot] {
            std::ostringstream text;
            if (slot.Profile()) slot.Profile()->SaveFile(nullptr, "", &text);
            return std::optional<SetupValueText>{text.str()};
          },
          [slot](const char* value, int) mutable {
            if (!slot.Profile() || !slot.ReadInside()) return;
            std::istringstream text{std::string(value)};
            const int code = slot.Profile()->LoadFile(nullptr, "", &text);
            if (code != kProfileLoaded)
              ReportBrokenWedgeProfile(slot.Wedge(), slot.Kind(), "", code);
          },
          [slot] { return slot.KeepProfile(); }};
}

SetupSection WedgeSettings(BLOCK_Wedge& w, const std::string& prefix) {
  const WedgeProfileSlot curved(w, kProfileCurved);
  const WedgeProfileSlot custom(w, kProfileCustom);
  SetupSection section{prefix + "WedgeSettings", kSectionConfiguration, {}};
  auto& e = section.entries;
  e.push_back(
      {"ProfileMode", kSetupProfileMode,
       SetupBlockValue{
           [&w] { return std::optional<SetupValueText>{FormatValue("%d", w.GetProfileMode())}; },
           [&w](const char* value, int) {
             if (const auto mode = IntegerWithin(value, kWedgeSlope, kWedgeCustom)) w.SetShapeKind(*mode);
           }},
       "%d", "", "0-Wedge,1-Homo,2-Curved,3-Custom"});
  e.push_back(WithRange({"PhysProfileDesirable", kSetupInt,
                         SetupIntAccess{[&w] { return w.GetDesiredProfile(); },
                                        [&w](int kind) { w.SetDesiredProfile(kind); }},
                         "%d", "", "0-Achrom,1-Monoch,2-user-defined"},
                        0, BLOCK_Wedge::kLastDesiredProfile));
  e.push_back(
      {"Angle", kSetupSlopeAngle,
       SetupBlockValue{
           [&w] { return std::optional<SetupValueText>{ExactNumber("%.5f", w.GetSlopeAngle())}; },
           [&w](const char* value, int) {
             if (const std::optional<double> angle = SetupFiniteRealOf(SetupIo.entryKey, value))
               w.SetSlopeAngle(*angle);
           }},
       "%.5f", "mrad", "wedge slope for the mode (0-Wedge)"});
  e.push_back(Switch({"Direction", kSetupInt,
                      SetupIntAccess{[&w] { return w.GetDirection(); },
                                     [&w](int direction) { w.SetDirection(direction); }},
                      "%d", "", "x=0, y=1"}));
  e.push_back({"CalculateForBlock", kSetupCalculateFor, CalculateForValue(w, "%s"), "%s"});
  e.push_back({"DirectReverse", kSetupReverseMode, ReverseModeValue(w), "%d", "", "0-direct, 1-ORSO reverse, 2-COSY"});
  e.push_back({"ProfileFileName", kSetupCurvedFileName, ProfileFileNameValue(curved), "%s"});
  e.push_back({"ExternalInternal", kSetupCurvedStoredInside, StoredInsideValue(curved), "%d", "",
               "external=0 / internal=1"});
  e.push_back({"ReadInternal", kSetupCurvedReadInside, ReadInsideValue(curved), "%d", "",
               "1 - Yes / 0 - No"});
  e.push_back({"CustomFileName", kSetupCustomFileName, ProfileFileNameValue(custom), "%s"});
  e.push_back({"CustExternalInter", kSetupCustomStoredInside, StoredInsideValue(custom), "%d", "",
               "external=0 / internal=1"});
  e.push_back({"CustReadInter", kSetupCustomReadInside, ReadInsideValue(custom), "%d", "",
               "1 - Yes / 0 - No"});
  e.push_back(WithRange({"Porder", kSetupInt,
                         SetupIntAccess{[&w] { return w.GetPolynomialOrder(); },
                                        [&w](int order) { w.SetPolynomialOrder(order); }},
                         "%d", "", "polynom order 1-4"},
                        1, BLOCK_Wedge::kCoefficients - 1));
  static constexpr const char* kCoefficientUnits[BLOCK_Wedge::kCoefficients] = {
      "mm^(+1)", "mm^(+0)", "mm^(-1)", "mm^(-2)", "mm^(-3)"};
  for (int i = 0; i < BLOCK_Wedge::kCoefficients; ++i)
    e.push_back({"coef" + std::to_string(i), kSetupDouble,
                 &w.Coefficients()[static_cast<std::size_t>(i)], "%.7e", kCoefficientUnits[i]});
  return section;
}

}  // namespace

void AddWedgeSections(SetupSectionList& list, BLOCK_Wedge& wedge, const std::string& prefix,
                      bool writing) {
  list.push_back(WedgeSettings(wedge, prefix));
  const WedgeProfileSlot curved(wedge, kProfileCurved);
  const WedgeProfileSlot custom(wedge, kProfileCustom);
  if (!writing || curved.StoredInside())
    list.push_back({prefix + "CurvedProfile",
                    kSectionCurvedProfile,
                    {{"Profile", kSetupCurvedProfileData, ProfileDataValue(curved)}}});
  if (!writing || custom.StoredInside())
    list.push_back({prefix + "CustomShape",
                    kSectionCustomShape,
                    {{"Custom", kSetupCustomShapeData, ProfileDataValue(custom)}}});
}

void ReportBrokenWedgeProfile(BLOCK_Wedge& wedge, int profileKind, const std::string& fileName,
                              int code) {
  std::string caption = "Block: " + wedge.BLOCK::GetName();
  // Codes -1 and -2 (no file, not a profile file) need no number.
  if (code < kProfileNotProfileFile) caption += PrintfText("   Error = %d", code);
  const WedgeProfileSlot slot(wedge, profileKind);
  std::string text;
  if (fileName.empty() && !slot.ReadInside()) {
    text = "The Wedge profile\n\rdoesn't have a filename.\n\r";
  } else {
    text = "Wedge file \"" + (fileName.empty() ? std::string(" = internal = ") : fileName) +
           "\"\n\ris not found or corrupted!\n\r";
  }
  text += "The code will use\n\rHomogeneous profile!";
  win::MessageBox(nullptr, text, caption, win::MB_OK | win::MB_ICONINFORMATION);
  wedge.SetShapeKind(kWedgeHomogeneous);
  WedgeProfileSlot(wedge, profileKind).Delete();
}
