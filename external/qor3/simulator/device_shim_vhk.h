#pragma once
// A simulated receiver or processor of either receiver family: zones, levels, inputs and the
// correction-profile tables as plain settings, the earlier family's block transfer (a staging
// area committed into pages, each answered by its check value), and the upload-valid flag the
// current family's image upload clears and sets. Everything else is plain key/value behaviour
// of device_shim.

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulator/device_shim.h"

namespace qor::device_shim {

inline constexpr std::size_t VHK_BLOCK_WORDS = 1024;
inline constexpr std::size_t VHK_PAGE_COUNT = 20;

using vhk_block = std::array<std::uint32_t, VHK_BLOCK_WORDS>;

// The default state of the simulated earlier receiver (current_family false), processor
// (current_family true) or compact receiver (both true); every value a string. The compact flag
// is only meaningful with the current family.
nlohmann::json make_vhk_default_state(bool current_family, bool compact);

// The check value the device answers for a staging area or a page: the same value the
// application computes for the words it sends.
std::uint32_t vhk_check_value(const vhk_block& words);

class device_shim_vhk : public device_shim {
public:
    device_shim_vhk(std::string path, std::istream&& input, bool current_family, bool compact);
    ~device_shim_vhk() override;

    bool current_family() const noexcept { return current_family_; }
    bool compact() const noexcept { return compact_; }
    // A copy of what the page holds, for a caller outside the worker; zeros for a page the
    // device does not have.
    vhk_block page(std::size_t index) const;

protected:
    void reset(nlohmann::json& state) override;

private:
    void register_handlers();
    // The key of the upload-valid flag of this device's family.
    const char* valid_key() const noexcept;

    const bool current_family_;
    const bool compact_;
    // Only in memory: zero in every run, untouched by reset.
    vhk_block staging_{};
    // Its own mutex, so that a reader need not take the state's: handlers lock it inside that.
    mutable std::mutex pages_mutex_;
    std::vector<vhk_block> pages_;
};

}  // namespace qor::device_shim
