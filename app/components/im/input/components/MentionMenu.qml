// The "@" and "#" list at the caret: everyone, recent targets, roles and
// members, or the community's channels. The field keeps the keyboard; the
// composer hands it Up, Down, Enter and Escape first. The box and its list
// are made the first time the menu opens: most composers never open it.
// With `popup` the list goes into the window's anchored popup (Menu) above
// the caret line; otherwise it is drawn in place.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input
import Korvella.WebPc.Components

Item {
    id: menu
    objectName: "mentionMenu"

    required property MentionCandidates candidates
    property real maxHeight: 360
    readonly property bool channels: candidates.trigger === "#"
    readonly property real topPadding: channels ? 16 : 0
    readonly property bool open: candidates.trigger !== "" && candidates.count > 0
    // The editor's width and the caller's own width (negative: not given).
    property real editorWidth: -1
    property real menuWidth: -1
    property bool popup: false
    // With `popup`: a function giving { rect, position, maxHeight? } of the caret line in window coordinates,
    // read when the list opens.
    property var anchor: null
    // The shown box: in place, or in the popup while it is open.
    readonly property Item panel: popup ? holder.panel : (boxLoader.item || null)
    signal rowPressed()
    // The popup closed without the caller: a press outside it or another popup.
    signal dismissed()

    visible: open && !popup
    width: TriggerMenuRules.menuWidth(editorWidth, menuWidth)
    height: Math.min(maxHeight, candidates.count * candidates.rowHeight + topPadding + 8)

    MenuAnchor {
        id: holder
        open: menu.popup && menu.open
        content: panelComponent
        verticalDirection: "above"
        geometry: function() {
            const a = menu.anchor ? menu.anchor() : { rect: null, position: Qt.point(0, 0) }
            return { rect: a.rect, position: a.position, width: menu.width,
                     maxHeight: a.maxHeight !== undefined ? a.maxHeight : menu.maxHeight }
        }
        onDismissed: menu.dismissed()
    }

    Loader {
        id: boxLoader
        property bool built: false
        anchors.fill: parent
        active: !menu.popup && (built || menu.open)
        onLoaded: built = true
        sourceComponent: panelComponent
    }

    Component {
        id: panelComponent
        KvlShadowBox {
            implicitHeight: menu.height
            radius: 12
            clip: true
            color: Theme.tokens.colors.schemesSurfaceContainerLowest
            border.width: 1
            border.color: Theme.tokens.colors.line03

            // Presses on the panel stay here: rows under it must not take them too.
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }

            ListView {
                id: list
                objectName: "mentionList"
                anchors.fill: parent
                anchors.topMargin: menu.topPadding
                anchors.bottomMargin: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: menu.candidates
                currentIndex: menu.candidates.selectedIndex
                highlightFollowsCurrentItem: false
                onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
                T.ScrollBar.vertical: KvlScrollBar {}

                delegate: Item {
                    id: row
                    required property int index
                    required property string rowType
                    required property string rowId
                    required property string name
                    required property string second
                    required property string roleColor
                    required property bool selectable
                    objectName: "mentionRow_" + index
                    width: ListView.view.width
                    height: menu.candidates.rowHeight

                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        radius: 6
                        visible: row.selectable && (row.index === menu.candidates.selectedIndex || hover.hovered)
                        color: row.index === menu.candidates.selectedIndex ? Theme.tokens.colors.fill02
                                                                           : Theme.tokens.colors.fill01
                    }
                    HoverHandler { id: hover; enabled: row.selectable }
                    // An exclusive grab: a passive one lets the tap handlers under the menu take the press too.
                    TapHandler {
                        enabled: row.selectable
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onPressedChanged: if (pressed) menu.rowPressed()
                        onTapped: menu.candidates.choose(row.index)
                    }

                    Text {
                        visible: row.rowType === "title"
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.name
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }

                    Row {
                        visible: row.rowType !== "title"
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12

                        Loader {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            sourceComponent: row.rowType === "user" ? avatar
                                           : row.rowType === "channel" ? channelGlyph
                                           : row.rowType === "role" ? roleGlyph : everyoneGlyph
                            Component {
                                id: avatar
                                RealtimeAvatar { userId: row.rowId; size: 24; showUserInfoOnTap: false }
                            }
                            Component {
                                id: channelGlyph
                                ChannelIcon { channelId: row.rowId; size: 24 }
                            }
                            Component {
                                id: roleGlyph
                                Rectangle {
                                    radius: 12
                                    color: "transparent"
                                    border.width: 2
                                    border.color: row.roleColor !== "" ? row.roleColor : Theme.tokens.colors.icon03
                                    Text {
                                        anchors.centerIn: parent
                                        text: "@"
                                        font.pixelSize: 13
                                        font.weight: Font.Medium
                                        color: row.roleColor !== "" ? row.roleColor : Theme.tokens.colors.text01
                                    }
                                }
                            }
                            Component {
                                id: everyoneGlyph
                                Rectangle {
                                    radius: 12
                                    color: Theme.tokens.colors.fill02
                                    Text {
                                        anchors.centerIn: parent
                                        text: "@"
                                        font.pixelSize: 14
                                        font.weight: Font.Medium
                                        color: Theme.tokens.colors.text01
                                    }
                                }
                            }
                        }
                        Text {
                            id: nameText
                            objectName: "mentionRowName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, extra.hint ? 160 : parent.width - 36 - (extra.visible ? extra.width + 12 : 0))
                            elide: Text.ElideRight
                            text: row.name
                            font.pixelSize: 14
                            color: row.rowType === "role" && row.roleColor !== "" ? row.roleColor : Theme.tokens.colors.text01
                        }
                        Text {
                            id: extra
                            objectName: "mentionRowSecond"
                            anchors.verticalCenter: parent.verticalCenter
                            readonly property bool hint: row.rowType === "role" || row.rowType === "everyone"
                            visible: text !== ""
                            width: Math.min(implicitWidth, hint ? parent.width - Math.min(nameText.implicitWidth, 160) - 48
                                                                : Math.min(200, row.width * 0.3))
                            elide: Text.ElideRight
                            text: hint ? Tr.mentionRoleHint : row.second
                            font.pixelSize: 12
                            color: Theme.tokens.colors.text03
                        }
                    }
                }
            }
        }
    }
}
