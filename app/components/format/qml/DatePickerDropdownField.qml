// A read-only date field: a click drops the calendar below the box (or above it when less than 430 px are
// left below). It never changes its own value; "OK" reports the picked day (or initialDate) to onConfirm.
import QtQuick
import QtQuick.Controls
import Korvella.Design
import Korvella.Components

Item {
    id: field
    property date value: new Date()
    property var onTap: null
    property date initialDate: value
    property date firstDate: new Date(1900, 0, 1)
    property date lastDate: new Date(2100, 11, 31)
    property var onConfirm: null

    readonly property bool panelVisible: popup.opened || popup.visible
    property var pendingDate: null
    // Follows the window's size, so a resize re-anchors the open panel.
    readonly property real windowHeight: Window.window ? Window.window.height : 0
    readonly property bool opensBelow: {
        windowHeight; x; y; height
        const w = Window.window
        if (!w || !w.contentItem)
            return true
        const p = box.mapToItem(w.contentItem, 0, 0)
        return FormatHelpers.datePanelOpensBelow(Qt.rect(p.x, p.y, box.width, box.height), windowHeight)
    }

    implicitWidth: box.implicitWidth
    implicitHeight: box.implicitHeight

    function toggle() {
        if (typeof onTap === "function")
            onTap()
        if (popup.visible) {
            popup.close()
            return
        }
        pendingDate = null
        popup.open()
    }
    // Without a pick, "OK" reports the day the calendar shows: initialDate, raised to firstDate.
    function shownStart() { return initialDate.getTime() < firstDate.getTime() ? firstDate : initialDate }
    function confirm() {
        if (typeof onConfirm === "function")
            onConfirm(pendingDate !== null ? pendingDate : shownStart())
        popup.close()
    }

    DateSelectField {
        id: box
        objectName: "dateBox"
        anchors.fill: parent
        value: field.value
        focused: popup.visible
        onClicked: field.toggle()
    }

    Popup {
        id: popup
        objectName: "datePanelPopup"
        // A tap outside closes the panel and goes no further.
        modal: true
        dim: false
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: 0
        width: 360
        height: 384
        x: 0
        y: field.opensBelow ? box.height + 8 : -height - 8
        background: null
        Overlay.modal: Item {}
        // Each opening starts a new calendar, so an unconfirmed pick is forgotten.
        contentItem: Loader {
          active: popup.visible
          sourceComponent: DatePickerDropdownPanel {
            objectName: "datePanel"
            initialDate: field.initialDate
            firstDate: field.firstDate
            lastDate: field.lastDate
            onDatePicked: function(d) { field.pendingDate = d }
            onCancel: function() { popup.close() }
            onConfirm: function() { field.confirm() }
          }
        }
    }
}
