#include "app/ShowCalc.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "physics/CalculationRun.h"
#include "physics/ColumnText.h"
#include "app/NucleusWindowServices.h"
#include "dialogs/models/settings/MechanismMethods.h"
#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "numerics/NoValue.h"
#include "physics/DatabaseSearch.h"
#include "physics/DecayTables.h"
#include "physics/ElementNames.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/MassTables.h"
#include "physics/MechanismNames.h"
#include "physics/NuclideDatabase.h"
#include "physics/NumberText.h"
#include "physics/reactions/NuclideProperties.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/IsomerList.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/TransportLoss.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 25;
constexpr int kButtonStep = 27;
// Value column j of the text starts at this character index.
constexpr std::size_t ValueColumn(int j) { return static_cast<std::size_t>(35 + 10 * j); }

constexpr std::array<const char*, 20> kDecayStatus = {
    "Toroidal",       "Doesn't exist!",        "Stable",
    "Beta+ decay",    "Beta- decay",           "Beta+ and Beta- decay",
    "Alpha decay",    "Alpha and Beta+ decay", "Alpha and Beta- decay",
    "Proton decay",   "Proton and Beta+ decay", "Proton and Alpha decay",
    "Spontaneous fission", "SF and Beta+ decay", "SF and Beta- decay",
    "SF and Alpha decay",  "Unbound",            "Unknown",
    "Beta- and Beta-n decay", "Beta+ and Beta+p decay"};

int ChargeStageCount() { return std::max(1, static_cast<int>(MechanismOptions.sectionElectrons.size())); }

int ResultColumnCount() {
  return BlockLine.columnMap ? BlockLine.columnMap->GetCount() : kHeadColumns;
}

std::string Tidy(std::string text) {
  TrimNumberText(text);
  return text;
}

// printf with a format known only at run time (the column formats of the result map).
std::string FormatValue(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string DecayStatusText(int code) {
  if (code < -1 || code > 18) return "Unknown";
  return kDecayStatus[static_cast<std::size_t>(code + 1)];
}

bool HasTwoDecayModes(int code) {
  switch (code) {
    case 4: case 6: case 7: case 9: case 10: case 12: case 13: case 14: case 17: case 18: return true;
    default: return false;
  }
}

std::string ResultValueText(double value, bool percent, const char* format) {
  const double shown = percent ? 100 * value : value;
  const char* chosen = format;
  if (percent || value > 1000) {
    if (value > 0 && value < 0.00001)
      chosen = "%.2e";
    else if (value < 0.01)
      chosen = "%.3f";
    else if (value > 1)
      chosen = "%.2e";
  }
  return Tidy(FormatValue(chosen, shown));
}

std::string ResultColumnWord(const Ccalc& record, int column) {
  if (column == kColumnCrossSectionTarget && record.GetBeamFlag()) return "beam";
  if (!record.HoldsFigure(column)) return "-";
  return {};
}

std::string BranchingText(double ratio) {
  const double b = ratio == kNoValue ? 0.5 : std::clamp(ratio, 0.0, 1.0);
  return Tidy(FormatText("%.3f", 100 * b)) + "%, " + Tidy(FormatText("%.3f", 100 * (1 - b))) + "%";
}

// ---- construction

TShowCalc::TShowCalc(TWindow* parent, const Creglage& nucleus, int kind)
    : TListShowWindow(parent, ResultColumnCount() + 100, 2),
      nucleus_(nucleus),
      kind_(kind),
      setupWatch_([this] { SetupChanged(); }) {
  CollectRecords();
  SetCaption(Caption());
  inDatabase_ = FindNuclideRecord(nucleus_);
  isomerChartIndex_ = FindIsomerTableEntry(nucleus_);
  const TSize screen = ScreenSize();
  MakeButtons(4 * (screen.cx / 6));
  // The nucleus calculated again elsewhere (a rate command, the statistics dialog) brings an
  // out-of-date window up to date.
  SetCommandHandler(kCmIsoTableChanged, [this] {
    if (outOfDate_ && FindCalcRecordOfNuclide(nucleus_) >= 0) Refresh(kind_);
  });
}

TShowCalc::~TShowCalc() = default;

void TShowCalc::CollectRecords() {
  rowCount_ = ResultColumnCount() + 100;
  records_.clear();
  const std::span<const int> indices = CalcList.IndicesOfNuclide(nucleus_);
  const std::size_t limit = static_cast<std::size_t>(nucleus_.GetZ() * ChargeStageCount() + 1);
  for (std::size_t i = 0; i < std::min(limit, indices.size()); ++i) records_.push_back(*CalcList.At(indices[i]));
  std::stable_sort(records_.begin(), records_.end(),
                   [](const Ccalc& a, const Ccalc& b) { return CompareCalcRecords(a, b) > 0; });
  noRecords_ = records_.empty();
  if (noRecords_) {
    // The last calculation's working record, made to stand for this nucleus.
    Ccalc& scratch = records_.emplace_back(ScratchCalc);
    if (!scratch.IsSameNuclide(nucleus_)) scratch.AssignState(nucleus_);
    scratch.EnsureResultRow();
    // A nucleus the calculation did not transport is not transported for the window either.
    const bool transported = scratch.HoldsFigure(kHeadColumns);
    if (MechanismOptions.chargeStateOption != 0 && kind_ != kShowCalcInformation && transported) {
      scratch.SetChargesFromStrippers();
      RunTransport(scratch, true);
    }
  }
  recordCount_ = std::max(1, static_cast<int>(records_.size()));
  columnCount_ = 10 * recordCount_ + 35;
  lineBufferLength_ = std::max(100, columnCount_ + 10);
  setupCount_ = SetupChangeCount();
  outOfDate_ = false;
}

void TShowCalc::Refresh(int kind) {
  if (kind == kShowCalcFull && kind_ != kShowCalcFull) AddAnalysisButton(printButton_->GetWindowRect().left);
  kind_ = kind;
  CollectRecords();
  SetCaption(Caption());
  if (!IsCreated()) return;
  StartText();
  BuildText();
  Invalidate();
}

std::string TShowCalc::Caption() const {
  return "statistics:  " + nucleus_.GetName(0) + (outOfDate_ ? "  (out of date)" : "");
}

std::string TShowCalc::OutOfDateLine() const {
  return " Out of date: the set-up changed. Right-click " + nucleus_.GetName(0) + " to calculate it anew.";
}

void TShowCalc::SetupChanged() {
  if (setupCount_ == SetupChangeCount()) return;  // taken after the change
  // Without results the window is cheap to build, and so it is when the nucleus was calculated
  // again since (the change emptied the result list): it follows.
  if (kind_ == kShowCalcInformation || FindCalcRecordOfNuclide(nucleus_) >= 0)
    Refresh(kind_);
  else
    MarkOutOfDate();
}

void TShowCalc::MarkOutOfDate() {
  if (outOfDate_) return;
  outOfDate_ = true;
  SetCaption(Caption());
  if (!IsCreated() || lines_.empty()) return;
  lines_.front() = OutOfDateLine();
  UpdateExtent();
  WidenClientTo(PaintedTextWidth() + ButtonColumnWidth());
  Invalidate();
}

const Ccalc& TShowCalc::Record(int j) const { return records_[static_cast<std::size_t>(j)]; }

TMyButton* TShowCalc::Button(int id) const {
  for (TMyButton* button : buttons_)
    if (button->GetId() == id) return button;
  return nullptr;
}

bool TShowCalc::MakeCurrentNucleus() const {
  // A running area calculation works on the current nucleus.
  if (RefuseInsideCalculation(GetHandle())) return false;
  CurrentNucleus.AssignFullyStripped(nucleus_);
  return true;
}

void TShowCalc::MakeButtons(int windowWidth) {
  const int x = windowWidth * 7 / 8;
  const auto add = [this, x](int id, const std::string& caption, std::function<void()> action) {
    const int y = 2 + kButtonStep * static_cast<int>(buttons_.size());
    buttons_.push_back(new TMyButton(this, id, caption, x, y, kButtonWidth, kButtonHeight, true));
    SetCommandHandler(id, std::move(action));
  };
  if (kind_ == kShowCalcFull) AddAnalysisButton(x);
  add(CM_LISTSHOW_PRINT, "Print", [this] { Print(); });
  add(CM_SHOWCALC_DATABASE, "ORSO++ database", [this] {
    if (MakeCurrentNucleus()) GetNucleusWindowServices().RunNuclideDatabase(this);
  });
  add(CM_SHOWCALC_DECAY, "Decay analysis", [this] {
    if (MakeCurrentNucleus()) GetNucleusWindowServices().RunDecayAnalysis(this);
  });
  add(CM_SHOWCALC_BRANCHING, "Branching Ratio", [this] {
    if (MakeCurrentNucleus()) GetNucleusWindowServices().RunBranchingRatio(this);
  });
  add(CM_SHOWCALC_WEB_ELEMENT_CHART, "Z-wallet   NNDC", [this] { OpenNuclidePage(kElementChartPage, nucleus_); });
  add(CM_SHOWCALC_WEB_NUCLIDE_CENTER, "A , Z     NNDC", [this] { OpenNuclidePage(kNuclideCentrePage, nucleus_); });
  add(CM_SHOWCALC_WEB_NUCLIDE_INFO, "A , Z   JAEA-10", [this] { OpenNuclidePage(kNuclideInfoPage, nucleus_); });
  add(CM_SHOWCALC_WEB_NUCLIDE_TABLE, "A , Z   TOrI (Se)", [this] { OpenNuclidePage(kNuclideTablePage, nucleus_); });
  add(CM_SHOWCALC_ELEMENT_PAGE, "Chemistry - " + nucleus_.GetName(7),
      [this] { OpenNuclidePage(kElementPage, nucleus_); });
  add(CM_LIST_FILESAVE, "File Save", [this] { SaveAs(); });
  if (isomerChartIndex_ >= 0)
    add(CM_SHOWCALC_ISOMER_CHART, "Isomer (KOVRA)", [this] { OpenIsomerChart(); });
  if (CountIsomerStatesInDatabase(nucleus_) >= 1)
    add(CM_SHOWCALC_ISOMER_DATABASE, "Isomer (ORSO)", [this] {
      if (MakeCurrentNucleus()) GetNucleusWindowServices().RunIsomerDatabase(this);
    });
  if (GetIsoTableCode2(nucleus_) >= 1)
    add(CM_SHOWCALC_DISCOVERY, "Discovery", [this] {
      if (MakeCurrentNucleus()) GetNucleusWindowServices().SendMainWindowCommand(CM_DISCOVERY_DOCUMENT);
    });
  printButton_ = Button(CM_LISTSHOW_PRINT);
  fileSaveButton_ = Button(CM_LIST_FILESAVE);
}

void TShowCalc::AddAnalysisButton(int x) {
  auto* button = new TMyButton(this, CM_SHOWCALC_TRANSM_ANALYSIS, "Transm.Analysis", x, 2, kButtonWidth,
                               kButtonHeight, true);
  buttons_.insert(buttons_.begin(), button);
  // The record handed on is a copy: the dialog may bring this window up to date meanwhile.
  SetCommandHandler(CM_SHOWCALC_TRANSM_ANALYSIS, [this] {
    const Ccalc record = Record(0);
    GetNucleusWindowServices().RunTransmissionAnalysis(this, record);
  });
  if (IsCreated()) {
    button->Create();
    StackButtons();
  }
}

void TShowCalc::StackButtons() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const TRect r = buttons_[i]->GetWindowRect();
    buttons_[i]->MoveWindow(r.left, 2 + kButtonStep * static_cast<int>(i), r.Width(), r.Height());
  }
}

void TShowCalc::MoveButtons(int clientWidth) {
  const int x = clientWidth - printButton_->GetWindowRect().Width() - 2;
  for (TMyButton* button : buttons_) {
    const TRect r = button->GetWindowRect();
    if (r.left != x) button->MoveWindow(x, r.top, r.Width(), r.Height());
  }
}

void TShowCalc::OpenIsomerChart() const {
  if (isomerChartIndex_ < 0) return;
  std::string name = nucleus_.GetName(0);
  name = name.substr(0, name.find(' '));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const int picture = StartupIsomerTable[static_cast<std::size_t>(isomerChartIndex_)][1];
  OpenNuclidePage(kIsomerPicturesPage, nucleus_, FormatText("/%d/%s.gif", picture, name.c_str()));
}

// ---- the text

std::string TShowCalc::Blank(char marker) const {
  std::string line = blankLine_.empty() ? std::string(" ") : blankLine_;
  line[0] = marker;
  return line;
}

void TShowCalc::SetupWindow() {
  TListShowWindow::SetupWindow();
  BuildText();
}

void TShowCalc::BuildText() {
  AddLine(outOfDate_ ? OutOfDateLine() : Blank());
  AddHeader();
  if (kind_ == kShowCalcFull && noRecords_)
    AddZeroTransmission();
  else
    AddLine(Blank());
  if (kind_ == kShowCalcFull &&
      (recordCount_ > 1 || IsReactionSelected(4) || IsReactionSelected(5) || IsReactionSelected(6)))
    AddTotals();
  if (kind_ != kShowCalcInformation) {
    AddChargeStates();
    if (Record(0).GetSecondaryReactionFlag()) {
      AddLine("_Zero cross section has been changed due to secondary reactions!");
      AddLine(dashLine_);
    }
  }
  if (kind_ == kShowCalcFull) AddResultColumns();
  if (!dashLine_.empty()) dashLine_[0] = '+';
  AddLine(dashLine_);
  if (kind_ != kShowCalcInformation) AddLineEnd();
  AddMasses();
  AddLine(Blank());
  AddQValue();
  AddLine(dashLine_);
  AddUserCrossSections();
  AddIsomers();
  for (std::string& line : lines_) ExpandTabs(line);
  UpdateExtent();
  // The whole text beside the buttons, as far as the screen allows (a scaled screen is narrow).
  WidenClientTo(PaintedTextWidth() + ButtonColumnWidth());
}

void TShowCalc::AddHeader() {
  const int code = GetIsoTableCode(nucleus_);
  ColumnText line(Blank());
  line.At(3, nucleus_.GetName(0)).At(19, DecayStatusText(code));
  line.Append(FormatText(" (Z=%d, N=%d)        %s", nucleus_.GetZ(), nucleus_.GetN(),
                         std::string(ElementFullName(nucleus_.GetZ())).c_str()));
  AddLine(line.Text());
}

void TShowCalc::AddZeroTransmission() {
  std::span<double> row = records_.front().Row();
  for (int column : {kColumnRate, kColumnReactionTotal, kColumnAllReactionsTotal})
    if (column < static_cast<int>(row.size())) row[static_cast<std::size_t>(column)] = 0;
  const int code = GetIsoTableCode(nucleus_);
  std::string special;
  if (code <= 0)
    special = "Isotope does not exist!";
  else if (code == kCodeUnbound && !MechanismOptions.showUnbound)
    special = "Unbound isotope!";
  else if (code == kCodeUnknown && !MechanismOptions.showUnknown)
    special = "Unknown isotope!";
  AddLine("_Transmission of this isotope is 0!");
  for (const std::string& line : TransportLossLines(nucleus_)) AddLine("_" + line);
  if (special.empty()) return;
  std::string line = "_Special case: " + special;
  if (code == kCodeUnbound || code == kCodeUnknown) line += "  See \"isotope show options\".";
  AddLine(line);
}

void TShowCalc::AddTotals() {
  const Ccalc& r0 = Record(0);
  AddLine(Blank('_'));
  const CalcBlock* map = BlockLine.columnMap;
  const char* format = map ? map->GetColumn(kColumnAllReactionsTotal).format : "%.3e";
  const double total = r0.Row().size() > kColumnAllReactionsTotal ? r0.Row()[kColumnAllReactionsTotal] : 0;
  AddLine(ColumnText("_All reactions total isotope rate")
              .At(ValueColumn(0), Tidy(FormatValue(format, total)))
              .At(45, "pps")
              .Text());
  const double corrected = SummarizeNucleusRates(r0, true);
  const double uncorrected = SummarizeNucleusRates(r0, false);
  if (corrected > 0) {
    AddLine(ColumnText(" ")
                .At(1, "and Overall isotope transmission")
                .At(ValueColumn(0), Tidy(FormatText(corrected < 0.01 ? "%.3e" : "%.3f", corrected)))
                .At(45, "%")
                .Text());
    if (corrected != uncorrected) {
      AddLine("+Overall transmission value has been corrected");
      AddLine("+for missing Abrasion-Fission Region(s) in transmission!!!");
    }
  }
}

void TShowCalc::AddChargeStates() {
  AddLine(Blank('_'));
  const BLOCK* previous = BlockLine.first;
  for (int stage = 1; stage <= ChargeStageCount(); ++stage) {
    const BLOCK* start = previous ? NextActiveBlock(previous) : nullptr;
    const BLOCK* block = start ? FindNextSectionStart(start, false) : nullptr;
    std::string blockName;
    if (block) {
      blockName = block->GetName();
      previous = block;
    } else if (stage == 1) {
      blockName = BlockLine.stripper && BlockLine.stripper->GetThickness() > 0 ? "stripper" : "target";
    } else {
      break;
    }
    ColumnText line(" ");
    line.At(3, FormatText("Q%d(%s)", stage, blockName.c_str()));
    for (int j = 0; j < recordCount_; ++j)
      line.At(ValueColumn(j), FormatText("%-3d ", Record(j).GetStageCharge(stage - 1)).substr(0, 3));
    AddLine(line.Text());
  }
}

void TShowCalc::AddResultColumns() {
  const CalcBlock* map = BlockLine.columnMap;
  if (!map) return;
  std::vector<int> order = {kColumnMechanism, kColumnRate, kColumnTotalTransmission,
                            kColumnReactionTotal, kColumnAllReactionsTotal,
                            kColumnCrossSectionTarget, kColumnCrossSectionStripper};
  for (int k = kColumnEnergyAfterTarget; k < map->GetCount(); ++k) order.push_back(k);
  const int faraday = map->GetFaradayCupColumn();
  bool behindFaradayCup = false;
  for (int column : order) {
    if (column >= map->GetCount()) continue;
    if (column == kColumnAllReactionsTotal && recordCount_ > 1) continue;
    const ColumnRecord& record = map->GetColumn(column);
    if (record.state == kColumnNotInUse) continue;
    // Behind the first Faraday cup only the text columns would follow.
    if (behindFaradayCup && record.state != kColumnText) continue;
    AddResultColumn(column, record, faraday);
    if (column == faraday) behindFaradayCup = true;
  }
}

void TShowCalc::AddResultColumn(int column, const ColumnRecord& record, int faradayColumn) {
  ColumnText line;
  if (record.state == kColumnLeading) {
    line = ColumnText("_").At(1, record.blockName).At(24, "(%)");
  } else if (column == kColumnCrossSectionTarget && MechanismOptions.reaction == 8) {
    line = ColumnText(" ").At(1, "Intensity Coefficient");
  } else {
    line = ColumnText(column == kColumnRate ? "_" : " ").At(1, record.title);
  }
  if (column != faradayColumn) {
    for (int j = 0; j < recordCount_; ++j) {
      const Ccalc& r = Record(j);
      std::string value;
      if (record.state == kColumnText)
        value = r.GetBeamFlag() ? "BEAM" : MechanismLongTag(r.GetReactionMechanism());
      else if (value = ResultColumnWord(r, column); value.empty() && column < static_cast<int>(r.Row().size()))
        value = ResultValueText(r.Row()[static_cast<std::size_t>(column)], record.percent, record.format);
      line.At(ValueColumn(j), value);
    }
  }
  AddLine(line.Text());
}

void TShowCalc::AddLineEnd() {
  AddLine("+ Total transmission includes blocks");
  const BLOCK* end = FindBeamLineEnd();
  AddLine(FormatText("+ from Target up to %s", end ? end->GetName().c_str() : "Target"));
  AddLine(dashLine_);
}

void TShowCalc::AddMasses() {
  if (inDatabase_ && FindNuclideRecord(nucleus_))
    AddDatabaseMasses();
  else
    AddModelMasses();
}

void TShowCalc::AddDatabaseMasses() {
  const auto field = [](int number) { return WithoutTrailingBlanks(ReadDbFieldText(NuclideDatabase, number)); };
  const auto row = [this](const std::string& label, const std::string& value, const std::string& error) {
    AddLine(ColumnText(" ").At(1, label).At(24, value + " ").At(43, error).Text());
  };
  row("AME2020 index", field(kDbFieldKey), "error");
  row("Mass excess, [MeV]", field(kDbFieldMassExcess), field(kDbFieldMassExcessError));
  row("Binding energy", field(kDbFieldBindingEnergy), field(kDbFieldMassExcessError));
  for (const auto& [label, code] : {std::pair{"Beta- decay", kQBetaMinus}, std::pair{"Beta+ decay", kQBetaPlus}}) {
    double error = kNoValue;
    const double value = ShownNuclideProperty(nucleus_, code, error, 0, true);
    row(label, FormatText("%.4f", value), FormatText("%.4f", error));
  }
  const std::array<std::tuple<const char*, int, int>, 5> separations = {{
      {"S(2n)", kDbFieldS2n, 18}, {"S(2p)", kDbFieldS2p, 19}, {"Q(alpha)", kDbFieldQAlpha, 20},
      {"S(n)", kDbFieldSn, 21},   {"S(p)", kDbFieldSp, 22}}};
  for (const auto& [label, value, error] : separations) row(label, field(value), field(error));

  double error = kNoValue;
  std::string note;
  GetHalfLifeFromDb(nucleus_, error, &note);
  FindNuclideRecord(nucleus_);  // the record stays current for the fields below
  if (PrivateHalfLifeFlag) {
    AddLine(ColumnText(" ").At(1, "T1/2 note:").At(24, note).Text());
  } else if (GetIsoTableCode(nucleus_) == 1 && StableAbundanceFromDb > 0) {
    AddLine(ColumnText(" ").At(1, "<Stable> Abundance:").At(24, FormatText("%.4g%%", StableAbundanceFromDb)).Text());
  } else {
    std::string value = ReadDbFieldText(NuclideDatabase, kDbFieldHalfLife);
    if (std::atof(value.c_str()) != 0) value = WithoutTrailingBlanks(value);
    AddLine(ColumnText(" ")
                .At(1, "T 1/2")
                .At(24, value + " " + field(kDbFieldHalfLifeUnit) + " ")
                .At(43, field(kDbFieldHalfLifeError))
                .Text());
  }
  if (HasTwoDecayModes(GetIsoTableCode(nucleus_))) {
    double ratioError = 0;
    const double ratio = DecayBranchingTable ? DecayBranchingTable->GetForNuclide(nucleus_, ratioError) : kNoValue;
    AddLine(ColumnText(" ").At(1, "Branching").At(24, BranchingText(ratio)).Text());
  }
}

void TShowCalc::AddModelMasses() {
  AddLine(" Information for this isotope is absent in the AME2020 database!");
  if (GlobalMass) {
    if (GlobalMass->GetMassMethod() != 0) {
      // The formula alone: named as the mass-model list names it ("0: Liquid drop model (regular)").
      const std::vector<std::string>& formulas = MassFormulaEntries();
      const int formula = GlobalMass->GetMassFormula();
      const std::string name = formula >= 0 && formula < static_cast<int>(formulas.size())
                                   ? formulas[static_cast<std::size_t>(formula)]
                                   : std::to_string(formula);
      AddLine(FormatText(" LDM #%s is used to get masses", name.c_str()));
    } else {
      const char* source = GlobalMass->GetMassDataBase() == 1 ? "1 - User's ME file" : "0 - AME2020 (database)";
      AddLine(FormatText(" Database(%s) + LDM #%d is used to get masses", source, GlobalMass->GetMassFormula()));
    }
  }
  AddLine(Blank());
  static constexpr std::array<std::pair<const char*, int>, 10> kProperties = {{
      {"ME", kMassExcessProperty}, {"BE", kBindingEnergy}, {"BE/A", kBindingPerNucleon},
      {"S1n", kSn}, {"S2n", kS2n}, {"S1p", kSp}, {"S2p", kS2p}, {"Qa", kQAlpha},
      {"BetaM", kQBetaMinus}, {"BetaP", kQBetaPlus}}};
  // The nucleus is not in the database: the masses come from the tables and the formula.
  for (const auto& [label, code] : kProperties) {
    double error = kNoValue;
    const double value = ShownNuclideProperty(nucleus_, code, error, 0, false);
    std::string text = FormatText("%.3f", value);
    if (error != kNoValue) text += FormatText("\t %.3f", error);
    AddLine(ColumnText(" ").At(1, label).At(12, text).Text());
  }
}

void TShowCalc::AddQValue() {
  const bool coulombFission = MechanismOptions.reaction == 3;
  double error = kNoValue;
  const double q = ReactionQValue(nucleus_, error, !coulombFission, false, false);
  if (q == kNoValue) {
    AddLine(" Q-reaction is unknown");
    return;
  }
  std::string line = FormatText(" Q-reaction (%s -> f1+f2)  %.2f MeV", coulombFission ? "b" : "b+t", q);
  if (error != kNoValue) line += FormatText("   (error=%.4f MeV)", error);
  AddLine(line);
}

void TShowCalc::AddUserCrossSections() {
  const CSfile& list = UserCrossSectionList;
  bool any = false;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    if (list.GetZ(i) != nucleus_.GetZ() || list.GetN(i) != nucleus_.GetN()) continue;
    any = true;
    const bool differential = list.GetDiffCSState(i) == 2;
    AddLine(FormatText("%cN=%-4d user cross section : %.2e(%.2e)mb for %s  %s", differential ? '_' : '+', i,
                       list.GetCrossSection(i), list.GetError(i), MechanismName(list.GetTag(i)).c_str(),
                       differential ? "  [ Diff. CS ]" : " "));
  }
  if (!any) AddLine(" No user cross sections were found for this isotope");
}

void TShowCalc::AddIsomers() {
  if (!Button(CM_SHOWCALC_ISOMER_DATABASE)) return;
  const int index = FindIsomerRecord(nucleus_);
  if (index < 0) return;
  const Cisomer& entry = *IsomerList.records[static_cast<std::size_t>(index)];
  const double ratio = SumListRates(entry);
  const Ccalc& r0 = Record(0);
  const double total = r0.Row().size() > kColumnAllReactionsTotal ? r0.Row()[kColumnAllReactionsTotal] : 0;
  AddLine(dashLine_);
  AddLine(FormatText("+ Isomeric states: gamma/frag=%7.2e   IT=%7.2e/s", ratio, ratio * total));
  AddLine(Blank());
  AddLine(" E_gamma\tT12[mks]\t  ITrt&Ig\t Efficien\tg-AcqGate\tProduct");
  for (const IsomericState& state : entry.States())
    AddLine(FormatText("  %6.1f\t%8.3e\t  %6.1e\t% 7.2e\t% 7.2e\t% 7.2e", state.gammaEnergy, state.halfLife,
                       state.yield, state.efficiency, state.decayShare, state.detected));
}

// ---- one window a nucleus

TShowCalc* FindNucleusWindow(const TWindow* parent, const Celement& nucleus) {
  if (parent == nullptr) return nullptr;
  // A window the user closed is hidden until it is deleted.
  for (TWindow* child : parent->Children())
    if (auto* window = dynamic_cast<TShowCalc*>(child);
        window && window->IsWindowVisible() && window->GetNucleus().IsSameNuclide(nucleus))
      return window;
  return nullptr;
}

TShowCalc* ShowNucleusWindow(TWindow* parent, const Creglage& nucleus, int kind) {
  if (TShowCalc* open = FindNucleusWindow(parent, nucleus)) {
    if (kind == kShowCalcFull || open->GetKind() == kShowCalcInformation) open->Refresh(kind);
    if (QWidget* window = open->GetWidget() ? open->GetWidget()->window() : nullptr; window && window->isMinimized())
      window->showNormal();
    open->BringWindowToTop();
    return open;
  }
  auto* window = new TShowCalc(parent, nucleus, kind);
  window->SetDeleteOnClose(true);
  window->Create();
  window->Show(true);
  return window;
}
