// The Levels and the Targets cards of calculated documents in the application's own card grid and
// legend, in a real window under Xvfb on the xcb platform: every card's chart set up by its view,
// refreshed, and the window grabbed to PNG for the developer to look at.

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "support/windows/qt_messages.h"
#include "support/step_documents.h"
#include "support/windows/grid_back_end.h"
#include "support/windows/window_kit.h"
#include "ui/bindings/levels_model.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/qml_types/string_helper.h"
#include "ui/bindings/targets_model.h"
#include "ui/qml_types/context.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/qgraph_legend.h"
#include "ui/widgets/qsettings_graph.h"

using namespace qor3_qml_cpp;

namespace {

// The 5.1 room tests use this pointer as the key for a document's levels, delays and target
// customizations. The simulated subwoofer tests take the document's current_profile instead.
const qor::speaker_profile* p1 = &qor::basic_speaker_profile::profile1;

}  // namespace

// Each test follows one path: calculate a document up to a stage, copy the settings it needs,
// create the legend, bind the cards, check how many there are, and hand the model to show(). Only
// then are the series counts compared, because the charts hold no curves before the refresh inside
// show().
class step_models_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void levels_of_the_5_1_room();
    void levels_of_the_simulated_subwoofer();
    void targets_of_the_5_1_room();
    void targets_of_the_simulated_subwoofer();
    void targets_with_only_the_fronts_as_reference();

private:
    // Shows the model's cards with the legend, refreshes once every chart is set up, waits for
    // every chart to hold its curves and grabs the window.
    void show(settings_model<QSettingsGraph> model, const QString& shot);
    // Calculates the simulated subwoofer's document up to the given stage, with sub.json in the
    // temporary directory as its file. The path is the same for both stages that the tests ask
    // for.
    qor::file subwoofer_document(qor::file_progress stage);

    std::unique_ptr<qor::test::gui_context> gui_;
    std::unique_ptr<qor::worker_threadpool> pool_;
    QString shots_;
    QTemporaryDir state_;
    // Given to QML by address. A context property does not pass ownership to the engine, so this
    // object has to outlive engine_, which cleanupTestCase() destroys explicitly.
    qor::test::grid_back_end back_end_;
    // Of the model shown last.
    std::unique_ptr<qgraph_legend> legend_;
    std::unique_ptr<qt_vector<QSettingsGraph>> cards_;
    // Its root context holds raw pointers to the legend and the cards. Being declared after both,
    // it is also destroyed before them when members are torn down implicitly.
    std::unique_ptr<QQmlApplicationEngine> engine_;
};

void step_models_test::initTestCase() {
    // QML resolves its imports and type names while a file loads, so both registrations come
    // before the first engine_->load() in show().
    declareQML_enums();
    register_back_end_types();
    gui_ = std::make_unique<qor::test::gui_context>();
    pool_ = std::make_unique<qor::worker_threadpool>(4);
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));
    // QTemporaryDir creates its directory in the constructor and reports failure only through
    // isValid(), so it is checked here, before a test builds a path from it.
    QVERIFY(state_.isValid());
}

void step_models_test::cleanupTestCase() {
    // Teardown goes from user to used: the engine with its window, then the cards it displayed,
    // then the legend. The pool is settled while gui_ still exists and is destroyed last.
    engine_.reset();
    cards_.reset();
    legend_.reset();
    qor::test::settled(*pool_);
    gui_.reset();
    pool_.reset();
}

// Takes the model by value because it moves the cards out into cards_, which outlives the call and
// lets the tests inspect the charts afterwards. The rest of the model stays here for refresh().
void step_models_test::show(settings_model<QSettingsGraph> model, const QString& shot) {
    // The engine of the previous test still points at the old cards, so it goes before cards_ is
    // replaced.
    engine_.reset();
    cards_ = std::make_unique<qt_vector<QSettingsGraph>>();
    for (auto& card : model.cards) cards_->push_back(std::move(card));
    engine_ = std::make_unique<QQmlApplicationEngine>();
    QQmlContext* c = engine_->rootContext();
    // The three names are set before the load so that the bindings in StepCards.qml find them on
    // their first evaluation.
    c->setContextProperty("back_end_singleton", &back_end_);
    c->setContextProperty("step_cards", cards_.get());
    c->setContextProperty("step_legend", legend_.get());
    engine_->load(QUrl("qrc:/step_models/StepCards.qml"));
    QVERIFY(!engine_->rootObjects().isEmpty());
    auto* window = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (int i = 0; i < cards_->count(); ++i) {
        QSettingsGraph* card = cards_->at(static_cast<std::size_t>(i));
        // qWaitFor keeps processing events, which lets the window set up its charts meanwhile. The
        // limit applies to each card separately, so seven cards could take up to seven minutes
        // before the last one fails, and the message names the chart that did not become valid.
        QVERIFY2(QTest::qWaitFor([card] { return card->qml_get_graph()->get_valid(); }, 60000),
                 qPrintable(card->qml_get_graph()->get_title()));
    }
    model.refresh();
    // Both conditions are needed. An idle pool alone could be seen before any curve has arrived,
    // and one series per chart could be seen while further curves are still being calculated.
    QVERIFY(QTest::qWaitFor(
        [this] {
            for (int i = 0; i < cards_->count(); ++i) {
                if (cards_->at(static_cast<std::size_t>(i))->qml_get_graph()->get_series_count() == 0) return false;
            }
            return pool_->running_count() == 0 && pool_->queued_count() == 0;
        },
        60000));
    QVERIFY(qor::test::settled(*pool_));
    // Gives the scene time to draw the finished curves, since the grab takes whatever the window
    // shows at that moment.
    QTest::qWait(300);
    QVERIFY2(qor::test::save_picture(qor::test::grab_picture(window), shots_, shot), qPrintable(shot));
}

qor::file step_models_test::subwoofer_document(qor::file_progress stage) {
    return qor::test::subwoofer_at(*pool_, stage, (state_.path() + "/sub.json").toStdString());
}

void step_models_test::levels_of_the_5_1_room() {
    qor::file doc = qor::test::room_at(*pool_, qor::file_progress::customizing_levels);
    // Levels, distances and units are copied out of the document, so the model is bound to the
    // test's own values.
    qor::levels_t levels = doc.levels.at(p1);
    auto distances = doc.normalized_delays.at(p1);
    qor::distance_units units = doc.distance_units;
    // The legend is created before the binding, which takes it by reference, and is kept in the
    // member because show() passes it on to QML.
    legend_ = std::make_unique<qgraph_legend>(nullptr);
    qor::calculations::calculator_base_args args = qor::test::args_of(*pool_, doc);
    auto model = bind_levels(args, nullptr, doc, units, distances, levels, *legend_);
    QCOMPARE(model.cards.size(), std::size_t(7));
    show(std::move(model), "levels_5_1");
    // Every chart: its curve within 50 dB below its top, the Target at the reference level.
    const double top = level_chart_top(levels.reference_level);
    for (int i = 0; i < cards_->count(); ++i) {
        qgraph* g = cards_->at(static_cast<std::size_t>(i))->qml_get_graph();
        QCOMPARE(g->get_default_y_range().second, top);
        // Card 0 draws a single series and cards 1 to 6 draw two each, so the seven charts hold 13
        // series together.
        QCOMPARE(g->get_series_count(), i == 0 ? 1 : 2);
    }
}

void step_models_test::levels_of_the_simulated_subwoofer() {
    qor::file doc = subwoofer_document(qor::file_progress::customizing_levels);
    auto* profile = doc.current_profile;
    qor::levels_t levels = doc.levels.at(profile);
    auto known = doc.normalized_delays.find(profile);
    // Looked up with find() because this profile may have no normalized delays at this stage; the
    // model then gets default-constructed speaker_values.
    auto distances = known == doc.normalized_delays.end() ? qor::calculations::speaker_values{} : known->second;
    qor::distance_units units = doc.distance_units;
    legend_ = std::make_unique<qgraph_legend>(nullptr);
    qor::calculations::calculator_base_args args = qor::test::args_of(*pool_, doc);
    auto model = bind_levels(args, nullptr, doc, units, distances, levels, *legend_);
    QCOMPARE(model.cards.size(), std::size_t(2));
    show(std::move(model), "levels_subwoofer");
    QCOMPARE(cards_->at(1)->qml_get_graph()->get_series_count(), 2);
}

void step_models_test::targets_of_the_5_1_room() {
    qor::file doc = qor::test::room_at(*pool_, qor::file_progress::customizing_targets);
    qor::customization_info customisation = doc.target_customizations_map.at(p1);
    phase_filters phases;
    legend_ = std::make_unique<qgraph_legend>(nullptr);
    qor::calculations::calculator_base_args args = qor::test::args_of(*pool_, doc);
    auto model = bind_targets(args, nullptr, doc, customisation, phases, *legend_);
    QCOMPARE(model.cards.size(), std::size_t(5));
    show(std::move(model), "targets_5_1");
    // The overview: one bass-managed curve per speaker and one target per group.
    QCOMPARE(cards_->at(0)->qml_get_graph()->get_series_count(), 6 + 4);
    QCOMPARE(cards_->at(1)->qml_get_graph()->get_series_count(), 5);
}

void step_models_test::targets_of_the_simulated_subwoofer() {
    qor::file doc = subwoofer_document(qor::file_progress::customizing_targets);
    qor::customization_info customisation = doc.target_customizations_map.at(doc.current_profile);
    phase_filters phases;
    // The room tests pass an empty phases map. Here each group in subwoofer_combination_infos gets
    // an entry, so the cards are bound with phase filters present.
    for (const auto& [group, info] : customisation.subwoofer_combination_infos) {
        phases.insert_or_assign(group, qor::basic_phase_filter{55, 120});
    }
    legend_ = std::make_unique<qgraph_legend>(nullptr);
    qor::calculations::calculator_base_args args = qor::test::args_of(*pool_, doc);
    auto model = bind_targets(args, nullptr, doc, customisation, phases, *legend_);
    QCOMPARE(model.cards.size(), std::size_t(2));
    show(std::move(model), "targets_subwoofer");
    QCOMPARE(cards_->at(0)->qml_get_graph()->get_series_count(), 2);
    QCOMPARE(cards_->at(1)->qml_get_graph()->get_series_count(), 3);
}

void step_models_test::targets_with_only_the_fronts_as_reference() {
    // The same room and stage as targets_of_the_5_1_room(), but with the fronts_reference variant,
    // which brings the overview down from 10 series to 5.
    qor::file doc =
        qor::test::room_at(*pool_, qor::file_progress::customizing_targets, qor::test::step_room::fronts_reference);
    qor::customization_info customisation = doc.target_customizations_map.at(p1);
    phase_filters phases;
    legend_ = std::make_unique<qgraph_legend>(nullptr);
    qor::calculations::calculator_base_args args = qor::test::args_of(*pool_, doc);
    auto model = bind_targets(args, nullptr, doc, customisation, phases, *legend_);
    show(std::move(model), "targets_fronts_reference");
    // Fronts (two speakers and their target) and the subwoofer (one and its target).
    QCOMPARE(cards_->at(0)->qml_get_graph()->get_series_count(), 2 + 1 + 1 + 1);
}

int main(int argc, char** argv) {
    // A platform already chosen in the environment is kept. The variable has to be set before
    // QApplication is constructed, because the platform plugin is loaded there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    step_models_test test;
    // qExec returns the number of failed tests, so the exit code is zero only when all of them
    // pass.
    return QTest::qExec(&test, argc, argv);
}

#include "step_models_test.moc"
