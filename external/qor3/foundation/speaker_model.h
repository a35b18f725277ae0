#pragma once
// The named things every table of the program is keyed by: speaker profiles, measurement
// positions, sampling frequencies, speaker groups (combinations) and speakers.
//
// Each is an interface with one built-in implementation whose instances are process-wide
// singletons. Two keys are the same thing exactly when their pointers are equal; files store the
// name, and the lookups below turn a name back into the pointer. Device families may add
// implementations of their own; the lookups here only know the built-in singletons.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/target_profile_serializer.h"

namespace qor {

class speaker_profile {
public:
    virtual std::string_view name() const = 0;
    virtual ~speaker_profile() = default;
};

class measurement_position {
public:
    virtual std::string_view name() const = 0;
    virtual std::int64_t number() const = 0;
    virtual ~measurement_position() = default;
};

class sampling_frequency {
public:
    virtual std::string_view name() const = 0;
    virtual double hz() const = 0;
    virtual ~sampling_frequency() = default;
};

class speaker_combination {
public:
    virtual std::string_view name() const = 0;
    // Whether this is a subwoofer group.
    virtual bool isSub() const = 0;
    virtual ~speaker_combination() = default;
};

class speaker {
public:
    virtual std::string_view name() const = 0;
    virtual speaker_combination const* combination() const = 0;
    virtual bool isSub() const = 0;
    // The band (low, high, in Hz) over which the level calculation averages the response.
    virtual std::pair<double, double> sensitivity_range() const = 0;
    // Selects the optimiser's extra settings for this speaker: 0, 1 or 2.
    virtual std::int32_t extra_optimization_configuration() const = 0;
    virtual ~speaker() = default;

    // The "None" speaker, basic_speaker::not_a_speaker().
    static speaker const* none();
};

// The singletons are immutable and never copied; all names stay valid for the life of the process.

class basic_speaker_profile final : public speaker_profile {
public:
    constexpr explicit basic_speaker_profile(std::string_view name) : name_(name) {}
    basic_speaker_profile(const basic_speaker_profile&) = delete;
    basic_speaker_profile& operator=(const basic_speaker_profile&) = delete;

    std::string_view name() const override { return name_; }

    static const basic_speaker_profile profile1;
    static const basic_speaker_profile profile2;
    static const basic_speaker_profile profile3;
    static const basic_speaker_profile profile4;

    // Throws lookup_error "Invalid name lookup in basic_speaker_profile::lookup".
    static speaker_profile const* lookup(std::string_view name);

private:
    std::string_view name_;
};

class basic_measurement_position final : public measurement_position {
public:
    constexpr basic_measurement_position(std::int64_t number, std::string_view name)
        : number_(number), name_(name) {}
    basic_measurement_position(const basic_measurement_position&) = delete;
    basic_measurement_position& operator=(const basic_measurement_position&) = delete;

    std::string_view name() const override { return name_; }
    std::int64_t number() const override { return number_; }

    // "Position 1" (number 1) to "Position 20" (number 20).
    static const basic_measurement_position position1, position2, position3, position4, position5,
        position6, position7, position8, position9, position10, position11, position12, position13,
        position14, position15, position16, position17, position18, position19, position20;

    // The twenty positions in number order. Built during static initialisation of this library;
    // a static initialiser elsewhere must use positions() instead, which is ready at any time.
    static const std::vector<measurement_position const*> all_positions;
    static const std::vector<measurement_position const*>& positions();

    // Throws lookup_error "Invalid name lookup in basic_measurement_position::lookup".
    static measurement_position const* lookup(std::string_view name);

private:
    std::int64_t number_;
    std::string_view name_;
};

// Looking a rate up by name is the device profile's business (its sampling_frequency_from), so
// there is no lookup here.
class basic_sampling_frequency final : public sampling_frequency {
public:
    constexpr basic_sampling_frequency(std::string_view name, double hz) : name_(name), hz_(hz) {}
    basic_sampling_frequency(const basic_sampling_frequency&) = delete;
    basic_sampling_frequency& operator=(const basic_sampling_frequency&) = delete;

    std::string_view name() const override { return name_; }
    double hz() const override { return hz_; }

    static const basic_sampling_frequency f32000;   // "32 kHz"
    static const basic_sampling_frequency f44100;   // "44.1 kHz"
    static const basic_sampling_frequency f48000;   // "48 kHz"
    static const basic_sampling_frequency f64000;   // "64 kHz"
    static const basic_sampling_frequency f88200;   // "88.2 kHz"
    static const basic_sampling_frequency f96000;   // "96 kHz"
    static const basic_sampling_frequency f128000;  // "128 kHz"
    static const basic_sampling_frequency f176400;  // "176.4 kHz"
    static const basic_sampling_frequency f192000;  // "192 kHz"
    static const basic_sampling_frequency f46875;   // "46.875 kHz"
    static const basic_sampling_frequency f3000;    // "3 kHz"

private:
    std::string_view name_;
    double hz_;
};

class basic_speaker_combination final : public speaker_combination {
public:
    basic_speaker_combination(std::string name, bool is_sub) : name_(std::move(name)), is_sub_(is_sub) {}
    basic_speaker_combination(const basic_speaker_combination&) = delete;
    basic_speaker_combination& operator=(const basic_speaker_combination&) = delete;

    std::string_view name() const override { return name_; }
    bool isSub() const override { return is_sub_; }

    // Built on first use; the same address on every call.
    static speaker_combination const* fronts();               // "Fronts"
    static speaker_combination const* wides();                // "Wides"
    static speaker_combination const* centers();              // "Centers"
    static speaker_combination const* surrounds();            // "Surrounds"
    static speaker_combination const* backs();                // "Backs"
    static speaker_combination const* heights_1();            // "Heights 1"
    static speaker_combination const* heights_2();            // "Heights 2"
    static speaker_combination const* heights_3();            // "Heights 3"
    static speaker_combination const* tallows();              // "Tallow(s) 55K", subwoofer group
    static speaker_combination const* subwoofers();           // "Subwoofers", subwoofer group
    static speaker_combination const* subwoofer1();           // "Subwoofer 1", subwoofer group
    static speaker_combination const* subwoofer2();           // "Subwoofer 2", subwoofer group
    static speaker_combination const* subwoofer3();           // "Subwoofer 3", subwoofer group
    static speaker_combination const* subwoofer4();           // "Subwoofer 4", subwoofer group
    static speaker_combination const* channel_1_speaker();    // "Channel 1 (Speaker)"
    static speaker_combination const* channel_2_speaker();    // "Channel 2 (Speaker)"
    static speaker_combination const* channel_1_subwoofer();  // "Channel 1 (Sub)", subwoofer group
    static speaker_combination const* channel_2_subwoofer();  // "Channel 2 (Sub)", subwoofer group
    static speaker_combination const* not_a_speaker_combination();  // "none"; never found by lookup

    // Also accepts "Subwoofer 1 " (one trailing blank) for Subwoofer 1; never finds "none".
    // Throws lookup_error "Invalid name lookup in basic_speaker_combination::lookup".
    static speaker_combination const* lookup(std::string_view name);

private:
    std::string name_;
    bool is_sub_;
};

class basic_speaker final : public speaker {
public:
    // The range and configuration follow the group: a subwoofer group gives 30-120 Hz and
    // configuration 0, any other group 300-3000 Hz and configuration 1.
    basic_speaker(std::string name, speaker_combination const& group);
    basic_speaker(std::string name, speaker_combination const& group, double low_hz, double high_hz,
                  std::int32_t configuration);
    basic_speaker(const basic_speaker&) = delete;
    basic_speaker& operator=(const basic_speaker&) = delete;

    std::string_view name() const override { return name_; }
    speaker_combination const* combination() const override { return group_; }
    bool isSub() const override { return group_->isSub(); }
    std::pair<double, double> sensitivity_range() const override { return range_; }
    std::int32_t extra_optimization_configuration() const override { return configuration_; }

    // Built on first use (after their group); the same address on every call.
    static speaker const* left();                 // "Front Left", Fronts
    static speaker const* right();                // "Front Right", Fronts
    static speaker const* left_wide();            // "Left Wide", Wides
    static speaker const* right_wide();           // "Right Wide", Wides
    static speaker const* combined_speaker();     // "Speaker", Fronts; never found by lookup
    static speaker const* center();               // "Center", Centers
    static speaker const* surround_left();        // "Surround Left", Surrounds
    static speaker const* surround_right();       // "Surround Right", Surrounds
    static speaker const* back_left();            // "Back Left", Backs
    static speaker const* back_right();           // "Back Right", Backs
    static speaker const* height_1_left();        // "Height 1 Left", Heights 1
    static speaker const* height_1_right();       // "Height 1 Right", Heights 1
    static speaker const* height_2_left();        // "Height 2 Left", Heights 2
    static speaker const* height_2_right();       // "Height 2 Right", Heights 2
    static speaker const* height_3_left();        // "Height 3 Left", Heights 3
    static speaker const* height_3_right();       // "Height 3 Right", Heights 3
    static speaker const* not_a_speaker();        // "None", group "none"; never found by lookup
    static speaker const* subwoofer();            // "Subwoofer", Subwoofers
    static speaker const* subwoofer1();           // "Subwoofer 1", Subwoofer 1
    static speaker const* subwoofer2();           // "Subwoofer 2", Subwoofer 2
    static speaker const* subwoofer3();           // "Subwoofer 3", Subwoofer 3
    static speaker const* subwoofer4();           // "Subwoofer 4", Subwoofer 4
    static speaker const* subwoofer_left();       // "Subwoofer Left", Subwoofers
    static speaker const* subwoofer_right();      // "Subwoofer Right", Subwoofers
    static speaker const* left_speaker();         // "Left", Fronts
    static speaker const* right_speaker();        // "Right", Fronts
    static speaker const* channel_1_speaker();    // "Channel 1 (Speaker)"
    static speaker const* channel_2_speaker();    // "Channel 2 (Speaker)"
    static speaker const* channel_1_subwoofer();  // "Channel 1 (Sub)"
    static speaker const* channel_2_subwoofer();  // "Channel 2 (Sub)"
    static speaker const* left_woofer();          // "Left Woofer", Subwoofers, 200-400 Hz, 2
    static speaker const* right_woofer();         // "Right Woofer", Subwoofers, 200-400 Hz, 2
    static speaker const* zuv_model_speaker();    // "Ostrel 6J", Subwoofers, 50-300 Hz, 2
    static speaker const* t55k();                 // "Tallow 55K", Tallow(s) 55K, 40-150 Hz, 2
    static speaker const* t55k_left();            // "Tallow 55K - Left", Tallow(s) 55K, 40-150 Hz, 2
    static speaker const* t55k_right();           // "Tallow 55K - Right", Tallow(s) 55K, 40-150 Hz, 2

    // Also accepts "Tallows 55K", "Tallows 55K - Left" and "Tallows 55K - Right" for the three
    // Tallow speakers; never finds "Speaker" or "None".
    // Throws lookup_error "Invalid name lookup in basic_speaker::lookup".
    static speaker const* lookup(std::string_view name);

private:
    std::string name_;
    speaker_combination const* group_;
    std::pair<double, double> range_;
    std::int32_t configuration_;
};

}  // namespace qor
