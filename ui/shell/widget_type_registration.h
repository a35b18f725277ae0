#pragma once
// QML registration of the prompt, the button and the value objects under "com.back_end_uri" 1.0,
// in the order of the back-end's type table. Process-wide; call once per back-end.

namespace qor3_qml_cpp {

// The value objects' rows (recent file entry, device information, version, device handle).
void register_value_object_types();
// QPROMPT and QBUTTON.
void register_prompt_and_button_types();

}  // namespace qor3_qml_cpp
