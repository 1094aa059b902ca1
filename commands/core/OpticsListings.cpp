#include "commands/core/OpticsListings.h"

#include <cmath>
#include <ctime>

#include "physics/ColumnText.h"
#include "physics/FormatText.h"
#include "separator/Beam.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/CosyMap.h"
#include "separator/Matrix.h"

namespace {

constexpr int kListedRows = 5;  // X, T, Y, P, L: the D row is not listed
constexpr double kSmallestSum = 1e-5;
constexpr double kModifiedChange = 0.01;
constexpr double kListedChange = 1e-5;

const char* const kDriftModeNames[] = {"beam-line", "standard", "multipole", "e-quadrupole"};
const char* const kMultipoleKindNames[] = {"m-drift", "QUADrupole", "SEXTupole", "MULTipole"};

const char* DriftModeName(int mode) { return mode >= 0 && mode < 4 ? kDriftModeNames[mode] : "?"; }

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

void AddHeading(OpticsListingLines& lines, const ListingHeading& heading, std::size_t hyphens,
                const char* titles) {
  lines.insert(lines.end(), {" ", heading.frameCaption, heading.dateTime, " ", std::string(hyphens, '-'), titles,
                             std::string(hyphens, '-')});
}

// The detail line of a block in the matrix listing; empty for a drift of length 0 (slits).
std::string DetailLine(BLOCK_Optic& block) {
  std::string line(6, ' ');
  if (auto* drift = dynamic_cast<BLOCK_Drift*>(&block)) {
    const int mode = drift->GetMode();
    line += "   #";
    line += DriftModeName(mode);
    if (mode == kDriftMagneticMultipole || mode == kDriftElectricQuadrupole)
      line += FormatText(":  B0 = %.3f kG;   Rapp = %.2f cm;  Leff = %.2f m;  Mode = %d", drift->GetMagneticField(),
                         drift->GetRadius(), drift->GetEffectiveLength(), drift->GetCalculateAuto());
    else if (drift->GetLength(false) != drift->GetEffectiveLength())
      line += FormatText(":  Leff = %.4f m", drift->GetEffectiveLength());
  } else if (auto* dipole = dynamic_cast<BLOCK_D*>(&block); dipole != nullptr && block.GetType() == kBlockDipole) {
    line += FormatText(":  Brho = %.4f Tm;   B0 = %.3f kG;   R = %.3f m;  Angle = %.1f deg;  Length = %.2f m",
                       dipole->GetBrho(), 10.0 * dipole->GetField(), dipole->GetRadius(), dipole->GetAngle(),
                       dipole->ArcLength());
  }
  return line;
}

bool IsSlitDrift(const BLOCK& block) {
  return block.GetType() == kBlockDrift && block.GetLength(false) == 0;
}

bool IsDipoleLike(const BLOCK& block) {
  const int type = block.GetType();
  return type == kBlockDipole || type == kBlockCompDipole || type == kBlockElecDipole || type == kBlockWien;
}

}  // namespace

std::string ListingMatrixElement(double value, int column) {
  if (column == 4) return value == 0 ? "  0  " : FormatText("  %.1f", value);
  return value == 0 ? "   0        " : FormatText("  %+-10.3e", value);
}

std::string ListingDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatText("%02d-%02d-%4d  %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                    local.tm_hour, local.tm_min, local.tm_sec);
}

OpticsListingLines FirstOrderMatrixListing(const std::string& documentName, const BEAM& beam) {
  const std::string hyphens(160, '-');
  OpticsListingLines lines = {
      FormatText("FILE: %s;  %s, Transport format [cm-mrad]", documentName.c_str(), "First order matrix elements"),
      hyphens,
      "                       L O C A L        matrix                      |                      G L O B A L     "
      "  matrix                       |  Beam (sigma) |",
      hyphens};
  BEAM beamCm;
  beamCm.Assign(beam);
  beamCm.SetUnits(UnitsCentimetre, FirstOrder, 0);
  int k = 0;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    auto* optic = dynamic_cast<BLOCK_Optic*>(b);
    if (!b->HasOptics() || optic == nullptr) continue;
    optic->SetMatrixUnits(UnitsCentimetre);
    std::string blockLine = FormatText("%2d.  Block \"%s\": %s,  Start: %.3f m,  Length : %.3f m", ++k,
                                       b->GetName().c_str(), b->GetTypeName(), b->GetEntrancePosition(),
                                       b->GetLength(false));
    if (IsSlitDrift(*b)) {
      lines.push_back(blockLine + "  --- SLITS --- ");
    } else {
      lines.push_back(blockLine);
      lines.push_back(DetailLine(*optic));
      lines.push_back(" ");
      BEAM sigmas;
      MATRIX::MultiplyBeam(sigmas, optic->CumulativeMatrix(), beamCm);
      for (int i = 0; i < kListedRows; ++i) {
        std::string row = " ";
        for (int j = 0; j < 6; ++j) row += ListingMatrixElement(optic->OwnMatrix()[i][j], j);
        row += "  |  ";
        for (int j = 0; j < 6; ++j) row += ListingMatrixElement(optic->CumulativeMatrix()[i][j], j);
        row += "  |  " + ListingMatrixElement(sigmas[i][0], 0) + " |";
        lines.push_back(row);
      }
    }
    lines.push_back(hyphens);
    optic->SetMatrixUnits(UnitsMillimetre);
  }
  return lines;
}

LinkedMatricesUpdate UploadLinkedCosyMatrices(const ListingHeading& heading) {
  LinkedMatricesUpdate update;
  const std::string hyphens(87, '-');
  AddHeading(update.lines, heading, 87, "Block       Name        Number of Lines / Status          Filename");
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) {
    auto* optic = dynamic_cast<BLOCK_Optic*>(b);
    if (!b->HasOptics() || optic == nullptr || !optic->GetCosyFile()) continue;
    ++update.links;
    const int result = ReloadLinkedMatrixFile(*optic);
    ColumnText line;
    line.Over(0, b->GetTypeName()).Over(12, Quoted(b->GetName()));
    switch (result) {
      case kReloadCannotOpen:
        line.Over(25, "Link is broken! No file!");
        break;
      case kReloadNoMapLine:
        line.Over(25, "No COSY lines! Wrong file?");
        break;
      case kReloadMissingNumber:
        line.Over(25, "COSY line iterparetation error!");
        break;
      default:
        line.Over(31, FormatText("%d", result));
        break;
    }
    if (result > 0) ++update.goodLinks;
    update.lines.push_back(line.Over(59, *optic->GetCosyFile()).Text());
  }
  if (update.links > 0) update.lines.push_back(hyphens);
  update.lines.push_back(" ");
  update.lines.push_back(
      FormatText("Number of links: %d      Number of good links: %d", update.links, update.goodLinks));
  return update;
}

EBlockRecalculation RecalculateEBlockMatrices(const ListingHeading& heading) {
  EBlockRecalculation r;
  AddHeading(r.lines, heading, 108,
             "  N   Block       Name                   Option         Status           delta");
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) {
    auto* optic = dynamic_cast<BLOCK_Optic*>(b);
    if (!b->HasOptics() || optic == nullptr) continue;
    ColumnText line;
    line.Over(0, FormatText("%3d:  %s", ++r.opticalBlocks, b->GetTypeName())).Over(17, Quoted(b->GetName()));
    auto* drift = dynamic_cast<BLOCK_Drift*>(b);
    if (drift != nullptr) {
      std::string option;
      if (IsSlitDrift(*b))
        option = "SLITS";
      else if (drift->GetMode() == kDriftMagneticMultipole && drift->MultipoleKind() >= 0)
        option = std::string(kMultipoleKindNames[drift->MultipoleKind()]).substr(0, 4);
      else
        option = DriftModeName(drift->GetMode());
      line.Over(40, option);
    }
    if (optic->GetCosyFile()) {
      line.Over(54, "__cosy-link__");
      ++r.cosyLinks;
    } else if (drift != nullptr || (IsDipoleLike(*b) && optic->IsMatrixComputed())) {
      double before = optic->OwnMatrix().Sum();
      if (std::fabs(before) < kSmallestSum) before = 1;
      if (optic->ComputeMatrix(true)) {
        ++r.updated;
        optic->SetMatrixUnits(UnitsMillimetre);
        const double delta = optic->OwnMatrix().Sum() / before - 1;
        const bool modified = std::fabs(delta) > kModifiedChange;
        if (modified) ++r.modified;
        line.Over(54, modified ? "== MODIFIED ==" : "   checked");
        if (std::fabs(delta) > kListedChange) line.Over(70, FormatText("%+.3f%%", 100.0 * delta));
      }
    }
    r.lines.push_back(line.Over(90, " ").Text());
  }
  if (r.opticalBlocks > 0) r.lines.push_back(std::string(108, '-'));
  r.lines.insert(r.lines.end(), {" ", FormatText("Number of optical blocks: %d", r.opticalBlocks),
                                 FormatText("Number of cosy links: %d", r.cosyLinks),
                                 FormatText("Number of updated blocks: %d", r.updated),
                                 FormatText("Number of modified blocks: %d", r.modified)});
  return r;
}
