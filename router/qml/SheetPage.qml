// A route shown as a modal sheet from the bottom edge: a barrier of black at 54 % over the pages below and
// a sheet with rounded top corners that rises in 300 ms. Compact takes 0.6 of the height; full size all of it
// below the top inset.
import QtQuick
import Korvella.Design

ModalPage {
    id: sheet
    objectName: "sheetPage"
    property string form: "compact"
    // A downward drag closes the sheet; off, the sheet stays however it is dragged.
    property bool swipeDismissible: true
    property real topInset: 0
    property alias content: body.data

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
                if (mouse.button === Qt.LeftButton && sheet.barrierDismissible)
                    sheet.dismissRequested()
            }
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    Item {
        id: surface
        objectName: "sheetSurface"
        width: parent.width
        height: sheet.form === "fullsize" ? parent.height - sheet.topInset : Math.round(parent.height * 0.6)
        y: parent.height - height
        clip: true
        transform: Translate { id: rise; y: 0 }
        // Fast ease in, slow ease out.
        NumberAnimation {
            running: true
            target: rise; property: "y"; from: surface.height; to: 0; duration: 300
            easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
        }
        // Rounded top corners, square bottom ones.
        Rectangle {
            anchors { fill: parent; bottomMargin: -24 }
            radius: 24
            color: Theme.tokens.colors.background02
        }
        DragHandler {
            id: drag
            enabled: sheet.swipeDismissible
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onActiveChanged: if (!active && translation.y > surface.height * 0.3) sheet.dismissRequested()
        }
        MouseArea { anchors.fill: parent }  // taps on the sheet stay with it
        // Below the band of the rounded corners, so a content with its own background keeps them.
        Item {
            id: body
            anchors { fill: parent; topMargin: 24 }
        }
    }
}
