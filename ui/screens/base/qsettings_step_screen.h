#pragma once
// What the wizard's settings steps (speaker profiles, speaker selection, levels, targets) share.
// When the step becomes idle the screen takes an editable copy of its part of the document and
// has its binder build the panels over it; the panels are plotted once every panel's chart or
// room reports ready. Edits change only the copy. Leaving the step compares the copy with the
// document and, when they differ, writes the copy into the document on the worker pool before the
// wizard may move on; Continue writes it always. A failed write is reported and the step stays,
// with the user's copy, where it was.

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/calculator_base.h"
#include "logging/local_logger.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/bindings/settings_model.h"
#include "ui/screens/base/procedure_callbacks.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/widgets/qsettings_graph.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

class back_end_base;
class qprompt;
class qrun_qor_controller;

class qsettings_step_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* settings READ get_settings NOTIFY settings_changed)
public:
    // A commit still running writes the document: it is waited for.
    ~qsettings_step_screen() override;

    // The panels of this visit: an empty list before the first one, null once the step is left.
    QAbstractListModel* get_settings() const { return settings_; }
    // Panels whose chart or room has reported ready since the panels were made.
    int get_ready_panels() const { return ready_panels_; }
    // The binder's first plot still waits for a panel.
    bool has_pending_plot() const { return static_cast<bool>(first_plot_); }
    bool is_committed() const { return committed_; }
    bool has_continuation() const { return static_cast<bool>(continuation_); }
    bool has_pending_commit() const { return pending_.valid(); }

    // False when the copy says what the document says (or was committed already): the wizard
    // moves on at once. True: the copy is being written, and `continuation` finishes the move.
    bool request_commit(std::function<void()> continuation) override;

signals:
    void settings_changed();

protected:
    qsettings_step_screen(back_end_base& back_end, RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE step,
                          qrun_qor_controller& controller, qor::mini_pals::logging::LocalLogger const& logger);

    using calculator_args = qor::calculations::calculator_base_args;

    // Brings the document up to what the step needs, takes the copy and publishes the binder's
    // panels (publish). May throw: the step then shows no panels and commits nothing.
    virtual void prepare(calculator_args& args) = 0;
    // The copy equals the document's part; may throw when the document lacks it.
    virtual bool unchanged() const = 0;
    // Made on the GUI thread from the copy as it is now; runs on a pool thread, writes the
    // document and may throw (the document then stays as it was).
    virtual std::function<void()> commit_task(calculator_args args) = 0;
    // Lets go of what only the step's view shows beside the panels (the legend).
    virtual void clear_view() {}
    // The OK prompt's title when the copy could not be written or shown.
    virtual QString step_title() const = 0;

    // The arguments the document's operations take: the pool, the screen's logger, the
    // document's device model and measurement context (std::runtime_error when one is missing).
    calculator_args make_args();
    // Replaces the panels: `copy` is kept alive beside them (the rows point into it) until the
    // view has let go of them.
    template <class Card>
    qt_vector<Card>* publish(settings_model<Card> model, std::shared_ptr<void> copy) {
        auto* list = new qt_vector<Card>(this);
        list->assign(std::move(model.cards));
        first_plot_ = std::move(model.refresh);
        replace(list, {std::move(model.keep_alive), std::move(copy)});
        for (const auto& card : *list) watch(ready_source(card.get()));
        emit settings_changed();
        // With no panel nothing will report ready: what there is to plot is plotted now.
        if (list->count() == 0) plot_if_ready();
        return list;
    }
    // Before the first visit, the empty list the view is bound to.
    // The derived constructor names its panel type with it.
    template <class Card>
    void publish_empty() {
        make_empty_ = [this] { return static_cast<qt_vector_base*>(new qt_vector<Card>(this)); };
        replace(make_empty_(), {});
    }
    template <class Card>
    qt_vector<Card>* cards() const {
        return static_cast<qt_vector<Card>*>(settings_);
    }

    qprompt* prompt() const { return prompt_; }
    qor::mini_pals::logging::LocalLogger const& logger() const { return logger_; }

private:
    // What must live as long as the panels: the binder's state and the copy.
    struct held {
        std::shared_ptr<void> keep_alive;
        std::shared_ptr<void> copy;
    };

    static qgraph* ready_source(QSettingsGraph* card) { return card->qml_get_graph(); }
    static qt_3d_room* ready_source(qsettings_room_3d* card) { return card->get_room(); }
    template <class Source>
    void watch(Source* source) {
        watched_.push_back(connect(source, &Source::valid_changed, this, &qsettings_step_screen::on_panel_valid));
    }

    void on_idle() final;
    void do_work() final;
    bool do_request_cancel() final;
    void on_exit() final;

    void replace(qt_vector_base* list, held with);
    void on_panel_valid(bool valid);
    void plot_if_ready();
    void on_committed();
    void on_commit_failed(const QString& reason);

    qprompt* prompt_;
    qor::mini_pals::logging::LocalLogger const& logger_;
    int ready_panels_ = 0;
    qt_vector_base* settings_ = nullptr;
    std::function<qt_vector_base*()> make_empty_;
    std::vector<QMetaObject::Connection> watched_;
    held held_;
    std::function<void()> first_plot_;
    // The copy was taken and the panels built: only then is there anything to write.
    bool prepared_ = false;
    bool committed_ = false;
    std::function<void()> continuation_;
    std::future<void> pending_;
    procedure_callbacks callbacks_;
};

}  // namespace qor3_qml_cpp
