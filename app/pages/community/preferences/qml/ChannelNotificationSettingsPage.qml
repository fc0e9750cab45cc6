// A member's own notification settings of one channel or category, inside the route's dialog frame: the
// mute (not for a category), the level and "Reset All Changes". Every change is stored at once; a refused
// one toasts and the field shows the stored value again. In a phone's browser it is a full page with its own
// app bar.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityPreferences

Item {
    id: page
    objectName: "channelNotificationSettingsPage"
    property string channelId: ""
    property bool mobile: DialogHost.mobileBrowser
    readonly property alias form: form
    implicitWidth: mobile ? 375 : DialogHost.dialogWidth("larger") - 64
    implicitHeight: mobile ? 667 : form.present ? body.implicitHeight : 120
    width: mobile && parent ? parent.width : implicitWidth
    height: mobile && parent ? parent.height : implicitHeight

    ChannelNotificationForm {
        id: form
    }
    Component.onCompleted: {
        // Opened by its route: the ids come from the location.
        if (channelId.length > 0) form.channelId = channelId
        else form.openLocation("")
    }

    Rectangle {
        visible: page.mobile
        anchors.fill: parent
        color: Theme.tokens.colors.background02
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
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: page.mobile ? 16 : 0; rightMargin: page.mobile ? 16 : 0 }
        clip: page.mobile
        interactive: page.mobile
        contentHeight: body.implicitHeight
        Column {
            id: body
            visible: form.present
            width: parent.width
            MuteNotificationSection {
                width: parent.width
                form: form
                mobile: page.mobile
                sheetTitle: Tr.cnMuteChannelSheet
                mutedForeverText: Tr.cnMutedChannel
                mutedUntilText: (time) => Tr.muteChannelUntil(time)
                showMute: !form.category
                subjectName: form.channelName
                description: Tr.cnChannelDescription
                notice: form.communityMuted ? Tr.cnCommunityMutedNotice : ""
            }
            FormSection {
                width: parent.width
                ListItem {
                    objectName: "resetAll"
                    title: Tr.cnResetAll
                    disabled: !form.canReset
                    tapHandler: () => form.resetAll()
                }
            }
        }
    }
}
