// The start-up boosters' templates, each an object carrying only its booster.
#pragma once

class ContentAssistant;

void RegisterBoosterTemplates(ContentAssistant& content);
