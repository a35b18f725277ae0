#pragma once
// The wizard's lists of cards and rows, read as the views read them: a list model held in a
// property, its entries, a card's chart and row labels.

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QStringList>

namespace qor3_qml_cpp {
class qgraph;
}

namespace qor::test {

// The list model held in that property of `owner`; null without an owner or a list.
QAbstractListModel* list_of(QObject* owner, const char* property = "settings");
// Zero for no list.
int count_of(QAbstractListModel* list);
// The entry object at row i; null outside the list.
QObject* entry_of(QAbstractListModel* list, int i);
// The card's chart; null for a card without one.
qor3_qml_cpp::qgraph* graph_of(QObject* card);
QStringList row_labels(QObject* card);
// Per card: "title:series:label|label" (a chart's title and series count, or the card's title),
// comma-separated.
QString cards_of(QObject* screen);
// Every chart card has drawn something: the first plot ran once every chart was ready.
bool cards_drawn(QObject* screen);
// The first card has drawn its chart, for screens whose cards of profiles not measured stay empty.
bool first_card_drawn(QObject* screen);
// The names the screen's chart legend lists, comma-separated; "<none>" without a legend.
QString legend_of(QObject* screen);

}  // namespace qor::test
