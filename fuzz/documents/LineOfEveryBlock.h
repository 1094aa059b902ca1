#pragma once
// The seed documents' line: one block of every type after the target and the stripper, in the
// order of the type codes, each with its factory's values.

void AppendOneBlockOfEveryType();
