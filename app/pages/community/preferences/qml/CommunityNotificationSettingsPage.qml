// A member's notification settings of one community, in its own dialog frame: the mute and the level, the
// two mention switches and the channels with settings of their own. "Save" waits for the service; a
// refusal shows its message and keeps the dialog with the user's values.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityPreferences

Item {
    id: page
    objectName: "communityNotificationSettingsPage"
    property string communityId: ""
    readonly property alias form: form
    readonly property alias overrides: overrides
    implicitWidth: DialogHost.dialogWidth("larger")
    implicitHeight: 680
    width: parent ? Math.min(parent.width, implicitWidth) : implicitWidth
    height: parent ? Math.min(parent.height, implicitHeight) : implicitHeight

    signal closeRequested()
    function close() { if (!DialogHost.popRoute(page)) page.closeRequested() }

    CommunityNotificationForm {
        id: form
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
        radius: 16
        color: Theme.tokens.colors.background02
        border.width: 1
        border.color: Theme.tokens.colors.border05
    }
    AppIconButton {
        objectName: "communityNotificationClose"
        anchors { top: parent.top; right: parent.right; margins: 16 }
        glyph: 0xF1A6
        iconSize: 20
        tapHandler: function() { page.close() }
    }
    Column {
        id: head
        anchors { top: parent.top; left: parent.left; right: parent.right; topMargin: 24; leftMargin: 32
                  rightMargin: 32 }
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
        anchors { top: head.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: buttons.top
                  bottomMargin: 16; leftMargin: 32; rightMargin: 32 }
        clip: true
        contentHeight: body.implicitHeight + 24
        Column {
            id: body
            width: scroll.width
            MuteNotificationSection {
                width: parent.width
                form: form
                subjectName: form.communityName
                description: Tr.cnCommunityDescription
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
