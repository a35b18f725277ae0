pragma Singleton
import QtQuick 2.15

// The one look of every view: colours and sizes.
QtObject {
    readonly property QtObject color: QtObject {
        readonly property color highlight: "#738ec6"
        readonly property color highlight_hovered: "#0066ff"
        readonly property color emphasis: "#ff0000"
        readonly property color primaryText: "black"
        readonly property color secondaryText: "#58595b"
        readonly property color tertiaryText: "#999999"
        readonly property color errorText: "#FF2222"
        readonly property color background: "#edeef1"
        readonly property color secondaryBackground: "#e2e3e8"
        readonly property color tertiaryBackground: "#fafafa"
        readonly property color control: "#4CD964"
        readonly property color active_disabled: "#333333"
        readonly property color disabled: "#555555"
    }

    readonly property QtObject dimen: QtObject {
        readonly property int xSmallFont: 10
        readonly property int smallFont: 12
        readonly property int mediumFont: 14
        readonly property int largeFont: 24
        readonly property int xLargeFont: 28
        readonly property int defaultWindowWidth: 1120
        readonly property int defaultWindowHeight: 630
        readonly property int minimumWindowWidth: 850
        readonly property int minimumWindowHeight: 500
        readonly property int footerHeight: 60
        readonly property int rowHeight: 55
        // What a window manager adds around a window: its title bar and borders.
        readonly property int windowFrameWidth: 10
        readonly property int windowFrameHeight: 40
    }

    // A window's width and height on `screen` (the window's attached Screen): what it asks for,
    // less where the screen or the room the desktop leaves free is smaller, with room left for the
    // frame, but never below `least`. Nothing is taken off while the screen's size is unknown (0).
    function fittedWidth(wanted, screen, least) {
        var room = Math.min(screen.width, screen.desktopAvailableWidth);
        return room > 0 ? Math.max(least || 0, Math.min(wanted, room - dimen.windowFrameWidth)) : wanted;
    }
    function fittedHeight(wanted, screen, least) {
        var room = Math.min(screen.height, screen.desktopAvailableHeight);
        return room > 0 ? Math.max(least || 0, Math.min(wanted, room - dimen.windowFrameHeight)) : wanted;
    }
}
