// Installs an app into the user's own account: the app beside the user, what it will do, its tips, and "Add".
// After the success sheet the home screen opens the conversation with the bot; a page left meanwhile does
// nothing more.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Settings
import Korvella.Robot

Rectangle {
    id: page
    objectName: "appInstallPage"
    property var route: ({})
    readonly property string appJson: route.appJson || ""
    readonly property var app: RobotPages.app(appJson)
    readonly property var life: ({ gone: false })
    // Held so the sheet's result lives until it closes.
    property var success: null
    color: Theme.tokens.colors.background03
    Component.onCompleted: route = RobotPages.routeOf(page)
    Component.onDestruction: life.gone = true

    function install() {
        if (appJson === "") {
            Toast.warning(Tr.rbNetworkError)
            return null
        }
        const life = page.life, botId = page.route.botId
        const pending = AppDialogs.install(appJson)
        pending.settled.connect((ok) => {
            if (!ok || life.gone) return
            const sheet = DialogHost.showSheet({ child: successSheet, backgroundColor: Theme.tokens.colors.background02 })
            page.success = sheet
            sheet.finished.connect(() => { if (!life.gone) RobotPages.homeAndChat(botId) })
        })
        return pending
    }
    Component { id: successSheet; InstallAppSuccessSheet {} }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.wpiAddApp
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: bottom.top }
        contentHeight: body.height + 24
        clip: true
        Column {
            id: body
            x: 16
            width: parent.width - 32
            topPadding: 16
            RobotAuthorizationHeader {
                width: parent.width
                name: page.app.name || ""
                icon: page.app.icon || ""
                subtitle: Tr.wpiInstallSubtitle
            }
            Text {
                topPadding: 16
                bottomPadding: 10
                text: Tr.wpiThisOperationWill
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Rectangle {
                width: parent.width
                height: rows.height + 32
                radius: 12
                color: Theme.tokens.colors.background02
                Column {
                    id: rows
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10
                    Repeater {
                        model: [Tr.wpiInstallAccess, Tr.wpiInstallCommand, Tr.wpiInstallFields]
                        delegate: Row {
                            required property string modelData
                            spacing: 8
                            KvlIcon { codePoint: 0xF21F; size: 20; color: Theme.tokens.colors.primary02 }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData
                                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                color: Theme.tokens.colors.text01
                            }
                        }
                    }
                }
            }
            RobotAuthorizationTips {
                visible: page.appJson !== ""
                width: parent.width
                app: page.app
            }
        }
    }
    RobotBottomBar {
        id: bottom
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        action.objectName: "installAdd"
        action.label: Tr.rbAdd
        action.pressHandler: () => page.install()
        onCancelled: DialogHost.popRoute(page)
    }
}
