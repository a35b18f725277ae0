#pragma once
// The driver side of a walk: runs the application in-process as main does, for one scenario
// picked by name, with the user's folders seeded, every download from a loopback HTTP server
// and the discovery on loopback. The test that starts the driver gives it fresh HOME, XDG and
// log folders and an X server of its own (walk_runner.h).

#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/engine_clock.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "support/fakes/fake_network_device.h"
#include "support/fakes/loopback_http_server.h"
#include "support/fakes/recording_connection.h"
#include "ui/shell/screen_procedures.h"
#include "window_steps.h"

namespace qor3_qml_cpp {
class back_end;
}

namespace qor::test::walk {

using step = window_steps::step;

struct walk_settings {
    // False keeps what the folders hold from an earlier run of the same test (a restart).
    bool write_settings = true;
    bool demo_mode = true;
    bool professional_mode = true;
    // The very first launch: the settings file holds the defaults with demo mode as above and the
    // first-launch flag set (no mode is chosen); the language window opens instead of the release
    // notes, which are then not closed.
    bool first_launch = false;
    // Written as the first simulated subwoofer's state file before the start.
    std::optional<std::string> first_subwoofer_passcode;
    // What the download server names as the newest version; empty: it answers 404.
    std::string newest_version;
    // A network device on 127.0.0.1 that the discovery queries.
    std::optional<fake_device_identity> loopback_device;
    // Closes the release notes as the first step.
    bool close_release_notes = true;
    // Before the application object exists (install test families, seed documents).
    std::function<void()> before_start;
    // The screens' core procedures (fakes in some slots).
    qor3_qml_cpp::screen_procedures procedures;
    // Given every connection the discovery opens, wrapped in a recording connection (a scenario
    // drops sends through it); unset, connections are not wrapped.
    std::function<void(std::shared_ptr<recording_connection>)> record_connections;
    // The clock of every connection's command engine; unset, the system clock (a receiver walk
    // skips the families' pauses with a skipping clock).
    std::shared_ptr<engine_clock> command_clock;
    // Fills further slots of the discovery's finders (a fake in the USB slot), beside the network
    // finder on loopback.
    std::function<void(mini_pals::discovery_and_connection::finder_config&)> finders;
};

struct scenario {
    walk_settings settings;
    // Called once the settings are in place, before the start-up.
    std::function<std::vector<step>()> steps;
};

using scenario_table = std::map<std::string, scenario>;

// argv: <scenario> <screenshot folder>. Returns the start-up's status (also written as
// "FACT status=...").
int walk_main(int argc, char** argv, const scenario_table& scenarios);

// ---- what the steps reach --------------------------------------------------------------
// Only valid once the back-end exists (from the first step after the release notes).
qor3_qml_cpp::back_end& back();
bool back_end_ready();
const QString& shots();
loopback_http_server& http();
// Null unless the scenario asked for one.
fake_network_device* loopback_device();
// The application's settings and log folders (the simulated devices' state files sit in the
// log folder).
std::filesystem::path config_folder();
std::filesystem::path log_folder();
// The settings and log folders and `documents`, for a walk that saves documents before the
// application starts. The library is made once in them first: when first made it hands the
// registry the program's families, which would drop a test family installed before.
void prepare_document_folders(const std::filesystem::path& documents);

}  // namespace qor::test::walk
