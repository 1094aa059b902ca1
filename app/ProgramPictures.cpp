#include "app/ProgramPictures.h"

#include "dialogs/models/ConvolutionDlg.h"
#include "dialogs/models/MechanismDlg.h"
#include "platform/owl/SvgPictures.h"
#include "tools/calculators/dialogs/RadiationCalculatorDlg.h"
#include "tools/utilities/fragmentplot/FisDlgPlotDlg.h"
#include "tools/utilities/targetangle/TargetAngleDlg.h"

namespace {

struct NumberedPicture {
  int id;
  const char* file;
};

// The mechanism dialog's six reactions in the order of its additional-reaction boxes.
constexpr NumberedPicture kDialogPictures[] = {
    {kMechanismPictureBase + 0, ":/pictures/reaction-fragmentation.svg"},
    {kMechanismPictureBase + 1, ":/pictures/reaction-fusion-residue.svg"},
    {kMechanismPictureBase + 2, ":/pictures/reaction-fusion-fission.svg"},
    {kMechanismPictureBase + 3, ":/pictures/reaction-coulomb-fission.svg"},
    {kMechanismPictureBase + 4, ":/pictures/reaction-abrasion-fission.svg"},
    {kMechanismPictureBase + 5, ":/pictures/reaction-two-body.svg"},
    {IDC_RADCALC_PICTURE_ONE_NUCLEUS, ":/pictures/radiation-one-nucleus.svg"},
    {IDC_RADCALC_PICTURE_TIMES, ":/pictures/radiation-implantation.svg"},
    {IDC_RADCALC_PICTURE_LIST, ":/pictures/radiation-list.svg"},
    {IDC_RADCALC_PICTURE_DETECTOR, ":/pictures/radiation-detector.svg"},
    {kPictureAngularIsotropic, ":/pictures/angular-isotropic.svg"},
    {kPictureAngularCrossSection, ":/pictures/angular-cross-section.svg"},
    {kPictureConvolution, ":/pictures/convolution.svg"},
    {kTargetAnglePicture, ":/pictures/target-angle.svg"},
};

// The separators, the reactions and the deflector, each with the manual section about it.
constexpr SetupPanelPicture kSetupPanelPictures[kSetupPanelPictureCount] = {
    {":/pictures/two-stage-fragment-separator.svg", "Two-stage in-flight fragment separator",
     "separators.md#two-stage-in-flight-fragment-separator"},
    {":/pictures/reaction-fragmentation.svg", "Projectile fragmentation", "models.md#projectile-fragmentation"},
    {":/pictures/wedge-fragment-separator.svg", "Fragment separator with a wedge degrader",
     "separators.md#fragment-separator-with-a-wedge-degrader"},
    {":/pictures/reaction-fusion-residue.svg", "Fusion-evaporation residues", "models.md#fusion-evaporation"},
    {":/pictures/achromatic-fragment-separator.svg", "Achromatic projectile-fragment separator",
     "separators.md#achromatic-projectile-fragment-separator"},
    {":/pictures/reaction-coulomb-fission.svg", "Coulomb fission", "models.md#coulomb-fission"},
    {":/pictures/gas-filled-separator.svg", "Gas-filled recoil separator", "separators.md#gas-filled-recoil-separator"},
    {":/pictures/reaction-abrasion-fission.svg", "Abrasion-fission", "models.md#abrasion-fission"},
    {":/pictures/velocity-filter.svg", "Velocity filter for fusion residues",
     "separators.md#velocity-filter-for-fusion-residues"},
    {":/pictures/reaction-fusion-fission.svg", "Fusion-fission", "models.md#fusion-fission"},
    {":/pictures/recoil-mass-spectrometer.svg", "Recoil mass spectrometer", "separators.md#recoil-mass-spectrometer"},
    {":/pictures/reaction-two-body.svg", "Two-body reactions", "models.md#two-body-reactions"},
    {":/pictures/rf-deflector-separator.svg", "Separator with RF deflector",
     "separators.md#separator-with-rf-deflector"},
    {":/pictures/electrostatic-deflector.svg", "Electrostatic dipole (deflector)", "blocks.md#electrostatic-dipole"},
};

}  // namespace

void RegisterProgramPictures() {
  for (const NumberedPicture& picture : kDialogPictures) RegisterSvgPicture(picture.id, picture.file);
}

std::vector<int> ProgramPictureIds() {
  std::vector<int> ids;
  for (const NumberedPicture& picture : kDialogPictures) ids.push_back(picture.id);
  return ids;
}

const SetupPanelPicture& SetupPanelPictureAt(int index) {
  const int i = ((index % kSetupPanelPictureCount) + kSetupPanelPictureCount) % kSetupPanelPictureCount;
  return kSetupPanelPictures[i];
}
