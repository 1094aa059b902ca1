#include "dialogs/nuclides/DatabaseAboutDlg.h"

#include "platform/owl/LayoutCells.h"

namespace {

constexpr int kOkPicture = 18593;

struct SourceRow {
  const char* decay;
  const char* source;
};
// Where each estimate of the half-life panel comes from.
constexpr SourceRow kSources[] = {
    {"beta+ : ",
     "the beta-decay half-life table \"bin\\beta_halflives.ltime\" (Z*1000+N, seconds and error per line):\n"
     "the measured half-lives of NUBASE2020 over their beta branchings; put in a calculation you trust for others"},
    {"beta- : ", "the same beta-decay half-life table"},
    {"alpha : ",
     "model 0: the alpha half-life table \"bin\\alpha_halflives.ltime\" (NUBASE2020 half-lives over their alpha\n"
     "branchings; Royer's formula where none is measured, from Q-alpha = 6 MeV on); models 1 to 3: equations\n"
     "of the Viola-Seaborg kind in Q-alpha and the daughter's Z. See \"Alpha decay\" in the Utilities menu"},
    {"proton: ",
     "the width of a proton tunnelling through the Coulomb and centrifugal barrier of a real\n"
     "Woods-Saxon potential. See \"Proton Radioactivity\" in the Utilities menu"},
};

}  // namespace

TDatabaseAboutDlg::TDatabaseAboutDlg(TWindow* parent, int resource) : TDialog(parent, "About Half-life Calculations") {
  (void)resource;
  int row = 0;
  for (const SourceRow& s : kSources) {
    PlaceLabel(this, s.decay, {0, row, 0});
    PlaceLabel(this, s.source, {0, row, 1});
    ++row;
  }
  new TGlyphButton(this, win::IDOK, "OK", kOkPicture);
}
