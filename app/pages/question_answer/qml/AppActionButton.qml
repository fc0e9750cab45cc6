// The rounded reaction button of the question screens: an icon and a label; while the action's pending work
// runs, a ring takes the icon's place and taps are ignored. Without an action it cannot be tapped.
import QtQuick
import Korvella.Design

Item {
    id: button
    objectName: "appActionButton"
    // Returns nothing, or a promise-like object with then(ok, fail) while its work runs.
    property var action: null
    property int icon: 0
    // A built-in emoji in the icon's place, when set.
    property string emoji: ""
    property string label: ""
    property real radius: 18
    property color fillColor: Theme.tokens.colors.background03
    property color borderColor: Theme.tokens.colors.line04
    property real borderWidth: 1
    property color textColor: Theme.tokens.colors.text01
    property bool loading: false
    readonly property bool tappable: typeof action === "function" && !loading
    implicitWidth: content.implicitWidth + 24
    implicitHeight: 36

    function run() {
        if (!tappable) return
        const pending = button.action()
        if (pending && typeof pending.then === "function") {
            button.loading = true
            pending.then(() => button.loading = false, () => button.loading = false)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: button.radius
        color: button.fillColor
        border.color: button.borderColor
        border.width: button.borderWidth
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.tokens.colors.text01
            opacity: tap.pressed ? 0.16 : hover.hovered ? 0.08 : 0
        }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Item {
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            KvlIcon { anchors.centerIn: parent; visible: !button.loading && button.emoji === ""; codePoint: button.icon; size: 16; color: button.textColor }
            Text { anchors.centerIn: parent; visible: !button.loading && button.emoji !== ""; text: button.emoji; font.pixelSize: 18 }
            LoadingIndicator2 { objectName: "appActionButtonRing"; anchors.centerIn: parent; size: 20; visible: button.loading }
        }
        Text {
            text: button.label
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 14
            color: button.textColor
            elide: Text.ElideRight
        }
    }
    HoverHandler { id: hover; cursorShape: button.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor }
    TapHandler { id: tap; enabled: button.tappable; onTapped: button.run() }
}
