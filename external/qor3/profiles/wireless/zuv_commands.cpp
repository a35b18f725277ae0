// Measurement commands of the wireless family: which speakers the device drives (its subwoofer
// output and its left/right switch), the power-on before a quick measurement, the sweep, and
// exclusive control with the room correction switched off while measuring.

#include <string_view>

#include "device/command_parser_impl.h"
#include "profiles/wireless/zuv_base.h"
#include "profiles/wireless/zuv_detail.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

// "SUB?;": whether a subwoofer is connected, "1" or "0".
class subchecker_command : public basic_command {
public:
    // Keeps a plain pointer to the context without owning it, so the context must stay alive until
    // the device has answered.
    explicit subchecker_command(zuv::zuv_measurement_context* context)
        : basic_command(mode::both, "check if subwoofer is connected", "SUB"), context(context) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        // The base class judges the reply first. result_value() is read after it reports done; any
        // other verdict is passed on with the context unchanged.
        if (r != VGR::done) {
            return r;
        }
        const std::string_view value = result_value();
        if (value == "1") {
            context->hassub = true;
        } else if (value == "0") {
            context->hassub = false;
        } else {
            // Anything but "1" or "0" fails the command and leaves hassub as it was.
            return VGR::failed;
        }
        return VGR::done;
    }

    zuv::zuv_measurement_context* context;
};

// "LSR?;": the position of the left/right switch; 0 and 3 both mean the pair.
class lrchecker_command : public basic_command {
public:
    explicit lrchecker_command(zuv::zuv_measurement_context* context)
        : basic_command(mode::both, "check switch position", "LSR"), context(context) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        if (r != VGR::done) {
            return r;
        }
        const std::string_view value = result_value();
        // The length is tested first, so an empty value is never indexed. Only the single digits 0
        // to 3 get through.
        if (value.size() != 1 || value[0] < '0' || value[0] > '3') {
            return VGR::failed;
        }
        // Each side is ruled out by the other's position: 1 gives left alone, 2 gives right alone,
        // and 0 and 3 give both.
        context->left = value[0] != '2';
        context->right = value[0] != '1';
        return VGR::done;
    }

    zuv::zuv_measurement_context* context;
};

// The device answers the correction switch in its short form ("QOR0") or its long one.
bool is_off(std::string_view reply, std::string_view) { return reply == "QOR0" || reply == "QOREN0"; }
// The whole reply has to match, so a "QOR0" received while switching on doesn't count as success.
// The second parameter is unused and is there to fit the checker's signature.
bool is_on(std::string_view reply, std::string_view) { return reply == "QOR1" || reply == "QOREN1"; }

}  // namespace

// The context comes back before the device has been asked anything. The two queries write into it
// as their replies arrive, so run the generator to its end before reading the speakers from it.
// The single-speaker model sends no query and gets an empty generator, not null.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>> ZuvBase::pre_measurement_commands()
    const {
    auto context = std::make_unique<zuv::zuv_measurement_context>(single_speaker);
    auto g = std::make_unique<basic_pcommand_generator>();
    if (!single_speaker) {
        g->append_command(std::make_unique<subchecker_command>(context.get()));
        g->append_command(std::make_unique<lrchecker_command>(context.get()));
    }
    // Moving the unique_ptr leaves the context at its address, so the pointers held by the
    // commands stay valid. The caller must not drop the context before the generator is finished.
    return {std::move(g), std::move(context)};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
ZuvBase::pre_quick_measurement_commands() const {
    auto g = std::make_unique<basic_pcommand_generator>();
    if (!single_speaker) {
        g->append_command(std::make_unique<basic_command>(mode::both, "power on", "Z1POW", "1"));
    }
    // For the single-speaker model the generator is empty but not null.
    return {std::move(g), std::make_unique<zuv::quick_measurement_context_implementation>(single_speaker)};
}

target_profile::generator ZuvBase::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    // Null when the model has no sweep for this speaker. The context and the distance-check flag
    // have no influence.
    return zuv::sweep_commands(spkr, single_speaker);
}

// Entering takes control and then switches the correction off; leaving does the reverse, so both
// switches are sent while control is held. The measurement flag must be the same on both calls:
// entering with true and leaving with false would leave the correction off.
target_profile::generator ZuvBase::exclusive_control_commands(bool enter, bool measurement,
                                                              measurement_context const*) const {
    auto g = std::make_unique<basic_command_generator>();
    if (enter) {
        g->emplace_command(mode::both, "Acquiring exclusive control...", "CTRL", "1");
        if (measurement) {
            g->emplace_command(mode::both, "Preparing for measurement...", "QOREN", "0", &is_off);
        }
        return g;
    }
    if (measurement) {
        g->emplace_command(mode::both, "Turning QOR on...", "QOREN", "1", &is_on);
    }
    g->emplace_command(mode::both, "Releasing exclusive control...", "CTRL", "0");
    return g;
}

}  // namespace qor
