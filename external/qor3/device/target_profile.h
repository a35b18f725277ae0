#pragma once
// Everything the program knows about one device model: names and brand, capabilities, how its
// measurement configuration is read from the device and stored in a document, and the command
// sequences for sweeps, control, upload, erase and property queries. Procedures, the document
// and the user interface work only through this interface; each family implements it once,
// and each model is one object of its family's class, made at start-up and never changed.
//
// Profiles never talk to a device: the slots only build command generators for the command
// engine. A null generator means there is nothing to send. Every slot may be called from any
// thread; each call builds new objects owned by the caller, except the managers handed out by
// reference or pointer, which stay the profile's.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calc/measurement_context.h"
#include "calc/target_capabilities.h"
#include "device/auto_managers.h"
#include "device/brand.h"
#include "device/command_generator.h"
#include "device/firmware_manager.h"
#include "device/pairing_manager.h"
#include "device/quick_measurement_context.h"
#include "device/self_update_firmware_manager.h"
#include "device/target_property.h"
#include "foundation/speaker_model.h"
#include "foundation/target_profile_serializer.h"

namespace qor {

// What the upload procedure takes from the open document's correction results (levels, the
// distance unit, distances, phase filters, customisations, equalisers, profile enables and
// names). It is defined with the correction document, which fills it; each family reads the
// members its upload needs.
struct upload_arguments;

class target_profile : public target_profile_serializer {
public:
    using generator = std::unique_ptr<command_generator>;

    // The model's code name: unique over all models, the registry's key and the model name
    // documents store.
    virtual std::string_view name() const = 0;
    virtual std::string_view friendly_name() const = 0;
    virtual Brand brand() const = 0;
    virtual std::string_view brand_name() const = 0;

    // Rebuilds a context from the object measurement_context_to_json wrote.
    virtual std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const = 0;
    virtual nlohmann::json measurement_context_to_json(measurement_context const& context) const = 0;
    // Valid for the life of the process.
    virtual target_capabilities const& capabilities() const = 0;
    // Running the generator (queries of the device's set-up) fills the returned context.
    virtual std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const = 0;
    virtual std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands()
        const = 0;
    // Starts the sweep on the speaker; with speaker::none() the commands that stop it; null when
    // the family does not sweep that speaker.
    virtual generator chirp_commands(measurement_context const& context, speaker const* spkr,
                                     bool distance_check) const = 0;
    virtual generator calibrate() const = 0;
    virtual generator power_on_commands() const = 0;
    // No caller relies on it; every family returns null.
    virtual generator reserved_commands() const = 0;
    // Entering takes exclusive control (and prepares measuring when `measurement`); leaving
    // gives control back. The context may be null.
    virtual generator exclusive_control_commands(bool enter, bool measurement,
                                                 measurement_context const* context) const = 0;
    // The complete upload of one correction.
    virtual generator upload_commands(std::string correction_name, measurement_context const* context,
                                      upload_arguments const& results) const = 0;
    virtual generator erase_commands() const = 0;
    // The names lookup_property accepts, in the family's order.
    virtual std::vector<std::string_view> property_names() const = 0;
    // A new property object for each name of property_names().
    virtual std::shared_ptr<target_property> lookup_property(std::string_view name) const = 0;
    // Non-null when the model takes firmware updates.
    virtual std::unique_ptr<firmware_manager> const& lookup_firmware_manager() const = 0;
    // Non-null when the device updates itself from the network under the application's control.
    virtual std::unique_ptr<self_update_firmware_manager> make_self_update_firmware_manager() const = 0;
    // Non-null when the model can be paired.
    virtual std::unique_ptr<pairing_manager> const& lookup_pairing_manager() const = 0;
    // Non-null when the model aligns phases automatically; owned by the profile.
    virtual auto_phase_manager const* lookup_auto_phase_manager() const = 0;
    // Non-null when the model adjusts the sweep level itself.
    virtual std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const& context) const = 0;
    // Keeps the connection alive.
    virtual generator get_poke_commands() const = 0;

    ~target_profile() override = default;
};

}  // namespace qor
