// The plain pieces' templates: the six plain chips, the stone, the sugar drop and the stone's crumble.
#pragma once

class ContentAssistant;

void RegisterChipTemplates(ContentAssistant& content);
