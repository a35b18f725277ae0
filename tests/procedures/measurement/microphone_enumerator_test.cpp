#include "procedures/measurement/microphone_enumerator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using qor::microphone_info;

// A platform enumerator with two real microphones, counting how often it is made and asked.
struct fake_platform : qor::mini_pals::acap::capture_enumerator {
    int* made;
    std::vector<bool>* demo_asks;
    fake_platform(int* made, std::vector<bool>* asks) : made(made), demo_asks(asks) { ++*made; }

    std::vector<microphone_info> enumerate(bool demo) override {
        demo_asks->push_back(demo);
        if (demo) return {microphone_info{3, 0, 0, 0, 0}};
        return {microphone_info{0, 1, 0, 0x1234, 0x0001}, microphone_info{0, 2, 1, 0x1234, 0x0002}};
    }
    std::shared_ptr<qor::microphone_handle> make_handle(size_t index, microphone_info info, std::string path,
                                                       std::string name) override {
        auto h = std::make_shared<qor::microphone_handle>();
        h->device_id = static_cast<uint32_t>(index + 1);
        h->info = info;
        h->calibration_file_path = std::move(path);
        h->calibration_file_name = std::move(name);
        return h;
    }
};

class microphone_enumerator_test : public ::testing::Test {
protected:
    int made = 0;
    std::vector<bool> asks;
    std::shared_ptr<qor::connection_holder> holder = std::make_shared<qor::connection_holder>();

    std::shared_ptr<qor::microphone_enumerator> make() {
        return qor::microphone_enumerator::create(holder, [this] { return std::make_unique<fake_platform>(&made, &asks); });
    }
};

TEST_F(microphone_enumerator_test, lists_the_platforms_microphones_and_makes_the_platform_once) {
    auto e = make();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(e->enumerate().size(), 2u);
    EXPECT_EQ(e->enumerate().size(), 2u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(asks, (std::vector<bool>{false, false}));

    auto h = e->make_handle(1, 7, 8, "/cal/1234_5678.cal", "1234_5678.cal");
    EXPECT_EQ(h->device_id, 2u);
    EXPECT_EQ(h->info.model, 2);
    EXPECT_EQ(h->calibration_file_path, "/cal/1234_5678.cal");
    EXPECT_EQ(h->calibration_file_name, "1234_5678.cal");
    auto plain = e->make_handle(0, 0, 0);
    EXPECT_TRUE(plain->calibration_file_path.empty());
    EXPECT_TRUE(plain->calibration_file_name.empty());
    EXPECT_THROW(e->make_handle(2, 0, 0), std::out_of_range);
}

TEST_F(microphone_enumerator_test, a_simulated_device_offers_only_the_demonstration_microphone) {
    holder->is_demo = true;
    auto e = make();
    const auto list = e->enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, 3);
    EXPECT_EQ(asks, (std::vector<bool>{true}));
    EXPECT_EQ(e->make_handle(0, 0, 0)->info.kind, 3);
    EXPECT_THROW(e->make_handle(1, 0, 0), std::out_of_range);
}

TEST_F(microphone_enumerator_test, make_handle_before_enumerate_throws_without_making_the_platform) {
    auto e = make();
    EXPECT_THROW(e->make_handle(0, 0, 0), std::out_of_range);
    EXPECT_EQ(made, 0);
}

}  // namespace
