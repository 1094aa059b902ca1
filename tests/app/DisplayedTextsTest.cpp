// What the windows of the example document show a physicist: the mass evaluation the data come
// from, one EPAX cross section wherever it is quoted, the plus-minus sign of the set-up file,
// the beam intensity with its unit, and window titles without markup.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "app/CommandIds.h"
#include "app/ListWindows.h"
#include "app/ShowCalc.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "documents/commands/DocumentState.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/CalcBlock.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "tools/calculators/dialogs/EvaporationDlg.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kCmViewResults = 24355;

class ExampleDocumentTexts : public ExampleDocumentApp {
 protected:

  // The lines of every text window the main window shows.
  std::vector<std::string> TextWindowLines() const {
    std::vector<std::string> lines;
    for (TWindow* child : Main()->Children())
      if (auto* list = dynamic_cast<TListWindowBase*>(child))
        lines.insert(lines.end(), list->Lines().begin(), list->Lines().end());
    return lines;
  }
  static bool HasLineWith(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
};

// The beta energies from AME2020 (M. Wang et al., Chinese Phys. C 45 (2021) 030003): 42S
// Q(beta-) 7.1940(597) MeV; 11C Q(EC) = -Q(beta-) of 11B = 1.98169(6) MeV, shown as the
// positron-emission energy Q(EC) - 2 x 0.51099891 = 0.9597 MeV.
TEST_F(ExampleDocumentTexts, NucleusWindowGivesBothBetaDecayEnergies) {
  const auto betaRow = [this](const Creglage& nucleus, const std::string& label) {
    auto* window = new TShowCalc(Main(), nucleus, kShowCalcInformation);
    window->Create();
    for (const std::string& line : window->Lines())
      if (line.compare(1, label.size(), label) == 0) return line;
    return std::string();
  };
  EXPECT_NE(betaRow(Creglage(16, 26), "Beta- decay").find("7.1940"), std::string::npos);
  const std::string betaPlus = betaRow(Creglage(6, 5), "Beta+ decay");
  EXPECT_NE(betaPlus.find("0.9597"), std::string::npos) << betaPlus;
  EXPECT_NE(betaPlus.find("0.0001"), std::string::npos) << betaPlus;
}

// A nucleus outside the database gets its masses from the mass tables and the formula.
TEST_F(ExampleDocumentTexts, NucleusWindowOutsideTheDatabaseShowsModelMasses) {
  auto* window = new TShowCalc(Main(), Creglage(16, 60), kShowCalcInformation);
  window->Create();
  const std::vector<std::string>& lines = window->Lines();
  ASSERT_TRUE(HasLineWith(lines, "Information for this isotope is absent"));
  for (const char* label : {" ME ", " BE ", " S1n "}) {
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [label](const std::string& l) { return l.rfind(label, 0) == 0; });
    ASSERT_NE(line, lines.end()) << label;
    EXPECT_EQ(line->find("-777"), std::string::npos) << *line;
  }
}

TEST_F(ExampleDocumentTexts, NucleusWindowNamesTheMassEvaluationOfTheData) {
  auto* window = new TShowCalc(Main(), Creglage(16, 26), kShowCalcInformation);
  window->Create();
  const std::vector<std::string>& lines = window->Lines();
  EXPECT_TRUE(HasLineWith(lines, "AME2020 index"));
  EXPECT_FALSE(HasLineWith(lines, "AME2012"));
}

// The evaporation calculator quotes EPAX 2.15 for its final nucleus; after a rate calculation
// (whose last cross section is that of the carbon stripper) it must still be the value of the
// production target, 9Be: 5.10e-2 mb for 42S from 48Ca (the results window's value).
TEST_F(ExampleDocumentTexts, EvaporationCalculatorQuotesTheEpaxValueOfTheRates) {
  const Ccalc* record = CalculateSettingFragment();
  ASSERT_NE(record, nullptr);
  const std::string rates = FormatText("%.2e", record->GetResult(kColumnCrossSectionTarget));
  EXPECT_EQ(rates, "5.10e-02");
  std::string quoted;
  TEvaporationDlg calculator(Main());
  RunModal(calculator, [&] {
    calculator.Calculate();
    quoted = ControlText(calculator, IDC_EVAP_EPAX);
    calculator.CloseWindow(win::IDCANCEL);
  });
  EXPECT_EQ(quoted, "5.1e-2");
}

TEST_F(ExampleDocumentTexts, SetupFileViewShowsThePlusMinusSign) {
  SendMainWindowCommand(kCmFileView);
  const std::vector<std::string> lines = TextWindowLines();
  EXPECT_TRUE(HasLineWith(lines, "BX = 1.5"));
  EXPECT_TRUE(HasLineWith(lines, "(\xC2\xB1)mm"));
  const auto notUtf8 = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return QString::fromUtf8(line.c_str()).toUtf8().toStdString() != line;
  });
  EXPECT_EQ(notUtf8, lines.end()) << *notUtf8;
}

TEST_F(ExampleDocumentTexts, ResultsReportGivesTheIntensityWithItsUnit) {
  SendMainWindowCommand(kCmViewResults);
  const std::vector<std::string> lines = TextWindowLines();
  EXPECT_TRUE(HasLineWith(lines, "Projectile : 48Ca at 140 MeV/u - Intensity : 1 pnA"));
}

}  // namespace
