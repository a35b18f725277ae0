#pragma once
// The launch screen: new document, open, the recent files and the tools. Each activation
// discards the open document and shows the file manager's recent list afresh; the first one in
// a run also asks the download server whether a newer version is published.

#include <vector>

#include "file_management/file_manager.h"
#include "ui/qml_types/qt_readonly_vector.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/widgets/qbutton.h"

namespace qor3_qml_cpp {

class back_end_base;

class qlaunch_screen : public qscreen_base {
    Q_OBJECT
    // Rows are qt_recent_file_entry objects made for each read and owned by the QML engine.
    Q_PROPERTY(qor3_qml_cpp::qt_readonly_vector* recent_file_list READ get_recent_file_list NOTIFY
                   recent_file_list_changed)
    Q_PROPERTY(qor3_qml_cpp::qbutton* start_button READ get_start_button CONSTANT)
    // No action of its own: the view opens the window's Open dialog.
    Q_PROPERTY(qor3_qml_cpp::qbutton* open_button READ get_open_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* quick_measure_button READ get_quick_measure_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* reset_equalization_button READ get_reset_equalization_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* pairing_tool_button READ get_pairing_tool_button CONSTANT)
    Q_PROPERTY(qor3_qml_cpp::qbutton* firmware_update_button READ get_firmware_update_button CONSTANT)
public:
    // What the published version text says against the running one.
    enum class published_version { none, newer, not_newer, malformed };

    explicit qlaunch_screen(back_end_base& back_end);

    static published_version compare_versions(const QString& newest, const QString& current);
    // The downloaded version description: a newer version is offered once.
    void on_version_downloaded(const QString& path);
    bool version_check_started() const { return version_check_started_; }

    void activate() override;
    void deactivate() override;

    // Rebuilds the shown recent-files list from the file manager's.
    void update_recent_list();
    const std::vector<qor::recent_file_entry>& recent_entries() const { return recent_entries_; }

    qt_readonly_vector* get_recent_file_list() { return &recent_file_list_; }
    qbutton* get_start_button() { return &start_button_; }
    qbutton* get_open_button() { return &open_button_; }
    qbutton* get_quick_measure_button() { return &quick_measure_button_; }
    qbutton* get_reset_equalization_button() { return &reset_equalization_button_; }
    qbutton* get_pairing_tool_button() { return &pairing_tool_button_; }
    qbutton* get_firmware_update_button() { return &firmware_update_button_; }

public slots:
    // Developer mode is not part of the application: only a debug line.
    void go_to_developer_state();

signals:
    // Declared for the view; the model object stays, its rows change.
    void recent_file_list_changed();

private:
    std::vector<qor::recent_file_entry> recent_entries_;
    qt_readonly_vector recent_file_list_;
    qbutton start_button_;
    qbutton open_button_;
    qbutton quick_measure_button_;
    qbutton reset_equalization_button_;
    qbutton pairing_tool_button_;
    qbutton firmware_update_button_;
    bool version_check_started_ = false;
};

}  // namespace qor3_qml_cpp
