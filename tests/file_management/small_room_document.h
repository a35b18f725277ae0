#pragma once
// The quickest real finished document: the room stand-in's fronts and subwoofer measured in the
// virtual room at one position, two filters per speaker, one profile. Built once per process; each
// call puts the room stand-in into the registry for the test that calls it.

#include "calc/calculator_base.h"
#include "support/profiles/calculated_document.h"

namespace qor::test {

inline qor::mini_pals::logging::LocalLogger LOG_SMALL_ROOM("SMALL_ROOM_TEST");

// Profiles 1 and 2 measured when `two_profiles`.
inline const file& small_room_document(worker_threadpool& pool, bool two_profiles = false) {
    install_room_family();
    static const file one = [&pool] {
        return calculated_room_document(pool, LOG_SMALL_ROOM, fronts_and_subwoofer(), 1,
                                        {&basic_speaker_profile::profile1}, 2);
    }();
    if (!two_profiles) return one;
    static const file two = [&pool] {
        return calculated_room_document(pool, LOG_SMALL_ROOM, fronts_and_subwoofer(), 1,
                                        {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2}, 2);
    }();
    return two;
}

// The arguments of the wizard's operations on `doc`: its capabilities and its context as it is
// now (the context object changes with each completed measurement, so take them anew for each
// operation).
inline calculations::calculator_base_args document_args(worker_threadpool& pool, const file& doc) {
    return {pool, LOG_SMALL_ROOM, *doc.capabilities, *doc.measurement_metadata.get_measurement_context()};
}

}  // namespace qor::test
