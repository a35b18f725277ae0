/*
 * Maps the program's speakers, groups, profiles and sampling rates to the numbers and filter
 * values the receivers' commands need. Each table is a static inside its function, so it is built
 * on the first call and later calls return the same object by const reference. Keys are pointers
 * and are matched by identity, not by content, so a copy of a speaker or profile object would not
 * be found. The index functions throw for an unknown key, while the shelf function returns an
 * empty list for an unknown rate.
 */
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn4_priv {

// Works from speaker to code only: '1' stands for subwoofer1 and for both channel 1 entries, so a
// code can't be turned back into one speaker. There is no null row, so looking up a null speaker
// throws.
unit_table<speaker const*, char> const& speaker_code_table() {
    using s = basic_speaker;
    static const unit_table<speaker const*, char> table = {
        {s::subwoofer1(), '1'},          {s::subwoofer2(), '2'},          {s::subwoofer3(), '3'},
        {s::subwoofer4(), '4'},          {s::left(), '5'},                {s::right(), '6'},
        {s::channel_1_speaker(), '1'},   {s::channel_1_subwoofer(), '1'}, {s::channel_2_speaker(), '2'},
        {s::channel_2_subwoofer(), '2'}, {s::left_wide(), '7'},           {s::right_wide(), '8'},
        {s::center(), '9'},              {s::surround_left(), 'A'},       {s::surround_right(), 'B'},
        {s::back_left(), 'C'},           {s::back_right(), 'D'},          {s::height_1_left(), 'E'},
        {s::height_1_right(), 'F'},      {s::height_2_left(), 'G'},       {s::height_2_right(), 'H'},
        {s::height_3_left(), 'I'},       {s::height_3_right(), 'J'},
    };
    return table;
}

// Left and the two channel 1 entries share bit 4 (value 16), and right shares bit 5 with channel
// 2. Combine bits with OR, since adding two entries that share a bit would carry into the next
// one.
unit_table<speaker const*, std::uint32_t> const& speaker_bit_table() {
    using s = basic_speaker;
    static const unit_table<speaker const*, std::uint32_t> table = {
        {nullptr, 0},
        {s::not_a_speaker(), 0},
        {s::subwoofer1(), 1u << 0},
        {s::subwoofer2(), 1u << 1},
        {s::subwoofer3(), 1u << 2},
        {s::subwoofer4(), 1u << 3},
        {s::left(), 1u << 4},
        {s::channel_1_speaker(), 1u << 4},
        {s::channel_1_subwoofer(), 1u << 4},
        {s::right(), 1u << 5},
        {s::channel_2_speaker(), 1u << 5},
        {s::channel_2_subwoofer(), 1u << 5},
        {s::left_wide(), 1u << 6},
        {s::right_wide(), 1u << 7},
        {s::center(), 1u << 8},
        {s::surround_left(), 1u << 9},
        {s::surround_right(), 1u << 10},
        {s::back_left(), 1u << 11},
        {s::back_right(), 1u << 12},
        {s::height_1_left(), 1u << 13},
        {s::height_1_right(), 1u << 14},
        {s::height_2_left(), 1u << 15},
        {s::height_2_right(), 1u << 16},
        {s::height_3_left(), 1u << 17},
        {s::height_3_right(), 1u << 18},
    };
    return table;
}

// The upload writes these indexes as hex digits, so heights_1 goes out as A and heights_3 as C.
// The single subwoofers step by 16, which leaves the low hex digit at 0.
unit_table<speaker_combination const*, std::uint32_t> const& combination_index_table() {
    using c = basic_speaker_combination;
    // Indexes 3 and 4 are not used by the devices.
    static const unit_table<speaker_combination const*, std::uint32_t> table = {
        {c::subwoofers(), 0},         {c::channel_1_speaker(), 1},   {c::channel_1_subwoofer(), 1},
        {c::channel_2_speaker(), 2},  {c::channel_2_subwoofer(), 2}, {c::fronts(), 5},
        {c::wides(), 6},              {c::centers(), 7},             {c::surrounds(), 8},
        {c::backs(), 9},              {c::heights_1(), 10},          {c::heights_2(), 11},
        {c::heights_3(), 12},         {c::subwoofer1(), 16},         {c::subwoofer2(), 32},
        {c::subwoofer3(), 48},        {c::subwoofer4(), 64},
    };
    return table;
}

unit_table<speaker_profile const*, std::uint32_t> const& profile_index_table() {
    using p = basic_speaker_profile;
    static const unit_table<speaker_profile const*, std::uint32_t> table = {
        {&p::profile1, 1}, {&p::profile2, 2}, {&p::profile3, 3}, {&p::profile4, 4}};
    return table;
}

// The rows are stored unscaled: their gain at 0 Hz is not 1, and height_shelf_biquads corrects
// that on a copy.
unit_table<sampling_frequency const*, shelf_biquads> const& height_shelf_table() {
    using f = basic_sampling_frequency;
    // About +4 dB at 10 kHz, +6.4 dB at 15 kHz and +7.8 dB at 20 kHz over the low frequencies.
    static const unit_table<sampling_frequency const*, shelf_biquads> table = {
        {&f::f48000,
         {{{0.9495188263, -1.0842109408, 0.5415192233, -1.0564061362, 0.5224899958},
           {0.6879167214, -0.0820442113, 0.0024462455, 0.2889172385, 0.0602320585}}}},
        {&f::f44100,
         {{{0.9435036767, -0.9907897774, 0.5064111533, -0.9574367585, 0.4838624039},
           {0.6724903832, -0.1224908577, 0.0055777787, 0.2107386427, 0.0111026939}}}},
        {&f::f32000,
         {{{0.924056617, -0.5393241969, 0.3981350095, -0.4750548142, 0.3919133511},
           {0.7062042628, 0.1718152017, 0.0104503984, 0.5258924105, 0.0691407069}}}},
        {&f::f96000,
         {{{0.8222839357, -1.1773970587, 0.460912128, -1.1073516596, 0.3532414628},
           {0.990241171, -0.6240377278, 0.5173394743, -0.5902846683, 0.5413337048}}}},
        {&f::f88200,
         {{{0.9697693161, -1.5444247177, 0.7213382838, -1.5472756305, 0.7151171499},
           {0.8352794966, -0.6350291087, 0.1588933066, -0.4196463243, 0.1961417774}}}},
        {&f::f64000,
         {{{0.959607055, -1.3285889288, 0.6224940476, -1.3132636523, 0.6056832182},
           {0.7705290242, -0.2165621443, 0.0152165463, 0.1144269827, 0.113899465}}}},
        {&f::f192000,
         {{{0.8980681019, -1.5370116109, 0.6722646669, -1.5141687834, 0.5931755962},
           {1.0031053586, -1.4434432674, 0.7259556059, -1.4351466631, 0.7373575688}}}},
        {&f::f176400,
         {{{0.8901323314, -1.5009612705, 0.6494370936, -1.4745092504, 0.5660214452},
           {1.0028456607, -1.3759287888, 0.7057132206, -1.3662171888, 0.7182704813}}}},
        {&f::f128000,
         {{{0.82904674, -1.2857071177, 0.517278863, -1.2447080812, 0.3873246396},
           {1.0530225766, -0.6930304551, 0.1399037771, -0.6813732575, 0.2045835513}}}},
    };
    return table;
}

std::uint32_t profile_index(speaker_profile const* profile) {
    return speaker_table_lookup(profile_index_table(), profile);
}

std::uint32_t combination_index(speaker_combination const* group) {
    return speaker_table_lookup(combination_index_table(), group);
}

std::vector<shelf_biquad> height_shelf_biquads(sampling_frequency const* rate, bool wanted) {
    if (!wanted) {
        return {};
    }
    // Searches by hand instead of calling speaker_table_lookup, because a missing rate must give
    // an empty result here and not an exception.
    for (auto const& [r, biquads] : height_shelf_table()) {
        if (r != rate) {
            continue;
        }
        double dc_gain = 1.0;
        for (auto const& b : biquads) {
            // At 0 Hz a biquad's gain is the sum of its b values over 1 + a1 + a2, and the gains
            // of a cascade multiply. At 48 kHz the two sections give about 0.873 and 0.451, so
            // dc_gain is about 0.394, or -8.1 dB.
            dc_gain *= (b[0] + b[1] + b[2]) / (1.0 + b[3] + b[4]);
        }
        std::vector<shelf_biquad> out(biquads.begin(), biquads.end());
        // Only b0, b1 and b2 are divided. That changes the gain but leaves the shape of the
        // response and the poles as they were, and doing it in one section is enough for the whole
        // cascade.
        for (std::size_t i = 0; i < 3; ++i) {
            out[1][i] /= dc_gain;
        }
        return out;
    }
    return {};
}

}  // namespace qor::gn4_priv
