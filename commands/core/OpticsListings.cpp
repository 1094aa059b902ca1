/*
 * Builds the text listings of the line's optics as vectors of lines: block settings, first-order
 * matrices, the reload of linked COSY files and the recalculation of block matrices. The first two
 * walk the enabled blocks behind the stripper and describe them, whereas the last two start from
 * the first block of the line and renew the matrices they list. Rows are composed by writing
 * pieces at fixed columns. Matrix units belong to the block, so the centimetre listing switches a
 * block over and then back to millimetres, the unit in which the recalculation sums the new
 * matrix.
 */
#include "commands/core/OpticsListings.h"

#include <cmath>
#include <ctime>

#include "physics/ColumnText.h"
#include "physics/FormatText.h"
#include "separator/Beam.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/CosyMap.h"
#include "separator/Matrix.h"
#include "separator/SlitOne.h"

namespace {

constexpr int kListedRows = 5;  // X, T, Y, P, L: the D row is not listed
constexpr double kSmallestSum = 1e-5;
// Both limits are relative changes of the matrix sum: 0.01 marks a block as modified at more than
// 1 %, and 1e-5 is 0.001 %, the last digit that the delta column can show.
constexpr double kModifiedChange = 0.01;
constexpr double kListedChange = 1e-5;

// Indexed by the drift mode, so the order must match the mode constants.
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
    // Reached by plain dipoles alone, since the condition tests the block type as well as the
    // class. The field is kept in tesla, so 1.2 T prints as 12.000 kG.
    line += FormatText(":  Brho = %.4f Tm;   B0 = %.3f kG;   R = %.3f m;  Angle = %.1f deg;  Length = %.2f m",
                       dipole->GetBrho(), 10.0 * dipole->GetField(), dipole->GetRadius(), dipole->GetAngle(),
                       dipole->ArcLength());
  }
  return line;
}

// A drift of zero length stands for slits: the matrix listing prints no matrix for it and the
// recalculation marks it as SLITS.
bool IsSlitDrift(const BLOCK& block) {
  return block.GetType() == kBlockDrift && block.GetLength(false) == 0;
}

bool IsDipoleLike(const BLOCK& block) {
  const int type = block.GetType();
  return type == kBlockDipole || type == kBlockCompDipole || type == kBlockElecDipole || type == kBlockWien;
}

// The columns of the settings listing: their positions and the two title rows.
constexpr std::size_t kSettingsColumns = 23;
// Index 0 holds column 1 of the printed numbering, so column 14 starts at character 115. The two
// title arrays run parallel to this one, and all three must be changed together.
const std::size_t kColumnAt[kSettingsColumns] = {0,   4,   21,  32,  40,  48,  58,  68,  78,  87,  96,  103,
                                                108, 115, 122, 128, 134, 140, 146, 153, 159, 165, 171};
const char* const kTitles1[kSettingsColumns] = {
    "N",     "Block name", "Kind of", "Start", "Length", "DriftMode", " B0(kG)", "Br-corrsp", "Rapp(cm)", "L_eff(m)",
    "2nd",   "Calc",       "AngAcc",  "Slits", "Xmin",   "Xmax",      "Ymin",    "Ymax",      "Appert",   "Xmin",
    "Xmax",  "Ymin",       "Ymax"};
const char* const kTitles2[kSettingsColumns] = {
    "or",    " ",     "Block", "(m)",  "(m)",   "Angle(°)*", "    ", "Br-dip*", "R(m)*", "Len(m)*", "order", "Mode",
    "mode",  "shape", "slit",  "slit", "slit",  "slit",          "shape", "limit",  "limit", "limit",   "limit"};
const char* const kSettingsNotes[] = {
    "! symbol \"*\" after values denotes, that these values belongs to Dipole settings, where column names are "
    "found in the second row of titles, and also marked by \"*\"",
    "! Column 08: \"Br-corrsp\" - quadrupole(sextupole) field is scaled to this Brho-value; \"Br-dip*\" - dipole "
    "magnetic rigidity [T*m]",
    "! Column 09: \"Rapp(cm)\" - radius(half-aperture) of quadrupole(sextupole) in cm;  \"R(m)-dip*\" - dipole "
    "raidus [m]",
    "! Column 10: \"L_eff(m)\" - effective length of quadrupole(sextupole) in m, wich is used for Optical matrix "
    "calculations;  \"Len(m)*\" - dipole length at ther central axis [m]",
    "! Column 12: \"Calc mode\" - only for quadrupole(sextupole); 0 - no actions; 1 - recalculate automatically "
    "B(field), keep matrix;",
    "!                            2 - recalculate automatically the matrix, keep B(field)",
    "! Column 13: \"AngAcc mode\" - \"H(V)\" : horizontal(vertical) angular acceptance will be applied for this "
    "block",
    "! Columns 15-18,20-23: slits and aperture(limit) sizes in [mm]. If slit or aperture(limit) does not have "
    "action, then its size value is absent",
};

const char* ShapeName(int shape) { return shape == kShapeEllipse ? "ellps" : "rectn"; }

// Columns 6 to 12 of a drift, a dipole or an electric dipole.
void OpticalSettingColumns(ColumnText& line, BLOCK& block) {
  const auto at = [&line](int column, const std::string& text) { line.Over(kColumnAt[column - 1], text); };
  if (auto* drift = dynamic_cast<BLOCK_Drift*>(&block)) {
    if (drift->GetLength(false) == 0) return at(6, "SLITS");
    at(6, DriftModeName(drift->GetMode()));
    if (drift->GetMode() != kDriftMagneticMultipole) return;
    at(7, FormatText("%+8.3f", drift->GetMagneticField()));
    at(8, FormatText("%.4f", drift->GetCorrespondBrho()));
    at(9, FormatText("%.2f", drift->GetRadius()));
    at(10, FormatText("%.2f", drift->GetEffectiveLength()));
    at(11, drift->GetIncludeSecondOrder() ? "yes" : "-");
    line.Over(kColumnAt[11] + 1, FormatText("%d", drift->GetCalculateAuto()));
    return;
  }
  auto* dipole = dynamic_cast<BLOCK_D*>(&block);
  // The class alone does not decide; a block whose type is neither of the two is left blank here.
  if (dipole == nullptr || (block.GetType() != kBlockDipole && block.GetType() != kBlockElecDipole)) return;
  at(6, FormatText("%+.1f *", dipole->GetAngle()));
  if (auto* electric = dynamic_cast<BLOCK_ED*>(&block))
    at(7, FormatText("%.1fkV", electric->Voltage));
  else
    at(7, FormatText("%+8.3f", 10.0 * dipole->GetField()));  // [T] to [kG]
  at(8, FormatText("%.4f*", dipole->GetBrho()));
  at(9, FormatText("%.2f*", dipole->GetRadius()));
  at(10, FormatText("%.2f*", dipole->ArcLength()));
  at(11, dipole->HasSecondOrder() ? "yes" : "-");
}

// Columns 13 to 23: acceptance flags, slits and apertures [mm].
void AcceptanceColumns(ColumnText& line, const BLOCK& block) {
  const auto at = [&line](int column, const std::string& text) { line.Over(kColumnAt[column - 1], text); };
  line.Over(kColumnAt[12] + 1, std::string(block.GetComponent(0).angularAcceptanceInUse ? "H" : "-") +
                                   (block.GetComponent(1).angularAcceptanceInUse ? "V" : "-"));
  // The shape is printed even when no slit is in use; a blank size column is what tells that a
  // slit has no action.
  at(14, ShapeName(block.GetSlits().SlitsShape));
  // Slit and aperture sizes step by two columns per plane: plane 0 uses 15 and 16 for the slit and
  // 20 and 21 for the aperture, plane 1 uses 17, 18, 22 and 23.
  for (int plane = 0; plane < 2; ++plane) {
    const s_slit_one& slit = block.GetComponent(plane).slit;
    if (slit.GetUse()) {
      at(15 + 2 * plane, FormatText("%+.0f", slit.GetLeft()));
      at(16 + 2 * plane, FormatText("%+.0f", slit.GetRight()));
    }
    if (slit.GetUseAperture()) {
      at(20 + 2 * plane, FormatText("%+.0f", slit.GetLeftLimit()));
      at(21 + 2 * plane, FormatText("%+.0f", slit.GetRightLimit()));
    }
  }
  at(19, ShapeName(block.GetSlits().ApertureShape));
}

}  // namespace

// Writes one row per enabled block with optics. Unlike the walk of the fit it goes on past Faraday
// cups to the end of the line.
OpticsListingLines QuadsAndDipolesListing(const std::string& documentName) {
  const std::string hyphens(177, '-');
  OpticsListingLines lines = {FormatText("! FILE: %s", documentName.c_str()), hyphens};
  ColumnText numbers, titles1, titles2;
  for (std::size_t c = 0; c < kSettingsColumns; ++c) {
    numbers.Over(kColumnAt[c] + 1, FormatText("%d", static_cast<int>(c) + 1));
    titles1.Over(kColumnAt[c], kTitles1[c]);
    titles2.Over(kColumnAt[c], kTitles2[c]);
  }
  lines.insert(lines.end(), {numbers.Text(), titles1.Text(), titles2.Text(), hyphens});
  int k = 0;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    if (!b->HasOptics()) continue;
    ColumnText line;
    line.Over(kColumnAt[0], FormatText("%d.", ++k))
        .Over(kColumnAt[1], b->GetName())
        .Over(kColumnAt[2], b->GetTypeName())
        .Over(kColumnAt[3], FormatText("%.3f", b->GetEntrancePosition()))
        .Over(kColumnAt[4], FormatText("%.3f", b->GetLength(false)));
    OpticalSettingColumns(line, *b);
    AcceptanceColumns(line, *b);
    lines.push_back(line.Text());
  }
  lines.insert(lines.end(), {hyphens, " "});
  lines.insert(lines.end(), std::begin(kSettingsNotes), std::end(kSettingsNotes));
  return lines;
}

// A zero is padded to the width of a formatted number to keep the columns aligned: 1.5 becomes two
// blanks and +1.500e+00, 12 characters, the same as the zero text. Column 4 is shorter, with one
// decimal, so 1.0 and zero both take 5 characters. The zero text needs an exact zero; 1e-12
// outside column 4 is still printed as a number.
std::string ListingMatrixElement(double value, int column) {
  if (column == 4) return value == 0 ? "  0  " : FormatText("  %.1f", value);
  return value == 0 ? "   0        " : FormatText("  %+-10.3e", value);
}

std::string ListingDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts months from 0 and years from 1900, so month 0 and year 124 print as 01
  // and 2024.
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
  // The conversion is made in a copy, so the caller's beam keeps its units.
  BEAM beamCm;
  beamCm.Assign(beam);
  beamCm.SetUnits(UnitsCentimetre, FirstOrder, 0);
  int k = 0;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    auto* optic = dynamic_cast<BLOCK_Optic*>(b);
    if (!b->HasOptics() || optic == nullptr) continue;
    // The cumulative matrix must be in the same units as the beam copy before the two are
    // multiplied. Any path that leaves the loop body after this line has to restore millimetres,
    // as the last statement of the body does.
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
      // The beam behind the block is the initial beam carried through the cumulative matrix, so
      // the sigma column belongs to the global half of the table.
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

// A link is counted as soon as the block names a file, and as good only when the reload returns a
// positive number, so the difference of the two totals is the number of links that failed.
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
    // The result is either a failure code or the number of lines read; failure texts start at
    // column 25 and the count at 31, under the same title.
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

// Computes the matrices of unlinked drifts and dipoles again and reports how far the element sum
// moved. From 4.00 to 4.10 delta is 0.025, so the row says MODIFIED with +2.500%; from 4.00 to
// 4.02 it is 0.005, which is listed as checked with +0.500%. Since just the sum is compared,
// changes that cancel each other do not show.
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
      // A multipole drift is named by its kind, cut to four letters, so QUADrupole gives QUAD; a
      // negative kind falls back to the mode name.
      if (IsSlitDrift(*b))
        option = "SLITS";
      else if (drift->GetMode() == kDriftMagneticMultipole && drift->MultipoleKind() >= 0)
        option = std::string(kMultipoleKindNames[drift->MultipoleKind()]).substr(0, 4);
      else
        option = DriftModeName(drift->GetMode());
      line.Over(40, option);
    }
    if (optic->GetCosyFile()) {
      // A linked matrix comes from its file, so the block is counted but not computed here.
      line.Over(54, "__cosy-link__");
      ++r.cosyLinks;
    } else if (drift != nullptr || (IsDipoleLike(*b) && optic->IsMatrixComputed())) {
      // Taken before ComputeMatrix renews the matrix. A sum near zero is replaced by 1 so that the
      // division below does not blow up.
      double before = optic->OwnMatrix().Sum();
      if (std::fabs(before) < kSmallestSum) before = 1;
      if (optic->ComputeMatrix(true)) {
        ++r.updated;
        // Brings the new matrix to millimetres before its sum is taken, since elements in other
        // units would shift the sum without any change of the optics.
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
