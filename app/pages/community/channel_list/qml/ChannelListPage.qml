// Picks one text-like channel of a community from a searchable list and hands it to the opener; the page stays
// open, the opener decides what follows. Opened by "/channel_list?community-id=…&title=…" with the callback as
// the route's extra, or given `communityId` and `title` directly.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Community.ChannelList

Rectangle {
    id: page
    objectName: "channelListPage"
    property alias communityId: search.communityId
    property alias title: search.title
    readonly property alias search: search
    readonly property var colors: Theme.tokens.colors
    color: colors.background01
    implicitWidth: 480
    implicitHeight: 640

    ChannelListSearch { id: search }
    Component.onCompleted: search.bindRoute(page)

    // A row's icon: the folder glyph for a category, else the channel's own icon.
    readonly property int folderGlyph: 0xF111

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: search.title
    }
    UiSearch {
        id: searchBox
        objectName: "channelListSearch"
        x: 16
        anchors { top: bar.bottom; topMargin: 8 }
        width: parent.width - 32
        hintText: search.hint
        onChanged: (text) => search.search(text)
        onSubmitted: (text) => search.search(text)
    }
    NoSearchResultsWidget {
        objectName: "channelListNotFound"
        visible: search.notFound
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom }
        message: Tr.channelListNotFound
    }
    EmptyView {
        objectName: "channelListEmpty"
        illustration: "EmptyGray"
        visible: search.count === 0 && !search.notFound
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom }
    }
    ListView {
        id: rows
        objectName: "channelListRows"
        visible: search.count > 0
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom
                  topMargin: 16; leftMargin: 16; rightMargin: 16 }
        clip: true
        model: search
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: entry
            required property int index
            required property string channelId
            required property string name
            required property int type
            required property real flags
            required property bool isCategory
            objectName: "channelListRow_" + channelId
            width: rows.width
            height: item.implicitHeight
            ListItemWrap {
                anchors.fill: parent
                index: entry.index
                length: rows.count
                showDivider: entry.index < rows.count - 1
                ListItemWithChevron {
                    id: item
                    title: entry.name
                    leading: Component {
                        Item {
                            implicitWidth: 24
                            implicitHeight: 24
                            width: 24
                            height: 24
                            KvlIcon {
                                visible: entry.isCategory
                                anchors.centerIn: parent
                                codePoint: page.folderGlyph
                                size: 24
                                color: Theme.tokens.colors.icon01
                            }
                            ChannelIcon {
                                visible: !entry.isCategory
                                anchors.centerIn: parent
                                channelId: entry.channelId
                                type: entry.type
                                flags: entry.flags
                                size: 24
                            }
                        }
                    }
                    tapHandler: () => search.select(entry.index)
                }
            }
        }
    }
}
