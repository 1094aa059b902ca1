#include "physics/reactions/LineTarget.h"

#include "platform/win/Hook.h"

namespace {

// Without a block line there is no target.
Hook<LineTargetLookup> lineTargetHook("target of the block line", [] { return static_cast<const Compound*>(nullptr); });

}  // namespace

void SetLineTargetLookup(LineTargetLookup lookup) { lineTargetHook.Install(std::move(lookup)); }

const Compound* LineTargetMaterial() { return lineTargetHook(); }
