#include "platform/RowLayout.h"

#include <algorithm>

RowLayout::RowLayout(const GlyphAdvances& advances, int wrapWidthPixels)
    : advances(advances), wrapWidth(wrapWidthPixels) {}

size_t RowLayout::nextRowStart(std::string_view text, size_t rowStart) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    int64_t width = 0;
    size_t afterSpaces = none; // just after the row's last space so far
    for (size_t position = rowStart; position < size; ++position) {
        const unsigned char byte = bytes[position];
        if (byte == '\n') return position + 1;
        const int glyph = advances[byte];
        if (byte == ' ') {
            // Spaces may hang past the edge; only a later glyph can overflow.
            width += glyph;
            afterSpaces = position + 1;
        } else if (width + glyph <= wrapWidth || position == rowStart) {
            // A row's first byte always fits, however wide.
            width += glyph;
        } else if (afterSpaces != none) {
            return afterSpaces;
        } else {
            return position;
        }
    }
    return none;
}

void RowLayout::reset(std::string_view text) {
    starts.assign(1, 0);
    for (size_t next = nextRowStart(text, 0); next != none; next = nextRowStart(text, next))
        starts.push_back(next);
}

size_t RowLayout::end(std::string_view text, size_t row) const {
    if (row + 1 >= starts.size()) return text.size();
    const size_t next = starts[row + 1];
    return text[next - 1] == '\n' ? next - 1 : next;
}

bool RowLayout::endsLine(std::string_view text, size_t row) const {
    return row + 1 >= starts.size() || text[starts[row + 1] - 1] == '\n';
}

size_t RowLayout::rowOf(size_t position) const {
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), position) -
                               starts.begin()) -
           1;
}

void RowLayout::update(std::string_view text, size_t position, size_t removed, size_t inserted) {
    // A row that breaks after spaces has looked at the next row's first word
    // to see that it does not fit, and that word can end on the row after
    // next (when it is broken there), so the row two before the edit's row
    // can change, but only when the edit starts that row. Rows of earlier
    // lines cannot change: a line break ends what a row looks at.
    const size_t editRow = rowOf(position);
    const size_t reach = starts[editRow] < position ? 1 : 2;
    size_t first = editRow > reach ? editRow - reach : 0;
    for (size_t row = editRow; row > first; --row)
        if (text[starts[row] - 1] == '\n') {
            first = row;
            break;
        }

    // The old rows from here on start at or after the edit's end; once a new
    // row starts where an old one did, the rest are the old rows, moved.
    const size_t oldEditEnd = position + removed;
    const size_t newEditEnd = position + inserted;
    size_t old =
        static_cast<size_t>(std::lower_bound(starts.begin() + static_cast<ptrdiff_t>(first) + 1,
                                             starts.end(), oldEditEnd) -
                            starts.begin());
    std::vector<size_t> fresh;
    size_t resumed = starts.size(); // old rows kept from here on
    for (size_t next = nextRowStart(text, starts[first]); next != none;
         next = nextRowStart(text, next)) {
        if (next >= newEditEnd) {
            const size_t inOld = next - inserted + removed;
            while (old < starts.size() && starts[old] < inOld)
                ++old;
            if (old < starts.size() && starts[old] == inOld) {
                resumed = old;
                break;
            }
        }
        fresh.push_back(next);
    }

    const size_t replacedBegin = first + 1;
    const size_t replacedCount = resumed - replacedBegin;
    auto at = [&](size_t index) { return starts.begin() + static_cast<ptrdiff_t>(index); };
    if (fresh.size() > replacedCount)
        starts.insert(at(resumed), fresh.size() - replacedCount, 0);
    else
        starts.erase(at(replacedBegin + fresh.size()), at(resumed));
    std::copy(fresh.begin(), fresh.end(), at(replacedBegin));
    // Unsigned arithmetic wraps, so adding the difference moves rows back too.
    const size_t shift = inserted - removed;
    for (size_t row = replacedBegin + fresh.size(); row < starts.size(); ++row)
        starts[row] += shift;
}
