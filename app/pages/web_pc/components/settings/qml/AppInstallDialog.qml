// "Add Application" into the user's own account: what installing allows (the same for every app), the tips,
// and "Add App". Closes with false on Cancel, with "installed" after a successful install.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.Settings

Column {
    id: dialog
    objectName: "appInstallDialog"
    property string appJson: ""
    readonly property var app: appJson !== "" ? JSON.parse(appJson) : ({})
    width: 416
    spacing: 16

    RobotAuthorizationHeader {
        width: parent.width
        name: dialog.app.name || ""
        icon: dialog.app.icon || ""
        subtitle: Tr.wpiInstallSubtitle
    }
    Text {
        text: Tr.wpiThisOperationWill
        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
        color: Theme.tokens.colors.text03
    }
    Rectangle {
        width: parent.width
        height: allows.height
        radius: 12
        color: Theme.tokens.colors.background02
        Column {
            id: allows
            width: parent.width
            Repeater {
                model: [Tr.wpiInstallAccess, Tr.wpiInstallCommand, Tr.wpiInstallFields]
                delegate: Item {
                    required property string modelData
                    width: allows.width
                    height: 48
                    KvlIcon {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xF21F
                        size: 24
                        color: Theme.tokens.colors.primary02
                    }
                    Text {
                        x: 52
                        width: parent.width - 68
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: parent.modelData
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                    }
                }
            }
        }
    }
    RobotAuthorizationTips { width: parent.width; app: dialog.app; topPadding: 0 }
    Row {
        width: parent.width
        spacing: 12
        AppOutlinedButton {
            objectName: "installCancel"
            width: (parent.width - 12) / 2
            height: 40
            label: Tr.wpiCancel
            pressHandler: () => DialogHost.popRoute(dialog, false)
        }
        AppFilledButton {
            objectName: "installAdd"
            width: (parent.width - 12) / 2
            height: 40
            label: Tr.wpiAddApp
            pressHandler: () => {
                const p = AppDialogs.install(dialog.appJson)
                p.settled.connect((ok) => { if (ok) DialogHost.popRoute(dialog, "installed") })
                return p
            }
        }
    }
}
