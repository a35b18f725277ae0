#pragma once
// A customisation-row visitor that records every row it is shown, in order: its kind, its
// label, whether it is enabled, and the properties a screen would edit, so that a test can
// read a family's rows and edit them as the configuration screen does. It also counts every
// notification of each recorded property and keeps one log of them all, in the order they
// came, so that a test can see which rows an edit touched and in what order. The counters and
// the log are shared with the monitors, which stay on the rows; the recorded pointers are the
// rows' own, so the rows must outlive any reading of them.

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/measurement_context.h"
#include "foundation/type_erased_binding.h"

namespace qor::test {

// How often each property of one row has been notified since it was recorded.
struct row_notifications {
    int name = 0;
    int enabled = 0;
    int value = 0;  // the text, the flag, the selector's index or the real value
    int labels = 0;
    int range = 0;

    bool operator==(const row_notifications&) const = default;
};

// What a row shows: {label, kind, enabled, value, choice labels}. The value is the text, "on" or
// "off", the selector's index, or the real row's formatted value.
struct row_view {
    std::string label;
    std::string kind;
    bool enabled = false;
    std::string value;
    std::vector<std::string> labels;

    bool operator==(const row_view&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, row_view const& r) {
    out << "{" << r.label << ", " << r.kind << ", " << (r.enabled ? "enabled" : "disabled") << ", " << r.value;
    for (auto const& l : r.labels) {
        out << ", " << l;
    }
    return out << "}";
}

struct recorded_row {
    std::string kind;  // "text", "bool", "selector", "real" or "static"
    basic_property<std::string>* name = nullptr;
    basic_property<bool>* enabled = nullptr;
    basic_property<std::string>* text = nullptr;
    basic_property<bool>* flag = nullptr;
    basic_property<int>* index = nullptr;
    basic_property<std::vector<std::string>>* labels = nullptr;
    basic_property<double>* real = nullptr;
    basic_property<value_descriptor_t<double>>* range = nullptr;
    std::function<std::string(double)> to_text = {};
    value_descriptor_t<unsigned long> length{};
    std::shared_ptr<row_notifications> counts = std::make_shared<row_notifications>();

    std::string label() const { return name->get(); }
    bool is_enabled() const { return enabled->get(); }

    row_view view() const {
        row_view v{label(), kind, is_enabled(), {}, {}};
        if (text) v.value = text->get();
        if (flag) v.value = flag->get() ? "on" : "off";
        if (index) v.value = std::to_string(index->get());
        if (labels) v.labels = labels->get();
        if (real) v.value = to_text ? to_text(real->get()) : std::to_string(real->get());
        return v;
    }
};

class recorded_rows : public type_erased_bind_handler {
public:
    recorded_rows() = default;
    explicit recorded_rows(measurement_context::binding_rows const& rows) { record(rows); }
    // Shares the log of another record, so that the notifications of several groups of rows
    // (the profile-wide ones and each profile's) land in one sequence.
    recorded_rows(measurement_context::binding_rows const& rows, std::shared_ptr<std::vector<std::string>> shared_log)
        : log_(std::move(shared_log)) {
        record(rows);
    }

    void record(measurement_context::binding_rows const& rows) {
        for (auto const& row : rows) {
            row->accept(*this);
        }
    }

    // Logs each notification of a property that is not a row, such as a measured-speaker list,
    // as "<what>"; returns the counter of its notifications.
    template <class T>
    std::shared_ptr<int> watch(basic_property<T>& property, std::string what) {
        auto count = std::make_shared<int>(0);
        property.add_monitor([count, log = log_, what](T) {
            ++*count;
            log->push_back(what);
        });
        return count;
    }

    // The first row with this label; throws std::out_of_range when there is none.
    recorded_row const& at(std::string const& label) const {
        for (auto const& r : rows) {
            if (r.label() == label) {
                return r;
            }
        }
        throw std::out_of_range("no row labelled " + label);
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (auto const& r : rows) {
            out.push_back(r.label());
        }
        return out;
    }
    std::vector<row_view> table() const {
        std::vector<row_view> out;
        for (auto const& r : rows) {
            out.push_back(r.view());
        }
        return out;
    }
    // Every notification so far, each as "<row label>: <property>" ("name", "enabled", "value",
    // "index", "labels", "range") or as a watched property's text.
    std::vector<std::string> const& log() const { return *log_; }
    std::shared_ptr<std::vector<std::string>> shared_log() const { return log_; }
    void clear_log() const { log_->clear(); }

    void handle_text(name_t& n, enabled_t& e, basic_property<std::string>& v,
                     value_descriptor_t<unsigned long> const& allowed) override {
        recorded_row r{"text", &n, &e, &v};
        r.length = allowed;
        add(std::move(r), [&](recorded_row& row) { count(v, row, &row_notifications::value, "value"); });
    }
    void handle_bool(name_t& n, enabled_t& e, basic_property<bool>& v) override {
        add({"bool", &n, &e, nullptr, &v},
            [&](recorded_row& row) { count(v, row, &row_notifications::value, "value"); });
    }
    void handle_selector(name_t& n, enabled_t& e, basic_property<int>& i,
                         basic_property<std::vector<std::string>>& l) override {
        add({"selector", &n, &e, nullptr, nullptr, &i, &l}, [&](recorded_row& row) {
            count(i, row, &row_notifications::value, "index");
            count(l, row, &row_notifications::labels, "labels");
        });
    }
    void handle_real(name_t& n, enabled_t& e, basic_property<double>& v, basic_property<value_descriptor_t<double>>& r,
                     std::function<std::string(double)> to_text) override {
        recorded_row row{"real", &n, &e, nullptr, nullptr, nullptr, nullptr, &v, &r};
        row.to_text = std::move(to_text);
        add(std::move(row), [&](recorded_row& x) {
            count(v, x, &row_notifications::value, "value");
            count(r, x, &row_notifications::range, "range");
        });
    }
    void handle_real(name_t& n, enabled_t& e, basic_property<double>& v,
                     basic_property<value_descriptor_t<double>>& r) override {
        add({"real", &n, &e, nullptr, nullptr, nullptr, nullptr, &v, &r}, [&](recorded_row& x) {
            count(v, x, &row_notifications::value, "value");
            count(r, x, &row_notifications::range, "range");
        });
    }
    void handle_static_text(name_t& n, enabled_t& e) override {
        add({"static", &n, &e}, [](recorded_row&) {});
    }

    std::vector<recorded_row> rows;

private:
    template <class T>
    void count(basic_property<T>& property, recorded_row& row, int row_notifications::*member, std::string what) {
        property.add_monitor([counts = row.counts, member, log = log_, text = row.label() + ": " + what](T) {
            ++((*counts).*member);
            log->push_back(text);
        });
    }

    template <class Extra>
    void add(recorded_row row, Extra&& extra) {
        count(*row.name, row, &row_notifications::name, "name");
        count(*row.enabled, row, &row_notifications::enabled, "enabled");
        extra(row);
        rows.push_back(std::move(row));
    }

    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace qor::test
