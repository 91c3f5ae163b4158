#pragma once

#include "ScratchFolder.h"
#include "desktop/Prompts.h"
#include "desktop/StageWindow.h"
#include "platform/VirtualClock.h"

#include <QAction>

#include <gtest/gtest.h>

#include <vector>

// The window on virtual time with a scratch folder, its questions answered
// by the test: the next file to open or save into (empty: cancel), the answer
// about unsaved changes, and every problem and note it showed.
class ComfortWindow : public ScratchFolder {
  protected:
    VirtualClock clock;
    StageWindow window{clock, [this] { return clock.now(); }};
    TForm1& form = window.form();

    std::vector<QString> openAnswers, saveAnswers, gifAnswers;
    Prompts::Unsaved unsavedAnswer = Prompts::Unsaved::Cancel;
    int openAsked = 0, saveAsked = 0, gifAsked = 0, unsavedAsked = 0;
    std::vector<QString> problems, notes;

    void SetUp() override {
        ScratchFolder::SetUp();
        auto next = [](std::vector<QString>& answers, int& asked) {
            ++asked;
            if (answers.empty()) return QString();
            const QString answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
        window.prompts.openScript = [this, next](QWidget*) { return next(openAnswers, openAsked); };
        window.prompts.saveScript = [this, next](QWidget*, const QString&) {
            return next(saveAnswers, saveAsked);
        };
        window.prompts.saveGif = [this, next](QWidget*, const QString&) {
            return next(gifAnswers, gifAsked);
        };
        window.prompts.unsavedScript = [this](QWidget*, const QString&) {
            ++unsavedAsked;
            return unsavedAnswer;
        };
        window.prompts.problem = [this](QWidget*, const QString& text) {
            problems.push_back(text);
        };
        window.prompts.note = [this](QWidget*, const QString& text) { notes.push_back(text); };
    }

    // The action with this shortcut, as the window has it.
    QAction* action(const QKeySequence& keys) const {
        for (QAction* candidate : window.comfortActions())
            if (candidate->shortcut() == keys) return candidate;
        return nullptr;
    }
    void parse(std::string_view text) {
        form.Memo1.load(text);
        form.Button1.Click();
    }
};
