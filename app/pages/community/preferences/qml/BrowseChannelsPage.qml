// "Channel Visibility Settings": a 480-wide dialog listing the community's channels by category, each
// ticked while it shows in the channel list. Choices are stored together by "Save". In a phone's browser it
// is a full page without buttons whose rows show and store each choice at once.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityPreferences

Item {
    id: page
    objectName: "browseChannelsPage"
    property string communityId: ""
    property bool mobile: DialogHost.mobileBrowser
    // The route's page title.
    property string title: Tr.cmChannelVisibility
    readonly property alias channels: channels
    implicitWidth: mobile ? 375 : 480
    implicitHeight: mobile ? 667 : 800
    width: mobile && parent ? parent.width : implicitWidth
    height: !parent ? implicitHeight : mobile ? parent.height : Math.min(parent.height, implicitHeight)

    signal closeRequested()
    function close() { if (!DialogHost.popRoute(page)) page.closeRequested() }

    BrowseChannelsModel { id: channels; storesAtOnce: page.mobile; onSaved: page.close() }
    Component.onCompleted: {
        // Opened by its route: the ids come from the location.
        if (communityId.length > 0) channels.communityId = communityId
        else channels.openLocation("")
    }

    Rectangle {
        anchors.fill: parent
        radius: page.mobile ? 0 : 16
        color: Theme.tokens.colors.background02
        border.width: page.mobile ? 0 : 1
        border.color: Theme.tokens.colors.border05
    }
    SubtitleAppBar {
        id: bar
        visible: page.mobile
        width: parent.width
        height: visible ? implicitHeight : 0
        title: page.title
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Text {
        id: title
        visible: !page.mobile
        height: visible ? implicitHeight : 0
        anchors { top: bar.bottom; topMargin: page.mobile ? 0 : 24; horizontalCenter: parent.horizontalCenter }
        text: Tr.cmChannelVisibility
        font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    AppIconButton {
        objectName: "browseChannelsClose"
        visible: !page.mobile
        anchors { top: parent.top; right: parent.right; margins: 16 }
        glyph: 0xF1A6
        iconSize: 20
        tapHandler: function() { page.close() }
    }
    UiSearch {
        id: search
        objectName: "browseChannelsSearch"
        anchors { top: title.bottom; topMargin: page.mobile ? 8 : 16; left: parent.left; right: parent.right
                  leftMargin: page.mobile ? 16 : 24; rightMargin: page.mobile ? 16 : 24 }
        hintText: Tr.cnSearchChannels
        onChanged: (text) => channels.keyword = text
        onSubmitted: (text) => channels.search(text)
    }
    NoSearchResultsWidget {
        objectName: "browseChannelsEmpty"
        visible: channels.count === 0
        anchors { top: search.bottom; topMargin: 48; left: parent.left; right: parent.right }
        height: 260
        message: Tr.cnNoChannelsFound
    }
    ListView {
        id: list
        objectName: "browseChannelsList"
        anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right
                  bottom: page.mobile ? parent.bottom : buttons.top; bottomMargin: 16
                  leftMargin: page.mobile ? 16 : 24; rightMargin: page.mobile ? 16 : 24 }
        clip: true
        model: channels
        delegate: Item {
            id: row
            required property int index
            required property string channelId
            required property string name
            required property int type
            required property bool category
            required property bool checked
            required property bool locked
            required property bool groupFirst
            required property bool groupLast
            objectName: "visibility_" + channelId
            width: list.width
            readonly property real gap: groupFirst && index > 0 ? 12 : 0
            height: (category ? 44 : check.implicitHeight) + gap
            Rectangle {
                visible: !row.category
                anchors { fill: parent; topMargin: row.gap }
                color: Theme.tokens.colors.background01
                radius: row.groupFirst || row.groupLast ? 8 : 0
            }
            Item {
                visible: row.category
                anchors { fill: parent; topMargin: row.groupFirst && row.index > 0 ? 12 : 0 }
                Text {
                    anchors { left: parent.left; right: follow.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    text: row.name
                    font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text03
                }
                Row {
                    id: follow
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    AppCheckbox {
                        objectName: "followCategory"
                        value: row.checked
                        changeHandler: function(v) { channels.setVisible(row.channelId, v === true) }
                    }
                    Text {
                        text: Tr.cnFollowCategory
                        font { family: Theme.controls.fontFamily; pixelSize: 13 }
                        color: Theme.tokens.colors.text02
                        TapHandler { onTapped: channels.setVisible(row.channelId, !row.checked) }
                    }
                }
            }
            CheckListItem {
                id: check
                objectName: "visibilityRow"
                visible: !row.category
                y: row.gap
                width: parent.width
                title: row.name
                value: row.checked
                disabled: row.locked
                leading: Component {
                    ChannelIcon { channelId: row.channelId; type: row.type; size: 24 }
                }
                changeHandler: row.locked ? null : function(v) { channels.setVisible(row.channelId, v) }
            }
        }
    }
    Row {
        id: buttons
        visible: !page.mobile
        anchors { bottom: parent.bottom; bottomMargin: 24; horizontalCenter: parent.horizontalCenter }
        spacing: 12
        AppOutlinedButton {
            objectName: "browseChannelsCancel"
            width: (page.width - 48 - 12) / 2
            label: Tr.cancel
            size: ButtonStyle.ButtonSize.Large
            pressHandler: function() { page.close() }
        }
        AppFilledButton {
            objectName: "browseChannelsSave"
            width: (page.width - 48 - 12) / 2
            label: Tr.save
            size: ButtonStyle.ButtonSize.Large
            pressHandler: function() { channels.save() }
        }
    }
}
