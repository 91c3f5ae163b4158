/*
 * Presents the editor to accessibility tools, translating between their int offsets and the memo's
 * size_t positions. create makes the object for an EditorView; from then on queries read the
 * view's memo, and calls that set the caret or the selection change the memo first and refresh the
 * view after. No text or selection is stored here, so answers follow the memo as it stands.
 */
#include "desktop/EditorAccessible.h"

#include "desktop/EditorView.h"
#include "desktop/QtText.h"
#include "platform/Memo.h"

#include <algorithm>
#include <climits>

namespace {

// Tools may pass any int: -1 becomes 0, and an offset past the end becomes the size. The size
// itself stays allowed, since an exclusive end needs it.
size_t offsetIn(const TMemo& memo, int offset) {
    return static_cast<size_t>(
        std::clamp<qsizetype>(offset, 0, static_cast<qsizetype>(memo.size())));
}

// Texts past 2 GB show only their first 2 GB to the tools.
int toOffset(size_t position) {
    return static_cast<int>(std::min<size_t>(position, INT_MAX));
}

} // namespace

EditorAccessible::EditorAccessible(EditorView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QAccessibleInterface* EditorAccessible::create(const QString& className, QObject* object) {
    // Null leaves objects of other classes to Qt's other factories.
    if (className != QLatin1String("EditorView")) return nullptr;
    auto* view = qobject_cast<EditorView*>(object);
    return view ? new EditorAccessible(view) : nullptr;
}

EditorView* EditorAccessible::view() const {
    return static_cast<EditorView*>(widget());
}

QString EditorAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) return cp1252ToUnicode(view()->memo().text());
    return QAccessibleWidget::text(kind);
}

QAccessible::State EditorAccessible::state() const {
    QAccessible::State result = QAccessibleWidget::state();
    result.editable = true;
    result.multiLine = true;
    result.selectableText = true;
    return result;
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast has to come before the pointer turns into void*: with two base classes the text
    // interface can lie at another address than the object, and Qt casts the void* straight back
    // to that interface.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const TMemo& memo = view()->memo();
    const bool exists = selectionIndex == 0 && memo.hasSelection();
    *startOffset = exists ? toOffset(memo.selectionStart()) : 0;
    *endOffset = exists ? toOffset(memo.selectionEnd()) : 0;
}

int EditorAccessible::selectionCount() const {
    return view()->memo().hasSelection() ? 1 : 0;
}

// There is one selection at most, index 0, so adding one replaces the one before.
void EditorAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    TMemo& memo = view()->memo();
    // Relies on setCaret dropping the selection even though the caret stays where it is.
    memo.setCaret(memo.caret());
    view()->refresh();
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    TMemo& memo = view()->memo();
    memo.select(offsetIn(memo, startOffset), offsetIn(memo, endOffset));
    view()->refresh();
}

int EditorAccessible::cursorPosition() const {
    return toOffset(view()->memo().caret());
}

void EditorAccessible::setCursorPosition(int position) {
    TMemo& memo = view()->memo();
    memo.setCaret(offsetIn(memo, position));
    view()->refresh();
}

QString EditorAccessible::text(int startOffset, int endOffset) const {
    const TMemo& memo = view()->memo();
    const size_t start = offsetIn(memo, startOffset), end = offsetIn(memo, endOffset);
    // Also keeps the unsigned end - start from wrapping. In a text of 10 bytes, offsets 8 and 20
    // give the last two, 12 and 20 give nothing.
    if (start >= end) return {};
    return cp1252ToUnicode(std::string_view(memo.text()).substr(start, end - start));
}

int EditorAccessible::characterCount() const {
    return toOffset(view()->memo().size());
}

// The view works in its own coordinates, the tools in those of the screen; offsetAtPoint maps the
// other way.
QRect EditorAccessible::characterRect(int offset) const {
    const QRect cell = view()->cellRect(offsetIn(view()->memo(), offset));
    return QRect(view()->mapToGlobal(cell.topLeft()), cell.size());
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->mapFromGlobal(point);
    // -1 tells the tool that no text lies there, where positionAt alone would be asked about a
    // point outside the contents.
    if (!view()->contentsRect().contains(local)) return -1;
    return toOffset(view()->positionAt(local));
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
    const TMemo& memo = view()->memo();
    // The end goes first so that the start has the last word when both do not fit in the view.
    view()->scrollToShow(offsetIn(memo, endIndex));
    view()->scrollToShow(offsetIn(memo, startIndex));
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and one colour throughout: a single run with no attributes.
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
