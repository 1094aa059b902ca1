#pragma once
// Reading a result row by block: a block's column at an offset from its first column, and the
// product of one offset over a stretch of the line.

class BLOCK;
class Ccalc;

double ColumnOf(const Ccalc& record, const BLOCK* block, int offset);
// The product of the offset's columns over the available blocks from `first` (inclusive) to
// `last` (inclusive), over the blocks of matter only when asked; 1 without a last block.
double ColumnProduct(const Ccalc& record, BLOCK* first, const BLOCK* last, int offset, bool matterOnly);
