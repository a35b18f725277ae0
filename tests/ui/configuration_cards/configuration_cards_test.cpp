// The Configuration cards of a current-family processor, its context read from the scripted
// processor, in the application's own card grid in a real window under Xvfb on the xcb
// platform: grabbed once the rooms are drawn, and again after "Height 1" moves to the back.

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "profiles/current_receivers/gn4_read_context.h"
#include "qt_messages.h"
#include "ui/bindings/configuration_model.h"
#include "ui/qml_types/context.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/qpi_string_list.h"

using namespace qor3_qml_cpp;

namespace {

qor::mini_pals::logging::LocalLogger LOG_CONFIGURATION_CARDS("CONFIGURATION_CARDS");

// The back-end's grid zoom, as the grid reads it.
class grid_back_end : public QObject {
    Q_OBJECT
    Q_PROPERTY(int grid_zoom READ grid_zoom CONSTANT)
public:
    // The property is CONSTANT, so it has no change signal, and the two invokables do nothing: the
    // grid stays at 100 for the whole test and both shots are taken at one zoom.
    int grid_zoom() const { return 100; }
    Q_INVOKABLE void increase_grid_zoom() {}
    Q_INVOKABLE void decrease_grid_zoom() {}
};

}  // namespace

class configuration_cards_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void the_processor_cards_before_and_after_a_height_edit();

private:
    void shoot(const QString& name);

    QString shots_;
    grid_back_end back_end_;
    std::unique_ptr<qor::worker_threadpool> pool_;
    std::unique_ptr<qor::measurement_context> context_;
    qor::target_capabilities caps_;
    // Copied out of the local model so that it lasts until cleanup rather than ending with the
    // test function.
    std::shared_ptr<void> keep_alive_;
    std::function<void()> refresh_;
    std::unique_ptr<qt_vector<qsettings_room_3d>> cards_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

void configuration_cards_test::initTestCase() {
    declareQML_enums();
    register_back_end_types();
    context::main_thread = std::make_unique<context>();
    pool_ = std::make_unique<qor::worker_threadpool>(2);
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));
}

void configuration_cards_test::cleanupTestCase() {
    // Users go before what they use: the QML objects read the cards through a raw context
    // property, and the binding was given the context and the pool. Resetting the cards before the
    // engine would leave live QML holding a dangling pointer.
    engine_.reset();
    cards_.reset();
    keep_alive_.reset();
    context_.reset();
    pool_.reset();
    context::main_thread.reset();
}

void configuration_cards_test::shoot(const QString& name) {
    // The wait keeps the event loop running for half a second, so a change made just before the
    // call can reach the scene before the window is grabbed.
    QTest::qWait(500);
    QVERIFY2(window_->grabWindow().save(shots_ + "/" + name + ".png"), qPrintable(name));
}

void configuration_cards_test::the_processor_cards_before_and_after_a_height_edit() {
    auto read = qor::test::read_context(qor::test::scripted_processor(), qor::gn4_model_type::processor);
    QVERIFY(read);
    for (auto& [profile, v] : read->values.profiles) v.enabled = true;
    // The context has to be in its member before the arguments are built, because they dereference
    // it and the binding is handed the member itself. From here on `read` is null.
    context_ = std::move(read);
    // Created ahead of the binding and the QML load, so that messages from both can be among those
    // searched at the end.
    qor::test::qt_messages messages;
    qor::calculations::calculator_base_args args{*pool_, LOG_CONFIGURATION_CARDS, caps_, *context_};
    auto model = bind_configuration(args, nullptr, context_);
    QCOMPARE(model.cards.size(), std::size_t(5));
    keep_alive_ = model.keep_alive;
    refresh_ = model.refresh;
    cards_ = std::make_unique<qt_vector<qsettings_room_3d>>();
    // Moves each card out, leaving the model's own list with emptied entries; from here the cards
    // are reached through `cards_` only.
    for (auto& card : model.cards) cards_->push_back(std::move(card));

    engine_ = std::make_unique<QQmlApplicationEngine>();
    QList<QQmlError> errors;
    // Connected before the load, since warnings raised while the document is being created would
    // otherwise go uncounted.
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [&errors](const QList<QQmlError>& w) { errors += w; });
    QQmlContext* c = engine_->rootContext();
    // Both properties are set before the load so that the first evaluation of the bindings finds
    // them. The engine does not own either object.
    c->setContextProperty("back_end_singleton", &back_end_);
    c->setContextProperty("configuration_cards", cards_.get());
    engine_->load(QUrl("qrc:/configuration_cards/ConfigurationCards.qml"));
    // A failed load throws nothing; it shows only as an empty list of root objects.
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    for (int i = 0; i < cards_->count(); ++i) {
        qt_3d_room* room = cards_->at(static_cast<std::size_t>(i))->get_room();
        // Each room gets up to 60 seconds of its own to become valid, and a timeout is reported
        // with the card's index. The wait processes events, so work that reports back to this
        // thread can finish.
        QVERIFY2(QTest::qWaitFor([room] { return room->get_valid(); }, 60000), qPrintable(QString::number(i)));
    }
    refresh_();
    shoot("processor_cards");

    // The cast is unchecked: it relies on the second setting of the first card being a string list
    // selector, so reordering the rows in the binding means changing this index too. Choice 6 is
    // the seventh, counting from zero.
    static_cast<QPIStringListSelector*>(cards_->at(0)->get_settings()->at(1))->set_index(6);
    shoot("processor_cards_height_1_back_dolby");
    // Printed before the count is compared, because a failing QCOMPARE leaves the function and
    // would give only the number.
    for (const auto& e : errors) qWarning().noquote() << e.toString();
    QCOMPARE(errors.size(), 0);
    for (const auto& m : messages.all()) QVERIFY2(!m.contains("translation string not found"), qPrintable(m));
}

QTEST_MAIN(configuration_cards_test)
#include "configuration_cards_test.moc"
