#include "documents/setup/LineSnapshot.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

#include "documents/setup/BackwardLayers.h"
#include "documents/setup/BlockSections.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupLine.h"
#include "documents/setup/SetupValues.h"
#include "physics/Compound.h"
#include "physics/Creglage.h"
#include "physics/Globals.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWien.h"
#include "separator/LineChange.h"
#include "separator/LineOptics.h"
#include "separator/Sections.h"
#include "separator/SlitOne.h"

namespace {

// Puts a kept value back into the entry that now stands for it; empty: the value's written text
// gives it back.
using PutBack = std::function<void(SetupEntry& now)>;

// Passes over a block's values in file order, each putting back what still differs.
constexpr int kRestorePasses = 3;

template <class T, class... Ts>
inline constexpr bool kIsOneOf = (std::is_same_v<T, Ts> || ...);

template <class T>
PutBack KeepCopy(T* value) {
  if (!value) return {};
  return [kept = *value](SetupEntry& now) {
    if (T* const* target = std::get_if<T*>(&now.target); target && *target) **target = kept;
  };
}

PutBack KeepRow(const double* row) {
  if (!row) return {};
  std::array<double, 6> kept{};
  std::copy(row, row + 6, kept.begin());
  return [kept](SetupEntry& now) {
    double* target = nullptr;
    if (auto* matrixRow = std::get_if<SetupMatrixRow>(&now.target)) target = matrixRow->values;
    if (auto* plainRow = std::get_if<double (*)[6]>(&now.target)) target = **plainRow;
    if (target) std::copy(kept.begin(), kept.end(), target);
  };
}

// Whether the entry's value keeps itself (SetupBlockValue::keep): what it holds beside its text
// goes back even when the text is the same (the bounds of a fit range not in use).
bool KeepsItself(const SetupEntry& entry) {
  const auto* own = std::get_if<SetupBlockValue>(&entry.target);
  return own && own->keep;
}

// The value an entry stands for, kept as it is now, to the last bit.
PutBack Keep(const SetupEntry& entry) {
  return std::visit(
      [](const auto& target) -> PutBack {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, SetupText>) {
          if (!target.text) return {};
          return [kept = *target.text](SetupEntry& now) { *std::get<SetupText>(now.target).text = kept; };
        } else if constexpr (kIsOneOf<T, int*, bool*, double*, std::int16_t*, std::uint8_t*, Compound*>) {
          return KeepCopy(target);
        } else if constexpr (std::is_same_v<T, s_slit_one*>) {
          // A copy takes the joint flag only onto a slit that has none: Assign puts it back exactly.
          if (!target) return {};
          return [kept = *target](SetupEntry& now) { std::get<s_slit_one*>(now.target)->Assign(kept); };
        } else if constexpr (kIsOneOf<T, SetupDoubleAccess, SetupIntAccess>) {
          return [kept = target.get()](SetupEntry& now) { std::get<T>(now.target).set(kept); };
        } else if constexpr (std::is_same_v<T, double (*)[6]>) {
          return target ? KeepRow(*target) : PutBack{};
        } else if constexpr (std::is_same_v<T, SetupMatrixRow>) {
          return KeepRow(target.values);
        } else if constexpr (std::is_same_v<T, SetupBlockValue>) {
          if (!target.keep) return {};
          return [restore = target.keep()](SetupEntry&) { restore(); };
        } else {
          return {};
        }
      },
      entry.target);
}

// The entries the block's own optics hold (its matrices, their orders and the outside map's
// terms), which go back as one.
bool HeldByOwnOptics(const SetupEntry& entry) {
  return entry.type == kSetupMatrixRow || entry.type == kSetupSecondOrder || entry.type == kSetupThirdOrder ||
         entry.type == kSetupHighOrderLine;
}

std::optional<std::string> WrittenValue(const SetupEntry& entry) {
  const std::optional<SetupValueText> text = FormatSetupValue(entry);
  return text ? std::optional<std::string>(text->value) : std::nullopt;
}

// The sections of a block after the stripper, or of the head of the line (null), as the reader
// lists them: every section a file may give, so that the list is the same whatever the block holds.
SetupSectionList SectionsOf(BLOCK* block, bool writing) {
  return block ? BuildBlockSections(*block, nullptr, writing) : BuildHeadBlockSections();
}

std::vector<SetupEntry*> EntriesOf(SetupSectionList& list) {
  std::vector<SetupEntry*> entries;
  for (SetupSection& section : list)
    for (SetupEntry& entry : section.entries) entries.push_back(&entry);
  return entries;
}

// The text the writer gives a block after the stripper, or the head of the line.
std::string WrittenText(BLOCK* block) {
  SetupFileWriter out;
  if (block) out.Print(BlockBanner(*block, nullptr));
  SetupSectionList sections = SectionsOf(block, true);
  WriteSections(out, sections, kSetupModeDocument);
  return out.Bytes();
}

std::vector<const BLOCK*> LineBlocks() {
  std::vector<const BLOCK*> blocks;
  for (const BLOCK* block = BlockLine.first; block; block = block->GetNext()) blocks.push_back(block);
  return blocks;
}

// What a block derives from values that were put back and that the file does not hold.
void FollowRestoredValues(BLOCK& block) {
  if (auto* electric = dynamic_cast<BLOCK_ED*>(&block)) {
    electric->UpdateVoltage();
    electric->GetBrho();  // the electric rigidity and the magnetic one of the setting fragment
    electric->UpdateRigidityMatrix();
  } else if (auto* dipole = dynamic_cast<BLOCK_D*>(&block)) {
    dipole->UpdateField();
  } else if (auto* solenoid = dynamic_cast<BLOCK_Sol*>(&block)) {
    solenoid->Model().UpdateGeometry();
  }
}

}  // namespace

struct LineSnapshot::Part {
  explicit Part(BLOCK* b) : block(b), text(WrittenText(b)) {
    SetupSectionList list = SectionsOf(block, false);
    for (const SetupEntry* entry : EntriesOf(list)) {
      values.push_back(WrittenValue(*entry));
      putBacks.push_back(Keep(*entry));
    }
    if (auto* optic = dynamic_cast<BLOCK_Optic*>(block)) {
      construction = optic->GetConstruction();
      optics = optic->GetOwnOptics();
    }
    if (auto* wien = dynamic_cast<BLOCK_Wien*>(block)) writtenDispersion = wien->GetWrittenDispersion();
  }

  // Puts back what differs; false when no written value did.
  bool Restore() {
    bool differs = WrittenText(block) != text;
    // What a Wien filter knows it wrote shows on its tile, also where the text is the same.
    if (auto* wien = dynamic_cast<BLOCK_Wien*>(block)) {
      const BLOCK_Wien::WrittenDispersion now = wien->GetWrittenDispersion();
      if (now.dispersion != writtenDispersion->dispersion || now.plane != writtenDispersion->plane) {
        wien->SetWrittenDispersion(*writtenDispersion);
        if (!differs) return true;
      }
    }
    auto* optic = dynamic_cast<BLOCK_Optic*>(block);
    // The construction mode first: switching it sets the length and the quadrupoles drawn.
    if (differs && optic) optic->RestoreConstruction(*construction);
    SetupSectionList list = SectionsOf(block, false);
    const std::vector<SetupEntry*> entries = EntriesOf(list);
    // A layer crossed backwards gets its thickness back before its "DirectReverse".
    const DeferBackwardThickness asItWas;
    // Each value only when it differs, in file order, so that setters that derive values from
    // it (a gap the field, a length the drift's matrix) run as they do when a file is read; a
    // value one of them derives from a later one (an RF block's length from its parts) is put
    // back again in the next pass. A value that keeps itself goes back in the first pass anyway.
    for (int pass = 0; pass < kRestorePasses && entries.size() == values.size(); ++pass) {
      bool differed = false;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        SetupEntry& now = *entries[i];
        if (optic && HeldByOwnOptics(now)) continue;
        const bool valueDiffers = WrittenValue(now) != values[i];
        if (!valueDiffers && !(pass == 0 && KeepsItself(now))) continue;
        if (putBacks[i]) {
          putBacks[i](now);
          if (now.afterRead) now.afterRead();
        } else if (values[i]) {
          ParseEntryValue(now, *values[i], kSetupVersionPacked);
        }
        differed = differed || valueDiffers;
      }
      if (!differed) break;
    }
    if (!differs) return false;
    // The matrices last: setters of the other values may have computed them anew.
    if (optic) optic->RestoreOwnOptics(*optics);
    if (block) FollowRestoredValues(*block);
    return true;
  }

  BLOCK* block;  // null: the head of the line (the target's slits, the target and the stripper)
  std::string text;
  std::vector<std::optional<std::string>> values;  // of the entries, as written; none: no line
  std::vector<PutBack> putBacks;
  std::optional<BLOCK_Optic::Construction> construction;
  std::optional<BLOCK_Optic::OwnOptics> optics;
  std::optional<BLOCK_Wien::WrittenDispersion> writtenDispersion;
};

LineSnapshot::LineSnapshot()
    : blocks_(LineBlocks()), watch_(std::make_unique<LineWatch>([this](const BLOCK* leaving) {
        // A block that came and went meanwhile (a plot's temporary Faraday cup) leaves the line
        // as it was.
        if (!leaving || std::find(blocks_.begin(), blocks_.end(), leaving) != blocks_.end()) blocksWent_ = true;
      })) {
  parts_.emplace_back(nullptr);
  for (BLOCK* block = BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr; block; block = block->GetNext())
    parts_.emplace_back(block);
}

LineSnapshot::~LineSnapshot() = default;

bool LineSnapshot::SameBlocks() const { return !blocksWent_ && LineBlocks() == blocks_; }

bool LineSnapshot::LineDiffers() const {
  return !SameBlocks() ||
         std::any_of(parts_.begin(), parts_.end(), [](const Part& part) { return WrittenText(part.block) != part.text; });
}

bool LineSnapshot::Restore() {
  if (!SameBlocks()) return false;
  // Values put back through their text are read as a file's: the state of a file being read
  // stays as it was.
  const SetupIoState reading = SetupIo;
  bool restored = false;
  for (Part& part : parts_) restored = part.Restore() || restored;
  SetupIo = reading;
  if (!restored) return false;
  NumberSections();
  SettingFragment.SetChargesFromStrippers();
  ComposeCumulativeMatrices();
  return true;
}
