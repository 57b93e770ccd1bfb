/*
 * Lists the clip names of recorded starts from a mark onward, and empties both records at once.
 */
#include "engine/backend/headless/HeadlessAudioOutput.h"

std::vector<std::string> HeadlessAudioOutput::NamesSince(size_t mark) const {
  std::vector<std::string> names;
  for (size_t i = mark; i < played.size(); ++i) names.push_back(played[i].clip);
  return names;
}

void HeadlessAudioOutput::Clear() {
  played.clear();
  playing.clear();
}
