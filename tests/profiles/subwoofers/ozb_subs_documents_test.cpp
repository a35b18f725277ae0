// Documents of the subwoofer family through the document reader: the fuzzer's seeds read as
// they should (so that fuzzing starts from documents that reach the family's own reader), and a
// damaged count is refused.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

#include "device/target_profile_manager.h"
#include "file_management/json/json_text.h"
#include "file_management/persisted_file.h"
#include "profiles/registry/all_families.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "support/temp_folder.h"
#include "support/profiles/user_context_kept.h"

namespace qor {
namespace {

// Runs during static initialisation, before gtest starts a test body, so the models are registered
// by the time LookupAnyByModel is asked for one.
const bool installed = [] {
    profiles::install_all_families();
    return true;
}();

// The build has to define this macro as the seed folder. The first test parses every entry it
// finds there, so a file that is not JSON makes it fail.
const std::filesystem::path seeds = QOR_DOCUMENT_SEEDS;

nlohmann::json seed(const std::string& name) { return nlohmann::json::parse(test::read_file(seeds / name)); }

TEST(ozb_subs_documents, every_seed_reads_as_a_subwoofer_document_and_writes_back_the_same) {
    const test::user_context_kept user_context;
    std::set<std::string> models;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto j = nlohmann::json::parse(test::read_file(entry.path()));
        persisted_file doc;
        ASSERT_NO_THROW(from_json(j, doc));
        // The cast gives null for a model of another family as well as for an unknown code name.
        EXPECT_NE(dynamic_cast<ozb_subs const*>(target_profile_manager::LookupAnyByModel(doc.measurement_metadata.get_code_name())),
                  nullptr);
        const auto* context = doc.measurement_metadata.get_measurement_context();
        ASSERT_NE(context, nullptr);
        // Compared with the raw JSON number, so a reader that put some other count in its place is
        // noticed.
        EXPECT_EQ(context->get_position_count(nullptr),
                  j["measurement_metadata"]["measurement_context"]["num_pos"].get<std::size_t>());
        nlohmann::json out;
        to_json(out, doc);
        persisted_file again;
        ASSERT_NO_THROW(from_json(out, again));
        nlohmann::json out_again;
        to_json(out_again, again);
        // The second writing is held against the first, not against the seed, so a seed may be
        // laid out differently as long as writing is stable after one reading.
        EXPECT_EQ(to_json_text(out_again), to_json_text(out));
        models.insert(doc.info.model_name);
    }
    // Both generations of the family.
    EXPECT_GE(models.size(), 2u);
}

TEST(ozb_subs_documents, a_position_count_beyond_range_refuses_the_document) {
    const test::user_context_kept user_context;
    auto j = seed("subwoofer_older.qor3");
    // Stored as a floating-point number, 1e20 lies above the largest unsigned 64-bit value, about
    // 1.8e19. Nothing else in the seed changes, so the refusal comes from this field.
    j["measurement_metadata"]["measurement_context"]["num_pos"] = 1e20;
    persisted_file doc;
    EXPECT_THROW(from_json(j, doc), nlohmann::json::type_error);
}

}  // namespace
}  // namespace qor
