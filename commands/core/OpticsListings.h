#pragma once
// Text listings of the line's optics, composed in fixed columns: the first-order matrices of
// every optical block (local and global, with the beam sizes), and the reports of the bulk
// updates that re-read the linked COSY files and recompute the matrices of the E-blocks.
// The walks go to the end of the line (blocks behind a Faraday cup are listed too).

#include <string>
#include <vector>

class BEAM;

using OpticsListingLines = std::vector<std::string>;

// A matrix element as the optics listings write it: column L (4) "  %.1f", the others
// "  %+-10.3e"; a 0 as "  0  " or "   0        ".
std::string ListingMatrixElement(double value, int column);

// "Transport format [cm-mrad]": the blocks behind the stripper; beam: the primary beam sigma
// vector (#1).
OpticsListingLines FirstOrderMatrixListing(const std::string& documentName, const BEAM& beam);

// "Quads & Dipoles settings": one line of 23 columns per optical block behind the stripper,
// with the notes on the columns.
OpticsListingLines QuadsAndDipolesListing(const std::string& documentName);

// The heading of the two update reports: " ", the window caption, the date and time, " ".
struct ListingHeading {
  std::string frameCaption;
  std::string dateTime;  // "%02d-%02d-%4d  %02d:%02d:%02d"
};
// The date and time of now in the listings' form.
std::string ListingDateTime();

// Re-reads the COSY file of every optical block that names one.
struct LinkedMatricesUpdate {
  OpticsListingLines lines;
  int links = 0;
  int goodLinks = 0;
};
LinkedMatricesUpdate UploadLinkedCosyMatrices(const ListingHeading& heading);

// Recomputes the matrix of every drift and of every dipole-like block whose matrix is computed
// (blocks linked to a COSY file stay); lists which changed and by how much.
struct EBlockRecalculation {
  OpticsListingLines lines;
  int opticalBlocks = 0;
  int cosyLinks = 0;
  int updated = 0;
  int modified = 0;
};
EBlockRecalculation RecalculateEBlockMatrices(const ListingHeading& heading);
