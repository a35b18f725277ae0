// The multi-zone amplifier found and driven the way the application reaches one: the simulated
// four-zone amplifier behind a loopback network device, found by the discovery procedure with a
// registry holding the family, connected, its measurement context filled by the automatic
// measurement-context procedure, then taken into measurement mode, swept per speaker and
// released over the real engine on the system clock.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "procedures/dev_info.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"
#include "rzm_network_fixture.h"

namespace qor {
namespace {

using namespace std::chrono_literals;
using rzm_internal::audio_mode_t;
using rzm_internal::measurement_context_implementation;

using test::patience;

// Takes one simulated amplifier through a whole session: discovery, connection, filling the
// context from the device, exclusive control, one sweep per speaker, stop and release. The steps
// depend on each other, as the connection needs a found device and the commands need the holder
// that connecting sets. The starting state given here makes zone 2 a named zone with a subwoofer
// and zone 3 a bridged mono zone, which the filled context is later compared with.
class rzm_network : public test::rzm_network_fixture {
protected:
    rzm_network()
        : rzm_network_fixture({{"Z2SUB", "1"}, {"Z2NAM", "Den"}, {"Z2COFF", "-1.5"}, {"Z3IPM", "m"}, {"Z3BRG", "1"}}) {}

    // Takes ownership, so the generator lives until the engine has finished with it; a null
    // generator counts as a failure.
    bool run(std::unique_ptr<command_generator> g) { return g != nullptr && holder->engine->execute(g.get()); }
};

TEST_F(rzm_network, found_connected_measured_and_released_over_the_network) {
    discover();
    ASSERT_FALSE(found.empty());
    auto const& info = dynamic_cast<dev_info_impl const&>(*found.front());
    EXPECT_EQ(info.descriptor().code_name, "VMZ4");
    EXPECT_EQ(info.profile(), rzm::models().at(0));
    EXPECT_EQ(found.front()->model_name(), "Verrin MZ-4");

    connect();
    ASSERT_NE(holder, nullptr) << "errors: " << errors.size();
    ASSERT_EQ(holder->profile, rzm::models().at(0));

    std::unique_ptr<measurement_context> filled;
    std::string model_code;
    // The first two callbacks both set canceled, so a run that ends without a context stops the
    // wait below at once instead of using up the whole patience.
    auto auto_context = auto_meas_context_proc::build_auto_meas_context_proc(
        holder, [this](auto) { note([&] { canceled = true; }); }, [this] { note([&] { canceled = true; }); },
        [&](std::unique_ptr<measurement_context> c, std::string code) {
            note([&] {
                filled = std::move(c);
                model_code = std::move(code);
            });
        });
    auto_context->start();
    wait_until([&] { return filled != nullptr || canceled; }, patience);
    // Lets the work still queued finish before the test reads what the callbacks stored.
    dispatcher.drain();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(model_code, "VMZ4");
    auto& context = dynamic_cast<measurement_context_implementation&>(*filled);
    ASSERT_EQ(context.zones.size(), 4U);
    EXPECT_EQ(context.zones[1].name, "Den");
    EXPECT_TRUE(context.zones[1].sub);
    EXPECT_EQ(context.zones[1].chirp_level_offset, -1.5);
    EXPECT_EQ(context.zones[2].mode, audio_mode_t::mono);
    EXPECT_TRUE(context.zones[2].bridged);
    // The starting state names zone 2 only, so this name comes from the simulated amplifier's
    // defaults.
    EXPECT_EQ(context.zones[3].name, "Zone 4");

    // Must be set before the commands are built, since it decides which zone they address: index 1
    // gives CTRL2 and the Z2 keys.
    context.measured_zone_index = 1;
    ASSERT_TRUE(run(holder->profile->exclusive_control_commands(true, true, &context)));
    EXPECT_EQ(value("Z2POW"), "1");
    EXPECT_EQ(value("CTRL2"), "1");
    EXPECT_EQ(value("Z2QORMEN"), "0");
    EXPECT_EQ(value("Z2QORPRC"), "0");
    // Each speaker has its own bit in the sweep key: 1, 2 and 4.
    const std::vector<std::pair<speaker const*, const char*>> sweeps{
        {basic_speaker::left_speaker(), "1"}, {basic_speaker::right_speaker(), "2"}, {basic_speaker::subwoofer(), "4"}};
    // Ties the table to the context: left and right plus the subwoofer that was read from the
    // device make three.
    ASSERT_EQ(context.get_speakers().size(), sweeps.size());
    for (auto const& [spkr, mask] : sweeps) {
        ASSERT_TRUE(run(holder->profile->chirp_commands(context, spkr, false))) << spkr->name();
        EXPECT_EQ(value("Z2QORCRP"), mask);
    }
    // No speaker means value 0, which stops the sweep before control is given back.
    ASSERT_TRUE(run(holder->profile->chirp_commands(context, basic_speaker::not_a_speaker(), false)));
    EXPECT_EQ(value("Z2QORCRP"), "0");
    ASSERT_TRUE(run(holder->profile->exclusive_control_commands(false, true, &context)));
    EXPECT_EQ(value("CTRL2"), "0");
    EXPECT_TRUE(amplifier.network.wait_for_requests(1));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace qor
