#include "desktop/StageWindow.h"

#include "desktop/EditorView.h"
#include "desktop/ParseButton.h"
#include "desktop/QtText.h"
#include "desktop/StageView.h"
#include "desktop/TempoBar.h"

#include <QCoreApplication>

namespace {

template <class Widget> Widget* place(Widget* widget, const TControl& control) {
    widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
    return widget;
}

} // namespace

StageWindow::StageWindow(ClockSource& clocks, QWidget* parent)
    : QScrollArea(parent), Form1(clocks) {
    setWindowTitle(cp1252ToUnicode(Form1.Caption));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // Tab goes round the controls, never to the frame
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resize(TForm1::ClientWidth, TForm1::ClientHeight);
    move(TForm1::Left, TForm1::Top);

    auto* client = new QWidget;
    client->setFixedSize(TForm1::ClientWidth, TForm1::ClientHeight);
    setWidget(client);
    // In the stored order, which is also the order in which they overlap.
    stageView = place(new StageView(Form1.Image1, client), Form1.Image1);
    editorView = place(new EditorView(Form1.Memo1, client), Form1.Memo1);
    parseButton = place(new ParseButton(Form1.Button1, client), Form1.Button1);
    tempo = place(new TempoBar(Form1.ScrollBar1, client), Form1.ScrollBar1);

    connect(parseButton, &QAbstractButton::clicked, this, [this] {
        Form1.Button1.Click();
        editorView->refresh();
    });

    setTabOrder(editorView, parseButton);
    setTabOrder(parseButton, tempo);
    editorView->setFocus();
}

StageWindow::~StageWindow() {
    // The widgets refer to the form's components: they go first.
    delete takeWidget();
}

void StageWindow::closeEvent(QCloseEvent* event) {
    QScrollArea::closeEvent(event);
    QCoreApplication::quit();
}
