// One app of the store: its picture, the add button, the link and the more menu (report, block, copy id), the
// id with its copy button, the description and the commands it offers. `compact` is the actions alone, as the
// pinned header shows them once the card has scrolled away.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.Settings
import Korvella.WebPc.Components

Item {
    id: card
    objectName: compact ? "appDetailCompact" : "appDetailCard"
    property QtObject model: null
    property bool compact: false
    readonly property var app: model ? model.selected : ({})
    implicitWidth: compact ? actions.width : 0
    implicitHeight: compact ? 32 : body.implicitHeight + 40
    width: compact ? actions.width : implicitWidth

    readonly property var menuItems: [
        { label: Tr.wpiReport, dangerous: true, onTap: () => card.model.reportApp() },
        card.model && card.model.blocked ? { label: Tr.wpiUnblock, onTap: () => card.model.blockApp() }
                                         : { label: Tr.wpiBlock, dangerous: true, onTap: () => card.model.blockApp() },
        { label: Tr.wpiCopyAppId, onTap: () => card.model.copyAppId() }
    ]

    Component {
        id: actionsRow
        Row {
            spacing: 8
            AppFilledButton {
                objectName: card.compact ? "appDetailAddCompact" : "appDetailAdd"
                width: 110
                height: 32
                size: ButtonStyle.ButtonSize.Small
                label: Tr.wpiAddApp
                glyph: 0xF1F8
                pressHandler: () => card.model.addApp(card.app.appId)
            }
            AppIconButton3 {
                objectName: "appDetailLink"
                size: ButtonStyle.ButtonSize.Small
                glyph: 0xF167
                pressHandler: () => card.model.copyLink()
            }
            Item {
                width: 32
                height: 32
                AppIconButton3 {
                    objectName: "appDetailMore"
                    anchors.centerIn: parent
                    size: ButtonStyle.ButtonSize.Small
                    glyph: 0xF182
                    pressHandler: () => { moreMenu.active = true; moreMenu.item.toggle() }
                }
                Loader {
                    id: moreMenu
                    active: false
                    anchors.fill: parent
                    sourceComponent: AppContextMenu {
                        objectName: "appDetailMenu"
                        direction: 10   // towards the bottom left
                        menuWidth: 198
                        items: card.menuItems
                    }
                }
            }
        }
    }

    Loader { id: actions; visible: card.compact; active: card.compact; sourceComponent: actionsRow }

    Rectangle {
        visible: !card.compact
        anchors.fill: parent
        radius: 12
        clip: true
        color: Theme.tokens.colors.background02
        BlurredBg {
            anchors.fill: parent
            designWidth: 375
            opacity: 0.3
            blurSigma: 120
        }
        Column {
            id: body
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 10
            Item {
                width: parent.width
                height: 100
                AppIconTile {
                    width: 100
                    height: 100
                    radius: 12
                    source: card.app.icon || ""
                    name: card.app.name || ""
                }
                Loader {
                    anchors { right: parent.right; bottom: parent.bottom }
                    active: !card.compact
                    sourceComponent: actionsRow
                }
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: card.app.name || ""
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Row {
                spacing: 4
                Text {
                    objectName: "appDetailId"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.app.appId || ""
                    textFormat: Text.PlainText
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text03
                }
                WebIconButton {
                    objectName: "appDetailCopyId"
                    icon: 0xF1EC
                    iconSize: 14
                    size: 22
                    onTap: () => card.model.copyAppId()
                }
            }
            Text {
                width: parent.width
                maximumLineCount: 3
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                text: card.app.description ? card.app.description : Tr.wpiNoIntroduction
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text02
            }
            Column {
                objectName: "appFeatures"
                visible: card.model && card.model.features.length > 0
                width: parent.width
                topPadding: 8
                spacing: 4
                Text {
                    text: Tr.wpiAppFeatures
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                Repeater {
                    model: card.model ? card.model.features : []
                    delegate: Rectangle {
                        id: feature
                        required property var modelData
                        required property int index
                        objectName: "appFeature_" + modelData.name
                        width: parent.width
                        height: 44
                        radius: 8
                        color: featureHover.hovered ? Theme.tokens.colors.fill03 : "transparent"
                        Text {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: "/" + feature.modelData.name
                            textFormat: Text.PlainText
                            font { family: Theme.controls.fontFamily; pixelSize: 14 }
                            color: Theme.tokens.colors.text01
                        }
                        KvlIcon {
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            codePoint: 0xF1DC
                            size: 16
                            color: Theme.tokens.colors.icon03
                        }
                        HoverHandler { id: featureHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: card.model.openFeature(feature.index) }
                    }
                }
            }
        }
    }
}
