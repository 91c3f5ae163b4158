#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program was asked to do by its arguments: at most one script file
// to start with ("--" before it lets its name begin with "-"). Qt is given
// none of them: its own options (-stylesheet, -reverse, ...) would change the
// window.
struct CommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    std::string message;             // help or version text, or the error's one line
    std::optional<std::string> file; // Run: the script to open, as given
};

// `arguments` without the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
