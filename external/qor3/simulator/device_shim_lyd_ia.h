#pragma once
// A simulated stereo integrated amplifier: zone, input and correction-table settings kept in its
// state, every setting a correction upload writes stored as sent, and the upload-valid flag
// "QORVAL" that the coefficient image upload clears at its start and sets at its end. Everything
// else is plain key/value behaviour of device_shim.

#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "simulator/device_shim.h"

namespace qor::device_shim {

// The model code the simulated amplifier reports; the family's registry knows it.
inline constexpr const char* LYD_IA_DEMO_MODEL_CODE = "KX900202";

// The default state of the simulated amplifier: every value a string.
nlohmann::json make_lyd_ia_default_state();

class device_shim_lyd_ia : public device_shim {
public:
    device_shim_lyd_ia(std::string path, std::istream&& input);
    ~device_shim_lyd_ia() override;

protected:
    void reset(nlohmann::json& state) override;

private:
    void register_handlers();
};

}  // namespace qor::device_shim
