#pragma once
// The three lists of the line editors and the block that each of their rows stands for:
//   design:  every block of the line in beam order, the target in row 0 and the stripper in
//            row 1 (the spectrometer design);
//   optics:  the enabled optical blocks (kinds 2 and 3) behind the stripper up to the end of
//            the beam line, its first enabled Faraday cup (the fast optics editing);
//   charges: every enabled block, the target first (the charge states of a nucleus).
// Each row has a label and a picture (a resource number of the program's pictures).

#include <string>
#include <vector>

class BLOCK;

enum class LineList { kDesign, kOptics, kCharges };

// Row pictures: kBlockPictureBase + type code, and three drift rows of their own; the disabled
// form of a type's picture is kBlockPictureDisabledBase + type code.
inline constexpr int kBlockPictureBase = 13280;
inline constexpr int kBlockPictureDisabledBase = 13320;
inline constexpr int kQuadrupoleRowPicture = 13298;
inline constexpr int kElectricQuadrupoleRowPicture = 13299;
inline constexpr int kSlitsRowPicture = 13300;

// The blocks of the list's rows, in beam order.
std::vector<BLOCK*> ListedBlocks(LineList list);
// The block of row n, found again by walking the line from its start as the list does; null
// for a row past the last one (or a negative row).
BLOCK* ListedBlockAt(LineList list, int row);

// The row label: the short type name, except in the design and optics lists for drifts
// ("_slits_" when its length in the line is 0, "<Quad>", "<eQuad>", "beamline", "drift" by its
// mode), dipoles ("= Dipole"), electrostatic dipoles ("=ElecDip") and Wien filters ("> Wien").
std::string RowLabel(LineList list, const BLOCK& block);
int RowPicture(LineList list, const BLOCK& block);
