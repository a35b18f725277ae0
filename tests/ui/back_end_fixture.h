#pragma once
// A real back-end in folders of its own: each test gets a fresh home whose configuration and
// data folders the back-end finds through the XDG variables, and a discovery that stays on
// loopback.

#include <gtest/gtest.h>

#include <memory>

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

private:
    std::unique_ptr<qor3_qml_cpp::back_end> back_;
};

}  // namespace qor::test
