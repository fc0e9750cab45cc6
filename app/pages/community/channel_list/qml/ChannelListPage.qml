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
    // The rows listed now, as the scaffold holds them.
    readonly property alias results: scaffold.model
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
    SearchPageScaffold {
        id: scaffold
        objectName: "channelListScaffold"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        loader: search
        debounceMs: 100
        hintText: search.hint
        notFoundText: Tr.channelListNotFound
        searchPadding: ({ left: 16, top: 8, right: 16, bottom: 0 })
        Connections {
            target: search
            function onRestarted() { scaffold.onRefresh() }
        }
        itemBuilder: rowComponent
    }
    Component {
        id: rowComponent
        Item {
            id: entry
            required property var item
            required property int index
            required property int total
            readonly property string channelId: entry.item.channelId
            readonly property string name: entry.item.name
            readonly property int type: entry.item.type
            readonly property real flags: entry.item.flags
            readonly property bool isCategory: entry.item.isCategory
            objectName: "channelListRow_" + channelId
            width: ListView.view.width
            height: item.implicitHeight
            ListItemWrap {
                anchors.fill: parent
                index: entry.index
                length: entry.total
                showDivider: entry.index < entry.total - 1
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
                    tapHandler: () => search.select(entry.channelId)
                }
            }
        }
    }
}
