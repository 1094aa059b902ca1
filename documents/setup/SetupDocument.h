#pragma once
// The values of a set-up document that belong to no other record: its own texts, the optics
// beam, the delta-peak switch of the "options" section and the corners of the
// last calculated area. Reset with ResetSetupDocument().

#include <string>

#include "physics/Celement.h"
#include "separator/Calibration.h"
#include "separator/Beam.h"

// Capacities of the texts of the "general" section [characters].
inline constexpr std::size_t kFileTextCapacity = 199;
inline constexpr std::size_t kDateTextCapacity = 11;
inline constexpr std::size_t kTimeTextCapacity = 8;
inline constexpr std::size_t kAttachedFileCapacity = 259;
// The document's comment ("Title"): the comments dialog's 1000 characters, each of at most four
// bytes in UTF-8.
inline constexpr std::size_t kCommentCharacters = 1000;
inline constexpr std::size_t kTitleCapacity = 4 * kCommentCharacters;
inline constexpr std::size_t kBlockStructureCapacity = 299;

struct SetupDocumentRecord {
  // "general"
  std::string file;                   // the document's path as written (its last 199 characters)
  std::string date;                   // "dd-mm-yyyy" of writing
  std::string time;                   // "hh:mm:ss" of writing
  std::string configuration = "???";  // attached configuration file, "???" none
  std::string optionsFile = "???";    // attached option file, "???" none
  std::string title;  // the document's comment, of several lines
  std::string blockStructure;  // one block letter per block after the stripper

  // "OpticsBeam": half sizes of the beam the optics drawings start from [mm, mrad, %].
  BEAM opticsBeam;
  double schemeAngle = 0.0;  // beam direction at the first block of the scheme [degrees]

  // "options": the distribution sizes, the primary-beam scattering and the setting fragment's
  // momentum choice are the option-file records' own (DistributionSizes, MechanismOptions).
  int deltaPeak = 0;


  // "plot": calibration of the total-kinetic-energy detector.
  Calibration tkeCalibration{"MeV"};
  // "previous": corners of the last calculated area of nuclei.
  Celement lowestCorner;
  Celement highestCorner;
};

extern SetupDocumentRecord SetupDocument;

void ResetSetupDocument();
