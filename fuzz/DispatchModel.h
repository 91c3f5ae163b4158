/*
 * Models what a parse does to four actors, the selection and the beat flag. Rows are taken in
 * order: a keyword runs its action, and any other row is added to the script of whoever is
 * selected. The selection lasts from row to row and into the next parse of the same Stage, while
 * the routines go to fixed actors whatever is selected.
 */
#pragma once

#include "ReferenceActor.h"

#include <array>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// What a parse must do to the stage, written from the keyword table: a map
// from keyword to action, and the routines as the table lists them.
namespace reference {

struct Stage {
    // In the order of `selected`: 1 vorn, 2 rollergirl, 3 superman, 4 oddball.
    std::array<Actor, 4> actors;
    // 0 selects all four actors, 1 to 4 a single one, and 5 nobody, so plain rows are dropped
    // until a keyword selects someone.
    int32_t selected = 5;
    bool beatOn = true;

    Actor& vorn() { return actors[0]; }
    Actor& rollergirl() { return actors[1]; }
    Actor& superman() { return actors[2]; }
    Actor& oddball() { return actors[3]; }

    void parse(const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
            // The whole row must match, case and spaces included: "vorn " is no keyword and is
            // routed as a script line.
            const auto keyword = keywords().find(row);
            if (keyword != keywords().end())
                keyword->second(*this);
            else
                route(row);
        }
    }

  private:
    // Empty parts are kept: "|pict 9" gives an empty line and then "pict 9". A bar at the very end
    // would add no line.
    static std::vector<std::string> routine(const std::string& barSeparated) {
        std::vector<std::string> lines;
        std::stringstream stream(barSeparated);
        for (std::string line; std::getline(stream, line, '|');)
            lines.push_back(line);
        return lines;
    }

    static void append(Actor& actor, const std::string& barSeparated) {
        for (const std::string& line : routine(barSeparated))
            actor.script.push_back(line);
    }

    void route(const std::string& row) {
        if (selected == 0) {
            for (Actor* actor : {&oddball(), &superman(), &rollergirl(), &vorn()})
                actor->script.push_back(row);
        } else if (selected >= 1 && selected <= 4) {
            // The range test above keeps the index valid; selected 3 reaches actors[2], superman.
            actors[static_cast<size_t>(selected - 1)].script.push_back(row);
        }
    }

    using Action = std::function<void(Stage&)>;
    static const std::map<std::string, Action>& keywords() {
        static const std::map<std::string, Action> table{
            {"freeze", [](Stage& s) { s.beatOn = false; }},
            {"run", [](Stage& s) { s.beatOn = true; }},
            {"vorn", [](Stage& s) { s.selected = 1; }},
            {"rollergirl", [](Stage& s) { s.selected = 2; }},
            {"oddball", [](Stage& s) { s.selected = 4; }},
            {"superman", [](Stage& s) { s.selected = 3; }},
            {"none", [](Stage& s) { s.selected = 5; }},
            {"all", [](Stage& s) { s.selected = 0; }},
            {"all clear",
             [](Stage& s) {
                 // Only the scripts are emptied. A pc left past the end goes back to 0 in the
                 // actor's first tick with a new script.
                 for (Actor& actor : s.actors)
                     actor.script.clear();
             }},
            {"bow", [](Stage& s) { append(s.rollergirl(), "pict 0|pict 12|pict 0"); }},
            {"cheer",
             [](Stage& s) {
                 append(s.oddball(), "nop|pict 3|think|pict 0|pict 3|pict 0|pict 4|gliv|pict 0||"
                                     "pict 2|pict 0|pict 2|pict 0");
             }},
            {"jump",
             [](Stage& s) {
                 // The empty lines from the leading and the double bar blank the actor's text when
                 // they run.
                 append(s.rollergirl(),
                        "|pict 9|pict 10|say|hupp!|pict 4|pict 3|pict 2||pict 8|pict 0");
             }},
            {"missjump",
             [](Stage& s) {
                 append(s.rollergirl(), "|pict 9|pict 10|pict 4|pict 3|think|oops|...|pict 5||"
                                        "pict 6|pict 5|pict 6|pict 7|pict 0");
             }},
        };
        return table;
    }
};

} // namespace reference
