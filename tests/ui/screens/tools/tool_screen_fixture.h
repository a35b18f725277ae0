#pragma once
// A real back-end whose tool screens start the scripted procedures of tool_procedure_fakes.h,
// with a connection in place (the fakes never use it), and the helpers the screen tests share.

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "support/back_end/back_end_fixture.h"
#include "support/gui_wait.h"
#include "procedures/connection_holder.h"
#include "support/windows/prompt_answers.h"
#include "support/back_end/tool_procedure_fakes.h"
#include "ui/shell/back_end.h"
#include "ui/widgets/qprompt.h"

namespace qor::test {

// The scripts are a base of their own, so that they are made before the back-end and outlive it:
// the screens' procedures report to them until they are destroyed with the back-end.
class tool_screen_test : protected tool_scripts, public back_end_test {
protected:
    using APP_STATE = qor3_qml_cpp::APP_STATE_WRAPPER::APP_STATE;

    tool_screen_test() {
        use_tool_fakes(procedures, quick, erase, terminal);
        use_device_tool_fakes(procedures, firmware, pairing);
        connect_device();
    }

    // The launch screen drops the connection; a tool mode is entered with one again.
    void connect_device() { back().set_connection(std::make_shared<qor::connection_holder>()); }

    qor3_qml_cpp::qprompt& prompt() { return *back().get_prompt(); }

    // Lets everything the callbacks posted run.
    static void settle() { settle_events(5); }
    // The buttons the prompt shows, in order.
    QStringList prompt_buttons() { return shown_prompt_texts(prompt()); }
    // Presses the prompt's button with that text; false when it shows none.
    bool answer(const QString& text) { return answer_prompt_with(prompt(), text); }
};

}  // namespace qor::test
