// The confirmation route's dialog: title, highlighted subtitle, cancel and OK; OK waits for the route's action.
import QtQuick
import Korvella.Components

FocusScope {
    id: host
    objectName: "confirmationDialog"
    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight
    focus: true
    Keys.onEscapePressed: DialogHost.popRoute(host)
    property var fields: ({})
    Component.onCompleted: {
        fields = DialogHost.routeOf(host).fields || {}
        host.forceActiveFocus()
    }

    GeneralDialog {
        id: dialog
        anchors.fill: parent
        showDialogClose: false
        title: ({ title: host.fields.title || "", subtitle: host.fields.subtitle || "",
                  padding: { left: 0, top: 0, right: 0, bottom: 0 } })
        button: ({ type: host.fields.showCancel === false ? "oneOk" : "twoH", dangerous: host.fields.dangerous === true,
                   okText: host.fields.okText, cancelText: host.fields.cancelText, onOk: host.fields.onOk || null,
                   autoPopWhenOk: host.fields.autoPopWhenOk !== false })
    }
}
