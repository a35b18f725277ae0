/*
 * Reads cards and rows through Qt's property system and turns them into short strings and yes/no
 * answers. A list is fetched from its owner, walked by row, and each entry may lead on to a chart
 * or to a nested list of rows. A missing owner gives a null list, which counts as zero rows, so
 * the loops simply don't run. Nothing is kept between calls; each one reads the state of the
 * moment.
 */
#include "card_lists.h"

#include <QLatin1Char>
#include <QVariant>

#include "ui/widgets/qgraph.h"
#include "ui/widgets/qgraph_legend.h"

namespace qor::test {

QAbstractListModel* list_of(QObject* owner, const char* property) {
    return owner ? owner->property(property).value<QAbstractListModel*>() : nullptr;
}

int count_of(QAbstractListModel* list) { return list ? list->rowCount() : 0; }

QObject* entry_of(QAbstractListModel* list, int i) {
    // The entry object sits under the first role after Qt::UserRole, so a model read here has to
    // serve its objects there.
    return list && i >= 0 && i < list->rowCount() ? list->data(list->index(i, 0), Qt::UserRole + 1).value<QObject*>()
                                                   : nullptr;
}

qor3_qml_cpp::qgraph* graph_of(QObject* card) {
    return card ? qobject_cast<qor3_qml_cpp::qgraph*>(card->property("graph").value<QObject*>()) : nullptr;
}

QStringList row_labels(QObject* card) {
    QStringList labels;
    QAbstractListModel* rows = list_of(card);
    for (int i = 0; i < count_of(rows); ++i) labels << entry_of(rows, i)->property("label").toString();
    return labels;
}

// A chart titled "Subwoofer" with 3 series and rows A and B gives "Subwoofer:3:A|B". A card
// without a chart has no series field: "Level:A|B".
QString cards_of(QObject* screen) {
    QStringList out;
    QAbstractListModel* cards = list_of(screen);
    for (int i = 0; i < count_of(cards); ++i) {
        QObject* card = entry_of(cards, i);
        qor3_qml_cpp::qgraph* graph = graph_of(card);
        out << (graph ? graph->get_title() + QLatin1Char(':') + QString::number(graph->get_series_count())
                      : card->property("title").toString()) +
                   QLatin1Char(':') + row_labels(card).join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(','));
}

bool cards_drawn(QObject* screen) {
    QAbstractListModel* cards = list_of(screen);
    // An empty list counts as not drawn, so a wait on this can't end before the cards exist.
    if (count_of(cards) == 0) return false;
    for (int i = 0; i < count_of(cards); ++i) {
        qor3_qml_cpp::qgraph* graph = graph_of(entry_of(cards, i));
        // Cards without a chart are passed over; they have nothing to draw.
        if (graph && graph->get_series_count() == 0) return false;
    }
    return true;
}

bool first_card_drawn(QObject* screen) {
    QAbstractListModel* cards = list_of(screen);
    if (count_of(cards) == 0) return false;
    qor3_qml_cpp::qgraph* graph = graph_of(entry_of(cards, 0));
    return !graph || graph->get_series_count() > 0;
}

QString legend_of(QObject* screen) {
    auto* legend = screen ? qobject_cast<qor3_qml_cpp::qgraph_legend*>(screen->property("legend").value<QObject*>())
                          : nullptr;
    return legend ? legend->get_names().join(QLatin1Char(',')) : QStringLiteral("<none>");
}

}  // namespace qor::test
