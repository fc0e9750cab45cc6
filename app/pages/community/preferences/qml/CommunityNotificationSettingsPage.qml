// A member's notification settings of one community, in its own dialog frame: the mute and the level, the
// two mention switches and the channels with settings of their own. "Save" waits for the service; a
// refusal shows its message and keeps the dialog with the user's values. In a phone's browser it is a full
// page without buttons that stores each change by itself, with a row to add an override.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityPreferences

Item {
    id: page
    objectName: "communityNotificationSettingsPage"
    property string communityId: ""
    property bool mobile: DialogHost.mobileBrowser
    readonly property alias form: form
    readonly property alias overrides: overrides
    implicitWidth: mobile ? 375 : DialogHost.dialogWidth("larger")
    implicitHeight: mobile ? 667 : 680
    width: !parent ? implicitWidth : mobile ? parent.width : Math.min(parent.width, implicitWidth)
    height: !parent ? implicitHeight : mobile ? parent.height : Math.min(parent.height, implicitHeight)

    signal closeRequested()
    function close() { if (!DialogHost.popRoute(page)) page.closeRequested() }

    CommunityNotificationForm {
        id: form
        storesAtOnce: page.mobile
        onSaved: page.close()
    }
    ChannelOverrideModel { id: overrides; communityId: form.communityId }
    Component.onCompleted: {
        // Opened by its route: the ids come from the location.
        if (communityId.length > 0) form.communityId = communityId
        else form.openLocation("")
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
        title: Tr.cnTitle
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    AppIconButton {
        objectName: "communityNotificationClose"
        visible: !page.mobile
        anchors { top: parent.top; right: parent.right; margins: 16 }
        glyph: 0xF1A6
        iconSize: 20
        tapHandler: function() { page.close() }
    }
    Column {
        id: head
        visible: !page.mobile
        height: visible ? implicitHeight : 0
        anchors { top: bar.bottom; left: parent.left; right: parent.right; topMargin: page.mobile ? 0 : 24
                  leftMargin: 32; rightMargin: 32 }
        spacing: 4
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.cnTitle
            font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "communityNotificationName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: form.communityName
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text03
        }
    }
    Flickable {
        id: scroll
        objectName: "communityNotificationScroll"
        anchors { top: head.bottom; topMargin: 8; left: parent.left; right: parent.right
                  bottom: page.mobile ? parent.bottom : buttons.top; bottomMargin: page.mobile ? 0 : 16
                  leftMargin: page.mobile ? 16 : 32; rightMargin: page.mobile ? 16 : 32 }
        clip: true
        contentHeight: body.implicitHeight + 24
        Column {
            id: body
            width: scroll.width
            MuteNotificationSection {
                width: parent.width
                form: form
                mobile: page.mobile
                subjectName: form.communityName
                description: Tr.cnCommunityDescription
                sheetTitle: Tr.cnMuteCommunitySheet
                mutedForeverText: Tr.cnMutedCommunity
                mutedUntilText: (time) => Tr.muteCommunityUntil(time)
            }
            FormSection {
                width: parent.width
                SwitchListItem {
                    objectName: "suppressEveryone"
                    title: Tr.cnSuppressEveryone
                    value: form.suppressEveryone
                    changeHandler: function(on) { form.suppressEveryone = on }
                }
                SwitchListItem {
                    objectName: "suppressAllMentions"
                    title: Tr.cnSuppressAllMentions
                    value: form.suppressAllMentions
                    changeHandler: function(on) { form.suppressAllMentions = on }
                }
            }
            FormSection {
                objectName: "addOverrideSection"
                visible: page.mobile
                width: parent.width
                title: Tr.cnOverridesTitle
                ListItemWithChevron {
                    objectName: "addOverride"
                    title: Tr.cnAddOverride
                    tapHandler: () => overrides.addOverride()
                }
            }
            FormSection {
                objectName: "overrideSection"
                width: parent.width
                visible: overrides.count > 0
                Repeater {
                    model: overrides
                    ListItemWithChevron {
                        required property string channelId
                        required property string name
                        required property bool category
                        required property string trailing
                        objectName: "override_" + channelId
                        title: name
                        leading: Component {
                            Item {
                                width: 24
                                height: 24
                                KvlIcon { visible: category; anchors.centerIn: parent; codePoint: 0xF111; size: 24
                                          color: Theme.tokens.colors.icon01 }
                                ChannelIcon { visible: !category; anchors.centerIn: parent; channelId: channelId; size: 24 }
                            }
                        }
                        trailingText: trailing
                        tapHandler: () => overrides.openChannel(channelId)
                    }
                }
            }
        }
    }
    Row {
        id: buttons
        visible: !page.mobile
        anchors { bottom: parent.bottom; bottomMargin: 24; horizontalCenter: parent.horizontalCenter }
        spacing: 12
        AppOutlinedButton {
            objectName: "communityNotificationCancel"
            width: (page.width - 64 - 12) / 2
            label: Tr.cancel
            size: ButtonStyle.ButtonSize.Large
            pressHandler: function() { page.close() }
        }
        AppFilledButton {
            objectName: "communityNotificationSave"
            width: (page.width - 64 - 12) / 2
            label: Tr.save
            size: ButtonStyle.ButtonSize.Large
            pressHandler: function() { form.save() }
        }
    }
}
