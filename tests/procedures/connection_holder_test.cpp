/*
 * Checks how a property is queried, cached and retried, using a scripted connection and a model
 * that counts its lookups. A query looks the property up in the profile, keeps it in the
 * container, sends its request through the engine and leaves the parsed value in the entry.
 * Comparing lookups with sent requests tells a fresh attempt from a repeated read of an existing
 * entry. The tests also pin down what a failure leaves behind: an entry that is present but empty,
 * and engine settings as they were before.
 */
#include <gtest/gtest.h>

#include <string>

#include "device/basic_property_impl.h"
#include "support/profiles/stand_in_profile.h"
#include "procedures/connection_holder.h"
#include "support/fakes/scripted_connection.h"

namespace {

using qor::test::scripted_connection;

// A model with one readable property, "firmware_version" (query "IDS?").
class profile_with_version : public qor::test::stand_in_profile {
public:
    profile_with_version() : stand_in_profile(qor::Brand::HOLMUND, "SUB1", "Sub One") {}
    std::shared_ptr<qor::target_property> lookup_property(std::string_view name) const override {
        // Counted before the name is checked, so lookups of unknown names count as well.
        ++lookups;
        if (name != "firmware_version") {
            return nullptr;
        }
        return std::make_shared<qor::basic_property_impl>("firmware_version", "IDS",
                                                          qor::base_basic_property_impl::string_checker);
    }
    // Mutable because lookup_property is const. It also serves as the attempt number for the
    // scripted answers.
    mutable int lookups = 0;
};

class connection_holder_test : public ::testing::Test {
protected:
    // Leaves the version query unanswered during the first `silent` attempts (each attempt
    // after a failed one looks the property up afresh).
    void answer_version_after(int silent) {
        // The lookup count is read when a request arrives, not when the script is set. With silent
        // = 1, requests after the first lookup get no reply (1 > 1 is false) and those after the
        // second get "IDS1.2.3;".
        conn->on_send = [this, silent](std::string_view request) -> std::vector<std::string> {
            if (request == "IDS?;") {
                ++queries;
                if (profile.lookups > silent) {
                    return {"IDS1.2.3;"};
                }
            }
            return {};
        };
    }

    // Declaration order matters here: the connection is built from the clock, and the engine from
    // both.
    std::shared_ptr<qor::test::fake_clock> clock = std::make_shared<qor::test::fake_clock>();
    std::shared_ptr<scripted_connection> conn = std::make_shared<scripted_connection>(clock);
    qor::connection_helper engine{conn, clock};
    profile_with_version profile;
    qor::property_container properties;
    int queries = 0;
};

TEST_F(connection_holder_test, two_attempts_at_most_and_the_engine_settings_come_back) {
    struct row {
        int refusals;
        bool result;
        int attempts;
    };
    // Five refusals end just as two do, which shows that the number of attempts is capped and does
    // not follow the failures.
    const row rows[] = {{0, true, 1}, {1, true, 2}, {2, false, 2}, {5, false, 2}};
    for (const auto& r : rows) {
        properties.map.clear();
        queries = 0;
        profile.lookups = 0;
        answer_version_after(r.refusals);
        // All three settings go in switched on, so the checks after the query would notice if any
        // of them stayed off.
        auto settings = engine.apply_settings({[](size_t, size_t) {}, true, true});
        settings.released = true;
        EXPECT_EQ(qor::query_property(properties, engine, &profile, "firmware_version"), r.result) << r.refusals;
        // A failed attempt empties the entry, so the next one looks the property up again.
        EXPECT_EQ(profile.lookups, r.attempts) << r.refusals;
        // A lower bound, because one attempt may send its request more than once.
        EXPECT_GE(queries, r.attempts) << r.refusals;
        EXPECT_TRUE(engine.current_settings().retry);
        EXPECT_TRUE(engine.current_settings().reconnect);
        EXPECT_TRUE(engine.current_settings().progress);
        const auto* value = qor::cached_value(properties, "firmware_version");
        ASSERT_EQ(value != nullptr, r.result) << r.refusals;
        // The key stays in the map after a failure too; what differs is whether its entry is
        // empty.
        ASSERT_EQ(properties.map.count("firmware_version"), 1u);
        if (r.result) {
            EXPECT_EQ(qor::to_string(*value), "1.2.3");
        } else {
            EXPECT_FALSE(properties.map.at("firmware_version"));
        }
    }
}

// A null lookup is tried twice like any failed attempt, but with no property there is no request
// to send.
TEST_F(connection_holder_test, a_name_the_model_does_not_know_is_cached_empty) {
    EXPECT_FALSE(qor::query_property(properties, engine, &profile, "check_passcode"));
    EXPECT_EQ(profile.lookups, 2);
    EXPECT_TRUE(conn->sent.empty());
    ASSERT_EQ(properties.map.count("check_passcode"), 1u);
    EXPECT_FALSE(properties.map.at("check_passcode"));
    // cached_value returns null both for an empty entry and for a name that was never queried, so
    // telling them apart takes a look at the map.
    EXPECT_EQ(qor::cached_value(properties, "check_passcode"), nullptr);
    EXPECT_EQ(qor::cached_value(properties, "never_asked"), nullptr);
}

// The second call reuses the stored property but still asks the device, hence one lookup and two
// requests.
TEST_F(connection_holder_test, a_filled_entry_is_read_again_without_a_new_lookup) {
    answer_version_after(0);
    ASSERT_TRUE(qor::query_property(properties, engine, &profile, "firmware_version"));
    ASSERT_TRUE(qor::query_property(properties, engine, &profile, "firmware_version"));
    EXPECT_EQ(profile.lookups, 1);
    EXPECT_EQ(queries, 2);
}

}  // namespace
