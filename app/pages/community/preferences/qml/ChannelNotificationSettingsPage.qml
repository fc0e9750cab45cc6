// A member's own notification settings of one channel or category, inside the route's dialog frame: the
// mute (not for a category), the level and "Reset All Changes". Every change is stored at once; a refused
// one toasts and the field shows the stored value again.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityPreferences

Item {
    id: page
    objectName: "channelNotificationSettingsPage"
    property string channelId: ""
    readonly property alias form: form
    implicitWidth: DialogHost.dialogWidth("larger") - 64
    implicitHeight: form.present ? body.implicitHeight : 120


    ChannelNotificationForm {
        id: form
    }
    Component.onCompleted: {
        // Opened by its route: the ids come from the location.
        if (channelId.length > 0) form.channelId = channelId
        else form.openLocation("")
    }

    Column {
        id: body
        visible: form.present
        width: parent.width
        MuteNotificationSection {
            width: parent.width
            form: form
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
