// A route whose screen is a sheet scaffold: a barrier of black at 54 % over the pages below and a viewport
// that leaves the top inset plus 44 free and rises in 300 ms. The scaffold draws the sheet, its stops and
// its drag; where it is transparent a tap reaches the barrier.
import QtQuick

ModalPage {
    id: page
    objectName: "commonModalSheetPage"
    property real topInset: 0
    property alias content: viewport.data
    readonly property real viewportTop: topInset + 44
    readonly property bool rising: rise.running

    Rectangle {
        objectName: "sheetBarrier"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.54)
        // Every press, hover and wheel outside the sheet stops here; a left tap closes it only when the
        // route allows.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onClicked: (mouse) => {
                if (mouse.button === Qt.LeftButton && page.barrierDismissible)
                    page.dismissRequested()
            }
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }
    Item {
        id: viewport
        objectName: "sheetViewport"
        anchors { fill: parent; topMargin: page.viewportTop }
        transform: Translate { id: shift; y: 0 }
    }
    // Fast ease in, slow ease out.
    NumberAnimation {
        id: rise
        running: true
        target: shift; property: "y"; from: viewport.height; to: 0; duration: 300
        easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
    }
}
