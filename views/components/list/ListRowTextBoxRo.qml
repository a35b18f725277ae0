import QtQuick 2.15

// The row's value in a field that only shows it (the row is disabled).
ListRowTextBox {
    placeholder: ""
    max_length: 32767
}
