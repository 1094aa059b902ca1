#include "montecarlo/McRunPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "distributions/distribution.h"
#include "montecarlo/MatterTransport.h"
#include "montecarlo/McFissionInformation.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "numerics/RandomNumbers.h"
#include "physics/CalculationRun.h"
#include "physics/Cproj.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "separator/BlockCompound.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "transport/MatrixKinem.h"
#include "transport/TransportCrossSections.h"
#include "transport/records/CalcList.h"

namespace {

constexpr double kSmallestListCrossSection = 1e-90;  // [mb]
constexpr double kNoPassRange = 10000;
constexpr double kSmallestExtent = 1e-5;
constexpr int kConfigLetters = 26;

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[400];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string BlockNameOf(const BLOCK* block) { return block ? block->GetName() : std::string(); }

McRefusal CheckComponent(const TransPlot_component& c, bool deposition) {
  constexpr const char* kCaption = "Check settings!";
  if (IsBetweenBlocksKind(c.kind) && c.startBlock == c.stopBlock)
    return {"START and STOP\nare identical blocks!", kCaption};
  if (IsBetweenBlocksKind(c.kind)) return {};
  if (!deposition && c.block && c.block->IsFaradayCup() && MCParameterKindOf(c.kind).afterFaradayCup == 0)
    return {"It is impossible to\nset this parameter after\nthe Faraday cup!", kCaption};
  if (IsIntoBlockKind(c.kind) && c.block && !c.block->IsMatter() && c.block->GetType() != kBlockGasFilled)
    return {"Energy loss, Range,\nEnergy Deposition\noptions should apply\nonly for MATERIAL blocks!\n",
            kCaption};
  if (c.block && c.block == LineStripper()) {
    if (c.kind == kKindRange) return {"Sorry!\nNo range plot for \ntarget or stripper!", kCaption};
    if (c.kind == kKindDepth) return {"Sorry!\nNo Energy deposition plot\nfor target or stripper!", kCaption};
  }
  return {};
}

// The two-body or fission kinematics of the birth of a record of mechanism 2..7, built from
// the kinematics record of its reaction at the beam energy at mid-target; null when the
// reaction gives no partner fragment. The engine needs the kinematics alone, not the tables
// of the laboratory angles.
std::unique_ptr<ReactionCinematique> BirthKinematics(const Ccalc& nucleus, int mechanism) {
  MatrixKinem record;
  double crossSection = 0;
  if (CheckConjugateFissionFragment(record, nucleus, mechanism, crossSection) == 0) return nullptr;
  return std::make_unique<ReactionCinematique>(MakeReaction(record, BeamEnergyAtMidTarget()));
}

std::unique_ptr<MC_TransPlot> MakeRecord(const Ccalc& nucleus, int mechanism, const TransPlot_component& x,
                                         const TransPlot_component& y, const McIsotopeSource& source,
                                         bool outside) {
  auto record = std::make_unique<MC_TransPlot>(nucleus, mechanism, x, y, source.rayFile,
                                               source.writeRays && source.rayFile, outside);
  if (outside) record->outsideRaysPath = source.outsideRaysPath;
  else if (record->fissionOrTwoBody) record->kinematics = BirthKinematics(nucleus, mechanism);
  return record;
}

void WidenOverProfile(const distribution* profile, double& low, double& high) {
  if (!profile) return;
  for (int i = 0; i <= profile->GetLastIndex(); ++i) {
    const double v = profile->GetValue(i);
    if (v == kMonteCarloNoValue) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

}  // namespace

McSpecialModes McSpecialModesOf(int kindX, int kindY) {
  McSpecialModes m;
  m.depositionX = kindX == kKindDepth;
  m.depositionY = kindY == kKindDepth && !m.depositionX;
  m.envelopeX = kindX == kKindLength;
  m.envelopeY = kindY == kKindLength && !m.envelopeX;
  return m;
}

int McPlotKindOf(int kindX, int kindY) {
  const McSpecialModes m = McSpecialModesOf(kindX, kindY);
  if (m.Deposition()) return kMcPlotDeposition;
  if (m.Envelope()) return kMcPlotEnvelope;
  return kMcPlotTransmission;
}

McRefusal CheckMcSource(int mode) {
  switch (mode) {
    case kMcIsotopeGroup:
      if (CalcList.Last() < 0)
        return {"There are not fragments with calculated transmission!\nCheck file!", "Error!"};
      break;
    case kMcIsotopeList:
      if (SecondCalcList.Last() < 0) return {"There are not fragments the List of isotopes!\nCheck file!", "Error!"};
      break;
    case kMcOutsideRays:
      if (OutsideRayCount < 1) return {"There are not rays in the file!\nCheck file!", "Error!"};
      break;
    default: break;
  }
  return {};
}

McRefusal CheckMcModes(int kindX, int kindY) {
  const McSpecialModes m = McSpecialModesOf(kindX, kindY);
  const int flags = m.depositionX + m.depositionY + m.envelopeX + m.envelopeY;
  if (flags > 1) return {"Energy deposition and envelope modes cannot work with each other!", "check settings!"};
  if ((kindX == kKindLength && kindY >= kKindEnergyLoss) || (kindY == kKindLength && kindX >= kKindEnergyLoss))
    return {"The envelope mode can work only with some parameters.\nUse one of\nX,X',Y,Y',P,R,\nA,E,TKE,M,Br,v",
            "check settings!"};
  return {};
}

McRefusal CheckMcComponents(const TransPlot_component& x, const TransPlot_component& y) {
  const bool deposition = McSpecialModesOf(x.kind, y.kind).Deposition();
  if (McRefusal r = CheckComponent(x, deposition)) return r;
  return CheckComponent(y, deposition);
}

int HighestMcOpticsOrder() {
  int order = 1;
  for (const BLOCK* b = BlockLine.first; b; b = b->GetNext())
    if (auto* optic = dynamic_cast<const BLOCK_Optic*>(b)) order = std::max(order, optic->GetMaxOrder());
  return std::min(order, kHighestMcOpticsOrder);
}

double McBlockThicknessMm(const BLOCK* block) {
  if (!block) return 0;
  if (block->GetType() == kBlockGasFilled) {
    auto* gas = dynamic_cast<const BLOCK_GFS*>(block);
    Compound* compound = gas ? const_cast<BLOCK_GFS*>(gas)->GetGasCompound(false) : nullptr;
    return compound ? compound->GetThicknessInUnit(kMillimetreAlongBeam) : 0;
  }
  auto* layer = dynamic_cast<const BLOCK_Compound*>(block);
  return layer ? layer->GetMaterial().GetThicknessInUnit(kMillimetreAlongBeam) : 0;
}

std::vector<std::unique_ptr<MC_TransPlot>> MakeMcIsotopeRecords(
    const McIsotopeSource& source, const TransPlot_component& x, const TransPlot_component& y,
    const std::function<bool(int, int)>& progress) {
  std::vector<std::unique_ptr<MC_TransPlot>> records;
  const auto goOn = [&](int i, int count) { return !progress || progress(i, count); };
  switch (source.mode) {
    case kMcOneFragment:
      if (source.nucleus) records.push_back(MakeRecord(*source.nucleus, source.mechanism, x, y, source, false));
      break;
    case kMcOutsideRays:
      if (source.nucleus) records.push_back(MakeRecord(*source.nucleus, 0, x, y, source, true));
      break;
    case kMcIsotopeGroup: {
      const int count = CalcList.Last() + 1;
      for (int i = 0; i < count && goOn(i, count); ++i) {
        const Ccalc& record = *CalcList.At(i);
        records.push_back(MakeRecord(record, record.GetReactionMechanism(), x, y, source, false));
      }
      break;
    }
    case kMcIsotopeList: {
      const int count = SecondCalcList.Last() + 1;
      for (int i = 0; i < count && goOn(i, count); ++i) {
        Ccalc record(*SecondCalcList.At(i));
        const int mechanism = record.GetReactionMechanism();
        if (IsPrimaryBeamState(record, mechanism)) record.SetBeamFlag(1);
        CalcCrossSectionsForMechanism(record, mechanism);
        if (record.GetResult(kColumnCrossSectionTarget) >= kSmallestListCrossSection)
          records.push_back(MakeRecord(record, mechanism, x, y, source, false));
      }
      break;
    }
    default: break;
  }
  return records;
}

void McExtent::AddX(double x) {
  if (x == kMonteCarloNoValue) return;
  xMin = std::min(xMin, x);
  xMax = std::max(xMax, x);
}

void McExtent::AddY(double y) {
  if (y == kMonteCarloNoValue) return;
  yMin = std::min(yMin, y);
  yMax = std::max(yMax, y);
}

McPreRunResult RunMcPreRun(int trackerCount, bool envelope, const McPreRunTrace& trace, win::Progress* gauge) {
  McPreRunResult run;
  if (trackerCount < 1) return run;
  const CalculationRun calculation;
  run.escaped = calculation.Refused();  // inside another calculation: as if stopped at once
  if (run.escaped) return run;
  const int tries = envelope ? kMcEnvelopePreRunTries : kMcPreRunTries;
  const int passesWanted = envelope ? kMcEnvelopePreRunPasses : kMcPreRunPasses;
  const auto show = [&](int percent) {
    if (gauge) gauge->SetPercent(std::max(percent, run.passed * 100 / passesWanted));
  };
  for (int k = 1; k <= tries; ++k) {
    run.tries = k;
    const int w = static_cast<int>(static_cast<long long>(Random15()) * trackerCount / 32767);
    if (w >= trackerCount) continue;
    const int percent = static_cast<int>(static_cast<long long>(k) * 100 / tries);
    const bool wholePercent = static_cast<long long>(k) * 100 % tries == 0;
    if (trace(w, run.extent) < 1) {
      if (percent > kMcPreRunGiveUpPercent && run.passed == 0) break;
      if (wholePercent) {
        if (!envelope && win::PollEscapeKey()) {
          run.escaped = true;
          break;
        }
        show(percent);
      }
      continue;
    }
    ++run.passed;
    if (run.passed >= passesWanted) break;
    if (envelope && wholePercent && win::PollEscapeKey()) {
      run.escaped = true;
      break;
    }
    show(percent);
  }
  return run;
}

int TraceForPreRun(MonteCarloTracker& tracker, McExtent& extent) {
  double x = 0, y = 0;
  const int result = tracker.TraceParticle(x, y);
  if (result < 1) return result;
  if (tracker.PlotCodeX() == kMonteCarloDepthCode) {
    WidenOverProfile(tracker.DepthProfile(1), extent.yMin, extent.yMax);
  } else if (tracker.PlotCodeY() == kMonteCarloDepthCode) {
    WidenOverProfile(tracker.DepthProfile(0), extent.xMin, extent.xMax);
  } else {
    extent.AddX(x);
    extent.AddY(y);
  }
  return result;
}

McAxisRange McAxisRangeOf(int kind, double extentMin, double extentMax, bool anyPassed, double thicknessMm,
                          double envelopeDistance) {
  McAxisRange r;
  if (!anyPassed) {
    r = {-kNoPassRange, kNoPassRange};
  } else {
    if (kind == kKindRange) {
      extentMin = std::min(extentMin, 0.0);
      extentMax = std::max(extentMax, thicknessMm);
    }
    const double half = std::max(extentMax - extentMin, kSmallestExtent) / 2;
    r = {extentMin - half, extentMax + half};
  }
  if (kind == kKindDepth) r = {0, 1.1 * thicknessMm};
  if (kind == kKindLength) r = {0, 1.01 * envelopeDistance};
  const MCParameterKindInfo& info = MCParameterKindOf(kind);
  r.low = std::clamp(r.low, info.low, info.high);
  r.high = std::clamp(r.high, info.low, info.high);
  return r;
}

const char* McModeName(int mode) {
  static const char* const kNames[] = {"One selected fragment", "Isotope Group", "List of isotopes",
                                       "Ions rays after target"};
  return kNames[std::clamp(mode, 0, 3)];
}

std::string McWindowTitle(int mode, const std::string& nucleusName, int plotKind, bool crossSectionUse,
                          bool envelopeShow, bool gateActive) {
  std::string title = Format("%s : %s %s Plot", mode == kMcOneFragment ? nucleusName.c_str() : McModeName(mode),
                             plotKind == kMcPlotTransmission ? "Monte Carlo" : "MC",
                             mode == kMcOneFragment || !crossSectionUse ? "Transmission" : " Yield ");
  if (plotKind == kMcPlotDeposition) title += " - Energy Deposition";
  if (plotKind == kMcPlotEnvelope) {
    title += " - Envelope ";
    title += !envelopeShow ? "(only passed)" : gateActive ? "(all + gates for passed)" : "(all)";
  }
  return title;
}

std::string McAxisTitle(const TransPlot_component& c, const TransPlot_component& other, bool envelope) {
  const char* kindTitle = MCParameterKindOf(c.kind).title;
  if (envelope) return kindTitle;
  if (IsBetweenBlocksKind(c.kind)) {
    const std::string stop = c.kind == kKindTimeOfFlight && c.rfFlag ? "RF-signal" : BlockNameOf(c.stopBlock);
    return Format("\"%s\" vs \"%s\": %s", BlockNameOf(c.startBlock).c_str(), stop.c_str(), kindTitle);
  }
  const bool into = IsIntoBlockKind(c.kind) || other.kind == kKindDepth;
  return Format("%s \"%s\": %s", into ? "into" : "after", BlockNameOf(c.block).c_str(), kindTitle);
}

std::string McGatesSubtitle(const BLOCK* lastBlock) {
  std::string line = Format("AngAccept: %s;   Bounds: %s;   \"%s\" - last block for MC calc;  ",
                            MonteCarloOptions.angularAcceptance ? "ON" : "Off",
                            MonteCarloOptions.useBore ? "ON" : "Off", BlockNameOf(lastBlock).c_str());
  std::string gate = "no gates";
  for (int i = 0; i < kMCGateCount; ++i) {
    const o_gate& g = MCGates[static_cast<std::size_t>(i)];
    if (!IsMCGateActive(g)) continue;
    gate = Format("Gate %d: \"%s\" (%s)", i + 1, MCParameterKindOf(g.parameter.kind).title,
                  g.mode == kGateNot ? "NOT" : "AND");
    break;
  }
  line += gate + ";  Config: ";
  int letters = 0;
  for (const BLOCK* b = LineStripper() ? NextActiveNonFitBlock(LineStripper()) : nullptr; b;
       b = NextActiveNonFitBlock(b)) {
    if (letters == kConfigLetters) {
      line += "...";
      break;
    }
    line += b->GetLetter();
    ++letters;
    if (b->IsFaradayCup()) break;
  }
  return line;
}
