// The portrait channel picker: a full-height sheet titled "Select Channel"
// with a search and the community's channels (no categories or events), each
// ticked on and off. "Done" hands the ticked channels over in the order
// ticked; dismissing hands over nothing.
import QtQuick
import QtQuick.Controls.Basic as Basic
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
    // [{shown, markup}] after "Done".
    signal picked(var mentions)

    title: Tr.mentionChannelSheetTitle
    doneHandler: function() { sheet.picked(channels.mentions()) }

    onAboutToShow: {
        channels.channelId = sheet.channelId
        channels.communityId = sheet.communityId
        channels.reset()
        search.text = ""
    }

    MentionChannelSheetModel { id: channels }

    UiSearch {
        id: search
        objectName: "channelSheetSearch"
        x: 16
        y: 16 - 8
        width: parent.width - 32
        hintText: Tr.mentionDialogSearch
        onChanged: (text) => channels.keyword = text
    }

    ListView {
        objectName: "channelSheetList"
        anchors.top: search.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: channels
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: CheckListItem {
            id: row
            required property int index
            required property string channelId
            required property string name
            required property int channelType
            required property bool ticked
            objectName: "channelSheetRow_" + name
            width: ListView.view.width
            title: name
            value: ticked
            leading: Component {
                ChannelIcon {
                    channelId: row.channelId
                    type: row.channelType
                    size: 28
                }
            }
            changeHandler: function() { channels.toggle(row.index) }
        }
    }
}
