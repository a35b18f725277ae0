/*
 * Creates the simulated devices of demo mode, each over a JSON state file in the log folder.
 * initialize turns the requested types into make_shim calls, and each overload passes
 * make_any_shim a file name and two callbacks: one produces the default state, the other
 * constructs the device from the path and the open stream. make_any_shim finds and opens the file,
 * falls back to the defaults when that fails, and reports failure as null, which initialize keeps
 * as an empty entry.
 */
#include "simulator/demo_devices.h"

#include <exception>
#include <fstream>
#include <functional>
#include <utility>

#include "foundation/atomic_file_writer.h"
#include "foundation/file_open.h"
#include "logging/local_logger.h"
#include "logging/log_helper.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_DEMO("SHIM");
}  // namespace

namespace qor::device_shim {

namespace {

using default_state_fn = std::function<nlohmann::json()>;
using construct_fn = std::function<std::unique_ptr<device_shim>(std::string path, std::ifstream&& input)>;

// Replaces the file at path by the default state (compact JSON) and hands back the file
// reopened for reading.
std::ifstream write_default_state(const std::string& path, const default_state_fn& defaults) {
    // Producing the defaults, turning them into text and writing them are all covered, so a
    // failure in any of them still reaches the reopening below.
    try {
        write_file_atomically(path, defaults().dump());
    } catch (const std::exception&) {
        // The file stays as it was; reading it decides what happens next.
    }
    // The stream may come back closed, so callers check is_open() before using it.
    return open_file_for_read(path);
}

std::unique_ptr<device_shim> make_any_shim(std::string file_name, const default_state_fn& defaults,
                                           const construct_fn& construct) {
    std::string path;
    try {
        path = mini_pals::logging::LogHelper::make_full_temp_file_path(std::move(file_name));
    } catch (const std::exception&) {
        // Without a log folder there is nowhere to keep the state.
        QOR_LOG_ERROR(LOG_DEMO, "Could not create device shim configuration file demo profile configuration");
        return nullptr;
    }
    // A file that cannot be opened is replaced by the defaults here; one that opens but cannot be
    // used is only noticed when construct throws.
    auto input = open_file_for_read(path);
    if (!input.is_open()) {
        QOR_LOG_INFO(LOG_DEMO,
                     "could not open device shim configuration file at '{}'. Creating default configuration "
                     "based on file name.",
                     path);
        input = write_default_state(path, defaults);
        if (!input.is_open()) {
            QOR_LOG_ERROR(LOG_DEMO, "Could not create device shim configuration file demo profile configuration");
            return nullptr;
        }
    }
    try {
        // path is passed as a copy because the second attempt needs it again. input is given away
        // here and must be assigned a fresh stream before it is used once more.
        return construct(path, std::move(input));
    } catch (const std::exception&) {
        // A damaged state file (not JSON, not an object, a reserved key that is not text) gives
        // way to the defaults.
    }
    // The second and last attempt. If the defaults could not be written, the damaged file is
    // reopened as it was, construct can fail on it again, and the result is null.
    try {
        input = write_default_state(path, defaults);
        if (!input.is_open()) {
            return nullptr;
        }
        return construct(path, std::move(input));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A null device becomes an empty shared_ptr and is still added, which keeps the positions of the
// devices after it.
void append(std::vector<std::shared_ptr<device_shim>>& out, std::unique_ptr<device_shim> device) {
    out.push_back(std::shared_ptr<device_shim>(std::move(device)));
}

}  // namespace

// Both callbacks capture the same kind by value, so the default state written to the file fits the
// device constructed over it.
std::unique_ptr<device_shim> make_shim(std::string file_name, OZB_TYPES kind) {
    return make_any_shim(
        std::move(file_name), [kind] { return make_ozb_default_state(kind); },
        [kind](std::string path, std::ifstream&& input) -> std::unique_ptr<device_shim> {
            return std::make_unique<device_shim_ozb>(std::move(path), kind, std::move(input));
        });
}

// The two flags go to the default state as well as to the device; they have to agree, since the
// device reads what the defaults wrote.
std::unique_ptr<device_shim> make_shim(std::string file_name, bool current_family, bool compact) {
    return make_any_shim(
        std::move(file_name), [current_family, compact] { return make_vhk_default_state(current_family, compact); },
        [current_family, compact](std::string path, std::ifstream&& input) -> std::unique_ptr<device_shim> {
            return std::make_unique<device_shim_vhk>(std::move(path), std::move(input), current_family, compact);
        });
}

std::unique_ptr<device_shim> make_shim(std::string file_name) {
    return make_any_shim(
        std::move(file_name), [] { return make_lyd_ia_default_state(); },
        [](std::string path, std::ifstream&& input) -> std::unique_ptr<device_shim> {
            return std::make_unique<device_shim_lyd_ia>(std::move(path), std::move(input));
        });
}

// For holmund_subwoofers followed by lyd_integrated_amplifier the subwoofers take positions 0 and
// 1 and the amplifier 2, even if a subwoofer could not be created. A type given twice yields two
// devices over the same state file.
std::vector<std::shared_ptr<device_shim>> initialize(std::vector<DemoTypes> types) {
    std::vector<std::shared_ptr<device_shim>> devices;
    for (const DemoTypes type : types) {
        switch (type) {
            case DemoTypes::holmund_subwoofers:
                append(devices, make_shim(HOLMUND_SUB_STATE_FILE, OZB_HOLMUND));
                append(devices, make_shim(HOLMUND_SECOND_SUB_STATE_FILE, OZB_HOLMUND_SECOND));
                break;
            case DemoTypes::selcourt_subwoofer:
                append(devices, make_shim(SELCOURT_SUB_STATE_FILE, OZB_SELCOURT));
                break;
            case DemoTypes::vhk_gn2_receiver:
                append(devices, make_shim(EARLIER_RECEIVER_STATE_FILE, false, false));
                break;
            case DemoTypes::lyd_integrated_amplifier:
                append(devices, make_shim(INTEGRATED_AMPLIFIER_STATE_FILE));
                break;
            case DemoTypes::hvo_gn4_processor:
                append(devices, make_shim(CURRENT_PROCESSOR_STATE_FILE, true, false));
                break;
            case DemoTypes::vhk_gn4_compact_receiver:
                append(devices, make_shim(COMPACT_RECEIVER_STATE_FILE, true, true));
                break;
            // Callers pass numbers, so values outside the enumerators can arrive. They add no
            // entry, not even an empty one, and the next device takes the position.
            default:
                break;
        }
    }
    return devices;
}

}  // namespace qor::device_shim
