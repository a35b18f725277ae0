#pragma once
// A button as the native side controls it: its text and whether it is enabled, shown and busy.

#include <QString>

#include "ui/widgets/qaction.h"

namespace qor3_qml_cpp {

class qbutton : public qaction {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ get_enabled NOTIFY enabled_changed)
    Q_PROPERTY(bool visible READ get_visible NOTIFY visible_changed)
    Q_PROPERTY(bool loading READ get_loading NOTIFY loading_changed)
    Q_PROPERTY(QString text READ get_text NOTIFY text_changed)
public:
    qbutton(QObject* parent, QString text);

    virtual void set_text(QString text);
    // Back to the text given to the constructor.
    void reset_text();
    // The default text, then enabled, visible and not loading; each signal only on a change.
    virtual void reset();

    void set_enabled(bool enabled);
    void set_visible(bool visible);
    void set_loading(bool loading);

    QString get_text() const { return text_; }
    bool get_enabled() const { return enabled_; }
    bool get_visible() const { return visible_; }
    bool get_loading() const { return loading_; }

signals:
    void enabled_changed();
    void visible_changed();
    void loading_changed();
    void text_changed();

protected:
    // Shows `text` as it is; the count-down button decorates its label through this.
    void show_text(const QString& text);

private:
    QString text_;
    QString default_text_;
    bool enabled_ = true;
    bool visible_ = true;
    bool loading_ = false;
};

}  // namespace qor3_qml_cpp
