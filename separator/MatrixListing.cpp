#include "separator/MatrixListing.h"


#include "physics/FormatText.h"
#include "separator/OpticMatrixMask.h"

namespace {

constexpr int kCoordinates = 6;

}  // namespace

std::string ListingElement(double v, bool markOne) {
  if (v == 0.0) return "   0         ";
  if (markOne && v == 1.0) return "   1         ";
  return FormatText("  %+-11.4e", v);
}

std::string ListingDashLine() { return std::string(87, '-'); }

std::string TransportFormatLine(int unit) {
  return FormatText("                                                           transport format [%cm-mrad]",
                 unit == UnitsMillimetre ? 'm' : 'c');
}

std::string TransformHeading(const char* what) {
  return FormatText("                        * TRANSFORM %s *", what);
}

void AppendTransforms(ListingLines& lines, int unit, const MATRIX& R, const SecondOrderMap& T,
                      ListingScale scale) {
  lines.push_back(TransportFormatLine(unit));
  lines.push_back(" ");
  lines.push_back(TransformHeading("1"));
  lines.push_back(" ");
  for (int r = 0; r < kCoordinates; ++r) {
    std::string line = FormatText("  %d [%c]:  ", r + 1, kCoordinateLetters[r]);
    for (int c = 0; c < kCoordinates; ++c) line += ListingElement(R[r][c] * scale.Of(c));
    lines.push_back(line);
  }
  lines.push_back(" ");
  lines.push_back(ListingDashLine());
  lines.push_back(" ");
  lines.push_back(TransformHeading("2"));
  lines.push_back(" ");
  for (int c = 0; c < kCoordinates; ++c) {
    if (c > 0) lines.push_back(ListingDashLine());
    for (int r = 0; r < kCoordinates; ++r) {
      std::string line = FormatText("  %d   %d:  ", c + 1, r + 1);
      for (int s = 0; s <= r; ++s) line += ListingElement(T[c][r][s] * scale.Of(r) * scale.Of(s));
      lines.push_back(line);
    }
  }
}

std::string CosyCode(const HighOrderElement& term) {
  std::string code = "0-000000";
  code[0] = static_cast<char>('1' + term.index);
  for (int f = 0; f < term.order && f < HighOrderElement::kMaxOrder; ++f) ++code[2 + term.factors[f]];
  return code;
}

void AppendHighOrderTerms(ListingLines& lines, const HighOrderList& terms) {
  lines.push_back(ListingDashLine());
  lines.push_back(" ");
  lines.push_back(TransformHeading("3 and higher"));
  lines.push_back(" ");
  lines.push_back("          N   Order  Parameter   COSY        value");
  int number = 0;
  for (const HighOrderElement& term : terms) {
    std::string line = FormatText("          %-3d  %d     %c / ", ++number, term.order,
                               kCoordinateLetters[term.index]);
    for (int f = 0; f < HighOrderElement::kMaxOrder; ++f)
      line += f < term.order ? kCoordinateLetters[term.factors[f]] : ' ';
    line += FormatText("  %s   %+-11.4e", CosyCode(term).c_str(), term.coefficient);
    lines.push_back(line);
  }
}

ListingLines BlockMatrixListing(const std::string& title, int unit, const MATRIX& R,
                                const SecondOrderMap& T, const HighOrderList* terms) {
  ListingLines lines{title};
  AppendTransforms(lines, unit, R, T);
  if (terms != nullptr) AppendHighOrderTerms(lines, *terms);
  return lines;
}
