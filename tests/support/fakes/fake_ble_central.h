#pragma once
// An in-process Bluetooth LE central with scripted answers: adverts, connect success, failure
// or silence, GATT steps, notifications, write acknowledgements and errors, link loss. Events
// come on its own serial queue, as a real central's do.

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "pals/common/bluetooth/ble_central.h"
#include "pals/common/bluetooth/serial_event_queue.h"

namespace qor::test {

class fake_ble_central : public mini_pals::bluetooth::ble_central {
public:
    using peripheral_id = mini_pals::bluetooth::peripheral_id;
    enum class answer { ok, fail, silent };

    struct gatt {
        std::vector<std::string> services = {"service0001"};
        std::vector<std::string> characteristics = {"char0008", "char000a"};
        answer connect = answer::ok;
        answer disconnect = answer::ok;
        answer services_step = answer::ok;
        answer characteristics_step = answer::ok;
        answer notify_step = answer::ok;
        answer write = answer::ok;
        // The device side: bytes written so far (whole chunks) → bytes to notify back.
        std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& chunk)> on_write;
    };

    explicit fake_ble_central(bool powered = true);
    ~fake_ble_central() override;

    // Scripting (from the test thread).
    void set_gatt(const peripheral_id& p, gatt g);
    void advertise(const peripheral_id& p, std::optional<std::string> local_name);
    void notify(const peripheral_id& p, const std::string& characteristic, std::vector<std::uint8_t> value);
    void drop_link(const peripheral_id& p);
    void power(bool on);
    // Waits until every event posted so far has been delivered.
    void flush();

    // What the transport asked for.
    std::vector<std::vector<std::uint8_t>> writes(const peripheral_id& p);
    std::vector<std::string> scan_filter();
    int connect_requests(const peripheral_id& p);

    // ble_central
    void set_delegate(std::weak_ptr<mini_pals::bluetooth::ble_central_delegate> delegate) override;
    bool powered_on() override;
    bool is_scanning() override;
    void scan(const std::vector<std::string>& service_uuids) override;
    void stop_scan() override;
    void connect(const peripheral_id& p) override;
    void cancel_connection(const peripheral_id& p) override;
    void set_peripheral_delegate(const peripheral_id& p,
                                 std::weak_ptr<mini_pals::bluetooth::ble_peripheral_delegate> delegate) override;
    void discover_services(const peripheral_id& p, const std::vector<std::string>& service_uuids) override;
    void discover_characteristics(const peripheral_id& p, const std::string& service) override;
    void set_notify(const peripheral_id& p, const std::string& characteristic, bool enabled) override;
    void write_with_response(const peripheral_id& p, const std::string& characteristic,
                             const std::vector<std::uint8_t>& value) override;

private:
    gatt gatt_of(const peripheral_id& p);
    template <typename F>
    void to_central(F&& f);
    template <typename F>
    void to_peripheral(const peripheral_id& p, F&& f);

    std::mutex mutex_;
    bool powered_;
    bool scanning_ = false;
    std::vector<std::string> filter_;
    std::weak_ptr<mini_pals::bluetooth::ble_central_delegate> delegate_;
    std::map<peripheral_id, std::weak_ptr<mini_pals::bluetooth::ble_peripheral_delegate>> peripheral_delegates_;
    std::map<peripheral_id, gatt> gatts_;
    std::map<peripheral_id, std::vector<std::vector<std::uint8_t>>> writes_;
    std::map<peripheral_id, int> connects_;
    mini_pals::bluetooth::serial_event_queue queue_;  // last: stopped first
};

}  // namespace qor::test
