#pragma once
// A search that keeps the tuning of one section start retunes the line around it: the section
// starts before it backwards from their next dispersive block, those after it forwards from
// their previous one.

class BLOCK;

void RetuneAroundKeptBlock(BLOCK* keepBlock);
