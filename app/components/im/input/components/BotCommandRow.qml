// The channel's shortcut commands over the composer: pills with the command's
// icon and name that open its page; past three, arrows page through them.
import QtQuick
import Korvella.Design
import Korvella.Im.Input

Item {
    id: row
    objectName: "botCommandRow"
    required property BotCommandRowModel model
    implicitHeight: 48

    function firstVisible() {
        const i = list.indexAt(list.contentX + 1, list.height / 2)
        return i < 0 ? 0 : i
    }
    function scrollTo(target) {
        if (target < 0) return
        const item = list.itemAtIndex(target)
        const to = item ? Math.min(item.x, Math.max(0, list.contentWidth - list.width)) : list.contentX
        scroll.to = to
        scroll.restart()
    }

    ListView {
        id: list
        objectName: "botCommandList"
        anchors { left: parent.left; right: arrows.visible ? arrows.left : parent.right; top: parent.top; bottom: parent.bottom }
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        orientation: ListView.Horizontal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: row.model
        delegate: Item {
            id: pill
            required property int index
            required property string name
            required property string icon
            objectName: "botCommand_" + index
            width: Math.min(160, body.implicitWidth + 16) + (index === 0 ? 16 : 0) + 8
            height: 32
            Rectangle {
                x: pill.index === 0 ? 16 : 0
                width: pill.width - x - 8
                height: 32
                radius: 24
                color: "transparent"
                border.width: 0.5
                border.color: Theme.tokens.colors.line03
                Row {
                    id: body
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Rectangle {
                        width: 20
                        height: 20
                        radius: 10
                        color: Theme.tokens.colors.fill02
                        Image { anchors.fill: parent; source: pill.icon; visible: pill.icon !== "" }
                    }
                    Text {
                        width: Math.min(implicitWidth, 160 - 16 - 24)
                        anchors.verticalCenter: parent.verticalCenter
                        text: pill.name
                        elide: Text.ElideRight
                        lineHeight: 1
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text02
                    }
                }
                // An item, not a handler: a press that a menu over the row took never reaches it.
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: row.model.open(pill.index)
                }
            }
        }
        NumberAnimation on contentX { id: scroll; running: false; duration: 220; easing.type: Easing.OutCubic }
    }

    Row {
        id: arrows
        visible: row.model.hasArrows
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Repeater {
            model: 2
            delegate: Rectangle {
                id: arrow
                required property int index
                readonly property bool back: index === 0
                readonly property bool enabledNow: back ? !list.atXBeginning : !list.atXEnd
                objectName: back ? "botCommandBack" : "botCommandForward"
                width: 24
                height: 24
                radius: 12
                color: enabledNow ? Theme.tokens.colors.fill04 : Theme.tokens.colors.fill03
                Text {
                    anchors.centerIn: parent
                    text: arrow.back ? "‹" : "›"
                    font.pixelSize: 14
                    color: arrow.enabledNow ? Theme.tokens.colors.icon03 : Theme.tokens.colors.icon05
                }
                HoverHandler { cursorShape: arrow.enabledNow ? Qt.PointingHandCursor : Qt.ArrowCursor }
                TapHandler {
                    enabled: arrow.enabledNow
                    onTapped: row.scrollTo(arrow.back ? row.model.backTarget(row.firstVisible())
                                                      : row.model.forwardTarget(row.firstVisible()))
                }
            }
        }
    }
}
