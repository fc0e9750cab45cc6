// The developer page: entries to the experimental switches and the log view, a test of the message
// notification, the data wipes (each asks first) and the HTTP proxy that all requests follow.
import QtQuick
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components
import Korvella.Developer

Item {
    id: page
    objectName: "debugPage"
    implicitWidth: 600
    implicitHeight: 640
    readonly property var colors: Theme.tokens.colors

    DebugPageModel { id: tools }

    function ask(label, kind) {
        DialogHost.showConfirmationDialog({
            title: label,
            subtitle: "This deletes local data on this device and cannot be undone.",
            okText: label,
            dangerous: true,
            onOk: function() { return tools.clean(kind) }
        })
    }

    component Heading: Text {
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: page.colors.text02
        topPadding: 8
    }

    Text {
        id: title
        objectName: "debugTitle"
        text: "Developer"
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: page.colors.text01
    }

    Flickable {
        anchors { fill: parent; topMargin: title.height + 16 }
        contentHeight: body.implicitHeight + 16
        clip: true
        PowerForm {
            id: form
            width: parent.width
            validateMode: ValidateMode.onChange
            initValue: ({ link: "", proxy: tools.storedProxy() })
            Column {
                id: body
                width: form.width
                spacing: 12

                Row {
                    spacing: 8
                    AppOutlinedButton {
                        objectName: "openExperimentalFeatures"
                        label: "Experimental Features"
                        pressHandler: () => tools.openPage("experimentalFeatures")
                    }
                    AppOutlinedButton {
                        objectName: "openLogger"
                        label: "Logger"
                        pressHandler: () => tools.openPage("logger")
                    }
                }

                Heading { text: "IM Push Notification Test" }
                Row {
                    width: parent.width
                    spacing: 8
                    InputField {
                        objectName: "notificationLink"
                        width: parent.width - sendLink.width - 8
                        name: "link"
                        hintText: "Enter message link to test push notification"
                    }
                    AppIconButton3 {
                        id: sendLink
                        objectName: "sendTestNotification"
                        glyph: 0xF1C0
                        onClicked: tools.sendTestNotification(String(form.formState.getFieldValue("link") || ""))
                    }
                }

                Heading { text: "Data Clean" }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: [
                            { label: "Clean Cache", kind: DebugPageModel.CleanCache },
                            { label: "Clean Image & File Cache", kind: DebugPageModel.CleanImageAndFileCache },
                            { label: "Clear Message Table", kind: DebugPageModel.ClearMessageTable },
                            { label: "Clear Wallet Database", kind: DebugPageModel.ClearWalletDatabase },
                            { label: "Clear User Info Database", kind: DebugPageModel.ClearUserInfoDatabase },
                            { label: "Clear Provider State", kind: DebugPageModel.ClearProviderState }
                        ]
                        AppOutlinedButton {
                            required property var modelData
                            objectName: "clean_" + modelData.kind
                            label: modelData.label
                            pressHandler: () => page.ask(modelData.label, modelData.kind)
                        }
                    }
                }

                Heading { text: "HTTP Proxy Settings" }
                Row {
                    width: parent.width
                    spacing: 8
                    InputField {
                        objectName: "proxyField"
                        width: parent.width - clearProxy.width - applyProxy.width - 16
                        name: "proxy"
                        hintText: "e.g., 127.0.0.1:8888"
                    }
                    AppIconButton3 {
                        id: clearProxy
                        objectName: "clearProxy"
                        glyph: 0xF1A6
                        onClicked: {
                            Toast.toast(tools.clearProxy())
                            form.formState.setFieldValue("proxy", "")
                        }
                    }
                    AppIconButton3 {
                        id: applyProxy
                        objectName: "applyProxy"
                        glyph: 0xF21F
                        onClicked: Toast.toast(tools.applyProxy(String(form.formState.getFieldValue("proxy") || "")))
                    }
                }
            }
        }
    }
}
