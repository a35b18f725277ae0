#pragma once
// A registered device family for documents: its measurement context is stored as
// {"chirp_level_offset", "distance_units", "speakers"}, and documents of any size can be built
// for it. Call install_document_family() before reading or writing documents; it puts the
// family into the registry of all models for the test or suite that calls it (test_families.h).

#include <cstddef>
#include <string>

#include "calc/distance_units.h"
#include "file_management/persisted_file.h"
#include "support/fakes/fake_measurement_context.h"

namespace qor::test {

inline constexpr const char* document_family_model = "DOC-FAMILY-1";

class document_context : public fake_measurement_context {
public:
    qor::distance_units units = qor::distance_units::Metric;

    std::unique_ptr<measurement_context> clone() const override { return std::make_unique<document_context>(*this); }
    qor::distance_units get_distance_units() const override { return units; }
    bool equals(measurement_context const& other) const override {
        auto* o = dynamic_cast<document_context const*>(&other);
        return o != nullptr && o->units == units && fake_measurement_context::equals(other);
    }
};

void install_document_family();

// `profiles` (1..4) x `speakers` (1..12) x `positions` (1..20) curves of `points` points each,
// with levels, customisations, mappings, delays, progress and phase filters for every profile;
// the values vary with `seed`. In normal form: writing it and reading it back gives the same text.
persisted_file make_document(std::size_t profiles, std::size_t speakers, std::size_t positions,
                             std::size_t points, unsigned seed = 1,
                             qor::distance_units units = qor::distance_units::Metric);

}  // namespace qor::test
