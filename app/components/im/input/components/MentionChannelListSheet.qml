// The portrait channel picker: a full-height sheet titled "Select Channel"
// with a search and the community's channels (no categories or events), each
// ticked on and off. "Done" hands the ticked channels over in the order
// ticked; dismissing hands over nothing.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

MentionPortraitSheet {
    id: sheet
    objectName: "mentionChannelListSheet"

    property string channelId: ""
    property string communityId: ""
    readonly property alias model: channels
    // The rows listed now, as the scaffold holds them.
    readonly property var results: body.item ? body.item.model : null
    // [{shown, markup}] after "Done".
    signal picked(var mentions)

    title: Tr.mentionChannelSheetTitle
    doneHandler: function() { sheet.picked(channels.mentions()) }

    // Each showing starts with a fresh search: the scaffold is made again.
    onAboutToShow: {
        body.active = false
        channels.channelId = sheet.channelId
        channels.communityId = sheet.communityId
        channels.reset()
        body.active = true
    }

    MentionChannelSheetModel { id: channels }

    Loader {
        id: body
        anchors.fill: parent
        active: false
        sourceComponent: SearchPageScaffold {
            id: scaffold
            objectName: "channelSheetList"
            loader: channels
            debounceMs: 0
            pageSize: 99999
            landscape: false
            hintText: Tr.mentionDialogSearch
            searchPadding: ({ left: 16, top: 8, right: 16, bottom: 8 })
            outsidePadding: ({ left: 0, top: 0, right: 0, bottom: 16 })
            Connections {
                target: channels
                function onRestarted() { scaffold.onRefresh() }
            }
            itemBuilder: Component {
                CheckListItem {
                    id: row
                    required property var item
                    required property int index
                    required property int total
                    objectName: "channelSheetRow_" + item.name
                    width: ListView.view.width
                    title: item.name
                    value: channels.tickedIds.indexOf(item.channelId) >= 0
                    leading: Component {
                        ChannelIcon {
                            channelId: row.item.channelId
                            type: row.item.channelType
                            size: 28
                        }
                    }
                    changeHandler: function() { channels.toggle(row.item) }
                }
            }
        }
    }
}
