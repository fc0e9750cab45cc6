// The emoji popover of an input: the built-in emoji above the button and, with
// a community given, a page per group of the community's own emoji behind tabs
// on the left. A built-in pick hands its name on, a community emoji its stored
// picture; either closes the popover. Every press on the button is reported.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: pop
    objectName: "inputEmojiButton"
    property bool showLabel: false
    property string communityId: ""
    // Where the panel opens: above, from the button's left edge, as the popover's placements.
    property int position: 1
    property real offset: 8
    property bool isOpen: false
    readonly property Item panel: popover.item ? popover.item.panel : null
    signal picked(string name)
    signal customPicked(string image)
    signal toggled()

    width: tool.width
    height: tool.height

    // The popover is made at the first opening and then kept.
    Loader {
        id: popover
        property bool built: false
        anchors.fill: parent
        active: built || pop.isOpen
        onLoaded: built = true
        sourceComponent: Popover {
            position: pop.position
            offset: pop.offset
            isOpen: pop.isOpen
            onOpenChanged: (v) => pop.isOpen = v
            popup: panelComponent
        }
    }

    Component {
        id: panelComponent
        Rectangle {
            id: panel
            objectName: "emojiPopover"
            // 0: the built-in emoji; i > 0: the community's section i - 1.
            property int page: 0
            // Made with the panel, so the community's emoji are fetched only once someone opens it.
            CustomEmojiModel {
                id: custom
                communityId: pop.communityId
            }
            readonly property var sections: custom.sections
            readonly property bool tabbed: sections.length > 0
            implicitWidth: (tabbed ? tabs.width : 0) + keyboard.implicitWidth
            implicitHeight: 320
            radius: 12
            color: Theme.tokens.colors.schemesSurfaceContainerLowest
            border.width: 1
            border.color: Theme.tokens.colors.line03
            onSectionsChanged: if (page > sections.length) page = 0
            // Presses on the panel stay here: rows under it must not take them too.
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }

            Item {
                id: tabs
                visible: panel.tabbed
                width: 49
                height: parent.height
                Flickable {
                    anchors.fill: parent
                    anchors.margins: 8
                    contentHeight: tabColumn.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: tabColumn
                        spacing: 8
                        Repeater {
                            model: panel.sections.length + 1
                            delegate: Rectangle {
                                id: tab
                                required property int index
                                objectName: "emojiTab_" + index
                                width: 32
                                height: 32
                                radius: 6
                                color: tabHover.hovered ? Theme.tokens.colors.fill02
                                       : (panel.page === index ? Theme.tokens.colors.fill01 : "transparent")
                                KvlIcon {
                                    visible: tab.index === 0
                                    anchors.centerIn: parent
                                    codePoint: 0xF233
                                    size: 20
                                    color: Theme.tokens.colors.icon02
                                }
                                Image {
                                    visible: tab.index > 0
                                    anchors.centerIn: parent
                                    width: 24
                                    height: 24
                                    fillMode: Image.PreserveAspectFit
                                    sourceSize: Qt.size(160, 160)
                                    source: tab.index > 0 ? panel.sections[tab.index - 1].icon : ""
                                }
                                HoverHandler { id: tabHover; cursorShape: Qt.PointingHandCursor }
                                // Exclusive, as the keyboard's: nothing under the panel hears the press.
                                TapHandler {
                                    gesturePolicy: TapHandler.ReleaseWithinBounds
                                    onTapped: panel.page = tab.index
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Theme.tokens.colors.line03
                }
            }

            EmojiKeyboard {
                id: keyboard
                visible: panel.page === 0
                x: panel.tabbed ? tabs.width : 0
                width: implicitWidth
                height: parent.height
                onTapped: (name) => { pop.picked(name); pop.isOpen = false }
            }

            // One section of the community's emoji: its title over a grid of six.
            Flickable {
                id: stickerPage
                objectName: "customEmojiPage"
                readonly property var section: panel.page > 0 ? panel.sections[panel.page - 1] : null
                visible: section !== null
                x: keyboard.x
                width: keyboard.width
                height: parent.height
                contentHeight: stickerColumn.implicitHeight + 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: stickerColumn
                    x: 16
                    y: 8
                    width: stickerPage.width - 32
                    spacing: 8
                    Text {
                        objectName: "customEmojiTitle"
                        width: parent.width
                        text: stickerPage.section ? stickerPage.section.title : ""
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: Theme.tokens.colors.text01
                    }
                    Grid {
                        id: stickerGrid
                        columns: 6
                        spacing: 8
                        readonly property real cell: (stickerColumn.width - 5 * spacing) / 6
                        Repeater {
                            model: stickerPage.section ? stickerPage.section.images.length : 0
                            delegate: Rectangle {
                                id: sticker
                                required property int index
                                objectName: "customEmoji_" + (panel.page - 1) + "_" + index
                                readonly property string image: stickerPage.section.images[index]
                                width: stickerGrid.cell
                                height: stickerGrid.cell
                                radius: 4
                                color: Theme.tokens.colors.fill01
                                scale: stickerHover.hovered ? 1.12 : 1
                                Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }
                                Image {
                                    anchors.fill: parent
                                    anchors.margins: 2
                                    fillMode: Image.PreserveAspectFit
                                    sourceSize: Qt.size(160, 160)
                                    source: stickerPage.section.urls[sticker.index]
                                }
                                HoverHandler { id: stickerHover; cursorShape: Qt.PointingHandCursor }
                                TapHandler {
                                    gesturePolicy: TapHandler.ReleaseWithinBounds
                                    onTapped: { pop.customPicked(sticker.image); pop.isOpen = false }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    DesktopInputToolButton {
        id: tool
        glyph: 0xF233
        label: Tr.emoji
        showLabel: pop.showLabel
        action: function() { pop.isOpen = !pop.isOpen; pop.toggled() }
    }
}
