#pragma once
// What a binder hands its step screen: the cards in display order, the refresh that notifies and
// re-plots everything once the views are ready, and binder state that must live beside the cards.

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "ui/widgets/qgraph.h"

namespace qor3_qml_cpp {

// Notify and re-plot closures, in the order the binder added them; none is ever empty.
using refresh_list = std::shared_ptr<std::vector<std::function<void()>>>;
// Every card's chart in card order, for closures that act on all of them; a chart may be gone.
using graph_list = std::shared_ptr<std::list<std::weak_ptr<qgraph>>>;

inline refresh_list make_refresh_list() { return std::make_shared<std::vector<std::function<void()>>>(); }

// Runs the list's closures in order; an empty one throws std::bad_function_call.
inline std::function<void()> run_all(refresh_list list) {
    return [list = std::move(list)] {
        for (const auto& f : *list) f();
    };
}

// A closure that calls the property's monitors with its current value, as if it had just been set.
template <class P>
std::function<void()> notify_of(P& property) {
    return [&property] { property.notify(); };
}

template <class Card>
struct settings_model {
    std::vector<std::unique_ptr<Card>> cards;
    std::function<void()> refresh;
    std::shared_ptr<void> keep_alive;
};

}  // namespace qor3_qml_cpp
