// The Monte Carlo's input files as a text editor leaves them: every ordinary edit of an outside
// rays file and of an isotope list reads with the values of the file as written, and without a
// refused line.
#include <gtest/gtest.h>

#include "montecarlo/McIsotopeList.h"
#include "montecarlo/OutsideRays.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/OrdinaryEdits.h"
#include "transport/records/CalcList.h"

namespace {

// Goes through the file twice: the counting pass collects the refused values, the second reads ray
// by ray until the reader returns anything but a ray. The count stands first in the values, so an
// edit that loses or adds a ray shows up in the comparison.
FileReading ReadRays(const std::filesystem::path& file) {
  win::RefusedValues refused;
  FileReading reading{ExactNumbers({static_cast<double>(CountOutsideRays(file.string(), &refused))}), refused.Texts()};
  std::FILE* rays = OpenOutsideRayFile(file.string());
  OutsideRay ray;
  while (ReadOutsideRay(rays, ray, false) == kOutsideRayRead)
    reading.values += ExactNumbers({static_cast<double>(ray.Z), static_cast<double>(ray.N), static_cast<double>(ray.q),
                                    ray.X, ray.dX, ray.XAngle, ray.dXAngle, ray.Y, ray.dY, ray.YAngle, ray.dYAngle, ray.E,
                                    ray.dE, ray.t, ray.dt});
  // The guard is needed because fclose must not be given a null pointer.
  if (rays) std::fclose(rays);
  return reading;
}

FileReading ReadIsotopeList(const std::filesystem::path& file) {
  // The number of entries is the number of charges expected on a line: two, for the Q1 and Q2 of
  // the list below. With three, its lines would be short of a charge and count as trouble.
  MechanismOptions.sectionElectrons.assign(2, 0);
  const McListReading read = ReadMcIsotopeListFile(file.string());
  // The refused texts stay empty; the counts of bad and trouble lines are part of the values
  // instead, so an edit that spoils a line changes them.
  FileReading reading{ExactNumbers({static_cast<double>(read.good), static_cast<double>(read.bad),
                                    static_cast<double>(read.trouble), static_cast<double>(read.reactionWarning)}),
                      {}};
  for (int i = 0; i <= SecondCalcList.Last(); ++i) {
    const Ccalc& record = *SecondCalcList.At(i);
    reading.values += ExactNumbers({static_cast<double>(record.GetZ()), static_cast<double>(record.GetN()),
                                    static_cast<double>(record.GetReactionMechanism()),
                                    static_cast<double>(record.GetStageCharge(0)),
                                    static_cast<double>(record.GetStageCharge(1))});
  }
  return reading;
}

const std::vector<EditableFile>& MonteCarloFiles() {
  static const std::vector<EditableFile> files = {
      {"OutsideRays", "rays.inrays",
       [] {
         // The first ray ends after dE (13 numbers), the second goes on to t and dt (15), so lines
         // of both lengths are edited.
         return std::string(
             "; Z N q X dX X' dX' Y dY Y' dY' E dE t dt\n"
             "16 16 16 1.5 0 2 0.25 3 0 4 0 10.5 0\n"
             "20 22 18 -1 0.1 2 0.2 3 0.3 4 0.4 55.0 0.5 7.5 0.25\n");
       },
       ReadRays, false, '!'},
      {"IsotopeList", "mc.listiso", [] { return std::string("! Z N R Q1 Q2\n6\t6\tR2\t5+\t4+\n16 28 R0 16 15\n"); },
       ReadIsotopeList},
  };
  return files;
}

class EditedMonteCarloFile : public FreshLine, public testing::WithParamInterface<EditedFileCase> {
 protected:
  // These globals outlive a test, so they are put back before the base class takes its own state
  // down.
  void TearDown() override {
    ClearSecondCalcList();
    MechanismOptions.sectionElectrons = {0};
    OutsideRayFileCounts = {};
    FreshLine::TearDown();
  }
};

TEST_P(EditedMonteCarloFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedMonteCarloFile, testing::ValuesIn(EditedFileCases(MonteCarloFiles())),
                         EditedFileCaseName);

}  // namespace
