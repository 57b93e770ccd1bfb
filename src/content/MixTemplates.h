// The templates of the combination effects that two special pieces swapped into each other set off.
#pragma once

class ContentAssistant;

void RegisterMixTemplates(ContentAssistant& content);
