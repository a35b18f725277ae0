#pragma once
// The native types that the QML views use, registered under "com.back_end_uri" 1.0. None can be
// created from QML: objects handed out by the back-end give the reason "Singleton" (and their
// pointer type is known under the class name without namespace and "*"), rows and values
// "Uncreatable".

namespace qor3_qml_cpp {

void register_back_end_types();

}  // namespace qor3_qml_cpp
