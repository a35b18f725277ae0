#pragma once
// Documents brought to the Levels or the Targets step, headless: the room stand-in's 5.1 room
// (measured delays, both distance units), the same with only the Fronts as reference group, the
// same measured for two profiles, and the simulated subwoofer's. And the GUI-thread context the
// model tests need.

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "calc/calculator_base.h"
#include "file_management/file.h"
#include "foundation/worker_threadpool.h"
#include "support/gui_wait.h"
#include "support/devices/subwoofers.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/test_families.h"
#include "support/rooms/pipeline_room.h"
#include "ui/bindings/settings_model.h"
#include "ui/qml_types/context.h"
#include "ui/widgets/qsettings_graph.h"

namespace qor::test {

inline qor::mini_pals::logging::LocalLogger LOG_STEP_MODELS("STEP_MODELS_TEST");

enum class step_room { five_one, fronts_reference };

// The room stand-in whose speakers are those the 5.1 layout measures (its own subwoofer).
inline target_profile const& step_room_model() {
    return room_variant_model("ROOM-STEP-MODELS", [](target_capabilities& caps) {
        std::replace(caps.speakers.begin(), caps.speakers.end(), basic_speaker::subwoofer1(), basic_speaker::subwoofer());
    });
}

inline file room_at(worker_threadpool& pool, file_progress stage, step_room room = step_room::five_one) {
    install_room_family();
    auto context = room_context(layout_5_1(), 1);
    context->biquads = 2;
    context->only_fronts_are_reference = room == step_room::fronts_reference;
    wizard_choices choices;
    choices.stop_at = stage;
    file doc = calculated_document(pool, LOG_STEP_MODELS, step_room_model(), std::move(context), layout_5_1(), choices);
    if (!doc.current_profile) doc.current_profile = &basic_speaker_profile::profile1;
    return doc;
}

// The same room measured for the first two profiles, each its own measurement set; the wizard's
// mapping, with every measured group enabled.
inline file two_profile_room_at(worker_threadpool& pool, file_progress stage,
                                step_room room = step_room::fronts_reference) {
    install_room_family();
    auto context =
        room_context(layout_5_1(), 1, {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2});
    context->biquads = 2;
    context->only_fronts_are_reference = room == step_room::fronts_reference;
    wizard_choices choices;
    choices.stop_at = stage;
    file doc = calculated_document(pool, LOG_STEP_MODELS, step_room_model(), std::move(context), layout_5_1(), choices);
    if (!doc.current_profile) doc.current_profile = &basic_speaker_profile::profile1;
    return doc;
}

// The simulated subwoofer's model, measured in the 5.1 room's subwoofer path.
inline file subwoofer_at(worker_threadpool& pool, file_progress stage, const std::filesystem::path& state) {
    install_families_for_tests();
    simulated_subwoofer simulated(state, device_shim::OZB_HOLMUND);
    if (!simulated.find() || !simulated.profile()) throw std::runtime_error("no simulated subwoofer");
    target_profile const& model = *simulated.profile();
    auto [pre, context] = model.pre_measurement_commands();
    virtual_room sub_room;
    for (auto const& placed : layout_5_1()) {
        if (placed.spkr->isSub()) sub_room = placed.room;
    }
    std::vector<placed_speaker> layout;
    for (auto const& step : context->get_measurement_plan()) {
        if (std::none_of(layout.begin(), layout.end(), [&](auto const& p) { return p.spkr == step.speaker; })) {
            layout.push_back({step.speaker, sub_room, 0.0});
        }
    }
    wizard_choices choices;
    choices.stop_at = stage;
    file doc = calculated_document(pool, LOG_STEP_MODELS, model, std::move(context), layout, choices);
    if (!doc.current_profile) doc.current_profile = doc.capabilities->profiles.front();
    return doc;
}

inline calculations::calculator_base_args args_of(worker_threadpool& pool, const file& doc,
                                                  const target_capabilities* caps = nullptr) {
    return {pool, LOG_STEP_MODELS, caps ? *caps : *doc.capabilities,
            *doc.measurement_metadata.get_measurement_context()};
}

// The GUI-thread context for the test's lifetime: declared before everything that may post to it.
struct gui_context {
    gui_context() { qor3_qml_cpp::context::main_thread = std::make_unique<qor3_qml_cpp::context>(); }
    ~gui_context() {
        qor3_qml_cpp::context::main_thread->shutdown();
        qor3_qml_cpp::context::main_thread.reset();
    }
};

// Until the pool has nothing posted or running and the GUI thread has run what it was handed.
// The two counts are read one after the other, so a task just moving from the queue to a worker
// can look like none at all: the pool counts as idle only when it still is after the GUI thread
// has run its events (a task waiting for the GUI thread gets its answer there and goes on).
inline bool settled(worker_threadpool& pool) {
    auto idle = [&] { return pool.queued_count() == 0 && pool.running_count() == 0; };
    return pump_until([&] {
        if (!idle()) return false;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return idle();
    });
}

}  // namespace qor::test
