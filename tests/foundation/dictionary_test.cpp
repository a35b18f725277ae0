/*
 * Checks a map that iterates in the order its keys were first added. The cases go through adding,
 * lookup, comparing, copying, moving and erasing, and read the order back as a vector of keys. The
 * ways of adding differ on an existing key: insert keeps the old value, while assigning through
 * operator[] or insert_or_assign replaces it in place. Many keys are pointers, which compare by
 * address, so the objects they point to must outlive the table.
 */
#include "foundation/dictionary.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/speaker_model.h"

namespace qor {
namespace {

// Returns copies in iteration order, so a result stays valid when the table changes afterwards.
template <class K, class V>
std::vector<K> keys_of(const dictionary<K, V>& d) {
    std::vector<K> keys;
    for (const auto& [k, v] : d) {
        keys.push_back(k);
    }
    return keys;
}

TEST(dictionary, at_on_a_missing_key_throws_out_of_range) {
    dictionary<speaker const*, double> d;
    try {
        d.at(basic_speaker::left());
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "container does not have an element with the specified key");
    }
    const auto& cd = d;
    EXPECT_THROW(cd.at(basic_speaker::left()), std::out_of_range);
    // A failed at must not leave the key behind, as operator[] would.
    EXPECT_TRUE(d.empty());
}

TEST(dictionary, keeps_insertion_order_through_every_way_of_adding) {
    dictionary<speaker const*, double> d;
    d[basic_speaker::subwoofer()] = 1.5;
    d.insert({basic_speaker::center(), 2.0});
    d.insert_or_assign(basic_speaker::left(), 3.0);
    const double added = d[basic_speaker::right()];  // appended with a default value
    EXPECT_EQ(added, 0.0);
    // Merely evaluating operator[] appends the key with 0.0, so it is no way to test whether a key
    // is present.
    d[basic_speaker::surround_left()];

    const std::vector<speaker const*> expected{basic_speaker::subwoofer(), basic_speaker::center(),
                                               basic_speaker::left(), basic_speaker::right(),
                                               basic_speaker::surround_left()};
    EXPECT_EQ(keys_of(d), expected);
    EXPECT_EQ(d.at(basic_speaker::surround_left()), 0.0);

    // Touching existing keys never moves them.
    d[basic_speaker::subwoofer()] = 9.0;
    d.insert_or_assign(basic_speaker::center(), 8.0);
    d.insert({basic_speaker::left(), 7.0});
    EXPECT_EQ(keys_of(d), expected);
    EXPECT_EQ(d.size(), 5u);
    EXPECT_EQ(d.at(basic_speaker::subwoofer()), 9.0);
    EXPECT_EQ(d.at(basic_speaker::center()), 8.0);
    // Of the three writes to existing keys, the insert of 7.0 is the one without effect: left
    // keeps its 3.0.
    EXPECT_EQ(d.at(basic_speaker::left()), 3.0);
}

TEST(dictionary, insert_keeps_and_insert_or_assign_replaces) {
    dictionary<speaker_combination const*, bool> d;
    auto [it1, added1] = d.insert({basic_speaker_combination::fronts(), true});
    EXPECT_TRUE(added1);
    EXPECT_EQ(it1->first, basic_speaker_combination::fronts());

    // A refused insert returns the entry already there, so it2 reads the old true and not the
    // false that was offered.
    auto [it2, added2] = d.insert({basic_speaker_combination::fronts(), false});
    EXPECT_FALSE(added2);
    EXPECT_TRUE(it2->second);
    EXPECT_TRUE(d.at(basic_speaker_combination::fronts()));

    auto [it3, added3] = d.insert_or_assign(basic_speaker_combination::fronts(), false);
    // The flag tells whether an entry was added, not whether the value changed: here true becomes
    // false and the flag is still false.
    EXPECT_FALSE(added3);
    EXPECT_FALSE(it3->second);
    EXPECT_FALSE(d.at(basic_speaker_combination::fronts()));

    auto [it4, added4] = d.insert_or_assign(basic_speaker_combination::centers(), true);
    EXPECT_TRUE(added4);
    // A new key goes last, so the returned iterator is the one just before the end.
    EXPECT_EQ(it4, std::prev(d.end()));
    EXPECT_EQ(d.size(), 2u);
}

TEST(dictionary, same_keys_in_different_orders_iterate_differently) {
    dictionary<measurement_position const*, bool> a;
    dictionary<measurement_position const*, bool> b;
    for (auto* p : basic_measurement_position::all_positions) {
        a[p] = true;
    }
    for (auto it = basic_measurement_position::all_positions.rbegin();
         it != basic_measurement_position::all_positions.rend(); ++it) {
        b[*it] = true;
    }
    EXPECT_EQ(keys_of(a), basic_measurement_position::all_positions);
    // position20 is the last of all_positions, so the table filled in reverse starts with it.
    EXPECT_EQ(keys_of(b).front(), &basic_measurement_position::position20);
    EXPECT_NE(keys_of(a), keys_of(b));
    // Equality takes order into account: both tables hold the same keys, all mapped to true, and
    // still differ.
    EXPECT_FALSE(a == b);
}

TEST(dictionary, keys_are_identities_not_names) {
    // A separate object has its own address and so gets its own entry, whatever its name.
    const basic_speaker_combination twin{"Fronts", false};
    dictionary<speaker_combination const*, int> d;
    d[basic_speaker_combination::fronts()] = 1;
    d[&twin] = 2;
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at(basic_speaker_combination::fronts()), 1);
    EXPECT_EQ(d.at(&twin), 2);
}

TEST(dictionary, nested_tables_copy_by_value_and_hold_move_only_values) {
    dictionary<speaker_profile const*, dictionary<speaker const*, std::string>> outer;
    // The outer operator[] first creates an empty inner table, then the inner one adds the speaker
    // to it.
    outer[&basic_speaker_profile::profile2][basic_speaker::center()] = "c";
    auto copy = outer;
    // The copy has its own inner table, so the original still reads "c".
    copy[&basic_speaker_profile::profile2][basic_speaker::center()] = "changed";
    EXPECT_EQ(outer.at(&basic_speaker_profile::profile2).at(basic_speaker::center()), "c");
    EXPECT_TRUE(outer.at(&basic_speaker_profile::profile2).contains(basic_speaker::center()));

    dictionary<speaker_profile const*, std::unique_ptr<int>> owned;
    owned.insert_or_assign(&basic_speaker_profile::profile1, std::make_unique<int>(1));
    // Replaces the pointer held for profile1, which frees the first int. With profile3 added next,
    // the size is 2, not 3.
    owned.insert_or_assign(&basic_speaker_profile::profile1, std::make_unique<int>(2));
    owned.insert({&basic_speaker_profile::profile3, std::make_unique<int>(3)});
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(*owned.at(&basic_speaker_profile::profile1), 2);
    auto moved = std::move(owned);
    EXPECT_EQ(*moved.at(&basic_speaker_profile::profile3), 3);
}

TEST(dictionary, erase_removes_a_range_and_keeps_the_order_of_the_rest) {
    const std::vector<std::string> all = {"a", "b", "c", "d", "e"};
    struct row {
        std::size_t first, last;
        std::vector<std::string> left;
    };
    // Each range is half open: {1, 3} removes b and c and keeps d. {2, 2} is empty and removes
    // nothing, and {0, 5} removes everything.
    const row rows[] = {
        {1, 3, {"a", "d", "e"}},
        {0, 5, {}},
        {0, 1, {"b", "c", "d", "e"}},
        {4, 5, {"a", "b", "c", "d"}},
        {2, 2, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& r : rows) {
        dictionary<std::string, int> d;
        for (std::size_t i = 0; i < all.size(); ++i) d[all[i]] = static_cast<int>(i);
        // The bounds are deliberately of two kinds, an iterator and a const iterator, so erase
        // must accept the mixture.
        const auto next = d.erase(d.begin() + static_cast<std::ptrdiff_t>(r.first),
                                  d.cbegin() + static_cast<std::ptrdiff_t>(r.last));
        EXPECT_EQ(keys_of(d), r.left) << r.first << ".." << r.last;
        // The returned position is the first entry after the removed ones.
        ASSERT_EQ(next - d.begin(), static_cast<std::ptrdiff_t>(r.first)) << r.first << ".." << r.last;
        // When the range reaches the last entry, the returned position is the end and must not be
        // read.
        if (next != d.end()) {
            EXPECT_EQ(next->first, all[r.last]);
        }
        for (std::size_t i = r.first; i < r.last; ++i) EXPECT_FALSE(d.contains(all[i])) << all[i];
        // A removed key comes back at the end, with a fresh value.
        if (r.first < r.last) {
            // In the first row b held 1 before it was erased; reading 0 now shows that the old
            // value was not kept.
            EXPECT_EQ(d[all[r.first]], 0);
            EXPECT_EQ(keys_of(d).back(), all[r.first]);
        }
    }
}

// The list behaves like repeated insert: right keeps both its first value, 1, and its first place,
// and the later 3 is ignored.
TEST(dictionary, initializer_list_keeps_the_first_of_a_repeated_key) {
    const dictionary<speaker const*, int> d{
        {basic_speaker::right(), 1}, {basic_speaker::left(), 2}, {basic_speaker::right(), 3}};
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at(basic_speaker::right()), 1);
    EXPECT_EQ(d.begin()->first, basic_speaker::right());
    // find reports a missing key by returning the end, where at would throw.
    EXPECT_EQ(d.find(basic_speaker::center()), d.end());
}

}  // namespace
}  // namespace qor
