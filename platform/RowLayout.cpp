#include "platform/RowLayout.h"

#include <algorithm>

RowLayout::RowLayout(const std::string& text, const GlyphAdvances& advances, int wrapWidthPixels,
                     size_t eagerRows)
    : text(text), advances(advances), wrapWidth(wrapWidthPixels), eagerRows(eagerRows) {
    spaceOrBreak[' '] = spaceOrBreak['\n'] = true;
    reset();
}

size_t RowLayout::nextRowStart(size_t rowStart) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    int64_t width = 0;
    size_t afterSpaces = none; // just after the row's last space so far
    for (size_t position = rowStart; position < size; ++position) {
        const unsigned char byte = bytes[position];
        width += advances[byte];
        if (spaceOrBreak[byte]) [[unlikely]] {
            if (byte == '\n') return position + 1;
            // Spaces may hang past the edge; only a later glyph can overflow.
            afterSpaces = position + 1;
        } else if (width > wrapWidth && position != rowStart) [[unlikely]] {
            return afterSpaces != none ? afterSpaces : position;
        }
    }
    return none;
}

void RowLayout::reset() {
    starts.assign(1, 0);
    unsettled = none;
    for (size_t next = nextRowStart(0); next != none; next = nextRowStart(next))
        starts.push_back(next);
}

size_t RowLayout::rowOf(size_t position) const {
    if (unsettled != none && position >= starts[unsettled]) layOutUnsettled();
    return rowAt(position);
}

size_t RowLayout::rowAt(size_t position) const {
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    return static_cast<size_t>(after - starts.begin()) - 1;
}

void RowLayout::layOutUnsettled() const {
    relayout(unsettled, starts[unsettled], 0, 0, false);
}

void RowLayout::aboutToEdit(size_t position) {
    // The re-wrap starts from a row laid out already.
    if (unsettled != none && position >= starts[unsettled]) layOutUnsettled();
}

void RowLayout::edited(size_t position, size_t removed, size_t inserted) {
    // A row that breaks after spaces has looked at the next row's first word
    // to see that it does not fit, and that word can end on the row after
    // next (when it is broken there), so the row two before the edit's row
    // can change, but only when the edit starts that row. Rows of earlier
    // lines cannot change: a line break ends what a row looks at.
    const size_t editRow = rowAt(position);
    const size_t reach = starts[editRow] < position ? 1 : 2;
    size_t first = editRow > reach ? editRow - reach : 0;
    for (size_t row = editRow; row > first; --row)
        if (text[starts[row] - 1] == '\n') {
            first = row;
            break;
        }
    relayout(first, position, removed, inserted, true);
}

// Re-wraps from row `first`, whose start is right, after an edit (none when
// settling). Every old row from the edit's end on is a layout of the text
// after it, so once a new row starts where an old one does, the rest are the
// old rows, moved; only the rows after `unsettled` are not known to be where
// the layout from before them would put them.
void RowLayout::relayout(size_t first, size_t position, size_t removed, size_t inserted,
                         bool bounded) const {
    const size_t oldEditEnd = position + removed;
    const size_t newEditEnd = position + inserted;
    const auto at = [&](size_t index) { return starts.begin() + static_cast<ptrdiff_t>(index); };
    // Stopping early is allowed only past the old unsettled row: one such
    // row at a time.
    size_t pastUnsettled = 0;
    if (unsettled != none && unsettled > first)
        pastUnsettled =
            starts[unsettled] >= oldEditEnd ? starts[unsettled] - removed + inserted : newEditEnd;
    size_t old = static_cast<size_t>(std::lower_bound(at(first + 1), starts.end(), oldEditEnd) -
                                     starts.begin());
    std::vector<size_t> fresh;
    size_t resumed = starts.size(); // old rows kept from here on
    size_t stoppedAt = none;
    for (size_t next = nextRowStart(starts[first]); next != none; next = nextRowStart(next)) {
        if (next >= newEditEnd) {
            const size_t inOld = next - inserted + removed;
            while (old < starts.size() && starts[old] < inOld)
                ++old;
            if (old < starts.size() && starts[old] == inOld) {
                resumed = old;
                break;
            }
            if (bounded && fresh.size() >= eagerRows && next >= pastUnsettled) {
                stoppedAt = first + 1 + fresh.size();
                fresh.push_back(next);
                resumed = old;
                break;
            }
        }
        fresh.push_back(next);
    }

    const size_t replacedBegin = first + 1;
    const size_t replacedCount = resumed - replacedBegin;
    if (stoppedAt != none)
        unsettled = stoppedAt;
    else if (unsettled != none && unsettled >= resumed)
        unsettled = unsettled - replacedCount + fresh.size(); // fell in step before it
    else
        unsettled = none;

    if (fresh.size() > replacedCount)
        starts.insert(at(resumed), fresh.size() - replacedCount, 0);
    else
        starts.erase(at(replacedBegin + fresh.size()), at(resumed));
    std::copy(fresh.begin(), fresh.end(), at(replacedBegin));
    // Unsigned arithmetic wraps, so adding the difference moves rows back too.
    const size_t shift = inserted - removed;
    if (shift != 0)
        for (size_t row = replacedBegin + fresh.size(); row < starts.size(); ++row)
            starts[row] += shift;
}
