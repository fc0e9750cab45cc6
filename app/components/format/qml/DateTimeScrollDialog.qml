// The date-time sheet as the desktop shows it: a modal dialog. open() shows it; finished(result) reports the
// saved date-time, or null when it was closed any other way.
import QtQuick
import QtQuick.Controls
import Korvella.Components

Popup {
    id: dialog
    property string title: ""
    property date initialDateTime: new Date()
    property date minimumDateTime: new Date()
    property var result: null
    signal finished(var result)

    modal: true
    padding: 0
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null
    onAboutToShow: result = null
    onClosed: finished(result)

    contentItem: Loader {
        active: dialog.visible
        sourceComponent: DateTimeScrollSheet {
            objectName: "dateTimeSheet"
            title: dialog.title
            initialDateTime: dialog.initialDateTime
            minimumDateTime: dialog.minimumDateTime
            onSave: function(value) {
                dialog.result = value
                dialog.close()
            }
        }
    }
    implicitWidth: 420
    implicitHeight: contentItem.item ? contentItem.item.implicitHeight : 0
}
