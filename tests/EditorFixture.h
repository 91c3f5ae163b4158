#pragma once

// The window's editor alone in a window, for the editor view's tests.

#include "desktop/EditorView.h"
#include "platform/Memo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The window's editor, alone in a shown, active window.
class Editor : public ::testing::Test {
  protected:
    QWidget window;
    TMemo memo;
    EditorView* view = new EditorView(memo, &window);

    void SetUp() override {
        QApplication::setCursorFlashTime(0); // a steady caret, so pictures compare
        view->setGeometry(0, 0, 65, 377);
        window.resize(65, 377);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        ASSERT_TRUE(view->hasFocus());
    }
    void TearDown() override { QApplication::setCursorFlashTime(1000); }

    void load(std::string_view text, size_t anchor, size_t caret) {
        memo.load(text);
        memo.select(anchor, caret);
        view->refresh();
    }
    // The centre of the cell of the byte at `position` as shown.
    QPoint pointOf(size_t position) {
        const size_t saved = memo.caret(), savedAnchor = memo.anchor();
        memo.setCaret(position);
        const QRect caret = view->caretRect();
        memo.select(savedAnchor, saved);
        return caret.center() + QPoint(1, 0);
    }
    void mouseEvent(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers = {}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, buttons,
                          modifiers);
        QApplication::sendEvent(view, &event);
    }
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
    QString text = {}; // what the key types, when not what QTest makes of it
};

inline void press(QWidget* widget, const Key& key) {
    if (key.text.isNull())
        QTest::keyClick(widget, key.key, key.modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, widget, key.key, key.text, key.modifiers);
}
