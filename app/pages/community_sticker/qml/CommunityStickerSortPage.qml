// The phone's "Emoji Sorting" and "Group Sorting" pages: one reorderable list of the route's copy (stickers
// under their group headings, or the named groups). "OK" closes the route with the new order; back with
// changes asks first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunitySticker

Rectangle {
    id: page
    objectName: "communityStickerSortPage"
    readonly property alias model: sorting
    readonly property bool groups: sorting.kind === "groups"
    color: Theme.tokens.colors.background02

    StickerSortPageModel { id: sorting }
    Component.onCompleted: sorting.load()

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: page.groups ? Tr.csmGroupSorting : Tr.csmEmojiSorting
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: !sorting.changed } }
        actions: [
            AppBarAction {
                custom: Component {
                    AppTextButton {
                        objectName: "stickerSortOk"
                        label: Tr.ok
                        pressHandler: () => sorting.save()
                    }
                }
            }
        ]
    }

    EmptyView {
        objectName: "stickerSortNoGroups"
        visible: page.groups && sorting.count === 0
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        illustration: "EmptyGray"
        text: Tr.swpNoGroupsCreated
    }

    ListView {
        id: list
        objectName: "stickerSortPageList"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 12 }
        clip: true
        model: sorting
        bottomMargin: 12
        delegate: Item {
            id: entry
            required property int index
            required property string kind
            required property string rowId
            required property string name
            required property string image
            readonly property bool heading: kind === "heading" && !page.groups
            objectName: (heading ? "sortPageHeading_" : "sortPageRow_") + rowId
            width: list.width
            height: heading ? 40 : 64
            Text {
                visible: entry.heading
                x: 16
                anchors { bottom: parent.bottom; bottomMargin: 8 }
                text: entry.name
                textFormat: Text.PlainText
                color: Theme.tokens.colors.text02
                font { pixelSize: 13; weight: Font.DemiBold }
            }
            Rectangle {
                id: card
                visible: !entry.heading
                x: 16
                y: 4
                width: parent.width - 32
                height: 56
                radius: 8
                color: Theme.tokens.colors.background01
                z: grip.drag.active ? 10 : 0
                Rectangle {
                    visible: !page.groups
                    x: 12
                    width: 32
                    height: 32
                    radius: 6
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.tokens.colors.fill01
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: entry.heading ? "" : entry.image
                        sourceSize: Qt.size(64, 64)
                        asynchronous: true
                        fillMode: Image.PreserveAspectFit
                    }
                }
                Text {
                    x: page.groups ? 16 : 56
                    width: parent.width - x - 56
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: entry.name
                    textFormat: Text.PlainText
                    color: Theme.tokens.colors.text01
                    font.pixelSize: 14
                }
                KvlIcon {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF27E
                    size: 20
                    color: Theme.tokens.colors.icon02
                }
                MouseArea {
                    id: grip
                    anchors.fill: parent
                    enabled: !entry.heading
                    drag.target: card
                    drag.axis: Drag.YAxis
                    onReleased: {
                        if (Math.abs(card.y - 4) < 2)
                            return
                        const y = card.mapToItem(list.contentItem, 0, card.height / 2).y
                        const at = list.indexAt(20, y)
                        card.y = 4
                        const refused = sorting.move(entry.index, at < 0 ? (y < 0 ? 0 : list.count - 1) : at)
                        if (refused !== "")
                            Toast.warning(refused)
                    }
                }
            }
        }
    }
}
