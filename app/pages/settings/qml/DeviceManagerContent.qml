// The devices the account signed in on: this one, the others with their removal. The phone page and the
// desktop settings dialog's page show it under their own headings.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Column {
    id: page
    objectName: "deviceManagerContent"
    spacing: 16
    DeviceManagerModel { id: devices }

    function askRemoval(deviceId) {
        const result = DialogHost.showDialogRoute({
            title: { title: Tr.usePasswordAuthentication },
            childSource: Qt.resolvedUrl("PwdAuthenticationWidget.qml"),
            childProperties: { deviceId: deviceId, devices: devices }
        })
        result.finished.connect(function() {
            if (result.hasValue && result.value === true)
                devices.removed()
        })
    }

    Item {
        objectName: "devicesLoading"
        visible: devices.loading
        width: parent.width
        height: visible ? 400 : 0
        LoadingIndicator { anchors.centerIn: parent; width: 36; height: 36 }
    }
    Column {
        visible: !devices.loading
        width: parent.width
        spacing: 12
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.deviceTips
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
        DeviceLabel { text: Tr.currentDevice }
        Rectangle {
            width: parent.width
            height: current.implicitHeight + 24
            radius: 12
            color: Theme.tokens.colors.background02
            border.width: 1
            border.color: Theme.tokens.colors.border01
            DeviceItem {
                id: current
                objectName: "currentDevice"
                x: 16; y: 12
                width: parent.width - 32
                name: devices.currentName
                model: devices.currentModel
                lastLogin: devices.currentLastLogin
            }
        }
        DeviceLabel { text: Tr.otherDevice }
        Rectangle {
            width: parent.width
            height: others.height + 24
            radius: 12
            color: Theme.tokens.colors.background02
            border.width: 1
            border.color: Theme.tokens.colors.border01
            Column {
                id: others
                objectName: "otherDevices"
                x: 16; y: 12
                width: parent.width - 32
                spacing: 12
                Repeater {
                    model: devices
                    delegate: Column {
                        required property int index
                        required property string deviceId
                        required property string name
                        required property string model
                        required property string lastLogin
                        width: others.width
                        spacing: 12
                        Rectangle {
                            visible: index > 0
                            width: parent.width; height: 1
                            color: Theme.tokens.colors.border01
                        }
                        DeviceItem {
                            objectName: "device_" + deviceId
                            width: parent.width
                            name: parent.name
                            model: parent.model
                            lastLogin: parent.lastLogin
                            removable: true
                            onRemoveRequested: page.askRemoval(parent.deviceId)
                        }
                    }
                }
            }
        }
    }
}
