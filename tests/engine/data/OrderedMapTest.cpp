/*
 * Pins down a map that keeps its entries in insertion order. The checks flatten a map into a
 * vector of pairs, so one comparison covers keys, values and order together, and they follow that
 * order through replacing, erasing, copying, moving and writing during iteration.
 */
#include "engine/data/OrderedMap.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Map = engine::OrderedMap<std::string, int>;

std::vector<std::pair<std::string, int>> Entries(const Map& m) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [k, v] : m) out.emplace_back(k, v);
    return out;
}

using E = std::vector<std::pair<std::string, int>>;

TEST(DataOrderedMap, IteratesInInsertionOrderAndReplacingKeepsPosition) {
    Map m;
    EXPECT_TRUE(m.Set("zebra", 1));
    EXPECT_TRUE(m.Set("apple", 2));
    EXPECT_TRUE(m.Set("mango", 3));
    // Set returns false for a key already present but still stores the value: zebra goes from 1 to
    // 10 and stays first.
    EXPECT_FALSE(m.Set("zebra", 10));
    m["apple"] = 20;
    EXPECT_EQ(Entries(m), (E{{"zebra", 10}, {"apple", 20}, {"mango", 3}}));
    EXPECT_EQ(m.Size(), 3u);
}

TEST(DataOrderedMap, InsertNeverReplaces) {
    Map m{{"a", 1}};
    EXPECT_FALSE(m.Insert("a", 5));
    EXPECT_TRUE(m.Insert("b", 2));
    EXPECT_EQ(Entries(m), (E{{"a", 1}, {"b", 2}}));
}

TEST(DataOrderedMap, EraseThenReinsertGoesToTheEnd) {
    Map m{{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_TRUE(m.Erase("a"));
    EXPECT_FALSE(m.Erase("a"));
    EXPECT_FALSE(m.Contains("a"));
    EXPECT_EQ(m.Find("a"), nullptr);
    m.Set("a", 4);
    EXPECT_EQ(Entries(m), (E{{"b", 2}, {"c", 3}, {"a", 4}}));
    // c stood behind the erased entry, so this catches a lookup that went stale when a was
    // removed.
    ASSERT_NE(m.Find("c"), nullptr);
    EXPECT_EQ(*m.Find("c"), 3);
}

TEST(DataOrderedMap, SubscriptAddsDefaultAtTheEnd) {
    Map m{{"a", 1}};
    EXPECT_EQ(m["new"], 0);
    EXPECT_EQ(Entries(m), (E{{"a", 1}, {"new", 0}}));
}

TEST(DataOrderedMap, CopiesAreIndependentAndMovesKeepLookups) {
    Map original{{"a", 1}, {"b", 2}};
    Map copy = original;
    copy.Set("a", 9);
    copy.Erase("b");
    EXPECT_EQ(Entries(original), (E{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(Entries(copy), (E{{"a", 9}}));

    Map moved = std::move(original);
    moved.Set("b", 7);  // lookups must still reach the moved entries
    EXPECT_EQ(Entries(moved), (E{{"a", 1}, {"b", 7}}));
    // Copy assignment onto a map that already holds entries; setting a to 0 in the copy must leave
    // 1 in moved.
    copy = moved;
    copy.Set("a", 0);
    EXPECT_EQ(*moved.Find("a"), 1);
}

TEST(DataOrderedMap, EqualityDependsOnOrder) {
    Map a{{"x", 1}, {"y", 2}};
    // Same pairs in the other order, which is enough to make two maps unequal.
    Map b{{"y", 2}, {"x", 1}};
    Map c{{"x", 1}, {"y", 2}};
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == c);
}

TEST(DataOrderedMap, ValuesCanBeChangedWhileIterating) {
    Map m{{"a", 1}, {"b", 2}};
    for (auto& [k, v] : m) v *= 10;
    EXPECT_EQ(Entries(m), (E{{"a", 10}, {"b", 20}}));
}

}  // namespace
