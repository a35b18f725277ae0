// The families whose devices have no level trim of their own (the powered subwoofers of both
// command sets and over HID, the electrostatic speakers, the speaker pair) carry a level the user
// set by hand in the channel's gain: for each, the upload of a correction with one speaker raised
// by 1 dB at the levels step is the upload of the plain correction with that speaker's gain
// 1 dB up, and differs from the plain one. A level as the levels step chose it changes nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "device/upload_arguments.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor {
namespace {

std::vector<std::string> texts_of(target_profile::generator g) {
    std::vector<std::string> out;
    while (g->hasMore()) {
        command* c = g->pop();
        out.push_back(std::string(c->setter().text) + "|" + std::string(c->getter().text));
    }
    return out;
}

// A correction for every profile, speaker and rate of the model: sections that shape the
// channel, a gain, and levels as the levels step chose them (75 dB reference, each speaker 5 dB
// below it and given +5 dB).
upload_arguments plain_correction(target_capabilities const& caps) {
    upload_arguments a;
    for (auto const* p : caps.profiles) {
        a.profile_enables.insert_or_assign(p, true);
        a.profile_names.insert_or_assign(p, "Den");
        levels_t lv;
        lv.reference_level = {75, 0};
        for (auto const* s : caps.speakers) {
            lv.speaker_level.insert_or_assign(s, reference_level_t{70, 5});
            for (auto const* rate : caps.sampling_frequencies) {
                channel_equalization_t eq;
                eq.gain = 0.8;
                for (int i = 0; i < caps.biquads_per_channel; ++i) {
                    const double r = 0.9 - 0.01 * i;
                    eq.biquads.push_back({1.0 - 0.02 * i, -1.8 + 0.03 * i, 0.85, -2.0 * r, r * r});
                }
                a.equalizations[p][s].insert_or_assign(rate, eq);
            }
        }
        a.levels.insert_or_assign(p, lv);
    }
    return a;
}

struct family_case {
    const char* name;
    target_profile const* model;
    bool paired;  // the speaker pair's measurement context
};

std::vector<family_case> cases() {
    std::vector<family_case> out;
    auto first_of = [](std::vector<target_profile const*> const& models, auto pick) -> target_profile const* {
        for (auto const* m : models) {
            if (pick(*m)) return m;
        }
        return nullptr;
    };
    out.push_back({"older subwoofer", first_of(ozb_subs::models(), [](auto const& m) {
                       return dynamic_cast<ozb_subs const&>(m).get_newer_dsp() == 0;
                   }), false});
    out.push_back({"newer subwoofer", first_of(ozb_subs::models(), [](auto const& m) {
                       return dynamic_cast<ozb_subs const&>(m).get_newer_dsp() != 0;
                   }), false});
    out.push_back({"older USB subwoofer", usb_subs::models().front(), false});
    out.push_back({"HID subwoofer", sc_hg_subs::models().front(), false});
    out.push_back({"single electrostatic", first_of(sc_esl::models(), [](auto const& m) {
                       return m.capabilities().speakers.size() == 1;
                   }), false});
    out.push_back({"paired electrostatic", first_of(sc_esl::models(), [](auto const& m) {
                       return m.capabilities().speakers.size() == 2;
                   }), false});
    out.push_back({"single speaker", tallow_55k::models().front(), false});
    out.push_back({"speaker pair", tallow_55k::models().front(), true});
    return out;
}

std::vector<std::string> upload(family_case const& c, upload_arguments const& a) {
    const tallow_55k_detail::t55k_measurement_context_implementation pair(1, c.paired);
    auto [pre, own] = c.model->pre_measurement_commands();
    measurement_context const* context = dynamic_cast<tallow_55k const*>(c.model) ? &pair : own.get();
    return texts_of(c.model->upload_commands("Den", context, a));
}

TEST(hand_set_gain, a_raised_speaker_goes_out_with_its_gain_raised_on_every_family_without_a_trim) {
    for (family_case const& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.model, nullptr);
        auto const& caps = c.model->capabilities();
        // A speaker the upload sends: the last of the model's, or of the pair's sides.
        speaker const* raised = caps.speakers.back();
        if (dynamic_cast<tallow_55k const*>(c.model) != nullptr) {
            raised = c.paired ? basic_speaker::t55k_right() : basic_speaker::t55k();
        }
        auto const* p1 = caps.profiles.front();
        const upload_arguments plain = plain_correction(caps);
        upload_arguments louder = plain;
        louder.levels.at(p1).speaker_level.at(raised).db_offset += 1.0;
        upload_arguments gained = plain;
        for (auto& [rate, eq] : gained.equalizations.at(p1).at(raised)) eq.gain *= std::pow(10.0, 1.0 / 20.0);

        const auto sent_plain = upload(c, plain);
        const auto sent_louder = upload(c, louder);
        EXPECT_NE(sent_louder, sent_plain);
        EXPECT_EQ(sent_louder, upload(c, gained));
    }
}

TEST(hand_set_gain, levels_as_the_levels_step_chose_them_leave_the_gains) {
    const target_capabilities caps = ozb_subs::models().front()->capabilities();
    const upload_arguments plain = plain_correction(caps);
    auto same_gains = [](calculations::channel_equalizations_map const& a,
                         calculations::channel_equalizations_map const& b) {
        for (auto const& [p, by_speaker] : a) {
            for (auto const& [s, by_rate] : by_speaker) {
                for (auto const& [rate, eq] : by_rate) {
                    auto const& other = b.at(p).at(s).at(rate);
                    if (eq.gain != other.gain || eq.biquads != other.biquads) return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(same_gains(with_hand_set_gain(caps, plain), plain.equalizations));
    upload_arguments no_levels = plain;
    no_levels.levels = {};
    EXPECT_TRUE(same_gains(with_hand_set_gain(caps, no_levels), plain.equalizations));
    upload_arguments lowered = plain;
    auto const* p1 = caps.profiles.front();
    auto const* s = caps.speakers.front();
    lowered.levels.at(p1).speaker_level.at(s).db_offset -= 2.0;
    const auto out = with_hand_set_gain(caps, lowered);
    for (auto const& [rate, eq] : out.at(p1).at(s)) {
        EXPECT_NEAR(eq.gain, 0.8 * std::pow(10.0, -2.0 / 20.0), 1e-12);
        EXPECT_EQ(eq.biquads, plain.equalizations.at(p1).at(s).at(rate).biquads);
    }
}

}  // namespace
}  // namespace qor
