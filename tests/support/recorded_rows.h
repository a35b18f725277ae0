#pragma once
// A customisation-row visitor that records every row it is shown, in order: its kind, its
// label, whether it is enabled, and the properties a screen would edit, so that a test can
// read a family's rows and edit them as the configuration screen does. The recorded pointers
// are the rows' own: the rows must outlive the record.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/measurement_context.h"
#include "foundation/type_erased_binding.h"

namespace qor::test {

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

    std::string label() const { return name->get(); }
    bool is_enabled() const { return enabled->get(); }
};

class recorded_rows : public type_erased_bind_handler {
public:
    recorded_rows() = default;
    explicit recorded_rows(measurement_context::binding_rows const& rows) {
        for (auto const& row : rows) {
            row->accept(*this);
        }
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

    void handle_text(name_t& n, enabled_t& e, basic_property<std::string>& v,
                     value_descriptor_t<unsigned long> const&) override {
        rows.push_back({"text", &n, &e, &v});
    }
    void handle_bool(name_t& n, enabled_t& e, basic_property<bool>& v) override {
        rows.push_back({"bool", &n, &e, nullptr, &v});
    }
    void handle_selector(name_t& n, enabled_t& e, basic_property<int>& i,
                         basic_property<std::vector<std::string>>& l) override {
        rows.push_back({"selector", &n, &e, nullptr, nullptr, &i, &l});
    }
    void handle_real(name_t& n, enabled_t& e, basic_property<double>& v, basic_property<value_descriptor_t<double>>& r,
                     std::function<std::string(double)>) override {
        rows.push_back({"real", &n, &e, nullptr, nullptr, nullptr, nullptr, &v, &r});
    }
    void handle_real(name_t& n, enabled_t& e, basic_property<double>& v,
                     basic_property<value_descriptor_t<double>>& r) override {
        rows.push_back({"real", &n, &e, nullptr, nullptr, nullptr, nullptr, &v, &r});
    }
    void handle_static_text(name_t& n, enabled_t& e) override { rows.push_back({"static", &n, &e}); }

    std::vector<recorded_row> rows;
};

}  // namespace qor::test
