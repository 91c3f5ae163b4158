#pragma once

#include <string>
#include <vector>

// What the program was asked to do by its arguments. Qt is given none of
// them: its own options (-stylesheet, -reverse, ...) would change the window.
struct CommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    std::string message; // help or version text, or the error's one line
};

// `arguments` without the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
