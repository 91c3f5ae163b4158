#include "desktop/CommandLine.h"

namespace {

constexpr const char* usage = "usage: ombrelay [--help] [--version]";

// Arguments can hold any byte; control characters would steer the terminal.
std::string printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            return {CommandLine::Outcome::Help,
                    std::string(usage) +
                        "\n\nA puppet stage: type a script into the editor and press \"parse!\".\n"
                        "  --help     show this text\n"
                        "  --version  show the version\n"};
        if (argument == "--version")
            return {CommandLine::Outcome::Version,
                    std::string("ombrelay ") + OMBRELAY_VERSION + "\n"};
        // A session manager restarting the program passes its session's name.
        if (argument == "-session" && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        return {CommandLine::Outcome::Error,
                "ombrelay: unknown argument '" + printable(argument) + "'; " + usage};
    }
    return {};
}
