// The editing rows over a context that the set-up queries filled from the scripted processor:
// the edits reach the measurement plan and the room views' lists, and the document keeps them.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "file_management/file_manager.h"
#include "file_management/user_context.h"
#include "foundation/worker_threadpool.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "support/profiles/test_families.h"
#include "support/recorded_rows.h"
#include "support/temp_folder.h"
#include "support/profiles/gn4_read_context.h"

namespace {

using namespace qor;
using namespace qor::gn4_priv;
using qor::test::gn4_model;
using qor::test::recorded_rows;
using t = gn4_model_type;
using p = basic_speaker_profile;
using names = std::vector<std::string>;

// The speakers the plan measures in one profile, by name, once each, in the plan's order.
names planned_speakers(measurement_context const& context, speaker_profile const* profile) {
    names out;
    for (auto const& m : context.get_measurement_plan()) {
        const std::string name(m.speaker->name());
        // The search through the names found so far keeps the order of first appearance, which the
        // expected lists depend on; a sorted set would lose it.
        if (m.profile == profile && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    return out;
}

names speaker_names(std::vector<speaker const*> const& list) {
    names out;
    for (auto const* s : list) out.emplace_back(s->name());
    return out;
}

// The processor's fourth profile, read with its centre off as well.
std::unique_ptr<vhk_gn4_measurement_context> processor_context() {
    // The override has to come before the read, as the context takes its values from the device's
    // answers. With the centers read as off, ticking them later is a real change and not a repeat.
    auto device = qor::test::scripted_processor();
    device->set("SSSP47", "0");
    return qor::test::read_context(device, t::processor);
}

TEST(vhk_gn4_customize_device, edits_over_the_read_set_up_reach_the_plan_the_room_lists_and_the_document) {
    qor::test::install_families_for_tests();
    auto context = processor_context();
    ASSERT_TRUE(context);
    auto const* fourth = &p::profile4;
    ASSERT_FALSE(context->values.profiles.at(fourth).centers);
    auto results = context->customize();
    recorded_rows rows(results.profile_rows.at(fourth));
    auto own = rows.watch(*results.profile_measured_speakers.at(fourth), "D speakers");
    auto all = rows.watch(*results.measured_speakers, "all speakers");

    // Enabling alone brings in the fronts; the centre, surrounds and subwoofers join only with the
    // edits that follow.
    rows.at("Enabled").flag->set(true);
    EXPECT_EQ(planned_speakers(*context, fourth), (names{"Front Left", "Front Right"}));
    rows.at("Centers").flag->set(true);
    rows.at("Surrounds").flag->set(true);
    // The choices begin with "None", so the index equals the count: 2 selects two subwoofers.
    rows.at("Subwoofers").index->set(2);
    EXPECT_EQ(context->values.profiles.at(fourth).subwoofers_count, 2);
    EXPECT_EQ(planned_speakers(*context, fourth),
              (names{"Front Left", "Center", "Front Right", "Subwoofer 1", "Subwoofer 2", "Surround Left",
                     "Surround Right"}));
    // Each edit republished both lists, which now hold what the context measures.
    EXPECT_EQ(*own, 4);
    // Enabled, Centers, Surrounds and Subwoofers make four edits, so the list over all profiles is
    // published as often as the profile's own.
    EXPECT_EQ(*all, 4);
    EXPECT_EQ(speaker_names(results.profile_measured_speakers.at(fourth)->get()),
              speaker_names(context->get_measured_speakers(fourth)));
    // A null profile asks for the speakers measured over all profiles together.
    EXPECT_EQ(results.measured_speakers->get(), context->get_measured_speakers(nullptr));

    test::temp_folder folder;
    worker_threadpool pool(2);
    auto const& processor = gn4_model(t::processor);
    persisted_file doc;
    doc.info = {std::string(processor.friendly_name()), std::string(processor.name()),
                std::string(processor.brand_name()), "SN-65"};
    // The document gets a clone, so the context edited here stays separate and can be compared
    // with what the file gives back.
    doc.measurement_metadata = audio_measurements_metadata(processor.name(), context->clone());
    file_manager files(folder.str(), pool);
    const std::string path = (folder.path() / "edited.qor3").string();
    ASSERT_TRUE(files.save_as(path, doc));
    auto opened = files.open(path);
    {
        // The reset comes before the assertion on the opened file, because a failed ASSERT returns
        // from the test and would leave the global profile as it was for later tests.
        std::lock_guard lock(user_context::mutex);
        user_context::profile = nullptr;
    }
    ASSERT_TRUE(opened.has_value());
    // The metadata hands its context back through a base type. The cast gives null for a missing
    // context as well as for one of another type, and the assertion below stops at either.
    auto const* back =
        dynamic_cast<vhk_gn4_measurement_context const*>(opened->measurement_metadata.get_measurement_context());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->equals(*context));
    // The plan is derived again from the restored context, which shows that the saved fields are
    // enough to measure with.
    EXPECT_EQ(back->get_measurement_plan(), context->get_measurement_plan());
}

}  // namespace
