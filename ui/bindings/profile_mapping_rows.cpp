// The rows of a speaker profile's card: which measurement set it uses and its name.

#include <memory>
#include <string>
#include <utility>

#include "calc/pi_binder.h"
#include "foundation/dictionary.h"
#include "ui/bindings/changed_handler.h"
#include "ui/bindings/graph_plot_helpers.h"
#include "ui/bindings/qml_graph_binder.h"
#include "ui/bindings/row_factories.h"
#include "ui/bindings/speaker_profiles_tr.h"
#include "ui/qml_types/string_helper.h"

namespace qor3_qml_cpp {

measurement_row qml_graph_binder::qml_bind_measurement_selector(qor::measurement_context const& context,
                                                                qor::speaker_mapping& mapping,
                                                                qor::calculations::profile_curves const& combined,
                                                                qor::speaker_profile const* profile) const {
    const qor::pi_binder binder(args_);
    // The texts are taken now: the row may outlive the context it was built from.
    auto texts = std::make_shared<qor::dictionary<qor::speaker_profile const*, QString>>();
    // One text for each key of `combined`, the same dictionary the binder gets below, so a choice
    // taken from those keys has its text in `texts`.
    for (const auto& entry : combined) {
        texts->insert({entry.first, string_helper::get_measurement_translation(context.get_profile_name(entry.first))});
    }
    // The first lambda captures the method's locals by reference, so it must be called before this
    // method returns. The second holds its own share of `texts` and can be called for as long as
    // the row exists.
    return make_selector_row<QPIStringListSelector, qor::speaker_profile const*>(
        SpeakerProfilesTr::tr("Measurements"), [&] { return binder.bind_use_measurements(mapping, combined, profile); },
        [texts](qor::speaker_profile const* choice) { return texts->at(choice); });
}

profile_rename_row qml_graph_binder::qml_bind_profile_rename(qor::speaker_mapping& mapping,
                                                             qor::speaker_profile const* profile,
                                                             std::uint32_t max_length) const {
    // The binding keeps the address of the string inside the mapping, so edits land there directly
    // and the entry must stay in place while the row is in use.
    std::string* name = &mapping.profile_names.at(profile);
    const qor::value_descriptor_t<unsigned long> length{1, max_length, 1};
    profile_rename_row made = make_row<qor::binding<std::string>, QPITextbox>(
        SpeakerProfilesTr::tr("Rename: "), [name] { return qor::binding<std::string>(name); },
        [length](auto& s) { return new QPITextbox(s.label, s.binding.value, length); });
    // The handler copies the chart pointer as it is at this moment: point_at must come before this
    // call, and a later point_at does not redirect it. The pointer is weak, so the handler does
    // not keep the chart alive.
    attach_changed_handler(made.storage, args_.pool, [graph = graph_](const std::string& now) {
        qhelpers::set_title(graph, QString::fromStdString(now));
    });
    return made;
}

}  // namespace qor3_qml_cpp
