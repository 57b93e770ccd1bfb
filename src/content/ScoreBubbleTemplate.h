// The score bubble's template: the number that floats up from a match.
#pragma once

class ContentAssistant;

// Clip seconds of a bubble's life; it is gone once they have passed.
constexpr float scoreBubbleSeconds = 1.0f;

void RegisterScoreBubbleTemplate(ContentAssistant& content);
