// The board's object templates: slots, border walls, the sugar-drop exit marker, the plain pieces, blockers and jelly.
#pragma once

class ContentAssistant;

void RegisterBoardTemplates(ContentAssistant& content);
