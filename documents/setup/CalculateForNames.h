#pragma once
// The blocks that calculate for another block (the wedge, the compensating dipole, the solenoid)
// name that block in a document. A name is looked up once every block read has its own name: a
// block further down the line is read after the one that names it, and appended blocks name
// the blocks of their own file, numbered as there. Appending also keeps every name of the line
// apart, so that a saved document names each block it refers to unmistakably.

#include <string>

class BLOCK;
class ClassCalculateForBlock;

// Forgets the names noted by a read before (each read of blocks starts so).
void ForgetCalculateForNames();
// Notes the name a block's section gives on a line of the file; it is looked up by
// ResolveCalculateForNames.
void NoteCalculateForName(ClassCalculateForBlock& reference, std::string name, int line);
// Notes the line of the file that names the block, for the names two blocks carry.
void NoteBlockNameLine(const BLOCK& block, int line);
// Looks up the noted names among the blocks first .. last, each block known by its name in its
// own file: a held name, else its default name numbered from numberingStart (null: the line's
// first block). The block itself and the blocks after it are searched first (those the dialogs
// offer), then the others. A name that names none of them leaves the reference as it was read,
// naming no block, and is told with the file's refused values. A name that more than one of the
// blocks carries is told with the line of each later block that carries it, and a noted name that
// two blocks answer is told with the block it takes.
void ResolveCalculateForNames(BLOCK* first, BLOCK* last, const BLOCK* numberingStart);
// Gives every block first .. last whose held name another block of the line carries the name
// with " (2)", " (3)" ... added, the first that no block carries.
void MakeAppendedNamesUnique(BLOCK* first, BLOCK* last);
