import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// One mode's view in the main window, held only while the back-end shows that mode; the view
// reads its screens from `controller`.
Loader {
    id: loader
    // The APP_STATE value of the mode.
    property int mode
    property var controller

    function holds(outer, inner) {
        for (var i = inner; i; i = i.parent) {
            if (i === outer) return true;
        }
        return false;
    }

    // A view may name the button that Return should press (`main_button`): it has the focus
    // whenever the view is shown, a wizard step after the step before, and again once a prompt
    // over the view has closed, whatever the user had moved the focus to before. A loaded item
    // gets no focus of its own, and a closed prompt hands the focus back to the window only: the
    // keys would reach nothing. A pop-up over the view (an auxiliary window) keeps the focus it has.
    function focus_view() {
        if (!item || !active) return;
        item.focus = true;
        if (item.main_button) item.main_button.focus = true;
        if (back_end_singleton.prompt.active) return;
        var now = Window.activeFocusItem;
        if (now && holds(Overlay.overlay, now)) return;
        if (item.main_button) {
            item.main_button.forceActiveFocus();
        } else {
            forceActiveFocus();
        }
    }

    anchors.fill: parent
    focus: true
    active: back_end_singleton.current_state === mode
    onLoaded: focus_view()
    Connections {
        target: back_end_singleton.prompt
        // Once the pop-up has given the focus back, which it does after this signal.
        function onActive_changed() {
            if (!back_end_singleton.prompt.active) Qt.callLater(loader.focus_view);
        }
    }
}
