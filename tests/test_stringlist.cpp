/*
 * Pins down the string list's contract: items keep their order, duplicates and empty strings
 * count, and an index outside the list raises an error that names it.
 */
#include "platform/Exceptions.h"
#include "platform/StringList.h"

#include <gtest/gtest.h>

TEST(StringList, AddsGetsDeletesAndClears) {
    TStringList list;
    list.Add("a");
    list.Add("");
    list.Add("a");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1), "");
    list.Delete(0);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"", "a"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOutsideFailsWithTheIndex) {
    TStringList list;
    list.Add("only");
    // With one item, 1 is the first index past the end; -1 and INT32_MIN lie below the start.
    for (int index : {-1, 1, 7, INT32_MIN}) {
        try {
            list.Get(index);
            ADD_FAILURE() << "Get " << index;
        } catch (const EStringListError& error) {
            EXPECT_EQ(error.Message, "List index out of bounds (" + std::to_string(index) + ")");
        }
        EXPECT_THROW(list.Delete(index), EStringListError);
    }
    EXPECT_EQ(list.Count(), 1);
}
