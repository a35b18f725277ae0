#pragma once
// The launch screen: new document, open, the recent files and the tools.

#include "ui/screens/qscreen_base.h"

namespace qor3_qml_cpp {

class back_end_base;

class qlaunch_screen : public qscreen_base {
    Q_OBJECT
public:
    explicit qlaunch_screen(back_end_base& back_end);

    void activate() override;
    void deactivate() override;

    // Rebuilds the shown recent-files list from the file manager's.
    void update_recent_list();
};

}  // namespace qor3_qml_cpp
