#pragma once
// The application's road to a device for the family tests: the discovery procedure over the
// finders the test gives and a registry of all models, the devices it lists by the code the
// finder reported, connect_and_query, and the upload and erase procedures on the holder.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/target_profile_manager.h"
#include "file_management/file.h"
#include "procedures/dev_info.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/upload_proc.h"
#include "profiles/registry/all_families.h"
#include "support/fakes/test_dispatcher.h"
#include "support/gate.h"

namespace qor::test {

class discovery_road {
public:
    using proc_t = discovery_and_query_proc;

    // Starts discovery and waits until `devices` models are listed.
    // `kinds`: the connection kinds the discovery enables; `firmware_dir`: where the application's
    // firmware files are (none when empty).
    discovery_road(std::function<mini_pals::discovery_and_connection::finder_config()> finders, std::size_t devices,
                   std::vector<AppConnection> kinds = {AppConnection::usb}, std::string firmware_dir = "") {
        discovery_settings settings;
        settings.clock.sleep = [](std::chrono::milliseconds) { std::this_thread::sleep_for(std::chrono::microseconds(100)); };
        settings.finder_config = std::move(finders);
        proc_ = create_discovery_and_query_proc(&dispatcher, &registry, std::move(kinds), {}, std::move(firmware_dir),
                                                settings);
        proc_->start_discovery(
            [this](std::shared_ptr<dev_info_t> d) {
                // Keyed by the code the finder reported, which the registry resolved.
                auto const* listed = dynamic_cast<dev_info_impl const*>(d.get());
                const std::string code = listed != nullptr ? listed->descriptor().code_name : "?";
                std::lock_guard<std::mutex> lock(mutex_);
                found_[code] = d;
            },
            [](auto) {}, [](auto) {}, [this](proc_t::err_t e) { add("discovery error " + std::to_string(e)); },
            [this] { add("stopped"); });
        EXPECT_TRUE(eventually([this, devices] {
            std::lock_guard<std::mutex> lock(mutex_);
            return found_.size() >= devices;
        }));
    }

    ~discovery_road() {
        if (proc_ && proc_->cancel()) {
            EXPECT_TRUE(eventually([this] { return has("stopped"); }));
        }
        dispatcher.drain();
        proc_.reset();
    }

    std::shared_ptr<dev_info_t> found(std::string const& code) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = found_.find(code);
        return it == found_.end() ? nullptr : it->second;
    }

    // Null when the attempt failed.
    std::shared_ptr<connection_holder> connect(dev_info_t const& device) {
        std::atomic<bool> ended{false};
        std::shared_ptr<connection_holder> holder;
        std::mutex holder_mutex;
        proc_->connect_and_query(
            device, false,
            [this](std::string, std::string, std::function<void(proc_t::firmware_prompt_result_t)> a) {
                a(firmware_answer);
            },
            [] {}, [](std::string, std::string) {}, [](unsigned) {}, [](std::function<void(std::string)> a) { a(""); },
            [this, &ended](proc_t::err_t e) {
                add("connect error " + std::to_string(e));
                ended = true;
            },
            [this, &ended] {
                add("connect canceled");
                ended = true;
            },
            [&](std::shared_ptr<connection_holder> h) {
                {
                    std::lock_guard<std::mutex> lock(holder_mutex);
                    holder = std::move(h);
                }
                ended = true;
            });
        EXPECT_TRUE(eventually([&ended] { return ended.load(); }));
        dispatcher.drain();
        std::lock_guard<std::mutex> lock(holder_mutex);
        return holder;
    }

    // Runs the upload (or, without a document, the erase) to its end; true when it completed.
    bool run_upload(std::shared_ptr<connection_holder> holder, file* document) {
        std::atomic<int> outcome{0};
        auto on_error = [&outcome](upload_proc::err_t) { outcome = 2; };
        auto on_canceled = [&outcome] { outcome = 2; };
        auto on_done = [&outcome] { outcome = 1; };
        auto p = document != nullptr
                     ? upload_proc::build_upload_proc(std::move(holder), "Den", *document, on_error, on_canceled,
                                                      on_done, [](std::uint64_t, std::uint64_t) {})
                     : upload_proc::build_erase_qor_proc(std::move(holder), on_error, on_canceled, on_done,
                                                         [](std::uint64_t, std::uint64_t) {});
        p->start();
        EXPECT_TRUE(eventually([&outcome] { return outcome.load() != 0; }));
        p.reset();
        dispatcher.drain();
        return outcome == 1;
    }

    void add(std::string e) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(std::move(e));
    }
    bool has(std::string const& e) {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::find(events_.begin(), events_.end(), e) != events_.end();
    }

    // How connect answers an offered firmware update.
    proc_t::firmware_prompt_result_t firmware_answer = proc_t::ignore;

    const profile_families families = profiles::make_profile_families();
    const target_profile_manager registry{AppType::all_models, families};
    test_dispatcher dispatcher;

private:
    std::shared_ptr<proc_t> proc_;
    std::mutex mutex_;
    std::vector<std::string> events_;
    std::map<std::string, std::shared_ptr<dev_info_t>> found_;
};

// A document whose one correction is `eq` for the Subwoofer of Profile 1 at `rate`.
inline file subwoofer_document(target_profile const& model, sampling_frequency const* rate,
                               channel_equalization_t const& eq) {
    file doc;
    auto [pre, context] = model.pre_measurement_commands();
    doc.measurement_metadata = audio_measurements_metadata(model.name(), std::move(context));
    doc.channel_equalizations[&basic_speaker_profile::profile1][basic_speaker::subwoofer()].insert_or_assign(rate, eq);
    doc.speaker_mapping.profile_enables.insert_or_assign(&basic_speaker_profile::profile1, true);
    return doc;
}

}  // namespace qor::test
