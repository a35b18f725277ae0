// qor_talvane: the room-correction application.

#include "app/start_up.h"

int main(int argc, char* argv[]) { return qor3_qml_cpp::start_up(argc, argv); }
