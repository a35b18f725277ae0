#pragma once
// A device model for connection tests: a passcode lock over "CPC"/"SPC", the firmware version
// over "IDS", and optionally a firmware manager, a network self-update manager and set-up queries
// that fill a context.

#include <functional>

#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "device/basic_property_impl.h"
#include "device/command_parser_impl.h"
#include "support/profiles/stand_in_profile.h"
#include "support/fakes/fake_measurement_context.h"

namespace qor::test {

class connect_test_profile : public stand_in_profile {
public:
    explicit connect_test_profile(std::string code, std::unique_ptr<qor::firmware_manager> firmware = {})
        : stand_in_profile(std::move(firmware), nullptr, Brand::SELCOURT, std::move(code), "Test Sub") {}

    // Each connection attempt asks for a manager of its own; none when empty.
    std::function<std::unique_ptr<self_update_firmware_manager>()> self_update;
    std::unique_ptr<self_update_firmware_manager> make_self_update_firmware_manager() const override {
        return self_update ? self_update() : nullptr;
    }

    std::shared_ptr<target_property> lookup_property(std::string_view name) const override {
        if (name == property_name("check_passcode")) {
            // Written "1" + passcode; once accepted the lock reads "1".
            return std::make_shared<basic_property_impl>(
                property_name("check_passcode"), "CPC", [](base_basic_property_impl& p, std::string_view expected, std::string_view reply) {
                    if (!expected.empty() && reply != "1") {
                        return false;
                    }
                    p.assign(std::string(reply));
                    return true;
                });
        }
        if (name == property_name("passcode")) {
            return std::make_shared<basic_property_impl>(property_name("passcode"), "SPC", base_basic_property_impl::string_checker);
        }
        if (name == property_name("firmware_version")) {
            return std::make_shared<basic_property_impl>(property_name("firmware_version"), "IDS",
                                                         base_basic_property_impl::version_checker);
        }
        return nullptr;
    }

    // One query of "VOL" whose answer lands in the context's chirp level offset.
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override {
        auto context = std::make_unique<fake_measurement_context>();
        context->positions = 5;
        auto* raw = context.get();
        auto volume = std::make_shared<basic_property_impl>(
            "volume", "VOL", [raw](base_basic_property_impl&, std::string_view, std::string_view reply) {
                raw->chirp_level_offset = std::stod(std::string(reply));
                return true;
            });
        return {std::make_unique<owning_generator>(volume, volume->check_value()), std::move(context)};
    }

    // Keeps the property its commands refer to.
    struct owning_generator : command_generator {
        owning_generator(std::shared_ptr<target_property> p, generator g) : property(std::move(p)), inner(std::move(g)) {}
        std::size_t approxCount() override { return inner->approxCount(); }
        std::size_t approxPos() override { return inner->approxPos(); }
        bool hasMore() override { return inner->hasMore(); }
        command* pop() override { return inner->pop(); }
        void restart() override { inner->restart(); }
        std::shared_ptr<target_property> property;
        generator inner;
    };
};

// The file update of base_firmware_manager plus a minimum host version check: "MHV?" answers
// "MHV1" when the device accepts this host.
class host_checking_firmware_manager : public base_firmware_manager {
public:
    using base_firmware_manager::base_firmware_manager;
    bool has_minimum_version_check() const override { return true; }
    std::unique_ptr<command_generator> get_minimum_version_commands(bool& fulfilled) const override {
        fulfilled = false;
        auto g = std::make_unique<basic_pcommand_generator>();
        g->append_command(std::make_unique<command_parser>(command_parser::selection_parser(fulfilled),
                                                           basic_command::validate_mode::getter_only,
                                                           "minimum host version", "MHV"));
        return g;
    }
};

}  // namespace qor::test
