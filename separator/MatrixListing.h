#pragma once
// Text listings of transfer matrices for the text windows: first order in rows "  %d [%c]:  ",
// second order in lower-triangular blocks per final coordinate, higher-order terms with their
// COSY codes. Positions in mm or cm (unit code 0 or 1), angles in mrad, D in per cent.

#include <string>
#include <vector>

#include "separator/HighOrderElement.h"
#include "separator/Matrix.h"
#include "separator/TransferMap.h"

using ListingLines = std::vector<std::string>;

// "   0         " for exactly 0 ("   1         " for exactly 1 when markOne), else "  %+-11.4e".
std::string ListingElement(double v, bool markOne = false);
// A line of 87 dashes.
std::string ListingDashLine();
// "... transport format [cm-mrad]" (mm-mrad for unit code 0), right-aligned as in the listings.
std::string TransportFormatLine(int unit);
// "                        * TRANSFORM <what> *"
std::string TransformHeading(const char* what);

// Optional phase-space normalisation: every first-order element (r|c) is multiplied by
// beam(c), every second-order element (c|r s) by beam(r) beam(s). Null: the plain elements.
struct ListingScale {
  const MATRIX* beam = nullptr;
  double Of(int coordinate) const { return beam ? (*beam)[coordinate][0] : 1.0; }
};

// From the transport format line through the last second-order block:
// transport line, " ", TRANSFORM 1, " ", six first-order rows, " ", dashes, " ", TRANSFORM 2,
// " ", six blocks of six rows "  %d   %d:  " separated by dashes. R and T in the unit code.
void AppendTransforms(ListingLines& lines, int unit, const MATRIX& R, const SecondOrderMap& T,
                      ListingScale scale = {});

// The COSY code of a term: "c-dddddd", c the final coordinate 1..6 and digit k the power of
// initial coordinate k ((X|XXD) gives "1-200001").
std::string CosyCode(const HighOrderElement& term);
// The "TRANSFORM 3 and higher" section (dash line first) for the given terms, in their units.
void AppendHighOrderTerms(ListingLines& lines, const HighOrderList& terms);

// The listing of a block's matrices: the title line, AppendTransforms and, when terms is not
// null, the higher-order section.
ListingLines BlockMatrixListing(const std::string& title, int unit, const MATRIX& R,
                                const SecondOrderMap& T, const HighOrderList* terms);
