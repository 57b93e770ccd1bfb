// The blocker and jelly templates: the block, weed and branch, the single and double jelly, and the
// effects they leave when they break.
#pragma once

class ContentAssistant;

void RegisterBlockerTemplates(ContentAssistant& content);
