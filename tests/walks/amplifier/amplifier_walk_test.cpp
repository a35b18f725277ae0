// The whole correction wizard in the real window on the simulated integrated amplifier (the
// driver is amplifier_walk.cpp), phase adjustment included, and what it leaves in the amplifier's
// state and the saved document.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

TEST(amplifier_walk, the_whole_wizard_on_the_amplifier_with_its_phase_adjustment) {
    walk_runner runner;
    const walk_result r = runner.run("the_whole_wizard_on_the_amplifier");
    expect_clean_end(r);
    EXPECT_FALSE(r.has("missing_row")) << r["missing_row"];

    // Connected, configured and measured: the amplifier's state was read into five cards.
    qor::test::expect_facts(r, {
        {"listed_model", "Stereo Integrated Amplifier"},
        {"listed_name", "Demo"},
        {"connecting_message", "Connection Complete"},
        {"complete_status", "Measurements Complete"},
        {"measured_delays", "Front Left=0,Front Right=0,Subwoofer 1=0,Subwoofer 2=0"},
    });
    const auto cards = split(r["configuration_cards"], ',');
    ASSERT_EQ(cards.size(), 5u) << r["configuration_cards"];
    EXPECT_EQ(cards[0], "Profile Wide Settings:Units=Metric");
    EXPECT_NE(cards[1].find("Measurement A"), std::string::npos) << cards[1];
    EXPECT_NE(cards[1].find("3.45 m"), std::string::npos) << cards[1];
    EXPECT_NE(cards[1].find("Subwoofer(s)=Two Subs (Mono)"), std::string::npos) << cards[1];

    // The Levels step shows the units and a distance per speaker, in either unit.
    EXPECT_NE(r["levels_card_list"].find("Units=Metric"), std::string::npos) << r["levels_card_list"];
    const std::string metric = "Front Left=Distance=3.45 m,Front Right=Distance=3.45 m,Subwoofer 1=Distance=3.45 m,"
                               "Subwoofer 2=Distance=3.45 m";
    EXPECT_EQ(r["levels_distances_metric"], metric);
    EXPECT_EQ(r["levels_distances_imperial"],
              "Front Left=Distance=11' 4\",Front Right=Distance=11' 4\",Subwoofer 1=Distance=11' 4\","
              "Subwoofer 2=Distance=11' 4\"");
    EXPECT_EQ(r["levels_distances_metric_again"], metric);
    // A change of unit reaches every distance label, those at 0 as well.
    const auto imperial = split(r["configuration_distances_imperial"], '|');
    const auto metric_labels = split(r["configuration_distances_metric"], '|');
    ASSERT_GE(imperial.size(), 2u) << r["configuration_distances_imperial"];
    EXPECT_EQ(metric_labels.size(), imperial.size());
    for (const auto& label : imperial) EXPECT_EQ(label.back(), '"') << label;
    for (const auto& label : metric_labels) EXPECT_TRUE(label.ends_with(" m")) << label;
    // Rows may take two lines: at the grid's smallest zoom no label loses its end.
    EXPECT_EQ(r["targets_smallest_zoom"], "70");
    EXPECT_EQ(r["targets_cut_labels_at_smallest_zoom"], "");
    // Both subwoofer groups on the Targets step.
    EXPECT_NE(r["targets_card_list"].find(",Subwoofer 1:"), std::string::npos) << r["targets_card_list"];
    EXPECT_NE(r["targets_card_list"].find(",Subwoofer 2:"), std::string::npos) << r["targets_card_list"];

    // The upload: what the amplifier holds afterwards.
    qor::test::expect_facts(r, {
        {"offer_title", "An Upload is Available"},
        {"upload_complete_title", "Upload complete."},
        {"upload_QORVAL", "1"},
        {"upload_QORSM0", "2"},
        {"upload_QORSM3", "2"},
        {"upload_QORSDS00", "69"},
        {"upload_QORSDS03", "69"},
        {"upload_QORXOS00", "80"},
        {"upload_QORNAM", "QOR Talvane"},
        {"upload_phase_button_visible", "1"},
        {"upload_phase_item_shown", "1"},
        {"upload_phase_button_text", "Launch Automatic Phase Adjustment"},
    });
    // Every output's level was sent in half decibels.
    for (const char* key : {"upload_QORSLS00", "upload_QORSLS01", "upload_QORSLS02", "upload_QORSLS03"}) {
        const double level = std::stod(r[key]);
        EXPECT_EQ(level * 2, static_cast<double>(static_cast<long>(level * 2))) << key << "=" << r[key];
    }

    // The phase adjustment after the upload, then the second upload with its phase and polarity.
    qor::test::expect_facts(r, {
        {"phase_cancel_back_at", "review"},
        {"phase_status_at_prompt", "Place your microphone at the primary listening position, pointing towards the ceiling."},
        {"phase_continue_at_prompt", "Resume"},
        {"phase_done_title", "Done"},
        {"phase_status_done", "Done"},
    });
    const std::regex curve_name("-?[0-9.]+ \\(-?[0-9]+\\.[0-9]{2}\\)");
    const auto measuring = split(r["phase_legend_while_measuring"], ',');
    EXPECT_GE(measuring.size(), 2u);
    for (const auto& name : measuring) EXPECT_TRUE(std::regex_match(name, curve_name)) << name;
    // The last speaker's curves, each in a colour of its own.
    const auto colors = split(r["phase_legend_colors_done"], ',');
    EXPECT_EQ(colors.size(), split(r["phase_legend_done"], ',').size());
    EXPECT_GE(colors.size(), 4u) << r["phase_legend_done"];
    EXPECT_EQ(std::set<std::string>(colors.begin(), colors.end()).size(), colors.size()) << r["phase_legend_colors_done"];
    const auto filters = split(r["phase_filters"], ',');
    ASSERT_EQ(filters.size(), 2u) << r["phase_filters"];
    EXPECT_EQ(filters[0].rfind("Subwoofer 1=", 0), 0u) << filters[0];
    EXPECT_EQ(filters[1].rfind("Subwoofer 2=", 0), 0u) << filters[1];
    for (int output = 0; output < 2; ++output) {
        const double phase = std::stod(filters[output].substr(filters[output].find('=') + 1));
        const std::string key = "second_upload_QORSPH0" + std::to_string(output);
        EXPECT_EQ(std::stod(r[key]), phase > 180 ? phase - 180 : phase) << key;
        EXPECT_EQ(r["second_upload_QORSPO0" + std::to_string(output)], phase > 180 ? "1" : "0");
    }
    EXPECT_EQ(r["second_upload_QORVAL"], "1");

    // Saved, closed and reopened with the phase filters.
    EXPECT_EQ(r["saved_exists"], "1");
    EXPECT_EQ(r["recent_files"], "Amplifier Room");
    EXPECT_EQ(r["reopened_phase_filters"], r["saved_phase_filters"]);
    EXPECT_EQ(split(r["reopened_phase_filters"], ',').size(), 2u);
    EXPECT_EQ(r["prompt_after_reopening"], "0");
}

}  // namespace
