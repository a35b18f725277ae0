#pragma once
// The step where each profile's speaker groups are switched on or off.

#include <memory>

#include "ui/bindings/speaker_enables_model.h"
#include "ui/screens/base/qsettings_step_screen.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor3_qml_cpp {

class back_end_base;
class qrun_qor_controller;

class qspeaker_enables_screen : public qsettings_step_screen {
    Q_OBJECT
public:
    qspeaker_enables_screen(back_end_base& back_end, qrun_qor_controller& controller);

    qt_vector<qsettings_room_3d>* get_settings_cards() const { return cards<qsettings_room_3d>(); }
    // What the switches edit; null before the first visit.
    profile_group_enables* get_copy() const { return copy_.get(); }

public slots:
    void show_help() override;

protected:
    void prepare(calculator_args& args) override;
    bool unchanged() const override;
    std::function<void()> commit_task(calculator_args args) override;
    QString step_title() const override;

private:
    std::shared_ptr<profile_group_enables> copy_;
};

}  // namespace qor3_qml_cpp
