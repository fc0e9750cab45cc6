// The layers above the pages of one window. UiHost.install(window) puts one into the window.
import QtQuick
import Korvella.Design

Item {
    id: root
    anchors.fill: parent
    z: 1000000

    readonly property alias popupLayer: popups
    // Panels on the modal stack (UiHost.pushModal): above the popups, below dialogs.
    readonly property alias modalLayer: modals
    readonly property alias dialogLayer: dialogs
    readonly property alias toastLayer: toasts
    readonly property alias loadingCard: card

    Item { id: popups; anchors.fill: parent }
    Item { id: modals; anchors.fill: parent }
    Item { id: dialogs; anchors.fill: parent }
    Item { id: toasts; anchors.fill: parent }

    // The blocking loading overlay: shown and removed without a transition.
    MouseArea {
        id: blocker
        objectName: "loadingBlocker"
        anchors.fill: parent
        visible: UiHost.loadingVisible
        enabled: visible
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => { wheel.accepted = true }

        Rectangle {
            id: card
            objectName: "loadingCard"
            anchors.centerIn: parent
            width: Math.min(Math.max(116, column.implicitWidth + 16), parent.width - 32)
            height: column.implicitHeight + 32
            radius: 12
            color: Theme.tokens.colors.scrimPrimary

            LoadingIndicator2 {
                id: column
                anchors.centerIn: parent
                width: Math.min(implicitWidth, card.width - 16)
                size: 48
                color: Theme.tokens.colors.icon04
                progress: UiHost.loadingLabel
            }
        }
    }
}
