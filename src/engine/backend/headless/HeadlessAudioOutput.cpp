/*
 * Keeps a bounded record of started sounds, numbering them by `forgotten` plus their index so that
 * marks outlive trimming.
 */
#include "engine/backend/headless/HeadlessAudioOutput.h"

#include <algorithm>

void HeadlessAudioOutput::Started(const PlayedSound& sound) {
  if (played.size() >= keptMax) {
    // At 8192 entries this drops 4097, and the push below brings the record to exactly keptMin.
    const size_t drop = played.size() - keptMin + 1;
    played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(drop));
    forgotten += drop;
  }
  played.push_back(sound);
}

std::vector<PlayedSound> HeadlessAudioOutput::Since(size_t mark) const {
  // A mark older than the record starts at its front; one beyond the end gives an empty list.
  const size_t first = std::min(played.size(), mark > forgotten ? mark - forgotten : 0);
  return {played.begin() + static_cast<std::ptrdiff_t>(first), played.end()};
}

std::vector<std::string> HeadlessAudioOutput::NamesSince(size_t mark) const {
  std::vector<std::string> names;
  for (const PlayedSound& sound : Since(mark)) names.push_back(sound.clip);
  return names;
}

void HeadlessAudioOutput::Clear() {
  // Cleared starts still count, so earlier marks stay valid.
  forgotten += played.size();
  played.clear();
  playing.clear();
}
