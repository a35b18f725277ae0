/*
 * Drives the integrated amplifier through a connection obtained from the finder and compares its
 * answers byte for byte. A set is answered with ";", a query with the key, its value and ";", and
 * a refused command with "!" and the command itself. The device keeps its state between commands,
 * so the order of the rows matters. Reconnecting resets part of that state and leaves the rest
 * alone.
 */
#include "simulator/device_shim_lyd_ia.h"

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "shim_test_helpers.h"
#include "simulator/shim_finder.h"

namespace qor::device_shim {
namespace {

namespace dc = ::qor::mini_pals::discovery_and_connection;

// A fresh amplifier reached through the finder, as discovery reaches it.
class lyd_ia_over_connection : public ::testing::Test {
protected:
    // The finder must report the device through check_once first, because that call fills the
    // descriptor which connect needs.
    lyd_ia_over_connection()
        : amp_(std::make_shared<device_shim_lyd_ia>("", std::istringstream("{}"))), finder_({amp_}) {
        dc::hdevice_descriptor_t d;
        EXPECT_TRUE(finder_.check_once(d));
        connection_ = finder_.connect(d, hook_);
    }

    // Sends through the connection but reads straight from the device's output. Only the length of
    // the expected text is used here, to know how many bytes to wait for; the caller compares the
    // content.
    std::string talk(const std::string& text, const std::string& expected) {
        connection_->sendBytes(text.data(), text.size());
        return test::read_at_least(*amp_, expected.size());
    }

    // Members are built in this order and destroyed in reverse: the finder needs amp_ to exist,
    // and the connection is released before the hook, the finder and this reference to the device.
    std::shared_ptr<device_shim> amp_;
    shim_finder finder_;
    dc::device_connection_interruption_hook hook_;
    std::shared_ptr<dc::device_connection> connection_;
};

TEST_F(lyd_ia_over_connection, answers_the_upload_flag_tables_and_volatile_keys) {
    struct row {
        const char* sent;
        const char* answer;
        const char* valid;  // "QORVAL" afterwards
    };
    // Each row in turn on the same device.
    const row rows[] = {
        {"QORVAL?;", "QORVAL1;", "1"},
        {"PRGS10;PRGS1?;", ";PRGS10;", "1"},
        {"PRGS11;PRGS1?;", ";PRGS11;", "0"},
        {"PRGB1000102;PRGB1?;", ";PRGB1000102;", "0"},
        {"PRGF10;PRGF1?;", ";PRGF10;", "0"},
        {"PRGFX;", "!PRGFX;", "0"},
        {"PRGF1100012CCABCD;QORVAL?;", ";QORVAL1;", "1"},
        {"PRGF1X;PRGF1?;", ";PRGF1X;", "1"},
        {"QORSLS33?;", "QORSLS330.0;", "1"},
        {"QORSLS04?;", "!QORSLS04?;", "1"},
        {"QORSPH01?;", "QORSPH010;", "1"},
        {"QORSPO31?;QORSPH32?;", "QORSPO310;!QORSPH32?;", "1"},
        {"QORSPH0120;QORSPH01?;", ";QORSPH0120;", "1"},
        {"QORXOS32?;QORSDS33?;", "QORXOS3280;QORSDS330;", "1"},
        {"QORPNM2?;QORNAM?;QORUPL?;", "QORPNM2Profile3;QORNAM;QORUPL;", "1"},
        {"IDS?;IDF?;IDN?;", "IDS42.0.0;IDFDemo;IDNDEMO;", "1"},
        {"ICN?;ISN01?;Z1SIM?;", "ICN3;ISN01Phono(MM);Z1SIM00;", "1"},
        {"CTRL1;QORMEN1;QORCLS-10.5;", ";;;", "1"},
    };
    // "QORVAL" carries over from row to row. PRGS11 takes it to 0, where it stays through the
    // refused PRGFX, until the long PRGF1 value brings it back to 1; the later PRGF1X leaves it
    // there.
    for (const auto& r : rows) {
        EXPECT_EQ(talk(r.sent, r.answer), r.answer) << r.sent;
        EXPECT_EQ(amp_->read_value("QORVAL"), r.valid) << r.sent;
    }
}

TEST_F(lyd_ia_over_connection, a_reopen_puts_the_volatile_keys_back_and_keeps_the_correction) {
    // Ten sets in one go give ten semicolons. PRGS11 is among them because, as the table above
    // shows, it takes "QORVAL" to 0, and that key is asked for again after the reopen.
    EXPECT_EQ(talk("PRGS11;PRGB1ABCD;PRGF11000;CTRL1;QORSAV1;QORENS1;QORMEN1;QORPRC3;QORCRP1;QORCLS-3;",
                   ";;;;;;;;;;"),
              ";;;;;;;;;;");
    EXPECT_EQ(talk("QORSLS01-4.5;QORSPO001;QORNAM Room;", ";;;"), ";;;");
    connection_->reconnect(hook_);
    const std::string after = "PRGS10;PRGB1;PRGF1;CTRL0;QORSAV0;QORENS0;QORMEN0;QORPRC0;QORCRP0;QORCLS0;";
    EXPECT_EQ(talk("PRGS1?;PRGB1?;PRGF1?;CTRL?;QORSAV?;QORENS?;QORMEN?;QORPRC?;QORCRP?;QORCLS?;", after),
              after);
    // A value is everything behind the key, so the space in front of "Room" must come back as
    // well, and QORSPO001 means key QORSPO00 with value 1.
    const std::string kept = "QORVAL1;QORSLS01-4.5;QORSPO001;QORNAM Room;";
    EXPECT_EQ(talk("QORVAL?;QORSLS01?;QORSPO00?;QORNAM?;", kept), kept);
}

TEST(device_shim_lyd_ia, reports_the_integrated_amplifier_model_with_text_values_only) {
    const auto defaults = make_lyd_ia_default_state();
    EXPECT_EQ(defaults.at(KEY_STYLE), "lyd_pre");
    EXPECT_EQ(defaults.at(KEY_BRAND_NAME), "Verrin");
    // The values have to be text because a query for a stored value of another type is refused.
    for (const auto& [key, value] : defaults.items()) {
        EXPECT_TRUE(value.is_string()) << key;
    }
    device_shim_lyd_ia amp("", std::istringstream("{}"));
    EXPECT_EQ(amp.model_code(), "KX900202");
    EXPECT_EQ(amp.friendly_name(), "Demo");
}

}  // namespace
}  // namespace qor::device_shim
