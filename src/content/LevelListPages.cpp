#include "content/LevelListPages.h"

void BuildLevelListPages(const std::map<std::string, CPanel*>&) {}
