// The board's object templates: slots, border walls, the sugar-drop exit marker, and the plain pieces.
#pragma once

class ContentAssistant;

void RegisterBoardTemplates(ContentAssistant& content);
