#include "RecordedShow.h"

#include "desktop/QtBitmap.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Sanitize.h"

#include <limits>

namespace {

std::string shortened(const std::string& text) {
    constexpr size_t ends = RecordedShow::failureTextEndBytes;
    if (text.size() <= 2 * ends + 1) return text;
    // Windows-1252 has "…" as one byte, and every byte is a whole character.
    return text.substr(0, ends) + '\x85' + text.substr(text.size() - ends);
}

} // namespace

RecordedShow::RecordedShow() {
    Application().OnException = [this](const Failure& failure) {
        if (recorded.size() >= maxListedFailures) {
            ++notListed;
            return;
        }
        recorded.push_back({clock.now(), failure.source(), shortened(failure.text)});
        if (onFailure) onFailure(recorded.back());
    };
}

RecordedShow::~RecordedShow() {
    Application().OnException = nullptr;
}

QImage RecordedShow::picture() const {
    // A copy: the timeline and the writer keep pictures while the stage paints on.
    return wrapBitmap(*stage.Image1.Picture()).copy();
}

void RecordedShow::setEditorText(const QString& text) {
    // As a paste brings it in; replacing the text is no step to undo.
    stage.Memo1.load(sanitizeToCp1252(text.toStdU32String()));
}

void RecordedShow::perform(const StageAction& action) {
    switch (action.kind) {
    case StageAction::Kind::Parse:
        stage.Button1.Click();
        break;
    case StageAction::Kind::Text:
        setEditorText(action.text);
        break;
    // Runs the change handler only when the position differs, as a real move.
    case StageAction::Kind::Tempo:
        stage.ScrollBar1.setPosition(action.tempo);
        break;
    }
}

void RecordedShow::run(const std::vector<StageAction>& actions, int64_t untilMs,
                       const std::function<void(int64_t)>& afterInstant) {
    size_t next = 0;
    int64_t instant = clock.now();
    while (instant <= untilMs) {
        // Nothing is due before `instant`, so this fires exactly its ticks.
        clock.advanceTo(instant);
        for (; next < actions.size() && actions[next].ms <= instant; ++next)
            perform(actions[next]);
        if (afterInstant) afterInstant(instant);

        const int64_t due = clock.nextDue();
        int64_t following = due >= 0 ? due : std::numeric_limits<int64_t>::max();
        if (next < actions.size()) following = std::min(following, actions[next].ms);
        if (following == std::numeric_limits<int64_t>::max()) break;
        instant = following;
    }
    clock.advanceTo(untilMs);
}
