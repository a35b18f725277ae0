#pragma once
// What a walk reads of the wizard's settings steps: whether a step shows its panels plotted and
// at rest, a card's rows by label, and its rows as "label=enabled" texts.

#include <QString>
#include <QStringList>

#include <cstddef>

#include "main_window_view.h"
#include "ui/screens/base/qsettings_step_screen.h"
#include "ui/widgets/qproperty_interface_base.h"
#include "window_steps.h"

namespace qor::test {

// The step shows its panels, every one plotted, and rests.
inline bool step_ready(const char* view, qor3_qml_cpp::qsettings_step_screen* screen) {
    return view_shown(view) && screen->get_settings() != nullptr && screen->get_settings()->rowCount() > 0 &&
           !screen->has_pending_plot() && screen->get_state() == qor3_qml_cpp::screen_state::paused &&
           !screen->get_busy();
}

// The rows of a card as "label=enabled" texts.
template <class Card>
QString rows_of(Card* card) {
    QStringList out;
    auto* rows = card->get_settings();
    for (int i = 0; i < rows->count(); ++i) {
        auto* row = rows->at(static_cast<std::size_t>(i));
        out << row->get_label() + QLatin1Char('=') + QString::number(row->get_enabled() ? 1 : 0);
    }
    return out.join(QLatin1Char('|'));
}

// A card's row by its label; null (and a "missing_row" fact with the labels it has) when none has
// it.
template <class Card>
qor3_qml_cpp::QPropertyInterfaceBase* row_labelled(Card* card, const QString& label) {
    auto* rows = card->get_settings();
    for (int i = 0; i < rows->count(); ++i) {
        auto* row = rows->at(static_cast<std::size_t>(i));
        if (row->get_label() == label) return row;
    }
    fact("missing_row", label + QStringLiteral(" among ") + rows_of(card));
    return nullptr;
}

}  // namespace qor::test
