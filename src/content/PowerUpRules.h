// The authored special pieces: which match shapes make which piece, and the kinds of piece with their
// template names and level-editor codes.
#pragma once

class SessionAssistant;

// Replaces the session's rules and kinds. The rules are given in ascending priority, since the session
// sorts its list only when it is created.
void FillPowerUpRules(SessionAssistant& session);
