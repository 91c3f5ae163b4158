/*
 * Turns the arguments into one outcome in a single pass from left to right, which ends at the
 * first help, version or error it meets; main then prints the message or opens the stage. So
 * "--help a b" shows the help, while "a b --help" fails at b.
 */
#include "desktop/CommandLine.h"

namespace {

constexpr const char* usage = "usage: ombrelay [--help] [--version] [[--] FILE]";

// Arguments can hold any byte; control characters would steer the terminal.
std::string printable(const std::string& text) {
    std::string shown = text;
    // The cast keeps bytes from 0x80 up, negative where char is signed, from passing as control
    // characters.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

CommandLine error(const std::string& what) {
    return {CommandLine::Outcome::Error, "ombrelay: " + what + "; " + usage, std::nullopt};
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short to be an option and counts as a file name, as does anything
        // non-empty after "--".
        const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (option && (argument == "--help" || argument == "-h"))
            return {CommandLine::Outcome::Help,
                    std::string(usage) +
                        "\n\nA puppet stage: type a script into the editor and press \"parse!\".\n"
                        "  FILE       start with this script in the editor\n"
                        "  --help     show this text\n"
                        "  --version  show the version\n",
                    std::nullopt};
        if (option && argument == "--version")
            return {CommandLine::Outcome::Version,
                    std::string("ombrelay ") + OMBRELAY_VERSION + "\n", std::nullopt};
        if (option && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A session manager restarting the program passes its session's name.
        if (option && argument == "-session" && i + 1 < arguments.size()) {
            // Skips the name as well. A "-session" that comes last has no name to skip and ends as
            // an unknown argument.
            ++i;
            continue;
        }
        if (option) return error("unknown argument '" + printable(argument) + "'");
        if (argument.empty()) return error("an empty file name");
        if (result.file) return error("more than one file ('" + printable(argument) + "')");
        result.file = argument;
    }
    return result;
}
