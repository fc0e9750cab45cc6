// How to take an app that asks for the user's own data: into a community, or into the user's account.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Robot

Rectangle {
    id: page
    objectName: "appAuthorizationOptionsPage"
    property var route: ({})
    readonly property var app: RobotPages.app(route.appJson || "")
    color: Theme.tokens.colors.background03
    Component.onCompleted: route = RobotPages.routeOf(page)

    component OptionRow: Item {
        id: option
        property int glyph: 0
        property string title: ""
        signal tapped()
        width: parent.width
        height: 56
        TapHandler { onTapped: option.tapped() }
        KvlIcon { id: lead; anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                  codePoint: option.glyph; size: 20; color: Theme.tokens.colors.icon01 }
        Text {
            anchors { left: lead.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: option.title
            font { family: Theme.controls.fontFamily; pixelSize: 16 }
            color: Theme.tokens.colors.text01
        }
        KvlIcon { anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                  codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.icon03 }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        backgroundColor: Theme.tokens.colors.background03
        leading: Component {
            AppIconButton {
                objectName: "optionsClose"
                glyph: 0xF1A6
                tapHandler: () => DialogHost.popRoute(page)
            }
        }
    }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.height + 32
        clip: true
        Column {
            id: body
            x: 16
            width: parent.width - 32
            topPadding: 16
            RobotAppImage {
                objectName: "optionsAppImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80
                height: 80
                symbolSize: 40
                source: page.app.icon || ""
            }
            Text {
                visible: text !== ""
                width: parent.width
                topPadding: 16
                horizontalAlignment: Text.AlignHCenter
                text: page.app.name || ""
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "optionsDescription"
                visible: text !== ""
                width: parent.width
                topPadding: 32
                wrapMode: Text.Wrap
                text: page.app.description || ""
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text02
            }
            Item { width: 1; height: 32 }
            Rectangle {
                width: parent.width
                height: options.height
                radius: 12
                color: Theme.tokens.colors.background02
                Column {
                    id: options
                    width: parent.width
                    OptionRow {
                        objectName: "optionAddToCommunity"
                        glyph: 0xF2E0
                        title: Tr.wpiAddToCommunity
                        onTapped: RobotPages.pushAddPage(page.route.botId, page.route.initialCommunityId,
                                                         page.route.source, page.route.appJson)
                    }
                    Rectangle { x: 48; width: parent.width - 48; height: 1; color: Theme.tokens.colors.line02 }
                    OptionRow {
                        objectName: "optionInstall"
                        glyph: 0xF29F
                        title: Tr.wpiInstallToApp
                        onTapped: RobotPages.pushInstallPage(page.route.botId, page.route.appJson)
                    }
                }
            }
        }
    }
}
