// Sorting layer names and their draw order.
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace {
std::vector<std::string>& Layers() {
  // Built on first use, so the list is ready even for callers that run during static
  // initialisation.
  static std::vector<std::string> layers{std::string(SortingLayers::defaultLayer)};
  return layers;
}
int IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}
[[maybe_unused]] const bool resetHooked = Scene::AddResetHook(&SortingLayers::Reset);
}  // namespace

void SortingLayers::Set(std::vector<std::string> backToFront) {
  std::vector<std::string> unique;
  // The first occurrence of a repeated name decides its place. The name is moved only after the
  // search, which still needs its text.
  for (auto& name : backToFront)
    if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(std::move(name));
  if (std::find(unique.begin(), unique.end(), defaultLayer) == unique.end())
    unique.insert(unique.begin(), std::string(defaultLayer));
  Layers() = std::move(unique);
}

void SortingLayers::Add(std::string_view name) {
  if (IndexOf(name) < 0) Layers().emplace_back(name);
}

int SortingLayers::Value(std::string_view name) {
  int index = IndexOf(name);
  // Set, Add and Reset all keep the default layer in the list, so this lookup succeeds. For Back,
  // Default, Front the values are -1, 0 and 1.
  int base = IndexOf(defaultLayer);
  return index < 0 ? 0 : index - base;
}

bool SortingLayers::Exists(std::string_view name) { return IndexOf(name) >= 0; }

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

void SortingLayers::Reset() { Layers() = {std::string(defaultLayer)}; }
