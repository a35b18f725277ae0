#pragma once
// The legend beside a chart: the texts shown for its plots, in order of addition, each with the
// colour its plot name gets on every chart (or the colour a chart gave its plot instead).

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace qor3_qml_cpp {

class qgraph_legend : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ get_names NOTIFY legend_changed)
    Q_PROPERTY(QStringList colors READ get_colors NOTIFY legend_changed)

public:
    explicit qgraph_legend(QObject* parent);

    // The plot name and the text to show for it (the plot name when empty). A text already shown
    // changes nothing.
    void add(QString const& plot_name, QString const& display_name);
    // The same, with the colour its plot was drawn in rather than the colour of its name.
    void add(QString const& plot_name, QString const& display_name, QColor const& color);
    // Takes away the entry of a plot name; a name never added changes nothing.
    void remove(QString const& plot_name);

    QStringList get_names() const { return names_; }
    QStringList get_colors() const { return colors_; }

public slots:
    void removeAll();

signals:
    void legend_changed();

private:
    QMap<QString, QString> display_names_;
    QStringList names_;
    QStringList colors_;
};

}  // namespace qor3_qml_cpp
