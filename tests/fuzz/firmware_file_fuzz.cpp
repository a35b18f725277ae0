// Feeds arbitrary bytes, as a firmware update file the user picked, to the firmware manager's
// planning of the upload, and runs the plan's commands over made-up replies. Refusals are
// exceptions and are fine; a crash, a leak, a hang or undefined behaviour is a finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "device/base_firmware_manager.h"
#include "foundation/property_value.h"

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// One file in a folder of this process's own, rewritten for every input.
const std::string& folder() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/qor_fuzz_firmware_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern + "/";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(folder() + "fw.upd", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The manager expects the file's own product and variant, so that the fuzzer reaches the
    // body without having to guess them; the block size comes from the input as well.
    const std::uint32_t variant = size >= 4 ? le32(data) : 0;
    const std::uint32_t product = size >= 12 ? le32(data + 8) : 0;
    const std::uint32_t block = size >= 13 ? 1u + data[12] % 200u : 16u;
    const qor::base_firmware_manager manager(qor::version_t{0, 2, 0}, "fw.upd", qor::version_t{1, 10, 0}, variant,
                                             product, block, nullptr, qor::base_firmware_manager_args{});
    try {
        auto plan = manager.build_update_commands(folder(), "fw.upd", qor::property_value(qor::version_t{0, 2, 0}));
        // Bounded: a reply that moves the plan back must not keep the fuzzer here.
        for (std::size_t left = 2 * plan->approxCount() + 8; left > 0 && plan->hasMore(); --left) {
            qor::command* c = plan->pop();
            (void)c->setter();
            (void)c->getter();
            (void)c->verify_setter("PRGR000000000;");
            (void)c->verify_getter("PRGR00000000000000000;");
        }
    } catch (const std::exception&) {
    }
    return 0;
}
