// What the back-end stands on comes up and goes down in a fixed order: the dispatcher queue and
// the worker pool run, the main-thread context is installed, and nothing is left afterwards.

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/gui_wait.h"
#include "support/fakes/fake_network_device.h"
#include "support/gate.h"
#include "ui/shell/back_end_initializer.h"
#include "ui/qml_types/context.h"
#include "ui/shell/firmware_folder.h"

namespace {

using qor3_qml_cpp::back_end_initializer;
using qor3_qml_cpp::context;
using qor::test::eventually;
using qor::test::pump_until;

// The process's threads by id. Counting them alone would take in the threads of an earlier test
// of the process that are still on their way out (a detached pool worker), and then miss them.
std::set<std::string> thread_ids() {
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ids.insert(entry.path().filename().string());
    }
    return ids;
}

// The threads in `now` that were not in `before`.
std::size_t started_since(const std::set<std::string>& before, const std::set<std::string>& now) {
    std::size_t n = 0;
    for (const auto& id : now) {
        n += before.count(id) == 0 ? 1 : 0;
    }
    return n;
}

bool on_gui_thread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Nothing leaves the machine: the network finder listens and queries on 127.0.0.1 at ports
// nobody answers on.
qor::discovery_settings loopback_discovery() {
    qor::discovery_settings settings;
    const auto query_port = qor::test::free_udp_port();
    settings.finder_config = [query_port] {
        qor::mini_pals::discovery_and_connection::finder_config config;
        config.network.bind_address = "127.0.0.1";
        config.network.bind_port = qor::test::free_udp_port();
        config.network.broadcast_address = "127.0.0.1";
        config.network.broadcast_port = query_port;
        return config;
    };
    return settings;
}

back_end_initializer::options loopback_options(unsigned hardware_threads = 8) {
    back_end_initializer::options o;
    o.hardware_threads = [hardware_threads] { return hardware_threads; };
    o.discovery = loopback_discovery();
    return o;
}

TEST(back_end_initializer, reads_the_hardware_threads_once_and_starts_the_pool_at_its_minimum) {
    int reads = 0;
    auto o = loopback_options();
    o.hardware_threads = [&reads] {
        ++reads;
        return 16u;
    };
    back_end_initializer init(std::move(o));
    EXPECT_EQ(reads, 1);
    ASSERT_NE(init.tp(), nullptr);
    EXPECT_EQ(init.tp()->min_workers(), qor::worker_threadpool::default_min_workers(16));
    EXPECT_EQ(init.tp()->max_workers(), qor::worker_threadpool::default_max_workers(16));
    EXPECT_EQ(init.tp()->worker_count(), init.tp()->min_workers());
}

TEST(back_end_initializer, the_firmware_folder_is_beside_the_executables_folder_and_ends_with_the_separator) {
    back_end_initializer init(loopback_options());
    const QString text = QString::fromStdString(init.firmware_folder());
    EXPECT_TRUE(text.endsWith(QDir::separator())) << text.toStdString();
    QDir executable(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(executable.cdUp());
    EXPECT_EQ(text, executable.absolutePath() + "/firmware/");
    EXPECT_FALSE(text.contains("..")) << text.toStdString();
}

TEST(back_end_initializer, the_firmware_folder_text_resolves_the_parent_and_keeps_one_trailing_separator) {
    struct row {
        QString executable_folder;
        std::string firmware;
    };
    const row rows[] = {
        {"/opt/qor_talvane/bin", "/opt/qor_talvane/firmware/"},
        {"/opt/qor_talvane/bin/", "/opt/qor_talvane/firmware/"},
        {"/home/ann/build/release/./bin", "/home/ann/build/release/firmware/"},
        {"/home/ann/other/../build/bin", "/home/ann/build/firmware/"},
        {"/Applications/QOR Talvane.app/Contents/MacOS", "/Applications/QOR Talvane.app/Contents/firmware/"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(qor3_qml_cpp::firmware_folder_beside(r.executable_folder), r.firmware)
            << r.executable_folder.toStdString();
    }
}

TEST(back_end_initializer, after_construction_the_queue_and_the_pool_run_and_the_context_is_installed) {
    ASSERT_FALSE(context::main_thread);
    // A runtime may start a helper thread of its own with the process's first thread (the thread
    // checker does): a thread of the test's, running while everything is counted, brings it in
    // before the baseline is read.
    struct held_thread {
        qor::test::gate counted;
        std::thread thread{[this] { counted.wait(); }};
        ~held_thread() {
            counted.open();
            thread.join();
        }
    } first;
    const auto before = thread_ids();
    {
        back_end_initializer init(loopback_options(8));
        const auto workers = qor::worker_threadpool::default_min_workers(8);
        EXPECT_EQ(started_since(before, thread_ids()), 1 + workers) << "the dispatcher thread and the pool's minimum";
        ASSERT_TRUE(context::main_thread);
        EXPECT_NE(init.qor_lib(), nullptr);

        std::thread::id dispatcher_thread;
        init.dispatcher()->sync_impl([&] { dispatcher_thread = std::this_thread::get_id(); });
        EXPECT_NE(dispatcher_thread, std::this_thread::get_id());
        EXPECT_TRUE(init.dispatcher()->running());
    }
    EXPECT_FALSE(context::main_thread);
    // A joined thread's entry can outlive the join by a moment.
    EXPECT_TRUE(eventually([&] { return started_since(before, thread_ids()) == 0; }))
        << "no dispatcher thread and no pool worker is left: " << started_since(before, thread_ids());
}

TEST(back_end_initializer, a_post_during_the_destruction_is_refused_without_a_crash) {
    auto init = std::make_unique<back_end_initializer>(loopback_options());
    std::atomic<bool> waiting{false};
    std::atomic<bool> waiting_call_ran{false};
    std::atomic<bool> late_calls_ran{false};
    std::atomic<bool> refused_rt{false};
    // A pool task waits on the GUI thread while the back-end goes down; the pool's end waits for
    // it, so the context it posts to still exists, and refuses.
    auto* ctx = context::main_thread.get();
    init->tp()->emplace([&, ctx] {
        waiting = true;
        ctx->run_sync([&] { waiting_call_ran = true; });
        ctx->run([&] { late_calls_ran = true; });
        ctx->run_sync([&] { late_calls_ran = true; });
        try {
            ctx->run_sync_rt<int>([] { return 1; });
        } catch (const std::runtime_error&) {
            refused_rt = true;
        }
    });
    ASSERT_TRUE(eventually([&] { return waiting.load(); }));
    init.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(waiting_call_ran);
    EXPECT_FALSE(late_calls_ran);
    EXPECT_TRUE(refused_rt);
    EXPECT_FALSE(context::main_thread);
}

class discovery_screen_stand_in : public QObject {
    Q_OBJECT

public:
    std::vector<std::shared_ptr<qor::dev_info_t>> found;
    bool all_on_gui = true;
    bool stopped = false;

public slots:
    void on_found(std::shared_ptr<qor::dev_info_t> device) {
        all_on_gui = all_on_gui && on_gui_thread();
        found.push_back(std::move(device));
    }
    void on_stopped() { stopped = true; }
};

TEST(back_end_initializer, the_demo_library_reports_the_simulated_devices_on_the_gui_thread) {
    back_end_initializer init(loopback_options());
    init.set_demo(true);
    discovery_screen_stand_in screen;
    auto& ctx = *context::main_thread;
    auto* proc = init.qor_lib()->get_discovery_proc();
    ASSERT_NE(proc, nullptr);
    proc->start_discovery(ctx.shim(&discovery_screen_stand_in::on_found, &screen), [](auto) {}, [](auto) {},
                          [](auto) {}, ctx.shim(&discovery_screen_stand_in::on_stopped, &screen));
    // The three subwoofers and the three receivers, in whatever order their finders report them.
    const bool all = pump_until([&] { return screen.found.size() >= 6; });
    if (proc->cancel()) {
        EXPECT_TRUE(pump_until([&] { return screen.stopped; }));
    }
    ASSERT_TRUE(all) << "found " << screen.found.size();
    EXPECT_TRUE(screen.all_on_gui);
    std::set<std::string> brands;
    for (const auto& d : screen.found) {
        EXPECT_TRUE(d->is_demo());
        EXPECT_EQ(d->path(), "demo mode");
        brands.insert(d->brand_name());
    }
    EXPECT_EQ(brands, (std::set<std::string>{"Holmund", "Selcourt", "Verrin"}));
}

TEST(back_end_initializer_test, the_empty_settings_list_outlives_every_back_end) {
    QAbstractListModel* before = back_end_initializer::empty_settings_rows();
    ASSERT_NE(before, nullptr);
    {
        back_end_initializer init(loopback_options());
        EXPECT_EQ(back_end_initializer::empty_settings_rows(), before);
    }
    EXPECT_EQ(before->rowCount(), 0);
    EXPECT_EQ(before->parent(), nullptr);
    EXPECT_EQ(before->roleNames().value(Qt::UserRole + 1), "value");
}

}  // namespace

#include "back_end_initializer_test.moc"
