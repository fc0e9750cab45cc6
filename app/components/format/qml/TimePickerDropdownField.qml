// A read-only time field: a click opens the time editor under the box's right end; a valid confirmation
// reports the hour and minute to onConfirm and closes it.
import QtQuick
import QtQuick.Controls
import Korvella.Components

Item {
    id: field
    property date value: new Date()
    property var onTap: null
    property int initialHour: value.getHours()
    property int initialMinute: value.getMinutes()
    property string title: ""
    property string hourLabel: ""
    property string minuteLabel: ""
    property string cancelText: ""
    property string confirmText: ""
    // Called with (hour, minute).
    property var onConfirm: null
    readonly property alias panelOpen: popup.visible

    implicitWidth: box.implicitWidth
    implicitHeight: box.implicitHeight

    function toggle() {
        if (typeof onTap === "function")
            onTap()
        if (popup.visible)
            popup.close()
        else
            popup.open()
    }

    TimeSelectField {
        id: box
        objectName: "timeBox"
        anchors.fill: parent
        value: field.value
        focused: popup.visible
        onClicked: field.toggle()
    }

    Popup {
        id: popup
        objectName: "timePanelPopup"
        modal: true
        dim: false
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: 0
        width: 256
        x: box.width - width
        y: box.height + 8
        background: null
        Overlay.modal: Item {}
        // Each opening starts a new editor from the initial time.
        contentItem: Loader {
            active: popup.visible
            sourceComponent: TimeEditorPanel {
                objectName: "timePanel"
                initialHour: field.initialHour
                initialMinute: field.initialMinute
                title: field.title
                hourLabel: field.hourLabel
                minuteLabel: field.minuteLabel
                cancelText: field.cancelText
                confirmText: field.confirmText
                onCancel: function() { popup.close() }
                onConfirm: function(h, m) {
                    if (typeof field.onConfirm === "function")
                        field.onConfirm(h, m)
                    popup.close()
                }
            }
        }
        implicitHeight: contentItem.item ? contentItem.item.implicitHeight : 0
    }
}
