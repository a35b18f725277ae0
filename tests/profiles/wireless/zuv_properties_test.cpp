// The wireless family's device settings: the names it answers to and "qor_eq", the room
// correction switch the device answers in a long and a short form.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/profiles/command_texts.h"
#include "profiles/wireless/zuv_qoren_target_property_boolean.h"
#include "support/profiles/zuv_models.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;
using test::zuv_multi;

// Property names carry their terminating NUL.
std::string_view with_nul(const char* name) { return std::string_view(name, std::char_traits<char>::length(name) + 1); }

// Covers the list of names, the query behind each one and the names that must not be found. The
// order of the list is pinned as well.
TEST(zuv_properties, the_names_and_their_codes) {
    EXPECT_EQ(zuv_multi().property_names(),
              (std::vector<std::string_view>{with_nul("qor_eq"), with_nul("qor_val"), with_nul("firmware_version"),
                                             with_nul("supports_qor_mobile")}));
    struct row {
        const char* name;
        const char* getter;
    };
    // supports_qor_mobile is left out here and checked below, where its value is read without
    // running any command.
    for (const row& r : std::vector<row>{{"qor_eq", "QOREN?;"}, {"qor_val", "QORVAL?;"}, {"firmware_version", "IDS?;"}}) {
        auto p = zuv_multi().lookup_property(with_nul(r.name));
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_EQ(p->get_name(), with_nul(r.name));
        auto g = p->check_value();
        ASSERT_NE(g, nullptr) << r.name;
        const auto sent = texts_of(*g);
        ASSERT_EQ(sent.size(), 1u) << r.name;
        EXPECT_EQ(sent[0].getter, r.getter);
    }
    auto mobile = zuv_multi().lookup_property(with_nul("supports_qor_mobile"));
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(std::get<bool>(mobile->get_value()), true);
    // A null generator means there is nothing to send. The property is fixed, so the attempt to
    // set it leaves the value true.
    EXPECT_EQ(mobile->set_value(false), nullptr);
    EXPECT_TRUE(std::get<bool>(mobile->get_value()));
    // Matching is exact: a change of case or a trailing space is enough to miss.
    for (const char* other : {"QOR_EQ", "Qor_eq", "qor_eq ", "master_volume", ""}) {
        EXPECT_EQ(zuv_multi().lookup_property(with_nul(other)), nullptr) << other;
    }
    EXPECT_EQ(zuv_multi().lookup_property("qor_eq"), nullptr) << "a name without its NUL";
}

TEST(zuv_properties, qor_eq_reads_both_answer_forms) {
    struct row {
        const char* reply;
        VGR verdict;
        bool value;
    };
    // A reply without a digit counts as done and false. The unrelated and failed rows also end at
    // false, although the value is set to true before the check, so a false value alone does not
    // prove that the device answered.
    const std::vector<row> table{
        {"QOR1", VGR::done, true},       {"QOREN1", VGR::done, true},  {"QOR0", VGR::done, false},
        {"QOREN0", VGR::done, false},    {"QOREN", VGR::done, false},  {"CTRL1", VGR::unrelated, false},
        {"!QOREN?", VGR::failed, false},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.reply);
        auto p = zuv_multi().lookup_property(with_nul("qor_eq"));
        auto& q = dynamic_cast<qoren_target_property_boolean&>(*p);
        q.value = !r.value;  // so that every row shows the value being written
        auto g = p->check_value();
        // The setter is empty because a check only asks. texts_of leaves the command in the
        // generator, and pop takes it out afterwards.
        EXPECT_EQ(texts_of(*g), (std::vector<sent_command>{{"Check QOREN state", "", "QOREN?;"}}));
        command* c = g->pop();
        EXPECT_EQ(c->verify_getter(r.reply), r.verdict);
        EXPECT_EQ(std::get<bool>(p->get_value()), r.value);
    }
}

TEST(zuv_properties, setting_qor_eq_takes_the_state_the_device_reports) {
    struct row {
        bool set;
        const char* reply;
        VGR verdict;
        bool value;
    };
    // The last two rows show how the forms differ. After a request for true, the short QOR0 is
    // accepted and its false is stored, while the long QOREN0 gives not_yet because it does not
    // match the requested state.
    const std::vector<row> table{
        {true, "QOREN1", VGR::done, true}, {false, "QOREN0", VGR::done, false},
        {true, "QOR0", VGR::done, false},  {true, "QOREN0", VGR::not_yet, false},
    };
    for (const row& r : table) {
        SCOPED_TRACE(std::to_string(r.set) + r.reply);
        auto p = zuv_multi().lookup_property(with_nul("qor_eq"));
        auto g = p->set_value(r.set);
        const std::string setter = r.set ? "QOREN1;" : "QOREN0;";
        // One command carries both the change and the query that confirms it.
        EXPECT_EQ(texts_of(*g), (std::vector<sent_command>{{"Check QOREN state", setter, "QOREN?;"}}));
        command* c = g->pop();
        EXPECT_EQ(c->verify_getter(r.reply), r.verdict);
        EXPECT_EQ(std::get<bool>(p->get_value()), r.value);
    }
    auto p = zuv_multi().lookup_property(with_nul("qor_eq"));
    // The argument is a variant that must hold a bool. An int or a string is not converted, and
    // the value read below is still false.
    EXPECT_THROW((void)p->set_value(1), std::bad_variant_access);
    EXPECT_THROW((void)p->set_value(std::string("1")), std::bad_variant_access);
    EXPECT_EQ(std::get<bool>(p->get_value()), false);
    // The property does not take the text through this path, though verify_getter accepts the same
    // reply.
    EXPECT_FALSE(p->try_handle("QOREN1"));
}

}  // namespace
}  // namespace qor
