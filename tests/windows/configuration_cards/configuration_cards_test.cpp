// The Configuration cards of a current-family processor and of earlier-family receivers and a
// sound bar, each context read from its scripted device, in the application's own card grid in a
// real window under Xvfb on the xcb platform: grabbed once the rooms are drawn, and the
// processor's again after "Height 1" moves to the back.

#include <QDir>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "support/profiles/gn4_read_context.h"
#include "support/profiles/gn2_read_context.h"
#include "support/windows/qt_messages.h"
#include "support/windows/grid_back_end.h"
#include "support/windows/window_kit.h"
#include "ui/bindings/configuration_model.h"
#include "ui/qml_types/context.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/qpi_string_list.h"

using namespace qor3_qml_cpp;

namespace {

qor::mini_pals::logging::LocalLogger LOG_CONFIGURATION_CARDS("CONFIGURATION_CARDS");

}  // namespace

class configuration_cards_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void the_processor_cards_before_and_after_a_height_edit();
    void the_earlier_receiver_cards_by_model_type_data();
    void the_earlier_receiver_cards_by_model_type();
    void the_grid_scrolls_the_least_to_what_takes_the_focus_data();
    void the_grid_scrolls_the_least_to_what_takes_the_focus();

private:
    void shoot(const QString& name);
    // Puts the model's cards into a new window and waits until every room is drawn.
    void show(settings_model<qsettings_room_3d>& model);
    void close();

    QString shots_;
    qor::test::grid_back_end back_end_;
    std::unique_ptr<qor::worker_threadpool> pool_;
    std::unique_ptr<qor::measurement_context> context_;
    qor::target_capabilities caps_;
    std::shared_ptr<void> keep_alive_;
    std::function<void()> refresh_;
    std::unique_ptr<qt_vector<qsettings_room_3d>> cards_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QList<QQmlError> errors_;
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

void configuration_cards_test::close() {
    engine_.reset();
    window_ = nullptr;
    cards_.reset();
    refresh_ = nullptr;
    keep_alive_.reset();
    context_.reset();
}

void configuration_cards_test::cleanupTestCase() {
    close();
    pool_.reset();
    context::main_thread.reset();
}

void configuration_cards_test::shoot(const QString& name) {
    QTest::qWait(500);
    QVERIFY2(qor::test::save_picture(qor::test::grab_picture(window_), shots_, name), qPrintable(name));
}

void configuration_cards_test::show(settings_model<qsettings_room_3d>& model) {
    keep_alive_ = model.keep_alive;
    refresh_ = model.refresh;
    cards_ = std::make_unique<qt_vector<qsettings_room_3d>>();
    for (auto& card : model.cards) cards_->push_back(std::move(card));

    engine_ = std::make_unique<QQmlApplicationEngine>();
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [this](const QList<QQmlError>& w) { errors_ += w; });
    QQmlContext* c = engine_->rootContext();
    c->setContextProperty("back_end_singleton", &back_end_);
    c->setContextProperty("configuration_cards", cards_.get());
    engine_->load(QUrl("qrc:/configuration_cards/ConfigurationCards.qml"));
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    for (int i = 0; i < cards_->count(); ++i) {
        qt_3d_room* room = cards_->at(static_cast<std::size_t>(i))->get_room();
        QVERIFY2(QTest::qWaitFor([room] { return room->get_valid(); }, 60000), qPrintable(QString::number(i)));
    }
}

void configuration_cards_test::the_processor_cards_before_and_after_a_height_edit() {
    auto read = qor::test::read_context(qor::test::scripted_processor(), qor::gn4_model_type::processor);
    QVERIFY(read);
    for (auto& [profile, v] : read->values.profiles) v.enabled = true;
    context_ = std::move(read);
    qor::test::qt_messages messages;
    qor::calculations::calculator_base_args args{*pool_, LOG_CONFIGURATION_CARDS, caps_, *context_};
    auto model = bind_configuration(args, nullptr, context_);
    QCOMPARE(model.cards.size(), std::size_t(5));
    show(model);
    if (QTest::currentTestFailed()) return;
    refresh_();
    shoot("processor_cards");

    static_cast<QPIStringListSelector*>(cards_->at(0)->get_settings()->at(1))->set_index(6);
    shoot("processor_cards_height_1_back_dolby");
    for (const auto& e : errors_) qWarning().noquote() << e.toString();
    QCOMPARE(errors_.size(), 0);
    for (const auto& m : messages.all()) QVERIFY2(!m.contains("translation string not found"), qPrintable(m));
    close();
    errors_.clear();
}

namespace {

QStringList labels_of(qsettings_room_3d& card) {
    QStringList out;
    for (int i = 0; i < card.get_settings()->count(); ++i) {
        out << card.get_settings()->at(static_cast<std::size_t>(i))->get_label();
    }
    return out;
}

}  // namespace

void configuration_cards_test::the_earlier_receiver_cards_by_model_type_data() {
    QTest::addColumn<int>("type");
    // The profile-wide card's rows (none: no such card), then each profile card's rows after
    // "Enabled", which profile 1 does not have (no profile cards on a sound bar).
    QTest::addColumn<QStringList>("wide");
    QTest::addColumn<QStringList>("profile");
    const QStringList head{"Name", "Number of positions", "Fronts", "Centers", "Surrounds"};
    QTest::newRow("receiver without heights") << 0 << QStringList{} << (head + QStringList{"Subwoofers"});
    QTest::newRow("receiver with two amplified height pairs")
        << 2 << QStringList{"Back Amp", "Height 2 Amp", "Height 1", "Height 2"}
        << (head + QStringList{"Backs", "Heights 1", "Heights 2", "Subwoofers"});
    QTest::newRow("sound bar") << 4 << (head + QStringList{"Subwoofers"}) << QStringList{};
}

void configuration_cards_test::the_earlier_receiver_cards_by_model_type() {
    QFETCH(int, type);
    QFETCH(QStringList, wide);
    QFETCH(QStringList, profile);
    auto read = qor::test::read_gn2_context(qor::test::scripted_earlier_receiver(), type);
    QVERIFY(read);
    for (auto& [p, settings] : read->profiles) settings.enabled = true;
    const auto profiles = read->profiles.size();
    context_ = std::move(read);
    qor::test::qt_messages messages;
    qor::calculations::calculator_base_args args{*pool_, LOG_CONFIGURATION_CARDS, caps_, *context_};
    auto model = bind_configuration(args, nullptr, context_);

    const std::size_t wide_cards = wide.isEmpty() ? 0 : 1;
    const std::size_t profile_cards = profile.isEmpty() ? 0 : profiles;
    QCOMPARE(model.cards.size(), wide_cards + profile_cards);
    if (wide_cards) {
        QCOMPARE(model.cards.front()->get_title(), QString("Profile Wide Settings"));
        QCOMPARE(labels_of(*model.cards.front()), wide);
    }
    for (std::size_t i = 0; i < profile_cards; ++i) {
        const QStringList expected = i == 0 ? profile : QStringList{"Enabled"} + profile;
        QCOMPARE(labels_of(*model.cards[wide_cards + i]), expected);
    }
    show(model);
    if (QTest::currentTestFailed()) return;
    refresh_();
    shoot(QString("earlier_receiver_type_%1_cards").arg(type));

    // Every room shows its measured speakers, each at a place the room draws.
    for (int i = 0; i < cards_->count(); ++i) {
        const auto speakers = cards_->at(static_cast<std::size_t>(i))->get_room()->property("speakers").toList();
        QVERIFY2(!speakers.isEmpty(), qPrintable(QString::number(i)));
        for (const auto& code : speakers) QVERIFY2(code.toInt() > 0, qPrintable(QString::number(i)));
    }
    for (const auto& e : errors_) qWarning().noquote() << e.toString();
    QCOMPARE(errors_.size(), 0);
    for (const auto& m : messages.all()) {
        QVERIFY2(!m.contains("translation string not found"), qPrintable(m));
        QVERIFY2(!m.contains(QRegularExpression("![^!]+!")), qPrintable(m));
    }
    close();
    errors_.clear();
}

namespace {

void collect(QQuickItem* in, const QString& name, QList<QQuickItem*>& found) {
    if (in->objectName() == name && in->isVisible()) found << in;
    for (QQuickItem* child : in->childItems()) collect(child, name, found);
}

// Where an item lies in the scrolled grid's content.
qreal top_in(QQuickItem* item, QQuickItem* content) { return item->mapToItem(content, QPointF(0, 0)).y(); }

}  // namespace

void configuration_cards_test::the_grid_scrolls_the_least_to_what_takes_the_focus_data() {
    // What takes the focus: the first or the last drop-down of the tallest card, or the card
    // that fits in the view as a whole (as Tab gives it); how: a click, the focus alone, or a
    // wheel step over it (which chooses the next entry and takes no focus); where the view is
    // scrolled before: the tall card's top at the view's top, the last drop-down half way down
    // the view below the card's top, or the view past the first drop-down; for the fitting card,
    // its top half above the view.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a click on a drop-down in view low in a tall card moves nothing")
        << "last drop-down" << "click" << "last in view" << "unmoved";
    QTest::newRow("a drop-down in view that takes the focus moves nothing")
        << "last drop-down" << "focus" << "last in view" << "unmoved";
    QTest::newRow("the wheel over a drop-down in view chooses its next entry and moves nothing")
        << "last drop-down" << "wheel" << "last in view" << "unmoved";
    QTest::newRow("a drop-down below the view comes up to its bottom, not the card's top")
        << "last drop-down" << "focus" << "card top" << "at the bottom";
    QTest::newRow("a drop-down above the view comes down to its top")
        << "first drop-down" << "focus" << "past the first" << "at the top";
    QTest::newRow("a card that fits comes down whole") << "fitting card" << "focus" << "fitting card half shown"
                                                       << "at the top";
}

void configuration_cards_test::the_grid_scrolls_the_least_to_what_takes_the_focus() {
    QFETCH(QString, what);
    QFETCH(QString, how);
    QFETCH(QString, from);
    QFETCH(QString, expected);
    auto read = qor::test::read_context(qor::test::scripted_processor(), qor::gn4_model_type::processor);
    QVERIFY(read);
    for (auto& [profile, v] : read->values.profiles) v.enabled = true;
    context_ = std::move(read);
    qor::test::qt_messages messages;
    qor::calculations::calculator_base_args args{*pool_, LOG_CONFIGURATION_CARDS, caps_, *context_};
    auto model = bind_configuration(args, nullptr, context_);
    show(model);
    if (QTest::currentTestFailed()) return;
    refresh_();
    // A low window, in which the processor's tallest cards do not fit.
    window_->resize(1400, 700);
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_));

    QQuickItem* root = window_->contentItem();
    QQuickItem* grid_view = qor::test::find_item(root, "settings_grid");
    QVERIFY(grid_view);
    auto* flick = grid_view->property("contentItem").value<QQuickItem*>();
    QVERIFY(flick);
    auto* content = flick->property("contentItem").value<QQuickItem*>();
    QTRY_COMPARE(grid_view->height(), 700.0);
    const qreal view_height = grid_view->height();
    const qreal half = 10;  // half the grid's spacing

    QList<QQuickItem*> cards;
    collect(root, "room_card", cards);
    QVERIFY(cards.size() > 2);
    QQuickItem* tall = nullptr;
    QQuickItem* fitting = nullptr;
    for (QQuickItem* card : cards) {
        if (!tall || card->height() > tall->height()) tall = card;
        // The lowest card that fits.
        if (card->height() + 2 * half < view_height && (!fitting || top_in(card, content) > top_in(fitting, content))) {
            fitting = card;
        }
    }
    // The cards' tops and heights, for a failure's message.
    QString geometry;
    for (QQuickItem* card : cards) geometry += QString(" %1+%2").arg(top_in(card, content)).arg(card->height());
    QVERIFY2(tall->height() > view_height, qPrintable(QString::number(tall->height())));
    QVERIFY(fitting);
    QList<QQuickItem*> drop_downs;
    collect(tall, "row_drop_down", drop_downs);
    QVERIFY(drop_downs.size() >= 2);
    QQuickItem* first = drop_downs.first();
    QQuickItem* last = drop_downs.last();
    const qreal card_top = top_in(tall, content);
    const qreal first_top = top_in(first, content);
    const qreal last_top = top_in(last, content);
    QVERIFY2(last_top + last->height() - card_top > view_height, "the last drop-down lies below a view on the card's top");

    qor::test::find_item(root, "outside_the_grid")->forceActiveFocus();
    qreal start = 0;
    if (from == "card top") start = card_top;
    // Half way down the view, where its list opens below it.
    if (from == "last in view") start = last_top - view_height / 2;
    if (from == "past the first") start = first_top + first->height() + 5;
    if (from == "fitting card half shown") start = top_in(fitting, content) + fitting->height() / 2;
    QVERIFY2(start >= 0, qPrintable(geometry));
    if (from == "last in view") QVERIFY(start > card_top);
    flick->setProperty("contentY", start);
    QCOMPARE(flick->property("contentY").toReal(), start);

    QQuickItem* target = what == "first drop-down" ? first : what == "last drop-down" ? last : fitting;
    const QPointF on_target = target->mapToScene(QPointF(20, target->height() / 2));
    auto* row = target->property("comboBoxModelData").value<QPIStringListSelector*>();
    const int index_before = row ? row->index() : -1;
    if (how == "click") {
        QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, on_target.toPoint());
        QTRY_VERIFY(target->hasActiveFocus());
    } else if (how == "focus") {
        target->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasActiveFocus());
    } else {
        QVERIFY(row);
        // One step down: the entry after the current one, where there is one, else the one before.
        const int delta = index_before + 1 < row->values().size() ? -120 : 120;
        QWheelEvent wheel(on_target, window_->mapToGlobal(on_target.toPoint()), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window_, &wheel);
        QTRY_COMPARE(row->index(), index_before + (delta < 0 ? 1 : -1));
        QCOMPARE(target->property("popup").value<QObject*>()->property("visible").toBool(), false);
    }
    const qreal now = flick->property("contentY").toReal();
    const qreal target_top = top_in(target, content);
    const qreal target_bottom = target_top + target->height();
    if (expected == "unmoved") {
        QCOMPARE(now, start);
    } else if (expected == "at the top") {
        QCOMPARE(now, target_top - half);
    } else {
        QCOMPARE(now, target_bottom + half - view_height);
    }
    // Whatever took the focus is in view, and a tall card did not jump to its top.
    QVERIFY(target_top >= now && target_bottom <= now + view_height);
    if (target != fitting) QVERIFY(now != card_top - half || start == card_top - half);

    if (how == "click") {
        // The list opens under its field, which stays where it was clicked.
        QObject* popup = target->property("popup").value<QObject*>();
        QVERIFY(popup);
        QTRY_COMPARE(popup->property("opened").toBool(), true);
        auto* list = popup->property("contentItem").value<QQuickItem*>();
        QVERIFY(list);
        const QPointF under = target->mapToScene(QPointF(0, target->height()));
        QCOMPARE(list->mapToScene(QPointF(0, 0)).y() - 1, under.y());

        shoot("tall_card_drop_down_opened_in_place");
        QTest::keyClick(window_, Qt::Key_Escape);
        QTRY_COMPARE(popup->property("visible").toBool(), false);
        QCOMPARE(flick->property("contentY").toReal(), start);
    }
    for (const auto& e : errors_) qWarning().noquote() << e.toString();
    QCOMPARE(errors_.size(), 0);
    close();
    errors_.clear();
}

QTEST_MAIN(configuration_cards_test)
#include "configuration_cards_test.moc"
