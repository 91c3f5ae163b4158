#pragma once

#include "platform/Bitmap.h"
#include "platform/EditorPainter.h"
#include "platform/EditorSelecting.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QList>
#include <QPoint>

class QAction;
class QMenu;
class TMemo;

// The script editor on the desktop: a sunken frame showing the core's
// painting of the model, and every key, click, wheel turn, drop and
// input-method commit turned into the model's calls. Tab leaves it for the
// next control.
class EditorView : public QFrame {
    Q_OBJECT

  public:
    EditorView(TMemo& model, QWidget* parent = nullptr);

    // After the model changed from outside (a parse, a file opened): shows
    // it with the caret in view.
    void refresh();

    // Shown after a separator at the end of the context menu; the view does
    // not own them.
    void setExtraActions(const QList<QAction*>& actions);
    // The context menu as it would open now; the caller owns it.
    QMenu* createContextMenu();

    // What the painter is given, and the picture it made last.
    EditorViewState viewState() const;
    const Bitmap& picture() const { return client; }

    TMemo& memo() const { return model; }

    // Text positions under points of the widget, and back: the caret's bar,
    // and the cell of the byte at a position.
    size_t positionAt(QPoint point) const;
    QRect caretRect() const;
    QRect cellRect(size_t position) const;
    // Scrolls as little as needed to show the row of `position`.
    void scrollToShow(size_t position);

    // The edit commands of the context menu and the keys.
    void cut();
    void copy() const;
    void paste();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    size_t rowsInView() const;
    QPoint clientPoint(QPoint widgetPoint) const;
    // After an edit or a caret move: the caret in view, shown at once.
    void changed();
    void scrollBy(int64_t rows);
    // No empty space below the last row while there are rows above the view.
    void keepRowsBelowFilled();
    void restartBlink();
    void selectTo(QPoint point);

    TMemo& model;
    Bitmap client;
    size_t topRow = 0;
    bool caretOn = true;
    QBasicTimer blink;

    EditorSelecting selecting;
    bool dragging = false;
    // The unit first clicked, which a drag by words or lines keeps selected.
    QPoint lastPress;
    QElapsedTimer sinceDoubleClick;
    QBasicTimer dragScroll;
    QPoint dragPoint;
    int wheelEighths = 0;

    QList<QAction*> extraActions;
};
