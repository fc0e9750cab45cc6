// A route shown as a dialog: a barrier over the pages below and a centred
// card. With hideWhenCovered the dialog and its barrier fade out while a page
// lies above it. The open dialog holds the keyboard and gives it back when it goes.
import QtQuick

ModalPage {
    id: dialog
    objectName: "dialogPage"
    property real borderRadius: 16
    property bool transparent: false
    property bool removePadding: false
    property bool hideWhenCovered: false
    property alias content: card.data
    // The content's own size; a content without one gets the plain 420 by 360 card.
    property real contentWidth: 0
    property real contentHeight: 0

    opacity: hideWhenCovered && covered ? 0 : 1
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Rectangle {
        id: barrier
        objectName: "dialogBarrier"
        anchors.fill: parent
        color: "#b3000000"
        // Every press, hover and wheel outside the card stops here; a left tap closes the dialog only when
        // the route allows.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onClicked: (mouse) => {
                if (mouse.button === Qt.LeftButton && dialog.barrierDismissible)
                    dialog.dismissRequested()
            }
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }
    Rectangle {
        id: card
        objectName: "dialogCard"
        anchors.centerIn: parent
        width: Math.min(dialog.contentWidth > 0 ? dialog.contentWidth : 420,
                        parent.width - (dialog.removePadding ? 0 : 80))
        height: Math.min(parent.height - (dialog.removePadding ? 0 : 48),
                         dialog.contentHeight > 0 ? dialog.contentHeight : 360)
        radius: dialog.borderRadius
        // A content that sizes itself draws its own card.
        color: dialog.transparent || dialog.contentWidth > 0 ? "transparent" : "#ffffff"
        clip: true
        MouseArea { anchors.fill: parent }  // taps on the card stay with it
        // A tap handler in the content takes only a passive grab, which lets the press on past this card's
        // mouse area to the tap handlers of the page below (a row there would take the same tap); this one
        // takes the press for the card.
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; acceptedButtons: Qt.AllButtons }
    }
}
