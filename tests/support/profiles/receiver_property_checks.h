// What the receiver families' property tables check of each row: the kind a name builds, its
// requests without running them, and what a fixed value does when written. Each family keeps its
// own rows and its own kinds; only the checking is shared.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/command_generator.h"
#include "device/target_property.h"
#include "foundation/property_value.h"

namespace qor::test::receiver_properties {

using texts = std::vector<std::string>;

// The name as the families' callers pass it: its terminating NUL counted.
inline std::string_view with_nul(const char* name) { return std::string_view(name, std::strlen(name) + 1); }

// The requests of a generator, setter before getter, without running it; none for no generator.
inline texts requests(std::unique_ptr<command_generator> g) {
    texts out;
    if (!g) return out;
    g->restart();
    while (g->hasMore()) {
        command* c = g->pop();
        if (!c->setter().text.empty()) out.emplace_back(c->setter().text);
        if (!c->getter().text.empty()) out.emplace_back(c->getter().text);
    }
    return out;
}

// Each batch followed by the query the refresh awaits before sending the next.
inline texts interleaved(texts batches, const std::string& query) {
    texts out;
    for (auto& b : batches) {
        out.push_back(std::move(b));
        out.push_back(query);
    }
    return out;
}

template <class Type, class Kind>
struct device_row {
    const char* name;
    Type type;
    Kind k;
    texts read;  // the requests of check_value
    property_value sample;
    texts write;  // the requests of set_value(sample)
    bool must_succeed;
};

template <class Type>
struct fixed_row {
    const char* name;
    Type type;
    property_value held;
    bool settable;
};

template <class Type>
struct refresh_row {
    const char* name;
    Type type;
    texts write;
};

template <class Type>
std::string trace_of(const char* name, Type type) {
    return std::string(name) + " on type " + std::to_string(static_cast<int>(type));
}

// `lookup(type, name)` builds the property; `kind_of(property)` names the kind it built.
template <class Type, class Kind, std::size_t N, class Lookup, class KindOf>
void expect_device_rows(const device_row<Type, Kind> (&rows)[N], Lookup lookup, KindOf kind_of) {
    for (const auto& r : rows) {
        SCOPED_TRACE(trace_of(r.name, r.type));
        auto p = lookup(r.type, r.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(kind_of(*p), r.k);
        EXPECT_EQ(p->get_name(), with_nul(r.name));
        EXPECT_EQ(p->must_succeed, r.must_succeed);
        EXPECT_EQ(requests(p->check_value()), r.read);
        EXPECT_EQ(requests(p->set_value(r.sample)), r.write);
    }
}

template <class Type, std::size_t N, class Lookup, class KindOf, class Kind>
void expect_fixed_rows(const fixed_row<Type> (&rows)[N], Lookup lookup, KindOf kind_of, Kind fixed) {
    const property_value changed{std::string("changed")};
    for (const auto& r : rows) {
        SCOPED_TRACE(trace_of(r.name, r.type));
        auto p = lookup(r.type, r.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(kind_of(*p), fixed);
        EXPECT_EQ(p->get_name(), with_nul(r.name));
        EXPECT_TRUE(property_equals(p->get_value(), r.held)) << to_string(p->get_value());
        EXPECT_FALSE(p->check_value());
        EXPECT_FALSE(p->set_value(changed));
        EXPECT_TRUE(property_equals(p->get_value(), r.settable ? changed : r.held));
        // A second lookup is a new object that starts from the model's value again.
        EXPECT_TRUE(property_equals(lookup(r.type, r.name)->get_value(), r.held));
    }
}

template <class Type, std::size_t N, class Lookup, class KindOf, class Kind>
void expect_refresh_rows(const refresh_row<Type> (&rows)[N], Lookup lookup, KindOf kind_of, Kind refresh) {
    for (const auto& r : rows) {
        SCOPED_TRACE(trace_of(r.name, r.type));
        auto p = lookup(r.type, r.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(kind_of(*p), refresh);
        EXPECT_TRUE(requests(p->check_value()).empty());
        EXPECT_EQ(requests(p->set_value(std::monostate{})), r.write);
    }
}

}  // namespace qor::test::receiver_properties
