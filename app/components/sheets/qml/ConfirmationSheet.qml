// The confirmation route's bottom sheet in a phone's browser: title, subtitle, OK above cancel. OK runs the
// route's action and leaves closing to it (the caller decides when the work is done); without an action OK closes
// the sheet with true, as there is nothing else that could. Cancel closes it with false.
import QtQuick
import Korvella.Design
import Korvella.Components

FocusScope {
    id: host
    objectName: "confirmationSheet"
    anchors.fill: parent
    focus: true
    Keys.onEscapePressed: DialogHost.popRoute(host, false)
    property var fields: ({})
    Component.onCompleted: {
        fields = DialogHost.routeOf(host).fields || {}
        host.forceActiveFocus()
    }
    readonly property bool hasAction: fields.onOk !== undefined && fields.onOk !== null

    // Square lower corners under the card's round ones.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 16
        color: Theme.tokens.colors.fill04
    }
    GeneralDialog {
        id: sheet
        objectName: "confirmationSheetCard"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: implicitHeight
        showDialogClose: false
        title: ({ title: host.fields.title || "", subtitle: host.fields.subtitle || "",
                  padding: { left: 0, top: 0, right: 0, bottom: 0 } })
        button: ({ type: host.fields.showCancel === false ? "oneOk" : "twoV", dangerous: host.fields.dangerous === true,
                   okText: host.fields.okText, cancelText: host.fields.cancelText,
                   onOk: host.hasAction ? host.fields.onOk : null, autoPopWhenOk: !host.hasAction })
        // A tap on the card is not a tap on the barrier.
        MouseArea { anchors.fill: parent; z: -1 }
    }
}
