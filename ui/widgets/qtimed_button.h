#pragma once
// A button that fires by itself once its count-down has run out, showing the seconds left
// behind its label ("Continue (5)").

#include <QTimer>

#include <chrono>
#include <cstdint>

#include "ui/widgets/qbutton.h"

namespace qor3_qml_cpp {

class qtimed_button : public qbutton {
    Q_OBJECT
public:
    qtimed_button(QObject* parent, QString text, std::chrono::seconds countdown);

    // Sets the label; while counting the shown text keeps the seconds left.
    void set_text(QString text) override;
    void reset() override;

    // A length of 0 fires at once; a negative length does nothing.
    void start_countdown();
    void stop_countdown();

    std::int64_t remaining() const { return remaining_; }
    bool counting() const { return timer_.isActive(); }

public slots:
    void update_1000_ms();
    // Firing stops the count-down but leaves the number shown, so the user sees where it stood.
    void do_invoke_action() override;

protected:
    virtual QString update_text_internal(QString text);

private:
    QTimer timer_;
    QString label_;
    std::chrono::seconds countdown_;
    std::int64_t remaining_ = 0;
};

}  // namespace qor3_qml_cpp
