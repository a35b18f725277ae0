#pragma once
// The device-wide choices of the current receiver family: what each amplifier channel pair
// drives and where the height pairs are mounted. The numbers are the device's own for each
// setting; the last value of each, `unknown`, has no display text and stands for a setting the
// device has not reported or that does not apply to the model. The display texts are the ones
// the editing rows show and the stored form writes. Also the per-profile subwoofer count and the
// use of each channel of the two-channel model.

#include <cstdint>
#include <span>
#include <string_view>

#include "device/command_parser_impl.h"

namespace qor::gn4_priv {

// Model type 1 ("_vard") and model type 2 ("_quell") amplifier assignments.
enum class FrontAmpSelection_vard : std::int32_t { front, zone_2, height_1, height_2, unknown };
enum class SurroundAmpSelection_vard : std::int32_t { surround, zone_2, height_2, unknown };
enum class BackAmpSelection_vard : std::int32_t { back, zone_2, zone_2_on_demand, height_1, front_bi_amp, unknown };
enum class FrontAmpSelection_quell : std::int32_t { front, zone_2, front_wide, height_3, unknown };
enum class SurroundAmpSelection_quell : std::int32_t { surround, zone_2, height_3, unknown };
enum class BackAmpSelection_quell : std::int32_t {
    back,
    zone_2,
    zone_2_on_demand,
    front_wide,
    front_bi_amp,
    unknown
};
enum class Height1AmpSelection_quell : std::int32_t { height_1, zone_2, front_bi_amp, unknown };
enum class Height2AmpSelection_quell : std::int32_t { height_2, zone_2, front_wide, front_bi_amp, unknown };
// Model type 0: whether its one extra pair is a height pair or a back pair.
enum class Sound3DHeightSelection_1H : std::int32_t { height_atmos, back_no_atmos, unknown };
// Model type 5: what the surround pair drives and where the height pair is mounted.
enum class Sound3DHeightSelection_1H_PESK : std::int32_t {
    surround,
    front_bi_amp,
    front_in_ceiling,
    front_dolby,
    front_on_wall,
    middle_in_ceiling,
    back_in_ceiling,
    back_on_wall,
    unknown
};
enum class Sound3DHeight1Selection : std::int32_t {
    front_in_ceiling,
    front_dolby,
    front_on_wall,
    middle_in_ceiling,
    middle_dolby,
    back_in_ceiling,
    back_dolby,
    back_on_wall,
    off,
    unknown
};
enum class Sound3DHeight2Selection : std::int32_t {
    middle_in_ceiling,
    middle_dolby,
    back_in_ceiling,
    back_dolby,
    back_on_wall,
    off,
    unknown
};
enum class Sound3DHeight3Selection : std::int32_t { back_in_ceiling, back_dolby, back_on_wall, off, unknown };

// Stored as a plain int in the profile values.
enum class SubwoofersCount : std::int32_t { none, one, two, three, four, unknown };
// Model type 6, per channel: 0 and 2 drive a speaker, 1 a subwoofer, 3 nothing measured.
enum class ChannelType : std::int32_t { speaker, subwoofer, speaker_alternative, not_measured, unknown };

// The display texts of an enumeration's named values, in value order (`unknown` has none).
template <class E>
std::span<const std::string_view> selection_texts();

template <>
std::span<const std::string_view> selection_texts<FrontAmpSelection_vard>();
template <>
std::span<const std::string_view> selection_texts<SurroundAmpSelection_vard>();
template <>
std::span<const std::string_view> selection_texts<BackAmpSelection_vard>();
template <>
std::span<const std::string_view> selection_texts<FrontAmpSelection_quell>();
template <>
std::span<const std::string_view> selection_texts<SurroundAmpSelection_quell>();
template <>
std::span<const std::string_view> selection_texts<BackAmpSelection_quell>();
template <>
std::span<const std::string_view> selection_texts<Height1AmpSelection_quell>();
template <>
std::span<const std::string_view> selection_texts<Height2AmpSelection_quell>();
template <>
std::span<const std::string_view> selection_texts<Sound3DHeightSelection_1H>();
template <>
std::span<const std::string_view> selection_texts<Sound3DHeightSelection_1H_PESK>();
template <>
std::span<const std::string_view> selection_texts<Sound3DHeight1Selection>();
template <>
std::span<const std::string_view> selection_texts<Sound3DHeight2Selection>();
template <>
std::span<const std::string_view> selection_texts<Sound3DHeight3Selection>();
template <>
std::span<const std::string_view> selection_texts<SubwoofersCount>();

// The display text of a named value; empty for `unknown` and any other number.
template <class E>
std::string_view selection_text(E value) {
    const auto texts = selection_texts<E>();
    const auto n = static_cast<std::uint32_t>(value);
    return n < texts.size() ? texts[n] : std::string_view{};
}

// The value whose display text equals `text` exactly; `unknown` when none does.
template <class E>
E selection_from_text(std::string_view text) {
    const auto texts = selection_texts<E>();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == text) {
            return static_cast<E>(i);
        }
    }
    return E::unknown;
}

}  // namespace qor::gn4_priv

// The reply parser accepts every named value and `unknown`.
#define QOR_GN4_PARSED_SIZE(E)                                                                  \
    template <>                                                                                 \
    struct qor::parsed_enum_size<qor::gn4_priv::E> {                                            \
        static constexpr std::uint32_t value = static_cast<std::uint32_t>(qor::gn4_priv::E::unknown) + 1; \
    }
QOR_GN4_PARSED_SIZE(FrontAmpSelection_vard);
QOR_GN4_PARSED_SIZE(SurroundAmpSelection_vard);
QOR_GN4_PARSED_SIZE(BackAmpSelection_vard);
QOR_GN4_PARSED_SIZE(FrontAmpSelection_quell);
QOR_GN4_PARSED_SIZE(SurroundAmpSelection_quell);
QOR_GN4_PARSED_SIZE(BackAmpSelection_quell);
QOR_GN4_PARSED_SIZE(Height1AmpSelection_quell);
QOR_GN4_PARSED_SIZE(Height2AmpSelection_quell);
QOR_GN4_PARSED_SIZE(Sound3DHeightSelection_1H);
QOR_GN4_PARSED_SIZE(Sound3DHeightSelection_1H_PESK);
QOR_GN4_PARSED_SIZE(Sound3DHeight1Selection);
QOR_GN4_PARSED_SIZE(Sound3DHeight2Selection);
QOR_GN4_PARSED_SIZE(Sound3DHeight3Selection);
QOR_GN4_PARSED_SIZE(SubwoofersCount);
QOR_GN4_PARSED_SIZE(ChannelType);
#undef QOR_GN4_PARSED_SIZE
