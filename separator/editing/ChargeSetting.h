#pragma once
// The charge of a nucleus along the line: each element with a field of its own (kind 3) has a
// section index that selects the charge the nucleus carries there.

class BLOCK;
class Creglage;

// Sets charge q at the block's section, or (following) at its section and every section behind
// it. A charge outside 1..Z, or a block without a section, changes nothing: false.
bool SetChargeAlongLine(Creglage& nucleus, const BLOCK& block, int q, bool following);
