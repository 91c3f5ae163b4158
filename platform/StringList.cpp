/*
 * Checks each index before it reaches the vector, so a bad one throws and leaves the list
 * unchanged.
 */
#include "platform/StringList.h"

#include "platform/Exceptions.h"

const std::string& TStringList::Get(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError(index);
    return lines[static_cast<size_t>(index)];
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EStringListError(index);
    lines.erase(lines.begin() + index);
}
