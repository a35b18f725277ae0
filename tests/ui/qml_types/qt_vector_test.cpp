// The list models' notifications, row ownership and reads, as a view sees them.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/windows/qt_messages.h"
#include "ui/qml_types/qt_readonly_vector.h"
#include "ui/qml_types/qt_vector.h"

namespace {

using qor3_qml_cpp::qt_readonly_vector;
using qor3_qml_cpp::qt_vector;

// Q_OBJECT in a .cpp file needs the .moc include that closes this file; without it the class would
// have no meta-object and the link would fail.
class row_object : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit row_object(QString name) : name_(std::move(name)) {}
    explicit row_object(int n) : name_(QString::number(n)) {}
    QString name() const { return name_; }

private:
    QString name_;
};

// Lets a test build an index past the last row, as a stale view would hold.
template <class M>
struct exposed : M {
    using M::M;
    using M::createIndex;
};

// The rows are made without a parent, so the returned pointers are their sole owners until a model
// takes them over in assign.
std::vector<std::unique_ptr<row_object>> rows_named(std::vector<QString> names) {
    std::vector<std::unique_ptr<row_object>> rows;
    for (auto& n : names) {
        rows.push_back(std::make_unique<row_object>(n));
    }
    return rows;
}

// Reads through data() with role 257, the path a view takes, and not through the model's own
// element access. A row that gave no row_object would yield a null pointer here and crash on
// name(), so this suits only models whose rows are all filled.
QStringList names_of(const qt_vector<row_object>& model) {
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i) {
        names << model.data(model.index(i), 257).value<row_object*>()->name();
    }
    return names;
}

// Every notification a model sends, as text: "inserted 2-4", "removed 0-1", "changed 0-2 [257]".
class notifications {
public:
    // The lambdas capture this but have the model as their context, so the connections last as
    // long as the model does. In the tests the model is declared first and makes its last change
    // while this object still exists; keep that order, since a later notification would write to a
    // destroyed log.
    explicit notifications(QAbstractItemModel& m)
        : inserted_(&m, &QAbstractItemModel::rowsInserted),
          removed_(&m, &QAbstractItemModel::rowsRemoved),
          changed_(&m, &QAbstractItemModel::dataChanged),
          reset_(&m, &QAbstractItemModel::modelReset) {
        // One spy per kind keeps the kinds apart; the order across kinds comes from this list.
        QObject::connect(&m, &QAbstractItemModel::rowsInserted, &m, [this](const QModelIndex&, int f, int l) {
            log_ << QString("inserted %1-%2").arg(f).arg(l);
        });
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved, &m, [this](const QModelIndex&, int f, int l) {
            log_ << QString("removed %1-%2").arg(f).arg(l);
        });
        QObject::connect(&m, &QAbstractItemModel::dataChanged, &m,
                         [this](const QModelIndex& a, const QModelIndex& b, const QVector<int>& roles) {
                             // An empty role list, by which Qt means that every role changed,
                             // would come out as "[]". A model that stopped naming role 257 would
                             // therefore fail the comparison.
                             QStringList r;
                             for (int role : roles) r << QString::number(role);
                             log_ << QString("changed %1-%2 [%3]").arg(a.row()).arg(b.row()).arg(r.join(','));
                         });
    }
    QStringList log() const { return log_; }
    // Counts resets too, which the log does not record. Comparing this number with the length of
    // the expected log is what catches a modelReset: with one expected removal and a stray reset
    // it gives 2 and not 1.
    int spied() const { return inserted_.count() + removed_.count() + changed_.count() + reset_.count(); }

private:
    QSignalSpy inserted_;
    QSignalSpy removed_;
    QSignalSpy changed_;
    QSignalSpy reset_;
    QStringList log_;
};

// One scenario: before fills the model unwatched, change acts on it, and the two expected lists
// describe what was announced and which rows are left.
struct owned_case {
    const char* name;
    std::vector<QString> before;
    std::function<void(qt_vector<row_object>&)> change;
    QStringList expected_notifications;
    QStringList expected_rows;
};

TEST(qt_vector, notifications_of_owned_models) {
    const std::vector<owned_case> cases = {
        {"clear of an empty model", {}, [](auto& m) { m.clear(); }, {}, {}},
        {"clear of three rows", {"a", "b", "c"}, [](auto& m) { m.clear(); }, {"removed 0-2"}, {}},
        {"assign of four over two",
         {"a", "b"},
         [](auto& m) { m.assign(rows_named({"w", "x", "y", "z"})); },
         {"removed 0-1"},
         {"w", "x", "y", "z"}},
        {"insert of three at 2",
         {"a", "b", "c", "d", "e"},
         [](auto& m) {
             const std::vector<QString> src{"x", "y", "z"};
             // Each QString in the range becomes a new row_object. Three rows at position 2 take
             // rows 2 to 2 + 3 - 1 = 4, hence "inserted 2-4", and the former row 2, "c", moves to
             // row 5.
             m.insert(2, src.begin(), src.end());
         },
         {"inserted 2-4"},
         {"a", "b", "x", "y", "z", "c", "d", "e"}},
        {"push_back and emplace_back", {"a"},
         [](auto& m) {
             m.push_back(std::make_unique<row_object>(QString("b")));
             m.emplace_back(QString("c"));
         },
         {"inserted 1-1", "inserted 2-2"},
         {"a", "b", "c"}},
        {"erase of one row", {"a", "b", "c"}, [](auto& m) { m.erase(1, 2); }, {"removed 1-1"}, {"a", "c"}},
        {"erase with a bad or empty range", {"a", "b"},
         [](auto& m) {
             // erase takes a half-open range, so (1, 1) holds nothing. With two rows, (1, 3) ends
             // past the last one and (-1, 1) starts before the first. A bad range is refused whole
             // and not cut to fit: (1, 3) leaves row 1 in place.
             m.erase(1, 1);
             m.erase(1, 3);
             m.erase(-1, 1);
         },
         {},
         {"a", "b"}},
        {"insert with a bad position or an empty range", {"a"},
         [](auto& m) {
             const std::vector<QString> src{"x"};
             // With one row the valid positions are 0 and 1, the latter appending; 2 would leave a
             // gap.
             m.insert(2, src.begin(), src.end());
             m.insert(-1, src.begin(), src.end());
             // The position is valid here, so it is the empty range alone that must keep the model
             // silent. Qt has no way to announce an insertion of zero rows.
             m.insert(0, src.end(), src.end());
         },
         {},
         {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qt_vector<row_object> model;
        // Filled before the listener exists, so the log holds only what the change itself sends.
        model.assign(rows_named(c.before));
        notifications seen(model);
        c.change(model);
        EXPECT_EQ(seen.log(), c.expected_notifications);
        EXPECT_EQ(seen.spied(), c.expected_notifications.size());
        EXPECT_EQ(names_of(model), c.expected_rows);
        EXPECT_EQ(model.count(), c.expected_rows.size());
        // QML reads the count as a property, by name, so it is checked beside the method of the
        // same name.
        EXPECT_EQ(model.property("count").toInt(), c.expected_rows.size());
        // Each visible row must be a child of the model, whichever way it came in: through assign,
        // insert, push_back or emplace_back. That parent link is what later deletes the row.
        for (const auto& row : model) {
            EXPECT_EQ(row->parent(), &model);
        }
    }
}

// Qt's own checker of the item-model contract (row counts under every parent, index and parent,
// the data roles, each begin/end pair around a change and the count it leaves) watches the model
// through every kind of change; it stops the process at the first breach.
// Qt's checker wants the display role as text, where the list gives its row object (as the views
// here read it): this one names the row instead and is the model itself in everything else.
struct display_named : qt_vector<row_object> {
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return qt_vector<row_object>::data(index, role);
        auto* row = qt_vector<row_object>::data(index, role).value<row_object*>();
        // The base answers an index outside the rows with an invalid variant, which converts to a
        // null pointer. Passing that on as an invalid variant keeps the checker's probes with an
        // empty index from calling name() on null.
        return row ? QVariant(row->name()) : QVariant();
    }
};

TEST(qt_vector, keeps_the_item_model_contract_through_every_change) {
    display_named model;
    // Filled before any view watches it, as its owners do.
    model.assign(rows_named({"a", "b"}));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::vector<QString> src{"x", "y", "z"};
    model.push_back(std::make_unique<row_object>(QString("c")));
    model.emplace_back(QString("d"));
    // The rows so far are a b c d; this makes them a x y z b c d.
    model.insert(1, src.begin(), src.end());
    // Only "x" goes in, at the front: x a x y z b c d.
    model.insert(0, src.begin(), src.begin() + 1);
    // A position equal to the count, 8 here, appends: x a x y z b c d z.
    model.insert(model.count(), src.end() - 1, src.end());
    // Takes out rows 2 and 3, giving x a z b c d z. The next two calls drop the first and the last
    // row, which leaves the five names compared below.
    model.erase(2, 4);
    model.erase(0, 1);
    model.erase(model.count() - 1, model.count());
    // Refused: nothing announced, nothing changed.
    model.erase(1, 1);
    model.insert(-1, src.begin(), src.end());
    EXPECT_EQ(names_of(model), (QStringList{"a", "z", "b", "c", "d"}));
    model.clear();
    // The second clear meets an empty model and must announce nothing, as a removal of rows 0 to
    // -1 would breach the contract.
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    // Growing again from nothing checks that the cleared model still counts its rows from 0.
    model.emplace_back(QString("e"));
    EXPECT_EQ(names_of(model), QStringList{"e"});
}

// Rows that leave the list through clear, assign or erase are not deleted: they stay children of
// the model and go with it. A delegate that still holds such a pointer can go on reading it, at
// the price that a long-lived model keeps each row it ever released.
TEST(qt_vector, released_rows_stay_alive_and_die_with_their_model) {
    // A QPointer becomes null when its object is deleted, so the checks after the scope can tell a
    // dead row without touching its memory.
    QPointer<row_object> cleared, assigned_over, erased, kept;
    {
        qt_vector<row_object> model;
        model.assign(rows_named({"a", "b"}));
        cleared = model[0];
        model.clear();
        model.assign(rows_named({"c", "d"}));
        // Row "d", which the next assign replaces. Each pointer is taken just before the call that
        // releases its row, while the row can still be reached by number.
        assigned_over = model[1];
        model.assign(rows_named({"e", "f"}));
        erased = model[0];
        kept = model[1];
        model.erase(0, 1);
        for (auto* p : {cleared.data(), assigned_over.data(), erased.data(), kept.data()}) {
            // Fatal on purpose, since the next line dereferences the pointer.
            ASSERT_NE(p, nullptr) << "a released row is still alive";
            EXPECT_EQ(p->parent(), &model);
        }
        EXPECT_EQ(names_of(model), QStringList{"f"});
    }
    EXPECT_TRUE(cleared.isNull());
    EXPECT_TRUE(assigned_over.isNull());
    EXPECT_TRUE(erased.isNull());
    EXPECT_TRUE(kept.isNull());
}

TEST(qt_vector, reads_through_the_value_role_and_refuses_others) {
    qor::test::qt_messages messages;
    exposed<qt_vector<row_object>> model;
    model.assign(rows_named({"a", "b"}));
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "value"}}));
    // Role 0 is Qt::DisplayRole, and it gives the same row object as the value role.
    EXPECT_EQ(model.data(model.index(1), 0).value<row_object*>(), model[1]);
    EXPECT_EQ(model.data(model.index(1), 257).value<row_object*>(), model[1]);
    // 256 is Qt::UserRole itself, one below the role in use. The row is valid, so only the role
    // can be the ground for refusal.
    EXPECT_FALSE(model.data(model.index(0), 256).isValid());
    EXPECT_TRUE(messages.contains(QtDebugMsg, "data access on qt_vector with unsupported role: 256"))
        << messages.all().join('\n').toStdString();
    // index(2) would already come back invalid for a list of two rows. Only an index built
    // directly reaches the model's own bounds check with row 2.
    EXPECT_FALSE(model.data(model.createIndex(2, 0), 257).isValid()) << "a row equal to the count";
    // The same message covers a refused row, which is why it names 257, a role that is otherwise
    // supported.
    EXPECT_TRUE(messages.contains(QtDebugMsg, "data access on qt_vector with unsupported role: 257"));
    EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
}

struct update_case {
    const char* name;
    int old_count;
    int new_count;
    QStringList expected;
};

// The rows present both before and after, the smaller of the two counts, are announced as changed,
// and then the rest as inserted or removed. From 3 to 5 that is rows 0 to 2 changed and 3 to 4
// inserted; from 5 to 2, rows 0 to 1 changed and 2 to 4 removed. Where the smaller count is 0
// there is no change notice.
TEST(qt_readonly_vector, update_announces_the_rows_that_appear_go_or_change) {
    const std::vector<update_case> cases = {
        {"3 to 5", 3, 5, {"changed 0-2 [257]", "inserted 3-4"}},
        {"5 to 2", 5, 2, {"changed 0-1 [257]", "removed 2-4"}},
        {"0 to 0", 0, 0, {}},
        {"2 to 2", 2, 2, {"changed 0-1 [257]"}},
        {"0 to 2", 0, 2, {"inserted 0-1"}},
        {"2 to 0", 2, 0, {"removed 0-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> container(static_cast<std::size_t>(c.old_count), 1);
        qt_readonly_vector model(container, [](int v) { return QVariant(v); });
        notifications seen(model);
        // The container changes only inside the callback, because Qt wants the begin call of an
        // insertion or removal before the data changes and the end call after it. The model reads
        // the container itself, so its count follows the assign.
        model.update(c.old_count, c.new_count, [&] { container.assign(static_cast<std::size_t>(c.new_count), 2); });
        EXPECT_EQ(seen.log(), c.expected);
        EXPECT_EQ(seen.spied(), c.expected.size());
        EXPECT_EQ(model.count(), c.new_count);
        EXPECT_EQ(model.rowCount(), c.new_count);
    }
}

TEST(qt_readonly_vector, keeps_the_item_model_contract_through_every_update) {
    std::vector<int> container;
    qt_readonly_vector model(container, [](int v) { return QVariant(v); });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The caller tells update the old count, so this has to match the container's size before each
    // round.
    int count = 0;
    // Growing, shrinking, the same count, to nothing and back; the rows kept keep their values
    // (the checker holds the rows beside an insertion or a removal to that).
    for (const int next : {3, 5, 2, 2, 0, 4, 1}) {
        model.update(count, next, [&] {
            container.resize(static_cast<std::size_t>(next));
            // A value depends only on its row number, so rows that survive a resize read the same
            // before and after it: from 5 to 2, rows 0 and 1 stay 0 and 10.
            for (int i = 0; i < next; ++i) container[static_cast<std::size_t>(i)] = 10 * i;
        });
        count = next;
        ASSERT_EQ(model.rowCount(), next);
        for (int i = 0; i < next; ++i) EXPECT_EQ(model.data(model.index(i), 257).toInt(), 10 * i);
    }
}

// In the manner of the recent-file list: each read makes a new row object, which belongs to the
// QML engine's collector.
TEST(qt_readonly_vector, a_converter_makes_a_new_object_on_each_read) {
    std::vector<std::string> recent{"living room.qor3", "studio.qor3"};
    qt_readonly_vector model(recent, [](const std::string& name) {
        auto* entry = new row_object(QString::fromStdString(name));
        // The mark has to be explicit. The entry has no parent and the model keeps no pointer to
        // it, so without a collector in charge each read would leak one.
        QQmlEngine::setObjectOwnership(entry, QQmlEngine::JavaScriptOwnership);
        return QVariant::fromValue(entry);
    });
    // No QML engine runs here to collect the entries, so the test takes ownership of each object
    // it reads.
    std::unique_ptr<row_object> first(model.at(1).value<row_object*>());
    std::unique_ptr<row_object> second(model.data(model.index(1), 257).value<row_object*>());
    std::unique_ptr<row_object> shown(model.data(model.index(0), Qt::DisplayRole).value<row_object*>());
    ASSERT_TRUE(first && second && shown);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->name(), "studio.qor3");
    EXPECT_EQ(second->name(), first->name());
    EXPECT_EQ(shown->name(), "living room.qor3");
    EXPECT_EQ(QQmlEngine::objectOwnership(first.get()), QQmlEngine::JavaScriptOwnership);
    EXPECT_EQ(model.property("count").toInt(), 2);
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "value"}}));
}

TEST(qt_readonly_vector, without_a_holder_or_inside_the_bounds_only) {
    // Built without a container or a converter, the model must behave as an empty list and not
    // reach for either.
    qt_readonly_vector empty;
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_FALSE(empty.at(0).isValid());

    std::vector<int> values{5, 6};
    exposed<qt_readonly_vector> model(values, [](int v) { return QVariant(v * 10); });
    // Row 1 holds 6, which the converter turns into 60; rows 2 and -1 lie just outside the two
    // values and must not reach the converter.
    EXPECT_EQ(model.at(1).toInt(), 60);
    EXPECT_FALSE(model.at(2).isValid());
    EXPECT_FALSE(model.at(-1).isValid());
    EXPECT_FALSE(model.data(model.createIndex(2, 0), 257).isValid());
    EXPECT_FALSE(model.data(model.index(0), 256).isValid());
}

}  // namespace

#include "qt_vector_test.moc"
