#include "separator/Block.h"

#include "distributions/distribution.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/ClassCalculateForBlock.h"
#include "separator/LineChange.h"

namespace {

constexpr double kMaxMomentum = 10000.0;  // upper end of the momentum distributions [MeV/c]
constexpr int kDefaultPointCount = -1;    // the distributions' global default point count

}  // namespace

BLOCK::BLOCK(int type, const char* name, BLOCK* after) {
  LinkAfter(after);
  if (name != nullptr) SetName(name, true);
  type_ = type;
  kind_ = kKindNone;
  shortTypeName_ = BlockShortTypeName(type);
  longTypeName_ = BlockLongTypeName(type);
  letter_ = BlockTypeLetter(type);
  NumberBlocksOfType(type);
  slits_.Bind(&componentX_.slit, &componentY_.slit);
  // The base versions: a constructor does not reach the overrides of its subclasses.
  BLOCK::CreateDistributions();
  BLOCK::ResetTransmission();
}

BLOCK::~BLOCK() {
  // Whatever window keeps this block lets go of it before it leaves the line.
  const LineChange leaving(this);
  // A block that calculates for this one calculates for none from now on (a document names none).
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext()) {
    auto* reference = block != this ? dynamic_cast<ClassCalculateForBlock*>(block) : nullptr;
    if (reference && reference->GetCalculateForBlock() == this) reference->SetCalculateForBlock(nullptr);
  }
  const int oldType = type_;
  type_ = kBlockBeingDestroyed;
  NumberBlocksOfType(oldType);
  Unlink();
}

void BLOCK::LinkAfter(BLOCK* after) {
  if (BlockLine.first == nullptr) {
    BlockLine.first = BlockLine.last = this;
    return;
  }
  if (after == nullptr) after = BlockLine.last;
  prev_ = after;
  next_ = after->next_;
  after->next_ = this;
  if (next_ != nullptr) next_->prev_ = this;
  else BlockLine.last = this;
}

void BLOCK::Unlink() {
  if (prev_ != nullptr) prev_->next_ = next_;
  else if (BlockLine.first == this) BlockLine.first = next_;
  if (next_ != nullptr) next_->prev_ = prev_;
  else if (BlockLine.last == this) BlockLine.last = prev_;
  prev_ = next_ = nullptr;
}

void BLOCK::WriteResult(std::span<double> row, int offset, double value) const {
  if (firstColumn_ < 0 || offset < 0 || offset >= columnCount_) return;
  const auto column = static_cast<std::size_t>(firstColumn_ + offset);
  if (column < row.size()) row[column] = value;
}

double BLOCK::Transmission(std::span<double> row) {
  const double product = componentX_.Transmission() * componentY_.Transmission();
  WriteResult(row, 0, product);
  WriteResult(row, 1, componentX_.spaceFactor);
  WriteResult(row, 2, componentY_.spaceFactor);
  WriteResult(row, 3, componentX_.angularFactor);
  WriteResult(row, 4, componentY_.angularFactor);
  return product;
}

double BLOCK::ReferenceMomentum2(const Creglage& nuclide, double E, bool searchForward) {
  return ReferenceMomentum(nuclide, E, searchForward);
}

void BLOCK::ResetCalculation() {
  DeleteDistributions();
  CreateDistributions();
  componentX_.ResetDistributions();
  componentY_.ResetDistributions();
}

double BLOCK::GetLength(bool force) const {
  return HasOptics() && (available_ || force) ? length_ : 0.0;
}

void BLOCK::SetLength(double metres, bool noRecompute) {
  if (!HasOptics()) return;
  length_ = metres;
  if (type_ == kBlockDrift && !noRecompute) {
    if (auto* optic = dynamic_cast<BLOCK_Optic*>(this)) optic->ComputeMatrix(false);
  }
}

void BLOCK::ResetTransmission() {
  for (BLOCK_Component* c : {&componentX_, &componentY_}) {
    c->spaceFactor = 1.0;
    c->angularFactor = 1.0;
  }
}

void BLOCK::DeleteDistributions() {
  entranceMomentum_.reset();
  exitMomentum_.reset();
}

void BLOCK::CreateDistributions() {
  entranceMomentum_ =
      std::make_unique<distribution>(0.0, kMaxMomentum, kDefaultPointCount, "MeV/c", "i_P");
  exitMomentum_ =
      std::make_unique<distribution>(0.0, kMaxMomentum, kDefaultPointCount, "MeV/c", "i_P");
}

void BLOCK::SetName(const char* text, bool userGiven) {
  if (text != nullptr) {
    name_ = text;
    userName_ = userGiven;
    return;
  }
  userName_ = false;
  NumberBlocksOfType(type_);
}

std::string BLOCK::GetLabel() const { return std::string(1, letter_) + std::to_string(number_); }

int BLOCK::CountSameTypeUpTo(const BLOCK* start) const {
  if (start == nullptr) return number_;
  int count = 0;
  for (const BLOCK* b = start; b != nullptr; b = b->next_) {
    if (b->type_ == type_) ++count;
    if (b == this) break;
  }
  return count;
}

double BLOCK::GetEntrancePosition() const {
  double position = 0.0;
  for (const BLOCK* b = BlockLine.first; b != nullptr && b != this; b = b->next_) {
    if (b->available_) position += b->GetLength(false);
  }
  return position;
}

double BLOCK::GetExitPosition() const { return GetEntrancePosition() + GetLength(false); }
