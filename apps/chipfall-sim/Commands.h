// The simulator's sub-commands. Each takes the arguments after its name and returns the exit code.
#pragma once

#include <string>
#include <vector>

using Args = std::vector<std::string>;

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // a check failed (soak)
inline constexpr int kExitBadInput = 2;  // bad arguments, scenario or level

int ValidateCommand(const Args& args);
int RunCommand(const Args& args);
int PlayCommand(const Args& args);
int SoakCommand(const Args& args);
int CurveCommand(const Args& args);
