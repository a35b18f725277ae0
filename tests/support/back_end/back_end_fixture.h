#pragma once
// A real back-end in folders of its own: each test gets a fresh home whose configuration and
// data folders the back-end finds through the XDG variables, and a discovery that stays on
// loopback.

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <utility>
#include <vector>

#include "support/fakes/loopback_http_server.h"
#include "support/temp_folder.h"
#include "ui/shell/back_end.h"
#include "ui/shell/back_end_initializer.h"

namespace qor::test {

// The network finder listens and queries on 127.0.0.1 at ports nobody answers on.
qor3_qml_cpp::back_end_initializer::options loopback_back_end_options();

// Points HOME, XDG_CONFIG_HOME and XDG_DATA_HOME into `home` and creates the application's
// configuration and data folders there, as start-up does.
void use_home(const temp_folder& home);

class back_end_test : public ::testing::Test {
protected:
    back_end_test();
    ~back_end_test() override;

    // Made on first use, so a test may prepare the settings file first.
    qor3_qml_cpp::back_end& back();
    bool made() const { return back_ != nullptr; }
    std::filesystem::path config_path(const std::string& name) const;

    temp_folder home;
    // The screens' core procedures of the back-end made next (a test puts fakes in its slots
    // before the first back()).
    qor3_qml_cpp::screen_procedures procedures;
    // The download server of every back-end a test makes (404 to everything until the test
    // scripts it), so that no download ever leaves the machine.
    loopback_http_server download_server;

private:
    // HOME and the XDG folders as the test found them: whether set, and to what.
    std::vector<std::pair<bool, QByteArray>> found_home;
    std::unique_ptr<qor3_qml_cpp::back_end> back_;
};

}  // namespace qor::test
