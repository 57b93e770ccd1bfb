// The special pieces' templates (bombs, cross bombs and colour bombs in six colours, the rainbow heart,
// ladybirds in six colours), the lightning bolt and the pieces' bursts.
#pragma once

class ContentAssistant;

void RegisterPieceTemplates(ContentAssistant& content);
// The bolt and the bursts (PieceEffects.cpp).
void RegisterPieceEffects(ContentAssistant& content);
