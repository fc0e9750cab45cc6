// The subscription picker: the source channel, the community to send to (a list to pick from in place),
// and its channels the user manages; "Save" makes the subscription.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityPreferences

Item {
    id: page
    objectName: "subscribeChannelPage"
    property string sourceChannelId: ""
    readonly property alias picker: picker
    property bool choosingCommunity: false
    // A phone's bottom sheet has no dialog padding and no close button beside "Save".
    readonly property real inset: DialogHost.mobileBrowser ? 16 : 0
    implicitWidth: DialogHost.dialogWidth("larger") - 48
    implicitHeight: 520

    SubscribeChannelModel {
        id: picker
        sourceChannelId: page.sourceChannelId
        onSaved: DialogHost.popRoute(page)
    }

    Item {
        id: top
        x: page.inset
        width: parent.width - 2 * page.inset
        height: 56
        Row {
            spacing: 6
            ChannelIcon { type: 0; size: 18; anchors.verticalCenter: parent.verticalCenter }
            Text {
                width: page.width - 120
                elide: Text.ElideRight
                text: picker.sourceName
                font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
        }
        Text {
            y: 28
            width: page.width - 80
            elide: Text.ElideRight
            text: Tr.cnSubscribeHint
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
        AppTextButton {
            objectName: "subscribeSave"
            anchors { right: parent.right; rightMargin: page.inset > 0 ? 0 : 40; top: parent.top }
            label: Tr.save
            enabled: picker.chosen.length > 0 && !picker.saving
            pressHandler: function() { picker.save() }
        }
    }
    LoadingIndicator2 { visible: picker.status === "loading"; anchors.centerIn: parent; size: 36 }
    BadConnectionWidget {
        visible: picker.status === "fail"
        anchors { top: top.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
    }
    Flickable {
        visible: picker.status !== "loading" && picker.status !== "fail" && !page.choosingCommunity
        anchors { top: top.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: page.inset; rightMargin: page.inset }
        clip: true
        contentHeight: body.implicitHeight
        Column {
            id: body
            width: parent.width
            spacing: 8
            FormSection {
                width: parent.width
                title: Tr.cnSendToCommunity
                ListItemWithChevron {
                    objectName: "subscribeCommunityRow"
                    title: picker.communityName
                    leading: Component { CommunityIcon { icon: picker.communityIcon; name: picker.communityName; size: 32; radius: 8 } }
                    tapHandler: () => page.choosingCommunity = true
                }
            }
            Text {
                visible: picker.count > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.cnSelectChannel
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
            RadioGroup {
                visible: picker.count > 0
                width: parent.width
                groupValue: picker.chosen
                changeHandler: function(v) { picker.chosen = v }
                FormSection {
                    width: parent.width
                    Repeater {
                        model: picker
                        RadioListItem {
                            required property string channelId
                            required property string name
                            required property int type
                            objectName: "candidate_" + channelId
                            title: name
                            value: channelId
                            leading: Component { ChannelIcon { channelId: channelId; type: type; size: 24 } }
                        }
                    }
                }
            }
            EmptyWidget {
                objectName: "subscribeNoChannels"
                visible: picker.count === 0
                width: parent.width
                height: 240
                size: "large"
                text: Tr.cnNoRelatedChannels
            }
        }
    }
    // The joined communities, picked in place of the body.
    Column {
        objectName: "subscribeCommunities"
        visible: page.choosingCommunity
        anchors { top: top.bottom; topMargin: 8; left: parent.left; right: parent.right; leftMargin: page.inset
                  rightMargin: page.inset }
        spacing: 8
        Text {
            text: Tr.cnSelectCommunity
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: Theme.tokens.colors.text01
        }
        FormSection {
            width: parent.width
            visible: communityList.count > 0
            Repeater {
                id: communityList
                model: page.choosingCommunity ? picker.communities() : []
                ListItem {
                    required property var modelData
                    objectName: "pickCommunity_" + modelData.communityId
                    title: modelData.name
                    leading: Component { CommunityIcon { icon: modelData.icon; name: modelData.name; size: 32; radius: 8 } }
                    trailing: Component {
                        KvlIcon { visible: modelData.communityId === picker.communityId; codePoint: 0xF21F; size: 20
                                  color: Theme.tokens.colors.primary02 }
                    }
                    tapHandler: () => { picker.chooseCommunity(modelData.communityId); page.choosingCommunity = false }
                }
            }
        }
        NoSearchResultsWidget {
            visible: communityList.count === 0
            width: parent.width
            height: 240
            message: Tr.cnNoCommunities
        }
    }
}
