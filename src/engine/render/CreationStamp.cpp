// The shared creation counter; it restarts with each scene so runs stay reproducible.
#include "engine/render/CreationStamp.h"

#include "engine/core/Scene.h"

namespace {
uint64_t counter = 0;
[[maybe_unused]] const bool resetHooked = Scene::AddResetHook([] { counter = 0; });
}  // namespace

CreationStamp::CreationStamp() : value_(++counter) {}
